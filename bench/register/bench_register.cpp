// The office's April: receiving 1,000 save files into a SQLite register (the time reported is
// per declaration, each in its own transaction, synced to the disk), listing them, and the
// table for the official site of 1,000 declarations in each format.

#include "register/Publication.h"
#include "register/Receiving.h"
#include "storage/SaveFile.h"
#include "tests/register/OfficeDeclarations.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDeclarations = 1000;

// The 1,000 save files, written once.
const QStringList& saveFiles(const QTemporaryDir& dir) {
    static const QStringList files = [&dir] {
        QStringList out;
        const auto declarations = office::OfficeDeclarations(kDeclarations);
        for (size_t i = 0; i < declarations.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("%1.dkl").arg(i, 4, 10, QLatin1Char('0')));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(SaveFileBytes(declarations[i].declaration)) < 0)
                qFatal("cannot write %s", qPrintable(path));
            out << path;
        }
        return out;
    }();
    return files;
}

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<DeclarationRegister> openRegister(const QString& path) {
    QString error;
    auto reg = DeclarationRegister::open(*ParseRegisterLocation(path, &error), &error);
    if (!reg)
        qFatal("%s", qPrintable(error));
    return reg;
}

// Receiving every save file into a new register; the rate is per declaration.
void BM_ReceiveSaveFiles(benchmark::State& state) {
    const QStringList& files = saveFiles(workDir());
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = workDir().filePath(QStringLiteral("receive-%1.sqlite").arg(run++));
        auto reg = openRegister(path);
        state.ResumeTiming();
        const ReceiveSummary summary = ReceiveFiles(*reg, files, {});
        if (summary.received != kDeclarations)
            state.SkipWithError("not all received");
    }
    state.SetItemsProcessed(state.iterations() * kDeclarations);
    state.counters["per_declaration_ms"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kDeclarations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ReceiveSaveFiles)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The same files again: every one is there already.
void BM_ReceiveAgain(benchmark::State& state) {
    const QStringList& files = saveFiles(workDir());
    auto reg = openRegister(workDir().filePath(QStringLiteral("again.sqlite")));
    ReceiveFiles(*reg, files, {});
    for (auto _ : state) {
        const ReceiveSummary summary = ReceiveFiles(*reg, files, {});
        if (summary.alreadyThere != kDeclarations)
            state.SkipWithError("something added");
    }
    state.SetItemsProcessed(state.iterations() * kDeclarations);
}
BENCHMARK(BM_ReceiveAgain)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

std::unique_ptr<DeclarationRegister>& filled() {
    static std::unique_ptr<DeclarationRegister> reg = [] {
        auto r = openRegister(workDir().filePath(QStringLiteral("filled.sqlite")));
        ReceiveFiles(*r, saveFiles(workDir()), {});
        return r;
    }();
    return reg;
}

void BM_ListEntries(benchmark::State& state) {
    auto& reg = filled();
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(reg->entries(false, &error));
    }
}
BENCHMARK(BM_ListEntries)->Unit(benchmark::kMillisecond);

// The table for the site of the 1,000, from reading the entries to the written file.
void BM_Publish(benchmark::State& state) {
    auto& reg = filled();
    const char* const suffixes[] = {"html", "xlsx", "csv"};
    const QString out = workDir().filePath(QStringLiteral("site.") + QLatin1String(suffixes[state.range(0)]));
    for (auto _ : state) {
        QString error;
        auto entries = reg->entries(true, &error);
        std::erase_if(*entries, [](const RegisterEntry& e) { return !e.latest; });
        if (!WritePublication(BuildPublication(*entries), out, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.SetLabel(suffixes[state.range(0)]);
}
BENCHMARK(BM_Publish)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
