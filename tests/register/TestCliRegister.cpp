// The register through deklaris-cli, on a SQLite file and on a PostgreSQL server: fifty
// generated declarations received from their save files and ten of them from one scanned PDF
// stack in shuffled page order (printed by the print job, read back); listed; got back byte
// for byte; received again without adding anything; received by two processes at once; an
// incomplete stack refused with what it lacks; the table for the official site written.

#include "storage/SaveFile.h"
#include "tests/cli/CliRunner.h"
#include "tests/register/OfficeDeclarations.h"
#include "tests/register/PostgresServer.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <random>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

int lines(const QByteArray& text, const QString& containing) {
    int n = 0;
    for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (line.contains(containing))
            ++n;
    }
    return n;
}

} // namespace

class TestCliRegister : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PostgresServer> m_postgres;
    std::vector<office::OfficeDeclaration> m_declarations;
    QStringList m_saveFiles;
    QString m_stack;      // ten declarations' pages shuffled
    QString m_incomplete; // one declaration without the pages of some sections
    int m_databases = 0;

    QString key() const { return QStringLiteral(DEKLARIS_TEST_DATA "/private.key"); }

    CliRun cli(const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        if (m_postgres->running())
            m_postgres->setUpClient(p);
        return runCliIn(p, args, {});
    }

    QString newRegister() {
        QFETCH(QString, backend);
        ++m_databases;
        if (backend == QLatin1String("sqlite"))
            return m_dir.filePath(QStringLiteral("register-%1.sqlite").arg(m_databases));
        return m_postgres->running() ? m_postgres->createDatabase(QStringLiteral("cli_%1").arg(m_databases))
                                     : QString();
    }

    void backends() { RegisterBackends(); }

    std::vector<QJsonObject> list(const QString& where) {
        const CliRun run = cli({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--register"), where});
        if (run.status != 0)
            qWarning("%s", run.err.constData());
        std::vector<QJsonObject> out;
        for (const QByteArray& line : run.out.split('\n')) {
            if (!line.isEmpty())
                out.push_back(QJsonDocument::fromJson(line).object());
        }
        return out;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_postgres = std::make_unique<PostgresServer>();
        if (!m_postgres->running())
            qWarning("PostgreSQL rows skip: %s", qPrintable(m_postgres->reason()));
        m_declarations = office::OfficeDeclarations(50);
        QDir(m_dir.path()).mkdir(QStringLiteral("saved"));
        for (size_t i = 0; i < m_declarations.size(); ++i) {
            const QString path = m_dir.filePath(QStringLiteral("saved/%1.dkl").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY(writeAll(path, SaveFileBytes(m_declarations[i].declaration)));
            m_saveFiles << path;
        }

        // Ten of them printed by the print job, their pages shuffled into one stack.
        QDir(m_dir.path()).mkdir(QStringLiteral("pages"));
        QStringList pages, first;
        for (int i = 0; i < 10; ++i) {
            const QString pdf = m_dir.filePath(QStringLiteral("printed-%1.pdf").arg(i));
            const CliRun run = cli({QStringLiteral("print"), m_saveFiles[i], QStringLiteral("-o"), pdf});
            QVERIFY2(run.status == 0, run.err.constData());
            const QString pattern = m_dir.filePath(QStringLiteral("pages/%1-%d.pdf").arg(i));
            QVERIFY(tool(QStringLiteral("pdfseparate"), {pdf, pattern}));
            const QStringList own = QDir(m_dir.filePath(QStringLiteral("pages")))
                                        .entryList({QStringLiteral("%1-*.pdf").arg(i)}, QDir::Files, QDir::Name);
            QVERIFY(own.size() >= 2);
            for (const QString& p : own)
                (i == 0 ? first : pages) << m_dir.filePath(QStringLiteral("pages/") + p);
        }
        // The first declaration's pages all but its last page (sections 5.1 and 5.2 are there):
        // the incomplete stack; with them, the whole stack.
        m_incomplete = m_dir.filePath(QStringLiteral("incomplete.pdf"));
        QVERIFY(tool(QStringLiteral("pdfunite"), first.mid(0, first.size() - 1) << m_incomplete));
        pages += first;
        std::mt19937 rng(29);
        std::shuffle(pages.begin(), pages.end(), rng);
        m_stack = m_dir.filePath(QStringLiteral("stack.pdf"));
        QVERIFY(tool(QStringLiteral("pdfunite"), QStringList(pages) << m_stack));
    }

    // The stack first: ten received, each back byte for byte as its save file; then the fifty
    // save files: the ten are there already, forty are new; then everything again: nothing.
    void receiveListGet_data() { backends(); }
    void receiveListGet() {
        NEW_REGISTER(where);
        CliRun run = cli({QStringLiteral("receive"), QStringLiteral("--key"), key(), QStringLiteral("--register"),
                          where, m_stack});
        QVERIFY2(run.status == 0, run.err.constData());
        QCOMPARE(lines(run.out, QStringLiteral("принята в реестр")), 10);
        QVERIFY2(run.out.contains("Принято: 10, уже были в реестре: 0, неполных: 0, не прочитано: 0"), run.out);
        auto entries = list(where);
        QCOMPARE(entries.size(), size_t(10));
        QSet<QByteArray> stacked;
        for (const QJsonObject& e : entries) {
            const QString out = m_dir.filePath(QStringLiteral("got.dkl"));
            run = cli({QStringLiteral("register"), QStringLiteral("get"),
                       QString::number(e.value(QLatin1String("id")).toInteger()), QStringLiteral("--register"), where,
                       QStringLiteral("-o"), out});
            QVERIFY2(run.status == 0, run.err.constData());
            stacked.insert(readAll(out));
        }
        QSet<QByteArray> expected;
        for (int i = 0; i < 10; ++i)
            expected.insert(readAll(m_saveFiles[i]));
        QCOMPARE(stacked, expected);

        run = cli(QStringList{QStringLiteral("receive"), QStringLiteral("--register"), where} + m_saveFiles);
        QVERIFY2(run.status == 0, run.err.constData());
        QVERIFY2(run.out.contains("Принято: 40, уже были в реестре: 10, неполных: 0, не прочитано: 0"), run.out);
        entries = list(where);
        QCOMPARE(entries.size(), size_t(50));
        std::map<qint64, int> idOfFile;
        for (const QString& line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
            for (int i = 0; i < m_saveFiles.size(); ++i) {
                if (line.startsWith(m_saveFiles[i] + QLatin1Char(':')))
                    idOfFile[line.section(QStringLiteral("запись "), 1).section(QLatin1Char(' '), 0, 0).toLongLong()] =
                        i;
            }
        }
        QCOMPARE(idOfFile.size(), size_t(50));
        // Every entry's facts; the save files of every fifth got back (the register's own test gets
        // all of them back, byte for byte, on both databases).
        for (const QJsonObject& e : entries) {
            const qint64 id = e.value(QLatin1String("id")).toInteger();
            const office::OfficeDeclaration& o = m_declarations[static_cast<size_t>(idOfFile.at(id))];
            const PersonData& p = o.declaration.person;
            QCOMPARE(e.value(QLatin1String("surname")).toString(), cp1251::decode(p.surname));
            QCOMPARE(e.value(QLatin1String("firstName")).toString(), cp1251::decode(p.firstName));
            QCOMPARE(e.value(QLatin1String("patronymic")).toString(), cp1251::decode(p.patronymic));
            const bool relative = o.role != QLatin1String("servant");
            QCOMPARE(e.value(QLatin1String("subject")).toString(),
                     relative ? QStringLiteral("relative") : QStringLiteral("declarant"));
            QCOMPARE(e.value(QLatin1String("relation")).toString(), relative ? cp1251::decode(p.relation) : QString());
            if (relative)
                QCOMPARE(e.value(QLatin1String("relative")).toObject().value(QLatin1String("firstName")).toString(),
                         cp1251::decode(p.relFirstName));
            else
                QVERIFY(e.value(QLatin1String("relative")).isNull());
            QCOMPARE(e.value(QLatin1String("position")).toString(), QStringLiteral("holder"));
            QCOMPARE(e.value(QLatin1String("postType")).toString(), QStringLiteral("federalCivilServant"));
            QVERIFY(qAbs(e.value(QLatin1String("totalIncome")).toString().replace(',', '.').toDouble() - o.income()) <
                    0.005);
            QVERIFY(QDateTime::fromString(e.value(QLatin1String("received")).toString(), Qt::ISODate).isValid());
            QCOMPARE(e.value(QLatin1String("latest")).toBool(), true);
            if (id % 5 != 0)
                continue;
            const QString out = m_dir.filePath(QStringLiteral("got.dkl"));
            run = cli({QStringLiteral("register"), QStringLiteral("get"), QString::number(id),
                       QStringLiteral("--register"), where, QStringLiteral("-o"), out});
            QVERIFY2(run.status == 0, run.err.constData());
            QCOMPARE(readAll(out), readAll(m_saveFiles[idOfFile.at(id)]));
        }

        run = cli(QStringList{QStringLiteral("receive"), QStringLiteral("--register"), where} + m_saveFiles);
        QVERIFY2(run.status == 0, run.err.constData());
        QVERIFY2(run.out.contains("Принято: 0, уже были в реестре: 50, неполных: 0, не прочитано: 0"), run.out);
        QCOMPARE(list(where).size(), size_t(50));

        // The table for the official site, in every format, from the register as the CLI finds it.
        for (const char* suffix : {"html", "xlsx", "csv"}) {
            const QString out = m_dir.filePath(QStringLiteral("site.") + QLatin1String(suffix));
            run = cli({QStringLiteral("publish"), QStringLiteral("--register"), where, QStringLiteral("-o"), out});
            QVERIFY2(run.status == 0, run.err.constData());
            QVERIFY(QFileInfo(out).size() > 1000);
        }
        run = cli({QStringLiteral("register"), QStringLiteral("get"), QStringLiteral("100000"),
                   QStringLiteral("--register"), where, QStringLiteral("-o"), m_dir.filePath(QStringLiteral("no.dkl"))});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("нет записи 100000"), run.err);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("no.dkl"))));
    }

    // Two clerks receive the same fifty at the same moment: fifty entries, each received once.
    void twoProcessesAtOnce_data() { backends(); }
    void twoProcessesAtOnce() {
        NEW_REGISTER(where);
        const QStringList args = QStringList{QStringLiteral("receive"), QStringLiteral("--register"), where} + m_saveFiles;
        QProcess a, b;
        for (QProcess* p : {&a, &b}) {
            p->setWorkingDirectory(m_dir.path());
            if (m_postgres->running())
                m_postgres->setUpClient(*p);
            p->start(QStringLiteral(DEKLARIS_CLI), args);
        }
        for (QProcess* p : {&a, &b})
            QVERIFY(p->waitForFinished(120000));
        const QByteArray outA = a.readAllStandardOutput(), outB = b.readAllStandardOutput();
        QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
        QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
        QCOMPARE(lines(outA, QStringLiteral("принята в реестр")) + lines(outB, QStringLiteral("принята в реестр")), 50);
        QCOMPARE(lines(outA, QStringLiteral("уже есть")) + lines(outB, QStringLiteral("уже есть")), 50);
        QCOMPARE(list(where).size(), size_t(50));
    }

    // A declaration whose last page is missing: reported with the sections it lacks and its
    // pages, nothing stored, status 1; a file that is none, and a scan without the key, too.
    void incomplete_data() { backends(); }
    void incomplete() {
        NEW_REGISTER(where);
        const QString junk = m_dir.filePath(QStringLiteral("junk.dkl"));
        QVERIFY(writeAll(junk, "not a save file\r\n"));
        CliRun run = cli({QStringLiteral("receive"), QStringLiteral("--key"), key(), QStringLiteral("--register"),
                          where, m_incomplete, junk});
        QCOMPARE(run.status, 1);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(QStringLiteral("неполная, не принята: нет раздела 5.2.")) ||
                     err.contains(QStringLiteral("неполная, не принята: нет разделов 5.1, 5.2.")),
                 run.err);
        QVERIFY2(err.contains(m_incomplete + QStringLiteral(", страницы 1, ")), run.err);
        QVERIFY2(err.contains(junk + QStringLiteral(": не принят:")), run.err);
        QVERIFY2(run.out.contains("Принято: 0, уже были в реестре: 0, неполных: 1, не прочитано: 1"), run.out);
        QCOMPARE(list(where).size(), size_t(0));

        run = cli({QStringLiteral("receive"), QStringLiteral("--register"), where, m_stack});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("--key"), run.err);
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("receive without files") << QStringList{QStringLiteral("receive")};
        QTest::newRow("get without -o") << QStringList{QStringLiteral("register"), QStringLiteral("get"),
                                                       QStringLiteral("1")};
        QTest::newRow("get of no number") << QStringList{QStringLiteral("register"), QStringLiteral("get"),
                                                         QStringLiteral("x1"), QStringLiteral("-o"),
                                                         QStringLiteral("a.dkl")};
        QTest::newRow("publish of an unknown format")
            << QStringList{QStringLiteral("publish"), QStringLiteral("-o"), QStringLiteral("site.doc")};
        QTest::newRow("a password in the connection string")
            << QStringList{QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--register"),
                           QStringLiteral("postgresql://clerk:secret@localhost/office")};
        QTest::newRow("register without a verb") << QStringList{QStringLiteral("register")};
    }
    void usage() {
        QFETCH(QStringList, args);
        const CliRun run = cli(args);
        QCOMPARE(run.status, 2);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!run.err.contains("secret"));
    }

    // Looking into a register that is not there leaves none behind.
    void listOfNoRegister() {
        const CliRun run = cli({QStringLiteral("register"), QStringLiteral("list")});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("не найден"), run.err);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("register.sqlite"))));
    }

    void cleanupTestCase() { m_postgres.reset(); }
};

QTEST_MAIN(TestCliRegister)
#include "TestCliRegister.moc"
