/*
 * Sends messages to stderr as UTF-8 and flushes after each; a question is printed the same way and
 * answered yes without waiting for input.
 */
#include "model/Dialogs.h"

#include <cstdio>

void StderrDialogs::message(const QString& caption, const QString& text, MessageIcon) {
    const QByteArray line = (caption + QStringLiteral(": ") + text).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

bool StderrDialogs::question(const QString& caption, const QString& text, MessageIcon icon) {
    message(caption, text, icon);
    return true;
}
