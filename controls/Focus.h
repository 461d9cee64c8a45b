#pragma once
// Giving the focus back: to a field whose check failed as it was left, and to whatever had it
// before a modal box took it.

#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;
class QWidget;

// Makes w the focus widget again once the current focus change has finished (a field cannot
// take the focus back from inside its own focus-out handling); a line edit gets its whole text
// selected. Nothing happens when w has been destroyed in the meantime.
void ReturnFocus(QWidget* w);

// The widget a ReturnFocus is about to give the focus to, until it has it; nullptr when none
// is pending. A field the focus only passes through on its way back (the one the user had
// moved to) loses it again without checking its own text, so two fields whose texts are both
// wrong do not take the focus from each other for ever.
QWidget* FocusReturningTo();

// Made just before a modal box (a message, a question, a file dialog) opens and destroyed once
// it has closed: the keys typed next go where they went before it. It remembers the widget
// that had the keyboard focus and, in a table, the current cell, and gives both back when it
// is destroyed, with the window made active again. Without this the window, once active again,
// gives the focus to its first control (the check box of the automatic save) whenever the
// widget that had it went while the box was up or right after it, as a table's cell editor
// does when the rule that showed the message moves to another cell.
class FocusKeeper {
public:
    FocusKeeper();
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    QPointer<QWidget> m_widget;
    QPointer<QAbstractItemView> m_view; // the table the widget is, or edits a cell of
    QPersistentModelIndex m_current;    // the table's current cell
};
