#pragma once
// The base of the string grid: the cell grid with a properties record per
// cell created on demand, merged cells (a rectangle of cells that shows and
// edits as its top-left base cell), two layers of cell access (Cells follows
// merges and the display hooks; GridCells and GridObjects reach the store),
// its own cell painter, navigation that keeps to base cells, and a link to
// an undo component.
//
// Every access is bounded by the grid: cells outside read empty, writes to
// them are ignored, merges are clipped to the grid.
#include "controls/base/GridTypes.h"
#include "controls/base/IndexKinds.h"
#include "controls/base/TextSearch.h"
#include "controls/base/widget/CellGrid.h"
#include "controls/base/widget/CellProperties.h"
#include "platform/Color.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/Geometry.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace controls {

class TBaseGrid;
class TExGridUndoRedo;

using TGetDisplTextEvent = std::function<void(TBaseGrid *Sender, int ACol, int ARow, QString &Value)>;
// Value holds the decoded wide text (one character per UTF-16 unit).
using TGetDisplWideTextEvent = std::function<void(TBaseGrid *Sender, int ACol, int ARow, QString &Value)>;

// The class library's string grid with an object per cell, which adds
// nothing of its own: the cell grid stands in for it.
using TObjStringGrid = TCellGrid;

class TBaseGrid : public TObjStringGrid {
    Q_OBJECT
public:
    explicit TBaseGrid(QWidget *parent = nullptr);
    ~TBaseGrid() override;

    // --- properties ---------------------------------------------------------------
    bool ActiveRowShow() const { return FActiveRowShow; }
    void setActiveRowShow(bool value);
    platform::TColor ActiveRowColor() const { return m_activeRowColor; }
    void setActiveRowColor(platform::TColor color);
    platform::TColor ActiveRowColorTo() const { return m_activeRowColorTo; }
    void setActiveRowColorTo(platform::TColor color);
    platform::TColor ActiveRowMirrorColor() const { return m_activeRowMirrorColor; }
    void setActiveRowMirrorColor(platform::TColor color);
    platform::TColor ActiveRowMirrorColorTo() const { return m_activeRowMirrorColorTo; }
    void setActiveRowMirrorColorTo(platform::TColor color);
    TGridSelectionStyle SelectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TGridSelectionStyle style);
    // The cell grid's own drawing stays off; this value is only kept.
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void setDefaultDrawing(bool value);
    // Lines the cell painter draws inside each cell, 0 to TAxisSizes::MaxSize
    // pixels; the cell grid's own lines stay at 0, so cells abut.
    int GridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(int width);
    platform::TColor GridLineColor() const { return m_gridLineColor; }
    void setGridLineColor(platform::TColor color);
    platform::TColor GridFixedLineColor() const { return m_gridFixedLineColor; }
    void setGridFixedLineColor(platform::TColor color);
    bool HoverRow() const { return m_hoverRow; }
    void setHoverRow(bool value) { m_hoverRow = value; }
    platform::TColor HoverRowColor() const { return m_hoverRowColor; }
    void setHoverRowColor(platform::TColor color) { m_hoverRowColor = color; }
    platform::TColor HoverRowColorTo() const { return m_hoverRowColorTo; }
    void setHoverRowColorTo(platform::TColor color) { m_hoverRowColorTo = color; }
    THoverRowCells HoverRowCells() const { return m_hoverRowCells; }
    void setHoverRowCells(THoverRowCells cells) { m_hoverRowCells = cells; }
    // The word wrap that new cell properties start with.
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool value) { FWordWrap = value; }
    // The undo component that records this grid's changes; none at first.
    // Not owned: the link clears itself when the component goes (the
    // pointer's watch stands in for GridNotification, the component
    // removal notice).
    TExGridUndoRedo *UndoRedo() const;
    void setUndoRedo(TExGridUndoRedo *undoRedo);

    TGetDisplTextEvent OnGetDisplText;
    TGetDisplWideTextEvent OnGetDisplWideText;

    // The paint pass under way (grows by one after every complete paint).
    int PaintID() const { return m_paintID; }
    // Merge calls less split calls: every MergeCells counts, every
    // SplitCells takes one off, whether or not an area came or went. It is
    // no count of areas; HasMergedAreas answers whether one may stand.
    int MergeCount() const { return m_mergeCount; }
    // False only while no area made by MergeCells stands (an area whose
    // records went with their rows or columns may still count).
    bool HasMergedAreas() const { return m_mergedAreas > 0; }
    bool HasCellProps() const { return FHasCellProps; }

    // --- cells --------------------------------------------------------------------
    // The text of the cell, of its base cell for a merged one, through the
    // display hooks for rows below FNormalRowCount.
    QString GetCellEx(int ACol, int ARow) const;
    // Writes into the base cell of a cell that has properties, then tells
    // CellTextChanged and repaints; a write into the hidden last row then
    // calls AfterLastRowChange.
    void SetCellEx(int ACol, int ARow, const QString &Value);
    QString Cells(int ACol, int ARow) const { return GetCellEx(ACol, ARow); }
    void setCells(int ACol, int ARow, const QString &Value) { SetCellEx(ACol, ARow, Value); }

    // The cell's properties, created on first use. Outside the grid a
    // scratch record comes back that no cell holds, so writes to it are lost.
    TCellProperties &GetCellProperties(int ACol, int ARow);
    TCellProperties &CellProperties(int ACol, int ARow) { return GetCellProperties(ACol, ARow); }
    // Frees the record the cell held and keeps the new one (none clears).
    void SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> value);
    bool CellHasProperties(int ACol, int ARow) const;

    // The user object of the cell's own properties (0 without them).
    std::intptr_t GetObjectEx(int ACol, int ARow) const;
    void SetObjectEx(int ACol, int ARow, std::intptr_t value);
    std::intptr_t Objects(int ACol, int ARow) const { return GetObjectEx(ACol, ARow); }
    // The cell's graphic, which the cell owns.
    TGridObject *GetGraphicObjectEx(int ACol, int ARow) const;
    TGridObject *GraphicObjects(int ACol, int ARow) const { return GetGraphicObjectEx(ACol, ARow); }
    void SetGraphicObjectEx(int ACol, int ARow, std::unique_ptr<TGridObject> value);
    std::unique_ptr<TGridObject> TakeGraphicObjectEx(int ACol, int ARow);
    TGridObject *CellGraphicOf(const TCellProperties *props) const { return props ? props->GraphicObject() : nullptr; }

    // The raw slot: the properties record itself, no merge.
    TCellProperties *GetGridObject(int ACol, int ARow) const;
    std::unique_ptr<TCellProperties> TakeGridObject(int ACol, int ARow);
    // The raw slot's write: stores the record and hands back what the slot
    // held, for the caller to keep or free, so that nothing is freed here;
    // outside the grid the record itself comes back.
    std::unique_ptr<TCellProperties> SetGridObject(int ACol, int ARow, std::unique_ptr<TCellProperties> value);

    // --- merged cells -------------------------------------------------------------
    TGridCoord BaseCell(int ACol, int ARow) const;
    bool IsBaseCell(int ACol, int ARow) const;
    bool IsMergedCell(int ACol, int ARow) const;
    bool IsMergedNonBaseCell(int ACol, int ARow) const;
    bool IsXMergedCell(int ACol, int ARow) const;
    bool IsYMergedCell(int ACol, int ARow) const;
    // The base cell's spans: columns and rows the area covers beyond it.
    TGridCoord CellSpan(int ACol, int ARow) const;
    // From the cell to the last column and row of its area.
    TGridCoord CellExt(int ACol, int ARow) const;
    // The area as inclusive cell indexes.
    TGridRect FullCell(int ACol, int ARow) const;
    int MinRowSpan(int ARow) const;
    int MaxRowSpan(int ARow) const;
    bool RowSpanIdentical(int ARow1, int ARow2) const;
    bool ColSpanIdentical(int ACol1, int ACol2) const;
    // Merges spanX columns and spanY rows from (ACol, ARow), clipped to the
    // grid; merged areas it overlaps are split first, so that no cell is
    // left in an area whose base no longer covers it.
    virtual void MergeCells(int ACol, int ARow, int spanX, int spanY);
    // Splits the merged area that holds the cell.
    virtual void SplitCells(int ACol, int ARow);

    // --- geometry -------------------------------------------------------------------
    // The rectangle the cell would have in a grid large enough to show it,
    // also for cells scrolled out of view.
    platform::TRect VirtualCellRect(int ACol, int ARow) const;
    // The whole area for a merged cell; otherwise the cell grid's rectangle
    // (from (0, 0) for a cell out of view) with the cell's width and height.
    platform::TRect CellRect(int ACol, int ARow) const override;
    platform::TPoint CellSize(int ACol, int ARow) const;
    int FixedColsWidth() const;
    int FixedRowsHeight() const;
    void RepaintCell(int ACol, int ARow);
    void RepaintFixedColMerges();
    void RepaintFixedRowMerges();
    // Makes the base cell of the current cell current.
    void SnapToBaseCell();

    // --- clearing -------------------------------------------------------------------
    // Detach the properties (which are freed, the slot being their owner)
    // and empty the texts through SetCellEx.
    void ResetColumn(int ACol);
    void ResetRow(int ARow);
    void ResetCell(int ACol, int ARow);
    void FreeCellPropertiesRange(int FromCol, int FromRow, int ToCol, int ToRow);
    void FreeCellProperties(int ACol, int ARow);
    void FreeAllCellProperties();

    // --- painting -------------------------------------------------------------------
    // A cell with its content on any canvas (printing, drag images).
    void PaintCell(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect, TGridDrawState AState);
    // Background, selection look and lines only, into the given rectangle.
    void PaintCellExt(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect, TGridDrawState AState);
    // True with the cell itself when it paints by itself, false with the
    // base cell that paints it.
    bool ResolvePaintCell(int ACol, int ARow, int &BaseCol, int &BaseRow) const;

    // --- extension points -----------------------------------------------------------
    virtual bool IsFixed(int ACol, int ARow) { return false; }
    virtual int RowNodeIndent(int ARow) { return 0; }
    virtual bool HasNodes() { return false; }
    virtual bool UsesCellBorders() { return false; }
    virtual bool UsesVCLStyles() { return false; }
    // The column to make current for a stored column. One const virtual
    // each way, so that a descendant's override is reached from every
    // caller; the grid itself converts through realOf and displOf, which
    // call them.
    virtual int DisplColIndex(int ACol) const { return ACol; }
    // The stored column a shown column shows (hidden columns counted).
    virtual int RealColIndex(int ACol) const { return ACol; }
    TRealCol realOf(TDisplCol ACol) const { return TRealCol(RealColIndex(ACol.v)); }
    TDisplCol displOf(TRealCol ACol) const { return TDisplCol(DisplColIndex(ACol.v)); }
    // Every column the store holds for this grid (hidden ones included).
    virtual int TotalColCount() const { return ColCount(); }

protected:
    virtual void RenderCell(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect,
                            TGridDrawState AState);
    virtual void AfterLastRowChange() {}
    virtual void DoGetDisplText(int ACol, int ARow, QString &Value) const;
    virtual void DoGetDisplWideText(int ACol, int ARow, QString &Value) const;
    // The first look of a cell's properties.
    virtual void GetCellVisuals(int ACol, int ARow, platform::TFont &AFont, platform::TBrush &ABrush,
                                platform::TColor &AColorTo, platform::TColor &AMirrorColor,
                                platform::TColor &AMirrorColorTo, TAlignment &HA, TVAlignment &VA, bool &WW,
                                TCellGradientDirection &GD);
    virtual void CellTextChanged(int ACol, int ARow) {}
    // The painter's look of a cell. The painter presets every output (the
    // grid's font, its colour or fixed colour, no gradient, left and top,
    // the grid's word wrap); here nothing changes.
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState &AState, bool Print, bool Select, bool Remap,
                                     platform::TBrush &ABrush, platform::TColor &AColorTo,
                                     platform::TColor &AMirrorColor, platform::TColor &AMirrorColorTo,
                                     platform::TFont &AFont, TAlignment &HA, TVAlignment &VA, bool &WW,
                                     TCellGradientDirection &GD)
    {
    }

    void PaintGrid() override;
    void DrawGridCell(int ACol, int ARow, const platform::TRect &ARect, TGridDrawState AState) override;
    bool CanSelectCell(int ACol, int ARow) override;
    void GridTopLeftChanged() override;
    void GridKeyDown(std::uint16_t &Key, platform::TShiftState Shift) override;
    bool GridWheelDown(platform::TShiftState Shift, QPoint MousePos) override;
    bool GridWheelUp(platform::TShiftState Shift, QPoint MousePos) override;

    void PaintCellCore(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect, TGridDrawState AState,
                       bool DoContent);

    // Fields the string grid reads and writes directly.
    int FNormalRowCount = 0; // display hooks apply to rows below it
    bool FWordWrap = true;
    bool FShowSel = true;
    bool FHasCellProps = false;
    bool FActiveRowShow = false;
    bool FHideLastRow = false; // the last row is a hidden scratch row
    int FHoverRowIdx = -1;

private:
    // What the look hooks give besides the font and the brush, at the
    // neutral start they get it in.
    struct CellLook {
        platform::TColor colorTo = platform::clNone;
        platform::TColor mirror = platform::clNone;
        platform::TColor mirrorTo = platform::clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = true;
        TCellGradientDirection gd = GradientVertical;
    };

    // The slots hold properties only: descendants go through the typed
    // access above.
    using TCellGrid::gridObjectSlot;
    using TCellGrid::putGridObjectSlot;
    using TCellGrid::takeGridObjectSlot;

    bool inside(int ACol, int ARow) const;
    TCellProperties *props(int ACol, int ARow) const { return GetGridObject(ACol, ARow); }
    // The base cell's properties of a cell in a merged area, or none.
    const TCellProperties *areaBase(int ACol, int ARow, TGridCoord &base) const;
    // Dissolves the area of the base cell; false when there is none.
    bool splitArea(TGridCoord base);
    void repaintArea(const TGridRect &area);
    // The shown columns of the stored columns First to Last; false when
    // none of them is shown.
    bool shownColumns(TRealCol First, TRealCol Last, TDisplCol &FirstShown, TDisplCol &LastShown) const;
    // The stored column a shown column shows; a negative column as it is.
    TRealCol storedColumn(TDisplCol ACol) const { return ACol.v < 0 ? TRealCol(ACol.v) : realOf(ACol); }
    // A merged area's rectangle over its shown columns, from its stored
    // base cell and span; false when no column of it is shown.
    bool shownAreaRect(TGridCoord base, TGridCoord span, platform::TRect &area) const;
    bool paintsAsFocused() const;
    // The steps of a cell's painting, in the order PaintCellCore takes them.
    // True when the cell is part of a merged area that its base cell paints.
    bool paintedThroughBaseCell(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect,
                                TGridDrawState AState);
    // The saved canvas state when the clip had to change.
    std::optional<int> clipUnderFixedCells(platform::TCanvas &ACanvas, int ACol, int ARow,
                                           const platform::TRect &ARect);
    // The pen, font and brush at the grid's look, then the look hooks'.
    CellLook startCellLook(platform::TCanvas &ACanvas, int ACol, int ARow, TGridDrawState &AState, bool fixed);
    // The row under the mouse and the current row over the hooks' look.
    void applyRowLooks(platform::TBrush &brush, CellLook &look, int ACol, int ARow, bool fixed, bool selected,
                       bool DoContent);
    // The selection's face, a gradient or a plain fill.
    void paintCellBackground(platform::TCanvas &ACanvas, int ACol, const platform::TRect &ARect, const CellLook &look,
                             bool fixed, bool selected);
    void paintSelectionFace(platform::TCanvas &ACanvas, int ACol, const platform::TRect &ARect);
    void paintCellLines(platform::TCanvas &ACanvas, int ACol, const platform::TRect &ARect, bool fixed);
    // Inside the lines.
    platform::TRect cellContentRect(const platform::TRect &ARect, bool fixed) const;
    void storeInvalidating(platform::TColor &field, platform::TColor value);

    bool m_defaultDrawing = false;
    int m_gridLineWidth = 1;
    platform::TColor m_gridLineColor = 0xC0C0C0;
    platform::TColor m_gridFixedLineColor = 0x808080;
    int m_paintID = 1;
    platform::TColor m_activeRowColor = platform::clInfoBk;
    platform::TColor m_activeRowColorTo = platform::clNone;
    platform::TColor m_activeRowMirrorColor = platform::clNone;
    platform::TColor m_activeRowMirrorColorTo = platform::clNone;
    TGridSelectionStyle m_selectionStyle = ssDefault;
    bool m_hoverRow = false;
    THoverRowCells m_hoverRowCells{hcNormal, hcSelected};
    platform::TColor m_hoverRowColor = platform::clInfoBk;
    platform::TColor m_hoverRowColorTo = platform::clNone;
    int m_mergeCount = 0;
    int m_mergedAreas = 0;
    QPointer<TExGridUndoRedo> m_undoRedo;
    bool m_destroying = false;
    std::unique_ptr<TCellProperties> m_scratch;
};

} // namespace controls
