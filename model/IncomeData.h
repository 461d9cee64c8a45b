#pragma once
// Section 1 of a declaration: six fixed incomes (Edit1 .. Edit6) and the other-income rows.
// Every value is a code page 1251 text, as the entry controls hold it.

#include <array>
#include <string>
#include <vector>

class Dialogs;

struct OtherIncomeRow {
    std::string kind;   // le1 "Вид Дохода"
    std::string amount; // le2 "Величина дохода"
};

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
