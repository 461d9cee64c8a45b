// deklaris started with a save file (as a file manager starts it for a double-clicked .dkl):
// the window works in the file's folder and shows the file without asking; and the program's
// own command line: --help and --version answered without a display or a file written, wrong
// arguments refused before any window.

#include "tests/cli/CliRunner.h"
#include "tests/mainwindow/WindowFixture.h"

#include "app/desktop/DesktopStart.h"
#include "app/desktop/Startup.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>

namespace {

QStringList entries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool saveSample(const QString& folder, const QString& name) {
    return runCli({QStringLiteral("save"), QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"), name}, folder)
               .status == 0;
}

struct Run {
    int status = -1;
    QString out, err;
};

// The desktop program in a folder of its own with a home of its own; without a display unless
// the environment given has one.
Run runDesktop(const QStringList& args, const QString& folder, const QString& home,
               const QProcessEnvironment& env) {
    QProcess p;
    QProcessEnvironment e = env;
    e.insert(QStringLiteral("HOME"), home);
    e.remove(QStringLiteral("XDG_CONFIG_HOME"));
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(DEKLARIS_DESKTOP), args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        e.remove(QString::fromLatin1(name));
    return e;
}

QProcessEnvironment offscreen() {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return e;
}

} // namespace

class TestStartWithFile : public QObject {
    Q_OBJECT

private slots:
    void windowShowsTheGivenFile_data() {
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("absolute path") << false << false;
        QTest::newRow("relative path") << true << false;
        QTest::newRow("from the menu") << false << true;
    }
    // Started as main does it: the arguments, the folder, the start-up with the file.
    void windowShowsTheGivenFile() {
        QFETCH(bool, relative);
        QFETCH(bool, fromMenu);
        TestDirectory here;
        QVERIFY(QDir().mkdir(QStringLiteral("papers")));
        const QString papers = here.path(QStringLiteral("papers"));
        QVERIFY(saveSample(papers, QStringLiteral("sample.dkl")));
        // Another save file beside it: a start without a file would ask which one to load.
        QVERIFY(saveSample(papers, QStringLiteral("other.dkl")));

        QStringList args{relative ? QStringLiteral("papers/sample.dkl")
                                  : papers + QStringLiteral("/sample.dkl")};
        if (fromMenu)
            args.prepend(QStringLiteral("--menu"));
        const DesktopStart start = ParseDesktopArguments(args);
        QCOMPARE(start.action, DesktopStart::Action::Run);
        QString error;
        QVERIFY2(EnterWorkingFolder(start, &error), qPrintable(error));
        QCOMPARE(QDir::current().canonicalPath(), QDir(papers).canonicalPath());

        Window w;
        QVERIFY(w.show());
        FormCreate(*w.form, start.file);
        QVERIFY(w.dialogs.shown.empty()); // no question, no error
        QCOMPARE(w.chooser.openCalls, 0);
        QCOMPARE(w.edit("_f")->text(), QStringLiteral("Петров"));
        QCOMPARE(w.edit("_f2")->text(), QStringLiteral("Петрова"));
        QCOMPARE(w.edit("Edit1")->text(), QStringLiteral("845000,50"));
        // The program's files lie beside the save file, none where it was started.
        QVERIFY(entries(papers).contains(QStringLiteral("bik.csv")));
        QVERIFY(entries(papers).contains(QStringLiteral("okv.csv")));
        QCOMPARE(here.entries(), QStringList{QStringLiteral("papers")});
    }

    // A file that cannot be read is told, and the window goes on empty.
    void missingFile() {
        TestDirectory here;
        const DesktopStart start = ParseDesktopArguments({QStringLiteral("missing.dkl")});
        QVERIFY(EnterWorkingFolder(start));
        Window w;
        FormCreate(*w.form, start.file);
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QCOMPARE(w.dialogs.shown.front().caption, QStringLiteral("Ошибка"));
        QVERIFY(w.edit("_f")->text().isEmpty());
    }

    // A logout, a shutdown, a kill or the terminal closed: the program keeps the declaration as
    // closing the window does (the save file named as the program names it) and ends normally.
    void endedFromOutsideSaves_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void endedFromOutsideSaves() {
        QFETCH(int, signal);
        QTemporaryDir there, home;
        QVERIFY(saveSample(there.path(), QStringLiteral("sample.dkl")));
        QProcess p;
        QProcessEnvironment e = offscreen();
        e.insert(QStringLiteral("HOME"), home.path());
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(DEKLARIS_DESKTOP), {there.filePath(QStringLiteral("sample.dkl"))});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(entries(there.path()).contains(QStringLiteral("bik.csv")), 20000);
        QTest::qWait(500); // past the start-up, into the event loop
        const QStringList before = QDir(there.path()).entryList({QStringLiteral("*.dkl")});
        QCOMPARE(before, QStringList{QStringLiteral("sample.dkl")});
        ::kill(static_cast<pid_t>(p.processId()), signal);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QStringList after = QDir(there.path()).entryList({QStringLiteral("*.dkl")});
        QCOMPARE(after.size(), 2);
        QVERIFY2(std::any_of(after.begin(), after.end(),
                             [](const QString& name) { return name.contains(QStringLiteral("Петров")); }),
                 qPrintable(after.join(QLatin1Char(' '))));
        QVERIFY(!entries(there.path()).contains(QStringLiteral(".deklaris.lock")));
    }

    // The real program with a file: its dictionaries appear beside the file.
    void programEntersTheFilesFolder() {
        QTemporaryDir here, there, home;
        QVERIFY(saveSample(there.path(), QStringLiteral("sample.dkl")));
        QProcess p;
        QProcessEnvironment e = offscreen();
        e.insert(QStringLiteral("HOME"), home.path());
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(here.path());
        p.start(QStringLiteral(DEKLARIS_DESKTOP), {there.filePath(QStringLiteral("sample.dkl"))});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(entries(there.path()).contains(QStringLiteral("okv.csv")) &&
                                     entries(there.path()).contains(QStringLiteral("bik.csv")),
                                 20000);
        p.kill();
        p.waitForFinished();
        QVERIFY(entries(here.path()).isEmpty());
    }

    void helpAndVersionWriteNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("--help") << QStringList{"--help"}
                                << QStringLiteral("Использование: deklaris [--menu] [ФАЙЛ.dkl]");
        QTest::newRow("-h with a file") << QStringList{"-h", "e.dkl"} << QStringLiteral("Параметры:");
        QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("deklaris 1.07 B");
    }
    // Without any display: a window could not even be tried.
    void helpAndVersionWriteNothing() {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        QTemporaryDir here, home;
        const Run run = runDesktop(args, here.path(), home.path(), withoutDisplay());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QVERIFY(entries(here.path()).isEmpty());
        QVERIFY(entries(home.path()).isEmpty());
    }

    void wrongArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate"} << QStringLiteral("deklaris: неизвестный параметр --frobnicate\n");
        QTest::newRow("two files")
            << QStringList{"a.dkl", "b.dkl"}
            << QStringLiteral("deklaris: лишний аргумент \"b.dkl\": открывается один файл сохранения\n");
    }
    // Refused before any window, with nothing written.
    void wrongArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir here, home;
        const Run run = runDesktop(args, here.path(), home.path(), offscreen());
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.err.endsWith(QStringLiteral("Справка: deklaris --help\n")), qPrintable(run.err));
        QVERIFY(entries(here.path()).isEmpty());
    }
};

QTEST_MAIN(TestStartWithFile)
#include "TestStartWithFile.moc"
