// Start-up of deklaris to the shown main window, as the program starts in a fresh directory
// (the dictionaries written out and read, no saved declaration): first the cold start of this
// process, from main() to the exposed window, then warm start-ups of further windows. The peak
// resident memory of the process closes the report. Run with QT_QPA_PLATFORM=offscreen.
// Aims: a cold start within 300 ms, a peak within 100 MB.

#include "app/desktop/Startup.h"
#include "storage/DeclarationSession.h"
#include "ui/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

void startWindow() {
    DeclarationSession session;
    TForm1 form(session);
    SilentDialogs dialogs(false);
    form.setDialogs(&dialogs);
    FormCreate(form);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::fprintf(stderr, "the window was not exposed\n");
}

void BM_WindowStartup(benchmark::State& state) {
    for (auto _ : state)
        startWindow();
}
BENCHMARK(BM_WindowStartup)->Unit(benchmark::kMillisecond);

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer cold;
    cold.start();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    startWindow();
    std::printf("cold start-up to the shown window: %lld ms (aim 300 ms)\n",
                static_cast<long long>(cold.elapsed()));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak resident memory: %.1f MB (aim 100 MB)\n",
                static_cast<double>(peakKilobytes()) / 1024.0);
    return 0;
}
