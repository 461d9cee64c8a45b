#pragma once
// The files the program names itself in its working folder: save files, settings.ini, the
// two dictionaries, the embedded items written out, the key files. A working folder may be
// shared, and whoever else writes there may have put a symbolic link, a FIFO, a device or a
// huge file under one of those names.
// - Reading never waits on anything but a regular file, and reads no more than the caller
//   finds plausible. A symbolic link is followed on reading (a deployment may link a current
//   dictionary into the folder); what counts is the file it leads to.
// - Writing goes only into a regular file in the folder itself: a symbolic link or anything
//   else under the name is refused, the new content is a file of its own that takes the name
//   by an atomic rename (which replaces the name, never what a link points to), and the
//   folder is synced after the rename so that a power loss cannot take the rename back.
// Errors are Russian sentences ending a message that names the file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <sys/types.h>

// Whether the program writes into its working folder: not after the user chose to look only
// into a folder another Декларис holds (FolderLock).
enum class FolderAccess { ReadWrite, ReadOnly };

// Why a file could not be read.
enum class ReadProblem { None, Missing, NotRegular, TooLarge, Failed };

// Whether nothing at all is under the path, not even a dangling symbolic link.
bool NothingAt(const QString& path);

// Opens a regular file for reading (symbolic links followed) without blocking on a FIFO or
// a device, which are refused before they are opened. The file is opened from a handle:
// its fileName() stays empty.
bool OpenRegularFile(QFile& file, const QString& path, QString* error = nullptr,
                     ReadProblem* problem = nullptr);

// The whole content of a regular file of at most maxBytes bytes; a longer one is refused
// (TooLarge) without being read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* error = nullptr,
                                          ReadProblem* problem = nullptr);

// Whether WriteFolderFile would take the path: nothing is under the name, or a regular file
// (not a symbolic link to one). False with the reason otherwise.
bool MayWriteFolderFile(const QString& path, QString* error = nullptr);

enum class WriteOutcome { Written, Refused, CannotCreate, CannotWrite };

// Writes the bytes as the regular file at path, replacing what is there atomically: a failed
// write leaves the old file whole and no temporary file behind. Refused when something other
// than a regular file is under the name. With `mode` the new file has exactly that mode
// (never wider in between); otherwise a replaced file keeps its mode and a new one gets
// 0666 less the umask. CannotCreate: the new file could not be created in the folder;
// CannotWrite: it could not be written, synced or given the name.
WriteOutcome WriteFolderFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                             std::optional<mode_t> mode = std::nullopt);

// Syncs the folder that holds path, after a rename into it. False with the reason when the
// folder's entries could not be made durable.
bool SyncFolderOf(const QString& path, QString* error = nullptr);
