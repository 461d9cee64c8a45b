// The layout-switching entry field: its properties as a form file sets them, its colour
// following the text, the leaving sequence (exit rule, number check, first letter upper case)
// driven by typing, Tab and clicks, and the switch through the installed layouts.

#include "controls/KeyboardLayout.h"
#include "controls/LayoutEdit.h"
#include "tests/controls/EntryWindow.h"
#include "tests/model/RecordingDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>

namespace {

const QColor kLightYellow(255, 255, 128); // the forms' 8454143
const QColor kLightRed(255, 187, 187);

QColor baseColor(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

// Installed layouts of a test: a list, the active one, what the loop did with them.
class FakeLayouts : public KeyboardLayouts {
public:
    FakeLayouts(QStringList names, int activeIndex, bool nameReadable = true)
        : installed(std::move(names)), active(activeIndex), readable(nameReadable) {}
    QString activeLayoutName() override {
        ++reads;
        return readable ? installed.at(active) : QString();
    }
    void switchToNext() override {
        ++switches;
        active = (active + 1) % installed.size();
    }
    QStringList installed;
    int active;
    bool readable;
    int reads = 0;
    int switches = 0;
};

// Message boxes as the desktop shows them, without waiting for a user: each message opens a
// window of its own, which takes the activation from the field's window until it closes and
// the window manager gives the activation back.
class WindowDialogs : public RecordingDialogs {
public:
    void message(const QString& caption, const QString& text, MessageIcon icon) override {
        RecordingDialogs::message(caption, text, icon);
        QWidget* previous = QApplication::activeWindow();
        {
            QWidget box;
            box.resize(200, 80);
            box.show();
            box.activateWindow();
            activated = QTest::qWaitForWindowActive(&box) && activated;
        }
        if (previous) {
            previous->activateWindow();
            activated = QTest::qWaitForWindowActive(previous) && activated;
        }
    }
    bool activated = true;
};

} // namespace

class TestLayoutEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    // A form file sets the six properties by name.
    void propertiesByName() {
        TLayoutEdit edit;
        QCOMPARE(edit.property("LayoutKeyboard").toString(), QStringLiteral("00000419"));
        QCOMPARE(edit.property("FirstUpperCase").toBool(), true);
        QCOMPARE(edit.property("ColorEmpty").value<QColor>(), kLightRed);
        QCOMPARE(edit.property("ColorFilled").value<QColor>(), QLineEdit().palette().color(QPalette::Base));
        QCOMPARE(edit.property("NumbersOnly").toBool(), false);
        QCOMPARE(edit.property("Number").toInt(), 0);
        QCOMPARE(baseColor(&edit), kLightRed);

        QVERIFY(edit.setProperty("LayoutKeyboard", QStringLiteral("00000409")));
        QVERIFY(edit.setProperty("FirstUpperCase", false));
        QVERIFY(edit.setProperty("ColorEmpty", kLightYellow));
        QVERIFY(edit.setProperty("ColorFilled", QColor(Qt::white)));
        QVERIFY(edit.setProperty("NumbersOnly", true));
        QVERIFY(edit.setProperty("Number", 12));
        QCOMPARE(edit.LayoutKeyboard(), QStringLiteral("00000409"));
        QCOMPARE(edit.FirstUpperCase(), false);
        QCOMPARE(edit.ColorEmpty(), kLightYellow);
        QCOMPARE(edit.ColorFilled(), QColor(Qt::white));
        QCOMPARE(edit.NumbersOnly(), true);
        QCOMPARE(edit.Number(), 12);
        QCOMPARE(baseColor(&edit), kLightYellow); // written ColorEmpty shows at once
    }

    // Typed or set from code, the text decides the colour; the painted field shows it.
    void colourFollowsTheText() {
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        const QColor filled = w.field->ColorFilled();
        w.field->setColorEmpty(kLightYellow);
        QCOMPARE(baseColor(w.field), kLightYellow);

        QTest::mouseClick(w.field, Qt::LeftButton);
        QTest::keyClicks(w.field, "a");
        QCOMPARE(baseColor(w.field), filled);
        QTest::keyClick(w.field, Qt::Key_Backspace);
        QCOMPARE(baseColor(w.field), kLightYellow);

        w.field->setText(QStringLiteral("Москва"));
        QCOMPARE(baseColor(w.field), filled);
        w.field->setColorFilled(QColor(Qt::cyan));
        QCOMPARE(baseColor(w.field), QColor(Qt::cyan));
        w.field->clear();
        QCOMPARE(baseColor(w.field), kLightYellow);

        // What the style paints inside the frame, right of any text.
        const QImage empty = w.field->grab().toImage();
        QCOMPARE(empty.pixelColor(empty.width() - 8, empty.height() / 2), kLightYellow);
        w.field->setText(QStringLiteral("1"));
        const QImage full = w.field->grab().toImage();
        QCOMPARE(full.pixelColor(full.width() - 8, full.height() / 2), QColor(Qt::cyan));
    }

    void firstUpperCase_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("Cyrillic") << true << "иВАНОВ"
                                  << "Иванов";
        QTest::newRow("Latin") << true << "pETROV"
                               << "Petrov";
        QTest::newRow("digits first") << true << "1-Я ЛИНИЯ"
                                      << "1-я линия";
        QTest::newRow("one letter") << true << "ё"
                                    << "Ё";
        QTest::newRow("off") << false << "иВАНОВ"
                             << "иВАНОВ";
    }
    void firstUpperCase() {
        QFETCH(bool, on);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        w.field->setFirstUpperCase(on);
        w.typeAndLeave(typed);
        QCOMPARE(w.field->text(), left);
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.field->selectedText(), left);
        QVERIFY(w.field->isModified());
        QVERIFY(w.dialogs.shown.empty());
    }

    // The window's exit rule sees the typed text; what it writes is tidied after it.
    void exitRuleRunsFirst() {
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        QStringList seen;
        connect(w.field, &TLayoutEdit::exited, w.field, [&] {
            seen << w.field->text();
            if (w.field->text() == QStringLiteral("сМИРНОВ"))
                w.field->setText(QStringLiteral("пЕТРОВ"));
        });
        w.typeAndLeave(QStringLiteral("иВАНОВ"));
        QCOMPARE(seen, QStringList{QStringLiteral("иВАНОВ")});
        QCOMPARE(w.field->text(), QStringLiteral("Иванов"));

        w.field->clear();
        w.typeAndLeave(QStringLiteral("сМИРНОВ"));
        QCOMPARE(seen.last(), QStringLiteral("сМИРНОВ"));
        QCOMPARE(w.field->text(), QStringLiteral("Петров"));
        QCOMPARE(seen.size(), 2);
    }

    // An exit rule that empties the field leaves it in the empty colour.
    void colourAfterTheExitRule() {
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        connect(w.field, &TLayoutEdit::exited, w.field, [&] {
            const QSignalBlocker quiet(w.field); // a text change the colour does not see
            w.field->setText(QString());
        });
        w.typeAndLeave(QStringLiteral("x"));
        QCOMPARE(baseColor(w.field), w.field->ColorEmpty());
    }

    void numbersOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("number");
        QTest::newRow("0") << "0"
                           << "Неверное число: 0 - должно быть положительным" << 0;
        QTest::newRow("negative") << "-3"
                                  << "Неверное число: -3 - должно быть положительным" << -3;
        QTest::newRow("12a") << "12a"
                             << "Неверное число: 12a" << 5;
        QTest::newRow("beyond an integer") << "99999999999"
                                           << "Неверное число: 99999999999" << 5;
        QTest::newRow("7") << "7"
                           << "" << 7;
        QTest::newRow("empty") << ""
                               << "" << 5;
    }
    void numbersOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, number);
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        w.field->setNumbersOnly(true);
        w.field->setNumber(5);
        w.typeAndLeave(typed);
        QCOMPARE(w.field->Number(), number);
        if (message.isEmpty()) {
            QVERIFY(w.dialogs.shown.empty());
            QVERIFY(w.next->hasFocus());
            return;
        }
        QCOMPARE(w.dialogs.texts(), QStringList{message});
        QCOMPARE(w.dialogs.shown.front().caption, QStringLiteral("Ошибка"));
        QCOMPARE(w.dialogs.shown.front().icon, MessageIcon::Warning);
        QTRY_VERIFY(w.field->hasFocus());
        QCOMPARE(w.field->selectedText(), typed);
        QCOMPARE(w.field->text(), typed);
    }

    // Two fields with wrong numbers: the focus goes back to the one left, passing through the
    // other without its check, and stays there.
    void twoWrongFieldsDoNotTakeTurns() {
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        w.field->setNumbersOnly(true);
        w.field->setFirstUpperCase(false);
        w.next->setNumbersOnly(true);
        w.next->setText(QStringLiteral("b"));
        w.typeAndLeave(QStringLiteral("a"));
        QTRY_VERIFY(w.field->hasFocus());
        QTest::qWait(50);
        QCOMPARE(w.dialogs.texts(), QStringList{QStringLiteral("Неверное число: a")});
        QVERIFY(w.field->hasFocus());

        QTest::mouseClick(w.next, Qt::LeftButton);
        QTRY_COMPARE(w.dialogs.shown.size(), size_t(2));
        QTRY_VERIFY(w.field->hasFocus());
        QTest::qWait(50);
        QCOMPARE(w.dialogs.texts(),
                 (QStringList{QStringLiteral("Неверное число: a"), QStringLiteral("Неверное число: a")}));

        // Put right, the field lets the focus go; the other checks its own text.
        w.field->setText(QStringLiteral("3"));
        QTest::keyClick(w.field, Qt::Key_Tab);
        QTest::keyClick(w.next, Qt::Key_Tab);
        QTRY_COMPARE(w.dialogs.shown.size(), size_t(3));
        QCOMPARE(w.dialogs.texts().last(), QStringLiteral("Неверное число: b"));
        QTRY_VERIFY(w.next->hasFocus());
    }

    // A message box of the field's own takes the activation from the window: the field the
    // user moved to loses the focus and gets it back, and nobody's check runs again.
    void ownMessageBoxRunsNothingTwice() {
        WindowDialogs boxes;
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        w.field->setDialogs(&boxes);
        w.next->setDialogs(&boxes);
        w.field->setNumbersOnly(true);
        w.next->setNumbersOnly(true);
        w.next->setText(QStringLiteral("b"));
        int exits = 0;
        connect(w.field, &TLayoutEdit::exited, w.field, [&] { ++exits; });
        w.typeAndLeave(QStringLiteral("a"));
        QVERIFY(boxes.activated);
        QTRY_VERIFY(QApplication::activeWindow() == &w.window);
        QTRY_VERIFY(w.field->hasFocus());
        QTest::qWait(50);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Неверное число: a")});
        QCOMPARE(exits, 1);
    }

    // Another window taking the activation is no leaving of the field.
    void deactivatedWindowIsNoExit() {
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        w.field->setNumbersOnly(true);
        int exits = 0;
        connect(w.field, &TLayoutEdit::exited, w.field, [&] { ++exits; });
        QTest::mouseClick(w.field, Qt::LeftButton);
        TypeText(w.field, QStringLiteral("иВАН"));

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTRY_VERIFY(w.field->hasFocus());
        QCOMPARE(exits, 0);
        QVERIFY(w.dialogs.shown.empty());
        QCOMPARE(w.field->text(), QStringLiteral("иВАН"));
    }

    void layoutLoop_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("switches");
        QTest::addColumn<int>("endsOn");
        const QStringList usRu{"00000409", "00000419"};
        QTest::newRow("next one") << usRu << 0 << true << 1 << 1;
        QTest::newRow("already active") << usRu << 1 << true << 0 << 1;
        QTest::newRow("around the end")
            << QStringList{"00000419", "00000407", "00000409"} << 1 << true << 2 << 0;
        QTest::newRow("one installed layout, not the named one")
            << QStringList{"00000409"} << 0 << true << 10 << 0;
        QTest::newRow("named layout not installed")
            << QStringList{"00000409", "00000407"} << 0 << true << 10 << 0;
        QTest::newRow("unreadable") << usRu << 0 << false << 0 << 0;
    }
    void layoutLoop() {
        QFETCH(QStringList, installed);
        QFETCH(int, active);
        QFETCH(bool, readable);
        QFETCH(int, switches);
        QFETCH(int, endsOn);
        FakeLayouts layouts(installed, active, readable);
        ActivateKeyboardLayoutByName(QStringLiteral("00000419"), layouts);
        QCOMPARE(layouts.switches, switches);
        QCOMPARE(layouts.active, endsOn);
        QVERIFY(layouts.reads <= 10);
    }

    // Offscreen there is no keyboard of this program's to switch, even where an X server is
    // reachable.
    void offscreenLayoutsDoNothing() {
        QCOMPARE(SystemKeyboardLayouts().activeLayoutName(), QString());
        SystemKeyboardLayouts().switchToNext();
        EntryWindow<TLayoutEdit> w;
        QVERIFY(w.active());
        QTest::mouseClick(w.field, Qt::LeftButton);
        QVERIFY(w.field->hasFocus());
    }

    void xkbSymbols_data() {
        QTest::addColumn<QString>("symbols");
        QTest::addColumn<QStringList>("layouts");
        QTest::newRow("one") << "pc+us+inet(evdev)" << QStringList{"us"};
        QTest::newRow("two") << "pc+us+ru:2+inet(evdev)" << QStringList{"us", "ru"};
        QTest::newRow("variants and options")
            << "pc+de(nodeadkeys)+ru:2+ua(winkeys):3+inet(evdev)+group(alt_shift_toggle)+ctrl(nocaps)"
            << QStringList{"de", "ru", "ua"};
        QTest::newRow("first layout after option files")
            << "pc+ru+inet(evdev)+level3(ralt_switch)" << QStringList{"ru"};
        QTest::newRow("vendor layout")
            << "macintosh_vndr/apple(alukbd)+macintosh_vndr/us+ru:2" << QStringList{"us", "ru"};
        QTest::newRow("group without a name") << "pc+us+kz:3" << QStringList{"us", "", "kz"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void xkbSymbols() {
        QFETCH(QString, symbols);
        QFETCH(QStringList, layouts);
        QCOMPARE(LayoutsOfXkbSymbols(symbols), layouts);
    }

    void layoutIdentifiers() {
        QCOMPARE(LayoutIdentifierOfXkbLayout("ru"), QStringLiteral("00000419"));
        QCOMPARE(LayoutIdentifierOfXkbLayout("us"), QStringLiteral("00000409"));
        QCOMPARE(LayoutIdentifierOfXkbLayout("ua"), QStringLiteral("00000422"));
        QCOMPARE(LayoutIdentifierOfXkbLayout("fr"), QStringLiteral("0000040C"));
        QCOMPARE(LayoutIdentifierOfXkbLayout("epo"), QStringLiteral("epo"));
    }
};

QTEST_MAIN(TestLayoutEdit)
#include "TestLayoutEdit.moc"
