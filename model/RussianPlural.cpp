#include "model/RussianPlural.h"

PluralForm RussianPluralForm(unsigned long long n) {
    const unsigned long long lastTwo = n % 100;
    const unsigned long long last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return PluralForm::Many;
    if (last == 1)
        return PluralForm::One;
    if (last >= 2 && last <= 4)
        return PluralForm::Few;
    return PluralForm::Many;
}

QString RussianPlural(unsigned long long n, const QString& one, const QString& few, const QString& many) {
    switch (RussianPluralForm(n)) {
    case PluralForm::One:
        return one;
    case PluralForm::Few:
        return few;
    case PluralForm::Many:
        break;
    }
    return many;
}
