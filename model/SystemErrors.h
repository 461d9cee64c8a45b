#pragma once
// The system's reasons in messages about files: the system's own text in the user's language,
// or a sentence of ours where the system would not say it in Russian whatever the language
// set (a file that is not there, a folder where a file was expected).

#include <QString>
#include <cerrno>

class QFile;

// The system's message text for an error code (by default errno, the calling thread's last
// error), in the user's language, at most 255 characters; empty for 0.
QString SystemErrorText(int code = errno);

// Why the file could not be opened for reading, right after QFile::open failed: "файл не
// найден", "это папка, а не файл", or the system's text for `code`, errno as the failed open
// left it (the device's own text when that is 0).
QString OpenErrorText(const QFile& file, int code);
