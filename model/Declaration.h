#pragma once
// One declaration of income, property and property obligations: the title page, section 1,
// the real estate and vehicles of sections 2.1 and 2.2 (per kind) and the five tables of
// sections 3 to 5.2. Every value is a code page 1251 text, as the entry controls hold it.
// The rules of the add and delete operations live here, so that filling from section texts
// obeys the same checks as the user's clicks; the widgets only call them.

#include "model/Dialogs.h"
#include "model/DictionaryLookup.h"
#include "model/TableRules.h"

#include <QDate>
#include <array>
#include <optional>
#include <string>
#include <vector>

// The kind of post (title page radio buttons RadioButton5 .. RadioButton12, top to bottom).
enum class PostType {
    None = -1,
    Government = 0,      // RadioButton5
    StateOffice,         // RadioButton6
    FederalCivilServant, // RadioButton7
    InstitutionHead,     // RadioButton8
    StateCorporation,    // RadioButton9
    GovernmentTasks,     // RadioButton10
    Judge,               // RadioButton11
    BankOfRussia,        // RadioButton12
};
inline constexpr int kPostTypeCount = 8;

// The 83 region names of the region list (ComboBox3), in list order.
const std::vector<std::string>& RegionNames();
// The four relations offered for a relative (ComboBox2).
const std::vector<std::string>& RelationNames();

// An empty masked date field reads this way: two blanks, point, two blanks, point, four blanks.
extern const char* const kEmptyDate;

struct PersonData {
    std::string surname;        // _f
    std::string firstName;      // _i
    std::string patronymic;     // _o
    std::string birthDate;      // dr
    std::string workPlace;      // WorkPlace
    std::string region;         // ComboBox3
    std::string address;        // Address
    std::string addressee;      // LabeledEdit1, the receiving personnel office
    bool aboutRelative = false; // RadioButton2 (else RadioButton1)
    std::string relation;       // ComboBox2
    std::string relSurname;     // _f2
    std::string relFirstName;   // _i2
    std::string relPatronymic;  // _o2
    std::string relBirthDate;   // dr2
    std::string relWorkPlace;   // WorkPlace2
    bool holder = false;        // RadioButton4 (else RadioButton3, candidate)
    PostType postType = PostType::FederalCivilServant;
    std::string fillDate; // DateEdit1, "dd.mm.yyyy"

    PersonData(); // the defaults of a new declaration; fill date today
};

struct OtherIncomeRow {
    std::string kind;   // le1 "Вид Дохода"
    std::string amount; // le2 "Величина дохода"
};

// Section 1: six fixed incomes (Edit1 .. Edit6) and the other-income rows.
struct IncomeData {
    static constexpr int kMaxOtherRows = 101;
    std::array<std::string, 6> amounts;
    std::vector<OtherIncomeRow> other;

    // OnAddOtherClick: appends an empty row unless the last row is incomplete or the list is
    // full; refusals are shown through dialogs. Returns whether a row was added.
    bool AddOtherRow(Dialogs& dialogs);
    // A row read from a save file or a barcode: stored as it is, into the last row while that
    // row is empty, else as a new one. The add rule guards typing, not stored data: nothing
    // loaded is refused, dropped or written over.
    void AddStoredRow(const std::string& kind, const std::string& amount);
};

// TUniversal34Table: the store of one kind of property. Entries are numbered from 1; a new
// store holds one blank entry; field 4 exists only in real-estate stores.
class EntryStore {
public:
    static constexpr int kMaxEntries = 99;
    using Entry = std::array<std::string, 4>;

    explicit EntryStore(int fieldCount = 4);

    int EntryCount() const { return static_cast<int>(m_entries.size()); }
    std::string GetField(int n, int f) const;
    void SetField(int n, int f, const std::string& text);
    // The store's own add rule; returns whether a blank entry was appended.
    bool AddEntry(Dialogs& dialogs);
    // A loaded entry, stored as it is: into the last entry while that one is blank, else
    // appended (no check, no limit).
    void AddStoredEntry(const Entry& entry);
    void RemoveEntry(const std::string& f1, const std::string& f2, const std::string& f3);
    bool LastRowConsistent() const;

    int fieldCount() const { return m_fieldCount; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Replaces the whole store (declaration JSON: entries stored as given); an empty list
    // leaves the initial blank entry.
    void setEntries(std::vector<Entry> entries);

private:
    bool entryEmpty(const Entry& e) const;
    bool entryFull(const Entry& e) const;

    int m_fieldCount;
    std::vector<Entry> m_entries;
};

// THouseFrame: the property list of section 2.1 (real-estate mode, land) or 2.2 (vehicle
// mode, tc): a visible list of rows and one store per kind.
class PropertyList {
public:
    enum class Mode { RealEstate, Vehicles };
    // A row of the visible list: kind, then the entry's fields (area with ",00" added).
    using Row = std::array<std::string, 5>;

    explicit PropertyList(Mode mode);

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
};

// The five tabular sections, in order (bank1 .. bank5).
enum class TableSection { S3 = 0, S41, S42, S51, S52 };
inline constexpr int kTableCount = 5;

// TAltTable: a section table of five text columns plus the row number in column 0. A new
// table carries its section's column headers and edit masks and no dictionary owner; the
// frame's set-up operations may change them. The editing rules of the frame are methods here,
// so that the grid only forwards its events.
class SectionTable {
public:
    using Row = std::array<std::string, 6>;

    explicit SectionTable(TableSection section);

    TableSection section() const { return m_section; }
    // Column headers 0-5 and edit masks of columns 1-5 ("" none, "d" numeric).
    const std::array<std::string, 6>& headers() const { return m_headers; }
    const std::array<std::string, 5>& masks() const { return m_masks; }
    std::string mask(int column) const;
    // The configuration a section's table starts with.
    static const std::array<std::string, 6>& DefaultCaptions(TableSection section);
    static const std::array<std::string, 5>& DefaultEditMasks(TableSection section);

    // Set-up. SetCaptions writes the header row, empties the bank code store, forgets the
    // dictionary owner and numbers the first row 1.
    void SetCaptions(const std::array<std::string, 6>& captions);
    void SetEditMasks(const std::array<std::string, 5>& masks);
    void SetDictionaryOwner(const DictionaryLookup* owner) { m_owner = owner; }
    const DictionaryLookup* dictionaryOwner() const { return m_owner; }

    int DataRowCount() const { return static_cast<int>(m_rows.size()); }
    // Column 0-5, data row 1..DataRowCount.
    std::string GetCell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);
    bool LastRowConsistent() const;

    // The plain add-row path of BitBtn1Click (the filler and every add without the shares
    // panel): checks the last row, in section 3 its opening date against (01.01.1950, today).
    bool AddRow(Dialogs& dialogs, const QDate& today = QDate::currentDate());
    // A row read from a save file or a barcode: columns 1-5 stored as they are (no checks), into
    // the last row while all its cells are empty, else into a new row numbered after it.
    // Nothing loaded is refused, dropped or written over.
    void AddStoredRow(const std::array<std::string, 5>& cells);
    // Button1Click on data row (1-based).
    void DeleteRow(int row);

    // StringGrid1GetEditMask: the mask of the cell's column; none for "d"; the account number
    // (column 2) only on a row with a bank code.
    std::string CellEditMask(int column, int row) const;
    // StringGrid1SetEditText: the editor of cell (column, row) now reads text. The cell takes
    // it, then the steps run: bank lookup of a typed BIK, control key of a complete account
    // number (and the currency it names offered in an empty "Вид и валюта счета" cell),
    // numeric column, the two separator checks. Returns the column that is to become current
    // because its separator check failed, or 0.
    int CellEdited(int column, int row, const std::string& text, Dialogs& dialogs);
    // StringGrid1SelectCell: cell (column, row) is about to become current. Computes the total
    // value, warns of an account number of unusual length, checks the opening date; false
    // refuses the move (the date was wrong and has been emptied).
    bool MayBecomeCurrent(int column, int row, Dialogs& dialogs);
    // StringGrid1Exit: the total value of every row.
    void GridExit();

    // The shares path of BitBtn1Click: the panel's entry as a row (into the last row while its
    // column 1 is empty, else into a new one); the entry's fields are emptied. Refused with a
    // message while the entry is incomplete.
    bool AddShares(SharesEntry& entry, Dialogs& dialogs);
    // StringGrid1DblClick with the shares panel: puts data row `row` back into the panel's
    // fields; false (entry untouched) when its column 1 is empty.
    bool LoadShares(int row, SharesEntry& entry) const;

    // The bank code store: entry r-1 for data row r.
    const std::vector<std::string>& bankCodes() const { return m_bankCodes; }
    std::string bankCode(int row) const;
    void setBankCode(int row, const std::string& bik);

    const std::vector<Row>& rows() const { return m_rows; }
    // Replaces all rows with the given column 1-5 values (numbered 1, 2, ...); an empty list
    // gives the single initial empty row.
    void setRows(const std::vector<std::array<std::string, 5>>& rows);

private:
    void applyTotal(int row);
    void appendRow(const std::string& number);

    TableSection m_section;
    std::array<std::string, 6> m_headers;
    std::array<std::string, 5> m_masks;
    const DictionaryLookup* m_owner = nullptr;
    std::vector<Row> m_rows;
    std::vector<std::string> m_bankCodes;
};

// Reads "dd.mm.yyyy" (other characters ignored where the parts are not numbers).
QDate ParseDateText(const std::string& text);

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

// The form variants of a post type: candidate declarant, candidate relative, holder
// declarant, holder relative.
std::array<int, 4> VariantsOf(PostType type);
// The post type whose variants hold v; None for 0 and anything outside 1..32.
PostType PostTypeOfVariant(int v);
bool IsHolderVariant(int v);

// Shared messages of the add rules.
extern const char* const kPreviousRowIncomplete; // "У вас не до конца заполнена предыдущая строка! ..."
