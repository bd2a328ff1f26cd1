// What stands in a row's indentation and before its text: tree lines, the
// expand button, the check box, the state and the normal image.
#include "controls/vtree/MulDiv.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include "platform/draw/ColorMath.h"
#include "platform/draw/DrawFlags.h"

#include <cmath>

namespace vtree {

using platform::TRect;
using enum TLTLineType;

namespace {

bool laterSiblingShows(TBaseLazyTree &tree, PLazyNode Node) { return tree.AnyLaterSiblingShown(Node); }
bool earlierSiblingShows(TBaseLazyTree &tree, PLazyNode Node) { return tree.AnyEarlierSiblingShown(Node); }

} // namespace

// Each ancestor below the root adds a level, and toShowRoot adds one more. Example: a node whose
// parent is top level has 1 level, or 2 with toShowRoot. The returned count is the number of
// selected ancestors, plus the node itself unless children are drawn above their parent.
int TBaseLazyTreeWidget::ComputeLineImage(PLazyNode Node, TLineImage &LineImage)
{
    int levels = 0;
    int selectLevel = 0;
    for (PLazyNode run = Node->Parent; run && run != RootNode(); run = run->Parent) {
        ++levels;
        if (Selected(run))
            ++selectLevel;
    }
    if (toOption(TLTPaintOption::toShowRoot))
        ++levels;
    if (Selected(Node) && !toOption(TLTPaintOption::toChildrenAbove))
        ++selectLevel;
    // The image is sized and reset before the early return, so callers always get one entry per
    // level, even when no lines are drawn.
    LineImage.assign(std::size_t(levels), ltNone);
    if (!showsTreeLines() || levels == 0)
        return selectLevel;
    fillLineImage(Node, LineImage);
    // The explorer look shows a parent's button without lines around it.
    if (UsesExplorerTheme() && GetHasChildren(Node))
        LineImage.back() = ltNone;
    return selectLevel;
}

// The last entry belongs to the node itself, and the entries to its left belong to its ancestors,
// moving outward. With toChildrenAbove a parent comes after its children, so lines join earlier
// siblings instead of later ones.
void TBaseLazyTreeWidget::fillLineImage(PLazyNode Node, TLineImage &LineImage)
{
    const int levels = int(LineImage.size());
    const bool topLevel = Node->Parent == RootNode();
    if (toOption(TLTPaintOption::toChildrenAbove)) {
        TLTLineType &last = LineImage.back();
        if (!earlierSiblingShows(*this, Node))
            last = !topLevel || laterSiblingShows(*this, Node) ? ltBottomRight : ltRight;
        else
            last = topLevel && !laterSiblingShows(*this, Node) ? ltTopRight : ltTopDownRight;
        int index = levels - 2;
        // An ancestor's line continues while an earlier sibling of it still shows.
        for (PLazyNode run = Node->Parent; run != RootNode() && index >= 0; run = run->Parent, --index)
            LineImage[std::size_t(index)] = earlierSiblingShows(*this, run) ? ltTopDown : ltNone;
        return;
    }
    if (!topLevel) {
        LineImage.back() = laterSiblingShows(*this, Node) ? ltTopDownRight : ltTopRight;
        int index = levels - 2;
        // The loop stops before the top-level ancestor, so index 0 is left for the toShowRoot case
        // below.
        for (PLazyNode run = Node->Parent; run->Parent != RootNode() && index >= 0; run = run->Parent, --index)
            LineImage[std::size_t(index)] = laterSiblingShows(*this, run) ? ltTopDown : ltNone;
    }
    if (toOption(TLTPaintOption::toShowRoot)) {
        if (topLevel) {
            const bool first = !earlierSiblingShows(*this, Node);
            const bool last = !laterSiblingShows(*this, Node);
            // Example: an only top-level node gets ltRight, the first of several gets
            // ltBottomRight, the last gets ltTopRight, and one in between gets ltTopDownRight.
            LineImage[0] = first && last ? ltRight : last ? ltTopRight : first ? ltBottomRight : ltTopDownRight;
        } else {
            PLazyNode top = Node;
            while (top->Parent != RootNode())
                top = top->Parent;
            LineImage[0] = laterSiblingShows(*this, top) ? ltTopDown : ltNone;
        }
    }
}

// Centres the plus bitmap in one indent, then moves it one indent per further level unless the
// indent is fixed. Example: Indent 18 and a bitmap 9 wide give 4.5, which rounds to 4, plus 1
// gives 5. At level 3 that becomes 5 + 36 = 41.
int TBaseLazyTreeWidget::ButtonXOf(int Levels) const
{
    // Halves round to the even neighbour.
    int x = int(std::nearbyint((int(Indent()) - ButtonBitmaps().Plus.width()) / 2.0)) + 1;
    if (!toOption(TLTPaintOption::toFixedIndent) && Levels > 1)
        x += (Levels - 1) * int(Indent());
    return x;
}

// Align is a pixel offset from the bottom or the top. In proportional mode it is a percentage of
// the height left over after the image or the button, plus half that image or button, so the
// item's centre is found.
void TBaseLazyTreeWidget::ComputeVerticalAlignment(TLTPaintInfo &PaintInfo, bool ShowImages, bool ShowStateImages)
{
    PLazyNode node = PaintInfo.Node;
    const int height = int(GetNodeHeight(node));
    const int buttonHeight = ButtonBitmaps().Plus.height();
    switch (NodeAlignment()) {
    case TLTNodeAlignment::naFromBottom:
        PaintInfo.VAlign = height - node->Align;
        break;
    case TLTNodeAlignment::naFromTop:
        PaintInfo.VAlign = node->Align;
        break;
    case TLTNodeAlignment::naProportional:
        if (ShowImages || ShowStateImages) {
            const int imageHeight = ShowImages ? Images()->Height() : StateImages()->Height();
            // Example: a row 20 high with images 16 high and Align 50: MulDiv(4, 50, 100) = 2,
            // plus 8, gives 10.
            PaintInfo.VAlign = MulDiv(height - imageHeight, node->Align, 100) + imageHeight / 2;
        } else if (toOption(TLTPaintOption::toShowButtons))
            PaintInfo.VAlign = MulDiv(height - buttonHeight, node->Align, 100) + buttonHeight / 2;
        else
            PaintInfo.VAlign = MulDiv(height, node->Align, 100);
        break;
    }
    // An odd button height moves the button up one more pixel. Example: VAlign 10 and a button 9
    // high give 10 - 4 - 1 = 5.
    PaintInfo.ButtonY = PaintInfo.VAlign - buttonHeight / 2 - (buttonHeight & 1);
}

void TBaseLazyTreeWidget::FetchImageInfo(TLTPaintInfo &PaintInfo, TLTImageKind Kind, int InfoIndex,
                                         platform::TImageList *DefaultImages)
{
    TLTImageInfo &entry = PaintInfo.ImageInfo[std::size_t(InfoIndex)];
    // Reset first, so nothing from the cell painted before carries over into this query.
    entry.Index = -1;
    entry.Ghosted = false;
    platform::TImageList *list = QueryImageIndex(PaintInfo.Node, Kind, PaintInfo.Column, entry.Ghosted, entry.Index);
    // When the query names no list, the caller's default list is used.
    entry.Images = list ? list : DefaultImages;
}

// The image sits at the content's leading edge, and the content shrinks by its width plus a
// 2-pixel gap. Example: Left 40 and a width of 16 give XPos 39 and a new Left of 58. Without a
// list the width is 0, but the gap is still taken.
void TBaseLazyTreeWidget::PlaceImage(TLTPaintInfo &PaintInfo, int InfoIndex)
{
    TLTImageInfo &entry = PaintInfo.ImageInfo[std::size_t(InfoIndex)];
    const int width = entry.Images ? entry.Images->Width() : 0;
    const int height = entry.Images ? entry.Images->Height() : 0;
    if (readsRightToLeft(PaintInfo.Column)) {
        entry.XPos = PaintInfo.ContentRect.Right - width;
        PaintInfo.ContentRect.Right -= width + 2;
    } else {
        entry.XPos = PaintInfo.ContentRect.Left - 1;
        PaintInfo.ContentRect.Left += width + 2;
    }
    // Centred vertically on VAlign.
    entry.YPos = PaintInfo.ContentRect.Top + PaintInfo.VAlign - height / 2;
}

// Moves the content and the images already placed by whole indents. Right to left, the shift turns
// negative, so the images move left together with the content's right edge.
void TBaseLazyTreeWidget::ShiftByIndent(TLTPaintInfo &PaintInfo, int Levels)
{
    int shift = Levels * int(Indent());
    if (readsRightToLeft(PaintInfo.Column)) {
        PaintInfo.ContentRect.Right -= shift;
        shift = -shift;
    } else
        PaintInfo.ContentRect.Left += shift;
    for (int index : {iiNormal, iiState, iiCheck})
        PaintInfo.ImageInfo[std::size_t(index)].XPos += shift;
}

void TBaseLazyTreeWidget::DrawTreeLines(TLTPaintInfo &PaintInfo)
{
    // With a fixed indent only the first entry of the image is drawn.
    const int levels = toOption(TLTPaintOption::toFixedIndent) ? 1 : int(PaintInfo.LineImage.size());
    const int height = int(GetNodeHeight(PaintInfo.Node));
    // Right to left the levels count from the cell's right edge.
    const bool reverse = readsRightToLeft(PaintInfo.Column);
    const int step = reverse ? -int(Indent()) : int(Indent());
    int x = reverse ? PaintInfo.CellRect.Right - int(Indent()) : PaintInfo.CellRect.Left;
    if (LineMode() == TLTLineMode::lmBands) {
        // Bands are drawn only when this paint includes grid lines.
        if (!PaintInfo.PaintOptions.contains(TLTInternalPaintOption::poGridLines))
            return;
        // Bands: every level of an open parent marks its left edge.
        PaintInfo.Canvas->Font().setColor(Colors().GetColor(TLTColors::GridLineColor));
        const bool open =
            GetExpanded(PaintInfo.Node) && !PaintInfo.Node->States.contains(TLazyNodeState::vsAllChildrenHidden);
        TLineImage bands(PaintInfo.LineImage.size(), ltNone);
        // Walks from the deepest level outward, so a level can copy the band just decided to its
        // right.
        for (int i = int(bands.size()) - 1; i >= 0; --i) {
            const TLTLineType line = PaintInfo.LineImage[std::size_t(i)];
            TLTLineType &band = bands[std::size_t(i)];
            // An open parent marks every level. Otherwise the level holding the node's own
            // connector closes its band under the row.
            if (open)
                band = ltLeft;
            else if (line == ltBottomRight || line == ltTopDownRight || line == ltRight || line == ltTopRight)
                band = ltLeftBottom;
            else if (line == ltLeft || line == ltLeftBottom)
                band = ltNone;
            else if (std::size_t(i + 1) < bands.size()) {
                const TLTLineType nextLine = PaintInfo.LineImage[std::size_t(i + 1)];
                // A continuing or empty level follows the band of the next level when that level
                // is empty or ends the branch, and otherwise marks its left edge.
                band = nextLine == ltNone || nextLine == ltTopRight ? bands[std::size_t(i + 1)] : ltLeft;
            } else
                band = ltLeftBottom;
        }
        // One less than the row height puts ltLeftBottom's closing line on the row's last pixel
        // row.
        drawLineLevels(PaintInfo, bands, levels, x, step, reverse, height - 1);
        return;
    }
    PaintInfo.Canvas->Font().setColor(treeLineInk());
    drawLineLevels(PaintInfo, PaintInfo.LineImage, levels, x, step, reverse, height);
}

TColor TBaseLazyTreeWidget::treeLineInk() const
{
    // The scheme's shadow is drawn for light rows: on a dark tree the dots
    // take a grey that reads. A colour the application chose stays.
    const TColor ink = Colors().GetColor(TLTColors::TreeLineColor);
    return platform::isSystemColor(ink) ? platform::outlineOn(BackGroundColor(), ink) : ink;
}

// Without toShowRoot the level passed to the application counts from 1. The same tree depth thus
// gets the same number whether or not the root level shows.
void TBaseLazyTreeWidget::drawLineLevels(TLTPaintInfo &PaintInfo, const TLineImage &Image, int Levels, int X, int Step,
                                         bool Reverse, int Height)
{
    for (int i = 0; i < Levels && i < int(Image.size()); ++i, X += Step) {
        // The application may move each level's line; the levels after it
        // step on from where it put it.
        QueryLineImagePosition(PaintInfo.Node, i + (toOption(TLTPaintOption::toShowRoot) ? 0 : 1), X);
        DrawLineSegment(PaintInfo, X, Reverse, Image[std::size_t(i)], PaintInfo.VAlign - 1, Height);
    }
}

void TBaseLazyTreeWidget::DrawLineSegment(TLTPaintInfo &PaintInfo, int X, bool Reverse, TLTLineType LineType,
                                          int VAlignMinus1, int Height)
{
    const int top = PaintInfo.CellRect.Top;
    // mid is the level's centre, v the connector's height, end the level's edge toward the text.
    // Example: X 0 and Indent 18 give mid 9 and end 18.
    const int mid = X + int(std::nearbyint(int(Indent()) / 2.0));
    const int v = top + VAlignMinus1;
    const int bottom = top + Height;
    const int end = Reverse ? X : X + int(Indent());
    // The band's edge: the level's left edge, its right edge when reversed.
    const int edge = Reverse ? X + int(Indent()) : X;
    switch (LineType) {
    case ltBottomRight:
        DottedVertLine(PaintInfo, v, false, mid, bottom);
        DottedHorzLine(PaintInfo, mid, v, end);
        break;
    case ltTopDown:
        DottedVertLine(PaintInfo, top, false, mid, bottom);
        break;
    case ltTopDownRight:
        DottedVertLine(PaintInfo, top, false, mid, bottom);
        DottedHorzLine(PaintInfo, mid, v, end);
        break;
    case ltRight:
        DottedHorzLine(PaintInfo, mid, v, end);
        break;
    // The elbow of a last child: down from the top to the connector, then across.
    case ltTopRight:
        DottedVertLine(PaintInfo, top, false, mid, v);
        DottedHorzLine(PaintInfo, mid, v, end);
        break;
    case ltLeft:
        DottedVertLine(PaintInfo, top, false, edge, bottom);
        break;
    case ltLeftBottom:
        DottedVertLine(PaintInfo, top, false, edge, bottom);
        DottedHorzLine(PaintInfo, X, bottom, X + int(Indent()));
        break;
    case ltNone:
        break;
    }
}

void TBaseLazyTreeWidget::DrawCheckBox(TLTPaintInfo &PaintInfo)
{
    // A themed check box replaces the image; the image is drawn only when the check entry has a
    // list.
    if (drawThemedCheckBox(PaintInfo))
        return;
    const TLTImageInfo &entry = PaintInfo.ImageInfo[iiCheck];
    if (entry.Images)
        entry.Images->DrawEx(*PaintInfo.Canvas, entry.XPos, entry.YPos, entry.Index, platform::ILD_TRANSPARENT);
}

void TBaseLazyTreeWidget::DrawNodeImage(TLTPaintInfo &PaintInfo, int InfoIndex, bool DoOverlay)
{
    TLTImageInfo &entry = PaintInfo.ImageInfo[std::size_t(InfoIndex)];
    if (!entry.Images)
        return;
    PLazyNode node = PaintInfo.Node;
    // A default entry has Index -1, so without an overlay neither overlay branch below draws
    // anything.
    const TLTImageInfo none;
    const TLTImageInfo *overlayEntry = &none;
    if (DoOverlay) {
        FetchImageInfo(PaintInfo, TLTImageKind::ikOverlay, iiOverlay, Images());
        TLTImageInfo &fetched = PaintInfo.ImageInfo[iiOverlay];
        // The normal image itself is no overlay of it.
        const TLTImageInfo &normal = PaintInfo.ImageInfo[iiNormal];
        // Clears the overlay when it is the same image in the same list as the normal image.
        if (fetched.Index == normal.Index && fetched.Images == normal.Images)
            fetched.Index = -1;
        overlayEntry = &fetched;
    }
    const TLTImageInfo &overlay = *overlayEntry;
    const bool enabled = !node->States.contains(TLazyNodeState::vsDisabled) && IsTreeEnabled();
    const bool paintFocused = Focused() || toOption(TLTPaintOption::toGhostedIfUnfocused);
    const bool cut =
        node->States.contains(TLazyNodeState::vsCutOrCopy) && TreeStates().contains(TLazyTreeState::tsCutPending);
    // The image list takes clNone and clDefault as they are, which
    // ColorToImageListColor maps for the platform's image lists.
    entry.Images->setBlendColor(Selected(node) && !entry.Ghosted ? platform::clDefault : Color());
    unsigned style = platform::ILD_TRANSPARENT;
    // Overlays 0 to 14 go into the style's bits from 8 up, as the index plus one. Example: index 3
    // gives 4 << 8, which is 0x400.
    if (overlay.Index >= 0 && overlay.Index <= 14)
        style |= unsigned((overlay.Index + 1) << 8);
    // Half blending applies only when painted as focused (or toGhostedIfUnfocused is set), and
    // only to a ghosted image, a node that is cut, or a selected node without full-row selection
    // or grid extensions.
    if (toOption(TLTPaintOption::toUseBlendedImages) && paintFocused
        && (entry.Ghosted || cut
            || (Selected(node) && !toOption(TLTSelectionOption::toFullRowSelect)
                && !toOption(TLTMiscOption::toGridExtensions))))
        style |= platform::ILD_BLEND50;
    // DrawEx stands in for DrawListImage: disabled, the list draws the image
    // grey, as DrawImageSaturated does. A list of masks shows its mask.
    const unsigned mask = entry.Images->ImageType() == platform::TImageType::itMask ? platform::ILD_MASK : 0u;
    entry.Images->DrawEx(*PaintInfo.Canvas, entry.XPos, entry.YPos, entry.Index, style | mask, enabled);
    // Higher overlay indices are drawn as a second image at the same place, without the blend.
    if (overlay.Index >= 15 && overlay.Images)
        overlay.Images->DrawEx(*PaintInfo.Canvas, entry.XPos, entry.YPos, overlay.Index,
                               style & ~unsigned(platform::ILD_BLEND50), enabled);
}

} // namespace vtree
