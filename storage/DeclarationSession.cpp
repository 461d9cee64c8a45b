#include "storage/DeclarationSession.h"

#include "storage/SaveFile.h"
#include "storage/Settings.h"

#include <QDir>

const char* const kLoadQuestion = "Загрузить информацию из ранее сохраненной справки в программу?";

DeclarationSession::DeclarationSession() = default;

void DeclarationSession::setDialogs(Dialogs* dialogs) {
    m_dialogs.setTarget(dialogs ? dialogs : &m_nowhere);
}

void DeclarationSession::StartUp(const QDate& today) {
    // Nothing can be saved on read-only media: the switch stays off and settings.ini is left
    // alone until the program ends.
    if (IsCdromDrive()) {
        m_dialogs.attention(
            QStringLiteral("Автоматическая запись на диск [путь] невозможна, диск защищен от записи."));
        LockAutoSaveOff();
    } else {
        m_declaration.disableAutoSave = ReadDisableAutoSave();
    }
    m_officeKeyFound = packlib::officeKeyPresent();
    m_declaration.person.fillDate = today.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    m_dictionaries.LoadDictionary(DictionaryKind::Currencies, m_dialogs);
    m_dictionaries.LoadDictionary(DictionaryKind::Banks, m_dialogs);
}

bool DeclarationSession::OfferSavedDeclaration(const std::function<QString()>& choose) {
    if (QDir::current().entryList({QStringLiteral("*.dkl")}, QDir::Files).isEmpty())
        return false;
    if (!m_dialogs.ask(QString::fromUtf8(kLoadQuestion)))
        return false;
    const QString file = choose();
    if (file.isEmpty())
        return false;
    Load(file);
    return true;
}

void DeclarationSession::SetAutoSaveDisabled(bool disabled) {
    m_declaration.disableAutoSave = disabled;
    if (!m_autoSaveLocked)
        WriteDisableAutoSave(disabled);
}

void DeclarationSession::LockAutoSaveOff() {
    m_autoSaveLocked = true;
    m_declaration.disableAutoSave = true;
}

void DeclarationSession::AutoSave() {
    SaveDeclaration(m_declaration, SaveFileName(m_declaration), m_dialogs);
}

void DeclarationSession::SaveToDefaultFile() {
    SaveDeclaration(m_declaration, QString::fromLatin1(kDefaultSaveFileName), m_dialogs);
}

bool DeclarationSession::Load(const QString& fileName) {
    return LoadDeclaration(m_declaration, fileName, m_dialogs);
}

std::optional<packlib::PrivateKey> DeclarationSession::OfficeKey(QString* error) const {
    return packlib::officeKey(error);
}
