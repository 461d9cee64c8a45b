#pragma once
// The rules of the title page's fields that the window applies as the user types and leaves
// them: the key filter and capitalisation of the six name fields (_f, _i, _o and the relative's
// _f2, _i2, _o2), and the check of the two birth dates (dr, dr2).

#include <QChar>
#include <QDate>
#include <QString>
#include <string>

// _fKeyPress: what a key typed into a name field that holds `text` inserts. Backspace (8)
// passes; a Latin key types the Russian letter of its place; digits and anything but Russian
// letters and "-" are dropped (a null QChar). A small letter becomes a capital at the start of
// the name and after a "-" that follows at least one character (double names).
QChar NameKey(const QString& text, QChar key);

// _fExit: the name as the field shows it once left: a small Russian first letter becomes a
// capital; the rest stays as it was typed or pasted.
QString NameOnExit(const QString& text);

// MaskEdit1Change and MaskEdit2Change: the birth date in a masked field ("dd.mm.yyyy", blanks
// where nothing was typed) as it is left.
enum class BirthDateCheck {
    Empty,            // nothing typed: no check
    Valid,            // a date no further back than 100 years before today (the future passes)
    Invalid,          // no date of the calendar
    OverHundredYears, // further back than 100 years
};
BirthDateCheck CheckBirthDate(const std::string& text, const QDate& today);
// What the user is told for Invalid and OverHundredYears; empty for the others.
QString BirthDateMessage(BirthDateCheck check);
