#pragma once
// Devices that take a given number of bytes and then fail every write, as a full disk or a
// pulled USB stick does part-way through a save.

#include <QBuffer>
#include <QSaveFile>
#include <csignal>
#include <sys/resource.h>

class FailDevice : public QBuffer {
public:
    explicit FailDevice(qint64 failAfter) : m_left(failAfter) {}

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    qint64 m_left;
};

// A save file whose bytes past the limit never reach its temporary file.
class FailingSaveFile : public QSaveFile {
public:
    FailingSaveFile(const QString& name, qint64 failAfter) : QSaveFile(name), m_left(failAfter) {}

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    qint64 m_left;
};

// A file system with `room` bytes left for a file, for the time the object lives: the
// process's file size limit (RLIMIT_FSIZE), so that the system's own write() fails with
// EFBIG at that size, under Qt's buffers, as it fails with ENOSPC on a full disk. SIGXFSZ is
// ignored meanwhile (it would end the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t room) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = room;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
