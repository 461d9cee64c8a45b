#pragma once
// The program's single-line entry field: it switches the keyboard to its layout when it
// receives the focus, shows by its colour whether it is still empty, and checks and tidies
// its text when the user leaves it.

#include <QColor>
#include <QLineEdit>
#include <memory>

class Dialogs;

class TLayoutEdit : public QLineEdit {
    Q_OBJECT
    // The layout identifier made active on focus ("00000419" is Russian).
    Q_PROPERTY(QString LayoutKeyboard READ LayoutKeyboard WRITE setLayoutKeyboard)
    // On leaving: the first character in upper case, the rest in lower case.
    Q_PROPERTY(bool FirstUpperCase READ FirstUpperCase WRITE setFirstUpperCase)
    // The background while the text is empty and while it is not.
    Q_PROPERTY(QColor ColorEmpty READ ColorEmpty WRITE setColorEmpty)
    Q_PROPERTY(QColor ColorFilled READ ColorFilled WRITE setColorFilled)
    // On leaving: a text that is not empty must be a positive integer.
    Q_PROPERTY(bool NumbersOnly READ NumbersOnly WRITE setNumbersOnly)
    // The last integer read under NumbersOnly, also one below 1.
    Q_PROPERTY(int Number READ Number WRITE setNumber)

public:
    explicit TLayoutEdit(QWidget* parent = nullptr);
    ~TLayoutEdit() override;

    QString LayoutKeyboard() const { return m_layoutKeyboard; }
    void setLayoutKeyboard(const QString& layout) { m_layoutKeyboard = layout; }
    bool FirstUpperCase() const { return m_firstUpperCase; }
    void setFirstUpperCase(bool on) { m_firstUpperCase = on; }
    QColor ColorEmpty() const { return m_colorEmpty; }
    void setColorEmpty(const QColor& color);
    QColor ColorFilled() const { return m_colorFilled; }
    void setColorFilled(const QColor& color);
    bool NumbersOnly() const { return m_numbersOnly; }
    void setNumbersOnly(bool on) { m_numbersOnly = on; }
    int Number() const { return m_number; }
    void setNumber(int number) { m_number = number; }

    // Where the field's messages go; by default message boxes without an owner window. The
    // field does not own it; nullptr restores the default.
    void setDialogs(Dialogs* dialogs);

    // The background after the text: ColorFilled when there is text, ColorEmpty otherwise.
    void UpdateColor();

signals:
    // The user leaves the field, before it checks and tidies its text: a window's exit rule,
    // connected directly, sees the text as typed and may change it or give the focus back.
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // A check of a derived field after the number check; false ends the leaving there, the
    // text left as it is.
    virtual bool CheckOnExit() { return true; }

    Dialogs& dialogs();

private:
    void runExit();
    void checkNumber();

    QString m_layoutKeyboard = QStringLiteral("00000419");
    bool m_firstUpperCase = true;
    QColor m_colorEmpty = QColor(255, 187, 187);
    QColor m_colorFilled;
    bool m_numbersOnly = false;
    int m_number = 0;
    Dialogs* m_dialogs = nullptr;
    std::unique_ptr<Dialogs> m_ownDialogs;
    bool m_inExit = false;
};
