// The table frame driven by keys and clicks: a typed BIK becomes the bank and masks its row's
// account number, the mask follows its row on deletion, a wrong opening date keeps the
// current cell, the separator check moves to its column, the total value, adding and
// deleting rows, and the shares panel of section 4.1.

#include "model/Declaration.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/model/RecordingDialogs.h"
#include "ui/SectionTableModel.h"
#include "ui/TableGrid.h"
#include "ui/table.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>

using cp1251::lit;

namespace {

struct TableWindow {
    Declaration d;
    RecordingDialogs dialogs;
    std::unique_ptr<FrameWindow<TAltTable>> host;

    // The frame of a section configured as the program configures it; rows given here are
    // the table's before the frame shows it.
    explicit TableWindow(TableSection s, const std::vector<std::array<std::string, 5>>& rows = {}) {
        if (!rows.empty())
            d.table(s).setRows(rows);
        host = std::make_unique<FrameWindow<TAltTable>>(d.table(s), dialogs);
        ConfigureSectionTable(*host->frame, &deliveredDictionaries());
    }
    bool show() { return host->show(); }
    SectionTable& table() { return host->frame->table(); }
    TableGrid* grid() const { return host->child<TableGrid>("StringGrid1"); }
    template <typename W> W* child(const char* name) const { return host->child<W>(name); }

    QModelIndex index(int row, int column) const { return grid()->model()->index(row, column); }
    QPoint cell(int row, int column) const { return grid()->visualRect(index(row, column)).center(); }
    void click(int row, int column) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell(row, column));
    }
    void doubleClick(int row, int column) { doubleClickAt(grid()->viewport(), cell(row, column)); }
    // The editor open in the grid, if any.
    QLineEdit* editor() const {
        QLineEdit* e = grid()->cellDelegate()->openEditor();
        return e && e->isVisible() ? e : nullptr;
    }
    QString cellText(int column, int row) { return cp1251::decode(table().GetCell(column, row)); }
};

const QString kAccountEditMask = QStringLiteral("000-00-000-0-00000000000");
const QString kDateEditMask = QStringLiteral("00.00.0000");

} // namespace

class TestTableFrame : public QObject {
    Q_OBJECT

private slots:
    // The grid's model announces the rows the rules append and remove where they are: a
    // deleted row goes from its own place, and the rows below it are numbered again.
    void modelAnnouncesWhatTheRulesDid() {
        SectionTable t(TableSection::S52);
        const std::array<std::string, 5> full = {"a", "b", "c", "1", "e"};
        t.setRows({full, full, full});
        RecordingDialogs dialogs;
        SectionTableModel model(t, dialogs);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.deleteRow(0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0][1].toInt(), 0);
        QCOMPARE(removed[0][2].toInt(), 0);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(changed.size(), 1); // the numbers of the rows that moved up
        QCOMPARE(changed[0][0].toModelIndex().row(), 0);
        QCOMPARE(changed[0][1].toModelIndex().row(), 1);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2"));
        QVERIFY(model.addRow());
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 2);
        QCOMPARE(inserted[0][2].toInt(), 2);
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("3"));
    }

    // The configuration of the five frames as the program sets them up.
    void configuration() {
        const int heights[kTableCount] = {400, 557, 557, 400, 400};
        for (int s = 0; s < kTableCount; ++s) {
            TableWindow w(static_cast<TableSection>(s));
            QCOMPARE(w.host->frame->height(), heights[s]);
            QCOMPARE(w.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("№"));
            QCOMPARE(w.grid()->columnWidth(0), 24);
            QCOMPARE(w.table().dictionaryOwner() != nullptr, s == 0);
        }
        TableWindow s3(TableSection::S3);
        QCOMPARE(s3.grid()->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("БИК или наименование и адрес кредитной организации"));
        QCOMPARE(s3.grid()->columnWidth(1) + s3.grid()->columnWidth(2), 300 + 140);
        QVERIFY(s3.grid()->columnWidth(2) >= 140);
        QCOMPARE(s3.grid()->columnWidth(3), 90);
        TableWindow s41(TableSection::S41);
        QVERIFY(s41.show());
        QCOMPARE(s41.grid()->height(), 160);
        QCOMPARE(s41.child<QWidget>("Panel1")->y(), 172);
        QVERIFY(s41.child<QWidget>("Panel1")->isVisible());
        QCOMPARE(s41.grid()->columnWidth(1), 296); // 0 keeps the designed width
        QCOMPARE(s41.grid()->columnWidth(2), 175);
    }

    // Nine typed digits of a BIK of the directory become the bank's name and address while
    // the editor is open; the row's account number is masked from then on, the other row's
    // is not; a complete account number gets its currency.
    void typedBikBecomesTheBank() {
        TableWindow w(TableSection::S3, {{"", "", "", "", ""}, {"", "", "", "", ""}});
        QVERIFY(w.show());
        w.click(0, 1);
        typeText(QStringLiteral("04452522"));
        QVERIFY(w.editor());
        QCOMPARE(w.cellText(1, 1), QStringLiteral("04452522"));
        typeText(QStringLiteral("5"));
        const QString bank = cp1251::decode(deliveredDictionaries().FindBankByBik("044525225"));
        QVERIFY(bank.startsWith(QStringLiteral("ПАО СБЕРБАНК, ")));
        QCOMPARE(w.cellText(1, 1), bank);
        QVERIFY(w.editor());
        QCOMPARE(w.editor()->text(), bank);

        pressKey(Qt::Key_Tab);
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 2));
        QTRY_VERIFY(w.editor());
        QCOMPARE(w.editor()->inputMask(), kAccountEditMask);
        typeText(QStringLiteral("40817810403800123456"));
        QCOMPARE(w.cellText(2, 1), QStringLiteral("408-17-810-4-03800123456"));
        QCOMPARE(w.cellText(4, 1), QStringLiteral("Российский рубль"));
        QVERIFY(w.dialogs.shown.empty());
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!w.editor());
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 2));

        // The second row has no BIK: its account number is typed free.
        w.click(1, 2);
        pressKey(Qt::Key_F2);
        QTRY_VERIFY(w.editor());
        QCOMPARE(w.editor()->inputMask(), QString());
        typeText(QStringLiteral("4081"));
        QCOMPARE(w.cellText(2, 2), QStringLiteral("4081"));
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!w.editor());
        // The first row's date is masked, its empty text reads blanks and points.
        w.click(0, 3);
        pressKey(Qt::Key_F2);
        QTRY_VERIFY(w.editor());
        QCOMPARE(w.editor()->inputMask(), kDateEditMask);
        QCOMPARE(w.editor()->displayText(), QStringLiteral("  .  .    "));
    }

    // A complete number with a wrong control key is told on every change while complete.
    void wrongControlKey() {
        TableWindow w(TableSection::S3);
        QVERIFY(w.show());
        w.click(0, 1);
        typeText(QStringLiteral("044525225"));
        pressKey(Qt::Key_Tab);
        QTRY_VERIFY(w.editor());
        typeText(QStringLiteral("4081781050380012345"));
        QVERIFY(w.dialogs.shown.empty());
        typeText(QStringLiteral("6"));
        QCOMPARE(w.dialogs.texts(),
                 QStringList{QStringLiteral("Проверьте правильность ввода номера счета!!!")});
        QVERIFY(w.editor()); // editing goes on
        pressKey(Qt::Key_Backspace);
        typeText(QStringLiteral("7"));
        QCOMPARE(w.dialogs.shown.size(), size_t(2));
        QCOMPARE(w.cellText(2, 1), QStringLiteral("408-17-810-5-03800123457"));
    }

    // Deleting row 2 of four: the former rows 1, 3, 4 are numbered 1, 2, 3, and the mask of
    // the former row 3, whose BIK was typed, now belongs to row 2.
    void maskMovesWithItsRow() {
        TableWindow w(
            TableSection::S3,
            {{"a", "", "", "", ""}, {"b", "", "", "", ""}, {"", "", "", "", ""}, {"d", "", "", "", ""}});
        QVERIFY(w.show());
        w.click(2, 1);
        typeText(QStringLiteral("044525225"));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!w.editor());
        w.click(1, 3);
        QTest::mouseClick(w.child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(w.table().DataRowCount(), 3);
        const QStringList numbers{w.cellText(0, 1), w.cellText(0, 2), w.cellText(0, 3)};
        QCOMPARE(numbers, QStringList({"1", "2", "3"}));
        QCOMPARE(w.cellText(1, 1), QStringLiteral("a"));
        QVERIFY(w.cellText(1, 2).startsWith(QStringLiteral("ПАО СБЕРБАНК")));
        QCOMPARE(w.cellText(1, 3), QStringLiteral("d"));
        QCOMPARE(w.grid()->model()->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            w.click(row, 2);
            pressKey(Qt::Key_F2);
            QTRY_VERIFY(w.editor());
            QCOMPARE(w.editor()->inputMask(), row == 1 ? kAccountEditMask : QString());
            pressKey(Qt::Key_Escape);
            QTRY_VERIFY(!w.editor());
        }
    }

    // Moving into column 4: a half-typed date is dropped silently and the move goes on; a
    // date that does not exist is dropped, told, and the date cell stays current, by key and
    // by mouse.
    void openingDateOnLeaving() {
        TableWindow w(TableSection::S3);
        QVERIFY(w.show());
        w.click(0, 3);
        typeText(QStringLiteral("0503"));
        QCOMPARE(w.cellText(3, 1), QStringLiteral("05.03.    "));
        pressKey(Qt::Key_Tab);
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 4));
        QCOMPARE(w.cellText(3, 1), QString());
        QVERIFY(w.dialogs.shown.empty());

        w.click(0, 3);
        typeText(QStringLiteral("31022005"));
        QCOMPARE(w.cellText(3, 1), QStringLiteral("31.02.2005"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(w.dialogs.texts(), QStringList{QStringLiteral("Ошибка в дате!!!")});
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 3));
        QCOMPARE(w.cellText(3, 1), QString());
        QVERIFY(w.grid()->hasFocus() || w.editor());

        typeText(QStringLiteral("01011900"));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!w.editor());
        w.click(0, 4);
        QCOMPARE(w.dialogs.shown.size(), size_t(2));
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 3));

        typeText(QStringLiteral("05032010"));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!w.editor());
        w.click(0, 4);
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 4));
        QCOMPARE(w.cellText(3, 1), QStringLiteral("05.03.2010"));
        QCOMPARE(w.dialogs.shown.size(), size_t(2));
    }

    // An account kind of one word is told as soon as another cell of the row changes, and
    // column 4 becomes current.
    void accountKindCheckMovesToItsColumn() {
        TableWindow w(TableSection::S3);
        QVERIFY(w.show());
        w.click(0, 4);
        typeText(QStringLiteral("текущий"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 5));
        QVERIFY(w.dialogs.shown.empty());
        typeText(QStringLiteral("1"));
        QCOMPARE(w.dialogs.texts(),
                 QStringList{QStringLiteral("В поле \"Вид и валюта счета\" обязательно должно быть два слова "
                                            "разделенные: пробелом, дробью либо тире.")});
        QTRY_COMPARE(w.grid()->currentIndex(), w.index(0, 4));
        QTRY_VERIFY(!w.editor());
        QCOMPARE(w.cellText(5, 1), QStringLiteral("1"));
    }

    // Section 5.1: the use kind without separator is told while column 1 is edited.
    void useKindCheck() {
        TableWindow w(TableSection::S51);
        QVERIFY(w.show());
        w.click(0, 2);
        typeText(QStringLiteral("аренда"));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!w.editor());
        w.click(0, 1);
        typeText(QStringLiteral("К"));
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QVERIFY(w.dialogs.texts()[0].startsWith(QStringLiteral("В поле \"Вид и сроки пользования\"")));
        QTRY_COMPARE(w.grid()->currentIndex(), w.index(0, 2));
    }

    // Section 4.2: the numeric columns keep digits, comma and point while typing; moving into
    // column 5 computes the total, and so does leaving the grid for another control.
    void totalValue() {
        TableWindow w(TableSection::S42);
        QVERIFY(w.show());
        w.click(0, 3);
        typeText(QStringLiteral("10а00,5"));
        QCOMPARE(w.cellText(3, 1), QStringLiteral("1000,5"));
        QCOMPARE(w.editor()->text(), QStringLiteral("1000,5"));
        pressKey(Qt::Key_Tab);
        QTRY_VERIFY(w.editor());
        typeText(QStringLiteral("2"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 5));
        QCOMPARE(w.cellText(5, 1), QStringLiteral("2001"));

        w.click(0, 4);
        typeText(QStringLiteral("3"));
        clickInto(w.host->outside);
        QTRY_COMPARE(QApplication::focusWidget(), w.host->outside);
        QCOMPARE(w.cellText(5, 1), QStringLiteral("3001,5"));
        QCOMPARE(w.cellText(4, 1), QStringLiteral("3"));
    }

    // Adding needs a complete last row (and in section 3 an opening date in range); deleting
    // the only row empties it and keeps its number.
    void addAndDelete() {
        TableWindow w(TableSection::S52);
        QVERIFY(w.show());
        auto* add = w.child<QPushButton>("BitBtn1");
        auto* remove = w.child<QPushButton>("Button1");
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.dialogs.texts(),
                 QStringList{QStringLiteral(
                     "У вас не до конца заполнена предыдущая строка! Заполните сначало ее...")});
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(w.table().DataRowCount(), 1);

        w.click(0, 1);
        for (const QString& value :
             {QStringLiteral("Кредит"), QStringLiteral("Банк"), QStringLiteral("договор"),
              QStringLiteral("100000"), QStringLiteral("10%")}) {
            typeText(value);
            pressKey(Qt::Key_Tab);
        }
        QCOMPARE(w.cellText(4, 1), QStringLiteral("100000"));
        QCOMPARE(w.cellText(5, 1), QStringLiteral("10%"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.table().DataRowCount(), 2);
        QCOMPARE(w.cellText(0, 2), QStringLiteral("2"));
        QCOMPARE(w.grid()->model()->rowCount(), 2);

        w.click(0, 2);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(w.table().DataRowCount(), 1);
        QCOMPARE(w.cellText(0, 1), QStringLiteral("1"));
        QCOMPARE(w.cellText(1, 1), QString()); // the former second row, empty
        w.click(0, 1);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(w.table().DataRowCount(), 1);
        QCOMPARE(w.cellText(0, 1), QStringLiteral("1"));

        // Section 3: an opening date of today is out of range.
        TableWindow s3(TableSection::S3);
        QVERIFY(s3.show());
        s3.click(0, 1);
        typeText(QStringLiteral("Банк"));
        pressKey(Qt::Key_Tab);
        typeText(QStringLiteral("40817810403800123456"));
        pressKey(Qt::Key_Tab);
        typeText(QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        pressKey(Qt::Key_Tab);
        typeText(QStringLiteral("текущий рублевый"));
        pressKey(Qt::Key_Tab);
        typeText(QStringLiteral("100"));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!s3.editor());
        QTest::mouseClick(s3.child<QPushButton>("BitBtn1"), Qt::LeftButton);
        QCOMPARE(s3.dialogs.texts().last(),
                 QStringLiteral("Дата должна быть в диапазоне от 01.01.1950 года до настоящего времени."));
        QCOMPARE(s3.table().DataRowCount(), 1);
    }

    // A character that code page 1251 cannot hold never reaches the table.
    void characterOutsideTheCodePage() {
        TableWindow w(TableSection::S52);
        QVERIFY(w.show());
        w.click(0, 1);
        typeText(QStringLiteral("Долг"));
        typeText(QStringLiteral("Ω"));
        QCOMPARE(w.cellText(1, 1), QStringLiteral("Долг"));
        QCOMPARE(w.editor()->text(), QStringLiteral("Долг"));
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QVERIFY(w.dialogs.texts()[0].startsWith(QStringLiteral("Знак \"Ω\" нельзя сохранить в декларации")));
        typeText(QStringLiteral(" №1"));
        QCOMPARE(w.cellText(1, 1), QStringLiteral("Долг №1"));
    }

    // A rule's message box takes the focus from an open editor for a moment: the edit goes on.
    void editorStaysOpenBehindAMessage() {
        TableWindow w(TableSection::S3);
        QVERIFY(w.show());
        w.click(0, 2);
        typeText(QStringLiteral("123"));
        const QPointer<QLineEdit> editor = w.editor();
        QVERIFY(editor);
        QWidget box(&w.host->window, Qt::Dialog);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTRY_VERIFY(!editor || !editor->hasFocus());
        QVERIFY(editor && editor->isVisible());
        box.close();
        w.host->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.host->window));
        QTRY_COMPARE(QApplication::focusWidget(), editor.data());
        typeText(QStringLiteral("4"));
        QCOMPARE(w.cellText(2, 1), QStringLiteral("1234"));
    }

    // Section 4.1: the rows come from the panel, both ways, and a double click brings a row
    // back into it.
    void sharesPanel() {
        TableWindow w(TableSection::S41);
        QVERIFY(w.show());
        auto* form = w.child<QComboBox>("ComboBox1");
        auto* group = w.child<QGroupBox>("GroupBox1");
        auto* portion = w.child<QLineEdit>("lePortion");
        auto* price = w.child<QLineEdit>("lePrice");
        auto* count = w.child<QLineEdit>("leCount");
        auto* add = w.child<QPushButton>("BitBtn1");
        QCOMPARE(form->currentText(), QStringLiteral("Акционерное общество"));
        QVERIFY(group->isEnabled() && price->isEnabled() && !portion->isEnabled());

        // The grid takes no typing.
        w.click(0, 1);
        typeText(QStringLiteral("x"));
        QVERIFY(!w.editor());
        QCOMPARE(w.cellText(1, 1), QString());

        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.dialogs.texts(), QStringList{QStringLiteral("Для добавления сведений в таблицу заполните "
                                                               "пожалуйста все поля формы!!!")});
        const auto fill = [&](const char* name, const QString& text) {
            clickInto(w.child<QLineEdit>(name));
            typeText(text);
        };
        form->setFocus();
        pressKey(Qt::Key_Down);
        QCOMPARE(form->currentText(), QStringLiteral("Иное"));
        QVERIFY(!group->isEnabled() && !price->isEnabled() && portion->isEnabled());
        fill("eName", QStringLiteral("ООО Ромашка"));
        fill("eAddress", QStringLiteral("Москва"));
        fill("lePortion", QStringLiteral("2a5,5."));
        QCOMPARE(portion->text(), QStringLiteral("25,5"));
        fill("leUchastie", QStringLiteral("учредитель"));
        fill("leCapital", QStringLiteral("10 000"));
        QCOMPARE(w.child<QLineEdit>("leCapital")->text(), QStringLiteral("10000"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.table().rows()[0], (SectionTable::Row{"1", lit("ООО Ромашка"), lit("Москва"), "10000",
                                                         "25,5", lit("учредитель")}));
        QVERIFY(portion->text().isEmpty() && w.child<QLineEdit>("eName")->text().isEmpty());
        QCOMPARE(form->currentText(), QStringLiteral("Иное"));

        form->setFocus();
        pressKey(Qt::Key_Up);
        QCOMPARE(form->currentText(), QStringLiteral("Акционерное общество"));
        fill("eName", QStringLiteral("АО Лютик"));
        fill("eAddress", QStringLiteral("Тверь"));
        fill("lePrice", QStringLiteral("1000,5"));
        fill("leCount", QStringLiteral("5,0"));
        QCOMPARE(count->text(), QStringLiteral("50"));
        fill("leUchastie", QStringLiteral("покупка"));
        fill("leCapital", QStringLiteral("500000"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.table().DataRowCount(), 2);
        QCOMPARE(w.cellText(0, 2), QStringLiteral("2"));
        QCOMPARE(w.cellText(4, 2), QStringLiteral("1000,5*50"));

        w.doubleClick(0, 1);
        QCOMPARE(form->currentText(), QStringLiteral("Иное"));
        QCOMPARE(portion->text(), QStringLiteral("25,5"));
        QVERIFY(portion->isEnabled() && !group->isEnabled());
        QCOMPARE(w.child<QLineEdit>("eName")->text(), QStringLiteral("ООО Ромашка"));
        w.doubleClick(1, 2);
        QCOMPARE(form->currentText(), QStringLiteral("Акционерное общество"));
        QCOMPARE(price->text(), QStringLiteral("1000,5"));
        QCOMPARE(count->text(), QStringLiteral("50"));
        QVERIFY(portion->text().isEmpty() && group->isEnabled());
        QCOMPARE(w.child<QLineEdit>("leCapital")->text(), QStringLiteral("500000"));
        QCOMPARE(w.table().DataRowCount(), 2);
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
    }

    // Leaving the share field with a share outside (0, 100], or with no number at all, is
    // told and the focus comes back.
    void shareRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("150") << "150" << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("two commas") << "1,,5" << true;
        QTest::newRow("100") << "100" << false;
        QTest::newRow("0,5") << "0,5" << false;
    }
    void shareRange() {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        TableWindow w(TableSection::S41);
        QVERIFY(w.show());
        auto* form = w.child<QComboBox>("ComboBox1");
        form->setFocus();
        pressKey(Qt::Key_Down);
        auto* portion = w.child<QLineEdit>("lePortion");
        clickInto(portion);
        typeText(typed);
        pressKey(Qt::Key_Tab);
        if (!refused) {
            QVERIFY(w.dialogs.shown.empty());
            QVERIFY(QApplication::focusWidget() != portion);
            return;
        }
        QCOMPARE(w.dialogs.texts(), QStringList{QStringLiteral(
                                        "Внимание! Проценты можно вводить только в диапазоне от 0 до 100.")});
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QTRY_COMPARE(QApplication::focusWidget(), portion);
        QCOMPARE(portion->selectedText(), typed);
    }

    // Esc ends an edit with the cell's text as the edit found it, told to the table as typing
    // is: after a typed replacement, and after text added to it with F2.
    void escapeGivesTheTextBack() {
        TableWindow w(TableSection::S52, {{"", "", "", "", ""}});
        QVERIFY(w.show());
        w.click(0, 1);
        typeText(QStringLiteral("Кредит"));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!w.editor());
        QCOMPARE(w.cellText(1, 1), QStringLiteral("Кредит"));
        typeText(QStringLiteral("Заем"));
        QCOMPARE(w.cellText(1, 1), QStringLiteral("Заем"));
        pressKey(Qt::Key_Escape);
        QCOMPARE(w.cellText(1, 1), QStringLiteral("Кредит"));
        QVERIFY(!w.editor());
        QCOMPARE(w.index(0, 1).data().toString(), QStringLiteral("Кредит"));
        pressKey(Qt::Key_F2);
        QVERIFY(w.editor());
        pressKey(Qt::Key_End);
        typeText(QStringLiteral(" банка"));
        QCOMPARE(w.cellText(1, 1), QStringLiteral("Кредит банка"));
        pressKey(Qt::Key_Escape);
        QCOMPARE(w.cellText(1, 1), QStringLiteral("Кредит"));
        // Typed into the amount, refused by its filter, the filter sees the text given back too.
        w.click(0, 4);
        typeText(QStringLiteral("12а"));
        QCOMPARE(w.cellText(4, 1), QStringLiteral("12"));
        pressKey(Qt::Key_Escape);
        QCOMPARE(w.cellText(4, 1), QString());
        QVERIFY(w.dialogs.shown.empty());
    }

    // Delete empties the selected cells as deleting their text in the editor would: the rules see
    // it (the account kind check of section 3 speaks as the balance is emptied).
    void deleteEmptiesTheSelectedCells() {
        TableWindow w(TableSection::S52,
                      {{lit("Кредит"), lit("Банк"), lit("Договор"), "1000", lit("5 лет")}});
        QVERIFY(w.show());
        w.click(0, 2);
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, w.cell(0, 4));
        pressKey(Qt::Key_Delete);
        QVERIFY(!w.editor());
        QCOMPARE(w.cellText(1, 1), QStringLiteral("Кредит"));
        for (int c = 2; c <= 4; ++c)
            QCOMPARE(w.cellText(c, 1), QString());
        QCOMPARE(w.cellText(5, 1), QStringLiteral("5 лет"));
        QCOMPARE(w.index(0, 3).data().toString(), QString());

        TableWindow s3(TableSection::S3, {{lit("Банк"), "1234", "01.02.2003", lit("вклад"), "100"}});
        QVERIFY(s3.show());
        s3.click(0, 5);
        pressKey(Qt::Key_Delete);
        QCOMPARE(s3.cellText(5, 1), QString());
        QCOMPARE(s3.dialogs.texts(),
                 QStringList{QStringLiteral("В поле \"Вид и валюта счета\" обязательно должно быть два слова "
                                            "разделенные: пробелом, дробью либо тире.")});
    }

    // A row added to a table longer than its frame is scrolled into sight.
    void addedRowIsInSight() {
        const std::array<std::string, 5> full = {lit("Кредит"), lit("Банк"), lit("Договор"), "1000",
                                                 lit("5 лет")};
        TableWindow w(TableSection::S52, std::vector<std::array<std::string, 5>>(30, full));
        QVERIFY(w.show());
        QCOMPARE(w.grid()->model()->rowCount(), 30);
        QTest::mouseClick(w.child<QPushButton>("BitBtn1"), Qt::LeftButton);
        QCOMPARE(w.grid()->model()->rowCount(), 31);
        const QRect last = w.grid()->visualRect(w.index(30, 1));
        QVERIFY2(w.grid()->viewport()->rect().contains(last),
                 qPrintable(QStringLiteral("row at %1").arg(last.top())));
    }

    // A text cut by its column shows whole in a tooltip where the pointer rests; a text that
    // fits shows none.
    void cutTextHasATooltip() {
        const QString whole =
            QStringLiteral("Кредитный договор с открытым акционерным обществом на приобретение жилья");
        TableWindow w(TableSection::S52, {{cp1251::fromUtf16(whole), lit("Банк"), "", "", ""}});
        QVERIFY(w.show());
        QVERIFY(w.grid()->fontMetrics().horizontalAdvance(whole) > w.grid()->columnWidth(1));
        QTest::mouseMove(w.grid()->viewport(), w.cell(0, 1));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), whole);
        QTest::mouseMove(w.grid()->viewport(), w.cell(0, 2));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // A refresh after the table was filled from outside shows the new rows.
    void refreshAfterFilling() {
        TableWindow w(TableSection::S52);
        QVERIFY(w.show());
        w.table().setRows({{"a", "b", "c", "1", "e"}, {"f", "g", "h", "2", "j"}});
        w.host->frame->refresh();
        QCOMPARE(w.grid()->model()->rowCount(), 2);
        QCOMPARE(w.grid()->model()->data(w.index(1, 1)).toString(), QStringLiteral("f"));
        QCOMPARE(w.grid()->currentIndex(), w.index(0, 1));
    }
};

QTEST_MAIN(TestTableFrame)
#include "TestTableFrame.moc"
