#pragma once
// Receiving a batch of files into the register for the window: ReceiveFiles runs on Qt's
// thread pool with a register connection of its own (a database connection belongs to the
// thread that opened it), so that the window keeps painting and the batch can be stopped,
// while a progress dialog shows how many files were looked at.

#include "packlib/RsaKey.h"
#include "ui/CountProgressDialog.h"
#include "register/Receiving.h"
#include "register/Register.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

struct ReceiveFilesOutcome {
    ReceiveSummary summary; // cancelled: what was received before the stop stays received
    QString error;          // the register could not be opened: nothing was looked at
};

// One batch. Its signals arrive on the thread that made it. Destroying the job stops the
// batch and waits for it to end.
class ReceiveFilesJob : public QObject {
    Q_OBJECT

public:
    // Without a key the scanned files are reported unreadable.
    ReceiveFilesJob(QStringList files, RegisterLocation location, std::optional<packlib::PrivateKey> key,
                    QObject* parent = nullptr);
    ~ReceiveFilesJob() override;

    void start();
    // Asks the batch to stop after the file it is reading; the files received stay.
    void cancel();
    bool isCancelled() const { return m_cancel->load(); }
    // Valid after finished().
    const ReceiveFilesOutcome& outcome() const { return m_outcome; }

signals:
    void progressed(int done, int total);
    void finished();

private:
    QStringList m_files;
    RegisterLocation m_location;
    std::optional<packlib::PrivateKey> m_key;
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<ReceiveFilesOutcome> m_watcher;
    bool m_started = false;
    ReceiveFilesOutcome m_outcome;
};

// The dialog a batch shows meanwhile: how many files were looked at and a cancel button (Esc
// and the close box cancel too). It stays open until the batch ends or is cancelled.
class ReceiveProgressDialog : public CountProgressDialog {
    Q_OBJECT

public:
    explicit ReceiveProgressDialog(QWidget* owner);
};

// The message of a batch's end: the counts as deklaris-cli prints them, then what was not
// received and why.
QString ReceiveSummaryText(const ReceiveFilesOutcome& outcome);
