// The whole print job of the sample declaration into a PDF, and its parts: packing the
// section texts, drawing their symbols, and the text layout (the job less both).
// A job packs every section once and hands the content to both passes: the measuring pass takes
// the symbol's height from the content's length and draws nothing, the printing pass draws each
// symbol as one 1-bit image, section 1's twice (its barcode goes under the sample's title page
// too), which the PDF stores once.

#include "barcode/SectionBarcode.h"
#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "print/PrintJob.h"
#include "surface/MeasuringSurface.h"
#include "surface/PdfSurface.h"

#include <QBuffer>
#include <QFile>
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

// The packing of one job: every section once.
void BM_PackingOfAJob(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(JobBarcodes(sample()));
}

// The symbols of one job drawn into a PDF: each section's content measured (the height only)
// and drawn once, section 1's drawn twice.
void BM_BarcodeDrawingOfAJob(benchmark::State& state) {
    const JobBarcodes barcodes(sample());
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PdfSurface pdf(&buffer);
        MeasuringSurface measuring;
        pdf.beginDocument(QStringLiteral("bench"));
        for (int s = 0; s < kSectionCount; ++s) {
            const PackedBarcode& packed = barcodes[static_cast<Section>(s)];
            benchmark::DoNotOptimize(PrintSectionBarcode(measuring, 0, packed, BarcodePass::Measure));
            for (int times = s == 0 ? 2 : 1; times > 0; --times) {
                PrintSectionBarcode(pdf, -5000, packed, BarcodePass::Draw);
                pdf.endPage();
            }
        }
        pdf.endDocument();
        state.counters["bytes"] = static_cast<double>(buffer.size());
    }
}

} // namespace

BENCHMARK(BM_JobIntoPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackingOfAJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarcodeDrawingOfAJob)->Unit(benchmark::kMillisecond);
