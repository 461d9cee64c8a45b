#pragma once
// The office's register of received declarations: a database (SQLite in a file by default,
// PostgreSQL for clerks on several machines) that keeps each received declaration as its
// eight section texts, byte for byte as read, beside the values an office sorts by. The same
// texts received again add nothing: the content is the key, so that clerks receiving at the
// same time neither lose nor duplicate a declaration. A new version for the same person is
// kept beside the old one; the one filled later (of one day: received later) is the latest.

#include "model/SectionText.h"
#include "register/EntryFacts.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern const char* const kDefaultRegisterFile; // "register.sqlite"

// Where the register lives: a SQLite file, or a PostgreSQL database named by a connection
// string "postgresql://[user@][host][:port]/database[?host=SOCKETDIR&port=...&param=value]".
// The password never comes from the string: libpq takes it from PGPASSFILE (or ~/.pgpass) or
// PGPASSWORD.
struct RegisterLocation {
    enum class Kind { SQLite, PostgreSQL };
    Kind kind = Kind::SQLite;
    QString file = QString::fromLatin1(kDefaultRegisterFile);
    QString host, database, user, options; // options: "key=value;..." for libpq
    int port = -1;

    // What a user names it by: the file, or the connection string without a password.
    QString display;

    // The file is the program's own in its working folder, which may be shared: only a
    // regular file under the name is opened, never what a symbolic link put there leads to.
    bool ownFolderFile = false;
};

// "" is the default file in the current directory.
std::optional<RegisterLocation> ParseRegisterLocation(const QString& text, QString* error);

// A file the declaration came from, with the SHA-256 of its bytes (hexadecimal).
struct ReceivedFrom {
    QString file;
    QString sha256;
};

struct RegisterEntry {
    qint64 id = 0;
    EntryFacts facts;
    QDateTime received; // UTC
    bool latest = false;
    QString contentSha256;
    std::vector<ReceivedFrom> sources;
    std::array<std::string, kSectionCount> texts; // when asked for
};

class DeclarationRegister {
public:
    // The schema this program writes; a register of an older schema is brought up to it on
    // open, one of a newer one is refused.
    static constexpr int kSchemaVersion = 1;

    // Opens the register, creating it (a SQLite file readable by its owner only) or migrating
    // its schema as needed. Without `create` a SQLite file that is not there is refused, so
    // that looking into a register never leaves an empty one behind.
    static std::unique_ptr<DeclarationRegister> open(const RegisterLocation& location, QString* error,
                                                     bool create = true);
    ~DeclarationRegister();
    DeclarationRegister(const DeclarationRegister&) = delete;
    DeclarationRegister& operator=(const DeclarationRegister&) = delete;

    const RegisterLocation& location() const { return m_location; }

    enum class Outcome { Received, AlreadyThere };
    struct Receipt {
        Outcome outcome = Outcome::Received;
        qint64 id = 0;
        EntryFacts facts;
    };
    // Adds a declaration, one transaction. Nothing, with a message, when the texts are no
    // declaration (FactsOfTexts) or the database fails.
    std::optional<Receipt> receive(const std::array<std::string, kSectionCount>& texts,
                                   const std::vector<ReceivedFrom>& sources, QString* error);

    // Every entry by id, the section texts only when asked for.
    std::optional<std::vector<RegisterEntry>> entries(bool withTexts, QString* error) const;
    // One entry with its texts; nothing, and error left empty, when there is none of that id.
    std::optional<RegisterEntry> entry(qint64 id, QString* error) const;

private:
    DeclarationRegister(RegisterLocation location, QString connection);
    bool migrate(QString* error);
    // The version of the register's schema, 0 for an empty database; false when it cannot be
    // read, the database holds something else, or a newer program keeps it.
    bool schemaVersion(int& version, QString* error);
    // The schema steps after version `from` and the new version, in the open transaction.
    bool upgradeSchema(int from, QString* error);
    bool begin(QString* error);
    bool commit(QString* error);
    void rollback();
    QString fail(const QString& what, const class QSqlError& e) const;

    RegisterLocation m_location;
    QString m_connection;
};
