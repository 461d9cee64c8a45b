#include "storage/AtomicFile.h"

#include "model/SystemErrors.h"

#include <QIODevice>
#include <QSaveFile>

namespace {

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Drops the temporary file: nothing of this write reaches the file's name.
void discard(QSaveFile& file) {
    file.cancelWriting();
    file.commit();
}

} // namespace

bool WriteAllBytes(QIODevice& device, const QByteArray& bytes, QString* error) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return fail(error, device.errorString());
        done += static_cast<qsizetype>(n);
    }
    return true;
}

bool OpenAtomicFile(QSaveFile& file, QString* error, QFileDevice::Permissions permissions) {
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int code = errno;
        return fail(error, code != 0 ? SystemErrorText(code) : file.errorString());
    }
    if (permissions && !file.setPermissions(permissions)) {
        const QString reason = file.errorString();
        discard(file);
        return fail(error, reason);
    }
    return true;
}

bool CommitAtomicFile(QSaveFile& file, const QByteArray& bytes, QString* error) {
    if (!file.isOpen() && !OpenAtomicFile(file, error))
        return false;
    if (!WriteAllBytes(file, bytes, error)) {
        discard(file);
        return false;
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         QFileDevice::Permissions permissions) {
    QSaveFile file(path);
    return OpenAtomicFile(file, error, permissions) && CommitAtomicFile(file, bytes, error);
}
