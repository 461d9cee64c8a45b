// Grouping the texts of a scanned stack by person block: whole declarations, what the others
// lack or carry twice, and which pages they came from.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/StackGrouping.h"

#include <QTest>

namespace {

// The eight texts of a declaration of the given surname; `variant` changes a section's data.
std::array<std::string, kSectionCount> textsOf(const char* surname, int variant = 0) {
    // The person block comes from the surname and the fixed fill date alone, so texts made for one
    // surname group together whatever `variant` is.
    Declaration d;
    d.person.surname = cp1251::lit(surname);
    d.person.fillDate = "15.04.2026";
    // 1000 + `variant` goes into the income data only: variants 0 and 1 give 1000 and 1001, which
    // makes two different texts of section 1 under one person block.
    d.income.amounts[0] = std::to_string(1000 + variant);
    std::array<std::string, kSectionCount> out;
    for (int s = 0; s < kSectionCount; ++s)
        out[static_cast<size_t>(s)] = BuildSectionText(d, static_cast<Section>(s));
    return out;
}

} // namespace

// QtTest pairs a slot with the `_data` slot of the same name and runs it once for a row. The first
// pair checks how one text is recognised, the second how a whole stack is put together from such
// texts.
class TestStackGrouping : public QObject {
    Q_OBJECT

private slots:
    void sectionOfText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("section");
        const auto texts = textsOf("Иванов");
        for (int s = 0; s < kSectionCount; ++s)
            QTest::addRow("section %s", SectionName(static_cast<Section>(s)))
                << QByteArray::fromStdString(texts[static_cast<size_t>(s)]) << s;
        // The rows from here on expect -1: a person block with nothing after it, a tag that is no
        // section, a section without its person block, and no text at all.
        QTest::newRow("no body") << QByteArray("{PERSON}{[a]}") << -1;
        QTest::newRow("unknown tag") << QByteArray("{PERSON}{[a]}{9}{}") << -1;
        QTest::newRow("no person block") << QByteArray("{1}{[1]}") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void sectionOfText() {
        QFETCH(QByteArray, text);
        QFETCH(int, section);
        const auto s = SectionOfSectionText(text.toStdString());
        // -1 stands for "no section", so that one int column can hold both outcomes; section
        // values start at 0 and can't clash with it.
        QCOMPARE(s ? static_cast<int>(*s) : -1, section);
    }

    // The row holds just a number, which picks the input in the first switch of grouping() and the
    // expectations in the second. A new stack needs a row here and a case in both.
    void grouping_data() {
        QTest::addColumn<int>("stack");
        QTest::newRow("two whole, interleaved, one symbol twice") << 0;
        QTest::newRow("one lacks sections") << 1;
        QTest::newRow("one section with two texts") << 2;
        QTest::newRow("stray texts") << 3;
        QTest::newRow("nothing") << 4;
    }
    void grouping() {
        QFETCH(int, stack);
        const auto a = textsOf("Иванов"), b = textsOf("Петров"), b2 = textsOf("Петров", 1);
        std::vector<PageSectionText> texts;
        auto add = [&](int page, const std::string& text) { texts.push_back({page, text}); };
        switch (stack) {
        case 0:
            // Petrov's pages first, then Ivanov's interleaved with his; section 1 of Ivanov twice.
            for (int s = 0; s < kSectionCount; ++s) {
                // Petrov takes pages 10 to 17 and Ivanov the odd pages 1 to 15, so pages 11, 13
                // and 15 carry a text of both men.
                add(10 + s, b[static_cast<size_t>(s)]);
                add(2 * s + 1, a[static_cast<size_t>(s)]);
            }
            // The same text again is no conflict: the declaration stays complete and page 40 just
            // joins its pages.
            add(40, a[0]);
            break;
        case 1:
            for (int s = 0; s < kSectionCount; ++s) {
                add(s, a[static_cast<size_t>(s)]);
                // Petrov lacks the sections with indexes 2 and 5, so pages 22 and 25 don't occur;
                // these are the S22 and S42 expected below.
                if (s != 2 && s != 5)
                    add(20 + s, b[static_cast<size_t>(s)]);
            }
            break;
        case 2:
            for (int s = 0; s < kSectionCount; ++s)
                add(s, b[static_cast<size_t>(s)]);
            // Same person block, but an amount of 1001 instead of 1000, so section 1 now has two
            // texts that disagree.
            add(9, b2[0]);
            break;
        case 3:
            for (int s = 0; s < kSectionCount; ++s)
                add(s, a[static_cast<size_t>(s)]);
            // Pages 7 and 3 also hold good texts of Ivanov, so a page can be stray and belong to a
            // declaration at once. They are added as 7, 3 and expected as 3, 7.
            add(7, "{PERSON}{[a]}{99}{}");
            add(3, "no section text");
            break;
        case 4:
            break;
        }
        const StackGrouping g = GroupByPersonBlock(texts);
        // Gives QCOMPARE a vector of the same type as the page lists; the call's parentheses also
        // keep the commas of the list from splitting the macro's arguments.
        auto pagesOf = [](std::initializer_list<int> p) { return std::vector<int>(p); };
        switch (stack) {
        case 0: {
            // A failed QCOMPARE returns from the slot, so the indexing below isn't reached with
            // too few declarations.
            QCOMPARE(g.declarations.size(), size_t(2));
            const StackDeclaration& first = g.declarations[0];
            QVERIFY(first.complete());
            QVERIFY(first.texts == a); // Ivanov's page 1 comes before Petrov's page 10
            QCOMPARE(first.pages, pagesOf({1, 3, 5, 7, 9, 11, 13, 15, 40}));
            QVERIFY(g.declarations[1].complete());
            QVERIFY(g.declarations[1].texts == b);
            QVERIFY(g.strayPages.empty());
            break;
        }
        case 1: {
            QCOMPARE(g.declarations.size(), size_t(2));
            QVERIFY(g.declarations[0].complete());
            const StackDeclaration& partial = g.declarations[1];
            QVERIFY(!partial.complete());
            // The outer parentheses are needed: the preprocessor would take the comma inside the
            // braces for one between macro arguments.
            QCOMPARE(partial.missing, (std::vector<Section>{Section::S22, Section::S42}));
            QVERIFY(partial.conflicting.empty());
            QCOMPARE(partial.pages, pagesOf({20, 21, 23, 24, 26, 27}));
            // An incomplete declaration hands out no texts, not even the six that were found.
            QVERIFY(partial.texts == (std::array<std::string, kSectionCount>{}));
            break;
        }
        case 2: {
            QCOMPARE(g.declarations.size(), size_t(1)); // the changed income keeps the person block
            QVERIFY(!g.declarations[0].complete());
            QCOMPARE(g.declarations[0].conflicting, std::vector<Section>{Section::S1});
            QVERIFY(g.declarations[0].missing.empty());
            break;
        }
        case 3:
            QCOMPARE(g.declarations.size(), size_t(1));
            QVERIFY(g.declarations[0].complete());
            QCOMPARE(g.strayPages, pagesOf({3, 7}));
            break;
        case 4:
            QVERIFY(g.declarations.empty());
            QVERIFY(g.strayPages.empty());
            break;
        }
    }
};

// Q_OBJECT in a .cpp file needs the moc output included after the class, hence the line that
// follows.
QTEST_MAIN(TestStackGrouping)
#include "TestStackGrouping.moc"
