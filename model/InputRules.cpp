/*
 * Filters typed text, turns typed or masked dates into QDate values, and swaps characters between
 * the two keyboard layouts. Free date text goes through ReadDateEditText, which rewrites the
 * compact forms with points and hands the result to ParseDate, where a DateScanner walks it.
 * DateOfFields instead reads its parts at fixed positions. ParseDate and DateOfFields both ask
 * IsValidDate before building a QDate; ParseDateText leaves the test to QDate itself. No state is
 * kept, and the current date comes from the caller.
 */
#include "model/InputRules.h"

#include "model/Numbers.h"

#include <algorithm>

namespace {

// The letter keys of the English and the Russian layout, in the same order.
const QString kLatinKeys = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.");
// The four key strings run in parallel: one index means one key in all of them, so a change to one
// needs the same change in the others.
const QString kLatinShiftedKeys = QStringLiteral("QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>");
const QString kCyrillicKeys = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбю");
const QString kCyrillicShiftedKeys = QStringLiteral("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ");

// Judges characters one by one, not the number they form: with the comma allowed, "1,,2" passes
// unchanged.
template <typename Keep> std::string keepOnly(const std::string& text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), keep);
    return out;
}

// A part of a date field: its characters as a decimal number, 0 when they are none.
int fieldNumber(const std::string& text, size_t pos, size_t length) {
    // substr throws when pos lies beyond the end, so a short text must be caught here.
    if (pos >= text.size())
        return 0;
    const std::string part = text.substr(pos, length);
    const auto value = ReadInteger(part);
    return value ? *value : 0;
}

// A reader of the date text ParseDate takes, position by position.
class DateScanner {
public:
    // Only a reference is kept, so the text must outlive the scanner.
    explicit DateScanner(const std::string& text) : m_text(text) {}

    void skipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
    }
    // Decimal digits after blanks, taken while the value is below 1000; the count of digits
    // read (leading zeros included) goes to `digits`.
    bool number(int& value, size_t& digits) {
        skipBlanks();
        const size_t start = m_pos;
        value = 0;
        // The bound is tested before each digit, so a fifth significant digit stays unread:
        // "20245" gives 2024 and the "5" makes the caller's next test fail.
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]) && value < 1000)
            value = value * 10 + (m_text[m_pos++] - '0');
        digits = m_pos - start;
        return digits > 0;
    }
    // The character c after blanks.
    bool separator(char c) {
        skipBlanks();
        // The position moves past c only on a match, which lets ParseDate try an optional point
        // and go on.
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool atEnd() const { return m_pos >= m_text.size(); }

private:
    const std::string& m_text;
    size_t m_pos = 0;
};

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
    // QDate also accepts years outside 1 to 9999, so the range needs its own test.
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

QDate YearsBefore(const QDate& today, int n) {
    const int year = today.year() - n;
    // The day is cut before the date is built: 29.02.2024 less one year has 28 days to fit in,
    // giving 28.02.2023.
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

QDate ParseDateText(const std::string& text) {
    // Latin-1 is enough here, since digits have the same codes in it as in code page 1251.
    const QString t = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const int day = t.mid(0, 2).toInt();
    const int month = t.mid(3, 2).toInt();
    const int year = t.mid(6, 4).toInt();
    return QDate(year, month, day);
}

std::optional<QDate> ParseDate(const std::string& text, const QDate& today) {
    DateScanner scan(text);
    int day = 0, month = 0, year = today.year();
    size_t digits = 0;
    if (!scan.number(day, digits) || !scan.separator('.') || !scan.number(month, digits))
        return std::nullopt;
    if (scan.separator('.')) {
        if (!scan.number(year, digits))
            return std::nullopt;
        // Digits are counted, not the value: "05" gets a century, "005" stays year 5. With today
        // in 2024 the base is 1974, so "74" gives 1974, while "73" first gives 1973 and then moves
        // to 2073.
        if (digits <= 2) {
            const int centuryBase = today.year() - 50;
            year += centuryBase / 100 * 100;
            if (year < centuryBase)
                year += 100;
        }
        scan.separator('.');
    }
    scan.skipBlanks();
    if (!scan.atEnd() || !IsValidDate(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

std::optional<QDate> ReadDateEditText(const std::string& text, const QDate& today) {
    std::string t = text;
    // Comparing two-character texts orders them like numbers: "010230" becomes "01.02.2030" and
    // "010231" becomes "01.02.1931". This split is fixed, unlike the moving window of ParseDate.
    if (t.size() == 6) {
        const std::string century = t.substr(4, 2) <= "30" ? "20" : "19";
        t = t.substr(0, 2) + "." + t.substr(2, 2) + "." + century + t.substr(4, 2);
    } else if (t.size() == 8 && t.find_first_of("./,") == std::string::npos) {
        t = t.substr(0, 2) + "." + t.substr(2, 2) + "." + t.substr(4, 4);
    }
    for (const size_t pos : {size_t(2), size_t(5)}) {
        if (pos < t.size() && (t[pos] == ',' || t[pos] == '/'))
            t[pos] = '.';
    }
    return ParseDate(t, today);
}

QString InvalidDateMessage(const QString& typed) {
    return QStringLiteral("Неверная дата: ") + typed +
           QStringLiteral("\r\nВводите дату в следующих форматах: дд.мм.гг, дд.мм.гг, ддммгггг, ддммгг, "
                          "дд/мм/гг, дд/мм/гггг");
}

QChar KeyToCyrillic(QChar key) {
    // Lowering the case lets one table serve both: "Q" and "q" give "й". A miss returns the
    // original key, not the lowered copy.
    QChar k = key;
    if (k >= QLatin1Char('A') && k <= QLatin1Char('Z'))
        k = k.toLower();
    const qsizetype p = kLatinKeys.indexOf(k);
    return p >= 0 ? kCyrillicKeys.at(p) : key;
}

QString LatinOfRussianKeys(const QString& typed) {
    QString out = typed;
    // Each character is replaced once, so the "." made from "ю" is not turned into "/" by the last
    // branch.
    for (QChar& c : out) {
        if (const qsizetype p = kCyrillicKeys.indexOf(c); p >= 0)
            c = kLatinKeys.at(p);
        else if (const qsizetype q = kCyrillicShiftedKeys.indexOf(c); q >= 0)
            c = kLatinShiftedKeys.at(q);
        else if (c == QLatin1Char('.')) // the Russian layout's "." lies on the key of "/"
            c = QLatin1Char('/');
    }
    return out;
}
