#pragma once
// The cell texts of the section pages' tables: the rows of every section, the texts that
// stand for missing entries and amounts, and the line estimates that keep the entries of a
// kind's row level across its columns. All texts are code page 1251 bytes.

#include "model/Declaration.h"

#include <string>
#include <vector>

using TableRows = std::vector<std::vector<std::string>>;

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

// The sum of incomes 1 to 6 and of every other-income amount (also of rows without a kind),
// a text that is not a number counting 0, in the general number format.
std::string TotalIncome(const Declaration& declaration);
// The eight rows of the income table.
TableRows Section1Rows(const Declaration& declaration);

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

// The table rows of a table section: the absence row when the table holds nothing, then one
// row per entry row with a first column, numbered by its position, columns in the printed
// order with amounts formatted.
TableRows TableSectionRows(const Declaration& declaration, TableSection section);
