/*
 * Gives a table view editors that write every keystroke straight to the model, and a check before
 * another cell becomes current. The delegate creates the line editor, passes typed text on and
 * reloads it with whatever the model made of it. The grid routes key, mouse and programmed moves
 * through approveCurrent, which closes the open editor and then asks the gate. Since a model call
 * may close the editor or change rows, editors are held by QPointer and cells by persistent index
 * across such calls. A separate delegate shows a tooltip for text that does not fit its cell.
 */
#include "ui/TableGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

QWidget* TableCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const QString mask = index.data(kInputMaskRole).toString();
    if (!mask.isEmpty())
        editor->setInputMask(mask);
    // A persistent index follows its row when rows shift and turns invalid when the row is
    // removed, so later typing cannot land in another row.
    const QPersistentModelIndex cell(index);
    // textEdited fires only for the user's changes, so setText in setEditorData does not lead back
    // here.
    connect(editor, &QLineEdit::textEdited, this, [this, editor, cell] { edited(editor, cell); });
    m_editor = editor;
    m_editedCell = cell;
    // Kept for Esc: by then the model already holds the typed text.
    m_textBefore = index.data(Qt::EditRole).toString();
    return editor;
}

void TableCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    // With a mask, text() leaves out the blanks of unfilled places, while displayText() keeps them
    // and so can be compared with the cell's text.
    const QString shown = !edit->inputMask().isEmpty() ? edit->displayText() : edit->text();
    if (shown == text)
        return;
    // The cell was rewritten by a rule (a bank's name for its BIK, a filtered number): the
    // caret keeps its distance from the end of the text.
    const int fromEnd = static_cast<int>(shown.size()) - edit->cursorPosition();
    const QSignalBlocker quiet(edit);
    edit->setText(text);
    const int length = static_cast<int>(edit->displayText().size());
    // A caret at 3 in "12345" is 2 from the end; if the text becomes "1234567" it goes to 5. If it
    // becomes "1", the result of -1 is clamped to 0.
    edit->setCursorPosition(std::clamp(length - fromEnd, 0, length));
}

// Deliberately empty: edited() has already stored each change, and storing it again on commit
// would run the cell's rule a second time.
void TableCellDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void TableCellDelegate::edited(QLineEdit* editor, const QPersistentModelIndex& index) const {
    if (!index.isValid())
        return;
    const QString text = !editor->inputMask().isEmpty() ? editor->displayText() : editor->text();
    // A key that changed nothing (a digit typed past the end of a full mask) is no change.
    if (text == index.data(Qt::EditRole).toString())
        return;
    // The rule run by setData may move to another cell and so close and delete the editor.
    const QPointer<QLineEdit> alive(editor);
    auto* model = const_cast<QAbstractItemModel*>(index.model());
    model->setData(index, text);
    if (alive)
        setEditorData(alive, index); // also when the text was refused: the cell's text again
}

void TableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The number column looks like the header row: a fixed column.
    QStyleOptionHeader header;
    header.rect = option.rect;
    header.palette = option.widget ? option.widget->palette() : option.palette;
    header.fontMetrics = option.fontMetrics;
    header.state = QStyle::State_Enabled | QStyle::State_Raised;
    header.text = index.data(Qt::DisplayRole).toString();
    header.textAlignment = Qt::AlignCenter;
    header.position = QStyleOptionHeader::Middle;
    header.orientation = Qt::Vertical;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style may change the painter's pen, font or clipping, which the cells drawn next must
    // not inherit.
    painter->save();
    style->drawControl(QStyle::CE_Header, &header, painter, widget);
    painter->restore();
}

// Puts back the text the cell had when its editor opened, by another setData, so the cell's rule
// runs for the old text too. True lets Esc go on to the usual closing of the editor; false means
// that the editor is already gone or hidden.
bool TableCellDelegate::revert(QLineEdit* editor) {
    if (editor != m_editor || !m_editedCell.isValid() ||
        m_editedCell.data(Qt::EditRole).toString() == m_textBefore)
        return true;
    const QPointer<QLineEdit> alive(editor);
    // A copy, because opening another editor during setData would overwrite m_editedCell.
    const QPersistentModelIndex cell = m_editedCell;
    const_cast<QAbstractItemModel*>(cell.model())->setData(cell, m_textBefore);
    // A rule that moved to another cell has closed the editor already.
    if (!alive || !alive->isVisible())
        return false;
    setEditorData(alive, cell);
    return true;
}

bool CellTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle* style = view->style();
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    // The item view draws text inset by the focus margin plus one pixel on each side. With a
    // margin of 2 that is 6 pixels, so in 100 pixels of room a text 95 wide is cut and gets a
    // tooltip.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    if (!cell.text.isEmpty() && cell.fontMetrics.horizontalAdvance(cell.text) > room.width() - margins) {
        QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
        return true;
    }
    // Removes a tooltip still showing from a neighbouring cell.
    QToolTip::hideText();
    event->ignore();
    return true;
}

bool TableCellDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Runs before the base filter, which closes the editor on Esc. If the revert already
        // closed it, the key is consumed here.
        if (auto* editor = qobject_cast<QLineEdit*>(object); editor && !revert(editor))
            return true;
    }
    // A message box of a rule takes the focus from the editor for a moment; the edit goes on
    // when it closes.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Skips the base filter, which would commit and close the editor on losing focus; false
        // still lets the editor receive the event.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// setItemDelegate does not take ownership; the delegate is freed as a child of the grid.
TableGrid::TableGrid(QWidget* parent) : QTableView(parent), m_delegate(new TableCellDelegate(this)) {
    setItemDelegate(m_delegate);
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // As in a spreadsheet: a typed key replaces the cell, F2 or a double click edit it. A click
    // on the current cell only selects it, so that keys typed right after it are not lost to
    // the wait for a double click.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
}

// True means the move may go ahead. An invalid index, the current cell and a disabled cell, such
// as one in the number column, pass without asking, as none of them would become a new current
// cell. Otherwise the editor is closed first, so the gate runs with no edit open, and it stays
// closed if the gate refuses. Without a gate every move is allowed.
bool TableGrid::approveCurrent(const QModelIndex& index) {
    if (!index.isValid() || index == currentIndex() || !(index.flags() & Qt::ItemIsEnabled))
        return true;
    closeOpenEditor();
    return !m_gate || m_gate(index);
}

void TableGrid::goTo(const QModelIndex& index) {
    if (approveCurrent(index))
        setCurrentIndex(index);
}

void TableGrid::closeOpenEditor() {
    if (state() != EditingState)
        return;
    if (QLineEdit* editor = m_delegate->openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TableGrid::keyPressEvent(QKeyEvent* event) {
    // Delete alone empties the selected cells; inside an editor, or with a modifier, the key keeps
    // its usual meaning.
    if (event->key() != Qt::Key_Delete || event->modifiers() != Qt::NoModifier || state() == EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty() && currentIndex().isValid())
        cells << currentIndex();
    // Cells are cleared row by row from the top, left to right. The persistent copies matter
    // because a rule run by setData may add or remove rows, and cells that vanished are then
    // skipped.
    std::sort(cells.begin(), cells.end());
    QList<QPersistentModelIndex> kept(cells.begin(), cells.end());
    for (const QPersistentModelIndex& cell : kept) {
        if (cell.isValid() && (cell.flags() & Qt::ItemIsEditable) &&
            !cell.data(Qt::EditRole).toString().isEmpty())
            model()->setData(cell, QString());
    }
    event->accept();
}

void TableGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // While the window is inactive, for example behind a message box, the editor lacks the focus
    // but is still the window's focus widget. This is noted before the base call hides the editor,
    // so that the grid can take over and receive the keys afterwards.
    const bool heldFocus = editor && !editor->hasFocus() && window()->focusWidget() == editor;
    QTableView::closeEditor(editor, hint);
    if (heldFocus)
        setFocus(Qt::OtherFocusReason);
}

int TableGrid::selectedTopRow() const {
    // -1 stands for no row. With rows 5, 2 and 7 selected the result is 2; the current cell counts
    // only when nothing is selected.
    int row = -1;
    if (selectionModel()) {
        for (const QModelIndex& i : selectionModel()->selectedIndexes())
            if (row < 0 || i.row() < row)
                row = i.row();
    }
    if (row < 0 && currentIndex().isValid())
        row = currentIndex().row();
    return row;
}

QModelIndex TableGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (!approveCurrent(next))
        return currentIndex();
    return next;
}

void TableGrid::mousePressEvent(QMouseEvent* event) {
    // A refused press must not reach the base class, which would change the selection and the
    // current cell. A press on empty space gives an invalid index and passes.
    if (!approveCurrent(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TableGrid::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the left button also moves the current cell, so each newly entered cell is
    // checked; movement within the current one passes at once.
    if ((event->buttons() & Qt::LeftButton) && !approveCurrent(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}
