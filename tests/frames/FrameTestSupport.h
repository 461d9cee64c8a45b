#pragma once
// What the frame tests share: the delivered dictionaries, typing into whatever has the focus
// (the grid opens its editor on the first key, which then takes the rest), a window that
// holds a frame beside a line edit to leave it for, and the model checker on its grid.

#include "model/Cp1251.h"
#include "resources/EmbeddedResources.h"
#include "storage/Dictionaries.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

inline const Dictionaries& deliveredDictionaries() {
    static const Dictionaries d = [] {
        ensureEmbeddedResources();
        Dictionaries out;
        for (auto [kind, item] :
             {std::pair{DictionaryKind::Banks, ":/BIK"}, {DictionaryKind::Currencies, ":/OKV"}}) {
            QFile f(QString::fromLatin1(item));
            if (f.open(QIODevice::ReadOnly))
                out.setContent(kind, f.readAll());
        }
        return out;
    }();
    return d;
}

// Key presses as the keyboard gives them, one character after the other, each to the widget
// that has the focus at that moment.
inline void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        if (c.unicode() < 128)
            QTest::keyClick(target, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* target = QApplication::focusWidget())
        QTest::keyClick(target, key, modifiers);
}

// A double click as the mouse gives it: press and release, then press, double click and
// release (QTest::mouseDClick alone sends only the double click event).
inline void doubleClickAt(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

inline void clickInto(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}

// A top-level window with the frame and a line edit below it ("outside").
template <typename Frame> struct FrameWindow {
    QWidget window;
    Frame* frame = nullptr;
    QLineEdit* outside = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;

    template <typename... Args> explicit FrameWindow(Args&&... args) {
        auto* layout = new QVBoxLayout(&window);
        frame = new Frame(std::forward<Args>(args)..., &window);
        outside = new QLineEdit(&window);
        outside->setObjectName(QStringLiteral("outside"));
        layout->addWidget(frame);
        layout->addWidget(outside);
    }
    // Shows the window, active, with the model checker on the frame's grid.
    bool show() {
        tester = std::make_unique<QAbstractItemModelTester>(
            frame->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    template <typename W> W* child(const char* name) const {
        return frame->template findChild<W*>(QString::fromLatin1(name));
    }
};
