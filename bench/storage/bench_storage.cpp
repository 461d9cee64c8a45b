// Bank lookups in directories from the delivered size (about 4,000 records) to a hundred
// times that: the time per lookup should not grow with the directory. Also the cost of
// encoding and decoding a save file.

#include "storage/Dictionaries.h"
#include "storage/SaveFile.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

Dictionaries banksOf(int count) {
    QByteArray content;
    for (int i = 0; i < count; ++i)
        content += QByteArray::number(100000000 + i) + ";Bank " + QByteArray::number(i) + ";1;R;g;S;A;;\r\n";
    Dictionaries dict;
    dict.setContent(DictionaryKind::Banks, content);
    return dict;
}

void BM_FindBankByBik(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Dictionaries dict = banksOf(count);
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i)
        keys.push_back(std::to_string(100000000 + (i * 7919) % count));
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.FindBankByBik(keys[k]));
        k = (k + 1) % keys.size();
    }
}
BENCHMARK(BM_FindBankByBik)->Arg(3901)->Arg(39010)->Arg(390100);

void BM_FindCurrencyByCode(benchmark::State& state) {
    QByteArray content;
    for (int i = 1; i <= 999; ++i)
        content += "XXX;" + QByteArray::number(i) + ";Name;\r\n";
    Dictionaries dict;
    dict.setContent(DictionaryKind::Currencies, content);
    int code = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.FindCurrencyByCode(code));
        code = code % 999 + 1;
    }
}
BENCHMARK(BM_FindCurrencyByCode);

void BM_SaveFileRoundTrip(benchmark::State& state) {
    Declaration d;
    SilentDialogs dialogs;
    d.person.surname = "Surname";
    for (int i = 0; i < 100; ++i) {
        d.income.AddOtherRow(dialogs);
        d.income.other.back() = {"kind " + std::to_string(i), std::to_string(i * 1000)};
    }
    for (auto _ : state) {
        const QByteArray bytes = SaveFileBytes(d);
        benchmark::DoNotOptimize(DecodeSaveFile(bytes));
    }
}
BENCHMARK(BM_SaveFileRoundTrip);

} // namespace

BENCHMARK_MAIN();
