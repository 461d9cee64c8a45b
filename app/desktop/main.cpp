// deklaris: the desktop program.

#include "app/desktop/DesktopStart.h"
#include "app/desktop/EndOfSession.h"
#include "app/desktop/Startup.h"
#include "scan/PopplerMessages.h"
#include "storage/DeclarationSession.h"
#include "ui/MainForm.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <cstdio>

int main(int argc, char** argv) {
    // The help and the version need no display: they are answered before Qt looks for one, and
    // nothing is written.
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    switch (HelpOrVersionAsked(rawArguments)) {
    case DesktopStart::Action::Help:
        std::fputs(DesktopHelpText().toUtf8().constData(), stdout);
        return 0;
    case DesktopStart::Action::Version:
        std::fputs(DesktopVersionText().toUtf8().constData(), stdout);
        return 0;
    default:
        break;
    }

    QApplication app(argc, argv);
    // What is left once Qt has taken its own options (-platform, -style ...).
    const DesktopStart start = ParseDesktopArguments(QApplication::arguments().mid(1));
    if (start.action == DesktopStart::Action::UsageError) {
        std::fputs(
            QStringLiteral("deklaris: %1\nСправка: deklaris --help\n").arg(start.error).toUtf8().constData(),
            stderr);
        return 2;
    }
    // Every file of the program is named relative to the current directory: the save file's
    // folder, or from the menu the documents folder's "Декларис".
    QString folderError;
    EnterWorkingFolder(start, &folderError);

    QApplication::setApplicationName(QStringLiteral("deklaris"));
    // No display name: Qt would append it to every window title, and the main window's
    // caption and the message boxes' captions are the program's own.
    QApplication::setDesktopFileName(QStringLiteral("ru.deklaris.Deklaris"));
    // The window is laid out in pixels; Fusion draws every control the same on every desktop,
    // so the designed places hold.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/deklaris.svg")));
    // Scanned PDF pages are read in the window: a page that cannot be read is named in a
    // message box, not in Poppler's words on the terminal.
    SilencePopplerMessages();

    UseRussianLanguage();

    // The session outlives the window that shows it.
    DeclarationSession session;
    TForm1 form(session);
    QApplication::setFont(form.font());
    form.FitToScreen();
    form.show();
    if (!folderError.isEmpty())
        form.dialogs().error(folderError);
    if (!FormCreate(form, start.file))
        return 0;
    // A logout, a shutdown or a kill keeps what was typed since the last change of tab.
    SaveOnEndOfSession(&form, [&form] { form.AutoSave(); });
    return QApplication::exec();
}
