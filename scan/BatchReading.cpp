/*
 * Reads a list of files on a pool of threads and hands the results back in list order on the
 * caller's thread. Workers draw indices from a shared counter and fill one result slot each; a
 * file that fails as a single declaration but shows several is read again and split. A mutex
 * guards the counter and the ready flags.
 */
#include "scan/BatchReading.h"

#include "model/StackGrouping.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace scan {
namespace {

QString pageList(const ScanReading& reading, const std::vector<int>& pages) {
    QStringList numbers;
    for (int p : pages)
        numbers << QString::number(reading.pages.at(static_cast<size_t>(p)).page);
    return (numbers.size() == 1 ? QStringLiteral("страница ") : QStringLiteral("страницы ")) +
           numbers.join(QStringLiteral(", "));
}

StackGrouping grouping(const ScanReading& reading) {
    std::vector<PageSectionText> texts;
    for (size_t p = 0; p < reading.pages.size(); ++p) {
        for (const std::string& t : reading.pages[p].texts)
            texts.push_back({static_cast<int>(p), t});
    }
    return GroupByPersonBlock(texts);
}

// A reading of one declaration stops at the first symbol of another one. Where the symbols
// read by then carry two person blocks, the file is a stack: it is read again as one, and each
// person block's texts are a declaration of their own.
void readStack(BatchFile& out, const packlib::PrivateKey& key, ReadOptions options) {
    // A file read whole, a cancelled one, or one with fewer than two declarations keeps its first
    // result.
    if (out.read || out.reading.cancelled || grouping(out.reading).declarations.size() < 2)
        return;
    options.stack = true;
    ScanReading stack;
    QString error;
    // On failure the first reading stays in place, with the second one's error.
    if (!ReadDeclaration({out.file}, key, stack, &error, options)) {
        out.error = error;
        return;
    }
    const StackGrouping groups = grouping(stack);
    for (const StackDeclaration& d : groups.declarations) {
        out.stack.push_back({pageList(stack, d.pages), d.texts, IncompleteReason(d)});
    }
    // Pages outside the declarations become a last part with empty texts and an error, so they are
    // still reported.
    if (!groups.strayPages.empty())
        out.stack.push_back(
            {pageList(stack, groups.strayPages), {}, QStringLiteral("штрих-коды не несут разделов справки")});
    out.reading = std::move(stack);
    // The read flag stays false here; the filled stack is what marks a split file.
    out.error.clear();
}

} // namespace

void ReadEachDeclaration(const QStringList& files, const packlib::PrivateKey& key, int workers,
                         const std::function<void(int index, BatchFile& file)>& done,
                         const std::atomic<bool>* cancel) {
    const int count = static_cast<int>(files.size());
    if (count == 0)
        return;
    std::vector<BatchFile> results(static_cast<size_t>(count));
    std::vector<char> ready(static_cast<size_t>(count), 0);
    std::mutex mutex;
    std::condition_variable finished;
    int next = 0;

    auto work = [&] {
        for (;;) {
            int index;
            {
                std::lock_guard lock(mutex);
                if (next >= count)
                    return;
                index = next++;
            }
            // No lock is needed: each index is drawn once, and the caller touches a slot only
            // after its ready flag is set.
            BatchFile& out = results[static_cast<size_t>(index)];
            out.file = files.at(index);
            // One thread a declaration: the workers keep the cores busy between them.
            ReadOptions options;
            options.threads = 1;
            options.cancel = cancel;
            out.read = ReadDeclaration({out.file}, key, out.reading, &out.error, options);
            readStack(out, key, options);
            {
                std::lock_guard lock(mutex);
                ready[static_cast<size_t>(index)] = 1;
            }
            finished.notify_one();
        }
    };

    // Asking for 8 workers with 3 files gives 3 threads.
    const int threads = std::clamp(workers > 0 ? workers : QThread::idealThreadCount(), 1, count);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer workers still read every file
        }
    }
    // No thread could be started, so the calling thread reads every file before the first report.
    if (pool.empty())
        work();
    for (int reported = 0; reported < count; ++reported) {
        {
            std::unique_lock lock(mutex);
            // Files may finish out of order: if file 2 is ready before file 0, the flag keeps the
            // caller waiting for 0.
            finished.wait(lock, [&] { return ready[static_cast<size_t>(reported)] != 0; });
        }
        done(reported, results[static_cast<size_t>(reported)]);
        results[static_cast<size_t>(reported)] = BatchFile(); // its pages' reports go
    }
    for (std::thread& t : pool)
        t.join();
}

} // namespace scan
