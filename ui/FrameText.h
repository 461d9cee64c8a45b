#pragma once
// Texts between the frames' widgets (UTF-16) and the declaration (code page 1251 bytes).

#include "model/Dialogs.h"

#include <QString>
#include <optional>
#include <string>

// A declaration text as a widget shows it.
QString WidgetText(const std::string& bytes);

class QFocusEvent;
class QWidget;

// Whether a focus-out of `field` means the user left it for another control: not when
// another window (a message box), a popup or the menu bar takes the focus for a moment, and
// not when the focus only passed through the field on its way back to another field whose
// check failed.
bool LeftByUser(const QFocusEvent* event, const QWidget* field);

// A text typed into a widget as the declaration keeps it. A character that code page 1251
// cannot hold is told to the user; the text is refused whole.
std::optional<std::string> DeclarationText(const QString& text, Dialogs& dialogs);
