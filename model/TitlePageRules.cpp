/*
 * Filters and capitalises what is typed into the name fields and sorts a birth date into one of
 * four results. The functions keep no state: NameKey judges one key by the text already there, and
 * NameOnExit catches a small first letter that came in another way, such as by pasting.
 */
#include "model/TitlePageRules.h"

#include "model/InputRules.h"
#include "model/PersonData.h"

namespace {

bool isCyrillic(QChar c) {
    return c.unicode() >= 0x0410 && c.unicode() <= 0x044F;
}
bool isSmallCyrillic(QChar c) {
    return c.unicode() >= 0x0430 && c.unicode() <= 0x044F;
}
// Valid only for letters that pass isSmallCyrillic, whose capitals lie 0x20 lower: U+0430 becomes
// U+0410.
QChar capital(QChar c) {
    return QChar(static_cast<char16_t>(c.unicode() - 0x20));
}

} // namespace

QChar NameKey(const QString& text, QChar key) {
    // Tested first, because the letter filter below would drop it.
    if (key == QChar(8))
        return key;
    key = KeyToCyrillic(key);
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || (key != QLatin1Char('-') && !isCyrillic(key)))
        return QChar();
    if (isSmallCyrillic(key) && text.size() > 1 && text.back() == QLatin1Char('-'))
        return capital(key);
    if (text.isEmpty() && isSmallCyrillic(key))
        return capital(key);
    return key;
}

QString NameOnExit(const QString& text) {
    if (!text.isEmpty() && isSmallCyrillic(text.front()))
        return capital(text.front()) + text.mid(1);
    return text;
}

BirthDateCheck CheckBirthDate(const std::string& text, const QDate& today) {
    // A blank mask is no calendar date either, so it must be recognised before the validity check.
    if (text == kEmptyDate)
        return BirthDateCheck::Empty;
    const QDate date = DateOfFields(text);
    if (!date.isValid())
        return BirthDateCheck::Invalid;
    // The comparison is strict: a date exactly on the limit is still Valid.
    if (date < YearsBefore(today, 100))
        return BirthDateCheck::OverHundredYears;
    return BirthDateCheck::Valid;
}

QString BirthDateMessage(BirthDateCheck check) {
    switch (check) {
    case BirthDateCheck::Invalid:
        return QStringLiteral("Ошибка в дате рождения!!!");
    case BirthDateCheck::OverHundredYears:
        return QStringLiteral(
            "Дата рождения не может быть меньше текущей даты за вычетом 100 лет, измените ее.");
    case BirthDateCheck::Empty:
    case BirthDateCheck::Valid:
        break;
    }
    return {};
}
