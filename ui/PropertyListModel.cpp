#include "ui/PropertyListModel.h"

#include "ui/FrameText.h"

PropertyListModel::PropertyListModel(PropertyList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_rowCount(static_cast<int>(list.rows().size())),
      m_columnCount(list.fieldCount() + 1) {}

int PropertyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int PropertyListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant PropertyListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this)
        return {};
    if (role != Qt::DisplayRole)
        return {};
    const auto& rows = m_list.rows();
    if (index.row() >= static_cast<int>(rows.size()))
        return {};
    return WidgetText(rows[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())]);
}

QVariant PropertyListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section < m_captions.size() ? m_captions[section] : QString();
}

Qt::ItemFlags PropertyListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void PropertyListModel::setCaptions(const QStringList& captions) {
    m_captions = captions;
    emit headerDataChanged(Qt::Horizontal, 0, m_columnCount - 1);
}

bool PropertyListModel::add(int kindIndex, const PropertyList::EntryFields& fields, Dialogs& dialogs) {
    const bool added =
        m_list.Add(kindIndex, fields.name, fields.ownership, fields.address, fields.area, dialogs);
    // An entry is appended as a new row or fills the empty last row.
    const int now = static_cast<int>(m_list.rows().size());
    if (now > m_rowCount) {
        beginInsertRows({}, m_rowCount, now - 1);
        m_rowCount = now;
        endInsertRows();
    }
    if (added)
        emit dataChanged(index(m_rowCount - 1, 0), index(m_rowCount - 1, m_columnCount - 1));
    return added;
}

void PropertyListModel::deleteRow(int row) {
    if (row < 0 || row >= m_rowCount)
        return;
    if (m_rowCount > 1) {
        beginRemoveRows({}, row, row);
        m_list.DeleteRow(row);
        m_rowCount = static_cast<int>(m_list.rows().size());
        endRemoveRows();
        return;
    }
    m_list.DeleteRow(row);
    emit dataChanged(index(0, 0), index(0, m_columnCount - 1));
}

void PropertyListModel::refresh() {
    beginResetModel();
    m_rowCount = static_cast<int>(m_list.rows().size());
    m_columnCount = m_list.fieldCount() + 1;
    endResetModel();
}
