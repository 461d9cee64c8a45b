#include "controls/LayoutEdit.h"

#include "controls/Focus.h"
#include "controls/KeyboardLayout.h"
#include "controls/MessageBoxes.h"
#include "model/Cp1251.h"
#include "model/Dialogs.h"
#include "model/Numbers.h"

#include <QFocusEvent>
#include <QLocale>

namespace {

// Focus changes that leave the field only for a moment: the window loses the activation (to
// another program or to a message box), a popup or the menu bar opens. The user has not left
// the field, so it neither checks its text nor switches the layout.
bool isPassingFocusChange(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace

TLayoutEdit::TLayoutEdit(QWidget* parent) : QLineEdit(parent) {
    m_colorFilled = palette().color(QPalette::Base);
    connect(this, &QLineEdit::textChanged, this, &TLayoutEdit::UpdateColor);
    UpdateColor();
}

TLayoutEdit::~TLayoutEdit() = default;

void TLayoutEdit::setColorEmpty(const QColor& color) {
    m_colorEmpty = color;
    UpdateColor();
}

void TLayoutEdit::setColorFilled(const QColor& color) {
    m_colorFilled = color;
    UpdateColor();
}

void TLayoutEdit::setDialogs(Dialogs* dialogs) {
    m_dialogs = dialogs;
}

Dialogs& TLayoutEdit::dialogs() {
    if (m_dialogs)
        return *m_dialogs;
    if (!m_ownDialogs)
        m_ownDialogs = std::make_unique<MessageBoxDialogs>();
    return *m_ownDialogs;
}

void TLayoutEdit::UpdateColor() {
    // The base colour of the palette, not a style sheet: every style, Fusion included, paints
    // a line edit's background with it, and the frame and focus look stay the style's own.
    const QColor color = text().isEmpty() ? m_colorEmpty : m_colorFilled;
    if (palette().color(QPalette::Base) == color)
        return;
    QPalette colored = palette();
    colored.setColor(QPalette::Base, color);
    setPalette(colored);
}

void TLayoutEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::MenuBarFocusReason)
        ActivateKeyboardLayoutByName(m_layoutKeyboard);
}

void TLayoutEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isPassingFocusChange(event->reason()) || m_inExit)
        return;
    // The focus goes back to another field whose check failed and passed through this one.
    if (QWidget* returning = FocusReturningTo(); returning && returning != this)
        return;
    runExit();
}

void TLayoutEdit::runExit() {
    m_inExit = true;
    emit exited();
    UpdateColor();
    if (m_numbersOnly && !text().isEmpty())
        checkNumber();
    if (CheckOnExit()) {
        const QString typed = text();
        if (m_firstUpperCase && !typed.isEmpty()) {
            const QLocale locale;
            const QString cased = locale.toUpper(typed.left(1)) + locale.toLower(typed.mid(1));
            if (cased != typed) {
                const bool modified = isModified();
                setText(cased);
                setModified(modified);
            }
        }
        selectAll();
    }
    m_inExit = false;
}

void TLayoutEdit::checkNumber() {
    QString suffix;
    if (const auto value = ReadInteger(cp1251::fromUtf16(text()))) {
        m_number = *value;
        if (m_number >= 1)
            return;
        suffix = QStringLiteral(" - должно быть положительным");
    }
    dialogs().message(kErrorCaption, QStringLiteral("Неверное число: ") + text() + suffix,
                      MessageIcon::Warning);
    ReturnFocus(this);
}
