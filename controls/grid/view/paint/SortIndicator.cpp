// The sort indicator of a header cell: a drawn triangle or the owner's
// picture for the sorted column, and with indexed sorting a numbered
// triangle per column of the index.
#include "controls/grid/view/paint/SortIndicator.h"

#include "controls/base/paint/BitmapDrawing.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSortSettings.h"
#include "platform/draw/DrawFlags.h"

#include <algorithm>
#include <array>

namespace controls {

using platform::TColor;
using platform::TPoint;

int sortIndicatorX(const platform::TRect &rect, int textWidth, TAlignment ha, int sortOffset)
{
    // The text width counted is at most the rectangle's width less 16, and never below 0. In a
    // 100-pixel cell a 120-pixel text counts as 84, so a left-aligned indicator lands at Left + 84
    // + sortOffset + 10, still inside the cell.
    const int width = std::max(0, std::min(textWidth, rect.Right - rect.Left - 16));
    switch (ha) {
    case taRightJustify:
        // For right-justified text the indicator goes 10 pixels to the left of where the text
        // starts.
        return rect.Right - width - 10;
    case taCenter:
        // For centred text the indicator is fixed 8 pixels in from the left edge, whatever the
        // text width.
        return rect.Left + 8;
    default:
        return rect.Left + width + sortOffset + 10;
    }
}

int sortIndicatorY(const platform::TRect &rect, TVAlignment va)
{
    switch (va) {
    case vtaCenter:
        return (rect.Top + rect.Bottom) / 2;
    case vtaBottom:
        // The bottom and top positions both keep 8 pixels from the edge, which is the half-height
        // of the drawn triangles.
        return rect.Bottom - 8;
    default:
        return rect.Top + 8;
    }
}

bool TExStringGrid::IsSortIndicatorRow(int ACol, int ARow)
{
    int row = ARow;
    // A merged header shows it in the area's bottom row. The column is a
    // shown one; its merge is that of the real column shown there.
    const int real = RealColIndex(ACol);
    if (IsMergedCell(real, ARow))
        row = BaseCell(real, ARow).Y + CellSpan(real, ARow).Y;
    // The indicator also needs at least two rows below the fixed rows; with only one there is
    // nothing to sort.
    return row == SortSettings().Row && SortSettings().Show && RowCount() > FixedRows() + 1;
}

bool TExStringGrid::ShowsSortIndicator(int ACol, int ARow)
{
    // Needs at least one fixed row. A fixed column shows an indicator only when the sort settings
    // allow fixed columns.
    if (FixedRows() <= 0 || (ACol < FixedCols() && !SortSettings().FixedCols) || !IsSortIndicatorRow(ACol, ARow))
        return false;
    const int real = RealColIndex(ACol);
    const int at = SortIndexes().FindIndex(real);
    // A column qualifies by being the sorted column or by being listed in the sort index.
    if (real != SortSettings().Column && at < 0)
        return false;
    // Only the index's first column shows without IndexShow.
    return SortIndexes().Count() == 0 || at == 0 || SortSettings().IndexShow;
}

namespace {

void triangle(platform::TCanvas &canvas, TPoint a, TPoint b, TPoint c)
{
    const std::array<TPoint, 3> points{a, b, c};
    canvas.Polygon(points);
}

} // namespace

void TExStringGrid::RenderSortIndicator(platform::TCanvas &ACanvas, int ACol, int Y, int X)
{
    const TSortSettings &sort = SortSettings();
    const int at = SortIndexes().FindIndex(ACol);
    const bool indexed = sort.IndexShow && at >= 0;
    const bool indexGlyphs = !sort.IndexUpGlyph.Empty() && !sort.IndexDownGlyph.Empty();
    const bool glyphs = !sort.UpGlyph.Empty() && !sort.DownGlyph.Empty();
    if (RightToLeft()) {
        // In right-to-left mode X is mirrored across the client width and then moved left by the
        // indicator's width plus 7. With a client width of 500 and X 100 and no glyphs, this gives
        // 500 − 100 − 4 − 7 = 389.
        X = ClientWidth() - X - 4;
        if (indexed && indexGlyphs)
            X -= sort.IndexUpGlyph.Width() + 7;
        else if (!indexed && glyphs)
            X -= sort.UpGlyph.Width() + 7;
        else
            X -= 7;
    }
    // An indexed column draws its 1-based position in the index inside the triangle or glyph. It
    // uses a 6 pt black font on a transparent background so the fill in IndexColor shows through.
    if (indexed) {
        ACanvas.Brush().setColor(sort.IndexColor);
        ACanvas.Pen().setColor(0x000000);
        ACanvas.SetBkMode(platform::TRANSPARENT);
        ACanvas.Font().setColor(0x000000);
        ACanvas.Font().setSize(6);
        const QString number = QString::number(at + 1);
        // When the direction is false, the triangle's apex points down. The number sits at Y − 4,
        // in the wide upper part.
        if (!SortIndexes().SortDirections(at)) {
            if (indexGlyphs)
                DrawBitmapTransparent(ACanvas, sort.IndexUpGlyph, platform::clNone,
                                      platform::Rect(X - 7, Y - 7, X - 7 + sort.IndexUpGlyph.Width(),
                                                     Y - 7 + sort.IndexUpGlyph.Height()));
            else
                triangle(ACanvas, {X - 7, Y - 5}, {X + 7, Y - 5}, {X, Y + 8});
            ACanvas.TextOut(X - 2, Y - 4, number);
        } else {
            if (indexGlyphs)
                DrawBitmapTransparent(ACanvas, sort.IndexDownGlyph, platform::clNone,
                                      platform::Rect(X - 7, Y - 7, X - 7 + sort.IndexDownGlyph.Width(),
                                                     Y - 7 + sort.IndexDownGlyph.Height()));
            else
                triangle(ACanvas, {X - 6, Y + 8}, {X + 6, Y + 8}, {X, Y - 4});
            // When the direction is true, the apex points up, so the number moves down to Y − 2,
            // into the wide lower part.
            ACanvas.TextOut(X - 2, Y - 2, number);
        }
        return;
    }
    if (glyphs) {
        // Descending picks the down glyph and anything else the up glyph. The glyph's top left is
        // placed 4 pixels up and to the left of X,Y.
        const platform::TBitmap &glyph = sort.Direction == sdDescending ? sort.DownGlyph : sort.UpGlyph;
        DrawBitmapTransparent(ACanvas, glyph, platform::clNone,
                              platform::Rect(X - 4, Y - 4, X - 4 + glyph.Width(), Y - 4 + glyph.Height()));
        // The canvas's background colour is left at the grid's fixed colour after the glyph is
        // drawn.
        ACanvas.SetBkColor(FixedColor());
        return;
    }
    // An outlined triangle, lit from the top left.
    platform::TPen &pen = ACanvas.Pen();
    pen.setWidth(1);
    // Both outlines fit an 8 × 8 square around X,Y. Descending has its apex at the bottom and
    // ascending its apex at the top. The white edges against the grey ones give the
    // lit-from-the-top-left look.
    if (sort.Direction == sdDescending) {
        pen.setColor(platform::clWhite);
        ACanvas.MoveTo(X + 4, Y - 4);
        ACanvas.LineTo(X, Y + 4);
        pen.setColor(0x808080);
        ACanvas.LineTo(X - 4, Y - 4);
        ACanvas.LineTo(X + 4, Y - 4);
    } else {
        pen.setColor(platform::clWhite);
        ACanvas.MoveTo(X - 4, Y + 4);
        ACanvas.LineTo(X + 4, Y + 4);
        ACanvas.LineTo(X, Y - 4);
        pen.setColor(0x808080);
        ACanvas.LineTo(X - 4, Y + 4);
    }
    // The pen is set back to black so later drawing on the canvas does not continue in grey.
    pen.setColor(0x000000);
}

} // namespace controls
