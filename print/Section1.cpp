// Section 1, "Сведения о доходах": the six fixed incomes, the other incomes and the total.

#include "print/SectionPages.h"

#include "model/Cp1251.h"
#include "model/SectionText.h"
#include "print/PrintUnit.h"
#include "print/SectionCells.h"
#include "print/SectionDrawing.h"
#include "print/SectionWording.h"

using cp1251::lit;

// Draws section 1 from y downwards; with barcodeOnly it draws just the barcode and the footer.
// Otherwise the heading's height g places the table, the table's end t places the block under it,
// and that block's end is returned. PrintUnderTable settles where the block goes, so the lambda
// works with its own page, top and code, not with surface, t and barcode.
int PrintSection1(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                  bool barcodeOnly, const PageBarcode& barcode) {
    if (barcodeOnly) {
        const int h = PrintPageBarcode(surface, y, declaration, Section::S1, barcode);
        PrintPageFooter(surface, declaration);
        return y + 6 * h;
    }
    const TableRows rows = Section1Rows(declaration);
    const int g = PrintSectionHeading(surface, lit("Раздел 1. Сведения о доходах <1>"), y);
    const std::vector<std::string> headers = {lit("№;п/п"), lit("Вид дохода"), lit("Величина <2>")};
    const int t = PrintTable(surface, declaration, y - g, 1600, headers, {400, 6804, 2000}, rows, 2, -1, -1);
    const int end = PrintUnderTable(
        surface, declaration, t, afterTable, barcode,
        [&](PageSurface& page, int top, const PageBarcode& code) {
            PrintSectionRule(page, top);
            const IncomeFootnote footnote = Section1Footnote(declaration.FormVariant());
            // Note 1 has a varying number of lines, one step g apart from top - g. The next note
            // starts footnote.next steps below top: with next = 3, g = 200 and top = -9000, u is
            // -9600 and the barcode stands at -10600.
            for (size_t i = 0; i < footnote.lines.size(); ++i)
                PrintFootnoteLine(page, footnote.lines[i], top - static_cast<int>(i + 1) * g);
            const int u = top - footnote.next * g;
            PrintFootnoteLine(
                page,
                lit("<2> Доход, полученный в иностранной валюте, указывается в рублях по курсу Банка "
                    "России на дату получения дохода."),
                u);
            const int h = PrintPageBarcode(page, u - 5 * g, declaration, Section::S1, code);
            return u + 6 * h - g;
        });
    PrintPageFooter(surface, declaration);
    return end;
}
