// How the footer and search panels over the grid's bottom rows change
// moving and scrolling: the cell moved to, the keys at the end of the grid
// and the scroll bars keep the rows in view above the panels.
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridFind.h"
#include "controls/grid/view/panels/FooterPanel.h"
#include "controls/grid/view/panels/SearchPanel.h"

#include <QScopedValueRollback>
#include <QScrollBar>

namespace controls {

using namespace platform;

namespace {

int rowBottomOf(int top, int height) { return top + height; }

} // namespace

bool TExStringGrid::footerPanelsAllowCell(int ACol, int ARow)
{
    // With no find state, or a negative cell, no panel is consulted and the cell is allowed.
    if (ARow < 0 || ACol < 0 || !m_find)
        return true;
    const int searchHeight = SearchPanelHeight();
    if (m_find->floatingFooter.Visible()) {
        const TFloatingFooter &ff = m_find->floatingFooter;
        // A footer with no positive height is taken as one default row high.
        const int footerHeight = ff.Height() > 0 ? ff.Height() : DefaultRowHeight();
        // When the search panel is shown, the footer sits above it, so its height plus 2 is also
        // taken off.
        const int b = searchHeight > 0 ? searchHeight + 2 : 0;
        const auto belowFooter = [&] {
            // The row is below the footer when its bottom lies past the footer's top edge.
            return ClientHeight() - footerHeight + 2 - b < rowBottomOf(rowTop(ARow), RowHeights(ARow));
        };
        if (ff.FooterStyle() == fsFixedLastRow) {
            if (ARow >= TopRow() + VisibleRowCount())
                setTopRow(ARow - VisibleRowCount() + FixedRows());
            if (belowFooter() && ARow < RowCount() - 1)
                setTopRow(TopRow() + 1);
            // In this style the last row is drawn as the footer, so the cell on it is refused.
            if (ARow == RowCount() - 1)
                return false;
        } else {
            UpdateFooter();
            if (belowFooter() && ARow < RowCount())
                setTopRow(TopRow() + 1);
        }
    }
    if (searchHeight > 0) {
        // The grid scrolls a row at a time until the row's bottom clears the search panel. When
        // setTopRow leaves the top row unchanged, the loop stops.
        while (rowBottomOf(rowTop(ARow), RowHeights(ARow)) > ClientHeight() - searchHeight + 2 && ARow <= RowCount() - 1
               && TopRow() < RowCount() - 1) {
            const int before = TopRow();
            setTopRow(before + 1);
            if (TopRow() == before)
                break;
        }
    }
    return true;
}

bool TExStringGrid::refuseMoveOntoFooterRow(int FromIndex, int ToIndex)
{
    if (!m_find || !m_find->floatingFooter.ShowsLastRow() || ToIndex != RowCount() - 1 || FromIndex == ToIndex)
        return false;
    // m_internalMove is set only for the call below and is restored on return.
    const QScopedValueRollback internal(m_internalMove, true);
    // The cell grid's MoveRow is called with ToIndex and FromIndex swapped, and true tells the
    // caller that the move onto the footer's last row was refused.
    TCellGrid::MoveRow(ToIndex, FromIndex);
    return true;
}

bool TExStringGrid::searchPanelKeyStops(std::uint16_t Key)
{
    // Keys are stopped only while the search panel is shown and the grid is scrolled to its end.
    if (SearchPanelHeight() == 0 || TopRow() < RowCount() - VisibleRowCount())
        return false;
    const bool lastRow = Row() >= RowCount() - 1;
    if (Key == VK_DOWN && lastRow) {
        KeepLastRowAboveSearchPanel();
        return true;
    }
    if (Key == VK_RIGHT && lastRow && Col() + 1 == ColCount())
        return true;
    return Key == VK_LEFT && lastRow && Col() == FixedCols();
}

void TExStringGrid::searchPanelKeyDone(std::uint16_t Key, int T0)
{
    if (SearchPanelHeight() == 0)
        return;
    // VK_PRIOR to VK_DOWN covers Page Up, Page Down, End, Home and the arrows. Any other key while
    // the grid is at its end puts back T0 as the top row.
    const bool moving = Key == VK_SHIFT || Key == VK_MENU || (Key >= VK_PRIOR && Key <= VK_DOWN);
    if (TopRow() >= RowCount() - VisibleRowCount() && !moving)
        setTopRow(T0);
    if ((Key == VK_NEXT || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DOWN)
        && Row() == RowCount() - 1)
        KeepLastRowAboveSearchPanel();
}

} // namespace controls
