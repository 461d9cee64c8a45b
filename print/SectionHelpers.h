#pragma once
// What the section pages share: the cell texts of their tables, the number helpers of the
// amounts, shares and totals, and the wording that depends on the form variant.
// All texts are code page 1251 bytes.

#include "model/Declaration.h"
#include "model/Numbers.h"
#include "surface/PageSurface.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

using TableRows = std::vector<std::vector<std::string>>;

// ---- Cell texts ---------------------------------------------------------------------------

// "не имею" in the declarant's own declaration, "не имеет" in a relative's: it stands where
// the form expects an entry and none was made.
std::string AbsenceText(const Declaration& declaration);

// An amount for a table cell: GroupedAmount, and AbsenceText for the empty text.
std::string FormatAmount(const Declaration& declaration, const std::string& amount);

// How many times a text longer than n characters is cut at its last blank, comma or full
// stop to estimate its printed lines (a non-empty text takes CutLineCount + 1 lines).
int CutLineCount(const std::string& text, int n);

// a / b rounded to the nearest integer, halves to the even one (b > 0).
int RoundQuotient(long long a, long long b);

// ---- Section 1 -----------------------------------------------------------------------------

// The sum of incomes 1 to 6 and of every other-income amount (also of rows without a kind),
// a text that is not a number counting 0, in the general number format.
std::string TotalIncome(const Declaration& declaration);
// The eight rows of the income table.
TableRows Section1Rows(const Declaration& declaration);

// ---- Sections 2.1 and 2.2 ------------------------------------------------------------------

// How one data column of a kind's row is estimated and padded by AlignCellLines.
struct AlignColumn {
    int estimateDivisor; // > 0: R(length / it); 0: CutLineCount(text, 35) + 1 (0 for ""); < 0: none
    int divisor;         // the padding divisor
    int divisorBeyond20; // the padding divisor when the row lists more than 20 entries
};
using AlignParameters = std::vector<AlignColumn>; // data columns 1, 2, ...
const AlignParameters& RealEstateAlignment();
const AlignParameters& VehicleAlignment();

// One kind's row before alignment: the number cell and, per data cell, its lines. Line 0 is
// the kind's own line (title, AbsenceText or empty), line j the j-th listed entry.
struct KindRowLines {
    std::string number;
    std::vector<std::vector<std::string>> cells;
};
// The row's cell texts with the lines of every entry padded by ';' so that each entry
// starts on the same line in every column; every data cell ends in ';'.
std::vector<std::string> AlignCellLines(const KindRowLines& row, const AlignParameters& parameters);

// The rows of section 2.1 (six real-estate kinds) and 2.2 (eight vehicle kinds).
TableRows Section21Rows(const Declaration& declaration);
TableRows Section22Rows(const Declaration& declaration);

// ---- Sections 3 to 5.2 ---------------------------------------------------------------------

// The table rows of a table section: the absence row when the table holds nothing, then one
// row per entry row with a first column, numbered by its position, columns in the printed
// order with amounts formatted.
TableRows TableSectionRows(const Declaration& declaration, TableSection section);

// The share cell of section 4.1: the share followed by "%", or for shares of a joint-stock
// company ("nominal*count") the percentage of the capital, "%, ", the count, " акц. по ",
// the nominal value and "р.". Never fails: when the numbers cannot be read or the capital is
// zero (CheckSharesTable reports these) the percentage and its "%, " are left out.
std::string ShareCellText(const std::string& share, const std::string& capital);
// The percentage of a joint-stock share of the capital, or nothing when it cannot be computed.
std::optional<double> SharePercent(const std::string& share, const std::string& capital);
// Zeros removed from the end ("25,000" -> "25,").
std::string StripTrailingZeros(const std::string& text);
// The text up to its third character that is neither '0' nor ',' ("0,01234" -> "0,0123").
std::string KeepThreeDigits(const std::string& text);
// The first '.' made ','; only digits and ',' kept; a text with '%' becomes the kept
// number / 100 in the general format.
std::string NormalizeNumber(const std::string& text);
// The declared value of all securities of section 4 (shares of 4.1 and the totals of 4.2),
// with exactly two decimals; what is not a number counts 0.
std::string SecuritiesTotal(const Declaration& declaration);

// Whether every printed share row of section 4.1 can be computed. When not, message names the
// first wrong row and value. The print job runs this before anything is printed.
bool CheckSharesTable(const Declaration& declaration, QString& message);

// ---- Section 5.2 ---------------------------------------------------------------------------

// The month of a two-digit month number in the genitive ("09" -> "сентября"); a text that
// does not begin with two digits comes back unchanged; numbers above 11 (and 0) give "декабря".
std::string GenitiveMonth(const std::string& month);

// ---- Wording by form variant (tables of SectionTexts.cpp) ----------------------------------

// Footnote <1> of section 1: its lines, and how many heading steps below the rule the
// footnote <2> follows.
struct IncomeFootnote {
    std::vector<std::string> lines;
    int next = 0;
};
IncomeFootnote Section1Footnote(int variant);

// Footnote <1> of sections 2.1 and 2.2.
struct OwnershipFootnote {
    std::string line1;
    std::string line2;
    bool line2Squeezed = false;
    std::string line3;
};
OwnershipFootnote PropertyFootnote(int variant, bool vehicles);

// Footnote <2> of section 3.
std::string Section3BalanceFootnote(int variant);
// Footnote <1> of section 5.2.
std::string Section52ObligationFootnote(int variant);

// The hint under the signature line.
struct SignatureHint {
    enum class Drawing { None, Centred, Left, Plain };
    std::string text;
    int left = 0;
    Drawing drawing = Drawing::None;
};
SignatureHint SignatureHintOf(int variant);
// The hint under the receiving officer's line.
std::string ReceivingOfficerHint(int variant);

// ---- Drawing pieces of every section page ----------------------------------------------

// A heading line: 12 pt bold, centred between 800 and 11150, shrunk to one line. Returns its
// height, the section's heading step g.
int PrintSectionHeading(PageSurface& surface, const std::string& text, int y);
// The rule under a table: 38 hyphens, 12 pt, at x = 1600.
void PrintSectionRule(PageSurface& surface, int y);
// How a line below the table meets the right edge of its box.
enum class LineFit {
    // Wraps in the box from its left edge to 11150: the next item lies two or more heading
    // steps below it, so a second line has room.
    Wrap,
    // Shrunk to fit one line of that box: the next item lies one heading step below, where
    // a wrapped part would be printed over.
    OneLine,
    // Shrunk to fit up to x = 13000, or up to the page's right edge where that comes first.
    Squeezed,
};
// A footnote line, 9 pt from x = 1600.
void PrintFootnoteLine(PageSurface& surface, const std::string& text, int y, LineFit fit = LineFit::Wrap);
// A text line of a section (totals, confirmation), 12 pt.
void PrintSectionLine(PageSurface& surface, const std::string& text, int x, int y,
                      LineFit fit = LineFit::Wrap);
// The page footer, then the end of the page.
// With break after table, ends the page (footer included) and gives the top of the next
// page; otherwise gives y unchanged.
int BreakAfterTable(PageSurface& surface, const Declaration& declaration, int y, bool breakAfterTable);
void EndSectionPage(PageSurface& surface, const Declaration& declaration);
