#pragma once
// One declaration of income, property and property obligations: the title page, section 1,
// the real estate and vehicles of sections 2.1 and 2.2 (per kind) and the five tables of
// sections 3 to 5.2. The rules of the add and delete operations live in its parts, so that
// filling from section texts obeys the same checks as the user's clicks; the widgets only
// call them.

#include "model/IncomeData.h"
#include "model/PersonData.h"
#include "model/PropertyList.h"
#include "model/SectionTable.h"

#include <array>
#include <string>

class Declaration {
public:
    Declaration();

    PersonData person;
    IncomeData income;
    PropertyList realEstate{PropertyList::Mode::RealEstate};
    PropertyList vehicles{PropertyList::Mode::Vehicles};
    std::array<SectionTable, kTableCount> tables;
    // cbDisableAutoSave "Запретить автоматическое сохранение": automatic saving is off.
    bool disableAutoSave = false;

    SectionTable& table(TableSection s) { return tables[static_cast<size_t>(s)]; }
    const SectionTable& table(TableSection s) const { return tables[static_cast<size_t>(s)]; }

    // Derived on demand, never stored.
    int FormVariant() const;
    std::string PositionTitle() const;
    std::string ReportingYear() const;
};
