/*
 * Sets the program up around its main window: the Russian locale and Qt texts, then the session
 * and the form that shows it. The form is refreshed again after a saved declaration is loaded, as
 * it has by then shown the session without it.
 */
#include "app/desktop/Startup.h"

#include "controls/KeyboardLayout.h"
#include "storage/DeclarationSession.h"
#include "ui/MainForm.h"
#include "ui/PrintSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool FormCreate(TForm1& form, const QString& saveFile) {
    ActivateKeyboardLayoutByName(QStringLiteral("00000419"));

    DeclarationSession& session = form.session();
    if (!session.StartUp(QDate::currentDate()))
        return false;
    // No default printer: the box stays empty, and a print job then asks the system again.
    session.setPrinterName(DefaultPrinterName());
    // The other-income rows start empty with the declaration.
    form.ShowStartedSession();

    if (!saveFile.isEmpty()) {
        session.Load(saveFile);
        form.RefreshFromDeclaration();
        return true;
    }
    const bool loaded = session.OfferSavedDeclaration([&form] {
        return form.fileChooser().openFile(
            &form, QDir::currentPath(), {QStringLiteral("All (*)"), QStringLiteral("Deklaris File (*.dkl)")},
            QStringLiteral("Deklaris File (*.dkl)"));
    });
    if (loaded)
        form.RefreshFromDeclaration();
    // Starting without a saved declaration is normal; false comes only from StartUp, and main then
    // leaves without entering the event loop.
    return true;
}

bool UseRussianLanguage() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Installing a translator does not hand over its ownership: as the application's child it
    // lives as long as it is needed.
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (!qtTexts->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    return QCoreApplication::installTranslator(qtTexts);
}
