#pragma once
// The property lists of sections 2.1 (real estate) and 2.2 (vehicles): the list the frame
// shows and the per-kind stores the section texts are written from.

#include "model/EntryStore.h"
#include "model/RowObserver.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class Dialogs;

// THouseFrame: the property list of section 2.1 (real-estate mode, land) or 2.2 (vehicle
// mode, tc): a visible list of rows and one store per kind.
class PropertyList {
public:
    enum class Mode { RealEstate, Vehicles };
    // A row of the visible list: kind, then the entry's fields (area with ",00" added).
    using Row = std::array<std::string, 5>;

    explicit PropertyList(Mode mode);

    // Told of every change of the visible list from here on (nullptr: nobody); not the list's
    // own, and it stays through a change of mode.
    void SetRowObserver(RowObserver* observer) { m_observer.set(observer); }
    RowObserver* rowObserver() const { return m_observer.get(); }

    Mode mode() const { return m_mode; }
    // setCaption's choice of the mode: another mode than the present one starts the list and
    // the stores afresh (one blank entry per kind of the new mode).
    void SetMode(Mode mode);
    int fieldCount() const { return m_mode == Mode::RealEstate ? 4 : 3; }
    const std::vector<std::string>& kinds() const;
    static const std::vector<std::string>& kindsOf(Mode mode);
    // The position of kind in the kind list, 0 when it is not there.
    int GetIndex(const std::string& kind) const;

    // Button1Click: adds the entry (fields as in the entry edits) under the kind at
    // kindIndex; returns whether it was added (then the edits are emptied).
    bool Add(int kindIndex, const std::string& name, const std::string& ownership, const std::string& address,
             const std::string& area, Dialogs& dialogs);
    // SetData: selects the kind by name and adds exactly as the button does.
    bool SetData(const std::string& kind, const std::string& name, const std::string& ownership,
                 const std::string& address, const std::string& area, Dialogs& dialogs);
    // An entry read from a save file or a barcode, under the kind at kindIndex: stored as it
    // is (no field checks, no limit), into the store's last entry while that one is blank, else
    // as a new one, and shown in the list. Nothing loaded is refused, dropped or written over.
    void AddStoredEntry(int kindIndex, const EntryStore::Entry& fields);
    // Button2Click on the visible row (0-based).
    void DeleteRow(int row);

    // StringGrid1DblClick: what a visible row (0-based) puts back into the entry fields; the
    // area keeps the ",00" the list shows. Nothing for a row without a kind.
    struct EntryFields {
        int kindIndex = 0;
        std::string name, ownership, address, area;
    };
    std::optional<EntryFields> RowForEditing(int row) const;

    EntryStore& store(int kindIndex) { return m_stores.at(static_cast<size_t>(kindIndex)); }
    const EntryStore& store(int kindIndex) const { return m_stores.at(static_cast<size_t>(kindIndex)); }
    int storeCount() const { return static_cast<int>(m_stores.size()); }
    const std::vector<Row>& rows() const { return m_rows; }

    // Replaces the stores as given and rebuilds the visible list from them.
    void setStores(const std::vector<std::vector<EntryStore::Entry>>& stores);

private:
    bool StoreEntry(int kindIndex, const EntryStore::Entry& fields, Dialogs& dialogs);
    void appendVisibleRow(int kindIndex, const EntryStore::Entry& fields);

    Mode m_mode;
    std::vector<EntryStore> m_stores;
    std::vector<Row> m_rows;
    RowObserverLink m_observer;
};
