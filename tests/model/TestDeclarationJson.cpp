// The declaration JSON: what it reads, what it writes and what it refuses.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/DeclarationJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using cp1251::lit;

// Checks both directions of the declaration's JSON: DeclarationFromJson filling a Declaration from
// text and DeclarationToJson writing one out. Texts in a Declaration are code page 1251 bytes, so
// expected values with Cyrillic go through lit, while the JSON side is compared as QString. The
// round-trip tests compare the written JSON or single fields, and the refusal tests look at the
// error text and at what is left in the target. The slots share no state: each one builds its own
// Declaration, and refused runs once for every row of refused_data.
class TestDeclarationJson : public QObject {
    Q_OBJECT

private slots:
    // Parses the written JSON again instead of comparing text, so the order of keys and the
    // indentation are free to change while the structure and the defaults are pinned.
    void newDeclarationShape() {
        const QJsonObject o = QJsonDocument::fromJson(DeclarationToJson(Declaration())).object();
        const QJsonObject person = o["person"].toObject();
        // An unfilled date is the ten-character mask with its two points, not an empty string.
        // Code that looks for a missing date must expect these blanks.
        QCOMPARE(person["birthDate"].toString(), QStringLiteral("  .  .    "));
        QCOMPARE(person["region"].toString(), QStringLiteral("Москва"));
        QCOMPARE(person["subject"].toString(), QStringLiteral("declarant"));
        QCOMPARE(person["position"].toString(), QStringLiteral("candidate"));
        QCOMPARE(person["postType"].toString(), QStringLiteral("federalCivilServant"));
        QCOMPARE(person["relation"].toString(), QStringLiteral("несовершеннолетнего сына"));
        // All six amounts are written even when none is filled. Reading refuses a seventh, see the
        // row "seven amounts".
        QCOMPARE(o["income"].toObject()["amounts"].toArray().size(), 6);
        // Every store shows its initial blank entry, every table its empty row.
        const QJsonArray realEstate = o["realEstate"].toArray();
        QCOMPARE(realEstate.size(), 6);
        QCOMPARE(realEstate[0].toArray().size(), 1);
        // A real estate entry has four fields and a vehicle entry three. The reader holds entries
        // to this width, so a real estate entry of three fields is refused.
        QCOMPARE(realEstate[0].toArray()[0].toArray().size(), 4);
        QCOMPARE(o["vehicles"].toArray().size(), 8);
        QCOMPARE(o["vehicles"].toArray()[7].toArray()[0].toArray().size(), 3);
        const QJsonObject tables = o["tables"].toObject();
        // QJsonObject::keys() returns the keys sorted, so this list does not depend on the order
        // in which the tables are written.
        QCOMPARE(tables.keys(), (QStringList{"3", "4.1", "4.2", "5.1", "5.2"}));
        QCOMPARE(tables["5.2"].toArray()[0].toArray().size(), 5);
        const QJsonObject derived = o["derived"].toObject();
        QCOMPARE(derived["formVariant"].toInt(), 1);
        QCOMPARE(derived["positionTitle"].toString(),
                 QStringLiteral("Федеральный государственный гражданский служащий"));
    }

    void readsEveryValue() {
        const QByteArray json = R"({
          "person": {"surname": "Петров", "firstName": "Иван", "birthDate": "01.02.1970",
                     "subject": "relative", "relation": "супруги", "position": "holder", "postType": "judge",
                     "relative": {"surname": "Петрова", "firstName": "Анна", "workPlace": "Школа"},
                     "fillDate": "01.09.2011"},
          "income": {"amounts": ["100", "", "3"], "other": [{"kind": "Аренда", "amount": "5"}, {"kind": "", "amount": "1"}]},
          "realEstate": [[], [], [["Квартира", "индивидуальная", "Москва", "54,3"], ["", "", "", ""]]],
          "vehicles": [[["ВАЗ 2107", "индивидуальная", "ГИБДД"]]],
          "tables": {"4.2": [["Облигация", "Минфин", "1000", "2", "2000"], ["", "", "", "", ""]]},
          "derived": {"formVariant": 99}
        })";
        // The target starts as a new declaration, which matters below: a key left out of the JSON
        // leads to the default value, not to an error.
        Declaration d;
        QString error;
        QVERIFY2(DeclarationFromJson(json, d, &error), qPrintable(error));
        QCOMPARE(d.person.surname, lit("Петров"));
        QCOMPARE(d.person.patronymic, std::string());
        // The JSON names no region, so the default of a new declaration stands. The patronymic
        // above is missing too, and its default is the empty string.
        QCOMPARE(d.person.region, lit("Москва"));
        QCOMPARE(d.person.relFirstName, lit("Анна"));
        QCOMPARE(d.person.relBirthDate, std::string("  .  .    "));
        // The input claims a form variant of 99 under "derived", yet 28 comes out: the variant is
        // worked out from the person's data, and what "derived" says is ignored on reading.
        QCOMPARE(d.FormVariant(), 28);
        // The fill date 01.09.2011 gives the reporting year as two digits, "11".
        QCOMPARE(d.ReportingYear(), std::string("11"));
        QCOMPARE(d.income.amounts[2], std::string("3"));
        // The second row has an amount but an empty kind, and it is kept: reading does not drop
        // half-filled rows.
        QCOMPARE(d.income.other.size(), size_t(2));
        // One filled and one blank entry are both stored, so the count is 2. Store 0 was given as
        // an empty list and still counts 1, because a store shows a blank entry when it has
        // nothing else.
        QCOMPARE(d.realEstate.store(2).EntryCount(), 2);
        QCOMPARE(d.realEstate.store(0).EntryCount(), 1);
        // rows() leaves blank entries out: of everything in the stores only the flat in store 2
        // makes a row.
        QCOMPARE(d.realEstate.rows().size(), size_t(1));
        // Entry and field numbers start at 1 here: entry 1 is the only vehicle and field 3 the
        // last of its three texts. The store index itself starts at 0.
        QCOMPARE(d.vehicles.store(0).GetField(1, 3), lit("ГИБДД"));
        QCOMPARE(d.table(TableSection::S42).DataRowCount(), 2);
        QCOMPARE(d.table(TableSection::S42).GetCell(0, 2), std::string("2"));
        // Section 3 is absent from the JSON and keeps the single empty row of a new table.
        QCOMPARE(d.table(TableSection::S3).DataRowCount(), 1);

        // What show writes reads back to the same JSON.
        const QByteArray written = DeclarationToJson(d);
        Declaration again;
        QVERIFY2(DeclarationFromJson(written, again, &error), qPrintable(error));
        // Comparing the two texts covers every written value at once, the blank entries and the
        // derived part included.
        QCOMPARE(DeclarationToJson(again), written);
    }

    // A null post type is a value of its own and differs from a missing key: a new declaration has
    // federalCivilServant, while null sets None and brings the form variant to 0. On writing it
    // must be null again. isNull() is false for a key that is not there, so leaving the key out
    // would fail the last check.
    void nullPostType() {
        Declaration d;
        QString error;
        QVERIFY(DeclarationFromJson(R"({"person": {"postType": null}})", d, &error));
        QCOMPARE(d.person.postType, PostType::None);
        QCOMPARE(d.FormVariant(), 0);
        QVERIFY(
            QJsonDocument::fromJson(DeclarationToJson(d)).object()["person"].toObject()["postType"].isNull());
    }

    // Every byte a save file can hold in a value comes through JSON and back: line breaks as
    // JSON escapes, 0x98 as U+0098, control characters and NUL as \u escapes.
    void everyByteRoundTrips() {
        std::string all;
        // The counter is an int because a char could never reach 256 and the loop would not end.
        // The bytes are appended one at a time, since a string literal passed as a C string would
        // stop at the NUL.
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        Declaration d;
        d.person.address = all;
        d.person.surname = "a\r\nb\nc\rd";
        d.income.other.push_back({all, "1\n2"});
        // Code page 1251 assigns no character to 0x98. Mapping it to U+0098 in both directions is
        // what lets this byte survive the trip through a QString.
        QCOMPARE(cp1251::decode("\x98"), QString(QChar(0x98)));
        QCOMPARE(cp1251::encode(QString(QChar(0x98))), std::optional<std::string>("\x98"));
        const QByteArray json = DeclarationToJson(d);
        // In the raw literal \r and \n are a backslash and a letter, which is how they must stand
        // in the JSON. CR LF, a lone LF and a lone CR stay distinct, so line breaks are not
        // unified.
        QVERIFY(json.contains(R"("surname": "a\r\nb\nc\rd")"));
        Declaration back;
        QString error;
        QVERIFY2(DeclarationFromJson(json, back, &error), qPrintable(error));
        QCOMPARE(back.person.address, all);
        QCOMPARE(back.person.surname, d.person.surname);
        QCOMPARE(back.income.other.at(0).kind, all);
        QCOMPARE(back.income.other.at(0).amount, std::string("1\n2"));
        QCOMPARE(DeclarationToJson(back), json);
    }

    // Loading stores more rows and entries than the window lets one type; JSON takes them too.
    void beyondTheTypingLimits() {
        Declaration d;
        std::vector<EntryStore::Entry> houses;
        for (int i = 0; i < IncomeData::kMaxOtherRows + 5; ++i)
            d.income.other.push_back({std::string("k").append(std::to_string(i)), "1"});
        for (int i = 0; i < EntryStore::kMaxEntries + 5; ++i)
            houses.push_back({std::string("n").append(std::to_string(i)), "o", "a", "1"});
        // The first store is left empty so that the houses land in store 1. Five entries above the
        // limit are enough to show any cutting off at kMaxEntries.
        d.realEstate.setStores({{}, houses});
        Declaration back;
        QString error;
        QVERIFY2(DeclarationFromJson(DeclarationToJson(d), back, &error), qPrintable(error));
        QCOMPARE(back.income.other.size(), size_t(IncomeData::kMaxOtherRows + 5));
        // The count is exact: a store that has entries gets no blank one added to it.
        QCOMPARE(back.realEstate.store(1).EntryCount(), EntryStore::kMaxEntries + 5);
    }

    // Each row pairs a JSON text with a piece the error message must contain, mostly the path of
    // the offending value. List positions in a path count from 0, as in realEstate[0][0].
    void refused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("not JSON") << QByteArray("{\"person\": ") << "JSON";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "объект";
        QTest::newRow("number for a text") << QByteArray(R"({"person": {"surname": 5}})") << "person.surname";
        QTest::newRow("object for a list")
            << QByteArray(R"({"income": {"amounts": {}}})") << "income.amounts";
        QTest::newRow("seven amounts")
            << QByteArray(R"({"income": {"amounts": ["","","","","","",""]}})") << "income.amounts";
        QTest::newRow("short entry") << QByteArray(R"({"realEstate": [[["a", "b", "c"]]]})")
                                     << "realEstate[0][0]";
        // There are six kinds of real estate. A seventh list is refused even though all the lists
        // are empty, so the number of lists is checked apart from their contents.
        QTest::newRow("seven kinds") << QByteArray(R"({"realEstate": [[],[],[],[],[],[],[]]})")
                                     << "realEstate";
        // An unknown table is an error rather than being skipped, so a mistyped section number
        // cannot lose its rows unnoticed.
        QTest::newRow("unknown table") << QByteArray(R"({"tables": {"6": []}})") << "\"6\"";
        QTest::newRow("short row") << QByteArray(R"({"tables": {"3": [["a"]]}})") << "tables.\"3\"[0]";
        QTest::newRow("bad subject") << QByteArray(R"({"person": {"subject": "wife"}})") << "person.subject";
        QTest::newRow("bad post type")
            << QByteArray(R"({"person": {"postType": "king"}})") << "person.postType";
        QTest::newRow("not in code page 1251")
            << QByteArray(R"({"person": {"relative": {"surname": "日本"}}})") << "person.relative.surname";
        // A character beyond the BMP is named whole, not by the first half of its surrogate pair.
        QTest::newRow("beyond the BMP")
            << QByteArray(R"({"person": {"surname": "Иван😀"}})") << QStringLiteral("символа \"😀\" (U+1F600)");
        // Pins the form of the message: the path in its own spelling, the character, then its code
        // point with capital hex digits, 03A9 and not 03a9.
        QTest::newRow("named in capitals") << QByteArray(R"({"person": {"surname": "Ω"}})")
                                           << QStringLiteral("person.surname: символа \"Ω\" (U+03A9)");
    }
    // Reading is all or nothing: after a refusal the target must still hold what it held before.
    // The surname is set beforehand to show this, also for the rows whose bad value is the surname
    // itself.
    void refused() {
        QFETCH(QByteArray, json);
        QFETCH(QString, mentions);
        Declaration d;
        d.person.surname = "untouched";
        QString error;
        QVERIFY(!DeclarationFromJson(json, d, &error));
        QVERIFY2(error.contains(mentions), qPrintable(error));
        QCOMPARE(d.person.surname, std::string("untouched"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDeclarationJson)
#include "TestDeclarationJson.moc"
