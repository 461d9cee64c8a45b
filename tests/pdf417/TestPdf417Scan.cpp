// Every symbol we draw, rendered at a scanner's resolution, reads back with zxing-cpp as exactly
// the bytes it was given.

#include "packlib/Base64.h"
#include "pdf417lib/Pdf417Exports.h"
#include "pdf417lib/Pdf417Patterns.h"
#include "tests/pdf417/ScanSupport.h"
#include "tests/pdf417/TestSurfaces.h"
#include "tests/pdf417/Zxing.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <bitset>
#include <numeric>
#include <random>

Q_DECLARE_METATYPE(std::string)

namespace {

constexpr std::size_t kLongest = pdf417::kMaxContentLength;

pdf417::Symbol encoded(const std::string& content) {
    auto result = pdf417::encode(content);
    if (!std::holds_alternative<pdf417::Symbol>(result))
        qFatal("content of %zu bytes did not encode", content.size());
    return std::get<pdf417::Symbol>(result);
}

// Replaces `count` codewords, chosen at random after the length descriptor and the latch, by
// other values; returns the positions left intact.
//
// Those two are spared because a symbol of 62 rows holds 930 codewords, two more than the 928
// positions of a Reed-Solomon code over GF(929): there the descriptor and the latch share their
// positions with the last two correction codewords, and a reader puts right damage to them in
// the wrong place. (A reader takes the descriptor from the row indicators anyway.)
std::vector<bool> corrupt(pdf417::Symbol& symbol, int count, std::mt19937& rng) {
    std::vector<int> positions(symbol.codewords.size() - 2);
    std::iota(positions.begin(), positions.end(), 2);
    std::shuffle(positions.begin(), positions.end(), rng);
    std::vector<bool> intact(symbol.codewords.size(), true);
    std::uniform_int_distribution<int> shift(1, pdf417::kCodewordValues - 1);
    for (int i = 0; i < count; ++i) {
        const int p = positions[static_cast<std::size_t>(i)];
        symbol.codewords[static_cast<std::size_t>(p)] =
            (symbol.codewords[static_cast<std::size_t>(p)] + shift(rng)) % pdf417::kCodewordValues;
        intact[static_cast<std::size_t>(p)] = false;
    }
    return intact;
}

} // namespace

class TestPdf417Scan : public QObject {
    Q_OBJECT

    std::vector<std::string> contents_; // random bytes, contents_[n] of n bytes

private slots:
    void initTestCase();
    void everyLength_data();
    void everyLength();
    void barcodeContents_data();
    void barcodeContents();
    void onThePage();
    void drawsOverWhatWasThere();
    void correctionBudget_data();
    void correctionBudget();
    void everyPatternReads();
    void finePrint();
};

void TestPdf417Scan::initTestCase() {
    std::mt19937 rng(417);
    std::bitset<256> seen;
    for (std::size_t n = 0; n <= kLongest; ++n) {
        contents_.push_back(randomBytes(rng, n));
        for (char c : contents_.back())
            seen.set(static_cast<unsigned char>(c));
    }
    QVERIFY(seen.all());
}

void TestPdf417Scan::everyLength_data() {
    QTest::addColumn<int>("length");
    // zxing-cpp reports no symbol whose content is empty; the empty symbol's codewords are
    // checked by the encoder tests.
    for (int n = 1; n <= static_cast<int>(kLongest); ++n)
        QTest::addRow("%d bytes", n) << n;
}

void TestPdf417Scan::everyLength() {
    QFETCH(int, length);
    const std::string& content = contents_[static_cast<std::size_t>(length)];
    const auto read = roundTrip(content, 600);
    QVERIFY(read.has_value());
    QVERIFY(*read == content);
}

void TestPdf417Scan::barcodeContents_data() {
    QTest::addColumn<std::string>("content");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("antialiased");

    // Barcode contents are base64 of 128-byte blocks: 172 characters a block.
    std::mt19937 rng(1251);
    for (int chars : {172, 344, 512, 1032}) {
        std::string content =
            packlib::base64Encode(randomBytes(rng, static_cast<std::size_t>(chars) / 4 * 3));
        content.resize(static_cast<std::size_t>(chars));
        for (int dpi : {300, 600}) {
            for (bool antialiased : {true, false})
                QTest::addRow("%d characters, %d dpi%s", chars, dpi, antialiased ? "" : ", hard edges")
                    << content << dpi << antialiased;
        }
    }
}

void TestPdf417Scan::barcodeContents() {
    QFETCH(std::string, content);
    QFETCH(int, dpi);
    QFETCH(bool, antialiased);
    const auto read = roundTrip(content, dpi, antialiased);
    QVERIFY(read.has_value());
    QCOMPARE(*read, content);
}

// printPDF4172 at the page's barcode position, the whole A4 page scanned at 300 dpi.
void TestPdf417Scan::onThePage() {
    const std::string content = packlib::base64Encode(contents_[384]);
    RasterSurface page(TwipRect{0, 0, 11906, -16838}, 300);
    // 512 characters: 85 groups and 2 bytes, 429 codewords before the 64 of the correction, 33 rows.
    QCOMPARE(printPDF4172(content.data(), static_cast<int>(content.size()), &page, 3500, -567, 655, 400),
             -40 * 33);
    const auto read = readSinglePdf417(page.image());
    QVERIFY(read.has_value());
    QCOMPARE(*read, content);
}

// The symbol's area replaces what was there: on a black page the symbol still reads, and the
// white margin right of the stop pattern is white.
void TestPdf417Scan::drawsOverWhatWasThere() {
    const pdf417::Symbol symbol = encoded(contents_[172]);
    const int height = pdf417::printedHeight(symbol);
    const int margin = 400;
    RasterSurface surface(TwipRect{-margin, margin, pdf417::kPrintedWidth + margin, height - margin}, 300);
    surface.fillBlack(-margin, margin, pdf417::kPrintedWidth + margin, height - margin);
    surface.whiteBox(TwipRect{-margin, margin, pdf417::kPrintedWidth + margin, height - margin});
    surface.fillBlack(0, 0, pdf417::kPrintedWidth, height); // something where the symbol goes
    pdf417::draw(surface, symbol, 0, 0);
    const QImage image = surface.image();
    const double scale = 300.0 / 1440;
    const int marginX = static_cast<int>((margin + 2591 * 3639.0 / 2600 + 4) * scale);
    const int marginRight = static_cast<int>((margin + pdf417::kPrintedWidth - 4) * scale);
    for (int py = static_cast<int>(margin * scale) + 1; py < static_cast<int>((margin - height) * scale) - 1;
         ++py) {
        for (int px = marginX; px <= marginRight; ++px)
            QCOMPARE(qGray(image.pixel(px, py)), 255);
    }
    const auto read = readSinglePdf417(image);
    QVERIFY(read.has_value());
    QCOMPARE(*read, contents_[172]);
}

void TestPdf417Scan::correctionBudget_data() {
    QTest::addColumn<int>("errors");
    QTest::addColumn<bool>("reads");
    QTest::newRow("none") << 0 << true;
    QTest::newRow("16") << 16 << true;
    QTest::newRow("32, half the correction codewords") << 32 << true;
    QTest::newRow("33") << 33 << false;
}

// With 64 correction codewords zxing-cpp corrects up to 32 wrong codewords and no more: this
// makes it an exact judge of how many codewords of a symbol it read wrongly.
void TestPdf417Scan::correctionBudget() {
    QFETCH(int, errors);
    QFETCH(bool, reads);
    std::mt19937 rng(static_cast<unsigned>(errors));
    for (std::size_t length : {std::size_t(172), kLongest}) {
        pdf417::Symbol symbol = encoded(contents_[length]);
        corrupt(symbol, errors, rng);
        const auto read = readSinglePdf417(renderSymbol(symbol, 600));
        QCOMPARE(read.has_value() && *read == contents_[length], reads);
    }
}

// Every pattern of the three clusters is drawn in some symbol that has already used up its whole
// correction budget (32 codewords replaced), so the symbol reads only if every other codeword,
// row indicators aside, is read as the value we drew. Large symbols bring the data values; the
// values 900 to 928 come from correction codewords, which small symbols are mostly made of.
void TestPdf417Scan::everyPatternReads() {
    std::array<std::bitset<pdf417::kCodewordValues>, 3> covered;
    std::mt19937 rng(929);
    int symbols = 0;
    auto complete = [&] {
        return std::all_of(covered.begin(), covered.end(), [](const auto& b) { return b.all(); });
    };
    while (!complete() && symbols < 3000) {
        const std::size_t length = symbols % 10 == 0 ? kLongest : 1 + rng() % 10;
        ++symbols;
        const std::string content = randomBytes(rng, length);
        pdf417::Symbol symbol = encoded(content);
        const std::vector<bool> intact = corrupt(symbol, 32, rng);
        const auto read = readSinglePdf417(renderSymbol(symbol, 600));
        QVERIFY2(read.has_value() && *read == content,
                 qPrintable(QString("symbol %1 of %2 bytes").arg(symbols).arg(length)));
        for (std::size_t i = 0; i < symbol.codewords.size(); ++i) {
            if (intact[i])
                covered[(i / pdf417::kDataColumns) % 3].set(static_cast<std::size_t>(symbol.codewords[i]));
        }
    }
    for (int c = 0; c < 3; ++c)
        QVERIFY2(covered[static_cast<std::size_t>(c)].all(),
                 qPrintable(QString("cluster %1: %2 of 929 patterns after %3 symbols")
                                .arg(3 * c)
                                .arg(covered[static_cast<std::size_t>(c)].count())
                                .arg(symbols)));
    qInfo("all 3 x 929 patterns read in %d symbols", symbols);
}

// printPDF417's 2-twip modules need a fine scan; its content unpacks to the text.
void TestPdf417Scan::finePrint() {
    const std::string text = "Fine print: " + contents_[200];
    RasterSurface surface(TwipRect{-60, 60, pdf417::kPrintedWidth / 4 + 60, -600}, 2400);
    const int result = printPDF417(text.data(), static_cast<int>(text.size()), &surface, 0, 0, 655, 400);
    QVERIFY(result < 0);
    const auto read = readSinglePdf417(surface.image());
    QVERIFY(read.has_value());
    std::string unpacked(text.size() + 16, '\0');
    QCOMPARE(UnpackData(read->data(), static_cast<int>(read->size()), unpacked.data(),
                        static_cast<int>(unpacked.size())),
             static_cast<int>(text.size()));
    unpacked.resize(text.size());
    QCOMPARE(unpacked, text);
}

QTEST_MAIN(TestPdf417Scan)
#include "TestPdf417Scan.moc"
