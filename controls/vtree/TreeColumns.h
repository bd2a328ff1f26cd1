#pragma once
// The header's columns as data: caption, hint, width with its limits, display
// position and options of each column, and the collection that keeps the
// display order and the left edges. Painting and mouse handling sit on these
// in the widget; nothing here needs a window.
#include "controls/vtree/EnumSet.h"
#include "controls/vtree/LazyNode.h"
#include "controls/vtree/TreeEvents.h"
#include "controls/vtree/TreeTypes.h"
#include "platform/TypedIndex.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace platform {
class TCanvas;
}

namespace vtree {

class TLTHeader;
class TLazyTreeColumns;
class TBaseLazyTreeWidget;

enum class TLTColumnOption : std::uint8_t {
    coAllowClick,
    coDraggable,
    coEnabled,
    coParentBidiMode,
    coParentColor,
    coResizable,
    coShowDropMark,
    coVisible,
    coAutoSpring,
    coFixed,
    coSmartResize,
    coAllowFocus,
    coDisableAnimatedResize,
    coWrapCaption,
    coUseCaptionAlignment,
    coEditable,
};
using TLTColumnOptions = TEnumSet<TLTColumnOption, std::uint16_t>;
inline constexpr TLTColumnOptions DefaultColumnOptions{
    TLTColumnOption::coAllowClick,     TLTColumnOption::coDraggable,   TLTColumnOption::coEnabled,
    TLTColumnOption::coParentBidiMode, TLTColumnOption::coParentColor, TLTColumnOption::coResizable,
    TLTColumnOption::coShowDropMark,   TLTColumnOption::coVisible,     TLTColumnOption::coAllowFocus,
    TLTColumnOption::coEditable};

enum class TLazyTreeColumnStyle : std::uint8_t { vsText, vsOwnerDraw };
enum class TLTHeaderColumnLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TBiDiMode : std::uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
using TColumnPosition = std::uint32_t;
// Inside the collection a column's Index (its place among the items, kept
// for its life) and its Position (its place as shown) are types of their
// own, so that one handed where the other is taken does not compile. The
// public operations take TColumnIndex and TColumnPosition as they are
// published and convert at their entry; indexAt and positionOf convert
// between the two kinds.
struct TColIndexKind;
struct TColPositionKind;
using TColIndex = platform::TTypedIndex<TColIndexKind, TColumnIndex>;
using TColPosition = platform::TTypedIndex<TColPositionKind, TColumnPosition>;

// How an item joins or leaves its collection, as the collection is told.
enum class TCollectionNotification : std::uint8_t { cnAdded, cnExtracting, cnDeleting };

// A column of the header. A descendant tree may use a class of its own
// (TreeColumnClass), which every new column then is; such a class may
// override the virtual operations, and the tree and the header read and
// write through them.
class TLazyTreeColumn {
public:
    explicit TLazyTreeColumn(TLazyTreeColumns &Owner);
    // A column deleted by whoever holds it leaves its collection as
    // Delete takes it out.
    virtual ~TLazyTreeColumn();
    TLazyTreeColumn(const TLazyTreeColumn &) = delete;
    TLazyTreeColumn &operator=(const TLazyTreeColumn &) = delete;

    TLazyTreeColumns &Owner() { return *FOwner; }
    const TLazyTreeColumns &Owner() const { return *FOwner; }
    TColumnIndex Index() const;

    // The caption. Whatever shows it (the header, its menu, the exports)
    // reads it here; a stream keeps the caption stored.
    virtual QString Text() const { return FText; }
    virtual void SetText(const QString &Value);
    QString Hint() const { return FHint; }
    void SetHint(const QString &Value) { FHint = Value; }
    // The caption in design lists: itself while every character fits Latin-1.
    virtual QString GetDisplayName() const;
    // The column's place in the header strip, not scrolled: its left edge
    // and width, the header's height.
    virtual QRect GetRect() const;

    int Width() const { return FWidth; }
    void SetWidth(int Value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value);
    int LastWidth() const { return FLastWidth; }
    void RestoreLastWidth();
    // Left edge in header coordinates: the widths of the visible columns before it.
    int UnscrolledLeft() const { return FLeft; }
    // Left edge where the column shows: a visible fixed column stands still,
    // any other moves with the tree's horizontal scrolling.
    int Left() const;

    TColumnPosition Position() const { return FPosition.v; }
    void SetPosition(TColumnPosition Value);
    TLTColumnOptions Options() const { return FOptions; }
    void SetOptions(TLTColumnOptions Value);

    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TLazyTreeColumnStyle Style() const { return FStyle; }
    void SetStyle(TLazyTreeColumnStyle Value);
    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex Value);
    TLTHeaderColumnLayout Layout() const { return FLayout; }
    void SetLayout(TLTHeaderColumnLayout Value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value);
    // Whether the column's text reads right to left: any mode but left to right.
    bool UseRightToLeftReading() const { return FBiDiMode != TBiDiMode::bdLeftToRight; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // The caption's own alignment only with coUseCaptionAlignment, else Alignment.
    TAlignment CaptionAlignment() const;
    void SetCaptionAlignment(TAlignment Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The caption as last prepared for painting (wrapped with
    // coWrapCaption); empty again when the caption changes.
    const QString &CaptionText() const { return FCaptionText; }
    // The tree's reading direction or colour changed: a column with
    // coParentBidiMode or coParentColor takes it over.
    void ParentBiDiModeChanged();
    void ParentColorChanged();
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t Value) { FTag = Value; }
    TSortDirection DefaultSortDirection() const { return FDefaultSortDirection; }
    void SetDefaultSortDirection(TSortDirection Value) { FDefaultSortDirection = Value; }
    bool CheckBox() const { return FCheckBox; }
    void SetCheckBox(bool Value);
    TCheckType CheckType() const { return FCheckType; }
    void SetCheckType(TCheckType Value);
    TCheckState CheckState() const { return FCheckState; }
    void SetCheckState(TCheckState Value);
    bool BonusPixel() const { return FBonusPixel; }

    virtual void Assign(const TLazyTreeColumn &Source);
    virtual bool Equals(const TLazyTreeColumn &Other) const;

private:
    friend class TLazyTreeColumns;
    friend class TLTHeader;
    // Painting keeps the caption it prepared.
    friend class TBaseLazyTreeWidget;
    void storeCaptionText(const QString &Value) { FCaptionText = Value; }
    void changed();
    // Stores a changed value and tells the collection.
    template <class T>
    void store(T &Field, const T &Value)
    {
        if (Field != Value) {
            Field = Value;
            changed();
        }
    }
    bool isVisibleFixed() const;
    void repaintTree();

    TLazyTreeColumns *FOwner;
    QString FText;
    QString FHint;
    QString FCaptionText;
    int FLeft = 0;
    int FWidth = 50;
    int FMinWidth = 10;
    int FMaxWidth = 10000;
    int FLastWidth = 50;
    TColPosition FPosition;
    TLazyTreeColumnStyle FStyle = TLazyTreeColumnStyle::vsText;
    TImageIndex FImageIndex = -1;
    TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
    TLTHeaderColumnLayout FLayout = TLTHeaderColumnLayout::blGlyphLeft;
    int FMargin = 4;
    int FSpacing = 3;
    TLTColumnOptions FOptions = DefaultColumnOptions;
    std::intptr_t FTag = 0;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TAlignment FCaptionAlignment = TAlignment::taLeftJustify;
    TColor FColor;
    bool FBonusPixel = false;
    // The fraction of a pixel the spring adjustments still owe the column.
    float FSpringRest = 0;
    bool FCheckBox = false;
    TCheckType FCheckType = TCheckType::ctCheckBox;
    TCheckState FCheckState = TCheckState::csUncheckedNormal;
    TSortDirection FDefaultSortDirection = TSortDirection::sdAscending;
};

// The header's columns. A descendant header may make a collection of its
// own class (ColumnsClass), which may override the virtual operations: the
// tree's window clicks, paints and looks columns up through them.
class TLazyTreeColumns {
public:
    explicit TLazyTreeColumns(TLTHeader &Header);
    virtual ~TLazyTreeColumns();
    TLazyTreeColumns(const TLazyTreeColumns &) = delete;
    TLazyTreeColumns &operator=(const TLazyTreeColumns &) = delete;

    TLTHeader &Header() { return *FHeader; }
    const TLTHeader &Header() const { return *FHeader; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TLazyTreeColumn &operator[](TColumnIndex Index) { return *FItems.at(static_cast<std::size_t>(Index)); }
    const TLazyTreeColumn &operator[](TColumnIndex Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
    // Items: a write takes over the given column's settings.
    TLazyTreeColumn &GetItem(TColumnIndex Index) { return (*this)[Index]; }
    const TLazyTreeColumn &GetItem(TColumnIndex Index) const { return (*this)[Index]; }
    void SetItem(TColumnIndex Index, const TLazyTreeColumn &Value) { (*this)[Index].Assign(Value); }
    bool IsValidColumn(TColumnIndex Column) const { return Column >= 0 && Column < Count(); }

    // As many columns as Source has, each taking over its column's
    // settings, in Source's display order.
    virtual void Assign(const TLazyTreeColumns &Source);
    // A new column of the tree's column class (TLazyTreeColumn without a tree).
    virtual TLazyTreeColumn &Add();
    void Delete(TColumnIndex Index);
    virtual void Clear();
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    // After the tree loaded: the display order from the positions the
    // columns were given meanwhile (a position given twice or out of range
    // goes to the first free place, in index order).
    void RebuildPositionArray();

    // The click step of the header (P in client coordinates, the header
    // above y 0): the window builds the hit, toggles a check box, sorts,
    // shows the column menu and raises OnHeaderClick or OnHeaderDblClick.
    virtual void ProcessHeaderClick(QPoint P, TMouseButton Button, bool DblClick, bool Force);
    // Paints the part R of the header strip with the scrolling columns
    // moved by HOffset: the fixed and the scrolling columns each through
    // the other PaintHeader.
    virtual void PaintHeader(platform::TCanvas &Canvas, QRect R, int HOffset);
    // Paints the columns that header x R covers (the columns lying
    // RTLOffset further right than their left edges) so that R's top-left
    // lands at Target, on the header's background; also one column into a
    // drag's picture.
    virtual void PaintHeader(platform::TCanvas &TargetCanvas, QRect R, QPoint Target, int RTLOffset);

    int DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(int Value) { FDefaultWidth = Value; }
    // The index of every position, in position order.
    std::vector<TColumnIndex> PositionToIndex() const;
    // The column shown at a position (NoColumn beyond the last), and the
    // position of a column.
    TColIndex indexAt(TColPosition Position) const;
    TColPosition positionOf(TColIndex Index) const { return item(Index).FPosition; }

    // The column at a point of the header strip (y from 0 at its top; a
    // point below the tree finds none), the scrolling columns scrolled when
    // Relative; InvalidColumn for none.
    virtual TColumnIndex ColumnFromPosition(QPoint P, bool Relative = true) const;
    // The column at a display position; NoColumn beyond the last.
    virtual TColumnIndex ColumnFromPosition(TColumnPosition PositionIndex) const;
    TColumnIndex GetFirstColumn() const;
    TColumnIndex GetNextColumn(TColumnIndex Column) const;
    TColumnIndex GetPreviousColumn(TColumnIndex Column) const;
    TColumnIndex GetFirstVisibleColumn(bool ConsiderAllowFocus = false) const;
    TColumnIndex GetLastVisibleColumn(bool ConsiderAllowFocus = false) const;
    TColumnIndex GetNextVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus = false) const;
    TColumnIndex GetPreviousVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus = false) const;
    std::vector<TLazyTreeColumn *> GetVisibleColumns();
    std::vector<const TLazyTreeColumn *> GetVisibleColumns() const;
    // Inline: every hit test of the mouse over the header asks for it.
    int GetVisibleFixedWidth() const { return clampToInt(visibleFixedWidth()); }
    // The horizontal scroll step: the visible scrolling columns' average
    // width, rounded; Indent (the tree's) when there is none.
    int GetScrollWidth(int Indent) const;
    int TotalWidth() const;
    bool Equals(const TLazyTreeColumns &Other) const;
    // The first visible column in position order whose right edge
    // (Left + Width) lies beyond X, its left and right edge; InvalidColumn
    // past the last. Hit tests ask this on every mouse move.
    TColumnIndex VisibleColumnEndingAfter(int X, int &Left, int &Right) const;

    // The columns the mouse hovers, pressed, clicked last and whose
    // splitter it drags.
    TColumnIndex HoverIndex() const { return FHoverIndex; }
    TColumnIndex DownIndex() const { return FDownIndex; }
    TColumnIndex ClickIndex() const { return FClickIndex; }
    TColumnIndex TrackIndex() const { return FTrackIndex; }
    // The press began on the pressed column's check box.
    bool CheckBoxHit() const { return FCheckBoxHit; }

    // The column part of the header stream.
    void SaveToStream(QByteArray &Out) const;

    // Whether a splitter at P resizes Column: a visible resizable column,
    // unless OnCanSplitterResizeColumn says otherwise.
    bool CanResizeAtSplitter(QPoint P, TColumnIndex Column);
    virtual bool QueryCanSplitterResizeColumn(QPoint P, TColumnIndex Column, bool Allowed);

protected:
    // A column joins, leaves or goes: a leaving one is no longer the
    // tree's focused column.
    virtual void Notify(TLazyTreeColumn &Item, TCollectionNotification Action);
    // A column changed (nil: any number of them): positions, left edges,
    // the main column, the auto-size column.
    virtual void Update(TLazyTreeColumn *Item);

    // The width of the visible columns when the range last followed them.
    std::int64_t m_laidOutWidth = -1;
    // Indexes the mouse handling remembers; a removal keeps them pointing
    // at the same columns.
    TColumnIndex FHoverIndex = NoColumn;
    TColumnIndex FDownIndex = NoColumn;
    TColumnIndex FTrackIndex = NoColumn;
    TColumnIndex FClickIndex = NoColumn;
    bool FCheckBoxHit = false;

private:
    friend class TLazyTreeColumn;
    friend class TLTHeader;
    // The header's mouse handling keeps the indexes above.
    friend class TBaseLazyTreeWidget;
    // The column's destructor runs: it leaves the collection.
    void Remove(TLazyTreeColumn &Column);
    // Whether the scroll range was asked to follow the edges (it is when
    // they moved).
    bool RecomputeColumnLefts(bool Force);
    void ResizePositionArray();
    void ShiftColumnPosition(TLazyTreeColumn &Column, TColPosition NewPosition);
    void DropFromPositionArray(TColIndex Index);
    // The display order of the indexes, or its reverse: only the positions
    // change, no column's options.
    void ResetDisplayOrder(bool RightToLeft);
    void FitAutoSizeColumn(bool Force);
    // The range is left alone when it has followed the change already.
    void notifyTree(bool RangeFollowed = false);
    // The scroll range follows the columns, without a repaint.
    void updateScrollRange();
    TColIndex visibleFrom(TColIndex Column, bool Forward, bool ConsiderAllowFocus) const;
    TLazyTreeColumn &item(TColIndex Index) { return *FItems.at(static_cast<std::size_t>(Index.v)); }
    const TLazyTreeColumn &item(TColIndex Index) const { return *FItems.at(static_cast<std::size_t>(Index.v)); }
    bool isValid(TColIndex Index) const { return IsValidColumn(Index.v); }
    std::int64_t visibleFixedWidth() const
    {
        if (!m_geometry.valid)
            buildGeometry();
        return m_geometry.fixedWidth;
    }
    // Widths come from streams too: sums are taken wide and given back in range.
    static int clampToInt(std::int64_t value)
    {
        return static_cast<int>(
            std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // Any change of a width, an option, the order or the lefts.
    void geometryChanged() { m_geometry.valid = false; }
    void buildGeometry() const;

    // The visible columns in position order with their edges, built on the
    // first hit test after a change.
    struct VisibleEdges {
        bool valid = false;
        bool ascending = true; // right edges never fall: the first beyond X is found by a binary search
        std::int64_t fixedWidth = 0;
        std::vector<int> lefts;
        std::vector<int> rights;
        std::vector<TColIndex> indexes;
    };
    mutable VisibleEdges m_geometry;

    TLTHeader *FHeader;
    std::vector<std::unique_ptr<TLazyTreeColumn>> FItems;
    // The index shown at each position.
    std::vector<TColIndex> FPositionToIndex;
    int FDefaultWidth = 50;
    int FUpdateCount = 0;
    bool FClearing = false;
    // Positions given while the tree loads wait for RebuildPositionArray.
    bool FNeedPositionsFix = false;
};

} // namespace vtree
