#pragma once
// Giving the focus back to a field whose check failed as it was left.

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
