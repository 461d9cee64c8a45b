// What the rules of a section table and a property list tell their observer: the rows they
// append (from where, how many), the row they remove, the rows they change in place, and a
// replacement of every row; told before and after, so that a view can announce exactly that.
#include "model/Cp1251.h"
#include "model/PropertyList.h"
#include "model/RowObserver.h"
#include "model/SectionTable.h"
#include "model/TableRules.h"
#include "tests/model/RecordingDialogs.h"

#include <QtTest>
#include <functional>
#include <map>

using cp1251::lit;

namespace {

// Writes down every call, and the rows the table or list holds while it is told, so that a
// test sees that "about to" comes before the change and the rest after it.
class RecordingObserver : public RowObserver {
public:
    explicit RecordingObserver(std::function<int()> rowCount) : m_rowCount(std::move(rowCount)) {}
    QStringList events;

    void rowsAboutToBeAppended(int first, int count) override {
        add(QStringLiteral("append %1+%2").arg(first).arg(count));
    }
    void rowsAppended() override { add(QStringLiteral("appended")); }
    void rowAboutToBeRemoved(int row) override { add(QStringLiteral("remove %1").arg(row)); }
    void rowRemoved() override { add(QStringLiteral("removed")); }
    void rowsAboutToBeReset() override { add(QStringLiteral("reset")); }
    void rowsReset() override { add(QStringLiteral("was reset")); }
    void rowsChanged(int first, int last) override {
        add(QStringLiteral("changed %1-%2").arg(first).arg(last));
    }

private:
    void add(const QString& event) { events << QStringLiteral("%1 [%2]").arg(event).arg(m_rowCount()); }
    std::function<int()> m_rowCount;
};

const std::array<std::string, 5> kFullRow = {"a", "b", "c", "1", "e"};

} // namespace

class TestRowChanges : public QObject {
    Q_OBJECT

private slots:
    // The table starts with `rows` complete rows (0: its single empty row); the rule runs; the
    // events are what the observer heard, each with the row count at that moment.
    void sectionTable_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("add refused") << 0 << "add" << QStringList{};
        QTest::newRow("add") << 1 << "add" << QStringList{"append 1+1 [1]", "appended [2]"};
        QTest::newRow("delete the middle row")
            << 3 << "delete 2" << QStringList{"remove 1 [3]", "removed [2]", "changed 1-1 [2]"};
        QTest::newRow("delete the last row") << 3 << "delete 3" << QStringList{"remove 2 [3]", "removed [2]"};
        QTest::newRow("delete the only row") << 1 << "delete 1" << QStringList{"changed 0-0 [1]"};
        QTest::newRow("delete outside") << 2 << "delete 5" << QStringList{};
        QTest::newRow("cell edited") << 2 << "edit" << QStringList{"changed 1-1 [2]"};
        QTest::newRow("rows set") << 2 << "set rows" << QStringList{"reset [2]", "was reset [3]"};
        QTest::newRow("stored into the empty row") << 0 << "store" << QStringList{"changed 0-0 [1]"};
        QTest::newRow("stored after a full row")
            << 1 << "store" << QStringList{"append 1+1 [1]", "appended [2]", "changed 1-1 [2]"};
        QTest::newRow("bank code") << 2 << "bank code" << QStringList{"changed 1-1 [2]"};
    }
    void sectionTable() {
        QFETCH(int, rows);
        QFETCH(QString, rule);
        QFETCH(QStringList, events);
        SectionTable t(TableSection::S52);
        if (rows > 0)
            t.setRows(std::vector<std::array<std::string, 5>>(static_cast<size_t>(rows), kFullRow));
        RecordingObserver observer([&t] { return t.DataRowCount(); });
        t.SetRowObserver(&observer);
        RecordingDialogs dialogs;
        const std::map<QString, std::function<void()>> rules = {
            {"add", [&] { t.AddRow(dialogs); }},
            {"delete 1", [&] { t.DeleteRow(1); }},
            {"delete 2", [&] { t.DeleteRow(2); }},
            {"delete 3", [&] { t.DeleteRow(3); }},
            {"delete 5", [&] { t.DeleteRow(5); }},
            {"edit", [&] { t.CellEdited(2, 2, "creditor", dialogs); }},
            {"set rows",
             [&] {
                 t.setRows({kFullRow, kFullRow, kFullRow});
             }},
            {"store", [&] { t.AddStoredRow(kFullRow); }},
            {"bank code", [&] { t.setBankCode(2, "044525225"); }},
        };
        rules.at(rule)();
        QCOMPARE(observer.events, events);
    }

    // The shares panel fills the empty last row in place, or appends one after a filled row.
    void sharesEntry() {
        SectionTable t(TableSection::S41);
        RecordingObserver observer([&t] { return t.DataRowCount(); });
        t.SetRowObserver(&observer);
        RecordingDialogs dialogs;
        SharesEntry e{false, "ooo", "spb", "25,5", "found", "20000", "", ""};
        QVERIFY(t.AddShares(e, dialogs));
        QVERIFY(!observer.events.isEmpty());
        QVERIFY(observer.events.filter(QStringLiteral("append")).isEmpty());
        QVERIFY(observer.events.filter(QStringLiteral("changed 0-0")).size() == observer.events.size());
        observer.events.clear();
        e = SharesEntry{false, "zao", "msk", "10", "found", "100", "", ""};
        QVERIFY(t.AddShares(e, dialogs));
        QCOMPARE(observer.events.mid(0, 2), (QStringList{"append 1+1 [1]", "appended [2]"}));
        QCOMPARE(observer.events.filter(QStringLiteral("changed 1-1")).size(), observer.events.size() - 2);
    }

    void propertyList_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("first entry fills the empty row") << 0 << "add" << QStringList{"changed 0-0 [1]"};
        QTest::newRow("next entry") << 1 << "add"
                                    << QStringList{"append 1+1 [1]", "appended [2]", "changed 1-1 [2]"};
        QTest::newRow("add refused") << 1 << "add empty" << QStringList{};
        QTest::newRow("delete a row") << 2 << "delete 0" << QStringList{"remove 0 [2]", "removed [1]"};
        QTest::newRow("delete the only row") << 1 << "delete 0" << QStringList{"changed 0-0 [1]"};
        QTest::newRow("delete outside") << 1 << "delete 3" << QStringList{};
        QTest::newRow("another mode") << 2 << "vehicles" << QStringList{"reset [2]", "was reset [1]"};
        QTest::newRow("the same mode") << 2 << "real estate" << QStringList{};
        QTest::newRow("stores set") << 0 << "set stores" << QStringList{"reset [1]", "was reset [2]"};
        QTest::newRow("stored entry")
            << 1 << "store" << QStringList{"append 1+1 [1]", "appended [2]", "changed 1-1 [2]"};
    }
    void propertyList() {
        QFETCH(int, entries);
        QFETCH(QString, rule);
        QFETCH(QStringList, events);
        PropertyList land(PropertyList::Mode::RealEstate);
        RecordingDialogs dialogs;
        for (int i = 0; i < entries; ++i)
            QVERIFY(
                land.Add(2, std::string("flat ").append(std::to_string(i)), "own", "addr", "50", dialogs));
        RecordingObserver observer([&land] { return static_cast<int>(land.rows().size()); });
        land.SetRowObserver(&observer);
        const std::map<QString, std::function<void()>> rules = {
            {"add", [&] { land.Add(2, "flat", "own", "addr", "50", dialogs); }},
            {"add empty", [&] { land.Add(2, "", "own", "addr", "50", dialogs); }},
            {"delete 0", [&] { land.DeleteRow(0); }},
            {"delete 3", [&] { land.DeleteRow(3); }},
            {"vehicles", [&] { land.SetMode(PropertyList::Mode::Vehicles); }},
            {"real estate", [&] { land.SetMode(PropertyList::Mode::RealEstate); }},
            {"set stores",
             [&] {
                 land.setStores({{{"a", "b", "c", "1"}}, {{"d", "e", "f", "2"}}});
             }},
            {"store",
             [&] {
                 land.AddStoredEntry(1, {lit("Дом"), "own", "addr", "100"});
             }},
        };
        rules.at(rule)();
        QCOMPARE(observer.events, events);
        QCOMPARE(land.rowObserver(), &observer); // also through a change of mode
    }

    // A copy is a table of its own: it has no observer, and changing it tells the original's
    // observer nothing; the original keeps its observer when given the copy's rows.
    void copiesHaveNoObserver() {
        SectionTable t(TableSection::S3);
        RecordingObserver observer([&t] { return t.DataRowCount(); });
        t.SetRowObserver(&observer);
        SectionTable copy = t;
        QCOMPARE(copy.rowObserver(), nullptr);
        copy.AddStoredRow(kFullRow);
        copy.AddStoredRow(kFullRow);
        QVERIFY(observer.events.isEmpty());
        t = copy;
        QCOMPARE(t.rowObserver(), &observer);
        QCOMPARE(t.DataRowCount(), 2);

        PropertyList land(PropertyList::Mode::RealEstate);
        land.SetRowObserver(&observer);
        const PropertyList other = land;
        QCOMPARE(other.rowObserver(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestRowChanges)
#include "TestRowChanges.moc"
