/*
 * Keeps a property record for each cell that needs one in the grid's object slots, and builds
 * merged cell areas on those records. GetCellProperties creates records on demand, using
 * GetCellVisuals for their starting look. MergeCells marks each covered cell as the base or not:
 * the base holds the area's span, and every other cell holds its offset from the base. BaseCell
 * and CellSpan read these back, held within the grid. Merges are kept by stored column, so
 * CellRect, CellSize, RepaintCell and SnapToBaseCell map a shown column to its stored one and span
 * the shown columns an area covers. Records are owned through unique_ptr: putting or taking a slot
 * hands back the old record, and dropping that record frees it.
 */
#include "controls/base/widget/BaseGrid.h"

#include "controls/base/CellText.h"
#include "controls/base/widget/ExGridUndoRedo.h"

#include <algorithm>

namespace controls {

using platform::TColor;
using platform::TRect;

TBaseGrid::TBaseGrid(QWidget *parent) : TCellGrid(parent)
{
    // The cell painter draws every cell and its lines itself.
    TCellGrid::setDefaultDrawing(false);
    // The base class draws no lines; the width asked for is kept in m_gridLineWidth for the cell
    // painter.
    setLineWidth(0);
}

TBaseGrid::~TBaseGrid()
{
    // The flag makes SetGraphicObjectEx ignore calls that arrive while the records are being
    // freed.
    m_destroying = true;
    FreeAllCellProperties();
}

// --- properties -----------------------------------------------------------------------

void TBaseGrid::storeInvalidating(TColor &field, TColor value)
{
    // An equal value neither stores nor repaints.
    if (field == value)
        return;
    field = value;
    InvalidateGrid();
}

void TBaseGrid::setActiveRowShow(bool value)
{
    if (value == FActiveRowShow)
        return;
    FActiveRowShow = value;
    InvalidateGrid();
}

void TBaseGrid::setActiveRowColor(TColor color) { storeInvalidating(m_activeRowColor, color); }
void TBaseGrid::setActiveRowColorTo(TColor color) { storeInvalidating(m_activeRowColorTo, color); }
void TBaseGrid::setActiveRowMirrorColor(TColor color) { storeInvalidating(m_activeRowMirrorColor, color); }
void TBaseGrid::setActiveRowMirrorColorTo(TColor color) { storeInvalidating(m_activeRowMirrorColorTo, color); }

void TBaseGrid::setSelectionStyle(TGridSelectionStyle style)
{
    if (style == m_selectionStyle)
        return;
    m_selectionStyle = style;
    InvalidateGrid();
}

void TBaseGrid::setDefaultDrawing(bool value)
{
    // Drawing by the base class stays off, and the value is only remembered for the cell painter.
    TCellGrid::setDefaultDrawing(false);
    m_defaultDrawing = value;
}

void TBaseGrid::setGridLineWidth(int width)
{
    m_gridLineWidth = width;
    setLineWidth(0);
    InvalidateGrid();
}

void TBaseGrid::setGridLineColor(TColor color)
{
    m_gridLineColor = color;
    InvalidateGrid();
}

void TBaseGrid::setGridFixedLineColor(TColor color)
{
    m_gridFixedLineColor = color;
    InvalidateGrid();
}

TExGridUndoRedo *TBaseGrid::UndoRedo() const { return m_undoRedo; }

void TBaseGrid::setUndoRedo(TExGridUndoRedo *undoRedo)
{
    if (undoRedo == m_undoRedo)
        return;
    // A component let go keeps this grid to play its changes back into.
    m_undoRedo = undoRedo;
    if (undoRedo != nullptr)
        undoRedo->setGrid(this);
}

// --- cell access ---------------------------------------------------------------------------

bool TBaseGrid::inside(int ACol, int ARow) const
{
    // The bounds are TotalColCount and RowCount, so the columns here are stored columns, not shown
    // ones.
    return ACol >= 0 && ACol < TotalColCount() && ARow >= 0 && ARow < RowCount();
}

bool TBaseGrid::CellHasProperties(int ACol, int ARow) const
{
    return inside(ACol, ARow) && props(ACol, ARow) != nullptr;
}

TCellProperties *TBaseGrid::GetGridObject(int ACol, int ARow) const
{
    // Only this class puts anything into the slots, and only properties.
    return static_cast<TCellProperties *>(gridObjectSlot(ACol, ARow));
}

std::unique_ptr<TCellProperties> TBaseGrid::TakeGridObject(int ACol, int ARow)
{
    // The caller owns the record that is taken out, so a result that is not kept frees the record
    // and its contents.
    return std::unique_ptr<TCellProperties>(static_cast<TCellProperties *>(takeGridObjectSlot(ACol, ARow).release()));
}

std::unique_ptr<TCellProperties> TBaseGrid::SetGridObject(int ACol, int ARow, std::unique_ptr<TCellProperties> value)
{
    // Outside the grid, the record is handed back unstored.
    if (!inside(ACol, ARow))
        return value;
    // The flag is only ever set here. FreeCellPropertiesRange does nothing while it is still
    // false.
    if (value)
        FHasCellProps = true;
    return std::unique_ptr<TCellProperties>(
        static_cast<TCellProperties *>(putGridObjectSlot(ACol, ARow, std::move(value)).release()));
}

QString TBaseGrid::GetCellEx(int ACol, int ARow) const
{
    if (!inside(ACol, ARow))
        return {};
    // A cell with a record reads the text of its area's base, so every cell of a merged area shows
    // the same text.
    const TGridCoord base = CellHasProperties(ACol, ARow) ? BaseCell(ACol, ARow) : TGridCoord{ACol, ARow};
    QString text = GetGridCell(base.X, base.Y);
    // The display hooks apply only to rows before FNormalRowCount.
    if (base.Y < FNormalRowCount) {
        DoGetDisplText(base.X, base.Y, text);
        if (OnGetDisplWideText) {
            // The wide hook gets the decoded text and its result is encoded again, so the returned
            // text keeps the stored encoding.
            QString wide = DecodeWideCellText(text);
            DoGetDisplWideText(base.X, base.Y, wide);
            text = EncodeWideCellText(wide);
        }
    }
    return text;
}

void TBaseGrid::SetCellEx(int ACol, int ARow, const QString &Value)
{
    if (!inside(ACol, ARow))
        return;
    // A cell with a record writes to its base and reports the change there; the repaint is only
    // asked for once the grid has a parent.
    if (CellHasProperties(ACol, ARow)) {
        const TGridCoord base = BaseCell(ACol, ARow);
        SetGridCell(base.X, base.Y, Value);
        CellTextChanged(base.X, base.Y);
        if (parentWidget() != nullptr)
            RepaintCell(ACol, ARow);
    } else {
        SetGridCell(ACol, ARow, Value);
    }
    // A change to the last row is reported when FHideLastRow is set.
    if (FHideLastRow && ARow == RowCount() - 1)
        AfterLastRowChange();
}

void TBaseGrid::DoGetDisplText(int ACol, int ARow, QString &Value) const
{
    // The hooks take a non-const grid, hence the cast.
    if (OnGetDisplText)
        OnGetDisplText(const_cast<TBaseGrid *>(this), ACol, ARow, Value);
}

void TBaseGrid::DoGetDisplWideText(int ACol, int ARow, QString &Value) const
{
    if (OnGetDisplWideText)
        OnGetDisplWideText(const_cast<TBaseGrid *>(this), ACol, ARow, Value);
}

TCellProperties &TBaseGrid::GetCellProperties(int ACol, int ARow)
{
    // A cell outside the grid gets a fresh record that is not stored. It replaces the previous
    // such record on each call.
    if (!inside(ACol, ARow)) {
        m_scratch = std::make_unique<TCellProperties>(nullptr, ACol, ARow);
        return *m_scratch;
    }
    if (TCellProperties *existing = props(ACol, ARow))
        return *existing;
    // Stored first, so that the look hook finds the cell's record.
    TCellProperties *created = new TCellProperties(this, ACol, ARow);
    SetGridObject(ACol, ARow, std::unique_ptr<TCellProperties>(created));
    platform::TFont font;
    platform::TBrush brush;
    CellLook look;
    // Word wrap is preset before the hook, which may change it.
    look.ww = FWordWrap;
    GetCellVisuals(ACol, ARow, font, brush, look.colorTo, look.mirror, look.mirrorTo, look.ha, look.va, look.ww,
                   look.gd);
    TCellProperties *cell = props(ACol, ARow);
    if (cell == nullptr) // the hook took the record away again
        return GetCellProperties(ACol, ARow);
    // A new record starts with no calculation and with the look the hook reported.
    cell->FCalcType = acNONE;
    cell->FAlignment = look.ha;
    cell->FVAlignment = look.va;
    cell->FWordWrap = look.ww;
    cell->FFontName = font.Name();
    cell->FFontSize = font.Size();
    cell->FFontStyle = font.Style();
    cell->FFontColor = font.Color();
    cell->FBrushColor = brush.Color();
    cell->FBrushColorTo = look.colorTo;
    cell->FGradientDirection = look.gd;
    return *cell;
}

void TBaseGrid::GetCellVisuals(int ACol, int ARow, platform::TFont &AFont, platform::TBrush &ABrush, TColor &AColorTo,
                               TColor &AMirrorColor, TColor &AMirrorColorTo, TAlignment &HA, TVAlignment &VA, bool &WW,
                               TCellGradientDirection &GD)
{
    // These defaults are the grid's font and colour, no gradient or mirror colours, left and top
    // alignment, and the grid's word wrap.
    AFont.Assign(Font());
    ABrush.setColor(Color());
    AColorTo = platform::clNone;
    AMirrorColor = platform::clNone;
    AMirrorColorTo = platform::clNone;
    HA = taLeftJustify;
    VA = vtaTop;
    WW = FWordWrap;
    GD = GradientVertical;
}

void TBaseGrid::SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> value)
{
    SetGridObject(ACol, ARow, std::move(value)); // what the slot held is freed here
}

std::intptr_t TBaseGrid::GetObjectEx(int ACol, int ARow) const
{
    const TCellProperties *p = inside(ACol, ARow) ? props(ACol, ARow) : nullptr;
    return p ? p->FObject : 0;
}

void TBaseGrid::SetObjectEx(int ACol, int ARow, std::intptr_t value)
{
    if (!inside(ACol, ARow))
        return;
    // An empty cell is given a space while its record is changed and is emptied again afterwards,
    // so its text ends as it was.
    const bool empty = GetCellEx(ACol, ARow).isEmpty();
    if (empty)
        SetCellEx(ACol, ARow, QStringLiteral(" "));
    GetCellProperties(ACol, ARow).FObject = value;
    if (empty)
        SetCellEx(ACol, ARow, QString());
}

TGridObject *TBaseGrid::GetGraphicObjectEx(int ACol, int ARow) const
{
    const TCellProperties *p = inside(ACol, ARow) ? props(ACol, ARow) : nullptr;
    return p ? p->GraphicObject() : nullptr;
}

void TBaseGrid::SetGraphicObjectEx(int ACol, int ARow, std::unique_ptr<TGridObject> value)
{
    // Ignored while the grid is being destroyed, and outside the grid.
    if (m_destroying || !inside(ACol, ARow))
        return;
    const bool empty = GetCellEx(ACol, ARow).isEmpty();
    if (empty)
        SetCellEx(ACol, ARow, QStringLiteral(" "));
    GetCellProperties(ACol, ARow).setGraphicObject(std::move(value));
    if (empty)
        SetCellEx(ACol, ARow, QString());
}

std::unique_ptr<TGridObject> TBaseGrid::TakeGraphicObjectEx(int ACol, int ARow)
{
    TCellProperties *p = inside(ACol, ARow) ? props(ACol, ARow) : nullptr;
    // The graphic is taken out of the record and given to the caller; the record itself stays.
    return p ? p->takeGraphicObject() : nullptr;
}

// --- merged cells -----------------------------------------------------------------------------

TGridCoord TBaseGrid::BaseCell(int ACol, int ARow) const
{
    const TCellProperties *p = inside(ACol, ARow) ? props(ACol, ARow) : nullptr;
    if (p == nullptr)
        return {ACol, ARow};
    const TGridCoord base = p->GetBaseCell(ACol, ARow);
    // A base that no longer lies in the grid (rows or columns gone) is none.
    return inside(base.X, base.Y) ? base : TGridCoord{ACol, ARow};
}

bool TBaseGrid::IsBaseCell(int ACol, int ARow) const
{
    const TCellProperties *p = inside(ACol, ARow) ? props(ACol, ARow) : nullptr;
    // A cell without a record counts as its own base.
    return p == nullptr || p->FIsBaseCell;
}

bool TBaseGrid::IsMergedCell(int ACol, int ARow) const
{
    const TCellProperties *p = inside(ACol, ARow) ? props(ACol, ARow) : nullptr;
    // Split cells hold -1 and a single cell merged alone holds 0, 0, so neither counts. A non-base
    // cell counts when it lies off its base on either axis.
    return p != nullptr && (p->FCellSpanX > 0 || p->FCellSpanY > 0);
}

bool TBaseGrid::IsMergedNonBaseCell(int ACol, int ARow) const
{
    return IsMergedCell(ACol, ARow) && !props(ACol, ARow)->FIsBaseCell;
}

bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const
{
    return CellHasProperties(ACol, ARow) && CellSpan(ACol, ARow).X > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const
{
    return CellHasProperties(ACol, ARow) && CellSpan(ACol, ARow).Y > 0;
}

TGridCoord TBaseGrid::CellSpan(int ACol, int ARow) const
{
    const TCellProperties *p = inside(ACol, ARow) ? props(ACol, ARow) : nullptr;
    // A span of -1 marks a cell that has been split.
    if (p == nullptr || p->FCellSpanX == -1 || p->FCellSpanY == -1)
        return {0, 0};
    const TGridCoord base = BaseCell(ACol, ARow);
    const TCellProperties *b = props(base.X, base.Y);
    if (b == nullptr || !b->FIsBaseCell)
        return {0, 0};
    // An area never reaches past the grid's last column and row.
    return {std::clamp(b->FCellSpanX, 0, std::max(0, TotalColCount() - 1 - base.X)),
            std::clamp(b->FCellSpanY, 0, std::max(0, RowCount() - 1 - base.Y))};
}

TGridCoord TBaseGrid::CellExt(int ACol, int ARow) const
{
    // Gives how many cells lie past this one to the far edge of its area. For example, base (2,3)
    // with span (3,1) gives (2,0) for cell (3,4).
    const TGridCoord span = CellSpan(ACol, ARow);
    if (span == TGridCoord{0, 0})
        return {0, 0};
    const TGridCoord base = BaseCell(ACol, ARow);
    return {std::max(0, base.X + span.X - ACol), std::max(0, base.Y + span.Y - ARow)};
}

TGridRect TBaseGrid::FullCell(int ACol, int ARow) const
{
    const TGridCoord base = BaseCell(ACol, ARow);
    const TGridCoord span = CellSpan(ACol, ARow);
    return {base.X, base.Y, base.X + span.X, base.Y + span.Y};
}

int TBaseGrid::MinRowSpan(int ARow) const
{
    // A row with no merged cell gives RowCount.
    int smallest = RowCount();
    for (int col = 0; col < TotalColCount(); ++col) {
        const int span = CellSpan(col, ARow).Y;
        if (span > 0)
            smallest = std::min(smallest, span);
    }
    return smallest;
}

int TBaseGrid::MaxRowSpan(int ARow) const
{
    int largest = 0;
    for (int col = 0; col < TotalColCount(); ++col)
        largest = std::max(largest, CellSpan(col, ARow).Y);
    return largest;
}

// Gives true only when some column has both rows merged and every such column puts them under the
// same base row.
bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const
{
    bool found = false;
    for (int col = 0; col < TotalColCount(); ++col) {
        if (CellSpan(col, ARow1).Y > 0 && CellSpan(col, ARow2).Y > 0) {
            found = true;
            if (BaseCell(col, ARow1).Y != BaseCell(col, ARow2).Y)
                return false;
        }
    }
    return found;
}

bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const
{
    bool found = false;
    for (int row = 0; row < RowCount(); ++row) {
        const int span1 = CellSpan(ACol1, row).X;
        const int span2 = CellSpan(ACol2, row).X;
        if (span1 > 0 && span2 > 0) {
            found = true;
            if (BaseCell(ACol1, row).X != BaseCell(ACol2, row).X)
                return false;
        } else if (span1 != span2) {
            return false;
        }
    }
    return found;
}

// Gives the base's record, and fills base, only when both the cell and its base are merged.
const TCellProperties *TBaseGrid::areaBase(int ACol, int ARow, TGridCoord &base) const
{
    const TCellProperties *p = inside(ACol, ARow) ? props(ACol, ARow) : nullptr;
    if (p == nullptr || !p->merged())
        return nullptr;
    base = BaseCell(ACol, ARow);
    const TCellProperties *b = props(base.X, base.Y);
    return b != nullptr && b->merged() ? b : nullptr;
}

bool TBaseGrid::splitArea(TGridCoord base)
{
    TCellProperties *b = props(base.X, base.Y);
    if (b == nullptr || !b->merged())
        return false;
    // A non-base record passed as base covers only itself.
    const int lastCol = b->FIsBaseCell ? std::min(TotalColCount() - 1, base.X + std::max(0, b->FCellSpanX)) : base.X;
    const int lastRow = b->FIsBaseCell ? std::min(RowCount() - 1, base.Y + std::max(0, b->FCellSpanY)) : base.Y;
    for (int col = base.X; col <= lastCol; ++col) {
        for (int row = base.Y; row <= lastRow; ++row) {
            TCellProperties *p = props(col, row);
            // Only the cells that still belong to this area.
            if (p == nullptr || !(p == b || (!p->FIsBaseCell && p->merged() && p->GetBaseCell(col, row) == base)))
                continue;
            // The records stay, marked as split with -1 spans, so their other properties are kept.
            p->FIsBaseCell = true;
            p->FCellSpanX = -1;
            p->FCellSpanY = -1;
        }
    }
    // Only areas of more than one cell are counted, as in MergeCells.
    if (lastCol > base.X || lastRow > base.Y)
        m_mergedAreas = std::max(0, m_mergedAreas - 1);
    repaintArea({base.X, base.Y, lastCol, lastRow});
    return true;
}

void TBaseGrid::repaintArea(const TGridRect &area)
{
    for (int col = area.Left; col <= area.Right; ++col) {
        for (int row = area.Top; row <= area.Bottom; ++row)
            RepaintCell(col, row);
    }
}

void TBaseGrid::MergeCells(int ACol, int ARow, int spanX, int spanY)
{
    // SplitCells counts down in the same way.
    ++m_mergeCount; // every call counts, also one that merges nothing
    if (!inside(ACol, ARow) || spanX < 1 || spanY < 1)
        return;
    // Counted from the start, so that no span can overflow.
    const int lastCol = ACol + std::min(spanX - 1, TotalColCount() - 1 - ACol);
    const int lastRow = ARow + std::min(spanY - 1, RowCount() - 1 - ARow);
    // An area never overlaps another: what it covers is split first.
    for (int col = ACol; col <= lastCol; ++col) {
        for (int row = ARow; row <= lastRow; ++row) {
            TGridCoord base;
            if (areaBase(col, row, base) != nullptr)
                splitArea(base);
        }
    }
    for (int col = ACol; col <= lastCol; ++col) {
        for (int row = ARow; row <= lastRow; ++row) {
            TCellProperties &p = GetCellProperties(col, row);
            const bool isBase = col == ACol && row == ARow;
            p.FIsBaseCell = isBase;
            // For example, a 3 by 2 area at (1,1) gives the base (2,1), and cell (3,2) gets the
            // offsets (2,1).
            p.FCellSpanX = isBase ? lastCol - ACol : col - ACol;
            p.FCellSpanY = isBase ? lastRow - ARow : row - ARow;
        }
    }
    if (lastCol > ACol || lastRow > ARow)
        ++m_mergedAreas;
    repaintArea({ACol, ARow, lastCol, lastRow});
}

void TBaseGrid::SplitCells(int ACol, int ARow)
{
    --m_mergeCount; // every call counts, also one on a cell of no area
    if (!inside(ACol, ARow))
        return;
    // This leaves the cell with a record, with the default look, even when it belongs to no area.
    GetCellProperties(ACol, ARow);
    TGridCoord base;
    if (areaBase(ACol, ARow, base) != nullptr)
        splitArea(base);
}

// --- geometry -----------------------------------------------------------------------------------

TRect TBaseGrid::VirtualCellRect(int ACol, int ARow) const
{
    return platform::Bounds(colLeft(ACol), rowTop(ARow), colSizes().size(ACol), rowSizes().size(ARow));
}

bool TBaseGrid::shownColumns(TRealCol First, TRealCol Last, TDisplCol &FirstShown, TDisplCol &LastShown) const
{
    // Shown columns keep the stored order: the first one at or after First,
    // the last one at or before Last.
    const auto firstPast = [this](auto past) {
        int lo = 0;
        int hi = ColCount();
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (past(realOf(TDisplCol(mid))))
                hi = mid;
            else
                lo = mid + 1;
        }
        return TDisplCol(lo);
    };
    FirstShown = firstPast([First](TRealCol stored) { return stored >= First; });
    // For example, shown columns of stored 0, 2 and 5 with First 1 and Last 4 give 1..1. First 3
    // and Last 4 give 2..1, which means none is shown.
    LastShown = firstPast([Last](TRealCol stored) { return stored > Last; }) - 1;
    return FirstShown <= LastShown;
}

bool TBaseGrid::shownAreaRect(TGridCoord base, TGridCoord span, TRect &area) const
{
    TDisplCol first;
    TDisplCol last;
    if (!shownColumns(TRealCol(base.X), TRealCol(base.X + span.X), first, last))
        return false;
    // The area is the union of its top-left and bottom-right cells, and a hidden cell of zero
    // width still gets one pixel there.
    TRect a = VirtualCellRect(first.v, base.Y);
    if (a.Width() == 0)
        a.Right = a.Left + 1;
    TRect b = VirtualCellRect(last.v, base.Y + span.Y);
    if (b.Width() == 0)
        b.Left -= 1;
    area = platform::Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                          std::max(a.Bottom, b.Bottom));
    return true;
}

TRect TBaseGrid::CellRect(int ACol, int ARow) const
{
    // Merges are the store's: a shown column's is found at the stored
    // column it shows, and the area spans the shown columns it covers.
    const int stored = storedColumn(TDisplCol(ACol)).v;
    const TCellProperties *p = inside(stored, ARow) ? props(stored, ARow) : nullptr;
    if (p != nullptr && p->merged()) {
        TRect area;
        if (shownAreaRect(BaseCell(stored, ARow), CellSpan(stored, ARow), area))
            return area;
    }
    // A cell with a control gets the full column and row extent at the shown column.
    if (p != nullptr && p->FControl != nullptr)
        return VirtualCellRect(ACol, ARow);
    const TRect r = TCellGrid::CellRect(ACol, ARow);
    // Keeps the base class's position but takes the full column and row sizes.
    return platform::Bounds(r.Left, r.Top, colSizes().size(ACol), rowSizes().size(ARow));
}

platform::TPoint TBaseGrid::CellSize(int ACol, int ARow) const
{
    TRect r = VirtualCellRect(ACol, ARow);
    const int stored = storedColumn(TDisplCol(ACol)).v;
    const TCellProperties *p = inside(stored, ARow) ? props(stored, ARow) : nullptr;
    if (p != nullptr && p->merged()) {
        TRect area;
        if (shownAreaRect(BaseCell(stored, ARow), CellSpan(stored, ARow), area))
            r = area;
    }
    return {r.Width(), r.Height()};
}

int TBaseGrid::FixedColsWidth() const { return static_cast<int>(colSizes().offset(FixedCols())); }

int TBaseGrid::FixedRowsHeight() const { return static_cast<int>(rowSizes().offset(FixedRows())); }

void TBaseGrid::RepaintCell(int ACol, int ARow)
{
    if (!isVisible() || !inside(ACol, ARow))
        return;
    // An unmerged cell out of view has nothing on screen. A shown column's
    // merge is the one of the stored column it shows.
    const int stored = storedColumn(TDisplCol(ACol)).v;
    const TCellProperties *p = inside(stored, ARow) ? props(stored, ARow) : nullptr;
    // A merged cell is repainted even when its own cell is out of view, since its area may still
    // show.
    if ((p == nullptr || !p->merged()) && platform::IsRectEmpty(TCellGrid::CellRect(ACol, ARow)))
        return;
    invalidateRect(CellRect(ACol, ARow));
}

void TBaseGrid::SnapToBaseCell()
{
    // The current cell's merge is found at the stored column it shows; the
    // area's base is made current at its first shown column.
    const int stored = storedColumn(TDisplCol(Col())).v;
    if (!CellHasProperties(stored, Row()))
        return;
    const TGridCoord base = BaseCell(stored, Row());
    TDisplCol first(Col());
    TDisplCol last(Col());
    shownColumns(TRealCol(base.X), TRealCol(base.X + CellSpan(stored, Row()).X), first, last);
    // A range being selected keeps its anchor.
    const bool single = Anchor() == TGridCoord{Col(), Row()};
    // Column and row are moved one after the other; the row move uses the column just set.
    if (first.v != Col())
        MoveColRow(first.v, Row(), single, true);
    if (base.Y != Row())
        MoveColRow(Col(), base.Y, single, true);
}

// --- clearing -------------------------------------------------------------------------------------

void TBaseGrid::ResetColumn(int ACol)
{
    if (ACol < 0 || ACol >= TotalColCount())
        return;
    for (int row = 0; row < RowCount(); ++row) {
        // The record is freed first, so SetCellEx then writes the cell's own text and not its
        // base's.
        TakeGridObject(ACol, row);
        SetCellEx(ACol, row, QString());
    }
}

void TBaseGrid::ResetRow(int ARow)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    for (int col = 0; col < TotalColCount(); ++col) {
        TakeGridObject(col, ARow);
        SetCellEx(col, ARow, QString());
    }
}

void TBaseGrid::ResetCell(int ACol, int ARow)
{
    // Here the text is cleared first, so a merged cell clears its base's text.
    SetCellEx(ACol, ARow, QString());
    TakeGridObject(ACol, ARow);
}

void TBaseGrid::FreeCellPropertiesRange(int FromCol, int FromRow, int ToCol, int ToRow)
{
    if (!FHasCellProps)
        return;
    FromCol = std::max(FromCol, 0);
    FromRow = std::max(FromRow, 0);
    // The columns are held to StoreColCount.
    ToCol = std::min(ToCol, StoreColCount() - 1);
    ToRow = std::min(ToRow, RowCount() - 1);
    for (int col = FromCol; col <= ToCol; ++col) {
        for (int row = FromRow; row <= ToRow; ++row)
            TakeGridObject(col, row); // freed with its graphic
    }
}

void TBaseGrid::FreeCellProperties(int ACol, int ARow) { TakeGridObject(ACol, ARow); }

void TBaseGrid::FreeAllCellProperties()
{
    FreeCellPropertiesRange(0, 0, TotalColCount() - 1, RowCount() - 1);
    // With every record gone, no merged area is left.
    m_mergedAreas = 0;
}

} // namespace controls
