#include "ui/IncomeTab.h"

#include "controls/Focus.h"
#include "model/Cp1251.h"
#include "model/IncomeData.h"
#include "ui/FieldGuards.h"
#include "ui/TwoPoleFrame.h"

#include "ui_MainForm.h"

IncomeTab::IncomeTab(Ui::TForm1& form, IncomeData& income, Dialogs& dialogs, QWidget* formWidget,
                     std::function<void(QLineEdit*)> watch)
    : ui(form), m_income(income), m_dialogs(dialogs), m_form(formWidget),
      m_watch(std::move(watch)), m_amounts{form.Edit1, form.Edit2, form.Edit3,
                                           form.Edit4, form.Edit5, form.Edit6} {}

void IncomeTab::bind() {
    for (int i = 0; i < static_cast<int>(m_amounts.size()); ++i) {
        QLineEdit* edit = m_amounts[static_cast<size_t>(i)];
        edit->setAlignment(Qt::AlignLeft);
        GuardCodePage(edit);
        QObject::connect(edit, &QLineEdit::textChanged, m_form, [this, edit, i] { Edit1Change(edit, i); });
    }
    QObject::connect(ui.BitBtn1, &QPushButton::clicked, m_form, [this] { OnAddOtherClick(); });
}

void IncomeTab::show() {
    // Copies first: each field writes back into the declaration as it is set.
    const IncomeData income = m_income;
    for (size_t i = 0; i < m_amounts.size(); ++i)
        m_amounts[i]->setText(cp1251::decode(income.amounts[i]));
    while (m_rows.size() < income.other.size())
        addRowFrame();
    // A declaration of fewer rows in place of the one shown: the rows beyond its own go, or
    // typing into one would write past the end of its rows.
    while (m_rows.size() > income.other.size()) {
        const int height = m_rows.back()->height();
        delete m_rows.back();
        m_rows.pop_back();
        ui.Panel1->resize(ui.Panel1->width(), rowCount() * height);
    }
    for (size_t i = 0; i < income.other.size(); ++i) {
        m_rows[i]->le1()->setText(cp1251::decode(income.other[i].kind));
        m_rows[i]->le2()->setText(cp1251::decode(income.other[i].amount));
        m_rows[i]->le1()->setCursorPosition(0);
    }
}

void IncomeTab::Edit1Change(QLineEdit* field, int amountIndex) {
    std::string kept;
    if (AmountFieldClean(field, &kept) && amountIndex >= 0)
        m_income.amounts[static_cast<size_t>(amountIndex)] = std::move(kept);
}

TFrame1* IncomeTab::addRowFrame() {
    const int n = rowCount();
    auto* row = new TFrame1(ui.Panel1);
    row->setObjectName(QStringLiteral("a%1").arg(n));
    row->SetLabels(QStringLiteral("Вид Дохода"), QStringLiteral("Величина дохода"));
    row->move(0, n * row->height());
    ui.Panel1->resize(ui.Panel1->width(), (n + 1) * row->height());
    row->show();
    // Tab goes through the rows in their order between the sixth amount and "Добавить", not
    // past the page to the window's first controls.
    QWidget* before = m_rows.empty() ? static_cast<QWidget*>(ui.Edit6) : m_rows.back()->le2();
    QWidget::setTabOrder(before, row->le1());
    QWidget::setTabOrder(row->le1(), row->le2());
    QWidget::setTabOrder(row->le2(), ui.BitBtn1);
    m_watch(row->le1());
    m_watch(row->le2());
    m_rows.push_back(row);
    bindRow(row, n);
    return row;
}

void IncomeTab::bindRow(TFrame1* row, int index) {
    GuardCodePage(row->le1());
    GuardCodePage(row->le2());
    const auto i = static_cast<size_t>(index);
    QObject::connect(row->le1(), &QLineEdit::textChanged, m_form, [this, i](const QString& text) {
        if (auto bytes = cp1251::encode(text))
            m_income.other.at(i).kind = std::move(*bytes);
    });
    // Onle2PoleChange: the amount filter.
    QObject::connect(row->le2(), &QLineEdit::textChanged, m_form, [this, i, edit = row->le2()] {
        std::string kept;
        if (AmountFieldClean(edit, &kept))
            m_income.other.at(i).amount = std::move(kept);
    });
}

void IncomeTab::OnAddOtherClick() {
    if (!m_income.AddOtherRow(m_dialogs)) {
        // Back to the field of the last row that still wants filling.
        if (!m_rows.empty()) {
            TFrame1* last = m_rows.back();
            QLineEdit* empty = last->le1()->text().isEmpty()   ? last->le1()
                               : last->le2()->text().isEmpty() ? last->le2()
                                                               : nullptr;
            if (empty)
                ReturnFocus(empty);
        }
        return;
    }
    TFrame1* row = addRowFrame();
    ui.ScrollBox1->ensureWidgetVisible(row, 0, 0);
    row->le1()->setFocus(Qt::OtherFocusReason);
}
