// Cells on paper: the size a cell needs (text lines in its print font,
// beside its graphic) and the drawing of one row of cells with background,
// graphic, text and borders, all in 0.1 mm with y growing upwards.
#include "controls/base/CellText.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/base/paint/Fills.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/core/RichText.h"
#include "controls/grid/view/print/GradientStrip.h"
#include "controls/grid/view/print/PrintEngine.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace controls {

using namespace platform;

namespace {

// Runs the drawing in device pixels (MM_TEXT), the mapping restored after,
// unless the drawing took the canvas away (Gone answers whether it did).
template <class Draw, class Gone>
void inDeviceUnits(TCanvas &canvas, Draw draw, Gone gone)
{
    const int mode = canvas.GetMapMode();
    const TPoint origin = canvas.WindowOrg();
    canvas.SetMapMode(MM_TEXT);
    canvas.SetWindowOrg({});
    draw();
    if (gone())
        return;
    canvas.SetWindowOrg(origin);
    canvas.SetMapMode(mode);
}

template <class Draw>
void inDeviceUnits(TCanvas &canvas, Draw draw)
{
    inDeviceUnits(canvas, draw, [] { return false; });
}

} // namespace

QString TGridPrintEngine::cellText(int ACol, int ARow)
{
    const int real = grid.RealColIndex(ACol);
    if (grid.IsDataTextCell(real, ARow))
        return {};
    // A printed graphic that shows the cell's value (a bar, an image by
    // number, a chosen radio item) stands in for the text, as on screen.
    if (settings.PrintGraphics)
        if (const TCellGraphic *g = grid.GetCellGraphic(real, ARow))
            switch (g->FCellType) {
            case ctProgress:
            case ctXPProgress:
            case ctDataImage:
            case ctRadio:
                return {};
            default:
                break;
            }
    return grid.DisplayCellText(real, ARow);
}

void TGridPrintEngine::cellFont(int ACol, int ARow, TFont &font, TBrush &brush, TColor &colorTo, TAlignment &ha,
                                TVAlignment &va, bool &ww)
{
    TGridDrawState state;
    TColor mirror = clNone, mirrorTo = clNone;
    TCellGradientDirection gd = GradientVertical;
    font.Assign(grid.Font());
    ww = grid.WordWrap();
    grid.GetVisualProperties(ACol, ARow, state, true, false, true, brush, colorTo, mirror, mirrorTo, font, ha, va, ww,
                             gd);
    font.setOrientation(0);
    cellPoints = font.Size();
    font.setHeight(printing.MapFontHeight(font.Size()));
}

// Mini-HTML is laid out in the device's own pixels with the cell's print
// font at the device's resolution, so that lines break and end where they will on
// paper; its images grow with the resolution too.
TFont TGridPrintEngine::htmlFont(const TFont &font) const
{
    TFont f;
    f.Assign(font);
    const int points = std::max(1, int(cellPoints * st.FontScale));
    f.setHeight(-std::max(1, int(std::lround(points * canvas.LogPixelsY() / 72.0))));
    return f;
}

THtmlDrawParams TGridPrintEngine::htmlParams() const
{
    THtmlDrawParams params;
    grid.htmlDrawParams(params);
    // Paper is white whatever the screen's palette.
    params.Palette = nullptr;
    params.ScaleImages = true;
    params.ImageScale = canvas.LogPixelsY() / 96.0;
    return params;
}

TSize TGridPrintEngine::measureHtml(const QString &text, int ACol, const TFont &font)
{
    const double devicePerPixel = canvas.LogPixelsY() / 96.0;
    // Measured at the page's resolution, which its pictures take.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    scratch.setDotsPerMeterX(int(std::lround(canvas.LogPixelsX() / 0.0254)));
    scratch.setDotsPerMeterY(int(std::lround(canvas.LogPixelsY() / 0.0254)));
    TCanvas device(&scratch);
    device.Font().Assign(htmlFont(font));
    const int width = settings.NoAutoSize ? int(std::lround((grid.ColWidths(ACol) + 12) * devicePerPixel)) : 0xFFFF;
    THtmlDrawParams params = htmlParams();
    params.MeasureOnly = true;
    THtmlDrawResult result;
    DrawHtmlText(device, text, {0, 0, width, 0xFFFF}, params, result);
    const double unitsPerDevice = 254.0 / canvas.LogPixelsY();
    return {int(std::lround(result.MaxLineWidth * unitsPerDevice)),
            std::max(0, int(std::lround(result.TotalHeight * unitsPerDevice)) - int(std::lround(S8 * L)))};
}

int TGridPrintEngine::nodeRowIndent(TRealCol RealCol, int ARow) const
{
    // The rows a node holds start as far in as on the screen; a node row's
    // text follows its glyph, which is placed indented.
    if (RealCol != TRealCol(0) || grid.NumNodes() <= 0 || grid.IsNode(ARow))
        return 0;
    return int(std::lround(grid.RowNodeIndent(ARow) * L));
}

TSize TGridPrintEngine::MeasurePrintCell(int ACol, int ARow, bool widthWanted)
{
    const TRealCol realCol = grid.realOf(TDisplCol(ACol));
    const int real = realCol.v;
    QString text = cellText(ACol, ARow);
    TFont font;
    TBrush brush;
    TColor colorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    cellFont(ACol, ARow, font, brush, colorTo, ha, va, ww);
    TSize size;
    if (GetCellTextKind(text, grid.Appearance().EnableHTML) == ckHtml) {
        size = measureHtml(text, ACol, font);
    } else {
        canvas.Font().Assign(font);
        int angle = 0;
        const bool rotated = grid.IsRotated(real, ARow, angle);
        TSize graphic;
        if (settings.PrintGraphics && grid.GetCellGraphic(real, ARow)) {
            TPoint content;
            grid.PrintCellContentSize(real, ARow, content, 1.0, grid.ColWidths(ACol), grid.RowHeights(ARow));
            graphic = {int(std::lround(content.X * L)), int(std::lround(content.Y * L))};
        }
        if (text.isEmpty())
            text = QStringLiteral("gh");
        const TGridAppearance &look = grid.Appearance();
        int widestLine = 0;
        if (!(ww && settings.NoAutoSize) || rotated) {
            const QStringList lines = CellTextLines(text, look.Multilinecells, look.URLShow && !look.URLFull);
            // Measuring a line's width lays it out: only where it counts.
            if (widthWanted || rotated || printing.OnCustomCellSize)
                for (const QString &line : lines)
                    widestLine = std::max(widestLine, canvas.TextWidth(line));
            size = {widestLine + graphic.cx, canvas.TextHeight(QStringLiteral("gh")) * int(lines.size())};
        } else {
            const TGridCoord base = grid.BaseCell(real, ARow);
            const int width = grid.CellSpan(base.X, base.Y).X > 0 ? 0xFFFF : st.MaxWidths[std::size_t(ACol)];
            TRect r{0, 0, width, 0};
            const int height = canvas.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            size = {width, height};
        }
        if (rotated) {
            const double a = angle * std::numbers::pi / 180.0;
            const int w = size.cx;
            const int h = size.cy;
            size = {std::abs(int(std::lround(std::cos(a) * w))) + std::abs(int(std::lround(std::sin(a) * h))),
                    std::abs(int(std::lround(std::sin(a) * std::max(widestLine, w))))
                        + std::abs(int(std::lround(std::cos(a) * h)))};
        }
        size = {std::max(size.cx, graphic.cx), std::max(size.cy, graphic.cy)};
        size.cx += nodeRowIndent(realCol, ARow);
    }
    if (printing.OnCustomCellSize) {
        TPoint custom{size.cx, size.cy};
        printing.OnCustomCellSize(&grid, canvas, real, ARow, custom, true);
        size = {custom.X, custom.Y};
    }
    return size;
}

int TGridPrintEngine::RenderPrintRow(int Y, int C1, int C2, int ARow)
{
    const int RH = rowHeightOnPage(ARow);
    if (!drawing() || !pageInRange())
        return RH;
    const int lastCol = std::min(C2, grid.ColCount() - 1);
    for (int c = C1; c <= lastCol; ++c) {
        // A cell's events may have deleted the printer, and the canvas.
        if (stopIfPrinterGone())
            return RH;
        if (!PrintColIncluded(c))
            continue;
        // A cell that a merged area covers keeps the area's outer lines from
        // where it is to the area's end: the area's first cell may lie
        // before the printed range or on an earlier page. Merges are the
        // store's, at the real column a display column shows; the area's
        // first shown column prints it when its base column is hidden, and
        // it spans the shown columns it covers.
        const int real = grid.RealColIndex(c);
        const TGridCoord base = grid.BaseCell(real, ARow);
        bool covered = base.Y != ARow;
        for (int k = base.X; k < real && !covered; ++k)
            covered = !grid.IsHiddenColumn(k);
        const TGridCoord span = grid.CellExt(real, ARow);
        int width = 0;
        for (int k = c; k < grid.ColCount() && grid.RealColIndex(k) <= real + span.X; ++k)
            width += st.MaxWidths[std::size_t(k)] + Sp;
        int height = RH;
        for (int r = ARow + 1; r <= std::min(ARow + span.Y, grid.RowCount() - 1); ++r)
            height += rowHeightOnPage(r);
        TRect area{st.Indents[std::size_t(c)], Y, st.Indents[std::size_t(c)] + width, Y - height};
        area.Right = std::min(area.Right, st.Indents[std::size_t(lastCol + 1)]);
        if (covered)
            renderCellBorders(c, ARow, area, lastCol, true);
        else
            renderCell(c, ARow, area, RH);
    }
    if (!stopIfPrinterGone())
        drawRowBorders();
    return RH;
}

void TGridPrintEngine::renderHtml(const QString &text, const TRect &area, const TFont &font)
{
    const QRect device = canvas.toDevice(area);
    if (device.isEmpty())
        return;
    // An auto-sized column was measured without a width limit: laid out
    // the same way, the text breaks nowhere that the measure did not, and
    // the cell's edge clips it.
    TRect layout = fromQRect(device);
    if (!settings.NoAutoSize)
        layout.Right = layout.Left + 0xFFFF;
    TFont keep;
    keep.Assign(canvas.Font());
    canvas.SaveDC();
    canvas.IntersectClipRect(area);
    inDeviceUnits(canvas, [&] {
        canvas.Font().Assign(htmlFont(font));
        const THtmlDrawParams params = htmlParams();
        THtmlDrawResult result;
        DrawHtmlText(canvas, text, layout, params, result);
    });
    canvas.RestoreDC(-1);
    canvas.Font().Assign(keep);
}

// Rich text on paper: each run in its own look, at its size mapped to
// 0.1 mm; paragraphs one line height lower.
void TGridPrintEngine::renderRichText(const QString &text, const TRect &area, const TFont &font)
{
    const TRichText rich = readRichText(text);
    TFont keep;
    keep.Assign(canvas.Font());
    int x = area.Left;
    int y = area.Top;
    for (const TRichRun &run : rich.runs) {
        TFont &f = canvas.Font();
        f.setName(run.format.fontName.isEmpty() ? font.Name() : run.format.fontName);
        f.setStyle({run.format.bold, run.format.italic, run.format.underline, run.format.strikeOut});
        f.setHeight(
            printing.MapFontHeight(run.format.halfPoints > 0 ? std::max(1, run.format.halfPoints / 2) : cellPoints));
        f.setColor(isColorSet(run.format.color) ? run.format.color : font.Color());
        const QStringList lines = run.text.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                x = area.Left;
                y -= canvas.TextHeight(QStringLiteral("gh"));
            }
            if (y <= area.Bottom)
                break;
            if (lines[i].isEmpty())
                continue;
            TRect line{x, y, area.Right, area.Bottom};
            canvas.DrawText(lines[i], line, DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT | DT_TOP);
            x += canvas.TextWidth(lines[i]);
        }
        if (y <= area.Bottom)
            break;
    }
    canvas.Font().Assign(keep);
}

void TGridPrintEngine::renderCellBorders(int ACol, int ARow, TRect area, int stripLastCol, bool covered)
{
    TCellBorders flags;
    switch (settings.Borders) {
    case pbSingle:
    case pbDouble:
        flags.set();
        break;
    case pbHorizontal:
    case pbAroundHorizontal:
        flags.set(cbTop).set(cbBottom);
        break;
    case pbVertical:
    case pbAroundVertical:
        flags.set(cbLeft).set(cbRight);
        break;
    // No lines of their own: pbAround frames the printed block, pbCustom
    // takes what the print border hook gives.
    case pbNoborder:
    case pbAround:
    case pbCustom:
        break;
    }
    TPen pen;
    pen.setWidth(1);
    pen.setColor(settings.BorderColor);
    grid.DoGetCellPrintBorder(grid.RealColIndex(ACol), ARow, pen, flags);
    if (stopIfPrinterGone())
        return;
    if (covered) {
        // No line runs inside the merged area.
        const int real = grid.RealColIndex(ACol);
        const TGridCoord ext = grid.CellExt(real, ARow);
        if (ext.X > 0)
            flags.reset(cbLeft).reset(cbRight);
        if (ext.Y > 0)
            flags.reset(cbTop).reset(cbBottom);
        if (ext.Y == 0 && grid.IsYMergedCell(real, ARow))
            flags.reset(cbTop);
        if (ext.X == 0 && grid.IsXMergedCell(real, ARow))
            flags.reset(cbLeft);
    }
    if (flags.none())
        return;
    if (mode == TPrintMode::Print)
        pen.setWidth(std::max(1, int(std::lround(pen.Width() * L))));
    const int usableBottom = H + G;
    if (area.Bottom < usableBottom) {
        area.Bottom = usableBottom;
        flags.reset(cbBottom);
    }
    // A pen unlike the one the row's pending borders share draws those first.
    const TPen &held = rowBorderPen;
    if (!rowBorders.empty()
        && (held.Color() != pen.Color() || held.Width() != pen.Width() || held.Style() != pen.Style()
            || held.Mode() != pen.Mode()))
        drawRowBorders();
    rowBorderPen.Assign(pen);
    const auto side = [&](TPoint from, TPoint to) {
        rowBorders.push_back(from);
        rowBorders.push_back(to);
    };
    if (flags.test(cbLeft)) {
        const int x = ACol == stripFirst ? area.Left : area.Left - pen.Width();
        side({x, area.Top}, {x, area.Bottom});
    }
    if (flags.test(cbRight))
        side({area.Right, area.Top}, {area.Right, area.Bottom});
    if (flags.test(cbTop))
        side({area.Left, area.Top}, {area.Right, area.Top});
    if (flags.test(cbBottom))
        side({area.Left, area.Bottom}, {area.Right, area.Bottom});
    (void)stripLastCol;
}

void TGridPrintEngine::drawRowBorders()
{
    if (rowBorders.empty())
        return;
    TPen keep;
    keep.Assign(canvas.Pen());
    canvas.Pen().Assign(rowBorderPen);
    canvas.LineSegments(rowBorders);
    canvas.Pen().Assign(keep);
    rowBorders.clear();
}

// The bands of a gradient, painted once per colours and height and
// stretched across each cell that shows them (GradientStrip.h).
void TGridPrintEngine::fillGradient(const QRect &device, TColor from, TColor to)
{
    if (device.isEmpty())
        return;
    const auto key = std::make_tuple(from, to, device.height());
    auto it = gradientStrips.find(key);
    if (it == gradientStrips.end()) {
        // Rows of one job come in few heights; a job of many keeps the last few.
        if (gradientStrips.size() >= 64)
            gradientStrips.clear();
        it = gradientStrips.emplace(key, VerticalGradientStrip(from, to, device.height())).first;
    }
    QPainter *painter = canvas.painter();
    if (!painter)
        return;
    // Kept exact: a printer's own image coding would blur the bands.
    const bool lossless = painter->testRenderHint(QPainter::LosslessImageRendering);
    painter->setRenderHint(QPainter::LosslessImageRendering, true);
    inDeviceUnits(canvas, [&] { canvas.StretchImage(fromQRect(device), it->second); });
    painter->setRenderHint(QPainter::LosslessImageRendering, lossless);
}

void TGridPrintEngine::fillCellBackground(const TRect &area, const TBrush &brush, TColor colorTo)
{
    // The paper is white: a white cell needs no fill.
    const bool gradient = isColorSet(colorTo) && colorTo != brush.Color();
    const bool plainWhite = ColorToRGB(brush.Color()) == clWhite && !gradient;
    if (!isColorSet(brush.Color()) || plainWhite)
        return;
    if (gradient) {
        fillGradient(canvas.toDevice(area), brush.Color(), colorTo);
        return;
    }
    canvas.Brush().Assign(brush);
    canvas.FillRect(area);
}

void TGridPrintEngine::renderRotatedText(const QString &line, const TRect &textArea, const TFont &font, int angle,
                                         TAlignment ha, TVAlignment va)
{
    TFont turned;
    turned.Assign(font);
    // Turned as on screen: the page is drawn upright whatever its
    // orientation (PrinterLandscapeAngle is 90 everywhere).
    turned.setOrientation(angle * 10);
    canvas.Font().Assign(turned);
    // The rotated box placed by the alignments: its corner where the
    // base line starts.
    const double a = angle * std::numbers::pi / 180.0;
    const int w = canvas.TextWidth(line);
    const int h = canvas.TextHeight(QStringLiteral("gh"));
    const int boxW = std::abs(int(std::lround(std::cos(a) * w))) + std::abs(int(std::lround(std::sin(a) * h)));
    const int boxH = std::abs(int(std::lround(std::sin(a) * w))) + std::abs(int(std::lround(std::cos(a) * h)));
    int left = ha == taRightJustify ? textArea.Right - boxW
               : ha == taCenter     ? (textArea.Left + textArea.Right - boxW) / 2
                                    : textArea.Left;
    int top = va == vtaBottom   ? textArea.Bottom + boxH
              : va == vtaCenter ? (textArea.Top + textArea.Bottom + boxH) / 2
                                : textArea.Top;
    // The text's origin within its box: turning counter-clockwise
    // lifts the start of the base line to the box's bottom left.
    const int ox = std::sin(a) > 0 ? 0 : int(std::lround(std::abs(std::sin(a)) * h));
    const int oy = std::sin(a) > 0 ? int(std::lround(std::sin(a) * w)) : 0;
    canvas.TextOut(left + ox, top - oy, line);
}

void TGridPrintEngine::renderTextLines(const QStringList &lines, const TRect &textArea, TAlignment ha, TVAlignment va)
{
    const int lineHeight = canvas.TextHeight(QStringLiteral("gh"));
    const int total = lineHeight * int(lines.size());
    int y = textArea.Top;
    const int room = textArea.Top - textArea.Bottom;
    if (va == vtaCenter)
        y -= std::max(0, (room - total) / 2);
    else if (va == vtaBottom)
        y -= std::max(0, room - total);
    for (const QString &line : lines) {
        const int w = canvas.TextWidth(line);
        const int x = ha == taRightJustify ? textArea.Right - w
                      : ha == taCenter     ? (textArea.Left + textArea.Right - w) / 2
                                           : textArea.Left;
        canvas.TextOut(x, y, line);
        y -= lineHeight;
    }
}

void TGridPrintEngine::renderCell(int ACol, int ARow, const TRect &cellArea, int rowHeight)
{
    const TRealCol realCol = grid.realOf(TDisplCol(ACol));
    const int real = realCol.v;
    TRect area = cellArea;
    // A cell below the usable page (a row taller than the page) is cut there.
    const int usableBottom = H + G;
    const bool cut = area.Bottom < usableBottom;
    if (cut)
        area.Bottom = usableBottom;
    TFont keepFont;
    keepFont.Assign(canvas.Font());
    TBrush keepBrush;
    keepBrush.Assign(canvas.Brush());

    TFont font;
    TBrush brush;
    TColor colorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    cellFont(ACol, ARow, font, brush, colorTo, ha, va, ww);
    QString text = cellText(ACol, ARow);
    if (stopIfPrinterGone())
        return;

    // Only a cut cell needs a clip; every other one keeps its text within
    // itself, and clipping each cell would cost a saved state per cell.
    if (cut) {
        canvas.SaveDC();
        canvas.IntersectClipRect(area);
    }
    fillCellBackground(area, brush, colorTo);

    TRect textArea{area.Left + textInset, area.Top - S8, area.Right - textInset, area.Bottom + S8};
    canvas.Font().Assign(font);
    if (settings.PrintGraphics)
        if (TCellGraphic *g = grid.GetCellGraphic(real, ARow)) {
            if (g->FCellType == ctRadio)
                text.clear();
            renderCellGraphic(ACol, ARow, *g, area, textArea, brush);
            // A graphic's own painting may have deleted the printer.
            if (stopIfPrinterGone())
                return;
        }
    textArea.Left += nodeRowIndent(realCol, ARow);

    canvas.Brush().setStyle(TBrushStyle::bsClear);
    canvas.Font().Assign(font);
    const TGridAppearance &look = grid.Appearance();
    const unsigned align = ha == taRightJustify ? DT_RIGHT : ha == taCenter ? DT_CENTER : DT_LEFT;
    const unsigned valign = va == vtaBottom ? DT_BOTTOM : va == vtaCenter ? DT_VCENTER : DT_TOP;
    int angle = 0;
    const bool rotated = grid.IsRotated(real, ARow, angle);
    if (GetCellTextKind(text, look.EnableHTML) == ckHtml) {
        renderHtml(text, {textArea.Left, area.Top, textArea.Right, area.Bottom}, font);
    } else if (const QString rich = text.isEmpty() ? QString() : grid.GetFormattedCell(real, ARow); isRichText(rich)) {
        renderRichText(rich, textArea, font);
    } else if (!text.isEmpty()) {
        const QStringList lines = CellTextLines(text, look.Multilinecells, look.URLShow && !look.URLFull);
        if (ww && settings.NoAutoSize && !rotated) {
            TRect r = textArea;
            canvas.DrawText(text, r, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP | align);
        } else if (rotated) {
            renderRotatedText(lines.first(), textArea, font, angle, ha, va);
        } else if (lines.size() == 1) {
            TRect r = textArea;
            canvas.DrawText(lines.first(), r, DT_SINGLELINE | DT_NOPREFIX | align | valign);
        } else {
            renderTextLines(lines, textArea, ha, va);
        }
    }
    canvas.Font().Assign(keepFont);
    canvas.Brush().Assign(keepBrush);

    if (grid.OnCustomCellDraw) {
        const QRect device = canvas.toDevice(area);
        // The owner's drawing may delete the printer, and the canvas with it.
        inDeviceUnits(
            canvas,
            [&] {
                canvas.Font().Assign(settings.Font);
                grid.OnCustomCellDraw(&grid, canvas, real, ARow, {}, fromQRect(device), true);
            },
            [this] { return stopIfPrinterGone(); });
        if (stopIfPrinterGone())
            return;
        canvas.Font().Assign(keepFont);
    }
    if (cut)
        canvas.RestoreDC(-1);
    renderCellBorders(ACol, ARow, cut ? area : cellArea, stripLast);
    (void)rowHeight;
}

} // namespace controls
