#pragma once
// The settings file "settings.ini": one section "settings" with one key "autosave" that
// records the state of the check box "Запретить автоматическое сохранение"
// (cbDisableAutoSave): "true" means ticked, that is automatic saving is off. Errors around
// the file are never reported.

#include <QByteArray>
#include <QDir>
#include <QString>

extern const char* const kSettingsFileName; // "settings.ini"

// Whether the box starts ticked: exactly when "autosave" reads "true". A missing file,
// section or key, another value, or a file that cannot be read all read as unticked; only
// a file refused for what it is gives `error` a sentence to show.
bool ReadDisableAutoSave(const QDir& dir = QDir(), QString* error = nullptr);
// cbDisableAutoSaveClick: writes the box's state ("true" / "false") and flushes the file.
// Other sections and keys of the file are kept. False when nothing was written; failures
// are silent, except that a file refused for what it is gives `error` a sentence to show.
bool WriteDisableAutoSave(bool ticked, const QDir& dir = QDir(), QString* error = nullptr);

// Whether the directory (by default the current one) lies on read-only optical media, where
// no save file can be written.
bool IsCdromDrive(const QString& path = QDir::currentPath());
// The rule behind it, on what the mount table says: mounted read-only, and an optical file
// system (ISO 9660, UDF) or an optical drive (/dev/sr*, /dev/scd*, /dev/cdrom*).
bool IsReadOnlyOpticalMount(bool readOnly, const QByteArray& fileSystemType, const QByteArray& device);
