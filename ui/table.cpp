/*
 * Joins a section's table to its grid, its buttons and, where the section has one, the shares
 * panel. Cell changes go through the SectionTableModel, which works on the SectionTable; this
 * frame closes open editors before rows change, keeps new rows in sight and reports when the grid
 * is left. With the panel shown, rows are added from its fields and a double click loads a row
 * back into them. ConfigureSectionTable sets a frame up for its section, in an order that matters.
 */
#include "ui/table.h"

#include "controls/Focus.h"
#include "model/Cp1251.h"
#include "model/SectionTable.h"
#include "model/TableRules.h"
#include "ui/FieldGuards.h"
#include "ui/FrameText.h"
#include "ui/SectionTableModel.h"
#include "ui/TableGrid.h"
#include "ui_table.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace {

// The column widths of a table that its set-up does not change.
constexpr int kDefaultWidths[6] = {24, 296, 117, 118, 77, 93};

std::string programText(const QString& text) {
    return cp1251::fromUtf16(text);
}

// The fields of the shares panel and the parts of the entry they hold: read by the add,
// written by the double click.
struct PanelField {
    QLineEdit* edit;
    std::string SharesEntry::*member;
};
// Reading and writing the panel share this table, so a field cannot be saved to one member and
// loaded from another. Its order is also the order in which panelEntry() checks the fields.
std::array<PanelField, 7> panelFields(const Ui::TAltTable& ui) {
    return {{{ui.eName, &SharesEntry::name},
             {ui.eAddress, &SharesEntry::address},
             {ui.lePortion, &SharesEntry::portion},
             {ui.leUchastie, &SharesEntry::basis},
             {ui.leCapital, &SharesEntry::capital},
             {ui.lePrice, &SharesEntry::price},
             {ui.leCount, &SharesEntry::count}}};
}

} // namespace

TAltTable::TAltTable(SectionTable& table, Dialogs& dialogs, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TAltTable>()), m_table(table), m_dialogs(dialogs),
      m_model(new SectionTableModel(table, dialogs, this)) {
    ui->setupUi(this);
    setFixedSize(size());
    TableGrid* grid = ui->StringGrid1;
    grid->setModel(m_model);
    for (int c = 0; c < 6; ++c)
        grid->setColumnWidth(c, kDefaultWidths[c]);
    // Rows grow with the font but never fall below 24 pixels: a font height of 20 gives 28, one of
    // 14 gives 22 and so 24.
    grid->verticalHeader()->setDefaultSectionSize(std::max(24, grid->fontMetrics().height() + 8));
    grid->setCurrentGate([this](const QModelIndex& index) { return m_model->mayBecomeCurrent(index); });
    grid->setCurrentIndex(m_model->index(0, 1));
    ui->Panel1->hide();

    // A move the model asks for goes through goTo(), so the gate is asked as for the user's own
    // move.
    connect(m_model, &SectionTableModel::currentColumnRequested, this,
            [this](int row, int column) { ui->StringGrid1->goTo(m_model->index(row, column)); });
    // The lambda passes true itself: connected directly, the button's `checked` argument, false
    // for a plain button, would arrive as byUser.
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
    connect(ui->Button1, &QPushButton::clicked, this, &TAltTable::Button1Click);
    connect(grid, &QAbstractItemView::doubleClicked, this, &TAltTable::StringGrid1DblClick);
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TAltTable::ComboBox1Change);
    // The focus is often in a cell editor inside the grid, so a focus event of the grid alone
    // would not tell when the grid is left; the application's signal covers its children too.
    connect(qApp, &QApplication::focusChanged, this, &TAltTable::focusChanged);
    for (QWidget* w : {ui->lePortion, ui->leCapital, ui->lePrice, ui->leCount})
        w->installEventFilter(this);
    // What is pasted into the panel's fields passes the same character test as what is typed.
    for (QLineEdit* edit : {ui->lePortion, ui->leCapital, ui->lePrice, ui->leCount}) {
        // A character must encode to exactly one byte before the test sees it; one outside the
        // code page is dropped from the paste.
        FilterPastes(edit, [countField = edit == ui->leCount](const QLineEdit&, QChar c) {
            const auto byte = cp1251::encode(QString(c));
            const bool allowed = byte && byte->size() == 1 &&
                                 (countField ? CountKeyAllowed((*byte)[0]) : PortionKeyAllowed((*byte)[0]));
            return allowed ? QString(c) : QString();
        });
    }
    // No index change has been signalled yet, so the fields are enabled for the initial form type
    // here.
    ComboBox1Change();
}

TAltTable::~TAltTable() {
    // The children go after this destructor, and the focus may move while they do.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TAltTable::SetCaptions(const QString& c0, const QString& c1, const QString& c2, const QString& c3,
                            const QString& c4, const QString& c5) {
    m_table.SetCaptions({programText(c0), programText(c1), programText(c2), programText(c3), programText(c4),
                         programText(c5)});
    m_model->captionsChanged();
    // This also ends an open edit and moves the current cell back to the top.
    refresh(); // the number 1 of the first row
}

// A width of 0 or less keeps the column as it is. For bank2, 0, 0, 175, 0, 90, 110 over the
// defaults gives 24, 296, 175, 118, 90, 110.
void TAltTable::SetColWidths(int w0, int w1, int w2, int w3, int w4, int w5) {
    const int widths[6] = {w0, w1, w2, w3, w4, w5};
    for (int c = 0; c < 6; ++c)
        if (widths[c] > 0)
            ui->StringGrid1->setColumnWidth(c, widths[c]);
}

void TAltTable::SetEditMasks(const QString& m1, const QString& m2, const QString& m3, const QString& m4,
                             const QString& m5) {
    m_table.SetEditMasks(
        {programText(m1), programText(m2), programText(m3), programText(m4), programText(m5)});
}

void TAltTable::SetDictionaryOwner(const DictionaryLookup* owner) {
    m_table.SetDictionaryOwner(owner);
}

// To be called once per frame, as each call halves the grid's height again to make room for the
// panel.
void TAltTable::ShowSharesPanel() {
    TableGrid* grid = ui->StringGrid1;
    grid->closeOpenEditor();
    grid->resize(grid->width(), grid->height() / 2);
    ui->Panel1->move(ui->Panel1->x(), 172);
    ui->Panel1->show();
    // With the panel shown, a double click loads the row into it, so no trigger may open a cell
    // editor.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->setEditable(false);
}

// Widens masked columns until their whole mask fits and takes the pixels from column 1, so the
// total width stays the same while column 1 has enough to give. If a mask with margins needs 127
// and its column has 117, the column gains 10 and column 1 goes from 296 to 286. Masks and widths
// must be set before.
void TAltTable::FitMaskedColumns() {
    TableGrid* grid = ui->StringGrid1;
    const QFontMetrics metrics(grid->font());
    // The item view's text margins on both sides, and the grid line.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    for (int c = 2; c <= 5; ++c) {
        const std::string mask = m_table.mask(c);
        if (mask.empty() || mask == kNumericMask)
            continue;
        const int missing = metrics.horizontalAdvance(WidgetText(mask)) + margins - grid->columnWidth(c);
        if (missing <= 0)
            continue;
        grid->setColumnWidth(c, grid->columnWidth(c) + missing);
        // Column 1 stops at zero, as a width cannot be negative.
        grid->setColumnWidth(1, std::max(grid->columnWidth(1) - missing, 0));
    }
}

void TAltTable::refresh() {
    ui->StringGrid1->closeOpenEditor();
    m_model->refresh();
    // Set directly, not through goTo(), which would ask the gate about a move the user did not
    // make.
    ui->StringGrid1->setCurrentIndex(m_model->index(0, 1));
}

// With the panel visible, a user's click adds the entry typed there; in other cases, a call with
// byUser false included, an empty row is added.
void TAltTable::BitBtn1Click(bool byUser) {
    TableGrid* grid = ui->StringGrid1;
    if (ui->Panel1->isVisible() && byUser) {
        std::optional<SharesEntry> entry = panelEntry();
        if (entry && m_model->addShares(*entry)) {
            showPanelEntry(*entry); // its fields are empty now, the form type stays
            grid->doItemsLayout();
            grid->scrollTo(m_model->index(m_model->rowCount() - 1, 1));
        }
        // A refused entry ends here too, so that no empty row is added in its place.
        return;
    }
    grid->closeOpenEditor();
    // The new row in sight, however long the table has grown (the grid's scroll range first
    // takes the row in).
    if (m_model->addRow()) {
        grid->doItemsLayout();
        grid->scrollTo(m_model->index(m_model->rowCount() - 1, 1));
    }
}

void TAltTable::Button1Click() {
    TableGrid* grid = ui->StringGrid1;
    // The edit ends before the rows shift, while its cell is still where the editor was opened.
    grid->closeOpenEditor();
    const int row = grid->selectedTopRow();
    // With neither a selection nor a current row, selectedTopRow() gives -1 and the first row is
    // deleted.
    m_model->deleteRow(row < 0 ? 0 : row);
}

void TAltTable::StringGrid1DblClick() {
    if (!ui->Panel1->isVisible())
        return;
    const int row = ui->StringGrid1->selectedTopRow();
    SharesEntry entry;
    // The table counts its rows from 1 and the grid from 0, so the top grid row is asked for as 1.
    // If there is no row or it does not load, the panel stays as it is.
    if (row >= 0 && m_table.LoadShares(row + 1, entry))
        showPanelEntry(entry);
}

void TAltTable::StringGrid1Exit() {
    m_model->gridExit();
}

// Index 0 is the joint-stock form. A blank entry of the chosen form is asked which fields apply,
// so that rule stays in SharesEntry.
void TAltTable::ComboBox1Change() {
    SharesEntry form;
    form.jointStock = ui->ComboBox1->currentIndex() == 0;
    ui->GroupBox1->setEnabled(form.groupEnabled());
    ui->lePrice->setEnabled(form.groupEnabled());
    ui->leCount->setEnabled(form.groupEnabled());
    ui->lePortion->setEnabled(form.portionEnabled());
}

void TAltTable::lePortionExit() {
    // A character outside the code page makes no number either: the range message tells it.
    if (!CheckSharePortion(programText(ui->lePortion->text()), m_dialogs))
        ReturnFocus(ui->lePortion);
}

// The first field whose text is refused gets the focus and no entry is returned. Disabled fields
// are read as well.
std::optional<SharesEntry> TAltTable::panelEntry() {
    SharesEntry entry;
    entry.jointStock = ui->ComboBox1->currentIndex() == 0;
    for (const auto& [edit, member] : panelFields(*ui)) {
        const auto text = DeclarationText(edit->text(), m_dialogs);
        if (!text) {
            ReturnFocus(edit);
            return std::nullopt;
        }
        entry.*member = *text;
    }
    return entry;
}

void TAltTable::showPanelEntry(const SharesEntry& entry) {
    for (const auto& [edit, member] : panelFields(*ui))
        edit->setText(WidgetText(entry.*member));
    ui->ComboBox1->setCurrentIndex(entry.jointStock ? 0 : 1);
    // Choosing the index already shown emits no signal, so the enabling rule is run here in any
    // case.
    ComboBox1Change();
}

bool TAltTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // lePortionKeyPress and leCountKeyPress: characters outside the field's set are dropped;
        // editing keys pass.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Arrows bring no text and Backspace an unprintable character, so both pass to the field.
        if (!typed.isEmpty() && typed[0].isPrint()) {
            const auto byte = cp1251::encode(typed);
            const bool countField = watched == ui->leCount;
            const bool allowed = byte && byte->size() == 1 &&
                                 (countField ? CountKeyAllowed((*byte)[0]) : PortionKeyAllowed((*byte)[0]));
            // Returning true swallows the key before the field can insert it.
            if (!allowed)
                return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == ui->lePortion) {
        if (LeftByUser(static_cast<QFocusEvent*>(event), ui->lePortion))
            lePortionExit();
    }
    return QFrame::eventFilter(watched, event);
}

void TAltTable::focusChanged(QWidget* old, QWidget* now) {
    QWidget* grid = ui->StringGrid1;
    const auto inGrid = [grid](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
    // The grid is left for another control of the same window; a message box over it or
    // another window taking the focus does not count.
    if (inGrid(old) && now && !inGrid(now) && now->window() == window())
        StringGrid1Exit();
}

void ConfigureSectionTable(TAltTable& frame, const DictionaryLookup* dictionaries) {
    struct Setup {
        int widths[6];
        bool dictionaryOwner;
        bool sharesPanel;
        int height; // 0 keeps the frame's height
    };
    // Indexed by the value of TableSection, so the rows must keep the order of that enum.
    static const Setup setups[kTableCount] = {
        {{0, 300, 140, 90, 110, 130}, true, false, 400},   // bank1, section 3
        {{0, 0, 175, 0, 90, 110}, false, true, 0},         // bank2, section 4.1
        {{0, 160, 220, 210, 0, 110}, false, false, 0},     // bank3, section 4.2
        {{0, 115, 190, 170, 200, 100}, false, false, 400}, // bank4, section 5.1
        {{0, 170, 150, 200, 120, 140}, false, false, 400}, // bank5, section 5.2
    };
    const TableSection section = frame.table().section();
    const Setup& s = setups[static_cast<int>(section)];
    const auto& captions = SectionTable::DefaultCaptions(section);
    const auto& masks = SectionTable::DefaultEditMasks(section);
    const auto text = [](const std::string& bytes) { return WidgetText(bytes); };
    frame.SetCaptions(text(captions[0]), text(captions[1]), text(captions[2]), text(captions[3]),
                      text(captions[4]), text(captions[5]));
    if (s.dictionaryOwner)
        frame.SetDictionaryOwner(dictionaries);
    frame.SetEditMasks(text(masks[0]), text(masks[1]), text(masks[2]), text(masks[3]), text(masks[4]));
    frame.SetColWidths(s.widths[0], s.widths[1], s.widths[2], s.widths[3], s.widths[4], s.widths[5]);
    // Runs after the masks and widths because it measures the one against the other; set later,
    // the widths would undo the fit.
    frame.FitMaskedColumns();
    if (s.sharesPanel)
        frame.ShowSharesPanel();
    // Replaces only the height fixed in the constructor; the width stays.
    if (s.height > 0)
        frame.setFixedHeight(s.height);
}
