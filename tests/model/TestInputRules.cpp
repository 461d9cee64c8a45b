// The character filters and the date rules shared by the entry controls.
#include "model/Cp1251.h"
#include "model/InputRules.h"

#include <QtTest>

class TestInputRules : public QObject {
    Q_OBJECT

private slots:
    void filters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("digits");
        QTest::newRow("typed with blanks and a point") << "12 345.67" << "1234567" << "12345.67" << "1234567";
        QTest::newRow("decimal comma") << "12345,67" << "12345,67" << "12345,67" << "1234567";
        QTest::newRow("letters, Cyrillic and signs") << "-1а2b,3%" << "12,3" << "12,3" << "123";
        QTest::newRow("account with hyphens") << "408-17-810-0-00000000001" << "40817810000000000001"
                                              << "40817810000000000001" << "40817810000000000001";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void filters() {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        QFETCH(QString, number);
        QFETCH(QString, digits);
        const std::string bytes = cp1251::fromUtf16(text);
        QCOMPARE(cp1251::decode(AmountCharsOnly(bytes)), amount);
        QCOMPARE(cp1251::decode(NumberCharsOnly(bytes)), number);
        QCOMPARE(cp1251::decode(DigitsOnly(bytes)), digits);
    }

    void validDates_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("valid");
        QTest::newRow("29.02.2000, divisible by 400") << 2000 << 2 << 29 << true;
        QTest::newRow("29.02.1900, divisible by 100") << 1900 << 2 << 29 << false;
        QTest::newRow("29.02.2024") << 2024 << 2 << 29 << true;
        QTest::newRow("31.02.2010") << 2010 << 2 << 31 << false;
        QTest::newRow("31.04.2010") << 2010 << 4 << 31 << false;
        QTest::newRow("month 13") << 2010 << 13 << 1 << false;
        QTest::newRow("day 0") << 2010 << 1 << 0 << false;
        QTest::newRow("year 0") << 0 << 1 << 1 << false;
        QTest::newRow("year 1") << 1 << 1 << 1 << true;
        QTest::newRow("year 9999") << 9999 << 12 << 31 << true;
        QTest::newRow("year 10000") << 10000 << 1 << 1 << false;
    }
    void validDates() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, valid);
        QCOMPARE(IsValidDate(year, month, day), valid);
    }

    void yearsBefore() {
        QCOMPARE(YearsBefore(QDate(2026, 12, 31), 100), QDate(1926, 12, 31));
        QCOMPARE(YearsBefore(QDate(2024, 2, 29), 100), QDate(1924, 2, 29));
        QCOMPARE(YearsBefore(QDate(2024, 2, 29), 101), QDate(1923, 2, 28));
        QCOMPARE(YearsBefore(QDate(2000, 2, 29), 100), QDate(1900, 2, 28));
    }

    void dateOfFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("whole") << "05.03.2010" << QDate(2010, 3, 5);
        QTest::newRow("empty mask") << "  .  .    " << QDate();
        QTest::newRow("day and month only") << "05.03.    " << QDate();
        QTest::newRow("31 February") << "31.02.2010" << QDate();
        QTest::newRow("letters count 0") << "ab.03.2010" << QDate();
        QTest::newRow("short text") << "05.03" << QDate();
    }
    void dateOfFields() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(DateOfFields(cp1251::fromUtf16(text)), date);
    }
};

QTEST_APPLESS_MAIN(TestInputRules)
#include "TestInputRules.moc"
