// A declaration replaced by a reading: when the form holds anything a reading would replace,
// and the form emptied for it with the window's set-up of its tables and lists kept.
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/DeclarationJson.h"
#include "model/DictionaryLookup.h"
#include "model/FreshDeclaration.h"

#include <QtTest>
#include <functional>

using cp1251::lit;

namespace {

using Change = std::function<void(Declaration&)>;

// Tests when a declaration counts as filled (HoldsData) and what is left of one after StartAfresh.
// The rows of holdsData_data carry functions, each of which changes a new declaration in one way
// before HoldsData is asked. The StartAfresh test fills a declaration from the sample file, gives
// its tables captions, masks and a dictionary as a window would, empties it and compares it with a
// new one. NoBanks serves there as a dictionary to be recognised by its address.
struct NoBanks : DictionaryLookup {
    std::string FindBankByBik(const std::string&) const override { return {}; }
    std::string FindCurrencyByCode(int) const override { return {}; }
};

// Reads the file anew on every call and returns a separate declaration, so a test may change its
// copy and still call sample() again for the original values. A missing or refused file ends the
// whole run through qFatal, because an empty declaration in its place would make the later checks
// meaningless.
Declaration sample() {
    QFile json(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
    Declaration d;
    QString error;
    if (!json.open(QIODevice::ReadOnly) || !DeclarationFromJson(json.readAll(), d, &error))
        qFatal("no sample: %s", qPrintable(error));
    return d;
}

} // namespace

// Lets a std::function serve as a test data column. The macro specialises a Qt template and
// therefore has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestFreshDeclaration : public QObject {
    Q_OBJECT

private slots:
    void holdsData_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("holds");
        QTest::newRow("a new declaration") << Change([](Declaration&) {}) << false;
        // The fill date and the automatic save switch do not count as data. They are also the two
        // values StartAfresh keeps, so an emptied declaration reports that it holds nothing.
        QTest::newRow("another fill date")
            << Change([](Declaration& d) { d.person.fillDate = "01.04.2026"; }) << false;
        QTest::newRow("automatic save off")
            << Change([](Declaration& d) { d.disableAutoSave = true; }) << false;
        // A row without texts is no data, although the list is no longer empty. The check must
        // look into the rows and not only at their number.
        QTest::newRow("an empty other-income row")
            << Change([](Declaration& d) { d.income.other.push_back({}); }) << false;
        QTest::newRow("a surname") << Change([](Declaration& d) { d.person.surname = lit("Петров"); })
                                   << true;
        QTest::newRow("the address only")
            << Change([](Declaration& d) { d.person.address = lit("ул. Лесная, 1"); }) << true;
        // The flag alone counts, with no data of the relative entered.
        QTest::newRow("about a relative")
            << Change([](Declaration& d) { d.person.aboutRelative = true; }) << true;
        QTest::newRow("the main income")
            << Change([](Declaration& d) { d.income.amounts[0] = "1000"; }) << true;
        QTest::newRow("an other income") << Change([](Declaration& d) {
            d.income.other.push_back({lit("Аренда"), "10"});
        }) << true;
        QTest::newRow("real estate") << Change([](Declaration& d) {
            d.realEstate.AddStoredEntry(2, {lit("Квартира"), lit("индивидуальная"), lit("Тверь"), "54"});
        }) << true;
        QTest::newRow("a vehicle") << Change([](Declaration& d) {
            d.vehicles.AddStoredEntry(0, {lit("ВАЗ 2107"), lit("индивидуальная"), lit("ГИБДД")});
        }) << true;
        // A single cell in the last of the tables is enough, so the check has to go through to the
        // end of them.
        QTest::newRow("a cell of section 5.2")
            << Change([](Declaration& d) { d.table(TableSection::S52).SetCell(1, 1, lit("Кредит")); })
            << true;
        QTest::newRow("the sample") << Change([](Declaration& d) { d = sample(); }) << true;
    }
    void holdsData() {
        QFETCH(Change, change);
        QFETCH(bool, holds);
        Declaration d;
        change(d);
        QCOMPARE(HoldsData(d), holds);
    }

    // The sample emptied is a new declaration of the sample's fill date and switch, and its
    // tables keep the captions, masks and dictionary the window gave them.
    void startAfreshKeepsTheSetUp() {
        Declaration d = sample();
        d.disableAutoSave = true;
        NoBanks banks;
        std::array<std::string, 6> captions = SectionTable::DefaultCaptions(TableSection::S3);
        // One caption is changed from its default. With the defaults alone, a StartAfresh that
        // reset the captions would pass unnoticed.
        captions[1] = lit("Банк");
        d.table(TableSection::S3).SetCaptions(captions);
        d.table(TableSection::S3).SetDictionaryOwner(&banks);
        d.table(TableSection::S41).SetEditMasks({"", "", "d", "", ""});
        // Two rows, so that the row count of 1 further down proves they were removed.
        d.table(TableSection::S3)
            .setRows({{lit("ПАО Банк"), "40817810000000000001", "", "", "1"},
                      {lit("ПАО Банк"), "40817810000000000002", "", "", "2"}});
        QVERIFY(HoldsData(d));

        StartAfresh(d);
        QVERIFY(!HoldsData(d));
        Declaration fresh;
        // StartAfresh leaves the fill date and the switch alone, so the new declaration needs the
        // same two values before the JSON of both can be equal.
        fresh.person.fillDate = d.person.fillDate;
        fresh.disableAutoSave = true;
        QCOMPARE(QJsonDocument::fromJson(DeclarationToJson(d)),
                 QJsonDocument::fromJson(DeclarationToJson(fresh)));
        // The date was copied from d into fresh above, so the JSON comparison cannot notice a
        // changed one. A second reading of the sample can.
        QCOMPARE(d.person.fillDate, sample().person.fillDate);
        // Captions are not part of the JSON: d has its own and fresh the defaults, yet their JSON
        // is equal. The table set-up therefore needs these separate checks.
        QCOMPARE(d.table(TableSection::S3).headers(), captions);
        QCOMPARE(d.table(TableSection::S3).dictionaryOwner(), &banks);
        QCOMPARE(d.table(TableSection::S41).masks(), (std::array<std::string, 5>{"", "", "d", "", ""}));
        for (const SectionTable& t : d.tables) {
            // An emptied table still has one blank row, and its list of bank codes must shrink
            // along with the rows to the same length.
            QCOMPARE(t.DataRowCount(), 1);
            QCOMPARE(t.bankCodes().size(), size_t{1});
        }
        QCOMPARE(d.realEstate.mode(), PropertyList::Mode::RealEstate);
        QCOMPARE(d.vehicles.mode(), PropertyList::Mode::Vehicles);
        QCOMPARE(d.realEstate.rows(), fresh.realEstate.rows());
        QVERIFY(d.income.other.empty());
    }
};

QTEST_APPLESS_MAIN(TestFreshDeclaration)
#include "TestFreshDeclaration.moc"
