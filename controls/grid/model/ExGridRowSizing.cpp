// Rows sized to their content, the control sized to its cells, fixed
// sizes, running numbers along a row.
#include "controls/base/NumberText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/core/ColumnSizing.h"

#include "platform/ScopeGuard.h"
#include "platform/draw/Canvas.h"

#include <QImage>

#include <algorithm>

namespace controls {

int TExStringGrid::MinRowHeight() const { return sortFilter().minRowHeight; }
void TExStringGrid::setMinRowHeight(int Value) { sortFilter().minRowHeight = Value; }
int TExStringGrid::MaxRowHeight() const { return sortFilter().maxRowHeight; }
void TExStringGrid::setMaxRowHeight(int Value) { sortFilter().maxRowHeight = Value; }

void TExStringGrid::SizeRowToContent(int ARow, bool GrowOnly, int Margin)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    int tallest = 0;
    for (int c = 0; c < ColCount(); ++c) {
        // The merge of the stored cell the display column shows.
        const int rc = RealColIndex(c);
        if (IsYMergedCell(rc, ARow) || IgnoreColumns().HasValue(rc))
            continue;
        int th = GetCellTextSize(rc, ARow, WordWrap(), false).cy;
        // The graphic is measured with the margin the caller pads the row
        // by, which a fitted picture leaves free.
        platform::TSize graphic{0, 0};
        CellContentSize(rc, ARow, graphic, Margin);
        int gh = graphic.cy;
        const TCellGraphic *g = GetCellGraphic(rc, ARow);
        const TCellType kind = g ? g->FCellType : ctEmpty;
        if (g && g->FCellVAlign == vaFull)
            gh = th > 0 ? 0 : DefaultRowHeight();
        if ((kind == ctDataCheckBox || kind == ctVirtCheckBox) && gh > 0)
            th = 0;
        int h = th + gh;
        if (IsMergedNonBaseCell(rc, ARow))
            h = 0;
        if (kind == ctCheckBox || kind == ctDataCheckBox || kind == ctVirtCheckBox || kind == ctRadioButton)
            h = DefaultRowHeight();
        tallest = std::max(tallest, h);
    }
    // The lines the cell painter draws inside each cell, as the column
    // sizing counts them.
    int height = TotalYOffset() + tallest + 2 * GridLineWidth();
    if (Appearance().XYOffsetTopLeftOnly)
        height += 2;
    if (GrowOnly && RowHeights(ARow) >= height)
        return;
    setRowHeights(ARow, ClampToLimits(height, MinRowHeight(), MaxRowHeight()));
}

void TExStringGrid::AutoSizeRow(int Index, int Padding)
{
    SizeRowToContent(Index, SizeGrowOnly(), Padding);
    if (Padding != 0 && Index >= 0 && Index < RowCount())
        setRowHeights(Index, ClampToLimits(RowHeights(Index) + Padding, MinRowHeight(), MaxRowHeight()));
}

void TExStringGrid::SetRowHeightForLines(int ARow, int Lines, int Extra)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    QImage scratch(1, 1, QImage::Format_ARGB32);
    platform::TCanvas canvas(&scratch);
    canvas.Font().Assign(ARow < FixedRows() ? FixedFont() : Font());
    platform::TBrush brush;
    DoGetCellColor(FixedCols(), ARow, TGridDrawState{}, brush, canvas.Font());
    const int h = canvas.TextHeight(QStringLiteral("gh"));
    setRowHeights(ARow, ClampToLimits(Extra + Lines * (h + h / 8), MinRowHeight(), MaxRowHeight()));
}

void TExStringGrid::AutoSizeRows(bool DoFixedRows, int Padding)
{
    if (RowCount() == 0)
        return;
    const int start = DoFixedRows ? 0 : FixedRows();
    ExportNotification(esExportStart, start);
    for (int r = start; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        if (WordWrap())
            AutoSizeRow(r, Padding);
        else
            SetRowHeightForLines(r, MaxRowLineCount(r), Padding);
    }
    ExportNotification(esExportDone, -1);
}

// The client area's width and height from the cells, grid lines included,
// so that every cell shows whole.
static int columnsExtent(const TExStringGrid &grid)
{
    int sum = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        sum += grid.ColWidths(c) + grid.LineWidth();
    return sum;
}

static int rowsExtent(const TExStringGrid &grid)
{
    int sum = 0;
    for (int r = 0; r < grid.RowCount(); ++r)
        sum += grid.RowHeights(r) + grid.LineWidth();
    return sum;
}

void TExStringGrid::SizeToCols() { resize(columnsExtent(*this) + width() - ClientWidth(), height()); }

void TExStringGrid::SizeToRows() { resize(width(), rowsExtent(*this) + height() - ClientHeight()); }

void TExStringGrid::SizeToCells()
{
    // Sized to all its cells the grid needs no bar: the room of the bars
    // it shows now is left out.
    const TScrollStyle bars = ScrollBars();
    setScrollBars(ssNone);
    platform::Finally restore([&] { setScrollBars(bars); });
    SizeToCols();
    SizeToRows();
}

void TExStringGrid::AutoNumberRow(int ARow)
{
    if (ColCount() <= 0)
        return;
    const int last = ColCount() - FixedRightCols() - 1;
    for (const auto &[col, value] :
         autoNumbers(FixedCols(), last, AutoNumberStart(), AutoNumberOffset(), AutoNumberDirection() == sdDescending))
        setInts(RealColIndex(col), ARow, value);
}

int TExStringGrid::FixedColWidth() const { return ColCount() > 0 ? ColWidths(0) : DefaultColWidth(); }

void TExStringGrid::setFixedColWidth(int Value)
{
    if (Loading() || Value == DefaultColWidth())
        return;
    for (int c = 0; c < FixedCols(); ++c)
        setColWidths(c, Value);
}

int TExStringGrid::FixedRowHeight() const { return sortFilter().fixedRowHeight; }

void TExStringGrid::setFixedRowHeight(int Value)
{
    sortFilter().fixedRowHeight = Value;
    if (Loading())
        return;
    if (Value == DefaultRowHeight()) {
        setDefaultRowHeight(Value); // every row takes it again
        return;
    }
    for (int r = 0; r < FixedRows(); ++r)
        setRowHeights(r, Value);
}

} // namespace controls
