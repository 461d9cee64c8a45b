// deklaris's command line and the folder it works in: the file's folder, the documents folder's
// "Декларис" for a start from the menu (created once, named by the desktop's user-dirs.dirs),
// the current directory otherwise.

#include "app/desktop/DesktopStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// HOME and XDG_CONFIG_HOME pointed at a folder of the test's own for as long as it lives, and
// the current directory put back.
class FakeHome {
public:
    // Saves the three things it is about to change before changing any of them. XDG_CONFIG_HOME is
    // unset so that user-dirs.dirs is looked for under the fake HOME, in .config. An empty
    // `userDirs` writes no file at all, which is the case of a desktop without one.
    explicit FakeHome(const QByteArray& userDirs = {}) {
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_oldCwd = QDir::currentPath();
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        if (!userDirs.isEmpty()) {
            QDir(m_home.path()).mkpath(QStringLiteral(".config"));
            QFile f(m_home.filePath(QStringLiteral(".config/user-dirs.dirs")));
            if (f.open(QIODevice::WriteOnly))
                f.write(userDirs);
        }
    }
    // Leaves the fake home first: the body runs before m_home is destroyed, so the process no
    // longer stands in the folder when it is removed. A null m_oldConfig means the variable was
    // not set, which is different from set and empty, so it is unset again.
    ~FakeHome() {
        QDir::setCurrent(m_oldCwd);
        qputenv("HOME", m_oldHome);
        if (m_oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    QString path(const QString& name = {}) const {
        return name.isEmpty() ? m_home.path() : m_home.filePath(name);
    }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome, m_oldConfig;
    QString m_oldCwd;
};

// The canonical path has symbolic links resolved. The expected side of each comparison is made
// canonical too, since a temporary folder may be reached through a link.
QString current() {
    return QDir::current().canonicalPath();
}

} // namespace

// Two halves: the parsing of arguments, tested by tables without touching the disk, and
// EnterWorkingFolder, which changes the process's current directory. The tests of the second half
// hold a FakeHome, so neither the real documents folder nor the directory of the next test is
// affected.
class TestDesktopStart : public QObject {
    Q_OBJECT

private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("file"); // relative to the current directory
        QTest::addColumn<QString>("error");
        // The enumerators go through the table as int, and are cast back to int on the other side
        // of each comparison.
        const int run = int(DesktopStart::Action::Run), help = int(DesktopStart::Action::Help),
                  version = int(DesktopStart::Action::Version), usage = int(DesktopStart::Action::UsageError);
        QTest::newRow("nothing") << QStringList{} << run << false << QString() << QString();
        QTest::newRow("a file") << QStringList{"e.dkl"} << run << false << "e.dkl" << QString();
        QTest::newRow("from the menu") << QStringList{"--menu"} << run << true << QString() << QString();
        QTest::newRow("from the menu with a file")
            << QStringList{"--menu", "a/e.dkl"} << run << true << "a/e.dkl" << QString();
        // After "--" nothing is an option any more, so "--menu" is the file and fromMenu stays
        // false.
        QTest::newRow("a file named like an option")
            << QStringList{"--", "--menu"} << run << false << "--menu" << QString();
        QTest::newRow("help") << QStringList{"--help"} << help << false << QString() << QString();
        // Help wins over the file beside it; the file column stays empty because it is not
        // compared for this action.
        QTest::newRow("short help") << QStringList{"-h", "e.dkl"} << help << false << QString() << QString();
        QTest::newRow("version") << QStringList{"--version"} << version << false << QString() << QString();
        QTest::newRow("unknown option") << QStringList{"--frobnicate", "e.dkl"} << usage << false << QString()
                                        << QStringLiteral("неизвестный параметр --frobnicate");
        QTest::newRow("two files") << QStringList{"a.dkl", "b.dkl"} << usage << false << QString()
                                   << QStringLiteral(
                                          "лишний аргумент \"b.dkl\": открывается один файл сохранения");
        QTest::newRow("a value to a switch") << QStringList{"--menu=yes"} << usage << false << QString()
                                             << QStringLiteral("параметры не принимают значений");
    }
    void arguments() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(bool, fromMenu);
        QFETCH(QString, file);
        QFETCH(QString, error);
        const DesktopStart start = ParseDesktopArguments(args);
        QCOMPARE(int(start.action), action);
        QCOMPARE(start.error, error);
        // The rows for help, version and usage errors carry only placeholders in fromMenu and
        // file, so the comparison ends here for them. The error text has been compared for every
        // row by now.
        if (start.action != DesktopStart::Action::Run)
            return;
        QCOMPARE(start.fromMenu, fromMenu);
        // A relative name is made absolute while parsing, before EnterWorkingFolder moves the
        // current directory: "a/e.dkl" becomes the current directory plus "/a/e.dkl". No file has
        // to stay an empty string, not turn into the path of a folder.
        QCOMPARE(start.file, file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file));
        // The early look for help and version must agree with the full parser: whatever parses as
        // Run is not taken for either.
        QCOMPARE(int(HelpOrVersionAsked(args)), int(DesktopStart::Action::Run));
    }

    void helpAndVersionAreSeenFirst_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("asked");
        // Qt's own "-platform offscreen" comes first, and the early look has to go past it.
        QTest::newRow("help among Qt's options")
            << QStringList{"-platform", "offscreen", "--help"} << int(DesktopStart::Action::Help);
        QTest::newRow("version") << QStringList{"-v"} << int(DesktopStart::Action::Version);
        // Help is the answer though the version is asked for first.
        QTest::newRow("both") << QStringList{"--version", "-h"} << int(DesktopStart::Action::Help);
        QTest::newRow("a file") << QStringList{"e.dkl"} << int(DesktopStart::Action::Run);
        QTest::newRow("a file called --help")
            << QStringList{"--", "--help"} << int(DesktopStart::Action::Run);
    }
    void helpAndVersionAreSeenFirst() {
        QFETCH(QStringList, args);
        QFETCH(int, asked);
        QCOMPARE(int(HelpOrVersionAsked(args)), asked);
    }

    void helpIsRussian() {
        const QString help = DesktopHelpText();
        QVERIFY(help.contains(QStringLiteral("Использование: deklaris [--menu] [ФАЙЛ.dkl]")));
        // Without its first letter the word matches both "Usage" and "usage".
        QVERIFY(!help.contains(QStringLiteral("sage")));
        QVERIFY(DesktopVersionText().contains(QStringLiteral("1.07 B")));
    }

    void terminalStartKeepsTheDirectory() {
        FakeHome home;
        QTemporaryDir here;
        QVERIFY(QDir::setCurrent(here.path()));
        QString error;
        QVERIFY(EnterWorkingFolder(ParseDesktopArguments({}), &error));
        QCOMPARE(current(), QDir(here.path()).canonicalPath());
        // Neither a file nor --menu was given, so no documents folder may appear in the home.
        QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void fileStartEntersTheFilesFolder() {
        FakeHome home;
        QTemporaryDir here, there;
        QVERIFY(QDir::setCurrent(here.path()));
        // Even from the menu: the file's folder is where its declaration lives.
        const DesktopStart start = ParseDesktopArguments(
            {QStringLiteral("--menu"), QDir(there.path()).filePath(QStringLiteral("e.dkl"))});
        QString error;
        QVERIFY2(EnterWorkingFolder(start, &error), qPrintable(error));
        QCOMPARE(current(), QDir(there.path()).canonicalPath());
        // The file's folder takes precedence over --menu, and the menu's folder is not even
        // created on the way.
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Documents"))));
    }

    void menuStartMakesItsFolder_data() {
        QTest::addColumn<QByteArray>("userDirs");
        QTest::addColumn<QString>("documents");
        // With nothing to read, the folder's name falls back to "Documents".
        QTest::newRow("no user-dirs.dirs") << QByteArray() << "Documents";
        QTest::newRow("a Russian desktop")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\nXDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n")
            << QStringLiteral("Документы");
    }
    void menuStartMakesItsFolder() {
        QFETCH(QByteArray, userDirs);
        QFETCH(QString, documents);
        FakeHome home(userDirs);
        // Starts from somewhere other than the expected folder, so that a call that changes
        // nothing is noticed.
        QVERIFY(QDir::setCurrent(home.path()));
        const QString folder = home.path(documents + QStringLiteral("/Декларис"));
        QCOMPARE(MenuWorkingFolder(), folder);
        QString error;
        QVERIFY2(EnterWorkingFolder(ParseDesktopArguments({QStringLiteral("--menu")}), &error),
                 qPrintable(error));
        QCOMPARE(current(), QDir(folder).canonicalPath());
        // The second start finds it.
        QVERIFY(QDir::setCurrent(home.path()));
        QVERIFY(EnterWorkingFolder(ParseDesktopArguments({QStringLiteral("--menu")}), &error));
        QCOMPARE(current(), QDir(folder).canonicalPath());
    }

    void menuFolderThatCannotBeMade() {
        // The documents folder named by the desktop is a file: nothing can be made in it.
        FakeHome home("XDG_DOCUMENTS_DIR=\"$HOME/papers\"\n");
        QFile blocker(home.path(QStringLiteral("papers")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(QDir::setCurrent(home.path()));
        QString error;
        // False does not mean the program stops: the current directory stays as it was, and the
        // message says so.
        QVERIFY(!EnterWorkingFolder(ParseDesktopArguments({QStringLiteral("--menu")}), &error));
        // Only the beginning and the end of the message are compared; what stands between them is
        // left open.
        QVERIFY2(error.startsWith(
                     QStringLiteral("Не удалось создать папку \"%1\"")
                         .arg(QDir::toNativeSeparators(home.path(QStringLiteral("papers/Декларис"))))),
                 qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("; программа работает в папке \"%1\".")
                                    .arg(QDir::toNativeSeparators(QDir::currentPath()))),
                 qPrintable(error));
        QCOMPARE(current(), QDir(home.path()).canonicalPath());
    }
};

// No widget is used, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestDesktopStart)
#include "TestDesktopStart.moc"
