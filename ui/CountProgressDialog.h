#pragma once
// The progress of a job that runs off the window's thread and counts what it has done (pages
// looked at, files received): a label with the count, a bar, "Отменить", Esc cancelling like
// the button. The job says when it ends: the dialog neither shows itself late nor closes when
// the count reaches the total known so far (a second look adds pages).

#include <QMetaObject>
#include <QProgressDialog>
#include <QString>

class QProgressBar;

class CountProgressDialog : public QProgressDialog {
    Q_OBJECT

public:
    // `count` is the label's text once counting has begun: %1 the done, %2 the total.
    CountProgressDialog(QWidget* owner, const QString& name, const QString& title, const QString& waiting,
                        QString count);
    void setProgress(int done, int total);

    void reject() override;

private:
    QProgressBar* m_bar;
    QString m_count;
};

// A job's count handed from its task's thread to the job on the window's thread: queued, and
// dropped once the job is cancelled (Qt drops calls queued to a job that is gone). The job has
// isCancelled() and the signal progressed(int done, int total).
template <class Job> auto QueuedProgress(Job* job) {
    return [job](int done, int total) {
        QMetaObject::invokeMethod(
            job,
            [job, done, total] {
                if (!job->isCancelled())
                    emit job->progressed(done, total);
            },
            Qt::QueuedConnection);
    };
}
