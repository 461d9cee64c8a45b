/*
 * Runs a batch of receiving on a pool thread and turns its result into a message. start() hands
 * copies of the inputs to the task, which opens its own register, runs ReceiveFiles and delivers
 * one ReceiveFilesOutcome through the promise. The watcher brings the end back to the job's
 * thread, where the outcome is stored before finished() is emitted. The atomic flag behind
 * m_cancel is what both threads share to stop the batch.
 */
#include "ui/ReceiveFiles.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

ReceiveFilesJob::ReceiveFilesJob(QStringList files, RegisterLocation location,
                                 std::optional<packlib::PrivateKey> key, QObject* parent)
    : QObject(parent), m_files(std::move(files)), m_location(std::move(location)), m_key(std::move(key)) {
    connect(&m_watcher, &QFutureWatcher<ReceiveFilesOutcome>::finished, this, [this] {
        const QFuture<ReceiveFilesOutcome> future = m_watcher.future();
        // A future can end without a result, and result() may not be called then; such an end
        // counts as cancelled.
        if (future.resultCount() > 0)
            m_outcome = future.result();
        else
            m_outcome.summary.cancelled = true;
        emit finished();
    });
}

// The task holds a bare pointer to this job for its progress, so the job may not go before the
// task ends. Setting the flag first keeps the wait short; a job never started has nothing to wait
// for.
ReceiveFilesJob::~ReceiveFilesJob() {
    cancel();
    if (m_started)
        m_watcher.waitForFinished();
}

void ReceiveFilesJob::start() {
    // A job runs once; further calls do nothing, even after the batch has ended.
    if (m_started)
        return;
    m_started = true;
    // The task has copies of everything it reads; progress comes queued to the job (calls to
    // a job that is gone are dropped, and the job outlives the task).
    m_watcher.setFuture(
        QtConcurrent::run([files = m_files, location = m_location, key = m_key, cancel = m_cancel,
                           job = this](QPromise<ReceiveFilesOutcome>& promise) {
            ReceiveFilesOutcome outcome;
            // The connection is closed before the batch reports its end.
            if (const auto reg = DeclarationRegister::open(location, &outcome.error)) {
                ReceiveOptions options;
                // Points into the task's own copy of the key, which lives as long as the call;
                // null when no key was given.
                options.key = key ? &*key : nullptr;
                options.cancel = cancel.get();
                options.progress = QueuedProgress(job);
                outcome.summary = ReceiveFiles(*reg, files, options);
            }
            promise.addResult(std::move(outcome));
        }));
}

void ReceiveFilesJob::cancel() {
    // The flag is never cleared, so a cancel before start() already holds when the batch begins.
    m_cancel->store(true);
}

// ---------------------------------------------------------------------------------------

ReceiveProgressDialog::ReceiveProgressDialog(QWidget* owner)
    : CountProgressDialog(owner, QStringLiteral("ReceiveProgress"), QStringLiteral("Прием справок"),
                          QStringLiteral("Справки принимаются в реестр…"),
                          QStringLiteral("Просмотрено файлов: %1 из %2")) {}

// ---------------------------------------------------------------------------------------

QString ReceiveSummaryText(const ReceiveFilesOutcome& outcome) {
    // The register did not open, so the counts are all still zero and would only mislead.
    if (!outcome.error.isEmpty())
        return outcome.error;
    const ReceiveSummary& s = outcome.summary;
    QStringList lines;
    if (s.cancelled)
        lines << QStringLiteral("Прием справок прерван.");
    lines << QStringLiteral("Принято: %1, уже были в реестре: %2, неполных: %3, не прочитано: %4")
                 .arg(s.received)
                 .arg(s.alreadyThere)
                 .arg(s.incomplete)
                 .arg(s.unreadable);
    // A box of a few lines: the first of the failures, and how many more there are.
    constexpr int kShown = 10;
    int failures = 0;
    for (const ReceivedItem& item : s.items) {
        if (item.kind != ReceivedItem::Kind::Incomplete && item.kind != ReceivedItem::Kind::Unreadable)
            continue;
        // Failures past the tenth are still counted, not listed: with 13 of them, ten lines appear
        // and the last line says 3 more.
        if (++failures > kShown)
            continue;
        if (failures == 1)
            lines << QString() << QStringLiteral("Не приняты:");
        const QString who = item.who.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(item.who);
        // The texts go into one arg() call, so a "%2" inside a file name is not taken for a
        // placeholder.
        QString why = item.kind == ReceivedItem::Kind::Incomplete
                          ? QStringLiteral("%1: справка%2 неполная: %3").arg(item.where, who, item.why)
                          : QStringLiteral("%1: %2").arg(item.where, item.why);
        // Reasons may come with or without a full stop; the line ends with one either way.
        if (!why.endsWith(QLatin1Char('.')))
            why += QLatin1Char('.');
        lines << why;
    }
    if (failures > kShown)
        lines << QStringLiteral("… и еще %1.").arg(failures - kShown);
    return lines.join(QLatin1Char('\n'));
}
