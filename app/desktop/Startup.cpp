#include "app/desktop/Startup.h"

#include "controls/KeyboardLayout.h"
#include "storage/Dictionaries.h"
#include "storage/FolderLock.h"
#include "storage/Settings.h"
#include "ui/MainForm.h"
#include "ui/PrintSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <memory>
#include <optional>

const char* const kLoadQuestion = "Загрузить информацию из ранее сохраненной справки в программу?";

namespace {

// The folder for this program alone, or, where another Декларис holds it, for looking only:
// the user says so or quits (nothing then).
std::optional<FolderAccess> TakeWorkingFolder(TForm1& form) {
    auto lock = std::make_unique<FolderLock>();
    QString holder;
    const FolderLock::Outcome outcome = lock->tryLock(&holder);
    if (outcome == FolderLock::Outcome::Locked)
        form.holdFolderLock(std::move(lock));
    if (outcome != FolderLock::Outcome::InUse)
        return FolderAccess::ReadWrite;
    if (!form.dialogs().ask(FolderInUseQuestion(QDir::toNativeSeparators(QDir::currentPath()), holder)))
        return std::nullopt;
    return FolderAccess::ReadOnly;
}

// The automatic-save switch: off for good on read-only media and in a folder open for
// looking only, else as settings.ini says.
void SetUpAutoSave(TForm1& form, FolderAccess access) {
    Dialogs& dialogs = form.dialogs();
    if (IsCdromDrive()) {
        dialogs.attention(
            QStringLiteral("Автоматическая запись на диск [путь] невозможна, диск защищен от записи."));
        form.lockAutoSaveOff();
    } else if (access == FolderAccess::ReadOnly) {
        form.lockAutoSaveOff();
    } else {
        QString refused;
        form.setAutoSaveTicked(ReadDisableAutoSave(QDir(), &refused));
        if (!refused.isEmpty())
            dialogs.attention(refused);
    }
}

} // namespace

bool FormCreate(TForm1& form) {
    Dialogs& dialogs = form.dialogs();

    ActivateKeyboardLayoutByName(QStringLiteral("00000419"));

    // Before anything is written into the folder: is it this program's?
    const std::optional<FolderAccess> access = TakeWorkingFolder(form);
    if (!access)
        return false;
    SetUpAutoSave(form, *access);

    form.setBarcodeButtonVisible(QFile::exists(QStringLiteral("private.key")));
    // No default printer: the box stays empty, and a print job then asks the system again.
    form.setPrinterName(DefaultPrinterName());
    form.resetTabWeights();
    form.setFillDate(QDate::currentDate());
    for (const DictionaryKind which : {DictionaryKind::Currencies, DictionaryKind::Banks}) {
        QString error;
        if (!form.dictionaries().LoadDictionary(which, &error, QDir(), *access))
            dialogs.error(error);
        else if (!error.isEmpty()) // the built-in copy stood in for a file that is not one
            dialogs.attention(error);
    }
    // The other-income rows start empty with the declaration.
    form.CreateFrames();

    if (QDir::current().entryList({QStringLiteral("*.dkl")}, QDir::Files).isEmpty())
        return true;
    if (!dialogs.ask(QString::fromUtf8(kLoadQuestion)))
        return true;
    const QString file = form.fileChooser().openFile(
        &form, QDir::currentPath(), {QStringLiteral("All (*)"), QStringLiteral("Deklaris File (*.dkl)")},
        QStringLiteral("Deklaris File (*.dkl)"));
    if (!file.isEmpty())
        form.LoadDeclarationFile(file);
    return true;
}
