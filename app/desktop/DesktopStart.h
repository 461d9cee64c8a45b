#pragma once
// How deklaris was started: its command line (deklaris [--menu] [FILE.dkl], --help, --version)
// and the folder it works in, which is the current directory for every file it reads and writes.
//
// - With a save file, the file's folder: the file is loaded instead of the start-up question,
//   and the program's other files (settings.ini, the dictionaries, later saves) lie beside it.
// - Started from the menu (the desktop entry passes --menu) without a file: the folder
//   "Декларис" in the user's documents folder (XDG_DOCUMENTS_DIR, usually ~/Documents or
//   ~/Документы), created on the first start, so that the program's files do not land among the
//   user's own in the home folder, where desktops start programs.
// - Started from a terminal: the current directory stays, as it always has.

#include <QString>
#include <QStringList>

struct DesktopStart {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    bool fromMenu = false;
    QString file;  // the save file to load, as an absolute path; empty for none
    QString error; // UsageError: the reason, in Russian
};

// Reads the arguments after the program's name; a relative file is taken from the current
// directory. Options of Qt's own (-platform, -style ...) are to be removed before.
DesktopStart ParseDesktopArguments(const QStringList& args);

// Whether the arguments ask for the help (Help) or the version (Version), before anything
// else: then nothing else is looked at, Qt's own options included, and no window, display or
// file is needed to answer. Run otherwise.
DesktopStart::Action HelpOrVersionAsked(const QStringList& args);

// What deklaris --help prints.
QString DesktopHelpText();
QString DesktopVersionText();

// The folder "Декларис" in the user's documents folder; empty when the desktop names none.
QString MenuWorkingFolder();

// Makes the start's folder current (creating the menu's folder when it is missing). False,
// with the reason in error, when that cannot be done: the current directory then stays.
bool EnterWorkingFolder(const DesktopStart& start, QString* error = nullptr);
