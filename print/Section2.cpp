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

// Puts three ready-made lines at t - g, t - 2 * g and t - 3 * g, so a further note of the caller
// starts at t - 4 * g at the earliest. The wording depends on the form variant and on vehicles.
void printOwnershipFootnote(PageSurface& surface, const Declaration& declaration, int t, int g,
                            bool vehicles) {
    const OwnershipFootnote f = PropertyFootnote(declaration.FormVariant(), vehicles);
    PrintFootnoteLine(surface, f.line1, t - g);
    // Line 3 follows one step below: a line 2 that is not squeezed is kept on one line.
    PrintFootnoteLine(surface, f.line2, t - 2 * g, f.line2Squeezed ? LineFit::Squeezed : LineFit::OneLine);
    PrintFootnoteLine(surface, f.line3, t - 3 * g);
}

// The property tables break after themselves only when they end in the lower part of the page.
AfterTable propertyBreak(AfterTable afterTable, int t) {
    // y falls towards the foot of the page, so t >= the limit means that the table ended at the
    // limit or above it. Then NextPage is relaxed to WhereItFits; a table that ends lower keeps
    // NextPage, and the other modes pass through whatever t is.
    return afterTable == AfterTable::NextPage && t >= kPropertyTableBreakLimit ? AfterTable::WhereItFits
                                                                               : afterTable;
}

} // namespace

int PrintSection21(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode) {
    const TableRows rows = Section21Rows(declaration);
    const int g1 = PrintSectionHeading(surface, lit("Раздел 2. Сведения об имуществе"), y);
    // g1 places only this second heading, while g serves as the step for all that follows. The
    // table's start at y - 2 * g counts both headings with the height g, so the two have to stay
    // equally high.
    const int g = PrintSectionHeading(surface, lit("Раздел 2.1. Недвижимое имущество"), y - g1);
    const std::vector<std::string> headers = {lit("№;п/п"), lit("Вид и наименование;имущества"),
                                              lit("Вид собственности;<1>"), lit("Место нахождения (адрес)"),
                                              lit("Площадь;(кв. м)")};
    // One width per header: they add up to 9254, which from x = 1600 puts the right border at
    // 10854. Columns 2 and 4, counted from 0, get the raised alignment.
    const int t = PrintTable(surface, declaration, y - 2 * g, 1600, headers, {400, 3404, 1550, 2900, 1000},
                             rows, 2, 4, -1);
    // The break can be chosen only after PrintTable has returned: the table may have gone on to a
    // later page, and t is the position on that page.
    const int end = PrintUnderTable(
        surface, declaration, t, propertyBreak(afterTable, t), barcode,
        [&](PageSurface& page, int top, const PageBarcode& code) {
            PrintSectionRule(page, top);
            printOwnershipFootnote(page, declaration, top, g, false);
            PrintFootnoteLine(
                page,
                lit("<2> Указывается вид земельного участка (пая, доли): под индивидуальное "
                    "жилищное строительство, дачный, садовый, приусадебный, огородный и другие."),
                top - 4 * g);
            // With top = -8000 and g = 200 the ownership lines start at -8200, note <2> stands at
            // -8800 and the barcode at -9200.
            const int h = PrintPageBarcode(page, top - 6 * g, declaration, Section::S21, code);
            return top - 2 * g + 9 * h;
        });
    // The footer comes last because both the table and the block under it can move on to a new
    // page, and it belongs on the one where the section ends.
    PrintPageFooter(surface, declaration);
    return end;
}

int PrintSection22(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode) {
    const TableRows rows = Section22Rows(declaration);
    const int g = PrintSectionHeading(surface, lit("Раздел 2.2. Транспортные средства"), y);
    const std::vector<std::string> headers = {lit("№;п/п"), lit("Вид и марка транспортного;средства"),
                                              lit("Вид собственности <1>"), lit("Место регистрации")};
    const int t =
        PrintTable(surface, declaration, y - g, 1600, headers, {400, 3971, 1550, 3467}, rows, 2, -1, -1);
    const int end = PrintUnderTable(surface, declaration, t, propertyBreak(afterTable, t), barcode,
                                    [&](PageSurface& page, int top, const PageBarcode& code) {
                                        PrintSectionRule(page, top);
                                        printOwnershipFootnote(page, declaration, top, g, true);
                                        // There is no fourth note here, so the barcode stands one
                                        // step higher than in section 2.1.
                                        const int h = PrintPageBarcode(page, top - 5 * g, declaration,
                                                                       Section::S22, code);
                                        return top - 2 * g + 6 * h;
                                    });
    PrintPageFooter(surface, declaration);
    return end;
}
