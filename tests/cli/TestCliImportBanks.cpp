// deklaris-cli import-banks: the Bank of Russia's ED807 into bik.csv as an office runs it,
// its messages and exit statuses, and the old bik.csv kept whole when the input is refused.

#include "tests/cli/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A fixture that cannot be read gives an empty array, which then fails the comparison with what
// the program wrote.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(DEKLARIS_TEST_DATA "/ed807/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the outcome instead of checking it here, so that a QVERIFY around the call ends the test
// itself and not just this helper.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The whole of stderr for a successful import of the fixture. Its three forms hold the same
// directory, so they share these counts; warnings do not change the exit status, which stays 0.
const QByteArray kWarnings =
    "Внимание: Символов, которых нет в кодовой странице 1251, заменено похожими: 2.\n"
    "Внимание: Знаков «;» и переводов строки внутри полей заменено: 1.\n";

} // namespace

// Runs the built program on fixtures and on damaged copies of them, comparing status, both output
// streams and the resulting bik.csv. Successful imports get a directory of their own, while the
// other tests share m_dir. Qt Test runs the slots in the order of their declaration, so the
// bik.csv that refused() puts into m_dir is still there for the later tests.
class TestCliImportBanks : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void imports_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("xml, code page 1251") << "ED807.xml";
        QTest::newRow("xml, UTF-8") << "ED807-utf8.xml";
        QTest::newRow("zip") << "ED807.zip";
    }
    // The output replaces an existing bik.csv and leaves no other file behind.
    void imports() {
        QFETCH(QString, input);
        // A fresh directory for each row, so that the listing at the end shows just what this one
        // run left.
        QTemporaryDir work;
        QVERIFY(writeFile(work.filePath("bik.csv"), "old;directory\r\n"));
        const CliRun run =
            runCli({"import-banks", QStringLiteral(DEKLARIS_TEST_DATA "/ed807/") + input, "-o", "bik.csv"},
                   work.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, kWarnings);
        QCOMPARE(run.out, QByteArray("Записано участников: 7; недействующих пропущено: 1.\n"));
        QCOMPARE(readFile(work.filePath("bik.csv")), fixture("bik.csv"));
        // Hidden entries are listed too, since a temporary file with a leading dot would otherwise
        // go unnoticed.
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"bik.csv"});
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The first 1000 bytes end inside an open element. The line number in the message follows
        // from the fixture's layout: a change near its start may move the cut to another line.
        QTest::newRow("malformed XML") << fixture("ED807-utf8.xml").left(1000)
                                       << "Ошибка: in: Файл XML оборван: он кончается, не закрыв своих "
                                          "элементов (строка 9).\n";
        QTest::newRow("foreign XML") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>")
                                     << "Ошибка: in: Файл не является справочником БИК Банка России (ED807): "
                                        "его корневой элемент — html.\n";
        // The root element is the right one, so the refusal is about the absence of participants
        // and not about the kind of file.
        QTest::newRow("empty directory") << QByteArray("<ED807 xmlns=\"urn:cbr-ru:ed:v2.0\"></ED807>")
                                         << "Ошибка: in: В справочнике БИК нет ни одного действующего "
                                            "участника.\n";
        QByteArray brokenZip = fixture("ED807.zip");
        // A ZIP archive ends with the record that locates its directory, 22 bytes when it has no
        // comment, so losing the last 30 bytes damages it while the start still looks like an
        // archive.
        brokenZip.truncate(brokenZip.size() - 30);
        QTest::newRow("broken zip") << brokenZip
                                    << "Ошибка: in: Архив ZIP повреждён или имеет неподдерживаемый формат.\n";
    }
    // Refused input: status 1, the reason in Russian, the previous bik.csv byte for byte.
    void refused() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QByteArray previous = fixture("bik.csv");
        QVERIFY(writeFile(path("bik.csv"), previous));
        // The name has no extension, so XML and ZIP have to be told apart by content. The same
        // name opens each expected message, as "in: ".
        QVERIFY(writeFile(path("in"), content));
        const CliRun run = runCli({"import-banks", "in", "-o", "bik.csv"}, m_dir.path());
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromUtf8(run.err), message);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(readFile(path("bik.csv")), previous);
    }

    void missingInput() {
        const CliRun run = runCli({"import-banks", "absent.xml", "-o", "bik.csv"}, m_dir.path());
        QCOMPARE(run.status, 1);
        // Just the start is compared, leaving room for whatever follows the file name.
        QVERIFY2(run.err.startsWith("Ошибка: Не удалось открыть файл \"absent.xml\""), run.err.constData());
        QVERIFY(!QFile::exists(path("absent.xml")));
    }

    // An output that cannot be written: status 1, and nothing is left half-written.
    void unwritableOutput() {
        const CliRun run = runCli({"import-banks", QStringLiteral(DEKLARIS_TEST_DATA "/ed807/ED807.xml"),
                                   "-o", path("no-such-dir/bik.csv")},
                                  m_dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.startsWith("Ошибка: Не удалось записать файл"), run.err.constData());
        // The program must not create the missing directory in order to write its output.
        QVERIFY(!QFile::exists(path("no-such-dir")));
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        // The inputs named in these rows do not exist in m_dir. Status 2 rather than 1 therefore
        // shows that the arguments are refused before an input is opened.
        QTest::newRow("no output") << QStringList{"ED807.xml"};
        QTest::newRow("output without a name") << QStringList{"ED807.xml", "-o"};
        QTest::newRow("no input") << QStringList{"-o", "bik.csv"};
        QTest::newRow("two inputs") << QStringList{"a.xml", "b.xml", "-o", "bik.csv"};
        QTest::newRow("unknown option") << QStringList{"--fast", "-o", "bik.csv"};
    }
    void usage() {
        QFETCH(QStringList, args);
        const CliRun run = runCli(QStringList{"import-banks"} + args, m_dir.path());
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("Использование: deklaris-cli import-banks ED807 -o OUT.csv"), run.err.constData());
        // Accepts both states of m_dir: no bik.csv when this test is run alone, or the fixture's
        // copy left by refused() in a full run. Any other content would mean that a refused
        // command wrote its output.
        QVERIFY(!QFile::exists(path("bik.csv")) || readFile(path("bik.csv")) == fixture("bik.csv"));
    }

    void help() {
        const CliRun run = runCli({"import-banks", "--help"}, m_dir.path());
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith("Использование: deklaris-cli import-banks ED807 -o OUT.csv\n"));
        QVERIFY(run.out.contains("ED807"));
        const CliRun all = runCli({"--help"}, m_dir.path());
        // The general help must list the command with the same synopsis as its own help, indented
        // by two spaces and on a line of its own.
        QVERIFY(all.out.contains("  import-banks ED807 -o OUT.csv\n"));
    }
};

QTEST_GUILESS_MAIN(TestCliImportBanks)
#include "TestCliImportBanks.moc"
