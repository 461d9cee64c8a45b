#pragma once
// TForm1, the main window: the top bar of jobs, the page control pcAll with the eight section
// tabs and the title page. The window shows a DeclarationSession, which it does not own, and
// forwards the user's events to it and to the rules of its declaration: every control writes
// its value into the declaration as it changes, and RefreshFromDeclaration shows the
// declaration again after a load. The section text, the save file and the print job read the
// declaration, never the widgets.

#include "controls/MessageBoxes.h"
#include "model/SectionTable.h"
#include "model/SectionText.h"
#include "ui/FileChooser.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

class Declaration;
class DeclarationSession;
class Dictionaries;
class IncomeTab;
class QLineEdit;
class QScrollArea;
class ScanFilesJob;
class ScanProgressDialog;
class TAltTable;
class TFrame1;
class THouseFrame;
class TitlePageTab;
class TPageControl;
class TPDF417ScanForm;
struct ScanFilesOutcome;
namespace packlib {
class PrivateKey;
}
// As ui/ScanFiles.h declares it; repeated so that this header needs neither that one nor the
// key's.
using ScanFilesReader = std::function<ScanFilesOutcome(
    const QStringList& files, const packlib::PrivateKey& key,
    const std::function<void(int done, int total)>& progress, const std::atomic<bool>& cancel)>;
namespace Ui {
class TForm1;
}

// "В форме уже есть данные. Заменить их считанной справкой?"
extern const char* const kReplaceByReadingQuestion;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(DeclarationSession& session, QWidget* parent = nullptr);
    ~TForm1() override;

    DeclarationSession& session() { return m_session; }
    Declaration& declaration();
    const Declaration& declaration() const;
    Dictionaries& dictionaries();
    // The session's dialogs, which the window's rules and frames use too.
    Dialogs& dialogs();
    // Where messages and questions go; nullptr gives the window's message boxes back.
    void setDialogs(Dialogs* dialogs);
    FileChooser& fileChooser() { return *m_chooser; }
    // nullptr gives the window's file dialogs back.
    void setFileChooser(FileChooser* chooser);
    // How "Считать из файла" reads the pages; an empty function gives ReadScanFiles back.
    void setScanFilesReader(ScanFilesReader reader);
    TPageControl* pageControl() const;

    // Start-up (FormCreate), once the session has started: the check box "Запретить
    // автоматическое сохранение" as the session has the switch, "Считать штрих-код" and
    // "Считать из файла" only where the office key was, the printer, the tab weights, the
    // fill date, and the frames of sections 2.1 to 5.2.
    void ShowStartedSession();
    // The current directory is on read-only media: the box ticked, disabled and no longer
    // written to settings.ini.
    void lockAutoSaveOff();
    // The window on a screen whose free area is smaller than the designed window (a laptop
    // at a scale of 125 %, a large scale factor): the window takes the room there is, and the
    // form, its layout unchanged, shows inside scroll bars; on a screen with room enough it
    // keeps its designed size. Either way it is placed in the middle of the free area. The
    // first overload uses the window's screen and, once the window is shown, its real frame;
    // the second an area and frame given.
    void FitToScreen();
    void FitInto(const QRect& available, const QSize& frame);
    // The designed form inside the window's scroll area.
    QWidget* formArea() const { return m_content; }
    QScrollArea* scrollArea() const { return m_scroll; }
    void setPrinterName(const QString& name);
    QString printerName() const;
    // Creates the frames of sections 2.1 to 5.2 and configures them.
    void CreateFrames();
    // LoadDeclaration from the file, then every control shows the declaration.
    bool LoadDeclarationFile(const QString& fileName);
    // Every control from the declaration: after a load (save file, barcodes).
    void RefreshFromDeclaration();

    // Handlers under their system names.
    void pcAllChanging(int leftIndex);
    void pcAllChange(int newIndex);
    bool PageFilled(int index) const;
    void BitBtn12Click();
    void Button3Click();
    void SavePdfClick();
    void PreviewClick();
    void BitBtn2Click();
    // The barcode reading: the scan window, then the eight contents unpacked and placed by
    // their sections before anything is filled.
    void Button1Click();
    // The hidden self-test of the encryption; shows failures only.
    void Button2Click();
    // The declaration read from scanned pages, on a thread of its own, with a progress window.
    void ReadFileClick();
    // "Реестр": the register window over this one.
    void RegisterClick();
    // The eight section texts of a reading into the declaration and the window; the scan
    // window, the scanned pages and the register end here alike. Texts that do not fill a
    // declaration are refused with a message and change nothing. A form that holds data is
    // replaced only on yes to `replaceQuestion`, and then starts afresh, as at start-up, so that
    // nothing of the declaration it held stays beside the one read. True when the form now
    // holds the declaration read.
    bool FillFromReadTexts(const std::array<std::string, kSectionCount>& texts,
                           const QString& replaceQuestion = QString::fromUtf8(kReplaceByReadingQuestion));
    void Button4Click();
    void Button5Click();
    void cbDisableAutoSaveClick(bool ticked);
    // The session's automatic save.
    void AutoSave();

    int otherIncomeRowCount() const;
    TFrame1* otherIncomeRow(int i) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupControls();
    void focusAfterJob(const QString& field);
    void showAutoSaveSwitch();
    void watchSelection(QLineEdit* edit);
    void scanFormClosed(const TPDF417ScanForm& form, int result);
    void scanFilesEnded(ScanFilesJob* job);

    std::unique_ptr<Ui::TForm1> ui;
    QScrollArea* m_scroll;
    QWidget* m_content;
    // FitToScreen was asked for before the window had its frame: done again once it has.
    bool m_fitOnActivation = false;
    DeclarationSession& m_session;
    MessageBoxDialogs m_boxes;
    FileDialogChooser m_fileDialogs;
    FileChooser* m_chooser;
    // Made once the form's controls are.
    std::unique_ptr<TitlePageTab> m_titlePage;
    std::unique_ptr<IncomeTab> m_income;
    THouseFrame* m_land = nullptr;
    THouseFrame* m_tc = nullptr;
    std::array<TAltTable*, kTableCount> m_banks{};
    QSet<QLineEdit*> m_watched;
    ScanFilesReader m_scanFilesReader;
    QPointer<TPDF417ScanForm> m_scanForm;
    // The reading of scanned pages under way, and its progress window; a cancelled one is let
    // go and ends on its own.
    QPointer<ScanFilesJob> m_scanJob;
    QPointer<ScanProgressDialog> m_scanProgress;
};
