/*
 * Controls what gets into a QLineEdit: a validator refuses text that code page 1251 cannot encode,
 * an event filter takes over pastes and drops, and AmountFieldClean() strips characters already in
 * the field. The validator and the event filter are children of the field and are deleted with it.
 * Filtered text goes in through QLineEdit::insert(), which still consults the validator, so both
 * can serve one field.
 */
#include "ui/FieldGuards.h"

#include "model/Cp1251.h"
#include "model/InputRules.h"
#include "model/PersonData.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <memory>

namespace {

class Cp1251Validator : public QValidator {
public:
    explicit Cp1251Validator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString& input, int&) const override {
        if (cp1251::encode(input))
            return Acceptable;
        // The whole text has failed, so this pass looks for the first character to name: for "5≤6"
        // the tooltip shows "≤".
        for (QChar c : input) {
            if (!cp1251::encode(QString(c))) {
                refused(c);
                break;
            }
        }
        return Invalid;
    }

private:
    void refused(QChar c) const {
        QToolTip::showText(
            m_edit->mapToGlobal(QPoint(0, m_edit->height())),
            QStringLiteral("Символ «%1» не вводится: в справке могут быть только символы кодировки "
                           "Windows-1251 (русские и латинские буквы, цифры, знаки препинания).")
                .arg(c),
            m_edit);
    }

    QLineEdit* m_edit;
};

class PasteFilter : public QObject {
public:
    PasteFilter(QLineEdit* edit, PastedCharFilter filter) : QObject(edit), m_edit(edit), m_filter(std::move(filter)) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false leaves the event to the field; true below keeps it from the field, which
        // would otherwise paste the raw text as well.
        if (m_edit->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                insert(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
                return true;
            }
            break;
        case QEvent::ContextMenu: {
            // The field's own menu, with "Вставить" inserting through the filter.
            const std::unique_ptr<QMenu> menu(m_edit->createStandardContextMenu());
            for (QAction* action : menu->actions()) {
                if (action->objectName() != QLatin1String("edit-paste"))
                    continue;
                // Qt's own paste slot has to go first, or one click would insert the text both
                // unfiltered and filtered.
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this,
                        [this] { insert(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection()) {
                m_edit->deselect();
                insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            break;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasText())
                break;
            // insert() deletes a selection, so it is cleared first and the dropped text is added
            // at the drop point instead of replacing anything.
            m_edit->deselect();
            m_edit->setCursorPosition(m_edit->cursorPositionAt(drop->position().toPoint()));
            insert(drop->mimeData()->text());
            drop->acceptProposedAction();
            m_edit->setFocus(Qt::OtherFocusReason);
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    // The filter is asked again after each insertion and sees the characters already placed: one
    // that allows a single comma turns a pasted "1,2,3" into "1,23".
    void insert(const QString& text) {
        if (m_edit->hasSelectedText())
            m_edit->del();
        for (QChar c : text) {
            const QString typed = m_filter(*m_edit, c);
            if (!typed.isEmpty())
                m_edit->insert(typed);
        }
    }

    QLineEdit* m_edit;
    PastedCharFilter m_filter;
};

} // namespace

void FilterPastes(QLineEdit* edit, PastedCharFilter filter) {
    new PasteFilter(edit, std::move(filter));
}

void GuardCodePage(QLineEdit* edit) {
    edit->setValidator(new Cp1251Validator(edit));
}

bool AmountFieldClean(QLineEdit* edit, std::string* text) {
    // A character outside the code page becomes "?" here, which the filter drops as well.
    const std::string typed = cp1251::fromUtf16(edit->text());
    std::string kept = AmountCharsOnly(typed);
    if (kept == typed) {
        // The caller's string is written only on success; when the field had to be changed it
        // stays as it was.
        if (text)
            *text = std::move(kept);
        return true;
    }
    // The place is kept as a distance from the end: in "12a34" with the cursor after "a" it is 2,
    // so in "1234" the cursor lands at 4 - 2 = 2.
    const int fromEnd = static_cast<int>(edit->text().size()) - edit->cursorPosition();
    const QString shown = cp1251::decode(kept);
    edit->setText(shown);
    // Characters after the cursor may have been dropped too, which can make the difference
    // negative.
    edit->setCursorPosition(std::max(0, static_cast<int>(shown.size()) - fromEnd));
    return false;
}

std::string MaskedText(const QLineEdit* edit) {
    // displayText() keeps the mask's blanks, which text() would leave out, so each digit holds its
    // position: "12.__.____" becomes "12.  .    ".
    QString s = edit->displayText();
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    return cp1251::encode(s).value_or(std::string(kEmptyDate));
}

void SetBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}
