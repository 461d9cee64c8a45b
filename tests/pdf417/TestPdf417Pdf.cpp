// Symbols printed into a PDF page, rasterised by Poppler as a scanner would see the paper, read
// back with zxing-cpp; and where they land on the page.

#include "packlib/Base64.h"
#include "pdf417lib/Pdf417Exports.h"
#include "surface/PdfSurface.h"
#include "tests/pdf417/ScanSupport.h"
#include "tests/pdf417/Zxing.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(std::string)

namespace {

// A barcode-like content: base64 text of `chars` characters.
std::string barcodeContent(int chars, unsigned seed) {
    std::mt19937 rng(seed);
    std::string text = packlib::base64Encode(randomBytes(rng, static_cast<std::size_t>(chars) / 4 * 3 + 3));
    text.resize(static_cast<std::size_t>(chars));
    return text;
}

QByteArray printPage(const std::vector<std::pair<std::string, int>>& symbols,
                     std::vector<int>* results = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfSurface surface(&buffer);
    if (!surface.beginDocument("TEST - DOC"))
        return {};
    for (const auto& [content, y] : symbols) {
        const int r =
            printPDF4172(content.data(), static_cast<int>(content.size()), &surface, 3500, y, 655, 400);
        if (results)
            results->push_back(r);
    }
    surface.endDocument();
    return buffer.data();
}

QImage rasterise(const QByteArray& pdf, int dpi, bool antialiased = false) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->numPages() != 1)
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing, antialiased);
    std::unique_ptr<Poppler::Page> page = document->page(0);
    return page->renderToImage(dpi, dpi).convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

class TestPdf417Pdf : public QObject {
    Q_OBJECT

private slots:
    void readsFromThePage_data();
    void readsFromThePage();
    void placement_data();
    void placement();
};

void TestPdf417Pdf::readsFromThePage_data() {
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("antialiased");
    for (int chars : {172, 344, 512, 1032}) {
        for (int dpi : {300, 600}) {
            for (bool antialiased : {false, true})
                QTest::addRow("%d characters, %d dpi%s", chars, dpi, antialiased ? ", antialiased" : "")
                    << chars << dpi << antialiased;
        }
    }
}

// Two sections' symbols on one page, as a declaration prints them, each read back.
void TestPdf417Pdf::readsFromThePage() {
    QFETCH(int, chars);
    QFETCH(int, dpi);
    QFETCH(bool, antialiased);
    const std::string first = barcodeContent(chars, 1);
    const std::string second = barcodeContent(172, 2);
    std::vector<int> results;
    const QByteArray pdf = printPage({{first, -567}, {second, -9000}}, &results);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(results.size(), std::size_t(2));
    QCOMPARE(results[1], -560);

    const QImage page = rasterise(pdf, dpi, antialiased);
    QVERIFY(!page.isNull());
    std::vector<std::string> read = readPdf417(page);
    std::sort(read.begin(), read.end());
    std::vector<std::string> expected{first, second};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(read.size(), expected.size());
    QVERIFY(read == expected);
}

void TestPdf417Pdf::placement_data() {
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height"); // printed, twips
    QTest::newRow("one block at the top margin") << 172 << -567 << 952;
    QTest::newRow("longest lower down") << 1032 << -5000 << 4216;
}

// The symbol's ink spans x from 3500 to 3500 + 2591 * 3639 / 2600 and y down from the given top
// by 68 twips a row.
void TestPdf417Pdf::placement() {
    QFETCH(int, chars);
    QFETCH(int, y);
    QFETCH(int, height);
    const QImage page = rasterise(printPage({{barcodeContent(chars, 3), y}}), 300);
    QVERIFY(!page.isNull());

    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int py = 0; py < page.height(); ++py) {
        const uchar* line = page.constScanLine(py);
        for (int px = 0; px < page.width(); ++px) {
            if (line[px] < 128) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
        }
    }
    const double scale = 300.0 / 1440;
    auto near = [](double pixels, double expected) { return std::abs(pixels - expected) <= 1.0; };
    QVERIFY2(near(left, 3500 * scale), qPrintable(QString::number(left)));
    QVERIFY2(near(right + 1, (3500 + 2591 * 3639.0 / 2600) * scale), qPrintable(QString::number(right)));
    QVERIFY2(near(top, -y * scale), qPrintable(QString::number(top)));
    QVERIFY2(near(bottom + 1, (height - y) * scale), qPrintable(QString::number(bottom)));
}

QTEST_MAIN(TestPdf417Pdf)
#include "TestPdf417Pdf.moc"
