// The declaration's defaults, derived values and the rules of its add and delete operations.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/Regions.h"
#include "tests/model/RecordingDialogs.h"

#include <QTest>

using cp1251::lit;

// Exercises the declaration model without any window, through Qt Test slots that each build their
// own objects. A slot whose name ends in _data fills a table, and the slot of the same name runs
// once per row and reads it with QFETCH. The rules take a dialogs object as an argument, so the
// tests pass a recording one and read back which message a refusal showed. Registering the post
// type as a metatype lets it serve as a column in those tables.
Q_DECLARE_METATYPE(PostType)

class TestModel : public QObject {
    Q_OBJECT

private slots:
    // A new declaration is not empty: it is already form variant 1, and each store and table
    // starts with one blank row to type into.
    void defaults() {
        Declaration d;
        QCOMPARE(d.FormVariant(), 1);
        // A blank date is the input mask with its dots, ten characters long, and not an empty
        // string. Code that tests a date for being unset has to allow for that.
        QCOMPARE(d.person.birthDate, std::string("  .  .    "));
        QCOMPARE(d.person.relBirthDate, std::string("  .  .    "));
        // The model keeps its text as Windows-1251 bytes, so expected Russian literals go through
        // lit before they are compared.
        QCOMPARE(d.person.region, lit("Москва"));
        QCOMPARE(d.person.relation, lit("несовершеннолетнего сына"));
        QCOMPARE(d.person.fillDate, QDate::currentDate().toString("dd.MM.yyyy").toStdString());
        QCOMPARE(d.PositionTitle(), lit("Федеральный государственный гражданский служащий"));
        // Moscow, the default region checked above, also leads the list. Pinning both ends and the
        // size catches a lost or moved name.
        QCOMPARE(RegionNames().size(), size_t(83));
        QCOMPARE(RegionNames().front(), lit("Москва"));
        QCOMPARE(RegionNames().back(), lit("Ярославская область"));
        for (int k = 0; k < d.realEstate.storeCount(); ++k)
            QCOMPARE(d.realEstate.store(k).EntryCount(), 1);
        QCOMPARE(d.vehicles.storeCount(), 8);
        for (const auto& t : d.tables) {
            QCOMPARE(t.DataRowCount(), 1);
            // Column 0 holds the row number as text. Cells are addressed column first, and rows
            // count from 1.
            QCOMPARE(t.GetCell(0, 1), std::string("1"));
        }
    }

    // In these rows the variant is even when the declaration is about a relative and odd when it
    // is not, except for the post type None. Only the government and state office posts have
    // titles of their own; the others fall back to the federal civil servant's title.
    void formVariant_data() {
        QTest::addColumn<PostType>("type");
        QTest::addColumn<bool>("holder");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("title");
        const QString federal = QStringLiteral("Федеральный государственный гражданский служащий");
        QTest::newRow("government candidate")
            << PostType::Government << false << false << 3 << "Член правительства Российской Федерации";
        QTest::newRow("government holder relative")
            << PostType::Government << true << true << 8 << "Член правительства Российской Федерации";
        QTest::newRow("state office holder") << PostType::StateOffice << true << false << 11
                                             << "Государственная должность Российской Федерации";
        QTest::newRow("federal relative") << PostType::FederalCivilServant << false << true << 2 << federal;
        QTest::newRow("institution holder relative")
            << PostType::InstitutionHead << true << true << 16 << federal;
        QTest::newRow("corporation candidate")
            << PostType::StateCorporation << false << false << 17 << federal;
        QTest::newRow("tasks holder") << PostType::GovernmentTasks << true << false << 23 << federal;
        QTest::newRow("judge holder relative") << PostType::Judge << true << true << 28 << federal;
        QTest::newRow("bank relative") << PostType::BankOfRussia << false << true << 30 << federal;
        // With no post type the variant is 0 whatever the two flags say, but there is still a
        // title to show.
        QTest::newRow("none") << PostType::None << true << true << 0 << federal;
    }
    void formVariant() {
        QFETCH(PostType, type);
        QFETCH(bool, holder);
        QFETCH(bool, relative);
        QFETCH(int, variant);
        QFETCH(QString, title);
        Declaration d;
        d.person.postType = type;
        d.person.holder = holder;
        d.person.aboutRelative = relative;
        QCOMPARE(d.FormVariant(), variant);
        QCOMPARE(cp1251::decode(d.PositionTitle()), title);
        // Variant 0 cannot be turned back into its flags: this row has holder set, and 0 carries
        // no trace of it. The reverse lookups are therefore compared for real variants only.
        if (variant != 0) {
            QCOMPARE(PostTypeOfVariant(variant), type);
            QCOMPARE(IsHolderVariant(variant), holder);
        }
    }

    // The set drops repeats, so a size of 32 means that the post types together yield 32 different
    // numbers. If two types shared a variant, the reverse lookup could not tell them apart.
    void variantsCoverOneToThirtyTwo() {
        QSet<int> seen;
        int holders = 0;
        for (int t = 0; t < kPostTypeCount; ++t) {
            for (int v : VariantsOf(static_cast<PostType>(t)))
                seen.insert(v);
        }
        // The bool adds as 0 or 1, so the sum counts holder variants; exactly half of the 32 must
        // be.
        for (int v = 1; v <= 32; ++v)
            holders += IsHolderVariant(v);
        QCOMPARE(seen.size(), 32);
        QCOMPARE(holders, 16);
        // 0 and 33 lie just outside the range on either side and must give None.
        QCOMPARE(PostTypeOfVariant(0), PostType::None);
        QCOMPARE(PostTypeOfVariant(33), PostType::None);
    }

    // Switching the relative flag off hides the relative's values without clearing them, so
    // switching it on again brings them back. Only the form variant follows the flag at once.
    void relativeValuesStay() {
        Declaration d;
        d.person.aboutRelative = true;
        d.person.relSurname = lit("Иванова");
        d.person.relation = lit("супруги");
        d.person.aboutRelative = false;
        QCOMPARE(d.person.relSurname, lit("Иванова"));
        QCOMPARE(d.person.relation, lit("супруги"));
        QCOMPARE(d.FormVariant(), 1);
    }

    // The year has two digits and changes on 1 September: a form filled in from January to August
    // reports the previous year. So 31.08.2011 gives 10 and 01.09.2011 gives 11, while 15.04.2010
    // gives 09 with its leading zero. A month that is not a number counts as one before September.
    void reportingYear_data() {
        QTest::addColumn<QString>("fillDate");
        QTest::addColumn<QString>("year");
        QTest::newRow("31 August") << "31.08.2011"
                                   << "10";
        QTest::newRow("1 September") << "01.09.2011"
                                     << "11";
        QTest::newRow("April 2010") << "15.04.2010"
                                    << "09";
        QTest::newRow("September 2010") << "15.09.2010"
                                        << "10";
        QTest::newRow("December") << "31.12.2026"
                                  << "26";
        QTest::newRow("month not a number") << "01.xx.2011"
                                            << "10";
    }
    void reportingYear() {
        QFETCH(QString, fillDate);
        QFETCH(QString, year);
        Declaration d;
        d.person.fillDate = fillDate.toStdString();
        QCOMPARE(QString::fromStdString(d.ReportingYear()), year);
    }

    // Unlike the tables, the other-income list starts with no row at all. After that a new row is
    // granted only when the last one has both its kind and its amount.
    void otherIncomeRows() {
        IncomeData income;
        RecordingDialogs dialogs;
        QVERIFY(income.AddOtherRow(dialogs));  // an empty list takes the first row
        QVERIFY(!income.AddOtherRow(dialogs)); // not filled yet
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("У вас не до конца заполнена предыдущая строка! Заполните сначало ее..."));
        income.other.back().kind = lit("Аренда");
        QVERIFY(!income.AddOtherRow(dialogs)); // amount still empty
        income.other.back().amount = "100";
        QVERIFY(income.AddOtherRow(dialogs));
        QCOMPARE(income.other.size(), size_t(2));
        income.other.back() = {"x", "1"};
        // Each new row has to be filled at once, or the next pass would be refused for an
        // incomplete row and not reach the limit.
        while (income.other.size() < size_t(IncomeData::kMaxOtherRows)) {
            QVERIFY(income.AddOtherRow(dialogs));
            income.other.back() = {"x", "1"};
        }
        // Earlier refusals have already left messages, so the limit is checked by the increase of
        // one.
        const size_t shown = dialogs.shown.size();
        QVERIFY(!income.AddOtherRow(dialogs)); // the 102nd row is refused with a message
        QCOMPARE(income.other.size(), size_t(101));
        QCOMPARE(dialogs.shown.size(), shown + 1);
    }

    // Entries and fields both count from 1, and the constructor's number is the count of fields
    // per entry. An entry is consistent when it is wholly blank or wholly filled. Adding is
    // stricter, since a blank last entry is consistent and still blocks the next one, with a
    // different message than a partly filled one.
    void storeRules() {
        EntryStore s(4);
        RecordingDialogs dialogs;
        QCOMPARE(s.EntryCount(), 1);
        QVERIFY(s.LastRowConsistent());
        QVERIFY(!s.AddEntry(dialogs)); // last entry blank
        QCOMPARE(dialogs.texts().last(),
                 QStringLiteral("У вас не до конца заполнена предыдущая строка! Заполните сначало ее..."));
        s.SetField(1, 1, "a");
        QVERIFY(!s.LastRowConsistent());
        QVERIFY(!s.AddEntry(dialogs));
        QCOMPARE(dialogs.texts().last(),
                 QStringLiteral("Данные заполнены частично, либо очистите поля в последней "
                                "строке, либо заполните строку полностью!"));
        for (int f = 2; f <= 4; ++f)
            s.SetField(1, f, "b");
        QVERIFY(s.AddEntry(dialogs));
        QCOMPARE(s.EntryCount(), 2);
        // Reading field 5 of a four-field entry, or entry 3 of two, gives an empty string. Writing
        // to such a place changes nothing.
        QCOMPARE(s.GetField(1, 5), std::string());
        QCOMPARE(s.GetField(3, 1), std::string());
        s.SetField(1, 5, "ignored");
        // An entry is found by its first three fields, here a, b, b. Removing it moves the blank
        // second entry up, so entry 1 then reads as empty.
        s.RemoveEntry("a", "b", "b");
        QCOMPARE(s.EntryCount(), 1);
        QCOMPARE(s.GetField(1, 1), std::string());
        // Without a match the store stays as it is.
        s.RemoveEntry("no", "such", "entry");
        QCOMPARE(s.EntryCount(), 1);

        EntryStore vehicles(3);
        vehicles.SetField(1, 4, "no field 4");
        QCOMPARE(vehicles.GetField(1, 4), std::string());
        for (int f = 1; f <= 3; ++f)
            vehicles.SetField(1, f, "v");
        QVERIFY(vehicles.LastRowConsistent()); // field 4 does not count in vehicle stores
    }

    // The list keeps the same data twice: rows() in the order of entry across all kinds, and one
    // store per kind. Each add or delete has to change both, so the test checks them side by side.
    void propertyListAddAndDelete() {
        PropertyList land(PropertyList::Mode::RealEstate);
        RecordingDialogs dialogs;
        const std::string flat = lit("Квартира"), plot = lit("Земельный участок");
        QVERIFY(land.SetData(flat, "f1", "own", "addr1", "54", dialogs));
        QVERIFY(land.SetData(plot, "p1", "own", "addr2", "600,5", dialogs));
        QVERIFY(land.SetData(flat, "f2", "own", "addr3", "31.2", dialogs));
        QVERIFY(dialogs.shown.empty());
        QCOMPARE(land.rows().size(), size_t(3));
        QCOMPARE(land.rows()[0][0], flat);
        // Only the displayed row gets the decimals: 54 is shown as 54,00 while the store below
        // keeps 54. An area that already has a comma or a point is left as typed.
        QCOMPARE(land.rows()[0][4], std::string("54,00"));
        QCOMPARE(land.rows()[1][4], std::string("600,5"));
        QCOMPARE(land.rows()[2][4], std::string("31.2"));
        // This is a reference and not a copy, so the later checks on it see what the deletions did
        // to the store.
        const EntryStore& flats = land.store(land.GetIndex(flat));
        QCOMPARE(flats.EntryCount(), 2);
        QCOMPARE(flats.GetField(1, 4), std::string("54"));
        QCOMPARE(flats.GetField(2, 1), std::string("f2"));
        // The plot went into its store's blank entry, so the count stays at 1.
        QCOMPARE(land.store(land.GetIndex(plot)).EntryCount(), 1);
        QCOMPARE(land.store(1).EntryCount(), 1); // house: its blank entry
        // An unknown kind gives 0, which is also the index of the first store, so the result alone
        // does not show that the lookup failed.
        QCOMPARE(land.GetIndex("no such kind"), 0);

        QVERIFY(!land.SetData(flat, "f3", "own", "addr", "", dialogs));
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Заполните пожалуйста все поля формы."));
        QCOMPARE(dialogs.shown.back().icon, MessageIcon::Error);
        QCOMPARE(flats.EntryCount(), 2);

        // Rows of a property list count from 0, unlike those of a section table, whose DeleteRow
        // counts from 1. Here f1, p1, f2 becomes f1, f2.
        land.DeleteRow(1); // the plot
        QCOMPARE(land.rows().size(), size_t(2));
        QCOMPARE(land.rows()[1][1], std::string("f2"));
        // The plot's store drops to no entries at all, because other rows remain in the list. Only
        // emptying the last remaining row leaves a blank entry behind.
        QCOMPARE(land.store(land.GetIndex(plot)).EntryCount(), 0);
        land.DeleteRow(0);
        land.DeleteRow(0); // the only row: emptied, its store keeps a blank entry
        QCOMPARE(land.rows().size(), size_t(1));
        QCOMPARE(land.rows()[0][0], std::string());
        QCOMPARE(flats.EntryCount(), 1);
        QCOMPARE(flats.GetField(1, 1), std::string());
        // The next entry takes the blank place left by the deletion, so the count stays at 1.
        QVERIFY(land.SetData(flat, "f4", "own", "addr", "1", dialogs));
        QCOMPARE(flats.EntryCount(), 1);
        QCOMPARE(flats.GetField(1, 1), std::string("f4"));

        // Vehicles have three fields and no area, so the empty last value that real estate refuses
        // is accepted here.
        PropertyList tc(PropertyList::Mode::Vehicles);
        QVERIFY(tc.SetData(lit("Водный транспорт"), "Yamaha X", "own", "reg", "", dialogs));
        QCOMPARE(tc.store(5).GetField(1, 1), std::string("Yamaha X"));
    }

    // A full store refuses the entry rather than overwriting its last one.
    void fullStoreRefuses() {
        PropertyList land(PropertyList::Mode::RealEstate);
        RecordingDialogs dialogs;
        // The first entry fills the blank one, so 99 additions give exactly 99 entries, named g0
        // to g98.
        for (int i = 0; i < EntryStore::kMaxEntries; ++i)
            QVERIFY(land.Add(4, std::string("g").append(std::to_string(i)), "own", "addr", "18", dialogs));
        QVERIFY(!land.Add(4, "one too many", "own", "addr", "18", dialogs));
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(land.store(4).EntryCount(), 99);
        QCOMPARE(land.store(4).GetField(99, 1), std::string("g98"));
        QCOMPARE(land.rows().size(), size_t(99));
    }

    // Adding a row first needs the last one complete, and in section 3 its date in column 3 must
    // also lie strictly between 01.01.1950 and today.
    void tableRules() {
        Declaration d;
        SectionTable& t = d.table(TableSection::S3);
        RecordingDialogs dialogs;
        // The rule takes today as an argument, so a fixed date keeps the upper bound independent
        // of the clock.
        const QDate today(2026, 12, 31);
        QVERIFY(!t.AddRow(dialogs, today));
        QCOMPARE(dialogs.texts().last(),
                 QStringLiteral("У вас не до конца заполнена предыдущая строка! Заполните сначало ее..."));
        const char* range = "Дата должна быть в диапазоне от 01.01.1950 года до настоящего времени.";
        struct Case {
            const char* date;
            bool added;
            const char* message;
        };
        // Both bounds are themselves refused: 31.12.2026 is today here, and 02.01.1950 is the
        // first day that passes. A blank date is refused without a message. The accepted case
        // comes last because it appends a row.
        const Case cases[] = {{"31.12.2026", false, range},
                              {"01.01.1950", false, range},
                              {"  .  .    ", false, nullptr},
                              {"02.01.1950", true, nullptr}};
        for (const Case& c : cases) {
            dialogs.shown.clear();
            for (int col = 1; col <= 5; ++col)
                t.SetCell(col, t.DataRowCount(), "x");
            // The date is written after the loop, which also puts an x into column 3. With the
            // other cells filled, the date alone decides the result.
            t.SetCell(3, t.DataRowCount(), c.date);
            QCOMPARE(t.AddRow(dialogs, today), c.added);
            QCOMPARE(dialogs.shown.empty(), c.message == nullptr);
            if (c.message)
                QCOMPARE(dialogs.texts().last(), QString::fromUtf8(c.message));
        }
        QCOMPARE(t.DataRowCount(), 2);
        QCOMPARE(t.GetCell(0, 2), std::string("2"));
        // The bank codes are kept in a list beside the rows, which must grow in step with them.
        QCOMPARE(t.bankCodes().size(), size_t(2));
        QCOMPARE(t.GetCell(6, 1), std::string());
        QCOMPARE(t.GetCell(1, 3), std::string());
        // A write outside the five columns or the existing rows is dropped and does not create a
        // row.
        t.SetCell(1, 3, "outside");
        t.SetCell(6, 1, "outside");
        QCOMPARE(t.DataRowCount(), 2);
        // The new row counts as blank although its number already stands in column 0.
        QVERIFY(t.LastRowConsistent());
        t.SetCell(2, 2, "partly");
        QVERIFY(!t.LastRowConsistent());

        // Section 4.2 has no date column: any complete row may be followed by another.
        SectionTable& s42 = d.table(TableSection::S42);
        for (int col = 1; col <= 5; ++col)
            s42.SetCell(col, 1, "1");
        QVERIFY(s42.AddRow(dialogs, today));
    }

    // Deleting row 2 of a, b, c, d moves c to row 2 and renumbers column 0. The code set for row 3
    // moves with its row, and bankCodes() counts from 0, so it is found at index 1.
    void tableDelete() {
        SectionTable t(TableSection::S51);
        t.setRows(
            {{"a", "", "", "", ""}, {"b", "", "", "", ""}, {"c", "", "", "", ""}, {"d", "", "", "", ""}});
        t.setBankCode(3, "044525225");
        t.DeleteRow(2);
        QCOMPARE(t.DataRowCount(), 3);
        QCOMPARE(t.GetCell(1, 2), std::string("c"));
        QCOMPARE(t.GetCell(0, 3), std::string("3"));
        QCOMPARE(t.bankCodes()[1], std::string("044525225"));
        // Two deletions leave only d. The third empties that row and keeps it, so a table is left
        // with one numbered blank row.
        t.DeleteRow(1);
        t.DeleteRow(1);
        t.DeleteRow(1);
        QCOMPARE(t.DataRowCount(), 1);
        QCOMPARE(t.GetCell(0, 1), std::string("1"));
        QCOMPARE(t.GetCell(1, 1), std::string());
    }
};

// The guiless main creates a core application only, so the tests run without a display. The moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestModel)
#include "TestModel.moc"
