// The main window under the user's hands: tabs and their bold mark, the title page's key
// filter, exit rules, birth dates and visibility rules, the income tab's amounts and rows, the
// automatic save, and the window's controls in their places.

#include "tests/frames/FrameTestSupport.h"
#include "tests/mainwindow/WindowFixture.h"

#include "controls/LayoutEdit.h"
#include "model/InputRules.h"
#include "storage/SaveFile.h"
#include "tests/model/RecordingDialogs.h"
#include "ui/Houses.h"
#include "ui/TableGrid.h"
#include "ui/TwoPoleFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

// Each test builds its own Window, drives it by mouse and key events, then compares the widgets,
// the declaration behind them (w.d()) and the messages recorded in w.dialogs. The folder for saved
// files is shared by all tests and emptied after each, so a test may compare its whole contents.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // The folder is made here and released in cleanupTestCase, so it exists only while the tests
    // run.
    void initTestCase() {
        m_dir = std::make_unique<TestDirectory>();
        QVERIFY(m_dir->isValid());
    }
    void cleanupTestCase() { m_dir.reset(); }
    // Runs after every test function and every data row. The test's Window, a local variable, is
    // already destroyed by then, so files written while it closes are removed as well.
    void cleanup() {
        for (const QString& f : m_dir->entries())
            QFile::remove(m_dir->path(f));
    }

    void opensOnTheTitlePage() {
        Window w;
        QVERIFY(w.show());
        QCOMPARE(w.form->windowTitle(), QStringLiteral("СПО \"Декларис\" версия 1.07 B"));
        QCOMPARE(w.form->size(), QSize(954, 672));
        QCOMPARE(w.tabs()->count(), 9);
        // The title page is the last of the nine tabs, index 8, yet the window opens on it.
        QCOMPARE(w.tabs()->activePageIndex(), 8);
        // Focus arrives through the event loop, hence the waiting form of the comparison, here and
        // wherever focus is tested.
        QTRY_COMPARE(QApplication::focusWidget(), w.edit("_f"));
        QCOMPARE(w.tabs()->page(8)->objectName(), QStringLiteral("ts9"));
        QCOMPARE(w.tabs()->page(8)->windowTitle(), QStringLiteral("Титульная страница"));
        // Every caption on a row of its own width: no scroll arrows, nothing cut.
        QCOMPARE(w.tabs()->tabRowCount(), 3);
        // A weight of 400 is normal and 700 is bold; on a fresh window no tab is marked.
        for (int i = 0; i < 9; ++i) {
            QVERIFY(w.tabs()->tabRect(i).right() < w.tabs()->width());
            QCOMPARE(w.tabs()->tabWeight(i), 400);
        }
        QVERIFY(w.get<QRadioButton>("RadioButton1")->isChecked());
        QVERIFY(w.get<QRadioButton>("RadioButton3")->isChecked());
        QVERIFY(w.get<QRadioButton>("RadioButton7")->isChecked());
        QVERIFY(w.get("Panel2")->isHidden());
        QVERIFY(w.edit("LabeledEdit1")->isVisible());
        QCOMPARE(w.get<QComboBox>("ComboBox2")->currentText(), QStringLiteral("несовершеннолетнего сына"));
        QCOMPARE(w.get<QComboBox>("ComboBox3")->currentText(), QStringLiteral("Москва"));
        QCOMPARE(w.get<QComboBox>("ComboBox3")->count(), 83);
        for (const char* hidden :
             {"BitBtn12", "Button2", "Button4", "Button5", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5",
              "BitBtn6", "BitBtn7", "BitBtn8", "BitBtn9", "BitBtn11"}) {
            QVERIFY2(w.get(hidden), hidden);
            // isHidden() is true only for a widget hidden itself. A mere !isVisible() would also
            // hold for a button that is shown on a page not in front, and would prove nothing
            // here.
            QVERIFY2(w.get(hidden)->isHidden(), hidden);
        }
        // The same empty date in two forms: the mask shows underscores for blanks, while the
        // declaration stores spaces between the dots, ten characters in both.
        QCOMPARE(w.edit("dr")->displayText(), QStringLiteral("__.__.____"));
        QCOMPARE(text(w.d().person.birthDate), QStringLiteral("  .  .    "));
    }

    // Text labels and buttons hold their captions within their boxes.
    void captionsFit() {
        Window w;
        QVERIFY(w.show());
        // Labels that wrap are left out, since the width of their text as one line says nothing
        // about whether it fits.
        for (auto* label : w.form->findChildren<QLabel*>()) {
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
        // A push button needs its caption plus 8 pixels, so a caption 60 wide asks for a button of
        // at least 68. Check boxes and radio buttons are measured by their size hint, which
        // includes the indicator.
        for (auto* button : w.form->findChildren<QAbstractButton*>()) {
            const QSize need = button->sizeHint();
            if (qobject_cast<QPushButton*>(button))
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(),
                         qPrintable(button->objectName()));
            else
                QVERIFY2(need.width() <= button->width(), qPrintable(QStringLiteral("%1 %2 %3")
                                                                         .arg(button->objectName())
                                                                         .arg(need.width())
                                                                         .arg(button->width())));
        }
    }

    // The mark is decided when a tab is left, not while it is being filled, so each step types
    // first and then clicks another tab.
    void titleTabBoldOnlyWhenLeftFilled() {
        Window w;
        QVERIFY(w.show());
        typeInto(w.edit("_f"), QStringLiteral("петров"));
        typeInto(w.edit("_i"), QStringLiteral("иван"));
        w.clickTab(0);
        QCOMPARE(w.tabs()->activePageIndex(), 0);
        // Surname and first name alone are not enough; the patronymic is still missing.
        QCOMPARE(w.tabs()->tabWeight(8), 400);

        w.clickTab(8);
        typeInto(w.edit("_o"), QStringLiteral("сергеевич"));
        w.clickTab(0);
        QCOMPARE(w.tabs()->tabWeight(8), 700);

        // Emptied again, the page keeps its mark.
        w.clickTab(8);
        for (const char* name : {"_f", "_i", "_o"})
            w.edit(name)->clear();
        w.clickTab(0);
        QCOMPARE(w.tabs()->tabWeight(8), 700);
        // The income tab has been left by now as well, but with nothing in it.
        QCOMPARE(w.tabs()->tabWeight(0), 400);

        // The income tab left with its main income.
        typeInto(w.edit("Edit1"), QStringLiteral("1000"));
        // The focus goes to the tabs themselves, so that the Right key turns the page as a
        // keyboard user would, not by a click.
        w.tabs()->setFocus(Qt::BacktabFocusReason);
        QTest::keyClick(w.tabs(), Qt::Key_Right);
        QCOMPARE(w.tabs()->activePageIndex(), 1);
        QCOMPARE(w.tabs()->tabWeight(0), 700);
        QCOMPARE(w.tabs()->tabWeight(1), 400);
        QVERIFY(w.dialogs.shown.empty());
    }

    // Each Latin key gives the Russian letter of the same key on the Russian layout: i, v, a, n,
    // o, v become ш, м, ф, т, щ, м, and the first is made a capital. Punctuation keys that carry
    // letters there are translated too.
    void latinKeysTypeRussianLetters() {
        Window w;
        QVERIFY(w.show());
        QLineEdit* f = w.edit("_f");
        QTest::mouseClick(f, Qt::LeftButton);
        QTest::keyClicks(f, QStringLiteral("ivanov"));
        QCOMPARE(f->text(), QStringLiteral("Шмфтщм"));
        QCOMPARE(text(w.d().person.surname), QStringLiteral("Шмфтщм"));
        // An empty field starts over: the next letter typed is the first again and becomes a
        // capital.
        f->clear();
        QTest::keyClicks(f, QStringLiteral("[];',."));
        QCOMPARE(f->text(), QStringLiteral("Хъжэбю"));
    }

    void nameKeyFilter_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The letter after a hyphen becomes a capital like the first one.
        QTest::newRow("double surname") << "_f"
                                        << "петров-водкин"
                                        << "Петров-Водкин";
        // The letter ё, the digits and the blank are refused; of "фёдо1р 2" there remain ф, д, о,
        // р.
        QTest::newRow("yo and digits dropped") << "_i"
                                               << "фёдо1р 2"
                                               << "Фдор";
        // Capitals typed after the first letter come out small.
        QTest::newRow("latin capitals") << "_o"
                                        << "IVAN"
                                        << "Шмфт";
        // The refused ё does not use up the capital due after the hyphen; the л that follows it
        // gets it.
        QTest::newRow("relative") << "_f2"
                                  << "сидорова-ёлкина"
                                  << "Сидорова-Лкина";
        // A hyphen in first place takes the position of the first letter, and the letter after it
        // stays small.
        QTest::newRow("hyphen first") << "_i2"
                                      << "-анна"
                                      << "-анна";
    }
    void nameKeyFilter() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window w;
        QVERIFY(w.show());
        // Shows the relative's fields, which the rows for _f2 and _i2 type into; the other rows
        // are not affected.
        QTest::mouseClick(w.get("RadioButton2"), Qt::LeftButton);
        QLineEdit* edit = w.edit(qPrintable(field));
        typeInto(edit, typed);
        QCOMPARE(edit->text(), shown);
        // Backspace still deletes.
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The filter works on keys, so it has to let the editing keys through: one character is
        // gone and the rest is unchanged.
        QCOMPARE(edit->text(), shown.left(shown.size() - 1));
    }

    void leavingANameCapitalisesIt() {
        Window w;
        QVERIFY(w.show());
        QLineEdit* i = w.edit("_i");
        typeInto(w.edit("_f"), QStringLiteral("петров"));
        // This text reaches the field without key events, so only the handler for leaving the
        // field can correct it.
        i->setText(QStringLiteral("иВАН")); // pasted or filled from code: no key filter
        QTest::keyClick(w.edit("_f"), Qt::Key_Tab);
        QTRY_VERIFY(i->hasFocus());
        QTest::keyClick(i, Qt::Key_Tab);
        QTRY_VERIFY(!i->hasFocus());
        // Only the first letter is raised; the remaining capitals are kept as they were.
        QCOMPARE(i->text(), QStringLiteral("ИВАН"));
        QCOMPARE(text(w.d().person.firstName), QStringLiteral("ИВАН"));

        QLineEdit* o = w.edit("_o");
        o->setText(QStringLiteral("ivanovich"));
        o->setFocus();
        QTest::keyClick(o, Qt::Key_Tab);
        QTRY_VERIFY(!o->hasFocus());
        // Latin text set from code is neither translated nor capitalised on leaving. Translation
        // belongs to the keys alone.
        QCOMPARE(o->text(), QStringLiteral("ivanovich"));
    }

    void birthDateRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("Ошибка в дате рождения!!!");
        const QString old = QStringLiteral(
            "Дата рождения не может быть меньше текущей даты за вычетом 100 лет, измените ее.");
        // The limits are counted from today, so the rows stay on their side of the 100 years
        // whenever the test runs. Only digits are typed; the mask supplies the dots.
        const QString longAgo = YearsBefore(QDate::currentDate(), 101).toString(QStringLiteral("ddMMyyyy"));
        const QString hundred = YearsBefore(QDate::currentDate(), 100).toString(QStringLiteral("ddMMyyyy"));
        QTest::newRow("31 February") << "dr"
                                     << "31021990" << bad;
        // A date begun but not finished is an error, while the untouched field further down is
        // accepted.
        QTest::newRow("day and month only") << "dr"
                                            << "1203" << bad;
        QTest::newRow("101 years back") << "dr" << longAgo << old;
        // The boundary itself is allowed: the message comes only for a date earlier than 100 years
        // ago.
        QTest::newRow("exactly 100 years back") << "dr" << hundred << QString();
        // A date in the future passes without a message.
        QTest::newRow("future") << "dr"
                                << "01012090" << QString();
        QTest::newRow("untouched") << "dr"
                                   << "" << QString();
        QTest::newRow("relative, 30 April 31") << "dr2"
                                               << "31041980" << bad;
        QTest::newRow("relative, 101 years") << "dr2" << longAgo << old;
    }
    void birthDateRules() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Window w;
        QVERIFY(w.show());
        // The field dr2 lies among the relative's fields and could not take the focus while they
        // are hidden.
        QTest::mouseClick(w.get("RadioButton2"), Qt::LeftButton);
        QLineEdit* date = w.edit(qPrintable(field));
        date->setFocus();
        QTRY_VERIFY(date->hasFocus());
        // The digits have to fill the mask from its first position. For the untouched row nothing
        // is typed and only the Tab follows.
        date->setCursorPosition(0);
        QTest::keyClicks(date, typed);
        QTest::keyClick(date, Qt::Key_Tab);
        // An empty message stands for a date that is accepted: the focus moves on and no dialog is
        // shown.
        if (message.isEmpty()) {
            QTRY_VERIFY(!date->hasFocus());
            QVERIFY(w.dialogs.shown.empty());
            return;
        }
        // Exactly one message, although the focus leaves the field and returns to it.
        QCOMPARE(w.dialogs.texts(), QStringList{message});
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(w.dialogs.shown[0].icon, MessageIcon::Error);
        // The focus comes back to the field, the text as it was entered.
        QTRY_VERIFY(date->hasFocus());
        // The whole text is selected, so that the next digits replace the wrong date.
        QCOMPARE(date->selectedText(), date->displayText());
        QVERIFY(date->displayText().startsWith(typed.left(2)));
    }

    void drTurnsWhiteOnceADateIsEntered() {
        Window w;
        QVERIFY(w.show());
        QLineEdit* dr = w.edit("dr");
        // Light yellow marks a field still to be filled.
        QCOMPARE(dr->palette().color(QPalette::Base), QColor(255, 255, 128));
        dr->setFocus();
        dr->setCursorPosition(0);
        QTest::keyClicks(dr, QStringLiteral("14071972"));
        QTest::keyClick(dr, Qt::Key_Tab);
        QTRY_VERIFY(!dr->hasFocus());
        QCOMPARE(dr->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(text(w.d().person.birthDate), QStringLiteral("14.07.1972"));
    }

    // The declarant tabs from the patronymic into the birth date and types it straight away.
    void birthDateTypedAfterTab() {
        Window w;
        QVERIFY(w.show());
        // These are the Latin keys for "Иванович", typed as if the layout had not been switched.
        typeInto(w.edit("_o"), QStringLiteral("bdfyjdbx"));
        QTest::keyClick(w.edit("_o"), Qt::Key_Tab);
        QLineEdit* dr = w.edit("dr");
        QTRY_VERIFY(dr->hasFocus());
        // No cursor position is set here, unlike in birthDateRules: coming in by Tab must by
        // itself leave the cursor where the first digit belongs.
        QTest::keyClicks(dr, QStringLiteral("14071972"));
        QCOMPARE(dr->displayText(), QStringLiteral("14.07.1972"));
        QTest::keyClick(dr, Qt::Key_Tab);
        QTRY_VERIFY(w.edit("WorkPlace")->hasFocus());
        QCOMPARE(text(w.d().person.birthDate), QStringLiteral("14.07.1972"));
    }

    void addresseeVisibility() {
        Window w;
        QVERIFY(w.show());
        QWidget* edit = w.get("LabeledEdit1");
        QWidget* hint = w.get("Label6");
        QWidget* caption = w.get("Label29");
        // Clicks near the left edge, on the round indicator, so that the click counts however
        // short the caption is. A QVERIFY that fails in the lambda returns from the lambda only,
        // and the test goes on with the next line.
        const auto choose = [&](const char* name) {
            QTest::mouseClick(w.get(name), Qt::LeftButton, Qt::NoModifier, QPoint(6, 7));
            QVERIFY(w.get<QRadioButton>(name)->isChecked());
        };
        choose("RadioButton5");
        QVERIFY(!edit->isVisible());
        QVERIFY(!hint->isVisible());
        // The caption Label29 stays when the field and its hint go.
        QVERIFY(caption->isVisible());
        QCOMPARE(w.d().person.postType, PostType::Government);
        // Every other post has a receiving office, which is printed and required.
        choose("RadioButton8");
        QVERIFY(edit->isVisible());
        QVERIFY(hint->isVisible());
        choose("RadioButton5");
        QVERIFY(!edit->isVisible());
        choose("RadioButton7");
        QVERIFY(edit->isVisible());
        QVERIFY(hint->isVisible());
        QCOMPARE(w.d().person.postType, PostType::FederalCivilServant);
        choose("RadioButton4");
        // RadioButton4 sets the holder flag, and the field must stay visible after it.
        QVERIFY(w.d().person.holder);
        QVERIFY(edit->isVisible());
    }

    // Switching back to the declarant only hides the panel. The relative's fields and their values
    // in the declaration are kept, and aboutRelative alone says whether they apply.
    void relativePanelKeepsItsContents() {
        Window w;
        QVERIFY(w.show());
        QWidget* panel = w.get("Panel2");
        QTest::mouseClick(w.get("RadioButton2"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 7));
        QVERIFY(panel->isVisible());
        QVERIFY(w.d().person.aboutRelative);
        typeInto(w.edit("_f2"), QStringLiteral("петрова"));
        typeInto(w.edit("WorkPlace2"), QStringLiteral("Школа № 5"));
        QTest::mouseClick(w.get("RadioButton1"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 7));
        QVERIFY(!panel->isVisible());
        QVERIFY(!w.d().person.aboutRelative);
        QCOMPARE(w.edit("_f2")->text(), QStringLiteral("Петрова"));
        QCOMPARE(text(w.d().person.relSurname), QStringLiteral("Петрова"));
        QCOMPARE(text(w.d().person.relWorkPlace), QStringLiteral("Школа № 5"));
        QTest::mouseClick(w.get("RadioButton2"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 7));
        QCOMPARE(w.edit("_f2")->text(), QStringLiteral("Петрова"));
    }

    void charactersOutsideTheCodePageAreRefused() {
        Window w;
        QVERIFY(w.show());
        QLineEdit* work = w.edit("WorkPlace");
        // №, the angle quotes, the dash and € all exist in code page 1251, so this text is
        // accepted whole.
        typeInto(work, QStringLiteral("Отдел №1 «Юг» – €"));
        QCOMPARE(work->text(), QStringLiteral("Отдел №1 «Юг» – €"));
        // Neither of these characters has a place in the code page; both are refused, with no
        // question mark or other substitute put in.
        typeText(work, QStringLiteral("中∑"));
        QCOMPARE(work->text(), QStringLiteral("Отдел №1 «Юг» – €"));
        QCOMPARE(text(w.d().person.workPlace), QStringLiteral("Отдел №1 «Юг» – €"));
    }

    void amountsKeepDigitsAndComma_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The blank and the point are dropped, not read as separators, so "12 345.67" turns into
        // the seven digits 1234567. Only a comma separates the fraction.
        QTest::newRow("blank and point") << "Edit3"
                                         << "12 345.67"
                                         << "1234567";
        QTest::newRow("comma") << "Edit3"
                               << "12345,67"
                               << "12345,67";
        QTest::newRow("letters") << "Edit1"
                                 << "1a2б3"
                                 << "123";
        // The minus sign is dropped as well and the amount stays positive.
        QTest::newRow("minus") << "Edit6"
                               << "-500"
                               << "500";
    }
    void amountsKeepDigitsAndComma() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Window w;
        QVERIFY(w.show());
        w.clickTab(0);
        QLineEdit* edit = w.edit(qPrintable(field));
        typeInto(edit, typed);
        QCOMPARE(edit->text(), kept);
        // The number in the field's name gives the place in the array: "Edit3" yields 3, less one,
        // so amounts[2].
        const int index = field.mid(4).toInt() - 1;
        QCOMPARE(text(w.d().income.amounts[static_cast<size_t>(index)]), kept);
    }

    void mainIncomeColour() {
        Window w;
        QVERIFY(w.show());
        w.clickTab(0);
        // ColorFilled() belongs to TLayoutEdit. The cast is not checked at run time, so it holds
        // only while Edit1 is of that class.
        auto* edit1 = static_cast<TLayoutEdit*>(w.edit("Edit1"));
        QCOMPARE(edit1->palette().color(QPalette::Base), QColor(255, 255, 128));
        typeInto(edit1, QStringLiteral("5"));
        // The colour changes with the text itself, while the focus is still in the field, and
        // changes back when the last character is deleted.
        QCOMPARE(edit1->palette().color(QPalette::Base), edit1->ColorFilled());
        QTest::keyClick(edit1, Qt::Key_Backspace);
        QCOMPARE(edit1->palette().color(QPalette::Base), QColor(255, 255, 128));
    }

    void otherIncomeRows() {
        Window w;
        QVERIFY(w.show());
        w.clickTab(0);
        auto* add = w.get<QPushButton>("BitBtn1");
        QCOMPARE(w.form->otherIncomeRowCount(), 0);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.form->otherIncomeRowCount(), 1);
        TFrame1* first = w.form->otherIncomeRow(0);
        // Rows are named by their index, a0, a1 and so on; otherIncomeRowsInTheTabOrder tells them
        // apart by these names.
        QCOMPARE(first->objectName(), QStringLiteral("a0"));
        QTRY_VERIFY(first->le1()->hasFocus()); // the new row is ready for typing

        // Not both fields filled: the message, no row.
        typeText(first->le1(), QStringLiteral("Пенсия"));
        // The description is there but the amount is not, so the click must not add a row.
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.form->otherIncomeRowCount(), 1);
        QCOMPARE(w.dialogs.texts(),
                 QStringList{QStringLiteral(
                     "У вас не до конца заполнена предыдущая строка! Заполните сначало ее...")});
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(w.dialogs.shown[0].icon, MessageIcon::Information);
        QTRY_VERIFY(first->le2()->hasFocus()); // where the row wants filling

        typeInto(first->le2(), QStringLiteral("96 000.5"));
        // The same filter as in the main amounts: blank and point go, and "96 000.5" becomes
        // 960005.
        QCOMPARE(first->le2()->text(), QStringLiteral("960005"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.form->otherIncomeRowCount(), 2);
        TFrame1* second = w.form->otherIncomeRow(1);
        QCOMPARE(second->objectName(), QStringLiteral("a1"));
        // A new row is placed below the earlier ones.
        QVERIFY(second->y() > first->y());
        QCOMPARE(text(w.d().income.other[0].kind), QStringLiteral("Пенсия"));
        QCOMPARE(text(w.d().income.other[0].amount), QStringLiteral("960005"));

        // A description emptied after adding: the row stays, the section text leaves it out.
        first->le1()->clear();
        QCOMPARE(w.form->otherIncomeRowCount(), 2);
        // The declaration also keeps its entry for the emptied row, so rows and entries still
        // match by index.
        QCOMPARE(w.d().income.other.size(), size_t(2));
    }

    // Tab from the sixth amount goes through the other incomes' rows in their order to
    // "Добавить" and back by Shift+Tab: never to the window's first controls (where the next
    // Space ticked "Запретить автоматическое сохранение"), and the list box is no stop of its own.
    void otherIncomeRowsInTheTabOrder() {
        Window w;
        QVERIFY(w.show());
        w.clickTab(0);
        auto* add = w.get<QPushButton>("BitBtn1");
        // Each round fills both fields of its row, since the next click on the button adds nothing
        // otherwise.
        for (const char* kind : {"Пенсия", "Пособие"}) {
            QTest::mouseClick(add, Qt::LeftButton);
            TFrame1* row = w.form->otherIncomeRow(w.form->otherIncomeRowCount() - 1);
            QTRY_VERIFY(row->le1()->hasFocus());
            typeText(row->le1(), QString::fromUtf8(kind));
            typeInto(row->le2(), QStringLiteral("1000"));
        }
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.form->otherIncomeRowCount(), 3);
        typeInto(w.form->otherIncomeRow(2)->le1(), QStringLiteral("Рента"));
        typeInto(w.form->otherIncomeRow(2)->le2(), QStringLiteral("5"));
        // Starts from the last amount above the rows, with a focus reason that is not Tab, so that
        // the walk alone decides the path.
        w.edit("Edit6")->setFocus(Qt::MouseFocusReason);
        // Sends each Tab to whatever holds the focus at that moment and notes where it lands.
        // Every row has fields called le1 and le2, so the row's name is put in front: "a0/le1".
        const auto walk = [](Qt::KeyboardModifiers modifiers, int steps) {
            QStringList reached;
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                QApplication::processEvents();
                QWidget* f = QApplication::focusWidget();
                const QString parent = f->parentWidget() ? f->parentWidget()->objectName() : QString();
                reached << (parent.startsWith(QLatin1Char('a')) ? parent + QLatin1Char('/') : QString()) +
                               f->objectName();
            }
            return reached;
        };
        const QStringList forward{"a0/le1", "a0/le2", "a1/le1", "a1/le2", "a2/le1", "a2/le2", "BitBtn1"};
        // Seven steps: three rows of two fields, then the button.
        QCOMPARE(walk(Qt::NoModifier, 7), forward);
        QStringList back{"a2/le2", "a2/le1", "a1/le2", "a1/le1", "a0/le2", "a0/le1", "Edit6"};
        // The way back starts on the button, so the same number of steps ends on Edit6.
        QCOMPARE(walk(Qt::ShiftModifier, 7), back);
        QVERIFY(!w.get<QCheckBox>("cbDisableAutoSave")->isChecked());
    }

    // The list takes 101 entries, indexes 0 to 100. Every row is filled completely, so the refusal
    // at the end can come only from the limit and not from a half-filled row.
    void otherIncomeListHolds101Rows() {
        Window w;
        QVERIFY(w.show());
        w.clickTab(0);
        auto* add = w.get<QPushButton>("BitBtn1");
        for (int i = 0; i < 101; ++i) {
            QTest::mouseClick(add, Qt::LeftButton);
            // The row just added has index i; it is filled from code, which is quicker than typing
            // into 101 rows.
            w.form->otherIncomeRow(i)->le1()->setText(QStringLiteral("Доход %1").arg(i));
            w.form->otherIncomeRow(i)->le2()->setText(QStringLiteral("1"));
        }
        QCOMPARE(w.form->otherIncomeRowCount(), 101);
        QVERIFY(w.dialogs.shown.empty());
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.form->otherIncomeRowCount(), 101);
        QCOMPARE(w.d().income.other.size(), size_t(101));
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        // The message names the limit.
        QVERIFY(w.dialogs.shown[0].text.contains(QStringLiteral("101")));
    }

    void tabChangeSavesTheDatedFile() {
        Window w;
        QVERIFY(w.show());
        typeInto(w.edit("_f"), QStringLiteral("петров"));
        typeInto(w.edit("_i"), QStringLiteral("иван"));
        typeInto(w.edit("_o"), QStringLiteral("сергеевич"));
        // Typing alone writes no file; the change of tab does.
        QVERIFY(m_dir->entries().filter(QStringLiteral(".dkl")).isEmpty());
        w.clickTab(0);
        // With all three names given, the file is called by today's date and the names, joined by
        // underscores, in the capitalised form the fields show.
        const QString name = QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) +
                             QStringLiteral("_Петров_Иван_Сергеевич.dkl");
        QCOMPARE(m_dir->entries(), QStringList{name});
        // The file holds the declaration exactly as the window has it now, byte for byte.
        QCOMPARE(m_dir->read(name), SaveFileBytes(w.d()));

        // Setting the page from code saves nothing.
        QFile::remove(m_dir->path(name));
        w.tabs()->setActivePageIndex(3);
        QVERIFY(m_dir->entries().isEmpty());
    }

    void nothingSavedWhileSwitchedOff() {
        Window w;
        QVERIFY(w.show());
        QTest::mouseClick(w.get("cbDisableAutoSave"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        QVERIFY(w.d().disableAutoSave);
        // The setting holds the state of the check box that switches saving off: autosave=true is
        // written when saving is disabled.
        QCOMPARE(m_dir->read(QStringLiteral("settings.ini")).contains("autosave=true"), true);
        typeInto(w.edit("_f"), QStringLiteral("петров"));
        w.clickTab(0);
        w.clickTab(5);
        // Closing normally saves too, as closingKeepsWhatWasTyped shows; with the box ticked it
        // must not.
        w.form->close();
        // Two changes of tab and the closing have left only the settings, which are written
        // regardless of the box.
        QCOMPARE(m_dir->entries(), QStringList{QStringLiteral("settings.ini")});

        // And on again: the next change of tab saves.
        QTest::mouseClick(w.get("cbDisableAutoSave"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        QVERIFY(m_dir->read(QStringLiteral("settings.ini")).contains("autosave=false"));
    }

    void closingKeepsWhatWasTyped() {
        {
            // The inner block destroys the window before the file is read, so the surname can come
            // only from the disk.
            Window w;
            QVERIFY(w.show());
            typeInto(w.edit("_f"), QStringLiteral("петров"));
            // Only the surname is given, so the file gets the fixed name and not the dated one.
            w.form->close();
        }
        QVERIFY(QFile::exists(m_dir->path(QStringLiteral("deklaris.dkl"))));
        Declaration back;
        QVERIFY(LoadDeclaration(back, QStringLiteral("deklaris.dkl")));
        QCOMPARE(text(back.person.surname), QStringLiteral("Петров"));
    }

    // A table rule's message in a real message box, the window made active again (as a window
    // manager does) only once the rule has gone on to the cell it names: the keys typed then go
    // into that cell, not into the window's first control, the check box of the automatic save,
    // nor on with Tab into the fill date.
    void keysAfterATableMessageGoIntoTheCell_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("typedIn");  // the column typed into first
        QTest::addColumn<int>("editedIn"); // the column whose change raises the message
        // The message for column 5 sends the user back to column 4, where the first text was
        // typed.
        QTest::newRow("3: Вид и валюта счета") << 3 << 0 << 4 << 5;
        // Here the order is reversed: a change in column 1 leads back to column 2.
        QTest::newRow("5.1: Вид и сроки пользования") << 6 << 3 << 2 << 1;
    }
    void keysAfterATableMessageGoIntoTheCell() {
        QFETCH(int, page);
        QFETCH(int, table);
        QFETCH(int, typedIn);
        QFETCH(int, editedIn);
        Window w;
        // The sections' frames, and the grids in them, have to exist before the table can be
        // looked up.
        w.form->CreateFrames();
        // Without a recorder set, real modal boxes open, and these take the activation away from
        // the window as they do for a user.
        w.form->setDialogs(nullptr); // the window's own message boxes
        QVERIFY(w.show());
        // Kept for the end of the test: digits that went astray into the fill date would change
        // it.
        const QString fillDate = w.edit("DateEdit1")->text();
        w.clickTab(page);
        // Frames are numbered from one: table 0 is in "bank1", table 3 in "bank4".
        auto* grid =
            w.form->findChild<QWidget*>(QStringLiteral("bank%1").arg(table + 1))->findChild<TableGrid*>();
        const auto click = [grid](int column) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, column)).center());
        };
        click(typedIn);
        typeText(QStringLiteral("вклад"));
        click(editedIn);
        // Has to be in place before the key that raises the message, because a modal box would
        // otherwise hold up the test until someone closed it.
        BoxCloser boxes;
        typeText(QStringLiteral("1"));
        QTRY_COMPARE(boxes.texts.size(), 1);
        w.form->activateWindow();
        QTRY_VERIFY(w.form->isActiveWindow());
        // The focus may lie on the grid itself or on the editor open in one of its cells.
        QTRY_VERIFY(QApplication::focusWidget() == grid || grid->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, typedIn));
        // Space and Tab follow the text on purpose: in the wrong place Space would tick the check
        // box and Tab would carry the digits into another field. In the cell, Space is a character
        // and Tab leads to the next column.
        typeText(QStringLiteral("вклад рубли"));
        pressKey(Qt::Key_Space);
        pressKey(Qt::Key_Tab);
        typeText(QStringLiteral("12"));
        const SectionTable& t = w.d().tables[static_cast<size_t>(table)];
        // Row 0 of the grid's model is row 1 in GetCell. The text ends in the blank typed by the
        // Space key, and the earlier "вклад" has been replaced, not added to.
        QCOMPARE(text(t.GetCell(typedIn, 1)), QStringLiteral("вклад рубли "));
        QCOMPARE(text(t.GetCell(typedIn + 1, 1)), QStringLiteral("12"));
        // Filling the cells in answer to the message raises no second one.
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(!w.get<QCheckBox>("cbDisableAutoSave")->isChecked());
        QCOMPARE(w.edit("DateEdit1")->text(), fillDate);
    }

    // A section page by keyboard alone: Tab from the tab bar goes into the page's frame, through
    // the grid's cells and the entry fields in their order to the buttons under them.
    void tabWalksThroughTheFrame_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("walk");
        // Each list names the stops in order by object name, beginning with the grid and ending
        // with the last button of the page.
        QTest::newRow("2.1") << 1
                             << QStringList{"StringGrid1",  "ComboBox1",    "LabeledEdit1", "LabeledEdit2",
                                            "LabeledEdit3", "LabeledEdit4", "Button1",      "Button2"};
        QTest::newRow("3") << 3 << QStringList{"StringGrid1", "BitBtn1", "Button1"};
        QTest::newRow("4.1") << 4
                             << QStringList{"StringGrid1", "ComboBox1",  "eName",     "eAddress", "lePrice",
                                            "leCount",     "leUchastie", "leCapital", "BitBtn1",  "Button1"};
    }
    void tabWalksThroughTheFrame() {
        QFETCH(int, page);
        QFETCH(QStringList, walk);
        Window w;
        w.form->CreateFrames();
        QVERIFY(w.show());
        w.clickTab(page);
        // The click leaves the focus on the tabs, which is where the walk has to begin.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.tabs()));
        QStringList reached;
        // The limit of 30 steps ends the loop if the focus gets stuck; the comparison then shows
        // how far it came.
        for (int i = 0; i < 30 && reached.size() < walk.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            const QString name = QApplication::focusWidget()->objectName();
            if (reached.isEmpty() || reached.back() != name) // the grid keeps the focus from cell to cell
                reached << name;
        }
        QCOMPARE(reached, walk);
        // The last stop also lies on this page; names such as Button1 occur on several pages and
        // would not prove it.
        QVERIFY(w.tabs()->page(page)->isAncestorOf(QApplication::focusWidget()));
    }

    // Entries of section 2.1 loaded from a save file (as read from barcodes) show their area as
    // given, a whole number with its fraction, and an area not given as nothing.
    void loadedAreaShownAsGiven() {
        Declaration saved;
        // The last of the four values is the area: first none, then a whole number, then one with
        // a fraction.
        saved.realEstate.AddStoredEntry(
            2, {cp1251::lit("Квартира"), cp1251::lit("индивидуальная"), cp1251::lit("Тверь"), ""});
        saved.realEstate.AddStoredEntry(
            3, {cp1251::lit("Дача"), cp1251::lit("долевая"), cp1251::lit("Клин"), "45"});
        saved.realEstate.AddStoredEntry(
            0, {cp1251::lit("Участок"), cp1251::lit("долевая"), cp1251::lit("Клин"), "600,5"});
        QVERIFY(m_dir->write(QStringLiteral("areas.dkl"), SaveFileBytes(saved)));
        Window w;
        w.form->CreateFrames();
        QVERIFY(w.show());
        QVERIFY(w.form->LoadDeclarationFile(m_dir->path(QStringLiteral("areas.dkl"))));
        w.clickTab(1);
        auto* grid = w.form->findChild<THouseFrame*>(QStringLiteral("land"))->findChild<QTableView*>();
        QVERIFY(grid->isVisible());
        // Collected by the text of column 1, with the area from column 4, so the order of the rows
        // does not matter.
        QMap<QString, QString> areas;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            areas[grid->model()->index(r, 1).data().toString()] =
                grid->model()->index(r, 4).data().toString();
        // The default "?" separates a row that is missing from a row whose area is empty; without
        // it both would give an empty string.
        QCOMPARE(areas.value(QStringLiteral("Квартира"), QStringLiteral("?")), QString());
        // A whole number is shown with two decimals, while "600,5" keeps the single one it was
        // given.
        QCOMPARE(areas.value(QStringLiteral("Дача")), QStringLiteral("45,00"));
        QCOMPARE(areas.value(QStringLiteral("Участок")), QStringLiteral("600,5"));
    }

    void hiddenButtons() {
        Window w;
        QVERIFY(w.show());
        typeInto(w.edit("_f"), QStringLiteral("петров"));
        // Button4 "Сбросить данные": the fixed file; Button5 "Загрузить данные" reads it back.
        w.get<QPushButton>("Button4")->click();
        // Button4 is hidden, but click() works on it all the same, without a place on the screen
        // to aim at.
        QVERIFY(QFile::exists(m_dir->path(QStringLiteral("deklaris.dkl"))));
        w.edit("_f")->clear();
        w.get<QPushButton>("Button5")->click();
        // The field had been cleared, so the surname can only have come back from the file.
        QCOMPARE(w.edit("_f")->text(), QStringLiteral("Петров"));

        // The next-item buttons go round the tabs and save.
        QFile::remove(m_dir->path(QStringLiteral("deklaris.dkl")));
        w.get<QPushButton>("BitBtn11")->click();
        // From the last tab, index 8, the step goes round to index 0.
        QCOMPARE(w.tabs()->activePageIndex(), 0);
        // The file was removed just before, so the button itself has saved it anew.
        QVERIFY(QFile::exists(m_dir->path(QStringLiteral("deklaris.dkl"))));
        w.get<QPushButton>("BitBtn2")->click();
        QCOMPARE(w.tabs()->activePageIndex(), 1);
    }

private:
    // Held by pointer so that its lifetime follows initTestCase and cleanupTestCase, not that of
    // the test object.
    std::unique_ptr<TestDirectory> m_dir;
};

// Widgets, focus and key events need a full QApplication, which this macro creates.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
