#include "controls/Focus.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

void ReturnFocus(QWidget* w) {
    if (!w)
        return;
    QTimer::singleShot(0, w, [target = QPointer<QWidget>(w)] {
        if (!target)
            return;
        target->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(target.data()))
            edit->selectAll();
    });
}
