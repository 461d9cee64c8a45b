// The filler on pathological section texts of 1 and 10 MB: a body of sections 2.1 or 2.2
// without "]}" (each character would be a group of its own), a body of nothing but "]}"
// (millions of empty groups), a group of millions of fields, unclosed fields, and a whole
// save file of 10 MB through line decoding and the fill. Each must fill in well under a
// second, growing with the size, not with its square.

#include "model/SectionText.h"
#include "storage/SaveFile.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

enum Body { NoGroupEnd, EmptyGroups, ManyFields, OpenFields, NoGroupEndInTables };

std::string bodyOf(Body kind, size_t size) {
    switch (kind) {
    case NoGroupEnd:
    case NoGroupEndInTables:
        return "{211}{[" + std::string(size, 'a');
    case EmptyGroups: {
        std::string out;
        while (out.size() < size)
            out += "]}";
        return out;
    }
    case ManyFields: {
        std::string out = "{211}{";
        while (out.size() < size)
            out += "[x]";
        return out + "}";
    }
    case OpenFields:
        break;
    }
    std::string out = "{211}{";
    while (out.size() < size)
        out += "[[[a";
    return out + "]}";
}

void BM_Fill(benchmark::State& state) {
    const auto kind = static_cast<Body>(state.range(0));
    const size_t size = static_cast<size_t>(state.range(1)) << 20;
    const Declaration blank;
    std::array<std::string, kSectionCount> texts;
    for (int s = 0; s < kSectionCount; ++s)
        texts[static_cast<size_t>(s)] = BuildSectionText(blank, static_cast<Section>(s));
    const std::string person = SplitPersonBlock(texts[0]).first;
    const std::string body = bodyOf(kind, size);
    const std::vector<size_t> sections =
        kind == NoGroupEndInTables ? std::vector<size_t>{3, 4, 5, 6, 7} : std::vector<size_t>{1, 2};
    for (size_t s : sections)
        texts[s] = person + body;
    SilentDialogs dialogs;
    for (auto _ : state) {
        Declaration d;
        benchmark::DoNotOptimize(FillFromSectionTexts(d, texts, dialogs));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// A whole save file of 10 MB: its lines decoded, then filled.
void BM_LoadSaveFile(benchmark::State& state) {
    const Declaration blank;
    std::array<std::string, kSectionCount> texts;
    for (int s = 0; s < kSectionCount; ++s)
        texts[static_cast<size_t>(s)] = BuildSectionText(blank, static_cast<Section>(s));
    texts[1] = SplitPersonBlock(texts[0]).first + bodyOf(NoGroupEnd, size_t(5) << 20);
    const QByteArray file = EncodeSectionTexts(texts);
    SilentDialogs dialogs;
    for (auto _ : state) {
        Declaration d;
        benchmark::DoNotOptimize(FillFromSectionTexts(d, DecodeSaveFile(file), dialogs));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

} // namespace

BENCHMARK(BM_Fill)
    ->ArgNames({"body", "MB"})
    ->ArgsProduct({{NoGroupEnd, EmptyGroups, ManyFields, OpenFields, NoGroupEndInTables}, {1, 10}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
