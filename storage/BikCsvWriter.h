#pragma once
// Writes the program's bank directory, bik.csv, from the Bank of Russia's directory of BIKs:
// one record a participant, nine fields separated by ";" (BIK; name; postal code; region;
// kind of settlement; settlement; street address; superior BIK; correspondent account), code
// page 1251, CR LF at the end of every line.

#include "storage/Ed807Reader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

struct BikCsv {
    QByteArray content;
    int records = 0;
    // Characters that code page 1251 cannot hold, each written as a close equivalent.
    int replacedCharacters = 0;
    // ";" and line breaks inside a field, which would break the record apart ("," and " ").
    int replacedSeparators = 0;
    // Region codes the program's table of regions does not know; their region stays empty.
    QStringList unknownRegionCodes;

    // What the user should be told about the conversion (Russian, one sentence each).
    QStringList warnings() const;
};

BikCsv WriteBikCsv(const Ed807Directory& directory);

// The text in code page 1251, a character that it cannot hold written as the closest it can
// ("Ә" as "А", "é" as "e", a thin space as a space, "−" as "-"; "?" when nothing is close).
// Adds the number of characters so written to *replaced.
std::string Cp1251Closest(const QString& text, int* replaced = nullptr);
