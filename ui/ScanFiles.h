#pragma once
// Reading the declaration from scanned pages for the window: the scan reader of barcode/ runs
// on a thread of its own, so that the window keeps painting and the reading can be cancelled,
// while a small window shows how far it has come.

#include "model/SectionText.h"
#include "packlib/RsaKey.h"

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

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

// The scan reader of barcode/ in that shape: the one place that knows how it is called.
ScanFilesOutcome ReadScanFiles(const QStringList& files, const packlib::PrivateKey& key,
                               const std::function<void(int done, int total)>& progress,
                               const std::atomic<bool>& cancel);

// One reading on a thread of its own. Its signals arrive on the thread that made it. The job
// cannot outlive its reading: destroying it cancels the reading and waits for it to end.
class ScanFilesJob : public QObject {
    Q_OBJECT

public:
    ScanFilesJob(QStringList files, packlib::PrivateKey key, ScanFilesReader reader,
                 QObject* parent = nullptr);
    ~ScanFilesJob() override;

    void start();
    // Asks the reading to stop; it then ends as cancelled, whatever it found.
    void cancel();
    bool isCancelled() const { return m_cancel.load(); }
    bool isRunning() const;
    // Blocks until the reading has ended (for the end of the program).
    void wait();
    // Valid after finished().
    const ScanFilesOutcome& outcome() const { return m_outcome; }

signals:
    void progressed(int done, int total);
    void finished();

private:
    QStringList m_files;
    packlib::PrivateKey m_key;
    ScanFilesReader m_reader;
    std::atomic<bool> m_cancel{false};
    ScanFilesOutcome m_outcome;
    std::unique_ptr<QThread> m_thread;
};

// The window a reading shows meanwhile: how many pages were looked at and a cancel button
// (Esc and the close box cancel too). It stays open until the reading ends or is cancelled.
class ScanProgressDialog : public QDialog {
    Q_OBJECT

public:
    explicit ScanProgressDialog(QWidget* owner);
    void setProgress(int done, int total);

signals:
    void cancelRequested();

public:
    void reject() override;

private:
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};
