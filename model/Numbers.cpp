/*
 * Reads comma-decimal texts into numbers and writes numbers as such texts. Reading checks the
 * whole text before accepting it, so a partly numeric text gives nothing instead of its leading
 * part. Writing goes through significantDigits, which rounds to 15 digits; FixedNumberText places
 * the comma in that digit string, and GeneralNumberText trims the outcome. GroupedAmount works on
 * the text alone and never makes a number of it. The program's locale plays no part, as to_chars
 * and from_chars ignore it.
 */
#include "model/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Removes blanks at both ends only; one inside the text stays and makes the readers refuse it.
std::string trimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The value rounded to `precision` significant digits: the digits (exactly `precision` of
// them) and the decimal exponent of the first one.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Lets to_chars do the rounding and takes its text apart: 150000.5 gives the digits
// "150000500000000" and exponent 5. The value must be finite, because the parsing relies on
// finding an "e".
Digits significantDigits(double value, int precision) {
    Digits d;
    // Zero has no first significant digit, so it is set by hand with exponent 0 and no sign.
    if (value == 0) {
        d.digits.assign(static_cast<size_t>(precision), '0');
        return d;
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    const std::string text(buffer, result.ptr);
    size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const size_t e = text.find('e');
    for (size_t i = pos; i < e; ++i)
        if (IsDigit(text[i]))
            d.digits += text[i];
    d.exponent = std::stoi(text.substr(e + 1));
    return d;
}

// d,dddE[-]x as the general and fixed formats write numbers beyond their range.
std::string scientificText(const Digits& d) {
    // One digit must remain, as mantissa[0] is read below. For 1.5E20 the digits shrink to "15"
    // and the text is "1,5E20".
    std::string mantissa = d.digits;
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    std::string out = d.negative ? "-" : "";
    out += mantissa[0];
    if (mantissa.size() > 1)
        out += ',' + mantissa.substr(1);
    return out + 'E' + std::to_string(d.exponent);
}

} // namespace

std::string FixedNumberText(double value, int decimals) {
    const Digits d = significantDigits(value, 15);
    // With exponent 15 the integer part would need 16 digits, more than are held, and the substr
    // below would run short.
    if (d.exponent >= 15)
        return scientificText(d);
    std::string integer;
    std::string fraction;
    if (d.exponent >= 0) {
        integer = d.digits.substr(0, static_cast<size_t>(d.exponent) + 1);
        fraction = d.digits.substr(static_cast<size_t>(d.exponent) + 1);
    } else {
        integer = "0";
        // An exponent of -2 means one zero after the comma before the first digit: 0.05 becomes
        // "0" and "05...".
        fraction = std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    fraction.resize(static_cast<size_t>(decimals), '0');
    std::string out = d.negative && value != 0 ? "-" : "";
    out += integer;
    if (decimals > 0)
        out += ',' + fraction;
    return out;
}

std::optional<double> ReadDecimal(const std::string& text) {
    const std::string s = trimBlanks(text);
    size_t i = 0;
    std::string plain; // the number with a decimal point, as from_chars reads it
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        // A plus sign is skipped but not copied, because from_chars refuses a leading one.
        if (s[i] == '-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        plain += s[i++];
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == ',') {
        plain += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            plain += s[i++];
            ++mantissaDigits;
        }
    }
    // Digits on either side of the comma will do, so "5," and ",5" are numbers, but a lone sign or
    // comma is not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            plain += s[i++];
        int exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            plain += s[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A well-formed text can still be too large for a double, such as "1E999"; that gives nothing
    // too.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadInteger(const std::string& text) {
    const std::string s = trimBlanks(text);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size())
        return std::nullopt;
    long long value = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i]))
            return std::nullopt;
        value = value * 10 + (s[i] - '0');
        // One above the maximum is let through because the sign is applied later: "-2147483648" is
        // valid. Stopping here also keeps a long digit string from overflowing the accumulator.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Refuses the one positive value the loop let pass, 2147483648.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::string GeneralNumberText(double value) {
    if (value == 0 || !std::isfinite(value))
        return "0";
    const Digits d = significantDigits(value, 15);
    if (d.exponent >= 15 || std::fabs(value) < 0.00001)
        return scientificText(d);
    // This count of decimals uses up exactly the 15 digits, so nothing is cut: for 150000.5 the
    // exponent is 5 and 9 decimals remain, giving "150000,500000000", trimmed to "150000,5".
    std::string text = FixedNumberText(value, 15 - 1 - d.exponent);
    // Without a comma the final zeros belong to the integer and must stay.
    if (text.find(',') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == ',')
            text.pop_back();
    }
    return text;
}

std::string GroupedAmount(const std::string& amount) {
    std::string s = amount;
    std::string fraction;
    const size_t comma = s.find(',');
    if (comma != std::string::npos) {
        fraction = s.substr(comma);
        s.resize(comma);
    }
    size_t zeros = 0;
    // The last character is never dropped, so "000" becomes "0".
    while (zeros + 1 < s.size() && s[zeros] == '0')
        ++zeros;
    s.erase(0, zeros);
    // Blanks after characters L-3, L-6, ...: inserting from the right keeps the positions
    // to the left valid.
    for (long k = static_cast<long>(s.size()) - 3; k >= 1; k -= 3)
        s.insert(static_cast<size_t>(k), 1, ' ');
    if (!fraction.empty()) {
        // A comma with a single decimal is padded: ",5" becomes ",50".
        if (fraction.size() == 2)
            fraction += '0';
        s += fraction;
    }
    // A point also counts as a fraction here, so only a text with neither sign gets ",00": "1234"
    // becomes "1 234,00".
    if (s.find_first_of(",.") != std::string::npos)
        return s;
    return s + ",00";
}
