// The keyboard layouts of an X server: switching to the Russian layout through the XKB groups,
// and a field that switches to it when it receives the focus. Runs under an X server of its
// own (xvfb-run), whose layouts it sets with setxkbmap; the server's group state, read here
// directly with its group names, is the oracle.

#include "controls/KeyboardLayout.h"
#include "controls/LayoutEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>

#include <X11/XKBlib.h>

namespace {

// The name the X server gives the active group ("Russian"), through a connection of the test.
QString activeGroupName() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    QString name;
    XkbStateRec state{};
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (XkbGetState(display, XkbUseCoreKbd, &state) == Success &&
        XkbGetNames(display, XkbGroupNamesMask, keyboard) == Success && keyboard->names &&
        keyboard->names->groups[state.group] != None) {
        char* atom = XGetAtomName(display, keyboard->names->groups[state.group]);
        name = QString::fromUtf8(atom);
        XFree(atom);
    }
    XkbFreeKeyboard(keyboard, 0, True);
    XCloseDisplay(display);
    return name;
}

bool setLayouts(const QString& layouts) {
    return QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts}) == 0;
}

// The session's layouts, counted.
class CountingLayouts : public KeyboardLayouts {
public:
    QString activeLayoutName() override { return SystemKeyboardLayouts().activeLayoutName(); }
    void switchToNext() override {
        ++switches;
        SystemKeyboardLayouts().switchToNext();
    }
    int switches = 0;
};

} // namespace

class TestKeyboardLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QFAIL("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    }
    void init() {
        QVERIFY(setLayouts(QStringLiteral("us,ru")));
        ActivateKeyboardLayoutByName(QStringLiteral("00000409"));
        QCOMPARE(activeGroupName(), QStringLiteral("English (US)"));
    }
    void cleanupTestCase() { setLayouts(QStringLiteral("us,ru")); }

    void russianByName() {
        QCOMPARE(SystemKeyboardLayouts().activeLayoutName(), QStringLiteral("00000409"));
        CountingLayouts layouts;
        ActivateKeyboardLayoutByName(QStringLiteral("00000419"), layouts);
        QCOMPARE(layouts.switches, 1);
        QCOMPARE(activeGroupName(), QStringLiteral("Russian"));
        QCOMPARE(SystemKeyboardLayouts().activeLayoutName(), QStringLiteral("00000419"));
        // Asked again, it is there already.
        ActivateKeyboardLayoutByName(QStringLiteral("00000419"), layouts);
        QCOMPARE(layouts.switches, 1);
    }

    // From the last group the next one is the first.
    void switchesAround() {
        QVERIFY(setLayouts(QStringLiteral("de,ru,ua")));
        ActivateKeyboardLayoutByName(QStringLiteral("00000422"));
        QCOMPARE(activeGroupName(), QStringLiteral("Ukrainian"));
        CountingLayouts layouts;
        ActivateKeyboardLayoutByName(QStringLiteral("00000419"), layouts);
        QCOMPARE(layouts.switches, 2);
        QCOMPARE(activeGroupName(), QStringLiteral("Russian"));
    }

    void fieldSwitchesOnFocus() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* plain = new QLineEdit(&window);
        auto* field = new TLayoutEdit(&window);
        layout->addWidget(plain);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::mouseClick(plain, Qt::LeftButton);
        QTRY_VERIFY(plain->hasFocus());
        QCOMPARE(activeGroupName(), QStringLiteral("English (US)"));
        QTest::mouseClick(field, Qt::LeftButton);
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(activeGroupName(), QStringLiteral("Russian"));

        // Tab into it from a field that the user had switched to English.
        QTest::keyClick(field, Qt::Key_Backtab);
        QTRY_VERIFY(plain->hasFocus());
        ActivateKeyboardLayoutByName(QStringLiteral("00000409"));
        QTest::keyClick(plain, Qt::Key_Tab);
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(activeGroupName(), QStringLiteral("Russian"));
    }

    // With the US layout only, the loop switches ten times to no avail and ends on it.
    void oneLayoutOnly() {
        QVERIFY(setLayouts(QStringLiteral("us")));
        CountingLayouts layouts;
        ActivateKeyboardLayoutByName(QStringLiteral("00000419"), layouts);
        QCOMPARE(layouts.switches, 10);
        QCOMPARE(activeGroupName(), QStringLiteral("English (US)"));
        QCOMPARE(SystemKeyboardLayouts().activeLayoutName(), QStringLiteral("00000409"));
    }
};

QTEST_MAIN(TestKeyboardLayout)
#include "TestKeyboardLayout.moc"
