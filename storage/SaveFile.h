#pragma once
// Save files: the eight section texts of a declaration, one line each, every byte written as
// two upper-case hexadecimal digits, each line ending with CR LF. The program saves
// automatically on every tab change and before every print job, unless the user has ticked
// "Запретить автоматическое сохранение". File names are relative to the current directory
// unless a directory is given.

#include "model/Declaration.h"
#include "model/SectionText.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QString>
#include <array>
#include <optional>
#include <string>

class QSaveFile;

extern const char* const kDefaultSaveFileName; // "deklaris.dkl"

// "yyyy_mm_dd_Surname_FirstName.dkl" after the relative when the relative's surname and
// first name are both given (whoever the declaration is about), else
// "yyyy_mm_dd_Surname_FirstName_Patronymic.dkl" when the declarant's three names are given,
// else "deklaris.dkl". Characters a file name cannot hold on any of the usual file systems
// (path separators, ":*?\"<>|", control characters) become "_", and an overlong name is
// shortened, so the file always lies in the directory it is saved to.
QString SaveFileName(const Declaration& d, const QDate& today = QDate::currentDate());

// The eight section texts to file bytes: each text entirely in hexadecimal, then CR LF. A
// CR or LF inside a value is encoded too, so it cannot split a line of the file.
QByteArray EncodeSectionTexts(const std::array<std::string, kSectionCount>& texts);
// What SaveDeclaration writes for d.
QByteArray SaveFileBytes(const Declaration& d);

// One line of a save file (without its line break) to bytes: pairs of hexadecimal digits,
// either case; a pair that is not hexadecimal gives 0; a last single character is ignored.
std::string DecodeSaveLine(const QByteArray& line);
// The first eight lines of a save file, decoded; missing lines are empty.
std::array<std::string, kSectionCount> DecodeSaveFile(const QByteArray& content);

enum class SaveResult { Written, Skipped, Failed };

// Writes the declaration's save file (dir/fileName), replacing the old one atomically, as
// a regular file of mode 0600 in that folder (a link or anything else under the name is
// refused). Does nothing while d.disableAutoSave is set. A failure leaves the old file as it
// was and gives, in `error`, the sentence to show the user ("Не удалось сохранить файл ...").
SaveResult SaveDeclaration(const Declaration& d, const QString& fileName, QString* error = nullptr,
                           const QDir& dir = QDir());
// The same into a save file the caller has set up.
SaveResult SaveDeclaration(const Declaration& d, QSaveFile& file, QString* error = nullptr);

// Reads the first eight lines of dir/fileName, decodes them and fills the declaration from
// them (adding to what it holds). Only a regular file is read (a FIFO or a device is refused
// without waiting on it). A file that cannot be opened or read changes nothing:
// nothing is returned. Otherwise the filler's result; when the content was refused
// (IntegrityBroken, BadVariant) `error` holds the filler's sentence. Whenever `error` is
// set, it is what to tell the user.
std::optional<FillResult> LoadDeclaration(Declaration& d, const QString& fileName, QString* error = nullptr,
                                          const QDir& dir = QDir());
