#pragma once
// Texts between the frames' widgets (UTF-16) and the declaration (code page 1251 bytes).

#include "model/Dialogs.h"

#include <QString>
#include <optional>
#include <string>

// A declaration text as a widget shows it.
QString WidgetText(const std::string& bytes);

// A text typed into a widget as the declaration keeps it. A character that code page 1251
// cannot hold is told to the user; the text is refused whole.
std::optional<std::string> DeclarationText(const QString& text, Dialogs& dialogs);
