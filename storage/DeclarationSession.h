#pragma once
// The declaration the desktop program edits, and what belongs to it: the two dictionaries,
// the automatic-save switch with settings.ini, the automatic save itself, the printer it
// prints on and the office key. The main window shows it and forwards the user's events to
// it; the program's start-up drives it. Every file is named relative to the current directory.

#include "model/Declaration.h"
#include "model/Dialogs.h"
#include "packlib/RsaKey.h"
#include "storage/Dictionaries.h"
#include "storage/FolderFiles.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class FolderLock;

class DeclarationSession {
public:
    DeclarationSession();
    ~DeclarationSession();
    DeclarationSession(const DeclarationSession&) = delete;
    DeclarationSession& operator=(const DeclarationSession&) = delete;

    Declaration& declaration() { return m_declaration; }
    const Declaration& declaration() const { return m_declaration; }
    Dictionaries& dictionaries() { return m_dictionaries; }
    // Where the session's messages and questions go, and those of every rule handed this
    // Dialogs; nullptr: nowhere (nothing is shown, every question is answered no).
    Dialogs& dialogs() { return m_dialogs; }
    void setDialogs(Dialogs* dialogs);

    // The start-up steps of the session, in this order: the working folder's lock, held
    // while the session lives; on read-only media the automatic save is switched off for
    // good (and the user told), else the switch is read from settings.ini; whether the office
    // key is there; the fill date; the two dictionaries. In a folder another Декларис holds,
    // the user is asked whether to look only (nothing is then written into the folder: the
    // switch off for good, the built-in dictionaries) or to quit: then false, and nothing
    // else is done. A settings.ini or a dictionary refused for what it is gets a message.
    bool StartUp(const QDate& today);
    // How the session uses its folder: ReadOnly after the user chose to look only.
    FolderAccess folderAccess() const { return m_access; }
    // The offer to load a saved declaration, when the current directory holds a "*.dkl": the
    // question, then `choose` names the file (empty: none) and it is loaded. Returns whether
    // a file was loaded into the declaration (it may have been read only in part: the
    // declaration is to be shown again either way).
    bool OfferSavedDeclaration(const std::function<QString()>& choose);

    // The check box "Запретить автоматическое сохранение": the switch, written to settings.ini
    // unless it is locked.
    void SetAutoSaveDisabled(bool disabled);
    bool autoSaveDisabled() const { return m_declaration.disableAutoSave; }
    // Read-only media, or a folder open for looking only: the switch off for good,
    // settings.ini no longer written.
    void LockAutoSaveOff();
    bool autoSaveLocked() const { return m_autoSaveLocked; }

    // The automatic save into the file named after the person (SaveFileName), unless it is
    // switched off; SaveToDefaultFile the same into "deklaris.dkl" (Button4).
    void AutoSave();
    void SaveToDefaultFile();
    // LoadDeclaration from the file, adding to the declaration; whether the file was read.
    bool Load(const QString& fileName);

    // Whether the office key was there when the session started ("Считать штрих-код" and
    // "Считать из файла" are offered only then), and the key itself, read afresh each time.
    bool officeKeyFound() const { return m_officeKeyFound; }
    std::optional<packlib::PrivateKey> OfficeKey(QString* error) const;

    // The printer the print job goes to; empty for the system's default.
    const QString& printerName() const { return m_printerName; }
    void setPrinterName(const QString& name) { m_printerName = name; }

private:
    bool TakeWorkingFolder();
    void SaveTo(const QString& fileName);

    std::unique_ptr<FolderLock> m_folderLock;
    FolderAccess m_access = FolderAccess::ReadWrite;
    Declaration m_declaration;
    Dictionaries m_dictionaries;
    SilentDialogs m_nowhere{false};
    ForwardingDialogs m_dialogs{&m_nowhere};
    bool m_autoSaveLocked = false;
    bool m_officeKeyFound = false;
    QString m_printerName;
};

extern const char* const kLoadQuestion; // "Загрузить информацию из ранее сохраненной справки в программу?"
