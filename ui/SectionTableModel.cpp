#include "ui/SectionTableModel.h"

#include "model/SectionTable.h"
#include "model/TableRules.h"
#include "ui/FrameText.h"
#include "ui/TableGrid.h"

SectionTableModel::SectionTableModel(SectionTable& table, Dialogs& dialogs, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_dialogs(dialogs), m_rowCount(table.DataRowCount()) {}

int SectionTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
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
    const auto text = DeclarationText(value.toString(), m_dialogs);
    if (!text)
        return false;
    const int row = index.row();
    const int current = m_table.CellEdited(index.column(), row + 1, *text, m_dialogs);
    emit dataChanged(this->index(row, 0), this->index(row, 5));
    if (current > 0)
        emit currentColumnRequested(row, current);
    return true;
}

void SectionTableModel::setEditable(bool editable) {
    if (editable == m_editable)
        return;
    m_editable = editable;
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, 5), {});
}

QString SectionTableModel::inputMask(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    return LineEditMask(m_table.CellEditMask(index.column(), index.row() + 1));
}

bool SectionTableModel::mayBecomeCurrent(const QModelIndex& index) {
    if (!index.isValid())
        return true;
    const bool allowed = m_table.MayBecomeCurrent(index.column(), index.row() + 1, m_dialogs);
    rowsChanged();
    return allowed;
}

void SectionTableModel::gridExit() {
    m_table.GridExit();
    rowsChanged();
}

bool SectionTableModel::addRow() {
    const bool added = m_table.AddRow(m_dialogs);
    rowsChanged();
    return added;
}

bool SectionTableModel::addShares(SharesEntry& entry) {
    const bool added = m_table.AddShares(entry, m_dialogs);
    rowsChanged();
    return added;
}

// The grid deletes as the table does: the rows below the deleted one move up one place and
// the last row, superfluous then, goes.
void SectionTableModel::deleteRow(int row) {
    if (row < 0 || row >= m_rowCount)
        return;
    if (m_rowCount > 1) {
        beginRemoveRows({}, m_rowCount - 1, m_rowCount - 1);
        m_table.DeleteRow(row + 1);
        m_rowCount = m_table.DataRowCount();
        endRemoveRows();
    } else {
        m_table.DeleteRow(row + 1);
    }
    rowsChanged();
}

void SectionTableModel::refresh() {
    beginResetModel();
    m_rowCount = m_table.DataRowCount();
    endResetModel();
}

void SectionTableModel::captionsChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, 5);
}

// The rules only ever append rows at the end, so rows that appeared since the last look are
// announced as inserted there; the rows before them keep their places.
void SectionTableModel::rowsChanged() {
    const int now = m_table.DataRowCount();
    if (now > m_rowCount) {
        beginInsertRows({}, m_rowCount, now - 1);
        m_rowCount = now;
        endInsertRows();
    } else if (now < m_rowCount) {
        refresh();
        return;
    }
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, 5));
}

QString LineEditMask(const std::string& mask) {
    if (mask.empty())
        return {};
    // Characters QLineEdit reads as mask characters are escaped where the mask means them
    // literally; "0" is a digit in both notations, one the user may leave out.
    static const QString special = QStringLiteral("AaNnXx9Dd#HhBb><![]{}\\;");
    QString out;
    for (const QChar c : WidgetText(mask)) {
        if (c != u'0' && special.contains(c))
            out += u'\\';
        out += c;
    }
    return out + QStringLiteral("; ");
}
