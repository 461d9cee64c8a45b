/*
 * Holds the register's entries in memory and answers a table view, a sorting and filtering proxy
 * and a search from them. setEntries replaces the whole content and computes a search key for each
 * entry at once, so that filtering needs no text building per keystroke. text() makes what is
 * displayed and sortKey() what is compared, since the two orders differ for numbers and dates.
 * NameSearchKey is used for the stored names and has to be applied to the search text as well, or
 * they will not match.
 */
#include "ui/RegisterListModel.h"

#include "model/Numbers.h"

#include <QBrush>
#include <QPalette>
#include <QStringList>

namespace {

QString joinNames(std::initializer_list<QString> parts) {
    QStringList names;
    // Blank parts are left out, so a missing patronymic leaves no double or trailing space.
    for (const QString& n : parts) {
        if (!n.trimmed().isEmpty())
            names << n.trimmed();
    }
    return names.join(QLatin1Char(' '));
}

QString declarant(const EntryFacts& f) {
    return joinNames({f.surname, f.firstName, f.patronymic});
}

// "себе", or the relation as the declaration writes it ("супруги", "несовершеннолетнего
// сына") followed by the relative's names.
QString about(const EntryFacts& f) {
    if (!f.aboutRelative)
        return QStringLiteral("себе");
    return joinNames({f.relation, f.relSurname, f.relFirstName, f.relPatronymic});
}

} // namespace

// Lower case comes before the replacement, so a capital "Ё" is covered too: "  ЗЕЛЁНЫЙ   Клён "
// becomes "зеленый клен".
QString NameSearchKey(const QString& text) {
    QString key = text.simplified().toLower();
    key.replace(QChar(0x0451), QChar(0x0435)); // ё -> е
    return key;
}

RegisterListModel::RegisterListModel(QObject* parent) : QAbstractTableModel(parent) {}

void RegisterListModel::setEntries(std::vector<RegisterEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    // m_names runs parallel to m_entries, so both are replaced inside the same reset; row i of one
    // belongs to row i of the other.
    m_names.clear();
    for (const RegisterEntry& e : m_entries) {
        const EntryFacts& f = e.facts;
        // The relation word is not part of the key, so a search for "супруги" does not find
        // entries by it. Without a relative the joined part is empty, and the key drops the space
        // left at the end.
        m_names.push_back(NameSearchKey(declarant(f) + QLatin1Char(' ') +
                                        joinNames({f.relSurname, f.relFirstName, f.relPatronymic})));
    }
    endResetModel();
}

int RegisterListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : entryCount();
}

int RegisterListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString RegisterListModel::text(const RegisterEntry& e, int column) const {
    const EntryFacts& f = e.facts;
    switch (column) {
    case IdColumn:
        return QString::number(e.id);
    case NameColumn:
        return declarant(f);
    case AboutColumn:
        return about(f);
    case WorkColumn:
        return f.workPlace.simplified();
    case IncomeColumn:
        return QString::fromLatin1(GroupedAmount(f.totalIncome.toStdString()));
    case AddresseeColumn:
        return f.addressee.simplified();
    case FilledColumn:
        return f.fillDate;
    case ReceivedColumn:
        // The stored moment is shown in the computer's local time and cut to minutes; sorting uses
        // the full value.
        return e.received.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    default:
        return {};
    }
}

// Typed values let the proxy compare by meaning: as texts, 100 would come before 20. The other
// columns sort by their search key, so letter case and "ё" do not split the order.
QVariant RegisterListModel::sortKey(const RegisterEntry& e, int column) const {
    switch (column) {
    case IdColumn:
        return e.id;
    case IncomeColumn:
        return e.facts.totalIncomeValue;
    case FilledColumn:
        // An ISO date starts with the year, so its order is the order in time, which the displayed
        // form does not promise.
        return e.facts.fillDateIso();
    case ReceivedColumn:
        return e.received;
    default:
        return NameSearchKey(text(e, column));
    }
}

QVariant RegisterListModel::data(const QModelIndex& index, int role) const {
    // Covers m_names as well, since it has as many elements as m_entries.
    if (!index.isValid() || index.row() >= entryCount())
        return {};
    const RegisterEntry& e = entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(e, index.column());
    case Qt::ToolTipRole:
        // A long text is cut by its column; the pointer resting on it shows the whole.
        if (!e.latest)
            return QStringLiteral("%1\nЕсть более поздняя справка этого лица.").arg(text(e, index.column()));
        return text(e, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == IdColumn || index.column() == IncomeColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (!e.latest)
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        // An empty value leaves the view's normal text colour.
        return {};
    case SortRole:
        return sortKey(e, index.column());
    case NamesRole:
        return m_names.at(static_cast<size_t>(index.row()));
    default:
        return {};
    }
}

QVariant RegisterListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The order has to follow the Column enum, because the section number is used directly as the
    // index.
    static const char* const captions[ColumnCount] = {"№",           "Фамилия, имя, отчество",
                                                      "Сведения о",  "Место работы (должность)",
                                                      "Доход, руб.", "Справка в",
                                                      "Заполнена",   "Принята"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}
