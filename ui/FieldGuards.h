#pragma once
// What the window's entry fields share: the code page guard, the amount filter, the text of a
// masked date field and the background colour of a field.

#include <QColor>
#include <QString>
#include <functional>
#include <string>

class QLineEdit;
class QWidget;

// The background of a field that wants filling before a print job (the forms' 8454143).
inline const QColor kLightYellow(255, 255, 128);

// Refuses a character that code page 1251 cannot hold as it is typed or pasted, so that no
// such text reaches the declaration; a tooltip under the field says why.
void GuardCodePage(QLineEdit* edit);

// A field's key filter for text that is not typed: what is pasted (the paste keys, the
// context menu's "Вставить", the middle button's selection) or dropped into the field goes
// through it character by character, as if each were typed at the cursor in turn. The filter
// gets the field as it stands and one character, and gives what to insert (empty: nothing).
using PastedCharFilter = std::function<QString(const QLineEdit& field, QChar c)>;
void FilterPastes(QLineEdit* edit, PastedCharFilter filter);

// The amount filter (Edit1Change, Onle2PoleChange, the area of section 2.1): only digits and
// "," stay in the field, whatever is typed or pasted, and the cursor keeps its place before the
// characters after it. The field's text in code page 1251 when it held nothing else; nothing
// when it had to be changed (a change made in a textChanged handler comes round again).
bool AmountFieldClean(QLineEdit* edit, std::string* text = nullptr);

// A masked date field shows "_" where nothing is entered yet; the declaration holds a blank
// there ("  .  .    " for an empty field).
std::string MaskedText(const QLineEdit* edit);

void SetBase(QWidget* w, const QColor& c);
