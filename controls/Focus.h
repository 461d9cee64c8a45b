#pragma once
// Giving the focus back to a field whose check failed as it was left.

class QWidget;

// Makes w the focus widget again once the current focus change has finished (a field cannot
// take the focus back from inside its own focus-out handling); a line edit gets its whole text
// selected. Nothing happens when w has been destroyed in the meantime.
void ReturnFocus(QWidget* w);
