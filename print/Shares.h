#pragma once
// The shares and securities of section 4: the share cell of section 4.1, the declared value of
// all securities, and the check the print job runs before anything is printed. Texts are code
// page 1251 bytes.

#include "model/Declaration.h"

#include <QString>
#include <optional>
#include <string>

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

// Whether every printed share row of section 4.1 can be computed. When not, error (when given)
// names the first wrong row and value; it is cleared when every row can.
bool CheckSharesTable(const Declaration& declaration, QString* error);
