// The keys typed right after a message box of a frame or a control go where they went before
// it: into the cell or field the message was about, or the button that raised it, never into
// the check box of the automatic save or the fill date. Real message boxes, closed with Enter,
// in a window that openbox manages on an X server of the test's own, as on a desktop: it is the
// window manager that gives the main window back its focus.

#include "tests/frames/FrameTestSupport.h"
#include "tests/mainwindow/WindowFixture.h"

#include "app/desktop/Startup.h"
#include "ui/Houses.h"
#include "ui/TableGrid.h"
#include "ui/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// A frame of the window by its name, and a control of that frame.
template <typename T> T* inFrame(const Window& w, const char* frame, const char* name) {
    // Two lookups, because control names repeat between frames: BitBtn1 is looked up in both bank1
    // and bank2. The result is null if the frame isn't found, or if it has no child of that name
    // that is a T.
    QWidget* f = w.form->findChild<QWidget*>(QString::fromLatin1(frame));
    return f ? f->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

TableGrid* grid(const Window& w, const char* frame) {
    return inFrame<TableGrid>(w, frame, "StringGrid1");
}

void clickCell(TableGrid* g, int row, int column) {
    // The click goes to the viewport, which receives an item view's mouse events and whose
    // coordinates visualRect uses. Row and column are the model's, counted from 0.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(row, column)).center());
}

QString cell(const Window& w, int table, int column, int row) {
    // Column comes before row here, the reverse of clickCell. The table index counts from 0, and
    // the stored row is one more than the model's row, so callers add 1.
    return cp1251::decode(w.d().tables[static_cast<size_t>(table)].GetCell(column, row));
}

} // namespace

// One data-driven test that builds a new window for every row, so nothing typed in one situation
// carries over to the next.
class TestWindowFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A skip in initTestCase skips the whole class, so on other platforms no row runs.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager");
    }

    // Each message, raised with the keys and clicks that raise it; then the keys the user types
    // next. `focus` names the control that has the focus after the box (the one that raised it, or
    // the field the rule sends the user to); a cell is "table:row,column".
    void keysAfterAMessageGoWhereTheyWent_data() {
        // The situation picks the branch that raises the message, and the message need only be
        // part of the box's text. The number opening a row's name is not the tab index: "5.1" is
        // reached by clickTab(6), "2.1" by clickTab(1).
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("3: account kind without a separator")
            << "kind"
            << "В поле \"Вид и валюта счета\" обязательно должно быть два слова"
            << "bank1:0,4";
        QTest::newRow("5.1: use kind without a separator")
            << "use"
            << "В поле \"Вид и сроки пользования\" обязательно должно быть два слова"
            << "bank4:0,2";
        QTest::newRow("3: opening date that does not exist") << "date"
                                                             << "Ошибка в дате!!!"
                                                             << "bank1:0,3";
        QTest::newRow("3: row added before the last one is filled")
            << "addrow"
            << "У вас не до конца заполнена предыдущая строка!"
            << "bank1.BitBtn1";
        QTest::newRow("4.1: share out of range") << "share"
                                                 << "Проценты можно вводить только в диапазоне от 0 до 100."
                                                 << "bank2.lePortion";
        QTest::newRow("4.1: entry added with empty fields")
            << "shares"
            << "Для добавления сведений в таблицу заполните пожалуйста все поля формы!!!"
            << "bank2.BitBtn1";
        QTest::newRow("2.2: make of one word") << "make"
                                               << "В поле \"Марка ТС\" обязательно должно быть два слова"
                                               << "tc.LabeledEdit1";
        QTest::newRow("2.1: entry added with empty fields") << "property"
                                                            << "Заполните пожалуйста все поля формы."
                                                            << "land.Button1";
        // Unlike the other add buttons, this one does not keep the focus: it is expected in le1 of
        // the unfilled row a0.
        QTest::newRow("1: other income added before the last one is filled")
            << "income"
            << "У вас не до конца заполнена предыдущая строка!"
            << "a0.le1";
        QTest::newRow("fill date that is no date") << "filldate"
                                                   << "Неверная дата: 99"
                                                   << "DateEdit1";
        QTest::newRow("birth date that does not exist") << "birthdate"
                                                        << "Ошибка в дате рождения!!!"
                                                        << "dr";
    }
    // Runs in three steps: the branch for the situation raises one message, the focus is awaited
    // and compared with the expected place, then corrected text is typed and must arrive there
    // without a second message.
    void keysAfterAMessageGoWhereTheyWent() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Declared before the window, so it is destroyed after it.
        TestDirectory dir;
        Window w;
        QVERIFY(FormCreate(*w.form));
        w.form->setDialogs(nullptr); // the window's own message boxes
        QVERIFY(w.show());
        auto* autoSave = w.get<QCheckBox>("cbDisableAutoSave");
        QLineEdit* fillDate = w.edit("DateEdit1");
        // Read before any input, as the value the fill date must still have at the end.
        const QString today = fillDate->text();
        // Has to exist before the situation raises its message, since the checks below read the
        // box's text from it.
        BoxCloser boxes;

        // Holds a space, so it satisfies the two-word rule. Branches whose field needs something
        // else replace it, and it goes unused when the focus returns to a control that is not a
        // line edit.
        QString typed = QStringLiteral("вклад рубли"); // what the user types after the box
        if (situation == QLatin1String("kind")) {
            w.clickTab(3);
            // A single word goes into column 4 and typing moves on to column 5, yet the message
            // and the current cell must be those of column 4.
            clickCell(grid(w, "bank1"), 0, 4);
            typeText(QStringLiteral("вклад"));
            clickCell(grid(w, "bank1"), 0, 5);
            typeText(QStringLiteral("1"));
        } else if (situation == QLatin1String("use")) {
            w.clickTab(6);
            clickCell(grid(w, "bank4"), 0, 2);
            typeText(QStringLiteral("аренда"));
            // Leaves the cell backwards, to column 1, so the rule is also tried against the
            // direction of entry.
            clickCell(grid(w, "bank4"), 0, 1);
            typeText(QStringLiteral("к"));
            typed = QStringLiteral("аренда бессрочно");
        } else if (situation == QLatin1String("date")) {
            w.clickTab(3);
            clickCell(grid(w, "bank1"), 0, 3);
            // 31 February 2005, typed as digits alone.
            typeText(QStringLiteral("31022005"));
            pressKey(Qt::Key_Tab);
            typed = QStringLiteral("01022005");
        } else if (situation == QLatin1String("addrow")) {
            w.clickTab(3);
            clickCell(grid(w, "bank1"), 0, 1);
            typeText(QStringLiteral("Банк"));
            QTest::mouseClick(inFrame<QPushButton>(w, "bank1", "BitBtn1"), Qt::LeftButton);
        } else if (situation == QLatin1String("share")) {
            w.clickTab(4);
            auto* form = inFrame<QComboBox>(w, "bank2", "ComboBox1");
            QTest::mouseClick(form, Qt::LeftButton);
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Return);
            // Confirms the keyboard choice took effect before the share is entered, so a wrong
            // item fails here and not later as a missing message.
            QTRY_COMPARE(form->currentText(), QStringLiteral("Иное"));
            typeInto(inFrame<QLineEdit>(w, "bank2", "lePortion"), QStringLiteral("150"));
            pressKey(Qt::Key_Tab);
            typed = QStringLiteral("50");
        } else if (situation == QLatin1String("shares")) {
            w.clickTab(4);
            typeInto(inFrame<QLineEdit>(w, "bank2", "eName"), QStringLiteral("Восход"));
            QTest::mouseClick(inFrame<QPushButton>(w, "bank2", "BitBtn1"), Qt::LeftButton);
        } else if (situation == QLatin1String("make")) {
            w.clickTab(2);
            typeInto(inFrame<QLineEdit>(w, "tc", "LabeledEdit1"), QStringLiteral("Тойота"));
            pressKey(Qt::Key_Tab);
            typed = QStringLiteral("Тойота Королла");
        } else if (situation == QLatin1String("property")) {
            w.clickTab(1);
            QTest::mouseClick(inFrame<QPushButton>(w, "land", "Button1"), Qt::LeftButton);
        } else if (situation == QLatin1String("income")) {
            w.clickTab(0);
            QTest::mouseClick(w.get<QPushButton>("BitBtn1"), Qt::LeftButton);
            // The first click must only add the row; the second, with that row still empty, raises
            // the message.
            QCOMPARE(w.form->otherIncomeRowCount(), 1);
            QTest::mouseClick(w.get<QPushButton>("BitBtn1"), Qt::LeftButton);
        } else if (situation == QLatin1String("birthdate")) {
            QTest::mouseClick(w.edit("dr"), Qt::LeftButton);
            // The click lands mid-field, so Home puts the cursor at the first place before the
            // digits are typed.
            pressKey(Qt::Key_Home);
            typeText(QStringLiteral("31022000"));
            pressKey(Qt::Key_Tab);
            typed = QStringLiteral("01022000");
        } else if (situation == QLatin1String("filldate")) {
            QTest::mouseClick(fillDate, Qt::LeftButton);
            // Selects the present date so that 99 replaces it; the message quotes exactly what was
            // typed.
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText(QStringLiteral("99"));
            pressKey(Qt::Key_Tab);
            typed = QStringLiteral("010126");
        }
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.front().contains(message), qPrintable(boxes.texts.front()));
        // The window manager returns activation asynchronously, and until then
        // QApplication::focusWidget() can be null.
        QTRY_VERIFY(w.form->isActiveWindow());

        // Where the focus is once the window is active again, and where the keys go.
        const qsizetype colon = focus.indexOf(u':');
        // A colon marks a cell, a dot a control inside a frame, and a bare name a control looked
        // up in the window.
        if (colon > 0) {
            TableGrid* g = grid(w, qPrintable(focus.left(colon)));
            const QStringList at = focus.mid(colon + 1).split(u',');
            const QModelIndex current = g->model()->index(at[0].toInt(), at[1].toInt());
            // An open cell editor is a descendant of the grid and holds the focus itself, so
            // either counts.
            QTRY_VERIFY(QApplication::focusWidget() == g || g->isAncestorOf(QApplication::focusWidget()));
            QCOMPARE(g->currentIndex(), current);
            typeText(typed);
            // The digit before the colon gives the table, so a frame number must be a single
            // digit: "bank4:0,2" has its colon at 5, reads 4 and gives table 3, then cell column
            // 2, row 1.
            const int table = focus.at(colon - 1).digitValue() - 1;
            QTRY_COMPARE(cell(w, table, current.column(), current.row() + 1),
                         situation == QLatin1String("date") ? QStringLiteral("01.02.2005") : typed);
            // On to the next cell, as the user goes on.
            pressKey(Qt::Key_Space);
            pressKey(Qt::Key_Tab);
            typeText(QStringLiteral("12"));
            // The comparison is exact: in the "kind" situation column 5 was already typed into
            // with 1, and a leftover would give 112 instead of 12.
            QTRY_COMPARE(cell(w, table, current.column() + 1, current.row() + 1), QStringLiteral("12"));
        } else {
            const qsizetype dot = focus.indexOf(u'.');
            QWidget* control =
                dot > 0 ? inFrame<QWidget>(w, qPrintable(focus.left(dot)), qPrintable(focus.mid(dot + 1)))
                        : w.get(qPrintable(focus));
            QVERIFY(control);
            QTRY_COMPARE(QApplication::focusWidget(), control);
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                typeText(typed);
                // Equality also proves that the wrong entry was replaced: 50 typed after a kept
                // 150 would read 15050. The birth date's text carries dots, so 01.02.2000 is
                // compared as 01022000.
                QCOMPARE(situation == QLatin1String("birthdate") ? edit->text().remove(u'.') : edit->text(),
                         typed);
                // Leaving the corrected field applies its check again, and the box count below
                // must stay at one.
                pressKey(Qt::Key_Tab);
                // The short form 010126 is expanded only when the field is left.
                if (situation == QLatin1String("filldate"))
                    QCOMPARE(fillDate->text(), QStringLiteral("01.01.2026"));
            } else {
                typeText(QStringLiteral("аб"));
            }
        }
        QCOMPARE(boxes.texts.size(), 1);
        // Space toggles a focused check box, so text with a space in it would show here if it had
        // gone astray. The declaration's own flag is checked as well.
        QVERIFY(!autoSave->isChecked());
        QVERIFY(!w.d().disableAutoSave);
        if (situation != QLatin1String("filldate"))
            QCOMPARE(fillDate->text(), today);
    }
};

QTEST_MAIN(TestWindowFocus)
#include "TestWindowFocus.moc"
