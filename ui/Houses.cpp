/*
 * Lets the user add, delete and reload the entries of one PropertyList through a table and a few
 * entry fields. The list is the shared state: the table reads it through m_model, and adds and
 * deletions go through that model too. Texts pass from the fields through DeclarationText into
 * EntryFields, whether the button or SetData starts the add, and a double click carries a row
 * back. The list's mode decides the kinds offered and whether the area takes part, so setCaption
 * sets it before showMode redraws the frame.
 */
#include "ui/Houses.h"

#include "controls/Focus.h"
#include "model/Cp1251.h"
#include "model/InputRules.h"
#include "model/PropertyList.h"
#include "model/TableRules.h"
#include "ui/FieldGuards.h"
#include "ui/FrameText.h"
#include "ui/PropertyListModel.h"
#include "ui/TableGrid.h"
#include "ui_Houses.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <algorithm>

namespace {

// The column widths of the list that its set-up does not change.
constexpr int kDefaultWidths[5] = {129, 200, 141, 288, 64};

const QString kMakeCaption = QStringLiteral("Марка ТС");

// The entry fields and the parts of an entry they hold, the area only in the real-estate
// mode: read by the add, written by SetData and the double click.
struct EntryEdit {
    QLineEdit* edit;
    std::string PropertyList::EntryFields::*member;
};
std::vector<EntryEdit> entryEdits(const Ui::THouseFrame& ui, PropertyList::Mode mode) {
    std::vector<EntryEdit> edits = {{ui.LabeledEdit1, &PropertyList::EntryFields::name},
                                    {ui.LabeledEdit2, &PropertyList::EntryFields::ownership},
                                    {ui.LabeledEdit3, &PropertyList::EntryFields::address}};
    if (mode == PropertyList::Mode::RealEstate)
        edits.push_back({ui.LabeledEdit4, &PropertyList::EntryFields::area});
    return edits;
}

} // namespace

THouseFrame::THouseFrame(PropertyList& list, Dialogs& dialogs, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::THouseFrame>()), m_list(list), m_dialogs(dialogs),
      m_model(new PropertyListModel(list, this)) {
    ui->setupUi(this);
    setFixedSize(size());
    QTableView* grid = ui->StringGrid1;
    grid->setModel(m_model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list of whole rows: the arrow keys go from row to row, Tab on to the entry fields (from
    // cell to cell it would never leave the list).
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setItemDelegate(new CellTipDelegate(grid));
    grid->verticalHeader()->hide();
    // Rows are at least 24 pixels high and grow with the font: a font height of 20 gives 28.
    grid->verticalHeader()->setDefaultSectionSize(std::max(24, grid->fontMetrics().height() + 8));
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < 5; ++c)
        grid->setColumnWidth(c, kDefaultWidths[c]);
    showMode();

    connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ui->Button2, &QPushButton::clicked, this, &THouseFrame::Button2Click);
    connect(grid, &QAbstractItemView::doubleClicked, this, &THouseFrame::StringGrid1DblClick);
    // textEdited is not sent for setText, so the filter runs on the user's input and not when
    // SetData or the double click fills the field.
    connect(ui->LabeledEdit4, &QLineEdit::textEdited, this, &THouseFrame::Edit1Change);
    ui->LabeledEdit1->installEventFilter(this);
}

// Defined here because unique_ptr needs the complete Ui::THouseFrame to delete it, and the header
// only declares that class.
THouseFrame::~THouseFrame() = default;

void THouseFrame::showMode() {
    const bool realEstate = m_list.mode() == PropertyList::Mode::RealEstate;
    ui->ComboBox1->clear();
    for (const std::string& kind : m_list.kinds())
        ui->ComboBox1->addItem(WidgetText(kind));
    ui->ComboBox1->setCurrentIndex(0);
    ui->LabeledEdit4->setVisible(realEstate);
    ui->LabeledEdit4Label->setVisible(realEstate);
    m_model->refresh();
}

void THouseFrame::setCaption(const QString& kindCaption, const QString& nameCaption,
                             const QString& ownershipCaption, const QString& addressCaption,
                             const QString& areaCaption) {
    m_list.SetMode(areaCaption.isEmpty() ? PropertyList::Mode::Vehicles : PropertyList::Mode::RealEstate);
    m_model->setCaptions({kindCaption, nameCaption, ownershipCaption, addressCaption, areaCaption});
    ui->Label1->setText(kindCaption);
    ui->LabeledEdit1Label->setText(nameCaption);
    ui->LabeledEdit2Label->setText(ownershipCaption);
    ui->LabeledEdit3Label->setText(addressCaption);
    showMode();
}

// SetWidth(0, 150, 0, 0) changes column 1 alone. Column 4, the area, is out of its reach and keeps
// the width from the constructor.
void THouseFrame::SetWidth(int w0, int w1, int w2, int w3) {
    const int widths[4] = {w0, w1, w2, w3};
    for (int c = 0; c < 4; ++c)
        if (widths[c] > 0)
            ui->StringGrid1->setColumnWidth(c, widths[c]);
}

// A kind that code page 1251 cannot hold gives 0 as well, so an unknown kind and the first one
// look the same to the caller.
int THouseFrame::GetIndex(const QString& kind) const {
    const auto bytes = cp1251::encode(kind);
    return bytes ? m_list.GetIndex(*bytes) : 0;
}

bool THouseFrame::SetData(const QString& kind, const QString& name, const QString& ownership,
                          const QString& address, const QString& area) {
    ui->ComboBox1->setCurrentIndex(GetIndex(kind));
    // In the order of entryEdits. The vehicle mode has three fields, so the loop ends after i = 2
    // and the area text is left unread.
    const QString texts[] = {name, ownership, address, area};
    const auto edits = entryEdits(*ui, m_list.mode());
    for (size_t i = 0; i < edits.size(); ++i)
        edits[i].edit->setText(texts[i]);
    return Button1Click();
}

void THouseFrame::refresh() {
    m_model->refresh();
}

// The texts are gathered in a local entry, so the list is untouched until every one has been
// encoded. At the first that fails the focus goes back to its field, and after any refusal the
// fields keep their texts for correction.
bool THouseFrame::Button1Click() {
    PropertyList::EntryFields fields;
    for (const auto& [edit, member] : entryEdits(*ui, m_list.mode())) {
        const auto text = DeclarationText(edit->text(), m_dialogs);
        if (!text) {
            ReturnFocus(edit);
            return false;
        }
        fields.*member = *text;
    }
    if (!m_model->add(ui->ComboBox1->currentIndex(), fields, m_dialogs))
        return false;
    // The new entry in sight, however long the list has grown (the grid's scroll range first
    // takes the row in).
    ui->StringGrid1->doItemsLayout();
    ui->StringGrid1->scrollTo(m_model->index(m_model->rowCount() - 1, 0));
    ui->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* edit : {ui->LabeledEdit1, ui->LabeledEdit2, ui->LabeledEdit3, ui->LabeledEdit4})
        edit->clear();
    return true;
}

// Selected indexes come in no promised order, so the smallest row is searched for: rows 5, 2 and 7
// give 2. Without a selection the current row counts, and 0 is the last resort, also for an empty
// list.
int THouseFrame::selectedTopRow() const {
    const QItemSelectionModel* selection = ui->StringGrid1->selectionModel();
    int row = -1;
    for (const QModelIndex& i : selection->selectedIndexes())
        if (row < 0 || i.row() < row)
            row = i.row();
    if (row < 0 && ui->StringGrid1->currentIndex().isValid())
        row = ui->StringGrid1->currentIndex().row();
    return row < 0 ? 0 : row;
}

void THouseFrame::Button2Click() {
    m_model->deleteRow(selectedTopRow());
}

void THouseFrame::StringGrid1DblClick() {
    const auto fields = m_list.RowForEditing(selectedTopRow());
    if (!fields)
        return;
    ui->ComboBox1->setCurrentIndex(fields->kindIndex);
    for (const auto& [edit, member] : entryEdits(*ui, m_list.mode()))
        edit->setText(WidgetText((*fields).*member));
}

// The caption is the switch: the check runs when the label shows kMakeCaption, so a frame
// captioned otherwise leaves the field unchecked.
void THouseFrame::LabeledEdit1Exit() {
    if (ui->LabeledEdit1Label->text() != kMakeCaption)
        return;
    // A character outside the code page is no separator either; the add tells about it.
    if (!CheckVehicleMake(cp1251::fromUtf16(ui->LabeledEdit1->text()), m_dialogs))
        ReturnFocus(ui->LabeledEdit1);
}

// The area keeps digits and the comma, whatever is typed or pasted into it.
void THouseFrame::Edit1Change() {
    AmountFieldClean(ui->LabeledEdit4);
}

// Watches without consuming: the event still goes on to the field, which needs it for its own
// focus-out handling.
bool THouseFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->LabeledEdit1 && event->type() == QEvent::FocusOut) {
        if (LeftByUser(static_cast<QFocusEvent*>(event), ui->LabeledEdit1))
            LabeledEdit1Exit();
    }
    return QFrame::eventFilter(watched, event);
}

// The area caption passed here matches the mode the list already has, filled for real estate and
// empty for vehicles, so setCaption leaves the mode as it is and the entries stay.
void ConfigurePropertyFrame(THouseFrame& frame) {
    if (frame.list().mode() == PropertyList::Mode::RealEstate) {
        frame.setCaption(QStringLiteral("Вид имущества"), QStringLiteral("Наименование имущества"),
                         QStringLiteral("Вид собственности"), QStringLiteral("Адрес"),
                         QStringLiteral("Площадь"));
        return;
    }
    frame.setCaption(QStringLiteral("Вид ТС"), kMakeCaption, QStringLiteral("Вид собственности"),
                     QStringLiteral("Место регистрации"), QString());
    frame.SetWidth(180, 150, 180, 280);
}
