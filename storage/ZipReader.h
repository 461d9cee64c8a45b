#pragma once
// Reads a file out of a ZIP archive (the form in which the Bank of Russia publishes its
// directory of BIKs) through libzip: stored and deflated entries, ZIP64 included, no
// encryption, no archive split over several files. The archive is untrusted input: an entry
// larger than the caller's limit is refused before anything is inflated, and an entry never
// gives more than it declares.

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
