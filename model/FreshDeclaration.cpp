#include "model/FreshDeclaration.h"

#include "model/Declaration.h"
#include "model/SectionText.h"

bool HoldsData(const Declaration& d) {
    Declaration fresh;
    fresh.person.fillDate = d.person.fillDate;
    for (int s = 0; s < kSectionCount; ++s) {
        if (BuildSectionText(d, static_cast<Section>(s)) != BuildSectionText(fresh, static_cast<Section>(s)))
            return true;
    }
    return false;
}

void StartAfresh(Declaration& d) {
    const std::string fillDate = d.person.fillDate;
    d.person = PersonData();
    d.person.fillDate = fillDate;
    d.income = IncomeData();
    // The lists and tables are emptied in place: a new one would lose the window's set-up.
    d.realEstate.setStores({});
    d.vehicles.setStores({});
    for (SectionTable& table : d.tables)
        table.setRows({});
}
