/*
 * Redraws one stderr line on a terminal and prints separate lines elsewhere, with both paced by a
 * clock started at construction.
 */
#include "app/cli/ProgressLine.h"

#include <cstdio>
#include <unistd.h>

ProgressLine::ProgressLine(Ending ending) : m_terminal(isatty(STDERR_FILENO) == 1), m_ending(ending) {
    m_clock.start();
}

ProgressLine::~ProgressLine() {
    end();
}

void ProgressLine::end() {
    if (m_shown && m_terminal)
        std::fputs(m_ending == Ending::Kept ? "\n" : "\r\033[K", stderr);
    m_shown = false;
}

void ProgressLine::show(const QString& text, int done, int total) {
    const qint64 now = m_clock.elapsed();
    // Redirected, 3 of 10 at 1400 ms prints, 4 of 10 at 1900 ms is dropped, 10 of 10 prints.
    if (now < 1000 || (!m_terminal && now - m_last < 1000 && done < total))
        return;
    m_last = now;
    m_shown = true;
    const QByteArray line = text.arg(done).arg(total).toUtf8();
    std::fprintf(stderr, m_terminal ? "\r%s\033[K" : "%s\n", line.constData());
    std::fflush(stderr);
}
