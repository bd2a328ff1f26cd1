/*
 * Paints one cell of the multi-column list in a fixed order: background, grid lines, optional
 * image, then text, each drawn over the one before. The look decides every choice, and the
 * painters take over the selection face and the header gradient when they are set.
 */
#include "controls/dropdown/paint/ColumnCellPainting.h"

#include "controls/dropdown/paint/Gradient.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/DrawFlags.h"

#include <algorithm>

namespace controls::multicol {

using namespace platform;

namespace {

void paintBackground(TCanvas &canvas, const TRect &rect, const TColumnCellLook &look,
                     const TColumnCellPainters &painters)
{
    // This is checked first, so a header cell that is also selected paints as a header.
    if (look.header) {
        if (look.headerColor == clNone || look.headerColorTo == clNone) {
            canvas.FillColor(rect, look.headerColor); // none fills nothing
        } else if (painters.headerGradient) {
            painters.headerGradient(canvas, look.headerColor, look.headerColorTo, HeaderGradientSteps, rect);
        } else {
            // With false the bands run top to bottom over the whole rect, in 80 steps.
            DrawGradientBands(canvas, look.headerColor, look.headerColorTo, HeaderGradientSteps, rect, false);
        }
        return;
    }
    if (look.selected) {
        // partKind tells the painter where in the row the cell lies, and the column background
        // goes in as the corner colour.
        if (painters.selection)
            painters.selection(canvas, rect, look.partKind, look.background);
        else
            canvas.FillColor(rect, clActiveCaption);
        return;
    }
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Pen().setWidth(1);
    canvas.Pen().setColor(look.background);
    canvas.FillColor(rect, look.background);
}

// The colour a cell's text stands on: the column's, or the middle of the
// header's gradient.
TColor cellFace(const TColumnCellLook &look)
{
    if (!look.header)
        return look.background;
    // This follows paintBackground. With headerColor none only the column background shows; with
    // headerColorTo none the header is flat headerColor.
    if (look.headerColor == clNone)
        return look.background;
    if (look.headerColorTo == clNone)
        return look.headerColor;
    return MixColors(ColorToRGB(look.headerColor), ColorToRGB(look.headerColorTo), 1, 2);
}

void paintLines(TCanvas &canvas, const TRect &rect, const TColumnCellLook &look)
{
    const bool header = look.header;
    const int width = header ? 1 : look.gridLineWidth;
    if (width <= 0)
        return;
    // c is half the width rounded up (1 gives 1, 3 gives 2), so a one-pixel line falls on the
    // cell's row Bottom - 1 and column Right - 1.
    const int c = header ? 1 : (width + 1) / 2;
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Pen().setWidth(width);
    canvas.Pen().setColor(header ? look.fixedLineColor : look.lineColor);
    if (look.horzLine) {
        canvas.MoveTo(rect.Left - c + 1, rect.Bottom - c);
        canvas.LineTo(rect.Right - c + 1, rect.Bottom - c);
    }
    if (look.vertLine) {
        const int x = look.rightToLeft ? rect.Right - c + 1 : rect.Right - c;
        canvas.MoveTo(x, rect.Bottom - c);
        canvas.LineTo(x, rect.Top - c);
    }
    canvas.Pen().setWidth(1);
}

} // namespace

unsigned cellTextFlags(const TColumnCellLook &look)
{
    // Word wrap replaces DT_SINGLELINE with breaking at words.
    unsigned flags = look.wordwrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;
    switch (look.alignment) {
    case taLeftJustify:
        flags |= DT_LEFT;
        break;
    case taRightJustify:
        flags |= DT_RIGHT;
        break;
    case taCenter:
        flags |= DT_CENTER;
        break;
    }
    flags |= DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER;
    if (look.ellipsis)
        flags |= DT_END_ELLIPSIS;
    return flags;
}

void paintColumnCell(TCanvas &canvas, const TRect &rect, const TColumnCellLook &look,
                     const TColumnCellPainters &painters)
{
    paintBackground(canvas, rect, look, painters);
    paintLines(canvas, rect, look);

    // A grid width of 1 on (0, 0, 100, 20) gives the text rect (3, 1, 99, 19); a negative width
    // insets nothing.
    const int inset = std::max(0, look.gridLineWidth);
    TRect textRect{rect.Left + inset + 2, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
    if (!look.header && look.images && look.imageIndex >= 0) {
        const int imageHeight = look.images->Height();
        const int cellHeight = textRect.Bottom - textRect.Top;
        // An image 16 high in a height of 18 goes 1 pixel below the text top; a taller image is
        // aligned to the top.
        const int y = imageHeight < cellHeight ? textRect.Top + (cellHeight - imageHeight) / 2 : textRect.Top;
        look.images->Draw(canvas, textRect.Left, y, look.imageIndex, true);
        textRect.Left += look.images->Width() + 4;
    }
    // An empty text leaves the brush and font as they were.
    if (look.text.isEmpty())
        return;
    // A clear brush keeps the background painted above behind the text; the brush is set solid
    // again at the end.
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    if (look.font)
        canvas.Font().Assign(*look.font);
    // The colour is set after Assign, so the assigned font's colour is the one readableOn weighs
    // against the face.
    if (look.selected && !look.header)
        canvas.Font().setColor(look.selectionTextColor);
    else
        canvas.Font().setColor(readableOn(cellFace(look), canvas.Font().Color()));
    canvas.DrawText(look.text, textRect, cellTextFlags(look));
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
}

} // namespace controls::multicol
