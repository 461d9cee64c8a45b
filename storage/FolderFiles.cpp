/*
 * Reads and writes files through POSIX descriptors, so that what was checked is also what gets
 * used. Reading looks at the path, opens it without blocking, looks again at the opened descriptor
 * and then reads up to a limit. Writing opens the folder once and does each later step relative to
 * that descriptor: check the old entry, create a NewFile, set its mode, write, sync, rename, sync
 * the folder. Helpers pass errno out through a `code` argument, because later calls may overwrite
 * it.
 */
#include "storage/FolderFiles.h"

#include "model/SystemErrors.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The buffer grows by at most this much per read, so a generous limit costs no memory for a small
// file.
constexpr qint64 kReadChunk = 64 * 1024;

// Sole owner of a file descriptor: closes it on destruction or reset, with -1 for none. Copying is
// off because two owners would close the same number twice, perhaps after it had been given to
// another file.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Hands the descriptor over without closing it; the new owner must close it.
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Returns false whatever the problem, so a bool function can report and return at once. Both
// output pointers may be null.
bool refuse(QString* error, ReadProblem* problem, ReadProblem why, const QString& text) {
    if (error)
        *error = text;
    if (problem)
        *problem = why;
    return false;
}

WriteOutcome failWrite(QString* error, WriteOutcome outcome, const QString& text) {
    if (error)
        *error = text;
    return outcome;
}

// Whole megabytes are shown as such, anything else in kilobytes rounded up: 1500 bytes give (1500
// + 1023) / 1024 = 2 КБ, and 1.5 megabytes give 1536 КБ.
QString sizeText(qint64 bytes) {
    constexpr qint64 kMegabyte = 1024 * 1024;
    if (bytes >= kMegabyte && bytes % kMegabyte == 0)
        return QStringLiteral("%1 МБ").arg(bytes / kMegabyte);
    return QStringLiteral("%1 КБ").arg((bytes + 1023) / 1024);
}

// Reads at most `limit` bytes from the handle, to its end or the limit.
bool readUpTo(int fd, qint64 limit, QByteArray& out, int& code) {
    out.clear();
    while (out.size() < limit) {
        const qsizetype start = out.size();
        out.resize(start + static_cast<qsizetype>(std::min(kReadChunk, limit - start)));
        const ssize_t n = ::read(fd, out.data() + start, static_cast<size_t>(out.size() - start));
        // An interrupted read delivered nothing: the room added for it is taken back before the
        // retry, so that out.size() counts only bytes really read.
        if (n < 0 && errno == EINTR) {
            out.resize(start);
            continue;
        }
        // Zero is the end of the file and a success; a negative result is an error. Either way the
        // unused room is cut off, and what came before stays in `out`.
        if (n <= 0) {
            code = n < 0 ? errno : 0;
            out.resize(start);
            return n == 0;
        }
        // A read may return less than asked for; the loop goes on from the bytes that did arrive.
        out.resize(start + n);
    }
    return true;
}

bool writeAll(int fd, const QByteArray& bytes, int& code) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing without an error is reported as a full disk; retrying it
        // could loop for ever.
        if (n <= 0) {
            code = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// A sync that the file system cannot do is no failure of the data.
bool syncFailed(int fd, int& code) {
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP)
        return false;
    code = errno;
    return true;
}

// The new content's file in the folder until it takes the name: unnamed (O_TMPFILE) where
// the file system allows it, so that a crash leaves nothing behind, else under a random
// hidden name created exclusively (O_EXCL never follows a link, and neither does linkat's
// new name). Its name goes again unless the rename took place.
class NewFile {
public:
    NewFile(int dir, QByteArray name) : m_dir(dir), m_name(std::move(name)) {}
    ~NewFile() {
        if (!m_temp.isEmpty())
            ::unlinkat(m_dir, m_temp.constData(), 0);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int fd() const { return m_fd.get(); }

    bool create(mode_t mode, int& code) {
        // link() can name an unnamed file only through /proc/self/fd. Without that folder the file
        // would be written and then could not get a name, so the named way is taken from the
        // start.
        if (::access("/proc/self/fd", X_OK) == 0) {
            m_fd.reset(::openat(m_dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (m_fd.valid())
                return true;
            // These three codes mean that the kernel or the file system does not offer O_TMPFILE,
            // and the named way is tried. Others, such as a lack of rights, are reported at once.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                code = errno;
                return false;
            }
        }
        return underFreshName(code, [this, mode](const QByteArray& temp) {
            m_fd.reset(::openat(m_dir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                mode));
            return m_fd.valid();
        });
    }

    // Gives the file the final name, replacing whatever entry has it.
    bool rename(int& code) {
        // An empty m_temp here means the file is still unnamed. linkat cannot replace an existing
        // entry, so the file first gets a temporary name, and renameat then swaps it into place in
        // one step.
        if (m_temp.isEmpty() && !link(code))
            return false;
        if (::renameat(m_dir, m_temp.constData(), m_dir, m_name.constData()) != 0) {
            code = errno;
            return false;
        }
        // The temporary name is gone after the rename; clearing it tells the destructor that there
        // is nothing to remove.
        m_temp.clear();
        return true;
    }

private:
    // Makes an entry under a temporary name of the folder's own by `make`, trying other names
    // while the one tried is taken; the name becomes m_temp.
    template <class Make> bool underFreshName(int& code, Make make) {
        // Only EEXIST is worth another name; a different error would come back each time. `make`
        // must leave errno as its failed system call set it. The cap ends the search even if each
        // name is taken.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray temp = temporaryName();
            if (make(temp)) {
                m_temp = temp;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        code = errno;
        return false;
    }

    static QByteArray temporaryName() {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        QByteArray name = ".deklaris-";
        // sizeof counts the closing zero of the array, hence the minus one: 36 letters and digits,
        // with indexes 0 to 35.
        for (int i = 0; i < 10; ++i)
            name += letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof letters - 1))];
        return name + ".tmp";
    }

    bool link(int& code) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd.get());
        return underFreshName(code, [this, &self](const QByteArray& temp) {
            // The path under /proc is itself a symbolic link; AT_SYMLINK_FOLLOW makes the new
            // entry lead to the open file and not to that link.
            return ::linkat(AT_FDCWD, self.constData(), m_dir, temp.constData(), AT_SYMLINK_FOLLOW) == 0;
        });
    }

    // Borrowed, not closed here: the folder's descriptor must outlive this object. WriteFolderFile
    // sees to it by declaring `dir` before `file`.
    int m_dir;
    QByteArray m_name;
    Descriptor m_fd;
    // Set only while the folder has an entry of ours under a temporary name; the destructor
    // removes that entry.
    QByteArray m_temp;
};

} // namespace

// A failure for another reason, such as no right to search the folder, gives false: what cannot be
// seen is not reported as absent.
bool NothingAt(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool OpenRegularFile(QFile& file, const QString& path, QString* error, ReadProblem* problem) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // Kept at once, since the lstat below overwrites errno.
        const int code = errno;
        if (::lstat(name.constData(), &st) == 0)
            return refuse(error, problem, ReadProblem::NotRegular,
                          QStringLiteral("это символическая ссылка на несуществующий файл"));
        const bool missing = code == ENOENT || code == ENOTDIR;
        return refuse(error, problem, missing ? ReadProblem::Missing : ReadProblem::Failed,
                      missing ? QStringLiteral("файл не найден") : SystemErrorText(code));
    }
    // A FIFO would block the open until someone writes into it; a device may do anything
    // when opened. Neither is opened.
    if (!S_ISREG(st.st_mode))
        return refuse(error, problem, ReadProblem::NotRegular, NotRegularFileText(st.st_mode));
    // With O_NONBLOCK the open returns at once even if a FIFO has taken the name since the check;
    // the flag is cleared again once fstat confirms a regular file. O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return refuse(error, problem, ReadProblem::Failed, SystemErrorText(errno));
    // Something else may have taken the name between the look and the open.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(error, problem, ReadProblem::NotRegular, NotRegularFileText(st.st_mode));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return refuse(error, problem, ReadProblem::Failed, QStringLiteral("файл не удалось открыть"));
    // Only after a successful open does the QFile own the descriptor. Released earlier, it would
    // leak on failure; not released, it would be closed twice.
    fd.release();
    if (problem)
        *problem = ReadProblem::None;
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* error,
                                          ReadProblem* problem) {
    QFile file;
    if (!OpenRegularFile(file, path, error, problem))
        return std::nullopt;
    const QString tooLarge = QStringLiteral("файл больше %1").arg(sizeText(maxBytes));
    if (file.size() > maxBytes) {
        refuse(error, problem, ReadProblem::TooLarge, tooLarge);
        return std::nullopt;
    }
    // The file may grow while it is read: never more than one byte beyond the limit.
    QByteArray bytes;
    int code = 0;
    if (!readUpTo(file.handle(), maxBytes + 1, bytes, code)) {
        refuse(error, problem, ReadProblem::Failed, SystemErrorText(code));
        return std::nullopt;
    }
    // The one extra byte tells a full file from an oversized one: with a limit of 4096, reading
    // 4097 bytes proves it too long, while 4096 pass. This also covers files whose reported size
    // was too small.
    if (bytes.size() > maxBytes) {
        refuse(error, problem, ReadProblem::TooLarge, tooLarge);
        return std::nullopt;
    }
    return bytes;
}

// A failed lstat counts as yes, whatever its cause; problems with the folder itself come to light
// in WriteFolderFile.
bool MayWriteFolderFile(const QString& path, QString* error) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return true;
    if (error)
        *error = NotRegularFileText(st.st_mode);
    return false;
}

WriteOutcome WriteFolderFile(const QString& path, const QByteArray& bytes, QString* error,
                             std::optional<mode_t> mode) {
    const QFileInfo info(path);
    const Descriptor dir(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return failWrite(error, WriteOutcome::CannotCreate, SystemErrorText(errno));
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat old {};
    // The entry itself is examined, not what a link leads to, so a symbolic link fails the
    // regular-file check below.
    const bool replacing = ::fstatat(dir.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT)
        return failWrite(error, WriteOutcome::CannotCreate, SystemErrorText(errno));
    if (replacing && !S_ISREG(old.st_mode))
        return failWrite(error, WriteOutcome::Refused, NotRegularFileText(old.st_mode));
    // A file made read-only is not replaced behind its owner's back.
    if (replacing && ::faccessat(dir.get(), name.constData(), W_OK, AT_EACCESS) != 0)
        return failWrite(error, WriteOutcome::CannotCreate, SystemErrorText(errno));

    // Never wider than the final mode while the content goes in.
    std::optional<mode_t> finalMode = mode;
    // An explicit mode wins over the old file's permissions. With neither, finalMode stays empty
    // and the umask decides.
    if (!finalMode && replacing)
        finalMode = old.st_mode & 0777;
    NewFile file(dir.get(), name);
    int code = 0;
    // For a final mode of 0644 the file starts as 0644 & 0600 = 0600, so group and others get no
    // access early. The fchmod below then sets the exact mode, which the umask does not reduce.
    if (!file.create(finalMode ? *finalMode & 0600 : 0666, code))
        return failWrite(error, WriteOutcome::CannotCreate, SystemErrorText(code));
    if (finalMode && ::fchmod(file.fd(), *finalMode) != 0)
        return failWrite(error, WriteOutcome::CannotCreate, SystemErrorText(errno));
    // The order matters: the content is synced before the rename, so that after a crash the name
    // cannot lead to a half-written file. The first failing step stops the chain, and NewFile's
    // destructor removes a temporary entry.
    if (!writeAll(file.fd(), bytes, code) || syncFailed(file.fd(), code) || !file.rename(code))
        return failWrite(error, WriteOutcome::CannotWrite, SystemErrorText(code));
    if (syncFailed(dir.get(), code))
        return failWrite(error, WriteOutcome::CannotWrite, SystemErrorText(code));
    return WriteOutcome::Written;
}

bool SyncFolderOf(const QString& path, QString* error) {
    const Descriptor dir(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int code = 0;
    if (dir.valid() && !syncFailed(dir.get(), code))
        return true;
    // `code` is filled only by a failed sync; if the folder could not be opened, the reason is
    // still in errno.
    if (error)
        *error = SystemErrorText(dir.valid() ? code : errno);
    return false;
}
