// deklaris-cli print: from a save file or JSON into a PDF, only when the job completes.

#include "tests/cli/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Runs the print command through runCli in a temporary directory and checks the exit status, the
// text on stderr and the files left behind. The directory belongs to the one test object, so what
// a test writes is still there for those after it. Qt Test runs the slots in the order they are
// declared, and fromSaveFile counts the files in the directory, so it has to come before the tests
// that call write.
class TestCliPrint : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Replaces a file of the same name, since WriteOnly truncates. QVERIFY returns from the
    // function it stands in, so a failure here ends only this helper and the calling test goes on,
    // already marked as failed.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void fromSaveFile() {
        const QString sample = QStringLiteral(DEKLARIS_TEST_DATA "/sample.json");
        // The sample JSON stays in the test data directory, so the count at the end finds two
        // files: sample.dkl from this step and sample.pdf from the next.
        QCOMPARE(runCli({"save", sample, path("sample.dkl")}, m_dir.path()).status, 0);
        const CliRun run = runCli({"print", path("sample.dkl"), "-o", path("sample.pdf")}, m_dir.path());
        QVERIFY2(run.status == 0, run.err.constData());
        QFile pdf(path("sample.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Nothing but the requested file is written.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), 2);
    }

    void refusedJob_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("required fields")
            << QByteArray("{}") << QByteArray("Ошибка: Внимание! Заполните обязательные поля");
        // All the other fields are filled, so the job gets past the check for required fields and
        // is stopped by the length of the work place alone: "аб" has two characters.
        QTest::newRow("short work place")
            << QByteArray(
                   R"({"person": {"surname": "А", "firstName": "Б", "patronymic": "В", "birthDate": "01.01.1970",
                "address": "ул", "addressee": "отдел", "workPlace": "аб"}, "income": {"amounts": ["1"]}})")
            << QByteArray("Ошибка: Поле \"Основное место работы\" должно быть больше 3-х знаков.");
        // Only the word JSON is looked for, because refusedJob tests with contains and the rest of
        // the message is left open.
        QTest::newRow("bad JSON") << QByteArray("{") << QByteArray("JSON");
    }
    void refusedJob() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, message);
        write("in.json", json);
        // The output file exists beforehand with known bytes, so a refused job that truncated,
        // replaced or deleted it would show up in the last comparison.
        write("old.pdf", "old");
        const CliRun run = runCli({"print", path("in.json"), "-o", path("old.pdf")}, m_dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), run.err.constData());
        QFile old(path("old.pdf"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // The question about partly filled tables is answered yes and shown on stderr.
    void questionAnsweredYes() {
        // The row of table 5.2 has its first cell filled and the other four empty, which makes the
        // section partly filled. The work place is long enough here, so nothing else stops the
        // job.
        write("in.json",
              R"({"person": {"surname": "А", "firstName": "Б", "patronymic": "В", "birthDate": "01.01.1970",
                "address": "ул", "addressee": "отдел", "workPlace": "министерство"}, "income": {"amounts": ["1"]},
                "tables": {"5.2": [["Кредит", "", "", "", ""]]}})");
        const CliRun run = runCli({"print", path("in.json"), "-o", path("q.pdf")}, m_dir.path());
        QVERIFY2(run.status == 0, run.err.constData());
        QVERIFY(run.err.contains("Внимание: У вас частично заполнены следующие разделы"));
        QVERIFY(QFile::exists(path("q.pdf")));
    }

    void usage() {
        // Status 2 stands for a command line that lacks the output or the input. Status 1 stands
        // for a complete command line whose job fails, here on an input file that does not exist,
        // and that failure must not leave an x.pdf behind.
        QCOMPARE(runCli({"print", "in.json"}, m_dir.path()).status, 2);
        QCOMPARE(runCli({"print", "-o", "x.pdf"}, m_dir.path()).status, 2);
        QCOMPARE(runCli({"print", "missing.json", "-o", path("x.pdf")}, m_dir.path()).status, 1);
        QVERIFY(!QFile::exists(path("x.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestCliPrint)
#include "TestCliPrint.moc"
