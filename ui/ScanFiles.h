#pragma once
// Reading the declaration from scanned pages for the window: the scan reader runs on Qt's
// thread pool (QtConcurrent), so that the window keeps painting and the reading can be
// cancelled, while a progress dialog shows how far it has come.

#include "model/SectionText.h"
#include "packlib/RsaKey.h"
#include "ui/CountProgressDialog.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

// What a reading of scan files came to.
struct ScanFilesOutcome {
    enum class Kind { Read, Failed, Cancelled };
    Kind kind = Kind::Failed;
    std::array<std::string, kSectionCount> texts; // the eight section texts, in section order, when read
    QString error;                                // why it failed
};

// A reading of scan files: it runs on the thread that calls it, calls progress(done, total)
// on that thread as pages are looked at, and stops soon once cancel is set from any thread.
using ScanFilesReader = std::function<ScanFilesOutcome(
    const QStringList& files, const packlib::PrivateKey& key,
    const std::function<void(int done, int total)>& progress, const std::atomic<bool>& cancel)>;

// The scan reader in that shape: the one place that knows how it is called.
ScanFilesOutcome ReadScanFiles(const QStringList& files, const packlib::PrivateKey& key,
                               const std::function<void(int done, int total)>& progress,
                               const std::atomic<bool>& cancel);

// One reading, run by QtConcurrent with a promise that carries its progress and its outcome.
// Its signals arrive on the thread that made it. The job cannot outlive its reading:
// destroying it cancels the reading and waits for it to end.
class ScanFilesJob : public QObject {
    Q_OBJECT

public:
    ScanFilesJob(QStringList files, packlib::PrivateKey key, ScanFilesReader reader,
                 QObject* parent = nullptr);
    ~ScanFilesJob() override;

    void start();
    // Asks the reading to stop; it then ends as cancelled, whatever it found.
    void cancel();
    bool isCancelled() const { return m_cancel->load(); }
    // The files read.
    const QStringList& files() const { return m_files; }
    // Valid after finished().
    const ScanFilesOutcome& outcome() const { return m_outcome; }

signals:
    void progressed(int done, int total);
    void finished();

private:
    void ended();

    QStringList m_files;
    packlib::PrivateKey m_key;
    ScanFilesReader m_reader;
    // Shared with the reading, which the reader watches: a promise's cancel flag is no atomic
    // the reader can take.
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<ScanFilesOutcome> m_watcher;
    bool m_started = false; // an empty future counts as started, finished and cancelled
    ScanFilesOutcome m_outcome;
};

// The dialog a reading shows meanwhile: how many pages were looked at and a cancel button
// (Esc and the close box cancel too). It stays open until the reading ends or is cancelled.
class ScanProgressDialog : public CountProgressDialog {
    Q_OBJECT

public:
    explicit ScanProgressDialog(QWidget* owner);
};
