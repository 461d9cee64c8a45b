// The character filters and the date rules shared by the entry controls.
#include "model/Cp1251.h"
#include "model/InputRules.h"

#include <QtTest>

// Runs the input rules over tables of examples: character filters, date checks, the two keyboard
// layouts and the two readers of typed dates. Each _data slot fills the rows for the slot of the
// same name, and the rules get code page 1251 bytes wherever they work on std::string. Today's
// date is always passed in as an argument, so the results do not depend on the day of the run. A
// null QDate in a row means that the text must give no date.
class TestInputRules : public QObject {
    Q_OBJECT

private slots:
    // One text goes through three filters that differ only in the separators they keep: the amount
    // filter keeps the comma, the number filter the comma and the point, the digits filter
    // neither.
    void filters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("digits");
        // The amount filter drops the point without turning it into a comma, so 12 345.67 becomes
        // 1234567.
        QTest::newRow("typed with blanks and a point") << "12 345.67"
                                                       << "1234567"
                                                       << "12345.67"
                                                       << "1234567";
        QTest::newRow("decimal comma") << "12345,67"
                                       << "12345,67"
                                       << "12345,67"
                                       << "1234567";
        // The minus sign goes as well, so no filter lets a negative number through. The first
        // letter is a Cyrillic one, a single byte above 127 in code page 1251.
        QTest::newRow("letters, Cyrillic and signs") << "-1а2b,3%"
                                                     << "12,3"
                                                     << "12,3"
                                                     << "123";
        QTest::newRow("account with hyphens") << "408-17-810-0-00000000001"
                                              << "40817810000000000001"
                                              << "40817810000000000001"
                                              << "40817810000000000001";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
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
        // Valid years run from 1 to 9999; these four rows stand on both sides of each end.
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

    // Only 29 February needs care: it stays when the target year is a leap year (1924) and
    // otherwise moves back to the 28th (1923, and 1900, which is divisible by 100 but not by 400).
    void yearsBefore() {
        QCOMPARE(YearsBefore(QDate(2026, 12, 31), 100), QDate(1926, 12, 31));
        QCOMPARE(YearsBefore(QDate(2024, 2, 29), 100), QDate(1924, 2, 29));
        QCOMPARE(YearsBefore(QDate(2024, 2, 29), 101), QDate(1923, 2, 28));
        QCOMPARE(YearsBefore(QDate(2000, 2, 29), 100), QDate(1900, 2, 28));
    }

    void keysOfTheTwoLayouts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("latin");
        QTest::newRow("English layout unchanged") << "H4sIAAAA/+3="
                                                  << "H4sIAAAA/+3=";
        // Case is kept letter by letter, and the digit passes through unchanged.
        QTest::newRow("Russian letters in both cases") << "Р4ыШФФФФ"
                                                       << "H4sIAAAA";
        QTest::newRow("the point of the slash key") << ".+3="
                                                    << "/+3=";
        // The letter ю gives a point, while a typed point gives a slash in the row above. The
        // conversion must therefore run only once over a text: a second pass would turn ю into a
        // slash.
        QTest::newRow("punctuation keys") << "хъжэбю"
                                          << "[];',.";
    }
    void keysOfTheTwoLayouts() {
        QFETCH(QString, typed);
        QFETCH(QString, latin);
        // The loop after this check takes the way back through KeyToCyrillic. Its answer reads
        // back in lower case even for a capital, and since LatinOfRussianKeys keeps case,
        // KeyToCyrillic must return small letters for both. Digits and punctuation are skipped.
        QCOMPARE(LatinOfRussianKeys(typed), latin);
        // Each Latin letter's Russian key reads back as that key.
        for (QChar c : latin)
            if (c.isLetter())
                QCOMPARE(LatinOfRussianKeys(QString(KeyToCyrillic(c))), QString(c.toLower()));
    }

    // DateOfFields takes day, month and year from the fixed places of the dd.mm.yyyy mask. It is
    // strict: a blank year gives no date, where the readers below fill in the current year for
    // "5.3".
    void dateOfFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("whole") << "05.03.2010" << QDate(2010, 3, 5);
        QTest::newRow("empty mask") << "  .  .    " << QDate();
        QTest::newRow("day and month only") << "05.03.    " << QDate();
        QTest::newRow("31 February") << "31.02.2010" << QDate();
        // Letters do not stop the reading but count as 0, and day 0 is then no valid date.
        QTest::newRow("letters count 0") << "ab.03.2010" << QDate();
        QTest::newRow("short text") << "05.03" << QDate();
    }
    void dateOfFields() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(DateOfFields(cp1251::fromUtf16(text)), date);
    }

    // The forms a date field reads when it is left, on 1 July 2026.
    void dateEditText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("ddmmyy, 10 is 2010") << "050310" << QDate(2010, 3, 5);
        QTest::newRow("ddmmyy, 30 is 2030") << "050330" << QDate(2030, 3, 5);
        // Six digits have a rule of their own for the century: up to 30 is 20xx, from 31 on it is
        // 19xx. ParseDate would read the year 31 as 2031 in 2026, so the two readers cannot stand
        // in for each other.
        QTest::newRow("ddmmyy, 31 is 1931") << "050331" << QDate(1931, 3, 5);
        QTest::newRow("ddmmyy, 00 is 2000") << "290200" << QDate(2000, 2, 29);
        QTest::newRow("ddmmyyyy") << "05032010" << QDate(2010, 3, 5);
        QTest::newRow("dd/mm/yyyy") << "05/03/2010" << QDate(2010, 3, 5);
        QTest::newRow("dd/mm/yy") << "05/03/10" << QDate(2010, 3, 5);
        QTest::newRow("dd,mm,yy") << "05,03,10" << QDate(2010, 3, 5);
        QTest::newRow("dd,mm,yyyy") << "05,03,2010" << QDate(2010, 3, 5);
        QTest::newRow("dd.mm.yyyy") << "05.03.2010" << QDate(2010, 3, 5);
        QTest::newRow("d.m is this year") << "5.3" << QDate(2026, 3, 5);
        QTest::newRow("d.m.yyyy") << "5.3.2010" << QDate(2010, 3, 5);
        // Slashes are accepted only as the third and sixth characters. With points the same date
        // is read, see the row before.
        QTest::newRow("d/m/yyyy: separators not at 3 and 6") << "5/3/2010" << QDate();
        // The text is six characters long and is taken for ddmmyy, where the points are no digits.
        // ParseDate does read this shape, as its row "1.1.76" shows.
        QTest::newRow("1.1.10 read as ddmmyy") << "1.1.10" << QDate();
        QTest::newRow("31 February") << "31.02.2010" << QDate();
        QTest::newRow("five digits") << "12345" << QDate();
        QTest::newRow("ddmmyy with letters") << "05ab10" << QDate();
        QTest::newRow("ddmmyyyy of 29 February 1900") << "29021900" << QDate();
        QTest::newRow("letters") << "вчера" << QDate();
    }
    void dateEditText() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // The fixed day decides the year of "5.3", which becomes 2026.
        const auto read = ReadDateEditText(cp1251::fromUtf16(text), QDate(2026, 7, 1));
        // value_or turns "no date" into a null QDate, which equals the null QDate of the rows that
        // must fail.
        QCOMPARE(read.value_or(QDate()), date);
    }

    void parseDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QDate>("date");
        // Two-digit years fall into current year - 50 .. current year + 49.
        QTest::newRow("10 in 1961") << "05.03.10" << 1961 << QDate(2010, 3, 5);
        QTest::newRow("10 in 2026") << "05.03.10" << 2026 << QDate(2010, 3, 5);
        QTest::newRow("10 in 2059") << "05.03.10" << 2059 << QDate(2010, 3, 5);
        // In 1960 the window is 1910 to 2009, so 10 is its first year. In 1961 it is 1911 to 2010
        // and 10 is its last, so one year's difference moves the result by a century.
        QTest::newRow("10 in 1960") << "05.03.10" << 1960 << QDate(1910, 3, 5);
        // The window of 2061 starts at 2011, so 10 can only be 2110.
        QTest::newRow("10 in 2061") << "05.03.10" << 2061 << QDate(2110, 3, 5);
        QTest::newRow("76 in 2026, the window's start") << "1.1.76" << 2026 << QDate(1976, 1, 1);
        QTest::newRow("75 in 2026, the window's end") << "1.1.75" << 2026 << QDate(2075, 1, 1);
        QTest::newRow("one digit") << "1.1.5" << 2026 << QDate(2005, 1, 1);
        // The window applies to years of one or two digits. Three digits are taken as they stand,
        // so 010 is the year 10 and not 2010.
        QTest::newRow("leading zeros count as digits") << "1.1.010" << 2026 << QDate(10, 1, 1);
        QTest::newRow("0010 is the year 10") << "1.1.0010" << 2026 << QDate(10, 1, 1);
        QTest::newRow("year 0 does not exist") << "1.1.0000" << 2026 << QDate();
        QTest::newRow("no year is the current year") << "29.2" << 2024 << QDate(2024, 2, 29);
        QTest::newRow("no year, 29 February of a common year") << "29.2" << 2026 << QDate();
        QTest::newRow("blanks before numbers and separators")
            << "  5 . 3 .  2010" << 2026 << QDate(2010, 3, 5);
        // One point may follow a complete date, then blanks. A second point is refused, and a
        // point after the month promises a year that must then come.
        QTest::newRow("trailing point and blanks") << "05.03.2010. " << 2026 << QDate(2010, 3, 5);
        QTest::newRow("trailing blanks without a year") << "5.3  " << 2026 << QDate(2026, 3, 5);
        QTest::newRow("point after the month needs a year") << "5.3." << 2026 << QDate();
        QTest::newRow("two trailing points") << "05.03.2010.." << 2026 << QDate();
        QTest::newRow("something after the date") << "05.03.2010 x" << 2026 << QDate();
        QTest::newRow("five-digit year") << "05.03.20100" << 2026 << QDate();
        // Length is judged without the leading zeros: 00005 is the day 5, whereas the year 20100
        // above has five significant digits and fails.
        QTest::newRow("leading zeros are no significant digits")
            << "00005.03.2010" << 2026 << QDate(2010, 3, 5);
        QTest::newRow("other separators") << "05/03/2010" << 2026 << QDate();
        QTest::newRow("no day") << ".03.2010" << 2026 << QDate();
        QTest::newRow("no month") << "05..2010" << 2026 << QDate();
        QTest::newRow("sign") << "-5.3.2010" << 2026 << QDate();
        // Only the space counts as a blank, so a tab in front makes the text unreadable.
        QTest::newRow("tab is no blank") << "\t5.3.2010" << 2026 << QDate();
        QTest::newRow("empty") << "" << 2026 << QDate();
    }
    void parseDate() {
        QFETCH(QString, text);
        QFETCH(int, currentYear);
        QFETCH(QDate, date);
        // Only the year of this day shows in the results; 15 June appears in no expected date.
        const auto read = ParseDate(cp1251::fromUtf16(text), QDate(currentYear, 6, 15));
        QCOMPARE(read.value_or(QDate()), date);
    }

    void invalidDateMessage() {
        // The rejected text is repeated as it was typed, and CR LF parts it from the list of
        // formats.
        QCOMPARE(InvalidDateMessage("31.02.2010"),
                 QStringLiteral("Неверная дата: 31.02.2010\r\nВводите дату в следующих форматах: "
                                "дд.мм.гг, дд.мм.гг, ддммгггг, ддммгг, дд/мм/гг, дд/мм/гггг"));
    }
};

QTEST_APPLESS_MAIN(TestInputRules)
#include "TestInputRules.moc"
