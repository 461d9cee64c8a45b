#pragma once
// A shown window with the field under test and a second field to move the focus to, both
// reporting to one recorder of messages.

#include "controls/LayoutEdit.h"
#include "model/Dialogs.h"
#include "tests/model/RecordingDialogs.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Types the text key by key; QTest::keyClicks sends Latin-1 characters only.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

template <typename Field> class EntryWindow {
public:
    EntryWindow() {
        auto* layout = new QVBoxLayout(&window);
        field = new Field(&window);
        field->setObjectName(QStringLiteral("field"));
        next = new TLayoutEdit(&window);
        next->setObjectName(QStringLiteral("next"));
        next->setFirstUpperCase(false);
        layout->addWidget(field);
        layout->addWidget(next);
        field->setDialogs(&dialogs);
        next->setDialogs(&dialogs);
        window.show();
        window.activateWindow();
    }
    bool active() { return QTest::qWaitForWindowActive(&window); }

    // Clicks into the field, types the text and leaves the field with Tab.
    void typeAndLeave(const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        TypeText(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    RecordingDialogs dialogs;
    QWidget window;
    Field* field = nullptr;
    TLayoutEdit* next = nullptr;
};
