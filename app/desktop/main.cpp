// deklaris: the desktop program.

#include "app/desktop/Startup.h"
#include "scan/PopplerMessages.h"
#include "storage/DeclarationSession.h"
#include "ui/MainForm.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("deklaris"));
    // No display name: Qt would append it to every window title, and the main window's
    // caption and the message boxes' captions are the program's own.
    QApplication::setDesktopFileName(QStringLiteral("deklaris"));
    // The window is laid out in pixels; Fusion draws every control the same on every desktop,
    // so the designed places hold.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/deklaris.svg")));
    // Scanned PDF pages are read in the window: a page that cannot be read is named in a
    // message box, not in Poppler's words on the terminal.
    SilencePopplerMessages();

    // Qt's own dialogs (file choice, printer, preview, the buttons of the message boxes) speak
    // Russian, as the rest of the program does, whatever the desktop's language.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // The session outlives the window that shows it.
    DeclarationSession session;
    TForm1 form(session);
    QApplication::setFont(form.font());
    if (const QScreen* screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    FormCreate(form);
    return QApplication::exec();
}
