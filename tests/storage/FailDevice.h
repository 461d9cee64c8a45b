#pragma once
// Devices that take a given number of bytes and then fail every write, as a full disk or a
// pulled USB stick does part-way through a save.

#include <QBuffer>
#include <QSaveFile>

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
