/*
 * Links the undo history to one grid and plays steps back into it. Undo and Redo take a whole step
 * from the history, pass each item's old or new text to play, and then repaint. play skips cells
 * outside the grid, calls the handler with the current and new text, and checks the link again
 * before it writes the text and makes the cell current.
 */
#include "controls/base/widget/ExGridUndoRedo.h"

#include "controls/base/widget/BaseGrid.h"

namespace controls {

void TExGridUndoRedo::setGrid(TBaseGrid *grid)
{
    TBaseGrid *previous = m_grid;
    if (previous == grid)
        return;
    m_grid = grid;
    // The grid left behind would go on recording into this component, whose
    // undo would then write that grid's changes into the new one.
    if (previous != nullptr && grid != nullptr && previous->UndoRedo() == this)
        previous->setUndoRedo(nullptr);
}

void TExGridUndoRedo::play(const TUndoRedoItem &item, const QString &text, const TExGridUndoRedoEvent &event)
{
    TBaseGrid *grid = m_grid;
    // A step for a cell beyond the grid's present column or row count is dropped, not written.
    if (grid == nullptr || item.Col < 0 || item.Col >= grid->TotalColCount() || item.Row < 0
        || item.Row >= grid->RowCount())
        return;
    if (event)
        event(this, grid, item.Col, item.Row, grid->GetCellEx(item.Col, item.Row), text);
    if (m_grid == nullptr)
        return; // the handler let the grid go
    grid->SetCellEx(item.Col, item.Row, text);
    // The stored column is turned into its display index before it becomes the current column.
    grid->setCol(grid->DisplColIndex(item.Col));
    grid->setRow(item.Row);
}

void TExGridUndoRedo::Undo()
{
    if (m_grid == nullptr)
        return;
    const TPlayback playback = takeUndoStep();
    for (const TUndoRedoItem &item : playback.items)
        play(item, item.OrigValue, OnUndo);
    // A handler called during the loop may have cleared the link.
    if (m_grid == nullptr)
        return;
    // A sequence can touch many cells, so the whole grid is invalidated; otherwise only the
    // current column at the first item's row is repainted.
    if (playback.sequence)
        m_grid->InvalidateGrid();
    else if (!playback.items.empty())
        m_grid->RepaintCell(m_grid->Col(), playback.items.front().Row);
}

void TExGridUndoRedo::Redo()
{
    if (m_grid == nullptr)
        return;
    const TPlayback playback = takeRedoStep();
    for (const TUndoRedoItem &item : playback.items)
        play(item, item.Value, OnRedo);
    if (m_grid != nullptr && playback.sequence)
        m_grid->InvalidateGrid();
}

} // namespace controls
