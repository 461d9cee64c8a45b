// Codeword sequences of the PDF417 encoder: compaction, padding, length descriptor, correction
// codewords and the encoding limits.

#include "pdf417lib/Pdf417Encoder.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

using namespace pdf417;

// QTest columns and QFETCH pass values through QVariant, which needs these types declared as
// metatypes, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::string)

namespace {

// 131 is odd, so 256 consecutive bytes take each value from 0 to 255 once; the content starts 7,
// 138, 13. The same length gives the same content on each run.
std::string filler(int length) {
    std::string out(static_cast<std::size_t>(length), '\0');
    for (int i = 0; i < length; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((i * 131 + 7) & 0xff);
    return out;
}

// For lengths known to fit: an encoding error ends the whole test program through qFatal. Tests
// that expect errors call encode() directly.
Symbol encoded(const std::string& content) {
    auto result = encode(content);
    if (!std::holds_alternative<Symbol>(result))
        qFatal("content of %zu bytes did not encode", content.size());
    return std::get<Symbol>(result);
}

// The codeword sequence read as a polynomial, the first codeword the highest power, at x.
int evaluate(const std::vector<int>& codewords, int x) {
    // Horner's scheme modulo 929: {1, 2} at x = 3 gives 1, then 1 * 3 + 2 = 5. Reducing at each
    // step keeps the value below 929, so the length of the sequence cannot overflow it.
    std::int64_t value = 0;
    for (int c : codewords)
        value = (value * x + c) % 929;
    return static_cast<int>(value);
}

} // namespace

// Qt Test runs the private slots in order; a slot with a matching _data slot runs once for each
// row that one adds, and QFETCH reads the columns by name. A failed QCOMPARE or QVERIFY returns
// from the function it stands in.
class TestPdf417Encoder : public QObject {
    Q_OBJECT

private slots:
    void codewordCounts_data();
    void codewordCounts();
    void compaction_data();
    void compaction();
    void sixesHaveNoSingleBytes_data();
    void sixesHaveNoSingleBytes();
    void generator_data();
    void generator();
    void correctionCodewordsAreRoots_data();
    void correctionCodewordsAreRoots();
    void rowIndicators_data();
    void rowIndicators();
    void limits_data();
    void limits();
    void rowsFromTheLengthAlone();
};

// Six bytes become five codewords and a leftover byte one, after the descriptor and the latch: 172
// bytes are 28 groups and 4 bytes, so 2 + 140 + 4 = 146. With the 64 correction codewords that is
// 210, exactly 14 rows of 15 and no pad. For 11 bytes, 12 + 64 = 76 needs 6 rows, leaving 90 - 76
// = 14 pads.
void TestPdf417Encoder::codewordCounts_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("beforePad"); // codewords of steps 1 to 4
    QTest::addColumn<int>("pad");
    QTest::addColumn<int>("rows");

    QTest::newRow("empty: descriptor, 924, 9 pads") << 0 << 2 << 9 << 5;
    QTest::newRow("one byte") << 1 << 3 << 8 << 5;
    QTest::newRow("one group") << 6 << 7 << 4 << 5;
    QTest::newRow("one group and one byte") << 7 << 8 << 3 << 5;
    QTest::newRow("fills five rows without pad") << 10 << 11 << 0 << 5;
    QTest::newRow("one more byte starts a row") << 11 << 12 << 14 << 6;
    QTest::newRow("one encrypted block (172)") << 172 << 146 << 0 << 14;
    QTest::newRow("two blocks (344)") << 344 << 289 << 7 << 24;
    QTest::newRow("1024") << 1024 << 856 << 10 << 62;
    // Five leftover bytes cost as much as a full group, so 1031 and 1032 bytes both come to 862
    // codewords.
    QTest::newRow("1031") << 1031 << 862 << 4 << 62;
    QTest::newRow("longest (1032)") << 1032 << 862 << 4 << 62;
}

void TestPdf417Encoder::codewordCounts() {
    QFETCH(int, length);
    QFETCH(int, beforePad);
    QFETCH(int, pad);
    QFETCH(int, rows);

    const Symbol symbol = encoded(filler(length));
    QCOMPARE(symbol.rows, rows);
    QCOMPARE(static_cast<int>(symbol.codewords.size()), rows * kDataColumns);
    QCOMPARE(symbol.dataCount(), beforePad + pad);
    QCOMPARE(symbol.codewords[0], beforePad + pad); // the length descriptor counts itself and the pads
    // The latch tells the reader whether single bytes follow the groups, so it depends on the
    // remainder by six; length 0 counts as a multiple of six.
    QCOMPARE(symbol.codewords[1], length % 6 == 0 ? kByteLatchSixes : kByteLatch);
    // Compacted data are below 900, so 900 in the data part is padding, and only at its end.
    const auto dataEnd = symbol.codewords.begin() + symbol.dataCount();
    // The descriptor cannot be mistaken for a pad either: its largest value in these rows is 862 +
    // 4 = 866.
    QCOMPARE(std::count(symbol.codewords.begin(), dataEnd, kPadCodeword), static_cast<std::ptrdiff_t>(pad));
    // With pad 0 the range is empty and the check holds trivially; the count before it is what
    // rules out stray pads.
    QVERIFY(std::all_of(dataEnd - pad, dataEnd, [](int c) { return c == kPadCodeword; }));
    QVERIFY(std::all_of(symbol.codewords.begin(), symbol.codewords.end(),
                        [](int c) { return c >= 0 && c < 929; }));
}

void TestPdf417Encoder::compaction_data() {
    QTest::addColumn<std::string>("content");
    QTest::addColumn<std::vector<int>>("expected");

    using V = std::vector<int>;
    QTest::newRow("empty") << std::string() << V{924};
    QTest::newRow("single byte") << std::string("A") << V{901, 65};
    QTest::newRow("bytes above 127 keep their value") << std::string("\xff\x80", 2) << V{901, 255, 128};
    // The six bytes are one base-256 number, here 1108152157446, rewritten as five base-900
    // digits: 1 * 900^4 + 620 * 900^3 + 89 * 900^2 + 74 * 900 + 846.
    QTest::newRow("group, most significant byte first")
        << std::string("\x01\x02\x03\x04\x05\x06", 6) << V{924, 1, 620, 89, 74, 846};
    // The explicit length is needed because a string built from the bare literal would end at the
    // first zero byte.
    QTest::newRow("group of 1") << std::string("\0\0\0\0\0\x01", 6) << V{924, 0, 0, 0, 0, 1};
    // 256^6 - 1 still fits five base-900 digits, with a leading digit of 429.
    QTest::newRow("largest group") << std::string(6, '\xff') << V{924, 429, 11, 71, 222, 855};
    QTest::newRow("group and remainder") << std::string("ABCDEFG") << V{901, 109, 326, 368, 127, 330, 71};
    QTest::newRow("two groups, no singles")
        << std::string("ABCDEFABCDEF") << V{924, 109, 326, 368, 127, 330, 109, 326, 368, 127, 330};
    QTest::newRow("five remaining bytes")
        << std::string("ABCDEF\0\x01\x02\x03\x04", 11) << V{901, 109, 326, 368, 127, 330, 0, 1, 2, 3, 4};
}

void TestPdf417Encoder::compaction() {
    QFETCH(std::string, content);
    QFETCH(std::vector<int>, expected);
    QCOMPARE(compactBytes(content), expected);
    const Symbol symbol = encoded(content);
    // Starts after the length descriptor and compares as many codewords as the compaction has; the
    // pads and correction codewords behind them are left to the other tests.
    QVERIFY(std::equal(expected.begin(), expected.end(), symbol.codewords.begin() + 1));
}

void TestPdf417Encoder::sixesHaveNoSingleBytes_data() {
    QTest::addColumn<int>("length");
    for (int length : {0, 6, 12, 168, 174, 1026, 1032})
        QTest::addRow("%d bytes", length) << length;
}

void TestPdf417Encoder::sixesHaveNoSingleBytes() {
    QFETCH(int, length);
    const std::vector<int> compacted = compactBytes(filler(length));
    QCOMPARE(compacted.front(), kByteLatchSixes);
    // One latch and five codewords a group: 1032 bytes give 1 + 172 * 5 = 861, and 0 bytes give
    // the latch alone.
    QCOMPARE(static_cast<int>(compacted.size()), 1 + length / 6 * 5);
}

void TestPdf417Encoder::generator_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<std::vector<int>>("coefficients");
    // The coefficient tables of ISO/IEC 15438 for the levels 0, 1 and 2, lowest degree first.
    QTest::newRow("level 0") << 2 << std::vector<int>{27, 917, 1};
    QTest::newRow("level 1") << 4 << std::vector<int>{522, 568, 723, 809, 1};
    QTest::newRow("level 2") << 8 << std::vector<int>{237, 308, 436, 284, 646, 653, 428, 379, 1};
}

void TestPdf417Encoder::generator() {
    QFETCH(int, count);
    QFETCH(std::vector<int>, coefficients);
    QCOMPARE(generatorPolynomial(count), coefficients);
}

void TestPdf417Encoder::correctionCodewordsAreRoots_data() {
    QTest::addColumn<int>("length");
    for (int length : {0, 1, 6, 172, 500, 1019, 1032})
        QTest::addRow("%d bytes", length) << length;
}

// A Reed-Solomon codeword sequence vanishes at the generator's roots 3^1 .. 3^64.
void TestPdf417Encoder::correctionCodewordsAreRoots() {
    QFETCH(int, length);
    const Symbol symbol = encoded(filler(length));
    int root = 1;
    for (int i = 1; i <= kCorrectionCodewords; ++i) {
        // Runs through 3, 9, 27, ... modulo 929, one root for each correction codeword.
        root = root * 3 % 929;
        QCOMPARE(evaluate(symbol.codewords, root), 0);
    }
    // Guards against a check that passes for any sequence. Adding 1 to one codeword changes the
    // value at 3 by a power of 3, which is never 0 modulo the prime 929.
    std::vector<int> damaged = symbol.codewords;
    damaged[1] = (damaged[1] + 1) % 929;
    QVERIFY(evaluate(damaged, 3) != 0);
}

// 5, 6 and 7 rows give the three possible remainders of (rows - 1) / 3, namely 1, 2 and 0.
void TestPdf417Encoder::rowIndicators_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("rows");
    QTest::newRow("5 rows") << 0 << 5;
    QTest::newRow("6 rows") << 11 << 6;
    QTest::newRow("7 rows") << 30 << 7;
    QTest::newRow("14 rows") << 172 << 14;
    QTest::newRow("62 rows") << 1032 << 62;
}

// What a reader learns from the row indicators: every row its own number, and from each side of
// each group of three rows the row count, the column count and the correction level.
void TestPdf417Encoder::rowIndicators() {
    QFETCH(int, length);
    QFETCH(int, rows);
    const Symbol symbol = encoded(filler(length));
    QCOMPARE(symbol.rows, rows);
    for (int r = 0; r < rows; ++r) {
        const int left = symbol.leftRowIndicator(r);
        const int right = symbol.rightRowIndicator(r);
        QCOMPARE(left / 30, r / 3);
        QCOMPARE(right / 30, r / 3);
        // A pair of indicators carries part of the symbol's parameters, depending on r % 3; -1
        // marks those this row does not carry, so that the checks below skip them.
        int rowsDiv3 = -1, rowsMod3 = -1, columns = -1, level = -1;
        switch (r % 3) {
        case 0: // left: rows, right: columns
            rowsDiv3 = left % 30;
            columns = right % 30 + 1;
            break;
        case 1: // left: level and rows, right: rows
            // Level and row remainder share one number, level * 3 + (rows - 1) % 3. With level 5
            // and 14 rows it is 16, so row 4 has 30 * 1 + 16 = 46 on the left, and 16 splits back
            // into 5 and 1.
            level = left % 30 / 3;
            rowsMod3 = left % 30 % 3;
            rowsDiv3 = right % 30;
            break;
        default: // left: columns, right: level and rows
            columns = left % 30 + 1;
            level = right % 30 / 3;
            rowsMod3 = right % 30 % 3;
            break;
        }
        if (rowsDiv3 >= 0)
            QCOMPARE(rowsDiv3, (rows - 1) / 3);
        if (rowsMod3 >= 0)
            QCOMPARE(rowsMod3, (rows - 1) % 3);
        if (columns >= 0)
            QCOMPARE(columns, kDataColumns);
        if (level >= 0)
            QCOMPARE(level, kCorrectionLevel);
        const std::vector<int> row = symbol.rowCodewords(r);
        // The 15 data columns between the two indicators; start and stop patterns are not
        // codewords and are not part of the row.
        QCOMPARE(row.size(), std::size_t(17));
        QCOMPARE(row.front(), left);
        QCOMPARE(row.back(), right);
        QVERIFY(std::equal(row.begin() + 1, row.end() - 1, symbol.codewords.begin() + r * kDataColumns));
    }
}

void TestPdf417Encoder::limits_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("error"); // 0: encodes
    QTest::newRow("longest") << 1032 << 0;
    QTest::newRow("one byte too long") << 1033 << 1;
    QTest::newRow("far too long") << 5000 << 1;
}

void TestPdf417Encoder::limits() {
    QFETCH(int, length);
    QFETCH(int, error);
    // Not through encoded(), which would abort on the lengths that are meant to fail.
    const auto result = encode(filler(length));
    if (error == 0) {
        QVERIFY(std::holds_alternative<Symbol>(result));
    } else {
        QVERIFY(std::holds_alternative<EncodeError>(result));
        QCOMPARE(static_cast<int>(std::get<EncodeError>(result)), error);
    }
}

// The measuring pass takes a symbol's rows from its content's length: for every length the
// encoder's own rows, or its own error.
void TestPdf417Encoder::rowsFromTheLengthAlone() {
    // Runs past the longest content of 1032 bytes, so that both branches are taken.
    for (int length = 0; length <= 1040; ++length) {
        const auto symbol = encode(filler(length));
        const auto rows = symbolRows(static_cast<std::size_t>(length));
        if (const auto* s = std::get_if<Symbol>(&symbol)) {
            QVERIFY2(std::holds_alternative<int>(rows), qPrintable(QString::number(length)));
            QCOMPARE(std::get<int>(rows), s->rows);
        } else {
            QVERIFY2(std::holds_alternative<EncodeError>(rows), qPrintable(QString::number(length)));
            QCOMPARE(std::get<EncodeError>(rows), std::get<EncodeError>(symbol));
        }
    }
}

// Supplies main() without creating an application object. The .moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestPdf417Encoder)
#include "TestPdf417Encoder.moc"
