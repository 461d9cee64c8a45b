#pragma once
// The desktop program's answer to Dialogs: modal message boxes.

#include "model/Dialogs.h"

class QWidget;

// Modal message boxes owned by the given window (or by none): the caption and icon as the rule
// gives them; questions with the buttons Yes and No.
class MessageBoxDialogs : public Dialogs {
public:
    explicit MessageBoxDialogs(QWidget* owner = nullptr) : m_owner(owner) {}
    void message(const QString& caption, const QString& text, MessageIcon icon) override;
    bool question(const QString& caption, const QString& text, MessageIcon icon) override;

private:
    QWidget* m_owner;
};
