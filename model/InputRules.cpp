#include "model/InputRules.h"

#include "model/Numbers.h"

#include <algorithm>

namespace {

template <typename Keep>
std::string keepOnly(const std::string& text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), keep);
    return out;
}

// A part of a date field: its characters as a decimal number, 0 when they are none.
int fieldNumber(const std::string& text, size_t pos, size_t length) {
    if (pos >= text.size())
        return 0;
    const std::string part = text.substr(pos, length);
    const auto value = ReadInteger(part);
    return value ? *value : 0;
}

} // namespace

std::string AmountCharsOnly(const std::string& text) {
    return keepOnly(text, [](char c) { return IsDigit(c) || c == ','; });
}

std::string NumberCharsOnly(const std::string& text) {
    return keepOnly(text, [](char c) { return IsDigit(c) || c == ',' || c == '.'; });
}

std::string DigitsOnly(const std::string& text) {
    return keepOnly(text, IsDigit);
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

QDate YearsBefore(const QDate& today, int n) {
    const int year = today.year() - n;
    const int day = std::min(today.day(), QDate(year, today.month(), 1).daysInMonth());
    return QDate(year, today.month(), day);
}

QDate DateOfFields(const std::string& text) {
    const int day = fieldNumber(text, 0, 2);
    const int month = fieldNumber(text, 3, 2);
    const int year = fieldNumber(text, 6, 4);
    if (!IsValidDate(year, month, day))
        return {};
    return QDate(year, month, day);
}
