#include "ui/FieldGuards.h"

#include "model/Cp1251.h"
#include "model/InputRules.h"
#include "model/PersonData.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace {

class Cp1251Validator : public QValidator {
public:
    explicit Cp1251Validator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString& input, int&) const override {
        if (cp1251::encode(input))
            return Acceptable;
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

} // namespace

void GuardCodePage(QLineEdit* edit) {
    edit->setValidator(new Cp1251Validator(edit));
}

bool AmountFieldClean(QLineEdit* edit, std::string* text) {
    // A character outside the code page becomes "?" here, which the filter drops as well.
    const std::string typed = cp1251::fromUtf16(edit->text());
    std::string kept = AmountCharsOnly(typed);
    if (kept == typed) {
        if (text)
            *text = std::move(kept);
        return true;
    }
    const int fromEnd = static_cast<int>(edit->text().size()) - edit->cursorPosition();
    const QString shown = cp1251::decode(kept);
    edit->setText(shown);
    edit->setCursorPosition(std::max(0, static_cast<int>(shown.size()) - fromEnd));
    return false;
}

std::string MaskedText(const QLineEdit* edit) {
    QString s = edit->displayText();
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    return cp1251::encode(s).value_or(std::string(kEmptyDate));
}

void SetBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}
