#include "controls/Focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

QPointer<QWidget>& pendingReturn() {
    static QPointer<QWidget> widget;
    return widget;
}

// The widget that takes the keys now: the focus widget, or, while no window of the program is
// active (a box has just been closed and the window manager has not given the window back yet),
// the one its active window remembers.
QWidget* keyboardWidget() {
    if (QWidget* w = QApplication::focusWidget())
        return w;
    QWidget* window = QApplication::activeWindow();
    return window ? window->focusWidget() : nullptr;
}

bool mayTakeFocus(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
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

FocusKeeper::FocusKeeper() : m_widget(keyboardWidget()) {
    for (QWidget* w = m_widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            m_view = view;
            m_current = view->currentIndex();
            break;
        }
    }
}

FocusKeeper::~FocusKeeper() {
    if (m_view && m_current.isValid() && m_view->currentIndex() != m_current)
        m_view->setCurrentIndex(m_current);
    // A cell editor closed meanwhile leaves its table.
    QWidget* target = mayTakeFocus(m_widget) ? m_widget.data() : nullptr;
    if (!target && mayTakeFocus(m_view))
        target = m_view;
    if (!target)
        return;
    QWidget* window = target->window();
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    // What the rule that showed the box does next may close the widget (the editor of a cell it
    // leaves); once that is done, the table takes the focus rather than the window's first
    // control.
    QTimer::singleShot(0, window, [window, fallback = QPointer<QWidget>(m_view ? m_view.data() : target)] {
        QWidget* now = window->focusWidget();
        if ((!now || !now->isVisible()) && mayTakeFocus(fallback))
            fallback->setFocus(Qt::OtherFocusReason);
    });
}
