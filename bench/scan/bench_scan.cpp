// Reading the sample declaration back from its pages at 300 dpi, as the office's scanner makes
// them (grey and RGB PNG, grey and colour JPEG, grey TIFF files, one multi-page TIFF, a PDF of
// page images) and as printed to PDF, on 1, 2 and 4 threads; a declaration one of whose
// barcodes no look can read, against the same declaration whole; batches of declarations
// read by ReadEachDeclaration on 1, 2 and 4 workers; 200 pages in one reading, as files and
// as one 200-page TIFF; the refusal of files with too many pages; and the kinds of scan an office
// makes besides (150 dpi grey, 1-bit dithered, a blue signature across every symbol, a fax at
// 200 x 98 dpi, two pages to a sheet), each against the grey TIFF's time. Each reports the
// process's peak memory while it ran (peak_MB, over base_MB before). PDF pages are painted by
// the helper beside deklaris-cli (DEKLARIS_PDF_PAGES names it).
//
//   DEKLARIS_PDF_PAGES=build/app/deklaris-pdf-pages build/bench/scan/bench_scan
//   --benchmark_filter=Declaration

#include "model/DeclarationJson.h"
#include "packlib/RsaKey.h"
#include "print/PrintJob.h"
#include "scan/BatchReading.h"
#include "scan/ScanReader.h"
#include "surface/PdfSurface.h"
#include "tests/scan/GreyTiff.h"
#include "tests/scan/OfficeScans.h"

#include <QFile>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <poppler-qt6.h>

#include <atomic>
#include <fstream>
#include <malloc.h>
#include <string>
#include <thread>

namespace {

// The process's resident memory in MB: now, and at its peak since the last reset.
double statusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field) + 1)) / 1024;
    }
    return 0;
}

class PeakMemory {
public:
    PeakMemory() {
        malloc_trim(0); // what earlier benchmarks freed goes back to the system
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from now
        base_ = statusMegabytes("VmRSS");
    }
    void report(benchmark::State& state) const {
        state.counters["peak_MB"] = statusMegabytes("VmHWM");
        state.counters["base_MB"] = base_;
    }

private:
    double base_;
};

enum Input {
    PrintedPdf,
    GreyPng,
    GreyJpeg,
    GreyTiff,
    ScannedPdf,
    RgbPng,
    ColourJpeg,
    MultiPageTiff,
    Hopeless,
    Grey150,
    Dithered,
    BlueInk,
    Fax200x98,
    TwoUpSheets,
    InputCount
};
const char* const kInputNames[] = {"printed PDF", "grey PNG",           "grey JPEG",
                                   "grey TIFF",   "PDF of page images", "RGB PNG",
                                   "colour JPEG", "multi-page TIFF",    "one barcode unreadable",
                                   "150 dpi grey PNG", "dithered 1-bit TIFF", "blue ink across the symbols",
                                   "fax 200 x 98 TIFF", "2-up sheets"};

struct Fixture {
    QTemporaryDir dir;
    std::optional<packlib::PrivateKey> key;
    QStringList inputs[InputCount];
    QString blankPdf, manyPageTiff, twoHundredPageTiff;
    QStringList batch; // printed declarations, one a file

    Fixture() {
        QFile json(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
        json.open(QIODevice::ReadOnly);
        Declaration d;
        QString error;
        DeclarationFromJson(json.readAll(), d, &error);
        key = packlib::PrivateKey::fromFile(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"), &error);

        const QString pdf = dir.filePath("sample.pdf");
        {
            SilentDialogs dialogs;
            PdfSurface surface(pdf);
            PrintJob job(d, dialogs);
            job.Run(surface, QStringLiteral("bench"));
        }
        inputs[PrintedPdf] << pdf;

        // The pages as a scanner sees them: grey, the edges averaged over its pixels.
        auto document = Poppler::Document::load(pdf);
        document->setRenderHint(Poppler::Document::Antialiasing);
        document->setRenderHint(Poppler::Document::TextAntialiasing);
        const QString scanned = dir.filePath("scanned.pdf");
        QPdfWriter writer(scanned);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins({});
        QPainter painter(&writer);
        QImage previous;
        for (int p = 0; p < document->numPages(); ++p) {
            const QImage page =
                document->page(p)->renderToImage(300, 300).convertToFormat(QImage::Format_Grayscale8);
            const QString name = dir.filePath(QStringLiteral("page%1").arg(p));
            QImageWriter(name + ".png").write(page);
            QImageWriter jpeg(name + ".jpg");
            jpeg.setQuality(85);
            jpeg.write(page);
            QImageWriter tiff(name + ".tif");
            tiff.setCompression(1);
            tiff.write(page);
            inputs[GreyPng] << name + ".png";
            inputs[GreyJpeg] << name + ".jpg";
            inputs[GreyTiff] << name + ".tif";
            const QImage colour = page.convertToFormat(QImage::Format_RGB888);
            QImageWriter(name + "-rgb.png").write(colour);
            QImageWriter colourJpeg(name + "-rgb.jpg");
            colourJpeg.setQuality(85);
            colourJpeg.write(colour);
            inputs[RgbPng] << name + "-rgb.png";
            inputs[ColourJpeg] << name + "-rgb.jpg";
            // Section 2.1's barcode (on the third page, the only one that carries it) wiped
            // off: no look can read the page.
            QImage wiped = page;
            if (p == 2) {
                ZXing::DecodeHints hints;
                hints.setFormats(ZXing::BarcodeFormat::PDF417);
                const ZXing::ImageView view(page.constBits(), page.width(), page.height(),
                                            ZXing::ImageFormat::Lum, static_cast<int>(page.bytesPerLine()));
                QPainter white(&wiped);
                const auto found = ZXing::ReadBarcodes(view, hints);
                for (const ZXing::Result& symbol : found) {
                    QPolygon box;
                    for (int i = 0; i < 4; ++i)
                        box << QPoint(symbol.position()[i].x, symbol.position()[i].y);
                    white.fillRect(box.boundingRect().adjusted(-20, -20, 20, 20), Qt::white);
                }
            }
            QImageWriter hopeless(name + "-wiped.tif");
            hopeless.setCompression(1);
            hopeless.write(wiped);
            inputs[Hopeless] << name + "-wiped.tif";
            if (p > 0)
                writer.newPage();
            painter.drawImage(QRect(0, 0, page.width(), page.height()), page);
            // The office's kinds of scan, each page stating its resolution.
            auto stated = [](QImage image, double x, double y) {
                image.setDotsPerMeterX(qRound(x / 0.0254));
                image.setDotsPerMeterY(qRound(y / 0.0254));
                return image;
            };
            std::mt19937 rng(19 + p);
            QImageWriter(name + "-150.png")
                .write(stated(document->page(p)->renderToImage(150, 150).convertToFormat(QImage::Format_Grayscale8),
                              150, 150));
            inputs[Grey150] << name + "-150.png";
            QImageWriter dots(name + "-dots.tif");
            dots.setCompression(1);
            dots.write(stated(dithered(page).convertToFormat(QImage::Format_Mono), 300, 300));
            inputs[Dithered] << name + "-dots.tif";
            QImageWriter ink(name + "-ink.jpg");
            ink.setQuality(90);
            ink.write(stated(signedAcross(page, rng), 300, 300));
            inputs[BlueInk] << name + "-ink.jpg";
            QImageWriter fax(name + "-fax.tif");
            fax.setCompression(1);
            fax.write(stated(thresholded(document->page(p)->renderToImage(200, 98).convertToFormat(QImage::Format_Grayscale8), rng)
                                 .convertToFormat(QImage::Format_Mono),
                             200, 98));
            inputs[Fax200x98] << name + "-fax.tif";
            if (p % 2 == 1) {
                const QString sheet = dir.filePath(QStringLiteral("sheet%1.png").arg(p / 2));
                QImageWriter(sheet).write(stated(twoUp(previous, page), 300, 300));
                inputs[TwoUpSheets] << sheet;
            }
            previous = page;
        }
        painter.end();
        inputs[ScannedPdf] << scanned;

        blankPdf = dir.filePath("blank.pdf");
        {
            QPdfWriter blank(blankPdf);
            QPainter p(&blank);
            for (int i = 1; i < 600; ++i)
                blank.newPage();
        }
        manyPageTiff = dir.filePath("many.tif");
        writeTiff(manyPageTiff, 5000, 2480, 3508);
        // One TIFF of the ten pages, and one of twenty times them (tiffcp of libtiff-tools).
        const QString pages = dir.filePath("pages.tif");
        QProcess::execute(QStringLiteral("tiffcp"), inputs[GreyTiff] + QStringList{pages});
        inputs[MultiPageTiff] << pages;
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty << inputs[GreyTiff];
        twoHundredPageTiff = dir.filePath("200.tif");
        QProcess::execute(QStringLiteral("tiffcp"), twenty + QStringList{twoHundredPageTiff});
        for (int i = 0; i < 16; ++i) {
            batch << dir.filePath(QStringLiteral("batch%1.pdf").arg(i));
            QFile::copy(pdf, batch.back());
        }
    }

    // White grey A4 pages sharing one strip of pixels: a small file of many pages.
    static void writeTiff(const QString& path, int pages, quint32 width, quint32 height) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(WhiteGreyTiff(pages, width, height, true));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void read(benchmark::State& state, const QStringList& scans, int threads, bool succeeds) {
    Fixture& f = fixture();
    scan::ReadOptions options;
    options.threads = threads;
    PeakMemory memory;
    for (auto _ : state) {
        scan::ScanReading reading;
        QString error;
        if (scan::ReadDeclaration(scans, *f.key, reading, &error, options) != succeeds) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    memory.report(state);
}

// One declaration, its ten pages.
void BM_ReadDeclaration(benchmark::State& state) {
    const auto input = static_cast<Input>(state.range(0));
    state.SetLabel(kInputNames[input]);
    read(state, fixture().inputs[input], static_cast<int>(state.range(1)), true);
}

// A batch of printed declarations, one a file, read by ReadEachDeclaration on `workers`
// workers, as deklaris-cli read --batch does.
void BM_ReadBatch(benchmark::State& state) {
    Fixture& f = fixture();
    const int workers = static_cast<int>(state.range(0));
    PeakMemory memory;
    for (auto _ : state) {
        int failed = 0;
        scan::ReadEachDeclaration(f.batch, *f.key, workers,
                                  [&](int, scan::BatchFile& file) { failed += !file.read; });
        if (failed > 0) {
            state.SkipWithError("a reading failed");
            return;
        }
    }
    memory.report(state);
    state.counters["declarations"] = benchmark::Counter(static_cast<double>(f.batch.size()),
                                                        benchmark::Counter::kIsIterationInvariantRate);
}

// A declaration whose section 1 barcode is wiped off: every look tried, then refused.
void BM_ReadHopeless(benchmark::State& state) {
    read(state, fixture().inputs[Hopeless], 1, false);
}

void BM_ReadTwoHundredPageTiff(benchmark::State& state) {
    read(state, {fixture().twoHundredPageTiff}, 1, true);
}

// The cap on pages: 200 pages of ten declarations in one reading take no more memory than one.
void BM_ReadTwentyDeclarations(benchmark::State& state) {
    QStringList scans;
    for (int i = 0; i < 20; ++i)
        scans << fixture().inputs[GreyTiff];
    read(state, scans, 1, true);
}

void BM_RefuseBlankPdf(benchmark::State& state) {
    read(state, {fixture().blankPdf}, 0, false);
}

void BM_RefuseManyTiffPages(benchmark::State& state) {
    read(state, {fixture().manyPageTiff}, 0, false);
}

} // namespace

BENCHMARK(BM_ReadDeclaration)
    ->ArgsProduct({{PrintedPdf, GreyPng, GreyJpeg, GreyTiff, ScannedPdf, RgbPng, ColourJpeg, MultiPageTiff},
                   {1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The office's kinds of scan, one declaration each, on one thread: against the grey TIFF's.
BENCHMARK(BM_ReadDeclaration)
    ->ArgsProduct({{Grey150, Dithered, BlueInk, Fax200x98, TwoUpSheets}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReadBatch)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadTwentyDeclarations)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadHopeless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadTwoHundredPageTiff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefuseBlankPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefuseManyTiffPages)->Unit(benchmark::kMillisecond)->UseRealTime();
