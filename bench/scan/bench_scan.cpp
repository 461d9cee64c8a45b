// Reading the sample declaration back from its pages at 300 dpi, as the office's scanner makes
// them (grey PNG, JPEG and TIFF files, a PDF of page images) and as printed to PDF, on 1, 2 and
// 4 threads; batches of declarations read at once; 200 pages in one reading; and the refusal
// of files with too many pages. Each reports the process's peak memory while it ran (peak_MB,
// over base_MB before).
//
//   build/bench/scan/bench_scan --benchmark_filter=Declaration

#include "scan/ScanReader.h"
#include "model/DeclarationJson.h"
#include "packlib/RsaKey.h"
#include "print/PrintJob.h"
#include "surface/PdfSurface.h"
#include "tests/scan/GreyTiff.h"

#include <QFile>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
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

enum Input { PrintedPdf, GreyPng, GreyJpeg, GreyTiff, ScannedPdf, InputCount };
const char* const kInputNames[] = {"printed PDF", "grey PNG", "grey JPEG", "grey TIFF", "PDF of page images"};

struct Fixture {
    QTemporaryDir dir;
    std::optional<packlib::PrivateKey> key;
    QStringList inputs[InputCount];
    QString blankPdf, manyPageTiff;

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
            if (p > 0)
                writer.newPage();
            painter.drawImage(QRect(0, 0, page.width(), page.height()), page);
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

// A batch: `readers` declarations read at once, each on one thread of its own, as an office
// runs one deklaris-cli read per declaration on each core.
void BM_ReadBatch(benchmark::State& state) {
    Fixture& f = fixture();
    const int readers = static_cast<int>(state.range(0));
    scan::ReadOptions options;
    options.threads = 1;
    PeakMemory memory;
    for (auto _ : state) {
        std::vector<std::thread> batch;
        std::atomic<int> failed{0};
        for (int r = 0; r < readers; ++r)
            batch.emplace_back([&] {
                scan::ScanReading reading;
                if (!scan::ReadDeclaration(f.inputs[GreyTiff], *f.key, reading, nullptr, options))
                    ++failed;
            });
        for (std::thread& t : batch)
            t.join();
        if (failed > 0) {
            state.SkipWithError("a reading failed");
            return;
        }
    }
    memory.report(state);
    state.counters["declarations"] =
        benchmark::Counter(readers, benchmark::Counter::kIsIterationInvariantRate);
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
    ->ArgsProduct({{PrintedPdf, GreyPng, GreyJpeg, GreyTiff, ScannedPdf}, {1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReadBatch)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadTwentyDeclarations)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefuseBlankPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefuseManyTiffPages)->Unit(benchmark::kMillisecond)->UseRealTime();
