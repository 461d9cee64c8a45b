#pragma once
// The item model of a table frame's grid over a SectionTable, which stays the only place
// the rows live. Every change goes through the table's own rules: a change typed into a
// cell runs the cell-edited rule, adding and deleting rows the add and delete rules. The
// table tells the model what its rules did (the rows appended, the row removed, the rows
// changed), and the model announces exactly that.

#include "model/RowObserver.h"

#include <QAbstractTableModel>
#include <string>

class Dialogs;
class SectionTable;
struct SharesEntry;

class SectionTableModel : public QAbstractTableModel, private RowObserver {
    Q_OBJECT

public:
    SectionTableModel(SectionTable& table, Dialogs& dialogs, QObject* parent = nullptr);
    ~SectionTableModel() override;

    SectionTable& table() { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A change of the cell's text as it was typed (StringGrid1SetEditText). False when the
    // text cannot be kept (a character outside code page 1251).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Whether cells can be edited (the shares panel of section 4.1 takes the editing away).
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    // The mask for the editor of a cell in QLineEdit's notation (blanks for unfilled places),
    // empty for none (StringGrid1GetEditMask).
    QString inputMask(const QModelIndex& index) const;

    // StringGrid1SelectCell for the cell that is about to become current.
    bool mayBecomeCurrent(const QModelIndex& index);
    // StringGrid1Exit.
    void gridExit();
    // BitBtn1Click without the shares panel.
    bool addRow();
    // BitBtn1Click with the shares panel.
    bool addShares(SharesEntry& entry);
    // Button1Click on a row (0-based).
    void deleteRow(int row);
    // Everything read again from the table, as after a change it did not tell of.
    void refresh();
    // The header row read again after the captions changed.
    void captionsChanged();

signals:
    // A separator check wants another column of the row to become current.
    void currentColumnRequested(int row, int column);

private:
    void rowsAboutToBeAppended(int first, int count) override;
    void rowsAppended() override;
    void rowAboutToBeRemoved(int row) override;
    void rowRemoved() override;
    void rowsAboutToBeReset() override;
    void rowsReset() override;
    void rowsChanged(int first, int last) override;

    SectionTable& m_table;
    Dialogs& m_dialogs;
    bool m_editable = true;
};

// A mask in the toolkit notation of the declaration ("0" a digit, anything else literal)
// as QLineEdit writes masks, with the blank for unfilled places.
QString LineEditMask(const std::string& mask);
