// Sections 2.1 "Недвижимое имущество" and 2.2 "Транспортные средства": one table row per
// kind of property, its entries listed inside the cells.

#include "print/SectionPages.h"

#include "model/Cp1251.h"
#include "model/SectionText.h"
#include "print/PageLimits.h"
#include "print/PrintUnit.h"
#include "print/SectionCells.h"
#include "print/SectionDrawing.h"
#include "print/SectionWording.h"

using cp1251::lit;

namespace {

void printOwnershipFootnote(PageSurface& surface, const Declaration& declaration, int t, int g,
                            bool vehicles) {
    const OwnershipFootnote f = PropertyFootnote(declaration.FormVariant(), vehicles);
    PrintFootnoteLine(surface, f.line1, t - g);
    // Line 3 follows one step below: a line 2 that is not squeezed is kept on one line.
    PrintFootnoteLine(surface, f.line2, t - 2 * g, f.line2Squeezed ? LineFit::Squeezed : LineFit::OneLine);
    PrintFootnoteLine(surface, f.line3, t - 3 * g);
}

} // namespace

int PrintSection21(PageSurface& surface, const Declaration& declaration, int y, bool breakAfterTable,
                   const PageBarcode& barcode) {
    const TableRows rows = Section21Rows(declaration);
    const int g1 = PrintSectionHeading(surface, lit("Раздел 2. Сведения об имуществе"), y);
    const int g = PrintSectionHeading(surface, lit("Раздел 2.1. Недвижимое имущество"), y - g1);
    const std::vector<std::string> headers = {lit("№;п/п"), lit("Вид и наименование;имущества"),
                                              lit("Вид собственности;<1>"), lit("Место нахождения (адрес)"),
                                              lit("Площадь;(кв. м)")};
    int t = PrintTable(surface, declaration, y - 2 * g, 1600, headers, {400, 3404, 1550, 2900, 1000}, rows, 2,
                       4, -1);
    if (breakAfterTable && t < kPropertyTableBreakLimit) {
        EndSectionPage(surface, declaration);
        t = kPageTop;
    }
    PrintSectionRule(surface, t);
    printOwnershipFootnote(surface, declaration, t, g, false);
    PrintFootnoteLine(surface,
                      lit("<2> Указывается вид земельного участка (пая, доли): под индивидуальное жилищное "
                          "строительство, дачный, садовый, приусадебный, огородный и другие."),
                      t - 4 * g);
    const int h = PrintPageBarcode(surface, t - 6 * g, declaration, Section::S21, barcode);
    PrintPageFooter(surface, declaration);
    return t - 2 * g + 9 * h;
}

int PrintSection22(PageSurface& surface, const Declaration& declaration, int y, bool breakAfterTable,
                   const PageBarcode& barcode) {
    const TableRows rows = Section22Rows(declaration);
    const int g = PrintSectionHeading(surface, lit("Раздел 2.2. Транспортные средства"), y);
    const std::vector<std::string> headers = {lit("№;п/п"), lit("Вид и марка транспортного;средства"),
                                              lit("Вид собственности <1>"), lit("Место регистрации")};
    int t = PrintTable(surface, declaration, y - g, 1600, headers, {400, 3971, 1550, 3467}, rows, 2, -1, -1);
    if (breakAfterTable && t < kPropertyTableBreakLimit) {
        EndSectionPage(surface, declaration);
        t = kPageTop;
    }
    PrintSectionRule(surface, t);
    printOwnershipFootnote(surface, declaration, t, g, true);
    const int h = PrintPageBarcode(surface, t - 5 * g, declaration, Section::S22, barcode);
    PrintPageFooter(surface, declaration);
    return t - 2 * g + 6 * h;
}
