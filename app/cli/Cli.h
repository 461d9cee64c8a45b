#pragma once
// Shared pieces of deklaris-cli's commands.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <functional>

namespace cli {

enum Status { Success = 0, Refused = 1, Usage = 2 };

struct Command {
    const char* name;
    const char* synopsis; // "save DECL.json OUT.dkl"
    const char* help;     // what it does, its options
    std::function<int(const QStringList& args)> run;
};

// Every command the tool knows, in the order --help lists them.
const std::vector<Command>& commands();

// The command groups add themselves here (one function per source file).
void addDeclarationCommands(std::vector<Command>& out);
void addPackCommands(std::vector<Command>& out);
void addPrintCommands(std::vector<Command>& out);
void addScanCommands(std::vector<Command>& out);
void addBankCommands(std::vector<Command>& out);

// A usage error: the message and the command's synopsis on stderr; returns Usage.
int usageError(const Command& command, const QString& message);
// A refused input: "CAPTION: TEXT" on stderr; returns Refused.
int refuse(const QString& caption, const QString& text);
int refuse(const QString& text); // caption "Ошибка"

// The command's output on stdout. writeStdout puts bytes into stdout's buffer and tells
// whether it took them; finishStdout flushes it and returns Success, or refuses with a message
// when stdout could not take everything (a full disk, a closed pipe): a result that did not
// arrive whole is no success.
bool writeStdout(const QByteArray& bytes);
int finishStdout();
// Both: the whole result, then the flush.
int printResult(const QByteArray& bytes);

// Reads a whole file or stdin ("-"); false with a message when it cannot.
bool readInput(const QString& path, QByteArray& data, QString* error);
// The permissions of a save file: its owner's alone.
inline constexpr QFileDevice::Permissions kSaveFilePermissions{QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner};

// Writes an output file atomically (WriteFileAtomically): on any failure the old file stays as
// it was, and error says which file could not be written and why.
bool writeOutputFile(const QString& path, const QByteArray& data, QString* error,
                     QFileDevice::Permissions permissions = {});

// Finds a command's options: "--key VALUE" or "--key=VALUE". Returns false on a
// missing value; found options are removed from args.
bool takeOption(QStringList& args, const QString& name, QString& value, bool& present);

} // namespace cli
