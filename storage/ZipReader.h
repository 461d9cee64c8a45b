#pragma once
// Reads a file out of a ZIP archive (the form in which the Bank of Russia publishes its
// directory of BIKs): stored and deflated entries of a plain archive, no ZIP64, no
// encryption, no archive split over several files. The archive is untrusted input: every
// offset is checked against the archive's size, and an entry larger than the caller's limit
// is refused before anything is inflated.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// True when the data start like a ZIP archive (a local file header).
bool LooksLikeZip(const QByteArray& data);

// The names of the archive's entries, in the order of its central directory.
std::optional<QStringList> ZipEntryNames(const QByteArray& zip, QString* error = nullptr);

// The content of the named entry, at most maxSize bytes; its CRC-32 is checked.
std::optional<QByteArray> ZipEntry(const QByteArray& zip, const QString& name, qint64 maxSize,
                                   QString* error = nullptr);
