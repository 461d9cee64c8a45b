#pragma once
// The tables of sections 3 to 5.2 and their editing rules. Every value is a code page 1251
// text, as the entry controls hold it.

#include "model/RowObserver.h"

#include <QDate>
#include <array>
#include <string>
#include <vector>

class Dialogs;
class DictionaryLookup;
struct SharesEntry;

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
    // Told of every change of the rows from here on (nullptr: nobody); not the table's own.
    void SetRowObserver(RowObserver* observer) { m_observer.set(observer); }
    RowObserver* rowObserver() const { return m_observer.get(); }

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
    RowObserverLink m_observer;
};
