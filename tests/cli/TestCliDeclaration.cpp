// deklaris-cli save and show: the round trip through a save file, and what they refuse.

#include "model/Declaration.h"
#include "model/DeclarationJson.h"
#include "tests/cli/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A missing or unreadable file gives an empty array, just as an empty file does, so trouble with
// reading shows up in the caller's comparison of contents.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY expands to a plain return, so the helper has to be void, and a failed open leaves only
// the helper: the test is marked failed while its caller runs on. The bytes are flushed when f is
// destroyed, that is before the caller starts deklaris-cli on the file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// What a declaration read from this JSON holds, as show would print it.
QJsonObject expectedOf(const QByteArray& json) {
    // Takes the JSON through the program's own reader and writer, so that members the input leaves
    // out appear with the values a Declaration gives them. For {"person": {"fillDate":
    // "01.01.2020"}} the result is a whole declaration, not the one member.
    Declaration d;
    QString error;
    if (!DeclarationFromJson(json, d, &error))
        qFatal("fixture does not parse: %s", qPrintable(error));
    return QJsonDocument::fromJson(DeclarationToJson(d)).object();
}

} // namespace

// Each test writes its input into m_dir, runs the built program on it as a child process, and
// judges it by exit status, stdout, stderr and the files it leaves. The directory is shared by all
// tests and data rows, and names such as in.json and out.dkl are reused: a test that relies on a
// file being absent has to remove it first.
class TestCliDeclaration : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("sample") << readFile(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
        QTest::newRow("new declaration") << QByteArray(R"({"person": {"fillDate": "01.01.2020"}})");
        // Covers the parts the other small row leaves empty: a relative's details, a post type
        // with its position, a row in the last of eight vehicle lists (the seven before it are
        // empty), and a table with a dotted number.
        QTest::newRow("judge holder relative") << QByteArray(
            R"({"person": {"subject": "relative", "position": "holder", "postType": "judge",
                "relative": {"surname": "Сидорова", "firstName": "Ольга", "patronymic": "Петровна",
                             "birthDate": "01.01.2010", "workPlace": "школа"}, "relation": "несовершеннолетней дочери"},
                "vehicles": [[], [], [], [], [], [], [], [["Ан-2 биплан", "индивидуальная", "Росавиация"]]],
                "tables": {"5.2": [["Заём", "Иванов И.И.", "расписка", "10000", "без процентов"]]}})");
    }
    void roundTrip() {
        QFETCH(QByteArray, json);
        writeFile(path("in.json"), json);
        const CliRun save = runCli({"save", path("in.json"), path("out.dkl")}, m_dir.path());
        QVERIFY2(save.status == 0, save.err.constData());
        const QByteArray dkl = readFile(path("out.dkl"));
        // A save file is lines of upper-case hexadecimal, each ended by CR LF. There are eight of
        // them whatever the declaration holds: the row with just a fill date must give as many as
        // the sample.
        QCOMPARE(dkl.count("\r\n"), 8);
        for (char c : dkl)
            QVERIFY(QByteArray("0123456789ABCDEF\r\n").contains(c));

        const CliRun show = runCli({"show", path("out.dkl")}, m_dir.path());
        QVERIFY2(show.status == 0, show.err.constData());
        // Both sides are compared as parsed objects, so the order of members and the white space
        // show prints do not matter.
        QCOMPARE(QJsonDocument::fromJson(show.out).object(), expectedOf(json));
    }

    // Values with brackets and blank rows come back within the limits of the format.
    void roundTripLimits() {
        writeFile(path("in.json"), R"({"person": {"workPlace": "ООО [Ромашка]"},
            "tables": {"3": [["", "skipped", "", "", ""], ["Банк", "1", "01.01.2001", "текущий рубль", "5"]]}})");
        QCOMPARE(runCli({"save", path("in.json"), path("out.dkl")}, m_dir.path()).status, 0);
        const CliRun show = runCli({"show", path("out.dkl")}, m_dir.path());
        QCOMPARE(show.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(show.out).object();
        // Square brackets delimit values in a section's text, so a value with brackets of its own
        // comes back as what stood between them: "ООО [Ромашка]" loses "ООО " and both brackets.
        QCOMPARE(o["person"].toObject()["workPlace"].toString(), QStringLiteral("Ромашка"));
        const QJsonArray rows = o["tables"].toObject()["3"].toArray();
        // Two rows go in and one comes out: the row with an empty first cell is dropped, although
        // its second cell holds text.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].toArray()[0].toString(), QStringLiteral("Банк"));

        // The texts carry the form variant only: with no post type, "holder" is not carried;
        // a declarant's own declaration does not carry the relative's values.
        auto shownPerson = [&](const QByteArray& json) {
            // Overwrites the in.json and out.dkl used above; each call saves and shows one
            // declaration and returns the "person" object that show printed.
            writeFile(path("in.json"), json);
            runCli({"save", path("in.json"), path("out.dkl")}, m_dir.path());
            return QJsonDocument::fromJson(runCli({"show", path("out.dkl")}, m_dir.path()).out)
                .object()["person"]
                .toObject();
        };
        const QJsonObject noPost = shownPerson(R"({"person": {"postType": null, "position": "holder"}})");
        // "candidate" is what comes back for a position the texts did not carry; the "holder"
        // given in the input is gone.
        QCOMPARE(noPost["position"].toString(), QStringLiteral("candidate"));
        QVERIFY(noPost["postType"].isNull());
        const QJsonObject own = shownPerson(R"({"person": {"relative": {"surname": "Иванова"}}})");
        // A missing member and an empty one both read as an empty string here, so the check holds
        // whichever of the two show prints.
        QCOMPARE(own["relative"].toObject()["surname"].toString(), QString());
    }

    void refusedJson_data() {
        QTest::addColumn<QByteArray>("json");
        // A piece of text the refusal must contain; for a bad value it is the dotted path of its
        // place in the document, such as income.amounts.
        QTest::addColumn<QByteArray>("mentions");
        QTest::newRow("not JSON") << QByteArray("not json") << QByteArray("JSON");
        QTest::newRow("wrong type") << QByteArray(R"({"income": {"amounts": "1"}})")
                                    << QByteArray("income.amounts");
        QTest::newRow("no code page 1251 form")
            << QByteArray(R"({"person": {"surname": "Ω≈"}})") << QByteArray("person.surname");
    }
    void refusedJson() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, mentions);
        writeFile(path("bad.json"), json);
        // An output left by an earlier row would make the last check fail, or hide which run wrote
        // it.
        QFile::remove(path("bad.dkl"));
        const CliRun run = runCli({"save", path("bad.json"), path("bad.dkl")}, m_dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(mentions), run.err.constData());
        QVERIFY(run.err.startsWith("Ошибка: "));
        QVERIFY(!QFile::exists(path("bad.dkl")));
    }

    // A refused save leaves an existing output file as it was.
    void refusedSaveKeepsOldFile() {
        writeFile(path("old.dkl"), "previous content");
        // An array that is never closed: save fails while reading its input, when old.dkl already
        // exists.
        writeFile(path("bad.json"), "[");
        QCOMPARE(runCli({"save", path("bad.json"), path("old.dkl")}, m_dir.path()).status, 1);
        QCOMPARE(readFile(path("old.dkl")), QByteArray("previous content"));
    }

    void damagedSaveFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("empty file") << QByteArray()
                                    << QByteArray(
                                           "Ошибка: Нарушена целостность персональных данных, заполнение "
                                           "формы невозможно!");
        // Both lines are proper hexadecimal ("{PERSON}" becomes 7B504552534F4E7D), so the encoding
        // is no reason to refuse them. What clashes is the person part, [a] in section 1 against
        // [b] in section 21.
        QTest::newRow("sections of two declarations")
            << QByteArray("{PERSON}{[a]}{1}{}").toHex().toUpper() + "\r\n" +
                   QByteArray("{PERSON}{[b]}{21}{[]}").toHex().toUpper() + "\r\n"
            << QByteArray("различаются");
    }
    void damagedSaveFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, message);
        writeFile(path("damaged.dkl"), content);
        const CliRun run = runCli({"show", path("damaged.dkl")}, m_dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), run.err.constData());
        // The refusal comes before any output: a script reading stdout gets no part of a
        // declaration.
        QVERIFY(run.out.isEmpty());
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // Status 2 is for arguments that make no valid command, 1 for a valid command that failed,
        // 0 for success. So a missing file gives 1, while save with just one file name gives 2.
        QTest::newRow("no command") << QStringList{} << 2;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2;
        QTest::newRow("save without output") << QStringList{"save", "x.json"} << 2;
        QTest::newRow("show of a missing file") << QStringList{"show", "missing.dkl"} << 1;
        QTest::newRow("help") << QStringList{"--help"} << 0;
        // Help is answered before the missing file argument is complained of, hence 0 and not 2.
        QTest::newRow("command help") << QStringList{"show", "--help"} << 0;
    }
    void usage() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QCOMPARE(runCli(args, m_dir.path()).status, status);
    }

    void helpAndVersion() {
        const CliRun help = runCli({"--help"}, m_dir.path());
        // The command's name doubles as the failure message, which tells which one the help text
        // lacks.
        for (const char* command : {"save", "show", "pack", "unpack", "print", "read", "keygen"})
            QVERIFY2(help.out.contains(command), command);
        const CliRun version = runCli({"--version"}, m_dir.path());
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.contains("1.07 B"));
    }
};

// The tests only start processes and read files, so a QCoreApplication is enough and no display is
// needed. The .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCliDeclaration)
#include "TestCliDeclaration.moc"
