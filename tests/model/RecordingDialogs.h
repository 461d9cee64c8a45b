#pragma once
// The tests' Dialogs: what the rules showed and asked, to assert on.

#include "model/Dialogs.h"

#include <QStringList>
#include <vector>

// Keeps everything shown, in order, and answers every question with the same answer.
class RecordingDialogs : public Dialogs {
public:
    struct Entry {
        QString caption;
        QString text;
        MessageIcon icon;
        bool isQuestion;
    };
    explicit RecordingDialogs(bool answerAll = true) : answer(answerAll) {}
    void message(const QString& caption, const QString& text, MessageIcon icon) override {
        shown.push_back({caption, text, icon, false});
    }
    bool question(const QString& caption, const QString& text, MessageIcon icon) override {
        shown.push_back({caption, text, icon, true});
        return answer;
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& e : shown)
            out << e.text;
        return out;
    }
    bool answer;
    std::vector<Entry> shown;
};
