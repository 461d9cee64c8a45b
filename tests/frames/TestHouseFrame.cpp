// The property list frame driven by keys and clicks: adding in both modes, the order of the
// list and the per-kind stores, the area filter, the empty field message, the make of a
// vehicle with the focus given back, deleting, the double click, and the full store.

#include "model/Declaration.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/model/RecordingDialogs.h"
#include "ui/Houses.h"
#include "ui/PropertyListModel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolTip>

using cp1251::lit;

namespace {

struct HouseWindow {
    Declaration d;
    RecordingDialogs dialogs;
    std::unique_ptr<FrameWindow<THouseFrame>> host;

    explicit HouseWindow(bool vehicles) {
        host = std::make_unique<FrameWindow<THouseFrame>>(vehicles ? d.vehicles : d.realEstate, dialogs);
        ConfigurePropertyFrame(*host->frame);
    }
    bool show() { return host->show(); }
    PropertyList& list() { return host->frame->list(); }
    template <typename W> W* child(const char* name) const { return host->child<W>(name); }
    QLineEdit* edit(int n) const {
        return child<QLineEdit>(QStringLiteral("LabeledEdit%1").arg(n).toLatin1().constData());
    }
    QTableView* grid() const { return child<QTableView>("StringGrid1"); }
    QPoint cell(int row, int column) const {
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }

    // Picks a kind with the keyboard, types the fields and clicks "Добавить данные".
    void add(int kind, const QString& name, const QString& ownership, const QString& address,
             const QString& area = {}) {
        auto* kinds = child<QComboBox>("ComboBox1");
        kinds->setFocus();
        pressKey(Qt::Key_Home);
        for (int i = 0; i < kind; ++i)
            pressKey(Qt::Key_Down);
        const QString texts[4] = {name, ownership, address, area};
        for (int n = 1; n <= 4; ++n) {
            if (!edit(n)->isVisible())
                continue;
            clickInto(edit(n));
            edit(n)->selectAll();
            typeText(texts[n - 1]);
        }
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    }
    QString row(int r) const {
        QStringList cells;
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            cells << grid()->model()->index(r, c).data().toString();
        return cells.join(QLatin1Char('|'));
    }
    QStringList rows() const {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << row(r);
        return out;
    }
    void selectRow(int r) { QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell(r, 1)); }
};

constexpr int kPlot = 0;
constexpr int kFlat = 2;
constexpr int kGarage = 4;

} // namespace

class TestHouseFrame : public QObject {
    Q_OBJECT

private slots:
    // The grid's model announces what the list's rules did: the first entry fills the empty
    // row, the next one is a row appended, a deleted row goes from its own place.
    void modelAnnouncesWhatTheRulesDid() {
        PropertyList list(PropertyList::Mode::RealEstate);
        PropertyListModel model(list);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        RecordingDialogs dialogs;
        const PropertyList::EntryFields flat{2, "flat", "own", "addr", "50"};
        QVERIFY(model.add(2, flat, dialogs));
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.add(1, flat, dialogs));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 1);
        QCOMPARE(inserted[0][2].toInt(), 1);
        model.deleteRow(0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0][1].toInt(), 0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("flat"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Жилой дом"));
    }

    void modes() {
        HouseWindow land(false);
        QVERIFY(land.show());
        QCOMPARE(land.grid()->model()->columnCount(), 5);
        QCOMPARE(land.grid()->model()->rowCount(), 1);
        QCOMPARE(land.child<QComboBox>("ComboBox1")->count(), 6);
        QCOMPARE(land.child<QLabel>("Label1")->text(), QStringLiteral("Вид имущества"));
        QCOMPARE(land.child<QLabel>("LabeledEdit4Label")->text(), QStringLiteral("Площадь (кв.м)"));
        QVERIFY(land.edit(4)->isVisible());
        QCOMPARE(land.grid()->columnWidth(3), 288);
        QCOMPARE(land.host->frame->GetIndex(QStringLiteral("Гараж")), 4);
        QCOMPARE(land.host->frame->GetIndex(QStringLiteral("Яхта")), 0);

        HouseWindow tc(true);
        QVERIFY(tc.show());
        QCOMPARE(tc.grid()->model()->columnCount(), 4);
        QCOMPARE(tc.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Марка ТС"));
        QCOMPARE(tc.child<QComboBox>("ComboBox1")->count(), 8);
        QCOMPARE(tc.child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Автомобиль легковой"));
        QVERIFY(!tc.edit(4)->isVisible());
        QCOMPARE(tc.grid()->columnWidth(0), 180);
        QCOMPARE(tc.grid()->columnWidth(3), 280);
        QCOMPARE(tc.list().storeCount(), 8);
    }

    // A flat, a plot, another flat: listed in that order, stored per kind.
    void addKeepsOrderAndKinds() {
        HouseWindow w(false);
        QVERIFY(w.show());
        w.add(kFlat, QStringLiteral("Квартира"), QStringLiteral("индивидуальная"), QStringLiteral("Москва"),
              QStringLiteral("54"));
        QCOMPARE(w.edit(1)->text(), QString());
        QCOMPARE(w.child<QComboBox>("ComboBox1")->currentIndex(), 0);
        w.add(kPlot, QStringLiteral("Участок"), QStringLiteral("долевая, 1/2"), QStringLiteral("Тверь"),
              QStringLiteral("600,5"));
        w.add(kFlat, QStringLiteral("Квартира 2"), QStringLiteral("совместная"), QStringLiteral("Тула"),
              QStringLiteral("5a4.3"));
        QCOMPARE(w.rows(), QStringList({"Квартира|Квартира|индивидуальная|Москва|54,00",
                                        "Земельный участок|Участок|долевая, 1/2|Тверь|600,5",
                                        "Квартира|Квартира 2|совместная|Тула|543,00"}));
        const EntryStore& flats = w.list().store(kFlat);
        QCOMPARE(flats.EntryCount(), 2);
        QCOMPARE(flats.GetField(1, 4), std::string("54"));
        QCOMPARE(flats.GetField(2, 1), lit("Квартира 2"));
        QCOMPARE(w.list().store(kPlot).GetField(1, 4), std::string("600,5"));
        for (int k : {1, 3, 4, 5}) {
            QCOMPARE(w.list().store(k).EntryCount(), 1);
            QCOMPARE(w.list().store(k).GetField(1, 1), std::string());
        }
        QVERIFY(w.dialogs.shown.empty());
    }

    void emptyFieldOnAdd() {
        HouseWindow land(false);
        QVERIFY(land.show());
        land.add(kFlat, QStringLiteral("Квартира"), QStringLiteral("индивидуальная"),
                 QStringLiteral("Москва"));
        QCOMPARE(land.dialogs.texts(), QStringList{QStringLiteral("Заполните пожалуйста все поля формы.")});
        QCOMPARE(land.dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(land.edit(1)->text(), QStringLiteral("Квартира")); // fields kept
        QCOMPARE(land.list().store(kFlat).GetField(1, 1), std::string());

        HouseWindow tc(true);
        QVERIFY(tc.show());
        tc.add(0, QStringLiteral("ВАЗ 2107"), QStringLiteral("индивидуальная"), QStringLiteral("ГИБДД"));
        QVERIFY(tc.dialogs.shown.empty());
        QCOMPARE(tc.rows(), QStringList{"Автомобиль легковой|ВАЗ 2107|индивидуальная|ГИБДД"});
    }

    // Leaving the make field with one word tells it and gives the focus back; a make with a
    // blank, hyphen, slash or backslash passes.
    void vehicleMake_data() {
        QTest::addColumn<QString>("make");
        QTest::addColumn<bool>("refused");
        QTest::newRow("one word") << "Тойота" << true;
        QTest::newRow("blank") << "ВАЗ 2107" << false;
        QTest::newRow("hyphen") << "Лада-Калина" << false;
        QTest::newRow("slash") << "ГАЗ/3110" << false;
        QTest::newRow("backslash") << "УАЗ\\469" << false;
    }
    void vehicleMake() {
        QFETCH(QString, make);
        QFETCH(bool, refused);
        HouseWindow w(true);
        QVERIFY(w.show());
        clickInto(w.edit(1));
        typeText(make);
        pressKey(Qt::Key_Tab);
        if (!refused) {
            QVERIFY(w.dialogs.shown.empty());
            QCOMPARE(QApplication::focusWidget(), w.edit(2));
            return;
        }
        QCOMPARE(w.dialogs.texts(),
                 QStringList{QStringLiteral("В поле \"Марка ТС\" обязательно должно быть два "
                                            "слова разделенные: пробелом, дробью либо тире.")});
        QTRY_COMPARE(QApplication::focusWidget(), w.edit(1));
        QCOMPARE(w.edit(1)->selectedText(), make);
    }

    // Real estate has no make check.
    void noMakeCheckForRealEstate() {
        HouseWindow w(false);
        QVERIFY(w.show());
        clickInto(w.edit(1));
        typeText(QStringLiteral("Дача"));
        pressKey(Qt::Key_Tab);
        QVERIFY(w.dialogs.shown.empty());
    }

    // Deleting the second of three rows keeps the first and third in order and takes the entry
    // from its store; deleting the only row empties it, and adding fills that entry again.
    void deleteRows() {
        HouseWindow w(false);
        QVERIFY(w.show());
        w.add(kFlat, "a", "own", "x", "1");
        w.add(kFlat, "b", "own", "y", "2");
        w.add(kGarage, "c", "own", "z", "3");
        w.selectRow(1);
        QTest::mouseClick(w.child<QPushButton>("Button2"), Qt::LeftButton);
        QCOMPARE(w.rows(), QStringList({"Квартира|a|own|x|1,00", "Гараж|c|own|z|3,00"}));
        QCOMPARE(w.list().store(kFlat).EntryCount(), 1);
        QCOMPARE(w.list().store(kFlat).GetField(1, 1), std::string("a"));

        w.selectRow(0);
        QTest::mouseClick(w.child<QPushButton>("Button2"), Qt::LeftButton);
        w.selectRow(0);
        QTest::mouseClick(w.child<QPushButton>("Button2"), Qt::LeftButton);
        QCOMPARE(w.rows(), QStringList{"||||"});
        QCOMPARE(w.list().store(kGarage).EntryCount(), 1);
        QCOMPARE(w.list().store(kGarage).GetField(1, 1), std::string());
        w.add(kGarage, "d", "own", "q", "4");
        QCOMPARE(w.rows(), QStringList{"Гараж|d|own|q|4,00"});
        QCOMPARE(w.list().store(kGarage).EntryCount(), 1);
        QCOMPARE(w.list().store(kGarage).GetField(1, 1), std::string("d"));
    }

    // A double click brings the row back into the entry fields; the list stays until the
    // next add, which appends.
    void doubleClick() {
        HouseWindow w(false);
        QVERIFY(w.show());
        w.add(kPlot, "p", "own", "x", "600");
        w.add(kGarage, "g", "shared", "y", "18,5");
        doubleClickAt(w.grid()->viewport(), w.cell(1, 2));
        QCOMPARE(w.child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Гараж"));
        QCOMPARE(w.edit(1)->text(), QStringLiteral("g"));
        QCOMPARE(w.edit(2)->text(), QStringLiteral("shared"));
        QCOMPARE(w.edit(3)->text(), QStringLiteral("y"));
        QCOMPARE(w.edit(4)->text(), QStringLiteral("18,5"));
        QCOMPARE(w.grid()->model()->rowCount(), 2);
        QTest::mouseClick(w.child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(w.grid()->model()->rowCount(), 3);
        QCOMPARE(w.list().store(kGarage).EntryCount(), 2);
        // The area as the list shows it, with its ",00".
        doubleClickAt(w.grid()->viewport(), w.cell(0, 0));
        QCOMPARE(w.edit(4)->text(), QStringLiteral("600,00"));
        QCOMPARE(w.child<QComboBox>("ComboBox1")->currentIndex(), kPlot);
    }

    // A store holds 99 entries: the 100th of a kind is refused with a message and the list
    // does not show it.
    void fullStore() {
        HouseWindow w(false);
        QVERIFY(w.show());
        for (int i = 0; i < EntryStore::kMaxEntries; ++i)
            QVERIFY(w.host->frame->SetData(QStringLiteral("Гараж"), QStringLiteral("g%1").arg(i),
                                           QStringLiteral("own"), QStringLiteral("x"), QStringLiteral("18")));
        QCOMPARE(w.grid()->model()->rowCount(), 99);
        w.add(kGarage, "one too many", "own", "x", "18");
        QCOMPARE(w.dialogs.texts(),
                 QStringList{QStringLiteral("Для вида \"Гараж\" можно указать не более 99 записей.")});
        QCOMPARE(w.grid()->model()->rowCount(), 99);
        QCOMPARE(w.list().store(kGarage).EntryCount(), 99);
        QCOMPARE(w.edit(1)->text(), QStringLiteral("one too many")); // the fields stay
        w.add(kFlat, "flat", "own", "x", "40");
        QCOMPARE(w.grid()->model()->rowCount(), 100);
    }

    // A character that code page 1251 cannot hold is told, and nothing is added.
    void characterOutsideTheCodePage() {
        HouseWindow w(false);
        QVERIFY(w.show());
        w.add(kFlat, QStringLiteral("Квартира"), QStringLiteral("индивидуальная"),
              QStringLiteral("ул. Ωмега"), QStringLiteral("54"));
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QVERIFY(w.dialogs.texts()[0].startsWith(QStringLiteral("Знак \"Ω\"")));
        QCOMPARE(w.list().store(kFlat).GetField(1, 1), std::string());
        QCOMPARE(w.rows(), QStringList{"||||"});
        QTRY_COMPARE(QApplication::focusWidget(), w.edit(3));
    }

    // SetData fills the frame as the filler of section texts does, through the same checks.
    void setDataAndRefresh() {
        HouseWindow w(true);
        QVERIFY(w.show());
        QVERIFY(w.host->frame->SetData(QStringLiteral("Водный транспорт"), QStringLiteral("Yamaha X"),
                                       QStringLiteral("own"), QStringLiteral("reg"), QString()));
        QVERIFY(!w.host->frame->SetData(QStringLiteral("Водный транспорт"), QString(), QStringLiteral("own"),
                                        QStringLiteral("reg"), QString()));
        QCOMPARE(w.rows(), QStringList{"Водный транспорт|Yamaha X|own|reg"});
        w.list().setStores({{{lit("ВАЗ 2107"), "own", "reg", ""}}});
        w.host->frame->refresh();
        QCOMPARE(w.rows(), QStringList{"Автомобиль легковой|ВАЗ 2107|own|reg"});
    }

    // An entry added to a list longer than its frame is scrolled into sight; a text cut by its
    // column shows whole in a tooltip.
    void addedEntryInSightAndCutTextsWhole() {
        HouseWindow w(false);
        const QString address =
            QStringLiteral("Московская область, Одинцовский район, деревня Новая, улица Садовая, дом 15");
        for (int i = 0; i < 20; ++i)
            w.list().AddStoredEntry(
                kFlat, {lit("Квартира"), lit("индивидуальная"), cp1251::fromUtf16(address), "40"});
        QVERIFY(w.show());
        w.add(kGarage, QStringLiteral("Гараж"), QStringLiteral("индивидуальная"), QStringLiteral("Тула"),
              QStringLiteral("18"));
        QCOMPARE(w.grid()->model()->rowCount(), 21);
        const QRect last = w.grid()->visualRect(w.grid()->model()->index(20, 1));
        QVERIFY2(w.grid()->viewport()->rect().contains(last),
                 qPrintable(QStringLiteral("row at %1").arg(last.top())));
        QCOMPARE(w.grid()->model()->index(20, 1).data().toString(), QStringLiteral("Гараж"));

        QVERIFY(w.grid()->fontMetrics().horizontalAdvance(address) > w.grid()->columnWidth(3));
        QTest::mouseMove(w.grid()->viewport(), w.cell(19, 3));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), address);
        QTest::mouseMove(w.grid()->viewport(), w.cell(19, 4));
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestHouseFrame)
#include "TestHouseFrame.moc"
