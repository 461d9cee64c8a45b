#include "storage/AtomicFile.h"

#include "model/SystemErrors.h"
#include "storage/FolderFiles.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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

// The reason of a failed write: the system's text for errno when it has one.
QString writeErrorText(const QFileDevice& file, int code) {
    return code != 0 ? SystemErrorText(code) : DeviceErrorText(file);
}

mode_t modeOf(QFileDevice::Permissions permissions) {
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR},  {QFileDevice::WriteOwner, S_IWUSR},
        {QFileDevice::ExeOwner, S_IXUSR},   {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},  {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH},
    };
    for (const auto& [permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

// QSaveFile creates the temporary file of a new file with mode 0666 less the umask and
// narrows it only afterwards; on a file system without O_TMPFILE that file has a name, and
// anyone may open it in that moment and read what is written into it later (a private key).
// A umask that leaves no more than the wanted permissions, for the moment of creation, closes
// that gap. deklaris-cli, the one writer that asks for permissions, creates files on one
// thread only.
class CreationMask {
public:
    explicit CreationMask(QFileDevice::Permissions permissions)
        : m_active(permissions != QFileDevice::Permissions()),
          m_old(m_active ? ::umask(static_cast<mode_t>(0777 & ~modeOf(permissions))) : 0) {}
    ~CreationMask() {
        if (m_active)
            ::umask(m_old);
    }
    CreationMask(const CreationMask&) = delete;
    CreationMask& operator=(const CreationMask&) = delete;

private:
    bool m_active;
    mode_t m_old;
};

// Everything written so far onto the disk: Qt's own buffer, then the system's. QSaveFile's
// commit would flush too, but it loses the flush's error and commits a cut file (Qt 6.4).
bool flushAndSync(QSaveFile& file, QString* error) {
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(error, writeErrorText(file, errno));
    // Some file systems and devices cannot sync; only a failure of the data itself counts.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return fail(error, SystemErrorText(errno));
    return true;
}

} // namespace

qint64 AtomicFile::writeData(const char* data, qint64 len) {
    qint64 done = 0;
    while (done < len) {
        // The rest of a short write goes again; the system then tells why it cannot take it,
        // and QSaveFile keeps that error for the commit.
        const qint64 n = QSaveFile::writeData(data + done, len - done);
        if (n < 0)
            return -1;
        if (n == 0) {
            const QString reason = errorString();
            cancelWriting();
            setErrorString(reason);
            return -1;
        }
        done += n;
    }
    return done;
}

bool WriteAllBytes(QIODevice& device, const QByteArray& bytes, QString* error) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const int code = errno;
            return fail(error, code != 0 ? SystemErrorText(code) : DeviceErrorText(device.errorString()));
        }
        done += static_cast<qsizetype>(n);
    }
    return true;
}

bool OpenAtomicFile(QSaveFile& file, QString* error, QFileDevice::Permissions permissions) {
    // QSaveFile's own reasons for these come in English.
    const QFileInfo existing(file.fileName());
    if (existing.isDir())
        return fail(error, SystemErrorText(EISDIR));
    if (existing.exists() && !existing.isWritable())
        return fail(error, SystemErrorText(EACCES));
    errno = 0;
    bool opened = false;
    {
        const CreationMask mask(permissions);
        opened = file.open(QIODevice::WriteOnly);
    }
    if (!opened) {
        const int code = errno;
        return fail(error, code != 0 ? SystemErrorText(code) : QStringLiteral("файл не удалось создать"));
    }
    if (permissions && !file.setPermissions(permissions)) {
        const QString reason = DeviceErrorText(file);
        discard(file);
        return fail(error, reason);
    }
    return true;
}

bool CommitAtomicFile(QSaveFile& file, const QByteArray& bytes, QString* error) {
    if (!file.isOpen() && !OpenAtomicFile(file, error))
        return false;
    if (!WriteAllBytes(file, bytes, error) || !flushAndSync(file, error)) {
        discard(file);
        return false;
    }
    errno = 0;
    if (!file.commit())
        return fail(error, writeErrorText(file, errno));
    // The rename itself onto the disk too. QSaveFile wrote where a symbolic link led.
    const QFileInfo written(file.fileName());
    return SyncFolderOf(written.isSymLink() ? written.canonicalFilePath() : written.absoluteFilePath(),
                        error);
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         QFileDevice::Permissions permissions) {
    AtomicFile file(path);
    return OpenAtomicFile(file, error, permissions) && CommitAtomicFile(file, bytes, error);
}
