#include "ui/MainForm.h"

#include "barcode/WorkingDirectory.h"
#include "controls/DateEdit.h"
#include "controls/Focus.h"
#include "controls/LayoutEdit.h"
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/InputRules.h"
#include "model/Regions.h"
#include "packlib/Packing.h"
#include "print/PrintJob.h"
#include "scan/ScannedContents.h"
#include "storage/AtomicFile.h"
#include "storage/Dictionaries.h"
#include "storage/EmbeddedFiles.h"
#include "storage/FolderLock.h"
#include "storage/SaveFile.h"
#include "storage/Settings.h"
#include "surface/PdfSurface.h"
#include "ui/Houses.h"
#include "ui/MainFormTexts.h"
#include "ui/ModalForm.h"
#include "ui/PageControl.h"
#include "ui/PrintSupport.h"
#include "ui/ScanFiles.h"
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

namespace {

const QColor kLightYellow(255, 255, 128);

bool isCyrillic(QChar c) {
    return c.unicode() >= 0x0410 && c.unicode() <= 0x044F;
}
bool isSmallCyrillic(QChar c) {
    return c.unicode() >= 0x0430 && c.unicode() <= 0x044F;
}
QChar capital(QChar c) {
    return QChar(static_cast<char16_t>(c.unicode() - 0x20));
}

// Refuses a character that code page 1251 cannot hold as it is typed or pasted, so that no
// such text reaches the declaration.
class Cp1251Validator : public QValidator {
public:
    Cp1251Validator(QObject* parent, std::function<void(QChar)> refused)
        : QValidator(parent), m_refused(std::move(refused)) {}
    State validate(QString& input, int&) const override {
        if (cp1251::encode(input))
            return Acceptable;
        for (QChar c : input) {
            if (!cp1251::encode(QString(c))) {
                m_refused(c);
                break;
            }
        }
        return Invalid;
    }

private:
    std::function<void(QChar)> m_refused;
};

// The masked date fields show "_" where nothing is entered yet; the declaration holds a blank
// there ("  .  .    " for an empty field).
std::string maskedText(const QLineEdit* edit) {
    QString s = edit->displayText();
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    return cp1251::encode(s).value_or(std::string(kEmptyDate));
}

void setBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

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

void TForm1::bindText(QLineEdit* edit, std::string PersonData::*field) {
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        if (auto bytes = cp1251::encode(text))
            m_declaration->person.*field = std::move(*bytes);
    });
}

void TForm1::bindMasked(QLineEdit* edit, std::string PersonData::*field) {
    connect(edit, &QLineEdit::textChanged, this,
            [this, edit, field] { m_declaration->person.*field = maskedText(edit); });
}

void TForm1::refusedCharacter(QLineEdit* edit, QChar c) {
    QToolTip::showText(
        edit->mapToGlobal(QPoint(0, edit->height())),
        QStringLiteral("Символ «%1» не вводится: в справке могут быть только символы кодировки "
                       "Windows-1251 (русские и латинские буквы, цифры, знаки препинания).")
            .arg(c),
        edit);
}

void TForm1::setupControls() {
    const auto guard = [this](QLineEdit* edit) {
        edit->setValidator(new Cp1251Validator(edit, [this, edit](QChar c) { refusedCharacter(edit, c); }));
    };

    // Names: the key filter, the exit rule, the model.
    m_nameFields = {ui->_f, ui->_i, ui->_o, ui->_f2, ui->_i2, ui->_o2};
    const std::array<std::string PersonData::*, 6> nameTargets = {
        &PersonData::surname,    &PersonData::firstName,    &PersonData::patronymic,
        &PersonData::relSurname, &PersonData::relFirstName, &PersonData::relPatronymic};
    for (size_t i = 0; i < m_nameFields.size(); ++i) {
        auto* edit = static_cast<TLayoutEdit*>(m_nameFields[i]);
        guard(edit);
        edit->installEventFilter(this);
        edit->setDialogs(&m_dialogs);
        bindText(edit, nameTargets[i]);
        connect(edit, &TLayoutEdit::exited, this, [this, edit] { _fExit(edit); });
    }
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(ui->WorkPlace), static_cast<QLineEdit*>(ui->Address),
          static_cast<QLineEdit*>(ui->LabeledEdit1), static_cast<QLineEdit*>(ui->WorkPlace2)})
        guard(edit);
    bindText(ui->WorkPlace, &PersonData::workPlace);
    bindText(ui->Address, &PersonData::address);
    bindText(ui->LabeledEdit1, &PersonData::addressee);
    bindText(ui->WorkPlace2, &PersonData::relWorkPlace);
    ui->Address->setDialogs(&m_dialogs);
    ui->LabeledEdit1->setDialogs(&m_dialogs);

    // Birth dates: masked, checked when left.
    bindMasked(ui->dr, &PersonData::birthDate);
    bindMasked(ui->dr2, &PersonData::relBirthDate);
    setBase(ui->dr, kLightYellow);
    ui->dr->installEventFilter(this);
    ui->dr2->installEventFilter(this);

    // Region and relation lists, editable.
    for (const auto& name : RegionNames())
        ui->ComboBox3->addItem(cp1251::decode(name));
    for (const auto& name : RelationNames())
        ui->ComboBox2->addItem(cp1251::decode(name));
    for (QComboBox* box : {ui->ComboBox3, ui->ComboBox2}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(20);
        guard(box->lineEdit());
    }
    connect(ui->ComboBox3, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (auto bytes = cp1251::encode(text))
            m_declaration->person.region = std::move(*bytes);
    });
    connect(ui->ComboBox2, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (auto bytes = cp1251::encode(text))
            m_declaration->person.relation = std::move(*bytes);
    });

    // Whom the declaration is about, candidate or holder, the kind of post. The rules run on
    // every change of selection, the user's and the program's alike.
    connect(ui->RadioButton2, &QRadioButton::toggled, this, [this] {
        m_declaration->person.aboutRelative = ui->RadioButton2->isChecked();
        RadioButton2Click();
    });
    connect(ui->RadioButton4, &QRadioButton::toggled, this,
            [this](bool on) { m_declaration->person.holder = on; });
    const std::array<QRadioButton*, kPostTypeCount> posts = {
        ui->RadioButton5, ui->RadioButton6,  ui->RadioButton7,  ui->RadioButton8,
        ui->RadioButton9, ui->RadioButton10, ui->RadioButton11, ui->RadioButton12};
    for (int i = 0; i < kPostTypeCount; ++i) {
        connect(posts[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            m_declaration->person.postType = static_cast<PostType>(i);
            if (i == static_cast<int>(PostType::Government))
                RadioButton5Click();
            else
                RadioButton6Click();
        });
    }

    // Fill date.
    ui->DateEdit1->setDialogs(&m_dialogs);
    guard(ui->DateEdit1);
    connect(ui->DateEdit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (auto bytes = cp1251::encode(text))
            m_declaration->person.fillDate = std::move(*bytes);
    });

    // Section 1.
    const std::array<QLineEdit*, 6> amounts = {ui->Edit1, ui->Edit2, ui->Edit3,
                                               ui->Edit4, ui->Edit5, ui->Edit6};
    for (int i = 0; i < 6; ++i) {
        QLineEdit* edit = amounts[static_cast<size_t>(i)];
        edit->setAlignment(Qt::AlignLeft);
        guard(edit);
        connect(edit, &QLineEdit::textChanged, this, [this, edit, i] { Edit1Change(edit, i); });
    }
    ui->Edit1->setDialogs(&m_dialogs);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::OnAddOtherClick);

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

void TForm1::holdFolderLock(std::unique_ptr<FolderLock> lock) {
    m_folderLock = std::move(lock);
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
    QString error;
    const bool read = LoadDeclaration(*m_declaration, fileName, &error).has_value();
    if (!error.isEmpty())
        m_dialogs.error(error);
    RefreshFromDeclaration();
    return read;
}

void TForm1::setPostTypeChecked(PostType type) {
    const std::array<QRadioButton*, kPostTypeCount> posts = {
        ui->RadioButton5, ui->RadioButton6,  ui->RadioButton7,  ui->RadioButton8,
        ui->RadioButton9, ui->RadioButton10, ui->RadioButton11, ui->RadioButton12};
    if (type == PostType::None) {
        // A declaration read from a text of another form variant has no kind of post.
        for (QRadioButton* b : posts) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        m_declaration->person.postType = PostType::None;
        RadioButton6Click(); // the receiving office is asked for every post but a member of the Government
        return;
    }
    posts[static_cast<size_t>(type)]->setChecked(true);
}

void TForm1::RefreshFromDeclaration() {
    // Copies first: each control writes back into the declaration as it is set.
    const PersonData p = m_declaration->person;
    const IncomeData income = m_declaration->income;
    ui->_f->setText(cp1251::decode(p.surname));
    ui->_i->setText(cp1251::decode(p.firstName));
    ui->_o->setText(cp1251::decode(p.patronymic));
    ui->dr->setText(cp1251::decode(p.birthDate));
    ui->WorkPlace->setText(cp1251::decode(p.workPlace));
    ui->ComboBox3->setEditText(cp1251::decode(p.region));
    ui->Address->setText(cp1251::decode(p.address));
    ui->LabeledEdit1->setText(cp1251::decode(p.addressee));
    ui->ComboBox2->setEditText(cp1251::decode(p.relation));
    ui->_f2->setText(cp1251::decode(p.relSurname));
    ui->_i2->setText(cp1251::decode(p.relFirstName));
    ui->_o2->setText(cp1251::decode(p.relPatronymic));
    ui->dr2->setText(cp1251::decode(p.relBirthDate));
    ui->WorkPlace2->setText(cp1251::decode(p.relWorkPlace));
    (p.aboutRelative ? ui->RadioButton2 : ui->RadioButton1)->setChecked(true);
    (p.holder ? ui->RadioButton4 : ui->RadioButton3)->setChecked(true);
    setPostTypeChecked(p.postType);
    ui->DateEdit1->setText(cp1251::decode(p.fillDate));
    if (maskedText(ui->dr) != kEmptyDate)
        setBase(ui->dr, Qt::white);

    const std::array<QLineEdit*, 6> amounts = {ui->Edit1, ui->Edit2, ui->Edit3,
                                               ui->Edit4, ui->Edit5, ui->Edit6};
    for (size_t i = 0; i < amounts.size(); ++i)
        amounts[i]->setText(cp1251::decode(income.amounts[i]));
    // Long texts are shown from their beginning.
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(ui->WorkPlace), static_cast<QLineEdit*>(ui->Address),
          static_cast<QLineEdit*>(ui->LabeledEdit1), static_cast<QLineEdit*>(ui->WorkPlace2)})
        edit->setCursorPosition(0);

    for (THouseFrame* frame : {m_land, m_tc}) {
        if (frame)
            frame->refresh();
    }
    for (TAltTable* frame : m_banks) {
        if (frame)
            frame->refresh();
    }

    while (m_otherRows.size() < income.other.size())
        addOtherRowFrame();
    for (size_t i = 0; i < income.other.size(); ++i) {
        m_otherRows[i]->le1()->setText(cp1251::decode(income.other[i].kind));
        m_otherRows[i]->le2()->setText(cp1251::decode(income.other[i].amount));
        m_otherRows[i]->le1()->setCursorPosition(0);
    }
}

// ---------------------------------------------------------------------------------------
// Tabs

bool TForm1::PageFilled(int index) const {
    const Declaration& d = *m_declaration;
    switch (index) {
    case kIncomePage:
        return !d.income.amounts[0].empty();
    case kRealEstatePage:
        return !d.realEstate.rows().empty() && !d.realEstate.rows()[0][1].empty();
    case kVehiclesPage:
        return !d.vehicles.rows().empty() && !d.vehicles.rows()[0][1].empty();
    case kTitlePage:
        return !d.person.surname.empty() && !d.person.firstName.empty() && !d.person.patronymic.empty();
    default:
        if (index > kVehiclesPage && index < kTitlePage)
            return !d.tables[static_cast<size_t>(index - 3)].GetCell(1, 1).empty();
        return false;
    }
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
    saveTo(SaveFileName(*m_declaration));
}

void TForm1::saveTo(const QString& fileName) {
    QString error;
    if (SaveDeclaration(*m_declaration, fileName, &error) == SaveResult::Failed)
        m_dialogs.error(error);
}

void TForm1::BitBtn2Click() {
    ui->pcAll->setActivePageIndex((ui->pcAll->activePageIndex() + 1) % kPageCount);
    pcAllChange(ui->pcAll->activePageIndex());
    AutoSave();
}

void TForm1::Button4Click() {
    saveTo(QString::fromLatin1(kDefaultSaveFileName));
}

void TForm1::Button5Click() {
    LoadDeclarationFile(QString::fromLatin1(kDefaultSaveFileName));
}

void TForm1::cbDisableAutoSaveClick(bool ticked) {
    m_declaration->disableAutoSave = ticked;
    QString refused;
    if (!m_autoSaveLocked && !WriteDisableAutoSave(ticked, QDir(), &refused) && !refused.isEmpty())
        m_dialogs.error(refused);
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
    if (key == QChar(8))
        return key;
    key = KeyToCyrillic(key);
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || (key != QLatin1Char('-') && !isCyrillic(key)))
        return QChar();
    const QString text = field->text();
    if (isSmallCyrillic(key) && text.size() > 1 && text.back() == QLatin1Char('-'))
        return capital(key);
    if (text.isEmpty() && isSmallCyrillic(key))
        return capital(key);
    return key;
}

void TForm1::_fExit(QLineEdit* field) {
    const QString text = field->text();
    if (!text.isEmpty() && isSmallCyrillic(text.front()))
        field->setText(capital(text.front()) + text.mid(1));
}

void TForm1::MaskEdit1Change() {
    birthDateRule(ui->dr, true);
}

void TForm1::MaskEdit2Change() {
    birthDateRule(ui->dr2, false);
}

void TForm1::birthDateRule(QLineEdit* field, bool whiten) {
    const std::string text = maskedText(field);
    if (text == kEmptyDate)
        return;
    if (whiten)
        setBase(field, Qt::white);
    const QDate date = DateOfFields(text);
    if (!date.isValid()) {
        m_dialogs.error(QStringLiteral("Ошибка в дате рождения!!!"));
        ReturnFocus(field);
        return;
    }
    if (date < YearsBefore(QDate::currentDate(), 100)) {
        m_dialogs.error(QStringLiteral(
            "Дата рождения не может быть меньше текущей даты за вычетом 100 лет, измените ее."));
        ReturnFocus(field);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool nameField =
            std::find(m_nameFields.begin(), m_nameFields.end(), edit) != m_nameFields.end();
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
        if (maskedText(edit) == kEmptyDate)
            QTimer::singleShot(0, edit, [edit] {
                if (maskedText(edit) == kEmptyDate)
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
    const std::string text = cp1251::encode(field->text()).value_or(std::string());
    const std::string kept = AmountCharsOnly(text);
    if (kept != text) {
        field->setText(cp1251::decode(kept)); // runs this once more, with nothing to remove
        return;
    }
    if (amountIndex >= 0)
        m_declaration->income.amounts[static_cast<size_t>(amountIndex)] = kept;
}

void TForm1::watchSelection(QLineEdit* edit) {
    m_watched.insert(edit);
    edit->installEventFilter(this);
}

TFrame1* TForm1::addOtherRowFrame() {
    const int n = static_cast<int>(m_otherRows.size());
    auto* row = new TFrame1(ui->Panel1);
    row->setObjectName(QStringLiteral("a%1").arg(n));
    row->SetLabels(QStringLiteral("Вид Дохода"), QStringLiteral("Величина дохода"));
    row->move(0, n * row->height());
    ui->Panel1->resize(ui->Panel1->width(), (n + 1) * row->height());
    row->show();
    watchSelection(row->le1());
    watchSelection(row->le2());
    m_otherRows.push_back(row);
    bindOtherRow(row, n);
    return row;
}

void TForm1::bindOtherRow(TFrame1* row, int index) {
    for (QLineEdit* edit : {row->le1(), row->le2()})
        edit->setValidator(new Cp1251Validator(edit, [this, edit](QChar c) { refusedCharacter(edit, c); }));
    const auto i = static_cast<size_t>(index);
    connect(row->le1(), &QLineEdit::textChanged, this, [this, i](const QString& text) {
        if (auto bytes = cp1251::encode(text))
            m_declaration->income.other.at(i).kind = std::move(*bytes);
    });
    // Onle2PoleChange: only digits and "," stay in the amount.
    connect(row->le2(), &QLineEdit::textChanged, this, [this, i, edit = row->le2()] {
        const std::string text = cp1251::encode(edit->text()).value_or(std::string());
        const std::string kept = AmountCharsOnly(text);
        if (kept != text) {
            edit->setText(cp1251::decode(kept));
            return;
        }
        m_declaration->income.other.at(i).amount = kept;
    });
}

void TForm1::OnAddOtherClick() {
    if (!m_declaration->income.AddOtherRow(m_dialogs)) {
        // Back to the field of the last row that still wants filling.
        if (!m_otherRows.empty()) {
            TFrame1* last = m_otherRows.back();
            QLineEdit* empty = last->le1()->text().isEmpty()   ? last->le1()
                               : last->le2()->text().isEmpty() ? last->le2()
                                                               : nullptr;
            if (empty)
                ReturnFocus(empty);
        }
        return;
    }
    TFrame1* row = addOtherRowFrame();
    ui->ScrollBox1->ensureWidgetVisible(row, 0, 0);
    row->le1()->setFocus(Qt::OtherFocusReason);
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
    AtomicFile file(path);
    QString error;
    if (!OpenAtomicFile(file, &error)) {
        m_dialogs.error(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, error));
        return;
    }
    PrintJob::Result result;
    {
        PdfSurface pdf(&file);
        PrintJob job(*m_declaration, m_dialogs);
        job.saveFirst = [this] { AutoSave(); };
        result = job.Run(pdf, path);
    }
    if (result.outcome != PrintJob::Outcome::Printed) {
        file.cancelWriting();
        focusAfterJob(result.focusField);
        return;
    }
    if (!CommitAtomicFile(file, {}, &error)) {
        m_dialogs.error(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, error));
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
    const auto key = packlib::PrivateKey::fromFile(QStringLiteral("private.key"), &error);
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
    QString error;
    if (!QFile::exists(QStringLiteral("public.key")) &&
        ExtractEmbeddedFile(QStringLiteral("public.key"), QStringLiteral("PK1"), &error) != 0) {
        m_dialogs.error(error);
        return;
    }
    const auto publicKey = packlib::builtInPublicKey(&error);
    const auto privateKey =
        publicKey ? packlib::PrivateKey::fromFile(QStringLiteral("private.key"), &error) : std::nullopt;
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
    auto key = packlib::PrivateKey::fromFile(QStringLiteral("private.key"), &error);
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
    connect(progress, &QProgressDialog::canceled, this, [this, job, progress] {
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
