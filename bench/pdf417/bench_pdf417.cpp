// Encoding and drawing one PDF417 symbol: the codewords alone, its picture onto a surface that
// keeps nothing, and printPDF4172 into a PDF page.

#include "packlib/Base64.h"
#include "pdf417lib/Pdf417Encoder.h"
#include "pdf417lib/Pdf417Exports.h"

#include "surface/PageSurface.h"
#include "surface/PdfSurface.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// The seed is the length, so a given length yields the same text on each run and timings compare
// like with like. Base64 turns 3 bytes into 4 characters, and the extra 3 bytes cover the rounding
// down: for 172, 43 * 3 + 3 = 132 bytes give 176 characters. The resize therefore only cuts and
// never pads with null characters, and as 132 is a multiple of 3 no '=' appears.
std::string content(std::size_t length) {
    std::mt19937 rng(static_cast<unsigned>(length));
    std::string raw(length / 4 * 3 + 3, '\0');
    for (char& c : raw)
        c = static_cast<char>(rng());
    std::string text = packlib::base64Encode(raw);
    text.resize(length);
    return text;
}

// Stores no picture, so the drawing benchmark is not charged for building a PDF. White boxes and
// black fills share one count, images have their own, and the other drawing calls leave no trace.
class CountingSurface : public PageSurface {
public:
    long areas = 0;
    long images = 0;
    bool beginDocument(const QString&) override { return true; }
    void endPage() override {}
    bool endDocument() override { return true; }
    void setFont(const PageFont&) override {}
    PageFont font() const override { return kBaseFont; }
    QSize measure(const std::string&) const override { return {1, 1}; }
    void textOut(int, int, const std::string&) override {}
    int drawText(const TwipRect&, const std::string&, TextAlign) override { return 0; }
    void setTransparent(bool) override {}
    void setGrey(bool) override {}
    void whiteBox(const TwipRect&) override { ++areas; }
    void rectangle(const TwipRect&) override {}
    void line(int, int, int, int) override {}
    void fillBlack(double, double, double, double) override { ++areas; }
    void drawImage(const TwipRect&, const QImage&) override { ++images; }
    QSize pageSize() const override { return {11906, 16838}; }
};

void BM_Encode(benchmark::State& state) {
    const std::string text = content(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto symbol = pdf417::encode(text);
        benchmark::DoNotOptimize(symbol);
    }
    // Reports throughput in characters of input text, not in codewords produced.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Encode)->Arg(172)->Arg(516)->Arg(1032);

void BM_EncodeAndDraw(benchmark::State& state) {
    const std::string text = content(static_cast<std::size_t>(state.range(0)));
    // Lives outside the loop, so its counts add up over the iterations and are divided by them at
    // the end.
    CountingSurface surface;
    for (auto _ : state) {
        const int h =
            printPDF4172(text.data(), static_cast<int>(text.size()), &surface, 3500, -567, 655, 400);
        benchmark::DoNotOptimize(h);
    }
    state.counters["areas/symbol"] = double(surface.areas) / double(state.iterations());
    state.counters["images/symbol"] = double(surface.images) / double(state.iterations());
}
BENCHMARK(BM_EncodeAndDraw)->Arg(172)->Arg(516)->Arg(1032);

// One page with one symbol written as a PDF into memory.
void BM_PdfPage(benchmark::State& state) {
    const std::string text = content(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Declared before the surface that writes to it, so it is destroyed after it. A new buffer
        // each time keeps the size to one document.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PdfSurface surface(&buffer);
        surface.beginDocument("TEST - DOC");
        printPDF4172(text.data(), static_cast<int>(text.size()), &surface, 3500, -567, 655, 400);
        surface.endDocument();
        // Taken after endDocument so that anything written on closing is included. Each iteration
        // overwrites it, leaving the last document's size rather than a sum.
        bytes = static_cast<std::size_t>(buffer.size());
    }
    state.counters["pdf bytes"] = double(bytes);
}
BENCHMARK(BM_PdfPage)->Arg(172)->Arg(1032)->Unit(benchmark::kMillisecond);

} // namespace
