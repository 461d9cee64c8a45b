// The Bank of Russia's directory of BIKs (ED807, as XML or in its ZIP) turned into the
// program's bik.csv: the fixture's bytes, the lookups of section 3 over the result, the
// refusals, the ZIP reader against hostile archives, the replacement of characters outside
// code page 1251 and the table of regions.

#include "model/Cp1251.h"
#include "model/RussianPlural.h"
#include "resources/EmbeddedResources.h"
#include "storage/BikCsvWriter.h"
#include "storage/Dictionaries.h"
#include "storage/Ed807Reader.h"
#include "storage/RussianRegions.h"
#include "storage/ZipReader.h"
#include "tests/model/RecordingDialogs.h"
#include "tests/storage/AccountKeyForTests.h"
#include "tests/storage/TestDirectory.h"

#include <QTest>
#include <zlib.h>

using cp1251::lit;

namespace {

// A file that cannot be opened gives an empty array, not a failure. A test comparing against a
// fixture should make sure that it has content, as fixtureToBikCsv() does, or two empty arrays
// could count as equal.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(DEKLARIS_TEST_DATA "/ed807/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The source text is UTF-8 while bik.csv is in code page 1251, so expected content is converted
// before its bytes are compared.
QByteArray bytes(const char* utf8) {
    return QByteArray::fromStdString(lit(utf8));
}

// A directory of the given entries, in UTF-8.
QByteArray ed807(const QByteArray& entries, const QByteArray& rootAttributes = "InfoTypeCode=\"FIRR\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ED807 xmlns=\"urn:cbr-ru:ed:v2.0\" " +
           rootAttributes + ">\n" + entries + "</ED807>\n";
}

// The arguments are pasted in without escaping, so a caller can pass character references such as
// &#10; or leave attributes out. An entry fills exactly one line, which keeps the line numbers in
// messages predictable.
QByteArray entry(const QByteArray& bik, const QByteArray& info, const QByteArray& rest = {}) {
    return "<BICDirectoryEntry BIC=\"" + bik + "\"><ParticipantInfo " + info + "/>" + rest +
           "</BICDirectoryEntry>\n";
}

// ZIP stores numbers with the low byte first: 0x0102 is written as 02 01. The bytes are
// overwritten in place, so the array must already reach past them.
void putU16(QByteArray& d, qsizetype at, quint16 v) {
    d[at] = char(v & 0xFF);
    d[at + 1] = char(v >> 8);
}

// The low byte goes first here too: the signature 0x04034b50 comes out as 50 4B 03 04, which is
// "PK" and two control bytes.
void putU32(QByteArray& d, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        d[at + i] = char((v >> (8 * i)) & 0xFF);
}

// zlib's CRC-32 started from 0 is the checksum ZIP uses. For an empty entry, such as a folder, it
// is 0.
quint32 crcOf(const QByteArray& data) {
    return quint32(crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
}

// A ZIP archive of stored (uncompressed) entries, written here by hand so that a test can
// shape every field of it; with zip64, its end record is the ZIP64 one, the classic record
// saying only "see there".
QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>>& files, bool zip64 = false) {
    // The entries with their data gather in zip while their directory headers gather in directory.
    // The two are joined only at the end, because the end record has to state where the directory
    // begins and how long it is.
    QByteArray zip, directory;
    for (const auto& [name, data] : files) {
        // A local header has 30 fixed bytes before the name. Those left at zero matter as well:
        // method 0 means stored, and the flags and the extra field's length are 0.
        QByteArray local(30, '\0');
        putU32(local, 0, 0x04034b50);
        putU16(local, 4, 10);
        putU32(local, 14, crcOf(data));
        // Compressed and uncompressed size are the same for stored data. The "stored entry with
        // two sizes" row breaks this equality on purpose.
        putU32(local, 18, quint32(data.size()));
        putU32(local, 22, quint32(data.size()));
        putU16(local, 26, quint16(name.size()));
        // A central header has 46 fixed bytes. zipArchives_data() patches some by their offset: 8
        // flags, 10 method, 16 CRC-32, 20 compressed size, 24 uncompressed size, 42 offset of the
        // local header.
        QByteArray central(46, '\0');
        putU32(central, 0, 0x02014b50);
        putU16(central, 4, 20);
        putU16(central, 6, 10);
        putU32(central, 16, crcOf(data));
        putU32(central, 20, quint32(data.size()));
        putU32(central, 24, quint32(data.size()));
        putU16(central, 28, quint16(name.size()));
        // This must be taken before the entry is appended to zip, while zip.size() is still the
        // start of its local header. It is 0 for the first entry; after "readme.txt" holding one
        // byte, the second starts at 30 + 10 + 1 = 41.
        putU32(central, 42, quint32(zip.size()));
        directory += central + name;
        zip += local + name + data;
    }
    // The end record is 22 bytes with no archive comment after it, so a test can reach its fields
    // from the end of the archive: offset 16, the directory's position, is size - 6.
    QByteArray end(22, '\0');
    putU32(end, 0, 0x06054b50);
    if (!zip64) {
        // The count is written twice, for this volume and for the whole archive; with one volume
        // they agree.
        putU16(end, 8, quint16(files.size()));
        putU16(end, 10, quint16(files.size()));
        putU32(end, 12, quint32(directory.size()));
        putU32(end, 16, quint32(zip.size()));
        return zip + directory + end;
    }
    // All bits set in a field means that the real value stands in the ZIP64 record.
    putU16(end, 8, 0xFFFF);
    putU16(end, 10, 0xFFFF);
    putU32(end, 12, 0xFFFFFFFF);
    putU32(end, 16, 0xFFFFFFFF);
    // The record is 56 bytes long; less its 4-byte signature and the 8-byte size field, that
    // leaves the 44 written below. Its counts, sizes and offsets are 8 bytes wide: putU32 fills
    // the low half and the zeros already there serve as the high half.
    QByteArray end64(56, '\0');
    putU32(end64, 0, 0x06064b50);
    putU32(end64, 4, 44); // the record's size after this field
    putU16(end64, 12, 45);
    putU16(end64, 14, 45);
    putU32(end64, 24, quint32(files.size()));
    putU32(end64, 32, quint32(files.size()));
    putU32(end64, 40, quint32(directory.size()));
    putU32(end64, 48, quint32(zip.size()));
    // The locator has to stand directly before the classic end record, where a reader looks for
    // it. It gives the position of the ZIP64 record, which follows the entries and the directory,
    // and the number of volumes.
    QByteArray locator(20, '\0');
    putU32(locator, 0, 0x07064b50);
    putU32(locator, 8, quint32(zip.size() + directory.size()));
    putU32(locator, 16, 1);
    return zip + directory + end64 + locator + end;
}

// Where the first central directory header of an archive starts.
qsizetype centralHeader(const QByteArray& zip) {
    // The search runs from the end, so the header found is the first one only when the archive has
    // a single entry, as those passed here do. Without a header the result is -1.
    return zip.lastIndexOf(QByteArray::fromHex("504b0102"));
}

} // namespace

// Most tests feed bytes or files to the ED807 reader and compare either the exact CSV that
// WriteBikCsv() makes or the exact Russian message of a refusal. The later ones check the
// character replacement, the region table and the embedded directory by themselves. The tests
// share no members, so each can run alone.
class TestBankImport : public QObject {
    Q_OBJECT

private slots:
    void fixtureToBikCsv_data();
    void fixtureToBikCsv();
    void importedDirectoryLookups();
    void importedDirectoryThroughTheFile();
    void refused_data();
    void refused();
    void fileBounds();
    void zipArchives_data();
    void zipArchives();
    void zipBounds();
    void closestCharacters_data();
    void closestCharacters();
    void separatorsAndRegions();
    void regions_data();
    void regions();
    void deliveredRegionsMatchTheTable();
    void deliveredDirectoryFromEd807();
};

void TestBankImport::fixtureToBikCsv_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("code page 1251") << "ED807.xml";
    QTest::newRow("UTF-8") << "ED807-utf8.xml";
    QTest::newRow("zip, deflated") << "ED807.zip";
    QTest::newRow("zip, stored") << "ED807-stored.zip";
}

// The fixture: a settlement centre (ending in 000), a bank, its branch with PrntBIC, an
// excluded participant, a bank with a closed and an open correspondent account, a treasury
// office with two accounts of other kinds, a bank named with two letters outside code page
// 1251 and a ";" in its address, and a participant abroad (region code 00).
void TestBankImport::fixtureToBikCsv() {
    QFETCH(QString, file);
    const QByteArray expected = fixture("bik.csv");
    // An unreadable fixture is reported here, not as a difference in content further down.
    QVERIFY(!expected.isEmpty());
    QString error;
    const auto directory = ReadEd807File(QStringLiteral(DEKLARIS_TEST_DATA "/ed807/") + file, &error);
    QVERIFY2(directory, qPrintable(error));
    QCOMPARE(directory->excluded, 1);
    const BikCsv csv = WriteBikCsv(*directory);
    QCOMPARE(csv.content, expected);
    // Eight participants less the excluded one make seven records.
    QCOMPARE(csv.records, 7);
    QCOMPARE(csv.replacedCharacters, 2);
    QCOMPARE(csv.replacedSeparators, 1);
    // The participant abroad has region code 00, which has no name in the table but must not be
    // reported as unknown.
    QCOMPARE(csv.unknownRegionCodes, QStringList());
    QCOMPARE(
        csv.warnings(),
        QStringList({QStringLiteral("Символов, которых нет в кодовой странице 1251, заменено похожими: 2."),
                     QStringLiteral("Знаков «;» и переводов строки внутри полей заменено: 1.")}));
}

// What the import writes, the desktop program reads: section 3 finds every imported BIK, and
// every correspondent account carries the Bank of Russia's control key.
void TestBankImport::importedDirectoryLookups() {
    // The content is passed without a file name, so the archive has to be recognised by its bytes.
    const auto directory = ReadEd807Content(fixture("ED807.zip"));
    QVERIFY(directory);
    const BikCsv csv = WriteBikCsv(*directory);
    Dictionaries dict;
    dict.setContent(DictionaryKind::Banks, csv.content);
    QCOMPARE(dict.banks().size(), directory->participants.size());
    int accounts = 0;
    for (const Ed807Participant& p : directory->participants) {
        const std::string bik = p.bik.toStdString();
        const std::string found = dict.FindBankByBik(bik);
        QVERIFY2(!found.empty(), bik.c_str());
        // The looked-up text is in code page 1251 with its replacements made. The name read from
        // the XML must go through the same replacement, or the bank with letters outside the code
        // page would not match.
        QVERIFY2(found.starts_with(Cp1251Closest(p.name) + ", "), bik.c_str());
        if (p.correspondentAccount.isEmpty())
            continue;
        ++accounts;
        QVERIFY2(CorrespondentAccountKeyHolds(bik, p.correspondentAccount.toStdString()), bik.c_str());
    }
    // Participants without an account are skipped above; the count makes sure that the key check
    // ran for the four that have one.
    QCOMPARE(accounts, 4);
    QCOMPARE(dict.FindBankByBik("046577674"),
             lit("УРАЛЬСКИЙ БАНК ПАО СБЕРБАНК, Свердловская область, г. Екатеринбург, ул. Куйбышева, д. 67"));
    QCOMPARE(dict.FindBankByBik("049205999"),
             lit("ООО КБ \"Алмат\", Республика Татарстан, г. Альметьевск, ул. Ленина, д. 10, оф. 5"));
    // An empty region keeps its place in the address, hence the two commas in a row.
    QCOMPARE(dict.FindBankByBik("100070008"),
             lit("ЗАО \"Душанбе Сити Банк\", , г. Душанбе, район Фирдавси, ул. Сохили, здание 5"));
    // The excluded participant is not there.
    QCOMPARE(dict.FindBankByBik("044442999"), std::string());
    // A key that does not hold is told apart: the closed account of the fixture's bank has a
    // key of its own, another digit in its place fails.
    QVERIFY(CorrespondentAccountKeyHolds("044525593", "30101810445250000593"));
    // The ninth digit is the key, changed here from 4 to 5. The rest of the account and the BIK it
    // is checked against, 044525000, stay the same.
    QVERIFY(!CorrespondentAccountKeyHolds("044525593", "30101810545250000593"));
}

// Placed in the program's directory as bik.csv, the imported file is what start-up loads.
void TestBankImport::importedDirectoryThroughTheFile() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QVERIFY(dir.write("bik.csv", fixture("bik.csv")));
    QString error;
    Dictionaries dict;
    QVERIFY(dict.LoadDictionary(DictionaryKind::Banks, &error, dir.dir()));
    QVERIFY(error.isEmpty());
    QCOMPARE(dict.banks().size(), size_t(7));
    QCOMPARE(dict.FindBankByBik("044525225"), lit("ПАО СБЕРБАНК, Москва, г. Москва, ул. Вавилова, д. 19"));
    // Loading must leave the file on disk as it was.
    QCOMPARE(dir.read("bik.csv"), fixture("bik.csv"));
}

// Every row must be refused with exactly this message, including line and position, so a change in
// wording or in the way positions are counted shows up here.
void TestBankImport::refused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    // This entry is valid by itself, so rows built on it are refused for what surrounds it.
    const QByteArray bank = entry("044525225", "NameP=\"Банк\" Rgn=\"45\" ParticipantStatus=\"PSAC\"");
    QTest::newRow("empty file") << QByteArray() << "Файл пуст.";
    QTest::newRow("blank file") << QByteArray(" \r\n\t") << "Файл пуст.";
    QTest::newRow("not XML at all") << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n")
                                    << "Файл не является правильным XML: ошибка в строке 1, позиции 1.";
    QTest::newRow("cut off") << ed807(bank).left(150)
                             << "Файл XML оборван: он кончается, не закрыв своих элементов (строка 3).";
    // The root tag and the entry's start tag take 42 characters; the wrong end tag fills 43 to 50,
    // and the error is placed at its end.
    QTest::newRow("mismatched tags") << QByteArray("<ED807><BICDirectoryEntry BIC=\"044525225\"></ED807>")
                                     << "Файл не является правильным XML: ошибка в строке 1, позиции 50.";
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-unknown\"?><ED807/>")
                                      << "Файл не является правильным XML: ошибка в строке 1, позиции 42.";
    QTest::newRow("text after the directory")
        << ed807(bank) + "<ED807/>"
        << "Файл не является правильным XML: ошибка в строке 5, позиции 8.";
    // Only the root element decides: an ED807 element nested in another document is not accepted.
    QTest::newRow("another document")
        << QByteArray("<?xml version=\"1.0\"?>\n<Declaration><ED807/></Declaration>")
        << "Файл не является справочником БИК Банка России (ED807): его корневой элемент — Declaration.";
    QTest::newRow("another message of the Bank of Russia")
        << QByteArray("<ED101 xmlns=\"urn:cbr-ru:ed:v2.0\" EDNo=\"1\"/>")
        << "Файл не является справочником БИК Банка России (ED807): его корневой элемент — ED101.";
    QTest::newRow("no entries") << ed807("") << "В справочнике БИК нет ни одного действующего участника.";
    QTest::newRow("only excluded participants")
        << ed807(entry("044442999", "NameP=\"Банк\" ParticipantStatus=\"PSDL\""))
        << "В справочнике БИК нет ни одного действующего участника.";
    // The entry is good, but InfoTypeCode marks the file as holding changes only, and a bik.csv
    // made from it would lack the other banks.
    QTest::newRow("a list of changes") << ed807(bank, "InfoTypeCode=\"SIRR\"")
                                       << "Файл содержит не полный справочник БИК, а только его изменения. "
                                          "Загрузите полный справочник БИК.";
    QTest::newRow("BIK too short")
        << ed807(entry("04452522", "NameP=\"Банк\""))
        << "Справочник БИК повреждён: у записи в строке 3 неверный БИК «04452522».";
    QTest::newRow("BIK not digits")
        << ed807(bank + entry("04452522X", "NameP=\"Банк\""))
        << "Справочник БИК повреждён: у записи в строке 4 неверный БИК «04452522X».";
    QTest::newRow("entry without participant")
        << ed807("<BICDirectoryEntry BIC=\"044525225\"><Accounts Account=\"1\"/></BICDirectoryEntry>\n")
        << "Справочник БИК повреждён: у записи БИК 044525225 (строка 3) нет сведений об участнике.";
    // Two files are needed here, because a single file is read whatever its name, as the "one file
    // not named .xml" row expects.
    QTest::newRow("zip without XML") << storedZip({{"readme.txt", "a"}, {"b.txt", "b"}})
                                     << "В архиве нет файла XML со справочником БИК.";
    // The ending counts in capitals too, so b.XML makes the choice ambiguous.
    QTest::newRow("zip with two XML files")
        << storedZip({{"a.xml", ed807(bank)}, {"b.XML", ed807(bank)}})
        << "В архиве несколько файлов XML (a.xml, b.XML); ожидается один справочник БИК.";
    QTest::newRow("zip of something else") << storedZip({{"ED807.xml", "<Other/>"}})
                                           << "Файл не является справочником БИК Банка России (ED807): его "
                                              "корневой элемент — Other.";
}

void TestBankImport::refused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!ReadEd807Content(content, &error));
    QCOMPARE(error, message);
}

// A file is read up to the directory's size limit, no further; the message names the file.
void TestBankImport::fileBounds() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY(!ReadEd807File(dir.path("missing.xml"), &error));
    // Only the beginning is compared, which leaves room for a reason after the file name.
    QVERIFY2(error.startsWith(QStringLiteral("Не удалось открыть файл \"%1\"").arg(dir.path("missing.xml"))),
             qPrintable(error));

    QFile big(dir.path("big.xml"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size to be refused.
    QVERIFY(big.resize(kMaxEd807Size + 1)); // sparse: no disk space taken
    big.close();
    QVERIFY(!ReadEd807File(big.fileName(), &error));
    QCOMPARE(error,
             QStringLiteral("Файл \"%1\" слишком велик для справочника БИК (допустимо не более %2 байт).")
                 .arg(big.fileName())
                 .arg(kMaxEd807Size));

    // When the content is refused, the file's path is put before the message that
    // ReadEd807Content() gives for it.
    QVERIFY(dir.write("foreign.xml", "<html/>"));
    QVERIFY(!ReadEd807File(dir.path("foreign.xml"), &error));
    QCOMPARE(error,
             dir.path("foreign.xml") +
                 QStringLiteral(": Файл не является справочником БИК Банка России (ED807): его корневой "
                                "элемент — html."));
}

// Most damaged archives are copies of one good archive with a single field changed, so that each
// refusal has one cause. QByteArray copies share their data until written to, which leaves the
// original intact for the next row.
void TestBankImport::zipArchives_data() {
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("message"); // empty: read

    const QByteArray xml = fixture("ED807.xml");
    const QByteArray deflated = fixture("ED807.zip");
    const qsizetype central = centralHeader(deflated);
    // The patches below are placed relative to this header; without the fixture the offset would
    // be -1.
    QVERIFY(central > 0);

    QTest::newRow("made by zip, deflated") << deflated << QString();
    // The folder entry has no data and must not be taken for the directory or make the choice of
    // file ambiguous.
    QTest::newRow("stored, with a folder entry")
        << storedZip({{"2026/", {}}, {"2026/ED807.xml", xml}}) << QString();
    QTest::newRow("one file not named .xml") << storedZip({{"20260417_ED807_full", xml}}) << QString();

    const QString damaged = QStringLiteral("Архив ZIP повреждён или имеет неподдерживаемый формат.");
    // The end record stands at the end of an archive, so the first half has none and the entries
    // cannot be found.
    QTest::newRow("cut in the middle") << deflated.left(deflated.size() / 2) << damaged;
    // What remains is the 30-byte local header, the 9 characters of the name and one more byte.
    // The directory follows at once, no longer at the offset that the end record states.
    QTest::newRow("cut in the data") << deflated.left(40) + deflated.mid(central) << damaged;
    QByteArray wrongOffset = deflated;
    putU32(wrongOffset, wrongOffset.size() - 6, 0x7FFFFFF0);
    QTest::newRow("directory offset past the end") << wrongOffset << damaged;
    QByteArray wrongLocal = deflated;
    // Only ten bytes are left from this offset, fewer than the 30 of a local header.
    putU32(wrongLocal, central + 42, quint32(wrongLocal.size() - 10));
    QTest::newRow("local header past the end") << wrongLocal << damaged;
    QByteArray wrongCrc = deflated;
    // The data still inflates to the declared size, so only the checksum can tell, and it has a
    // message of its own.
    putU32(wrongCrc, central + 16, 0x12345678);
    QTest::newRow("wrong CRC-32") << wrongCrc
                                  << QStringLiteral("Файл ED807.xml в архиве повреждён: контрольная сумма не "
                                                    "совпадает.");
    // A stream that inflates to more than its entry declares (the shape of a zip bomb) stops
    // at the declared size.
    QByteArray understated = deflated;
    putU32(understated, central + 24, quint32(xml.size() - 1000));
    QTest::newRow("more data than declared") << understated << damaged;
    QByteArray overstated = deflated;
    // The stream ends one byte short of the declared size, which must be refused as well as too
    // much data.
    putU32(overstated, central + 24, quint32(xml.size() + 1));
    QTest::newRow("less data than declared") << overstated << damaged;
    QByteArray garbage = deflated;
    // The 200 bytes after the 30-byte header and the 9-character name are overwritten. A deflate
    // block beginning with 0xFF has the reserved block type 3, which inflate rejects.
    for (qsizetype i = 30 + 9; i < 30 + 9 + 200; ++i)
        garbage[i] = char(0xFF);
    QTest::newRow("not a deflate stream") << garbage << damaged;
    QByteArray encrypted = deflated;
    // Bit 0 of the flags marks an encrypted entry.
    putU16(encrypted, central + 8, 0x0001);
    QTest::newRow("encrypted") << encrypted << QStringLiteral("Файл ED807.xml в архиве зашифрован.");
    QByteArray bzip2 = deflated;
    // Method 12 is bzip2 in the ZIP format.
    putU16(bzip2, central + 10, 12);
    QTest::newRow("bzip2") << bzip2
                           << QStringLiteral("Файл ED807.xml в архиве сжат неподдерживаемым методом.");
    QTest::newRow("ZIP64") << storedZip({{"ED807.xml", xml}}, true) << QString();
    // 65535 entries still fit the classic end record: its count says so, and nothing of ZIP64.
    QList<std::pair<QByteArray, QByteArray>> many;
    // The loop makes 65534 text files and the XML is number 65535, or 0xFFFF, the same value that
    // marks ZIP64. A reader going by the count alone would look for a record that is not there.
    for (int i = 1; i < 0xFFFF; ++i)
        many.append({QByteArray::number(i) + ".txt", {}});
    many.append({"ED807.xml", xml});
    QTest::newRow("65535 entries") << storedZip(many) << QString();
    QByteArray fakeZip64 = deflated;
    // The directory offset now refers to ZIP64, but no locator stands before the end record.
    putU32(fakeZip64, fakeZip64.size() - 6, 0xFFFFFFFF);
    QTest::newRow("ZIP64 mark without its record") << fakeZip64 << damaged;
    QByteArray split = deflated;
    // Offset 4 of the end record, 18 bytes from the end, is the number of this volume, counted
    // from 0; 1 means that another comes before it.
    putU16(split, split.size() - 18, 1);
    QTest::newRow("several volumes") << split
                                     << QStringLiteral("Архивы ZIP из нескольких томов не поддерживаются.");
    QByteArray hugeEntry = deflated;
    // 0xFFFFFFF0 is 4294967280, just below the ZIP64 mark, so it counts as a real size. It must be
    // read as unsigned to appear like this in the message.
    putU32(hugeEntry, central + 24, 0xFFFFFFF0);
    QTest::newRow("entry over the limit")
        << hugeEntry
        << QStringLiteral("Файл ED807.xml в архиве слишком велик (4294967280 байт, допустимо не более %1).")
               .arg(kMaxEd807Size);
    QByteArray storedSizes = storedZip({{"ED807.xml", xml}});
    putU32(storedSizes, centralHeader(storedSizes) + 20, quint32(xml.size() - 1));
    QTest::newRow("stored entry with two sizes") << storedSizes << damaged;
}

void TestBankImport::zipArchives() {
    QFETCH(QByteArray, zip);
    QFETCH(QString, message);
    // Archives that are read, or refused for anything but damage, must also be recognised by
    // LooksLikeZip(). Rows whose message speaks of damage are exempt.
    QVERIFY(LooksLikeZip(zip) || message.contains(QStringLiteral("повреждён")));
    QString error;
    const auto directory = ReadEd807Content(zip, &error);
    if (message.isEmpty()) {
        QVERIFY2(directory, qPrintable(error));
        // However the archive is packed, its content must come out the same as that of the plain
        // XML.
        QCOMPARE(WriteBikCsv(*directory).content, fixture("bik.csv"));
    } else {
        QVERIFY(!directory);
        QCOMPARE(error, message);
    }
}

// The caller's limit holds for what an entry declares, before anything is inflated.
void TestBankImport::zipBounds() {
    const QByteArray zip = fixture("ED807.zip");
    const qint64 size = fixture("ED807.xml").size();
    QString error;
    // The limit is inclusive: an entry of exactly that size is read, and with a limit one byte
    // lower it is refused.
    QVERIFY(ZipEntry(zip, "ED807.xml", size));
    QVERIFY(!ZipEntry(zip, "ED807.xml", size - 1, &error));
    // The word for bytes has to agree with the number in Russian, so its form is worked out from
    // the fixture's size.
    QCOMPARE(error, QStringLiteral("Файл ED807.xml в архиве слишком велик (%1 %2, допустимо не более %3).")
                        .arg(size)
                        .arg(RussianPlural(static_cast<qulonglong>(size), QStringLiteral("байт"),
                                           QStringLiteral("байта"), QStringLiteral("байт")))
                        .arg(size - 1));
    QVERIFY(!ZipEntry(zip, "other.xml", size, &error));
    QCOMPARE(error, QStringLiteral("В архиве нет файла other.xml."));
    QCOMPARE(*ZipEntryNames(zip), QStringList{"ED807.xml"});
    // Two letters are too short for a ZIP signature and must not be taken for one.
    QVERIFY(!LooksLikeZip("PK"));
    QVERIFY(!LooksLikeZip(fixture("ED807.xml")));
}

// The replaced column counts characters of the source, not of the result: ß becomes two letters
// but counts once, and a character dropped altogether counts too.
void TestBankImport::closestCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("replaced");

    QTest::newRow("code page 1251 text") << QStringLiteral("Ёлки «№ 5» — €") << bytes("Ёлки «№ 5» — €") << 0;
    QTest::newRow("Tatar and Kazakh letters")
        << QStringLiteral("Әлмәт, Қазақ, Өскемен, Һади") << bytes("Алмат, Казак, Оскемен, Хади") << 6;
    QTest::newRow("Latin accents") << QStringLiteral("Société Générale, Ştefan")
                                   << bytes("Societe Generale, Stefan") << 5;
    QTest::newRow("letters without a decomposition") << QStringLiteral("Łódź, Straße, Øresund, İstanbul ı")
                                                     << bytes("Lodz, Strasse, Oresund, Istanbul i") << 7;
    QTest::newRow("typography") << QStringLiteral("д.\u20095\u2011а, 10\u2009000\u2212x, 1\u20442, 5\u2032")
                                << bytes("д. 5-а, 10 000-x, 1/2, 5'") << 6;
    QTest::newRow("ligature and superscript") << QStringLiteral("ﬁрма м²") << bytes("fiрма м2") << 2;
    // И with a combining breve composes to Й, which the code page has, so nothing counts as
    // replaced.
    QTest::newRow("accent written apart joins its letter")
        << QStringLiteral("И\u0306ошкар-Ола") << bytes("Йошкар-Ола") << 0;
    // а with an acute has no composed Cyrillic letter; the accent is dropped and counted.
    QTest::newRow("stress mark") << QStringLiteral("Ба\u0301нк") << bytes("Банк") << 1;
    QTest::newRow("zero-width characters") << QStringLiteral("Ба\u200Bнк\uFEFF") << bytes("Банк") << 2;
    // The last character is a surrogate pair in a QString, yet it must give one "?" and count
    // once.
    QTest::newRow("nothing close") << QStringLiteral("Банк \u4E2D \U0001F3E6") << bytes("Банк ? ?") << 2;
}

void TestBankImport::closestCharacters() {
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QFETCH(int, replaced);
    int count = 0;
    QCOMPARE(QByteArray::fromStdString(Cp1251Closest(text, &count)), expected);
    QCOMPARE(count, replaced);
}

// ";" and line breaks inside a field would split the record: they become "," and a blank.
// Region codes the table does not know leave the region empty and are named in a warning.
void TestBankImport::separatorsAndRegions() {
    // The line break and the tab are written as character references, because an XML parser turns
    // raw ones in an attribute into blanks before the importer could see them.
    const auto directory = ReadEd807(ed807(
        entry("044525225",
              "NameP=\"Банк;&#10;Второй\" Rgn=\"02\" Tnp=\"г\" Nnp=\"Уфа\" Adr=\"ул.&#9;Ленина; 1\"") +
        entry("044525226", "NameP=\"Банк\" Rgn=\"\" Nnp=\"Н\"") +
        entry("044525227", "NameP=\"Банк\" Rgn=\"4\"") + entry("044525228", "NameP=\"Банк\" Rgn=\"02\"")));
    QVERIFY(directory);
    const BikCsv csv = WriteBikCsv(*directory);
    // A record has nine fields, hence eight semicolons even when most are empty. The fourth is the
    // region, left empty in all four records.
    QCOMPARE(csv.content, bytes("044525225;Банк, Второй;;;г;Уфа;ул. Ленина, 1;;\r\n"
                                "044525226;Банк;;;;Н;;;\r\n"
                                "044525227;Банк;;;;;;;\r\n"
                                "044525228;Банк;;;;;;;\r\n"));
    // Two semicolons, the line break and the tab make four. A semicolon followed by a line break
    // gives ", ", one character for each.
    QCOMPARE(csv.replacedSeparators, 4);
    // Code 02 occurs in two entries but is listed once, and the empty code of the second entry is
    // not listed at all.
    QCOMPARE(csv.unknownRegionCodes, QStringList({"02", "4"}));
    QCOMPARE(csv.warnings(),
             QStringList({QStringLiteral("Знаков «;» и переводов строки внутри полей заменено: 4."),
                          QStringLiteral("Коды регионов, которых нет в таблице регионов программы: 02, 4. "
                                         "Регион у этих записей оставлен пустым.")}));
}

// The rows take both ends of the table, 01 and 99, some codes between them, and input that must
// give an empty name. That name is the only sign of failure, so 00 for abroad looks the same as a
// code that does not exist.
void TestBankImport::regions_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("Moscow") << "45"
                            << "Москва";
    QTest::newRow("Saint Petersburg") << "40"
                                      << "Санкт-Петербург";
    QTest::newRow("Altai Krai, the first") << "01"
                                           << "Алтайский край";
    QTest::newRow("Jewish Autonomous Oblast, the last") << "99"
                                                        << "Еврейская автономная область";
    QTest::newRow("Tatarstan") << "92"
                               << "Республика Татарстан";
    QTest::newRow("Crimea") << "35"
                            << "Республика Крым";
    QTest::newRow("Sevastopol") << "67"
                                << "Севастополь";
    QTest::newRow("Tyumen, with its two okrugs") << "71"
                                                 << "Тюменская область";
    QTest::newRow("Donetsk") << "21"
                             << "Донецкая Народная Республика";
    QTest::newRow("Zaporozhye") << "23"
                                << "Запорожская область";
    QTest::newRow("Luhansk") << "43"
                             << "Луганская Народная Республика";
    QTest::newRow("Kherson") << "74"
                             << "Херсонская область";
    QTest::newRow("abroad") << "00"
                            << "";
    QTest::newRow("no such code") << "02"
                                  << "";
    // A code must be exactly two digits: "5" is not completed to 05, and "450" is not cut to 45.
    QTest::newRow("one digit") << "5"
                               << "";
    QTest::newRow("three digits") << "450"
                                  << "";
    QTest::newRow("not digits") << "4x"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestBankImport::regions() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(RussianRegionName(code), name);
}

// Every record of the delivered directory names its region as the table names one, so that
// an imported directory and the delivered one write their addresses alike. (The region is the
// participant's Rgn, which for a branch or a bank in liquidation may differ from the region
// digits of its BIK.)
void TestBankImport::deliveredRegionsMatchTheTable() {
    // The embedded resources are set up before the :/BIK path into them is opened.
    ensureEmbeddedResources();
    QStringList names;
    for (int code = 0; code < 100; ++code) {
        // The codes are padded to two digits, 5 giving "05", because the table does not accept one
        // digit.
        const QString name = RussianRegionName(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
        if (!name.isEmpty())
            names << name;
    }
    QFile f(QStringLiteral(":/BIK"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    int checked = 0;
    for (const QByteArray& line : lines) {
        // Splitting leaves an empty piece after a final line break; trimming also takes off the
        // carriage return of a CRLF ending.
        if (line.trimmed().isEmpty())
            continue;
        const auto fields = SplitSemicolonFields(line.trimmed().toStdString());
        QVERIFY(fields.size() >= 4);
        // The list holds no empty name, so a delivered record without a region fails here as well.
        QVERIFY2(names.contains(cp1251::decode(fields[3])), fields[0].c_str());
        ++checked;
    }
    // Without a minimum, an empty resource would pass, as the loop would have nothing to check.
    QVERIFY(checked >= 44);
}

// The delivered directory holds, after its first 44 records, the credit institutions and
// branches of the Bank of Russia's ED807 of 17 April 2026 as import-banks writes them; the
// section 3 lookup finds them and their correspondent accounts carry the control key.
void TestBankImport::deliveredDirectoryFromEd807() {
    ensureEmbeddedResources();
    QFile f(QStringLiteral(":/BIK"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    Dictionaries dict;
    dict.setContent(DictionaryKind::Banks, content);
    QVERIFY(dict.banks().size() >= 900);
    for (const QByteArray& line : content.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const auto fields = SplitSemicolonFields(line.trimmed().toStdString());
        // The correspondent account is the ninth field and is read by index below, so the number
        // of fields is checked first.
        QVERIFY(fields.size() == 9);
        QVERIFY2(!dict.FindBankByBik(fields[0]).empty(), fields[0].c_str());
        // A participant may have no correspondent account, and then there is no key to check.
        if (!fields[8].empty())
            QVERIFY2(CorrespondentAccountKeyHolds(fields[0], fields[8]), fields[0].c_str());
    }
    // The loop only shows that each BIK is found; these three compare the full name and address,
    // as section 3 would receive them.
    QCOMPARE(dict.FindBankByBik("046015762"),
             lit("ПАО КБ \"ЦЕНТР-ИНВЕСТ\", Ростовская область, г. Ростов-на-Дону, пр. Соколова, 62"));
    QCOMPARE(dict.FindBankByBik("049205774"),
             lit("АО Банк \"Аверс\", Республика Татарстан, г. Казань, ул Мусы Джалиля, 3"));
    QCOMPARE(
        dict.FindBankByBik("046577512"),
        lit("Росбанк филиал Урал АО \"ТБанк\", Свердловская область, г. Екатеринбург, ул. Хохрякова, 41"));
}

// Nothing here draws or uses fonts, so the tests run with a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestBankImport)
#include "TestBankImport.moc"
