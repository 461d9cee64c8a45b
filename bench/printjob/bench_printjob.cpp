// The whole print job of the sample declaration into a PDF, and its parts: packing the
// section texts, drawing their symbols, and the text layout (the job less both).
// A job packs and draws every section twice (measuring pass and page) and section 1 once
// more when its barcode goes under the title page.

#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "pdf417lib/Pdf417Exports.h"
#include "print/PrintJob.h"
#include "surface/MeasuringSurface.h"
#include "surface/PdfSurface.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

const Declaration& sample() {
    static const Declaration d = [] {
        QFile f(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
        f.open(QIODevice::ReadOnly);
        Declaration out;
        QString error;
        DeclarationFromJson(f.readAll(), out, &error);
        return out;
    }();
    return d;
}

std::vector<std::string> sectionTexts() {
    std::vector<std::string> out;
    for (int s = 0; s < kSectionCount; ++s)
        out.push_back(BuildSectionText(sample(), static_cast<Section>(s)));
    return out;
}

void BM_JobIntoPdf(benchmark::State& state) {
    SilentDialogs dialogs;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PdfSurface pdf(&buffer);
        PrintJob job(sample(), dialogs);
        benchmark::DoNotOptimize(job.Run(pdf, QStringLiteral("bench")));
        state.counters["bytes"] = static_cast<double>(buffer.size());
    }
}

// The packing of one job: every section twice.
void BM_PackingOfAJob(benchmark::State& state) {
    const auto texts = sectionTexts();
    const auto key = packlib::builtInPublicKey(nullptr);
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& t : texts)
                benchmark::DoNotOptimize(packlib::pack(t, *key, nullptr));
        }
    }
}

// The symbols of one job drawn into a PDF page: every section twice, one pass measured.
void BM_BarcodeDrawingOfAJob(benchmark::State& state) {
    const auto key = packlib::builtInPublicKey(nullptr);
    std::vector<std::string> contents;
    for (const auto& t : sectionTexts())
        contents.push_back(*packlib::pack(t, *key, nullptr));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PdfSurface pdf(&buffer);
        MeasuringSurface measuring;
        pdf.beginDocument(QStringLiteral("bench"));
        for (const auto& c : contents) {
            printPDF4172(c.data(), static_cast<int>(c.size()), &measuring, 3500, -5000, 655, 400);
            printPDF4172(c.data(), static_cast<int>(c.size()), &pdf, 3500, -5000, 655, 400);
            pdf.endPage();
        }
        pdf.endDocument();
    }
}

} // namespace

BENCHMARK(BM_JobIntoPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackingOfAJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarcodeDrawingOfAJob)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
