#pragma once
// The base tree in a window: a scroll area onto a canvas as tall as all
// visible rows, painted through TCanvas into a retained image so that only
// the invalid region is drawn again. The core keeps the nodes; this class
// adds the settings that concern the window, the geometry (display
// rectangles, hit tests, offsets, ranges, scroll bars), painting up to each
// cell's content, the header, hints, the editing frame, drag and drop, the
// clipboard's tree data and accessibility. The string tree and the draw
// tree derive from it, each painting the cells' content its own way.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeHeader.h"
#include "controls/vtree/widget/ButtonImages.h"
#include "controls/vtree/widget/HintWindow.h"
#include "controls/vtree/widget/PaintInfo.h"
#include "controls/vtree/widget/ScrollBarOptions.h"
#include "controls/vtree/widget/TreeAnimation.h"
#include "controls/vtree/widget/TreeColors.h"
#include "controls/vtree/widget/TreeLooks.h"
#include "controls/vtree/widget/TreeMouseTypes.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/ImageList.h"
#include "platform/draw/RetainedImage.h"
#include "platform/print/PagePrinter.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAccessibleInterface;
class QDrag;
class QMenu;
class QTimer;

namespace platform {
class TWindowTheme;
} // namespace platform

namespace vtree {

// What the platform's scaling of a window scales: its place, its size and
// its font.
enum class TScalingFlag : std::uint8_t { sfLeft, sfTop, sfWidth, sfHeight, sfFont, sfDesignSize };
using TScalingFlags = TEnumSet<TScalingFlag, std::uint8_t>;
inline constexpr TScalingFlags DefaultScalingFlags{TScalingFlag::sfLeft, TScalingFlag::sfTop, TScalingFlag::sfWidth,
                                                   TScalingFlag::sfHeight, TScalingFlag::sfFont};

// Offsets applied by ApplyOffsetXY: what to do beside storing them.
enum class TScrollUpdateOption : std::uint8_t {
    suoRepaintHeader,
    suoRepaintScrollBars,
    suoScrollClientArea,
    suoUpdateNCArea
};
using TScrollUpdateOptions = TEnumSet<TScrollUpdateOption, std::uint8_t>;
inline constexpr TScrollUpdateOptions DefaultScrollUpdateFlags{
    TScrollUpdateOption::suoRepaintHeader, TScrollUpdateOption::suoRepaintScrollBars,
    TScrollUpdateOption::suoScrollClientArea, TScrollUpdateOption::suoUpdateNCArea};

// A scroll bar as the tree sets it up: minimum, maximum, page and position
// counted as the platform counts them (the page is part of the range).
struct TTreeScrollInfo {
    bool Visible = false;
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
};

// Left and right swapped, as a right-to-left reading turns them.
TAlignment mirrored(TAlignment Alignment);

// The window keeps its state in parts, one per concern. A part's header is
// included only by the files of its concern, which also make and free the
// part, so that a change to one concern's state rebuilds only its files.
struct TTreeSettings;
struct TTreeMouseState;
struct TTreeScrollState;
struct TTreeKeyState;
struct TTreeBorder;
struct TTreeDataState;
struct TTreeEditState;
struct TTreePaintState;
struct TImageListLinks;
struct TTreeHintState;
struct TTreeAnimationState;
struct THeaderInteraction;
struct TToggleGeometry;
class TLTDragImage;

struct TTreePartDeleter {
    void operator()(TTreeSettings *Part) const;
    void operator()(TTreeMouseState *Part) const;
    void operator()(TTreeScrollState *Part) const;
    void operator()(TTreeKeyState *Part) const;
    void operator()(TTreeBorder *Part) const;
    void operator()(TTreeDataState *Part) const;
    void operator()(TTreeEditState *Part) const;
    void operator()(TTreeHintState *Part) const;
    void operator()(TTreeAnimationState *Part) const;
    void operator()(THeaderInteraction *Part) const;
    void operator()(TTreePaintState *Part) const;
    void operator()(TImageListLinks *Part) const;
};
template <class T>
using TTreePart = std::unique_ptr<T, TTreePartDeleter>;

class TBaseLazyTreeWidget : public QAbstractScrollArea, public virtual TBaseLazyTree {
public:
    // The expand button's square.
    static constexpr int ButtonSize = 9;
    explicit TBaseLazyTreeWidget(QWidget *parent = nullptr);
    ~TBaseLazyTreeWidget() override;
    // Makes the header of a tree; a descendant passes one that makes its own
    // header class.
    using THeaderClass = std::function<std::unique_ptr<TLTHeader>(TBaseLazyTree *Tree)>;

    QString ClassName() const override { return QStringLiteral("TBaseLazyTree"); }

    // ---- Settings ------------------------------------------------------------
    // The alignment of the main column's text without columns. Qt asks a
    // window for no text alignment of its own (the VCL's
    // GetControlsAlignment): what would ask reads this.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    unsigned AnimationDuration() const;
    void SetAnimationDuration(unsigned value);
    unsigned AutoExpandDelay() const;
    void SetAutoExpandDelay(unsigned value);
    unsigned AutoScrollDelay() const;
    void SetAutoScrollDelay(unsigned value);
    // Milliseconds, 1 to 1000.
    TAutoScrollInterval AutoScrollInterval() const;
    void SetAutoScrollInterval(TAutoScrollInterval value);
    const QImage &Background() const;
    void SetBackground(const QImage &value);
    int BackgroundOffsetX() const;
    int BackgroundOffsetY() const;
    // Index 0 is X, 1 is Y.
    void SetBackgroundOffset(int index, int value);
    TBorderStyle BorderStyle() const;
    void SetBorderStyle(TBorderStyle value);
    unsigned BottomSpace() const;
    void SetBottomSpace(unsigned value);
    TLTButtonFillMode ButtonFillMode() const;
    void SetButtonFillMode(TLTButtonFillMode value);
    TLTButtonStyle ButtonStyle() const;
    void SetButtonStyle(TLTButtonStyle value);
    TLTColors &Colors();
    const TLTColors &Colors() const;
    void SetColors(const TLTColors &value);
    TColor Color() const override;
    // A colour of the tree's own ends ParentColor.
    void SetColor(TColor value);
    // The tree's colour is its parent's background, followed as the
    // parent's palette changes.
    bool ParentColor() const;
    void SetParentColor(bool value);
    TLTNodeAttachMode DefaultPasteMode() const;
    void SetDefaultPasteMode(TLTNodeAttachMode value);
    int DragHeight() const;
    void SetDragHeight(int value);
    int DragWidth() const;
    void SetDragWidth(int value);
    TLTDragImageKind DragImageKind() const;
    void SetDragImageKind(TLTDragImageKind value);
    TDragOperations DragOperations() const;
    void SetDragOperations(TDragOperations value);
    TLTDragType DragType() const;
    void SetDragType(TLTDragType value);
    TLTDrawSelectionMode DrawSelectionMode() const;
    void SetDrawSelectionMode(TLTDrawSelectionMode value);
    unsigned EditDelay() const;
    void SetEditDelay(unsigned value);
    QString EmptyListMessage() const;
    void SetEmptyListMessage(const QString &value);
    // The tree buffers its own painting: always true, assignments ignored.
    bool DoubleBuffered() const { return true; }
    void SetDoubleBuffered(bool) {}
    THintAnimationType HintAnimation() const;
    void SetHintAnimation(THintAnimationType value);
    TLTHintMode HintMode() const;
    void SetHintMode(TLTHintMode value);
    TCursor HotCursor() const;
    void SetHotCursor(TCursor value);
    platform::TImageList *Images() const override;
    void SetImages(platform::TImageList *value);
    TLTIncrementalSearch IncrementalSearch() const;
    void SetIncrementalSearch(TLTIncrementalSearch value);
    TLTSearchDirection IncrementalSearchDirection() const;
    void SetIncrementalSearchDirection(TLTSearchDirection value);
    TLTSearchStart IncrementalSearchStart() const;
    void SetIncrementalSearchStart(TLTSearchStart value);
    unsigned IncrementalSearchTimeout() const;
    void SetIncrementalSearchTimeout(unsigned value);
    unsigned Indent() const;
    void SetIndent(unsigned value);
    TLTLineMode LineMode() const;
    void SetLineMode(TLTLineMode value);
    TLTLineStyle LineStyle() const;
    void SetLineStyle(TLTLineStyle value);
    int Margin() const;
    void SetMargin(int value);
    TLTNodeAlignment NodeAlignment() const;
    void SetNodeAlignment(TLTNodeAlignment value);
    TScrollBarOptions &ScrollBarOptions();
    const TScrollBarOptions &ScrollBarOptions() const;
    void SetScrollBarOptions(const TScrollBarOptions &value);
    std::uint8_t SelectionBlendFactor() const;
    void SetSelectionBlendFactor(std::uint8_t value);
    unsigned SelectionCurveRadius() const;
    void SetSelectionCurveRadius(unsigned value);
    platform::TImageList *StateImages() const override;
    // The check images in use: the list of CheckImageKind, or the custom
    // list for ckCustom, chosen when either is set.
    platform::TImageList *CheckImages() const;
    void SetCheckImageKind(TCheckImageKind Value) override;
    // The list of a kind: the shared one; nil for ckCustom.
    virtual platform::TImageList *CheckImagesOfKind(TCheckImageKind Kind) const;
    platform::TImageList *CustomCheckImages() const;
    void SetCustomCheckImages(platform::TImageList *value);
    void SetCheckStateForAll(TCheckState aCheckState, bool pSelectedOnly, bool pExcludeDisabled) override;
    void SetStateImages(platform::TImageList *value);
    int TextMargin() const;
    void SetTextMargin(int value);
    bool WantTabs() const;
    void SetWantTabs(bool value);
    // The font rows are drawn with; a change forgets every measured width.
    const platform::TFont &TreeFont() const;
    // A font of the tree's own ends ParentFont.
    void SetTreeFont(const platform::TFont &value);
    // The tree's font is its parent's, followed as the parent's font
    // changes (Qt hands a parent's font to every child without its own).
    bool ParentFont() const;
    void SetParentFont(bool value);
    // The tree's own menu: shown for a menu request (right click, menu key)
    // that OnGetPopupMenu answers with none, before the request goes on to
    // the parent. A menu deleted first leaves none.
    QMenu *PopupMenu() const;
    void SetPopupMenu(QMenu *value);
    // The tree's place among its parent's child windows in Qt's focus chain
    // (0 the first; -1 without a parent). A place past the last is the last.
    int TabOrder() const;
    void SetTabOrder(int value);
    // Takes over the settings of another tree (not its nodes: as many fresh
    // top-level nodes as it has). A read-only tree takes nothing.
    void Assign(const TBaseLazyTreeWidget &Source);

    // ---- Columns and header --------------------------------------------------
    using TBaseLazyTree::Header;
    bool ColumnsUsed() const override { return FHeader.UseColumns(); }
    bool IsValidColumn(TColumnIndex Column) const override { return FHeader.Columns().IsValidColumn(Column); }
    TColumnIndex MainColumn() const override { return FHeader.MainColumn(); }
    bool ColumnAllowsFocus(TColumnIndex Column) const override { return FHeader.AllowFocus(Column); }
    void InvalidateColumn(TColumnIndex Column) override;
    // Left and right edge of a column in client coordinates (scrolled, and
    // in a right-to-left tree narrower than its window moved against its
    // right edge); the whole client width for NoColumn.
    void GetColumnBounds(TColumnIndex Column, int &Left, int &Right) const;
    // The visible column whose span holds X (absolute tree coordinates, a
    // right-to-left tree's columns moved as GetColumnBounds moves them) with
    // its edges; InvalidColumn when none does.
    TColumnIndex ColumnAndEdgesAt(int X, int &Left, int &Right) const;
    // The header strip: its height when hoVisible is set, else 0. Called
    // after the header's options or height change; sets the top margin.
    int HeaderHeight() const;
    void RecalcHeaderRect() override;
    // Paints the header strip (client x, y = 0 at the strip's top).
    void PaintHeader(platform::TCanvas &Canvas, const QRect &R);
    QImage paintHeaderToImage();

    // ---- Geometry ------------------------------------------------------------
    void SetOffsetX(int value) { ApplyOffsetXY({value, OffsetY()}, DefaultScrollUpdateFlags); }
    void SetOffsetY(int value) { ApplyOffsetXY({OffsetX(), value}, DefaultScrollUpdateFlags); }
    void SetOffsetXY(QPoint value) { ApplyOffsetXY(value, DefaultScrollUpdateFlags); }
    int RangeX() const;
    int RangeY() const;
    int EffectiveOffsetX() const;
    // Client coordinates; empty when the node does not show.
    platform::TRect GetDisplayRect(PLazyNode Node, TColumnIndex Column, bool TextOnly, bool Unclipped = false,
                                   bool ApplyCellContentMargin = false);
    // The room OnBeforeCellPaint (asked with cpmGetContentMargin) leaves
    // around a cell's text: both sides together, or only the top and left or
    // the bottom and right ones; nil Canvas: the tree's.
    virtual QPoint QueryCellContentMargin(PLazyNode Node, TColumnIndex Column, TLTCellContentMarginType MarginType,
                                          platform::TCanvas *Canvas = nullptr);
    void GetHitTestInfoAt(int X, int Y, bool Relative, THitInfo &HitInfo);
    PLazyNode GetNodeAt(int X, int Y, bool Relative, int &NodeTop);
    PLazyNode GetNodeAt(int X, int Y);
    platform::TRect GetTreeRect() const;
    PLazyNode TopNode();
    void SetTopNode(PLazyNode Node);
    PLazyNode BottomNode();
    void SetBottomNode(PLazyNode Node);
    // Scrolls to Value, clamped to the ranges, and raises OnScroll; false
    // when nothing moved. The offset setters come through here.
    virtual bool ApplyOffsetXY(QPoint Value, TScrollUpdateOptions Options, const QRect &ClipRect = {});
    void UpdateHorizontalRange();
    void UpdateVerticalRange() override;
    void UpdateRanges() override;
    void UpdateHorizontalScrollBar(bool DoRepaint);
    void UpdateVerticalScrollBar(bool DoRepaint);
    void UpdateScrollBars(bool DoRepaint) override;
    const TTreeScrollInfo &HorizontalScrollInfo() const;
    const TTreeScrollInfo &VerticalScrollInfo() const;
    bool ScrollIntoView(PLazyNode Node, bool Center, bool Horizontally = false) override;
    // Scrolls horizontally until the column shows whole (or centred); true
    // for every valid column.
    bool ScrollIntoView(TColumnIndex Column, bool Center);
    // A scroll bar's code (SB_LINEUP ... SB_ENDSCROLL) with the thumb's track
    // position; false for an unknown code, which changes nothing.
    enum TScrollCode : int {
        SB_LINEUP,
        SB_LINEDOWN,
        SB_PAGEUP,
        SB_PAGEDOWN,
        SB_THUMBPOSITION,
        SB_THUMBTRACK,
        SB_TOP,
        SB_BOTTOM,
        SB_ENDSCROLL
    };
    bool HandleScroll(Qt::Orientation Bar, int Code, int TrackPos = 0);
    // The window's scroll bars by number, as OnShowScrollBar gets them.
    static constexpr int SB_HORZ = 0;
    static constexpr int SB_VERT = 1;
    // Shows or hides a bar; OnShowScrollBar, when assigned, answers in place
    // of the window whether that worked.
    virtual bool ShowTreeScrollBar(int Bar, bool Show);

    // The scroll bars as the application's style lays them out and draws
    // them, in the tree's own coordinates: the whole bar, its two arrow
    // buttons (left and right for the horizontal one) and the track between.
    struct TScrollBarRects {
        bool Visible = false;
        bool Enabled = false;
        QRect Bar;
        QRect UpButton;
        QRect DownButton;
        QRect Track;
    };
    const TScrollBarRects &ScrollBarRects(Qt::Orientation Bar) const;
    // Finds those rectangles again: after a resize, a move or a show, every
    // update of the bars and every scroll.
    virtual void CalcScrollBarRects();
    // Paints a bar for the paint event its window got; by default the style
    // draws it as Qt's bar does, hot and pressed parts included.
    virtual void PaintHorzScrollBar(QPaintEvent *Event);
    virtual void PaintVertScrollBar(QPaintEvent *Event);
    // Both bars paint again: after keys, the wheel, presses, scroll codes, a
    // resize, a move, a show, the pointer leaving, and with each new set of
    // rectangles.
    virtual void RepaintScrollBarWindows();
    // Draws the node's row at once (nothing for nil or the hidden root).
    void RepaintNode(PLazyNode Node);
    int MeasureVisibleExtent();
    // The invalidated rectangle, all -1 when nothing was invalidated.
    platform::TRect InvalidateNodeRect(PLazyNode Node);
    void InvalidateNode(PLazyNode Node) override;
    void InvalidateShownSelection() override;
    void InvalidateChildren(PLazyNode Node, bool Recursive);
    void InvalidateToBottom(PLazyNode Node) override;
    void Invalidate() override;
    // Switches the window's painting off while an update bracket is open on
    // a shown tree, and on again when it closes.
    void SuspendWindowRedraw(bool Suspend) override;
    int ClientWidth() const;
    int ClientHeight() const;

    // ---- Window --------------------------------------------------------------
    bool HandleAllocated() const override { return true; }
    bool Focused() const override { return hasFocus(); }
    // Selections and focus marks look focused: the tree has the focus, or it
    // is a popup's list, which never takes it.
    bool PaintsFocused() const { return Focused() || toOption(TLTPaintOption::toPopupMode); }
    bool IsTreeEnabled() const override { return isEnabled(); }
    platform::TCanvas *TreeCanvas() override { return m_canvas; }
    QSize sizeHint() const override { return {200, 100}; }
    // The platform's scaling of the window by M / D (another resolution, a
    // zoom): with toAutoChangeScale and sfHeight the header, the default
    // node height and the indent scale; then the window's place and size
    // and its font, as the scaling flags allow.
    virtual void ChangeScale(int M, int D);
    TScalingFlags ScalingFlags() const;
    void SetScalingFlags(TScalingFlags value);

    // Bracket a descendant's drawing of text: while the canvas's font is
    // hooked, a change of it (an OnPaintText handler's) sets FontChanged,
    // and the handler the font had before still hears of it. Hooking a
    // hooked font again changes nothing; unhooking gives the font its
    // handler back.
    void HookCanvasFont(platform::TCanvas &Canvas);
    void UnhookCanvasFont(platform::TCanvas &Canvas);
    void CanvasFontChanged();
    bool FontChanged() const;
    void SetFontChanged(bool Value);
    // The whole client area painted on an offscreen image.
    QImage paintToImage();
    // The whole tree on white, page by page (nothing without a printer).
    void Print(platform::TPagePrinter *Printer);

protected:
    // A descendant passes the class of its options object, of its header, or both.
    TBaseLazyTreeWidget(QWidget *parent, const THeaderClass &TreeHeaderClass);
    TBaseLazyTreeWidget(QWidget *parent, const OptionsFactory &TreeOptionsClass);
    TBaseLazyTreeWidget(QWidget *parent, const OptionsFactory &TreeOptionsClass, const THeaderClass &TreeHeaderClass);
    // The settings' shared reaction: a repaint, unless the tree is loading.
    void repaintUnlessLoading();
    // The button or line pictures built anew for a changed look, and the
    // tree drawn again; while loading, Loaded builds them.
    void rebuildButtonLooks(bool NeedButtons, bool NeedLines);
    int checkImageWidth() const;
    bool hasCheckColumn(PLazyNode Node) const;
    int imageWidthIf(platform::TImageList *list, PLazyNode Node, TLTImageKind Kind, TColumnIndex Column);
    // The indentation of a node in the main column, levels times Indent.
    int indentOf(PLazyNode Node) const;
    // Where a cell's text begins after the indentation, check and images.
    int textOffset(PLazyNode Node, TColumnIndex Column);
    // The main column's text as painted, over the empty cells after it with
    // toAutoSpanColumns (client coordinates, unclipped).
    platform::TRect SpannedTextRect(PLazyNode Node);
    void initNode(PLazyNode Node)
    {
        if (!Node->States.contains(TLazyNodeState::vsInitialized))
            InitializeNode(Node);
    }
    void expandParents(PLazyNode Node);
    bool scrollNodeIntoView(PLazyNode Node, bool Center);
    void setUpScrollBar(Qt::Orientation Bar, bool Wanted, int Client, int Range, int Position);
    void classifyLeftToRight(PLazyNode Node, int X, int Width, bool IsMain, TAlignment Alignment, THitInfo &HitInfo);
    // A column's cell widened over its empty visible neighbours.
    void spanEmptyCells(PLazyNode Node, TColumnIndex &Column, int &Left, int &Right);
    // How far right a right-to-left tree's columns lie (RightToLeftShift
    // without the scroll bar); 0 otherwise.
    int rightToLeftColumnShift() const;
    // The handler gets the canvas with the tree's font. Asked for a margin
    // outside a paint, it has the tree's idle canvas, on which nothing it
    // draws shows; the window's pending repaints are Qt's and stay.
    void RaiseBeforeCellPaint(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column,
                              TLTCellPaintMode CellPaintMode, QRect CellRect, QRect &ContentRect) override;
    // One cell of a row: images, lines, decorations, content.
    void paintCell(TLTPaintInfo &PaintInfo, bool ShowCheckImages, bool ShowStateImages, bool ShowImages, int WindowOrgX,
                   int MaxWidth);
    TAlignment cellAlignment(TColumnIndex Column) const;
    // A cell's reading direction: its column's, else the tree's.
    bool readsRightToLeft(TColumnIndex Column) const;
    // The indentation a hit test counts in front of a cell's content.
    int hitIndentWidth(PLazyNode Node, bool IsMain) const;
    void classifyRightToLeft(PLazyNode Node, int X, int Width, bool IsMain, TAlignment Alignment, THitInfo &HitInfo);
    // Below the last row: each column's strip in its colour, with full
    // vertical grid lines when asked; ShiftX turns tree x into canvas x.
    void paintColumnsBelowRows(platform::TCanvas &Canvas, const platform::TRect &Below, int ShiftX,
                               TLTInternalPaintOptions PaintOptions);

    // ---- Painting ------------------------------------------------------------
    // The colour every background fill uses, and the text colour of rows.
    TColor BackGroundColor() const;
    TColor NodeFontColor() const { return TreeFont().Color(); }
    // Paints the client rectangle UpdateRect (client coordinates).
    void Paint(platform::TCanvas &Canvas, const QRect &UpdateRect,
               TLTInternalPaintOptions PaintOptions = DefaultPaintOptions);
    // Paints Window (absolute tree coordinates) at Target of the canvas, row
    // by row through a row bitmap copied in one step.
    virtual void PaintTree(platform::TCanvas &TargetCanvas, const QRect &Window, QPoint Target,
                           TLTInternalPaintOptions PaintOptions);
    // The line types of a row's indentation levels; gives the number of
    // selected ancestors.
    virtual int ComputeLineImage(PLazyNode Node, TLineImage &LineImage);
    int ButtonXOf(int Levels) const;
    void ComputeVerticalAlignment(TLTPaintInfo &PaintInfo, bool ShowImages, bool ShowStateImages);
    virtual void FetchImageInfo(TLTPaintInfo &PaintInfo, TLTImageKind Kind, int InfoIndex,
                                platform::TImageList *DefaultImages);
    virtual void PlaceImage(TLTPaintInfo &PaintInfo, int InfoIndex);
    void ShiftByIndent(TLTPaintInfo &PaintInfo, int Levels);
    virtual void DrawTreeLines(TLTPaintInfo &PaintInfo);
    void DrawLineSegment(TLTPaintInfo &PaintInfo, int X, bool Reverse, TLTLineType LineType, int VAlignMinus1,
                         int Height);
    virtual void DrawExpandButton(TLTPaintInfo &PaintInfo);
    virtual void DrawCheckBox(TLTPaintInfo &PaintInfo);
    virtual void DrawNodeImage(TLTPaintInfo &PaintInfo, int InfoIndex, bool DoOverlay);
    // Translate: the background picture is placed from R's top and moved
    // with the horizontal scroll, and R moved up to top 0.
    void EraseNodeBackground(TLTPaintInfo &PaintInfo, bool ShowBackground, platform::TRect R, bool Translate);
    // The cell's column colour, the handler's background, the selection and
    // the focus. WindowOrgX is the row picture's left in tree coordinates
    // and MaxWidth its width: a blended selection tints no pixel outside.
    virtual void DecorateCell(TLTPaintInfo &PaintInfo, int WindowOrgX, int MaxWidth);
    // The cell's content: nothing in the base tree.
    virtual void PaintNodeContent(TLTPaintInfo &PaintInfo) {}
    virtual void PaintNodeDropMark(platform::TCanvas &Canvas, PLazyNode Node, platform::TRect R);
    virtual void DottedHorzLine(TLTPaintInfo &PaintInfo, int Left, int Y, int Right);
    virtual void DottedVertLine(TLTPaintInfo &PaintInfo, int Top, bool UseSelectionColor, int X, int Bottom);
    // The background picture repeated over R, R's origin at Offset of the tree.
    void TileBackgroundBitmap(platform::TCanvas &Canvas, platform::TRect R, platform::TPoint Offset);
    void PlaceStaticBackground(platform::TCanvas &Canvas, platform::TRect R, platform::TPoint Offset);
    // A background picture shows only when it has pixels.
    bool showsBackground(TLTInternalPaintOptions PaintOptions) const;
    // The line types of a row's levels, set before the explorer rule.
    void fillLineImage(PLazyNode Node, TLineImage &LineImage);
    void drawLineLevels(TLTPaintInfo &PaintInfo, const TLineImage &Image, int Levels, int X, int Step, bool Reverse,
                        int Height);

    // ---- Themes --------------------------------------------------------------
    // tsUseThemes and tsUseExplorerTheme from toThemeAware, toUseExplorerTheme
    // and the theme services; run when the window is made and when the style,
    // the palette or the theme options change.
    virtual void RefreshStyleFlag();
    bool UsesThemes() const;
    bool UsesExplorerTheme() const;
    // toShowTreeLines, unless a themed tree hides them.
    bool showsTreeLines() const;
    void ApplyPaintOptionsToWindow(TLTPaintOptions Added, TLTPaintOptions Removed) override;
    // What the window is made with: the theme states and the buttons'
    // pictures, inside tsWindowCreating. Qt makes the window with the object,
    // so the constructor runs the tree's own steps; a descendant's run when
    // the window is first shown (polished), and each time it is made again
    // in a new style or theme.
    virtual void CreateTreeWindow();
    // The window made again, and everything drawn in the old look.
    void styleChanged();
    // How far a click in a bar's track moves the rows: the client height,
    // or the client width beside the fixed columns, which do not scroll.
    int scrollPage(Qt::Orientation Bar) const;
    // The tree view class the theme states give: explorer's or the plain one.
    QString treeViewThemeClass() const;
    std::optional<QSize> themedButtonSize() const;
    // The "HEADER" theme while the tree paints with themes, else none.
    std::unique_ptr<platform::TWindowTheme> openHeaderTheme() const;
    // A theme class of the current paint pass: opened at its first use in
    // the pass and closed when the pass ends.
    const platform::TWindowTheme &paintTheme(const QString &ClassList);
    bool drawThemedButtons(TButtonBitmaps &Buttons);
    // False when the check image is not the theme's.
    bool drawThemedCheckBox(TLTPaintInfo &PaintInfo);
    void drawExplorerItem(platform::TCanvas &Canvas, int State, const platform::TRect &R);
    void drawExplorerFocus(platform::TCanvas &Canvas, const platform::TRect &R);
    platform::TRect explorerRowRect(const TLTPaintInfo &PaintInfo) const;
    void decorateExplorerCell(TLTPaintInfo &PaintInfo, platform::TRect Inner);
    // The steps of PaintTree: a pass's settings, each row, the rest.
    struct TreePaintPass;
    TreePaintPass startTreePaint(platform::TCanvas &TargetCanvas, const QRect &Window, QPoint Target,
                                 TLTInternalPaintOptions PaintOptions);
    void paintTreeRow(TreePaintPass &pass, PLazyNode node, int &nodeTop);
    void paintRowContent(TreePaintPass &pass, TLTPaintInfo &info, PLazyNode node, int height);
    platform::TCanvas &openRowCanvas(TreePaintPass &pass, std::optional<platform::TCanvas> &rowCanvas, bool unbuffered,
                                     int height);
    void paintRowItem(TreePaintPass &pass, TLTPaintInfo &info, const platform::TRect &r);
    void paintRowCells(TreePaintPass &pass, TLTPaintInfo &info, int height);
    void paintBelowRows(TreePaintPass &pass);
    void paintEmptyListMessage(platform::TCanvas &Canvas);
    // The dot pattern of tree and grid lines for LineStyle.
    platform::TPattern8 linePattern();
    void blendSelection(platform::TCanvas &Canvas, platform::TRect Inner, TColor Color);
    // The colour of the dots of the tree lines and of the buttons' frames.
    TColor treeLineInk() const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TTreePart<TTreeSettings> newSettings();
    TTreePart<TTreeSettings> FSettings = newSettings();

protected:
    // Stores the colour without repainting: printing paints on white for a moment.
    void setColorSilently(TColor Value);

    // The horizontal position as read follows the offset and the reading direction.
    void updateEffectiveOffsetX();

private:
    static TTreePart<TTreeScrollState> newScrollState();
    TTreePart<TTreeScrollState> m_scroll = newScrollState();
    // New rectangles, then both bars painted again.
    void refreshScrollBars();
    // What has both bars painted again once a handler is done, unless the
    // handler freed the tree.
    std::function<void()> repaintBarsAfter();
    // The bars' paint events go to PaintHorzScrollBar and PaintVertScrollBar.
    class TBarPaintFilter;
    void followScrollBarPaints();
    // Qt's own painting of the bar for that event.
    void paintBarItself(class QScrollBar &Bar, QPaintEvent *Event);

protected:
    // The header of the tree's own class, made with the tree and freed with it.
    std::unique_ptr<TLTHeader> m_ownedHeader;
    TLTHeader &FHeader;
    QWidget *m_headerStrip = nullptr;
    // Keeps the vertical bar beside the rows, below the header.
    QWidget *m_barSpacer = nullptr;

    platform::TCanvas m_idleCanvas;
    platform::TCanvas *m_canvas = &m_idleCanvas;
    platform::TRetainedImage m_retained;
    // Set while Qt answers a theme change, which it follows with a style
    // change of its own: the window is made again when the theme settles.
    bool m_hearingThemeChange = false;
    // While a growing column slides, the gap it opens at its old edge, which
    // shows the tree's colour until the new width is painted.
    QRect m_slideGap;

    // ---- Editing, hints and animations -----------------------------------------
public:
    // Editable: toEditable, enabled, not read-only, column -1 or coEditable;
    // OnEditing has the last word.
    bool CanEdit(PLazyNode Node, TColumnIndex Column);
    // Focuses the node and opens an editor over the cell; whether one is open.
    virtual bool EditNode(PLazyNode Node, TColumnIndex Column);
    bool EndEditNode() override;
    bool CancelEditNode() override;
    bool IsEditing() const { return TreeStates().contains(TLazyTreeState::tsEditing); }
    TColumnIndex EditColumn() const;
    ILTEditLink *EditLink() const;
    // The alignment of a cell's text as read (right to left mirrored).
    TAlignment EditAlignment(TColumnIndex Column) const;
    void UpdateEditBounds() override;

    // While ParentShowHint holds, ShowHint reads the parent's; setting a
    // value other than the one read ends ParentShowHint.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const;
    void SetParentShowHint(bool value);
    // The hint decision for a cursor position (client coordinates): 0 when a
    // hint shows, HintInfo filled; see TLTHintInfo.
    int HandleHintShow(TLTHintInfo &HintInfo);
    // The mouse resting at CursorPos (client coordinates): decides, measures
    // and shows the hint; true when one is up.
    bool ShowHintAt(QPoint CursorPos);
    void CancelTreeHint() override;
    // How long the mouse rests at CursorPos (client coordinates) before a
    // hint shows: the platform's pause, but none for tooltips and none over
    // the header while a hint window is closing.
    int HintPause(QPoint CursorPos) const;
    // A wheel over the header or a hint window scrolls the rows, as over them.
    void ForwardWheelToRows(const QWheelEvent &Wheel);
    // What the application's handlers raise while the window or its rows
    // answer an event goes to the program's error reporter, never through
    // Qt's event loop; the action the event began ends there.
    bool event(QEvent *event) override;
    // The window's own events; its hint among them.
    bool answerTreeEvent(QEvent *event);
    bool viewportEvent(QEvent *event) override;
    // The rows' events: Qt's request for a hint over them among others.
    bool answerViewportEvent(QEvent *event);
    virtual THintAnimationType EffectiveHintAnimation() const;
    // Makes the window the tree's hints show in; a descendant returns its
    // own class. One not derived from TLazyTreeHintWindow gets each hint as
    // a text: a column's hint, the node's hint or tooltip, or the tree's.
    using THintWindowClass = std::function<THintWindow *(QWidget *Parent)>;
    virtual THintWindowClass HintWindowClass() const;
    // The window of HintWindowClass, made with the first hint (nil before).
    const THintWindow *HintWindowInstance() const;
    // That window when it is of the tree's own class, else nil.
    const TLazyTreeHintWindow *HintWindow() const;
    const platform::TRect &LastHintRect() const;

    // Steps over Duration on a timer, tsInAnimation meanwhile; false (and no
    // step) when an animation runs already or there is no time.
    bool RunAnimation(int Steps, unsigned Duration, TTimedAnimation::StepFunction Step,
                      std::function<void()> Finished = {});
    // Ends a running animation at once, with its closing step.
    void FinishAnimation();
    // Only a tree the user can see animates.
    bool canAnimate() const;
    bool IsToggleAnimating() const;
    const QImage &ToggleFrame() const;

protected:
    friend class TLTEdit;
    friend class TStringEditLink;
    friend class TLazyTreeHintWindow;
    // The window of HintWindowClass, made on first need.
    THintWindow &hintWindow();
    // The mouse moved to CursorPos: where no pause is due, the hint shows as
    // soon as the move is handled.
    void mouseRestsAt(QPoint CursorPos);
    // The hint string a window of another class than the tree's shows.
    QString hintTextFor(const THitInfo &Hit, QPoint Cursor, bool OverHeader);
    // The column the next editor opens in (a click's, before timer 2 fires).
    void setEditColumn(TColumnIndex Column);
    virtual void OpenEditor();
    virtual bool CloseEditor();
    bool AbortEditor() override;
    virtual void PlaceEditor();
    void TimerFired(int Id) override;
    void AnimateToggle(PLazyNode Node, bool Expanding, std::int64_t HeightChange) override;
    void scrollExpandedIntoView(PLazyNode Node, std::int64_t HeightChange) override;
    // The toggle's figures taken before it changes anything.
    TToggleGeometry toggleGeometry(PLazyNode Node, std::int64_t HeightChange);
    // Ends a running animation without its closing step: nothing is drawn
    // again, but the tree leaves the animation's states and a sliding
    // picture goes.
    void stopAnimation();
    // The runner of the tree's animations, made on first need. Only the
    // tree starts and ends its animations, so that its states follow them.
    TTimedAnimation &Animation();

private:
    static TTreePart<TTreeEditState> newEditState();
    static TTreePart<TTreeHintState> newHintState();
    static TTreePart<TTreeAnimationState> newAnimationState();
    TTreePart<TTreeEditState> FEdit = newEditState();
    TTreePart<TTreeHintState> m_hints = newHintState();
    TTreePart<TTreeAnimationState> FAnimation = newAnimationState();

    // ---- Header strip: owner drawing, mouse, popup menu and printing ---------
public:
    // The header's own images (column images and the menu's icons).
    platform::TImageList *HeaderImages() const;
    void SetHeaderImages(platform::TImageList *Value);
    // The menu a right click on the header shows (nil: OnGetPopupMenu asks).
    QMenu *HeaderPopupMenu() const;
    void SetHeaderPopupMenu(QMenu *Value);
    // The column menu made by the last right click with hoAutoColumnPopupMenu.
    const QMenu *AutoColumnPopupMenu() const;
    TColumnIndex HeaderDragIndex() const;
    TColumnIndex HeaderDropTarget() const;
    bool HeaderDropBefore() const;
    // The column under a header point (strip coordinates), InvalidColumn
    // for none: the column collection's lookup, scrolled.
    TColumnIndex HeaderColumnAt(QPoint P) const;
    // P on a column splitter (the header's FindSplitterColumn, with
    // hoColumnResize). Below the header only the edge between the fixed and
    // the scrolling columns counts, down to the end of the rows.
    bool InColumnSplitter(QPoint P);
    bool CanResizeHeaderHeight(QPoint P);
    int GetMaxColumnWidth(TColumnIndex Column, bool UseSmartColumnWidth = false) override;
    // Resizes a column to NewWidth within its limits, the width assigned
    // before it returns. A tree on screen first slides what lies right of
    // the column's edge there in 32 steps, unless hoDisableAnimatedResize or
    // the column's coDisableAnimatedResize is set.
    void AnimatedResize(TColumnIndex Column, int NewWidth) override;
    // The part of the header strip (strip coordinates) a column's repaint
    // covers: the column, or with ExpandToBorder on to the strip's end
    // (its whole width with hoFullRepaintOnResize); nil Column: the strip.
    QRect HeaderInvalidRect(TColumnIndex Column, bool ExpandToBorder) const;
    void InvalidateHeader(TColumnIndex Column, bool ExpandToBorder) override;
    // Prints the tree with the header on top of the first pages when asked
    // and visible.
    void Print(platform::TPagePrinter *Printer, bool PrintHeader);
    // The header's font: the header's own setter (ParentFont off, the header
    // made at least as tall as its text needs under toAutoChangeScale,
    // repainted).
    void SetHeaderFont(const THeaderFont &Value) { FHeader.SetFont(Value); }
    // The tree's font changed or the header asks for it: a header with
    // ParentFont takes it.
    void HeaderParentFontChanged() override;

private:
    void slideColumnEdge(TColumnIndex Column, int Step);

protected:
    // The header's own operations as the window answers them: the splitter
    // under a client point, the strip's and the lower edge's areas, and the
    // images and menu taken over from another tree's header.
    bool headerSplitterColumnAt(QPoint P) override;
    bool headerContains(QPoint P) const override;
    bool headerSplitterAreaContains(QPoint P) const override;
    void assignHeaderImagesAndMenu(const TLTHeader &Source) override;
    TLTDragImage *headerDragImage() const override;
    // The strip's own input (its mouse as non-client events), the rows'
    // mouse as far as it is the header's (a press on a splitter that
    // reaches below the header, and what follows it) and, while a header
    // state is set, the tree's Escape and focus loss.
    bool headerMessage(QEvent *Message) override;
    bool clientHeaderMouse(const QMouseEvent &Event);
    // A column's width changed: the rows from its edge on and the header
    // from its cell on repaint before OnColumnResize, and an open editor
    // follows its cell.
    void NotifyColumnResize(TColumnIndex Column) override;
    // What the column collection's operations leave to the window: the
    // click step, painting the strip (the fixed columns apart from the
    // scrolling ones) and a range of columns, where the columns lie.
    void clickHeader(QPoint P, TMouseButton Button, bool DblClick, bool Force) override;
    void paintHeaderStrip(platform::TCanvas &Canvas, QRect R, int HOffset) override;
    void paintHeaderColumns(platform::TCanvas &Canvas, QRect R, QPoint Target, int RTLOffset) override;
    THeaderPlacement headerPlacement() const override;
    // A changed header font: room for its text under toAutoChangeScale, a
    // repaint.
    void headerFontChanged() override;
    // The main column changed: an edit ends, assistive tools hear of the
    // new name.
    void MainColumnChanged() override;
    void paintHeaderCell(platform::TCanvas &Canvas, TLazyTreeColumn &Column, const platform::TRect &Cell,
                         bool OwnerDraw, bool AdvancedOwnerDraw, const platform::TWindowTheme *Theme);
    void invalidateHeader();
    TShiftState headerShiftState(Qt::KeyboardModifiers Modifiers) const;
    // The keyboard's shift state now.
    TShiftState CurrentShiftState() const;
    bool trackHoverColumn(QPoint P);
    // Header-relative points, as the strip gets them.
    TColumnIndex trackPressedColumn(QPoint Header);
    void headerPress(const QMouseEvent &Event);
    void headerMove(const QMouseEvent &Event);
    void letGoOfMouseColumns();
    // The header's hover watch (HeaderTimer) looked: a pressed column the
    // mouse is not over, or a strip no longer shown, lets go.
    void headerWatchFired();
    // Points of a release in the rows are reported as they came.
    void headerRelease(const QMouseEvent &Event, bool FromClient = false);
    // Client: the double click came to the rows, where it is the header's
    // only on a splitter; the answer says whether the header took it.
    bool headerDoubleClick(const QMouseEvent &Event, bool Client = false);
    bool trackHeaderMouseMove(const QMouseEvent &Event);
    void beginColumnDrag(QPoint DragStart);
    void moveColumnDrag(QPoint Global);
    bool cancelHeaderStates();
    void updateHeaderCursor(QPoint P);
    // The cursor of a splitter at a client point, as OnGetHeaderCursor
    // leaves it; false off the splitters or when the handler picks another.
    bool headerCursorAt(QPoint P, QCursor &Cursor);
    // The cursor the application gave the tree (setCursor) as a cursor
    // number; none, or a picture of its own, is the default.
    TCursor ownCursor() const;
    void setHeaderStates(THeaderStates Value) { FHeader.SetStates(Value); }

private:
    static TTreePart<THeaderInteraction> newHeaderInteraction(QWidget *Owner);
    TTreePart<THeaderInteraction> m_headerInteraction = newHeaderInteraction(this);

    // ---- Keyboard, incremental search, selection and focus by keys and mouse ----
public:
    // Key handling in virtual-key codes and shift states; the Qt handlers
    // translate to these. A key down answers whether the tree used the key
    // (an unused one goes on to the window's parent).
    bool HandleKeyDown(std::uint16_t CharCode, TShiftState Shift);
    void HandleKeyUp(std::uint16_t CharCode, TShiftState Shift);
    // A typed character (8 for Backspace) after its key down.
    void HandleChar(char16_t CharCode);
    // One step of the incremental search with a typed character.
    void HandleIncrementalSearch(char16_t CharCode);
    // Focuses a node and a column together, asking first; false when refused.
    bool SetFocusedNodeAndColumn(PLazyNode Node, TColumnIndex Column);
    // The platform takes the mouse and keyboard away: timers and searches stop.
    void CancelMode();
    int HelpContext() const;
    void SetHelpContext(int value);
    TLTShowHelpEvent OnShowHelp;

    // Selection by the mouse, for the mouse handling: at mouse down with the
    // hit information (whether a drag may start there, and for the right
    // button whether a popup menu exists), and at mouse up with the node
    // under the mouse.
    void HandleMouseSelection(const THitInfo &HitInfo, TShiftState Shift, TMouseButton Button, bool DragPossible,
                              bool PopupAvailable);
    void HandleClickSelection(PLazyNode LastFocused, PLazyNode NewNode, TShiftState Shift, bool DragPending);
    void CompleteMouseSelection(PLazyNode NodeUnderMouse);

    // The popup menu of a node at a client point.
    virtual void PopupMenuAt(PLazyNode Node, TColumnIndex Column, QPoint Position);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void abandonKeyCheck();
    bool startKeyCheck();
    void handleNavigationKey(std::uint16_t CharCode, TShiftState Shift);
    // The navigation keys by group; each tells the selection step that follows
    // whether to toggle the range from the former focus, or to do nothing when
    // an open editor refused to end.
    struct NavigationKey;
    enum class NavigationStep : std::uint8_t { Moved, ToggleRange, Refused };
    void backKey();
    NavigationStep pageKey(const NavigationKey &Key);
    NavigationStep homeEndKey(const NavigationKey &Key);
    NavigationStep upDownKey(const NavigationKey &Key);
    NavigationStep leftRightKey(const NavigationKey &Key);
    NavigationStep leftToParent(const NavigationKey &Key, PLazyNode Old);
    NavigationStep rightToChild(const NavigationKey &Key, PLazyNode Old);
    void selectAfterNavigation(const NavigationKey &Key, PLazyNode LastFocused, bool ToggleRange);
    // Where a node lies from the range anchor: below 0 before it, above 0 after it.
    int sideOfRangeAnchor(PLazyNode Node) const;
    bool handleOtherKey(std::uint16_t CharCode, TShiftState Shift);
    PLazyNode pageTarget(PLazyNode From, bool Up);
    void moveColumnByScreen(bool Left);
    void moveColumnFocus(bool Forward);
    void tabToCell(bool Backward);
    void showHelp();
    void popupForFocusedNode();
    // Shows a menu the application handed out at a screen point, with this
    // tree as its popup component: a column menu works on this tree and is
    // built anew for it.
    void showPopupMenu(QMenu *Menu, QPoint Global);
    PLazyNode searchStep(PLazyNode Node, bool Forward);
    static TTreePart<TTreeKeyState> newKeyState();
    TTreePart<TTreeKeyState> m_keys = newKeyState();
    // ---- Tree painting and measuring: reading direction, spans, text events, multiline, button images,
    // rubber band, border, window changes
public:
    // The tree's reading direction, held as Qt's layout direction too.
    TBiDiMode BiDiMode() const override;
    void SetBiDiMode(TBiDiMode Value);
    bool UseRightToLeftAlignment() const { return BiDiMode() == TBiDiMode::bdRightToLeft; }
    bool UseRightToLeftReading() const { return BiDiMode() != TBiDiMode::bdLeftToRight; }
    // How far to the right a right-to-left tree draws its columns when they
    // are narrower than its window.
    int RightToLeftShift(bool ExcludeScrollBar) const;
    // For the mouse: the node under the pointer and whether the pointer is
    // over its expand button (nil for none); repaints the rows that change.
    void SetHotNode(PLazyNode Node, bool ButtonHit);
    bool HotNodeButtonHit() const;
    // The rubber band of a mouse selection in absolute tree coordinates
    // (corners in the order the mouse gave them), drawn while the tree is
    // mouse-selecting with the left button down; an empty rectangle draws
    // none. The mouse keeps it; setting it repaints.
    void SetNewSelRect(const platform::TRect &R);
    platform::TRect NewSelRect() const;
    // (Re)makes the six expand button images and/or the line pattern.
    void BuildButtonBitmaps(bool NeedButtons, bool NeedLines);
    const TButtonBitmaps &ButtonBitmaps() const;
    // Where an editor for the cell's text goes, with the font it shows; the
    // base tree has no text: an empty one in the tree's font.
    virtual void GetTextInfo(PLazyNode Node, TColumnIndex Column, platform::TFont &AFont, platform::TRect &R,
                             QString &Text);
    // The frame around the client area, as negative thicknesses.
    QPoint WindowFrameSize() const;
    // The client area painted onto another canvas as a print request has
    // it: without column colours.
    void PrintClient(platform::TCanvas &Canvas);
    // After loading, what the window is made with is made from the loaded
    // settings.
    void Loaded() override;

protected:
    // The next visible column to paint after the cell's (InvalidColumn after
    // the last); a descendant may widen the cell over the columns it skips.
    virtual TColumnIndex SpanCellRect(TLTPaintInfo &PaintInfo);
    virtual void DrawRubberBand(platform::TCanvas &Canvas, int WindowOrgX, platform::TRect TargetRect,
                                platform::TRect SelectionRect);
    bool drawsRubberBand() const;
    // The dotted rectangle of focus and of the plain rubber band.
    void drawDottedFrame(platform::TCanvas &Canvas, const platform::TRect &R);
    // The horizontal scroll position as a positive number: right to left it
    // counts from the right end of the tree.
    int effectiveOffsetX() const;
    unsigned alignmentFlag(TAlignment Alignment) const;
    // The font changed: rows at least a line of it high, button images, the
    // header's font, a repaint.
    virtual void TreeFontChanged();
    void autoScaleNodeHeight();
    // The parent's font and colour taken while the tree follows them.
    void takeParentFont();
    void takeParentColor();
    void storeColor(TColor value);
    // Follows an image list's changes (and its end) for one of the lists;
    // Gone runs first when the list ends.
    void linkImageList(platform::TChangeLink &Link, platform::TImageList *List, platform::TImageList *&Field,
                       std::function<void()> Gone = {});
    void changeEvent(QEvent *event) override;
    // Qt's layout direction changed: the tree reads the same way.
    void followLayoutDirection(bool RightToLeft);
    // Columns in index order, or reversed for right to left.
    void ResetDisplayOrder(bool RightToLeft);

private:
    static TTreePart<TTreePaintState> newPaintState();
    static TTreePart<TImageListLinks> newImageListLinks();
    // What the check images in use are chosen after.
    enum class TCheckImagesChange { Kind, CustomList };
    // The one writer of the check images in use; Replaced is the custom
    // list a new one took the place of.
    void chooseCheckImages(TCheckImagesChange Change, platform::TImageList *Replaced = nullptr);
    void customCheckImagesGone();
    TTreePart<TTreePaintState> m_paintState = newPaintState();
    TTreePart<TImageListLinks> m_imageListLinks = newImageListLinks();

    // ---- Mouse on the rows, wheel, panning, hot tracking, drag and drop ------
public:
    // The hot node's column.
    TColumnIndex HotColumn() const;
    // The rubber band in client coordinates; empty when none is drawn.
    QRect RubberBandRect() const;
    TDragMode DragMode() const;
    void SetDragMode(TDragMode value);
    // Panning runs from its start until the click that ends it.
    bool IsWheelPanning() const
    {
        return TreeStates().contains(TLazyTreeState::tsWheelPanning)
               || TreeStates().contains(TLazyTreeState::tsWheelScrolling);
    }
    // The cursor resource wheel panning shows (empty when not panning).
    const QString &PanningCursor() const;
    const QWidget *PanningWindow() const;
    const QTimer *AutoScrollTimer() const;
    const QTimer *AutoExpandTimer() const;
    TScrollDirections ScrollDirections() const;
    TLTDragImage &DragImage();
    int LastDragEffect() const;
    TDropMode LastDropMode() const;

    void HandleMouseDown(const TTreeMouseMessage &Message, THitInfo &HitInfo);
    void HandleMouseUp(const TTreeMouseMessage &Message, const THitInfo &HitInfo);
    void HandleMouseDblClick(const TTreeMouseMessage &Message, const THitInfo &HitInfo);
    void HandleHotTrack(int X, int Y);
    void StartWheelPanning(QPoint Position);
    void StopWheelPanning();
    // One step of timer 4: starts a pending scroll, then scrolls once.
    void AutoScrollTimerFired();
    // Timer 1: the drop target expands.
    virtual void ExpandDropTarget();

    void BeginDrag(bool Immediate, int Threshold = -1);
    bool Dragging() const;
    // Inserts dropped tree data at TargetNode as Mode says; Effect becomes
    // none when the nodes were moved (nothing left for the source to do).
    bool ProcessDrop(const QMimeData *DataObject, PLazyNode TargetNode, int &Effect, TLTNodeAttachMode Mode);
    bool ProcessDrop(IDataObject *DataObject, PLazyNode TargetNode, int &Effect, TLTNodeAttachMode Mode);
    // The drop mode a point gives over a node.
    TDropMode ComputeDropMode(QPoint P, const THitInfo &HitInfo, const QRect &NodeRect) const;
    // Renders the selected nodes around HotSpot (client) into the drag image.
    void PrepareDragImage(QPoint HotSpot);
    // The tree painted TreeRect (client coordinates) again while the drag's
    // picture, drawn by the tree, lies over it: the picture's copy of what
    // lies under it takes the new painting (with UpdateNCArea the header's
    // too), and with ReshowDragImage the picture shows it.
    virtual void RepaintAroundDragImage(QRect TreeRect, bool UpdateNCArea, bool ReshowDragImage);

    // The data a drag of the selected nodes carries: the drag manager's data
    // object, each format rendered when a reader asks (the caller owns it).
    virtual QMimeData *DragDataObject();
    // The tree's drag manager, made on first need: OnCreateDragManager's,
    // else the tree's own.
    ILTDragManager &EnsureDragManager();
    // The tree a drag of this process runs from now, else nil.
    static TBaseLazyTreeWidget *DraggingTree();
    // Raised as a drag starts (a drag object made here stands for a drag of
    // the platform's own kind) and when it has ended.
    TLTStartDragEvent OnStartDrag;
    TLTEndDragEvent OnEndDrag;

protected:
    // The platform control's own events are Qt's event handlers here, which
    // a descendant overrides and anyone may filter: OnMouseDown, OnMouseUp,
    // OnClick, OnMouseMove, OnDblClick and OnMouseWheel are the mouse
    // handlers below; OnContextPopup is contextMenuEvent; OnKeyDown,
    // OnKeyPress and OnKeyUp are keyPressEvent and keyReleaseEvent; OnEnter
    // and OnExit are focusInEvent (which makes sure a node is selected) and
    // focusOutEvent; OnResize is resizeEvent, and OnCanResize a layout's
    // size hints and limits; OnGesture is a QGestureEvent through event().
    // Qt docks no controls, so OnStartDock and OnEndDock have nothing to
    // stand for.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Runs Qt's drag loop; tests answer it themselves.
    virtual Qt::DropAction ExecDrag(QDrag &Drag, Qt::DropActions Allowed, Qt::DropAction Default);
    // The drag's picture: Qt's pixmap where the window system composites,
    // else the tree's own, following the mouse until Run returns.
    Qt::DropAction dragWithPicture(QDrag &Drag, const std::function<Qt::DropAction()> &Run);

    void HandleMouseMove(const TTreeMouseMessage &Message);
    // The hit information of a client point.
    THitInfo HitInfoAt(QPoint P);
    void MouseWheel(int Delta, bool Horizontal, Qt::KeyboardModifiers Modifiers);
    void PressCheckBox(PLazyNode Node);
    void UpdateMouseCursor(QPoint P);
    // The node whose height a press at P on the splitter Hit names would
    // drag, or nil: the tree's rule, then the application's answer.
    PLazyNode splitterNodeToResize(const THitInfo &Hit, QPoint P);
    // The focus column a click on the hit gives, and whether it changes.
    void ClickColumn(const THitInfo &HitInfo, TColumnIndex &NewColumn, bool &ColumnChange) const;
    void StartDrawSelection(QPoint P, const THitInfo &HitInfo, TShiftState Shift);
    void EndDrawSelection();
    bool HeaderBusy() const;
    bool CanScrollVertically() const { return ClientHeight() < RangeY(); }
    bool CanScrollHorizontally() const { return ClientWidth() < RangeX(); }
    void SetLastDropMode(TDropMode Mode);
    TScrollDirections DetermineScrollDirections(QPoint P, bool DuringDragOver);
    bool CanAutoScroll() const;
    // Starts or stops scrolling by itself for the mouse at P.
    virtual void UpdateAutoScroll(QPoint P);
    void StopAutoScroll();
    // One scroll step; whether the offsets changed.
    virtual bool AutoScrollStep(QPoint P);
    void UpdatePanningCursor(QPoint P);
    QTimer &scrollTimer();
    QTimer &expandTimer();
    // The rubber band follows the mouse; whether it changed.
    bool UpdateSelectionRect(QPoint P);
    void HandleDrawSelection(const QRect &OldRect, const QRect &NewRect);
    // The drag of the selection, started from P, with this tree as its source.
    virtual void StartOleDrag(QPoint P);
    int SuggestDropEffect(QObject *Source, TShiftState Shift, int AllowedEffects) const;
    TShiftState DragShiftState(Qt::KeyboardModifiers Modifiers) const;
    // The shared drag enter and drag over steps; the effect to answer.
    int DragOverStep(QObject *Source, Qt::KeyboardModifiers Modifiers, QPoint P, TDragState State, int Allowed);
    void DragLeaveStep();
    void stopDropFeedback();
    void clearDropTarget();
    void cancelHintOutside(QPoint Client);
    // A request for a context menu ends a pending clear, edit and drag.
    void leaveContextMenuPendingStates();
    // Sends a mouse menu request the tree did not answer to its parent.
    void passMenuRequestOn(QPoint GlobalPos, Qt::KeyboardModifiers Modifiers);
    // Pops the tree's own menu up at GlobalPos; false without one.
    bool popUpOwnMenu(QPoint GlobalPos);
    // A drag step raised: Qt sends no leave after a refused step, so the
    // drop target is forgotten here.
    void AbandonDrag();
    // The drag manager's drop target hands a drag over the tree to these.
    friend class TLTDragManager;
    void TreeDragEnter(QDragEnterEvent &Event);
    void takeDropTargetOnEnter(QPoint P);
    void TreeDragOver(QDragMoveEvent &Event);
    void TreeDrop(QDropEvent &Event, IDataObject *DataObject);
    // A drag of the platform's own kind (dtVCL): from this tree, and over it.
    void DoVCLDragging(QPoint P);
    void PlatformDragOver(QDragMoveEvent &Event, QObject *Source, TDragState State);
    void PlatformDragLeave();
    void PlatformDrop(QDropEvent &Event, QObject *Source);
    // The end of a drag from or over the tree: its states are left and, with
    // SendButtonUp, the tree hears the dragging button's release at the
    // cursor; true when a drag state was set.
    bool EndPlatformDrag(bool SendButtonUp);
    // A move taken elsewhere deletes the nodes the drag carried.
    void deleteCarriedNodes();
    bool dropTargetActive() const;

private:
    static TTreePart<TTreeMouseState> newMouseState(QWidget *Viewport);
    TTreePart<TTreeMouseState> m_mouse = newMouseState(viewport());

    // ---- Border ring and bevel -------------------------------------------------
public:
    int BorderWidth() const;
    void SetBorderWidth(int value);
    TBevelEdges BevelEdges() const;
    void SetBevelEdges(TBevelEdges value);
    TBevelCut BevelInner() const;
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const;
    void SetBevelOuter(TBevelCut value);
    TBevelKind BevelKind() const;
    void SetBevelKind(TBevelKind value);
    int BevelWidth() const;
    void SetBevelWidth(int value);
    // As ShowHint: the parent's while ParentCtl3D holds.
    bool Ctl3D() const;
    void SetCtl3D(bool value);
    bool ParentCtl3D() const;
    void SetParentCtl3D(bool value);
    // The ring's thickness on each side, between Qt's frame and the header
    // and rows.
    QMargins BorderMargins() const;
    // Bevel and border into Outer, the rectangle the ring fills the edge of.
    void PaintTreeBorder(platform::TCanvas &Canvas, const platform::TRect &Outer);
    // The ring's outer rectangle in window coordinates (empty without a ring).
    QRect BorderRect() const;

protected:
    void placeBorderRing();
    // The ring shows the border colour: a new colour paints it again.
    void repaintBorderRing();
    // Stores a border setting; a new thickness lays the window out again.
    template <class T>
    void setBorderSetting(T TTreeBorder::*Setting, T Value);
    void copyBorder(const TBaseLazyTreeWidget &Source);

private:
    static TTreePart<TTreeBorder> newBorder();
    TTreePart<TTreeBorder> m_border = newBorder();

    // ---- Data transfer, exports and accessibility ---------------------------
public:
    // The format names the tree offers (only names listed for its class).
    TClipboardFormats &ClipboardFormats();
    const TClipboardFormats &ClipboardFormats() const;
    void SetClipboardFormats(const QStringList &value);
    // A new data object of the tree (the caller owns it): OnCreateDataObject's
    // is not used, the tree's formats render lazily on request.
    class TLTDataObject *CreateDataObject(bool ForClipboard);
    std::uint64_t CutCopyGeneration() const;
    void CopyToClipboard();
    void CutToClipboard();
    // Inserts the clipboard's tree data at the focused node; raises
    // ELazyTreeError 2007 when the clipboard gives nothing.
    bool PasteFromClipboard();
    // The clipboard keeps a copy of the data; the cut or copy ends.
    void FlushClipboard();
    void ClearClipboardOfCutCopy() override;
    // The bytes of a format (MIME type) for the data object; 0 on success.
    // The base tree renders its node records and the application's formats.
    virtual HRESULT RenderOLEData(const QString &MimeType, QByteArray &Medium, bool ForClipboard);
    // Accessibility: the name assistive tools read for the tree, the objects
    // the providers made (Qt owns them), and the change reports.
    QString AccessibleName() const;
    void SetAccessibleName(const QString &value);
    QAccessibleInterface *AccessibleObject();
    QAccessibleInterface *AccessibleItemObject();
    void NotifyAccessibleStateChange() override;
    void NotifyAccessibleFocusChange() override;

protected:
    friend class TLTDataObject;
    friend class TLTAccessibilityFactory;
    friend class TLTTreeAccessibleProvider;
    friend QAccessibleInterface *accessibleTreeFactory(const QString &, QObject *);
    void copyOrCutToClipboard(bool Cut);

private:
    static TTreePart<TTreeDataState> newDataState(const TBaseLazyTree &Tree);
    TTreePart<TTreeDataState> m_treeData = newDataState(*this);
};

} // namespace vtree
