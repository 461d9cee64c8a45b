#include "storage/EmbeddedFiles.h"

#include "resources/EmbeddedResources.h"

#include <QFile>
#include <QSaveFile>

int ExtractEmbeddedFile(const QString& fileName, const QString& itemName, Dialogs& dialogs, const QDir& dir) {
    ensureEmbeddedResources();
    const auto fail = [&](const QString& text) {
        dialogs.error(text);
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

    QSaveFile file(dir.filePath(fileName));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int code = errno;
        const QString reason = code != 0 ? SystemErrorText(code) : file.errorString();
        return fail(QStringLiteral("Не смогли создать файл ") + fileName +
                    QStringLiteral(", обратитесь к системному администратору,  код ошибки:") + reason);
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return -1;
    }
    return file.commit() ? 0 : -1;
}
