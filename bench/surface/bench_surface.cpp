// Cost of laying out and drawing pages: the sample on the measuring surface (what a print
// job's measuring pass pays per section) and into a PDF in memory.
#include "bench/surface/SampleDrawing.h"
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "surface/MeasuringSurface.h"
#include "surface/PageFonts.h"
#include "surface/PdfSurface.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

static void BM_MeasureLine(benchmark::State& state) {
    // Text and fonts are fetched before the loop, so neither the conversion to code page 1251 nor
    // the first use of the shared instance is timed.
    const std::string text = cp1251::lit("ОАО \"Сбербанк России\", г. Москва, ул. Вавилова, д. 19");
    const PageFonts& fonts = PageFonts::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(fonts.width(PageFont{12, false}, text));
}
BENCHMARK(BM_MeasureLine);

static void BM_SampleOnMeasuringSurface(benchmark::State& state) {
    const Declaration declaration = SampleDeclaration();
    for (auto _ : state) {
        // A new surface per iteration: no state carries over from the previous pass, and its
        // construction is part of the measured time.
        MeasuringSurface surface;
        benchmark::DoNotOptimize(DrawSample(surface, declaration, static_cast<int>(state.range(0))));
    }
}
BENCHMARK(BM_SampleOnMeasuringSurface)->Arg(5)->Arg(100);

static void BM_SampleToPdf(benchmark::State& state) {
    const Declaration declaration = SampleDeclaration();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The surface writes through a pointer to buffer, which is declared first and therefore
        // outlives it.
        PdfSurface pdf(&buffer);
        pdf.beginDocument(QStringLiteral("TEST - DOC"));
        DrawSample(pdf, declaration, static_cast<int>(state.range(0)));
        pdf.endPage();
        // Ending the document inside the loop counts the cost of finishing the PDF, and comes
        // before the size is read.
        pdf.endDocument();
        benchmark::DoNotOptimize(buffer.size());
    }
}
BENCHMARK(BM_SampleToPdf)->Arg(5)->Arg(100);
