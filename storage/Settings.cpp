#include "storage/Settings.h"

#include "storage/FolderFiles.h"

#include <QFile>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <optional>

const char* const kSettingsFileName = "settings.ini";

namespace {

const QString kAutoSaveKey = QStringLiteral("settings/autosave");

// One key in a file that anyone could fill: no more than this is read.
constexpr qint64 kMaxSettingsBytes = 16 * 1024;

QString settingsPath(const QDir& dir) {
    return dir.absoluteFilePath(QString::fromLatin1(kSettingsFileName));
}

// QSettings reads and writes the INI text on a copy in a temporary folder of the user's own,
// so that the file in the working folder is only ever read and written with the checks of
// FolderFiles (QSettings would wait on a FIFO, read a huge file whole and write through a
// symbolic link).
class PrivateCopy {
public:
    explicit PrivateCopy(const QByteArray& content) {
        QFile file(path());
        m_valid = m_dir.isValid() && file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.filePath(QString::fromLatin1(kSettingsFileName)); }
    std::optional<QByteArray> content() const {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// A settings.ini that is no regular file or too large is worth a word: someone put it there.
bool refused(ReadProblem problem) {
    return problem == ReadProblem::NotRegular || problem == ReadProblem::TooLarge;
}

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

bool ReadDisableAutoSave(const QDir& dir, QString* error) {
    QString reason;
    ReadProblem problem = ReadProblem::None;
    const std::optional<QByteArray> content =
        ReadRegularFile(settingsPath(dir), kMaxSettingsBytes, &reason, &problem);
    if (!content) {
        if (refused(problem))
            fail(error, QStringLiteral("Файл %1 не использован: %2. Настройки взяты по умолчанию.")
                            .arg(QString::fromLatin1(kSettingsFileName), reason));
        return false;
    }
    const PrivateCopy copy(*content);
    if (!copy.isValid())
        return false;
    const QSettings settings(copy.path(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    const QVariant value = settings.value(kAutoSaveKey, QStringLiteral("false"));
    return value.typeId() == QMetaType::QString && value.toString() == QLatin1String("true");
}

bool WriteDisableAutoSave(bool ticked, const QDir& dir, QString* error) {
    const QString path = settingsPath(dir);
    const QString notWritten = QStringLiteral("Настройка не записана в файл %1: %2.");
    QString reason;
    if (!MayWriteFolderFile(path, &reason))
        return fail(error, notWritten.arg(QString::fromLatin1(kSettingsFileName), reason));
    ReadProblem problem = ReadProblem::None;
    const std::optional<QByteArray> old = ReadRegularFile(path, kMaxSettingsBytes, &reason, &problem);
    // A file that could not be read is not replaced by one that has lost its other keys.
    if (!old && problem != ReadProblem::Missing)
        return false;
    const PrivateCopy copy(old.value_or(QByteArray()));
    if (!copy.isValid())
        return false;
    {
        QSettings settings(copy.path(), QSettings::IniFormat);
        settings.setValue(kAutoSaveKey, ticked ? QStringLiteral("true") : QStringLiteral("false"));
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    const std::optional<QByteArray> updated = copy.content();
    if (!updated)
        return false;
    const WriteOutcome outcome = WriteFolderFile(path, *updated, &reason);
    if (outcome == WriteOutcome::Refused)
        return fail(error, notWritten.arg(QString::fromLatin1(kSettingsFileName), reason));
    return outcome == WriteOutcome::Written;
}

bool IsReadOnlyOpticalMount(bool readOnly, const QByteArray& fileSystemType, const QByteArray& device) {
    if (!readOnly)
        return false;
    const QByteArray type = fileSystemType.toLower();
    if (type == "iso9660" || type == "udf")
        return true;
    return device.startsWith("/dev/sr") || device.startsWith("/dev/scd") || device.startsWith("/dev/cdrom");
}

bool IsCdromDrive(const QString& path) {
    const QStorageInfo storage(path);
    if (!storage.isValid())
        return false;
    return IsReadOnlyOpticalMount(storage.isReadOnly(), storage.fileSystemType(), storage.device());
}
