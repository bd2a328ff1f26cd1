// The string grid's nodes: a node lives in the graphic of column 0 of its
// row, its depth in the row's properties. Contracting hides the node's
// rows as the node's own, so that expanding shows those rows only.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridStructure.h"
#include "platform/ScopeGuard.h"

#include <climits>

namespace controls {

namespace {

TCellGraphic *nodeOf(TExStringGrid &grid, TDisplRow displRow)
{
    if (displRow.v < 0 || displRow.v >= grid.RowCount())
        return nullptr;
    auto *g = dynamic_cast<TCellGraphic *>(grid.GetGraphicObjectEx(0, displRow.v));
    return g && g->FCellType == ctNode ? g : nullptr;
}

} // namespace

// A span counts real rows: rows a filter or HideRows hid inside a node are
// its rows too, and keep their level in their hidden cells until shown.
void TExStringGrid::changeNodeLevels(TRealRow firstReal, int span, int delta)
{
    const TRealRow end(std::min(firstReal.v + span, TotalRowCount()));
    for (TRealRow real(std::max(firstReal.v, 0)); real < end; ++real) {
        TCellProperties *p = nullptr;
        if (THiddenRowCells *cells = HiddenRowStrings(real)) {
            std::unique_ptr<TGridObject> &object = cells->grownProps(0);
            if (!object && delta > 0)
                object = std::make_unique<TCellProperties>(this, 0, real.v);
            p = static_cast<TCellProperties *>(object.get());
        } else {
            const int d = displOf(real).v;
            p = delta > 0 ? &GetCellProperties(0, d) : GetGridObject(0, d);
        }
        if (p)
            p->FNodeLevel = std::max(p->FNodeLevel + delta, 0);
    }
}

void TExStringGrid::openNodesHolding(TRealRow real)
{
    for (int guard = 0; IsHiddenRow(real.v) && NumNodes() > 0 && guard < RowCount(); ++guard) {
        bool opened = false;
        for (int r = FixedRows(); r < RowCount() && !opened; ++r) {
            if (!IsNode(r) || !GetNodeState(r))
                continue;
            const int first = RealRowIndex(r);
            if (first < real.v && real.v < first + GetNodeSpan(r)) {
                ExpandNode(first);
                opened = true;
            }
        }
        if (!opened)
            break;
    }
}

bool TExStringGrid::showNodeOperand(int ARow)
{
    openNodesHolding(TRealRow(ARow));
    return !IsHiddenRow(ARow);
}

int TExStringGrid::NumNodes() const { return sortFilter().numNodes; }
bool TExStringGrid::HasNodes() { return NumNodes() > 0; }

int TExStringGrid::RowNodeIndent(int ARow)
{
    if (!HasNodes() || ARow < 0 || ARow >= RowCount() || !CellHasProperties(0, ARow))
        return 0;
    return GetGridObject(0, ARow)->FNodeLevel * CellNode().NodeIndent();
}
bool TExStringGrid::IsNode(int ARow) { return nodeOf(*this, TDisplRow(ARow)) != nullptr; }

bool TExStringGrid::GetNodeState(int ARow)
{
    const TCellGraphic *g = nodeOf(*this, TDisplRow(ARow));
    return g && g->FCellBoolean;
}

void TExStringGrid::SetNodeState(int ARow, bool Value)
{
    if (!IsNode(ARow) || GetNodeState(ARow) == Value)
        return;
    if (Value)
        ContractNode(RealRowIndex(ARow));
    else
        ExpandNode(RealRowIndex(ARow));
}

int TExStringGrid::GetNodeLevel(int ARow)
{
    if (!IsNode(ARow))
        return -1;
    const TCellProperties *p = GetGridObject(0, ARow);
    return p ? p->FNodeLevel : 0;
}

int TExStringGrid::GetNodeSpan(int ARow)
{
    const TCellGraphic *g = nodeOf(*this, TDisplRow(ARow));
    return g ? g->FCellIndex : -1;
}

void TExStringGrid::AddNode(int ARow, int Span)
{
    // The row given, never the next one shown in a hidden row's place.
    if (!showNodeOperand(ARow))
        return;
    const TDisplRow d = displOf(TRealRow(ARow));
    TCellGraphic *g = AttachNewCellGraphic(0, d.v);
    if (!g)
        return;
    g->FCellType = ctNode;
    g->FCellBoolean = false;
    g->FCellIndex = Span;
    g->FCellErrFrom = 0;
    g->FCellAngle = d.v;
    g->FCellVar = -1;
    g->FCellHAlign = haBeforeText;
    g->FCellVAlign = vaCenter;
    changeNodeLevels(realOf(d), Span, 1);
    ++sortFilter().numNodes;
    if (Col() == 0 && ColCount() > 1)
        FocusCell(1, Row());
    update();
}

void TExStringGrid::RemoveNode(int ARow)
{
    if (!showNodeOperand(ARow))
        return;
    ExpandSingleNode(ARow);
    const TDisplRow d = displOf(TRealRow(ARow));
    const int span = GetNodeSpan(d.v);
    if (span < 0)
        return;
    changeNodeLevels(realOf(d), span, -1);
    // By the object the cell holds: with HotmailRowSelect the cell reports
    // the row check box, and the node would stay behind its count.
    if (nodeOf(*this, d))
        RemoveCellGraphic(0, d.v);
    if (sortFilter().numNodes > 0)
        --sortFilter().numNodes;
}

// Hides display rows first..last as a node's, from the bottom so that the
// others keep their places meanwhile.
static void hideNodeRows(TExStringGrid &grid, TDisplRow first, TDisplRow last, THiddenRows<THiddenRowCells> &rows,
                         const std::function<THiddenRowCells(TDisplRow)> &take)
{
    for (TDisplRow d = last; d >= first; --d) {
        THiddenRows<THiddenRowCells>::Item item;
        item.Idx = grid.realOf(d).v;
        item.Height = grid.RowHeights(d.v);
        item.Reason = THideReason::Node;
        item.Items = take(d);
        rows.add(std::move(item));
    }
}

void TExStringGrid::ContractNode(int ARow)
{
    if (!showNodeOperand(ARow))
        return;
    const TDisplRow d = displOf(TRealRow(ARow));
    TCellGraphic *g = nodeOf(*this, d);
    if (!g || g->FCellBoolean)
        return;
    g->FCellBoolean = true;
    const TDisplRow b = d + 1;
    const TDisplRow lastData(RowCount() - FixedFooters());
    // The span counts real rows: rows hidden inside it (a contracted inner
    // node's, a filter's) take no display rows but are in it.
    const TRealRow realEnd = g->FCellIndex > 0 ? realOf(d) + g->FCellIndex : TRealRow(TotalRowCount());
    TDisplRow r = b;
    while (r < lastData && realOf(r) < realEnd && (g->FCellIndex > 0 || !IsNode(r.v))) {
        // A contracted node inside goes along, expanded, with its rows
        // still hidden: expanding this node shows it as it was.
        if (TCellGraphic *inner = nodeOf(*this, r))
            inner->FCellBoolean = false;
        ++r;
    }
    hideNodeRows(*this, b, r - 1, m_structure->hiddenRows, [this](TDisplRow row) {
        THiddenRowCells cells = takeStoreRow(row);
        removeStoreRow(row);
        return cells;
    });
    CellControlsUpdate(false);
    CalcFooter(-1);
}

// False when the row holds no contracted node.
static bool expandSingleNode(TExStringGrid &grid, TRealRow ARow, THiddenRows<THiddenRowCells> &rows,
                             const std::function<void(TRealRow, THiddenRowCells, int)> &place)
{
    const TDisplRow d = grid.displOf(ARow);
    TCellGraphic *g = nodeOf(grid, d);
    if (!g || !g->FCellBoolean)
        return false;
    g->FCellBoolean = false;
    const TRealRow from = grid.realOf(d) + 1;
    TRealRow to = (d.v + 1 < grid.RowCount() ? grid.realOf(d + 1) : TRealRow(grid.TotalRowCount())) - 1;
    if (g->FCellIndex > 0)
        to = std::min(to, from + (g->FCellIndex - 2));
    // The node's own rows only: rows a filter or the owner hid stay hidden.
    auto items = rows.takeIf([&](const THiddenRows<THiddenRowCells>::Item &i) {
        return i.Reason == THideReason::Node && i.Idx >= from.v && i.Idx <= to.v;
    });
    for (auto &item : items)
        place(TRealRow(item.Idx), std::move(item.Items), item.Height);
    return true;
}

void TExStringGrid::ExpandNode(int ARow)
{
    if (!showNodeOperand(ARow))
        return;
    if (CellNode().ExpandOne)
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (IsNode(r) && !GetNodeState(r) && RealRowIndex(r) != ARow)
                ContractNode(RealRowIndex(r));
    ExpandSingleNode(ARow);
}

void TExStringGrid::ExpandSingleNode(int ARow)
{
    if (!showNodeOperand(ARow))
        return;
    BeginUpdate();
    platform::Finally endUpdate([&] { EndUpdate(); });
    const bool expanded = expandSingleNode(*this, TRealRow(ARow), m_structure->hiddenRows,
                                           [this](TRealRow real, THiddenRowCells cells, int height) {
                                               const TDisplRow d = displOf(real);
                                               insertStoreRows(d, 1);
                                               putStoreRow(d, std::move(cells));
                                               if (height > 0)
                                                   setRowHeights(d.v, height);
                                           });
    CellControlsUpdate(false);
    if (expanded)
        CalcFooter(-1);
}

void TExStringGrid::ExpandAll()
{
    const bool one = CellNode().ExpandOne;
    CellNode().ExpandOne = false;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsNode(r) && GetNodeState(r))
            ExpandNode(RealRowIndex(r));
    CellNode().ExpandOne = one;
}

void TExStringGrid::ContractAll()
{
    ExpandAll();
    // From the bottom, so that inner nodes go first and the outer ones take
    // them along.
    for (int r = RowCount() - 1; r >= FixedRows(); --r)
        if (IsNode(r))
            ContractNode(RealRowIndex(r));
}

int TExStringGrid::GetParentRow(int ARow)
{
    if (NumNodes() == 0 || ARow < 0 || ARow >= RowCount())
        return -1;
    // A node row looks for a node less deep than itself, and answers
    // itself when there is none.
    const bool node = IsNode(ARow);
    const int limit = node ? GetNodeLevel(ARow) : INT_MAX;
    const int real = RealRowIndex(ARow);
    for (int r = ARow - 1; r >= FixedRows(); --r)
        if (IsNode(r) && GetNodeLevel(r) < limit && RealRowIndex(r) + GetNodeSpan(r) > real)
            return r;
    return node ? ARow : -1;
}

void TExStringGrid::AutoCheckGroupClicked(int ACol, int ARow, bool State)
{
    if (IsNode(ARow)) {
        // The rows under a contracted node are hidden: reached by real row.
        const int real = RealRowIndex(ARow);
        const bool contracted = GetNodeState(ARow);
        for (int e = 1; e < GetNodeSpan(ARow); ++e)
            SetCheckBoxState(ACol, contracted ? real + e : RealRowIndex(ARow + e), State);
        return;
    }
    const int parent = GetParentRow(ARow);
    if (parent < 0)
        return;
    // The node's own rows, by real row: those hidden inside it count, and
    // the shown rows below it may be another group's.
    const int first = RealRowIndex(parent);
    bool firstState = false;
    GetCheckBoxState(ACol, first + 1, firstState);
    bool mixed = false;
    for (int e = 2; e < GetNodeSpan(parent) && !mixed; ++e) {
        bool s = false;
        GetCheckBoxState(ACol, first + e, s);
        mixed = s != firstState;
    }
    TCellGraphic *g = GetCellGraphic(ACol, parent);
    if (g && g->FCellType == ctTriStateCheckBox)
        SetCheckBoxState(ACol, first, mixed ? cbGrayed : (firstState ? cbChecked : cbUnchecked));
}

} // namespace controls
