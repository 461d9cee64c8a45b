// The PDF417 library's plain exports: printPDF4172's results and the geometry it draws, and the
// base64 and unpacking helpers.

#include "pdf417lib/Pdf417Exports.h"
#include "surface/RecordingSurface.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(std::string)

namespace {

// The symbol is composed on a picture 2600 twips wide and stretched to 3639 twips across, so
// horizontal positions scale by about 1.4; heights do not use this factor.
constexpr double kStretch = 3639.0 / 2600.0;

// A negative length gives an empty string, so the row with length -1 can still pass a valid
// pointer along with its bad length.
std::string filler(int length) {
    std::string out(static_cast<std::size_t>(std::max(length, 0)), '\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>((i * 37 + 11) & 0xff);
    return out;
}

// Whole modules in a width on the intermediate picture that is `adjust` twips off a multiple of 8.
int modulesOf(double printedWidth, int adjust) {
    const double picture = printedWidth / kStretch - adjust;
    const int modules = static_cast<int>(std::lround(picture / 8));
    return std::abs(picture - 8 * modules) < 1e-6 ? modules : -1;
}

using FilledArea = RecordedItem::Area;

// The drawing calls in order, one letter each: w white box, b black area, i image, o any other
// drawing.
std::string callsOf(const RecordingSurface& surface) {
    std::string calls;
    for (const RecordedItem& item : surface.items) {
        switch (item.kind) {
        case RecordedItem::Kind::WhiteBox:
            calls += 'w';
            break;
        case RecordedItem::Kind::FillBlack:
            calls += 'b';
            break;
        case RecordedItem::Kind::Image:
            calls += 'i';
            break;
        // The end of a page draws nothing, so it leaves no letter.
        case RecordedItem::Kind::EndPage:
            break;
        default:
            calls += 'o';
            break;
        }
    }
    return calls;
}

std::vector<RecordedItem> imagesOf(const RecordingSurface& surface) {
    return surface.ofKind(RecordedItem::Kind::Image);
}

// The black areas the surface reports, without the items they came from, in the order it reports
// them. Callers that need them from left to right sort them.
std::vector<FilledArea> blackOf(const RecordingSurface& surface) {
    std::vector<FilledArea> areas;
    for (const auto& [area, item] : surface.blackAreas())
        areas.push_back(area);
    return areas;
}

} // namespace

// The print tests draw onto a RecordingSurface and work back from what it recorded, through
// callsOf, imagesOf and blackOf. The helper tests fill their buffers with '#' first, so that a
// byte written out of place shows up.
class TestPdf417Exports : public QObject {
    Q_OBJECT

private slots:
    void printResults_data();
    void printResults();
    void sizeArgumentsHaveNoEffect();
    void rowGeometry_data();
    void rowGeometry();
    void finePrint();
    void base64Code_data();
    void base64Code();
    void base64Decode_data();
    void base64Decode();
    void unpackData_data();
    void unpackData();
};

// A drawn symbol returns -40 for each row and is 68 twips high a row: 14 rows give -560 and 14 *
// 68 = 952. An error returns its positive number, and 0 means that there was no surface to draw
// on.
void TestPdf417Exports::printResults_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("withSurface");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("printedHeight"); // 0: nothing drawn

    QTest::newRow("empty: 5 rows") << 0 << true << -200 << 340;
    QTest::newRow("172 bytes: 14 rows") << 172 << true << -560 << 952;
    QTest::newRow("1024 bytes: 62 rows") << 1024 << true << -2480 << 4216;
    QTest::newRow("longest") << 1032 << true << -2480 << 4216;
    QTest::newRow("too long: error 1") << 1033 << true << 1 << 0;
    QTest::newRow("negative length: error 1") << -1 << true << 1 << 0;
    QTest::newRow("no surface") << 172 << false << 0 << 0;
    // Content that is too long is reported even without a surface, so a return of 0 also says that
    // the content would have encoded.
    QTest::newRow("no surface, too long: the error first") << 1033 << false << 1 << 0;
}

void TestPdf417Exports::printResults() {
    QFETCH(int, length);
    QFETCH(bool, withSurface);
    QFETCH(int, result);
    QFETCH(int, printedHeight);

    const std::string text = filler(length);
    RecordingSurface surface;
    QCOMPARE(printPDF4172(text.data(), length, withSurface ? &surface : nullptr, 3500, -1000, 655, 400),
             result);
    // Errors must leave the surface untouched; the rows without a surface pass here too, since
    // nothing was handed to the function.
    if (printedHeight == 0) {
        QCOMPARE(callsOf(surface), std::string());
        return;
    }
    // One picture, stretched into the symbol's box, and nothing else: one 1-bit pixel a twip of
    // the 8-twip picture across, one pixel line a row.
    QCOMPARE(callsOf(surface), std::string("i"));
    // Copied, not bound by reference: at(0) refers into a temporary vector that is gone after this
    // statement.
    const RecordedItem image = imagesOf(surface).at(0);
    // y grows upwards, so the bottom edge is the top minus the height: -1000 - 952 = -1952 for 14
    // rows.
    QCOMPARE(image.box, (TwipRect{3500, -1000, 3500 + 3639, -1000 - printedHeight}));
    const int rows = -result / 40;
    QCOMPARE(image.imageSize, QSize(2600, rows));
    QCOMPARE(image.image.format(), QImage::Format_Mono);
    // The order of the two colours matters: in this picture a 0 bit is black and a 1 bit is white.
    QCOMPARE(image.image.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    QCOMPARE(blackOf(surface).size(), std::size_t(rows) * 77); // start 4, 17 codewords of 4, stop 5
}

void TestPdf417Exports::sizeArgumentsHaveNoEffect() {
    const std::string text = filler(300);
    RecordingSurface a, b;
    // The last two arguments differ widely, 655 and 400 against 1 and -5, yet result, calls and
    // black areas must agree.
    QCOMPARE(printPDF4172(text.data(), 300, &a, 0, -567, 655, 400),
             printPDF4172(text.data(), 300, &b, 0, -567, 1, -5));
    QCOMPARE(callsOf(a), callsOf(b));
    const std::vector<FilledArea> blackA = blackOf(a), blackB = blackOf(b);
    // Given both ends of both ranges, std::equal also fails when the numbers of areas differ.
    QVERIFY(std::equal(blackA.begin(), blackA.end(), blackB.begin(), blackB.end(),
                       [](const FilledArea& x, const FilledArea& y) {
                           return x.left == y.left && x.top == y.top && x.right == y.right &&
                                  x.bottom == y.bottom;
                       }));
}

void TestPdf417Exports::rowGeometry_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("172 bytes at the page's barcode edge") << 172 << 3500 << -567;
    QTest::newRow("longest at the origin") << 1032 << 0 << 0;
}

// Each row: 68 twips high, from x to x + 2591 twips of the picture stretched by 3639 / 2600,
// bars one twip narrower and spaces one twip wider than their modules, 324 modules in all.
void TestPdf417Exports::rowGeometry() {
    QFETCH(int, length);
    QFETCH(int, x);
    QFETCH(int, y);

    const std::string text = filler(length);
    RecordingSurface surface;
    const int result = printPDF4172(text.data(), length, &surface, x, y, 655, 400);
    const int rows = -result / 40;
    QVERIFY(rows > 0);

    // Sorted by descending top edge, which is from the top row down because y grows upwards. The
    // areas of a row must share exactly the same top value, or the row would split into several
    // entries and the count below would fail.
    std::map<double, std::vector<FilledArea>, std::greater<>> byTop;
    for (const FilledArea& area : blackOf(surface))
        byTop[area.top].push_back(area);
    QCOMPARE(static_cast<int>(byTop.size()), rows);
    int row = 0;
    for (auto& [top, areas] : byTop) {
        QCOMPARE(top, double(y - 68 * row));
        // The left-to-right order is needed below, where the gap between neighbouring areas is
        // taken as the space between two bars.
        std::sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
        QCOMPARE(areas.front().left, double(x));
        // The 324 modules take 2592 twips of the picture, and the last bar ends one twip early, at
        // 2591; stretched that is about 3626.4, short of the box's 3639.
        QVERIFY(std::abs(areas.back().right - (x + 2591 * kStretch)) < 1e-6);
        int modules = 0;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            QCOMPARE(areas[i].bottom, double(y - 68 * (row + 1)));
            const int bar = modulesOf(areas[i].right - areas[i].left, -1);
            // The upper bound is 8 for the sake of the start pattern, whose first bar is 8 modules
            // wide; bars inside codewords have at most 6.
            QVERIFY2(bar >= 1 && bar <= 8, qPrintable(QString("row %1 bar %2").arg(row).arg(i)));
            modules += bar;
            // A row begins and ends with a bar, so no space follows the last area.
            if (i + 1 < areas.size()) {
                const int space = modulesOf(areas[i + 1].left - areas[i].right, 1);
                QVERIFY2(space >= 1 && space <= 6, qPrintable(QString("row %1 space %2").arg(row).arg(i)));
                modules += space;
            }
        }
        // 17 for the start pattern, 17 * 17 = 289 for the codewords and 18 for the stop pattern.
        QCOMPARE(modules, 324);
        ++row;
    }
}

// printPDF417 packs its text as base64 of a gzip member and draws with 2-twip modules.
void TestPdf417Exports::finePrint() {
    const std::string text = filler(600);
    RecordingSurface surface;
    const int result = printPDF417(text.data(), static_cast<int>(text.size()), &surface, 0, 0, 0, 0);
    QVERIFY(result < 0);
    QCOMPARE(result % 10, 0);
    // A quarter of the module size makes a quarter of the sizes: 10 instead of 40 a row in the
    // result and 17 instead of 68 twips of row height.
    const int rows = -result / 10;
    // The same picture, as many times wider as the modules are narrower, fills the same box.
    QCOMPARE(imagesOf(surface).at(0).box, (TwipRect{0, 0, 3639, -17 * rows}));
    QCOMPARE(imagesOf(surface).at(0).imageSize, QSize(4 * 2600, rows));
    const std::vector<FilledArea> black = blackOf(surface);
    QCOMPARE(black.size(), std::size_t(rows) * 77);
    // The right edge of the whole symbol, found by searching since the areas are not sorted here.
    const auto widest = std::max_element(black.begin(), black.end(),
                                         [](const auto& a, const auto& b) { return a.right < b.right; });
    // The 8-twip picture at a quarter: bars a quarter twip narrower than their modules.
    QVERIFY(std::abs(widest->right - 2591 * kStretch / 4) < 1e-6);

    // The length limit applies to the packed text: 2000 zero bytes exceed 1032 as they stand but
    // shrink far below it, so the result is the 0 of a missing surface and not error 1.
    const std::string compressible(2000, '\0');
    QCOMPARE(printPDF417(compressible.data(), 2000, nullptr, 0, 0, 0, 0), 0);
    std::string noise(1000, '\0');
    // A fixed seed gives the same noise on each run, and unsigned arithmetic wraps without
    // undefined behaviour. The bytes come from the upper bits of the state and hardly compress, so
    // 1000 of them need over 1300 base64 characters.
    unsigned state = 12345;
    for (char& c : noise)
        c = static_cast<char>((state = state * 1103515245u + 12345u) >> 23);
    RecordingSurface untouched;
    QCOMPARE(printPDF417(noise.data(), 1000, &untouched, 0, 0, 0, 0), 1); // its base64 exceeds 1032
    // A null text with a negative length is an error like any other and must draw nothing.
    QCOMPARE(printPDF417(nullptr, -1, &untouched, 0, 0, 0, 0), 1);
    QCOMPARE(callsOf(untouched), std::string());
}

void TestPdf417Exports::base64Code_data() {
    QTest::addColumn<std::string>("source");
    // The size has to include the terminating zero: "foo" becomes 4 characters and needs 5, so the
    // row with size 4 fails.
    QTest::addColumn<int>("size");
    QTest::addColumn<std::string>("expected"); // with size -1: no output

    // RFC 4648 section 10
    QTest::newRow("empty") << std::string() << 1 << std::string();
    QTest::newRow("f") << std::string("f") << 5 << std::string("Zg==");
    QTest::newRow("fo") << std::string("fo") << 5 << std::string("Zm8=");
    QTest::newRow("foo") << std::string("foo") << 5 << std::string("Zm9v");
    QTest::newRow("foob") << std::string("foob") << 9 << std::string("Zm9vYg==");
    QTest::newRow("fooba") << std::string("fooba") << 9 << std::string("Zm9vYmE=");
    QTest::newRow("foobar") << std::string("foobar") << 9 << std::string("Zm9vYmFy");
    // The three bytes split into the 6-bit values 62, 63, 63 and 62, which are the two characters
    // that differ between base64 alphabets.
    QTest::newRow("alphabet's last two") << std::string("\xfb\xff\xfe", 3) << 5 << std::string("+//+");
    QTest::newRow("no room for the terminating zero") << std::string("foo") << 4 << std::string();
    QTest::newRow("far too small") << std::string("foobar") << 3 << std::string();
}

void TestPdf417Exports::base64Code() {
    QFETCH(std::string, source);
    QFETCH(int, size);
    QFETCH(std::string, expected);

    std::string destination(16, '#');
    // Passed by address and overwritten: the room available on entry, the text's length or -1 on
    // return.
    int destinationSize = size;
    const int result =
        Base64Code(source.data(), static_cast<int>(source.size()), destination.data(), &destinationSize);
    // An empty expectation stands for failure except when the source itself is empty, where 0
    // characters is the right result.
    const bool fits = !expected.empty() || source.empty();
    QCOMPARE(result, fits ? static_cast<int>(expected.size()) : -1);
    QCOMPARE(destinationSize, result);
    // The destination is zero-filled over its size, the text written only when it fits.
    QCOMPARE(destination.substr(0, static_cast<std::size_t>(size)),
             expected + std::string(static_cast<std::size_t>(size) - expected.size(), '\0'));
    // The string is 16 bytes long while the function is told a smaller size, so writing past that
    // size would replace some of the '#'.
    QCOMPARE(destination.substr(static_cast<std::size_t>(size)),
             std::string(16 - static_cast<std::size_t>(size), '#'));
}

void TestPdf417Exports::base64Decode_data() {
    QTest::addColumn<std::string>("source");
    QTest::addColumn<int>("result");
    QTest::addColumn<std::string>("expected");

    QTest::newRow("empty") << std::string() << 0 << std::string();
    QTest::newRow("Zg==") << std::string("Zg==") << 1 << std::string("f");
    QTest::newRow("Zm8=") << std::string("Zm8=") << 2 << std::string("fo");
    QTest::newRow("Zm9vYmFy") << std::string("Zm9vYmFy") << 6 << std::string("foobar");
    QTest::newRow("+//+") << std::string("+//+") << 3 << std::string("\xfb\xff\xfe", 3);
    // The missing padding is accepted: two characters left over still give one byte.
    QTest::newRow("unpadded tail") << std::string("Zm9vYg") << 4 << std::string("foob");
    // Padding closes its group without ending the input: "Zg==" gives "f" and "Zm8=" gives "fo".
    QTest::newRow("= ends a group, the next one follows")
        << std::string("Zg==Zm8=") << 3 << std::string("ffo");
    QTest::newRow("line break is outside the alphabet") << std::string("Zm9v\nYmFy") << -1 << std::string();
    QTest::newRow("URL-safe alphabet is not base64 here") << std::string("-_8=") << -1 << std::string();
    QTest::newRow("bad character at the end") << std::string("Zm9vYmFy*") << -1 << std::string();
}

void TestPdf417Exports::base64Decode() {
    QFETCH(std::string, source);
    QFETCH(int, result);
    QFETCH(std::string, expected);

    std::string destination(16, '#');
    QCOMPARE(Base64Decode(source.data(), static_cast<int>(source.size()), destination.data()), result);
    // No terminating zero is written after the content. On failure the buffer keeps its 16 '#',
    // even when the bad character comes after eight good ones.
    QCOMPARE(destination, expected + std::string(16 - expected.size(), '#'));
}

void TestPdf417Exports::unpackData_data() {
    QTest::addColumn<std::string>("source");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("result");
    QTest::addColumn<std::string>("expected");

    // gzip members written by Python's gzip module, in base64.
    const std::string hello = "H4sIAAAAAAAC/8tIzcnJ11Eozy/KSeECAFN0JPQNAAAA";
    const std::string empty = "H4sIAAAAAAAC/wMAAAAAAAAAAAA=";
    const std::string bomb = "H4sIAAAAAAAC/+3BMQEAAADCoNqLbwo/oAAAAACAtwEm8NsAiBMAAA=="; // 5000 x "x"
    QTest::newRow("text") << hello << 64 << 13 << std::string("hello, world\n");
    // The content is 13 bytes and gets no terminating zero, so a capacity of 13 is enough and 12
    // is not.
    QTest::newRow("exact fit") << hello << 13 << 13 << std::string("hello, world\n");
    QTest::newRow("empty member") << empty << 0 << 0 << std::string();
    QTest::newRow("does not fit") << hello << 12 << -1 << std::string();
    QTest::newRow("5000 bytes into 64") << bomb << 64 << -1 << std::string();
    std::string badCrc = hello;
    // The 44 characters are 33 bytes, the last eight being the CRC and the length, four bytes
    // each. The ninth character from the end falls into byte 26, counted from 0, inside the CRC at
    // 25 to 28. Choosing between 'A' and 'B' makes sure that the character really changes.
    badCrc[badCrc.size() - 9] = badCrc[badCrc.size() - 9] == 'A' ? 'B' : 'A';
    QTest::newRow("damaged CRC") << badCrc << 64 << -1 << std::string();
    // 24 characters are whole base64 groups, so decoding succeeds and it is the incomplete gzip
    // member that must be refused.
    QTest::newRow("cut short") << hello.substr(0, 24) << 64 << -1 << std::string();
    QTest::newRow("not base64") << std::string("H4sI*AAA") << 64 << -1 << std::string();
    QTest::newRow("base64 of no gzip member") << std::string("Zm9vYmFy") << 64 << -1 << std::string();
}

void TestPdf417Exports::unpackData() {
    QFETCH(std::string, source);
    QFETCH(int, capacity);
    QFETCH(int, result);
    QFETCH(std::string, expected);

    // The buffer has 64 bytes whatever capacity is passed, so writing beyond a smaller capacity
    // stays inside the string and is caught by the comparison below.
    std::string destination(64, '#');
    QCOMPARE(UnpackData(source.data(), static_cast<int>(source.size()), destination.data(), capacity),
             result);
    // Nothing is written on failure, and nothing beyond the content on success.
    QCOMPARE(destination, expected + std::string(64 - expected.size(), '#'));
}

QTEST_APPLESS_MAIN(TestPdf417Exports)
#include "TestPdf417Exports.moc"
