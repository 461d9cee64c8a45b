#pragma once
// The keyboard layout the entry fields switch to. Layouts are named by their 8-hex-digit
// layout identifiers ("00000419" Russian, "00000409" US English), which the forms store.

#include <QString>
#include <QStringList>

// The installed keyboard layouts of the session, one of them active.
class KeyboardLayouts {
public:
    virtual ~KeyboardLayouts() = default;
    // The active layout's identifier; empty when it cannot be read.
    virtual QString activeLayoutName() = 0;
    // Makes the next installed layout active, the first after the last.
    virtual void switchToNext() = 0;
};

// The layouts of this session: the XKB groups of the X server when the program runs on X11,
// otherwise (Wayland, offscreen) layouts that cannot be read and switch nothing.
KeyboardLayouts& SystemKeyboardLayouts();

// Switches through the installed layouts, at most ten times, until the named one is active.
// A layout that is not installed or cannot be read is not reported.
void ActivateKeyboardLayoutByName(const QString& name, KeyboardLayouts& layouts = SystemKeyboardLayouts());

// The layouts of the XKB groups in the order of the groups, as the keymap's symbols name
// lists them ("pc+us+ru:2+inet(evdev)" gives "us", "ru"); a group the name does not tell is
// empty.
QStringList LayoutsOfXkbSymbols(const QString& symbols);

// The layout identifier of an XKB layout name ("ru" gives "00000419"); the XKB name itself
// where no identifier is known.
QString LayoutIdentifierOfXkbLayout(const QString& layout);
