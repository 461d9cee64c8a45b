#pragma once
// Section 1 on the main window: the six amounts (Edit1 .. Edit6) and the list of other-income
// rows (TFrame1 a0, a1, ... in Panel1 of ScrollBox1), bound to the declaration's IncomeData:
// every change of a field is written into it at once, and after a load each value is shown
// again.

#include <array>
#include <functional>
#include <vector>

class Dialogs;
class QLineEdit;
class QWidget;
class TFrame1;
struct IncomeData;
namespace Ui {
class TForm1;
}

class IncomeTab {
public:
    // `form` owns the connections; `watch` is given every entry field of a row as it is made.
    IncomeTab(Ui::TForm1& ui, IncomeData& income, Dialogs& dialogs, QWidget* form,
              std::function<void(QLineEdit*)> watch);

    void bind();
    // The amounts and the rows from the income data; rows are made as needed.
    void show();

    // Edit1Change: the amount filter of Edit1 .. Edit6, then the amount into the declaration.
    void Edit1Change(QLineEdit* field, int amountIndex);
    // OnAddOtherClick: the add rule; a new row is made, scrolled into view and takes the focus,
    // a refusal sends the focus to the last row's field that wants filling.
    void OnAddOtherClick();

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    TFrame1* row(int i) const { return m_rows.at(static_cast<size_t>(i)); }

private:
    TFrame1* addRowFrame();
    void bindRow(TFrame1* row, int index);

    Ui::TForm1& ui;
    IncomeData& m_income;
    Dialogs& m_dialogs;
    QWidget* m_form;
    std::function<void(QLineEdit*)> m_watch;
    std::array<QLineEdit*, 6> m_amounts;
    std::vector<TFrame1*> m_rows;
};
