// Symbols printed into a PDF page, rasterised by Poppler as a scanner would see the paper, read
// back with zxing-cpp; and where they land on the page.

#include "packlib/Base64.h"
#include "pdf417lib/Pdf417Encoder.h"
#include "pdf417lib/Pdf417Exports.h"
#include "surface/PdfSurface.h"
#include "tests/pdf417/PdfImages.h"
#include "tests/pdf417/ScanSupport.h"
#include "tests/pdf417/Zxing.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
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
    void storedAsOneLosslessImage_data();
    void storedAsOneLosslessImage();
    void faultsOfImagesAreCaught();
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
// by 68 twips a row. A renderer puts an image's edges on whole pixels, so the ink may reach half
// a pixel further than the bars' own edges.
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
    auto near = [](double pixels, double expected) { return std::abs(pixels - expected) <= 1.5; };
    QVERIFY2(near(left, 3500 * scale), qPrintable(QString::number(left)));
    QVERIFY2(near(right + 1, (3500 + 2591 * 3639.0 / 2600) * scale), qPrintable(QString::number(right)));
    QVERIFY2(near(top, -y * scale), qPrintable(QString::number(top)));
    QVERIFY2(near(bottom + 1, (height - y) * scale), qPrintable(QString::number(bottom)));
}

void TestPdf417Pdf::storedAsOneLosslessImage_data() {
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("y");
    QTest::newRow("empty") << 0 << -567;
    QTest::newRow("one block") << 172 << -567;
    QTest::newRow("longest lower down") << 1032 << -5000;
}

// Each symbol is one 1-bit grey image in the PDF, compressed without loss and drawn without
// interpolation, one pixel a twip across and a line a row, and it fills exactly the symbol's box:
// from (3500, y), 3639 twips wide and 68 twips a row.
void TestPdf417Pdf::storedAsOneLosslessImage() {
    QFETCH(int, chars);
    QFETCH(int, y);
    const std::string content = barcodeContent(chars, 4);
    const int rows = std::get<int>(pdf417::symbolRows(content.size()));
    const QByteArray pdf = printPage({{content, y}, {barcodeContent(172, 5), -12000}});

    const std::map<int, PdfImage> images = pdfImages(pdf);
    QCOMPARE(images.size(), std::size_t(2));
    for (const auto& [object, image] : images)
        QVERIFY2(barcodeImageFaults(image).isEmpty(), qPrintable(barcodeImageFaults(image).join(", ")));
    const std::vector<PlacedImage> placed = placedImages(pdf);
    QCOMPARE(placed.size(), std::size_t(2));
    const PlacedImage& first = placed.front();
    QCOMPARE(images.at(first.object).width, 2600);
    QCOMPARE(images.at(first.object).height, rows);
    auto twip = [](double value, double expected) { return std::abs(value - expected) < 0.01; };
    QVERIFY2(twip(first.left, 3500), qPrintable(QString::number(first.left, 'f', 4)));
    QVERIFY2(twip(first.right, 3500 + 3639), qPrintable(QString::number(first.right, 'f', 4)));
    QVERIFY2(twip(first.top, y), qPrintable(QString::number(first.top, 'f', 4)));
    QVERIFY2(twip(first.bottom, y - 68 * rows), qPrintable(QString::number(first.bottom, 'f', 4)));
}

// The check finds what would spoil a barcode in a PDF: Qt's PDF writer stores an image whose
// colour table is not exactly black and white as a JPEG (it does so unless told to keep images
// lossless), the program's surface keeps it lossless but as an 8-bit colour image, and an image
// may be marked for interpolation.
void TestPdf417Pdf::faultsOfImagesAreCaught() {
    const auto symbol = pdf417::encode(barcodeContent(172, 6));
    QImage nearlyWhite = pdf417::picture(std::get<pdf417::Symbol>(symbol));
    nearlyWhite.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 254)});

    QByteArray plain;
    {
        QBuffer buffer(&plain);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawImage(QRectF(0, 0, 3639, 952), nearlyWhite);
    }
    const auto jpeg = pdfImages(plain);
    QCOMPARE(jpeg.size(), std::size_t(1));
    QVERIFY(barcodeImageFaults(jpeg.begin()->second).join(", ").contains("DCTDecode"));

    QByteArray ours;
    {
        QBuffer buffer(&ours);
        buffer.open(QIODevice::WriteOnly);
        PdfSurface surface(&buffer);
        QVERIFY(surface.beginDocument("TEST - DOC"));
        surface.drawImage(TwipRect{3500, -567, 3500 + 3639, -567 - 952}, nearlyWhite);
        QVERIFY(surface.endDocument());
    }
    const auto colour = pdfImages(ours);
    QCOMPARE(colour.size(), std::size_t(1));
    QCOMPARE(colour.begin()->second.filters, QByteArrayList{"/FlateDecode"});
    QVERIFY(barcodeImageFaults(colour.begin()->second).join(", ").contains("not a 1-bit grey image"));

    const PdfImage interpolated = imageFromDictionary(
        1, "/Type /XObject /Subtype /Image /Width 2600 /Height 14 /BitsPerComponent 1 /ColorSpace "
           "/DeviceGray /Interpolate true /Filter /FlateDecode");
    QCOMPARE(barcodeImageFaults(interpolated), QStringList{"interpolated"});
    const PdfImage exact = imageFromDictionary(
        1, "/Type /XObject /Subtype /Image /Width 2600 /Height 14 /BitsPerComponent 1 /ColorSpace "
           "/DeviceGray /Filter /FlateDecode");
    QVERIFY(barcodeImageFaults(exact).isEmpty());
}

QTEST_MAIN(TestPdf417Pdf)
#include "TestPdf417Pdf.moc"
