// Coordinates, hit tests, offsets, ranges and scroll bars. Absolute tree
// coordinates have y = 0 at the top of the first visible row; a row's
// client y is its absolute y plus OffsetY().
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/SharedImages.h"
#include "controls/vtree/widget/TreeScrollState.h"

#include <QCursor>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace vtree {

using platform::TRect;

// The viewport's size, so the scroll bars lie outside these figures.
int TBaseLazyTreeWidget::ClientWidth() const { return viewport()->width(); }
int TBaseLazyTreeWidget::ClientHeight() const { return viewport()->height(); }

platform::TImageList *TBaseLazyTreeWidget::CheckImagesOfKind(TCheckImageKind Kind) const
{
    return SharedCheckImages(Kind);
}

// Zero when check support is off or no check image list exists. hasCheckColumn and every check
// offset rely on that zero.
int TBaseLazyTreeWidget::checkImageWidth() const
{
    const platform::TImageList *list = CheckImages();
    return toOption(TLTMiscOption::toCheckSupport) && list ? list->Width() : 0;
}

bool TBaseLazyTreeWidget::hasCheckColumn(PLazyNode Node) const
{
    return checkImageWidth() > 0 && Node->CheckType != TCheckType::ctNone;
}

// Zero when there is no list or QueryImageIndex leaves the index negative. Otherwise it is the
// width of the list the query returned (or the given list), plus a 2-pixel gap; a 16-pixel list
// gives 18.
int TBaseLazyTreeWidget::imageWidthIf(platform::TImageList *list, PLazyNode Node, TLTImageKind Kind,
                                      TColumnIndex Column)
{
    if (!list)
        return 0;
    bool ghosted = false;
    TImageIndex index = -1;
    platform::TImageList *custom = QueryImageIndex(Node, Kind, Column, ghosted, index);
    if (index < 0)
        return 0;
    return (custom ? custom : list)->Width() + 2;
}

// A fixed indent is one Indent at every level. Otherwise it is level times Indent, so level 3 with
// an Indent of 18 gives 54.
int TBaseLazyTreeWidget::indentOf(PLazyNode Node) const
{
    if (toOption(TLTPaintOption::toFixedIndent))
        return int(Indent());
    return int(GetNodeLevel(Node) * Indent());
}

// Shrinks R to the text's width at the given alignment. Unclipped, a left-justified right edge is
// inclusive, hence the minus one. Centred: R from 10 to 110 with a 40-pixel text becomes 40 to 80.
void alignTextRect(TRect &R, int TextWidth, TAlignment Alignment, bool Unclipped)
{
    // Clipped, a text as wide as the rectangle or wider keeps it whole.
    if (!Unclipped && TextWidth >= R.Width())
        return;
    switch (Alignment) {
    case TAlignment::taRightJustify:
        R.Left = R.Right - TextWidth;
        break;
    case TAlignment::taCenter:
        R.Left = (R.Left + R.Right - TextWidth) / 2;
        R.Right = R.Left + TextWidth;
        break;
    case TAlignment::taLeftJustify:
        R.Right = R.Left + TextWidth - (Unclipped ? 1 : 0);
        break;
    }
}

// Sums the space before the text: Margin, the level indent (main column, no fixed indent), one
// more Indent for the root lines, the check box plus 2, then state and normal images. Margin 4,
// level 2, Indent 18, root lines shown, a 16-pixel image: 4+36+18+18 = 76.
int TBaseLazyTreeWidget::textOffset(PLazyNode Node, TColumnIndex Column)
{
    const bool isMain = Column == NoColumn || Column == MainColumn();
    int offset = Margin();
    if (isMain && !toOption(TLTPaintOption::toFixedIndent))
        offset += indentOf(Node);
    if (isMain && toOption(TLTPaintOption::toShowRoot))
        offset += int(Indent());
    if (isMain && hasCheckColumn(Node))
        offset += checkImageWidth() + 2;
    offset += imageWidthIf(StateImages(), Node, TLTImageKind::ikState, Column);
    offset += imageWidthIf(Images(), Node, TLTImageKind::ikNormal, Column);
    return offset;
}

TRect TBaseLazyTreeWidget::SpannedTextRect(PLazyNode Node)
{
    const TColumnIndex main = MainColumn();
    const TRect text = GetDisplayRect(Node, main, true, true);
    // The string tree runs a left-to-right text on over the empty cells
    // after it, and places it by its alignment there.
    if (!toOption(TLTAutoOption::toAutoSpanColumns) || !ColumnsUsed() || readsRightToLeft(main)
        || platform::IsRectEmpty(text))
        return text;
    // right starts one past the cell's inclusive edge, so an unchanged value after spanEmptyCells
    // means no empty neighbour was taken.
    const TRect cell = GetDisplayRect(Node, main, false);
    int left = cell.Left;
    int right = cell.Right + 1;
    TColumnIndex column = main;
    spanEmptyCells(Node, column, left, right);
    if (right == cell.Right + 1)
        return text;
    TRect area{cell.Left + textOffset(Node, main), text.Top, right - 1, text.Bottom};
    const int textWidth = MeasureNodeWidth(m_canvas, Node, main);
    // A span still narrower than the text falls back to left-justified, so the text starts at the
    // span's left and runs past.
    const TAlignment alignment = area.Width() < textWidth - 1 ? TAlignment::taLeftJustify : cellAlignment(main);
    alignTextRect(area, textWidth, alignment, true);
    return area;
}

// Returns an empty rectangle for a node that is not effectively visible, or (without fixed indent)
// when any ancestor is hidden or collapsed. Otherwise the row spans the whole tree width shifted
// by EffectiveOffsetX, or one column's bounds, in client coordinates.
TRect TBaseLazyTreeWidget::GetDisplayRect(PLazyNode Node, TColumnIndex Column, bool TextOnly, bool Unclipped,
                                          bool ApplyCellContentMargin)
{
    LT_ASSERT(Node, assertions::nodeNil);
    LT_ASSERT_TEXT(Node != RootNode(), QStringLiteral("Node must not be the hidden root node."));
    TRect result;
    initNode(Node);
    if (!GetEffectivelyVisible(Node))
        return result;
    if (!toOption(TLTPaintOption::toFixedIndent)) {
        for (PLazyNode run = Node; run != RootNode(); run = run->Parent) {
            if (!run->States.contains(TLazyNodeState::vsVisible))
                return result;
            if (run->Parent != RootNode() && !run->Parent->States.contains(TLazyNodeState::vsExpanded))
                return result;
        }
    }
    const int top = int(GetNodeTop(Node));
    result = {-m_scroll->EffectiveOffsetX, top + OffsetY(),
              std::max(ClientWidth(), m_scroll->RangeX) - m_scroll->EffectiveOffsetX,
              top + OffsetY() + int(GetNodeHeight(Node))};
    // NoColumn and other negative indexes keep the whole row width; a column's right bound is made
    // inclusive.
    if (Column >= 0 && IsValidColumn(Column)) {
        GetColumnBounds(Column, result.Left, result.Right);
        --result.Right;
    }
    if (!TextOnly)
        return result;
    const int rowTop = result.Top;
    const int rowBottom = result.Bottom;

    const int offset = textOffset(Node, Column);
    const bool rightToLeft = readsRightToLeft(Column);
    TAlignment alignment = cellAlignment(Column);
    // The offset is taken from the side the text starts on: the right edge for a right-to-left
    // column, the left edge otherwise.
    if (rightToLeft) {
        result.Right -= offset;
        alignment = mirrored(alignment);
    } else
        result.Left += offset;
    const int textWidth = MeasureNodeWidth(m_canvas, Node, Column);
    // A handler may move the content inside the cell; the rectangle continues from the content it
    // answers.
    if (ApplyCellContentMargin) {
        const QRect cell(result.Left, result.Top, result.Width(), result.Height());
        QRect content = cell;
        RaiseBeforeCellPaint(m_canvas, Node, Column, TLTCellPaintMode::cpmGetContentMargin, cell, content);
        result = {content.left(), content.top(), content.left() + content.width(), content.top() + content.height()};
    }
    if (Unclipped) {
        if (result.Width() < textWidth - 1)
            alignment = rightToLeft ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
        // A line taller than its room grows evenly, within its row.
        const int textHeight = m_canvas ? m_canvas->TextMetrics().tmHeight : 0;
        if (textHeight > result.Height()) {
            // Example: a 20-pixel line in 15 pixels grows by (5+1)/2 = 3 at each end, then is cut
            // back to the row's top and bottom.
            const int grow = (textHeight - result.Height() + 1) / 2;
            result.Top = std::max(result.Top - grow, rowTop);
            result.Bottom = std::min(result.Bottom + grow, rowBottom);
        }
    }
    alignTextRect(result, textWidth, alignment, Unclipped);
    return result;
}

// Without a handler nothing changes. With one, the canvas is handed the tree font first, so a
// handler that measures sees the tree's text.
void TBaseLazyTreeWidget::RaiseBeforeCellPaint(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column,
                                               TLTCellPaintMode CellPaintMode, QRect CellRect, QRect &ContentRect)
{
    if (!OnBeforeCellPaint)
        return;
    // A margin query needs no suspended redraw around the handler: Qt paints
    // only in paint events, never while the handler runs.
    if (Canvas)
        Canvas->Font().Assign(TreeFont());
    TBaseLazyTree::RaiseBeforeCellPaint(Canvas, Node, Column, CellPaintMode, CellRect, ContentRect);
}

// Cell 100×20, content inset 3 left and 2 top at 90×16: all sides gives (10,4), top-left gives
// (3,2), bottom-right gives (7,2).
QPoint TBaseLazyTreeWidget::QueryCellContentMargin(PLazyNode Node, TColumnIndex Column,
                                                   TLTCellContentMarginType MarginType, platform::TCanvas *Canvas)
{
    // Without a handler the step leaves the content as the cell: no margin.
    const TRect r = GetDisplayRect(Node, Column, true);
    const QRect cell(r.Left, r.Top, r.Width(), r.Height());
    QRect content = cell;
    RaiseBeforeCellPaint(Canvas ? Canvas : m_canvas, Node, Column, TLTCellPaintMode::cpmGetContentMargin, cell,
                         content);
    switch (MarginType) {
    case TLTCellContentMarginType::ccmtAllSides:
        return {cell.width() - content.width(), cell.height() - content.height()};
    case TLTCellContentMarginType::ccmtTopLeftOnly:
        return {content.left() - cell.left(), content.top() - cell.top()};
    case TLTCellContentMarginType::ccmtBottomRightOnly:
        break;
    }
    return {(cell.left() + cell.width()) - (content.left() + content.width()),
            (cell.top() + cell.height()) - (content.top() + content.height())};
}

// X plays no part, since a row spans the whole width. A relative Y is a client y: subtracting
// OffsetY, which ApplyOffsetXY keeps at 0 or below, gives the absolute y. With OffsetY −100, y 10
// becomes 110. NodeTop comes back in the caller's coordinates and is untouched when no row is hit.
PLazyNode TBaseLazyTreeWidget::GetNodeAt(int X, int Y, bool Relative, int &NodeTop)
{
    Q_UNUSED(X);
    if (Y < 0)
        Y = 0;
    const int offsetY = Relative ? OffsetY() : 0;
    Y -= offsetY;
    if (Y < 0)
        return nullptr;
    std::uint32_t top = 0;
    PLazyNode node = GetNodeAtOffset(std::uint32_t(Y), top);
    if (!node)
        return nullptr;
    NodeTop = int(top) + offsetY;
    return node;
}

PLazyNode TBaseLazyTreeWidget::GetNodeAt(int X, int Y)
{
    int top = 0;
    return GetNodeAt(X, Y, true, top);
}

// Never smaller than the window, even for a short or narrow tree.
TRect TBaseLazyTreeWidget::GetTreeRect() const
{
    return {0, 0, std::max(ClientWidth(), m_scroll->RangeX), std::max(ClientHeight(), m_scroll->RangeY)};
}

// A point outside the tree only gets its side flags, with no node. The bounds are tested on the
// coordinates as passed in, before any conversion.
void TBaseLazyTreeWidget::GetHitTestInfoAt(int X, int Y, bool Relative, THitInfo &HitInfo)
{
    HitInfo = THitInfo{};
    if (X < 0)
        HitInfo.HitPositions.include(THitPosition::hiToLeft);
    if (X > std::max(ClientWidth(), m_scroll->RangeX))
        HitInfo.HitPositions.include(THitPosition::hiToRight);
    if (Y < 0)
        HitInfo.HitPositions.include(THitPosition::hiAbove);
    if (Y > std::max(ClientHeight(), m_scroll->RangeY))
        HitInfo.HitPositions.include(THitPosition::hiBelow);
    if (Relative) {
        // Inside the fixed columns' width, X does not scroll, so only points beyond it get the
        // horizontal offset added.
        if (!ColumnsUsed() || X >= FHeader.Columns().GetVisibleFixedWidth())
            X += m_scroll->EffectiveOffsetX;
        Y -= OffsetY();
    }
    HitInfo.HitPoint = {X, Y};
    if (!HitInfo.HitPositions.empty())
        return;

    int top = 0;
    HitInfo.HitNode = GetNodeAt(X, Y, false, top);
    if (!HitInfo.HitNode) {
        HitInfo.HitPositions.include(THitPosition::hiNowhere);
        return;
    }
    PLazyNode node = HitInfo.HitNode;
    initNode(node);
    int width = std::max(ClientWidth(), m_scroll->RangeX);
    HitInfo.HitColumn = NoColumn;
    if (ColumnsUsed()) {
        int left = 0;
        int right = 0;
        HitInfo.HitColumn = ColumnAndEdgesAt(X, left, right);
        if (HitInfo.HitColumn == InvalidColumn) {
            HitInfo.HitPositions.include(THitPosition::hiNowhere);
            return;
        }
        if (toOption(TLTAutoOption::toAutoSpanColumns))
            spanEmptyCells(node, HitInfo.HitColumn, left, right);
        // From here X is measured from the (possibly spanned) column's left edge, and width is
        // that column's.
        X -= left;
        width = right - left;
    }
    HitInfo.HitPositions = THitPosition::hiOnItem;
    if (toOption(TLTMiscOption::toNodeHeightResize)) {
        const TRect r = GetDisplayRect(node, HitInfo.HitColumn, false);
        // r.Top − OffsetY turns the client rectangle back into absolute y. The upper splitter
        // covers the row's first two pixel rows, the lower one its last four.
        if (Y <= r.Top - OffsetY() + 1)
            HitInfo.HitPositions.include(THitPosition::hiUpperSplitter);
        else if (Y >= r.Bottom - OffsetY() - 3)
            HitInfo.HitPositions.include(THitPosition::hiLowerSplitter);
    }
    const bool isMain = HitInfo.HitColumn == NoColumn || HitInfo.HitColumn == MainColumn();
    if (readsRightToLeft(HitInfo.HitColumn))
        classifyRightToLeft(node, X, width, isMain, mirrored(cellAlignment(HitInfo.HitColumn)), HitInfo);
    else
        classifyLeftToRight(node, X, width, isMain, cellAlignment(HitInfo.HitColumn), HitInfo);
}

// Mirrors the left-to-right walk: from the indentation on the right, leftwards through margin,
// check box, state image, normal image and text. Each step lowers right and stops at the first
// part containing X.
void TBaseLazyTreeWidget::classifyRightToLeft(PLazyNode Node, int X, int Width, bool IsMain, TAlignment Alignment,
                                              THitInfo &HitInfo)
{
    // The indentation lies on the right.
    const int indentWidth = hitIndentWidth(Node, IsMain);
    const int edge = Width - indentWidth;
    if (X >= edge) {
        if (toOption(TLTPaintOption::toShowButtons) && Node->States.contains(TLazyNodeState::vsHasChildren)) {
            if (X <= edge + int(Indent()))
                HitInfo.HitPositions.include(THitPosition::hiOnItemButton);
            if (X <= edge + ButtonBitmaps().Plus.width())
                HitInfo.HitPositions.include(THitPosition::hiOnItemButtonExact);
        }
        return;
    }
    if (!IsMain && toOption(TLTMiscOption::toReportMode))
        return;
    int right = edge - Margin();
    if (IsMain && hasCheckColumn(Node))
        right -= checkImageWidth() + 2;
    if (IsMain && X > right) {
        // Assigning replaces the flags, so any splitter flag set earlier is dropped for the check
        // box area.
        HitInfo.HitPositions = THitPosition::hiOnItem;
        if (Node->CheckType != TCheckType::ctNone)
            HitInfo.HitPositions.include(THitPosition::hiOnItemCheckbox);
        return;
    }
    const TColumnIndex column = HitInfo.HitColumn;
    right -= imageWidthIf(StateImages(), Node, TLTImageKind::ikState, column);
    if (X > right) {
        HitInfo.HitPositions.include(THitPosition::hiOnStateIcon);
        return;
    }
    right -= imageWidthIf(Images(), Node, TLTImageKind::ikNormal, column);
    if (X > right) {
        HitInfo.HitPositions.include(THitPosition::hiOnNormalIcon);
        return;
    }
    const int nodeWidth = MeasureNodeWidth(m_canvas, Node, column);
    // When the text is wider than the room left of its images, all of that room counts as label.
    if (right < nodeWidth) {
        HitInfo.HitPositions.include(THitPosition::hiOnItemLabel);
        return;
    }
    switch (Alignment) {
    case TAlignment::taRightJustify:
        HitInfo.HitPositions.include(X < right - nodeWidth ? THitPosition::hiOnItemLeft : THitPosition::hiOnItemLabel);
        break;
    case TAlignment::taCenter: {
        const int half = (right - nodeWidth) / 2;
        if (X < half)
            HitInfo.HitPositions.include(THitPosition::hiOnItemLeft);
        else if (X < half + nodeWidth)
            HitInfo.HitPositions.include(THitPosition::hiOnItemLabel);
        else
            HitInfo.HitPositions.include(THitPosition::hiOnItemRight);
        break;
    }
    case TAlignment::taLeftJustify:
        HitInfo.HitPositions.include(X > nodeWidth ? THitPosition::hiOnItemRight : THitPosition::hiOnItemLabel);
        break;
    }
}

// Zero outside the main column. A fixed indent counts once, without the extra root Indent.
int TBaseLazyTreeWidget::hitIndentWidth(PLazyNode Node, bool IsMain) const
{
    if (!IsMain)
        return 0;
    int width = indentOf(Node);
    if (!toOption(TLTPaintOption::toFixedIndent) && toOption(TLTPaintOption::toShowRoot))
        width += int(Indent());
    return width;
}

// Walks rightwards: indentation (with the expand button), margin, check box, state image, normal
// image, then the text at its alignment. It stops at the first part containing X.
void TBaseLazyTreeWidget::classifyLeftToRight(PLazyNode Node, int X, int Width, bool IsMain, TAlignment Alignment,
                                              THitInfo &HitInfo)
{
    const int indentWidth = hitIndentWidth(Node, IsMain);
    if (IsMain && X < indentWidth + Margin()) {
        if (toOption(TLTPaintOption::toShowButtons) && Node->States.contains(TLazyNodeState::vsHasChildren)) {
            // indentWidth 54, Margin 4, Indent 18, a 9-pixel plus image: X 36 to 57 is the button,
            // and 45 to 57 is also the exact button.
            if (X >= indentWidth - int(Indent()))
                HitInfo.HitPositions.include(THitPosition::hiOnItemButton);
            if (X >= indentWidth - ButtonBitmaps().Plus.width())
                HitInfo.HitPositions.include(THitPosition::hiOnItemButtonExact);
        }
        return;
    }
    // A report shows only the main column's cells as items.
    if (!IsMain && toOption(TLTMiscOption::toReportMode))
        return;
    int offset = indentWidth + Margin();
    if (IsMain && hasCheckColumn(Node))
        offset += checkImageWidth() + 2;
    if (IsMain && X < offset) {
        HitInfo.HitPositions = THitPosition::hiOnItem;
        if (Node->CheckType != TCheckType::ctNone)
            HitInfo.HitPositions.include(THitPosition::hiOnItemCheckbox);
        return;
    }
    const TColumnIndex column = HitInfo.HitColumn;
    offset += imageWidthIf(StateImages(), Node, TLTImageKind::ikState, column);
    if (X < offset) {
        HitInfo.HitPositions.include(THitPosition::hiOnStateIcon);
        return;
    }
    offset += imageWidthIf(Images(), Node, TLTImageKind::ikNormal, column);
    if (X < offset) {
        HitInfo.HitPositions.include(THitPosition::hiOnNormalIcon);
        return;
    }
    const int nodeWidth = MeasureNodeWidth(m_canvas, Node, column);
    // With no room for the whole text, everything after the images is label.
    if (Width - offset < nodeWidth) {
        HitInfo.HitPositions.include(THitPosition::hiOnItemLabel);
        return;
    }
    switch (Alignment) {
    case TAlignment::taRightJustify:
        HitInfo.HitPositions.include(X >= Width - nodeWidth ? THitPosition::hiOnItemLabel : THitPosition::hiOnItemLeft);
        break;
    case TAlignment::taCenter: {
        // offset 40, Width 200, text 60: mid is 90, so the label covers 90 to 149, with left and
        // right of item around it.
        const int mid = (offset + Width - nodeWidth) / 2;
        if (X < mid)
            HitInfo.HitPositions.include(THitPosition::hiOnItemLeft);
        else if (X >= mid + nodeWidth)
            HitInfo.HitPositions.include(THitPosition::hiOnItemRight);
        else
            HitInfo.HitPositions.include(THitPosition::hiOnItemLabel);
        break;
    }
    case TAlignment::taLeftJustify:
        HitInfo.HitPositions.include(X >= offset + nodeWidth ? THitPosition::hiOnItemRight
                                                             : THitPosition::hiOnItemLabel);
        break;
    }
}

// The rows at the window's first and last pixel row; null when no row lies there.
PLazyNode TBaseLazyTreeWidget::TopNode() { return GetNodeAt(0, 0); }

PLazyNode TBaseLazyTreeWidget::BottomNode() { return GetNodeAt(0, ClientHeight() - 1); }

// Each collapsed ancestor, nearest first, is toggled open so the node has a row.
void TBaseLazyTreeWidget::expandParents(PLazyNode Node)
{
    for (PLazyNode run = Node->Parent; run && run != RootNode(); run = run->Parent)
        if (!run->States.contains(TLazyNodeState::vsExpanded))
            ToggleNode(run);
}

void TBaseLazyTreeWidget::SetTopNode(PLazyNode Node)
{
    if (!Node)
        return;
    expandParents(Node);
    const TRect r = GetDisplayRect(Node, NoColumn, true);
    // r.Top is a client y, so subtracting it brings the row to 0. With OffsetY −100 and r.Top 40,
    // the new offset is −140.
    SetOffsetY(OffsetY() - r.Top);
}

void TBaseLazyTreeWidget::SetBottomNode(PLazyNode Node)
{
    if (!Node)
        return;
    expandParents(Node);
    const TRect r = GetDisplayRect(Node, NoColumn, true);
    // The rows move with the offset, so the window is drawn again as well.
    ApplyOffsetXY({OffsetX(), ClientHeight() + OffsetY() - r.Top - int(GetNodeHeight(Node))},
                  {TScrollUpdateOption::suoRepaintScrollBars, TScrollUpdateOption::suoScrollClientArea,
                   TScrollUpdateOption::suoUpdateNCArea});
}

// With the children below the node: its last row into view when the whole
// subtree fits, else the node at the top. With the children above it: the
// node stays where it was when its children then show, else the first child
// goes to the top when the subtree fits, else the node to the bottom.
void TBaseLazyTreeWidget::scrollExpandedIntoView(PLazyNode Node, std::int64_t HeightChange)
{
    const bool above = toOption(TLTPaintOption::toChildrenAbove);
    const bool autoScroll = toOption(TLTAutoOption::toAutoScrollOnExpand);
    if (!autoScroll && !above)
        return;
    // A collapse reports a negative change, which counts as 0; the clamp also keeps the value
    // within int.
    const auto change = int(std::clamp<std::int64_t>(HeightChange, 0, std::numeric_limits<int>::max()));
    const bool fits = std::int64_t{Node->TotalHeight} <= ClientHeight();
    if (!above) {
        if (fits)
            ScrollIntoView(GetLastVisible(Node, true), false, false);
        else
            SetTopNode(Node);
        return;
    }
    // The node's row moved down by the rows that opened above it.
    const int nodeTop = GetDisplayRect(Node, NoColumn, false).Top;
    // Node at 250 after 100 pixels opened above it: 250 − 100 ≥ 100, so the offset moves by −100
    // and the node is back at 150 with its children at 50 to 150.
    if (!autoScroll || nodeTop - change >= change) {
        SetOffsetY(OffsetY() - change);
        return;
    }
    if (fits)
        SetTopNode(GetFirstVisibleChild(Node));
    else
        SetBottomNode(Node);
}

// Returns false and does nothing else when the clamped offsets equal the current ones. Offsets and
// EffectiveOffsetX are stored before children move and before UpdateEditBounds, since
// GetDisplayRect reads both.
bool TBaseLazyTreeWidget::ApplyOffsetXY(QPoint Value, TScrollUpdateOptions Options, const QRect &ClipRect)
{
    Q_UNUSED(ClipRect);
    // The lower bound first: a range smaller than the window pins to 0.
    const int x = std::min(std::max(Value.x(), ClientWidth() - m_scroll->RangeX), 0);
    // ClientHeight 300 and RangeY 1000: −900 clamps to −700. With RangeY 200 the lower bound is
    // 100, and the min then gives 0.
    const int y = std::min(std::max(Value.y(), ClientHeight() - m_scroll->RangeY), 0);
    // Right to left the content moves the other way on the screen.
    const int deltaX = (x - OffsetX()) * (UseRightToLeftAlignment() ? -1 : 1);
    const int deltaY = y - OffsetY();
    if (deltaX == 0 && deltaY == 0)
        return false;
    storeOffsets(x, y);
    // While toggling, child widgets are left where they are.
    m_scroll->EffectiveOffsetX = effectiveOffsetX();
    CancelTreeHint();
    // Widgets placed over the rows go with them; beside fixed columns, which
    // stay where they are, only up and down, unless a background picture has
    // the whole window drawn again.
    if (!IsUpdating() && Options.contains(TScrollUpdateOption::suoScrollClientArea)
        && !TreeStates().contains(TLazyTreeState::tsToggling)) {
        const bool picture = toOption(TLTPaintOption::toShowBackground) && !Background().isNull();
        const bool besideFixed = ColumnsUsed() && FHeader.Columns().GetVisibleFixedWidth() > 0 && deltaX != 0;
        const QPoint by(picture || !besideFixed ? deltaX : 0, deltaY);
        for (QWidget *child : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->move(child->pos() + by);
    }
    // An open editor stays over its cell.
    UpdateEditBounds();
    if (!IsUpdating()) {
        // The whole retained picture is painted again at the new offsets.
        if (Options.contains(TScrollUpdateOption::suoScrollClientArea))
            Invalidate();
        if (deltaX != 0 && Options.contains(TScrollUpdateOption::suoRepaintHeader) && m_headerStrip)
            m_headerStrip->update();
        if (Options.contains(TScrollUpdateOption::suoUpdateNCArea)) {
            if (deltaX != 0 && !TreeStates().contains(TLazyTreeState::tsSizing))
                UpdateHorizontalScrollBar(Options.contains(TScrollUpdateOption::suoRepaintScrollBars));
            if (deltaY != 0 && !TreeStates().contains(TLazyTreeState::tsSizing)
                && !TreeStates().contains(TLazyTreeState::tsThumbTracking)) {
                UpdateVerticalScrollBar(Options.contains(TScrollUpdateOption::suoRepaintScrollBars));
                // Without columns the width is that of the rows in view,
                // which change with the vertical offset.
                if (!ColumnsUsed() && !TreeStates().contains(TLazyTreeState::tsDrawSelecting)
                    && ScrollBarOptions().horizontalShown())
                    UpdateHorizontalScrollBar(Options.contains(TScrollUpdateOption::suoRepaintScrollBars));
            }
        }
    }
    // Another row lies under a pointer that stayed where it was.
    if (viewport()->underMouse()) {
        const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
        if (viewport()->rect().contains(pointer))
            HandleHotTrack(pointer.x(), pointer.y());
    }
    // The deltas passed on are screen deltas, with X already negated for right to left.
    NotifyScroll(deltaX, deltaY);
    refreshScrollBars();
    return true;
}

void TBaseLazyTreeWidget::UpdateVerticalRange()
{
    FHeader.SetClientHeight(ClientHeight());
    // The hidden root's own height is not part of the range. Root total 1020, root height 20 and
    // no bottom space give 1000.
    m_scroll->RangeY = int(RootNode()->TotalHeight) + int(BottomSpace()) - int(RootNode()->NodeHeight);
}

void TBaseLazyTreeWidget::UpdateHorizontalRange()
{
    FHeader.SetClientWidth(ClientWidth());
    // With columns the range is their total width; without, it is what the rows in view need.
    m_scroll->RangeX = ColumnsUsed() ? FHeader.Columns().TotalWidth() : MeasureVisibleExtent();
}

void TBaseLazyTreeWidget::UpdateRanges()
{
    UpdateVerticalRange();
    UpdateHorizontalRange();
}

// Only rows from TopNode down are measured, until their summed heights pass the widget's height.
// start follows each row's level, so going from level 1 to 2 with an Indent of 18 adds 18. With no
// top row, only Margin is returned.
int TBaseLazyTreeWidget::MeasureVisibleExtent()
{
    PLazyNode node = TopNode();
    if (!node)
        return Margin();
    const int levelIndent = toOption(TLTPaintOption::toShowRoot) ? 1 : 0;
    int start = int((GetNodeLevel(node) + levelIndent) * Indent());
    if (StateImages())
        start += StateImages()->Width() + 2;
    if (Images())
        start += Images()->Width() + 2;
    const int checkWidth = checkImageWidth() > 0 ? checkImageWidth() + 2 : 0;
    int extent = 0;
    int tops = 0;
    while (node) {
        initNode(node);
        const int own = start + (node->CheckType != TCheckType::ctNone ? checkWidth : 0)
                        + MeasureNodeWidth(m_canvas, node, NoColumn) + MeasureStaticTextWidth(m_canvas, node, NoColumn);
        extent = std::max(extent, own);
        tops += int(GetNodeHeight(node));
        if (tops > height())
            break;
        PLazyNode next = GetNextVisible(node, true);
        if (next)
            start += (int(GetNodeLevel(next)) - int(GetNodeLevel(node))) * int(Indent());
        node = next;
    }
    return extent + Margin();
}

namespace {

// A platform scroll bar's figures on a Qt bar: Qt's maximum is the last
// position, the platform's the last pixel of the range.
void applyToBar(QScrollBar &bar, const TTreeScrollInfo &info)
{
    // Range 1000 with client 300 gives a page of 301 and a Qt maximum of 700, matching
    // ApplyOffsetXY's lowest offset of −700.
    bar.setRange(info.Min, std::max(info.Min, info.Max - std::max(info.Page - 1, 0)));
    bar.setPageStep(info.Page);
    bar.setValue(info.Pos);
}

} // namespace

void TTreePartDeleter::operator()(TTreeScrollState *Part) const { delete Part; }

TTreePart<TTreeScrollState> TBaseLazyTreeWidget::newScrollState()
{
    return TTreePart<TTreeScrollState>(new TTreeScrollState);
}

int TBaseLazyTreeWidget::RangeX() const { return m_scroll->RangeX; }
int TBaseLazyTreeWidget::RangeY() const { return m_scroll->RangeY; }
int TBaseLazyTreeWidget::EffectiveOffsetX() const { return m_scroll->EffectiveOffsetX; }
const TTreeScrollInfo &TBaseLazyTreeWidget::HorizontalScrollInfo() const { return m_scroll->Horizontal; }
const TTreeScrollInfo &TBaseLazyTreeWidget::VerticalScrollInfo() const { return m_scroll->Vertical; }
void TBaseLazyTreeWidget::updateEffectiveOffsetX() { m_scroll->EffectiveOffsetX = effectiveOffsetX(); }

// While SettingScrollBars is set, scrollContentsBy ignores Qt's value changes; the rollback clears
// it at the end of the block. The bar shows when wanted and either the content is larger or
// always-visible is set, and it is enabled only when the content is larger.
void TBaseLazyTreeWidget::setUpScrollBar(Qt::Orientation Bar, bool Wanted, int Client, int Range, int Position)
{
    TTreeScrollInfo &info = Bar == Qt::Vertical ? m_scroll->Vertical : m_scroll->Horizontal;
    QScrollBar &bar = Bar == Qt::Vertical ? *verticalScrollBar() : *horizontalScrollBar();
    {
        const QScopedValueRollback setting(m_scroll->SettingScrollBars, true);
        const bool shown = Wanted && (Client < Range || ScrollBarOptions().AlwaysVisible());
        info = shown ? TTreeScrollInfo{true, 0, Range, std::max(Client + 1, 0), Position} : TTreeScrollInfo{};
        ShowTreeScrollBar(Bar == Qt::Vertical ? SB_VERT : SB_HORZ, shown);
        bar.setEnabled(Client < Range);
        applyToBar(bar, info);
    }
    // Clamps the offsets to the new range.
    ApplyOffsetXY({OffsetX(), OffsetY()}, DefaultScrollUpdateFlags - TScrollUpdateOption::suoUpdateNCArea);
}

// Sets Qt's policy to always on or always off. The handler's answer is returned, or true when
// there is none.
bool TBaseLazyTreeWidget::ShowTreeScrollBar(int Bar, bool Show)
{
    const Qt::ScrollBarPolicy policy = Show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (Bar == SB_VERT)
        setVerticalScrollBarPolicy(policy);
    else
        setHorizontalScrollBarPolicy(policy);
    bool result = true;
    if (OnShowScrollBar)
        result = OnShowScrollBar(this, Bar, Show);
    return result;
}

void TBaseLazyTreeWidget::UpdateVerticalScrollBar(bool DoRepaint)
{
    Q_UNUSED(DoRepaint); // Qt repaints its bars itself
    UpdateVerticalRange();
    // The range is kept current even while updating; only the bar waits.
    if (TreeStates().contains(TLazyTreeState::tsUpdating))
        return;
    setUpScrollBar(Qt::Vertical, ScrollBarOptions().verticalShown(), ClientHeight(), m_scroll->RangeY, -OffsetY());
}

void TBaseLazyTreeWidget::UpdateHorizontalScrollBar(bool DoRepaint)
{
    Q_UNUSED(DoRepaint);
    UpdateHorizontalRange();
    if (TreeStates().contains(TLazyTreeState::tsUpdating))
        return;
    m_scroll->EffectiveOffsetX = effectiveOffsetX();
    // Qt mirrors a right-to-left bar itself: its value stays the distance from the start.
    setUpScrollBar(Qt::Horizontal, ScrollBarOptions().horizontalShown(), ClientWidth(), m_scroll->RangeX, -OffsetX());
}

void TBaseLazyTreeWidget::UpdateScrollBars(bool DoRepaint)
{
    // The header's height or visibility may have changed with its columns.
    RecalcHeaderRect();
    UpdateVerticalScrollBar(DoRepaint);
    UpdateHorizontalScrollBar(DoRepaint);
    refreshScrollBars();
}

// Qt's deltas are ignored: the offsets are read from the bars' values, negated, and clamped by
// ApplyOffsetXY.
void TBaseLazyTreeWidget::scrollContentsBy(int, int)
{
    if (m_scroll->SettingScrollBars)
        return;
    ApplyOffsetXY({-horizontalScrollBar()->value(), -verticalScrollBar()->value()},
                  DefaultScrollUpdateFlags - TScrollUpdateOption::suoUpdateNCArea);
}

bool TBaseLazyTreeWidget::ScrollIntoView(PLazyNode Node, bool Center, bool Horizontally)
{
    if (!Node || Node == RootNode())
        return false;
    const bool scrolled = scrollNodeIntoView(Node, Center);
    // The column is always scrolled before scrolled is read. The result is true when either
    // direction moved.
    return Horizontally ? ScrollIntoView(FocusedColumn(), Center) || scrolled : scrolled;
}

// Returns false only without columns or for an invalid column; otherwise true, whether or not it
// moved.
bool TBaseLazyTreeWidget::ScrollIntoView(TColumnIndex Column, bool Center)
{
    if (!ColumnsUsed() || !IsValidColumn(Column))
        return false;
    const TLazyTreeColumn &column = FHeader.Columns()[Column];
    // As the header shows it: a fixed column's edge does not scroll.
    const int columnLeft = column.Left();
    const int width = column.Width();
    const int fixed = FHeader.Columns().GetVisibleFixedWidth();
    // The offset that puts the range's position Position at the window's left.
    const auto scrollTo = [this](int Position) {
        SetOffsetX(UseRightToLeftAlignment() ? ClientWidth() + Position - m_scroll->RangeX : -Position);
    };
    if (Center) {
        // Left 500, width 100, EffectiveOffsetX 0, no fixed width, ClientWidth 400: the target is
        // 350, which puts the column's middle (550) in the window's middle.
        const int target = columnLeft + m_scroll->EffectiveOffsetX + width / 2 - fixed / 2 - ClientWidth() / 2;
        if (target != m_scroll->EffectiveOffsetX)
            scrollTo(target);
        return true;
    }
    if (column.Options().contains(TLTColumnOption::coFixed))
        return true;
    int newPos = m_scroll->EffectiveOffsetX;
    // Past the right edge, the column's right goes to the window's right. Hidden behind the fixed
    // columns, its left goes to their edge.
    if (columnLeft + width > ClientWidth())
        newPos = columnLeft + width + m_scroll->EffectiveOffsetX - ClientWidth();
    else if (columnLeft < fixed)
        newPos = m_scroll->EffectiveOffsetX + columnLeft - fixed;
    if (newPos != m_scroll->EffectiveOffsetX)
        scrollTo(newPos);
    return true;
}

bool TBaseLazyTreeWidget::scrollNodeIntoView(PLazyNode Node, bool Center)
{
    expandParents(Node);
    const TColumnIndex column = ColumnsUsed() && IsValidColumn(FocusedColumn()) ? FocusedColumn() : NoColumn;
    // The text rectangle is used unless grid extensions are on, which take the whole cell.
    const TRect r = GetDisplayRect(Node, column, !toOption(TLTMiscOption::toGridExtensions));
    if (r.Top < 0) {
        // Above the window the row goes to the top, or its top to the middle when centring.
        SetOffsetY(OffsetY() - r.Top + (Center ? ClientHeight() / 2 : 0));
        return true;
    }
    if (r.Bottom > ClientHeight() || Center) {
        SetOffsetY(OffsetY() + (Center ? ClientHeight() / 2 : ClientHeight()) - r.Bottom);
        const bool horzBarShown = ScrollBarOptions().horizontalShown()
                                  && (ScrollBarOptions().AlwaysVisible() || ClientWidth() < m_scroll->RangeX);
        // Without columns, a hidden horizontal bar over wider content gets its height left free
        // below the row.
        if (!ColumnsUsed() && !horzBarShown && ClientWidth() < m_scroll->RangeX)
            SetOffsetY(OffsetY() - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        return true;
    }
    return false;
}

// Answers {−1,−1,−1,−1} and invalidates nothing while updating, or for a null node or the root.
TRect TBaseLazyTreeWidget::InvalidateNodeRect(PLazyNode Node)
{
    if (IsUpdating() || !Node || Node == RootNode())
        return {-1, -1, -1, -1};
    const TRect r = GetDisplayRect(Node, NoColumn, false);
    viewport()->update(platform::toQRect(r));
    return r;
}

// The one place the tree paints synchronously: the caller wants the row
// on screen before it goes on.
void TBaseLazyTreeWidget::RepaintNode(PLazyNode Node)
{
    if (!Node || Node == RootNode())
        return;
    const TRect r = GetDisplayRect(Node, NoColumn, false);
    viewport()->repaint(platform::toQRect(r));
}

void TBaseLazyTreeWidget::InvalidateShownSelection()
{
    // From the top row down, until the window ends or every selected node
    // was met: a large selection mostly lies off screen.
    int top = 0;
    PLazyNode node = GetNodeAt(0, 0, true, top);
    // left counts the selected nodes not yet met, ending the walk once all are found.
    for (unsigned left = SelectedCount(); node && left > 0 && top < ClientHeight(); node = GetNextVisible(node)) {
        if (Selected(node)) {
            InvalidateNode(node);
            --left;
        }
        top += int(GetNodeHeight(node));
    }
}

void TBaseLazyTreeWidget::InvalidateNode(PLazyNode Node)
{
    // The base tree's invalidation always runs; the screen area only while the tree is not being
    // destroyed.
    TBaseLazyTree::InvalidateNode(Node);
    if (!IsDestroying())
        InvalidateNodeRect(Node);
}

void TBaseLazyTreeWidget::InvalidateChildren(PLazyNode Node, bool Recursive)
{
    // A null node means the whole tree: the root's children are invalidated, but not the hidden
    // root itself.
    PLazyNode parent = Node ? Node : RootNode();
    if (Node) {
        initNode(Node);
        InvalidateNode(Node);
    }
    for (PLazyNode child = GetFirstChild(parent); child; child = GetNextSibling(child)) {
        InvalidateNode(child);
        if (Recursive)
            InvalidateChildren(child, true);
    }
}

// Nothing happens while updating or destroying, for an uninitialized or invisible node, or a row
// below the window. A null node or the root repaints the whole window.
void TBaseLazyTreeWidget::InvalidateToBottom(PLazyNode Node)
{
    if (IsUpdating() || IsDestroying())
        return;
    if (!Node || Node == RootNode()) {
        Invalidate();
        return;
    }
    if (!Node->States.contains(TLazyNodeState::vsInitialized) || !GetEffectivelyVisible(Node))
        return;
    TRect r = GetDisplayRect(Node, NoColumn, false);
    if (r.Top >= ClientHeight())
        return;
    if (toOption(TLTPaintOption::toChildrenAbove) && GetExpanded(Node))
        r.Top -= int(Node->NodeHeight + Node->TotalHeight);
    r.Bottom = ClientHeight();
    viewport()->update(platform::toQRect(r));
}

} // namespace vtree
