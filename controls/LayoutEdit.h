#pragma once
// TLayoutEdit: a line edit that switches the keyboard to its layout on focus, colours itself by
// whether it is empty, and on leaving runs its exit sequence (exited(), colour, first letter
// upper case, select all).

#include <QColor>
#include <QLineEdit>

class Dialogs;

class TLayoutEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString LayoutKeyboard READ LayoutKeyboard WRITE setLayoutKeyboard)
    Q_PROPERTY(bool FirstUpperCase READ FirstUpperCase WRITE setFirstUpperCase)
    Q_PROPERTY(QColor ColorEmpty READ ColorEmpty WRITE setColorEmpty)
    Q_PROPERTY(QColor ColorFilled READ ColorFilled WRITE setColorFilled)
    Q_PROPERTY(bool NumbersOnly READ NumbersOnly WRITE setNumbersOnly)
    Q_PROPERTY(int Number READ Number WRITE setNumber)

public:
    explicit TLayoutEdit(QWidget* parent = nullptr);

    QString LayoutKeyboard() const { return m_layout; }
    void setLayoutKeyboard(const QString& v) { m_layout = v; }
    bool FirstUpperCase() const { return m_firstUpper; }
    void setFirstUpperCase(bool v) { m_firstUpper = v; }
    QColor ColorEmpty() const { return m_empty; }
    void setColorEmpty(const QColor& c);
    QColor ColorFilled() const { return m_filled; }
    void setColorFilled(const QColor& c);
    bool NumbersOnly() const { return m_numbersOnly; }
    void setNumbersOnly(bool v) { m_numbersOnly = v; }
    int Number() const { return m_number; }
    void setNumber(int v) { m_number = v; }

    void UpdateColor();
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }

signals:
    // The first step of the exit sequence, before the colour and the case are applied.
    void exited();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // The rest of the exit sequence after exited(); TDateEdit reads its date here.
    virtual void exitSequence();

    Dialogs* m_dialogs = nullptr;

private:
    QString m_layout = QStringLiteral("00000419");
    bool m_firstUpper = true;
    QColor m_empty{255, 187, 187};
    QColor m_filled;
    bool m_numbersOnly = false;
    int m_number = 0;
};
