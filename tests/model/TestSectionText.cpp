// The bytes the section text writer produces and what the filler makes of good and damaged texts.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/SectionText.h"
#include "tests/model/RecordingDialogs.h"

#include <QTest>

using cp1251::lit;
using Texts = std::array<std::string, kSectionCount>;

namespace {

// Takes a declaration through the section text writer into eight strings and back through the
// filler, comparing exact text on the way. Each string is a person block, the same in all eight,
// followed by a body of tagged groups with bracketed fields. An array index equals the section's
// enum value, and the filler relies on that position. The helpers produce a sample declaration,
// its texts and a comparison. Tests of damaged input alter the array between writing and filling.
Texts textsOf(const Declaration& d) {
    Texts t;
    for (int s = 0; s < kSectionCount; ++s)
        t[static_cast<size_t>(s)] = BuildSectionText(d, static_cast<Section>(s));
    return t;
}

// The eight section texts, each followed by CR LF.
std::string BuildDeclarationText(const Declaration& d) {
    std::string out;
    // The range-based loop keeps the temporary array alive until it ends, so the references into
    // it stay valid.
    for (const std::string& text : textsOf(d))
        out += text + "\r\n";
    return out;
}

// Gives the text after the person block, so that expected strings need not repeat the person's
// fields.
std::string bodyOf(const Declaration& d, Section s) {
    return SplitPersonBlock(BuildSectionText(d, s)).second;
}

// Wraps values the way the writer does, without escaping. A bracket inside a value therefore
// becomes part of the structure.
std::string fields(std::initializer_list<std::string> values) {
    std::string out;
    for (const auto& v : values)
        out += "[" + v + "]";
    return out;
}

// A declaration with something in every section.
Declaration filled() {
    // The values sit at different depths: some amounts are empty between filled ones, two kinds of
    // real estate are used and the others left blank, and section 3 has two rows. A shift by one
    // field or group then shows up in a comparison.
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
    // A fixed date replaces the default of today, so the texts do not change from day to day.
    p.fillDate = "15.03.2026";
    d.income.amounts = {"100000", "", "2500,50", "", "", "7"};
    d.income.AddOtherRow(dialogs);
    // The row is filled before the next AddOtherRow, which would otherwise refuse and leave back()
    // pointing at this same row.
    d.income.other.back() = {lit("Аренда"), "12000"};
    d.income.AddOtherRow(dialogs);
    d.income.other.back() = {lit("Пенсия"), "3000"};
    d.realEstate.SetData(lit("Квартира"), lit("Квартира"), lit("индивидуальная"), lit("Москва, ул. Лесная"),
                         "54,3", dialogs);
    d.realEstate.SetData(lit("Гараж"), lit("Бокс"), lit("долевая, 1/2"), lit("Тверь"), "18", dialogs);
    d.vehicles.SetData(lit("Автомобиль легковой"), lit("ВАЗ 2107"), lit("индивидуальная"), lit("ГИБДД"), "",
                       dialogs);
    // setRows replaces the table's rows in one step, without the checks that guard typed rows.
    d.table(TableSection::S3)
        .setRows(
            {{lit("Сбербанк, Москва"), "40817810000000000001", "01.02.2003", lit("текущий, рубль"), "1000"},
             {lit("ВТБ"), "40817810000000000002", "04.05.2006", lit("вклад, доллар"), "5"}});
    d.table(TableSection::S41)
        .setRows({{lit("ООО Ромашка"), lit("Москва"), "10000", "50", lit("учредительный")}});
    d.table(TableSection::S42).setRows({{lit("Облигация"), lit("Минфин"), "1000", "2", "2000"}});
    d.table(TableSection::S51)
        .setRows(
            {{lit("Квартира"), lit("безвозмездное, бессрочно"), lit("фактическое"), lit("Москва"), "40"}});
    d.table(TableSection::S52).setRows({{lit("Кредит"), lit("Банк"), lit("договор"), "100000", lit("10%")}});
    return d;
}

// The first argument is the expected side. A failed QCOMPARE returns from this helper only, so the
// calling test goes on, but it is still marked as failed. The relative's own values are not
// compared here; the test that needs them checks them itself.
void compareDeclarations(const Declaration& a, const Declaration& b) {
    QCOMPARE(b.person.surname, a.person.surname);
    QCOMPARE(b.person.firstName, a.person.firstName);
    QCOMPARE(b.person.patronymic, a.person.patronymic);
    QCOMPARE(b.person.birthDate, a.person.birthDate);
    QCOMPARE(b.person.workPlace, a.person.workPlace);
    QCOMPARE(b.person.region, a.person.region);
    QCOMPARE(b.person.address, a.person.address);
    QCOMPARE(b.person.addressee, a.person.addressee);
    QCOMPARE(b.person.fillDate, a.person.fillDate);
    // The variant stands for post type, holder and relative flag together, so one comparison
    // covers the three.
    QCOMPARE(b.FormVariant(), a.FormVariant());
    QCOMPARE(b.income.amounts, a.income.amounts);
    // The sizes come first because a mismatch returns here, before the loop could index past the
    // end of the shorter list.
    QCOMPARE(b.income.other.size(), a.income.other.size());
    for (size_t i = 0; i < a.income.other.size(); ++i) {
        QCOMPARE(b.income.other[i].kind, a.income.other[i].kind);
        QCOMPARE(b.income.other[i].amount, a.income.other[i].amount);
    }
    // The loop runs over the expected lists, and the pointer tells which list of the other
    // declaration to set against each.
    for (const auto* lists : {&a.realEstate, &a.vehicles}) {
        const PropertyList& other = lists == &a.realEstate ? b.realEstate : b.vehicles;
        for (int k = 0; k < lists->storeCount(); ++k)
            QCOMPARE(other.store(k).entries(), lists->store(k).entries());
    }
    for (int t = 0; t < kTableCount; ++t)
        QCOMPARE(b.tables[static_cast<size_t>(t)].rows(), a.tables[static_cast<size_t>(t)].rows());
}

} // namespace

class TestSectionText : public QObject {
    Q_OBJECT

private slots:
    // Spells out the 18 fields of the block in order. Counted from 0, field 8 is the form variant,
    // 9 to 14 belong to the relative and 15 is the filling date.
    void personBlockOfNewDeclaration() {
        Declaration d;
        // The default date is today, which would not match a literal.
        d.person.fillDate = "31.12.2026";
        // Region and address share one field, joined by a comma and a space. The separator stays
        // when the address is empty, which is why the region is followed by it here.
        const std::string expected =
            "{PERSON}{" +
            fields({"", "", "", "  .  .    ", "", lit("Москва") + ", ",
                    lit("Федеральный государственный гражданский служащий"), "", "1", "", "", "", "", "", "",
                    "31.12.2026", SystemVersionText(), NetVersionList()}) +
            "}";
        QCOMPARE(BuildPersonBlock(d), expected);
        // These two values describe the running system, so only their form can be checked. A
        // bracket in either would cut the value short when the block is read back.
        for (const std::string& s : {SystemVersionText(), NetVersionList()}) {
            QVERIFY(s.find('[') == std::string::npos);
            QVERIFY(s.find(']') == std::string::npos);
        }
    }

    // Fields 9 to 14 carry the relative's values for even variants, even when empty, and
    // are all empty for odd ones.
    void relativeFields_data() {
        QTest::addColumn<bool>("aboutRelative");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("expected");
        // Values nobody entered still appear in their places: the patronymic as an empty field and
        // the birth date as the blank mask.
        const QString rel = QStringLiteral("[Иванова][Мария][][  .  .    ][Школа][супруги]");
        const QString empty = QStringLiteral("[][][][  .  .    ][][супруги]");
        // The relative is named but the declaration is not about them, so none of it may reach the
        // text, not even the relation or the date mask.
        QTest::newRow("declarant, relative named") << false << true << "[][][][][][]";
        QTest::newRow("relative named") << true << true << rel;
        QTest::newRow("relative, nothing entered") << true << false << empty;
    }
    void relativeFields() {
        QFETCH(bool, aboutRelative);
        QFETCH(bool, named);
        QFETCH(QString, expected);
        Declaration d;
        // Set in each row to something other than the default relation, so the expected text shows
        // that the entered value is written.
        d.person.relation = lit("супруги");
        if (named) {
            d.person.relSurname = lit("Иванова");
            d.person.relFirstName = lit("Мария");
            d.person.relWorkPlace = lit("Школа");
        }
        d.person.aboutRelative = aboutRelative;
        const ta f = SplitBracketFields(BuildPersonBlock(d));
        QCOMPARE(f.size(), size_t(18));
        // The six fields are put back into brackets, so one comparison shows both values and
        // positions.
        std::string got;
        for (size_t i = 9; i <= 14; ++i)
            got += "[" + f[i] + "]";
        QCOMPARE(cp1251::decode(got), expected);
        // The variant in the text must agree with the fields beside it: 1 for the declarant and 2
        // for the relative.
        QCOMPARE(f[8], std::to_string(d.FormVariant()));
    }

    // Blank parts differ by section. Section 1 always writes its six amounts, a blank store writes
    // a group with one empty field, and a blank table writes a group with none. The groups for all
    // kinds are present, since their position tells the kind.
    void emptyBodies_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("body");
        QTest::newRow("1") << 0 << "{1}{[][][][][][]}";
        QTest::newRow("2.1") << 1 << "{211}{[]}{212}{[]}{213}{[]}{214}{[]}{215}{[]}{216}{[]}";
        QTest::newRow("2.2") << 2
                             << "{221}{[]}{222}{[]}{223}{[]}{224}{[]}{225}{[]}{226}{[]}{227}{[]}{228}{[]}";
        QTest::newRow("3") << 3 << "{3}{}";
        QTest::newRow("4.1") << 4 << "{4.1}{}";
        QTest::newRow("4.2") << 5 << "{4.2}{}";
        QTest::newRow("5.1") << 6 << "{5.1}{}";
        QTest::newRow("5.2") << 7 << "{5.2}{}";
    }
    void emptyBodies() {
        QFETCH(int, section);
        QFETCH(QString, body);
        Declaration d;
        const std::string text = BuildSectionText(d, static_cast<Section>(section));
        QCOMPARE(QString::fromStdString(SplitPersonBlock(text).second), body);
        // Line breaks separate the texts when they are joined, so none may occur inside one.
        QVERIFY(text.find('\r') == std::string::npos && text.find('\n') == std::string::npos);
        // The body's first tag tells the section, as the reader of scanned barcodes finds it.
        const QString firstTag = body.mid(1, body.indexOf('}') - 1);
        // For {4.1}{} the closing brace is at index 4, so three characters are taken from index 1,
        // giving 4.1. Section 2.1 is recognised by its first group's tag, 211.
        QCOMPARE(SectionOfFirstTag(firstTag.toStdString()), std::optional(static_cast<Section>(section)));
    }

    // A tag has to match a whole first tag. 2.1 is a section's number and not its tag, 212 is a
    // later group of that section, and 21 is only a prefix.
    void tagsOfNoSection() {
        for (const char* tag : {"", "PERSON", "2.1", "2.2", "212", "21", "9", "5.3"})
            QVERIFY2(!SectionOfFirstTag(tag), tag);
    }

    void filledBodies() {
        // The empty first value is what makes the writer skip a row: the middle row has an x in
        // its other four cells, and the extra income has an amount of 999, yet neither is written.
        Declaration d = filled();
        // A blank row between two filled ones and an other-income row without a kind are skipped.
        d.table(TableSection::S3)
            .setRows({{"A", "1", "01.01.2001", "k k", "5"},
                      {"", "x", "x", "x", "x"},
                      {"B", "2", "02.02.2002", "k k", "6"}});
        d.income.other.push_back({"", "999"});
        // Other incomes follow the six amounts in the same group, as pairs of kind and amount.
        QCOMPARE(bodyOf(d, Section::S1), "{1}{" +
                                             fields({"100000", "", "2500,50", "", "", "7", lit("Аренда"),
                                                     "12000", lit("Пенсия"), "3000"}) +
                                             "}");
        // The kind itself is not written. The flat is known by standing in the third group, so the
        // blank groups before it cannot be left out.
        QCOMPARE(bodyOf(d, Section::S21),
                 "{211}{[]}{212}{[]}{213}{" +
                     fields({lit("Квартира"), lit("индивидуальная"), lit("Москва, ул. Лесная"), "54,3"}) +
                     "}{214}{[]}{215}{" + fields({lit("Бокс"), lit("долевая, 1/2"), lit("Тверь"), "18"}) +
                     "}{216}{[]}");
        QCOMPARE(bodyOf(d, Section::S22),
                 "{221}{" + fields({lit("ВАЗ 2107"), lit("индивидуальная"), lit("ГИБДД")}) +
                     "}{222}{[]}{223}{[]}{224}{[]}{225}{[]}{226}{[]}{227}{[]}{228}{[]}");
        QCOMPARE(bodyOf(d, Section::S3),
                 "{3}{" + fields({"A", "1", "01.01.2001", "k k", "5", "B", "2", "02.02.2002", "k k", "6"}) +
                     "}");
        QCOMPARE(bodyOf(d, Section::S52),
                 "{5.2}{" + fields({lit("Кредит"), lit("Банк"), lit("договор"), "100000", lit("10%")}) + "}");
    }

    void declarationText() {
        const Declaration d = filled();
        const std::string text = BuildDeclarationText(d);
        std::string expected;
        for (const auto& t : textsOf(d))
            expected += t + "\r\n";
        QCOMPARE(text, expected);
        // The L suffix gives the literal the type of the count, long where that is the pointer
        // difference type, because QCOMPARE needs both sides alike.
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 8L);
        QCOMPARE(std::count(text.begin(), text.end(), '\r'), 8L);
    }

    // The person block runs from its marker to the first closing "]}", and anything before the
    // marker is dropped. If either marker is missing, both parts come back empty. When the end
    // marker stands before the person marker, the person part is empty and the body is what
    // follows that end marker.
    void splitters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("body");
        QTest::newRow("normal") << "x{PERSON}{[a][b]}{1}{[c]}"
                                << "{PERSON}{[a][b]}"
                                << "{1}{[c]}";
        QTest::newRow("no person marker") << "{1}{[c]}"
                                          << ""
                                          << "";
        QTest::newRow("no end marker") << "{PERSON}{[a"
                                       << ""
                                       << "";
        QTest::newRow("end marker first") << "[x]}{PERSON}{[a]}"
                                          << ""
                                          << "{PERSON}{[a]}";
    }
    void splitters() {
        QFETCH(QString, text);
        QFETCH(QString, person);
        QFETCH(QString, body);
        const auto [p, b] = SplitPersonBlock(text.toStdString());
        QCOMPARE(QString::fromStdString(p), person);
        QCOMPARE(QString::fromStdString(b), body);
    }

    // A group ends with the first "]}". Text without one gives up a single character at a time, so
    // a loop that takes groups until nothing is left still comes to an end on damaged text.
    void takeGroup() {
        QCOMPARE(TakeGroup("{211}{[a]}{212}{[]}"),
                 std::make_pair(std::string("{211}{[a]}"), std::string("{212}{[]}")));
        QCOMPARE(TakeGroup("abc"), std::make_pair(std::string("a"), std::string("bc")));
        QCOMPARE(TakeGroup(""), std::make_pair(std::string(), std::string()));
    }

    // Fields are read only behind a non-empty tag in braces. A second opening bracket restarts the
    // value, so [ab[cd] gives cd. The first closing bracket ends it, so [ab]cd] gives ab and the
    // rest is ignored until the next opening one. A field that is not closed is dropped.
    void bracketFields_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("two fields") << "{3}{[a][]}" << QStringList{"a", ""};
        QTest::newRow("no fields") << "{3}{}" << QStringList{};
        QTest::newRow("empty tag") << "{}{[a]}" << QStringList{};
        QTest::newRow("no brace") << "[a][b]" << QStringList{};
        QTest::newRow("text between fields ignored") << "{1}{x[a]y[b]z}" << QStringList{"a", "b"};
        QTest::newRow("value with [") << "{1}{[ab[cd][e]}" << QStringList{"cd", "e"};
        QTest::newRow("value with ]") << "{1}{[ab]cd][e]}" << QStringList{"ab", "e"};
        QTest::newRow("unclosed last field") << "{1}{[a][b}" << QStringList{"a"};
    }
    void bracketFields() {
        QFETCH(QString, group);
        QFETCH(QStringList, fields);
        QStringList got;
        for (const auto& f : SplitBracketFields(group.toStdString()))
            got << QString::fromStdString(f);
        QCOMPARE(got, fields);
    }

    void roundTrip() {
        const Declaration original = filled();
        Declaration copy;
        RecordingDialogs dialogs;
        FillFromSectionTexts(copy, textsOf(original), dialogs);
        // A good text must load without any message. If one appears, its wording is printed as the
        // reason for the failure.
        QVERIFY2(dialogs.shown.empty(), qPrintable(dialogs.texts().join('\n')));
        compareDeclarations(original, copy);
        QVERIFY(!copy.person.aboutRelative);
    }

    // Judge, holder and relative together make variant 28, from which the filler has to recover
    // all three.
    void roundTripRelative() {
        Declaration original = filled();
        original.person.aboutRelative = true;
        original.person.holder = true;
        original.person.postType = PostType::Judge;
        original.person.relSurname = lit("Петрова");
        original.person.relFirstName = lit("Анна");
        original.person.relBirthDate = "03.04.2010";
        original.person.relation = lit("несовершеннолетней дочери");
        // With no address the shared field ends in the separator, and reading must still give the
        // region and an empty address.
        original.person.address.clear();
        Declaration copy;
        RecordingDialogs dialogs;
        FillFromSectionTexts(copy, textsOf(original), dialogs);
        compareDeclarations(original, copy);
        QCOMPARE(copy.FormVariant(), 28);
        QCOMPARE(copy.person.relSurname, original.person.relSurname);
        QCOMPARE(copy.person.relBirthDate, original.person.relBirthDate);
        QCOMPARE(copy.person.relation, original.person.relation);
        QCOMPARE(copy.person.address, std::string());
    }

    // A relative's declaration with no relative's surname keeps the reader's choice.
    void relativeWithoutSurname() {
        Declaration original;
        original.person.aboutRelative = true;
        Declaration copy;
        // An earlier value is planted here to show that the empty surname in the text does not
        // overwrite it.
        copy.person.relSurname = lit("Прежняя");
        SilentDialogs dialogs;
        FillFromSectionTexts(copy, textsOf(original), dialogs);
        QVERIFY(!copy.person.aboutRelative);
        QCOMPARE(copy.person.relSurname, lit("Прежняя"));
        QCOMPARE(copy.FormVariant(), 1); // variant 2 selects the post type and candidate only
    }

    void differingPersonBlocks() {
        const Declaration original = filled();
        Texts texts = textsOf(original);
        Declaration other = original;
        other.person.surname = lit("Сидоров");
        // Only the sixth text gets another surname. One differing person block among the eight is
        // enough for the filler to load nothing, and it does so without a message.
        texts[5] = BuildSectionText(other, Section::S42);
        Declaration copy;
        RecordingDialogs dialogs;
        FillFromSectionTexts(copy, texts, dialogs);
        QVERIFY(dialogs.shown.empty());
        QCOMPARE(copy.person.surname, std::string());
        QCOMPARE(copy.income.amounts[0], std::string());
    }

    // The person block must split into exactly 18 fields. The rows cover none at all, one too few
    // and one too many.
    void integrity_data() {
        QTest::addColumn<QString>("person");
        QTest::newRow("eight empty texts") << "";
        QTest::newRow("17 fields") << "{PERSON}{[][][][][][][][][1][][][][][][][][]}";
        QTest::newRow("19 fields") << "{PERSON}{[][][][][][][][][1][][][][][][][][][][]}";
    }
    void integrity() {
        QFETCH(QString, person);
        Texts texts;
        // The eight texts are equal, so the filler does not stop at differing blocks and gets as
        // far as the field count. The 5 in the body would show up as the first amount if it went
        // on from there.
        texts.fill(person.toStdString() + "{1}{[5][][][][][]}");
        Declaration copy;
        RecordingDialogs dialogs;
        FillFromSectionTexts(copy, texts, dialogs);
        QCOMPARE(dialogs.texts(), QStringList{QString::fromUtf8(kIntegrityMessage)});
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(dialogs.shown[0].icon, MessageIcon::Error);
        QCOMPARE(copy.income.amounts[0], std::string());
    }

    // The filler applies the person's values step by step, so an unreadable variant leaves the
    // declaration partly filled. Name, workplace, region and address are set by then, while the
    // addressee, the filling date and the bodies are not.
    void variantNotANumber() {
        Declaration original = filled();
        Texts texts = textsOf(original);
        const std::string block = BuildPersonBlock(original);
        const std::string broken = [&] {
            std::string b = block;
            // The search includes the neighbouring brackets so that only a field consisting of 1
            // alone matches. In this sample that is the variant.
            const std::string v = "][1][";
            b.replace(b.find(v), v.size(), "][x1][");
            return b;
        }();
        // The change goes into all eight texts, since blocks that differ would end the filling
        // earlier. The old block's length is right here because each text still begins with it.
        for (auto& t : texts)
            t.replace(0, block.size(), broken);
        Declaration copy;
        copy.person.addressee = "kept";
        RecordingDialogs dialogs;
        FillFromSectionTexts(copy, texts, dialogs);
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QVERIFY(dialogs.shown[0].text.contains("x1"));
        QCOMPARE(copy.person.surname, original.person.surname);
        QCOMPARE(copy.person.workPlace, original.person.workPlace);
        QCOMPARE(copy.person.region, original.person.region);
        QCOMPARE(copy.person.address, original.person.address);
        QCOMPARE(copy.person.addressee, std::string("kept"));
        QCOMPARE(copy.person.fillDate, Declaration().person.fillDate);
        QCOMPARE(copy.income.amounts[0], std::string());
    }

    // Nothing is escaped on writing, so a bracket in a value loses part of it: ab[cd returns as cd
    // and ef]gh as ef. The number of fields stays the same, so the values after it keep their
    // places, as the last cell of the row shows.
    void bracketsInValues() {
        Declaration original;
        original.person.workPlace = "ab[cd";
        original.person.addressee = "ef]gh";
        original.table(TableSection::S52).setRows({{"x[y", "z", "q", "1", "w"}});
        Declaration copy;
        RecordingDialogs dialogs;
        FillFromSectionTexts(copy, textsOf(original), dialogs);
        QCOMPARE(copy.person.workPlace, std::string("cd"));
        QCOMPARE(copy.person.addressee, std::string("ef"));
        QCOMPARE(copy.table(TableSection::S52).GetCell(1, 1), std::string("y"));
        QCOMPARE(copy.table(TableSection::S52).GetCell(5, 1), std::string("w"));
    }

    // The filler goes by a text's place in the array and does not look at its tag. Since the
    // person blocks are equal, the swapped sections are loaded into each other's tables with no
    // refusal.
    void wrongOrder() {
        const Declaration original = filled();
        Texts texts = textsOf(original);
        std::swap(texts[3], texts[7]); // section 5.2's text where section 3 belongs
        Declaration copy;
        RecordingDialogs dialogs;
        FillFromSectionTexts(copy, texts, dialogs);
        QCOMPARE(copy.table(TableSection::S3).GetCell(1, 1), lit("Кредит"));
        QCOMPARE(copy.table(TableSection::S52).GetCell(1, 1), lit("Сбербанк, Москва"));
        QCOMPARE(copy.table(TableSection::S52).DataRowCount(), 2);
    }

    // Filling adds to what is there and replaces no rows, so a second load doubles the lists: two
    // other incomes become four, and one flat becomes two. Row 3 of the account table is then the
    // first account again. A caller that wants only the text's rows has to start from a new
    // declaration.
    void filledTwice() {
        const Declaration original = filled();
        Declaration copy;
        RecordingDialogs dialogs;
        FillFromSectionTexts(copy, textsOf(original), dialogs);
        FillFromSectionTexts(copy, textsOf(original), dialogs);
        QVERIFY2(dialogs.shown.empty(), qPrintable(dialogs.texts().join('\n')));
        QCOMPARE(copy.income.other.size(), size_t(4));
        QCOMPARE(copy.realEstate.store(2).EntryCount(), 2);
        QCOMPARE(copy.realEstate.rows().size(), size_t(4));
        QCOMPARE(copy.vehicles.store(0).EntryCount(), 2);
        QCOMPARE(copy.table(TableSection::S3).DataRowCount(), 4);
        QCOMPARE(copy.table(TableSection::S3).GetCell(0, 4), std::string("4"));
        QCOMPARE(copy.table(TableSection::S3).GetCell(2, 3), std::string("40817810000000000001"));
    }

    // Rows and entries that the add rules refuse when typed come back from a text whole and
    // in place: the checks guard typing, not stored data. Each of these overwrote a row or
    // dropped an entry before.
    void storedRowsSurvive_data() {
        QTest::addColumn<std::string>("body");
        QTest::addColumn<int>("section");
        // Builds a whole tagged group, so each row lists only its field values.
        const auto group = [](const std::string& tag, std::initializer_list<std::string> values) {
            return "{" + tag + "}{" + fields(values) + "}";
        };
        QTest::newRow("opened before 1950, then a row")
            << group("3", {"a", "1", "31.12.1949", "v", "1", "b", "2", "01.01.2001", "w", "2"}) << 3;
        QTest::newRow("unreadable date, then a row")
            << group("3", {"a", "1", "  .  .    ", "v", "1", "b", "2", "01.01.2001", "w", "2"}) << 3;
        QTest::newRow("date in the future, then a row")
            << group("3", {"a", "1", "01.01.2999", "v", "1", "b", "2", "01.01.2001", "w", "2"}) << 3;
        QTest::newRow("an empty cell, then a row")
            << group("4.1", {"a", "b", "", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"}) << 4;
        // Six amounts are followed by three pairs and one leftover value. The pairs are kept even
        // when kind or amount is empty, and the leftover, having no partner, is dropped.
        QTest::newRow("other income without amount, then one")
            << group("1", {"1", "2", "3", "4", "5", "6", "k", "", "m", "7", "", "8", "odd"}) << 1;
        // The first group holds two entries of four fields, the first with an empty third field.
        // The blank second group must not shift the third away from its kind.
        QTest::newRow("real estate entry with an empty field")
            << std::string("{211}{[a][b][][d][e][f][g][h]}{212}{[]}{213}{[x][][][]}") << 21;
        QTest::newRow("vehicle with an empty field") << std::string("{221}{[a][][c][d][e][f]}") << 22;
        std::string many;
        // Three more than the limit for typing; loading must keep them all.
        for (int i = 0; i < EntryStore::kMaxEntries + 3; ++i)
            many += fields({std::string("n").append(std::to_string(i)), "o", "a", "1"});
        QTest::newRow("more entries than one may type") << "{211}{" + many + "}" << 21;
        // The six empty amounts have to come first, or the first three pairs would be read as
        // amounts.
        std::string rows = "{1}{[][][][][][]";
        for (int i = 0; i < IncomeData::kMaxOtherRows + 3; ++i)
            rows += fields({std::string("k").append(std::to_string(i)), std::to_string(i)});
        QTest::newRow("more other incomes than one may type") << rows + "}" << 1;
    }
    void storedRowsSurvive() {
        QFETCH(std::string, body);
        QFETCH(int, section);
        const Declaration blank;
        const std::string block = BuildPersonBlock(blank);
        Texts texts = textsOf(blank);
        // Turns the section number of the data row into the array position: 1, 21 and 22 become 0,
        // 1 and 2, while 3 and 4 become 3 and 4.
        const int index = section == 1    ? 0
                          : section == 21 ? 1
                          : section == 22 ? 2
                                          : 3 + (section == 4 ? 1 : 0);
        // The block is the one in the other seven texts, so the filler accepts the set and only
        // this body differs.
        texts[static_cast<size_t>(index)] = block + body;
        Declaration loaded;
        RecordingDialogs dialogs;
        QCOMPARE(FillFromSectionTexts(loaded, texts, dialogs), FillResult::Filled);
        QVERIFY2(dialogs.shown.empty(), qPrintable(dialogs.texts().join('\n')));

        // Every complete run of fields is there, in order, under its kind.
        const ta groupFields = SplitBracketFields(TakeGroup(body).first);
        if (section == 1) {
            const ta all = SplitBracketFields(body);
            // The integer division ignores a value without a partner: 13 fields less 6 amounts
            // leave 7, which makes 3 rows.
            QCOMPARE(loaded.income.other.size(), (all.size() - 6) / 2);
            for (size_t i = 0; i < loaded.income.other.size(); ++i) {
                QCOMPARE(loaded.income.other[i].kind, all[6 + 2 * i]);
                QCOMPARE(loaded.income.other[i].amount, all[7 + 2 * i]);
            }
        } else if (section == 21 || section == 22) {
            const PropertyList& list = section == 21 ? loaded.realEstate : loaded.vehicles;
            const size_t per = static_cast<size_t>(list.fieldCount());
            std::string rest = body;
            // The index counts groups, including those skipped below, so the group in third place
            // is compared with store 2.
            for (int k = 0; !rest.empty(); ++k) {
                auto [group, tail] = TakeGroup(rest);
                rest = tail;
                const ta f = SplitBracketFields(group);
                // A group with fewer fields than one entry, such as the single empty field of a
                // blank store, adds no entry.
                if (f.size() < per)
                    continue;
                QCOMPARE(list.store(k).EntryCount(), static_cast<int>(f.size() / per));
                for (size_t j = 0; j + per <= f.size(); j += per) {
                    for (size_t c = 0; c < per; ++c)
                        QCOMPARE(
                            list.store(k).GetField(static_cast<int>(j / per + 1), static_cast<int>(c + 1)),
                            f[j + c]);
                }
            }
        } else {
            // The five tables start at array position 3, after the income and the two property
            // sections.
            const SectionTable& t = loaded.tables[static_cast<size_t>(index - 3)];
            QCOMPARE(t.DataRowCount(), static_cast<int>(groupFields.size() / 5));
            for (int r = 1; r <= t.DataRowCount(); ++r) {
                QCOMPARE(t.GetCell(0, r), std::to_string(r));
                // The fields lie row after row, five to each: row 2, column 3 is field (2 - 1) * 5
                // + 3 - 1 = 7.
                for (int c = 1; c <= 5; ++c)
                    QCOMPARE(t.GetCell(c, r), groupFields[static_cast<size_t>((r - 1) * 5 + c - 1)]);
            }
        }
    }

    // A loaded row goes into a table's last row only while that row is empty; a row typed
    // before the load stays as it is, also an incomplete one.
    void loadKeepsTypedRows() {
        Declaration d;
        SilentDialogs dialogs;
        d.table(TableSection::S3).SetCell(1, 1, "typed");
        d.income.AddOtherRow(dialogs);
        d.income.other.back().kind = "typed";
        // The sample has nothing for this first kind, so its group is blank and must leave the
        // half-filled entry alone.
        d.realEstate.store(0).SetField(1, 2, "typed");
        Texts texts = textsOf(filled());
        QCOMPARE(FillFromSectionTexts(d, texts, dialogs), FillResult::Filled);
        // One typed row and two loaded ones. The loaded rows go after the incomplete one, although
        // typing could not have added a row there.
        QCOMPARE(d.table(TableSection::S3).DataRowCount(), 3);
        QCOMPARE(d.table(TableSection::S3).GetCell(1, 1), std::string("typed"));
        QCOMPARE(d.table(TableSection::S3).GetCell(0, 3), std::string("3"));
        QCOMPARE(d.income.other.size(), size_t(3));
        QCOMPARE(d.income.other[0].kind, std::string("typed"));
        QCOMPARE(d.realEstate.store(0).GetField(1, 2), std::string("typed"));
    }

    void groupsBeyondTheLastKind() {
        Declaration original;
        const std::string block = BuildPersonBlock(original);
        Texts texts = textsOf(original);
        std::string body;
        // There are six kinds of real estate but eight groups. Groups past the sixth go into the
        // last store, so it receives n6, n7 and n8.
        for (int g = 1; g <= 8; ++g)
            body += "{21" + std::to_string(g) + "}{" +
                    fields({std::string("n").append(std::to_string(g)), "o", "l", "1"}) + "}";
        texts[1] = block + body;
        // A body without any group is passed over and leaves its table blank, while the other
        // sections still load.
        texts[6] = block + "not a section text at all";
        Declaration copy;
        SilentDialogs dialogs;
        FillFromSectionTexts(copy, texts, dialogs);
        QCOMPARE(copy.realEstate.store(5).EntryCount(), 3);
        QCOMPARE(copy.realEstate.store(5).GetField(3, 1), std::string("n8"));
        QCOMPARE(copy.table(TableSection::S51).GetCell(1, 1), std::string());
    }
};

QTEST_GUILESS_MAIN(TestSectionText)
#include "TestSectionText.moc"
