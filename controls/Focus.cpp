#include "controls/Focus.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<QWidget>& pendingReturn() {
    static QPointer<QWidget> widget;
    return widget;
}

} // namespace

void ReturnFocus(QWidget* w) {
    if (!w)
        return;
    pendingReturn() = w;
    QTimer::singleShot(0, w, [target = QPointer<QWidget>(w)] {
        if (!target)
            return;
        target->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(target.data()))
            edit->selectAll();
        if (pendingReturn() == target)
            pendingReturn() = nullptr;
    });
}

QWidget* FocusReturningTo() {
    return pendingReturn();
}
