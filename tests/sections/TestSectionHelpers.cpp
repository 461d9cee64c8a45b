// The helpers of the section pages: amounts, cut counts, shares and totals, months, and the
// table rows each section builds from the declaration.

#include "model/Numbers.h"
#include "print/SectionCells.h"
#include "print/SectionWording.h"
#include "print/Shares.h"
#include "tests/sections/SectionFixtures.h"

#include <QTest>

using namespace fixtures;

// Checks the helpers by tables of examples: Qt Test runs a slot once for each row that the slot of
// the same name with _data adds, and QFETCH reads the row's values by column name and type, so
// both slots must agree on them. Inputs pass through cp and results through text or texts, which
// keeps the expectations readable while the helpers work on bytes. Slots that need a declaration
// build a new one per row, so the order of the rows does not matter.
class TestSectionHelpers : public QObject {
    Q_OBJECT

private slots:
    void formatAmount_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QString>("expected");
        // An empty amount prints as absence, and the wording follows aboutRelative alone. A typed
        // zero is an amount and not an absence, see "zeros keep one".
        QTest::newRow("empty, declarant") << "" << false << "не имею";
        QTest::newRow("empty, relative") << "" << true << "не имеет";
        QTest::newRow("millions") << "1234567" << false << "1 234 567,00";
        // Decimals are completed up to two digits but not cut: 5 after the comma becomes 50, 567
        // stays as it is, and a comma with nothing behind it gets nothing added.
        QTest::newRow("one decimal") << "1234,5" << false << "1 234,50";
        QTest::newRow("leading zeros") << "0001000,25" << false << "1 000,25";
        QTest::newRow("three decimals") << "1234,567" << false << "1 234,567";
        QTest::newRow("comma and digit") << ",5" << false << ",50";
        // The point is an ordinary character here. Groups of three are counted from the right, so
        // "2.5" forms one group with the 1 in front of it, and no decimals are added.
        QTest::newRow("point grouped like a digit") << "12.5" << false << "1 2.5";
        // Leading zeros go, but one digit must remain when the integer part is all zeros. An
        // integer part that is missing altogether, as in ",5", is not filled in with a zero.
        QTest::newRow("zeros keep one") << "000" << false << "0,00";
        QTest::newRow("zeros before a digit") << "007" << false << "7,00";
        QTest::newRow("three digits") << "123" << false << "123,00";
        QTest::newRow("four digits") << "1234" << false << "1 234,00";
        QTest::newRow("six digits") << "123456" << false << "123 456,00";
        QTest::newRow("trailing comma") << "5," << false << "5,";
        QTest::newRow("zero before comma") << "0,5" << false << "0,50";
    }
    void formatAmount() {
        QFETCH(QString, amount);
        QFETCH(bool, relative);
        QFETCH(QString, expected);
        Declaration d;
        d.person.aboutRelative = relative;
        QCOMPARE(text(FormatAmount(d, cp(amount))), expected);
    }

    // CutLineCount gives the number of cuts, not of lines: 0 means that the text fits on one line
    // of n characters, and a result of 2 means three lines. The row estimates of sections 1 and 2
    // depend on this difference.
    void cutLineCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        const QString blank10 = QString(9, 'a') + ' ' + QString(75, 'b'); // 85 characters, blank at 10
        QTest::newRow("exactly n") << QString(84, 'a') << 84 << 0;
        QTest::newRow("n + 1, blank at 10") << blank10 << 84 << 1;
        // A delimiter in first place offers no cut, as nothing would stand in front of it. The 168
        // characters are split at the full width into 84 and 84, which takes one cut.
        QTest::newRow("2n without a cut after the first character") << (',' + QString(167, 'a')) << 84 << 1;
        QTest::newRow("empty") << "" << 84 << 0;
        QTest::newRow("kind of 100 with a blank at 60")
            << (QString(59, 'a') + ' ' + QString(40, 'b')) << 84 << 1;
        // Cuts in front of the blanks at positions 32 and 61 leave pieces of 31, 29 and 20
        // characters, each within the 35 allowed.
        QTest::newRow("80 characters with blanks, n 35")
            << "Московская область, Одинцовский район, деревня Лесная, улица Центральная, дом 15" << 35 << 2;
        // The first cut leaves 34 characters in front, and the blank moves to the rest. That makes
        // the rest 36 long, one more than fits, so a second cut follows. Were the blank left on
        // the first line, the rest would be 35 long and one cut would do.
        QTest::newRow("cut keeps the delimiter in front")
            << (QString(34, 'a') + ' ' + QString(35, 'b')) << 35 << 2; // the rest is 36 long after the cut
        QTest::newRow("full stop counts") << (QString(20, 'a') + '.' + QString(20, 'b')) << 35 << 1;
    }
    void cutLineCount() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(int, expected);
        QCOMPARE(CutLineCount(cp(text), n), expected);
    }

    // Halves go to the even neighbour: 0,5 gives 0 and 1,5 gives 2. A change to ordinary rounding
    // would turn the first row into 1 and shift the padding of the property rows, which is
    // computed from such quotients.
    void roundQuotient_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("half to even down") << 5 << 10 << 0;
        QTest::newRow("half to even up") << 15 << 10 << 2;
        QTest::newRow("above half") << 6 << 10 << 1;
        QTest::newRow("below half") << 19 << 39 << 0;
        QTest::newRow("exact") << 78 << 39 << 2;
    }
    void roundQuotient() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, expected);
        QCOMPARE(RoundQuotient(a, b), expected);
    }

    // The expected texts fit a count that leaves out zeros wherever they stand. In "0,01234" the
    // digits 1, 2 and 3 are kept with the zeros before them, and "105,5" stays whole because it
    // has just three digits other than zero.
    void keepThreeDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("small fraction") << "0,01234"
                                        << "0,0123";
        QTest::newRow("three exactly") << "105,5"
                                       << "105,5";
        QTest::newRow("hundred and comma") << "100,"
                                           << "100,";
        QTest::newRow("long fraction") << "33,3333333333333"
                                       << "33,3";
        QTest::newRow("empty") << ""
                               << "";
    }
    void keepThreeDigits() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The fetched variable named text hides the function of that name, so the call needs its
        // namespace. The same holds in the other slots that have a column called text and decode
        // their result.
        QCOMPARE(fixtures::text(KeepThreeDigits(cp(text))), expected);
    }

    // Zeros are removed from the end until another character stops them. The comma is such a stop
    // and protects the integer part: "25,000" ends as "25,", but "100" without a comma loses both
    // zeros. A caller that wants to keep an integer must therefore pass the comma along.
    void stripTrailingZeros_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma stays") << "25,000"
                                     << "25,";
        QTest::newRow("integer zeros go too") << "100"
                                              << "1";
        QTest::newRow("none") << "33,3"
                              << "33,3";
        QTest::newRow("empty") << ""
                               << "";
    }
    void stripTrailingZeros() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(fixtures::text(StripTrailingZeros(cp(text))), expected);
    }

    void genitiveMonth_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("expected");
        const QStringList names = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                   "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
        // The number is padded to two digits, so May is tried as "05". The single character "5" is
        // not taken for a month and comes back unchanged, as a later row shows.
        for (int m = 1; m <= 12; ++m)
            QTest::newRow(qPrintable(QString::number(m)))
                << QString("%1").arg(m, 2, 10, QChar('0')) << names[m - 1];
        // Two digits outside 01 to 12 give the last name of the list, above the range as well as
        // below it. A text that is not two digits is returned as it came, which lets the blanks of
        // an empty date through to the page.
        QTest::newRow("13") << "13"
                            << "декабря";
        QTest::newRow("00") << "00"
                            << "декабря";
        QTest::newRow("digit and point") << "1."
                                         << "1.";
        QTest::newRow("blanks of an empty date") << "  "
                                                 << "  ";
        QTest::newRow("one character") << "5"
                                       << "5";
        QTest::newRow("empty") << ""
                               << "";
    }
    void genitiveMonth() {
        QFETCH(QString, month);
        QFETCH(QString, expected);
        QCOMPARE(text(GenitiveMonth(cp(month))), expected);
    }

    // ReadDecimal returns no value for a text that is not a number, instead of a zero that could
    // be mistaken for a real one. The value given in the refused rows is a filler and is not
    // compared.
    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "12,5" << true << 12.5;
        QTest::newRow("point is no decimal separator") << "12.5" << false << 0.0;
        QTest::newRow("blanks around") << " 7 " << true << 7.0;
        QTest::newRow("sign") << "-3" << true << -3.0;
        QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("comma alone") << "," << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        // A blank inside the number is refused, although blanks around it are accepted. An amount
        // already grouped by FormatAmount, such as "1 000,00", can therefore not be read back;
        // sums have to be made from the typed texts.
        QTest::newRow("thousands blank") << "1 000" << false << 0.0;
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto read = ReadDecimal(cp(text));
        QCOMPARE(read.has_value(), isNumber);
        // A refused text leaves the optional empty, and reading it then would be undefined
        // behaviour.
        if (isNumber)
            QCOMPARE(*read, value);
    }

    // A number is written with a decimal comma and no grouping, so ReadDecimal can take the text
    // again. At 0.00001 the text is still in fixed notation, one power of ten lower it changes to
    // an exponent.
    void generalNumberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fraction") << 150000.5 << "150000,5";
        QTest::newRow("integer") << 250.0 << "250";
        // The sum is not exactly 0.3 in binary; with seventeen digits it would show as
        // 0,30000000000000004. Rounding to fifteen removes that tail, which matters because
        // amounts are added as binary numbers.
        QTest::newRow("fifteen digits round away the binary error") << 0.1 + 0.2 << "0,3";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("large") << 1e20 << "1E20";
        QTest::newRow("small") << 0.000001 << "1E-6";
        QTest::newRow("smallest fixed") << 0.00001 << "0,00001";
    }
    void generalNumberText() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(text(GeneralNumberText(value)), expected);
    }

    // The total is checked twice: as the plain text TotalIncome returns and as row 8 of the table
    // shows it after formatting. With no income at all the plain text is "0" and not empty, so the
    // form prints "0,00" where an empty amount would print as absence.
    void totalIncome_data() {
        QTest::addColumn<QStringList>("incomes");
        QTest::addColumn<QList<QStringList>>("other");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("printed");
        QTest::newRow("two incomes") << QStringList{"100000", "50000,5"} << QList<QStringList>{} << "150000,5"
                                     << "150 000,50";
        QTest::newRow("nothing") << QStringList{} << QList<QStringList>{} << "0"
                                 << "0,00";
        // 1000 plus 200 plus 300,25 makes 1500,25. The 200 has no kind and so gets no line in row
        // 7, yet it is part of the total.
        QTest::newRow("other rows count, kind or not")
            << QStringList{"1000"} << QList<QStringList>{{"", "200"}, {QStringLiteral("Аренда"), "300,25"}}
            << "1500,25"
            << "1 500,25";
        QTest::newRow("not a number counts 0")
            << QStringList{"1000", "12.5", "abc"} << QList<QStringList>{{"x", "1 000"}} << "1000"
            << "1 000,00";
    }
    void totalIncome() {
        QFETCH(QStringList, incomes);
        QFETCH(QList<QStringList>, other);
        QFETCH(QString, total);
        QFETCH(QString, printed);
        Declaration d;
        // The incomes fill the slots from the first on, and slots beyond the given ones stay
        // empty. A row must not list more incomes than the array has slots.
        for (int i = 0; i < incomes.size(); ++i)
            d.income.amounts[static_cast<size_t>(i)] = cp(incomes[i]);
        for (const QStringList& row : other)
            d.income.other.push_back({cp(row[0]), cp(row[1])});
        QCOMPARE(text(TotalIncome(d)), total);
        QCOMPARE(text(Section1Rows(d)[7][2]), printed);
    }

    // A share without a star is a percentage and is printed as typed with a percent sign, whatever
    // the capital. A share with a star is nominal value times count: the percentage is computed
    // from the capital and put in front of the count and the nominal value.
    void shareCellText_data() {
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("capital");
        QTest::addColumn<QString>("expected");
        QTest::newRow("percent") << "12,5"
                                 << "1000"
                                 << "12,5%";
        QTest::newRow("percent, capital not read") << "12,5"
                                                   << ""
                                                   << "12,5%";
        // 1000 times 250 is 250000, a quarter of the capital. The comma behind 25 is what remains
        // of the decimals after the trailing zeros are stripped, and it is part of the expected
        // text.
        QTest::newRow("quarter of the capital") << "1000*250"
                                                << "1000000"
                                                << "25,%, 250 акц. по 1000р.";
        QTest::newRow("a third") << "10*3"
                                 << "90"
                                 << "33,3%, 3 акц. по 10р.";
        QTest::newRow("small share") << "0,5*1"
                                     << "1000"
                                     << "0,05%, 1 акц. по 0,5р.";
        // One part in 8100000 is about 0,0000123457 percent. The three digits kept start at the 1,
        // so a very small holding does not shrink to zero.
        QTest::newRow("tiny share") << "1*1"
                                    << "8100000"
                                    << "0,0000123%, 1 акц. по 1р.";
        QTest::newRow("all of it") << "1*100"
                                   << "100"
                                   << "100,%, 100 акц. по 1р.";
        // With a capital of zero there is nothing to divide by, so the percentage is left out and
        // the count and nominal value are still printed. An empty capital, a nominal value that
        // cannot be read and a count that is not an integer lead to the same shorter text.
        QTest::newRow("zero capital") << "1000*250"
                                      << "0"
                                      << "250 акц. по 1000р.";
        QTest::newRow("empty capital") << "1000*250"
                                       << ""
                                       << "250 акц. по 1000р.";
        QTest::newRow("nominal not a number") << "1.000*250"
                                              << "1000000"
                                              << "250 акц. по 1.000р.";
        QTest::newRow("count not an integer") << "1000*2,5"
                                              << "1000000"
                                              << "2,5 акц. по 1000р.";
        // The text is split at the first star: the nominal value is 10 and the count is "3*4".
        // That is not an integer, so no percentage is computed, but both parts are printed as they
        // stand.
        QTest::newRow("count of the first star only") << "10*3*4"
                                                      << "90"
                                                      << "3*4 акц. по 10р.";
    }
    void shareCellText() {
        QFETCH(QString, share);
        QFETCH(QString, capital);
        QFETCH(QString, expected);
        QCOMPARE(text(ShareCellText(cp(share), cp(capital))), expected);
    }

    void checkSharesTable_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        const QString org = QStringLiteral("ОАО \"Лютик\"");
        // The bad entry is put in the second row in the refused cases, so the message has to carry
        // the row's own number and not a fixed 1.
        const QString where =
            QStringLiteral("Раздел 4.1. Акции и иное участие в коммерческих организациях, строка 2: ");
        QTest::newRow("empty table") << QList<QStringList>{} << true << "";
        QTest::newRow("good rows") << QList<QStringList>{{org, "a", "1000000", "1000*250", "b"},
                                                         {org, "a", "1000", "25", "b"}}
                                   << true << "";
        QTest::newRow("zero capital")
            << QList<QStringList>{{org, "a", "90", "10*3", "b"}, {org, "a", "0", "10*3", "b"}} << false
            << where + QStringLiteral("уставный капитал равен нулю, долю участия вычислить невозможно.");
        QTest::newRow("capital not a number")
            << QList<QStringList>{{org, "a", "90", "10*3", "b"}, {org, "a", "1.5", "10*3", "b"}} << false
            << where + QStringLiteral("уставный капитал \"1.5\" не является числом.");
        // With nothing in front of the star the nominal value is an empty text, which the message
        // shows as a pair of quotes with nothing between them.
        QTest::newRow("nominal not a number")
            << QList<QStringList>{{org, "a", "90", "10*3", "b"}, {org, "a", "90", "*3", "b"}} << false
            << where + QStringLiteral("номинальная стоимость акции \"\" не является числом.");
        QTest::newRow("count not an integer")
            << QList<QStringList>{{org, "a", "90", "10*3", "b"}, {org, "a", "90", "10*99999999999", "b"}}
            << false << where + QStringLiteral("количество акций \"99999999999\" не является целым числом.");
        // A plain percentage is not divided by the capital, so a capital of zero is accepted here.
        // The same capital in a row with a star is refused.
        QTest::newRow("percent rows are not computed")
            << QList<QStringList>{{org, "a", "0", "25", "b"}} << true << "";
        QTest::newRow("rows without a name are not printed")
            << QList<QStringList>{{org, "a", "90", "10*3", "b"}, {"", "a", "0", "10*3", "b"}} << true << "";
    }
    void checkSharesTable() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        Declaration d;
        setTable(d, TableSection::S41, rows);
        // Starts with a text of its own so that the accepted rows prove something:
        // CheckSharesTable has to empty the message on success, not just leave it untouched.
        QString shown = QStringLiteral("stale");
        QCOMPARE(CheckSharesTable(d, &shown), ok);
        QCOMPARE(shown, message);
    }

    // NormalizeNumber is more lenient than ReadDecimal: it repairs a text where the other refuses
    // it. A point becomes the decimal comma, further points and blanks are dropped, and a percent
    // sign divides by 100, so "25%" gives "0,25". A text without any digits gives an empty result,
    // except that a percent sign alone gives "0".
    void normalizeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("point to comma") << "12.5"
                                        << "12,5";
        QTest::newRow("only the first point") << "1.2.3"
                                              << "1,23";
        QTest::newRow("blanks dropped") << "1 000,5"
                                        << "1000,5";
        QTest::newRow("percent") << "25%"
                                 << "0,25";
        QTest::newRow("percent of nothing") << "%"
                                            << "0";
        QTest::newRow("letters") << "abc"
                                 << "";
    }
    void normalizeNumber() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(fixtures::text(NormalizeNumber(cp(text))), expected);
    }

    void securitiesTotal_data() {
        QTest::addColumn<QList<QStringList>>("shares");
        QTest::addColumn<QList<QStringList>>("securities");
        QTest::addColumn<QString>("total");
        QTest::newRow("nothing") << QList<QStringList>{} << QList<QStringList>{} << "0,00";
        // The three parts are 1000 times 250, which is 250000, then 25 percent of 1000, which is
        // 250, and the typed total 12.5 of section 4.2, whose point is accepted as a decimal
        // comma. Together they make 250262,50.
        QTest::newRow("the three kinds of rows")
            << QList<QStringList>{{"A", "a", "1000000", "1000*250", "b"}, {"B", "a", "1000", "25", "b"}}
            << QList<QStringList>{{"C", "a", "1", "1", "12.5"}} << "250262,50";
        // Half of 1000 plus 7 makes 507. CheckSharesTable passes over rows without a name because
        // they are not printed, but their values still enter this sum.
        QTest::newRow("rows without a name count too")
            << QList<QStringList>{{"", "a", "1000", "50", "b"}}
            << QList<QStringList>{{"", "a", "1", "1", "7"}} << "507,00";
        // The percent sign already turns 25 into 0,25, and the share is then divided by 100 as a
        // percentage: 0,25 percent of 1000 is 2,50.
        QTest::newRow("percent sign divides once more")
            << QList<QStringList>{{"A", "a", "1000", "25%", "b"}} << QList<QStringList>{} << "2,50";
        QTest::newRow("what is not a number counts 0")
            << QList<QStringList>{{"A", "a", "x", "1,2,3", "b"}, {"B", "a", "0", "x*y", "b"}}
            << QList<QStringList>{{"C", "a", "1", "1", "abc"}} << "0,00";
    }
    void securitiesTotal() {
        QFETCH(QList<QStringList>, shares);
        QFETCH(QList<QStringList>, securities);
        QFETCH(QString, total);
        Declaration d;
        setTable(d, TableSection::S41, shares);
        setTable(d, TableSection::S42, securities);
        QCOMPARE(text(SecuritiesTotal(d)), total);
    }

    // Row 7 of section 1: the other incomes, one line each, with the amounts kept level with
    // their kinds.
    void section1Row7_data() {
        QTest::addColumn<QList<QStringList>>("other");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("amounts");
        const QString title = QStringLiteral("Иные доходы (указать вид дохода):");
        // 100 characters with a blank at 60, which CutLineCount cuts once at a width of 84. The
        // kind therefore takes two lines of its cell.
        const QString longKind = QString(59, QChar(0x0430)) + ' ' + QString(40, QChar(0x0431));
        QTest::newRow("none") << QList<QStringList>{} << false << title << "не имею";
        QTest::newRow("none, relative") << QList<QStringList>{} << true << title << "не имеет";
        QTest::newRow("one, complete")
            << QList<QStringList>{{"Аренда", "12000"}} << false << title + ";Аренда"
            << ";12 000,00";
        // In the cells a semicolon ends a line. The first line stands beside the title and is
        // normally empty when there are entries; with a single entry that has no amount it says
        // absence too.
        QTest::newRow("one, without amount")
            << QList<QStringList>{{"Аренда", ""}} << false << title + ";Аренда"
            << "не имею;не имею";
        // An entry without a kind is not listed. When it is the only one the row reads as if there
        // were none, although its amount still counts in the total.
        QTest::newRow("one, without kind") << QList<QStringList>{{"", "500"}} << false << title << "не имею";
        QTest::newRow("first without kind")
            << QList<QStringList>{{"", "500"}, {"Аренда", "12000"}} << false << title + ";Аренда"
            << ";12 000,00";
        // The amounts cell has an empty line beside the title, 1,00 beside the first kind, an
        // empty line for that kind's second line, and then 2,00 level with the next kind. Without
        // the extra semicolon the second amount would stand one line too high.
        QTest::newRow("long kind pushes the next amount down")
            << QList<QStringList>{{longKind, "1"}, {"Аренда", "2"}} << false
            << title + ";" + longKind + ";Аренда"
            << ";1,00;;2,00";
    }
    void section1Row7() {
        QFETCH(QList<QStringList>, other);
        QFETCH(bool, relative);
        QFETCH(QString, kinds);
        QFETCH(QString, amounts);
        Declaration d;
        d.person.aboutRelative = relative;
        for (const QStringList& row : other)
            d.income.other.push_back({cp(row[0]), cp(row[1])});
        const TableRows rows = Section1Rows(d);
        // QCOMPARE leaves the slot when it fails, so the row count is checked before a row is
        // taken by index.
        QCOMPARE(rows.size(), size_t(8));
        QCOMPARE(texts(rows[6]), (QStringList{"7", kinds, amounts}));
    }

    // The six amounts go to rows 1 to 6 in order, followed by the other incomes and the total. The
    // last slot holds a typed "0", which prints as 0,00, while the empty slots print as absence.
    void section1FixedRows() {
        Declaration d;
        d.income.amounts = {"1000", "", "", "", "", "0"};
        const TableRows rows = Section1Rows(d);
        QCOMPARE(texts(rows[0]), (QStringList{"1", "Доход по основному месту работы", "1 000,00"}));
        QCOMPARE(texts(rows[1]), (QStringList{"2", "Доход от педагогической деятельности", "не имею"}));
        QCOMPARE(
            texts(rows[5]),
            (QStringList{"6", "Доход от ценных бумаг и долей участия в коммерческих организациях", "0,00"}));
        QCOMPARE(texts(rows[7]), (QStringList{"8", "Итого доход за отчетный период", "1 000,00"}));
    }

    // The rows of the five table sections: absence row, skipped rows keeping their numbers,
    // the printed column order.
    void tableSectionRows_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QList<QStringList>>("printed");
        // The absence row has six cells like any other, with no number and the wording in the
        // second cell.
        const QStringList absent = {"", "не имею", "", "", "", ""};
        const QStringList blank = {"", "", "", "", ""};
        QTest::newRow("3 empty") << 0 << false << QList<QStringList>{} << QList<QStringList>{absent};
        QTest::newRow("3 one blank row")
            << 0 << false << QList<QStringList>{blank} << QList<QStringList>{absent};
        QTest::newRow("5.2 relative's absence")
            << 4 << true << QList<QStringList>{} << QList<QStringList>{{"", "не имеет", "", "", "", ""}};
        QTest::newRow("3 column order")
            << 0 << false << QList<QStringList>{{"Банк", "4081", "01.02.2005", "текущий, рубли", "1500,5"}}
            << QList<QStringList>{{"1", "Банк", "текущий, рубли", "01.02.2005", "4081", "1 500,50"}};
        QTest::newRow("3 first row blank keeps the number 2")
            << 0 << false << QList<QStringList>{blank, {"Банк", "4081", "01.02.2005", "текущий", ""}}
            << QList<QStringList>{{"2", "Банк", "текущий", "01.02.2005", "4081", "не имею"}};
        // A single blank row counts as an empty table and gives the absence row, but two blank
        // rows are merely skipped one by one, which leaves no rows at all.
        QTest::newRow("3 two blank rows print nothing")
            << 0 << false << QList<QStringList>{blank, blank} << QList<QStringList>{};
        // The blank row between the two keeps its place in the count, so the last one is printed
        // as 3. The share cell is computed from the typed capital 90, while the capital's own cell
        // shows 90,00.
        QTest::newRow("4.1 share and capital")
            << 1 << false
            << QList<QStringList>{{"ООО", "Москва", "1000000", "12,5", "договор"},
                                  blank,
                                  {"ОАО", "Тула", "90", "10*3", "покупка"}}
            << QList<QStringList>{{"1", "ООО", "Москва", "1 000 000,00", "12,5%", "договор"},
                                  {"3", "ОАО", "Тула", "90,00", "33,3%, 3 акц. по 10р.", "покупка"}};
        // The count keeps its leading zeros because it is not treated as an amount; FormatAmount
        // would have made "10,00" of it.
        QTest::newRow("4.2 nominal and total formatted, count as typed")
            << 2 << false << QList<QStringList>{{"облигации", "Минфин", "1000", "0010", "10000"}}
            << QList<QStringList>{{"1", "облигации", "Минфин", "1 000,00", "0010", "10 000,00"}};
        QTest::newRow("5.1 area as an amount")
            << 3 << false << QList<QStringList>{{"квартира", "аренда", "договор", "Москва", "54"}}
            << QList<QStringList>{{"1", "квартира", "аренда", "договор", "Москва", "54,00"}};
        QTest::newRow("5.2 sum in column 4")
            << 4 << false << QList<QStringList>{{"кредит", "банк", "договор", "500000", "12%"}}
            << QList<QStringList>{{"1", "кредит", "банк", "договор", "500 000,00", "12%"}};
    }
    void tableSectionRows() {
        QFETCH(int, section);
        QFETCH(bool, relative);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<QStringList>, printed);
        Declaration d;
        d.person.aboutRelative = relative;
        const auto s = static_cast<TableSection>(section);
        setTable(d, s, rows);
        const TableRows got = TableSectionRows(d, s);
        QCOMPARE(int(got.size()), int(printed.size()));
        for (size_t i = 0; i < got.size(); ++i)
            QCOMPARE(texts(got[i]), printed[int(i)]);
    }

    // The property rows of sections 2.1 and 2.2, with their entries aligned across columns.
    void propertyRows_data() {
        // The first printed cell is the row number and the next starts with the heading, so the
        // entries begin on the second line of each column. That is why the other cells open with a
        // semicolon.
        QTest::addColumn<bool>("vehicles");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QStringList>>("entries");
        QTest::addColumn<QStringList>("cells");
        const QString address80 = QStringLiteral(
            "Московская область, Одинцовский район, деревня Лесная, улица Центральная, дом 15");
        QTest::newRow("2.1 no entries") << false << 0 << QList<QStringList>{}
                                        << QStringList{"1", "Земельные участки <2>:;", "не имею;", ";", ";"};
        QTest::newRow("2.1 one flat")
            << false << 2
            << QList<QStringList>{{"Квартира", "индивидуальная", "г. Москва, ул. Тверская, д. 1", "54,3"}}
            << QStringList{"3", "Квартиры:;1) Квартира;", ";индивидуальная;",
                           ";г. Москва, ул. Тверская, д. 1;", ";54,3;"};
        // The address of 80 characters needs two cuts at a width of 35, so it is expected to take
        // three lines. The other cells of the first entry end in three semicolons and the address
        // in one; the second entry then starts level in the four columns. It is short and needs no
        // padding.
        QTest::newRow("2.1 long location pads the other columns")
            << false << 1
            << QList<QStringList>{{"Дом", "индивидуальная", address80, "120"},
                                  {"Дом 2", "общая", "Тула", "80"}}
            << QStringList{"2", "Жилые дома:;1) Дом;;;2) Дом 2;", ";индивидуальная;;;общая;",
                           ";" + address80 + ";Тула;", ";120;;;80;"};
        // A blank entry is left out, but the next one keeps the number 2 from its place in the
        // store. If no entry remains the absence wording appears, as the next case shows.
        QTest::newRow("2.1 blank first entry keeps number 2")
            << false << 5 << QList<QStringList>{{"", "", "", ""}, {"Склад", "общая", "Тула", "300"}}
            << QStringList{"6", "Иное недвижимое имущество:;2) Склад;", ";общая;", ";Тула;", ";300;"};
        QTest::newRow("2.1 blank only entry is absence")
            << false << 4 << QList<QStringList>{{"", "", "", ""}}
            << QStringList{"5", "Гаражи:;", "не имею;", ";", ";"};
        QTest::newRow("2.2 no entries") << true << 7 << QList<QStringList>{}
                                        << QStringList{"8", "Иные транспортные средства:;", "не имею;", ";"};
        QTest::newRow("2.2 one car") << true << 0
                                     << QList<QStringList>{{"Toyota Camry", "индивидуальная",
                                                            "ГИБДД г. Москвы"}}
                                     << QStringList{"1", "Автомобили легковые:;1) Toyota Camry;",
                                                    ";индивидуальная;", ";ГИБДД г. Москвы;"};
    }
    void propertyRows() {
        QFETCH(bool, vehicles);
        QFETCH(int, kind);
        QFETCH(QList<QStringList>, entries);
        QFETCH(QStringList, cells);
        Declaration d;
        // Eight kinds for vehicles and six for real estate, one store each. The kind of the row is
        // an index into this list and into the printed rows alike.
        std::vector<std::vector<EntryStore::Entry>> stores(vehicles ? 8 : 6);
        for (const QStringList& e : entries) {
            EntryStore::Entry entry;
            for (int f = 0; f < e.size(); ++f)
                entry[static_cast<size_t>(f)] = cp(e[f]);
            stores[static_cast<size_t>(kind)].push_back(entry);
        }
        (vehicles ? d.vehicles : d.realEstate).setStores(stores);
        const TableRows rows = vehicles ? Section22Rows(d) : Section21Rows(d);
        QCOMPARE(rows.size(), size_t(vehicles ? 8 : 6));
        QCOMPARE(texts(rows[static_cast<size_t>(kind)]), cells);
        // The other kinds are empty.
        for (size_t k = 0; k < rows.size(); ++k) {
            // The absence wording stands in the third cell, beside the heading. This also proves
            // that the entry went to its own kind and did not appear under another.
            if (int(k) != kind)
                QCOMPARE(text(rows[k][2]), QStringLiteral("не имею;"));
        }
    }

    // Column 3 of section 2.2 is padded with the divisor 35 instead of 20 once a row lists
    // more than 20 entries; section 2.1 keeps 20.
    void alignDivisorBeyond20_data() {
        QTest::addColumn<bool>("vehicles");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("lineEnd");
        // A place of 40 characters without blanks: estimate 2 (one cut), R(40 / 20) = 2, R(40 / 35) = 1.
        QTest::newRow("2.2, 20 entries") << true << 20 << ";";
        // The place is expected to take two lines, but with 21 entries its own estimate at 35 is
        // just 1, so it gets one semicolon more than with 20 entries, where the estimate at 20
        // reaches 2.
        QTest::newRow("2.2, 21 entries") << true << 21 << ";;";
        QTest::newRow("2.1, 21 entries") << false << 21 << ";";
    }
    void alignDivisorBeyond20() {
        QFETCH(bool, vehicles);
        QFETCH(int, entries);
        QFETCH(QString, lineEnd);
        const std::string place(40, 'x');
        KindRowLines row;
        row.number = "1";
        // One list of lines per data cell, three for vehicles and four for real estate, each
        // starting with an empty line in place of the heading. AlignCellLines puts the row number
        // in front, so the place in list 2 comes back as cell 3.
        row.cells.assign(vehicles ? 3 : 4, std::vector<std::string>{""});
        for (int j = 1; j <= entries; ++j) {
            row.cells[0].push_back(std::to_string(j) + ") A");
            row.cells[1].push_back("B");
            row.cells[2].push_back(place);
            if (!vehicles)
                row.cells[3].push_back("1");
        }
        const auto cells = AlignCellLines(row, vehicles ? VehicleAlignment() : RealEstateAlignment());
        QString expected = ";";
        for (int j = 1; j <= entries; ++j)
            expected += QString::fromStdString(place) + lineEnd;
        QCOMPARE(text(cells[3]), expected);
        // Column 1 is short: padded to the estimate 2 either way.
        QVERIFY(text(cells[1]).startsWith(";1) A;;2) A;;"));
    }

    // The divisor follows the entries the row lists, not the entries the store holds: blank
    // entries are not listed.
    void vehicleRowDivisor_data() {
        // With 20 filled and 2 blank entries a count of the store would be 22 and pick the divisor
        // 35, giving two semicolons. The expected single one shows that just the 20 listed entries
        // are counted.
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("blank");
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("21 listed") << 21 << 0 << ";;";
        QTest::newRow("20 listed of 22 stored") << 20 << 2 << ";";
    }
    void vehicleRowDivisor() {
        QFETCH(int, filled);
        QFETCH(int, blank);
        QFETCH(QString, lineEnd);
        const std::string place(40, 'x');
        std::vector<std::vector<EntryStore::Entry>> stores(8);
        // The blank entries come first, so the first listed one has the number blank + 1. With two
        // blanks the list starts at 3, which shows that they are stored and skipped.
        for (int i = 0; i < blank; ++i)
            stores[0].push_back({"", "", "", ""});
        for (int i = 0; i < filled; ++i)
            stores[0].push_back({"A", "B", place, ""});
        Declaration d;
        d.vehicles.setStores(stores);
        const TableRows rows = Section22Rows(d);
        QVERIFY(text(rows[0][1]).startsWith(QStringLiteral("Автомобили легковые:;%1) A;").arg(blank + 1)));
        // The x behind the line end is the start of the next entry's place. Without it a cell with
        // too many semicolons would pass the comparison as well.
        QVERIFY(text(rows[0][3]).startsWith(";" + QString::fromStdString(place) + lineEnd + "x"));
    }

    // Each column contributes its own estimate; the largest pads the other columns, a cell
    // whose own estimate at its padding divisor reaches it ends in a single ';'.
    void alignEstimates_data() {
        QTest::addColumn<bool>("vehicles");
        QTest::addColumn<QStringList>("entry"); // the entry's line in each data cell
        QTest::addColumn<QStringList>("cells");
        // The ownership column decides here: its estimate of 3 gives the other three cells three
        // semicolons, while the ownership itself reaches 3 and ends in one.
        const QString own52 = QString(52, 'o'); // R(52 / 17) = 3
        QTest::newRow("2.1 ownership of 52")
            << false << QStringList{"1) A", own52, "C", "1"}
            << QStringList{"1", ";1) A;;;", ";" + own52 + ";", ";C;;;", ";1;;;"};
        const QString make70 = "1) " + QString(67, 'm'); // R(70 / 35) = 2, and R(70 / 39) = 2 as well
        QTest::newRow("2.2 make of 70")
            << true << QStringList{make70, "B", "C"} << QStringList{"1", ";" + make70 + ";", ";B;;", ";C;;"};
        // 25 / 10 is 2,5 and goes down to 2. Rounded up to 3 it would add a third semicolon to the
        // other cells.
        const QString area25 = QString(25, '9'); // R(25 / 10) = 2, half to even
        QTest::newRow("2.1 area of 25") << false << QStringList{"1) A", "B", "C", area25}
                                        << QStringList{"1", ";1) A;;", ";B;;", ";C;;", ";" + area25 + ";"};
        // The largest estimate is 1, from the short texts. The empty place still gets a semicolon
        // to end its line, or later entries would move up in that column.
        QTest::newRow("2.1 empty place estimates 0")
            << false << QStringList{"1) A", "B", "", "1"} << QStringList{"1", ";1) A;", ";B;", ";;", ";1;"};
    }
    void alignEstimates() {
        QFETCH(bool, vehicles);
        QFETCH(QStringList, entry);
        QFETCH(QStringList, cells);
        KindRowLines row;
        row.number = "1";
        for (const QString& line : entry)
            row.cells.push_back({"", cp(line)});
        QCOMPARE(texts(AlignCellLines(row, vehicles ? VehicleAlignment() : RealEstateAlignment())), cells);
    }
};

// The helpers work on texts and numbers alone, so the test runs without a GUI application and
// needs no display.
QTEST_GUILESS_MAIN(TestSectionHelpers)
#include "TestSectionHelpers.moc"
