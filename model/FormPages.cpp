/*
 * Decides whether a page counts as filled by looking at its key values only, not at the whole
 * page.
 */
#include "model/FormPages.h"

#include "model/Declaration.h"

bool PageFilled(const Declaration& d, int page) {
    switch (page) {
    case kIncomePage:
        return !d.income.amounts[0].empty();
    case kRealEstatePage:
        return !d.realEstate.rows().empty() && !d.realEstate.rows()[0][1].empty();
    case kVehiclesPage:
        return !d.vehicles.rows().empty() && !d.vehicles.rows()[0][1].empty();
    case kTitlePage:
        return !d.person.surname.empty() && !d.person.firstName.empty() && !d.person.patronymic.empty();
    default:
        // Table pages map to tables by offset: page 5 minus 3 is tables[2], section 4.2.
        if (page >= kAccountsPage && page < kTitlePage)
            return !d.tables[static_cast<size_t>(page - kAccountsPage)].GetCell(1, 1).empty();
        return false;
    }
}
