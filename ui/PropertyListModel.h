#pragma once
// The item model of a property list frame's grid over the visible list of a PropertyList,
// which stays the only place the rows live. Adding and deleting go through the list's rules;
// the list tells the model what they did (the row appended, the row removed, the row filled),
// and the model announces exactly that.

#include "model/PropertyList.h"
#include "model/RowObserver.h"

#include <QAbstractTableModel>
#include <QStringList>

class Dialogs;

class PropertyListModel : public QAbstractTableModel, private RowObserver {
    Q_OBJECT

public:
    explicit PropertyListModel(PropertyList& list, QObject* parent = nullptr);
    ~PropertyListModel() override;

    PropertyList& list() { return m_list; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The column headers 0 to 4 (kind, name, ownership, address, area).
    void setCaptions(const QStringList& captions);
    // Button1Click with the entry fields' texts; true when the entry was added.
    bool add(int kindIndex, const PropertyList::EntryFields& fields, Dialogs& dialogs);
    // Button2Click on a row (0-based).
    void deleteRow(int row);
    // Everything read again from the list, as after a change it did not tell of.
    void refresh();

private:
    void rowsAboutToBeAppended(int first, int count) override;
    void rowsAppended() override;
    void rowAboutToBeRemoved(int row) override;
    void rowRemoved() override;
    void rowsAboutToBeReset() override;
    void rowsReset() override;
    void rowsChanged(int first, int last) override;

    PropertyList& m_list;
    QStringList m_captions;
};
