/*
 * Draws small cell figures on a canvas. DrawCellShape sets a solid brush and a solid pen in the
 * given colours, then builds the chosen figure from the box's left, top, width and height as a
 * polygon, rectangle, ellipse or rounded rectangle. The star and half star share one ten-point
 * helper, and the half star keeps only its left side. DrawDownMarker fills one small downward
 * triangle in a single colour.
 */
#include "controls/base/paint/CellShapes.h"

#include "platform/draw/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace controls {

using namespace platform;

namespace {

// The ten points of a star: even ones on the outer radii, odd ones on the
// inner, clockwise from the top.
std::vector<TPoint> starPoints(int x, int y, int w, int h)
{
    // The centre takes half the width and height in integer division before widening, so a
    // 15-pixel box at x = 0 centres on 7.
    const double cx = x + w / 2, cy = y + h / 2;
    std::vector<TPoint> points;
    for (int i = 0; i < 10; ++i) {
        // Each point is 36 degrees further round. The x offset uses sin and the y offset subtracts
        // cos, so i = 0 lies straight up and the points turn clockwise on the screen.
        const double angle = i * 36 * std::numbers::pi / 180;
        // Outer points reach half the box and inner points a sixth of it, in floating point. A
        // 20-pixel width gives radii of 10 and about 3.33.
        const double rx = i % 2 == 0 ? w / 2 : w / 6.0;
        const double ry = i % 2 == 0 ? h / 2 : h / 6.0;
        points.push_back({roundWith(cx + rx * std::sin(angle), TRounding::HalfEven),
                          roundWith(cy - ry * std::cos(angle), TRounding::HalfEven)});
    }
    return points;
}

} // namespace

void DrawCellShape(TCanvas &canvas, const TRect &box, TCellShape shape, TColor brushColor, TColor penColor)
{
    // The switch below has no default, so every value it does not list must be turned away here.
    if (shape > csHalfStar)
        return;
    const int x = box.Left, y = box.Top;
    int w = box.Width(), h = box.Height();
    // The square figures keep the top-left corner and shrink to the smaller side: a 20 x 12 box
    // draws in 12 x 12 at its left.
    if (shape == csCircle || shape == csSquare || shape == csRoundSquare)
        w = h = std::min(w, h);
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    canvas.Brush().setColor(brushColor);
    canvas.Pen().setColor(penColor);
    canvas.Pen().setStyle(TPenStyle::psSolid);
    // Wraps the brace list in a span so each polygon case can list its points inline.
    const auto polygon = [&](std::initializer_list<TPoint> points) {
        canvas.Polygon(std::span<const TPoint>(points.begin(), points.size()));
    };
    // Width and height rounded down to even, so the arrows' halves and quarters fall on whole
    // pixels: w = 13 gives e = 12 and quarters at 3, 6 and 9.
    const int e = w - w % 2, f = h - h % 2;
    switch (shape) {
    case csRectangle:
    case csSquare:
        canvas.Rectangle(x + 1, y + 1, x + w - 1, y + h - 1);
        break;
    case csCircle:
    case csEllips:
        canvas.Ellipse(x, y, x + w, y + h);
        break;
    case csTriangleLeft:
        polygon({Point(x + w, y), Point(x + w, y + h), Point(x, y + h / 2)});
        break;
    case csTriangleRight:
        polygon({Point(x, y), Point(x, y + h), Point(x + w, y + h / 2)});
        break;
    case csTriangleUp:
        polygon({Point(x, y + h), Point(x + w, y + h), Point(x + w / 2, y)});
        break;
    case csTriangleDown:
        polygon({Point(x, y), Point(x + w, y), Point(x + w / 2, y + h)});
        break;
    case csDiamond:
        // The right and bottom points use twice the halved size, so an odd width stays symmetric.
        // For w = 15 the points sit at x, x + 7 and x + 14.
        polygon({Point(x, y + h / 2), Point(x + w / 2, y), Point(x + 2 * (w / 2), y + h / 2),
                 Point(x + w / 2, y + 2 * (h / 2))});
        break;
    case csLineVert:
        // A one-pixel-wide column at the middle, drawn as a rectangle with the current pen and
        // brush.
        canvas.Rectangle(x + w / 2, y, x + w / 2 + 1, y + h);
        break;
    case csLineHorz:
        canvas.Rectangle(x, y + h / 2, x + w, y + h / 2 + 1);
        break;
    case csRoundRect:
    case csRoundSquare:
        // The corner ellipse is 10 by 10 whatever the box's size.
        canvas.RoundRect(x, y, x + w, y + h, 10, 10);
        break;
    case csStar: {
        const std::vector<TPoint> star = starPoints(x, y, w, h);
        canvas.Polygon(star);
        break;
    }
    case csHalfStar: {
        const std::vector<TPoint> star = starPoints(x, y, w, h);
        // The top outer point, the bottom inner point, then the four points on the left side back
        // up towards the top.
        const TPoint half[] = {star[0], star[5], star[6], star[7], star[8], star[9]};
        canvas.Polygon(half);
        break;
    }
    case csArrowUp:
        // The head is a triangle over the top half, and the shaft runs from a quarter to three
        // quarters of the even width, down the lower half.
        polygon({Point(x, y + h / 2), Point(x + e / 2, y), Point(x + e, y + h / 2), Point(x + 3 * e / 4, y + h / 2),
                 Point(x + 3 * e / 4, y + h), Point(x + e / 4, y + h), Point(x + e / 4, y + h / 2)});
        break;
    case csArrowDown:
        polygon({Point(x, y + h / 2), Point(x + e / 2, y + h), Point(x + e, y + h / 2), Point(x + 3 * e / 4, y + h / 2),
                 Point(x + 3 * e / 4, y), Point(x + e / 4, y), Point(x + e / 4, y + h / 2)});
        break;
    case csArrowLeft:
        // The head fills the left half, and the shaft spans the right half between a quarter and
        // three quarters of the even height.
        polygon({Point(x, y + f / 2), Point(x + w / 2, y), Point(x + w / 2, y + f / 4), Point(x + w, y + f / 4),
                 Point(x + w, y + 3 * f / 4), Point(x + w / 2, y + 3 * f / 4), Point(x + w / 2, y + f)});
        break;
    case csArrowRight:
        polygon({Point(x + w, y + f / 2), Point(x + w / 2, y), Point(x + w / 2, y + f / 4), Point(x, y + f / 4),
                 Point(x, y + 3 * f / 4), Point(x + w / 2, y + 3 * f / 4), Point(x + w / 2, y + f)});
        break;
    }
}

// Unlike DrawCellShape, no pen style is set, so the outline keeps the canvas's current pen style.
void DrawDownMarker(TCanvas &canvas, int x, int y, TColor color)
{
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    canvas.Brush().setColor(color);
    canvas.Pen().setColor(color);
    const TPoint points[] = {Point(x - 3, y), Point(x + 3, y), Point(x, y + 3)};
    canvas.Polygon(points);
}

} // namespace controls
