/*
 * Fills a new title page with defaults; front() and back() need the region and relation lists
 * non-empty.
 */
#include "model/PersonData.h"

#include "model/Regions.h"

#include <QDate>
#include <QString>

const char* const kEmptyDate = "  .  .    ";

PersonData::PersonData()
    : birthDate(kEmptyDate), region(RegionNames().front()), relation(RelationNames().back()),
      relBirthDate(kEmptyDate),
      fillDate(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString()) {}
