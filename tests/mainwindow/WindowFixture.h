#pragma once
// The main window as the user meets it, for tests: shown and active, its messages recorded,
// its file dialogs answered from a script, in a temporary current directory.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/Dialogs.h"
#include "storage/DeclarationSession.h"
#include "tests/model/RecordingDialogs.h"
#include "tests/storage/TestDirectory.h"
#include "ui/FileChooser.h"
#include "ui/MainForm.h"
#include "ui/PageControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>

// Answers the file dialogs with the next queued name (empty: cancelled) and records what was
// asked.
class ScriptedChooser : public FileChooser {
public:
    std::deque<QString> answers;
    // The answers to openFiles, one list a call (empty: cancelled).
    std::deque<QStringList> fileLists;
    QString openFilesCaption;
    QStringList openFilters;
    QString openSelectedFilter;
    QString openDirectory;
    int openCalls = 0;
    int saveCalls = 0;
    int openFilesCalls = 0;

    QString openFile(QWidget*, const QString& directory, const QStringList& filters,
                     const QString& selectedFilter) override {
        ++openCalls;
        openDirectory = directory;
        openFilters = filters;
        openSelectedFilter = selectedFilter;
        return next();
    }
    QStringList openFiles(QWidget*, const QString& caption, const QString& directory,
                          const QStringList& filters, const QString& selectedFilter) override {
        ++openFilesCalls;
        openFilesCaption = caption;
        openDirectory = directory;
        openFilters = filters;
        openSelectedFilter = selectedFilter;
        if (fileLists.empty())
            return {};
        QStringList a = fileLists.front();
        fileLists.pop_front();
        return a;
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        ++saveCalls;
        return next();
    }

private:
    QString next() {
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct Window {
    RecordingDialogs dialogs;
    ScriptedChooser chooser;
    DeclarationSession session;
    std::unique_ptr<TForm1> form;

    Window() : form(std::make_unique<TForm1>(session)) {
        form->setDialogs(&dialogs);
        form->setFileChooser(&chooser);
    }
    bool show() {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }
    // A control of the window itself by its name; the frames have controls of the same names
    // (their own "Button1", "LabeledEdit1"), which are not meant.
    template <typename T = QWidget> T* get(const char* name) const {
        for (T* w : form->findChildren<T*>(QString::fromLatin1(name))) {
            bool inFrame = false;
            for (QObject* p = w->parent(); p && p != form.get(); p = p->parent())
                inFrame = inFrame || p->inherits("TAltTable") || p->inherits("THouseFrame");
            if (!inFrame)
                return w;
        }
        return nullptr;
    }
    QLineEdit* edit(const char* name) const { return get<QLineEdit>(name); }
    Declaration& d() const { return form->declaration(); }
    TPageControl* tabs() const { return form->pageControl(); }
    // A click on the caption of a tab, as the user changes pages.
    void clickTab(int index) const {
        QTest::mouseClick(tabs(), Qt::LeftButton, Qt::NoModifier, tabs()->tabRect(index).center());
    }
};

// Closes every message box as the user does, with Enter once it is up, and keeps its text.
class BoxCloser : public QObject {
public:
    QStringList texts;
    BoxCloser() {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || m_closing.contains(box))
                return;
            m_closing.insert(box);
            texts << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    QSet<QObject*> m_closing;
};

// Types text as key presses, one character a key, including Cyrillic ones (QTest::keyClicks
// sends only Latin-1).
inline void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }
}

// Focus into the field by a click, then the keys.
inline void typeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 4, edit->height() / 2));
    QTRY_VERIFY(edit->hasFocus());
    typeText(edit, text);
}

inline QString text(const std::string& bytes) {
    return cp1251::decode(bytes);
}
