#pragma once
// The date field: a TLayoutEdit that reads the short date forms when it is left and writes
// the date as dd.mm.yyyy.

#include "controls/LayoutEdit.h"

#include <QDate>

class TDateEdit : public TLayoutEdit {
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // The date last set; null when none. Emptying the text keeps it.
    QDate date() const { return m_date; }
    // The date, its text as dd.mm.yyyy (empty for a null date), and the field marked modified.
    void SetDate(const QDate& value);

protected:
    bool CheckOnExit() override;

private:
    QDate m_date;
};
