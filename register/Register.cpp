/*
 * Keeps declarations in an SQLite file or a PostgreSQL database through Qt SQL, one entry per
 * distinct content, told apart by the SHA-256 of the encoded section texts. A location is parsed
 * first; opening it connects and brings the schema up to date, after which entries can be received
 * and read back. The object holds the name of its connection rather than a handle, and its methods
 * look the connection up by that name. Writes run in a transaction that is rolled back when a
 * statement fails. Columns and values are matched by position, so the insert, the column list and
 * the row reader have to change together.
 */
#include "register/Register.h"

#include "model/SystemErrors.h"
#include "storage/FolderFiles.h"
#include "storage/SaveFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kDefaultRegisterFile = "register.sqlite";

namespace {

// In the order of the array of section texts: receive binds the texts to these columns in turn and
// entryOf reads them back the same way. Reordering the names would put the sections of stored
// entries in the wrong places without any error.
const char* const kSectionColumns[kSectionCount] = {"s1", "s21", "s22", "s3", "s41", "s42", "s51", "s52"};

// One schema step per version, for each database: the statements that bring a register of the
// version before it up to it.
struct SchemaStep {
    // upgradeSchema walks the steps in list order and runs those above the register's version, so
    // they must stand in ascending order.
    int version;
    // Each string is run as one statement of its own. The comma between literals separates
    // statements; literals without one are joined into a single statement.
    std::vector<const char*> sqlite;
    std::vector<const char*> postgres;
};

// A further version needs a new step at the end for both databases and a matching kSchemaVersion,
// since upgradeSchema records that constant and not the number of the last step it ran.
const std::vector<SchemaStep>& schemaSteps() {
    // The UNIQUE on content_sha256 is what receive's ON CONFLICT relies on to recognise a
    // duplicate. The index entries_person has the columns the "latest" subquery of kEntryColumns
    // compares, in the order it needs them.
    static const std::vector<SchemaStep> steps = {
        {1,
         {"CREATE TABLE register_schema (version INTEGER NOT NULL)",
          "CREATE TABLE entries ("
          " id INTEGER PRIMARY KEY AUTOINCREMENT,"
          " content_sha256 TEXT NOT NULL UNIQUE, person_key TEXT NOT NULL, servant_key TEXT NOT NULL,"
          " surname TEXT NOT NULL, first_name TEXT NOT NULL, patronymic TEXT NOT NULL,"
          " birth_date TEXT NOT NULL, work_place TEXT NOT NULL, subject TEXT NOT NULL,"
          " relation TEXT NOT NULL, rel_surname TEXT NOT NULL, rel_first_name TEXT NOT NULL,"
          " rel_patronymic TEXT NOT NULL, rel_birth_date TEXT NOT NULL, form_variant INTEGER NOT NULL,"
          " position TEXT NOT NULL, post_type TEXT NOT NULL, addressee TEXT NOT NULL,"
          " fill_date TEXT NOT NULL, fill_date_iso TEXT NOT NULL, total_income TEXT NOT NULL,"
          " total_income_value REAL NOT NULL, received TEXT NOT NULL,"
          " s1 BLOB NOT NULL, s21 BLOB NOT NULL, s22 BLOB NOT NULL, s3 BLOB NOT NULL,"
          " s41 BLOB NOT NULL, s42 BLOB NOT NULL, s51 BLOB NOT NULL, s52 BLOB NOT NULL)",
          "CREATE INDEX entries_person ON entries (person_key, fill_date_iso, id)",
          "CREATE INDEX entries_names ON entries (surname, first_name, patronymic)",
          "CREATE TABLE entry_sources (id INTEGER PRIMARY KEY AUTOINCREMENT,"
          " entry_id INTEGER NOT NULL REFERENCES entries (id), file TEXT NOT NULL, sha256 TEXT NOT NULL)",
          "CREATE INDEX entry_sources_entry ON entry_sources (entry_id)"},
         {"CREATE TABLE register_schema (version INTEGER NOT NULL)",
          "CREATE TABLE entries ("
          " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
          " content_sha256 TEXT NOT NULL UNIQUE, person_key TEXT NOT NULL, servant_key TEXT NOT NULL,"
          " surname TEXT NOT NULL, first_name TEXT NOT NULL, patronymic TEXT NOT NULL,"
          " birth_date TEXT NOT NULL, work_place TEXT NOT NULL, subject TEXT NOT NULL,"
          " relation TEXT NOT NULL, rel_surname TEXT NOT NULL, rel_first_name TEXT NOT NULL,"
          " rel_patronymic TEXT NOT NULL, rel_birth_date TEXT NOT NULL, form_variant INTEGER NOT NULL,"
          " position TEXT NOT NULL, post_type TEXT NOT NULL, addressee TEXT NOT NULL,"
          " fill_date TEXT NOT NULL, fill_date_iso TEXT NOT NULL, total_income TEXT NOT NULL,"
          " total_income_value DOUBLE PRECISION NOT NULL, received TEXT NOT NULL,"
          " s1 BYTEA NOT NULL, s21 BYTEA NOT NULL, s22 BYTEA NOT NULL, s3 BYTEA NOT NULL,"
          " s41 BYTEA NOT NULL, s42 BYTEA NOT NULL, s51 BYTEA NOT NULL, s52 BYTEA NOT NULL)",
          "CREATE INDEX entries_person ON entries (person_key, fill_date_iso, id)",
          "CREATE INDEX entries_names ON entries (surname, first_name, patronymic)",
          "CREATE TABLE entry_sources (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
          " entry_id BIGINT NOT NULL REFERENCES entries (id), file TEXT NOT NULL, sha256 TEXT NOT NULL)",
          "CREATE INDEX entry_sources_entry ON entry_sources (entry_id)"}},
    };
    return steps;
}

// Tables a register holds: a database that has them without a schema version is not ours.
const char* const kRegisterTables[] = {"register_schema", "entries", "entry_sources"};

// Serialises schema changes of PostgreSQL registers between clerks opening one at once.
constexpr qint64 kSchemaLock = 0x44454b4c52454731; // "DEKLREG1"

// Gives 64 lowercase hexadecimal digits. The person keys are stored in this form too, so they can
// be compared for equality but not read back.
QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The length is passed explicitly, so zero bytes inside a text survive, and the result is a copy
// that does not depend on the string's lifetime. As a QByteArray it is bound as binary data, which
// the section columns expect.
QByteArray bytesOf(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// What SQLite's own result codes mean to an office; other failures keep the database's text.
QString sqlDetail(const QSqlError& e) {
    // The code is text and is compared whole. PostgreSQL reports five-character SQLSTATE codes,
    // which cannot match the short numbers below, so its failures go on to the database's own
    // text.
    const QString code = e.nativeErrorCode();
    static const std::pair<const char*, const char*> sqliteCodes[] = {
        {"5", "реестр занят другой программой"},
        {"6", "реестр заблокирован"},
        {"8", "реестр доступен только для чтения"},
        {"10", "ошибка ввода-вывода"},
        {"11", "файл реестра поврежден"},
        {"13", "на диске нет места"},
        {"14", "файл реестра не открывается"},
        {"26", "файл не является базой данных SQLite"},
    };
    for (const auto& [c, text] : sqliteCodes) {
        if (code == QLatin1String(c))
            return QString::fromUtf8(text);
    }
    // Falls back from the database's text to the driver's and then to a fixed phrase, so that a
    // message does not end in nothing after its colon.
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("ошибка базы данных") : text;
}

// Numbers the connections of this process: the first open gets "deklaris-register-0", the next
// "deklaris-register-1". Qt replaces a connection when its name is used again, so two open
// registers must not share one; the atomic keeps the numbers distinct across threads.
std::atomic<int> connectionCount{0};

} // namespace

std::optional<RegisterLocation> ParseRegisterLocation(const QString& text, QString* error) {
    RegisterLocation loc;
    auto fail = [error](const QString& message) -> std::optional<RegisterLocation> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (!text.startsWith(QLatin1String("postgresql://")) && !text.startsWith(QLatin1String("postgres://"))) {
        if (!text.isEmpty())
            loc.file = text;
        // The file a user names may be a link of theirs; the default one is the program's own.
        loc.ownFolderFile = text.isEmpty();
        loc.display = loc.file;
        return loc;
    }
    // Strict mode rejects a malformed address where the default mode would try to correct it and
    // perhaps connect somewhere else.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return fail(QStringLiteral("Строка подключения к реестру \"%1\" не разбирается.").arg(text));
    // The display text is the connection string as given, and the register's messages quote it, so
    // an accepted password would show up in them.
    if (!url.password().isEmpty())
        return fail(QStringLiteral("Пароль в строке подключения к реестру не принимается: укажите его в файле "
                                   "паролей PGPASSFILE или в переменной окружения PGPASSWORD."));
    loc.kind = RegisterLocation::Kind::PostgreSQL;
    loc.file.clear();
    loc.host = url.host();
    // Without a port in the address this is -1, and open then leaves the port to the driver; the
    // same goes for a port parameter that is not a number, which toInt turns into 0.
    loc.port = url.port(-1);
    loc.user = url.userName();
    // Drops the leading slash: "/reg" becomes "reg". An empty path is still allowed here, because
    // a dbname parameter may name the database.
    loc.database = url.path().mid(1);
    QStringList options;
    // Parameters come after the address parts and override them, and a repeated one replaces the
    // earlier. What has no field of its own is passed on as a connection option. A value with a
    // semicolon or a space is refused, because options are joined with semicolons, which Qt's
    // driver turns into spaces, and the rest of the value would be read as another option.
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("password"))
            return fail(QStringLiteral("Пароль в строке подключения к реестру не принимается: укажите его в "
                                       "файле паролей PGPASSFILE или в переменной окружения PGPASSWORD."));
        if (key == QLatin1String("host"))
            loc.host = value;
        else if (key == QLatin1String("port"))
            loc.port = value.toInt();
        else if (key == QLatin1String("user"))
            loc.user = value;
        else if (key == QLatin1String("dbname"))
            loc.database = value;
        else if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char(' ')) || key.contains('='))
            return fail(QStringLiteral("Параметр \"%1\" строки подключения к реестру не принимается.").arg(key));
        else
            options << key + QLatin1Char('=') + value;
    }
    // Checked after the loop, once both the path and dbname have had their chance to set it.
    if (loc.database.isEmpty())
        return fail(QStringLiteral("В строке подключения к реестру \"%1\" не названа база данных.").arg(text));
    loc.options = options.join(QLatin1Char(';'));
    loc.display = text;
    return loc;
}

DeclarationRegister::DeclarationRegister(RegisterLocation location, QString connection)
    : m_location(std::move(location)), m_connection(std::move(connection)) {}

// The inner block destroys the handle before removeDatabase, which requires that nothing uses the
// connection any more. Passing false keeps the lookup from opening a connection that is closed, as
// it is when open has failed.
DeclarationRegister::~DeclarationRegister() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Builds messages such as: Не удалось прочитать реестр "register.sqlite": файл реестра поврежден.
// The three values are filled in by one call of arg, so a percent sign in a path is not mistaken
// for a marker.
QString DeclarationRegister::fail(const QString& what, const QSqlError& e) const {
    return QStringLiteral("%1 \"%2\": %3.").arg(what, m_location.display, sqlDetail(e));
}

// Returns null with the reason in error, if the caller gave one. The create flag matters for
// SQLite files alone; a PostgreSQL database has to exist already, though its tables are made here
// when they are absent.
std::unique_ptr<DeclarationRegister> DeclarationRegister::open(const RegisterLocation& location,
                                                               QString* error, bool create) {
    auto fail = [error](const QString& message) -> std::unique_ptr<DeclarationRegister> {
        if (error)
            *error = message;
        return nullptr;
    };
    const bool sqlite = location.kind == RegisterLocation::Kind::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    // Comes before the file is touched, so a missing driver does not leave an empty register
    // behind.
    if (!QSqlDatabase::isDriverAvailable(driver))
        return fail(QStringLiteral("Не установлен драйвер базы данных %1 (пакет %2).")
                        .arg(driver, sqlite ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql")));

    QString notRegular;
    if (sqlite && location.ownFolderFile && !MayWriteFolderFile(location.file, &notRegular))
        return fail(QStringLiteral("Реестр \"%1\" не открыт: %2.").arg(location.display, notRegular));
    // Has to precede the creation below, which would otherwise make the file even when the caller
    // asked for an existing one.
    if (sqlite && !create && !QFile::exists(location.file))
        return fail(QStringLiteral("Реестр \"%1\" не найден.").arg(location.file));
    if (sqlite) {
        // It holds decrypted personal data: a new register is its owner's alone from its first
        // byte on, whatever the umask.
        const QByteArray path = QFile::encodeName(location.file);
        // With O_EXCL the file is either made here or left as it is: EEXIST means there is a
        // register already, whose permissions stay unchanged. The umask can only take bits away
        // from the mode, so fchmod sets it exactly. SQLite accepts the empty file as a new
        // database, and migrate then fills it.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            ::close(fd);
        } else if (errno != EEXIST) {
            // Saved at once, because building the message may change errno.
            const int code = errno;
            return fail(QStringLiteral("Не удалось создать реестр \"%1\": %2.")
                            .arg(location.file, SystemErrorText(code)));
        }
    }

    const QString name = QStringLiteral("deklaris-register-%1").arg(connectionCount.fetch_add(1));
    // Made before the connection is added, so that its destructor removes the connection on each
    // failure below. The handle db is declared after it and therefore destroyed before it, as
    // removeDatabase needs.
    std::unique_ptr<DeclarationRegister> reg(new DeclarationRegister(location, name));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    if (sqlite) {
        // The timeout set below is in milliseconds: a blocked statement waits up to two minutes
        // before it fails as busy.
        db.setDatabaseName(location.file);
        // Clerks receiving at once wait for one another rather than fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=120000"));
    } else {
        db.setHostName(location.host);
        if (location.port > 0)
            db.setPort(location.port);
        db.setDatabaseName(location.database);
        db.setUserName(location.user);
        db.setConnectOptions(location.options);
    }
    if (!db.open())
        return fail(reg->fail(QStringLiteral("Не удалось открыть реестр"), db.lastError()));
    if (sqlite) {
        // SQLite keeps this setting per connection and normally has it off, so it is repeated at
        // each open. Without it the reference from entry_sources to entries would not be enforced.
        QSqlQuery pragma(db);
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
            return fail(reg->fail(QStringLiteral("Не удалось открыть реестр"), pragma.lastError()));
    }
    if (!reg->migrate(error))
        return nullptr;
    return reg;
}

// Transactions do not nest: a second begin before commit or rollback fails in SQLite. The
// statement is sent as SQL because Qt's own transaction call would not ask for the immediate lock.
bool DeclarationRegister::begin(QString* error) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    const bool sqlite = m_location.kind == RegisterLocation::Kind::SQLite;
    // SQLite takes the write lock at once: two writers never meet half-way.
    if (q.exec(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
        return true;
    if (error)
        *error = fail(QStringLiteral("Не удалось начать запись в реестр"), q.lastError());
    return false;
}

// A failed COMMIT can leave the transaction open in SQLite, so it is rolled back here. Callers
// just return on false and need no rollback of their own.
bool DeclarationRegister::commit(QString* error) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (q.exec(QStringLiteral("COMMIT")))
        return true;
    if (error)
        *error = fail(QStringLiteral("Не удалось записать в реестр"), q.lastError());
    rollback();
    return false;
}

// The result is ignored: the caller already has the error that led here, and the database may have
// ended the transaction by itself.
void DeclarationRegister::rollback() {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.exec(QStringLiteral("ROLLBACK"));
}

// On success v is 0 when there are no register tables yet, otherwise the stored version. An SQLite
// file with other tables is refused, while a PostgreSQL database may hold tables of other programs
// as long as none has the name of a register table.
bool DeclarationRegister::schemaVersion(int& v, QString* error) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    v = 0;
    const QStringList tables = db.tables(QSql::Tables);
    // tables() returns nothing but a list, and an empty one would pass for a new register below,
    // so a failure has to be caught first.
    if (db.lastError().isValid()) {
        if (error)
            *error = fail(QStringLiteral("Не удалось прочитать реестр"), db.lastError());
        return false;
    }
    if (!tables.contains(QLatin1String("register_schema"))) {
        bool ours = false;
        for (const char* t : kRegisterTables)
            ours = ours || tables.contains(QLatin1String(t));
        if (ours || (m_location.kind == RegisterLocation::Kind::SQLite && !tables.isEmpty())) {
            if (error)
                *error = QStringLiteral("\"%1\" не является реестром справок.").arg(m_location.display);
            return false;
        }
        return true;
    }
    QSqlQuery q(db);
    // A version table without a row counts as a failure too, not as version 0.
    if (!q.exec(QStringLiteral("SELECT version FROM register_schema")) || !q.next()) {
        if (error)
            *error = fail(QStringLiteral("Не удалось прочитать реестр"), q.lastError());
        return false;
    }
    v = q.value(0).toInt();
    if (v > kSchemaVersion) {
        if (error)
            *error = QStringLiteral("Реестр \"%1\" ведется более новой версией программы (версия его схемы "
                                    "%2, эта программа знает версии до %3).")
                         .arg(m_location.display)
                         .arg(v)
                         .arg(kSchemaVersion);
        return false;
    }
    return true;
}

// Runs inside the transaction that migrate began; both databases can roll back table changes, so a
// failure half-way leaves the old schema. From version 0, step 1 runs its six statements and then
// the version row is inserted.
bool DeclarationRegister::upgradeSchema(int from, QString* error) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const bool sqlite = m_location.kind == RegisterLocation::Kind::SQLite;
    for (const SchemaStep& step : schemaSteps()) {
        if (step.version <= from)
            continue;
        for (const char* statement : sqlite ? step.sqlite : step.postgres) {
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(statement))) {
                if (error)
                    *error = fail(QStringLiteral("Не удалось обновить схему реестра"), q.lastError());
                return false;
            }
        }
    }
    // From 0 the table has just been made and has no row, hence the insert; later upgrades change
    // the existing row. When the register is already up to date nothing is written.
    if (from < kSchemaVersion) {
        QSqlQuery q(db);
        const bool done =
            from == 0
                ? q.exec(
                      QStringLiteral("INSERT INTO register_schema (version) VALUES (%1)").arg(kSchemaVersion))
                : q.exec(QStringLiteral("UPDATE register_schema SET version = %1").arg(kSchemaVersion));
        if (!done) {
            if (error)
                *error = fail(QStringLiteral("Не удалось обновить схему реестра"), q.lastError());
            return false;
        }
    }
    return true;
}

// Looks at the version twice, first without a lock and again under it. If two clerks open a new
// register at once, both may read 0; the one who waited then reads the new version, upgradeSchema
// finds nothing to do, and the commit ends an empty transaction.
bool DeclarationRegister::migrate(QString* error) {
    // A register that is up to date is only read: listing a read-only register works.
    int v = 0;
    if (!schemaVersion(v, error))
        return false;
    if (v == kSchemaVersion)
        return true;

    if (!begin(error))
        return false;
    // BEGIN IMMEDIATE already keeps other SQLite writers out, but a plain BEGIN in PostgreSQL does
    // not, so a lock is taken there. It belongs to the transaction and is released by commit or
    // rollback.
    if (m_location.kind != RegisterLocation::Kind::SQLite) {
        QSqlQuery lock(QSqlDatabase::database(m_connection, false));
        if (!lock.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLock))) {
            if (error)
                *error = fail(QStringLiteral("Не удалось обновить схему реестра"), lock.lastError());
            rollback();
            return false;
        }
    }
    // Someone else may have brought it up meanwhile.
    if (!schemaVersion(v, error) || !upgradeSchema(v, error)) {
        rollback();
        return false;
    }
    return commit(error);
}

// Stores the entry and its sources together or not at all. Content that is already there yields
// the id of the existing entry, and the sources of the repeated copy are not recorded.
std::optional<DeclarationRegister::Receipt>
DeclarationRegister::receive(const std::array<std::string, kSectionCount>& texts,
                             const std::vector<ReceivedFrom>& sources, QString* error) {
    // Done before the transaction begins, so texts that give no facts need no rollback.
    const auto facts = FactsOfTexts(texts, error);
    if (!facts)
        return std::nullopt;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Receipt receipt;
    receipt.facts = *facts;
    // The hash depends on the exact encoding: if EncodeSectionTexts gave other bytes for the same
    // texts, entries stored earlier would no longer be recognised as duplicates.
    const QString content = sha256Hex(EncodeSectionTexts(texts));
    // Kept as UTC text in whole seconds, in the format entryOf parses back.
    const QString received = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);

    if (!begin(error))
        return std::nullopt;
    auto failed = [&](const QSqlQuery& q) -> std::optional<Receipt> {
        if (error)
            *error = fail(QStringLiteral("Не удалось записать в реестр"), q.lastError());
        rollback();
        return std::nullopt;
    };
    {
        // The enclosing block destroys the insert query before the commit, since SQLite can refuse
        // to commit while a writing statement is unfinished. The names below must stay in the
        // order of the bound values.
        QString columns = QStringLiteral(
            "content_sha256, person_key, servant_key, surname, first_name, patronymic, birth_date, work_place, "
            "subject, relation, rel_surname, rel_first_name, rel_patronymic, rel_birth_date, form_variant, "
            "position, post_type, addressee, fill_date, fill_date_iso, total_income, total_income_value, "
            "received");
        for (const char* c : kSectionColumns)
            columns += QStringLiteral(", ") + QLatin1String(c);
        // Counted from the text so that the marks follow the column list: 23 named columns and 8
        // sections make 30 commas and 31 marks.
        const int count = static_cast<int>(columns.count(QLatin1Char(','))) + 1;
        QStringList marks;
        for (int i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        QSqlQuery insert(db);
        // A duplicate returns no row instead of an error, and that is how the outcome is told
        // below. An error would also abort the whole transaction in PostgreSQL, and the lookup of
        // the existing id could not run.
        insert.prepare(QStringLiteral("INSERT INTO entries (%1) VALUES (%2) ON CONFLICT (content_sha256) DO NOTHING "
                                      "RETURNING id")
                           .arg(columns, marks.join(QStringLiteral(", "))));
        const EntryFacts& f = *facts;
        // A null QString would be bound as SQL NULL and break the NOT NULL columns, so it is
        // replaced by an empty one. The type test leaves the numbers as they are.
        for (const QVariant& v :
             {QVariant(content), QVariant(sha256Hex(f.personKey().toUtf8())),
              QVariant(sha256Hex(f.servantKey().toUtf8())), QVariant(f.surname), QVariant(f.firstName),
              QVariant(f.patronymic), QVariant(f.birthDate), QVariant(f.workPlace), QVariant(f.subjectName()),
              QVariant(f.relation), QVariant(f.relSurname), QVariant(f.relFirstName), QVariant(f.relPatronymic),
              QVariant(f.relBirthDate), QVariant(f.formVariant), QVariant(f.positionName()),
              QVariant(f.postTypeName()), QVariant(f.addressee), QVariant(f.fillDate), QVariant(f.fillDateIso()),
              QVariant(f.totalIncome), QVariant(f.totalIncomeValue), QVariant(received)})
            insert.addBindValue(v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QString(""))
                                                                                          : v);
        for (const std::string& text : texts)
            insert.addBindValue(bytesOf(text));
        if (!insert.exec())
            return failed(insert);
        if (insert.next()) {
            receipt.outcome = Outcome::Received;
            receipt.id = insert.value(0).toLongLong();
        } else {
            receipt.outcome = Outcome::AlreadyThere;
        }
    }
    if (receipt.outcome == Outcome::AlreadyThere) {
        QSqlQuery find(db);
        find.prepare(QStringLiteral("SELECT id FROM entries WHERE content_sha256 = ?"));
        find.addBindValue(content);
        if (!find.exec() || !find.next())
            return failed(find);
        receipt.id = find.value(0).toLongLong();
    } else {
        // Added one by one in the given order, so their growing ids preserve it for reading.
        for (const ReceivedFrom& source : sources) {
            QSqlQuery add(db);
            add.prepare(QStringLiteral("INSERT INTO entry_sources (entry_id, file, sha256) VALUES (?, ?, ?)"));
            add.addBindValue(receipt.id);
            add.addBindValue(source.file);
            add.addBindValue(source.sha256);
            if (!add.exec())
                return failed(add);
        }
    }
    if (!commit(error))
        return std::nullopt;
    return receipt;
}

namespace {

// entryOf reads these by position, and the names need the alias e from selectEntries. The last
// column is computed: of two versions by one person with the same fill date and ids 4 and 9, only
// 9 is the latest. Dates are compared as text, which works because ISO dates sort by time.
const char* const kEntryColumns =
    "e.id, e.content_sha256, e.surname, e.first_name, e.patronymic, e.birth_date, e.work_place, e.subject, "
    "e.relation, e.rel_surname, e.rel_first_name, e.rel_patronymic, e.rel_birth_date, e.form_variant, "
    "e.addressee, e.fill_date, e.total_income, e.total_income_value, e.received, "
    // The latest of a person's versions: none filled later, none of the same day received later.
    "NOT EXISTS (SELECT 1 FROM entries o WHERE o.person_key = e.person_key AND (o.fill_date_iso > "
    "e.fill_date_iso OR (o.fill_date_iso = e.fill_date_iso AND o.id > e.id)))";

// The query must already stand on a row, and withTexts must be the value its SELECT was built
// with. Each call of next moves on one column, so the order of these statements is the order of
// kEntryColumns.
RegisterEntry entryOf(const QSqlQuery& q, bool withTexts) {
    RegisterEntry e;
    int c = 0;
    auto next = [&] { return q.value(c++); };
    e.id = next().toLongLong();
    e.contentSha256 = next().toString();
    EntryFacts& f = e.facts;
    f.surname = next().toString();
    f.firstName = next().toString();
    f.patronymic = next().toString();
    f.birthDate = next().toString();
    f.workPlace = next().toString();
    // Must agree with what subjectName gives in receive; any other text is read as not being about
    // a relative.
    f.aboutRelative = next().toString() == QLatin1String("relative");
    f.relation = next().toString();
    f.relSurname = next().toString();
    f.relFirstName = next().toString();
    f.relPatronymic = next().toString();
    f.relBirthDate = next().toString();
    f.formVariant = next().toInt();
    // Derived from the form variant; the stored position and post_type columns are not selected.
    f.holder = IsHolderVariant(f.formVariant);
    f.postType = PostTypeOfVariant(f.formVariant);
    f.addressee = next().toString();
    f.fillDate = next().toString();
    f.totalIncome = next().toString();
    f.totalIncomeValue = next().toDouble();
    e.received = QDateTime::fromString(next().toString(), Qt::ISODate);
    // Comes as 0 or 1 from SQLite and as a boolean from PostgreSQL; toBool takes both.
    e.latest = next().toBool();
    if (withTexts) {
        for (auto& text : e.texts) {
            const QByteArray bytes = next().toByteArray();
            text.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
    }
    return e;
}

// The condition goes into the SQL as it is, so values belong in bound marks, as entry does with
// the id. The order by id is what the merge in entries depends on.
QString selectEntries(bool withTexts, const QString& where) {
    QString columns = QString::fromLatin1(kEntryColumns);
    if (withTexts) {
        for (const char* c : kSectionColumns)
            columns += QStringLiteral(", e.") + QLatin1String(c);
    }
    return QStringLiteral("SELECT %1 FROM entries e %2 ORDER BY e.id").arg(columns, where);
}

} // namespace

// Reads entries and sources with one query each and merges them, instead of one source query per
// entry. An empty register gives an empty vector; nullopt means a failure.
std::optional<std::vector<RegisterEntry>> DeclarationRegister::entries(bool withTexts, QString* error) const {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    std::vector<RegisterEntry> out;
    {
        QSqlQuery q(db);
        // The rows are read once from first to last, so Qt need not cache them for going back,
        // which matters when the texts are included.
        q.setForwardOnly(true);
        if (!q.exec(selectEntries(withTexts, QString()))) {
            if (error)
                *error = fail(QStringLiteral("Не удалось прочитать реестр"), q.lastError());
            return std::nullopt;
        }
        while (q.next())
            out.push_back(entryOf(q, withTexts));
    }
    QSqlQuery s(db);
    s.setForwardOnly(true);
    if (!s.exec(QStringLiteral("SELECT entry_id, file, sha256 FROM entry_sources ORDER BY entry_id, id"))) {
        if (error)
            *error = fail(QStringLiteral("Не удалось прочитать реестр"), s.lastError());
        return std::nullopt;
    }
    // Both lists ascend by entry id, so one pass is enough. With entries 1 and 3 and sources of 1,
    // 1 and 3, the index stays at 0 for two sources and then moves to 1. Sources of an entry
    // received between the two queries find no match and are skipped.
    size_t at = 0;
    while (s.next()) {
        const qint64 id = s.value(0).toLongLong();
        while (at < out.size() && out[at].id < id)
            ++at;
        if (at < out.size() && out[at].id == id)
            out[at].sources.push_back({s.value(1).toString(), s.value(2).toString()});
    }
    return out;
}

// An unknown id and a failure both return nullopt. The error is cleared first, so a caller tells
// them apart by its text: empty means there is no such entry.
std::optional<RegisterEntry> DeclarationRegister::entry(qint64 id, QString* error) const {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (error)
        error->clear();
    RegisterEntry e;
    {
        QSqlQuery q(db);
        q.prepare(selectEntries(true, QStringLiteral("WHERE e.id = ?")));
        q.addBindValue(id);
        if (!q.exec()) {
            if (error)
                *error = fail(QStringLiteral("Не удалось прочитать реестр"), q.lastError());
            return std::nullopt;
        }
        if (!q.next())
            return std::nullopt;
        e = entryOf(q, true);
    }
    QSqlQuery s(db);
    // Ordered by id as in entries, so both give the sources in the order receive stored them.
    s.prepare(QStringLiteral("SELECT file, sha256 FROM entry_sources WHERE entry_id = ? ORDER BY id"));
    s.addBindValue(id);
    if (!s.exec()) {
        if (error)
            *error = fail(QStringLiteral("Не удалось прочитать реестр"), s.lastError());
        return std::nullopt;
    }
    while (s.next())
        e.sources.push_back({s.value(0).toString(), s.value(1).toString()});
    return e;
}
