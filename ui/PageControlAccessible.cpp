/*
 * Gives screen readers an object for each tab, although the tabs are painted areas and not
 * widgets. pageControlFactory makes the PageControlAccessible when Qt asks for the control's
 * interface; it numbers the tabs first and shifts the children of QAccessibleWidget behind them.
 * childCount, child and indexOfChild share that numbering and have to agree. Tab interfaces are
 * made on first request, registered with QAccessible and kept by id in m_tabs. They hold no copy
 * of the page's data, but ask the control at each call.
 */
#include "ui/PageControlAccessible.h"

#include "ui/PageControl.h"

#include <QPointer>
#include <QWindow>

namespace {

class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(TPageControl* control, int index) : m_control(control), m_index(index) {}

    // The QPointer turns null when the control is destroyed, so an interface still held by a
    // client answers as invalid instead of reaching a dead widget.
    bool isValid() const override { return m_control && m_index < m_control->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_control ? m_control->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_control); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return m_control->page(m_index)->windowTitle();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // tabRect is in the control's coordinates, while accessibility clients expect screen
        // coordinates; only the corner needs mapping.
        const QRect r = m_control->tabRect(m_index);
        return {m_control->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool active = m_control->activePageIndex() == m_index;
        s.focusable = true;
        s.selectable = true;
        s.selected = active;
        // The keyboard focus belongs to the control as a whole, so the active tab reports it on
        // the control's behalf.
        s.focused = active && m_control->hasFocus();
        s.invisible = !m_control->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // selectPage, unlike setActivePageIndex, announces changing and changed, so the press has
        // the same effects as a click.
        if (name == pressAction() && isValid())
            m_control->selectPage(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TPageControl> m_control;
    int m_index;
};

// Qt offers class names to the installed factories; null means "not mine" and lets it go on to the
// next one. The name has to match the class name that Q_OBJECT records, or the control falls back
// to a plain widget interface.
QAccessibleInterface* pageControlFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TPageControl") && object && object->isWidgetType())
        return new PageControlAccessible(static_cast<TPageControl*>(object));
    return nullptr;
}

} // namespace

PageControlAccessible::PageControlAccessible(TPageControl* control)
    : QAccessibleWidget(control, QAccessible::PageTabList) {}

// The tab interfaces have no QObject behind them whose end would remove them from the registry, so
// they are deleted here by id.
PageControlAccessible::~PageControlAccessible() {
    for (QAccessible::Id id : m_tabs)
        QAccessible::deleteAccessibleInterface(id);
}

TPageControl* PageControlAccessible::control() const {
    return static_cast<TPageControl*>(widget());
}

QAccessibleInterface* PageControlAccessible::tab(int index) const {
    if (index < 0 || index >= control()->count())
        return nullptr;
    // Fills the cache up to the index asked for, so that position i in m_tabs is always tab i.
    // With an empty cache, tab(2) registers tabs 0, 1 and 2.
    while (m_tabs.size() <= static_cast<size_t>(index))
        m_tabs.push_back(QAccessible::registerAccessibleInterface(
            new PageTabAccessible(control(), static_cast<int>(m_tabs.size()))));
    return QAccessible::accessibleInterface(m_tabs[static_cast<size_t>(index)]);
}

int PageControlAccessible::childCount() const {
    return control()->count() + QAccessibleWidget::childCount();
}

QAccessibleInterface* PageControlAccessible::child(int index) const {
    const int tabs = control()->count();
    // With three tabs, child 3 is the base class's child 0. A negative index goes to tab(), which
    // returns null.
    return index < tabs ? tab(index) : QAccessibleWidget::child(index - tabs);
}

int PageControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (QAccessible::accessibleInterface(m_tabs[i]) == child)
            return static_cast<int>(i);
    const int other = QAccessibleWidget::indexOfChild(child);
    // The base's -1 must not be shifted: with three tabs it would become 2 and name the last tab.
    return other < 0 ? -1 : other + control()->count();
}

QAccessibleInterface* PageControlAccessible::focusChild() const {
    if (control()->hasFocus())
        return tab(control()->activePageIndex());
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface* PageControlAccessible::childAt(int x, int y) const {
    // The tabs are tried before the base class, which knows only of child widgets.
    const QPoint local = control()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < control()->count(); ++i)
        if (control()->tabRect(i).contains(local))
            return tab(i);
    return QAccessibleWidget::childAt(x, y);
}

void PageControlAccessible::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(pageControlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
