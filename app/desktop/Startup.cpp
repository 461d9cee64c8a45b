#include "app/desktop/Startup.h"

#include "controls/KeyboardLayout.h"
#include "storage/Dictionaries.h"
#include "storage/Settings.h"
#include "ui/MainForm.h"
#include "ui/PrintSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>

const char* const kLoadQuestion = "Загрузить информацию из ранее сохраненной справки в программу?";

void FormCreate(TForm1& form) {
    Dialogs& dialogs = form.dialogs();

    ActivateKeyboardLayoutByName(QStringLiteral("00000419"));

    // Nothing can be saved on read-only media: the switch stays off and settings.ini is left
    // alone until the program ends.
    if (IsCdromDrive()) {
        dialogs.attention(
            QStringLiteral("Автоматическая запись на диск [путь] невозможна, диск защищен от записи."));
        form.lockAutoSaveOff();
    } else {
        form.setAutoSaveTicked(ReadDisableAutoSave());
    }

    form.setBarcodeButtonVisible(QFile::exists(QStringLiteral("private.key")));
    // No default printer: the box stays empty, and a print job then asks the system again.
    form.setPrinterName(DefaultPrinterName());
    form.resetTabWeights();
    form.setFillDate(QDate::currentDate());
    for (const DictionaryKind which : {DictionaryKind::Currencies, DictionaryKind::Banks}) {
        QString error;
        if (!form.dictionaries().LoadDictionary(which, &error))
            dialogs.error(error);
    }
    // The other-income rows start empty with the declaration.
    form.CreateFrames();

    if (QDir::current().entryList({QStringLiteral("*.dkl")}, QDir::Files).isEmpty())
        return;
    if (!dialogs.ask(QString::fromUtf8(kLoadQuestion)))
        return;
    const QString file = form.fileChooser().openFile(
        &form, QDir::currentPath(), {QStringLiteral("All (*)"), QStringLiteral("Deklaris File (*.dkl)")},
        QStringLiteral("Deklaris File (*.dkl)"));
    if (!file.isEmpty())
        form.LoadDeclarationFile(file);
}
