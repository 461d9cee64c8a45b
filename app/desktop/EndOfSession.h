#pragma once
// The ways the desktop ends the program from outside: SIGTERM (a logout, a shutdown, `kill`),
// SIGHUP (the terminal it runs in closed), SIGINT (Ctrl+C there) and the session manager's
// request to save before a logout. Each keeps what was typed, as closing the window does; the
// signals then end the program normally.

#include <functional>

class QObject;

// `save` runs on the GUI thread, never inside the signal handler. Call once, after the
// application object exists; `context` ends the watching when it goes.
void SaveOnEndOfSession(QObject* context, std::function<void()> save);
