#pragma once
// TForm1, the main window: the top bar of jobs, the page control pcAll with the eight section
// tabs and the title page. The window edits the Declaration it holds: every control writes its
// value into it as it changes, and RefreshFromDeclaration shows the declaration again after a
// load. The section text, the save file and the print job read the declaration, never the
// widgets.

#include "controls/MessageBoxes.h"
#include "model/Dialogs.h"
#include "model/PostType.h"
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
#include <vector>

class Declaration;
class Dictionaries;
class FolderLock;
class QLineEdit;
class QChar;
class ScanFilesJob;
class ScanProgressDialog;
class TAltTable;
class TFrame1;
class THouseFrame;
class TPageControl;
class TPDF417ScanForm;
struct PersonData;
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

// The page indexes of pcAll.
enum PageIndex { kIncomePage = 0, kRealEstatePage = 1, kVehiclesPage = 2, kTitlePage = 8, kPageCount = 9 };

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    Declaration& declaration() { return *m_declaration; }
    const Declaration& declaration() const { return *m_declaration; }
    Dictionaries& dictionaries() { return *m_dictionaries; }
    Dialogs& dialogs() { return m_dialogs; }
    // Where messages and questions go; nullptr gives the window's message boxes back.
    void setDialogs(Dialogs* dialogs);
    FileChooser& fileChooser() { return *m_chooser; }
    // nullptr gives the window's file dialogs back.
    void setFileChooser(FileChooser* chooser);
    // How "Считать из файла" reads the pages; an empty function gives ReadScanFiles back.
    void setScanFilesReader(ScanFilesReader reader);
    TPageControl* pageControl() const;

    // Start-up (FormCreate) steps that the window carries out.
    // The check box "Запретить автоматическое сохранение" ticked or not, as settings.ini says.
    void setAutoSaveTicked(bool ticked);
    // The current directory is on read-only media: the box ticked, disabled and no longer
    // written to settings.ini.
    void lockAutoSaveOff();
    // The working folder's lock, held for as long as the window lives.
    void holdFolderLock(std::unique_ptr<FolderLock> lock);
    // "Считать штрих-код" and "Считать из файла", shown only where the private key is.
    void setBarcodeButtonVisible(bool visible);
    void setPrinterName(const QString& name);
    QString printerName() const;
    void resetTabWeights();
    void setFillDate(const QDate& date);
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
    void RadioButton2Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void MaskEdit1Change();
    void MaskEdit2Change();
    // The key filter of the six name fields: the character to insert, or a null QChar to drop
    // the key.
    QChar _fKeyPress(QLineEdit* field, QChar key) const;
    void _fExit(QLineEdit* field);
    void Edit1Change(QLineEdit* field, int amountIndex);
    void OnAddOtherClick();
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
    // The eight section texts of a reading into the declaration and the window; the scan
    // window and the scanned pages end here alike.
    FillResult FillFromReadTexts(const std::array<std::string, kSectionCount>& texts);
    void Button4Click();
    void Button5Click();
    void cbDisableAutoSaveClick(bool ticked);
    // The automatic save: SaveDeclaration(SaveFileName), unless saving is switched off.
    void AutoSave();

    int otherIncomeRowCount() const { return static_cast<int>(m_otherRows.size()); }
    TFrame1* otherIncomeRow(int i) const { return m_otherRows.at(static_cast<size_t>(i)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // SaveDeclaration into the file, its failure shown as an error.
    void saveTo(const QString& fileName);
    void setupControls();
    void bindText(QLineEdit* edit, std::string PersonData::*field);
    void bindMasked(QLineEdit* edit, std::string PersonData::*field);
    void birthDateRule(QLineEdit* field, bool whiten);
    TFrame1* addOtherRowFrame();
    void bindOtherRow(TFrame1* row, int index);
    void setPostTypeChecked(PostType type);
    void refusedCharacter(QLineEdit* edit, QChar c);
    void focusAfterJob(const QString& field);
    void watchSelection(QLineEdit* edit);
    void scanFormClosed(const TPDF417ScanForm& form, int result);
    void scanFilesEnded(ScanFilesJob* job);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Declaration> m_declaration;
    std::unique_ptr<Dictionaries> m_dictionaries;
    std::unique_ptr<FolderLock> m_folderLock;
    MessageBoxDialogs m_boxes;
    ForwardingDialogs m_dialogs;
    FileDialogChooser m_fileDialogs;
    FileChooser* m_chooser;
    std::vector<TFrame1*> m_otherRows;
    THouseFrame* m_land = nullptr;
    THouseFrame* m_tc = nullptr;
    std::array<TAltTable*, kTableCount> m_banks{};
    std::vector<QLineEdit*> m_nameFields;
    QSet<QLineEdit*> m_watched;
    ScanFilesReader m_scanFilesReader;
    QPointer<TPDF417ScanForm> m_scanForm;
    // The reading of scanned pages under way, and its progress window; a cancelled one is let
    // go and ends on its own.
    QPointer<ScanFilesJob> m_scanJob;
    QPointer<ScanProgressDialog> m_scanProgress;
    bool m_autoSaveLocked = false;
    QString m_printerName;
};
