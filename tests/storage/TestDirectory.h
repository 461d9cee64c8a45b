#pragma once
// A temporary directory made current for one test and the previous current directory made
// current again afterwards, since the program names its files relative to it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestDirectory {
public:
    TestDirectory() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~TestDirectory() { QDir::setCurrent(m_previous); }
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QDir dir() const { return QDir(m_dir.path()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // Every entry of the directory, hidden ones included.
    QStringList entries() const {
        return dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Runs a check where file permissions apply: directly, or under root in a child process
// that has given up root for the "nobody" account (root reads and writes anything). The
// check returns 0 when it holds; the result is its return value, or -1 when the child
// could not be started or give up root.
inline int withPermissionsApplied(const std::function<int()>& check) {
    if (geteuid() != 0)
        return check();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(255);
        _exit(check() & 0x7F);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// Lets the unprivileged child into the temporary directory (mode 0700 by default).
inline void openToOthers(const QString& path, mode_t mode) {
    ::chmod(QFile::encodeName(path).constData(), mode);
}
