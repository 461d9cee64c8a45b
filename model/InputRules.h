#pragma once
// The entry rules that several controls share: character filters applied to a field's text,
// and the date rules. All texts are code page 1251 bytes, as the declaration holds them.

#include <QDate>
#include <QString>
#include <optional>
#include <string>

// Each filter keeps the listed characters in their order and drops all others.
// "0" to "9" and "," (amounts of section 1, the area of section 2.1).
std::string AmountCharsOnly(const std::string& text);
// "0" to "9", "," and "." (the numeric columns of the tables).
std::string NumberCharsOnly(const std::string& text);
// "0" to "9" (the account number test).
std::string DigitsOnly(const std::string& text);

// A date of the Gregorian calendar with a year from 1 to 9999.
bool IsValidDate(int year, int month, int day);

// The same day and month n years before `today`; a day that does not exist then (29 February
// in a common year) becomes the last day of that month.
QDate YearsBefore(const QDate& today, int n);

// The date in a "dd.mm.yyyy" field as the masked fields hold it: day from characters 1-2,
// month from 4-5, year from 7-10, a part that is not a number counting 0. Invalid (a null
// QDate) when those numbers form no valid date.
QDate DateOfFields(const std::string& text);
// The date of a table cell, "dd.mm.yyyy" read as QString::toInt reads each part (a part that
// is no number counts 0); invalid when that forms no date.
QDate ParseDateText(const std::string& text);

// A date written day, month, year with "." between them, the short date form of the Russian
// locale: blanks may stand before every number and separator, each number has at most four
// significant digits, a missing year is the year of `today`, a one- or two-digit year falls
// into the hundred years from today's year - 50 to today's year + 49, and one more "." and
// blanks may end the text. Nothing when the text is no such date or the date does not exist.
std::optional<QDate> ParseDate(const std::string& text, const QDate& today);

// What a date field reads when it is left: the short forms ddmmyy (00 to 30 meaning 2000 to
// 2030, 31 to 99 meaning 1931 to 1999) and ddmmyyyy, "/" or "," for the separators at
// characters 3 and 6, and everything ParseDate reads. Nothing when the text is none of them.
std::optional<QDate> ReadDateEditText(const std::string& text, const QDate& today);

// The message of a date field whose text is no date, quoting the text as it was typed.
QString InvalidDateMessage(const QString& typed);

// The keys of the Russian layout against those of the English one, key by key.
// KeyToCyrillic: a Latin letter (either case) or one of "[];',." as the small Russian letter on
// the same key; any other character unchanged.
QChar KeyToCyrillic(QChar key);
// The text a keyboard-emulating scanner meant to type when the Russian layout was active: every
// Russian letter becomes the Latin letter of its key in the same case ("х", "ъ", "ж", "э", "б",
// "ю" the punctuation of theirs) and "." the "/" of its key. A text typed in the English layout
// comes back unchanged.
QString LatinOfRussianKeys(const QString& typed);
