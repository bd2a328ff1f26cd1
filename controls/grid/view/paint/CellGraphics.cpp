// The cell graphic after the text: its size, its place by the alignments
// (GraphicPlacement.h), then the drawing by kind. Image indexes outside the list, and a data
// image whose cell holds no integer, draw nothing.
#include "controls/base/paint/BitmapDrawing.h"
#include "controls/base/paint/FilePicture.h"
#include "controls/base/paint/Progress.h"
#include "controls/grid/model/IconPicture.h"
#include "controls/grid/model/core/TypedText.h"
#include "controls/grid/view/paint/CellPaint.h"
#include "controls/grid/view/paint/GraphicPlacement.h"
#include "platform/draw/ImageList.h"

#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace controls {

using namespace platform;

namespace {

const TImageList *cellImages(const TExStringGrid &grid, int ACol, int ARow)
{
    return static_cast<const TImageList *>(grid.GridImageList(ACol, ARow));
}

// A picture reads the right way round in a right-to-left grid: on a
// canvas that mirrors the grid it goes in with its left and right swapped,
// so that the mirror turns it back; a canvas that does not mirror shows it
// as it is.
QImage facingTheReader(const TExStringGrid &grid, TCanvas &canvas, const QImage &image)
{
    const QPainter *painter = canvas.painter();
    const bool mirrors = painter != nullptr && painter->transform().m11() < 0;
    return grid.RightToLeft() && mirrors ? image.mirrored(true, false) : image;
}

// Draws one entry of the list with its top-left corner at (x, y), at the list's own size and
// without scaling.
void drawListImage(TCanvas &canvas, const TImageList *images, int index, int x, int y)
{
    // A null list, or an index outside 0..Count-1, draws nothing; a bad index in the cell's data
    // is skipped quietly.
    if (images == nullptr || index < 0 || index >= images->Count())
        return;
    canvas.DrawImage(x, y, images->imageAt(index));
}

} // namespace

// Gives the graphic's own size before any alignment. GetCellGraphicInfo reports it, and
// CellContentSize starts from it for several kinds.
TSize TExStringGrid::graphicPlacementSize(const TCellGraphic &g, int ACol, int ARow)
{
    // Both image-list kinds take the list's cell size; without a list, the size is 0 by 0.
    const TImageList *images = cellImages(*this, ACol, ARow);
    const int iw = images ? images->Width() : 0;
    const int ih = images ? images->Height() : 0;
    switch (g.FCellType) {
    case ctBitmap:
        if (const auto *bmp = static_cast<const QImage *>(g.CellBitmap()))
            return {bmp->width(), bmp->height()};
        return {0, 0};
    case ctIcon:
        if (const auto *icon = static_cast<const QIcon *>(g.CellIcon())) {
            const QSize size = iconPictureSize(*icon);
            return {size.width(), size.height()};
        }
        return {0, 0};
    case ctImageList:
    case ctDataImage:
        return {iw, ih};
    case ctCheckBox:
    case ctTriStateCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        return {ControlLook().CheckSize, ControlLook().CheckSize};
    case ctImages: {
        const auto *list = static_cast<const TIntList *>(g.CellBitmap());
        const int n = list ? list->Count() : 0;
        // With FCellBoolean, the images lie in a row, otherwise in a column. For example, 3
        // indexes in a 16x16 list give 48x16 or 16x48, matching the step drawPlacedGraphic takes
        // between them.
        return g.FCellBoolean ? TSize{n * iw, ih} : TSize{iw, n * ih};
    }
    case ctPicture:
    case ctFilePicture: {
        // The picture is fitted to the whole column width and row height; the width is looked up
        // by the column's display index.
        const QSize size = g.GetPictureSize(ColWidths(DisplColIndex(ACol)), RowHeights(ARow), true);
        return {size.width(), size.height()};
    }
    case ctRadioButton:
        return {ControlLook().RadioSize + 4, ControlLook().RadioSize + 4};
    case ctButton:
    case ctBitButton:
        // A button's size is packed into FCellIndex, with the width in the low 16 bits and the
        // height in the next 16. For example, 0x00140050 gives 80 wide and 20 high.
        return {g.FCellIndex & 0xFFFF, (g.FCellIndex >> 16) & 0xFFFF};
    case ctProgressPie:
        return {20, 20};
    case ctShape: {
        // A square as tall as the row, less the vertical offset at top and bottom. For example, a
        // 24-pixel row with offset 2 gives 20x20.
        const int side = RowHeights(ARow) - 2 * Appearance().XYOffset.Y;
        return {side, side};
    }
    case ctRating:
        // 18 pixels of width for each unit of FCellAngle, for example 5 gives 90x16.
        return {g.FCellAngle * 18, 16};
    case ctInterface:
        return interfaceGraphicSize(g);
    default:
        return {0, 0};
    }
}

namespace {

// Kinds that stand in for the text rather than beside it.
bool drawsTextBeside(TCellType kind)
{
    switch (kind) {
    case ctDataImage:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress:
    case ctRating:
        return false;
    default:
        // Every other kind, including ones not named in the switch, leaves the cell's text to be
        // drawn.
        return true;
    }
}

} // namespace

// The outputs are reset before the lookup, so a cell without a graphic reports 0x0 with its text
// drawn. VA and HA are only written when a graphic exists, so the caller's values stand otherwise.
TCellGraphic *TExStringGrid::GetCellGraphicInfo(int ACol, int ARow, TCellVAlign &VA, TCellHAlign &HA, bool &DrawText,
                                                int &Height, int &Width)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    Width = 0;
    Height = 0;
    DrawText = true;
    if (g == nullptr)
        return nullptr;
    const TSize size = graphicPlacementSize(*g, ACol, ARow);
    Width = size.cx;
    Height = size.cy;
    DrawText = drawsTextBeside(g->FCellType);
    VA = g->FCellVAlign;
    HA = g->FCellHAlign;
    return g;
}

// The same measure as CellContentSize with no margin, returned by value.
TSize TExStringGrid::GetCellGraphicSize(int ACol, int ARow)
{
    TSize size{0, 0};
    CellContentSize(ACol, ARow, size, 0);
    return size;
}

// Gives the room a graphic adds to the cell's content, by kind and alignment. Whether the cell has
// text matters, because a graphic laid over its text adds nothing. Kinds not listed, ctShape and
// ctRotated among them, leave Size at 0x0.
void TExStringGrid::CellContentSize(int ACol, int ARow, TSize &Size, int Margin)
{
    // Cleared first, so every early return leaves 0x0.
    Size = {0, 0};
    const TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (g == nullptr)
        return;
    const int displayCol = DisplColIndex(ACol);
    // Text counts as present when the raw cell string is not empty.
    const bool text = !Cells(ACol, ARow).isEmpty();
    const bool beside = g->FCellHAlign == haBeforeText || g->FCellHAlign == haAfterText;
    const bool aboveOrUnder = g->FCellVAlign == vaAboveText || g->FCellVAlign == vaUnderText;
    const TSize placed = graphicPlacementSize(*g, ACol, ARow);
    TSize size{0, 0};
    bool fullWidth = g->FCellHAlign == haFull;
    switch (g->FCellType) {
    case ctBitmap:
    case ctImageList:
    case ctDataImage:
        // Beside the text it adds its width, above or under its height;
        // over the text it adds nothing.
        size = {beside || !text ? placed.cx : 0, aboveOrUnder || !text ? placed.cy : 0};
        break;
    case ctIcon:
        // An icon always adds its height. Its width counts only beside the text or in an empty
        // cell.
        size = {beside || !text ? placed.cx : 0, placed.cy};
        break;
    case ctPicture:
    case ctFilePicture: {
        // Fitted into the cell less both offsets, the margin and one pixel each way; whether the
        // cell has text is passed on as well.
        const QSize fitted = g->GetPictureSize(ColWidths(displayCol) - TotalXOffset() - 1,
                                               RowHeights(ARow) - TotalYOffset() - Margin - 1, text);
        size = {fitted.width(), fitted.height()};
        break;
    }
    case ctButton:
    case ctBitButton:
        size = buttonGraphicSize(*g, text);
        // haFull stretches a button to the cell only when there is text; without text,
        // buttonGraphicSize already gave it the caption width.
        fullWidth = fullWidth && text;
        break;
    case ctProgressPie:
    case ctImages:
        size = placed;
        break;
    case ctRadioButton:
        // The bare RadioSize here, without the 4 that graphicPlacementSize adds.
        size = {ControlLook().RadioSize, ControlLook().RadioSize};
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
        size = placed;
        break;
    case ctRadio:
        size = radioGroupSize(*g, ACol, ARow);
        break;
    case ctRating:
        size = placed;
        // A rating never stretches to the cell width, even with haFull.
        fullWidth = false;
        break;
    case ctInterface: {
        const TRect whole = CellRect(displayCol, ARow);
        // An interface graphic reporting a zero width or height takes the whole cell.
        size = placed.cx == 0 || placed.cy == 0 ? TSize{whole.Right - whole.Left, whole.Bottom - whole.Top} : placed;
        break;
    }
    default:
        return;
    }
    const TRect cell = CellRect(displayCol, ARow);
    // vaFull and haFull override the kind's own size with the cell's height and width, after the
    // switch.
    if (g->FCellVAlign == vaFull)
        size.cy = cell.Bottom - cell.Top;
    if (fullWidth)
        size.cx = cell.Right - cell.Left;
    Size = size;
}

// Measured in the grid font on a 1x1 scratch image. For example, items of 20 and 14 pixels with a
// 15-pixel line give 58x15 laid across (each item plus 12). Laid down, they give 32x32: the widest
// plus 12, by max(16, line) per item.
TSize TExStringGrid::radioGroupSize(const TCellGraphic &g, int ACol, int ARow)
{
    const QStringList *items = GetRadioStrings(ACol, ARow);
    // A cell without radio strings adds nothing.
    if (items == nullptr)
        return {0, 0};
    QImage scratch(1, 1, QImage::Format_ARGB32);
    TCanvas canvas(&scratch);
    canvas.Font().Assign(Font());
    const int gh = canvas.TextHeight(QStringLiteral("gh"));
    if (g.FCellBoolean) {
        int width = 0;
        for (const QString &item : *items)
            width += canvas.TextWidth(item) + 12;
        return {width, gh};
    }
    int widest = 0;
    for (const QString &item : *items)
        widest = std::max(widest, canvas.TextWidth(item));
    return {std::max(widest + 12, 12), std::max(16, gh) * int(items->size())};
}

// The caption is the button text's width plus 4 in the grid font. With packed size 80x20 and a
// 50-pixel caption, a cell with text adds 80x0 for an alignment other than centre or full. Above
// or under the text it adds 0x20; with haFull it adds 50x0.
TSize TExStringGrid::buttonGraphicSize(const TCellGraphic &g, bool hasText)
{
    const int packedWidth = g.FCellIndex & 0xFFFF;
    const int packedHeight = (g.FCellIndex >> 16) & 0xFFFF;
    const bool aboveOrUnder = g.FCellVAlign == vaAboveText || g.FCellVAlign == vaUnderText;
    QImage scratch(1, 1, QImage::Format_ARGB32);
    TCanvas canvas(&scratch);
    canvas.Font().Assign(Font());
    const int captionWidth = canvas.TextWidth(g.FCellText) + 4;
    // Without cell text the button is all there is, so its height always counts, and haFull takes
    // the caption width instead of the packed one.
    if (!hasText)
        return {g.FCellHAlign == haFull ? captionWidth : packedWidth, packedHeight};
    int width = packedWidth;
    if (g.FCellHAlign == haCenter || aboveOrUnder)
        width = 0;
    else if (g.FCellHAlign == haFull)
        width = captionWidth;
    return {width, aboveOrUnder ? packedHeight : 0};
}

void TExStringGrid::renderCellGraphic(TCellPaint &cell)
{
    TCellGraphic *g = cell.graphic;
    if (g == nullptr)
        return;
    const TGridAppearance &look = Appearance();
    // The graphic is placed in the cell rect adjusted by 1 less the offsets on each axis;
    // fixed-looking cells start one pixel lower.
    TRect r = InflateRect(cell.rect, 1 - look.XYOffset.X, 1 - look.XYOffset.Y);
    if (cell.fixedLike)
        r.Top += 1;
    switch (g->FCellType) {
    // Node, progress and comment kinds draw themselves and skip placement; a node glyph draws only
    // in real column 0.
    case ctNode:
        if (cell.realCol.v == 0)
            renderNodeGlyph(cell);
        return;
    case ctProgress:
    case ctXPProgress:
    case ctRangeIndicator:
        // Progress kinds get the unadjusted cell rect.
        renderProgress(cell, cell.rect);
        return;
    case ctComment:
        renderComment(cell, cell.rect);
        return;
    default:
        break;
    }
    // A check box or radio button goes where the cell's own vertical
    // alignment puts text, when that differs from the grid's.
    TCellVAlign valign = g->FCellVAlign;
    // The text alignment maps across: vtaCenter to vaCenter, vtaBottom to vaBottom, and anything
    // else to vaTop.
    if (isControlGlyph(g->FCellType) && cell.va != VAlignment())
        valign = cell.va == vtaCenter ? vaCenter : cell.va == vtaBottom ? vaBottom : vaTop;
    // The text went before, in its own step: only the graphic's place counts.
    const TTextBeside text{cell.ha, cell.textWidth > 0 ? cell.textWidth + 2 : 0};
    const TPlacementRules screen{.inset = 1, .centreExactFit = false, .underTextOnEdge = true};
    // The same rect r goes in as both areas, and only the graphic rect of the result is used.
    const TRect box =
        placeCellGraphic({g->FCellType, cell.graphicSize, g->FCellHAlign, valign}, r, r, text, screen).graphic;
    drawPlacedGraphic(cell, r, box);
}

// Draws each kind at the top-left of the placed box, or into the box. The real column and row
// select the image list, the cell text and whether the cell is editable.
void TExStringGrid::drawPlacedGraphic(TCellPaint &cell, const TRect &r, const TRect &box)
{
    TCellGraphic *g = cell.graphic;
    TCanvas &canvas = cell.canvas;
    int x = box.Left;
    int y = box.Top;
    const TImageList *images = cellImages(*this, cell.realCol.v, cell.row);
    bool enabled = true;
    // enabled starts true, and a cell CheckCellEditable marks as not editable draws its check
    // boxes and radio buttons disabled.
    CheckCellEditable(cell.realCol.v, cell.row, enabled);
    switch (g->FCellType) {
    case ctBitmap:
        // A transparent bitmap lets the cell show where its corner colour is.
        if (const auto *bmp = static_cast<const QImage *>(g->CellBitmap())) {
            // Flipped for a mirroring right-to-left canvas, like icons and pictures below.
            const QImage shown = facingTheReader(*this, canvas, *bmp);
            if (g->FCellTransparent)
                DrawBitmapTransparent(canvas, TBitmap(shown), clNone, box);
            else
                canvas.DrawImage(x, y, shown);
        }
        break;
    case ctIcon:
        if (const auto *icon = static_cast<const QIcon *>(g->CellIcon()))
            canvas.DrawImage(x, y, facingTheReader(*this, canvas, iconPicture(*icon)));
        break;
    case ctImageList:
        drawListImage(canvas, images, g->FCellIndex, x, y);
        break;
    case ctDataImage:
        // The cell's text is the image number; a text that is none draws nothing.
        if (const std::optional<int> n = cellTextToInt(Cells(cell.realCol.v, cell.row)))
            drawListImage(canvas, images, *n + g->FCellIndex, x, y);
        break;
    case ctImages:
        if (const auto *list = static_cast<const TIntList *>(g->CellBitmap())) {
            // Each image moves one list cell across when FCellBoolean is set, down otherwise;
            // without a list, the loop draws nothing.
            for (int i = 0; i < list->Count() && images; ++i) {
                drawListImage(canvas, images, list->Items(i), x, y);
                (g->FCellBoolean ? x : y) += g->FCellBoolean ? images->Width() : images->Height();
            }
        }
        break;
    case ctPicture:
        if (const auto *pic = static_cast<const QImage *>(g->CellBitmap()))
            canvas.StretchImage(box, facingTheReader(*this, canvas, *pic));
        break;
    case ctFilePicture:
        // Read from its file for this paint only.
        if (const auto *file = static_cast<const TFilePicture *>(g->CellBitmap()))
            file->DrawPicture(canvas, box);
        break;
    case ctCheckBox:
    case ctRowCheckBox:
        RenderCheckGlyph(canvas, box, g->FCellBoolean, 0, false, ControlLook().ControlStyle, g->FCellAngle > 0,
                         enabled);
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        // A data or virtual check box is checked when the cell text equals the check-true string
        // from DoGetCheckTrue.
        QString checkTrue;
        DoGetCheckTrue(cell.realCol.v, cell.row, checkTrue);
        RenderCheckGlyph(canvas, box, Cells(cell.realCol.v, cell.row) == checkTrue, 0, false,
                         ControlLook().ControlStyle, false, enabled);
        break;
    }
    case ctTriStateCheckBox:
        // A tri-state box draws from FCellCheckBoxState, with the plain boolean false and the
        // tri-state flag set.
        RenderCheckGlyph(canvas, box, false, g->FCellCheckBoxState, true, ControlLook().ControlStyle, g->FCellAngle > 0,
                         enabled);
        break;
    case ctRadio: {
        const QStringList *items = GetRadioStrings(cell.realCol.v, cell.row);
        const int count = items ? int(items->size()) : 0;
        // The radio group gets the whole rect r rather than the placed box, with its strings and
        // their count.
        RenderRadioGlyph(canvas, r, false, 1.0, ControlLook().ControlStyle, cell.row, cell.realCol.v,
                         cell.state.testFlag(gdSelected), items, !enabled, g->FCellBoolean, g->FCellIndex, count);
        break;
    }
    case ctRadioButton: {
        // One button without text, a radio-size square moved right by the
        // text offset, laid out one under another as a group of one.
        const int side = ControlLook().RadioSize;
        const int left = box.Left + Appearance().XYOffset.X;
        RenderRadioGlyph(canvas, Rect(left, box.Top, left + side, box.Top + side), false, 1.0,
                         ControlLook().ControlStyle, cell.row, cell.realCol.v, false, nullptr, !enabled, false,
                         g->FCellBoolean ? 0 : -1, 1);
        break;
    }
    case ctButton:
    case ctBitButton:
    case ctExpand:
        // Buttons get both r and the placed box, given as left, top, width and height.
        renderButton(cell, r, box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
        break;
    case ctShape:
        renderShape(cell, box);
        break;
    case ctRating:
        renderRating(cell, x, y);
        break;
    case ctInterface:
        // The interface rect is r grown by one pixel at its left and top.
        renderInterface(cell, Rect(r.Left - 1, r.Top - 1, r.Right, r.Bottom), false);
        break;
    case ctProgressPie:
        // The colour is carried in the CellBitmap pointer value itself and cast back to an
        // integer; the 20x20 bounds match graphicPlacementSize.
        DrawProgressPie(canvas, Bounds(x, y, 20, 20), TColor(reinterpret_cast<std::uintptr_t>(g->CellBitmap())),
                        g->FCellAngle, false);
        break;
    case ctRotated: {
        // The font is saved and restored, so the rotated orientation does not carry over into
        // later painting.
        const TFont saved = canvas.Font();
        const QString text = Cells(cell.realCol.v, cell.row);
        TRect start = cell.rect;
        // PlaceRotatedText moves start to the text origin from the angle and alignments; the font
        // then takes the angle times ten as its orientation.
        PlaceRotatedText(canvas, start, g->FCellAngle, g->FCellVAlign, g->FCellHAlign, text);
        canvas.Font().setOrientation(g->FCellAngle * 10);
        canvas.SetBkMode(TRANSPARENT);
        canvas.TextOut(start.Left, start.Top, text);
        canvas.Font().Assign(saved);
        // The rotated text stands in for the cell's text, sort indicator
        // and all.
        if (ShowsSortIndicator(cell.col.v, cell.row))
            RenderSortIndicator(canvas, cell.realCol.v, cell.rect.Top + 8, cell.rect.Right - 10);
        break;
    }
    default:
        break;
    }
}

} // namespace controls
