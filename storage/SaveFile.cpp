/*
 * Turns a declaration into a save file and back. Each section becomes one line of hexadecimal
 * digits, its place in the file telling which section it is. Saving runs from BuildSectionText
 * through EncodeSectionTexts to an atomic write; loading opens a regular file, reads at most
 * kSectionCount lines, decodes them and passes them to FillFromSectionTexts. File names are built
 * here too, from the date and the names in the declaration.
 */
#include "storage/SaveFile.h"

#include "model/Cp1251.h"
#include "model/Dialogs.h"
#include "model/SystemErrors.h"
#include "storage/AtomicFile.h"
#include "storage/FolderFiles.h"
#include "storage/TextLines.h"

#include <QFile>
#include <QSaveFile>

const char* const kDefaultSaveFileName = "deklaris.dkl";

namespace {

// Save files hold personal data: their owner's alone.
constexpr mode_t kSaveFileMode = 0600;

// The longest file name (in bytes of the file system's UTF-8) that Linux file systems hold.
constexpr qsizetype kMaxFileNameBytes = 255;

// A slash would turn the name into a path; the other characters are ones that Windows does not
// accept in file names, along with control characters.
bool unfitForFileName(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F)
        return true;
    switch (u) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return false;
    }
}

// Joins the date and the decoded names with underscores, then cleans the whole stem: names "AB"
// and "C/D" add "_AB_C_D" to the date. The pointers must not be null.
QString fileNameOf(const QDate& today, std::initializer_list<const std::string*> names) {
    QString stem = today.toString(QStringLiteral("yyyy_MM_dd"));
    for (const std::string* name : names) {
        stem += QLatin1Char('_');
        stem += cp1251::decode(*name);
    }
    for (QChar& c : stem) {
        if (unfitForFileName(c))
            c = QLatin1Char('_');
    }
    const QString suffix = QStringLiteral(".dkl");
    // The limit is in bytes while chop removes characters, so the length is measured anew each
    // time. The date takes 10 bytes and the suffix 4, which leaves 241 for the names and their
    // underscores, at two bytes per Cyrillic letter. Only the end of the names is lost, never the
    // suffix.
    while ((stem + suffix).toUtf8().size() > kMaxFileNameBytes)
        stem.chop(1);
    return stem + suffix;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// High half first: 0xCF becomes "CF". The unsigned parameter keeps bytes above 0x7F, common in
// Cyrillic text, from giving a negative index.
void appendHex(QByteArray& out, unsigned char b) {
    static const char digits[] = "0123456789ABCDEF";
    out += digits[b >> 4];
    out += digits[b & 0x0F];
}

QString saveErrorText(const QString& name, const QString& error) {
    return QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(name, error);
}

std::optional<FillResult> failLoad(QString* error, const QString& text) {
    if (error)
        *error = text;
    return std::nullopt;
}

// The filler tells of a refused content through a message; a load hands it to its caller.
class FirstMessage : public Dialogs {
public:
    void message(const QString&, const QString& shown, MessageIcon) override {
        // Only the first message is kept; later ones are dropped.
        if (text.isEmpty())
            text = shown;
    }
    // Nobody is there to ask during a load, so each question is answered yes.
    bool question(const QString&, const QString&, MessageIcon) override { return true; }
    QString text;
};

} // namespace

// relSurname and relFirstName win when both are filled. Otherwise surname, firstName and
// patronymic must all be there, or the default name is used.
QString SaveFileName(const Declaration& d, const QDate& today) {
    const PersonData& p = d.person;
    if (!p.relSurname.empty() && !p.relFirstName.empty())
        return fileNameOf(today, {&p.relSurname, &p.relFirstName});
    if (!p.surname.empty() && !p.firstName.empty() && !p.patronymic.empty())
        return fileNameOf(today, {&p.surname, &p.firstName, &p.patronymic});
    return QString::fromLatin1(kDefaultSaveFileName);
}

// Hex digits cannot contain a line end, so a section's text may hold any bytes. An empty section
// still writes its line end, which keeps the later sections in their places.
QByteArray EncodeSectionTexts(const std::array<std::string, kSectionCount>& texts) {
    QByteArray out;
    for (const std::string& text : texts) {
        for (unsigned char b : text)
            appendHex(out, b);
        out += "\r\n";
    }
    return out;
}

QByteArray SaveFileBytes(const Declaration& d) {
    std::array<std::string, kSectionCount> texts;
    // The numeric values of Section set the line order, so renumbering them would change how
    // existing files are read.
    for (int s = 0; s < kSectionCount; ++s)
        texts[static_cast<size_t>(s)] = BuildSectionText(d, static_cast<Section>(s));
    return EncodeSectionTexts(texts);
}

// A pair with a wrong digit becomes a zero byte, so the bytes after it keep their positions:
// "41G142" gives 'A', zero, 'B'. A lone last digit is ignored.
std::string DecodeSaveLine(const QByteArray& line) {
    std::string out;
    out.reserve(static_cast<size_t>(line.size() / 2));
    for (qsizetype i = 0; i + 1 < line.size(); i += 2) {
        const int hi = hexValue(line[i]);
        const int lo = hexValue(line[i + 1]);
        out += (hi < 0 || lo < 0) ? '\0' : static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::array<std::string, kSectionCount> DecodeSaveFile(const QByteArray& content) {
    std::array<std::string, kSectionCount> texts;
    const auto lines =
        SplitCrLfLines(std::string_view(content.constData(), static_cast<size_t>(content.size())));
    // Sections without a line stay empty, and surplus lines are ignored.
    for (size_t i = 0; i < texts.size() && i < lines.size(); ++i)
        texts[i] = DecodeSaveLine(QByteArray(lines[i].data(), static_cast<qsizetype>(lines[i].size())));
    return texts;
}

// Goes straight to CommitAtomicFile, without a call to OpenAtomicFile here. With disableAutoSave
// set, `file` is not touched at all.
SaveResult SaveDeclaration(const Declaration& d, QSaveFile& file, QString* error) {
    if (d.disableAutoSave)
        return SaveResult::Skipped;
    QString reason;
    if (!CommitAtomicFile(file, SaveFileBytes(d), &reason)) {
        if (error)
            *error = saveErrorText(file.fileName(), reason);
        return SaveResult::Failed;
    }
    return SaveResult::Written;
}

SaveResult SaveDeclaration(const Declaration& d, const QString& fileName, QString* error, const QDir& dir) {
    if (d.disableAutoSave)
        return SaveResult::Skipped;
    // "deklaris.dkl" in the current directory, not "./deklaris.dkl".
    const QString path = QDir::cleanPath(dir.filePath(fileName));
    QString reason;
    // The explicit mode also narrows a replaced file that had wider permissions. Refused,
    // CannotCreate and CannotWrite all end as Failed, told apart only by the reason.
    if (WriteFolderFile(path, SaveFileBytes(d), &reason, kSaveFileMode) != WriteOutcome::Written) {
        if (error)
            *error = saveErrorText(path, reason);
        return SaveResult::Failed;
    }
    return SaveResult::Written;
}

// Gives nothing only when the file cannot be opened or read, and `d` is not touched in that case.
// Content that the filler objects to still returns its FillResult, with the first message in
// `error`, so a caller has to look at the result too.
std::optional<FillResult> LoadDeclaration(Declaration& d, const QString& fileName, QString* error,
                                          const QDir& dir) {
    QFile file;
    QString reason;
    if (!OpenRegularFile(file, dir.filePath(fileName), &reason))
        return failLoad(error, QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(fileName, reason));
    // Only the first eight lines count; the rest of the file is not read.
    QByteArray content;
    // Cleared so that a value left by an earlier call is not reported as the cause of a read error
    // below.
    errno = 0;
    for (int line = 0; line < kSectionCount && !file.atEnd(); ++line) {
        const QByteArray chunk = file.readLine();
        // A blank line still carries its line end, so an empty chunk is no line at all; together
        // with an error it ends the reading.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            break;
        content += chunk;
    }
    if (file.error() != QFileDevice::NoError)
        return failLoad(
            error, QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                       .arg(fileName, errno != 0 ? SystemErrorText(errno) : QStringLiteral("ошибка чтения")));
    file.close();
    FirstMessage told;
    const FillResult result = FillFromSectionTexts(d, DecodeSaveFile(content), told);
    if (error && !told.text.isEmpty())
        *error = told.text;
    return result;
}
