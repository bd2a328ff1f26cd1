/*
 * Gradient and button-face painting on the canvas. FillGradient splits a rectangle into colour
 * bands and merges neighbouring bands of one colour. DrawGradientCell and DrawRoundedButtonFace
 * choose between a solid fill, one gradient or two mirrored halves, then add borders. The line and
 * pixel helpers set the pen colour or fill one pixel for each call.
 */
#include "controls/base/paint/Fills.h"

#include "platform/draw/ColorMath.h"

#include <algorithm>

namespace controls {

using namespace platform;

namespace {

void line(TCanvas &canvas, TColor color, int x0, int y0, int x1, int y1)
{
    canvas.Pen().setColor(color);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

// One pixel is filled as a one-pixel rectangle, so it does not depend on the pen.
void pixel(TCanvas &canvas, TColor color, int x, int y) { canvas.FillColor(Rect(x, y, x + 1, y + 1), color); }

// The canvas pen is shared with earlier painting, so width, style and mode are reset before any
// lines are drawn.
void usePlainPen(TCanvas &canvas)
{
    canvas.Pen().setWidth(1);
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Pen().setMode(TPenMode::pmCopy);
}

// Two gradients, the second half from the mirror colour.
void fillHalves(TCanvas &canvas, const TRect &rect, TColor color, TColor colorTo, TColor mirror, TColor mirrorTo,
                int steps, bool stacked, TGradientAxis axis)
{
    // The split uses integer halving, so an odd height or width gives its extra pixel to the
    // second half.
    TRect first = rect, second = rect;
    if (stacked)
        first.Bottom = second.Top = rect.Top + rect.Height() / 2;
    else
        first.Right = second.Left = rect.Left + rect.Width() / 2;
    FillGradient(canvas, first, color, colorTo, steps, axis);
    FillGradient(canvas, second, mirror, mirrorTo, steps, axis);
}

} // namespace

void FillGradient(TCanvas &canvas, const TRect &rect, TColor from, TColor to, int steps, TGradientAxis axis)
{
    // Normalising lets a rectangle given with swapped sides still fill.
    const TRect r = NormalizeRect(rect);
    if (IsRectEmpty(r))
        return;
    if (!isColorSet(from) || !isColorSet(to)) {
        canvas.FillColor(r, isColorSet(from) ? from : to);
        return;
    }
    const bool horizontal = axis == TGradientAxis::Horizontal;
    const int origin = horizontal ? r.Left : r.Top;
    const int end = horizontal ? r.Right : r.Bottom;
    // Example: a span of 10 and 4 steps gives a length of 3 and band starts at 0, 2, 5, 7 and 10.
    // The band at 0 covers 0..3, and the next one paints over pixel 2. The last band stops at end,
    // 11.
    const int span = end - origin - 1;
    // Never more steps than the span and never fewer than 1, so there is at most about one band
    // per pixel.
    const int n = std::max(1, std::min(steps, span));
    // Each band reaches one pixel into the next, which paints over it.
    // Neighbouring bands of one colour go out as one rectangle: the pixels
    // are the same, and a printer's page gets one figure instead of several.
    const int length = span / n + 1;
    // The product goes through 64 bits so that step number times span cannot overflow an int.
    const auto band = [&](int i) { return origin + int(std::int64_t(i) * span / n); };
    for (int i = 0; i <= n;) {
        const TColor color = MixColors(from, to, i, n);
        int last = i;
        // Extends the run while the next step mixes to the same colour, so the run goes out as one
        // rectangle.
        while (last < n && MixColors(from, to, last + 1, n) == color)
            ++last;
        const int start = band(i);
        const int stop = std::min(band(last) + length, end);
        canvas.FillColor(horizontal ? Rect(start, r.Top, stop, r.Bottom) : Rect(r.Left, start, r.Right, stop), color);
        i = last + 1;
    }
}

void DrawGradientCell(TCanvas &canvas, const TRect &rect, const TGradientCellLook &look)
{
    const TGradientAxis axis = look.Vertical ? TGradientAxis::Vertical : TGradientAxis::Horizontal;
    if (look.Fill && isColorSet(look.Color)) {
        // A mirror colour takes precedence over a plain gradient. Vertical looks split top and
        // bottom, others left and right, with 128 steps each.
        if (isColorSet(look.MirrorColor))
            fillHalves(canvas, rect, look.Color, look.ColorTo, look.MirrorColor, look.MirrorColorTo, 128, look.Vertical,
                       axis);
        else if (!isColorSet(look.ColorTo))
            canvas.FillColor(Rect(rect.Left, rect.Top, rect.Right, rect.Bottom + 1), look.Color);
        else
            FillGradient(canvas, rect, look.Color, look.ColorTo, 128, axis);
    }
    if (!isColorSet(look.BorderColor))
        return;
    // The side lines sit at Left and Right - 1 and span the full height.
    if (look.SideLinesOnly) {
        usePlainPen(canvas);
        line(canvas, look.BorderColor, rect.Left, rect.Top, rect.Left, rect.Bottom);
        line(canvas, look.BorderColor, rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom);
        return;
    }
    // FrameRect outlines in the brush colour, so the border colour goes into the brush.
    canvas.Brush().setColor(look.BorderColor);
    canvas.FrameRect(rect);
}

void DrawRoundedButtonFace(TCanvas &canvas, const TRect &rect, const TButtonFaceColors &c, TButtonFacePart part)
{
    const bool roundLeft = part == TButtonFacePart::Whole || part == TButtonFacePart::Left;
    const bool roundRight = part == TButtonFacePart::Whole || part == TButtonFacePart::Right;
    // The face ends one pixel short at the right and two at the bottom. For a rect 0,0,40,20 this
    // gives r = 39, b = 18 and mid = 9.
    const int l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 2;
    const int mid = t + (b - t) / 2;
    usePlainPen(canvas);

    line(canvas, c.Highlight, l, t + 1, r, t + 1);
    if (roundLeft)
        line(canvas, c.Highlight, l + 1, t + 1, l + 1, mid);
    if (roundRight)
        line(canvas, c.Highlight, r - 2, t + 1, r - 2, mid);

    line(canvas, c.Shadow, l, b - 1, r, b - 1);
    if (roundLeft)
        line(canvas, c.Shadow, l + 1, mid, l + 1, b - 1);
    if (roundRight)
        line(canvas, c.Shadow, r - 2, mid, r - 2, b - 1);

    // Where an end is rounded, the top and bottom border lines start two pixels in to leave room
    // for the corner pixels.
    const int borderLeft = roundLeft ? l + 2 : l, borderRight = roundRight ? r - 2 : r;
    line(canvas, c.Border, borderLeft, t, borderRight, t);
    line(canvas, c.Border, borderLeft, b, borderRight, b);
    if (roundLeft)
        line(canvas, c.Border, l, t + 2, l, b - 1);
    if (roundRight)
        line(canvas, c.Border, r - 1, t + 2, r - 1, b - 1);

    // end is the outer column and inner the one beside it. The Background pixels overwrite the
    // outermost corners so the face looks rounded against its surroundings.
    const auto corners = [&](int end, int inner) {
        for (const TPoint p : {Point(end, t + 1), Point(inner, t), Point(inner, t + 1), Point(end, b - 1),
                               Point(inner, b), Point(inner, b - 1)})
            pixel(canvas, c.Corner, p.X, p.Y);
        pixel(canvas, c.Background, end, t);
        pixel(canvas, c.Background, end, b);
    };
    if (roundLeft)
        corners(l, l + 1);
    if (roundRight)
        corners(r - 1, r - 2);

    const TRect inside{roundLeft ? l + 2 : l, t + 2, roundRight ? r - 2 : r, b - 1};
    // With no ColorTo the face is solid. Otherwise it is a 16-step top-to-bottom gradient, split
    // into two stacked halves when a mirror colour is set.
    if (!isColorSet(c.ColorTo))
        canvas.FillColor(inside, c.Color);
    else if (!isColorSet(c.MirrorColor))
        FillGradient(canvas, inside, c.Color, c.ColorTo, 16, TGradientAxis::Vertical);
    else
        fillHalves(canvas, inside, c.Color, c.ColorTo, c.MirrorColor, c.MirrorColorTo, 16, true,
                   TGradientAxis::Vertical);
}

} // namespace controls
