/*
 * Puts Qt's item model interface over a SectionTable and keeps no rows of its own. Reads fetch the
 * cell from the table on demand, while edits, added rows and deleted rows are handed to the
 * table's rules. What those rules change comes back through the RowObserver callbacks, which
 * become the model signals the views need. Model rows start at 0 and the table's cell calls at 1,
 * so row numbers are shifted by one on the way in.
 */
#include "ui/SectionTableModel.h"

#include "model/SectionTable.h"
#include "model/TableRules.h"
#include "ui/FrameText.h"
#include "ui/TableGrid.h"

// The table and the dialogs are held by reference and must outlive the model; the destructor still
// calls the table.
SectionTableModel::SectionTableModel(SectionTable& table, Dialogs& dialogs, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_dialogs(dialogs) {
    m_table.SetRowObserver(this);
}

SectionTableModel::~SectionTableModel() {
    // Another observer may have been set on the table meanwhile; only this model's own
    // registration is cleared.
    if (m_table.rowObserver() == this)
        m_table.SetRowObserver(nullptr);
}

int SectionTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children: only the root has rows.
    return parent.isValid() ? 0 : m_table.DataRowCount();
}

int SectionTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 6;
}

QVariant SectionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Model row 0 is row 1 of the table; columns are the same on both sides.
        return WidgetText(m_table.GetCell(index.column(), index.row() + 1));
    case kInputMaskRole:
        return inputMask(index);
    case Qt::TextAlignmentRole:
        return static_cast<int>(index.column() == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= 6 || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return WidgetText(m_table.headers()[static_cast<size_t>(section)]);
}

Qt::ItemFlags SectionTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    // The number column is fixed: neither current nor selected nor edited.
    if (index.column() == 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool SectionTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !m_editable || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Text that cannot be converted leaves the table untouched, and the caller sees false.
    const auto text = DeclarationText(value.toString(), m_dialogs);
    if (!text)
        return false;
    const int row = index.row();
    // No dataChanged is emitted here: the table reports the rows it changed through rowsChanged. A
    // result above 0 is a column to move to; column 0, the fixed number column, is never asked
    // for.
    const int current = m_table.CellEdited(index.column(), row + 1, *text, m_dialogs);
    if (current > 0)
        emit currentColumnRequested(row, current);
    return true;
}

void SectionTableModel::setEditable(bool editable) {
    if (editable == m_editable)
        return;
    m_editable = editable;
    emit dataChanged(index(0, 0), index(rowCount() - 1, 5), {});
}

QString SectionTableModel::inputMask(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    return LineEditMask(m_table.CellEditMask(index.column(), index.row() + 1));
}

bool SectionTableModel::mayBecomeCurrent(const QModelIndex& index) {
    // An invalid index means that no cell becomes current, which needs no check by the table.
    if (!index.isValid())
        return true;
    return m_table.MayBecomeCurrent(index.column(), index.row() + 1, m_dialogs);
}

void SectionTableModel::gridExit() {
    m_table.GridExit();
}

bool SectionTableModel::addRow() {
    return m_table.AddRow(m_dialogs);
}

bool SectionTableModel::addShares(SharesEntry& entry) {
    return m_table.AddShares(entry, m_dialogs);
}

void SectionTableModel::deleteRow(int row) {
    m_table.DeleteRow(row + 1);
}

void SectionTableModel::refresh() {
    // A reset makes views drop their selection, current cell and open editor, so it suits changes
    // whose extent is unknown.
    beginResetModel();
    endResetModel();
}

void SectionTableModel::captionsChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, 5);
}

void SectionTableModel::rowsAboutToBeAppended(int first, int count) {
    // Qt takes the last row inclusively: first 3 with count 2 announces rows 3 to 4. This has to
    // come before the table's row count changes, and rowsAppended after it.
    beginInsertRows({}, first, first + count - 1);
}

void SectionTableModel::rowsAppended() {
    endInsertRows();
}

void SectionTableModel::rowAboutToBeRemoved(int row) {
    beginRemoveRows({}, row, row);
}

void SectionTableModel::rowRemoved() {
    endRemoveRows();
}

void SectionTableModel::rowsAboutToBeReset() {
    beginResetModel();
}

void SectionTableModel::rowsReset() {
    endResetModel();
}

void SectionTableModel::rowsChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, 5));
}

QString LineEditMask(const std::string& mask) {
    if (mask.empty())
        return {};
    // Characters QLineEdit reads as mask characters are escaped where the mask means them
    // literally; "0" is a digit in both notations, one the user may leave out.
    static const QString special = QStringLiteral("AaNnXx9Dd#HhBb><![]{}\\;");
    // For example, "00.00" becomes "00.00; " and "N-00" becomes "\N-00; ". The part after the
    // semicolon sets the space as the character shown in unfilled places.
    QString out;
    for (const QChar c : WidgetText(mask)) {
        if (c != u'0' && special.contains(c))
            out += u'\\';
        out += c;
    }
    return out + QStringLiteral("; ");
}
