#include "controls/LayoutEdit.h"

#include "controls/DateEdit.h"
#include "controls/Focus.h"
#include "controls/KeyboardLayout.h"

#include <QFocusEvent>

TLayoutEdit::TLayoutEdit(QWidget* parent) : QLineEdit(parent) {
    m_filled = palette().color(QPalette::Base);
    connect(this, &QLineEdit::textChanged, this, &TLayoutEdit::UpdateColor);
    UpdateColor();
}

void TLayoutEdit::setColorEmpty(const QColor& c) {
    m_empty = c;
    UpdateColor();
}

void TLayoutEdit::setColorFilled(const QColor& c) {
    m_filled = c;
    UpdateColor();
}

void TLayoutEdit::UpdateColor() {
    QPalette p = palette();
    p.setColor(QPalette::Base, text().isEmpty() ? m_empty : m_filled);
    setPalette(p);
}

void TLayoutEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    ActivateKeyboardLayoutByName(m_layout);
}

void TLayoutEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    emit exited();
    exitSequence();
}

void TLayoutEdit::exitSequence() {
    UpdateColor();
    if (m_firstUpper && !text().isEmpty())
        setText(text().left(1).toUpper() + text().mid(1).toLower());
    selectAll();
}

void TDateEdit::SetDate(const QDate& value) {
    m_date = value;
    setModified(true);
    setText(value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

void TDateEdit::exitSequence() {
    UpdateColor();
    if (!text().isEmpty()) {
        const QDate d = QDate::fromString(text(), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            SetDate(d);
    }
    if (FirstUpperCase() && !text().isEmpty())
        setText(text().left(1).toUpper() + text().mid(1).toLower());
    selectAll();
}

void ActivateKeyboardLayoutByName(const QString&) {}
