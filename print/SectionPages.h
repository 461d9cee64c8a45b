#pragma once
// The eight section pages of the declaration. Each draws its heading, a bordered table of
// the section's data, a rule, the footnotes of the official form, the section's barcode and
// the page footer, from y downwards, and returns the y below the section.
//
// What follows a section's table (its closing lines, rule, footnotes and barcode; in section
// 5.2 the signature block, then the footnotes and barcode) goes where `afterTable` says.
//
// The print job draws every section twice: on the measuring surface from y = 0 in one run to
// learn how far it reaches, then on the printer page. It packs each section's barcode once and
// hands the content to both passes (PageBarcode); the measuring pass takes only the symbol's
// height. When the barcode cannot be drawn, the section is printed without it and the
// PageBarcode's error (when given) says why.

#include "barcode/SectionBarcode.h"
#include "model/Declaration.h"
#include "surface/PageSurface.h"

#include <QString>

// Where a section page puts what follows its table.
enum class AfterTable {
    // Under the table where all of it keeps above the page footer; where it would reach into
    // the footer or below, the page ends after the table with its footer and it starts the
    // next page. Section 5.2 weighs the signature block first, then what follows it.
    WhereItFits,
    // On the next page: the page ends after the table (in section 5.2 after the signature
    // block, unless that has gone to the next page itself) with its footer. Sections 2.1 and
    // 2.2 break only when their table ends below kPropertyTableBreakLimit, else as WhereItFits.
    NextPage,
    // Under the table wherever it lands, as if the page went on: how the print job measures a
    // section to choose where it starts and whether it breaks after its table. Measured so, a
    // section reaches as far as it always did, and the job places it as it always did; a
    // measure that moved things to a "next page" of the measuring surface would give a position
    // on that page where the job adds a height.
    InOneRun,
};

// The barcode a section page ends with. By default the page packs its section's text itself
// and draws the symbol.
struct PageBarcode {
    const PackedBarcode* packed = nullptr; // the content packed for the job; null: pack it here
    BarcodePass pass = BarcodePass::Draw;  // Measure: only the symbol's height, nothing drawn
    QString* error = nullptr;              // when given, why the page has no symbol
    int* symbolBottom = nullptr;           // when given, the y of the symbol's lower edge (0 when
                                           // there is none), for KeepsAboveFooter
};

// Section 1, incomes. With barcodeOnly nothing but section 1's barcode (its top at y) and
// the page footer is drawn; the result is then y + 6 * H.
int PrintSection1(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                  bool barcodeOnly, const PageBarcode& barcode = {});
// Section 2.1, real estate owned.
int PrintSection21(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode = {});
// Section 2.2, vehicles owned.
int PrintSection22(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode = {});
// Section 3, money in bank accounts.
int PrintSection3(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                  const PageBarcode& barcode = {});
// Section 4.1, shares and other participations. Run CheckSharesTable first: a share row that
// cannot be computed prints without its percentage.
int PrintSection41(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode = {});
// Section 4.2, other securities, and the total of section 4.
int PrintSection42(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode = {});
// Section 5.1, real estate in use.
int PrintSection51(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode = {});
// Section 5.2, other obligations, with the signature block under its table.
int PrintSection52(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode = {});

// The close of the declaration under section 5.2's table ending at e, in steps of g: the
// confirmation sentence, the fill date in words, the signature line with its hint and the
// receiving officer's line.
void PrintSignatureBlock(PageSurface& surface, const Declaration& declaration, int e, int g);
