// One program per working folder: the lock beside the save files, held by one process at a
// time, taken over from a program that has ended, respected for one that runs (here or on
// another computer), never blocked on by a hostile file under its name; and the read-only
// way into a held folder, which writes nothing.

#include "storage/Dictionaries.h"
#include "storage/EmbeddedFiles.h"
#include "storage/FolderLock.h"
#include "tests/storage/TestDirectory.h"

#include <QSysInfo>
#include <QTest>
#include <csignal>

namespace {

// A second process holding the folder's lock until it is told to end, or killed.
class LockHolder {
public:
    explicit LockHolder(const QDir& dir) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0)
            return;
        std::fflush(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            FolderLock lock(dir);
            const char locked = lock.tryLock() == FolderLock::Outcome::Locked ? '1' : '0';
            if (::write(ready[1], &locked, 1) != 1)
                _exit(2);
            char any = 0;
            // Until the test closes its end; then the lock goes as the object does.
            while (::read(release[0], &any, 1) > 0) {
            }
            lock.unlock();
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char locked = 0;
        m_locked = ::read(ready[0], &locked, 1) == 1 && locked == '1';
        ::close(ready[0]);
    }
    ~LockHolder() {
        if (m_pid > 0)
            kill();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return m_locked; }
    pid_t pid() const { return m_pid; }

    // Lets the holder unlock and end, and waits for it.
    bool release() {
        ::close(m_release);
        return reap();
    }
    // Ends the holder at once: its lock file stays behind.
    bool kill() {
        ::kill(m_pid, SIGKILL);
        ::close(m_release);
        return reap();
    }

private:
    bool reap() {
        int status = 0;
        const bool reaped = waitpid(m_pid, &status, 0) == m_pid;
        m_pid = -1;
        return reaped;
    }

    pid_t m_pid = -1;
    int m_release = -1;
    bool m_locked = false;
};

bool writeLockFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

class TestFolderLock : public QObject {
    Q_OBJECT

private slots:
    void lockAndUnlock();
    void secondProcess();
    void deadHolderTakenOver();
    void writtenLocks_data();
    void writtenLocks();
    void hostileLockFile_data();
    void hostileLockFile();
    void readOnlyFolder();
    void readOnlyAccessWritesNothing();
};

// The lock file lives beside the save files while the lock is held, and goes with it.
void TestFolderLock::lockAndUnlock() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    {
        FolderLock lock(dir.dir());
        QCOMPARE(lock.tryLock(), FolderLock::Outcome::Locked);
        QVERIFY(lock.isLocked());
        QCOMPARE(lock.tryLock(), FolderLock::Outcome::Locked); // again: still ours
        QCOMPARE(dir.entries(), QStringList{".deklaris.lock"});
        // A second lock of the same folder, even in this process, finds it held.
        FolderLock other(dir.dir());
        QString holder;
        QCOMPARE(other.tryLock(&holder), FolderLock::Outcome::InUse);
        QCOMPARE(holder, QStringLiteral("процесс %1 на компьютере %2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QSysInfo::machineHostName()));
        lock.unlock();
        QVERIFY(!lock.isLocked());
        QCOMPARE(other.tryLock(), FolderLock::Outcome::Locked);
    }
    QCOMPARE(dir.entries(), QStringList{});
}

// Two processes in one folder: the second finds it held by the first, naming it, until the
// first lets go.
void TestFolderLock::secondProcess() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    LockHolder first(dir.dir());
    QVERIFY(first.locked());
    FolderLock second(dir.dir());
    QString holder;
    QCOMPARE(second.tryLock(&holder), FolderLock::Outcome::InUse);
    QVERIFY2(holder.startsWith(QStringLiteral("процесс %1 ").arg(first.pid())), qPrintable(holder));
    QCOMPARE(second.tryLock(), FolderLock::Outcome::InUse); // asking again changes nothing
    QVERIFY(first.release());
    QCOMPARE(second.tryLock(), FolderLock::Outcome::Locked);
}

// A holder killed outright leaves its lock file behind; the next program takes it over.
void TestFolderLock::deadHolderTakenOver() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    LockHolder first(dir.dir());
    QVERIFY(first.locked());
    QVERIFY(first.kill());
    QCOMPARE(dir.entries(), QStringList{".deklaris.lock"});
    FolderLock second(dir.dir());
    QCOMPARE(second.tryLock(), FolderLock::Outcome::Locked);
    QVERIFY(second.isLocked());
}

void TestFolderLock::writtenLocks_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("holder");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // The parent of this test runs, but is no Декларис: the number was taken by another program.
    QTest::newRow("a number now of another program")
        << QByteArray::number(getppid()) + "\ndeklaris\n" + host + "\n"
        << false << QString();
    QTest::newRow("a process that is gone") << QByteArray("999999999\ndeklaris\n") + host + "\n"
                                            << false << QString();
    QTest::newRow("another computer of a shared folder")
        << QByteArray("1234\ndeklaris\nother-computer\n") << true
        << "процесс 1234 на компьютере other-computer";
    QTest::newRow("empty") << QByteArray() << true << "владелец неизвестен";
}

// Lock files as other programs left them: taken over where their program is gone from this
// computer; a lock of another computer, or one that cannot be read, is respected.
void TestFolderLock::writtenLocks() {
    QFETCH(QByteArray, content);
    QFETCH(bool, held);
    QFETCH(QString, holder);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeLockFile(dir.path(".deklaris.lock"), content));
    FolderLock lock(dir.dir());
    QString who;
    QCOMPARE(lock.tryLock(&who), held ? FolderLock::Outcome::InUse : FolderLock::Outcome::Locked);
    QCOMPARE(who, holder);
}

void TestFolderLock::hostileLockFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("holder");
    QTest::newRow("a FIFO") << "fifo"
                            << "файл блокировки .deklaris.lock: это канал (FIFO), а не обычный файл";
    QTest::newRow("a link to /dev/zero") << "/dev/zero"
                                         << "файл блокировки .deklaris.lock: это символическая ссылка, а не "
                                            "обычный файл";
    QTest::newRow("a huge file") << "huge"
                                 << "файл блокировки .deklaris.lock чужой: он слишком велик";
}

// Something else under the lock's name, which the lock would have to read to see whether its
// program runs: held by someone unknown, found so at once.
void TestFolderLock::hostileLockFile() {
    QFETCH(QString, kind);
    QFETCH(QString, holder);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path(".deklaris.lock");
    if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);
    else if (kind == QLatin1String("huge"))
        QVERIFY(writeLockFile(path, QByteArray(1 << 20, '1')));
    else
        QVERIFY(QFile::link(kind, path));
    FolderLock lock(dir.dir());
    QString who;
    QCOMPARE(lock.tryLock(&who), FolderLock::Outcome::InUse);
    QCOMPARE(who, holder);
    QCOMPARE(dir.entries(), QStringList{".deklaris.lock"});
}

// A folder where no lock file can be made (no rights, read-only media): no lock, no harm.
void TestFolderLock::readOnlyFolder() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    openToOthers(dir.dir().path(), 0555);
    const int failed = withPermissionsApplied([&] {
        FolderLock lock(dir.dir());
        return lock.tryLock() == FolderLock::Outcome::Unavailable && !lock.isLocked() ? 0 : 1;
    });
    openToOthers(dir.dir().path(), 0700);
    QCOMPARE(failed, 0);
    QCOMPARE(dir.entries(), QStringList{});
}

// Opened for reading only, the folder gets no dictionary file: the built-in copies are used
// as they are.
void TestFolderLock::readOnlyAccessWritesNothing() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    Dictionaries dict;
    QString error;
    QVERIFY(dict.LoadDictionary(DictionaryKind::Banks, &error, dir.dir(), FolderAccess::ReadOnly));
    QVERIFY(dict.LoadDictionary(DictionaryKind::Currencies, &error, dir.dir(), FolderAccess::ReadOnly));
    QVERIFY(error.isEmpty());
    QCOMPARE(dict.banks().size(), size_t(EmbeddedItem(QStringLiteral("BIK")).count('\n')));
    QCOMPARE(dict.currencies().size(), size_t(EmbeddedItem(QStringLiteral("OKV")).count('\n')));
    QCOMPARE(dir.entries(), QStringList{});
}

QTEST_GUILESS_MAIN(TestFolderLock)
#include "TestFolderLock.moc"
