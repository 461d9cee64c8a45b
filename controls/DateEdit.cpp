/*
 * Turns the text typed into a date as the field is left, or keeps the user there with a message.
 */
#include "controls/DateEdit.h"

#include "controls/Focus.h"
#include "model/Cp1251.h"
#include "model/Dialogs.h"
#include "model/InputRules.h"

TDateEdit::TDateEdit(QWidget* parent) : TLayoutEdit(parent) {}

void TDateEdit::SetDate(const QDate& value) {
    m_date = value;
    setText(value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    // setText clears the modified flag, so this must follow it.
    setModified(true);
}

bool TDateEdit::CheckOnExit() {
    const QString typed = text();
    if (typed.isEmpty())
        return true;
    const auto value = ReadDateEditText(cp1251::fromUtf16(typed), QDate::currentDate());
    if (!value) {
        dialogs().message(kErrorCaption, InvalidDateMessage(typed), MessageIcon::Warning);
        // Takes effect later, from the event loop; returning false makes runExit skip its casing.
        ReturnFocus(this);
        return false;
    }
    SetDate(*value);
    return true;
}
