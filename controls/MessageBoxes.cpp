#include "controls/MessageBoxes.h"

#include "controls/Focus.h"

#include <QMessageBox>

void MessageBoxDialogs::message(const QString& caption, const QString& text, MessageIcon icon) {
    QMessageBox::Icon boxIcon = QMessageBox::Information;
    switch (icon) {
    case MessageIcon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    case MessageIcon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case MessageIcon::Question:
        boxIcon = QMessageBox::Question;
        break;
    case MessageIcon::Information:
        break;
    }
    const FocusKeeper keeper;
    QMessageBox box(boxIcon, caption, text, QMessageBox::Ok, m_owner);
    box.exec();
}

bool MessageBoxDialogs::question(const QString& caption, const QString& text) {
    const FocusKeeper keeper;
    return QMessageBox::question(m_owner, caption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}
