#pragma once
// The grid of a table frame (StringGrid1): a table view that behaves like a spreadsheet.
// Tab moves from cell to cell, Enter ends the edit, a typed key starts one. Every cell that
// is about to become current, by key or by mouse, is first offered to a gate that may refuse
// the move (the table's select-cell rule); an open editor is closed before the gate looks,
// so that the rule sees and changes the cell itself.

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QHelpEvent;
class QKeyEvent;
class QLineEdit;

// The role under which a grid's model gives a cell's editor mask (QLineEdit notation).
inline constexpr int kInputMaskRole = Qt::UserRole + 1;

// Cells that show their whole text as a tooltip where their column cuts it.
class CellTipDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// The editor of a grid cell: a line edit with the cell's mask, that hands every change to
// the model as it is typed (the model's rules may rewrite the cell, and the editor follows).
// Esc gives the cell back the text it had when the edit began, the same way.
class TableCellDelegate : public CellTipDelegate {
    Q_OBJECT

public:
    using CellTipDelegate::CellTipDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Nothing is left to write when the edit ends: the model took every change.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The editor open now, if any.
    QLineEdit* openEditor() const { return m_editor; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void edited(QLineEdit* editor, const QPersistentModelIndex& index) const;
    // Esc in the editor: the cell's text as the edit found it; false when that closed the editor.
    bool revert(QLineEdit* editor);

    mutable QPointer<QLineEdit> m_editor;
    mutable QPersistentModelIndex m_editedCell;
    mutable QString m_textBefore; // the edited cell's text when its editor opened
};

class TableGrid : public QTableView {
    Q_OBJECT

public:
    explicit TableGrid(QWidget* parent = nullptr);

    // Asked before a cell becomes current by the user's keys or clicks; false refuses.
    void setCurrentGate(std::function<bool(const QModelIndex&)> gate) { m_gate = std::move(gate); }
    // Whether the cell may become current: an open editor is closed first, then the gate asks.
    bool approveCurrent(const QModelIndex& index);
    // Makes the cell current as if the user went there (the gate is asked).
    void goTo(const QModelIndex& index);
    // Ends an open edit.
    void closeOpenEditor();
    // The top row of the selection, else the current row; -1 for none.
    int selectedTopRow() const;

    TableCellDelegate* cellDelegate() const { return m_delegate; }

protected:
    // Delete on cells not being edited empties them, each as if its text had been deleted in its
    // editor, so that the rules see the change.
    void keyPressEvent(QKeyEvent* event) override;
    // An editor that holds the window's focus while the window is not active (a message box has
    // just closed) hands it to the grid as it closes, so that the window, active again, does not
    // give it to its first control.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TableCellDelegate* m_delegate;
    std::function<bool(const QModelIndex&)> m_gate;
};
