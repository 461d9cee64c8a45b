// The contents of the scan window placed by the sections they carry, whatever order they were
// scanned in, and refused, naming the sections, when they are not the eight sections once each.

#include "scan/ScannedContents.h"

#include <QTest>
#include <map>

namespace {

// A section text of the given section, as the writer begins its body; another `version` of it
// differs in its value.
std::string textOf(Section s, int version = 0) {
    return "{PERSON}{[Петров]}{" + GroupTag(s) + "}{[" + SectionName(s) + std::string(version, '+') + "]}";
}

} // namespace

class TestScannedContents : public QObject {
    Q_OBJECT

private slots:
    void placesBySection_data() {
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("section order") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("reversed") << QList<int>{7, 6, 5, 4, 3, 2, 1, 0};
        QTest::newRow("shuffled") << QList<int>{3, 0, 7, 1, 5, 2, 6, 4};
        // The same text read again is the one read: two printouts of one declaration.
        QTest::newRow("sections read twice as they are") << QList<int>{0, 0, 1, 2, 3, 4, 5, 6, 6, 7};
    }
    void placesBySection() {
        QFETCH(QList<int>, order);
        std::vector<std::string> texts;
        for (int s : order)
            texts.push_back(textOf(static_cast<Section>(s)));
        std::array<std::string, kSectionCount> placed;
        QString error;
        QVERIFY2(scan::PlaceSectionTexts(texts, placed, &error), qPrintable(error));
        for (int s = 0; s < kSectionCount; ++s)
            QCOMPARE(placed[static_cast<size_t>(s)], textOf(static_cast<Section>(s)));
    }

    void refusesWhatIsNotEachSectionOnce_data() {
        QTest::addColumn<QList<int>>("order"); // -1: a text of no section; a repeat differs
        QTest::addColumn<QString>("message");
        QTest::newRow("one section twice")
            << QList<int>{0, 1, 3, 3, 4, 5, 6, 7}
            << "Повторно считан штрих-код раздела 3. Не считан штрих-код раздела 2.2. Форма не заполнена.";
        QTest::newRow("two sections twice")
            << QList<int>{0, 1, 1, 3, 7, 5, 6, 7}
            << "Повторно считаны штрих-коды разделов: 2.1, 5.2. Не считаны штрих-коды разделов: 2.2, 4.1. "
               "Форма не заполнена.";
        QTest::newRow("one section four times")
            << QList<int>{5, 5, 5, 5, 0, 1, 2, 3}
            << "Повторно считан штрих-код раздела 4.2. Не считаны штрих-коды разделов: 4.1, 5.1, 5.2. "
               "Форма не заполнена.";
        QTest::newRow("a text of no section")
            << QList<int>{0, 1, 2, 3, -1, 5, 6, 7}
            << "Штрих-код, считанный 5-м, не содержит раздела справки. Форма не заполнена.";
    }
    void refusesWhatIsNotEachSectionOnce() {
        QFETCH(QList<int>, order);
        QFETCH(QString, message);
        std::vector<std::string> texts;
        std::map<int, int> seen;
        for (int s : order)
            texts.push_back(s < 0 ? std::string("{PERSON}{[Петров]}{9}{}")
                                  : textOf(static_cast<Section>(s), seen[s]++));
        std::array<std::string, kSectionCount> placed;
        placed.fill("before");
        QString error;
        QVERIFY(!scan::PlaceSectionTexts(texts, placed, &error));
        QCOMPARE(error, message);
        for (const std::string& t : placed)
            QCOMPARE(t, std::string("before"));
    }
};

QTEST_MAIN(TestScannedContents)
#include "TestScannedContents.moc"
