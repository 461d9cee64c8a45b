/*
 * Keeps two views of the same property entries in step: one store per kind and one flat list of
 * visible rows. Typed entries pass the checks in Add and StoreEntry, loaded ones go straight
 * through AddStoredEntry, and both end in appendVisibleRow. The store is filled first, so a
 * refused entry leaves the rows untouched. A kind's position in kinds() is also the index of its
 * store. The visible list holds at least one row, blank when there is nothing to show, and changes
 * to it are reported to the observer.
 */
#include "model/PropertyList.h"

#include "model/Cp1251.h"
#include "model/Dialogs.h"
#include "model/RussianPlural.h"

#include <algorithm>

using cp1251::lit;

namespace {

std::vector<std::string> litList(std::initializer_list<const char*> items) {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const char* s : items)
        out.push_back(lit(s));
    return out;
}

} // namespace

// Starts with one blank row, which the first entry will fill, and one store for each kind of the
// mode.
PropertyList::PropertyList(Mode mode) : m_mode(mode), m_rows(1) {
    for (size_t i = 0; i < kinds().size(); ++i)
        m_stores.emplace_back(fieldCount());
}

void PropertyList::SetMode(Mode mode) {
    // Choosing the present mode again must not wipe the entries already made.
    if (mode == m_mode)
        return;
    m_observer.aboutToReset();
    *this = PropertyList(mode); // the observer stays
    m_observer.reset();
}

// The order matters: positions here select the stores, so moving a kind changes which store an
// index means.
const std::vector<std::string>& PropertyList::kindsOf(Mode mode) {
    static const std::vector<std::string> realEstate =
        litList({"Земельный участок", "Жилой дом", "Квартира", "Дача", "Гараж", "Иное недвижимое имущество"});
    static const std::vector<std::string> vehicles =
        litList({"Автомобиль легковой", "Автомобиль грузовой", "Автоприцеп", "Мототранспортное средство",
                 "Сельскохозяйственная техника", "Водный транспорт", "Воздушный транспорт",
                 "Иное транспортное средство"});
    return mode == Mode::RealEstate ? realEstate : vehicles;
}

const std::vector<std::string>& PropertyList::kinds() const {
    return kindsOf(m_mode);
}

int PropertyList::GetIndex(const std::string& kind) const {
    const auto& k = kinds();
    auto it = std::find(k.begin(), k.end(), kind);
    // Since 0 is also the answer for an unknown kind, a caller that must tell the two apart has to
    // search the list itself, as DeleteRow does.
    return it == k.end() ? 0 : static_cast<int>(it - k.begin());
}

bool PropertyList::Add(int kindIndex, const std::string& name, const std::string& ownership,
                       const std::string& address, const std::string& area, Dialogs& dialogs) {
    const bool realEstate = m_mode == Mode::RealEstate;
    // EntryFieldsFilled
    if (name.empty() || ownership.empty() || address.empty() || (realEstate && area.empty())) {
        dialogs.error(QStringLiteral("Заполните пожалуйста все поля формы."));
        return false;
    }
    kindIndex = std::clamp(kindIndex, 0, storeCount() - 1);
    const EntryStore::Entry fields{name, ownership, address, realEstate ? area : std::string()};
    if (!StoreEntry(kindIndex, fields, dialogs))
        return false;
    appendVisibleRow(kindIndex, fields);
    return true;
}

bool PropertyList::SetData(const std::string& kind, const std::string& name, const std::string& ownership,
                           const std::string& address, const std::string& area, Dialogs& dialogs) {
    return Add(GetIndex(kind), name, ownership, address, area, dialogs);
}

// Files the entry into the store of its kind. A store that cannot take another entry (its
// last entry is partly filled or blank, or it holds 99 entries) refuses the entry, so that
// no entry already stored is overwritten.
bool PropertyList::StoreEntry(int kindIndex, const EntryStore::Entry& fields, Dialogs& dialogs) {
    EntryStore& s = store(kindIndex);
    // A single entry without a name is the blank one a store begins with; it is filled in place
    // instead of adding a second.
    const bool reuseBlank = s.EntryCount() == 1 && s.GetField(1, 1).empty();
    if (!reuseBlank) {
        if (s.EntryCount() >= EntryStore::kMaxEntries) {
            dialogs.attention(QStringLiteral("Для вида \"%1\" можно указать не более %2 %3.")
                                  .arg(cp1251::decode(kinds()[static_cast<size_t>(kindIndex)]))
                                  .arg(EntryStore::kMaxEntries)
                                  .arg(RussianPlural(EntryStore::kMaxEntries, QStringLiteral("записи"),
                                                     QStringLiteral("записей"), QStringLiteral("записей"))));
            return false;
        }
        if (!s.AddEntry(dialogs))
            return false;
    }
    // Entries and fields of a store count from 1, the array from 0, hence f - 1. Vehicles stop
    // after three fields.
    const int last = s.EntryCount();
    for (int f = 1; f <= s.fieldCount(); ++f)
        s.SetField(last, f, fields[static_cast<size_t>(f - 1)]);
    return true;
}

void PropertyList::AddStoredEntry(int kindIndex, const EntryStore::Entry& fields) {
    // An index out of range is moved to the nearest kind, not refused: in the real estate list 9
    // becomes 5, the last one.
    kindIndex = std::clamp(kindIndex, 0, storeCount() - 1);
    EntryStore::Entry entry = fields;
    if (m_mode != Mode::RealEstate)
        entry[3].clear();
    store(kindIndex).AddStoredEntry(entry);
    appendVisibleRow(kindIndex, entry);
}

void PropertyList::appendVisibleRow(int kindIndex, const EntryStore::Entry& fields) {
    // A last row without a kind is a blank one and is reused. A new row is announced before and
    // after it is added, still blank; its contents follow with changed().
    const bool append = m_rows.empty() || !m_rows.back()[0].empty();
    if (append) {
        m_observer.aboutToAppend(static_cast<int>(m_rows.size()), 1);
        m_rows.push_back({});
        m_observer.appended();
    }
    Row& row = m_rows.back();
    row[0] = kinds()[static_cast<size_t>(kindIndex)];
    row[1] = fields[0];
    row[2] = fields[1];
    row[3] = fields[2];
    if (m_mode == Mode::RealEstate) {
        row[4] = fields[3];
        // A whole number of square metres shows its fraction; an area not given shows nothing.
        if (!row[4].empty() && row[4].find(',') == std::string::npos && row[4].find('.') == std::string::npos)
            row[4] += ",00";
    }
    const int last = static_cast<int>(m_rows.size()) - 1;
    m_observer.changed(last, last);
}

void PropertyList::DeleteRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    Row& r = m_rows[static_cast<size_t>(row)];
    const auto& k = kinds();
    // GetIndex would answer 0 for a blank row, and the first store would lose an entry that has
    // nothing to do with it.
    const bool hasKind = std::find(k.begin(), k.end(), r[0]) != k.end();
    if (m_rows.size() > 1) {
        // The store goes first, because r refers into m_rows and is no longer valid after the
        // erase.
        if (hasKind)
            store(GetIndex(r[0])).RemoveEntry(r[1], r[2], r[3]);
        m_observer.aboutToRemove(row);
        m_rows.erase(m_rows.begin() + row);
        m_observer.removed();
        return;
    }
    // The only row is emptied instead of erased, so the list keeps a row; the first entry of its
    // store is emptied with it.
    if (hasKind) {
        EntryStore& s = store(GetIndex(r[0]));
        for (int f = 1; f <= 4; ++f)
            s.SetField(1, f, {});
    }
    r = Row{};
    m_observer.changed(0, 0);
}

std::optional<PropertyList::EntryFields> PropertyList::RowForEditing(int row) const {
    // The bounds are tested first, as the row is read in the same condition.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[static_cast<size_t>(row)][0].empty())
        return std::nullopt;
    const Row& r = m_rows[static_cast<size_t>(row)];
    return EntryFields{GetIndex(r[0]), r[1], r[2], r[3], m_mode == Mode::RealEstate ? r[4] : std::string()};
}

void PropertyList::setStores(const std::vector<std::vector<EntryStore::Entry>>& stores) {
    m_observer.aboutToReset();
    // The rows are told of as a whole, once they are all there.
    RowObserver* const observer = m_observer.get();
    // Without this, appendVisibleRow would report single rows in the middle of the announced
    // reset. The observer must be back before reset() is sent.
    m_observer.set(nullptr);
    m_rows.assign(1, Row{});
    for (int k = 0; k < storeCount(); ++k) {
        // Kinds beyond the given stores get an empty list, and surplus given stores are ignored.
        const auto& given = k < static_cast<int>(stores.size()) ? stores[static_cast<size_t>(k)]
                                                                : std::vector<EntryStore::Entry>{};
        store(k).setEntries(given);
        for (const auto& e : store(k).entries()) {
            // An entry without a name stays in its store but gets no visible row.
            if (!e[0].empty())
                appendVisibleRow(k, e);
        }
    }
    m_observer.set(observer);
    m_observer.reset();
}
