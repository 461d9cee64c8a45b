#include "ui/Houses.h"

#include "controls/Focus.h"
#include "model/Cp1251.h"
#include "model/InputRules.h"
#include "model/PropertyList.h"
#include "model/TableRules.h"
#include "ui/FrameText.h"
#include "ui/PropertyListModel.h"
#include "ui_Houses.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <algorithm>

namespace {

// The column widths of the list that its set-up does not change.
constexpr int kDefaultWidths[5] = {129, 200, 141, 288, 64};

const QString kMakeCaption = QStringLiteral("Марка ТС");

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
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(std::max(24, grid->fontMetrics().height() + 8));
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < 5; ++c)
        grid->setColumnWidth(c, kDefaultWidths[c]);
    showMode();

    connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ui->Button2, &QPushButton::clicked, this, &THouseFrame::Button2Click);
    connect(grid, &QAbstractItemView::doubleClicked, this, &THouseFrame::StringGrid1DblClick);
    connect(ui->LabeledEdit4, &QLineEdit::textEdited, this, &THouseFrame::Edit1Change);
    ui->LabeledEdit1->installEventFilter(this);
}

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

void THouseFrame::SetWidth(int w0, int w1, int w2, int w3) {
    const int widths[4] = {w0, w1, w2, w3};
    for (int c = 0; c < 4; ++c)
        if (widths[c] > 0)
            ui->StringGrid1->setColumnWidth(c, widths[c]);
}

int THouseFrame::GetIndex(const QString& kind) const {
    const auto bytes = cp1251::encode(kind);
    return bytes ? m_list.GetIndex(*bytes) : 0;
}

bool THouseFrame::SetData(const QString& kind, const QString& name, const QString& ownership,
                          const QString& address, const QString& area) {
    ui->ComboBox1->setCurrentIndex(GetIndex(kind));
    ui->LabeledEdit1->setText(name);
    ui->LabeledEdit2->setText(ownership);
    ui->LabeledEdit3->setText(address);
    if (m_list.mode() == PropertyList::Mode::RealEstate)
        ui->LabeledEdit4->setText(area);
    return Button1Click();
}

void THouseFrame::refresh() {
    m_model->refresh();
}

bool THouseFrame::Button1Click() {
    const bool realEstate = m_list.mode() == PropertyList::Mode::RealEstate;
    PropertyList::EntryFields fields;
    const std::pair<QLineEdit*, std::string*> edits[] = {{ui->LabeledEdit1, &fields.name},
                                                         {ui->LabeledEdit2, &fields.ownership},
                                                         {ui->LabeledEdit3, &fields.address},
                                                         {ui->LabeledEdit4, &fields.area}};
    for (const auto& [edit, field] : edits) {
        if (edit == ui->LabeledEdit4 && !realEstate)
            continue;
        const auto text = DeclarationText(edit->text(), m_dialogs);
        if (!text) {
            ReturnFocus(edit);
            return false;
        }
        *field = *text;
    }
    if (!m_model->add(ui->ComboBox1->currentIndex(), fields, m_dialogs))
        return false;
    ui->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* edit : {ui->LabeledEdit1, ui->LabeledEdit2, ui->LabeledEdit3, ui->LabeledEdit4})
        edit->clear();
    return true;
}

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
    ui->LabeledEdit1->setText(WidgetText(fields->name));
    ui->LabeledEdit2->setText(WidgetText(fields->ownership));
    ui->LabeledEdit3->setText(WidgetText(fields->address));
    if (m_list.mode() == PropertyList::Mode::RealEstate)
        ui->LabeledEdit4->setText(WidgetText(fields->area));
}

void THouseFrame::LabeledEdit1Exit() {
    if (ui->LabeledEdit1Label->text() != kMakeCaption)
        return;
    // A character outside the code page is no separator either; the add tells about it.
    if (!CheckVehicleMake(cp1251::fromUtf16(ui->LabeledEdit1->text()), m_dialogs))
        ReturnFocus(ui->LabeledEdit1);
}

// The area keeps digits and the comma, whatever is typed or pasted into it.
void THouseFrame::Edit1Change() {
    QLineEdit* area = ui->LabeledEdit4;
    // A character outside the code page becomes "?" here, which the filter drops as well.
    const QString filtered = WidgetText(AmountCharsOnly(cp1251::fromUtf16(area->text())));
    if (filtered == area->text())
        return;
    const int fromEnd = static_cast<int>(area->text().size()) - area->cursorPosition();
    area->setText(filtered);
    area->setCursorPosition(std::max(0, static_cast<int>(filtered.size()) - fromEnd));
}

bool THouseFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->LabeledEdit1 && event->type() == QEvent::FocusOut) {
        if (LeftByUser(static_cast<QFocusEvent*>(event), ui->LabeledEdit1))
            LabeledEdit1Exit();
    }
    return QFrame::eventFilter(watched, event);
}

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
