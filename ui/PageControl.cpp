#include "ui/PageControl.h"

#include "controls/Focus.h"
#include "ui/PageControlAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>

namespace {

constexpr int kCaptionPadding = 20; // left and right of a caption
constexpr int kRowGap = 0;
const QColor kCaptionLine(212, 208, 200);

} // namespace

TPageControl::TPageControl(QWidget* parent) : QWidget(parent), m_stack(new QStackedWidget(this)) {
    PageControlAccessible::installFactory();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // Ctrl+Tab and Ctrl+PgDown turn the pages from anywhere inside the control, as the user
    // expects of a tabbed window. Ctrl+Shift+Tab is bound twice: an X keyboard reports it as
    // Tab with Ctrl and Shift, other keyboards as Backtab.
    const auto turn = [this](int step) {
        if (count() > 0)
            userSelect((activePageIndex() + step + count()) % count());
    };
    for (const auto& [key, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [turn, step = step] { turn(step); });
    }
}

void TPageControl::addPage(QWidget* page) {
    m_stack->addWidget(page);
    m_weights.push_back(400);
    layoutTabs();
    update();
}

int TPageControl::count() const {
    return m_stack->count();
}

QWidget* TPageControl::page(int index) const {
    return m_stack->widget(index);
}

int TPageControl::activePageIndex() const {
    return m_stack->currentIndex();
}

void TPageControl::setActivePageIndex(int index) {
    if (index < 0 || index >= count())
        return;
    m_stack->setCurrentIndex(index);
    update();
    // The tab selected is told to assistive technology; with the tabs focused, it is the focus.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, hasFocus() ? QAccessible::Focus : QAccessible::Selection);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void TPageControl::selectPage(int index) {
    userSelect(index);
}

int TPageControl::tabWeight(int index) const {
    return index >= 0 && index < static_cast<int>(m_weights.size()) ? m_weights[static_cast<size_t>(index)]
                                                                    : 400;
}

void TPageControl::setTabWeight(int index, int weight) {
    if (index < 0 || index >= static_cast<int>(m_weights.size()))
        return;
    m_weights[static_cast<size_t>(index)] = weight;
    update();
}

QRect TPageControl::tabRect(int index) const {
    return index >= 0 && index < static_cast<int>(m_tabs.size()) ? m_tabs[static_cast<size_t>(index)]
                                                                 : QRect();
}

int TPageControl::tabRowCount() const {
    return m_rows;
}

QSize TPageControl::sizeHint() const {
    return {921, 592};
}

QFont TPageControl::captionFont(int weight) const {
    QFont f = font();
    f.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    return f;
}

// Rows are filled left to right in page order; a tab is as wide as its bold caption plus the
// padding, so that it does not grow when its caption turns bold.
void TPageControl::layoutTabs() {
    const QFontMetrics bold(captionFont(700));
    const int tabHeight = bold.height() + 8;
    const int width = qMax(1, this->width() - 4);
    m_tabs.assign(static_cast<size_t>(count()), QRect());
    std::vector<std::vector<int>> rows(1);
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        const int w = bold.horizontalAdvance(page(i)->windowTitle()) + 2 * kCaptionPadding;
        if (x > 0 && x + w > width) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        m_tabs[static_cast<size_t>(i)] = QRect(0, 0, w, tabHeight);
        x += w;
    }
    m_rows = count() ? static_cast<int>(rows.size()) : 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        int left = 2;
        for (int i : rows[r]) {
            QRect& t = m_tabs[static_cast<size_t>(i)];
            t.moveTo(left, 2 + static_cast<int>(r) * (tabHeight + kRowGap));
            left += t.width();
        }
    }
    m_tabsHeight = 2 + m_rows * (tabHeight + kRowGap);
    m_stack->setGeometry(QRect(2, m_tabsHeight + 2, this->width() - 4, this->height() - m_tabsHeight - 4));
}

// The pane and the tabs are drawn here rather than by the style: the styles draw one row of
// tabs belonging to a tab bar, not several rows of a page control.
void TPageControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor border = pal.color(QPalette::Dark);
    const QColor face = pal.color(QPalette::Window);
    const QColor idle = face.darker(108);
    const QRect pane(0, m_tabsHeight, width() - 1, height() - m_tabsHeight - 1);
    p.fillRect(pane, face);
    p.setPen(border);
    p.drawRect(pane);

    const int active = activePageIndex();
    const int lastRowTop = m_tabs.empty() ? 0 : m_tabsHeight - m_tabs.front().height();
    for (int i = 0; i < count(); ++i) {
        const bool selected = i == active;
        QRect r = tabRect(i);
        if (!selected)
            r.adjust(0, 2, 0, 0);
        p.fillRect(r.adjusted(1, 1, 0, selected ? 1 : 0),
                   selected ? face : (i == m_hover ? face.darker(102) : idle));
        p.setPen(border);
        p.drawLine(r.topLeft() + QPoint(0, 1), r.bottomLeft());
        p.drawLine(r.topLeft() + QPoint(1, 0), r.topRight() - QPoint(1, 0));
        p.drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());
        if (selected && r.top() >= lastRowTop - 2) {
            // The active tab of the lowest row opens into the pane.
            p.setPen(face);
            p.drawLine(r.left() + 1, pane.top(), r.right() - 1, pane.top());
        }

        // The grey line two pixels above the tab's lower edge, then the caption with the
        // tab's weight (bold once the page was left filled), 20 pixels in from the left and 3
        // down from the top.
        const int lineY = r.top() + r.height() - 2;
        p.setPen(kCaptionLine);
        p.drawLine(r.left(), lineY, r.right(), lineY);
        p.setFont(captionFont(tabWeight(i)));
        p.setPen(pal.color(QPalette::WindowText));
        const QRect text(r.left() + kCaptionPadding, r.top() + 3, r.width() - kCaptionPadding, r.height() - 3);
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, page(i)->windowTitle());
        if (selected && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = r.adjusted(4, 3, -4, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
}

bool TPageControl::leaveFocusedField() {
    // The field being left runs its exit check as it would on Tab; a field that refuses to be
    // left takes the focus back, and the page stays.
    const QWidget* focused = QApplication::focusWidget();
    if (focused && focused != this && isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
    return FocusReturningTo() == nullptr;
}

void TPageControl::userSelect(int index) {
    if (index < 0 || index >= count() || index == activePageIndex())
        return;
    if (!leaveFocusedField())
        return;
    emit changing(activePageIndex());
    setActivePageIndex(index);
    emit changed(index);
}

void TPageControl::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(e->position().toPoint())) {
            // The click takes the focus first, so that the field left checks its text before
            // the page changes.
            setFocus(Qt::MouseFocusReason);
            if (FocusReturningTo())
                return;
            userSelect(i);
            return;
        }
    }
}

void TPageControl::mouseMoveEvent(QMouseEvent* e) {
    int hover = -1;
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(e->position().toPoint()))
            hover = i;
    }
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void TPageControl::leaveEvent(QEvent*) {
    m_hover = -1;
    update();
}

void TPageControl::keyPressEvent(QKeyEvent* e) {
    // With the tabs focused the arrows move between pages; Home and End go to either end. A
    // key that a control on a page left alone (an arrow past a choice's last button) comes
    // here too, and must not turn the page under the user's hands.
    const int n = count();
    if (n == 0 || !hasFocus())
        return QWidget::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        userSelect((activePageIndex() + n - 1) % n);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        userSelect((activePageIndex() + 1) % n);
        return;
    case Qt::Key_Home:
        userSelect(0);
        return;
    case Qt::Key_End:
        userSelect(n - 1);
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void TPageControl::resizeEvent(QResizeEvent*) {
    layoutTabs();
}

void TPageControl::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        layoutTabs();
    QWidget::changeEvent(e);
}

bool TPageControl::event(QEvent* e) {
    // Captions come from the pages' window titles, which the form sets after adding them.
    if (e->type() == QEvent::Polish || e->type() == QEvent::Show)
        layoutTabs();
    return QWidget::event(e);
}
