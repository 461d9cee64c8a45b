// The sample declaration printed, rasterised the way a scanner sees paper (grey, edges
// averaged over the sensor's pixels) and damaged the way scanners and paper damage pages:
// every section is read back, and each exactly as printed.

#include "model/Declaration.h"
#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "packlib/RsaKey.h"
#include "scan/ScanReader.h"
#include "tests/cli/CliRunner.h"
#include "tests/scan/OfficeScans.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <ZXing/ReadBarcode.h>
#include <poppler-qt6.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <thread>

namespace {

enum class Damage {
    None,
    Turned90,
    Turned180,
    Turned270,
    SkewedLeft,
    SkewedRight,
    SkewedFar,
    Dpi200,
    Dpi200Resampled,
    Dpi200Pdf,
    Dpi600Colour,
    Blur,
    Jpeg10,
    Speckle,
    PrintAndScan,
    Pale,
};

// Renders pages [from, to) of the PDF at `dpi` on a document of this thread's own (Poppler
// renders one document on one thread at a time).
void renderPages(const QString& pdf, double dpi, int from, int to,
                 const std::function<void(int, QImage)>& take) {
    auto document = Poppler::Document::load(pdf);
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    for (int p = from; p < to; ++p)
        take(p, document->page(p)->renderToImage(dpi, dpi));
}

// All pages, rendered on two threads.
void renderAll(const QString& pdf, double dpi, int pages, const std::function<void(int, QImage)>& take) {
    std::thread half(renderPages, pdf, dpi, 0, pages / 2, take);
    renderPages(pdf, dpi, pages / 2, pages, take);
    half.join();
}

QImage grey(const QImage& image) {
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Turned about the centre by a small angle onto a white sheet of the same size, each pixel
// taken bilinearly from where it was (in 1/256 of a pixel).
QImage skewed(const QImage& page, double degrees) {
    const int w = page.width(), h = page.height();
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a), cx = w / 2.0, cy = h / 2.0;
    const uchar* bits = page.constBits();
    const qsizetype stride = page.bytesPerLine();
    QImage out(page.size(), QImage::Format_Grayscale8);
    const int dx = static_cast<int>(c * 256), dy = static_cast<int>(-s * 256);
    for (int y = 0; y < h; ++y) {
        uchar* dst = out.scanLine(y);
        int sx = static_cast<int>((s * (y - cy) - c * cx + cx) * 256);
        int sy = static_cast<int>((c * (y - cy) + s * cx + cy) * 256);
        for (int x = 0; x < w; ++x, sx += dx, sy += dy) {
            const int x0 = sx >> 8, y0 = sy >> 8, fx = sx & 255, fy = sy & 255;
            if (x0 < 0 || y0 < 0 || x0 + 1 >= w || y0 + 1 >= h) {
                dst[x] = 255;
                continue;
            }
            const uchar* p = bits + y0 * stride + x0;
            const int top = p[0] * (256 - fx) + p[1] * fx,
                      bottom = p[stride] * (256 - fx) + p[stride + 1] * fx;
            dst[x] = static_cast<uchar>((top * (256 - fy) + bottom * fy + 32768) >> 16);
        }
    }
    return out;
}

// Gaussian blur, separable, edges repeated.
QImage blurred(const QImage& page, double sigma) {
    const int r = static_cast<int>(std::ceil(3 * sigma)), w = page.width(), h = page.height();
    std::vector<int> kernel(static_cast<size_t>(2 * r + 1)); // in 1/4096
    double sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += std::exp(-i * i / (2 * sigma * sigma));
    for (int i = -r; i <= r; ++i)
        kernel[static_cast<size_t>(i + r)] =
            static_cast<int>(std::lround(4096 * std::exp(-i * i / (2 * sigma * sigma)) / sum));
    std::vector<int> line(static_cast<size_t>(w + 2 * r));
    QImage across(page.size(), QImage::Format_Grayscale8), out(page.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const uchar* in = page.constScanLine(y);
        for (int x = -r; x < w + r; ++x)
            line[static_cast<size_t>(x + r)] = in[std::clamp(x, 0, w - 1)];
        uchar* dst = across.scanLine(y);
        for (int x = 0; x < w; ++x) {
            int a = 2048;
            for (int i = 0; i <= 2 * r; ++i)
                a += kernel[static_cast<size_t>(i)] * line[static_cast<size_t>(x + i)];
            dst[x] = static_cast<uchar>(std::clamp(a >> 12, 0, 255));
        }
    }
    std::vector<int> acc(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 2048);
        for (int i = -r; i <= r; ++i) {
            const uchar* in = across.constScanLine(std::clamp(y + i, 0, h - 1));
            const int k = kernel[static_cast<size_t>(i + r)];
            for (int x = 0; x < w; ++x)
                acc[static_cast<size_t>(x)] += k * in[x];
        }
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            dst[x] = static_cast<uchar>(std::clamp(acc[static_cast<size_t>(x)] >> 12, 0, 255));
    }
    return out;
}

// Dust and toner: single pixels turned over, dark on light and light on dark, `density` of
// all pixels.
QImage speckled(const QImage& page, double density, std::mt19937& rng) {
    QImage out = page.copy();
    std::geometric_distribution<qint64> gap(density);
    const qint64 w = out.width(), all = w * out.height();
    for (qint64 i = gap(rng); i < all; i += 1 + gap(rng)) {
        uchar& pixel = out.scanLine(static_cast<int>(i / w))[i % w];
        pixel = pixel < 128 ? 255 : 0;
    }
    return out;
}

// Toner running out on recycled paper: black prints as a middle grey, white is a light grey.
QImage paled(const QImage& page) {
    QImage out = page.copy();
    for (int y = 0; y < out.height(); ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x)
            row[x] = static_cast<uchar>(140 + row[x] * (215 - 140) / 255);
    }
    return out;
}

// Paper through a printer and a scanner: toner blur, sensor noise, a black-and-white scan,
// the sheet fed a little crooked.
QImage printedAndScanned(const QImage& page, std::mt19937& rng) {
    QImage out = blurred(page, 0.8);
    // Gaussian noise of 25 levels from a table, picked by a quick generator's bits.
    std::normal_distribution<double> normal(0, 25);
    std::array<int, 4096> noise;
    for (int& n : noise)
        n = static_cast<int>(std::lround(normal(rng)));
    std::minstd_rand pick(rng());
    for (int y = 0; y < out.height(); ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x)
            row[x] = row[x] + noise[(pick() >> 4) & 4095] < 128 ? 0 : 255;
    }
    return skewed(out, 1);
}


// The ways offices and phones scan a page; each a few pages of the sample, read on their own.
enum class Office {
    Dpi150,         // grey at 150 dpi: a module 1.2 pixels wide
    Dithered300,    // 1 bit at 300 dpi, the greys error-diffused into dots
    BlueSignature,  // colour at 300 dpi, a dense signature in blue ink across the symbol
    Fax204x196,     // 1 bit, fine fax resolution: 204 dpi across, 196 down
    Fax204x98,      // 1 bit, standard fax resolution: rows twice as far apart
    Fax200x98,      // 1 bit, a fax machine of 200 dpi across
    PhonePhoto,     // a photo from arm's length: symbol ~600 px wide, perspective, uneven light
    MfpPdf200,      // a multifunction printer's PDF of 1-bit 200-dpi page images
    TwoUp,          // two pages to a sheet (each at 71 %), scanned grey at 300 dpi
};

// A photo of the page: seen a little from below and aside, lit from one corner, soft, noisy.
QImage photographed(const QImage& grey, std::mt19937& rng) {
    const QPolygonF page(QRectF(grey.rect()));
    QPolygonF seen;
    const double w = grey.width(), h = grey.height();
    seen << QPointF(0.04 * w, 0.02 * h) << QPointF(0.97 * w, 0.05 * h) << QPointF(w, h)
         << QPointF(0.0, 0.96 * h);
    QTransform perspective;
    QTransform::quadToQuad(page, seen, perspective);
    QImage out(grey.size(), QImage::Format_Grayscale8);
    out.fill(200);
    QPainter camera(&out);
    camera.setRenderHint(QPainter::SmoothPixmapTransform);
    camera.setTransform(perspective);
    camera.drawImage(0, 0, grey);
    camera.end();
    out = blurred(out, 0.7);
    std::normal_distribution<double> normal(0, 6);
    for (int y = 0; y < out.height(); ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            // Light falling off from the top left corner to 60 % at the bottom right.
            const double light = 1.0 - 0.4 * (double(x) / w + double(y) / h) / 2;
            row[x] = static_cast<uchar>(std::clamp(row[x] * light + normal(rng), 0.0, 255.0));
        }
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Office)

class TestScanDamage : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString pdf_;
    int pageCount_ = 0;
    std::optional<packlib::PrivateKey> key_;
    std::array<std::string, kSectionCount> expected_;
    std::vector<QImage> at300_, at200_; // the sample's pages in grey

private slots:
    void initTestCase() {
        const QString sample = QStringLiteral(DEKLARIS_TEST_DATA "/sample.json");
        pdf_ = dir_.filePath("sample.pdf");
        const CliRun run = runCli({"print", sample, "-o", pdf_}, dir_.path());
        QVERIFY2(run.status == 0, run.err.constData());
        QFile json(sample);
        QVERIFY(json.open(QIODevice::ReadOnly));
        Declaration d;
        QString error;
        QVERIFY(DeclarationFromJson(json.readAll(), d, &error));
        for (int s = 0; s < kSectionCount; ++s)
            expected_[static_cast<size_t>(s)] = BuildSectionText(d, static_cast<Section>(s));
        key_ = packlib::PrivateKey::fromFile(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"), &error);
        QVERIFY2(key_, qPrintable(error));

        pageCount_ = Poppler::Document::load(pdf_)->numPages();
        QVERIFY(pageCount_ >= 9);
        at300_.resize(static_cast<size_t>(pageCount_));
        at200_.resize(static_cast<size_t>(pageCount_));
        renderAll(pdf_, 300, pageCount_,
                  [this](int p, QImage i) { at300_[static_cast<size_t>(p)] = grey(i); });
        renderAll(pdf_, 200, pageCount_,
                  [this](int p, QImage i) { at200_[static_cast<size_t>(p)] = grey(i); });
    }

    // Each row damages every page of the sample; the reading must give the eight printed
    // section texts, whichever look finds them.
    void damagedPages_data() {
        QTest::addColumn<Damage>("damage");
#ifndef DEKLARIS_SLOW_ROWS
        QTest::newRow("300 dpi") << Damage::None;
        QTest::newRow("turned 90°") << Damage::Turned90;
        QTest::newRow("turned 180°") << Damage::Turned180;
        QTest::newRow("turned 270°") << Damage::Turned270;
        QTest::newRow("skewed -2°") << Damage::SkewedLeft;
        QTest::newRow("skewed +2°") << Damage::SkewedRight;
        QTest::newRow("200 dpi") << Damage::Dpi200;
        QTest::newRow("blur sigma 1 px") << Damage::Blur;
        QTest::newRow("JPEG quality 10") << Damage::Jpeg10;
        QTest::newRow("speckle") << Damage::Speckle;
        QTest::newRow("printed and scanned") << Damage::PrintAndScan;
        QTest::newRow("pale toner on grey paper") << Damage::Pale;
#else
        // Every page of these needs its second look, or is large: seconds a row.
        QTest::newRow("skewed +5°") << Damage::SkewedFar;
        QTest::newRow("200 dpi resampled to 300") << Damage::Dpi200Resampled;
        QTest::newRow("PDF of 200-dpi scans") << Damage::Dpi200Pdf;
        QTest::newRow("600 dpi colour") << Damage::Dpi600Colour;
#endif
    }
    void damagedPages() {
        QFETCH(Damage, damage);
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        QElapsedTimer prep;
        prep.start();
        QStringList files(pageCount_), failures(pageCount_);
        // Called on two threads at once, each for pages of its own.
        auto write = [&](int p, const QImage& image, const char* format, int quality) {
            files[p] =
                dir_.filePath(QStringLiteral("%1-%2.%3").arg(static_cast<int>(damage)).arg(p).arg(format));
            QImageWriter writer(files[p]);
            if (quality >= 0)
                writer.setQuality(quality);
            if (QByteArray(format) == "tif")
                writer.setCompression(1); // LZW
            if (!writer.write(image))
                failures[p] = files[p] + QStringLiteral(": ") + writer.errorString();
        };
        if (damage == Damage::Dpi600Colour) {
            // Scanned in colour: the paper a little yellow.
            renderAll(pdf_, 600, pageCount_, [&](int p, QImage i) {
                QPainter paper(&i);
                paper.setCompositionMode(QPainter::CompositionMode_Multiply);
                paper.fillRect(i.rect(), QColor(250, 244, 228));
                paper.end();
                write(p, i, "jpg", 90);
            });
        } else if (damage == Damage::Dpi200Pdf) {
            // A scanner's PDF: one page image each; Poppler renders it at 300 dpi, one and a half
            // times its own resolution.
            files = QStringList{dir_.filePath("scans200.pdf")};
            QPdfWriter pdf(files.front());
            pdf.setResolution(200);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins({});
            QPainter painter(&pdf);
            for (int p = 0; p < pageCount_; ++p) {
                if (p > 0)
                    pdf.newPage();
                painter.drawImage(QPoint(0, 0), at200_[static_cast<size_t>(p)]);
            }
        } else {
            // The pages are made on two threads, each page with a generator of its own.
            auto make = [&](int from, int to) {
                for (int p = from; p < to; ++p) {
                    std::mt19937 rng(19 + p);
                    const QImage& page = damage == Damage::Dpi200 ? at200_[static_cast<size_t>(p)]
                                                                  : at300_[static_cast<size_t>(p)];
                    switch (damage) {
                    case Damage::None:
                        write(p, page, "tif", -1);
                        break;
                    case Damage::Turned90:
                        write(p, page.transformed(QTransform().rotate(90)), "tif", -1);
                        break;
                    case Damage::Turned180:
                        write(p, page.transformed(QTransform().rotate(180)), "tif", -1);
                        break;
                    case Damage::Turned270:
                        write(p, page.transformed(QTransform().rotate(270)), "tif", -1);
                        break;
                    case Damage::SkewedLeft:
                        write(p, skewed(page, -2), "tif", -1);
                        break;
                    case Damage::SkewedRight:
                        write(p, skewed(page, 2), "tif", -1);
                        break;
                    case Damage::Dpi200Resampled:
                        write(p,
                              at200_[static_cast<size_t>(p)].scaled(at300_[static_cast<size_t>(p)].size(),
                                                                    Qt::IgnoreAspectRatio,
                                                                    Qt::SmoothTransformation),
                              "tif", -1);
                        break;
                    case Damage::SkewedFar:
                        write(p, skewed(page, 5), "tif", -1);
                        break;
                    case Damage::Pale:
                        write(p, paled(page), "tif", -1);
                        break;
                    case Damage::Blur:
                        write(p, blurred(page, 1), "tif", -1);
                        break;
                    case Damage::Jpeg10:
                        write(p, page, "jpg", 10);
                        break;
                    case Damage::Speckle:
                        write(p, speckled(page, 0.01, rng), "tif", -1);
                        break;
                    case Damage::PrintAndScan:
                        write(p, printedAndScanned(page, rng), "tif", -1);
                        break;
                    default:
                        write(p, page, "tif", -1);
                        break;
                    }
                }
            };
            std::thread half(make, 0, pageCount_ / 2);
            make(pageCount_ / 2, pageCount_);
            half.join();
        }
        failures.removeAll(QString());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QElapsedTimer clock;
        clock.start();
        scan::ScanReading reading;
        QString error;
        const bool read = scan::ReadDeclaration(files, *key_, reading, &error);
        int second = 0;
        for (const auto& page : reading.pages)
            second += page.secondLook;
        qInfo("%s: made in %lld ms, read in %lld ms, %d pages looked at again, %d symbols skipped",
              qPrintable(row), prep.elapsed() - clock.elapsed(), clock.elapsed(), second,
              reading.undecryptable);
        QVERIFY2(read, qPrintable(error));
        for (int s = 0; s < kSectionCount; ++s)
            QVERIFY2(reading.texts[static_cast<size_t>(s)] == expected_[static_cast<size_t>(s)],
                     SectionName(static_cast<Section>(s)));
        for (const QString& f : files)
            QFile::remove(f);
    }

    // The scans offices and phones make, each of a few pages of the sample (two pages with
    // symbols of 62 and 52 rows, or the sheet that holds them), read on their own: every
    // section read is byte for byte the printed one, and every page gives its section.
    //
    // A fax at 204 dpi across stays unreadable: its modules are 1.59 pixels wide and were made
    // black or white when it was sent, so that a bar of one module is one pixel or two, and no
    // enlargement, smoothing or threshold brings the widths back. Its row says so: nothing read
    // from it, and nothing wrong.
    void officeScans_data() {
        QTest::addColumn<Office>("office");
        QTest::addColumn<bool>("readable");
#ifndef DEKLARIS_SLOW_ROWS
        QTest::newRow("150 dpi grey") << Office::Dpi150 << true;
        QTest::newRow("300 dpi dithered to 1 bit") << Office::Dithered300 << true;
        QTest::newRow("blue signature across the symbol") << Office::BlueSignature << true;
        QTest::newRow("fax 200 x 98 dpi") << Office::Fax200x98 << true;
        QTest::newRow("2-up sheet at 300 dpi") << Office::TwoUp << true;
#else
        QTest::newRow("fax 204 x 196 dpi") << Office::Fax204x196 << false;
        QTest::newRow("fax 204 x 98 dpi") << Office::Fax204x98 << false;
        QTest::newRow("phone photo, symbol 600 px wide") << Office::PhonePhoto << true;
        QTest::newRow("PDF of 1-bit 200-dpi pages") << Office::MfpPdf200 << true;
#endif
    }
    void officeScans() {
        QFETCH(Office, office);
        QFETCH(bool, readable);
        // The sample's pages 3 and 9: a symbol of 62 rows and one of 52.
        const std::array<int, 2> pages{2, 8};
        auto document = Poppler::Document::load(pdf_);
        document->setRenderHint(Poppler::Document::Antialiasing);
        document->setRenderHint(Poppler::Document::TextAntialiasing);
        auto render = [&](int p, double x, double y) {
            return grey(document->page(p)->renderToImage(x, y));
        };
        QStringList files;
        auto save = [&](const QImage& image, const QString& suffix, double dpiX, double dpiY, int quality = -1) {
            files << dir_.filePath(QStringLiteral("office%1-%2.%3").arg(int(office)).arg(files.size()).arg(suffix));
            QImage stamped = image;
            stamped.setDotsPerMeterX(qRound(dpiX / 0.0254));
            stamped.setDotsPerMeterY(qRound(dpiY / 0.0254));
            QImageWriter writer(files.back());
            if (quality >= 0)
                writer.setQuality(quality);
            if (suffix == "tif")
                writer.setCompression(1);
            return writer.write(stamped);
        };
        std::mt19937 rng(2027);
        for (int p : pages) {
            switch (office) {
            case Office::Dpi150:
                QVERIFY(save(render(p, 150, 150), "png", 150, 150));
                break;
            case Office::Dithered300:
                QVERIFY(save(dithered(at300_[static_cast<size_t>(p)]).convertToFormat(QImage::Format_Mono), "tif",
                             300, 300));
                break;
            case Office::BlueSignature:
                QVERIFY(save(signedAcross(at300_[static_cast<size_t>(p)], rng), "jpg", 300, 300, 90));
                break;
            case Office::Fax204x196:
                QVERIFY(save(thresholded(render(p, 204, 196), rng).convertToFormat(QImage::Format_Mono), "tif", 204,
                             196));
                break;
            case Office::Fax204x98:
                QVERIFY(save(thresholded(render(p, 204, 98), rng).convertToFormat(QImage::Format_Mono), "tif", 204,
                             98));
                break;
            case Office::Fax200x98:
                QVERIFY(save(thresholded(render(p, 200, 98), rng).convertToFormat(QImage::Format_Mono), "tif", 200,
                             98));
                break;
            case Office::PhonePhoto:
                QVERIFY(save(photographed(render(p, 237, 237), rng), "jpg", 0, 0, 85));
                break;
            default:
                break;
            }
        }
        if (office == Office::TwoUp) {
            QVERIFY(save(twoUp(at300_[static_cast<size_t>(pages[0])], at300_[static_cast<size_t>(pages[1])]), "png",
                         300, 300));
        } else if (office == Office::MfpPdf200) {
            files << dir_.filePath("mfp.pdf");
            QPdfWriter pdf(files.back());
            pdf.setResolution(200);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins({});
            QPainter painter(&pdf);
            for (int p : pages) {
                if (p != pages.front())
                    pdf.newPage();
                painter.drawImage(QPoint(0, 0), thresholded(at200_[static_cast<size_t>(p)], rng)
                                                    .convertToFormat(QImage::Format_Mono));
            }
        }
        QElapsedTimer clock;
        clock.start();
        // A declaration's few pages: the reading misses the other sections and says so, after
        // every look at these pages.
        scan::ScanReading reading;
        QString error;
        QVERIFY(!scan::ReadDeclaration(files, *key_, reading, &error));
        std::vector<std::string> read;
        int second = 0;
        for (const auto& page : reading.pages) {
            second += page.secondLook;
            read.insert(read.end(), page.texts.begin(), page.texts.end());
        }
        qInfo("%s: read in %lld ms, %d of %zu pages looked at again, %zu sections, %d symbols skipped",
              QTest::currentDataTag(), clock.elapsed(), second, reading.pages.size(), read.size(),
              reading.undecryptable);
        // None wrong: each text read is one printed.
        for (const std::string& text : read)
            QVERIFY(std::find(expected_.begin(), expected_.end(), text) != expected_.end());
        std::sort(read.begin(), read.end());
        read.erase(std::unique(read.begin(), read.end()), read.end());
        if (readable)
            QCOMPARE(read.size(), pages.size());
        else
            QVERIFY(read.size() <= pages.size());
        for (const QString& f : files)
            QFile::remove(f);
    }
};

QTEST_MAIN(TestScanDamage)
#include "TestScanDamage.moc"
