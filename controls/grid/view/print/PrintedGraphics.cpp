// A cell's graphic on paper: placed beside, above or under the text by its
// alignments, then drawn. Graphics drawn by the screen's own painters (radio
// groups, progress bars, pies, application painters, multi images) are
// drawn at their screen size onto a picture as large as their place on the
// page in device pixels, so that they come out sharp on a printer.
#include "controls/base/IntList.h"
#include "controls/base/paint/FilePicture.h"
#include "controls/base/paint/Progress.h"
#include "controls/grid/view/paint/CellPaint.h"
#include "controls/grid/view/paint/GraphicPlacement.h"
#include "controls/grid/view/print/PrintEngine.h"
#include "platform/draw/ImageList.h"

#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace controls {

using namespace platform;

namespace {

// Printers take no transparency: a picture is laid on the cell's colour.
QColor paperColor(const TBrush &brush)
{
    const TColor c = isColorSet(brush.Color()) ? ColorToRGB(brush.Color()) : clWhite;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The largest side of a graphic's picture: a cell stretched over a whole
// page at a high resolution must not ask for hundreds of megabytes.
constexpr int kMaxPictureSide = 4096;

// Draws a screen-sized drawing (screen pixels, origin at 0, 0) into place
// at the canvas's device resolution.
void printScaled(TCanvas &canvas, const TRect &place, TSize screen, const QColor &paper,
                 const std::function<void(TCanvas &)> &draw)
{
    const QRect device = canvas.toDevice(place);
    if (device.isEmpty() || screen.cx <= 0 || screen.cy <= 0)
        return;
    const int w = std::clamp(device.width(), 1, kMaxPictureSide);
    const int h = std::clamp(device.height(), 1, kMaxPictureSide);
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(paper);
    {
        TCanvas c(&picture);
        if (QPainter *p = c.painter())
            p->scale(double(w) / screen.cx, double(h) / screen.cy);
        draw(c);
    }
    canvas.StretchDIBits(place, picture, SRCCOPY);
}

// How far a nested node's glyph stands right of a top-level one's.
int nodeShift(TExStringGrid &grid, int ARow)
{
    return std::max(0, grid.RowNodeIndent(ARow) - grid.CellNode().NodeIndent());
}

// An image laid on the cell's colour, at its own size.
QImage onPaper(const QImage &image, const QColor &paper)
{
    QImage laid(image.size(), QImage::Format_ARGB32_Premultiplied);
    laid.fill(paper);
    QPainter p(&laid);
    p.drawImage(0, 0, image);
    return laid;
}

} // namespace

TFont TGridPrintEngine::graphicFont(const TFont &font) const
{
    TFont f;
    f.Assign(font);
    f.setSize(std::max(1, cellPoints));
    return f;
}

void TGridPrintEngine::renderCellGraphic(int ACol, int ARow, TCellGraphic &g, TRect &area, TRect &textArea,
                                         const TBrush &brush)
{
    const int real = grid.RealColIndex(ACol);
    const int cellWidth = area.Width();
    const int cellHeight = area.Top - area.Bottom;
    // Fitted into the printed cell's room in screen pixels: a picture keeps
    // the physical size it has on a 96 dpi screen, whatever the printer.
    TPoint content;
    grid.PrintCellContentSize(real, ARow, content, 1.0, int(cellWidth / L), int(cellHeight / L));
    // Never beyond the cell: a progress bar takes the screen cell's size,
    // which the printed column need not have.
    const int gw = std::min(cellWidth, int(std::lround(content.X * L)));
    const int gh = std::min(cellHeight, int(std::lround(content.Y * L)));
    if (gw <= 0 || gh <= 0)
        return;
    const TRect place = placeGraphic(ACol, ARow, g, {gw, gh}, area, textArea);
    // What the graphic is drawn at before it is stretched: its screen size.
    const TSize screen{std::max(1, content.X), std::max(1, content.Y)};
    printGraphic(TDisplCol(ACol), ARow, g, place, screen, brush);
}

TRect TGridPrintEngine::placeGraphic(int ACol, int ARow, const TCellGraphic &g, TSize size, const TRect &area,
                                     TRect &textArea)
{
    const bool noText = cellText(ACol, ARow).isEmpty();
    TCellHAlign hal = g.FCellHAlign;
    // A check box or radio button alone in its cell goes where the cell's
    // alignment puts text.
    if (noText && isControlGlyph(g.FCellType)) {
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        grid.ResolveCellAlignment(grid.RealColIndex(ACol), ARow, ha, va);
        hal = ha == taRightJustify ? haRight : ha == taCenter ? haCenter : haLeft;
    }
    // The page's y grows upward, the placement's downward.
    const auto turned = [](const TRect &r) { return TRect{r.Left, -r.Top, r.Right, -r.Bottom}; };
    const TPlacementRules paper{.inset = int(std::lround(L)), .centreExactFit = true, .underTextOnEdge = false};
    const TGraphicPlacement placed =
        placeCellGraphic({g.FCellType, size, hal, g.FCellVAlign}, turned(area), turned(textArea), std::nullopt, paper);
    textArea = turned(placed.text);
    return turned(placed.graphic);
}

bool TGridPrintEngine::printPicture(TRealCol ACol, int ARow, const TCellGraphic &g, const TRect &place, TSize screen,
                                    const QColor &paper)
{
    const TRect screenRect{0, 0, screen.cx, screen.cy};
    const auto stretch = [&](const QImage &image) { canvas.StretchDIBits(place, onPaper(image, paper), SRCCOPY); };
    const auto *images = static_cast<const TImageList *>(grid.GridImageList(ACol.v, ARow));
    const auto listImage = [&](int index) {
        if (images == nullptr || index < 0 || index >= images->Count())
            return;
        stretch(images->imageAt(index));
    };
    switch (g.FCellType) {
    case ctBitmap:
        if (const auto *bitmap = static_cast<const QImage *>(g.CellBitmap()))
            stretch(*bitmap);
        break;
    case ctIcon:
        // A Qt icon holds its transparency as alpha, with no separate colour
        // bitmap and mask to print one over the other: it is laid on the
        // paper colour and stretched once.
        if (const auto *icon = static_cast<const QIcon *>(g.CellIcon())) {
            const QRect device = canvas.toDevice(place);
            const QSize side(std::clamp(device.width(), 1, kMaxPictureSide),
                             std::clamp(device.height(), 1, kMaxPictureSide));
            stretch(icon->pixmap(side).toImage().scaled(side));
        }
        break;
    case ctImageList:
        listImage(g.FCellIndex);
        break;
    case ctDataImage: {
        bool ok = false;
        const int index = grid.Cells(ACol.v, ARow).trimmed().toInt(&ok);
        if (ok)
            listImage(index);
        break;
    }
    case ctImages:
        if (const auto *list = static_cast<const TIntList *>(g.CellBitmap()); list && images) {
            printScaled(canvas, place, screen, paper, [&](TCanvas &c) {
                int at = 0;
                for (int i = 0; i < list->Count(); ++i) {
                    const int index = list->Items(i);
                    if (index >= 0 && index < images->Count())
                        c.DrawImage(g.FCellBoolean ? at : 0, g.FCellBoolean ? 0 : at, images->imageAt(index));
                    at += g.FCellBoolean ? images->Width() : images->Height();
                }
            });
        }
        break;
    case ctPicture:
        if (const auto *picture = static_cast<const QImage *>(g.CellBitmap()))
            stretch(*picture);
        break;
    case ctFilePicture:
        if (const auto *file = static_cast<const TFilePicture *>(g.CellBitmap()))
            printScaled(canvas, place, screen, paper, [&](TCanvas &c) { file->DrawPicture(c, screenRect); });
        break;
    default:
        return false;
    }
    return true;
}

void TGridPrintEngine::printGraphic(TDisplCol ACol, int ARow, TCellGraphic &g, const TRect &place, TSize screen,
                                    const TBrush &brush)
{
    const QColor paper = paperColor(brush);
    const TRealCol real = grid.realOf(ACol);
    if (printPicture(real, ARow, g, place, screen, paper))
        return;
    const TRect screenRect{0, 0, screen.cx, screen.cy};
    // The screen's own painters need a cell to paint.
    const auto screenCell = [&](TCanvas &c) {
        c.Brush().setColor(isColorSet(brush.Color()) ? brush.Color() : clWhite);
        c.Font().Assign(graphicFont(canvas.Font()));
        return TExStringGrid::TCellPaint{c, ACol, real, ARow, {}, screenRect};
    };
    switch (g.FCellType) {
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox: {
        const int side = std::max(1, grid.ControlLook().CheckSize);
        bool checked = false;
        // The state is read by real row, hidden rows counted.
        grid.GetCheckBoxState(real.v, grid.realOf(TDisplRow(ARow)).v, checked);
        printScaled(canvas, place, {side, side}, Qt::white, [&](TCanvas &c) {
            grid.RenderCheckGlyph(c, {0, 0, side, side}, checked, checked ? 1 : 0, false,
                                  grid.ControlLook().ControlStyle == csFlat ? csFlat : csClassic, false, true);
        });
        break;
    }
    case ctRadio: {
        const QStringList *items = grid.GetRadioStrings(real.v, ARow);
        const int count = items ? int(items->size()) : 0;
        printScaled(canvas, place, screen, paper, [&](TCanvas &c) {
            c.Font().Assign(graphicFont(canvas.Font()));
            grid.RenderRadioGlyph(c, screenRect, false, 1.0, grid.ControlLook().ControlStyle, ARow, real.v, false,
                                  items, false, g.FCellBoolean, g.FCellIndex, count);
        });
        break;
    }
    case ctProgress:
    case ctXPProgress:
        printScaled(canvas, place, screen, paper, [&](TCanvas &c) {
            TExStringGrid::TCellPaint cell = screenCell(c);
            cell.graphic = &g;
            grid.renderProgress(cell, screenRect);
        });
        break;
    case ctProgressPie:
        printProgressPie(g, place, paper);
        break;
    case ctInterface:
        printScaled(canvas, place, screen, paper, [&](TCanvas &c) {
            TExStringGrid::TCellPaint cell = screenCell(c);
            cell.graphic = &g;
            // A background painter and a foreground one alike: on paper the
            // text is not under it.
            grid.renderInterface(cell, screenRect, true);
            grid.renderInterface(cell, screenRect, false);
        });
        break;
    case ctButton:
    case ctBitButton:
        printScaled(canvas, place, screen, paper, [&](TCanvas &c) {
            TExStringGrid::TCellPaint cell = screenCell(c);
            cell.graphic = &g;
            // The screen's painter notes where the button is for the mouse;
            // a printed one is nowhere on the screen.
            const double hit = g.FCellValue;
            grid.renderButton(cell, screenRect, 0, 0, screen.cx, screen.cy);
            g.FCellValue = hit;
        });
        break;
    case ctNode:
        printNodeGlyph(ARow, g, place);
        break;
    default:
        break;
    }
}

void TGridPrintEngine::printProgressPie(const TCellGraphic &g, const TRect &place, const QColor &paper)
{
    // The pie fills from a seed pixel: drawn at the device's size
    // itself, not through a scaled painter, so that the seed lands
    // inside it.
    const QRect device = canvas.toDevice(place);
    const int w = std::clamp(device.width(), 1, kMaxPictureSide);
    const int h = std::clamp(device.height(), 1, kMaxPictureSide);
    QImage pie(w, h, QImage::Format_ARGB32_Premultiplied);
    pie.fill(paper);
    {
        TCanvas c(&pie);
        DrawProgressPie(c, {0, 0, w, h}, TColor(reinterpret_cast<std::uintptr_t>(g.CellBitmap())), g.FCellAngle, false);
    }
    canvas.StretchDIBits(place, pie, SRCCOPY);
}

void TGridPrintEngine::printNodeGlyph(int ARow, const TCellGraphic &g, const TRect &place)
{
    // A 2 mm square in the node colour with a minus, or a plus when
    // the node is contracted; a nested node stands as far right of
    // the outer ones as on the screen.
    const int shift = int(std::lround(nodeShift(grid, ARow) * L));
    const int cx = (place.Left + shift + place.Right) / 2;
    const int cy = (place.Top + place.Bottom) / 2;
    TPen keep;
    keep.Assign(canvas.Pen());
    canvas.Pen().setColor(grid.CellNode().NodeColor);
    canvas.Pen().setWidth(2);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    canvas.Rectangle(cx - 10, cy + 10, cx + 10, cy - 10);
    canvas.MoveTo(cx - 6, cy);
    canvas.LineTo(cx + 7, cy);
    if (g.FCellBoolean) {
        canvas.MoveTo(cx, cy + 6);
        canvas.LineTo(cx, cy - 7);
    }
    canvas.Pen().Assign(keep);
}

void TExStringGrid::PrintCellContentSize(int ACol, int ARow, TPoint &Size, double Scale, int AvailWidth,
                                         int AvailHeight)
{
    Size = {0, 0};
    const TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (g == nullptr)
        return;
    const TSize placed = graphicPlacementSize(*g, ACol, ARow);
    switch (g->FCellType) {
    case ctBitmap:
    case ctIcon:
    case ctDataImage:
    case ctImageList:
    case ctImages:
    case ctProgressPie:
        Size = {placed.cx, placed.cy};
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
        Size = {ControlLook().CheckSize, ControlLook().CheckSize};
        break;
    case ctRadioButton:
        Size = {ControlLook().RadioSize, ControlLook().RadioSize};
        break;
    case ctNode:
        Size = {20 + nodeShift(*this, ARow), 20};
        break;
    case ctButton:
    case ctBitButton:
        Size = {placed.cx, placed.cy};
        break;
    case ctPicture:
    case ctFilePicture: {
        const QSize fitted = g->GetPictureSize(AvailWidth, AvailHeight, true);
        const double scale = Scale > 0 ? Scale : 1.0;
        Size = {int(std::lround(fitted.width() / scale)), int(std::lround(fitted.height() / scale))};
        break;
    }
    case ctProgress:
    case ctXPProgress:
        Size = {ColWidths(DisplColIndex(ACol)), RowHeights(ARow)};
        break;
    case ctShape: {
        const int side = RowHeights(ARow) - 2 * Appearance().XYOffset.Y;
        Size = {side, side};
        break;
    }
    case ctRadio: {
        const TSize radio = radioGroupSize(*g, ACol, ARow);
        Size = {radio.cx, radio.cy};
        if (!g->FCellBoolean) {
            // One line of "gh" per item, without the screen's minimum.
            const QStringList *items = GetRadioStrings(ACol, ARow);
            QImage scratch(1, 1, QImage::Format_ARGB32);
            TCanvas c(&scratch);
            c.Font().Assign(Font());
            Size.Y = c.TextHeight(QStringLiteral("gh")) * int(items ? items->size() : 0);
        }
        break;
    }
    case ctInterface: {
        const TRect whole = CellRect(DisplColIndex(ACol), ARow);
        Size = placed.cx == 0 || placed.cy == 0 ? TPoint{whole.Right - whole.Left, whole.Bottom - whole.Top}
                                                : TPoint{placed.cx, placed.cy};
        break;
    }
    default:
        break;
    }
}

} // namespace controls
