#include "ui/ScanFiles.h"

#include "scan/ScanReader.h"

#include <QLabel>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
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
        const auto progress = [job](int done, int total) {
            QMetaObject::invokeMethod(
                job,
                [job, done, total] {
                    if (!job->isCancelled())
                        emit job->progressed(done, total);
                },
                Qt::QueuedConnection);
        };
        promise.addResult(reader(files, key, progress, *cancel));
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

ScanProgressDialog::ScanProgressDialog(QWidget* owner) : QProgressDialog(owner) {
    if (owner)
        setFont(owner->font());
    setObjectName(QStringLiteral("ScanProgress"));
    setWindowTitle(QStringLiteral("Чтение штрих-кодов"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::WindowModal);
    auto* label = new QLabel(QStringLiteral("Штрих-коды ищутся на сканированных страницах…"), this);
    label->setObjectName(QStringLiteral("Label1"));
    setLabel(label);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setTextVisible(false);
    setBar(m_bar);
    auto* cancel = new QPushButton(QStringLiteral("Отменить"), this);
    cancel->setObjectName(QStringLiteral("Button1"));
    cancel->setAutoDefault(false);
    cancel->setFixedWidth(75);
    setCancelButton(cancel);
    // The reading says when it ends; the dialog neither shows itself late nor closes itself
    // when the count reaches the pages known so far (a second look adds more).
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(0);
    setRange(0, 0);
    setFixedSize(360, sizeHint().height());
}

void ScanProgressDialog::setProgress(int done, int total) {
    if (total <= 0)
        return;
    setLabelText(QStringLiteral("Просмотрено страниц: %1 из %2").arg(done).arg(total));
    // On the bar itself: QProgressDialog::setValue of a modal dialog runs the event loop
    // from within, and the count comes from a queued call already.
    m_bar->setRange(0, total);
    m_bar->setValue(done);
}

// Esc cancels like the button does.
void ScanProgressDialog::reject() {
    emit canceled();
    QProgressDialog::reject();
}
