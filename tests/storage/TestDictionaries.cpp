// The embedded items, their extraction with its messages, and the two dictionaries: their
// lines, their records, their lookups and the delivered files.

#include "model/Cp1251.h"
#include "resources/EmbeddedResources.h"
#include "storage/Dictionaries.h"
#include "storage/EmbeddedFiles.h"
#include "tests/model/RecordingDialogs.h"
#include "tests/storage/FailDevice.h"
#include "tests/storage/TestDirectory.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <cstring>

using cp1251::lit;
using Fields = std::vector<std::string>;

// Checks the dictionary code at three levels: extraction of embedded items to disk, parsing of
// lines fed straight to setContent, and LoadDictionary, which joins the two by choosing between a
// file in the folder and the built-in copy. The slots ending in _data supply rows to the slot of
// the same name. Tests that touch the disk make their own TestDirectory, which also becomes the
// current directory, so calls given no folder land there. The last two tests check the delivered
// data itself, line by line, before looking records up. Registering std::string and Fields as
// metatypes is what lets them be columns of test rows.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Fields)

namespace {

// Reads the item through Qt's resource path and not through ExtractEmbeddedFile, so a test
// comparing the two has an independent reference. An item that cannot be opened gives an empty
// array, so extract() checks for that before comparing.
QByteArray embedded(const char* item) {
    ensureEmbeddedResources();
    QFile f(QStringLiteral(":/") + QLatin1String(item));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Uses the same lit() as the expected values, so file content and expected names are in one
// encoding.
QByteArray bytes(const char* utf8) {
    return QByteArray::fromStdString(lit(utf8));
}

// The control key of a correspondent account (Bank of Russia rules): "0", the fifth and
// sixth digits of the BIK and the 20 digits of the account, weighted 7, 1, 3, ..., sum to a
// multiple of 10.
bool correspondentKeyValid(const std::string& bik, const std::string& account) {
    // Needs a BIK of at least six digits and an account of digits only; deliveredBanks matches
    // both against patterns first. For BIK 044525225 and account 30101810400000000225 the string
    // is "0", "25" and the account, 23 digits; the last digits of the products sum to 40, so the
    // key holds.
    const std::string digits = std::string(1, '0').append(bik, 4, 2).append(account);
    static const int weights[3] = {7, 1, 3};
    int sum = 0;
    // Keeping only the last digit of each product leaves the final remainder unchanged: 5 * 3 = 15
    // adds 5.
    for (size_t i = 0; i < digits.size(); ++i)
        sum += ((digits[i] - '0') * weights[i % 3]) % 10;
    return sum % 10 == 0;
}

// Splits at LF alone and leaves the CR on each line, so callers can check that it is there.
// "a\r\nb\r\n" gives "a\r" and "b\r".
QList<QByteArray> crlfLines(const QByteArray& content) {
    QList<QByteArray> lines = content.split('\n');
    // The piece after the final LF is empty and is no line. Only that one is dropped: blank lines
    // further up stay in the list and count.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Qt Test finds the tests as private slots and runs them in the order declared, so a new test must
// be declared here to run at all. The class has no fields: nothing passes from one test to the
// next.
class TestDictionaries : public QObject {
    Q_OBJECT

private slots:
    void extract_data();
    void extract();
    void extractUnknownItem();
    void extractCannotCreate_data();
    void extractCannotCreate();
    void extractWriteFails();

    void split_data();
    void split();
    void currencyLine_data();
    void currencyLine();
    void bankLine_data();
    void bankLine();
    void fileLines();
    void firstMatchWins();
    void manyRecords();

    void loadWritesMissingFile_data();
    void loadWritesMissingFile();
    void loadUsesExistingFile();
    void loadUnreadableFile();
    void loadWhenExtractionFails();

    void deliveredCurrencies();
    void deliveredBanks();
};

void TestDictionaries::extract_data() {
    // Column names and types must match the QFETCH calls in the test. A plain character literal in
    // a row is stored as a QString, which is why these columns are QString.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::newRow("public key") << "PK1"
                                << "public.key";
    QTest::newRow("bank directory") << "BIK"
                                    << "bik.csv";
    QTest::newRow("currency classifier") << "OKV"
                                         << "okv.csv";
}

// The item is written whole, replacing a file of that name.
void TestDictionaries::extract() {
    QFETCH(QString, item);
    QFETCH(QString, file);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const QByteArray content = embedded(item.toLatin1().constData());
    QVERIFY(!content.isEmpty());
    if (item == QLatin1String("PK1"))
        QCOMPARE(content.size(), 148);

    QString error;
    // With no folder given the file goes to the current directory, which TestDirectory has set;
    // the second call below names the same folder explicitly. Both must give the same bytes.
    QCOMPARE(ExtractEmbeddedFile(file, item, &error), 0);
    QCOMPARE(dir.read(file), content);
    QVERIFY(dir.write(file, "a much longer old file that must go entirely, every byte of it ... ... ..."));
    QCOMPARE(ExtractEmbeddedFile(file, item, &error, dir.dir()), 0);
    QCOMPARE(dir.read(file), content);
    QVERIFY(error.isEmpty());
    // entries() lists hidden files too, so this also shows that no temporary file is left after a
    // successful write.
    QCOMPARE(dir.entries(), QStringList{file});
}

void TestDictionaries::extractUnknownItem() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QString error;
    // The message names the item asked for, not the target file, and the failure comes before
    // anything is created in the folder.
    QCOMPARE(ExtractEmbeddedFile("Pack.dll", "PACK", &error), -1);
    QCOMPARE(error, QStringLiteral("В файле ресурсов нет файла: PACK код ошибки:") + SystemErrorText(ENOENT));
    QCOMPARE(ExtractEmbeddedFile("x.bin", "", &error), -1);
    QCOMPARE(error, QStringLiteral("В файле ресурсов нет файла:  код ошибки:") + SystemErrorText(ENOENT));
    QCOMPARE(dir.entries(), QStringList{});
}

void TestDictionaries::extractCannotCreate_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("code");
    // The code is the errno value whose text must end the message: ENOENT when the folder does not
    // exist, EACCES when it exists but may not be written to.
    QTest::newRow("missing directory") << "missing" << ENOENT;
    QTest::newRow("read-only directory") << "read-only" << EACCES;
}

void TestDictionaries::extractCannotCreate() {
    QFETCH(QString, where);
    QFETCH(int, code);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QDir target = dir.dir();
    const bool missing = where == QLatin1String("missing");
    if (missing)
        target = QDir(dir.path("missing"));
    // Under root the check runs as another account, which the default mode 0700 would keep out.
    // Mode 0755 lets it in, so the missing subfolder is reported as missing and not as forbidden;
    // 0555 lets it in but refuses new files.
    openToOthers(dir.dir().path(), missing ? 0755 : 0555);
    // The check may run in a forked child, where a failed QCOMPARE would not reach this process.
    // It therefore returns a number: 1 for a wrong result, 2 for a wrong message, and -1 comes
    // from the helper when the child could not run it.
    const int failed = withPermissionsApplied([&] {
        QString error;
        if (ExtractEmbeddedFile("bik.csv", "BIK", &error, target) != -1)
            return 1;
        const QString expected =
            QStringLiteral(
                "Не смогли создать файл bik.csv, обратитесь к системному администратору,  код ошибки:") +
            SystemErrorText(code);
        if (error != expected) {
            qWarning("%s", qPrintable(error));
            return 2;
        }
        return 0;
    });
    // Write permission comes back before the comparison, because a failing QCOMPARE leaves the
    // function at once and the temporary directory could then not be cleaned up.
    openToOthers(dir.dir().path(), 0700);
    QCOMPARE(failed, 0);
    QCOMPARE(dir.entries(), QStringList{});
}

// A write that fails part-way, as on a full disk, is shown as well; the old file stays and no
// temporary file is left behind.
void TestDictionaries::extractWriteFails() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QVERIFY(dir.write("bik.csv", "old content"));
    QString error;
    FailingSaveFile sink(dir.path("bik.csv"), 100);
    // This overload takes the open target instead of a file name, which lets the test supply one
    // that fails. The message still gives only the bare name bik.csv, not the full path.
    QCOMPARE(ExtractEmbeddedFile(sink, "BIK", &error), -1);
    QCOMPARE(error,
             QStringLiteral("Не смогли записать файл bik.csv, обратитесь к системному администратору,  код "
                            "ошибки:на диске нет места"));
    QCOMPARE(dir.read("bik.csv"), QByteArray("old content"));
    QCOMPARE(dir.entries(), QStringList{"bik.csv"});
}

void TestDictionaries::split_data() {
    QTest::addColumn<std::string>("line");
    QTest::addColumn<Fields>("fields");
    // A line with n separators has n + 1 fields: "a;;b;" has three and gives four, the last one
    // empty. An empty line is thus one empty field, not none.
    QTest::newRow("empty") << std::string() << Fields{""};
    QTest::newRow("one field") << std::string("abc") << Fields{"abc"};
    QTest::newRow("two fields") << std::string("a;b") << Fields{"a", "b"};
    QTest::newRow("lone separator") << std::string(";") << Fields{"", ""};
    QTest::newRow("empty inside and at the end") << std::string("a;;b;") << Fields{"a", "", "b", ""};
    QTest::newRow("leading separator") << std::string(";a") << Fields{"", "a"};
    QTest::newRow("blanks kept") << std::string(" a ; b ") << Fields{" a ", " b "};
}

void TestDictionaries::split() {
    QFETCH(std::string, line);
    QFETCH(Fields, fields);
    QCOMPARE(SplitSemicolonFields(line), fields);
}

void TestDictionaries::currencyLine_data() {
    QTest::addColumn<std::string>("line");
    QTest::addColumn<bool>("record");
    QTest::addColumn<std::string>("code");
    QTest::addColumn<int>("number");
    QTest::addColumn<std::string>("name");

    // A record needs at least three fields, and the third may be empty: "RUB;643;" counts,
    // "EUR;978" does not. Fields after the third are ignored.
    QTest::newRow("four fields") << lit("EUR;978;Евро;") << true << std::string("EUR") << 978 << lit("Евро");
    QTest::newRow("three fields") << lit("EUR;978;Евро") << true << std::string("EUR") << 978 << lit("Евро");
    // The number is read as decimal despite its leading zero: "036" is 36, not the octal 30.
    QTest::newRow("leading zeros") << lit("AUD;036;Австралийский доллар;") << true << std::string("AUD") << 36
                                   << lit("Австралийский доллар");
    QTest::newRow("empty numeric code")
        << lit("XXX;;Без кода;") << true << std::string("XXX") << 0 << lit("Без кода");
    // The whole field must be a number: "9x" gives 0, not 9, the same as an empty field. The
    // record is kept either way.
    QTest::newRow("numeric code not a number")
        << lit("ABC;9x;Имя;") << true << std::string("ABC") << 0 << lit("Имя");
    QTest::newRow("more fields") << lit("USD;840;Доллар США;x;y") << true << std::string("USD") << 840
                                 << lit("Доллар США");
    QTest::newRow("empty name") << std::string("RUB;643;") << true << std::string("RUB") << 643
                                << std::string();
    QTest::newRow("two fields") << std::string("EUR;978") << false << std::string() << 0 << std::string();
    QTest::newRow("one field") << std::string("EUR") << false << std::string() << 0 << std::string();
}

void TestDictionaries::currencyLine() {
    QFETCH(std::string, line);
    QFETCH(bool, record);
    QFETCH(std::string, code);
    QFETCH(int, number);
    QFETCH(std::string, name);
    Dictionaries dict;
    // The line end is added here so that rows whose last field is the name, such as
    // "EUR;978;Евро", also show that no CR stays on it.
    dict.setContent(DictionaryKind::Currencies, QByteArray::fromStdString(line + "\r\n"));
    QCOMPARE(dict.currencies().size(), size_t(record ? 1 : 0));
    // Without a record there is no element 0 to look at; the remaining columns of such rows are
    // only fillers.
    if (!record)
        return;
    QCOMPARE(dict.currencies()[0].code, code);
    QCOMPARE(dict.currencies()[0].number, number);
    QCOMPARE(dict.currencies()[0].name, name);
    QCOMPARE(dict.FindCurrencyByCode(number), name);
}

void TestDictionaries::bankLine_data() {
    QTest::addColumn<std::string>("line");
    QTest::addColumn<bool>("record");
    QTest::addColumn<std::string>("address");

    // The address is built from the fourth to seventh fields as "region, kind. settlement,
    // street". The third field and those after the seventh do not appear in it.
    QTest::newRow("nine fields") << lit("044525225;ПАО СБЕРБАНК;117312;Москва;г;Москва;ул. Вавилова, д. 19;;"
                                        "30101810400000000225")
                                 << true << lit("Москва, г. Москва, ул. Вавилова, д. 19");
    QTest::newRow("more than nine") << lit("1;Банк;2;Обл;пгт;Поселок;ул. Мира, 1;3;4;5;6") << true
                                    << lit("Обл, пгт. Поселок, ул. Мира, 1");
    // Separators stay even when the parts around them are empty, hence the result ", . , ул.
    // Ленина, 5".
    QTest::newRow("empty region, kind and settlement")
        << lit("1;Банк;;;;;ул. Ленина, 5;;") << true << lit(", . , ул. Ленина, 5");
    QTest::newRow("seven fields") << lit("1;Банк;2;Обл;г;Город;ул. Мира") << true
                                  << lit("Обл, г. Город, ул. Мира");
    // Six fields are the least that make a record. With no seventh field its comma is left out
    // too, so the address ends at the settlement.
    QTest::newRow("six fields: no street") << lit("1;Банк;2;Обл;г;Город") << true << lit("Обл, г. Город");
    QTest::newRow("five fields") << lit("1;Банк;2;Обл;г") << false << std::string();
    QTest::newRow("two fields") << lit("1;Банк") << false << std::string();
}

void TestDictionaries::bankLine() {
    QFETCH(std::string, line);
    QFETCH(bool, record);
    QFETCH(std::string, address);
    Dictionaries dict;
    // No line end is added, so each row is also a last line without one.
    dict.setContent(DictionaryKind::Banks, QByteArray::fromStdString(line));
    QCOMPARE(dict.banks().size(), size_t(record ? 1 : 0));
    if (!record)
        return;
    const BIKList& bank = dict.banks()[0];
    QCOMPARE(bank.address, address);
    QCOMPARE(dict.FindBankByBik(bank.bik), bank.name + ", " + address);
}

// Line ends CR LF or LF, a last line without one, empty lines and short lines skipped.
void TestDictionaries::fileLines() {
    Dictionaries dict;
    // Of the lines here "short;line" and ";" have two fields and are skipped along with the empty
    // ones. AUD, AZN (ended by LF alone) and EUR (no line end) remain, which makes three.
    dict.setContent(
        DictionaryKind::Currencies,
        bytes("\r\nAUD;036;Австралийский доллар;\r\n\r\nshort;line\r\nAZN;944;Азербайджанский манат\n"
              "\n;\r\nEUR;978;Евро;"));
    QCOMPARE(dict.currencies().size(), size_t(3));
    QCOMPARE(dict.currencies()[0].code, std::string("AUD"));
    QCOMPARE(dict.currencies()[1].name, lit("Азербайджанский манат"));
    QCOMPARE(dict.currencies()[2].name, lit("Евро"));
    // Loading again starts from an empty list.
    dict.setContent(DictionaryKind::Currencies, "USD;840;x;\r\n");
    QCOMPARE(dict.currencies().size(), size_t(1));
    // 978 was in the first content, so an empty answer shows that lookups forget the old records
    // as well as the list.
    QCOMPARE(dict.FindCurrencyByCode(978), std::string());
}

// With several records of one key, lookups give the first in file order.
void TestDictionaries::firstMatchWins() {
    Dictionaries dict;
    dict.setContent(DictionaryKind::Currencies,
                    bytes("AAA;;Первая без кода;\r\nEUR;978;Евро;\r\nBBB;;Вторая без кода;\r\n"
                          "XEU;978;Экю;\r\nCCC;abc;Третья;\r\n"));
    // An empty number and "abc" both become 0, so AAA, BBB and CCC share that key and AAA, the
    // first, is returned. Looking up 0 is therefore an ordinary lookup, not a "not found" case.
    QCOMPARE(dict.FindCurrencyByCode(0), lit("Первая без кода"));
    QCOMPARE(dict.FindCurrencyByCode(978), lit("Евро"));
    QCOMPARE(dict.FindCurrencyByCode(840), std::string());
    QCOMPARE(dict.FindCurrencyByCode(-1), std::string());

    dict.setContent(DictionaryKind::Banks,
                    bytes("044525225;Первый;1;Р;г;Н;А;;\r\n044525225;Второй;1;Р;г;Н;Б;;\r\n"
                          "044525226;Третий;1;Р;г;Н;В;;\r\n"));
    QCOMPARE(dict.FindBankByBik("044525225"), lit("Первый, Р, г. Н, А"));
    QCOMPARE(dict.FindBankByBik("044525226"), lit("Третий, Р, г. Н, В"));
    // The BIK must match exactly.
    QCOMPARE(dict.FindBankByBik("04452522"), std::string());
    // A trailing blank is not trimmed from the key, and a shorter prefix does not match either.
    QCOMPARE(dict.FindBankByBik("044525225 "), std::string());
    QCOMPARE(dict.FindBankByBik(""), std::string());
}

// A directory of many thousands of banks: every one is found, by its own BIK.
void TestDictionaries::manyRecords() {
    QByteArray content;
    constexpr int count = 50000;
    // Starting at 100000000 keeps each key at nine digits without padding, up to 100049999.
    for (int i = 0; i < count; ++i)
        content += QByteArray::number(100000000 + i) + ";Bank " + QByteArray::number(i) + ";1;R;g;S;A;;\r\n";
    Dictionaries dict;
    dict.setContent(DictionaryKind::Banks, content);
    QCOMPARE(dict.banks().size(), size_t(count));
    // Looks up every seventh record, 7143 in all, the last being number 49994. The lookup after
    // the loop asks for the first BIK past the end.
    for (int i = 0; i < count; i += 7)
        QCOMPARE(dict.FindBankByBik(std::to_string(100000000 + i)),
                 "Bank " + std::to_string(i) + ", R, g. S, A");
    QCOMPARE(dict.FindBankByBik(std::to_string(100000000 + count)), std::string());
}

void TestDictionaries::loadWritesMissingFile_data() {
    QTest::addColumn<DictionaryKind>("which");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("item");
    QTest::newRow("bank directory") << DictionaryKind::Banks << "bik.csv" << QByteArray("BIK");
    QTest::newRow("currency classifier") << DictionaryKind::Currencies << "okv.csv" << QByteArray("OKV");
}

// A missing dictionary file is written from the embedded item; deleting it makes the next
// load write it again.
void TestDictionaries::loadWritesMissingFile() {
    QFETCH(DictionaryKind, which);
    QFETCH(QString, file);
    QFETCH(QByteArray, item);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const QByteArray content = embedded(item.constData());
    QString error;
    // Each round uses a new Dictionaries and ends by deleting the file, so the second round again
    // starts with nothing in the folder or in memory.
    for (int round = 0; round < 2; ++round) {
        Dictionaries dict;
        QVERIFY(dict.LoadDictionary(which, &error));
        QCOMPARE(dir.entries(), QStringList{file});
        QCOMPARE(dir.read(file), content);
        // The record count can equal the line count only because the delivered items have no blank
        // or short lines; the delivered* tests check their fields.
        const size_t size = which == DictionaryKind::Banks ? dict.banks().size() : dict.currencies().size();
        QCOMPARE(size, size_t(crlfLines(content).size()));
        QVERIFY(QFile::remove(dir.path(file)));
    }
    QVERIFY(error.isEmpty());
}

// A file placed in the directory replaces the embedded dictionary and is left as it is.
void TestDictionaries::loadUsesExistingFile() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    const QByteArray mine = bytes("000000001;Мой банк;1;Обл;г;Город;ул. Новая, 1;;\r\n");
    QVERIFY(dir.write("bik.csv", mine));
    // An empty file still counts as present: it loads without error as a dictionary of no records
    // and is not replaced by the built-in copy.
    QVERIFY(dir.write("okv.csv", ""));
    QString error;
    Dictionaries dict;
    QVERIFY(dict.LoadDictionary(DictionaryKind::Currencies, &error, dir.dir()));
    QVERIFY(dict.LoadDictionary(DictionaryKind::Banks, &error, dir.dir()));
    QVERIFY(error.isEmpty());
    QVERIFY(dict.currencies().empty());
    QCOMPARE(dict.banks().size(), size_t(1));
    QCOMPARE(dict.FindBankByBik("000000001"), lit("Мой банк, Обл, г. Город, ул. Новая, 1"));
    // This BIK is in the delivered directory, so its absence shows that the file replaces the
    // built-in records and is not merged with them.
    QCOMPARE(dict.FindBankByBik("044525225"), std::string());
    QCOMPARE(dir.read("bik.csv"), mine);
    QCOMPARE(dir.read("okv.csv"), QByteArray());
}

// A dictionary file that exists but cannot be read: an error, an empty list, the file kept.
// A folder under the name is no dictionary file at all: the built-in copy stands in.
void TestDictionaries::loadUnreadableFile() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QVERIFY(dir.dir().mkdir("okv.csv"));
    QVERIFY(dir.write("bik.csv", embedded("BIK")));
    // Leaves no read permission for anyone, so opening fails for the owner and for the child
    // account used under root.
    QVERIFY(QFile::setPermissions(dir.path("bik.csv"), QFileDevice::WriteOwner));
    openToOthers(dir.dir().path(), 0755);
    const int failed = withPermissionsApplied([&] {
        QString currencyError;
        QString bankError;
        Dictionaries dict;
        // The two cases differ: a folder under the name still loads, from the built-in copy, while
        // an unreadable file fails. Each has its own error string because the first writes a
        // message too.
        if (!dict.LoadDictionary(DictionaryKind::Currencies, &currencyError, dir.dir()) ||
            dict.LoadDictionary(DictionaryKind::Banks, &bankError, dir.dir()))
            return 1;
        if (dict.currencies().size() != static_cast<size_t>(crlfLines(embedded("OKV")).size()) ||
            !dict.banks().empty())
            return 2;
        // A load that returns true can still set the error text, here as a notice, so callers must
        // judge success by the return value.
        if (currencyError != QStringLiteral("Файл okv.csv не использован: это папка, а не файл. Вместо него "
                                            "используется встроенный справочник.") ||
            bankError != QStringLiteral("Не удалось прочитать файл bik.csv: нет прав доступа"))
            return 3;
        return 0;
    });
    QCOMPARE(failed, 0);
    QVERIFY(QFileInfo(dir.path("okv.csv")).isDir());
}

void TestDictionaries::loadWhenExtractionFails() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QString error;
    Dictionaries dict;
    // One bank is loaded first, so the empty list below shows that a failed load clears the old
    // records.
    dict.setContent(DictionaryKind::Banks, "1;a;2;r;k;s;t;;\r\n");
    QVERIFY(!dict.LoadDictionary(DictionaryKind::Banks, &error, QDir(dir.path("missing"))));
    QVERIFY(dict.banks().empty());
    QVERIFY(error.startsWith(QStringLiteral("Не смогли создать файл bik.csv")));
}

// The delivered classifier: code page 1251, CR LF, every line a currency with a unique
// three-letter code and a unique three-digit number.
void TestDictionaries::deliveredCurrencies() {
    const QByteArray content = embedded("OKV");
    QVERIFY(content.endsWith("\r\n"));
    const QList<QByteArray> lines = crlfLines(content);
    QVERIFY(lines.size() > 150);
    QSet<QByteArray> codes;
    QSet<int> numbers;
    const QRegularExpression code(QStringLiteral("^[A-Z]{3}$"));
    for (const QByteArray& line : lines) {
        QVERIFY2(line.endsWith('\r'), line.constData());
        // The CR was checked just above, so cutting one character removes exactly that. The
        // trailing ";" of each line gives the empty fourth field tested below.
        const Fields f = SplitSemicolonFields(line.chopped(1).toStdString());
        QCOMPARE(f.size(), size_t(4));
        QVERIFY(f[3].empty());
        QVERIFY2(code.match(QString::fromStdString(f[0])).hasMatch(), line.constData());
        // toInt() gives 0 for text that is no number, so the test for a positive value rejects
        // that as well as "000".
        QVERIFY(f[1].size() == 3 && QByteArray::fromStdString(f[1]).toInt() > 0);
        QVERIFY(!f[2].empty());
        // U+FFFD is the Unicode replacement character; finding it would mean that a byte of the
        // name did not decode.
        QVERIFY(!cp1251::decode(f[2]).contains(QChar(0xFFFD)));
        QVERIFY2(!codes.contains(QByteArray::fromStdString(f[0])), f[0].c_str());
        codes.insert(QByteArray::fromStdString(f[0]));
        numbers.insert(QByteArray::fromStdString(f[1]).toInt());
    }
    // Codes are checked for repeats in the loop, numbers only here: a repeated number would leave
    // this set smaller than the set of codes.
    QCOMPARE(numbers.size(), codes.size());

    Dictionaries dict;
    dict.setContent(DictionaryKind::Currencies, content);
    QCOMPARE(dict.FindCurrencyByCode(643), lit("Российский рубль"));
    QCOMPARE(dict.FindCurrencyByCode(810), std::string()); // the rouble before 1998 is gone
    QCOMPARE(dict.FindCurrencyByCode(840), lit("Доллар США"));
    QCOMPARE(dict.FindCurrencyByCode(978), lit("Евро"));
    QCOMPARE(dict.FindCurrencyByCode(826), lit("Фунт стерлингов"));
    QCOMPARE(dict.FindCurrencyByCode(156), lit("Юань"));
    QCOMPARE(dict.FindCurrencyByCode(36), lit("Австралийский доллар"));
}

// The delivered directory: code page 1251, CR LF, nine fields a record, unique nine-digit
// BIKs, and correspondent accounts whose control key holds.
void TestDictionaries::deliveredBanks() {
    const QByteArray content = embedded("BIK");
    QVERIFY(content.endsWith("\r\n"));
    const QList<QByteArray> lines = crlfLines(content);
    QVERIFY(lines.size() >= 40);
    QSet<QByteArray> biks;
    const QRegularExpression nineDigits(QStringLiteral("^\\d{9}$"));
    const QRegularExpression account(QStringLiteral("^30101810\\d{12}$"));
    for (const QByteArray& line : lines) {
        QVERIFY2(line.endsWith('\r'), line.constData());
        const Fields f = SplitSemicolonFields(line.chopped(1).toStdString());
        QCOMPARE(f.size(), size_t(9));
        QVERIFY2(nineDigits.match(QString::fromStdString(f[0])).hasMatch(), line.constData());
        QVERIFY2(!biks.contains(QByteArray::fromStdString(f[0])), f[0].c_str());
        biks.insert(QByteArray::fromStdString(f[0]));
        // The third field is the one left out here: it may be empty.
        QVERIFY(!f[1].empty() && !f[3].empty() && !f[4].empty() && !f[5].empty() && !f[6].empty());
        QVERIFY(!cp1251::decode(f[1] + f[6]).contains(QChar(0xFFFD)));
        QVERIFY(f[7].empty() || nineDigits.match(QString::fromStdString(f[7])).hasMatch());
        // BIKs ending in 000 or 001 must have no account, so the account checks below are skipped
        // for them.
        if (f[0].substr(6) == "000" || f[0].substr(6) == "001") {
            QVERIFY2(f[8].empty(), f[0].c_str()); // a division of the Bank of Russia
            continue;
        }
        QVERIFY2(account.match(QString::fromStdString(f[8])).hasMatch(), f[0].c_str());
        // The account ends in the last three digits of the BIK, 225 for 044525225. The pattern
        // above has already ensured 20 digits, so substr(17) stays in range and the key check gets
        // digits only.
        QVERIFY2(f[8].substr(17) == f[0].substr(6), f[0].c_str());
        QVERIFY2(correspondentKeyValid(f[0], f[8]), f[0].c_str());
    }

    Dictionaries dict;
    dict.setContent(DictionaryKind::Banks, content);
    // Equal counts mean that the parser skipped none of the delivered lines.
    QCOMPARE(dict.banks().size(), size_t(lines.size()));
    QCOMPARE(dict.FindBankByBik("044525225"), lit("ПАО СБЕРБАНК, Москва, г. Москва, ул. Вавилова, д. 19"));
    for (const char* bik : {"044525187", "044525823", "044525593", "044525111", "044525659", "044525985",
                            "043469743", "044525700", "044525256", "044525545", "044525555", "044525974"})
        QVERIFY2(!dict.FindBankByBik(bik).empty(), bik);
}

QTEST_GUILESS_MAIN(TestDictionaries)
#include "TestDictionaries.moc"
