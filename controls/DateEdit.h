#pragma once
// TDateEdit: a TLayoutEdit that reads a date in several short forms when it is left and writes it
// back as dd.mm.yyyy.

#include "controls/LayoutEdit.h"

#include <QDate>

class TDateEdit : public TLayoutEdit {
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr) : TLayoutEdit(parent) {}
    QDate date() const { return m_date; }
    void SetDate(const QDate& value);

protected:
    void exitSequence() override;

private:
    QDate m_date;
};
