// deklaris-cli's outputs when there is no room for them: output files onto a full file system
// (a file size limit for the process, and a small tmpfs where this machine lets one be
// mounted), results onto a full stdout, key files whatever the umask; and show and save as
// inverses on every file of the fuzz corpus.

#include "model/DeclarationJson.h"
#include "storage/SaveFile.h"
#include "tests/cli/CliRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

struct ChildSetup {
    rlim_t fileSizeLimit = RLIM_INFINITY;
    int umask = -1;
    QString stdoutFile;
};

// runCli with the child's file size limit (SIGXFSZ ignored, so that write() fails with EFBIG
// as on a full disk), umask and stdout set up.
CliRun runCliWith(const QStringList& args, const QString& workDir, const ChildSetup& setup,
                  const QByteArray& input = {}) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    if (!setup.stdoutFile.isEmpty())
        p.setStandardOutputFile(setup.stdoutFile);
    p.setChildProcessModifier([setup] {
        if (setup.fileSizeLimit != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = setup.fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (setup.umask >= 0)
            ::umask(static_cast<mode_t>(setup.umask));
    });
    return runCliIn(p, args, input);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

const char* const kSmallDeclaration = R"({"person": {"surname": "Иванов", "fillDate": "01.02.2026"}})";

} // namespace

class TestCliOutputs : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeFile(path("small.json"), kSmallDeclaration));
    }

    // Every command that writes a file, onto a file system with a little room left: status 1,
    // the message, the old file byte for byte, no temporary file left behind.
    void fullFileSystem_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("room");
        const QString sample = QStringLiteral(DEKLARIS_TEST_DATA "/sample.json");
        const QString ed807 = QStringLiteral(DEKLARIS_TEST_DATA "/ed807/ED807.zip");
        // The small declaration's save file (2.6 KB) fits Qt's buffer whole: only the flush
        // at the commit meets the full disk.
        QTest::newRow("save, no room")
            << QStringList{"save", path("small.json"), "out.dkl"} << "out.dkl" << 0;
        QTest::newRow("save, 1000 bytes")
            << QStringList{"save", path("small.json"), "out.dkl"} << "out.dkl" << 1000;
        QTest::newRow("save, large") << QStringList{"save", sample, "out.dkl"} << "out.dkl" << 1000;
        QTest::newRow("print, 20 KB") << QStringList{"print", sample, "-o", "out.pdf"} << "out.pdf" << 20000;
        QTest::newRow("print, all but 1 KB")
            << QStringList{"print", QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"), "-o", "out.pdf"}
            << "out.pdf" << -1000;
        QTest::newRow("import-banks")
            << QStringList{"import-banks", ed807, "-o", "bik.csv"} << "bik.csv" << 300;
        QTest::newRow("keygen") << QStringList{"keygen", "."} << "private.key" << 100;
    }
    void fullFileSystem() {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        QFETCH(int, room);
        QTemporaryDir work;
        const bool keygen = args.first() == QLatin1String("keygen");
        const QByteArray old = "the previous file";
        if (!keygen)
            QVERIFY(writeFile(work.filePath(output), old));
        rlim_t limit = static_cast<rlim_t>(room);
        if (room < 0) {
            // Short of the whole output: its size, less a little (a PDF's size varies by a few bytes).
            QTemporaryDir roomy;
            QCOMPARE(runCli(args, roomy.path()).status, 0);
            limit = static_cast<rlim_t>(QFileInfo(roomy.filePath(output)).size() + room);
        }
        const QStringList before = entries(work.path());

        const CliRun run = runCliWith(args, work.path(), {limit, -1, {}});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.startsWith("Ошибка: Не удалось записать файл"), run.err.constData());
        QVERIFY2(run.err.contains(output.toUtf8()), run.err.constData());
        QCOMPARE(entries(work.path()), before);
        if (!keygen)
            QCOMPARE(readFile(work.filePath(output)), old);

        // With room the same command writes it.
        const CliRun roomy = runCli(args, work.path());
        QVERIFY2(roomy.status == 0, roomy.err.constData());
        QVERIFY(readFile(work.filePath(output)) != old);
    }

    // The same onto a real full file system: a tmpfs of 256 KB, mounted in a mount namespace
    // of its own (as root, where the machine allows it; skipped elsewhere).
    void fullTmpfs() {
        const QString mountPoint = path("tmpfs");
        QVERIFY(QDir().mkpath(mountPoint));
        QProcess probe;
        probe.start(QStringLiteral("unshare"), {"--mount", "--propagation", "private", "sh", "-c",
                                                "mount -t tmpfs -o size=64k tmpfs \"$1\"", "sh", mountPoint});
        if (!probe.waitForFinished(20000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0)
            QSKIP("this machine does not let a tmpfs be mounted (unshare --mount, mount -t tmpfs)");

        const QString results = path("tmpfs-results");
        QVERIFY(QDir().mkpath(results));
        // Old files first; then a filler takes the rest, then all but two pages.
        const QString script = QStringLiteral(R"(
            set -u
            d=$1 r=$2 cli=$3 json=$4 sample=$5
            mount -t tmpfs -o size=256k tmpfs "$d" || exit 90
            printf 'old save file' > "$d/out.dkl"; printf 'old pdf' > "$d/out.pdf"
            head -c 1000000 /dev/zero > "$d/fill" 2>/dev/null
            "$cli" save "$json" "$d/out.dkl" 2> "$r/save.err"; echo $? > "$r/save.status"
            rm "$d/fill"; head -c $((256 * 1024 - 4 * 4096)) /dev/zero > "$d/fill"
            "$cli" print "$sample" -o "$d/out.pdf" 2> "$r/print.err"; echo $? > "$r/print.status"
            cp "$d/out.dkl" "$d/out.pdf" "$r/"; ls -A "$d" > "$r/listing"
        )");
        QProcess p;
        p.start(QStringLiteral("unshare"),
                {"--mount", "--propagation", "private", "sh", "-c", script, "sh", mountPoint, results,
                 QStringLiteral(DEKLARIS_CLI), path("small.json"),
                 QStringLiteral(DEKLARIS_TEST_DATA "/sample.json")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(readFile(results + "/save.status"), QByteArray("1\n"));
        QVERIFY2(readFile(results + "/save.err").contains("Не удалось записать файл"),
                 readFile(results + "/save.err").constData());
        QCOMPARE(readFile(results + "/out.dkl"), QByteArray("old save file"));
        QCOMPARE(readFile(results + "/print.status"), QByteArray("1\n"));
        QVERIFY2(readFile(results + "/print.err").contains("Не удалось записать файл"),
                 readFile(results + "/print.err").constData());
        QCOMPARE(readFile(results + "/out.pdf"), QByteArray("old pdf"));
        QCOMPARE(readFile(results + "/listing"), QByteArray("fill\nout.dkl\nout.pdf\n"));
    }

    // A result that does not reach stdout whole is no success.
    void fullStdout_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("show") << QStringList{"show", "small.dkl"} << QByteArray();
        QTest::newRow("--help") << QStringList{"--help"} << QByteArray();
        QTest::newRow("--version") << QStringList{"--version"} << QByteArray();
        QTest::newRow("show --help") << QStringList{"show", "--help"} << QByteArray();
        QTest::newRow("pack") << QStringList{"pack"} << QByteArray("section text");
        QTest::newRow("unpack") << QStringList{"unpack", "--key",
                                               QStringLiteral(DEKLARIS_TEST_DATA "/private.key")}
                                << QByteArray("content");
        QTest::newRow("import-banks")
            << QStringList{"import-banks", QStringLiteral(DEKLARIS_TEST_DATA "/ed807/ED807.xml"), "-o",
                           "bik.csv"}
            << QByteArray();
    }
    void fullStdout() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        if (args.first() == QLatin1String("unpack")) {
            const CliRun packed = runCli({"pack"}, m_dir.path(), "a section text");
            QCOMPARE(packed.status, 0);
            input = packed.out;
        }
        QCOMPARE(runCli({"save", "small.json", "small.dkl"}, m_dir.path()).status, 0);
        const CliRun run = runCliWith(args, m_dir.path(), {RLIM_INFINITY, -1, "/dev/full"}, input);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("Не удалось записать результат в стандартный вывод"), run.err.constData());
    }

    // keygen: private.key for its owner only and public.key readable by all, writable by its
    // owner only, whatever the umask.
    void keygenPermissions_data() {
        QTest::addColumn<int>("umask");
        QTest::newRow("000") << 0;
        QTest::newRow("022") << 022;
        QTest::newRow("077") << 077;
    }
    void keygenPermissions() {
        QFETCH(int, umask);
        QTemporaryDir keys;
        const CliRun run = runCliWith({"keygen", keys.path()}, m_dir.path(), {RLIM_INFINITY, umask, {}});
        QVERIFY2(run.status == 0, run.err.constData());
        QCOMPARE(modeOf(keys.filePath("private.key")), mode_t(0600));
        QCOMPARE(modeOf(keys.filePath("public.key")), mode_t(0644));
    }

    // show and save are inverses on everything a save file can hold: for every file of the
    // fuzz corpus that loads, save of what show prints is the save file the program writes
    // after loading it, and show and save of that file give its bytes again.
    void showThenSaveOnTheFuzzCorpus() {
        QDirIterator it(QStringLiteral(DEKLARIS_TEST_DATA "/../fuzz/corpus"), QDir::Files,
                        QDirIterator::Subdirectories);
        int loaded = 0, files = 0;
        while (it.hasNext()) {
            const QString file = it.next();
            ++files;
            Declaration d;
            SilentDialogs dialogs;
            if (FillFromSectionTexts(d, DecodeSaveFile(readFile(file)), dialogs) != FillResult::Filled)
                continue;
            ++loaded;
            const CliRun shown = runCli({"show", file}, m_dir.path());
            QVERIFY2(shown.status == 0, qPrintable(file));
            QVERIFY(writeFile(path("shown.json"), shown.out));
            QCOMPARE(runCli({"save", "shown.json", "saved.dkl"}, m_dir.path()).status, 0);
            const QByteArray saved = readFile(path("saved.dkl"));
            QVERIFY2(saved == SaveFileBytes(d), qPrintable(file));

            // What show prints of that file, read back as save reads it, gives its bytes again.
            Declaration again;
            QCOMPARE(FillFromSectionTexts(again, DecodeSaveFile(saved), dialogs), FillResult::Filled);
            Declaration fromJson;
            QString error;
            QVERIFY2(DeclarationFromJson(DeclarationToJson(again), fromJson, &error), qPrintable(error));
            QVERIFY2(SaveFileBytes(fromJson) == saved, qPrintable(file));
        }
        QVERIFY(files >= 20);
        QVERIFY(loaded >= 5);
    }
};

QTEST_GUILESS_MAIN(TestCliOutputs)
#include "TestCliOutputs.moc"
