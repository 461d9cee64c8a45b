#include "ui/MainForm.h"

#include "scan/ScannedContents.h"
#include "barcode/WorkingDirectory.h"
#include "controls/DateEdit.h"
#include "controls/LayoutEdit.h"
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/FormPages.h"
#include "model/FreshDeclaration.h"
#include "packlib/Packing.h"
#include "print/PdfExport.h"
#include "storage/DeclarationSession.h"
#include "storage/EmbeddedFiles.h"
#include "storage/SaveFile.h"
#include "ui/Houses.h"
#include "ui/IncomeTab.h"
#include "ui/MainFormTexts.h"
#include "ui/ModalForm.h"
#include "ui/PageControl.h"
#include "ui/PrintSupport.h"
#include "ui/RegisterWindow.h"
#include "ui/ScanFiles.h"
#include "ui/TitlePageTab.h"
#include "ui/TwoPoleFrame.h"
#include "ui/table.h"

#include "ui_MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>


TForm1::TForm1(DeclarationSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), m_scroll(new QScrollArea(this)),
      m_content(new QWidget), m_session(session), m_boxes(this), m_chooser(&m_fileDialogs) {
    m_session.setDialogs(&m_boxes);
    // A fixed layout in pixels wants a font in pixels: the captions fit their places at any
    // font resolution the desktop sets, and the whole window scales with the screen.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    // The designed form lies in a scroll area that fills the window; the scroll bars show only
    // where the window is smaller than the form (FitToScreen).
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    ui->setupUi(m_content);
    m_content->setFixedSize(m_content->size());
    setObjectName(m_content->objectName());
    m_content->setObjectName(QStringLiteral("formArea"));
    setWindowTitle(m_content->windowTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(m_content->size());
    // The field being typed into stays in sight when Tab or an arrow key moves into a part of
    // the form scrolled away.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && m_content->isAncestorOf(now) && m_scroll->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            m_scroll->ensureWidgetVisible(now, 8, 8);
    });
    m_titlePage = std::make_unique<TitlePageTab>(*ui, declaration().person, dialogs(), this);
    m_income = std::make_unique<IncomeTab>(*ui, declaration().income, dialogs(), this,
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
    // The message boxes go with the window.
    m_session.setDialogs(nullptr);
}

Declaration& TForm1::declaration() {
    return m_session.declaration();
}

const Declaration& TForm1::declaration() const {
    return m_session.declaration();
}

Dictionaries& TForm1::dictionaries() {
    return m_session.dictionaries();
}

Dialogs& TForm1::dialogs() {
    return m_session.dialogs();
}

void TForm1::setDialogs(Dialogs* target) {
    m_session.setDialogs(target ? target : &m_boxes);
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
    // Every field of the window that tells the user something tells it through the session.
    for (TLayoutEdit* edit : findChildren<TLayoutEdit*>())
        edit->setDialogs(&dialogs());

    m_titlePage->bind();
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
    connect(ui->RegisterButton, &QPushButton::clicked, this, &TForm1::RegisterClick);
    ui->Button1->setVisible(false);
    ui->ReadFileButton->setVisible(false);
    ui->RegisterButton->setVisible(false);
    ui->Edit7->setPlaceholderText(QStringLiteral("принтер по умолчанию"));

    for (QLineEdit* edit : findChildren<QLineEdit*>())
        watchSelection(edit);
    connect(ui->pcAll, &TPageControl::changing, this, &TForm1::pcAllChanging);
    connect(ui->pcAll, &TPageControl::changed, this, &TForm1::pcAllChange);
}

// ---------------------------------------------------------------------------------------
// Start-up steps

void TForm1::ShowStartedSession() {
    showAutoSaveSwitch();
    ui->Button1->setVisible(m_session.officeKeyFound());
    ui->ReadFileButton->setVisible(m_session.officeKeyFound());
    ui->RegisterButton->setVisible(m_session.officeKeyFound());
    setPrinterName(m_session.printerName());
    for (int i = 0; i < kPageCount; ++i)
        ui->pcAll->setTabWeight(i, 400);
    const QString fillDate = cp1251::decode(declaration().person.fillDate);
    ui->DateEdit1->SetDate(QDate::fromString(fillDate, QStringLiteral("dd.MM.yyyy")));
    CreateFrames();
}

void TForm1::showAutoSaveSwitch() {
    // Ticking the box runs its handler, as a click would.
    ui->cbDisableAutoSave->setChecked(m_session.autoSaveDisabled());
    ui->cbDisableAutoSave->setEnabled(!m_session.autoSaveLocked());
}

void TForm1::lockAutoSaveOff() {
    m_session.LockAutoSaveOff();
    showAutoSaveSwitch();
}

void TForm1::FitToScreen() {
    const QScreen* s = screen();
    if (!s)
        return;
    QSize frame = frameGeometry().size() - geometry().size();
    m_fitOnActivation = !isVisible() || frame.isEmpty();
    // Before the window manager has framed the window: a title bar and thin borders.
    if (m_fitOnActivation)
        frame = QSize(8, fontMetrics().height() + 20);
    FitInto(s->availableGeometry(), frame);
}

void TForm1::FitInto(const QRect& available, const QSize& frame) {
    const QSize designed = m_content->size();
    const QSize room = available.size() - frame;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    // Each bar takes room from the other direction.
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = room.width() < designed.width() + (down ? bar : 0);
        down = room.height() < designed.height() + (across ? bar : 0);
    }
    m_scroll->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const QSize whole = designed + QSize(down ? bar : 0, across ? bar : 0);
    if (!across && !down) {
        setFixedSize(designed);
    } else {
        setMinimumSize(whole.boundedTo(QSize(320, 240)));
        setMaximumSize(whole);
        resize(whole.boundedTo(room));
    }
    const QSize outer = size() + frame;
    move(available.x() + qMax(0, (available.width() - outer.width()) / 2),
         available.y() + qMax(0, (available.height() - outer.height()) / 2));
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_fitOnActivation) {
        m_fitOnActivation = false;
        if (const QScreen* s = screen())
            FitInto(s->availableGeometry(), frameGeometry().size() - geometry().size());
    }
    return QWidget::event(event);
}

void TForm1::setPrinterName(const QString& name) {
    m_session.setPrinterName(name);
    ui->Edit7->setText(name);
    // A long name does not fit the field; the whole of it shows when the pointer rests there.
    ui->Edit7->setToolTip(name);
}

QString TForm1::printerName() const {
    return m_session.printerName();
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
    m_land = new THouseFrame(declaration().realEstate, dialogs(), ui->ts2);
    ConfigurePropertyFrame(*m_land);
    place(m_land, "land");
    m_tc = new THouseFrame(declaration().vehicles, dialogs(), ui->ts3);
    ConfigurePropertyFrame(*m_tc);
    place(m_tc, "tc");

    QWidget* const tabs[kTableCount] = {ui->ts4, ui->ts5, ui->ts6, ui->ts7, ui->ts8};
    for (int t = 0; t < kTableCount; ++t) {
        auto* frame = new TAltTable(declaration().tables[static_cast<size_t>(t)], dialogs(), tabs[t]);
        ConfigureSectionTable(*frame, &dictionaries());
        place(frame, qPrintable(QStringLiteral("bank%1").arg(t + 1)));
        m_banks[static_cast<size_t>(t)] = frame;
    }
    // Made after the form, the frames would come last in the window's Tab order, after the
    // reference texts below them: Tab from the tab bar goes into the page's frame first and
    // through its controls in their order. Only the visible page's frame takes the focus.
    QWidget* previous = ui->pcAll;
    for (QWidget* frame : std::initializer_list<QWidget*>{m_land, m_tc, m_banks[0], m_banks[1], m_banks[2],
                                                          m_banks[3], m_banks[4]}) {
        QList<QWidget*> chain;
        for (QWidget* w = frame->nextInFocusChain(); w != frame && frame->isAncestorOf(w);
             w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w;
        for (QWidget* w : chain) {
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!m_watched.contains(edit))
            watchSelection(edit);
    }
}

bool TForm1::LoadDeclarationFile(const QString& fileName) {
    const bool read = m_session.Load(fileName);
    RefreshFromDeclaration();
    return read;
}

void TForm1::RefreshFromDeclaration() {
    m_titlePage->show();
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
    return ::PageFilled(declaration(), index);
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
    m_session.AutoSave();
}

void TForm1::BitBtn2Click() {
    ui->pcAll->setActivePageIndex((ui->pcAll->activePageIndex() + 1) % kPageCount);
    pcAllChange(ui->pcAll->activePageIndex());
    AutoSave();
}

void TForm1::Button4Click() {
    m_session.SaveToDefaultFile();
}

void TForm1::Button5Click() {
    LoadDeclarationFile(QString::fromLatin1(kDefaultSaveFileName));
}

void TForm1::cbDisableAutoSaveClick(bool ticked) {
    m_session.SetAutoSaveDisabled(ticked);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // What was typed since the last change of tab is kept as a change of tab would keep it.
    AutoSave();
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A field left with its text selected shows it plain, so that only the field being typed
    // into looks selected; the text is selected again when the field is tabbed into.
    if (event->type() == QEvent::FocusOut) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && m_watched.contains(edit))
            QTimer::singleShot(0, edit, [edit] {
                if (!edit->hasFocus())
                    edit->deselect();
            });
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Section 1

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
        PrintOnPrinter(declaration(), dialogs(), m_session.printerName(), [this] { AutoSave(); });
    focusAfterJob(result.focusField);
}

void TForm1::Button3Click() {
    setPrinterName(ChoosePrinter(this));
}

void TForm1::PreviewClick() {
    ShowPrintPreview(this, declaration(), dialogs());
}

void TForm1::SavePdfClick() {
    // The checks and the question come first, as for printing: the file is asked for only
    // when there is a declaration to put into it.
    PrintJob::Result checked;
    PrintJob checks(declaration(), dialogs());
    checks.saveFirst = [this] { AutoSave(); };
    if (!checks.Check(checked)) {
        focusAfterJob(checked.focusField);
        return;
    }
    const QString suggested = QDir::current().filePath(
        QFileInfo(SaveFileName(declaration())).completeBaseName() + QStringLiteral(".pdf"));
    QString path = m_chooser->saveFile(this, QStringLiteral("Сохранить в PDF"), suggested,
                                       QStringLiteral("Документ PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const PrintJob::Result result = ExportPdf(declaration(), dialogs(), path, {}, true);
    if (result.outcome != PrintJob::Outcome::Printed) {
        focusAfterJob(result.focusField);
        return;
    }
    dialogs().attention(
        QStringLiteral("Справка сохранена в файл \"%1\".").arg(QDir::toNativeSeparators(path)));
}
