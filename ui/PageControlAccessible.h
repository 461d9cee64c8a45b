#pragma once
// What assistive technology sees of TPageControl, which draws its tabs itself: a list of page
// tabs (role PageTabList) whose first children are the tabs, one per page (role PageTab, named
// by the page's caption, the active one selected, pressed as a click turns the page), followed
// by the pages themselves, so that a screen reader reaches the controls of the page shown.

#include <QAccessibleWidget>
#include <vector>

class TPageControl;

class PageControlAccessible : public QAccessibleWidget {
public:
    explicit PageControlAccessible(TPageControl* control);
    ~PageControlAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The interface of a tab, made once and kept while the control lives.
    QAccessibleInterface* tab(int index) const;

    // Installs the factory that gives every TPageControl this interface (once a process).
    static void installFactory();

private:
    TPageControl* control() const;
    mutable std::vector<QAccessible::Id> m_tabs;
};
