// A working folder that others write to as well: symbolic links, FIFOs, devices, folders and
// huge files under the names the program gives its own files. Nothing is written outside the
// folder, nothing blocks, memory stays bounded, save files are the user's alone, and what
// was refused is said in Russian.

#include "model/Cp1251.h"
#include "resources/EmbeddedResources.h"
#include "storage/Dictionaries.h"
#include "storage/EmbeddedFiles.h"
#include "storage/SaveFile.h"
#include "storage/Settings.h"
#include "tests/storage/TestDirectory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using cp1251::lit;

namespace {

// The declarant's three names: the save file gets a dated name.
Declaration named() {
    Declaration d;
    d.person.surname = lit("Петров");
    d.person.firstName = lit("Иван");
    d.person.patronymic = lit("Сергеевич");
    return d;
}

QByteArray embedded(const QString& item) {
    ensureEmbeddedResources();
    QFile f(QStringLiteral(":/") + item);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

size_t recordsOf(const QString& item) {
    const QByteArray content = embedded(item);
    return static_cast<size_t>(content.count('\n') + (content.endsWith('\n') ? 0 : 1));
}

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

// What the process has mapped now, in bytes.
qint64 mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Runs the check in a child process with an address-space limit of `budget` bytes beyond
// what the process has mapped when it starts, and kills it when it has not ended after
// `seconds` (a check that blocks for ever). The check's result (0 when it held), or -1
// when the child died (as it does when memory runs out), -2 when it had to be killed.
int inChild(const std::function<int()>& check, qint64 budget, int seconds = 60) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -3;
    if (child == 0) {
        // A child that runs out of memory dies at once: QtTest's crash handler is not inherited.
        for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE})
            std::signal(signal, SIG_DFL);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(mappedBytes() + budget);
        setrlimit(RLIMIT_AS, &limit);
        _exit(check() & 0x7F);
    }
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (timer.elapsed() > seconds * 1000) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -2;
        }
        usleep(5000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The writers of the program's own files, by the name they write.
struct WriteAttempt {
    bool refused = false;
    QString error;
};

WriteAttempt writeOwnFile(const QString& name, const QDir& dir) {
    WriteAttempt attempt;
    if (name == QLatin1String("settings.ini")) {
        attempt.refused = !WriteDisableAutoSave(true, dir, &attempt.error);
    } else if (name == QLatin1String("public.key")) {
        attempt.refused = ExtractEmbeddedFile(name, QStringLiteral("PK1"), &attempt.error, dir) != 0;
    } else if (name == QLatin1String("bik.csv") || name == QLatin1String("okv.csv")) {
        // Written from the built-in copy when nothing of that name is there.
        Dictionaries dict;
        dict.LoadDictionary(name == QLatin1String("bik.csv") ? DictionaryKind::Banks
                                                             : DictionaryKind::Currencies,
                            &attempt.error, dir);
        attempt.refused = !attempt.error.isEmpty();
    } else {
        attempt.refused = SaveDeclaration(named(), name, &attempt.error, dir) != SaveResult::Written;
    }
    return attempt;
}

struct FileState {
    QFileInfo info;
    QByteArray content;
};

FileState stateOf(const QString& path) {
    FileState s{QFileInfo(path), {}};
    QFile f(path);
    if (s.info.isFile() && f.open(QIODevice::ReadOnly))
        s.content = f.readAll();
    return s;
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT

private slots:
    void writesOnlyRegularFiles_data();
    void writesOnlyRegularFiles();
    void readsDictionaryThroughLink();
    void neverBlocksOnReading_data();
    void neverBlocksOnReading();
    void hugeFiles_data();
    void hugeFiles();
    void saveFilesPrivate_data();
    void saveFilesPrivate();
    void folderSyncedAfterRename_data();
    void folderSyncedAfterRename();
    void russianReasons_data();
    void russianReasons();
};

void TestSharedFolder::writesOnlyRegularFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString dated = SaveFileName(named());
    const QString link = QStringLiteral("символическая ссылка");
    for (const QString& name : {QStringLiteral("deklaris.dkl"), dated, QStringLiteral("settings.ini"),
                                QStringLiteral("public.key")}) {
        QTest::addRow("%s, a link to a file elsewhere", qPrintable(name)) << name << "link" << link;
        QTest::addRow("%s, a link to nothing elsewhere", qPrintable(name)) << name << "dangling" << link;
        QTest::addRow("%s, a FIFO", qPrintable(name)) << name << "fifo" << QStringLiteral("канал (FIFO)");
        QTest::addRow("%s, a folder", qPrintable(name)) << name << "folder" << QStringLiteral("это папка");
    }
    // The dictionaries are written only when nothing has their name.
    for (const char* name : {"bik.csv", "okv.csv"})
        QTest::addRow("%s, a link to nothing elsewhere", name) << QString::fromLatin1(name) << "dangling" << link;
}

// A symbolic link, a FIFO or a folder under the name of a file the program writes: refused
// with a sentence that says what is there; the file elsewhere is neither changed nor
// created, and what is under the name stays.
void TestSharedFolder::writesOnlyRegularFiles() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestDirectory dir;
    QTemporaryDir elsewhere;
    QVERIFY(dir.isValid() && elsewhere.isValid());
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    const QString path = dir.path(name);
    if (kind == QLatin1String("link")) {
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly) && v.write("someone else's file") > 0);
        v.close();
        QVERIFY(QFile::link(victim, path));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(victim, path));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(makeFifo(path));
    } else {
        QVERIFY(dir.dir().mkdir(name));
    }
    const FileState before = stateOf(victim);
    const QString linkTarget = QFileInfo(path).symLinkTarget();

    // In a child: the landed program blocked for ever on a FIFO under a name it writes.
    const int result = inChild(
        [&] {
            const WriteAttempt attempt = writeOwnFile(name, dir.dir());
            if (!attempt.refused)
                return 1;
            if (!attempt.error.contains(reason) || !attempt.error.contains(name)) {
                qWarning("%s", qPrintable(attempt.error));
                return 2;
            }
            return 0;
        },
        256 << 20, 20);
    QCOMPARE(result, 0);
    const FileState after = stateOf(victim);
    QCOMPARE(after.info.exists(), before.info.exists());
    QCOMPARE(after.content, before.content);
    QCOMPARE(QFileInfo(path).symLinkTarget(), linkTarget);
    QCOMPARE(QFileInfo(path).isDir(), kind == QLatin1String("folder"));
    QCOMPARE(dir.entries(), QStringList{name});
}

// Reading through a link stays: a deployment may link a current dictionary into the folder.
void TestSharedFolder::readsDictionaryThroughLink() {
    TestDirectory dir;
    QTemporaryDir elsewhere;
    QVERIFY(dir.isValid() && elsewhere.isValid());
    QFile current(elsewhere.filePath(QStringLiteral("bik.csv")));
    QVERIFY(current.open(QIODevice::WriteOnly));
    current.write(lit("000000001;Мой банк;1;Обл;г;Город;ул. Новая, 1;;\r\n").c_str());
    current.close();
    QVERIFY(QFile::link(current.fileName(), dir.path(QStringLiteral("bik.csv"))));
    Dictionaries dict;
    QString error;
    QVERIFY(dict.LoadDictionary(DictionaryKind::Banks, &error, dir.dir()));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(dict.FindBankByBik("000000001"), lit("Мой банк, Обл, г. Город, ул. Новая, 1"));
}

void TestSharedFolder::neverBlocksOnReading_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    for (const char* name : {"bik.csv", "okv.csv", "settings.ini", "deklaris.dkl"}) {
        QTest::addRow("%s, a FIFO", name) << QString::fromLatin1(name) << "fifo";
        QTest::addRow("%s, a link to /dev/zero", name) << QString::fromLatin1(name) << "/dev/zero";
    }
    QTest::addRow("bik.csv, a link to /dev/tty") << "bik.csv"
                                                 << "/dev/tty";
}

// A FIFO nobody writes into, or a device, under the name of a file the program reads: no
// wait, no endless read, a message, and the built-in copy or the defaults instead.
void TestSharedFolder::neverBlocksOnReading() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(dir.path(name)));
    else
        QVERIFY(QFile::link(kind, dir.path(name)));
    const int result = inChild(
        [&] {
            QString error;
            if (name == QLatin1String("settings.ini")) {
                if (ReadDisableAutoSave(dir.dir(), &error))
                    return 1;
            } else if (name == QLatin1String("deklaris.dkl")) {
                Declaration d;
                if (LoadDeclaration(d, name, &error, dir.dir()))
                    return 1;
            } else {
                const bool banks = name == QLatin1String("bik.csv");
                Dictionaries dict;
                if (!dict.LoadDictionary(banks ? DictionaryKind::Banks : DictionaryKind::Currencies, &error,
                                         dir.dir()))
                    return 2;
                const size_t size = banks ? dict.banks().size() : dict.currencies().size();
                if (size != recordsOf(banks ? QStringLiteral("BIK") : QStringLiteral("OKV")))
                    return 3;
            }
            if (!error.contains(name) || !error.contains(QStringLiteral("не обычный файл")))
                return 4;
            return 0;
        },
        256 << 20, 20);
    QCOMPARE(result, 0);
    QCOMPARE(dir.entries(), QStringList{name});
}

void TestSharedFolder::hugeFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("records");
    QTest::addColumn<qint64>("budget");
    const qint64 mb = 1 << 20;
    const int builtIn = -1;
    QTest::newRow("settings.ini of 95 MB") << "settings.ini"
                                           << "sparse" << 95 * mb << "больше 16 КБ" << 0 << 64 * mb;
    QTest::newRow("settings.ini of 20 KB") << "settings.ini"
                                           << "ini" << 20 * 1024ll << "больше 16 КБ" << 0 << 64 * mb;
    QTest::newRow("bik.csv of 96 MB of \";\"") << "bik.csv"
                                               << ";" << 96 * mb << "больше 50 МБ" << builtIn << 64 * mb;
    QTest::newRow("okv.csv of 60 MB, sparse") << "okv.csv"
                                              << "sparse" << 60 * mb << "больше 50 МБ" << builtIn << 64 * mb;
    // One line of 49 million empty fields: one record of empty fields.
    QTest::newRow("bik.csv of 49 MB of \";\"") << "bik.csv"
                                               << ";" << 49 * mb << "" << 1 << 192 * mb;
    QTest::newRow("bik.csv of 49 MB, 6 million records") << "bik.csv"
                                                         << "1;;;;;\r\n"
                                                         << 49 * mb << "записей" << builtIn << 192 * mb;
    QTest::newRow("okv.csv of 49 MB, 10 million records") << "okv.csv"
                                                          << "A;1;\n"
                                                          << 49 * mb << "записей" << builtIn << 192 * mb;
}

// Huge files where the program reads its settings and dictionaries: what is implausible is
// refused without being read (the built-in copy or the defaults instead), and what is read
// stays within a memory budget.
void TestSharedFolder::hugeFiles() {
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    QFETCH(int, records);
    QFETCH(qint64, budget);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    {
        QFile f(dir.path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (content == QLatin1String("sparse")) {
            QVERIFY(f.resize(size));
        } else if (content == QLatin1String("ini")) {
            QByteArray ini = "[settings]\r\nautosave=true\r\n";
            QVERIFY(f.write(ini + QByteArray(size - ini.size(), ';')) == size);
        } else {
            const QByteArray unit = content.toLatin1();
            const QByteArray block = unit.repeated((1 << 20) / unit.size());
            while (f.size() + block.size() <= size)
                QVERIFY(f.write(block) == block.size());
        }
    }
    const qint64 written = QFileInfo(dir.path(name)).size();
    const int result = inChild(
        [&] {
            QString error;
            if (name == QLatin1String("settings.ini")) {
                if (ReadDisableAutoSave(dir.dir(), &error))
                    return 1;
            } else {
                const bool banks = name == QLatin1String("bik.csv");
                Dictionaries dict;
                if (!dict.LoadDictionary(banks ? DictionaryKind::Banks : DictionaryKind::Currencies, &error,
                                         dir.dir()))
                    return 2;
                const size_t loaded = banks ? dict.banks().size() : dict.currencies().size();
                const size_t expected =
                    records >= 0 ? static_cast<size_t>(records)
                                 : recordsOf(banks ? QStringLiteral("BIK") : QStringLiteral("OKV"));
                if (loaded != expected)
                    return 3;
            }
            if (reason.isEmpty() ? !error.isEmpty() : !error.contains(reason) || !error.contains(name))
                return 4;
            return 0;
        },
        budget);
    QCOMPARE(result, 0);
    QCOMPARE(dir.entries(), QStringList{name});
    QCOMPARE(QFileInfo(dir.path(name)).size(), written);
}

void TestSharedFolder::saveFilesPrivate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replacing");
    QTest::newRow("a new deklaris.dkl") << "deklaris.dkl" << false;
    QTest::newRow("deklaris.dkl replacing one of 0644") << "deklaris.dkl" << true;
    QTest::newRow("a new dated save file") << SaveFileName(named()) << false;
    QTest::newRow("deklaris-cli save") << "cli.dkl" << false;
}

// Save files hold personal data: the owner's alone (0600) whatever the umask, from their
// creation on. Settings and dictionaries follow the umask as before.
void TestSharedFolder::saveFilesPrivate() {
    QFETCH(QString, name);
    QFETCH(bool, replacing);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    if (replacing) {
        QVERIFY(dir.write(name, "old"));
        QVERIFY(::chmod(QFile::encodeName(dir.path(name)).constData(), 0644) == 0);
    }
    const mode_t oldMask = ::umask(022);
    QString error;
    SaveResult saved = SaveResult::Failed;
    if (name == QLatin1String("cli.dkl")) {
        const int status = QProcess::execute(
            QStringLiteral(DEKLARIS_CLI),
            {QStringLiteral("save"), QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"), dir.path(name)});
        saved = status == 0 ? SaveResult::Written : SaveResult::Failed;
    } else {
        saved = SaveDeclaration(named(), name, &error, dir.dir());
    }
    const bool settings = WriteDisableAutoSave(true, dir.dir());
    Dictionaries dict;
    const bool banks = dict.LoadDictionary(DictionaryKind::Banks, nullptr, dir.dir());
    ::umask(oldMask);
    QCOMPARE(saved, SaveResult::Written);
    QVERIFY(settings && banks);
    QCOMPARE(modeOf(dir.path(name)), mode_t(0600));
    QCOMPARE(modeOf(dir.path(QStringLiteral("settings.ini"))), mode_t(0644));
    QCOMPARE(modeOf(dir.path(QStringLiteral("bik.csv"))), mode_t(0644));
}

void TestSharedFolder::folderSyncedAfterRename_data() {
    QTest::addColumn<QString>("writer");
    QTest::newRow("the window's save") << "window";
    QTest::newRow("deklaris-cli save") << "cli";
}

// After a save file took its name, the folder is synced (fsync on the folder itself), so
// that a power loss cannot take the rename back. strace, an outside observer, shows the
// calls of a child process.
void TestSharedFolder::folderSyncedAfterRename() {
    QFETCH(QString, writer);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    QTemporaryDir dir;
    QTemporaryDir logs;
    QVERIFY(dir.isValid() && logs.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString log = logs.filePath(QStringLiteral("strace.log"));
    QStringList args = {QStringLiteral("-f"),
                        QStringLiteral("-y"),
                        QStringLiteral("-qq"),
                        QStringLiteral("-e"),
                        QStringLiteral("trace=rename,renameat,renameat2,link,linkat,fsync,fdatasync"),
                        QStringLiteral("-o"),
                        log};
    if (writer == QLatin1String("window"))
        args << QCoreApplication::applicationFilePath() << QStringLiteral("--save-into") << folder;
    else
        args << QStringLiteral(DEKLARIS_CLI) << QStringLiteral("save")
             << QStringLiteral(DEKLARIS_TEST_DATA "/sample.json") << folder + QStringLiteral("/deklaris.dkl");
    QProcess child;
    child.start(strace, args);
    QVERIFY(child.waitForFinished(60000));
    QFile trace(log);
    QVERIFY(trace.open(QIODevice::ReadOnly));
    const QString calls = QString::fromUtf8(trace.readAll());
    if (child.exitCode() != 0 && calls.isEmpty())
        QSKIP(qPrintable(QStringLiteral("strace cannot trace here: ") +
                         QString::fromLocal8Bit(child.readAllStandardError())));
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(QFileInfo(folder + QStringLiteral("/deklaris.dkl")).isFile());
    const qsizetype renamed =
        calls.indexOf(QRegularExpression(QStringLiteral("(rename|link)[a-z0-9]*\\(.*deklaris\\.dkl")));
    QVERIFY2(renamed >= 0, qPrintable(calls));
    const QRegularExpression syncOfFolder(
        QStringLiteral("f(data)?sync\\(\\d+<%1>\\)").arg(QRegularExpression::escape(folder)));
    QVERIFY2(calls.indexOf(syncOfFolder, renamed) > renamed, qPrintable(calls));
}

void TestSharedFolder::russianReasons_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a folder under the save file's name")
        << "folder" << QStringLiteral("deklaris.dkl\": это папка, а не файл");
    QTest::newRow("a save file made read-only")
        << "read-only file" << QStringLiteral("deklaris.dkl\": нет прав доступа");
    QTest::newRow("a folder others may not write to")
        << "read-only folder" << QStringLiteral("deklaris.dkl\": нет прав доступа");
    QTest::newRow("an unreadable save file")
        << "unreadable" << QStringLiteral("deklaris.dkl\": нет прав доступа");
}

// The reasons of failed saves and loads are our own Russian sentences, not Qt's or the
// system's English ("Filename refers to a directory", "Permission denied").
void TestSharedFolder::russianReasons() {
    QFETCH(QString, what);
    QFETCH(QString, expected);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path(QStringLiteral("deklaris.dkl"));
    if (what == QLatin1String("folder")) {
        QVERIFY(dir.dir().mkdir(QStringLiteral("deklaris.dkl")));
    } else {
        QVERIFY(dir.write(QStringLiteral("deklaris.dkl"), SaveFileBytes(named())));
        QVERIFY(::chmod(QFile::encodeName(path).constData(),
                        what == QLatin1String("unreadable") ? 0200 : 0444) == 0);
    }
    openToOthers(dir.dir().path(), what == QLatin1String("read-only folder") ? 0555 : 0777);
    const int failed = withPermissionsApplied([&] {
        Declaration d = named();
        QString error;
        const bool refused =
            what == QLatin1String("unreadable")
                ? !LoadDeclaration(d, QStringLiteral("deklaris.dkl"), &error, dir.dir())
                : SaveDeclaration(d, QStringLiteral("deklaris.dkl"), &error, dir.dir()) == SaveResult::Failed;
        if (!refused)
            return 1;
        const QString sentence = what == QLatin1String("unreadable")
                                     ? QStringLiteral("Не удалось открыть файл \"")
                                     : QStringLiteral("Не удалось сохранить файл \"");
        if (!error.startsWith(sentence) || !error.endsWith(expected)) {
            qWarning("%s", qPrintable(error));
            return 2;
        }
        return 0;
    });
    openToOthers(dir.dir().path(), 0700);
    QCOMPARE(failed, 0);
}

int main(int argc, char** argv) {
    // The child that folderSyncedAfterRename watches: one save into the folder given.
    if (argc == 3 && qstrcmp(argv[1], "--save-into") == 0) {
        QCoreApplication app(argc, argv);
        return SaveDeclaration(named(), QStringLiteral("deklaris.dkl"), nullptr,
                               QDir(QString::fromLocal8Bit(argv[2]))) == SaveResult::Written
                   ? 0
                   : 1;
    }
    QCoreApplication app(argc, argv);
    TestSharedFolder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestSharedFolder.moc"
