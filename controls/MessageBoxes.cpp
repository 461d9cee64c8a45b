/*
 * Shows messages and questions as modal boxes that block the caller until closed, with a
 * FocusKeeper around each to give the keyboard focus back.
 */
#include "controls/MessageBoxes.h"

#include "controls/Focus.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void MessageBoxDialogs::message(const QString& caption, const QString& text, MessageIcon icon) {
    // Declared before the box, so it is destroyed after it and restores the focus once the box is
    // gone.
    const FocusKeeper keeper;
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, m_owner);
    box.exec();
}

bool MessageBoxDialogs::question(const QString& caption, const QString& text, MessageIcon icon) {
    const FocusKeeper keeper;
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, m_owner);
    // Anything but Yes, Escape included, counts as false.
    return box.exec() == QMessageBox::Yes;
}
