/*
 * Presents the rows of a PropertyList to Qt's views without keeping a copy. Reads go straight to
 * the list; add and deleteRow also go to the list, which calls back through RowObserver before and
 * after it changes its rows. Those callbacks become the begin and end calls that Qt requires
 * around a change, so they must come in pairs, with the change between them.
 */
#include "ui/PropertyListModel.h"

#include "ui/FrameText.h"

PropertyListModel::PropertyListModel(PropertyList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {
    // The list keeps a pointer to this model and the model a reference to the list, so the list
    // has to outlive the model.
    m_list.SetRowObserver(this);
}

PropertyListModel::~PropertyListModel() {
    // Another observer may have taken the place since; it is left registered.
    if (m_list.rowObserver() == this)
        m_list.SetRowObserver(nullptr);
}

int PropertyListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : static_cast<int>(m_list.rows().size());
}

int PropertyListModel::columnCount(const QModelIndex& parent) const {
    // The kind, then the entry's fields.
    return parent.isValid() ? 0 : m_list.fieldCount() + 1;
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
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    // Columns without a caption get an empty header, not the number the base class would show.
    return section < m_captions.size() ? m_captions[section] : QString();
}

Qt::ItemFlags PropertyListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void PropertyListModel::setCaptions(const QStringList& captions) {
    m_captions = captions;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool PropertyListModel::add(int kindIndex, const PropertyList::EntryFields& fields, Dialogs& dialogs) {
    return m_list.Add(kindIndex, fields.name, fields.ownership, fields.address, fields.area, dialogs);
}

void PropertyListModel::deleteRow(int row) {
    m_list.DeleteRow(row);
}

void PropertyListModel::refresh() {
    // A reset makes the views drop their selection and current cell, unlike the row callbacks
    // below.
    beginResetModel();
    endResetModel();
}

void PropertyListModel::rowsAboutToBeAppended(int first, int count) {
    // Qt wants the last row inclusive: two rows appended from row 3 are announced as 3 to 4.
    beginInsertRows({}, first, first + count - 1);
}

void PropertyListModel::rowsAppended() {
    endInsertRows();
}

void PropertyListModel::rowAboutToBeRemoved(int row) {
    beginRemoveRows({}, row, row);
}

void PropertyListModel::rowRemoved() {
    endRemoveRows();
}

void PropertyListModel::rowsAboutToBeReset() {
    beginResetModel();
}

void PropertyListModel::rowsReset() {
    endResetModel();
}

void PropertyListModel::rowsChanged(int first, int last) {
    // Both corners are inclusive, so the range covers rows first to last over their full width.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}
