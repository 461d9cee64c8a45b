#pragma once
// The subjects of the Russian Federation by the two-digit region code of the Bank of Russia's
// directory of BIKs (the Rgn of ED807, also the third and fourth digits of a BIK): the first
// level of the classifier of administrative divisions (OKATO).

#include <QString>
#include <QStringView>

// The region's name as the bank directory writes it ("Москва", "Свердловская область"); empty
// for a code that names no region, "00" (participants abroad, or not yet assigned) among them.
// Autonomous okrugs have no code of their own here: they share the code of the region they
// lie in.
QString RussianRegionName(QStringView code);
