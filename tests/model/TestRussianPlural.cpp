// The noun after a count, and the messages that name a count with it.

#include "model/IncomeData.h"
#include "model/RussianPlural.h"
#include "tests/model/RecordingDialogs.h"

#include <QTest>

// Checks which of three noun forms follows a count, first by calling RussianPlural on a table of
// numbers and then through the message that refuses an income row beyond the limit.
class TestRussianPlural : public QObject {
    Q_OBJECT

private slots:
    void forms_data() {
        QTest::addColumn<qulonglong>("n");
        QTest::addColumn<QString>("noun");
        // The last two digits decide before the last one: 11, 12, 14 and 111 take the plural
        // genitive, while 21 and 101 take the singular. The two largest values exceed a signed
        // 32-bit integer, so narrowing the count would turn them negative.
        const struct {
            qulonglong n;
            const char* noun;
        } cases[] = {{0, "строк"},   {1, "строка"},   {2, "строки"},  {4, "строки"},  {5, "строк"},
                     {11, "строк"},  {12, "строк"},   {14, "строк"},  {15, "строк"},  {20, "строк"},
                     {21, "строка"}, {22, "строки"},  {25, "строк"},  {99, "строк"},  {101, "строка"},
                     {111, "строк"}, {112, "строк"},  {121, "строка"}, {1001, "строка"},
                     {4294967280ULL, "строк"}, {4294967282ULL, "строки"}};
        for (const auto& c : cases)
            QTest::newRow(qPrintable(QString::number(c.n))) << c.n << QString::fromUtf8(c.noun);
    }
    void forms() {
        QFETCH(qulonglong, n);
        QFETCH(QString, noun);
        QCOMPARE(RussianPlural(n, QStringLiteral("строка"), QStringLiteral("строки"), QStringLiteral("строк")), noun);
    }

    // The 102nd other-income row is refused with the count's genitive singular.
    void otherIncomeLimit() {
        // The table above gives 101 the form строка, but after "не более" the noun must be строки,
        // so this message needs other forms.
        IncomeData income;
        RecordingDialogs dialogs;
        for (int i = 0; i < IncomeData::kMaxOtherRows; ++i) {
            QVERIFY(income.AddOtherRow(dialogs));
            income.other.back() = {"a", "1"};
        }
        QVERIFY(!income.AddOtherRow(dialogs));
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("В разделе \"7. Иные доходы\" можно указать не более 101 строки.")});
    }
};

QTEST_GUILESS_MAIN(TestRussianPlural)
#include "TestRussianPlural.moc"
