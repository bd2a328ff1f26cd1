// Where the string grid's default editor sits: over the current cell, one
// pixel short at the right and bottom so that the frame the grid draws
// around the edited cell stays whole; its text, a line or lines, starts 3
// pixels in, as the cell's text does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/edit/InplaceLines.h"

namespace controls {

namespace {

// A frameless line edit keeps 2 pixels of its own at either side.
constexpr int kLineEditMargin = 2;
constexpr int kTextLeft = 3;
constexpr int kTextTop = 3;
constexpr int kTextRightGap = 2;

} // namespace

QRect defaultEditorRect(const TExStringGrid &grid, const QRect &cell)
{
    QRect r = cell;
    if (grid.RightToLeft())
        r.setLeft(r.left() + 1);
    r.setWidth(std::max(0, r.width() - 1));
    r.setHeight(std::max(0, r.height() - 1));
    return r;
}

void TExInplaceEdit::BoundsChanged(const QRect &cell)
{
    setGeometry(defaultEditorRect(*m_grid, cell));
    setTextMargins(kTextLeft - kLineEditMargin, 0, kTextRightGap - kLineEditMargin, 0);
}

void TInplaceLines::BoundsChanged(const QRect &cell) { setGeometry(defaultEditorRect(*m_grid, cell)); }

void TInplaceLines::placeText()
{
    document()->setDocumentMargin(0);
    setViewportMargins(kTextLeft, kTextTop, kTextRightGap, 0);
}

} // namespace controls
