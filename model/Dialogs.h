#pragma once
// Rules that tell the user something go through this interface: the desktop program shows
// message boxes, deklaris-cli writes "CAPTION: TEXT" to stderr and answers yes, tests record.

#include <QString>

enum class MessageIcon { Error, Information, Warning, Question };

// The two captions of every message box of the program.
inline const QString kErrorCaption = QStringLiteral("Ошибка");
inline const QString kAttentionCaption = QStringLiteral("Внимание");

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString& caption, const QString& text, MessageIcon icon) = 0;
    // A yes/no question; the icon is the question mark but for the few questions that come
    // with the information icon.
    virtual bool question(const QString& caption, const QString& text, MessageIcon icon) = 0;

    // "Ошибка" with the error icon.
    void error(const QString& text) { message(kErrorCaption, text, MessageIcon::Error); }
    // "Внимание" with the information icon.
    void attention(const QString& text) { message(kAttentionCaption, text, MessageIcon::Information); }
    // A yes/no question under "Внимание".
    bool ask(const QString& text, MessageIcon icon = MessageIcon::Question) {
        return question(kAttentionCaption, text, icon);
    }
};

// Shows nothing and answers every question with the given answer.
class SilentDialogs : public Dialogs {
public:
    explicit SilentDialogs(bool answer = true) : m_answer(answer) {}
    void message(const QString&, const QString&, MessageIcon) override {}
    bool question(const QString&, const QString&, MessageIcon) override { return m_answer; }

private:
    bool m_answer;
};

// Passes everything on to the dialogs in charge, which may change while the rules that were
// handed this one keep it (a window's message boxes, or a test's recorder).
class ForwardingDialogs : public Dialogs {
public:
    explicit ForwardingDialogs(Dialogs* target) : m_target(target) {}
    void setTarget(Dialogs* target) { m_target = target; }
    void message(const QString& caption, const QString& text, MessageIcon icon) override {
        m_target->message(caption, text, icon);
    }
    bool question(const QString& caption, const QString& text, MessageIcon icon) override {
        return m_target->question(caption, text, icon);
    }

private:
    Dialogs* m_target;
};

// Writes every message to stderr as "CAPTION: TEXT" in UTF-8 and answers yes.
class StderrDialogs : public Dialogs {
public:
    void message(const QString& caption, const QString& text, MessageIcon icon) override;
    bool question(const QString& caption, const QString& text, MessageIcon icon) override;
};
