// Grouping the string grid by a column: the rows sorted by it, a node row
// put above every run of equal values, and the column taken out until
// UnGroup puts it and its values back.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/GridStructure.h"
#include "platform/Color.h"
#include "platform/ScopeGuard.h"

namespace controls {

int TExStringGrid::GroupColumn() const { return sortFilter().groupColumn; }

void TExStringGrid::setGroupColumn(int Value)
{
    if (Value == -1)
        UnGroup();
    else if (Value > 0)
        Group(Value);
}

TGrouping &TExStringGrid::Grouping() { return sortFilter().grouping; }
const TGrouping &TExStringGrid::Grouping() const { return sortFilter().grouping; }

namespace {

platform::TColor rgbOrNone(platform::TColor color)
{
    return color == platform::clNone ? color : platform::ColorToRGB(color);
}

// A header or summary row's colours, each only when set.
void colourRow(TExStringGrid &grid, int row, platform::TColor color, platform::TColor colorTo,
               platform::TColor textColor)
{
    if (color != platform::clNone)
        grid.setRowColor(row, rgbOrNone(color));
    if (colorTo != platform::clNone)
        grid.setRowColorTo(row, rgbOrNone(colorTo));
    if (textColor != platform::clNone)
        grid.setRowFontColor(row, rgbOrNone(textColor));
}

// A merged header or summary: one cell from column from to the last, in
// the colours.
void mergeRow(TExStringGrid &grid, int row, int from, platform::TColor color, platform::TColor colorTo,
              platform::TColor textColor)
{
    grid.MergeCells(from, row, grid.ColCount() - from, 1);
    if (color != platform::clNone)
        grid.setColors(from, row, color);
    if (colorTo != platform::clNone)
        grid.setColorsTo(from, row, colorTo);
    if (textColor != platform::clNone)
        grid.setFontColors(from, row, textColor);
}

// A header or summary row on its way out: its colours gone (a merged one
// was split before the column came back).
void uncolourRow(TExStringGrid &grid, int row, bool merged, platform::TColor color, platform::TColor colorTo)
{
    if (merged)
        return;
    if (color != platform::clNone)
        grid.setRowColor(row, platform::clNone);
    if (colorTo != platform::clNone)
        grid.setRowColorTo(row, platform::clNone);
}

} // namespace

void TExStringGrid::Group(int Colindex)
{
    // Column 0 holds the node glyphs: grouping by it would take them away.
    if (Colindex < FixedCols() || Colindex <= 0 || Colindex >= TotalColCount())
        return;
    TGridSortFilter &state = sortFilter();
    if (state.groupColumn != -1)
        UnGroup();
    if (RowCount() <= FixedRows())
        return;
    const TGrouping &look = state.grouping;
    BeginUpdate();
    platform::Finally endUpdate([&] {
        EndUpdate();
        // The rows added may have brought the vertical bar: the search
        // panel takes the width left beside it.
        if (SearchPanelHeight() > 0)
            placeFooterPanels();
    });
    state.groupColumn = Colindex;
    state.groupWidth = AllColWidths(Colindex);
    state.groupCaption = FixedRows() > 0 ? GetGridCell(Colindex, 0) : QString();
    state.groupFooter = FixedFooters() > 0 ? GetGridCell(Colindex, RowCount() - 1) : QString();
    if (SortSettings().AutoSortForGrouping) {
        writableSortSettings().Column = Colindex;
        QSort();
    }
    const int h = Colindex == 1 ? 2 : 1;
    const bool summaryColours = !(look.MergeSummary && look.Summary);
    // A group ends at a: its summary row goes in there, its node spans
    // the header and the group's rows.
    const auto closeGroup = [&](int hdr, int &a) {
        // A span counts real rows: the rows hidden inside the group are
        // its own.
        const int span = (a < RowCount() ? RealRowIndex(a) : TotalRowCount()) - RealRowIndex(hdr);
        if (look.Summary) {
            InsertRows(a, 1);
            MarkSummaryRow(RealRowIndex(a));
            if (summaryColours)
                colourRow(*this, a, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
            ++a;
        }
        AddNode(RealRowIndex(hdr), span);
    };
    bool first = true;
    QString prev;
    int hdr = -1;
    int a = FixedRows();
    while (a <= RowCount() - FixedFooters() - 1) {
        const QString v = GetGridCell(Colindex, a);
        if (first || v != prev) {
            if (hdr != -1)
                closeGroup(hdr, a);
            InsertRows(a, 1);
            SetGridCell(h, a, v);
            if (!look.MergeHeader)
                colourRow(*this, a, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
            hdr = a;
            ++a;
        }
        first = false;
        prev = v;
        ++a;
    }
    if (hdr != -1)
        closeGroup(hdr, a);
    // A hidden row keeps its cell of the column aside while the column is
    // out of the grid: no header holds its value.
    for (int i = 0; i < m_structure->hiddenRows.count(); ++i) {
        THiddenRowCells &cells = m_structure->hiddenRows.at(i).Items;
        THiddenCell kept;
        kept.text = cells.text(Colindex);
        if (cells.props(Colindex))
            kept.props.reset(static_cast<TCellProperties *>(cells.grownProps(Colindex).release()));
        cells.groupCell = std::move(kept);
    }
    // The order list keeps the grouped column's entry: the position
    // lookups step over it while the grid is grouped.
    const TColumnOrder order = m_structure->columnOrder;
    RemoveCols(Colindex, 1);
    m_structure->columnOrder = order;
    if (look.MergeHeader || (look.MergeSummary && look.Summary)) {
        for (int b = FixedRows(); b <= RowCount() - FixedFooters() - 1; ++b) {
            if (look.MergeHeader && IsNode(b))
                mergeRow(*this, b, 1, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
            else if (look.MergeSummary && look.Summary && IsSummary(b))
                mergeRow(*this, b, 1, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
        }
    }
    if (CellNode().ExpandOne) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (IsNode(r)) {
                ExpandNode(RealRowIndex(r));
                break;
            }
    }
    if (Col() >= ColCount() || Row() >= RowCount())
        FocusCell(FixedCols(), FixedRows());
    setRow(FixedRows());
}

void TExStringGrid::UnGroup()
{
    TGridSortFilter &state = sortFilter();
    if (state.groupColumn <= 0)
        return;
    const TGrouping &look = state.grouping;
    BeginUpdate();
    platform::Finally endUpdate([&] { EndUpdate(); });
    const bool one = CellNode().ExpandOne;
    CellNode().ExpandOne = false;
    platform::Finally restoreOne([&] { CellNode().ExpandOne = one; });
    ExpandAll();
    // Sub-groups first: their nodes are no group headers.
    for (int r = RowCount() - FixedFooters() - 1; r >= FixedRows(); --r) {
        const TCellGraphic *g = IsNode(r) ? GetCellGraphic(0, r) : nullptr;
        if (g && g->FCellVar.isValid() && g->FCellVar.toInt() > 0) {
            SubUnGroup(g->FCellVar.toInt());
            r = std::min(r, RowCount() - FixedFooters());
        }
    }
    // Merges split while they still start at column 1, before the column
    // comes back inside them.
    for (int r = FixedRows(); r <= RowCount() - FixedFooters() - 1; ++r)
        if ((IsNode(r) || IsSummary(r)) && IsMergedCell(1, r))
            SplitCells(1, r);
    const int col = state.groupColumn;
    // The column comes back to the entry the order list kept for it.
    const TColumnOrder order = m_structure->columnOrder;
    InsertCols(col, 1);
    m_structure->columnOrder = order;
    setAllColWidths(col, state.groupWidth);
    if (FixedRows() > 0)
        SetGridCell(col, 0, state.groupCaption);
    if (FixedFooters() > 0)
        SetGridCell(col, RowCount() - 1, state.groupFooter);
    const int h = col == 1 ? 2 : 1;
    // Emptied, properties and cell controls included, then taken out.
    const auto dropRow = [&](int row) {
        ClearRect(0, row, ColCount() - 1, row);
        removeRowsPlaced(row, 1, false);
    };
    // Hidden rows: a row hidden before the grouping gets its own cell back,
    // one hidden since then the value of the group it stands in.
    {
        QString groupValue;
        int shown = FixedRows();
        for (int i = 0; i < m_structure->hiddenRows.count(); ++i) {
            auto &item = m_structure->hiddenRows.at(i);
            for (const int above = DisplRowIndex(item.Idx); shown < above && shown < RowCount(); ++shown)
                if (IsNode(shown))
                    groupValue = GetGridCell(h, shown);
            THiddenRowCells &cells = item.Items;
            if (cells.groupCell) {
                cells.grownText(col) = cells.groupCell->text;
                if (cells.groupCell->props)
                    cells.grownProps(col).reset(cells.groupCell->props.release());
                cells.groupCell.reset();
            } else if (!groupValue.isEmpty()) {
                cells.grownText(col) = groupValue;
            }
        }
    }
    QString value;
    int a = FixedRows();
    while (a <= RowCount() - FixedFooters() - 1) {
        if (IsNode(a)) {
            // The summary row goes whether or not Summary is still set: left
            // in, it would become a row of data.
            // Spans count real rows; a filter may hide some of them.
            const int s = DisplRowIndex(RealRowIndex(a) + GetNodeSpan(a));
            if (IsSummary(s)) {
                uncolourRow(*this, s, look.MergeSummary, look.SummaryColor, look.SummaryColorTo);
                dropRow(s);
            }
            value = GetGridCell(h, a);
            RemoveNode(RealRowIndex(a));
            TakeGridObject(0, a);
            uncolourRow(*this, a, look.MergeHeader, look.HeaderColor, look.HeaderColorTo);
            dropRow(a);
            continue;
        }
        SetGridCell(col, a, value);
        ++a;
    }
    state.groupColumn = -1;
    update();
}

// Every expanded group's rows calculated into its node row; the footer,
// when shown, takes the same calculation over the whole column (none for
// acNONE).
static void groupCalc(TExStringGrid &grid, int ACol, TColumnCalcType footer,
                      const std::function<void(int, int, int)> &calc)
{
    if (footer != acNONE && grid.FloatingFooter().Visible())
        grid.FloatingFooter().setColumnCalc(ACol, footer);
    int r = grid.FixedRows();
    while (r < grid.RowCount()) {
        if (grid.IsNode(r) && !grid.GetNodeState(r)) {
            // Spans count real rows; a filter may hide some of them.
            const int end = grid.DisplRowIndex(grid.RealRowIndex(r) + std::max(grid.GetNodeSpan(r), 1));
            const int target = grid.Grouping().Summary && grid.IsSummary(end) ? end : r;
            calc(target, r + 1, end - 1);
            r = end;
        } else {
            ++r;
        }
    }
}

void TExStringGrid::GroupSum(int ACol)
{
    groupCalc(*this, ACol, acSUM, [&](int at, int from, int to) { setFloats(ACol, at, ColumnSum(ACol, from, to)); });
}

void TExStringGrid::GroupAvg(int ACol)
{
    groupCalc(*this, ACol, acAVG, [&](int at, int from, int to) { setFloats(ACol, at, ColumnAvg(ACol, from, to)); });
}

void TExStringGrid::GroupMin(int ACol)
{
    groupCalc(*this, ACol, acMIN, [&](int at, int from, int to) { setFloats(ACol, at, ColumnMin(ACol, from, to)); });
}

void TExStringGrid::GroupMax(int ACol)
{
    groupCalc(*this, ACol, acMAX, [&](int at, int from, int to) { setFloats(ACol, at, ColumnMax(ACol, from, to)); });
}

void TExStringGrid::GroupCount(int ACol)
{
    groupCalc(*this, ACol, acCOUNT, [&](int at, int from, int to) { setInts(ACol, at, to - from + 1); });
}

void TExStringGrid::GroupDistinct(int ACol)
{
    groupCalc(*this, ACol, acNONE,
              [&](int at, int from, int to) { setFloats(ACol, at, ColumnDistinct(ACol, from, to)); });
}

void TExStringGrid::GroupStdDev(int ACol)
{
    groupCalc(*this, ACol, acNONE,
              [&](int at, int from, int to) { setFloats(ACol, at, ColumnStdDev(ACol, from, to)); });
}

void TExStringGrid::GroupCustomCalc(int ACol)
{
    groupCalc(*this, ACol, acNONE,
              [&](int at, int from, int to) { setFloats(ACol, at, GroupCustomCalc(ACol, from, to)); });
}

} // namespace controls
