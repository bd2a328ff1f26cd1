// Where the header's columns lie in the tree window: their bounds, the
// column under a point, spans over empty cells and column invalidation.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

namespace vtree {

// A valid column uses its own alignment; anything else, such as when no columns are used, uses the
// tree's.
TAlignment TBaseLazyTreeWidget::cellAlignment(TColumnIndex Column) const
{
    return IsValidColumn(Column) ? FHeader.Columns()[Column].Alignment() : Alignment();
}

bool TBaseLazyTreeWidget::readsRightToLeft(TColumnIndex Column) const
{
    if (IsValidColumn(Column))
        return FHeader.Columns()[Column].UseRightToLeftReading();
    return UseRightToLeftReading();
}

// Swaps left and right justification; centred text stays as it is.
TAlignment mirrored(TAlignment Alignment)
{
    switch (Alignment) {
    case TAlignment::taLeftJustify:
        return TAlignment::taRightJustify;
    case TAlignment::taRightJustify:
        return TAlignment::taLeftJustify;
    case TAlignment::taCenter:
        break;
    }
    return Alignment;
}

void TBaseLazyTreeWidget::GetColumnBounds(TColumnIndex Column, int &Left, int &Right) const
{
    // An invalid column spans the whole client width.
    if (!IsValidColumn(Column)) {
        Left = 0;
        Right = ClientWidth();
        return;
    }
    const TLazyTreeColumn &column = FHeader.Columns()[Column];
    const bool fixed = column.Options().contains(TLTColumnOption::coFixed);
    // Fixed columns ignore horizontal scrolling; every column moves by the right-to-left shift.
    Left = column.UnscrolledLeft() - (fixed ? 0 : EffectiveOffsetX()) + rightToLeftColumnShift();
    Right = Left + column.Width();
}

int TBaseLazyTreeWidget::rightToLeftColumnShift() const
{
    // The shift applies only when columns are used and the tree is aligned right to left.
    return UseRightToLeftAlignment() && ColumnsUsed() ? RightToLeftShift(true) : 0;
}

// X is made relative to the columns before the lookup and the edges found are moved back, so Left
// and Right come out in the caller's coordinates; a point left of the shift hits no column.
TColumnIndex TBaseLazyTreeWidget::ColumnAndEdgesAt(int X, int &Left, int &Right) const
{
    const int shift = rightToLeftColumnShift();
    X -= shift;
    if (X < 0)
        return InvalidColumn;
    const TColumnIndex column = FHeader.Columns().VisibleColumnEndingAfter(X, Left, Right);
    Left += shift;
    Right += shift;
    return column;
}

void TBaseLazyTreeWidget::spanEmptyCells(PLazyNode Node, TColumnIndex &Column, int &Left, int &Right)
{
    const TLazyTreeColumns &columns = FHeader.Columns();
    // The cell's edges as the caller counts them, scrolled or not.
    const int origin = Left - columns[Column].UnscrolledLeft();
    // While the current cell is empty and a visible column lies before it, Column moves back one
    // step and Left follows; origin keeps scrolling out of the sum.
    for (TColumnIndex previous = columns.GetPreviousVisibleColumn(Column); previous >= 0 && IsCellEmpty(Node, Column);
         previous = columns.GetPreviousVisibleColumn(Column)) {
        Column = previous;
        Left = origin + columns[Column].UnscrolledLeft();
    }
    // Right then stretches over each following visible column whose cell is empty, stopping at the
    // first filled one; Column stays the leftmost cell of the span.
    for (TColumnIndex next = columns.GetNextVisibleColumn(Column); next >= 0 && IsCellEmpty(Node, next);
         next = columns.GetNextVisibleColumn(next))
        Right = origin + columns[next].UnscrolledLeft() + columns[next].Width();
}

void TBaseLazyTreeWidget::InvalidateColumn(TColumnIndex Column)
{
    // Nothing is queued while updating, or for an invalid column.
    if (IsUpdating() || !IsValidColumn(Column))
        return;
    int left = 0;
    int right = 0;
    GetColumnBounds(Column, left, right);
    viewport()->update(QRect(left, 0, right - left, ClientHeight()));
}

} // namespace vtree
