#pragma once
// Numbers as the declaration holds them: code page 1251 texts with the decimal comma. The
// section pages print them, the entry controls check and compute them.

#include <optional>
#include <string>

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number: optional blanks, sign, digits with at most one ',' and an optional
// exponent. Nothing when the text is not such a number.
std::optional<double> ReadDecimal(const std::string& text);
// A 32-bit integer: optional blanks, sign and decimal digits.
std::optional<int> ReadInteger(const std::string& text);
// The general number format: up to 15 significant digits, ',' as the decimal separator, no
// thousands separator, no trailing zeros ("150000,5", "1E20").
std::string GeneralNumberText(double value);
// Fixed-point text of 15 significant digits with `decimals` decimals, zeros after the
// significant digits; beyond 15 integer digits the scientific form ("1,5E20").
std::string FixedNumberText(double value, int decimals);

// A typed amount as a table cell shows it: leading zeros dropped, thousands separated by
// blanks, two decimals after the comma ("1234,5" -> "1 234,50"). A point is no decimal point
// here: it is grouped like a digit ("12.5" -> "1 2.5").
std::string GroupedAmount(const std::string& amount);
