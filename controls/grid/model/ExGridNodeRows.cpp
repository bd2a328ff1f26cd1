// Rows inside the string grid's outline: node spans and sub-node counts
// read and changed, child rows put into a node and taken out with every
// enclosing node's span kept in step, and summary rows.
#include "controls/grid/model/ExGrid.h"

namespace controls {

namespace {

TCellGraphic *graphicOfType(TExStringGrid &grid, TDisplRow row, TCellType kind)
{
    if (row.v < 0 || row.v >= grid.RowCount())
        return nullptr;
    auto *g = dynamic_cast<TCellGraphic *>(grid.GetGraphicObjectEx(0, row.v));
    return g && g->FCellType == kind ? g : nullptr;
}

int levelOf(TExStringGrid &grid, TDisplRow row)
{
    const TCellProperties *p = row.v >= 0 && row.v < grid.RowCount() ? grid.GetGridObject(0, row.v) : nullptr;
    return p ? p->FNodeLevel : 0;
}

} // namespace

bool TExStringGrid::IsSummary(int ARow) { return graphicOfType(*this, TDisplRow(ARow), ctSummary) != nullptr; }

int TExStringGrid::GetSubNodeCount(int ARow)
{
    const TCellGraphic *g = graphicOfType(*this, TDisplRow(ARow), ctNode);
    return g ? g->FCellErrFrom : 0;
}

void TExStringGrid::SetNodeSpan(int ARow, int Span)
{
    if (TCellGraphic *g = graphicOfType(*this, TDisplRow(ARow), ctNode))
        g->FCellIndex = Span;
}

void TExStringGrid::UpdateNodeSpan(int ARow, int Delta)
{
    if (TCellGraphic *g = graphicOfType(*this, TDisplRow(ARow), ctNode))
        g->FCellIndex += Delta;
}

void TExStringGrid::UpdateSubNodeCount(int ARow, int Delta)
{
    if (TCellGraphic *g = graphicOfType(*this, TDisplRow(ARow), ctNode))
        g->FCellErrFrom += Delta;
}

int TExStringGrid::GetNodeSpanType(int ARow)
{
    if (IsNode(ARow))
        return 0;
    const TDisplRow next = TDisplRow(ARow) + 1;
    if (next.v < RowCount() - FixedFooters() && CellHasProperties(0, next.v)
        && levelOf(*this, next) >= levelOf(*this, TDisplRow(ARow)))
        return 2;
    return 1;
}

void TExStringGrid::MarkSummaryRow(int ARow)
{
    if (TCellGraphic *g = AttachNewCellGraphic(0, DisplRowIndex(ARow)))
        g->FCellType = ctSummary;
}

void TExStringGrid::InsertChildRow(int ARow, int InsertAt)
{
    const TDisplRow d = displOf(TRealRow(ARow));
    // A row put below a node row belongs to that node, nested or not.
    const TDisplRow p = IsNode(d.v) && InsertAt == 0 ? d : TDisplRow(GetParentRow(d.v));
    int level = 1;
    if (p.v != -1) {
        UpdateNodeSpan(p.v, 1);
        UpdateSubNodeCount(p.v, 1);
        ExpandNode(realOf(p).v);
        level = levelOf(*this, p);
        // Every enclosing node holds the new row too.
        TDisplRow a = p;
        while (level > 1 && a.v >= FixedRows()) {
            const TDisplRow up(GetParentRow(a.v));
            if (up.v == -1 || up == a)
                break;
            a = up;
            if (levelOf(*this, a) < level) {
                UpdateNodeSpan(a.v, 1);
                UpdateSubNodeCount(a.v, 1);
                ExpandNode(realOf(a).v);
                level = levelOf(*this, a);
            }
        }
    }
    TDisplRow at = d + InsertAt;
    if (IsNode(d.v) && InsertAt == 0) {
        // Below the node, taking its contents: the node row keeps its node.
        at = d + 1;
        InsertRows(at.v, 1);
        for (int c = 0; c < TotalColCount(); ++c) {
            SetGridCell(c, at.v, GetGridCell(c, d.v));
            SetGridCell(c, d.v, QString());
            if (c > 0)
                SetGridObject(c, at.v, TakeGridObject(c, d.v));
        }
    } else {
        InsertRows(at.v, 1);
    }
    if (p.v != -1)
        GetCellProperties(0, at.v).FNodeLevel = levelOf(*this, p);
}

void TExStringGrid::RemoveChildRow(int ARow)
{
    const TDisplRow d = displOf(TRealRow(ARow));
    // A node row taken out takes its node along, not its rows.
    if (IsNode(d.v))
        RemoveNode(ARow);
    TDisplRow p(GetParentRow(d.v));
    if (p.v != -1 && p != d) {
        const int limit = levelOf(*this, p);
        while (true) {
            if (GetNodeSpan(p.v) > 1) {
                UpdateNodeSpan(p.v, -1);
                UpdateSubNodeCount(p.v, -1);
            }
            ExpandNode(realOf(p).v);
            if (levelOf(*this, p) <= 1)
                break;
            const TDisplRow up(GetParentRow(p.v));
            if (up.v == -1 || up == p || levelOf(*this, up) >= limit)
                break;
            p = up;
        }
    }
    DeleteRowRange(d.v, 1);
}

void TExStringGrid::RemoveAllNodes()
{
    for (int d = 0; d < RowCount(); ++d)
        if (IsNode(d))
            RemoveNode(RealRowIndex(d));
    update();
}

void TExStringGrid::InsertNormalRow(int ARow)
{
    // The insertion itself moves the hidden rows below it down.
    InsertRows(ARow < TotalRowCount() ? DisplRowIndex(ARow) : RowCount(), 1, true);
}

void TExStringGrid::RemoveNormalRow(int ARow)
{
    RemoveRows(ARow, 1);
    if (FMaxRowCount > 0)
        --FMaxRowCount;
}

// ARow is a real row: the new row goes in where that row is shown, before
// it, inside the node that holds it.
void TExStringGrid::InsertAutoRow(int ARow)
{
    const int shown = ARow < TotalRowCount() ? DisplRowIndex(ARow) : RowCount();
    if (NumNodes() <= 0 || shown >= RowCount() || GetParentRow(shown) == -1)
        InsertNormalRow(ARow);
    else
        InsertChildRow(ARow, 0);
}

} // namespace controls
