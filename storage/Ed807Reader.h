#pragma once
// The Bank of Russia's directory of BIKs as it publishes it: the electronic message ED807, an
// XML file (code page 1251 or UTF-8, as its XML declaration says), alone or in a ZIP archive.
// Each BICDirectoryEntry carries a participant of the payment system (a bank, a branch, a
// division of the Bank of Russia, a treasury office, ...) with its ParticipantInfo and its
// Accounts.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One active participant, its texts as the file gives them.
struct Ed807Participant {
    QString bik;                  // BIC, nine digits
    QString name;                 // NameP
    QString postalCode;           // Ind
    QString regionCode;           // Rgn, two digits
    QString settlementKind;       // Tnp, abbreviated ("г", "пгт")
    QString settlement;           // Nnp
    QString address;              // Adr
    QString parentBik;            // PrntBIC
    QString correspondentAccount; // the account of type CRSA, when it has one in use
};

struct Ed807Directory {
    std::vector<Ed807Participant> participants; // the active ones, in file order
    int excluded = 0;                           // entries whose participant is not active
};

// The largest directory file taken, packed or not: today's directory is below one megabyte.
inline constexpr qint64 kMaxEd807Size = 64 * 1024 * 1024;

// Reads the directory from an ED807 message. Refuses (nothing, with a message) malformed XML,
// a file that is no ED807, a list of changes instead of the full directory, an entry without
// a valid BIK or without its participant, and a directory with no active participant.
std::optional<Ed807Directory> ReadEd807(const QByteArray& xml, QString* error = nullptr);

// The same from a file's content: the XML itself, or a ZIP archive holding it.
std::optional<Ed807Directory> ReadEd807Content(const QByteArray& content, QString* error = nullptr);

// The same from a file, which may not be larger than kMaxEd807Size.
std::optional<Ed807Directory> ReadEd807File(const QString& path, QString* error = nullptr);
