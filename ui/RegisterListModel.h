#pragma once
// The register's entries as the register window lists them: a line per entry, whose columns
// sort by what they mean (numbers as numbers, dates in time order) and whose names are what
// the window's search looks in. An entry that a later version of the same person's declaration
// has replaced is shown grey.

#include "register/Register.h"

#include <QAbstractTableModel>
#include <vector>

class RegisterListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        IdColumn,
        NameColumn,
        AboutColumn,
        WorkColumn,
        IncomeColumn,
        AddresseeColumn,
        FilledColumn,
        ReceivedColumn,
        ColumnCount
    };
    // What a column sorts by.
    static constexpr int SortRole = Qt::UserRole;
    // The names of the declarant and of the relative, as NameSearchKey gives them; the same in
    // every column.
    static constexpr int NamesRole = Qt::UserRole + 1;

    explicit RegisterListModel(QObject* parent = nullptr);

    // The entries, without their texts, in place of those shown.
    void setEntries(std::vector<RegisterEntry> entries);
    int entryCount() const { return static_cast<int>(m_entries.size()); }
    const RegisterEntry& entry(int row) const { return m_entries.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const RegisterEntry& e, int column) const;
    QVariant sortKey(const RegisterEntry& e, int column) const;

    std::vector<RegisterEntry> m_entries;
    std::vector<QString> m_names; // NamesRole of each entry
};

// A name as the search compares it: lower case, "ё" as "е", blanks between words single.
QString NameSearchKey(const QString& text);
