#include "storage/EmbeddedFiles.h"

#include "resources/EmbeddedResources.h"
#include "storage/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

int ExtractEmbeddedFile(QSaveFile& file, const QString& itemName, QString* error) {
    ensureEmbeddedResources();
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return -1;
    };

    QFile item(QStringLiteral(":/") + itemName);
    if (itemName.isEmpty() || !item.exists())
        return fail(QStringLiteral("В файле ресурсов нет файла: ") + itemName +
                    QStringLiteral(" код ошибки:") + SystemErrorText(ENOENT));
    if (!item.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Не смогли загрузить ресурс: ") + itemName +
                    QStringLiteral(" код ошибки:") + SystemErrorText(EIO));
    const QByteArray bytes = item.readAll();
    if (bytes.isEmpty())
        return fail(QStringLiteral("Размер ресурса ") + itemName +
                    QStringLiteral(" равен нулю,  код ошибки:") + SystemErrorText(0));

    const QString fileName = QFileInfo(file.fileName()).fileName();
    QString reason;
    if (!OpenAtomicFile(file, &reason))
        return fail(QStringLiteral("Не смогли создать файл ") + fileName +
                    QStringLiteral(", обратитесь к системному администратору,  код ошибки:") + reason);
    if (!CommitAtomicFile(file, bytes, &reason))
        return fail(QStringLiteral("Не смогли записать файл ") + fileName +
                    QStringLiteral(", обратитесь к системному администратору,  код ошибки:") + reason);
    return 0;
}

int ExtractEmbeddedFile(const QString& fileName, const QString& itemName, QString* error, const QDir& dir) {
    AtomicFile file(dir.filePath(fileName));
    return ExtractEmbeddedFile(file, itemName, error);
}
