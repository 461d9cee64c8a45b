// What a screen reader finds in the main window: every input control of every tab has a name
// (its label as buddy, or its accessible name), and the page control reports its tabs, the
// active one selected, and turns the page when a tab is pressed.

#include "tests/mainwindow/WindowFixture.h"

#include "app/desktop/Startup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTextEdit>

namespace {

bool isInput(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// What a screen reader says the control is: a button by its caption; any other input by its
// accessible name or the label it is the buddy of, never by the value it holds (Qt on Linux
// names a combo box by its current text and gives its label as a relation).
QString accessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return {};
    if (qobject_cast<QAbstractButton*>(w))
        return iface->text(QAccessible::Name).trimmed();
    if (!w->accessibleName().trimmed().isEmpty())
        return w->accessibleName().trimmed();
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return label->text(QAccessible::Name).trimmed();
    return {};
}

// A line edit inside a combo box or a spin box is named through its owner.
bool ownedByInput(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    return p && (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p));
}

// The inputs of a part of the window that the user can reach without a name, each with where it
// is; `seen` collects the names of all inputs looked at.
QStringList unnamedInputs(QWidget* root, const QString& where, QSet<QString>& seen) {
    QStringList unnamed;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!isInput(w) || ownedByInput(w) || !w->isVisibleTo(root) || w->focusPolicy() == Qt::NoFocus)
            continue;
        seen.insert(w->objectName());
        if (accessibleName(w).isEmpty())
            unnamed << QStringLiteral("%1: %2 %3")
                           .arg(where, QString::fromLatin1(w->metaObject()->className()), w->objectName());
    }
    return unnamed;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Every tab as the user sees it after start-up, the rows of other incomes and the relative's
    // fields shown as well.
    void everyInputHasAName() {
        TestDirectory dir;
        Window w;
        FormCreate(*w.form);
        QVERIFY(w.show());
        QTest::mouseClick(w.get<QPushButton>("BitBtn1"), Qt::LeftButton);       // a row of other income
        QTest::mouseClick(w.get<QRadioButton>("RadioButton2"), Qt::LeftButton); // the relative's fields
        QStringList unnamed;
        QSet<QString> seen;
        TPageControl* tabs = w.tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setActivePageIndex(i);
            unnamed += unnamedInputs(tabs->page(i), tabs->page(i)->windowTitle(), seen);
        }
        // The walk reached the controls of the window, of the relative, of an income row and
        // of the frames.
        for (const char* name : {"Edit1", "Memo1", "_f", "ComboBox3", "_f2", "le1", "le2", "StringGrid1",
                                 "ComboBox1", "LabeledEdit1", "eName", "RadioButton5", "BitBtn1"})
            QVERIFY2(seen.contains(QString::fromLatin1(name)), name);
        // The controls above the tabs: the fill date, the printer, the switch of saving.
        for (QWidget* w2 : w.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w2 != tabs && isInput(w2) && w2->isVisibleTo(w.form.get()) && accessibleName(w2).isEmpty())
                unnamed << QStringLiteral("window: %1").arg(w2->objectName());
        for (const QString& u : unnamed)
            qWarning("no accessible name: %s", qPrintable(u));
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(QStringLiteral("%1 inputs without a name").arg(unnamed.size())));
    }

    void pageControlReportsItsTabs() {
        TestDirectory dir;
        Window w;
        FormCreate(*w.form);
        QVERIFY(w.show());
        TPageControl* tabs = w.tabs();
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(tabs);
        QVERIFY(control);
        QCOMPARE(control->role(), QAccessible::PageTabList);
        QList<QAccessibleInterface*> pageTabs;
        for (int i = 0; i < control->childCount(); ++i)
            if (control->child(i) && control->child(i)->role() == QAccessible::PageTab)
                pageTabs << control->child(i);
        QCOMPARE(pageTabs.size(), tabs->count());
        for (int i = 0; i < tabs->count(); ++i) {
            QAccessibleInterface* tab = pageTabs.at(i);
            QCOMPARE(tab->text(QAccessible::Name), tabs->page(i)->windowTitle());
            QCOMPARE(tab->parent(), control);
            QCOMPARE(control->indexOfChild(tab), control->indexOfChild(pageTabs.at(i)));
            QCOMPARE(tab->state().selected, i == tabs->activePageIndex());
            QCOMPARE(tab->rect(),
                     QRect(tabs->mapToGlobal(tabs->tabRect(i).topLeft()), tabs->tabRect(i).size()));
        }
        // The page's own controls are still reached through the control.
        bool pageReached = false;
        for (int i = 0; i < control->childCount(); ++i)
            pageReached =
                pageReached || (control->child(i) && control->child(i)->role() != QAccessible::PageTab);
        QVERIFY(pageReached);

        // Pressing a tab turns the page as a click does: the page left is announced (and saved).
        QSignalSpy changing(tabs, &TPageControl::changing);
        QAccessibleActionInterface* press = pageTabs.at(0)->actionInterface();
        QVERIFY(press);
        QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tabs->activePageIndex(), 0);
        QCOMPARE(changing.count(), 1);
        QVERIFY(pageTabs.at(0)->state().selected);
        QVERIFY(!pageTabs.at(tabs->count() - 1)->state().selected);
    }
};

QTEST_MAIN(TestAccessibility)
#include "TestAccessibility.moc"
