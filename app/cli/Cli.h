#pragma once
// Shared pieces of deklaris-cli's commands.

#include <QByteArray>
#include <QFileDevice>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cli {

enum Status { Success = 0, Refused = 1, Usage = 2 };

// An option of a command: "--key KEYFILE" ("--key=KEYFILE" too), "-o OUT.pdf", "--verbose".
struct Option {
    const char* name;                // without dashes: one letter is written "-o", longer "--key"
    const char* valueName = nullptr; // the value's placeholder in the help; none for a switch
    const char* help = "";
    bool required = false; // the command is refused without it (and with an empty value)
};

// A positional argument; the help and the message when it is missing name it.
struct Argument {
    const char* name;    // "OUT.dkl"
    const char* missing; // "не указан файл, в который записать сохранение"
};

class Invocation;

// One command of the tool. The parser checks a command line against the options and arguments
// declared here before the command runs, so that no command has to refuse an unknown option
// or a wrong number of arguments on its own: adding a command is adding an entry.
struct Command {
    const char* name;          // "save"; two words for a command of a group ("register list")
    const char* synopsis = ""; // "save DECL.json OUT.dkl", without "deklaris-cli"; one line per form
    const char* help = "";     // what it does
    std::vector<Option> options = {};
    std::vector<Argument> arguments = {};
    bool lastArgumentRepeats = false; // "SCAN...": the last argument once or more
    std::function<int(const Invocation&)> run = {};
};

// A command line the parser accepted: the options found and the positional arguments in order.
class Invocation {
public:
    Invocation(const Command& command, QStringList arguments, QHash<QString, QString> values,
               QSet<QString> switches)
        : command_(command), arguments_(std::move(arguments)), values_(std::move(values)),
          switches_(std::move(switches)) {}

    const Command& command() const { return command_; }
    const QStringList& arguments() const { return arguments_; }
    bool isSet(const char* option) const;
    // The option's value; empty when it was not given.
    QString value(const char* option) const;
    // A usage error found by the command itself (options that do not go together).
    int usageError(const QString& message) const;

private:
    const Command& command_;
    QStringList arguments_;
    QHash<QString, QString> values_;
    QSet<QString> switches_;
};

// Every command the tool knows, in the order --help lists them.
const std::vector<Command>& commands();

// The command groups add themselves here (one function per source file).
void addDeclarationCommands(std::vector<Command>& out);
void addPackCommands(std::vector<Command>& out);
void addPrintCommands(std::vector<Command>& out);
void addScanCommands(std::vector<Command>& out);
void addBankCommands(std::vector<Command>& out);
void addRegisterCommands(std::vector<Command>& out);

// The whole tool: the arguments after the program's name; returns the exit status.
int runCommandLine(const QStringList& args, const QString& versionText);

// A command's help as "deklaris-cli COMMAND --help" prints it.
QString commandHelp(const Command& command);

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

} // namespace cli
