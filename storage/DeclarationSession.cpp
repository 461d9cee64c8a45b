/*
 * Prepares a declaration for editing in the current folder and carries out its loads and saves,
 * sending failures to a replaceable dialog target. StartUp settles access to the folder first,
 * because the automatic-save switch and the loading of the dictionaries both depend on it.
 * Afterwards the saving methods meet in SaveTo, and the offer of a saved file ends in Load, both
 * working on the one declaration held here.
 */
#include "storage/DeclarationSession.h"

#include "storage/FolderLock.h"
#include "storage/SaveFile.h"
#include "storage/Settings.h"

#include <QDir>

const char* const kLoadQuestion = "Загрузить информацию из ранее сохраненной справки в программу?";

DeclarationSession::DeclarationSession() = default;
// Defined here, where FolderLock is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete the lock.
DeclarationSession::~DeclarationSession() = default;

void DeclarationSession::setDialogs(Dialogs* dialogs) {
    // Only the target changes, so a reference obtained from dialogs() stays valid when the window
    // sets or withdraws its own dialogs.
    m_dialogs.setTarget(dialogs ? dialogs : &m_nowhere);
}

bool DeclarationSession::TakeWorkingFolder() {
    auto lock = std::make_unique<FolderLock>();
    QString holder;
    switch (lock->tryLock(&holder)) {
    case FolderLock::Outcome::Locked:
        // Moving the lock into the member keeps it held after this call; with the other outcomes
        // the local object is destroyed on return.
        m_folderLock = std::move(lock);
        return true;
    case FolderLock::Outcome::Unavailable: // nor can anyone save there
        return true;
    case FolderLock::Outcome::InUse:
        break;
    }
    // Without a dialog target the answer is no, so an occupied folder then ends the start-up.
    if (!m_dialogs.ask(FolderInUseQuestion(QDir::toNativeSeparators(QDir::currentPath()), holder)))
        return false;
    m_access = FolderAccess::ReadOnly;
    return true;
}

bool DeclarationSession::StartUp(const QDate& today) {
    // Before anything is written into the folder: is it this program's?
    if (!TakeWorkingFolder())
        return false;
    // Nothing can be saved on read-only media: the switch stays off and settings.ini is left
    // alone until the program ends.
    if (IsCdromDrive()) {
        m_dialogs.attention(
            QStringLiteral("Автоматическая запись на диск [путь] невозможна, диск защищен от записи."));
        LockAutoSaveOff();
    } else if (m_access == FolderAccess::ReadOnly) {
        LockAutoSaveOff();
    } else {
        QString refused;
        // The value returned is used even when a refusal is reported; the message does not stop
        // the start-up.
        m_declaration.disableAutoSave = ReadDisableAutoSave(QDir(), &refused);
        if (!refused.isEmpty())
            m_dialogs.attention(refused);
    }
    m_officeKeyFound = packlib::officeKeyPresent();
    m_declaration.person.fillDate = today.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    // A dictionary that fails to load is reported, but the other is still tried and the start-up
    // still succeeds.
    for (const DictionaryKind which : {DictionaryKind::Currencies, DictionaryKind::Banks}) {
        QString error;
        if (!m_dictionaries.LoadDictionary(which, &error, QDir(), m_access))
            m_dialogs.error(error);
        else if (!error.isEmpty()) // the built-in copy stood in for a file that is none
            m_dialogs.attention(error);
    }
    return true;
}

bool DeclarationSession::OfferSavedDeclaration(const std::function<QString()>& choose) {
    if (QDir::current().entryList({QStringLiteral("*.dkl")}, QDir::Files).isEmpty())
        return false;
    if (!m_dialogs.ask(QString::fromUtf8(kLoadQuestion), MessageIcon::Information))
        return false;
    const QString file = choose();
    if (file.isEmpty())
        return false;
    // The result of Load is not passed on: a file read only in part may already have changed the
    // declaration, so it has to be shown again.
    Load(file);
    return true;
}

void DeclarationSession::SetAutoSaveDisabled(bool disabled) {
    m_declaration.disableAutoSave = disabled;
    // Failures are silent, but for a settings.ini that is something else than a file.
    QString refused;
    // The lock is tested first, so a locked session does not touch settings.ini.
    if (!m_autoSaveLocked && !WriteDisableAutoSave(disabled, QDir(), &refused) && !refused.isEmpty())
        m_dialogs.error(refused);
}

void DeclarationSession::LockAutoSaveOff() {
    m_autoSaveLocked = true;
    m_declaration.disableAutoSave = true;
}

void DeclarationSession::AutoSave() {
    // The switch is not tested here; it travels inside the declaration handed to SaveDeclaration.
    SaveTo(SaveFileName(m_declaration));
}

void DeclarationSession::SaveToDefaultFile() {
    SaveTo(QString::fromLatin1(kDefaultSaveFileName));
}

void DeclarationSession::SaveTo(const QString& fileName) {
    QString error;
    if (SaveDeclaration(m_declaration, fileName, &error) == SaveResult::Failed)
        m_dialogs.error(error);
}

bool DeclarationSession::Load(const QString& fileName) {
    QString error;
    // Success and message are independent: a file that was read can still leave a text to show.
    const bool read = LoadDeclaration(m_declaration, fileName, &error).has_value();
    if (!error.isEmpty())
        m_dialogs.error(error);
    return read;
}

std::optional<packlib::PrivateKey> DeclarationSession::OfficeKey(QString* error) const {
    return packlib::officeKey(error);
}
