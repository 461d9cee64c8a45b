#include "ui/ScanFiles.h"

#include "barcode/ScanReader.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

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
    : QObject(parent), m_files(std::move(files)), m_key(std::move(key)), m_reader(std::move(reader)) {}

ScanFilesJob::~ScanFilesJob() {
    cancel();
    wait();
}

void ScanFilesJob::start() {
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] {
        const auto progress = [this](int done, int total) {
            QMetaObject::invokeMethod(
                this,
                [this, done, total] {
                    if (!isCancelled())
                        emit progressed(done, total);
                },
                Qt::QueuedConnection);
        };
        ScanFilesOutcome outcome = m_reader(m_files, m_key, progress, m_cancel);
        m_outcome = std::move(outcome);
    }));
    // Queued to this thread: the outcome is read here only after the reading thread is done with it.
    connect(m_thread.get(), &QThread::finished, this, [this] {
        if (isCancelled())
            m_outcome = {ScanFilesOutcome::Kind::Cancelled, {}, {}};
        emit finished();
    });
    m_thread->start();
}

void ScanFilesJob::cancel() {
    m_cancel.store(true);
}

bool ScanFilesJob::isRunning() const {
    return m_thread && m_thread->isRunning();
}

void ScanFilesJob::wait() {
    if (m_thread)
        m_thread->wait();
}

// ---------------------------------------------------------------------------------------

ScanProgressDialog::ScanProgressDialog(QWidget* owner) : QDialog(owner) {
    if (owner)
        setFont(owner->font());
    setObjectName(QStringLiteral("ScanProgress"));
    setWindowTitle(QStringLiteral("Чтение штрих-кодов"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_label = new QLabel(QStringLiteral("Штрих-коды ищутся на сканированных страницах…"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral("Отменить"), this);
    m_cancel->setObjectName(QStringLiteral("Button1"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &ScanProgressDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    m_cancel->setFixedWidth(75);
    setFixedSize(360, sizeHint().height());
}

void ScanProgressDialog::setProgress(int done, int total) {
    if (total <= 0)
        return;
    m_label->setText(QStringLiteral("Просмотрено страниц: %1 из %2").arg(done).arg(total));
    m_bar->setRange(0, total);
    m_bar->setValue(done);
}

void ScanProgressDialog::reject() {
    emit cancelRequested();
    QDialog::reject();
}
