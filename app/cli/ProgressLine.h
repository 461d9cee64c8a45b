#pragma once
// A long job's progress on stderr once it has taken a second: one line kept up to date on a
// terminal, a line a second (and the last count) otherwise.

#include <QElapsedTimer>
#include <QString>

class ProgressLine {
public:
    // What the terminal's line becomes at the end: kept (the last count stays on the screen) or
    // cleared (what follows takes its place).
    enum class Ending { Kept, Cleared };
    explicit ProgressLine(Ending ending);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `text` with %1 the done and %2 the total.
    void show(const QString& text, int done, int total);
    // Ends the line shown, if any; the next count starts a new one.
    void end();

private:
    QElapsedTimer m_clock;
    const bool m_terminal;
    const Ending m_ending;
    bool m_shown = false;
    qint64 m_last = 0;
};
