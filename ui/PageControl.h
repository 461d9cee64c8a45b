#pragma once
// TPageControl: the window's page control. Its tabs wrap onto as many rows as their captions
// need, so that every caption stays readable, and each caption is drawn with its own weight
// (the bold "filled" mark). A change of page made by the user (mouse, keyboard) announces
// the page being left (changing) and the page arrived at (changed); setting the active page
// from code announces nothing.

#include <QWidget>
#include <vector>

class QStackedWidget;

class TPageControl : public QWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* parent = nullptr);

    // A page's caption is its window title.
    void addPage(QWidget* page);
    int count() const;
    QWidget* page(int index) const;
    int activePageIndex() const;
    // From code: no changing / changed.
    void setActivePageIndex(int index);
    // As the user does it (a click, a key, a screen reader's press on the tab): changing and
    // changed announced.
    void selectPage(int index);

    int tabWeight(int index) const;
    void setTabWeight(int index, int weight);
    // The tab of a page, in the control's coordinates (laid out for the current width).
    QRect tabRect(int index) const;
    int tabRowCount() const;

    QSize sizeHint() const override;

signals:
    void changing(int leftIndex);
    void changed(int newIndex);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void userSelect(int index);
    bool leaveFocusedField();
    void layoutTabs();
    QFont captionFont(int weight) const;

    QStackedWidget* m_stack;
    std::vector<int> m_weights;
    std::vector<QRect> m_tabs;
    int m_rows = 0;
    int m_tabsHeight = 0;
    int m_hover = -1;
};
