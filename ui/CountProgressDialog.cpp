/*
 * Builds a window-modal progress dialog that shows a busy bar and the waiting text until
 * setProgress() brings the first positive total, then a count. QProgressDialog lays out the label,
 * bar and button; m_bar is kept for direct updates.
 */
#include "ui/CountProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

CountProgressDialog::CountProgressDialog(QWidget* owner, const QString& name, const QString& title,
                                         const QString& waiting, QString count)
    : QProgressDialog(owner), m_count(std::move(count)) {
    if (owner)
        setFont(owner->font());
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::WindowModal);
    auto* label = new QLabel(waiting, this);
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
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(0);
    // Equal ends make the bar a busy indicator: no total is known yet.
    setRange(0, 0);
    setFixedSize(360, sizeHint().height());
}

void CountProgressDialog::setProgress(int done, int total) {
    // Keeps the former state: a maximum of zero would bring the busy bar back.
    if (total <= 0)
        return;
    setLabelText(m_count.arg(done).arg(total));
    // On the bar itself: QProgressDialog::setValue of a modal dialog runs the event loop from
    // within, and the count comes from a queued call already.
    m_bar->setRange(0, total);
    m_bar->setValue(done);
}

void CountProgressDialog::reject() {
    // QDialog's reject() closes without canceled(), so it is emitted here for whoever has to stop
    // the job.
    emit canceled();
    QProgressDialog::reject();
}
