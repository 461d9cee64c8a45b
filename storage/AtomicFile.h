#pragma once
// Writing a file the user named whole or not at all: the bytes go to a temporary file beside
// it (QSaveFile), which takes the file's name only once every byte was written, flushed and
// synced to the disk, and the folder is synced after the rename. On a failure the file it
// would replace stays as it was and the temporary file goes. deklaris-cli's outputs and the
// window's PDF files go through here; a path the user gave is taken as given, a symbolic
// link included. The files the program names itself in its working folder go through
// FolderFiles instead, which writes through no link.
// Errors are the bare reason, in Russian; the caller says which file could not be written.

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

class QIODevice;

// The file to write a user's file through. Every write into it is whole or fails: the system
// may take only part of a large write (a full disk takes what fits), which Qt passes on as a
// short count without an error, and a writer that does not look at the count (QPdfWriter)
// would lose the rest unnoticed. A failed write fails the commit.
class AtomicFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

protected:
    qint64 writeData(const char* data, qint64 len) override;
};

// Writes all bytes to an open device. False, with the device's error text, when a write
// fails or comes up short.
bool WriteAllBytes(QIODevice& device, const QByteArray& bytes, QString* error);

// Opens the file for writing. With `permissions`, the temporary file is created with no
// more than them (never wider, whatever the umask) and then given exactly them, before any
// byte is written.
bool OpenAtomicFile(QSaveFile& file, QString* error, QFileDevice::Permissions permissions = {});

// Writes the bytes into the file and commits it, opening it first unless it is open (what
// was written into it before counts too). The file's buffer is flushed and the file synced
// before the commit, and any failure of a write, of the flush or of the sync cancels it:
// then nothing is committed and the temporary file is removed.
bool CommitAtomicFile(QSaveFile& file, const QByteArray& bytes, QString* error);

// OpenAtomicFile and CommitAtomicFile for the file at path.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         QFileDevice::Permissions permissions = {});
