/*
 * Reads the Bank of Russia's ED807 directory into a list of active participants, from plain XML or
 * from a ZIP archive holding it. ReadEd807File loads the bytes under a size limit,
 * ReadEd807Content unpacks an archive if there is one, and ReadEd807 walks the XML, handing each
 * entry to readEntry. The steps share one convention: an empty result comes with a Russian
 * sentence in the error text. One damaged entry rejects the whole directory, so no partial list is
 * returned.
 */
#include "storage/Ed807Reader.h"

#include "model/RussianPlural.h"
#include "model/SystemErrors.h"
#include "storage/ZipReader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// The result is false in every case, so a bool function can report and leave in one statement. A
// null error pointer is allowed.
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Compares with the ASCII digits, so digits of other scripts are refused. "012345678" passes;
// "12345678" is one character short.
bool isBik(const QString& text) {
    if (text.size() != 9)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A missing attribute and a blank one both give an empty string, and the callers treat them alike.
QString attribute(const QXmlStreamAttributes& attributes, QLatin1StringView name) {
    return attributes.value(name).toString().trimmed();
}

// A document that ends too early gets its own text, since it points to an incomplete file and not
// to a wrong character.
QString xmlError(const QXmlStreamReader& r) {
    if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QStringLiteral("Файл XML оборван: он кончается, не закрыв своих элементов (строка %1).")
            .arg(r.lineNumber());
    return QStringLiteral("Файл не является правильным XML: ошибка в строке %1, позиции %2.")
        .arg(r.lineNumber())
        .arg(r.columnNumber());
}

// One BICDirectoryEntry, the reader on its start element. False on an entry that the
// directory cannot hold; the reader's own errors are left for the caller.
bool readEntry(QXmlStreamReader& r, Ed807Directory& directory, QString* error) {
    // Line and BIC are taken now because the loop below moves the reader on to the child elements,
    // whose attributes replace these.
    const qint64 line = r.lineNumber();
    Ed807Participant p;
    p.bik = attribute(r.attributes(), QLatin1StringView("BIC"));
    bool hasInfo = false;
    bool active = true;
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == QLatin1StringView("ParticipantInfo")) {
            hasInfo = true;
            p.name = attribute(a, QLatin1StringView("NameP"));
            p.postalCode = attribute(a, QLatin1StringView("Ind"));
            p.regionCode = attribute(a, QLatin1StringView("Rgn"));
            p.settlementKind = attribute(a, QLatin1StringView("Tnp"));
            p.settlement = attribute(a, QLatin1StringView("Nnp"));
            p.address = attribute(a, QLatin1StringView("Adr"));
            p.parentBik = attribute(a, QLatin1StringView("PrntBIC"));
            // PSAC: an active participant. Only a status that says otherwise excludes one.
            const QString status = attribute(a, QLatin1StringView("ParticipantStatus"));
            active = status.isEmpty() || status == QLatin1StringView("PSAC");
        } else if (r.name() == QLatin1StringView("Accounts")) {
            // The correspondent account is of type CRSA; an account being closed (any status
            // but ACAC) is no longer one to pay to.
            const QString status = attribute(a, QLatin1StringView("AccountStatus"));
            // The first suitable account wins. With a CRSA account of some other status followed
            // by a CRSA account marked ACAC, the second is taken; a missing status counts as open.
            if (p.correspondentAccount.isEmpty() &&
                attribute(a, QLatin1StringView("RegulationAccountType")) == QLatin1StringView("CRSA") &&
                (status.isEmpty() || status == QLatin1StringView("ACAC")))
                p.correspondentAccount = attribute(a, QLatin1StringView("Account"));
        }
        // Moves to the end of this child. Without it the next readNextStartElement would meet the
        // child's own end tag, return false and end the loop before the entry's remaining
        // children.
        r.skipCurrentElement();
    }
    // Must precede the checks below: in a document cut off inside an entry, ParticipantInfo may
    // simply not have been reached, and the entry would be called damaged. The entry is not added,
    // and ReadEd807 reports the XML error.
    if (r.hasError())
        return true;
    // This check and the next apply to inactive participants too, so a bad BIK in an entry that
    // would be excluded still rejects the directory.
    if (!isBik(p.bik))
        return fail(error, QStringLiteral("Справочник БИК повреждён: у записи в строке %1 неверный БИК «%2».")
                               .arg(line)
                               .arg(p.bik));
    if (!hasInfo)
        return fail(error,
                    QStringLiteral("Справочник БИК повреждён: у записи БИК %1 (строка %2) нет сведений "
                                   "об участнике.")
                        .arg(p.bik)
                        .arg(line));
    if (active)
        directory.participants.push_back(std::move(p));
    else
        ++directory.excluded;
    return true;
}

} // namespace

std::optional<Ed807Directory> ReadEd807(const QByteArray& xml, QString* error) {
    if (xml.trimmed().isEmpty()) {
        fail(error, QStringLiteral("Файл пуст."));
        return std::nullopt;
    }
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement()) {
        fail(error, r.hasError() ? xmlError(r) : QStringLiteral("Файл не является правильным XML."));
        return std::nullopt;
    }
    if (r.name() != QLatin1StringView("ED807")) {
        fail(error, QStringLiteral("Файл не является справочником БИК Банка России (ED807): его корневой "
                                   "элемент — %1.")
                        .arg(r.name().toString()));
        return std::nullopt;
    }
    // A list of changes (SIRR) holds only the entries changed since the last directory;
    // taken for the directory it would lose every other bank.
    if (attribute(r.attributes(), QLatin1StringView("InfoTypeCode")) == QLatin1StringView("SIRR")) {
        fail(error,
             QStringLiteral("Файл содержит не полный справочник БИК, а только его изменения. Загрузите "
                            "полный справочник БИК."));
        return std::nullopt;
    }
    Ed807Directory directory;
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1StringView("BICDirectoryEntry")) {
            // True may also mean that the reader met an error; the loop then ends by itself and
            // the error is reported after it.
            if (!readEntry(r, directory, error))
                return std::nullopt;
        } else {
            r.skipCurrentElement();
        }
    }
    // The loop above stops at the root's end tag. Reading on to the end of the document brings out
    // errors in what follows it, such as stray text.
    while (!r.atEnd() && !r.hasError())
        r.readNext();
    // Comes before the test for an empty list, so that broken XML is reported as such and not as a
    // directory without participants.
    if (r.hasError()) {
        fail(error, xmlError(r));
        return std::nullopt;
    }
    // Excluded entries do not count: a directory made up only of inactive participants is refused.
    if (directory.participants.empty()) {
        fail(error, QStringLiteral("В справочнике БИК нет ни одного действующего участника."));
        return std::nullopt;
    }
    return directory;
}

std::optional<Ed807Directory> ReadEd807Content(const QByteArray& content, QString* error) {
    if (!LooksLikeZip(content))
        return ReadEd807(content, error);
    const auto names = ZipEntryNames(content, error);
    if (!names)
        return std::nullopt;
    QStringList files, xmlFiles;
    for (const QString& name : *names) {
        // Names ending in a slash are folders and must not count as files in the choice below.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        files << name;
        if (name.endsWith(QLatin1StringView(".xml"), Qt::CaseInsensitive))
            xmlFiles << name;
    }
    // A single XML file is taken whatever lies beside it, and a single file is taken whatever its
    // extension. So "a.xml" with "b.txt" gives "a.xml" and "data.bin" alone gives "data.bin",
    // while two XML files, two files without XML, or no files at all are refused.
    if (xmlFiles.size() != 1 && files.size() != 1) {
        fail(error, xmlFiles.isEmpty()
                        ? QStringLiteral("В архиве нет файла XML со справочником БИК.")
                        : QStringLiteral("В архиве несколько файлов XML (%1); ожидается один справочник БИК.")
                              .arg(xmlFiles.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    const QString name = xmlFiles.size() == 1 ? xmlFiles.front() : files.front();
    // The limit is given again for the entry, because a small archive can unpack to far more than
    // its own size.
    const auto xml = ZipEntry(content, name, kMaxEd807Size, error);
    if (!xml)
        return std::nullopt;
    // Goes straight to the XML reader, so an archive inside the archive is not unpacked.
    return ReadEd807(*xml, error);
}

std::optional<Ed807Directory> ReadEd807File(const QString& path, QString* error) {
    QFile file(path);
    // Cleared so that the value passed to OpenErrorText is not left over from an earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error,
             QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(path, OpenErrorText(file, errno)));
        return std::nullopt;
    }
    const QString tooLarge =
        QStringLiteral("Файл \"%1\" слишком велик для справочника БИК (допустимо не более %2 %3).")
            .arg(path)
            .arg(kMaxEd807Size)
            .arg(RussianPlural(kMaxEd807Size, QStringLiteral("байта"), QStringLiteral("байт"), QStringLiteral("байт")));
    // Refuses an oversized file before reading it. A sequential source such as a pipe has no size
    // to ask for, so the loop below checks again.
    if (!file.isSequential() && file.size() > kMaxEd807Size) {
        fail(error, tooLarge);
        return std::nullopt;
    }
    QByteArray content;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) {
            fail(error, QStringLiteral("Не удалось прочитать файл \"%1\": %2").arg(path, DeviceErrorText(file)));
            return std::nullopt;
        }
        if (n == 0)
            break;
        content.append(chunk, n);
        // Tested after each chunk, so a source of unknown or growing length exceeds the limit by
        // at most one chunk, 65536 bytes, before reading stops.
        if (content.size() > kMaxEd807Size) {
            fail(error, tooLarge);
            return std::nullopt;
        }
    }
    // The reason is collected separately so that the path can be put in front of it: "Файл пуст."
    // for bik.xml becomes "bik.xml: Файл пуст."
    QString why;
    auto directory = ReadEd807Content(content, &why);
    if (!directory)
        fail(error, QStringLiteral("%1: %2").arg(path, why));
    return directory;
}
