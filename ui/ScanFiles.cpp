#include "ui/ScanFiles.h"

#include "scan/ScanReader.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

ScanFilesOutcome ReadScanFiles(const QStringList& files, const packlib::PrivateKey& key,
                               const std::function<void(int done, int total)>& progress,
                               const std::atomic<bool>& cancel) {
    scan::ScanReading reading;
    scan::ReadOptions options;
    options.progress = progress;
    options.cancel = &cancel;
    ScanFilesOutcome outcome;
    const bool read = scan::ReadDeclaration(files, key, reading, &outcome.error, options);
    if (reading.cancelled || cancel.load())
        outcome.kind = ScanFilesOutcome::Kind::Cancelled;
    else if (read)
        outcome = {ScanFilesOutcome::Kind::Read, reading.texts, {}};
    else
        outcome.kind = ScanFilesOutcome::Kind::Failed;
    return outcome;
}

// ---------------------------------------------------------------------------------------

ScanFilesJob::ScanFilesJob(QStringList files, packlib::PrivateKey key, ScanFilesReader reader,
                           QObject* parent)
    : QObject(parent), m_files(std::move(files)), m_key(std::move(key)), m_reader(std::move(reader)) {
    connect(&m_watcher, &QFutureWatcher<ScanFilesOutcome>::finished, this, &ScanFilesJob::ended);
}

ScanFilesJob::~ScanFilesJob() {
    cancel();
    if (m_started)
        m_watcher.waitForFinished();
}

void ScanFilesJob::start() {
    if (m_started)
        return;
    m_started = true;
    // The task gets its own copies: it reads nothing of the job while it runs. Its progress
    // comes queued to the job, not through the promise: a future drops progress values that
    // follow the last one within 40 ms, and the dialog must show the count the reading last
    // gave, also while it then works long on one page.
    // The job outlives the task (its destructor waits), and calls queued to it are dropped
    // once it is gone.
    m_watcher.setFuture(QtConcurrent::run([files = m_files, key = m_key, reader = m_reader, cancel = m_cancel,
                                           job = this](QPromise<ScanFilesOutcome>& promise) {
        promise.addResult(reader(files, key, QueuedProgress(job), *cancel));
    }));
}

void ScanFilesJob::cancel() {
    m_cancel->store(true);
    m_watcher.cancel();
}

void ScanFilesJob::ended() {
    const QFuture<ScanFilesOutcome> future = m_watcher.future();
    if (isCancelled() || future.resultCount() == 0)
        m_outcome = {ScanFilesOutcome::Kind::Cancelled, {}, {}};
    else
        m_outcome = future.result();
    emit finished();
}

// ---------------------------------------------------------------------------------------

ScanProgressDialog::ScanProgressDialog(QWidget* owner)
    : CountProgressDialog(owner, QStringLiteral("ScanProgress"), QStringLiteral("Чтение штрих-кодов"),
                          QStringLiteral("Штрих-коды ищутся на сканированных страницах…"),
                          QStringLiteral("Просмотрено страниц: %1 из %2")) {}
