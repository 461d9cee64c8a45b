#include "scan/BatchReading.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace scan {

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
            BatchFile& out = results[static_cast<size_t>(index)];
            out.file = files.at(index);
            // One thread a declaration: the workers keep the cores busy between them.
            ReadOptions options;
            options.threads = 1;
            options.cancel = cancel;
            out.read = ReadDeclaration({out.file}, key, out.reading, &out.error, options);
            {
                std::lock_guard lock(mutex);
                ready[static_cast<size_t>(index)] = 1;
            }
            finished.notify_one();
        }
    };

    const int threads = std::clamp(workers > 0 ? workers : QThread::idealThreadCount(), 1, count);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer workers still read every file
        }
    }
    if (pool.empty())
        work();
    for (int reported = 0; reported < count; ++reported) {
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] { return ready[static_cast<size_t>(reported)] != 0; });
        }
        done(reported, results[static_cast<size_t>(reported)]);
        results[static_cast<size_t>(reported)] = BatchFile(); // its pages' reports go
    }
    for (std::thread& t : pool)
        t.join();
}

} // namespace scan
