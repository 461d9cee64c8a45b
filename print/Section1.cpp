// Section 1, "Сведения о доходах": the six fixed incomes, the other incomes and the total.

#include "print/SectionPages.h"

#include "model/Cp1251.h"
#include "model/SectionText.h"
#include "print/PrintUnit.h"
#include "print/SectionCells.h"
#include "print/SectionDrawing.h"
#include "print/SectionWording.h"

using cp1251::lit;

int PrintSection1(PageSurface& surface, const Declaration& declaration, int y, bool breakAfterTable,
                  bool barcodeOnly, const PageBarcode& barcode) {
    const TableRows rows = Section1Rows(declaration);
    int g = 0;
    int u = y;
    if (!barcodeOnly) {
        g = PrintSectionHeading(surface, lit("Раздел 1. Сведения о доходах <1>"), y);
        const std::vector<std::string> headers = {lit("№;п/п"), lit("Вид дохода"), lit("Величина <2>")};
        int t = PrintTable(surface, declaration, y - g, 1600, headers, {400, 6804, 2000}, rows, 2, -1, -1);
        t = BreakAfterTable(surface, declaration, t, breakAfterTable);
        PrintSectionRule(surface, t);
        const IncomeFootnote footnote = Section1Footnote(declaration.FormVariant());
        for (size_t i = 0; i < footnote.lines.size(); ++i)
            PrintFootnoteLine(surface, footnote.lines[i], t - static_cast<int>(i + 1) * g);
        u = t - footnote.next * g;
        PrintFootnoteLine(
            surface,
            lit("<2> Доход, полученный в иностранной валюте, указывается в рублях по курсу Банка "
                "России на дату получения дохода."),
            u);
    }
    const int h = PrintPageBarcode(surface, u - 5 * g, declaration, Section::S1, barcode);
    PrintPageFooter(surface, declaration);
    return u + 6 * h - g;
}
