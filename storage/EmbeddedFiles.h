#pragma once
// The data items the program carries inside it (Qt resources ":/NAME"): PK1, the built-in
// public key blob; BIK, the bank directory; OKV, the currency classifier. Each is written
// out as a file when a file of that name is needed and missing.

#include "model/SystemErrors.h"

#include <QByteArray>
#include <QDir>
#include <QString>

class QSaveFile;

// The bytes of the embedded item; empty when there is none of that name.
QByteArray EmbeddedItem(const QString& itemName);

// Writes the embedded item to dir/fileName, replacing a regular file of that name (a link
// or anything else there is refused: the file goes into the folder and nowhere else).
// Returns 0 on success, -1 on failure, when `error` gets the sentence to show the user. The
// file is written atomically: a failed write leaves no cut file behind.
int ExtractEmbeddedFile(const QString& fileName, const QString& itemName, QString* error = nullptr,
                        const QDir& dir = QDir());
// The same into a save file the caller has set up; messages name its file name.
int ExtractEmbeddedFile(QSaveFile& file, const QString& itemName, QString* error = nullptr);
