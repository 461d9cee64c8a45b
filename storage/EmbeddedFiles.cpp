/*
 * Finds an item in the Qt resources and hands its bytes back or writes them out as a file. Both
 * ExtractEmbeddedFile overloads and EmbeddedItem get their bytes from itemBytes, which registers
 * the resources first. One overload then goes through OpenAtomicFile and CommitAtomicFile on the
 * caller's QSaveFile, the other through WriteFolderFile by path. Messages are built here, with the
 * reason from the failing step at their end.
 */
#include "storage/EmbeddedFiles.h"

#include "resources/EmbeddedResources.h"
#include "storage/AtomicFile.h"
#include "storage/FolderFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace {

// Returns -1 so that a caller can report and return in one statement; itemBytes uses it for the
// message alone.
int fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return -1;
}

// The item's bytes, or the message for an item that cannot be had.
std::optional<QByteArray> itemBytes(const QString& itemName, QString* error) {
    ensureEmbeddedResources();
    QFile item(QStringLiteral(":/") + itemName);
    if (itemName.isEmpty() || !item.exists()) {
        fail(error, QStringLiteral("В файле ресурсов нет файла: ") + itemName +
                        QStringLiteral(" код ошибки:") + SystemErrorText(ENOENT));
        return std::nullopt;
    }
    if (!item.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("Не смогли загрузить ресурс: ") + itemName +
                        QStringLiteral(" код ошибки:") + SystemErrorText(EIO));
        return std::nullopt;
    }
    const QByteArray bytes = item.readAll();
    // An item that exists but holds no bytes is a failure too, so neither ExtractEmbeddedFile
    // overload replaces a file with an empty one.
    if (bytes.isEmpty()) {
        fail(error, QStringLiteral("Размер ресурса ") + itemName +
                        QStringLiteral(" равен нулю,  код ошибки:") + SystemErrorText(0));
        return std::nullopt;
    }
    return bytes;
}

QString createFailed(const QString& fileName, const QString& reason) {
    return QStringLiteral("Не смогли создать файл ") + fileName +
           QStringLiteral(", обратитесь к системному администратору,  код ошибки:") + reason;
}

QString writeFailed(const QString& fileName, const QString& reason) {
    return QStringLiteral("Не смогли записать файл ") + fileName +
           QStringLiteral(", обратитесь к системному администратору,  код ошибки:") + reason;
}

} // namespace

QByteArray EmbeddedItem(const QString& itemName) {
    // A missing, an unreadable and an empty item all come out as an empty array, with no message.
    return itemBytes(itemName, nullptr).value_or(QByteArray());
}

int ExtractEmbeddedFile(QSaveFile& file, const QString& itemName, QString* error) {
    // The bytes are fetched before the target is opened, so a missing item leaves the target
    // untouched.
    const std::optional<QByteArray> bytes = itemBytes(itemName, error);
    if (!bytes)
        return -1;
    const QString fileName = QFileInfo(file.fileName()).fileName();
    QString reason;
    if (!OpenAtomicFile(file, &reason))
        return fail(error, createFailed(fileName, reason));
    if (!CommitAtomicFile(file, *bytes, &reason))
        return fail(error, writeFailed(fileName, reason));
    return 0;
}

int ExtractEmbeddedFile(const QString& fileName, const QString& itemName, QString* error, const QDir& dir) {
    const std::optional<QByteArray> bytes = itemBytes(itemName, error);
    if (!bytes)
        return -1;
    QString reason;
    switch (WriteFolderFile(dir.filePath(fileName), *bytes, &reason)) {
    case WriteOutcome::Written:
        return 0;
    case WriteOutcome::CannotWrite:
        return fail(error, writeFailed(QFileInfo(fileName).fileName(), reason));
    // Refused lands here together with CannotCreate: in both cases no new file came into being,
    // and the reason tells them apart.
    default:
        return fail(error, createFailed(QFileInfo(fileName).fileName(), reason));
    }
}
