/*
 * Derives the form variant, the position title and the reporting year from the title page values
 * in person. Each is computed from the current fields on every call, so no setter has to keep them
 * up to date.
 */
#include "model/Declaration.h"

#include "model/Cp1251.h"

#include <QString>

using cp1251::lit;

// The order must follow the values of TableSection, because table() uses the enum value as the
// array index.
Declaration::Declaration()
    : tables{SectionTable(TableSection::S3), SectionTable(TableSection::S41), SectionTable(TableSection::S42),
             SectionTable(TableSection::S51), SectionTable(TableSection::S52)} {}

int Declaration::FormVariant() const {
    const auto variants = VariantsOf(person.postType);
    // The holder flag adds 2 and the relative flag adds 1, so a holder declaring for a relative
    // takes variants[3].
    return variants[static_cast<size_t>((person.holder ? 2 : 0) + (person.aboutRelative ? 1 : 0))];
}

std::string Declaration::PositionTitle() const {
    // Every section text of a save or a print carries it: converted once.
    static const std::string government = lit("Член правительства Российской Федерации");
    static const std::string stateOffice = lit("Государственная должность Российской Федерации");
    static const std::string civilServant = lit("Федеральный государственный гражданский служащий");
    switch (person.postType) {
    case PostType::Government:
        return government;
    case PostType::StateOffice:
        return stateOffice;
    default:
        return civilServant;
    }
}

std::string Declaration::ReportingYear() const {
    const QString date =
        QString::fromLatin1(person.fillDate.data(), static_cast<qsizetype>(person.fillDate.size()));
    const int month = date.mid(3, 2).toInt(); // not a number counts as 0
    if (month > 8)
        return date.mid(8, 2).toStdString();
    // Up to month 8 the previous year counts: 15.03.2010 gives 9, padded to "09", while 15.09.2010
    // gives "10" above.
    const QString year = QString::number(date.mid(8, 2).toInt() - 1);
    return (year.size() == 1 ? QStringLiteral("0") + year : year).toStdString();
}
