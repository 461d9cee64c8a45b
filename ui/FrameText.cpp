/*
 * Converts texts between the widgets and the declaration's code page 1251 bytes, refusing a text
 * that does not encode whole, and tells a real departure from a field from a passing loss of
 * focus.
 */
#include "ui/FrameText.h"

#include "controls/Focus.h"
#include "model/Cp1251.h"

#include <QFocusEvent>

QString WidgetText(const std::string& bytes) {
    return cp1251::decode(bytes);
}

std::optional<std::string> DeclarationText(const QString& text, Dialogs& dialogs) {
    if (auto bytes = cp1251::encode(text))
        return bytes;
    // Name the first character that has no place in the code page.
    QString character;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tried and shown as one character: with a pair at 3 and 4, mid(3, 2)
        // is encoded and the search goes on at 5.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, length);
        if (!cp1251::encode(one)) {
            character = one;
            break;
        }
        i += length - 1;
    }
    dialogs.error(QStringLiteral("Знак \"%1\" нельзя сохранить в декларации: она пишется в кодировке "
                                 "Windows-1251. Наберите текст без него.")
                      .arg(character));
    return std::nullopt;
}

bool LeftByUser(const QFocusEvent* event, const QWidget* field) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return false;
    const QWidget* returning = FocusReturningTo();
    return !returning || returning == field;
}
