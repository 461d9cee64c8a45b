#include "storage/Settings.h"

#include <QSettings>
#include <QStorageInfo>

const char* const kSettingsFileName = "settings.ini";

namespace {

const QString kAutoSaveKey = QStringLiteral("settings/autosave");

QString settingsPath(const QDir& dir) {
    return dir.absoluteFilePath(QString::fromLatin1(kSettingsFileName));
}

} // namespace

bool ReadDisableAutoSave(const QDir& dir, QString*) {
    const QSettings settings(settingsPath(dir), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    const QVariant value = settings.value(kAutoSaveKey, QStringLiteral("false"));
    return value.typeId() == QMetaType::QString && value.toString() == QLatin1String("true");
}

bool WriteDisableAutoSave(bool ticked, const QDir& dir, QString*) {
    QSettings settings(settingsPath(dir), QSettings::IniFormat);
    settings.setValue(kAutoSaveKey, ticked ? QStringLiteral("true") : QStringLiteral("false"));
    settings.sync();
    return settings.status() == QSettings::NoError;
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
