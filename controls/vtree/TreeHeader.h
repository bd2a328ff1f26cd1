#pragma once
// The tree's column header as data: its columns, height and limits, options,
// main, sort and auto-size column, the distribution of width changes over a
// range of columns, and the header stream. The widget paints it and feeds it
// the client size; a header without a tree works too.
#include "controls/vtree/TreeColumns.h"

#include <QIODevice>

class QEvent;

#include <functional>
#include <memory>

namespace vtree {

class TBaseLazyTree;
class TLTDragImage;

// Makes the column collection of a header.
using TLazyTreeColumnsClass = std::function<std::unique_ptr<TLazyTreeColumns>(TLTHeader &Header)>;

enum class TLTHeaderOption : std::uint8_t {
    hoAutoResize,
    hoColumnResize,
    hoDblClickResize,
    hoDrag,
    hoHotTrack,
    hoOwnerDraw,
    hoRestrictDrag,
    hoShowHint,
    hoShowImages,
    hoShowSortGlyphs,
    hoVisible,
    hoAutoSpring,
    hoFullRepaintOnResize,
    hoDisableAnimatedResize,
    hoHeightResize,
    hoHeightDblClickResize,
    hoHeaderClickAutoSort,
    hoAutoColumnPopupMenu,
};
using TLTHeaderOptions = TEnumSet<TLTHeaderOption, std::uint32_t>;
inline constexpr TLTHeaderOptions DefaultHeaderOptions{TLTHeaderOption::hoColumnResize, TLTHeaderOption::hoDrag,
                                                       TLTHeaderOption::hoShowSortGlyphs};

enum class TLTHeaderStyle : std::uint8_t { hsThickButtons, hsFlatButtons, hsPlates };

enum class THeaderState : std::uint8_t {
    hsAutoSizing,
    hsDragging,
    hsDragPending,
    hsLoading,
    hsColumnWidthTracking,
    hsColumnWidthTrackPending,
    hsHeightTracking,
    hsHeightTrackPending,
    hsResizing,
    hsScaling,
    hsNeedScaling,
};
using THeaderStates = TEnumSet<THeaderState, std::uint16_t>;

// Percentages (0 to 100, 0 for no limit) of the tree's height for the header
// and of the client width for the fixed columns.
using TLTConstraintPercent = int;
struct TLTFixedAreaConstraints {
    TLTConstraintPercent MaxHeightPercent = 0;
    TLTConstraintPercent MaxWidthPercent = 0;
    TLTConstraintPercent MinHeightPercent = 0;
    TLTConstraintPercent MinWidthPercent = 0;
};

// The header font as the stream carries it.
struct THeaderFont {
    TColor Color = 0;
    int Height = -11;
    QString Name = QStringLiteral("Tahoma");
    int Pitch = 0;
    int Style = 0;
    bool operator==(const THeaderFont &) const = default;
};

class TLTHeader {
public:
    explicit TLTHeader(TBaseLazyTree *Tree = nullptr);
    virtual ~TLTHeader() = default;
    TLTHeader(const TLTHeader &) = delete;
    TLTHeader &operator=(const TLTHeader &) = delete;

    // The header's own events, raised with the header as sender. A tree made
    // with a header of its own class changes a default by overriding one;
    // each Query answers what the handler left.
    virtual void NotifyAfterAutoFitColumn(TColumnIndex Column);
    virtual void NotifyAfterColumnWidthTracking(TColumnIndex Column);
    virtual void NotifyAfterHeaderHeightTracking();
    virtual bool QueryBeforeAutoFitColumn(TColumnIndex Column, TSmartAutoFitType &SmartAutoFitType);
    virtual void NotifyBeforeColumnWidthTracking(TColumnIndex Column, TShiftState Shift);
    virtual void NotifyBeforeHeaderHeightTracking(TShiftState Shift);
    virtual bool QueryCanSplitterResizeHeader(QPoint P, bool Allowed);
    virtual bool QueryColumnWidthDblClickResize(TColumnIndex Column, TShiftState Shift, QPoint P);
    virtual bool QueryColumnWidthTracking(TColumnIndex Column, TShiftState Shift, QPoint &TrackPoint, QPoint P);
    // The application's menu for a column of the header (OnGetPopupMenu
    // without a node); nil by default.
    virtual QMenu *QueryHeaderPopupMenu(TColumnIndex Column, QPoint P);
    virtual bool QueryHeaderHeightTracking(QPoint &P, TShiftState Shift);
    virtual bool QueryHeaderHeightDblClickResize(QPoint &P, TShiftState Shift);
    // Stores a sort column brought into range; a change sorts the tree when
    // sorting follows the header.
    virtual void ApplySortColumn(TColumnIndex Value);
    // The class of the header's column collection; a descendant header
    // returns its own.
    virtual TLazyTreeColumnsClass ColumnsClass() const;
    // The header scaled with its tree by M / D: its height, its font unless
    // it is the tree's (ParentFont), and every column's width.
    virtual void ScaleHeader(int M, int D);
    // Takes over another header's settings, columns included, then lays the
    // header out again.
    virtual void Assign(const TLTHeader &Source);
    // Whether the header's stream carries its columns. A header whose
    // columns its own class makes answers false: its stream then holds no
    // columns, and reading one keeps the columns it has.
    virtual bool CanStoreColumns() const { return true; }
    // P in client coordinates (the header spans y -Height .. 0): the column
    // whose right edge (left edge, right to left) P is near enough to
    // resize becomes the tracked one.
    virtual bool FindSplitterColumn(QPoint P);
    // The header's input, as the tree's window hands it on: the strip's
    // mouse as non-client events (header-relative points), the rows' mouse
    // while it is the header's (client points), and the tree's Escape and
    // focus loss. True when the header took the event.
    virtual bool HandleHeaderMessage(QEvent *Message);
    // The tree's window lays its header strip out again.
    virtual void RefreshTreeFrame();
    // Fits the columns at display positions RangeStartCol .. RangeEndCol
    // (-1: first and last) to their widest content.
    virtual void AutoFitColumns(bool Animated = true,
                                TSmartAutoFitType SmartAutoFitType = TSmartAutoFitType::smaUseColumnOption,
                                TColumnIndex RangeStartCol = NoColumn, TColumnIndex RangeEndCol = NoColumn);
    // P (client coordinates) inside the header.
    virtual bool InHeader(QPoint P) const;
    // P within two pixels of the header's lower edge, the header shown.
    virtual bool InHeaderSplitterArea(QPoint P) const;
    virtual void SaveToStream(QIODevice &Stream) const;
    // Reads and checks the whole header before anything changes; a damaged
    // stream raises the tree's stream error and leaves the header as it was.
    virtual void LoadFromStream(QIODevice &Stream);

    TBaseLazyTree *Treeview() { return FTree; }
    const TBaseLazyTree *Treeview() const { return FTree; }
    // The collection, made on first use through ColumnsClass, so that a
    // descendant header's class is the one asked.
    TLazyTreeColumns &Columns() { return columns(); }
    const TLazyTreeColumns &Columns() const { return columns(); }
    bool UseColumns() const { return columns().Count() > 0; }
    THeaderStates States() const { return FStates; }
    // The picture a column drag shows (nil without a window).
    TLTDragImage *DragImage() const;
    bool AllowFocus(TColumnIndex Column) const
    {
        return columns().IsValidColumn(Column) && columns()[Column].Options().contains(TLTColumnOption::coAllowFocus);
    }

    // Width and height of the tree's client area, which the widget sets.
    int ClientWidth() const { return m_clientWidth; }
    void SetClientWidth(int Value) { m_clientWidth = Value; }
    int ClientHeight() const { return m_clientHeight; }
    void SetClientHeight(int Value) { m_clientHeight = Value; }

    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int Value);
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int Value);
    int DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int Value);
    TLTHeaderOptions Options() const { return FOptions; }
    void SetOptions(TLTHeaderOptions Value);
    TLTHeaderStyle Style() const { return FStyle; }
    void SetStyle(TLTHeaderStyle Value);
    TColor Background() const { return FBackground; }
    void SetBackground(TColor Value);
    // True takes the tree's font over, now and whenever it changes.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    // The header's own font, whoever sets it: ParentFont goes off, and a
    // changed font makes the header tall enough for its text (with
    // toAutoChangeScale) and repaints it.
    const THeaderFont &Font() const { return FFont; }
    void SetFont(const THeaderFont &Value);
    // The tree's font changed: a header with ParentFont takes it.
    void ParentFontChanged(const THeaderFont &TreeFont);
    const TLTFixedAreaConstraints &FixedAreaConstraints() const { return m_constraints; }
    // Copies all four percentages as they stand and lays the header out once.
    void SetFixedAreaConstraints(const TLTFixedAreaConstraints &Value);
    // One percentage at a time: a maximum below its minimum lowers the
    // minimum, a minimum above its maximum raises the maximum; 0 is no
    // limit and moves nothing.
    void SetMaxHeightPercent(TLTConstraintPercent Value);
    void SetMaxWidthPercent(TLTConstraintPercent Value);
    void SetMinHeightPercent(TLTConstraintPercent Value);
    void SetMinWidthPercent(TLTConstraintPercent Value);
    int SplitterHitTolerance() const { return fSplitterHitTolerance; }
    void SetSplitterHitTolerance(int Value) { fSplitterHitTolerance = Value; }

    TColumnIndex AutoSizeIndex() const { return FAutoSizeIndex; }
    void SetAutoSizeIndex(TColumnIndex Value);
    TColumnIndex MainColumn() const { return columns().Count() == 0 ? NoColumn : FMainColumn; }
    void SetMainColumn(TColumnIndex Value);
    TColumnIndex SortColumn() const { return FSortColumn; }
    void SetSortColumn(TColumnIndex Value);
    TSortDirection SortDirection() const { return FSortDirection; }
    void SetSortDirection(TSortDirection Value);

    // Spreads ChangeBy pixels over the columns RangeStartCol .. RangeEndCol
    // that have all of Options; gives back the change applied.
    int ResizeColumns(int ChangeBy, TColumnIndex RangeStartCol, TColumnIndex RangeEndCol, TLTColumnOptions Options);
    void RestoreColumns();
    // After loading: main column into range.
    void ClampMainColumn();
    // The header's part when the tree finishes loading: the main column
    // into range, the display order from the positions given meanwhile,
    // the layout (its limits when they waited for a window), the
    // auto-size column fitted.
    void TreeLoaded();
    // Repaints a column's cell (nil: the whole strip), with ExpandToBorder
    // on to the strip's end.
    void Invalidate(const TLazyTreeColumn *Column, bool ExpandToBorder = false);

    // After a size change of the tree: the height's limits and the fixed
    // area's percentages applied again, the window's frame told.
    void RefreshHeaderLayout();
    // Spreads the change of the header's width since the last call over the
    // visible coAutoSpring columns (with hoAutoSpring), fractions carried.
    void ApplySpringColumns();
    // The header's part of a size change of the tree's window (the client
    // size already set): the auto-size column fitted again with
    // hoAutoResize, else the layout refreshed.
    void TreeResized();

private:
    friend class TLazyTreeColumn;
    friend class TLazyTreeColumns;
    // The window's mouse handling keeps its tracking and drag states here.
    friend class TBaseLazyTreeWidget;
    void SetStates(THeaderStates Value) { FStates = Value; }
    void applyFont(const THeaderFont &Value);
    void invalidateColumn(TColumnIndex Column);
    TLazyTreeColumns &columns() const;
    bool treeLoading() const;
    void notifyColumnResize(TColumnIndex Column);
    void sortTreeIfAutomatic();

    TBaseLazyTree *FTree;
    mutable std::unique_ptr<TLazyTreeColumns> FColumns;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    // The width the last spring adjustment saw; -1 before the first.
    int FLastWidth = -1;
    int FHeight = 19;
    int FMinHeight = 10;
    int FMaxHeight = 10000;
    int FDefaultHeight = 19;
    TLTHeaderOptions FOptions = DefaultHeaderOptions;
    TLTHeaderStyle FStyle = TLTHeaderStyle::hsThickButtons;
    TColor FBackground;
    bool FParentFont = false;
    THeaderFont FFont;
    TLTFixedAreaConstraints m_constraints;
    void setConstraintPercent(TLTConstraintPercent TLTFixedAreaConstraints::*Field,
                              TLTConstraintPercent TLTFixedAreaConstraints::*Partner, bool IsMaximum,
                              TLTConstraintPercent Value);
    void constraintsChanged();
    int fSplitterHitTolerance = 8;
    TColumnIndex FAutoSizeIndex = 0;
    TColumnIndex FMainColumn = NoColumn;
    TColumnIndex FSortColumn = NoColumn;
    TSortDirection FSortDirection = TSortDirection::sdAscending;
    THeaderStates FStates;
};

} // namespace vtree
