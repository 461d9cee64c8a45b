#include "model/SystemErrors.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

// strerror_r comes in two flavours; both end up here.
[[maybe_unused]] const char* errorTextOf(int result, const char* buffer) {
    return result == 0 ? buffer : "";
}
[[maybe_unused]] const char* errorTextOf(const char* result, const char*) {
    return result;
}

} // namespace

QString SystemErrorText(int code) {
    if (code == 0)
        return {};
    char buffer[256] = {};
    const char* text = errorTextOf(strerror_r(code, buffer, sizeof buffer), buffer);
    return QString::fromLocal8Bit(text).left(255);
}

QString OpenErrorText(const QFile& file, int code) {
    const QFileInfo info(file.fileName());
    if (!info.exists() && !info.isSymLink())
        return QStringLiteral("файл не найден");
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    return code != 0 ? SystemErrorText(code) : file.errorString();
}
