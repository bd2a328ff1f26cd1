// The in-place editor over the current cell: opened by typing or on demand,
// closed storing its text or, with Escape, restoring it; the keys that leave
// the cell go back to the grid.
#include "controls/base/widget/CellGrid.h"

#include <QKeyEvent>

namespace controls {

using platform::TShiftState;

namespace {

bool isNavigationKey(std::uint16_t key)
{
    using namespace platform;
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
}

// The grid, or a widget in it (its editor), has its window's focus.
bool holdsWindowFocus(const QWidget &grid)
{
    const QWidget *focus = grid.window()->focusWidget();
    return focus == &grid || grid.isAncestorOf(focus);
}

} // namespace

// --- in-place editor ----------------------------------------------------------

TInplaceEdit::TInplaceEdit(TCellGrid *grid) : QLineEdit(grid), m_grid(grid)
{
    setFrame(false);
    hide();
}

bool TInplaceEdit::event(QEvent *event)
{
    // Tab would leave for the next widget; with goTabs it moves to the next cell.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_grid->Options().testFlag(goTabs)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TInplaceEdit::keyPressEvent(QKeyEvent *event)
{
    const std::uint16_t key = platform::virtualKey(event->key());
    const TShiftState shift = platform::shiftState(event->modifiers());
    switch (key) {
    case platform::VK_ESCAPE:
        m_grid->HideEditor(true);
        m_grid->setFocus();
        return;
    case platform::VK_RETURN:
        m_grid->HideEditor(false);
        m_grid->setFocus();
        return;
    default:
        break;
    }
    if (isNavigationKey(key) || (key == platform::VK_TAB && m_grid->Options().testFlag(goTabs))) {
        // The cell is left: the text is stored and the grid walks on.
        m_grid->HideEditor(false);
        m_grid->setFocus();
        m_grid->KeyDown(key, shift);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- editor -----------------------------------------------------------------------------

void TCellGrid::setEditorMode(bool value)
{
    if (value)
        ShowEditor();
    else
        HideEditor();
}

bool TCellGrid::GridCanEditShow()
{
    // An editor opens in a grid that is its window's focus, or one that
    // always shows its editor; never for a selection of whole rows.
    return m_options.testFlag(goEditing) && !m_options.testFlag(goRowSelect)
           && (m_options.testFlag(goAlwaysShowEditor) || holdsWindowFocus(*this));
}

TInplaceEditor *TCellGrid::GridCreateEditor()
{
    if (TInplaceEdit *line = InplaceEditor())
        return line;
    auto *editor = new TInplaceEdit(this);
    editor->setFont(m_font.qfont());
    return editor;
}

QString TCellGrid::GridGetEditText(int col, int row)
{
    QString text = GetGridCell(col, row);
    if (OnGetEditText)
        OnGetEditText(this, col, row, text);
    return text;
}

void TCellGrid::GridSetEditText(int col, int row, const QString &value)
{
    SetGridCell(col, row, value);
    if (OnSetEditText)
        OnSetEditText(this, col, row, value);
}

void TCellGrid::applyEditLimit()
{
    if (TInplaceEditor *editor = CellEditor())
        editor->limitLength(GridGetEditLimit());
}

void TCellGrid::ShowEditor()
{
    if (RowCount() == 0 || ColCount() == 0 || !GridCanEditShow())
        return;
    TInplaceEditor *editor = GridCreateEditor();
    if (editor == nullptr)
        return;
    QWidget &widget = editor->inplaceWidget();
    // An editor a descendant gave in place of the grid's own does not
    // leave the old one standing.
    if (m_editorWidget != nullptr && m_editorWidget != &widget)
        m_editorWidget->hide();
    m_editor = editor;
    m_editorWidget = &widget;
    const QString text = GridGetEditText(Col(), Row());
    applyEditLimit();
    editor->setEditMask(GridGetEditMask(Col(), Row()));
    editor->loadEditorText(text);
    editor->setOriginalText(text);
    m_editorMode = true;
    placeEditor();
    editor->selectOnOpen();
    if (hasFocus() || isActiveWindow())
        widget.setFocus();
}

void TCellGrid::HideEditor(bool cancel)
{
    if (!m_editorMode)
        return;
    m_editorMode = false;
    TInplaceEditor *editor = CellEditor();
    if (editor == nullptr)
        return;
    QWidget &widget = editor->inplaceWidget();
    const bool hadFocus = widget.hasFocus();
    if (const QString text = editor->editorText(); !cancel && text != editor->OriginalText())
        GridSetEditText(Col(), Row(), text);
    widget.hide();
    if (hadFocus)
        setFocus();
    InvalidateCell(Col(), Row());
}

void TCellGrid::placeEditor()
{
    TInplaceEditor *editor = CellEditor();
    if (editor == nullptr)
        return;
    if (!m_editorMode) {
        editor->inplaceWidget().hide();
        return;
    }
    // A descendant's rectangle may stand for a cell out of view (a merged
    // area, a cell placed as if the grid were larger): only the cell's own
    // place in view says whether it shows.
    const QRect cell =
        platform::toQRect(CellRect(Col(), Row())).intersected(QRect(0, 0, ClientWidth(), ClientHeight()));
    if (cell.isEmpty() || platform::IsRectEmpty(TCellGrid::CellRect(Col(), Row()))) {
        editor->outOfView();
        return;
    }
    editor->BoundsChanged(cell);
    editor->inplaceWidget().show();
}

} // namespace controls
