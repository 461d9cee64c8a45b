#include "storage/FolderLock.h"

#include "model/SystemErrors.h"

#include <QFile>
#include <QLockFile>
#include <cerrno>
#include <sys/stat.h>

const char* const FolderLock::kFileName = ".deklaris.lock";

namespace {

// What QLockFile writes: a process number, a program's name, a computer's name and two ids.
constexpr qint64 kMaxLockFileBytes = 4096;

// QLockFile reads an existing lock file to see whether its program still runs: a FIFO there
// would block it for ever, a link to a device or a huge file would have it read without end.
// Anything but a small regular file under the lock's name is taken for a lock it cannot read.
QString unreadableLock(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("файл блокировки %1: %2")
            .arg(QString::fromLatin1(FolderLock::kFileName), NotRegularFileText(st.st_mode));
    if (st.st_size > kMaxLockFileBytes)
        return QStringLiteral("файл блокировки %1 чужой: он слишком велик")
            .arg(QString::fromLatin1(FolderLock::kFileName));
    return {};
}

} // namespace

FolderLock::FolderLock(const QDir& dir)
    : m_path(dir.absoluteFilePath(QString::fromLatin1(kFileName))),
      m_lock(std::make_unique<QLockFile>(m_path)) {
    // A held lock is never taken for stale by its age: the program may run for days.
    m_lock->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

FolderLock::Outcome FolderLock::tryLock(QString* holder) {
    if (m_lock->isLocked())
        return Outcome::Locked;
    if (const QString odd = unreadableLock(m_path); !odd.isEmpty()) {
        if (holder)
            *holder = odd;
        return Outcome::InUse;
    }
    if (m_lock->tryLock(0))
        return Outcome::Locked;
    if (m_lock->error() != QLockFile::LockFailedError)
        return Outcome::Unavailable;
    if (holder) {
        qint64 pid = 0;
        QString host;
        QString program;
        *holder = m_lock->getLockInfo(&pid, &host, &program)
                      ? QStringLiteral("процесс %1 на компьютере %2").arg(pid).arg(host)
                      : QStringLiteral("владелец неизвестен");
    }
    return Outcome::InUse;
}

bool FolderLock::isLocked() const {
    return m_lock->isLocked();
}

void FolderLock::unlock() {
    m_lock->unlock();
}

QString FolderInUseQuestion(const QString& folder, const QString& holder) {
    return QStringLiteral(
               "Папка \"%1\" уже используется другой программой Декларис (%2). Открыть её только для "
               "чтения? Ничего не будет сохраняться в эту папку. \"Нет\" закрывает программу.")
        .arg(folder, holder);
}
