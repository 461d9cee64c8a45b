#pragma once
// The system's reasons in messages about files, always as a Russian sentence: the system's
// texts (strerror's, Qt's) come in English under every language but one with translations
// installed, and a user of this program reads Russian whatever the machine was set up with.

#include <QString>
#include <cerrno>

class QFile;
class QFileDevice;

// The reason for an error code (by default errno, the calling thread's last error): our own
// sentence for the codes that file work meets (a missing file, no rights, a full or
// read-only disk, a folder where a file was expected ...); for any other code the system's
// text when it comes in Russian, else "системная ошибка N". At most 255 characters; empty
// for 0.
QString SystemErrorText(int code = errno);

// What kind of thing is under a path that was expected to be a regular file, as the end of
// a sentence ("это папка, а не файл", "это канал (FIFO), а не обычный файл", ...), from the
// file mode bits (st_mode) of lstat or stat; empty for a regular file.
QString NotRegularFileText(unsigned mode);

// Why the file could not be opened for reading, right after QFile::open failed: "файл не
// найден", "это папка, а не файл", another kind of thing than a file, or the reason for
// `code`, errno as the failed open left it (the device's own text when that is 0).
QString OpenErrorText(const QFile& file, int code);

// A device's error text (QFileDevice::errorString) with the system's own words for a failure
// (strerror's text, which Qt puts there as it is) replaced by our sentence for that code;
// Qt's own texts, Russian with its translations loaded, stay.
QString DeviceErrorText(const QFileDevice& device);
QString DeviceErrorText(const QString& text);
