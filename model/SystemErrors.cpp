/*
 * Turns error codes, file modes and device error texts into Russian sentence endings. One table of
 * codes serves both directions: SystemErrorText looks a code up in it, while DeviceErrorText asks
 * the system for the wording of the listed codes and searches the message for it. OpenErrorText
 * first looks at what lies under the path and uses the code for what that does not explain.
 */
#include "model/SystemErrors.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <sys/stat.h>

namespace {

// strerror_r comes in two flavours; both end up here.
[[maybe_unused]] const char* errorTextOf(int result, const char* buffer) {
    // The POSIX flavour returns a status and fills the buffer; on failure the empty text leads
    // SystemErrorText to its numbered message.
    return result == 0 ? buffer : "";
}
// The GNU flavour returns the text itself, which need not lie in the buffer, so the buffer is
// ignored. Overload resolution on strerror_r's return type picks the right function.
[[maybe_unused]] const char* errorTextOf(const char* result, const char*) {
    return result;
}

struct Reason {
    int code;
    const char* text;
};

// The codes that reading and writing files meet, each as the end of a sentence that names
// the file.
const Reason kReasons[] = {
    {EPERM, "операция не разрешена"},
    {ENOENT, "нет такого файла или папки"},
    {EINTR, "операция прервана"},
    {EIO, "ошибка ввода-вывода: диск или носитель неисправен"},
    {ENXIO, "нет такого устройства"},
    {EBADF, "файл не открыт"},
    {EAGAIN, "ресурс временно недоступен"},
    {ENOMEM, "не хватает памяти"},
    {EACCES, "нет прав доступа"},
    {EBUSY, "файл или устройство заняты"},
    {EEXIST, "файл уже существует"},
    {EXDEV, "файлы на разных дисках"},
    {ENODEV, "нет такого устройства"},
    {ENOTDIR, "часть пути не является папкой"},
    {EISDIR, "это папка, а не файл"},
    {EINVAL, "недопустимая операция для этого файла"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {EMFILE, "открыто слишком много файлов"},
    {ETXTBSY, "файл занят"},
    {EFBIG, "файл слишком велик"},
    {ENOSPC, "на диске нет места"},
    {ESPIPE, "это канал, а не файл"},
    {EROFS, "диск доступен только для чтения"},
    {EMLINK, "слишком много ссылок на файл"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {ENOTEMPTY, "папка не пуста"},
    {ELOOP, "слишком много уровней символических ссылок"},
    {ENOTSUP, "операция не поддерживается"},
    {ETIMEDOUT, "истекло время ожидания"},
    {ESTALE, "файл на сетевом диске больше недоступен"},
    {EDQUOT, "превышена дисковая квота"},
};

bool hasCyrillic(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

} // namespace

QString SystemErrorText(int code) {
    if (code == 0)
        return {};
    // The table comes before the system's text, so a listed code reads the same under every
    // locale.
    for (const Reason& reason : kReasons) {
        if (reason.code == code)
            return QString::fromUtf8(reason.text);
    }
    char buffer[256] = {};
    const QString system =
        QString::fromLocal8Bit(errorTextOf(strerror_r(code, buffer, sizeof buffer), buffer)).left(255);
    return hasCyrillic(system) ? system : QStringLiteral("системная ошибка %1").arg(code);
}

QString NotRegularFileText(unsigned mode) {
    // The mask strips the permission bits, leaving the file type alone to compare.
    switch (mode & S_IFMT) {
    case S_IFREG:
        return {};
    case S_IFDIR:
        return QStringLiteral("это папка, а не файл");
    // Reached only with a mode from lstat, since stat follows links.
    case S_IFLNK:
        return QStringLiteral("это символическая ссылка, а не обычный файл");
    case S_IFIFO:
        return QStringLiteral("это канал (FIFO), а не обычный файл");
    case S_IFSOCK:
        return QStringLiteral("это сокет, а не обычный файл");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("это устройство, а не обычный файл");
    default:
        return QStringLiteral("это не обычный файл");
    }
}

QString OpenErrorText(const QFile& file, int code) {
    const QByteArray path = QFile::encodeName(file.fileName());
    struct stat st {};
    // stat and lstat may overwrite errno, which is why the failed open's value has to arrive as
    // `code`.
    if (::stat(path.constData(), &st) != 0) {
        // stat follows links and lstat does not: if only lstat succeeds, the path itself is a link
        // whose target could not be reached.
        if (::lstat(path.constData(), &st) == 0)
            return QStringLiteral("это символическая ссылка на несуществующий файл");
        return code == ENOENT || code == ENOTDIR || code == 0 ? QStringLiteral("файл не найден")
                                                              : SystemErrorText(code);
    }
    // The kind of thing is named ahead of the code, whatever error the open reported.
    if (!S_ISREG(st.st_mode))
        return NotRegularFileText(st.st_mode);
    return code != 0 ? SystemErrorText(code) : QStringLiteral("файл не удалось открыть");
}

QString DeviceErrorText(const QString& text) {
    if (text.isEmpty() || hasCyrillic(text))
        return text;
    // The first match wins, so the table's order matters: glibc's "Too many open files" (EMFILE)
    // is part of "Too many open files in system" (ENFILE), and ENFILE must stay listed before it.
    for (const Reason& reason : kReasons) {
        char buffer[256] = {};
        const QString system =
            QString::fromLocal8Bit(errorTextOf(strerror_r(reason.code, buffer, sizeof buffer), buffer));
        // An empty text is contained in every string and would match at once, hence the first
        // test.
        if (!system.isEmpty() && text.contains(system, Qt::CaseInsensitive))
            return QString::fromUtf8(reason.text);
    }
    return text;
}

QString DeviceErrorText(const QFileDevice& device) {
    return DeviceErrorText(device.errorString());
}
