// deklaris-cli's command line: what it refuses before a command runs (status 2, one Russian line
// naming the option or the argument at fault, then the command's synopsis), and its help texts.

#include "tests/cli/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// Runs the tool with wrong and right command lines and compares its status, streams and files with
// what is expected. The refusals are a table of rows checked by one test, which also makes sure
// that a refusal leaves no new file. The tests of the help texts and of the manual take their
// command names from the tool's own overall help, so a command added there is covered without a
// change here. The tests share one temporary directory as the working directory of the tool.
class TestCliUsage : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Hidden files are listed too, so a leftover whose name starts with a dot is also noticed.
    // Only names are compared, not contents.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // The command names the overall help lists: the leading words of each synopsis line in
    // lower case ("import-banks", "register list").
    QStringList commandNames() {
        const CliRun help = runCli({"--help"}, m_dir.path());
        QStringList names;
        // Set by the heading of the list. Lines before it are skipped, and the first line after it
        // that is not indented by two spaces, an empty one included, ends the list.
        bool inList = false;
        for (const QString& line : QString::fromUtf8(help.out).split('\n')) {
            if (line == QStringLiteral("Команды:")) {
                inList = true;
                continue;
            }
            if (!inList)
                continue;
            if (!line.startsWith(QLatin1String("  ")))
                break;
            QStringList words;
            // Stops at the first word that is not plain lower case. From "  import-banks ED807 -o
            // OUT.csv" it keeps "import-banks", because ED807 has capitals and digits.
            for (const QString& word : line.trimmed().split(' '))
                if (QRegularExpression(QStringLiteral("^[a-z][a-z-]*$")).match(word).hasMatch())
                    words << word;
                else
                    break;
            names << words.join(' ');
        }
        // A command with several synopsis lines gives the same name more than once.
        names.removeDuplicates();
        return names;
    }

private slots:
    // When this fails, Qt Test skips the other tests, which all need the directory.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The message must match the whole first line, while next is only the start of the second.
    // That is why the rows for read can give a shortened synopsis. The input files named in the
    // rows are not created, as the refusal is expected before they are opened.
    void refused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message"); // the first line of stderr
        QTest::addColumn<QString>("next");    // how the second one starts
        const QString print = QStringLiteral("Использование: deklaris-cli print INPUT -o OUT.pdf");
        // Second line for errors that belong to no known command, where there is no synopsis to
        // show.
        const QString overall = QStringLiteral("Команды и их параметры: deklaris-cli --help");
        QTest::newRow("unknown option after the file")
            << QStringList{"show", "e.dkl", "--frobnicate"}
            << QStringLiteral("deklaris-cli show: неизвестный параметр --frobnicate")
            << QStringLiteral("Использование: deklaris-cli show FILE.dkl");
        QTest::newRow("unknown option before the output")
            << QStringList{"print", "--bogus", "-o", "e.pdf", "e.dkl"}
            << QStringLiteral("deklaris-cli print: неизвестный параметр --bogus") << print;
        // Both options are named in one message, in the plural, and "-x=1" is reported without its
        // value.
        QTest::newRow("two unknown options")
            << QStringList{"print", "--bogus", "-x=1", "-o", "e.pdf", "e.dkl"}
            << QStringLiteral("deklaris-cli print: неизвестные параметры --bogus, -x") << print;
        QTest::newRow("unknown single-dash option")
            << QStringList{"keygen", "-x"} << QStringLiteral("deklaris-cli keygen: неизвестный параметр -x")
            << QStringLiteral("Использование: deklaris-cli keygen DIR");
        QTest::newRow("required option missing")
            << QStringList{"print", "e.dkl"}
            << QStringLiteral("deklaris-cli print: нужен параметр -o OUT.pdf") << print;
        QTest::newRow("option without its value")
            << QStringList{"print", "e.dkl", "-o"}
            << QStringLiteral("deklaris-cli print: у параметра -o нет значения (OUT.pdf)") << print;
        // "-o=" does carry a value, an empty one, and has its own message, apart from an -o that
        // ends the command line.
        QTest::newRow("empty value")
            << QStringList{"import-banks", "x.xml", "-o="}
            << QStringLiteral("deklaris-cli import-banks: у параметра -o пустое значение")
            << QStringLiteral("Использование: deklaris-cli import-banks ED807 -o OUT.csv");
        QTest::newRow("option given twice")
            << QStringList{"print", "e.dkl", "-o", "a.pdf", "-o", "b.pdf"}
            << QStringLiteral("deklaris-cli print: параметр -o указан больше одного раза") << print;
        // The key, the output and the scan are all given, so the value attached to --verbose is
        // the only thing wrong.
        QTest::newRow("value to a switch")
            << QStringList{"read", "--key", "k", "-o", "x.dkl", "--verbose=yes", "a.png"}
            << QStringLiteral("deklaris-cli read: параметр --verbose не принимает значения")
            << QStringLiteral("Использование: deklaris-cli read");
        // e.pdf is taken as the value of -o and must not count as the INPUT.
        QTest::newRow("missing input")
            << QStringList{"print", "-o", "e.pdf"}
            << QStringLiteral("deklaris-cli print: не указан файл справки (.dkl или .json) (INPUT)") << print;
        QTest::newRow("missing second argument")
            << QStringList{"save", "a.json"}
            << QStringLiteral("deklaris-cli save: не указан файл, в который записать сохранение (OUT.dkl)")
            << QStringLiteral("Использование: deklaris-cli save DECL.json OUT.dkl");
        QTest::newRow("missing repeated argument")
            << QStringList{"read", "--key", "k", "-o", "x.dkl"}
            << QStringLiteral("deklaris-cli read: не указан ни один файл скана (SCAN)")
            << QStringLiteral("Использование: deklaris-cli read");
        QTest::newRow("extra argument")
            << QStringList{"save", "a.json", "b.dkl", "c.dkl"}
            << QStringLiteral("deklaris-cli save: лишний аргумент \"c.dkl\"")
            << QStringLiteral("Использование: deklaris-cli save DECL.json OUT.dkl");
        QTest::newRow("argument to a command without any")
            << QStringList{"pack", "file.txt"}
            << QStringLiteral("deklaris-cli pack: лишний аргумент \"file.txt\"")
            << QStringLiteral("Использование: deklaris-cli pack");
        QTest::newRow("unknown command")
            << QStringList{"frobnicate", "x"}
            << QStringLiteral("deklaris-cli: неизвестная команда \"frobnicate\"") << overall;
        QTest::newRow("unknown option of the tool")
            << QStringList{"--frobnicate"}
            << QStringLiteral("deklaris-cli: неизвестный параметр --frobnicate") << overall;
        QTest::newRow("version with more")
            << QStringList{"--version", "show"}
            << QStringLiteral("deklaris-cli: --version не сочетается с другими аргументами") << overall;
    }
    void refused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QFETCH(QString, next);
        // Taken before the run, so files left by other tests do not matter.
        const QStringList before = files();
        const CliRun run = runCli(args, m_dir.path(), "input");
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        const QStringList lines = QString::fromUtf8(run.err).split('\n', Qt::SkipEmptyParts);
        // Must come before at(1), which asserts when the index is out of range.
        QVERIFY2(lines.size() >= 2, run.err.constData());
        QCOMPARE(lines.at(0), message);
        QVERIFY2(lines.at(1).startsWith(next), run.err.constData());
        QCOMPARE(files(), before);
    }

    // The same list of commands as in the help, but as an error: status 2 and nothing on stdout,
    // whereas --help ends with 0 and prints to stdout.
    void noCommandPrintsTheHelpToStderr() {
        const CliRun run = runCli({}, m_dir.path());
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains("Команды:\n"));
    }

    // Every help text the tool prints is Russian: no English headings from a parser library.
    void helpIsRussian() {
        const QStringList names = commandNames();
        // Guards the parsing in commandNames: with an empty list the loop below would check only
        // the three overall calls and still pass.
        QVERIFY2(names.contains("save") && names.contains("import-banks"), qPrintable(names.join(',')));
        QList<QStringList> calls{{"--help"}, {"-h"}, {"help"}};
        for (const QString& name : names) {
            // A name of two words becomes two arguments: "register list" gives "register list
            // --help" and "help register list".
            calls.append(name.split(' ') + QStringList{"--help"});
            calls.append(QStringList{"help"} + name.split(' '));
        }
        // The colon limits the match to headings such as "Options:", so Russian text may still
        // mention the --help option.
        const QRegularExpression english(QStringLiteral("\\b(usage|options|arguments|help)\\b:"),
                                         QRegularExpression::CaseInsensitiveOption);
        for (const QStringList& call : calls) {
            const CliRun run = runCli(call, m_dir.path());
            const QString what = call.join(' ');
            QVERIFY2(run.status == 0, qPrintable(what));
            const QString out = QString::fromUtf8(run.out);
            QVERIFY2(out.startsWith(QStringLiteral("Использование: deklaris-cli ")) ||
                         out.startsWith(QStringLiteral("deklaris-cli: ")),
                     qPrintable(what));
            QVERIFY2(!english.match(out).hasMatch(), qPrintable(what + ": " + out));
            // Leaves out the three overall calls, --help, -h and a bare help, which need not have
            // a section of parameters. The help of a single command must have one with at least
            // one entry.
            if (call.first() != QLatin1String("--help") && call.first() != QLatin1String("-h") &&
                call.size() > 1)
                QVERIFY2(out.contains(QStringLiteral("\nПараметры:\n  ")), qPrintable(what));
        }
    }

    // The manual deklaris-cli(1) has an entry for every command the tool lists.
    void manualHasEveryCommand() {
        QFile manual(QStringLiteral(DEKLARIS_TEST_DATA "/../../packaging/man/deklaris-cli.1"));
        QVERIFY(manual.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(manual.readAll());
        // The manual is roff source, where a hyphen is written "\-" and "\fB" and the like switch
        // fonts. With both undone, ".B import\-banks" reads ".B import-banks" and can be compared
        // with the plain name.
        text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
        const QStringList lines = text.split('\n');
        for (const QString& name : commandNames()) {
            // After the name only a space or the end of the line may follow, so an entry for a
            // longer name that begins with the same letters does not count.
            const QRegularExpression entry(
                QStringLiteral("^\\.B %1( .*)?$").arg(QRegularExpression::escape(name)));
            QVERIFY2(lines.indexOf(entry) >= 0, qPrintable(QStringLiteral("no entry for %1").arg(name)));
        }
    }

    // "-" is stdin, and "--" ends the options, so that a file may be named like one.
    void fileNamedLikeAnOption() {
        // The output name is relative, so the file lands in the working directory, where it is
        // opened below through m_dir.
        const CliRun saved =
            runCli({"save", DEKLARIS_TEST_DATA "/sample.json", "--", "-sample.dkl"}, m_dir.path());
        QVERIFY2(saved.status == 0, saved.err.constData());
        const CliRun shown = runCli({"show", "--", "-sample.dkl"}, m_dir.path());
        QVERIFY2(shown.status == 0, shown.err.constData());
        QFile file(m_dir.filePath("-sample.dkl"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes of the saved file go in through stdin and must give the same output as reading
        // it by name.
        const CliRun piped = runCli({"show", "-"}, m_dir.path(), file.readAll());
        QVERIFY2(piped.status == 0, piped.err.constData());
        QCOMPARE(piped.out, shown.out);
        QVERIFY(QFile::remove(file.fileName()));
    }
};

QTEST_GUILESS_MAIN(TestCliUsage)
#include "TestCliUsage.moc"
