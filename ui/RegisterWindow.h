#pragma once
// The register window of the office mode: the entries of the register of received
// declarations, sorted by any column and searched by name, with "Открыть" (the entry into the
// main window's form, as a reading fills it), "Принять файлы…" (a batch received off the
// window's thread) and "Сведения для сайта…" (the table for the official site). Its messages,
// questions and file choices go through the main window's seams, and what it fills is the
// declaration of the main window's session.

#include "model/SectionText.h"
#include "register/Register.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DeclarationSession;
class QSortFilterProxyModel;
class ReceiveFilesJob;
class ReceiveProgressDialog;
class RegisterListModel;
class TForm1;
namespace Ui {
class RegisterWindow;
}

extern const char* const kReplaceFormQuestion; // "В форме уже есть данные. Заменить их справкой из реестра?"
extern const char* const kAddToRegisterQuestion; // "Добавить считанную справку в реестр принятых справок?"

// register.sqlite in the working directory, where the program keeps its files, by its full
// name: a file dialog that changes the current directory does not move it.
RegisterLocation DesktopRegisterLocation();

// After a reading filled the form: asks whether to add the declaration to the register and,
// on yes, receives its texts as read (from the files given, none for the scanner) and says
// what came of it. Nothing is offered where the session only looks into its folder.
void OfferToRegister(DeclarationSession& session, const std::array<std::string, kSectionCount>& texts,
                     const QStringList& files);

class RegisterWindow : public QDialog {
    Q_OBJECT

public:
    // Over the main window, whose form "Открыть" fills.
    RegisterWindow(TForm1& form, RegisterLocation location);
    ~RegisterWindow() override;

    // The list read again from the register; the current entry stays current where it is
    // still listed.
    void Refresh();
    // The entry of the current line; 0 when no line is current.
    qint64 currentId() const;

    void OpenClick();
    void ReceiveClick();
    void PublishClick();

private:
    // Not where the session only looks into its folder: the register is one of its files.
    bool mayReceive() const;
    std::optional<std::vector<RegisterEntry>> readEntries(bool withTexts, QString* error) const;
    void setupList();
    void filterChanged(const QString& text);
    void showCount();
    void receivingEnded(ReceiveFilesJob* job);

    std::unique_ptr<Ui::RegisterWindow> ui;
    TForm1& m_form;
    RegisterLocation m_location;
    RegisterListModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QPointer<ReceiveFilesJob> m_job;
    QPointer<ReceiveProgressDialog> m_progress;
};
