#pragma once
// Russian nouns after a number: "1 строка", "2 строки", "5 строк". Messages that name a count
// pick the noun's form here, from the three forms the caller gives for the case the sentence
// needs ("не более 1 строки", "не более 2 строк").

#include <QString>

enum class PluralForm {
    One,  // 1, 21, 101 ... (but not 11, 111)
    Few,  // 2 to 4, 22 to 24 ... (but not 12 to 14)
    Many, // 0, 5 to 20, 25 to 30 ...
};

PluralForm RussianPluralForm(unsigned long long n);

// The form that goes with n.
QString RussianPlural(unsigned long long n, const QString& one, const QString& few, const QString& many);
