// Save files: their names, their bytes, writing them without ever cutting the old file,
// reading them back, and the automatic-saving switch.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/DeclarationJson.h"
#include "model/Regions.h"
#include "storage/AtomicFile.h"
#include "storage/SaveFile.h"
#include "tests/model/RecordingDialogs.h"
#include "tests/storage/FailDevice.h"
#include "tests/storage/TestDirectory.h"

#include "model/SystemErrors.h"

#include <QRegularExpression>
#include <QTest>
#include <sys/stat.h>

using cp1251::lit;

// Lets std::string serve as a test data column: addColumn and QFETCH carry their values through
// Qt's metatype system. The macro specializes a Qt template, so it has to stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::string)

namespace {

// A fixed day in place of the clock, so that expected names can be written out. Its one-digit
// month and day show the zero padding: 7 March 2024 becomes 2024_03_07.
const QDate kToday(2024, 3, 7);

// Something in every section, entered through the model's own operations.
Declaration filled() {
    // The fields are set directly, without any check on the way. Tests compare a loaded
    // declaration with a second call of this function or with its bytes, so it has to give the
    // same values on each call.
    Declaration d;
    SilentDialogs dialogs;
    auto& p = d.person;
    p.surname = lit("Петров");
    p.firstName = lit("Иван");
    p.patronymic = lit("Сергеевич");
    p.birthDate = "01.02.1970";
    p.workPlace = lit("Министерство, советник");
    p.region = lit("Тверская область");
    p.address = lit("г. Тверь, ул. Советская, д. 5");
    p.addressee = lit("Отдел кадров");
    p.fillDate = "15.03.2024";
    // The empty amounts between the filled ones and the decimal comma are deliberate: a save that
    // closed up the gaps or rewrote the number would no longer match after loading.
    d.income.amounts = {"100000", "", "2500,50", "", "", "7"};
    // The row is added first because the next line writes through back(), which needs an element
    // to refer to.
    d.income.AddOtherRow(dialogs);
    d.income.other.back() = {lit("Аренда"), "12000"};
    d.realEstate.SetData(lit("Квартира"), lit("Квартира"), lit("индивидуальная"), lit("Москва, ул. Лесная"),
                         "54,3", dialogs);
    d.vehicles.SetData(lit("Автомобиль легковой"), lit("ВАЗ 2107"), lit("индивидуальная"), lit("ГИБДД"), "",
                       dialogs);
    // Columns and rows count from 1 in SetCell, while the arrays count from 0, hence the c - 1.
    // Row 1 is filled before AddRow is called, since the add rule refuses to go on from a row with
    // an empty cell or an opening date it cannot accept; row 2 is the one AddRow makes.
    SectionTable& accounts = d.table(TableSection::S3);
    const std::array<std::string, 5> row1 = {lit("ПАО Сбербанк"), "40817810000000000001", "01.02.2003",
                                             lit("текущий, рубль"), "1000"};
    const std::array<std::string, 5> row2 = {lit("Банк ВТБ"), "40817810000000000002", "04.05.2006",
                                             lit("вклад, доллар"), "5"};
    for (int c = 1; c <= 5; ++c)
        accounts.SetCell(c, 1, row1[static_cast<size_t>(c - 1)]);
    accounts.AddRow(dialogs, kToday);
    for (int c = 1; c <= 5; ++c)
        accounts.SetCell(c, 2, row2[static_cast<size_t>(c - 1)]);
    // setRows puts the rows in as they are, without the dialogs and the date that AddRow takes.
    // refusedRowsSurviveSaveAndLoad uses the same way in for rows AddRow would turn down.
    d.table(TableSection::S52).setRows({{lit("Кредит"), lit("Банк"), lit("договор"), "100000", lit("10%")}});
    return d;
}

// Index s holds the text of the section whose enum value is s, which is also its line in the save
// file. The cast relies on the Section values running from 0 to kSectionCount - 1 without gaps.
std::array<std::string, kSectionCount> textsOf(const Declaration& d) {
    std::array<std::string, kSectionCount> t;
    for (int s = 0; s < kSectionCount; ++s)
        t[static_cast<size_t>(s)] = BuildSectionText(d, static_cast<Section>(s));
    return t;
}

// The save file as the eight section texts each followed by CR LF, every byte other than CR
// and LF as two upper-case hexadecimal digits: what the file is while no value holds a line
// break.
std::string BuildDeclarationText(const Declaration& d) {
    // Still the plain section bytes; the digits come from EncodeSaveText. The last section gets
    // its CR LF too, so the text ends with a line break just as the file does.
    std::string out;
    for (const std::string& text : textsOf(d))
        out += text + "\r\n";
    return out;
}

// A second way to the file's bytes, to hold against SaveFileBytes. It sees one long text and
// cannot tell a line break inside a value from the one that ends a section, so the two agree only
// while the values hold no breaks.
QByteArray EncodeSaveText(const std::string& saveText) {
    QByteArray out;
    // Taken as unsigned char, so a Cyrillic byte such as 0xC6 is 198 and not a negative number.
    for (unsigned char b : saveText) {
        if (b == '\r' || b == '\n')
            out += static_cast<char>(b);
        else
            out += QByteArray(1, static_cast<char>(b)).toHex().toUpper();
    }
    return out;
}

// Declarations are compared through their JSON, which takes in the sections at once and prints as
// text when a comparison fails. A value that the JSON leaves out would not be compared.
QByteArray jsonOf(const Declaration& d) {
    return DeclarationToJson(d);
}

} // namespace

// Qt Test runs each private slot as a test, and one with a _data twin once for each row of that
// twin. The tests share no state through the class: those that touch files make their own
// TestDirectory, so they can run alone or in any order. Calls that pass no directory count on that
// TestDirectory being the current directory while it lives.
class TestSaveFile : public QObject {
    Q_OBJECT

private slots:
    void fileName_data();
    void fileName();
    void fileNameStaysInDirectory_data();
    void fileNameStaysInDirectory();

    void fileBytes();
    void lineBreakInValue();
    void decodeLine_data();
    void decodeLine();
    void decodeFile_data();
    void decodeFile();

    void roundTrip_data();
    void roundTrip();
    void savesInCurrentDirectory();
    void disabledAutoSave_data();
    void disabledAutoSave();

    void writeAllFails();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void readOnlyDirectoryKeepsOldFile();
    void fullFileSystemKeepsOldFile_data();
    void fullFileSystemKeepsOldFile();
    void permissionsFromTheStart();
    void refusedRowsSurviveSaveAndLoad();
    void loadFailure_data();
    void loadFailure();
    void damagedContent();
};

// The rule behind the rows: if the relative's surname and first name are both filled, they make
// the name; otherwise the declarant's surname, first name and patronymic do, provided all three
// are filled; otherwise the name is deklaris.dkl, without a date. Values are streamed in the order
// of the columns, the flag sixth and the expected name last.
void TestSaveFile::fileName_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("patronymic");
    QTest::addColumn<QString>("relSurname");
    QTest::addColumn<QString>("relFirstName");
    QTest::addColumn<bool>("aboutRelative");
    QTest::addColumn<QString>("expected");

    QTest::newRow("declarant") << "Иванов"
                               << "Иван"
                               << "Иванович"
                               << ""
                               << "" << false << "2024_03_07_Иванов_Иван_Иванович.dkl";
    QTest::newRow("relative") << "Иванов"
                              << "Иван"
                              << "Иванович"
                              << "Иванова"
                              << "Мария" << true << "2024_03_07_Иванова_Мария.dkl";
    // Same names as the row above with the flag off, and the same result: the filled fields
    // decide, not aboutRelative.
    QTest::newRow("relative kept after returning to the declarant")
        << "Иванов"
        << "Иван"
        << "Иванович"
        << "Иванова"
        << "Мария" << false << "2024_03_07_Иванова_Мария.dkl";
    // Half of the relative's pair does not count, even with the flag on, so the declarant's three
    // names are used.
    QTest::newRow("relative's surname only") << "Иванов"
                                             << "Иван"
                                             << "Иванович"
                                             << "Иванова"
                                             << "" << true << "2024_03_07_Иванов_Иван_Иванович.dkl";
    QTest::newRow("relative's names without the declarant's")
        << ""
        << ""
        << ""
        << "Иванова"
        << "Мария" << true << "2024_03_07_Иванова_Мария.dkl";
    QTest::newRow("surname only") << "Иванов"
                                  << ""
                                  << ""
                                  << ""
                                  << "" << false << "deklaris.dkl";
    QTest::newRow("no patronymic") << "Иванов"
                                   << "Иван"
                                   << ""
                                   << ""
                                   << "" << false << "deklaris.dkl";
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << ""
                             << "" << false << "deklaris.dkl";
    QTest::newRow("hyphen and blank kept")
        << "Римский-Корсаков"
        << "Николай"
        << "Андреевич Мл"
        << ""
        << "" << false << "2024_03_07_Римский-Корсаков_Николай_Андреевич Мл.dkl";
    // Each separator becomes one underscore and the dots stay: ../../etc gives .._.._etc. Without
    // a separator the dots cannot lead to another directory, so they need no replacing.
    QTest::newRow("slash") << "../../etc"
                           << "a/b"
                           << "c"
                           << ""
                           << "" << false << "2024_03_07_.._.._etc_a_b_c.dkl";
    QTest::newRow("backslash") << "..\\x"
                               << "a\\b"
                               << "c"
                               << ""
                               << "" << false << "2024_03_07_.._x_a_b_c.dkl";
    // These characters are allowed in Linux file names but not in Windows ones; they are replaced
    // so that the file can be copied to either.
    QTest::newRow("reserved characters") << "a:b*c"
                                         << "d?e\"f"
                                         << "g<h>i|j"
                                         << ""
                                         << "" << false << "2024_03_07_a_b_c_d_e_f_g_h_i_j.dkl";
    QTest::newRow("control characters") << "a\tb"
                                        << "c\rd"
                                        << "e\nf"
                                        << ""
                                        << "" << false << "2024_03_07_a_b_c_d_e_f.dkl";
    // Four underscores in a row: one joins the date to the surname, one is the replaced slash, one
    // joins the two names and one is the replaced backslash. A name made of replaced characters
    // alone still counts as filled.
    QTest::newRow("relative's slash") << ""
                                      << ""
                                      << ""
                                      << "/"
                                      << "\\" << true << "2024_03_07____.dkl";
}

void TestSaveFile::fileName() {
    QFETCH(QString, surname);
    QFETCH(QString, firstName);
    QFETCH(QString, patronymic);
    QFETCH(QString, relSurname);
    QFETCH(QString, relFirstName);
    QFETCH(bool, aboutRelative);
    QFETCH(QString, expected);

    Declaration d;
    // The model keeps its strings as cp1251 bytes, so the UTF-16 test values are converted first.
    // SaveFileName has to turn them back into Unicode for the file name.
    d.person.surname = cp1251::fromUtf16(surname);
    d.person.firstName = cp1251::fromUtf16(firstName);
    d.person.patronymic = cp1251::fromUtf16(patronymic);
    d.person.relSurname = cp1251::fromUtf16(relSurname);
    d.person.relFirstName = cp1251::fromUtf16(relFirstName);
    d.person.aboutRelative = aboutRelative;
    QCOMPARE(SaveFileName(d, kToday), expected);
}

void TestSaveFile::fileNameStaysInDirectory_data() {
    QTest::addColumn<std::string>("surname");

    QTest::newRow("parent directory") << std::string("../..");
    QTest::newRow("absolute path") << std::string("/etc/x");
    QTest::newRow("backslash path") << std::string("..\\..\\x");
    // Each of these letters is one byte in cp1251 but two in UTF-8, so 200 of them need 400 bytes.
    // Counted in characters the name would seem to fit, and yet it is beyond the 255 bytes that
    // common Linux file systems allow.
    QTest::newRow("long Cyrillic name") << std::string(200, '\xC6'); // 200 x "Ж"
    QTest::newRow("long Latin name") << std::string(300, 'x');
}

// Names filled from a section text can hold anything; the save still lands in the directory.
void TestSaveFile::fileNameStaysInDirectory() {
    QFETCH(std::string, surname);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    Declaration d;
    d.person.surname = surname;
    d.person.firstName = lit("Иван");
    // Filled on purpose: with an empty patronymic the name would fall back to deklaris.dkl and the
    // test would pass by the long or hostile surname. As a slash it is also one more character to
    // replace.
    d.person.patronymic = '/';
    const QString name = SaveFileName(d, kToday);
    // Measured in UTF-8 bytes, as the file system counts. The two checks after it make sure that
    // shortening takes its bytes from the names and leaves the date in front and the extension at
    // the end whole.
    QVERIFY(name.toUtf8().size() <= 255);
    QVERIFY(name.startsWith(QLatin1String("2024_03_07_")));
    QVERIFY(name.endsWith(QLatin1String(".dkl")));

    QString error;
    QCOMPARE(SaveDeclaration(d, name, &error), SaveResult::Written);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Exactly one entry, with exactly the name that was asked for: a path separator left in the
    // name would have put the file elsewhere or made the save fail.
    QCOMPARE(dir.entries(), QStringList{name});
    QVERIFY(QFileInfo(dir.path(name)).isFile());
}

// Eight lines, each the section text in upper-case hexadecimal, each ending with CR LF.
void TestSaveFile::fileBytes() {
    const Declaration d = filled();
    const QByteArray bytes = SaveFileBytes(d);
    QVERIFY(bytes.endsWith("\r\n"));
    // The final CR LF is cut off first, since splitting after it would give a ninth, empty line.
    // The eighth line thereby loses its CR as well, which is why the loop excuses the last line
    // from ending with one.
    const QList<QByteArray> lines = bytes.chopped(2).split('\n');
    QCOMPARE(lines.size(), kSectionCount);
    const auto texts = textsOf(d);
    for (int s = 0; s < kSectionCount; ++s) {
        QByteArray line = lines[s];
        QVERIFY(line.endsWith('\r') || s == kSectionCount - 1);
        if (line.endsWith('\r'))
            line.chop(1);
        // The plus sign asks for at least one pair of digits, so this also checks that each
        // section of a filled declaration has some text.
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2})+$"))
                    .match(QString::fromLatin1(line))
                    .hasMatch());
        const std::string& text = texts[static_cast<size_t>(s)];
        QCOMPARE(line, QByteArray::fromStdString(text).toHex().toUpper());
    }
    // For values without line breaks the file is the save text with CR and LF kept.
    QCOMPARE(bytes, EncodeSaveText(BuildDeclarationText(d)));
    // Checks the helper itself, so that the comparison above does not rest on an untested encoder.
    // The length 6 is given because the string holds a zero byte, at which it would otherwise end:
    // A, CR, LF, FF, 00, z become 41, CR, LF, FF007A.
    QCOMPARE(EncodeSaveText(std::string("A\r\n\xFF\x00z", 6)), QByteArray("41\r\nFF007A"));
}

// A CR or LF inside a value (possible from a scanned text or a declaration file) must not
// split a line: the file stays eight lines and reads back whole.
void TestSaveFile::lineBreakInValue() {
    Declaration d = filled();
    d.person.workPlace = lit("Министерство,\r\nсоветник");
    d.income.other.back().kind = "a\nb\rc";
    const QByteArray bytes = SaveFileBytes(d);
    // Eight of each means that the only real breaks are the line ends. One more, left raw from a
    // value, would push the sections after it down a line when decoding, and they would be read as
    // the wrong sections.
    QCOMPARE(bytes.count('\n'), kSectionCount);
    QCOMPARE(bytes.count('\r'), kSectionCount);
    QCOMPARE(DecodeSaveFile(bytes), textsOf(d));
}

// Decoding has no failure: two characters give one byte, a pair with anything but hexadecimal
// digits gives a zero byte, and a single character left at the end is dropped. Whether the result
// makes sense is judged later, when the declaration is filled.
void TestSaveFile::decodeLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<std::string>("expected");

    QTest::newRow("empty") << QByteArray() << std::string();
    QTest::newRow("upper case") << QByteArray("7B5B4142") << std::string("{[AB");
    QTest::newRow("lower case") << QByteArray("7b5b4142ff") << std::string("{[AB\xFF");
    QTest::newRow("mixed case") << QByteArray("fFaA0d0A") << std::string("\xFF\xAA\r\n");
    QTest::newRow("odd last character ignored") << QByteArray("414") << std::string("A");
    QTest::newRow("single character") << QByteArray("F") << std::string();
    // The pairs are 41, G2 and 42. The bad one still takes up its place as a zero byte, so B
    // remains the third byte. The explicit lengths here and below keep the zero bytes in the
    // expected strings.
    QTest::newRow("non-hex pair gives 0") << QByteArray("41G242") << std::string("A\0B", 3);
    // The valid digit of a half-good pair is not used: the result is 0, not 0x40.
    QTest::newRow("half hex pair gives 0") << QByteArray("4g") << std::string("\0", 1);
    // A blank or a sign before a digit is what general number parsers accept, reading 4 here. The
    // decoder has to look at both characters as digits instead.
    QTest::newRow("blank gives 0") << QByteArray(" 4") << std::string("\0", 1);
    QTest::newRow("sign gives 0") << QByteArray("+4") << std::string("\0", 1);
    QTest::newRow("zero byte") << QByteArray("00") << std::string("\0", 1);
}

void TestSaveFile::decodeLine() {
    QFETCH(QByteArray, line);
    QFETCH(std::string, expected);
    QCOMPARE(DecodeSaveLine(line), expected);
}

// Content is split at LF with a CR before it dropped, and the result has eight texts however many
// lines there are. The digits 31 to 38 decode to the characters 1 to 8, so each text names the
// line it came from.
void TestSaveFile::decodeFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected"); // the decoded lines as Latin-1, eight of them

    const QStringList eight = {"1", "2", "3", "4", "5", "6", "7", "8"};
    QTest::newRow("CR LF") << QByteArray("31\r\n32\r\n33\r\n34\r\n35\r\n36\r\n37\r\n38\r\n") << eight;
    QTest::newRow("LF") << QByteArray("31\n32\n33\n34\n35\n36\n37\n38\n") << eight;
    QTest::newRow("last line without break")
        << QByteArray("31\r\n32\r\n33\r\n34\r\n35\r\n36\r\n37\r\n38") << eight;
    QTest::newRow("lines after the eighth ignored")
        << QByteArray("31\r\n32\r\n33\r\n34\r\n35\r\n36\r\n37\r\n38\r\n39\r\n3A\r\n") << eight;
    QTest::newRow("fewer lines give empty texts")
        << QByteArray("31\r\n32\r\n") << QStringList{"1", "2", "", "", "", "", "", ""};
    // A line's number decides its section, so an empty line must not be skipped: the 3 stays in
    // third place instead of moving up to second.
    QTest::newRow("empty lines stay in place")
        << QByteArray("31\r\n\r\n33\r\n") << QStringList{"1", "", "3", "", "", "", "", ""};
    QTest::newRow("empty file") << QByteArray() << QStringList{"", "", "", "", "", "", "", ""};
}

void TestSaveFile::decodeFile() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    const auto texts = DecodeSaveFile(content);
    QStringList got;
    for (const auto& t : texts)
        got << QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
    QCOMPARE(got, expected);
}

void TestSaveFile::roundTrip_data() {
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<bool>("relative");
    QTest::newRow("as written") << false << false;
    QTest::newRow("lower-case digits") << true << false;
    QTest::newRow("relative's declaration") << false << true;
}

// A save file written and read into a new declaration gives the same values, rows and entries.
void TestSaveFile::roundTrip() {
    QFETCH(bool, lowerCase);
    QFETCH(bool, relative);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    Declaration d = filled();
    if (relative) {
        d.person.aboutRelative = true;
        // Taken from the model's own list, so the test holds no copy of the wording.
        d.person.relation = RelationNames().front();
        d.person.relSurname = lit("Петрова");
        d.person.relFirstName = lit("Анна");
        d.person.relPatronymic = lit("Ивановна");
        d.person.relBirthDate = "03.04.1975";
        d.person.relWorkPlace = lit("Школа, учитель");
    }
    QString error;
    // Depends on the case: 2024_03_07_Петров_Иван_Сергеевич.dkl for the declarant,
    // 2024_03_07_Петрова_Анна.dkl for the relative.
    const QString name = SaveFileName(d, kToday);
    QCOMPARE(SaveDeclaration(d, name, &error, dir.dir()), SaveResult::Written);
    QVERIFY(error.isEmpty());
    QCOMPARE(dir.read(name), SaveFileBytes(d));
    // The file holds just digits, CR and LF, so toLower changes nothing but the letters A to F. It
    // stands for a file whose digits were written in the other case, which has to load the same.
    if (lowerCase)
        QVERIFY(dir.write(name, dir.read(name).toLower()));

    Declaration loaded;
    QCOMPARE(LoadDeclaration(loaded, name, &error, dir.dir()), FillResult::Filled);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Compares the two models, while the check below compares their files. Both are needed: a
    // value could be lost in the model without changing the file, or the other way round.
    QCOMPARE(jsonOf(loaded), jsonOf(d));
    // Written again, the loaded declaration gives the same file.
    QCOMPARE(SaveFileBytes(loaded), SaveFileBytes(d));
}

// Without a directory, files are named relative to the current directory.
void TestSaveFile::savesInCurrentDirectory() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const Declaration d = filled();
    QString error;
    QCOMPARE(SaveDeclaration(d, QString::fromLatin1(kDefaultSaveFileName), &error), SaveResult::Written);
    // The entry shows two things at once: what kDefaultSaveFileName spells, and that the file
    // landed in the current directory with nothing beside it.
    QCOMPARE(dir.entries(), QStringList{"deklaris.dkl"});
    Declaration loaded;
    QCOMPARE(LoadDeclaration(loaded, QStringLiteral("deklaris.dkl"), &error), FillResult::Filled);
    QCOMPARE(jsonOf(loaded), jsonOf(d));
    QVERIFY(error.isEmpty());
}

void TestSaveFile::disabledAutoSave_data() {
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("no file yet") << false;
    QTest::newRow("old file") << true;
}

// With "Запретить автоматическое сохранение" ticked nothing is written.
void TestSaveFile::disabledAutoSave() {
    QFETCH(bool, oldFile);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    if (oldFile)
        QVERIFY(dir.write("deklaris.dkl", "old content"));
    Declaration d = filled();
    d.disableAutoSave = true;
    QString error;
    // Three ways in, all stopped by the switch: a name not yet on disk, the name of a file that
    // may exist, and a sink that is handed over ready.
    QCOMPARE(SaveDeclaration(d, SaveFileName(d, kToday), &error), SaveResult::Skipped);
    QCOMPARE(SaveDeclaration(d, QStringLiteral("deklaris.dkl"), &error), SaveResult::Skipped);
    // This sink has no room for even one byte. Skipped instead of Failed therefore shows that the
    // switch is asked before anything is written.
    FailingSaveFile sink(dir.path("deklaris.dkl"), 0);
    QCOMPARE(SaveDeclaration(d, sink, &error), SaveResult::Skipped);
    QVERIFY(error.isEmpty());
    // The whole directory is compared, so a dated file or a leftover temporary one would be
    // noticed as well.
    QCOMPARE(dir.entries(), oldFile ? QStringList{"deklaris.dkl"} : QStringList{});
    if (oldFile)
        QCOMPARE(dir.read("deklaris.dkl"), QByteArray("old content"));
}

void TestSaveFile::writeAllFails() {
    FailDevice device(10);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QString error;
    QVERIFY(!WriteAllBytes(device, QByteArray(100, 'x'), &error));
    QVERIFY(!error.isEmpty());
    // The ten bytes taken before the failure stay on the device: WriteAllBytes reports a short
    // write but does not undo it. Keeping the old file whole is therefore the work of the sink
    // around it, which replaces the file only at the end.
    QCOMPARE(device.data().size(), 10);

    // The boundary case: 100 bytes into room for exactly 100 is a success, not a full device.
    FailDevice roomy(100);
    QVERIFY(roomy.open(QIODevice::WriteOnly));
    QVERIFY(WriteAllBytes(roomy, QByteArray(100, 'x'), &error));
    QCOMPARE(roomy.data(), QByteArray(100, 'x'));
}

void TestSaveFile::failedSaveKeepsOldFile_data() {
    QTest::addColumn<int>("failAfter");
    // Worked out from the declaration that the test saves, so size - 1 stays one byte short when
    // filled() changes.
    const int size = static_cast<int>(SaveFileBytes(filled()).size());
    QTest::newRow("first byte") << 0;
    QTest::newRow("one byte") << 1;
    QTest::newRow("first line") << 300;
    QTest::newRow("all but the last byte") << size - 1;
}

// A save that fails part-way leaves the previous file byte for byte, reports an error and
// leaves no temporary file behind.
void TestSaveFile::failedSaveKeepsOldFile() {
    QFETCH(int, failAfter);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    // One field differs from what is saved next. With equal content, a file wrongly replaced would
    // look the same as one left alone.
    Declaration old = filled();
    old.person.addressee = lit("Прежний отдел кадров");
    const QByteArray oldBytes = SaveFileBytes(old);
    QVERIFY(dir.write("deklaris.dkl", oldBytes));

    QString error;
    FailingSaveFile sink(dir.path("deklaris.dkl"), failAfter);
    QCOMPARE(SaveDeclaration(filled(), sink, &error), SaveResult::Failed);
    QCOMPARE(dir.read("deklaris.dkl"), oldBytes);
    QCOMPARE(dir.entries(), QStringList{"deklaris.dkl"});
    QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл")), qPrintable(error));
    // The system's English text for a full disk, in our words.
    QVERIFY2(error.contains(QStringLiteral("на диске нет места")), qPrintable(error));

    // With room enough the same sink replaces the file.
    FailingSaveFile roomy(dir.path("deklaris.dkl"), oldBytes.size() * 2);
    QCOMPARE(SaveDeclaration(filled(), roomy, &error), SaveResult::Written);
    QCOMPARE(dir.read("deklaris.dkl"), SaveFileBytes(filled()));
}

// A directory that cannot be written to: the save fails with a message, the old file stays.
void TestSaveFile::readOnlyDirectoryKeepsOldFile() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const QByteArray oldBytes = SaveFileBytes(filled());
    QVERIFY(dir.write("deklaris.dkl", oldBytes));
    // Readable but closed to new files. The old file itself could still be written to, but a save
    // that builds its new file beside the old one cannot start.
    openToOthers(dir.dir().path(), 0555);

    // The checks inside return numbers because QCOMPARE and QVERIFY leave their function with a
    // plain return, which a lambda returning int does not allow. Here 1 means that the save did
    // not fail, 2 that the message lacks its opening words or the file name, and 0 that all is
    // well.
    const int failed = withPermissionsApplied([&] {
        Declaration changed = filled();
        changed.person.surname = lit("Сидоров");
        QString error;
        if (SaveDeclaration(changed, QStringLiteral("deklaris.dkl"), &error, dir.dir()) != SaveResult::Failed)
            return 1;
        if (!error.startsWith(QStringLiteral("Не удалось сохранить файл")) || !error.contains("deklaris.dkl"))
            return 2;
        return 0;
    });
    // Put back before the first check, since a failed check leaves the function at once and the
    // directory would stay closed when it has to be removed.
    openToOthers(dir.dir().path(), 0700);
    QCOMPARE(failed, 0);
    QCOMPARE(dir.read("deklaris.dkl"), oldBytes);
    QCOMPARE(dir.entries(), QStringList{"deklaris.dkl"});
}

void TestSaveFile::fullFileSystemKeepsOldFile_data() {
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("size");
    const int saveSize = static_cast<int>(SaveFileBytes(filled()).size());
    // The size also chooses the route in the test: the size of the real save goes through
    // SaveDeclaration, any other through WriteFileAtomically with that many bytes. The last row
    // must therefore not equal the save size.
    QTest::newRow("no room") << 0 << saveSize;
    QTest::newRow("1000 bytes") << 1000 << saveSize;
    QTest::newRow("all but the last byte") << saveSize - 1 << saveSize;
    // Beyond Qt's write buffer the bytes go to the system in one write that comes up short.
    QTest::newRow("large file") << 40000 << 100000;
}

// A full disk under Qt's buffers: the system's write fails (EFBIG here, ENOSPC on a full
// disk) only when Qt flushes its buffer, which QSaveFile::commit did without looking at the
// result. The save fails loudly, leaves the old file byte for byte and no temporary file.
void TestSaveFile::fullFileSystemKeepsOldFile() {
    QFETCH(int, room);
    QFETCH(int, size);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const QByteArray oldBytes = "the previous save file";
    QVERIFY(dir.write("deklaris.dkl", oldBytes));
    const QByteArray bytes = QByteArray(size, 'A');

    QString error;
    // Both start as success. If the call for this row were not made, the checks below, which ask
    // for a failure, would not pass by accident.
    SaveResult saved = SaveResult::Written;
    bool written = true;
    {
        // Held in a block of its own, so the limit ends with the one call under test. The last
        // save of this test needs more room than the limit gives and would fail if it were still
        // in force.
        const FileSizeLimit limit(static_cast<rlim_t>(room));
        if (size == static_cast<int>(SaveFileBytes(filled()).size()))
            saved = SaveDeclaration(filled(), QStringLiteral("deklaris.dkl"), &error, dir.dir());
        else
            written = WriteFileAtomically(dir.path("deklaris.dkl"), bytes, &error);
    }
    QCOMPARE(dir.read("deklaris.dkl"), oldBytes);
    QCOMPARE(dir.entries(), QStringList{"deklaris.dkl"});
    if (size == static_cast<int>(SaveFileBytes(filled()).size())) {
        QCOMPARE(saved, SaveResult::Failed);
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл")), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("deklaris.dkl")), qPrintable(error));
        QVERIFY2(error.contains(SystemErrorText(EFBIG)), qPrintable(error));
    } else {
        QVERIFY(!written);
        // The lower function returns the system's reason alone. The opening sentence and the file
        // name checked in the other branch are added by SaveDeclaration.
        QCOMPARE(error, SystemErrorText(EFBIG));
    }

    // With room enough the same save replaces the file.
    QCOMPARE(SaveDeclaration(filled(), QStringLiteral("deklaris.dkl"), &error, dir.dir()),
             SaveResult::Written);
    QCOMPARE(dir.read("deklaris.dkl"), SaveFileBytes(filled()));
}

// A file written with permissions has no more than them from its creation on, whatever the
// umask, and exactly them once written.
void TestSaveFile::permissionsFromTheStart() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    // With an umask of 0 nothing is masked out, so the mode found below is the one the code asked
    // for and not one that the umask happened to narrow. The results are kept in variables and
    // checked later, because a failed check would leave the function with the umask still changed.
    const mode_t oldMask = umask(0);
    QSaveFile file(dir.path("private.key"));
    QString error;
    const bool opened = OpenAtomicFile(file, &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    struct stat st {};
    // Asks the open handle, before any content is written and before the file has its final name.
    // This is the moment when wider permissions would let others open it.
    const bool statted = opened && fstat(file.handle(), &st) == 0;
    // The umask can only be read by setting it. Setting 0 again returns the present value without
    // changing it if OpenAtomicFile has left it as it was.
    const mode_t maskDuring = umask(0);
    const bool committed = opened && CommitAtomicFile(file, "secret", &error);
    umask(oldMask);
    QVERIFY2(opened && statted && committed, qPrintable(error));
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
    QCOMPARE(maskDuring, mode_t(0)); // the umask is the caller's again
    struct stat written {};
    // Looked up by name this time: the file that now stands under the final name must have kept
    // the mode. The mask 0777 drops the file type bits, which st_mode holds as well.
    QCOMPARE(stat(QFile::encodeName(dir.path("private.key")).constData(), &written), 0);
    QCOMPARE(written.st_mode & 0777, mode_t(0600));
}

// The rows the table's add rule refuses (an opening date before 1950 or unreadable, a row with
// an empty cell), entries with an empty field and other incomes without an amount: saved and
// loaded again, every one of them is there, in place, and the file written again is the same.
void TestSaveFile::refusedRowsSurviveSaveAndLoad() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    Declaration d = filled();
    // Of these rows the first three break the rule in turn: the last day before 1950, a date mask
    // left blank, an empty cell. The fourth is a good one, placed last so that a dropped row would
    // show up as a shift.
    d.table(TableSection::S3)
        .setRows({{lit("Сбербанк"), "40817810000000000001", "31.12.1949", lit("текущий"), "1"},
                  {lit("ВТБ"), "40817810000000000002", "  .  .    ", lit("вклад"), "2"},
                  {lit("Альфа"), "40817810000000000003", "01.01.2001", lit("вклад"), ""},
                  {lit("Открытие"), "40817810000000000004", "01.01.2002", lit("вклад"), "4"}});
    d.table(TableSection::S41)
        .setRows({{lit("ООО"), "", "10", "50", lit("устав")}, {"a", "b", "c", "d", "e"}});
    // Assigning replaces the row that filled() put in. The entry without an amount comes first, so
    // losing it would move the other to index 0 and the checks below would see it.
    d.income.other = {{lit("Аренда"), ""}, {lit("Пенсия"), "3000"}};
    d.realEstate.setStores({{{lit("Участок"), "", lit("Тверь"), "600"}, {lit("Второй"), "o", "l", "1"}}});
    QString error;
    QCOMPARE(SaveDeclaration(d, QStringLiteral("deklaris.dkl"), &error, dir.dir()), SaveResult::Written);
    Declaration loaded;
    QCOMPARE(LoadDeclaration(loaded, QStringLiteral("deklaris.dkl"), &error, dir.dir()), FillResult::Filled);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (TableSection t : {TableSection::S3, TableSection::S41})
        QCOMPARE(loaded.table(t).rows(), d.table(t).rows());
    QCOMPARE(loaded.income.other.size(), size_t(2));
    QCOMPARE(loaded.income.other[0].amount, std::string());
    QCOMPARE(loaded.income.other[1].kind, lit("Пенсия"));
    QCOMPARE(loaded.realEstate.store(0).entries(), d.realEstate.store(0).entries());
    // The entry with the empty field must also appear in the rows, not just in the store it is
    // kept in.
    QCOMPARE(loaded.realEstate.rows().size(), size_t(2));
    QCOMPARE(SaveFileBytes(loaded), SaveFileBytes(d));
}

void TestSaveFile::loadFailure_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("directory") << "directory";
    QTest::newRow("unreadable file") << "unreadable";
}

// A load file that cannot be opened or read: a clear error, and the declaration unchanged.
void TestSaveFile::loadFailure() {
    QFETCH(QString, what);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("x.dkl");
    // The missing file needs no preparation: the name is simply left unused.
    if (what == QLatin1String("directory")) {
        QVERIFY(dir.dir().mkdir(name));
    } else if (what == QLatin1String("unreadable")) {
        QVERIFY(dir.write(name, SaveFileBytes(filled())));
        // Write permission alone: the file exists and can be found, but opening it for reading
        // fails. The directory is then opened to others, so that the refusal comes from the file
        // and not from the path to it.
        QVERIFY(QFile::setPermissions(dir.path(name), QFileDevice::WriteOwner));
        openToOthers(dir.dir().path(), 0755);
    }
    const int failed = withPermissionsApplied([&] {
        Declaration d = filled();
        // Taken from a filled declaration, so a load that cleared the fields before opening the
        // file would be noticed.
        const QByteArray before = jsonOf(d);
        QString error;
        // A file that cannot be opened has to give a result that tests as false. Content that was
        // read but refused is reported differently, as damagedContent shows.
        if (LoadDeclaration(d, name, &error, dir.dir()))
            return 1;
        if (jsonOf(d) != before)
            return 2;
        if (!error.startsWith(QStringLiteral("Не удалось открыть файл")) || !error.contains(name))
            return 3;
        return 0;
    });
    QCOMPARE(failed, 0);
}

// Content that is no save file: the filler's own rules decide, and nothing changes.
void TestSaveFile::damagedContent() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QVERIFY(dir.write("empty.dkl", QByteArray()));
    QVERIFY(dir.write("text.dkl", "This is not a save file\r\n"));
    // Decoding refuses neither file. The empty one gives eight empty texts; the sentence has 23
    // characters, so eleven pairs, none of them two digits, become eleven zero bytes and the last
    // character is dropped. The refusal has to come from the step that fills the declaration.
    for (const char* name : {"empty.dkl", "text.dkl"}) {
        Declaration d;
        const QByteArray before = jsonOf(d);
        QString error;
        QCOMPARE(LoadDeclaration(d, QString::fromLatin1(name), &error), FillResult::IntegrityBroken);
        QCOMPARE(jsonOf(d), before);
        QCOMPARE(error, QString::fromUtf8(kIntegrityMessage));
    }
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The .moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSaveFile)
#include "TestSaveFile.moc"
