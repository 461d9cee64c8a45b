#include "ui/MainForm.h"

#include "barcode/ScannedContents.h"
#include "barcode/WorkingDirectory.h"
#include "controls/DateEdit.h"
#include "controls/Focus.h"
#include "controls/LayoutEdit.h"
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/InputRules.h"
#include "model/Regions.h"
#include "model/TitlePageRules.h"
#include "packlib/Packing.h"
#include "print/PdfExport.h"
#include "storage/Dictionaries.h"
#include "storage/EmbeddedFiles.h"
#include "storage/SaveFile.h"
#include "storage/Settings.h"
#include "ui/FieldGuards.h"
#include "ui/Houses.h"
#include "ui/IncomeSection.h"
#include "ui/MainFormTexts.h"
#include "ui/ModalForm.h"
#include "ui/PageControl.h"
#include "ui/PrintSupport.h"
#include "ui/ScanFiles.h"
#include "ui/TitlePageBinding.h"
#include "ui/TwoPoleFrame.h"
#include "ui/table.h"

#include "ui_MainForm.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), m_declaration(std::make_unique<Declaration>()),
      m_dictionaries(std::make_unique<Dictionaries>()), m_boxes(this), m_dialogs(&m_boxes),
      m_chooser(&m_fileDialogs) {
    // A fixed layout in pixels wants a font in pixels: the captions fit their places at any
    // font resolution the desktop sets, and the whole window scales with the screen.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(954, 672);
    m_titlePage = std::make_unique<TitlePageBinding>(*ui, m_declaration->person);
    m_income = std::make_unique<IncomeSection>(*ui, m_declaration->income, m_dialogs, this,
                                               [this](QLineEdit* edit) { watchSelection(edit); });
    setupControls();
    RefreshFromDeclaration();
    ui->pcAll->setActivePageIndex(kTitlePage);
    // The declarant starts with the surname.
    ui->_f->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() {
    // A reading of scanned pages still under way ends before the window it would fill goes.
    for (ScanFilesJob* job : findChildren<ScanFilesJob*>(Qt::FindDirectChildrenOnly))
        delete job;
}

void TForm1::setDialogs(Dialogs* dialogs) {
    m_dialogs.setTarget(dialogs ? dialogs : &m_boxes);
}

void TForm1::setFileChooser(FileChooser* chooser) {
    m_chooser = chooser ? chooser : &m_fileDialogs;
}

void TForm1::setScanFilesReader(ScanFilesReader reader) {
    m_scanFilesReader = std::move(reader);
}

TPageControl* TForm1::pageControl() const {
    return ui->pcAll;
}

// ---------------------------------------------------------------------------------------
// Set-up

void TForm1::setupControls() {
    // Every field of the window that tells the user something tells it through the window.
    for (TLayoutEdit* edit : findChildren<TLayoutEdit*>())
        edit->setDialogs(&m_dialogs);

    // Title page: the region and relation lists, editable, then the binding of every control.
    for (const auto& name : RegionNames())
        ui->ComboBox3->addItem(cp1251::decode(name));
    for (const auto& name : RelationNames())
        ui->ComboBox2->addItem(cp1251::decode(name));
    for (QComboBox* box : {ui->ComboBox3, ui->ComboBox2}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(20);
    }
    m_titlePage->bind(this);
    // The rules of the page run on every change of selection, the user's and the program's
    // alike: after the binding, so that they see the declaration changed.
    for (QLineEdit* edit : m_titlePage->nameFields()) {
        edit->installEventFilter(this);
        connect(static_cast<TLayoutEdit*>(edit), &TLayoutEdit::exited, this, [this, edit] { _fExit(edit); });
    }
    SetBase(ui->dr, kLightYellow);
    ui->dr->installEventFilter(this);
    ui->dr2->installEventFilter(this);
    connect(ui->RadioButton2, &QRadioButton::toggled, this, &TForm1::RadioButton2Click);
    const auto& posts = m_titlePage->postButtons();
    for (size_t i = 0; i < posts.size(); ++i) {
        connect(posts[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                i == static_cast<size_t>(PostType::Government) ? RadioButton5Click() : RadioButton6Click();
        });
    }

    m_income->bind();

    // Reference texts.
    ui->Memo1->setPlainText(kMemo1Text);
    ui->Memo2->setPlainText(kMemo2Text);
    ui->Memo3->setPlainText(kMemo3Text);
    ui->Memo4->setPlainText(kMemo4Text);
    ui->Memo5->setPlainText(kMemo5Text);

    // Top bar.
    connect(ui->cbDisableAutoSave, &QCheckBox::toggled, this, &TForm1::cbDisableAutoSaveClick);
    connect(ui->BitBtn10, &QPushButton::clicked, this, &TForm1::BitBtn12Click);
    connect(ui->BitBtn12, &QPushButton::clicked, this, &TForm1::BitBtn12Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->SavePdfButton, &QPushButton::clicked, this, &TForm1::SavePdfClick);
    connect(ui->PreviewButton, &QPushButton::clicked, this, &TForm1::PreviewClick);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    for (QPushButton* next : {ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6, ui->BitBtn7,
                              ui->BitBtn8, ui->BitBtn9, ui->BitBtn11})
        connect(next, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->ReadFileButton, &QPushButton::clicked, this, &TForm1::ReadFileClick);
    ui->Button1->setVisible(false);
    ui->ReadFileButton->setVisible(false);
    ui->Edit7->setPlaceholderText(QStringLiteral("принтер по умолчанию"));

    for (QLineEdit* edit : findChildren<QLineEdit*>())
        watchSelection(edit);
    connect(ui->pcAll, &TPageControl::changing, this, &TForm1::pcAllChanging);
    connect(ui->pcAll, &TPageControl::changed, this, &TForm1::pcAllChange);
}

// ---------------------------------------------------------------------------------------
// Start-up steps

void TForm1::setAutoSaveTicked(bool ticked) {
    ui->cbDisableAutoSave->setChecked(ticked);
    m_declaration->disableAutoSave = ui->cbDisableAutoSave->isChecked();
}

void TForm1::lockAutoSaveOff() {
    m_autoSaveLocked = true;
    ui->cbDisableAutoSave->setChecked(true);
    ui->cbDisableAutoSave->setEnabled(false);
    m_declaration->disableAutoSave = true;
}

void TForm1::setBarcodeButtonVisible(bool visible) {
    ui->Button1->setVisible(visible);
    ui->ReadFileButton->setVisible(visible);
}

void TForm1::setPrinterName(const QString& name) {
    m_printerName = name;
    ui->Edit7->setText(name);
    // A long name does not fit the field; the whole of it shows when the pointer rests there.
    ui->Edit7->setToolTip(name);
}

QString TForm1::printerName() const {
    return m_printerName;
}

void TForm1::resetTabWeights() {
    for (int i = 0; i < kPageCount; ++i)
        ui->pcAll->setTabWeight(i, 400);
}

void TForm1::setFillDate(const QDate& date) {
    ui->DateEdit1->SetDate(date);
}

void TForm1::CreateFrames() {
    // Each frame at the top of its tab, bound to its part of the declaration; the reference
    // texts below them stay where the form puts them.
    const auto place = [](QWidget* frame, const char* name) {
        frame->setObjectName(QString::fromLatin1(name));
        frame->move(0, 0);
        frame->show();
        frame->lower();
    };
    m_land = new THouseFrame(m_declaration->realEstate, m_dialogs, ui->ts2);
    ConfigurePropertyFrame(*m_land);
    place(m_land, "land");
    m_tc = new THouseFrame(m_declaration->vehicles, m_dialogs, ui->ts3);
    ConfigurePropertyFrame(*m_tc);
    place(m_tc, "tc");

    QWidget* const tabs[kTableCount] = {ui->ts4, ui->ts5, ui->ts6, ui->ts7, ui->ts8};
    for (int t = 0; t < kTableCount; ++t) {
        auto* frame = new TAltTable(m_declaration->tables[static_cast<size_t>(t)], m_dialogs, tabs[t]);
        ConfigureSectionTable(*frame, m_dictionaries.get());
        place(frame, qPrintable(QStringLiteral("bank%1").arg(t + 1)));
        m_banks[static_cast<size_t>(t)] = frame;
    }
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!m_watched.contains(edit))
            watchSelection(edit);
    }
}

bool TForm1::LoadDeclarationFile(const QString& fileName) {
    const bool read = LoadDeclaration(*m_declaration, fileName, m_dialogs);
    RefreshFromDeclaration();
    return read;
}

void TForm1::RefreshFromDeclaration() {
    m_titlePage->show();
    if (m_declaration->person.postType == PostType::None)
        RadioButton6Click(); // the receiving office is asked for every post but a member of the Government
    if (MaskedText(ui->dr) != kEmptyDate)
        SetBase(ui->dr, Qt::white);
    m_income->show();
    for (THouseFrame* frame : {m_land, m_tc}) {
        if (frame)
            frame->refresh();
    }
    for (TAltTable* frame : m_banks) {
        if (frame)
            frame->refresh();
    }
}

// ---------------------------------------------------------------------------------------
// Tabs

bool TForm1::PageFilled(int index) const {
    return ::PageFilled(*m_declaration, index);
}

void TForm1::pcAllChanging(int leftIndex) {
    // The mark is never taken back: a page once left filled keeps its bold caption.
    if (PageFilled(leftIndex))
        ui->pcAll->setTabWeight(leftIndex, 700);
}

void TForm1::pcAllChange(int) {
    AutoSave();
}

void TForm1::AutoSave() {
    SaveDeclaration(*m_declaration, SaveFileName(*m_declaration), m_dialogs);
}

void TForm1::BitBtn2Click() {
    ui->pcAll->setActivePageIndex((ui->pcAll->activePageIndex() + 1) % kPageCount);
    pcAllChange(ui->pcAll->activePageIndex());
    AutoSave();
}

void TForm1::Button4Click() {
    SaveDeclaration(*m_declaration, QString::fromLatin1(kDefaultSaveFileName), m_dialogs);
}

void TForm1::Button5Click() {
    LoadDeclarationFile(QString::fromLatin1(kDefaultSaveFileName));
}

void TForm1::cbDisableAutoSaveClick(bool ticked) {
    m_declaration->disableAutoSave = ticked;
    if (!m_autoSaveLocked)
        WriteDisableAutoSave(ticked);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // What was typed since the last change of tab is kept as a change of tab would keep it.
    AutoSave();
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Title page

void TForm1::RadioButton2Click() {
    ui->Panel2->setVisible(ui->RadioButton2->isChecked());
}

void TForm1::RadioButton5Click() {
    ui->LabeledEdit1->setVisible(false);
    ui->Label6->setVisible(false);
}

void TForm1::RadioButton6Click() {
    ui->LabeledEdit1->setVisible(true);
    ui->Label6->setVisible(true);
}

QChar TForm1::_fKeyPress(QLineEdit* field, QChar key) const {
    return NameKey(field->text(), key);
}

void TForm1::_fExit(QLineEdit* field) {
    const QString text = NameOnExit(field->text());
    if (text != field->text())
        field->setText(text);
}

void TForm1::MaskEdit1Change() {
    birthDateRule(ui->dr, true);
}

void TForm1::MaskEdit2Change() {
    birthDateRule(ui->dr2, false);
}

void TForm1::birthDateRule(QLineEdit* field, bool whiten) {
    const BirthDateCheck check = CheckBirthDate(MaskedText(field), QDate::currentDate());
    if (check == BirthDateCheck::Empty)
        return;
    if (whiten)
        SetBase(field, Qt::white);
    if (check != BirthDateCheck::Valid) {
        m_dialogs.error(BirthDateMessage(check));
        ReturnFocus(field);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const auto& names = m_titlePage->nameFields();
        const bool nameField = std::find(names.begin(), names.end(), edit) != names.end();
        if (nameField && !key->text().isEmpty() && key->text().front() >= QChar(0x20) &&
            key->text().front() != QChar(0x7F) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            for (QChar c : key->text()) {
                const QChar typed = _fKeyPress(edit, c);
                if (!typed.isNull())
                    edit->insert(QString(typed));
            }
            return true;
        }
    } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) &&
               (watched == ui->dr || watched == ui->dr2)) {
        // An empty date is typed from its first place, wherever the click fell.
        auto* edit = static_cast<QLineEdit*>(watched);
        if (MaskedText(edit) == kEmptyDate)
            QTimer::singleShot(0, edit, [edit] {
                if (MaskedText(edit) == kEmptyDate)
                    edit->setCursorPosition(0);
            });
    } else if (event->type() == QEvent::FocusOut) {
        // A field left with its text selected shows it plain, so that only the field being
        // typed into looks selected; the text is selected again when the field is tabbed into.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && m_watched.contains(edit))
            QTimer::singleShot(0, edit, [edit] {
                if (!edit->hasFocus())
                    edit->deselect();
            });
        // Leaving the field for another control of the window; a change of window or a
        // context menu is no exit.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == ui->dr)
                MaskEdit1Change();
            else if (watched == ui->dr2)
                MaskEdit2Change();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Section 1

void TForm1::Edit1Change(QLineEdit* field, int amountIndex) {
    m_income->Edit1Change(field, amountIndex);
}

void TForm1::OnAddOtherClick() {
    m_income->OnAddOtherClick();
}

int TForm1::otherIncomeRowCount() const {
    return m_income->rowCount();
}

TFrame1* TForm1::otherIncomeRow(int i) const {
    return m_income->row(i);
}

void TForm1::watchSelection(QLineEdit* edit) {
    m_watched.insert(edit);
    edit->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------
// Printing

void TForm1::focusAfterJob(const QString& field) {
    if (field.isEmpty())
        return;
    QWidget* w = field == QLatin1String("WorkPlace2")  ? static_cast<QWidget*>(ui->WorkPlace2)
                 : field == QLatin1String("WorkPlace") ? static_cast<QWidget*>(ui->WorkPlace)
                                                       : nullptr;
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void TForm1::BitBtn12Click() {
    const PrintJob::Result result =
        PrintOnPrinter(*m_declaration, m_dialogs, ui->Edit7->text(), [this] { AutoSave(); });
    focusAfterJob(result.focusField);
}

void TForm1::Button3Click() {
    setPrinterName(ChoosePrinter(this));
}

void TForm1::PreviewClick() {
    ShowPrintPreview(this, *m_declaration, m_dialogs);
}

void TForm1::SavePdfClick() {
    const QString suggested = QDir::current().filePath(
        QFileInfo(SaveFileName(*m_declaration)).completeBaseName() + QStringLiteral(".pdf"));
    QString path = m_chooser->saveFile(this, QStringLiteral("Сохранить в PDF"), suggested,
                                       QStringLiteral("Документ PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const PrintJob::Result result = ExportPdf(*m_declaration, m_dialogs, path, [this] { AutoSave(); });
    if (result.outcome != PrintJob::Outcome::Printed) {
        focusAfterJob(result.focusField);
        return;
    }
    m_dialogs.attention(
        QStringLiteral("Справка сохранена в файл \"%1\".").arg(QDir::toNativeSeparators(path)));
}

// ---------------------------------------------------------------------------------------
// Reading barcodes back

void TForm1::Button1Click() {
    if (m_scanForm) {
        m_scanForm->activateWindow();
        return;
    }
    auto* form = new TPDF417ScanForm(this);
    m_scanForm = form;
    connect(form, &QDialog::finished, this, [this, form](int result) {
        // The window goes with the end of the reading, whatever it came to.
        form->deleteLater();
        scanFormClosed(*form, result);
    });
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
}

void TForm1::scanFormClosed(const TPDF417ScanForm& form, int result) {
    if (result != QDialog::Accepted)
        return;
    ReturnToWorkingDirectory();
    QString error;
    const auto key = packlib::officeKey(&error);
    if (!key) {
        m_dialogs.error(error);
        return;
    }
    std::array<std::string, kSectionCount> texts;
    if (!scan::UnpackScannedContents(form.texts(), *key, texts, &error)) {
        m_dialogs.error(error);
        return;
    }
    FillFromReadTexts(texts);
}

FillResult TForm1::FillFromReadTexts(const std::array<std::string, kSectionCount>& texts) {
    const FillResult result = FillFromSectionTexts(*m_declaration, texts, m_dialogs);
    // The filler lets texts of two declarations pass without a word; a reading says why the
    // form stayed as it was.
    if (result == FillResult::PersonBlocksDiffer)
        m_dialogs.error(QStringLiteral("Штрих-коды относятся к разным справкам. Форма не заполнена."));
    RefreshFromDeclaration();
    return result;
}

void TForm1::Button2Click() {
    if (!QFile::exists(QStringLiteral("public.key")) &&
        ExtractEmbeddedFile(QStringLiteral("public.key"), QStringLiteral("PK1"), m_dialogs) != 0)
        return;
    QString error;
    const auto publicKey = packlib::builtInPublicKey(&error);
    const auto privateKey = publicKey ? packlib::officeKey(&error) : std::nullopt;
    if (!privateKey || !packlib::encryptionSelfTest(*publicKey, *privateKey, &error))
        m_dialogs.error(error);
}

void TForm1::ReadFileClick() {
    if (m_scanJob)
        return;
    const QStringList files = m_chooser->openFiles(
        this, QStringLiteral("Считать из файла"), QDir::currentPath(),
        {QStringLiteral("Сканированные страницы (*.pdf *.png *.jpg *.jpeg *.tif *.tiff)"),
         QStringLiteral("Все файлы (*)")},
        QStringLiteral("Сканированные страницы (*.pdf *.png *.jpg *.jpeg *.tif *.tiff)"));
    if (files.isEmpty())
        return;
    ReturnToWorkingDirectory();
    QString error;
    auto key = packlib::officeKey(&error);
    if (!key) {
        m_dialogs.error(error);
        return;
    }
    auto* job =
        new ScanFilesJob(files, std::move(*key), m_scanFilesReader ? m_scanFilesReader : ReadScanFiles, this);
    auto* progress = new ScanProgressDialog(this);
    m_scanJob = job;
    m_scanProgress = progress;
    connect(job, &ScanFilesJob::progressed, progress, &ScanProgressDialog::setProgress);
    connect(job, &ScanFilesJob::finished, this, [this, job] { scanFilesEnded(job); });
    connect(progress, &ScanProgressDialog::cancelRequested, this, [this, job, progress] {
        // The reading is let go at once: it stops on its own soon, and what it found is dropped.
        job->cancel();
        progress->deleteLater();
        if (m_scanJob == job)
            m_scanJob = nullptr;
    });
    progress->open();
    job->start();
}

void TForm1::scanFilesEnded(ScanFilesJob* job) {
    job->deleteLater();
    if (job != m_scanJob)
        return;
    m_scanJob = nullptr;
    if (m_scanProgress) {
        m_scanProgress->hide();
        m_scanProgress->deleteLater();
    }
    const ScanFilesOutcome& outcome = job->outcome();
    switch (outcome.kind) {
    case ScanFilesOutcome::Kind::Cancelled:
        return;
    case ScanFilesOutcome::Kind::Failed:
        m_dialogs.error(outcome.error);
        return;
    case ScanFilesOutcome::Kind::Read:
        FillFromReadTexts(outcome.texts);
        return;
    }
}
