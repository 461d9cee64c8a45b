// The register against a real SQLite file and a real PostgreSQL server: receiving, getting
// back byte for byte, receiving again, versions of one person, refused texts, the schema, two
// clerks receiving the same declarations at once.

#include "register/Register.h"
#include "storage/SaveFile.h"
#include "tests/register/OfficeDeclarations.h"
#include "tests/register/PostgresServer.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <thread>

using Texts = std::array<std::string, kSectionCount>;

class TestRegister : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PostgresServer> m_postgres;
    std::vector<office::OfficeDeclaration> m_declarations;
    int m_databases = 0;

    // A new, empty register of the row's kind.
    QString newRegister() {
        QFETCH(QString, backend);
        ++m_databases;
        if (backend == QLatin1String("sqlite"))
            return m_dir.filePath(QStringLiteral("register-%1.sqlite").arg(m_databases));
        if (!m_postgres->running())
            return {};
        return m_postgres->createDatabase(QStringLiteral("register_%1").arg(m_databases));
    }

    std::unique_ptr<DeclarationRegister> open(const QString& where) {
        QString error;
        const auto location = ParseRegisterLocation(where, &error);
        if (!location) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        auto reg = DeclarationRegister::open(*location, &error);
        if (!reg)
            qWarning("%s", qPrintable(error));
        return reg;
    }

    void backends() { RegisterBackends(); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_postgres = std::make_unique<PostgresServer>();
        if (m_postgres->running())
            m_postgres->setUpThisProcess();
        else
            qWarning("PostgreSQL rows skip: %s", qPrintable(m_postgres->reason()));
        m_declarations = office::OfficeDeclarations(50);
        QCOMPARE(m_declarations.size(), size_t(50));
    }

    // Fifty declarations in, each with its facts; back byte for byte; in again: nothing added.
    void receiveAndGetBack_data() { backends(); }
    void receiveAndGetBack() {
        NEW_REGISTER(where);
        auto reg = open(where);
        QVERIFY(reg);
        std::vector<qint64> ids;
        for (const auto& o : m_declarations) {
            QString error;
            const auto receipt = reg->receive(o.texts(), {{QStringLiteral("a.dkl"), QStringLiteral("00")}}, &error);
            QVERIFY2(receipt, qPrintable(error));
            QCOMPARE(receipt->outcome, DeclarationRegister::Outcome::Received);
            ids.push_back(receipt->id);
        }
        QString error;
        auto entries = reg->entries(false, &error);
        QVERIFY2(entries, qPrintable(error));
        QCOMPARE(entries->size(), size_t(50));
        for (size_t i = 0; i < entries->size(); ++i) {
            const RegisterEntry& e = (*entries)[i];
            const office::OfficeDeclaration& o = m_declarations[i];
            const PersonData& p = o.declaration.person;
            QCOMPARE(e.id, ids[i]);
            QVERIFY(e.latest);
            QCOMPARE(e.facts.surname, cp1251::decode(p.surname));
            QCOMPARE(e.facts.firstName, cp1251::decode(p.firstName));
            QCOMPARE(e.facts.aboutRelative, o.role != QLatin1String("servant"));
            QCOMPARE(e.facts.relation, o.role == QLatin1String("servant") ? QString() : cp1251::decode(p.relation));
            QCOMPARE(e.facts.relFirstName,
                     o.role == QLatin1String("servant") ? QString() : cp1251::decode(p.relFirstName));
            QCOMPARE(e.facts.formVariant, o.declaration.FormVariant());
            QCOMPARE(e.facts.positionName(), QStringLiteral("holder"));
            QCOMPARE(e.facts.postTypeName(), QStringLiteral("federalCivilServant"));
            QCOMPARE(e.facts.addressee, cp1251::decode(p.addressee));
            QCOMPARE(e.facts.totalIncomeValue, o.income());
            QVERIFY(qAbs(e.received.secsTo(QDateTime::currentDateTimeUtc())) < 600);
            QCOMPARE(e.sources.size(), size_t(1));
            QCOMPARE(e.contentSha256,
                     QString::fromLatin1(
                         QCryptographicHash::hash(SaveFileBytes(o.declaration), QCryptographicHash::Sha256).toHex()));
        }
        for (size_t i = 0; i < m_declarations.size(); ++i) {
            const auto e = reg->entry(ids[i], &error);
            QVERIFY2(e, qPrintable(error));
            QVERIFY(e->texts == m_declarations[i].texts());
            QCOMPARE(EncodeSectionTexts(e->texts), SaveFileBytes(m_declarations[i].declaration));
        }
        QVERIFY(!reg->entry(100000, &error));
        QVERIFY(error.isEmpty());

        // Again, through a register opened anew.
        reg.reset();
        reg = open(where);
        QVERIFY(reg);
        for (size_t i = 0; i < m_declarations.size(); ++i) {
            const auto receipt = reg->receive(m_declarations[i].texts(), {}, &error);
            QVERIFY2(receipt, qPrintable(error));
            QCOMPARE(receipt->outcome, DeclarationRegister::Outcome::AlreadyThere);
            QCOMPARE(receipt->id, ids[i]);
        }
        QCOMPARE(reg->entries(false, &error)->size(), size_t(50));
    }

    // A new version of a person's declaration is kept beside the old one; the one filled later
    // is the latest, of one day the one received later.
    void versions_data() { backends(); }
    void versions() {
        NEW_REGISTER(where);
        auto reg = open(where);
        QVERIFY(reg);
        Declaration first = m_declarations[1].declaration; // a spouse's
        Declaration corrected = first;
        corrected.income.amounts[1] = "1000";
        Declaration older = first;
        older.person.fillDate = "01.04.2026";
        older.income.amounts[2] = "5";
        Declaration servant = m_declarations[0].declaration;
        auto texts = [](const Declaration& d) {
            Texts out;
            for (int s = 0; s < kSectionCount; ++s)
                out[static_cast<size_t>(s)] = BuildSectionText(d, static_cast<Section>(s));
            return out;
        };
        QString error;
        std::vector<qint64> ids;
        for (const Declaration* d : {&first, &servant, &corrected, &older}) {
            const auto r = reg->receive(texts(*d), {}, &error);
            QVERIFY2(r && r->outcome == DeclarationRegister::Outcome::Received, qPrintable(error));
            ids.push_back(r->id);
        }
        const auto entries = reg->entries(false, &error);
        QVERIFY2(entries, qPrintable(error));
        QCOMPARE(entries->size(), size_t(4));
        std::map<qint64, bool> latest;
        for (const RegisterEntry& e : *entries)
            latest[e.id] = e.latest;
        QCOMPARE(latest[ids[0]], false);
        QCOMPARE(latest[ids[1]], true); // the servant is another person
        QCOMPARE(latest[ids[2]], true);
        QCOMPARE(latest[ids[3]], false); // received last, but filled earlier
    }

    // Texts that are no declaration are refused with a message, and nothing is stored.
    void refusedTexts_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("fault");
        const QStringList faults = {QStringLiteral("sections swapped"), QStringLiteral("person blocks differ"),
                                    QStringLiteral("person block broken"), QStringLiteral("empty texts"),
                                    QStringLiteral("variant no number")};
        for (const QString& b : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            for (int f = 0; f < faults.size(); ++f)
                QTest::newRow(qPrintable(b + QStringLiteral(", ") + faults[f])) << b << f;
        }
    }
    void refusedTexts() {
        QFETCH(int, fault);
        NEW_REGISTER(where);
        auto reg = open(where);
        QVERIFY(reg);
        Texts texts = m_declarations[0].texts();
        const Texts other = m_declarations[5].texts();
        switch (fault) {
        case 0:
            std::swap(texts[3], texts[4]);
            break;
        case 1:
            texts[6] = other[6];
            break;
        case 2:
            for (auto& t : texts)
                t.replace(t.find("]["), 2, "");
            break;
        case 3:
            texts = {};
            break;
        case 4:
            // The ninth field of the person block, the form variant.
            for (auto& t : texts) {
                size_t at = t.find("{PERSON}{");
                for (int i = 0; i < 9; ++i)
                    at = t.find('[', at + 1);
                t.replace(at + 1, t.find(']', at) - at - 1, "x");
            }
            break;
        }
        QString error;
        QVERIFY(!reg->receive(texts, {}, &error));
        QVERIFY2(!error.isEmpty(), "a message");
        QCOMPARE(reg->entries(false, &error)->size(), size_t(0));
    }

    // Two clerks receive the same declarations at the same time, each through a connection of
    // its own: every declaration is there once, each received by one of them.
    void concurrentReceiving_data() { backends(); }
    void concurrentReceiving() {
        NEW_REGISTER(where);
        QVERIFY(open(where)); // the schema made once, as the first clerk would
        std::vector<Texts> all;
        for (const auto& o : m_declarations)
            all.push_back(o.texts());
        std::atomic<int> received{0}, already{0}, failed{0};
        auto clerk = [&] {
            QString error;
            const auto location = ParseRegisterLocation(where, &error);
            auto reg = DeclarationRegister::open(*location, &error);
            if (!reg) {
                ++failed;
                return;
            }
            for (const Texts& t : all) {
                const auto r = reg->receive(t, {}, &error);
                if (!r)
                    ++failed;
                else if (r->outcome == DeclarationRegister::Outcome::Received)
                    ++received;
                else
                    ++already;
            }
        };
        std::thread a(clerk), b(clerk);
        a.join();
        b.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(received.load(), 50);
        QCOMPARE(already.load(), 50);
        QString error;
        QCOMPARE(open(where)->entries(false, &error)->size(), size_t(50));
    }

    // A new SQLite register is its owner's alone; its schema is versioned; what is not a
    // register, or one of a newer schema, is refused and left as it was.
    void sqliteFile() {
        const QString path = m_dir.filePath(QStringLiteral("own.sqlite"));
        const mode_t mask = umask(0);
        auto reg = open(path);
        umask(mask);
        QVERIFY(reg);
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777u, 0600u);
        QString error;
        QVERIFY(reg->receive(m_declarations[0].texts(), {}, &error));
        reg.reset();
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT version FROM register_schema")) && q.next());
            QCOMPARE(q.value(0).toInt(), DeclarationRegister::kSchemaVersion);
            QVERIFY(q.exec(QStringLiteral("UPDATE register_schema SET version = 99")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        QVERIFY(!DeclarationRegister::open(*ParseRegisterLocation(path, nullptr), &error));
        QVERIFY2(error.contains(QStringLiteral("более новой версией")), qPrintable(error));

        // A database of something else, and a file that is no database at all.
        const QString foreign = m_dir.filePath(QStringLiteral("foreign.sqlite"));
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(foreign);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE notes (t TEXT)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        QVERIFY(!DeclarationRegister::open(*ParseRegisterLocation(foreign, nullptr), &error));
        QVERIFY2(error.contains(QStringLiteral("не является реестром")), qPrintable(error));
        const QString text = m_dir.filePath(QStringLiteral("text.sqlite"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY(!DeclarationRegister::open(*ParseRegisterLocation(text, nullptr), &error));
        QVERIFY2(error.contains(QStringLiteral("не является базой данных")), qPrintable(error));
        QCOMPARE(QFileInfo(text).size(), 4096);
    }

    // The register the program names itself in a working folder that may be shared: a symbolic
    // link under its name (dangling or not) or a FIFO is refused, and nothing is created or
    // written where the link leads. A file the user names may be a link of theirs.
    void plantedInFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("link to a register") << "link";
        QTest::newRow("FIFO") << "fifo";
    }
    void plantedInFolder() {
        QFETCH(QString, kind);
        QTemporaryDir folder, elsewhere;
        const QString own = folder.filePath(QStringLiteral("register.sqlite"));
        const QString target = elsewhere.filePath(QStringLiteral("target.sqlite"));
        if (kind == "link") {
            QString error;
            RegisterLocation user = *ParseRegisterLocation(target, nullptr);
            QVERIFY(!user.ownFolderFile);
            auto reg = DeclarationRegister::open(user, &error, true);
            QVERIFY2(reg && reg->receive(m_declarations[0].texts(), {}, &error), qPrintable(error));
        }
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(own).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(target, own));
        const QByteArray before = QFile::exists(target) ? [&] {
            QFile f(target);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }() : QByteArray();

        RegisterLocation location;
        location.file = own;
        location.display = own;
        location.ownFolderFile = true;
        QString error;
        QVERIFY(!DeclarationRegister::open(location, &error, true));
        QVERIFY2(error.startsWith(QStringLiteral("Реестр \"%1\" не открыт: это ").arg(own)), qPrintable(error));
        QVERIFY2(error.contains(kind == "fifo" ? QStringLiteral("канал") : QStringLiteral("символическая ссылка")),
                 qPrintable(error));
        if (kind == "dangling") {
            QVERIFY(!QFileInfo::exists(target));
        } else if (kind == "link") {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        // The default of the command line is the program's own file too.
        QVERIFY(ParseRegisterLocation(QString(), nullptr)->ownFolderFile);
    }

    // An up-to-date register on a medium one may only read is listed all the same.
    void readOnlyRegister() {
        if (getuid() == 0)
            QSKIP("root writes into read-only files");
        const QString path = m_dir.filePath(QStringLiteral("read-only.sqlite"));
        QString error;
        {
            auto reg = open(path);
            QVERIFY(reg && reg->receive(m_declarations[0].texts(), {}, &error));
        }
        QFile(path).setPermissions(QFile::ReadOwner);
        auto reg = open(path);
        QVERIFY(reg);
        QCOMPARE(reg->entries(false, &error)->size(), size_t(1));
        QVERIFY(!reg->receive(m_declarations[1].texts(), {}, &error));
        QVERIFY2(!error.isEmpty(), "a message");
    }

    void locations_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("options");
        QTest::newRow("default") << "" << true << 0 << "" << -1 << "" << "" << "";
        QTest::newRow("file") << "office/reg.sqlite" << true << 0 << "" << -1 << "" << "" << "";
        QTest::newRow("server") << "postgresql://clerk@db.example:5433/office" << true << 1 << "db.example" << 5433
                                << "office" << "clerk" << "";
        QTest::newRow("socket and options")
            << "postgresql:///office?host=/run/postgresql&sslmode=disable&connect_timeout=5" << true << 1
            << "/run/postgresql" << -1 << "office" << "" << "sslmode=disable;connect_timeout=5";
        QTest::newRow("short scheme") << "postgres://h/d" << true << 1 << "h" << -1 << "d" << "" << "";
        QTest::newRow("password in it") << "postgresql://clerk:secret@h/office" << false << 1 << "" << -1 << ""
                                        << "" << "";
        QTest::newRow("password parameter") << "postgresql://h/office?password=secret" << false << 1 << "" << -1
                                            << "" << "" << "";
        QTest::newRow("no database") << "postgresql://h" << false << 1 << "" << -1 << "" << "" << "";
    }
    void locations() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, kind);
        QString error;
        const auto loc = ParseRegisterLocation(text, &error);
        QCOMPARE(bool(loc), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            QVERIFY2(!error.contains(QStringLiteral("secret")), qPrintable(error));
            return;
        }
        QCOMPARE(static_cast<int>(loc->kind), kind);
        if (kind == 0) {
            QCOMPARE(loc->file, text.isEmpty() ? QStringLiteral("register.sqlite") : text);
            return;
        }
        QTEST(loc->host, "host");
        QTEST(loc->port, "port");
        QTEST(loc->database, "database");
        QTEST(loc->user, "user");
        QTEST(loc->options, "options");
    }

    void cleanupTestCase() { m_postgres.reset(); }
};

QTEST_MAIN(TestRegister)
#include "TestRegister.moc"
