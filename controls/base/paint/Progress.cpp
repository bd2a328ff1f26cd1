/*
 * Paints progress indicators on a canvas. DrawCellProgress fills the whole bar in the uncomplete
 * colour, paints the done part by level (stacked parts, one smooth area, or 7-pixel blocks every 9
 * pixels), writes the percentage, and then frames the bar again with a clear brush so the border
 * lies over the fill. rangeProgressText turns a position and a format into a text and a percentage
 * from 0 to 100. DrawRangeProgress splits its bar into a filled part and an empty part at that
 * percentage, and each part draws the text from the same origin. DrawCenteredBar and
 * DrawProgressPie are separate indicators that share only the pen setup.
 */
#include "controls/base/paint/Progress.h"

#include "controls/base/paint/Fills.h"
#include "platform/Format.h"
#include "platform/draw/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace controls {

using namespace platform;

namespace {

struct Level {
    TColor color;
    TColor colorTo;
};

// Any level other than 0, 1 or 2 gets the Level3 colours. Stacked bars use levels 0, 1 and 3.
Level levelOf(const TProgressAppearance &a, int level)
{
    switch (level) {
    case 0:
        return {a.Level0Color, a.Level0ColorTo};
    case 1:
        return {a.Level1Color, a.Level1ColorTo};
    case 2:
        return {a.Level2Color, a.Level2ColorTo};
    default:
        return {a.Level3Color, a.Level3ColorTo};
    }
}

void usePen(TCanvas &canvas, TColor color)
{
    canvas.Pen().setColor(color);
    canvas.Pen().setWidth(1);
    canvas.Pen().setStyle(TPenStyle::psSolid);
}

// Solid, or with a gradient in two halves across the bar: colour-to to
// colour, then back.
void fillArea(TCanvas &canvas, const TRect &area, const Level &level, const TProgressAppearance &a)
{
    if (!a.ShowGradient) {
        canvas.FillColor(area, level.color);
        return;
    }
    // A vertical bar is split into a left and a right half and shaded across; a horizontal bar
    // into a top and a bottom half. For example, Top 1 and Bottom 21 give the halves 1..11 and
    // 11..21.
    TRect first = area, second = area;
    TGradientAxis axis = TGradientAxis::Vertical;
    if (a.Vertical) {
        first.Right = second.Left = area.Left + area.Width() / 2;
        axis = TGradientAxis::Horizontal;
    } else {
        first.Bottom = second.Top = area.Top + area.Height() / 2;
    }
    // The first half runs from colour-to to colour and the second runs back, so the full colour
    // lies along the middle of the bar.
    FillGradient(canvas, first, level.colorTo, level.color, a.Steps, axis);
    FillGradient(canvas, second, level.color, level.colorTo, a.Steps, axis);
}

// A part of the bar from..to pixels along it, inset across by inset.
TRect alongBar(const TRect &rect, const TProgressAppearance &a, int start, int from, int to, int inset)
{
    // A vertical bar is measured up from the bottom. For example, start 1, from 0 and to 30 give
    // Bottom - 31 .. Bottom - 1.
    if (a.Vertical)
        return {rect.Left + inset, rect.Bottom - start - to, rect.Right - inset, rect.Bottom - start - from};
    return {rect.Left + start + from, rect.Top + inset, rect.Left + start + to, rect.Bottom - inset};
}

// In the appearance's font, turned for a vertical bar; the canvas keeps
// its own font.
void drawPercentage(TCanvas &canvas, const TRect &rect, int percent, const TProgressAppearance &a)
{
    const QString text = QString::number(percent) + u'%';
    // The canvas font is copied here so that it can be restored at the end.
    TFont own;
    own.Assign(canvas.Font());
    canvas.Font().Assign(a.Font);
    canvas.Font().setColor(a.CompleteFontColor);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    const TSize size = canvas.TextExtent(text);
    if (a.Vertical) {
        // Turned a quarter to the left, the text runs upwards from its origin.
        canvas.Font().setOrientation(900);
        canvas.SetBkMode(TRANSPARENT);
        // The extent is taken before the font is turned, so cx is the length along the bar.
        // Placing the origin (H + cx) / 2 below the top centres text that runs upward.
        canvas.TextOut(rect.Left + (rect.Width() - size.cy) / 2, rect.Top + (rect.Height() + size.cx) / 2, text);
    } else {
        canvas.SetBkMode(TRANSPARENT);
        canvas.TextOut(rect.Left + (rect.Width() - size.cx) / 2, rect.Top + (rect.Height() - size.cy) / 2, text);
    }
    canvas.Font().Assign(own);
}

} // namespace

void DrawCellProgress(TCanvas &canvas, const TRect &rect, int percent, const TProgressAppearance &a)
{
    const int p = std::clamp(percent, 0, 100);
    // The inside of the bar, less the 1-pixel frame at each end. For example, a width of 100 gives
    // 98.
    const int length = (a.Vertical ? rect.Height() : rect.Width()) - 2;
    // Without a border, the frame is drawn in the uncomplete colour and so does not stand out.
    const TColor penColor = a.ShowBorder ? a.BorderColor : a.UnCompleteColor;
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    canvas.Brush().setColor(a.UnCompleteColor);
    usePen(canvas, penColor);
    canvas.Rectangle(rect);

    // Pixels along the bar for a percentage, with halves rounded to even. For example, length 98
    // at 70 gives 68.6, which becomes 69; length 97 at 50 gives 48.5, which becomes 48.
    const auto at = [&](int pct) { return roundWith(double(length) * pct / 100, TRounding::HalfEven); };
    const auto area = [&](int from, int to, int level) {
        fillArea(canvas, alongBar(rect, a, 1, from, to, 1), levelOf(a, level), a);
    };
    // With the defaults, 95 on a length of 98 gives 0..69 in level 0, 69..88 in level 1 and 88..93
    // in level 3 colours. At 100 the last part ends at the full length, so rounding cannot leave a
    // gap.
    if (p > 0 && a.Stacked) {
        area(0, at(std::min(p, a.Level1Perc)), 0);
        if (p >= a.Level1Perc)
            area(at(a.Level1Perc), at(std::min(p, a.Level2Perc)), 1);
        if (p >= a.Level2Perc)
            area(at(a.Level2Perc), p == 100 ? length : at(p), 3);
    } else if (p > 0) {
        // With the defaults, 50 gives level 0, 80 gives 1, 95 gives 2 and only 100 gives 3.
        const int level = p < a.Level1Perc ? 0 : p < a.Level2Perc ? 1 : p > 99 ? 3 : 2;
        if (a.CompletionSmooth) {
            area(0, at(p), level);
        } else {
            // Blocks start 2 pixels in, every 9 pixels, and are inset 2 pixels across the bar.
            const auto block = [&](int index, int size) {
                fillArea(canvas, alongBar(rect, a, 2, 9 * index, 9 * index + size, 2), levelOf(a, level), a);
            };
            // For example, 40 covered pixels give 4 blocks of 7 at 0, 9, 18 and 27, and then a
            // block of 3 at 36 because 40 % 9 = 4 is more than 2. Up to 9 pixels give one block of
            // the covered length, and 1 pixel or less gives none.
            const int covered = at(p);
            if (covered > 9) {
                for (int i = 0; i < covered / 9; ++i)
                    block(i, 7);
                if (covered % 9 > 2)
                    block(covered / 9, covered % 9 - 1);
            } else if (covered > 1) {
                block(0, covered);
            }
        }
    }
    if (a.ShowPercentage)
        drawPercentage(canvas, rect, p, a);
    // The second frame, drawn with a clear brush, puts the border back over the fills and the
    // text.
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    usePen(canvas, penColor);
    canvas.Rectangle(rect);
}

TRangeProgressText rangeProgressText(const TRangeProgress &progress)
{
    // A NaN or infinite position counts as 0.
    const double position = std::isfinite(progress.Position) ? progress.Position : 0.0;
    // The clamp keeps the value within what int64 can hold before the conversion. In the default
    // rounding mode, 42.5 becomes 42.
    const auto rounded = std::int64_t(std::nearbyint(std::clamp(position, -9e18, 9e18)));
    TRangeProgressText shown;
    std::int64_t percent = 0;
    if (progress.Format.isEmpty()) {
        shown.text = QString::number(rounded) + u'%';
        percent = rounded;
    } else {
        // A format with d or u gets the rounded integer; any other format gets the position as a
        // double.
        const bool integral = progress.Format.contains(u'd') || progress.Format.contains(u'u');
        const FormatResult formatted =
            integral ? Format(progress.Format, {rounded}) : Format(progress.Format, {position});
        // A format that does not fit its value shows no text.
        shown.text = formatted.ok ? formatted.text : QString();
        // The percentage comes only from a non-zero, finite range. For example, minimum 10,
        // maximum 60 and position 35 give 50; otherwise it stays 0.
        const double range = progress.Maximum - progress.Minimum;
        if (range != 0 && std::isfinite(range))
            percent = std::int64_t(std::nearbyint(std::clamp((position - progress.Minimum) * 100 / range, -1e3, 1e3)));
    }
    shown.percent = int(std::clamp<std::int64_t>(percent, 0, 100));
    return shown;
}

void DrawRangeProgress(TCanvas &canvas, const TRect &rect, const TRangeProgress &progress)
{
    // The brush colour on entry is saved to draw the outer frame at the end.
    const TColor entryBrush = canvas.Brush().Color();
    const TRangeProgressText shown = rangeProgressText(progress);
    const QString &text = shown.text;
    const int percent = shown.percent;
    const TRect r = InflateRect(rect, -progress.MarginX, -progress.MarginY);
    // The product is taken in 64 bits. For example, a width of 200 at 37 gives 74 filled pixels.
    const int filled = int(std::int64_t(r.Width()) * percent / 100);
    const TSize size = canvas.TextExtent(text);
    const int x = r.Left + (r.Width() - size.cx) / 2;
    // Both parts use this same text origin, so the text lines up across the split and changes
    // colour where the fill ends.
    const int y = progress.TextBelowMiddle ? r.Top + (r.Height() + size.cy) / 2 : r.Top + (r.Height() - size.cy) / 2;

    const auto part = [&](const TRect &where, TColor color, TColor textColor) {
        canvas.Brush().setStyle(TBrushStyle::bsSolid);
        canvas.Brush().setColor(color);
        canvas.Pen().setColor(color);
        canvas.Font().setColor(textColor);
        canvas.TextRect(where, x, y, text);
    };
    part({r.Left, r.Top, r.Left + filled, r.Bottom}, progress.FillColor, progress.FillTextColor);
    part({r.Left + filled, r.Top, r.Right, r.Bottom}, progress.EmptyColor, progress.EmptyTextColor);

    // The border lies 1 pixel outside the bar and is drawn only when a colour is set; a second
    // frame 1 pixel further out always uses the entry brush colour.
    const TRect border = InflateRect(r, 1, 1);
    if (isColorSet(progress.BorderColor)) {
        canvas.Brush().setColor(progress.BorderColor);
        canvas.FrameRect(border);
    }
    canvas.Brush().setColor(entryBrush);
    canvas.FrameRect(InflateRect(border, 1, 1));
}

void DrawCenteredBar(TCanvas &canvas, const TRect &rect, int value, int maximum, bool showValue, TColor negativeColor,
                     TColor positiveColor)
{
    const TRect r = InflateRect(rect, -2, -2);
    // A maximum of 0 or less draws no bar and shows the value as 0.
    const int limited = maximum > 0 ? std::clamp(value, -maximum, maximum) : 0;
    if (maximum > 0 && limited != 0) {
        const int half = r.Width() / 2;
        const int middle = r.Left + half;
        // For example, a width of 100 inside the 2-pixel margins gives half 50, and a value of 30
        // of 60 gives 25 pixels.
        const int length = roundWith(double(half) * std::abs(limited) / maximum, TRounding::HalfEven);
        const TColor color = limited > 0 ? positiveColor : negativeColor;
        canvas.Brush().setStyle(TBrushStyle::bsSolid);
        canvas.Brush().setColor(color);
        usePen(canvas, color);
        canvas.Rectangle(limited > 0 ? Rect(middle, r.Top, middle + length, r.Bottom)
                                     : Rect(middle - length, r.Top, middle, r.Bottom));
    }
    if (!showValue)
        return;
    canvas.SetBkMode(TRANSPARENT);
    TRect box = r;
    // The value shown is the held one. For example, 80 with a maximum of 60 shows 60.
    canvas.DrawText(QString::number(limited), box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawProgressPie(TCanvas &canvas, const TRect &rect, TColor color, int percent, bool seedAbove)
{
    const int p = std::clamp(percent, 0, 100);
    usePen(canvas, clGray);
    canvas.Ellipse(rect);
    const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
    canvas.MoveTo(cx, rect.Top);
    canvas.LineTo(cx, cy);
    // The angle is measured clockwise from the upward radius: sin gives the x offset and cos the
    // upward y offset. For example, 25 gives a quarter turn, which ends at the right edge.
    const double angle = p / 100.0 * 2 * std::numbers::pi;
    const int dx = roundWith((rect.Width() + 1) / 2.0 * std::sin(angle), TRounding::HalfEven);
    const int dy = roundWith((rect.Height() + 1) / 2.0 * std::cos(angle), TRounding::HalfEven);
    canvas.MoveTo(cx, cy);
    canvas.LineTo(cx + dx, cy - dy);
    // At 0 both radii point up and nothing is filled.
    if (p == 0)
        return;
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    canvas.Brush().setColor(color);
    // The seed lies one pixel right of the upper radius, so the fill starts inside the slice that
    // runs clockwise from it.
    canvas.FloodFill(cx + 1, seedAbove ? rect.Top - 2 : rect.Top + 2, clGray, false);
}

} // namespace controls
