#pragma once
// What the register keeps beside a declaration's eight section texts: the values an office
// sorts and looks up by, read from the texts as the filler reads them.

#include "model/Declaration.h"
#include "model/SectionText.h"

#include <QString>
#include <array>
#include <optional>
#include <string>

struct EntryFacts {
    QString surname, firstName, patronymic, birthDate, workPlace; // the declarant's
    bool aboutRelative = false;
    QString relation, relSurname, relFirstName, relPatronymic, relBirthDate;
    int formVariant = 0;
    bool holder = false;
    PostType postType = PostType::None;
    QString addressee;   // "Справка в"
    QString fillDate;    // as written, "dd.mm.yyyy"
    QString totalIncome; // section 1's total as the page prints it, ungrouped ("150000,5")
    double totalIncomeValue = 0;

    // "declarant" or "relative", "candidate" or "holder", the post type's JSON name or "".
    QString subjectName() const;
    QString positionName() const;
    QString postTypeName() const;
    // The fill date as yyyy-mm-dd, "" when it is no date: newer versions sort after older ones.
    QString fillDateIso() const;
    // Who the declaration is about: the declarant's names and birth date, and for a relative's
    // declaration the relative's too; blanks at the ends and case do not count.
    QString servantKey() const;
    QString personKey() const;
};

// The facts of eight section texts in section order. Nothing, with a message, unless every
// text carries its own section, all eight carry the same person block and the declaration
// fills from them.
std::optional<EntryFacts> FactsOfTexts(const std::array<std::string, kSectionCount>& texts, QString* error);

// The declaration the texts fill, as a reading fills a new one.
bool DeclarationOfTexts(const std::array<std::string, kSectionCount>& texts, Declaration& d, QString* error);
