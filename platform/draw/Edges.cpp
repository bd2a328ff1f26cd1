/*
 * Paints the classic raised and sunken edges and the frame controls (check boxes, radio buttons,
 * push buttons and scroll arrows) pixel by pixel through the canvas's FillColor, in system
 * colours. DrawEdge draws up to two one-pixel rings, outer then inner, with colours that
 * outerColors and innerColors pick from the edge bits and the mono, flat and soft flags, and may
 * fill the middle. DrawFrameControl picks a painter from the kind and state bits. Push buttons and
 * scroll arrows go back through DrawEdge, while check boxes and radio buttons draw their own
 * rings, tick and disc.
 */
#include "platform/draw/Edges.h"

#include "platform/draw/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct EdgeColors {
    TColor topLeft;
    TColor bottomRight;
};

// One ring of an edge; gives the rectangle inside it.
TRect drawRing(TCanvas &c, const TRect &r, unsigned sides, EdgeColors colors)
{
    // An empty rectangle draws nothing and comes back unshrunk.
    if (IsRectEmpty(r))
        return r;
    const int rightEnd = (sides & BF_RIGHT) ? r.Right - 1 : r.Right;
    const int bottomEnd = (sides & BF_BOTTOM) ? r.Bottom - 1 : r.Bottom;
    // The bottom-right colour owns the two corners where the colours meet.
    if (sides & BF_TOP)
        c.FillColor(Rect(r.Left, r.Top, rightEnd, r.Top + 1), colors.topLeft);
    if (sides & BF_LEFT)
        c.FillColor(Rect(r.Left, r.Top, r.Left + 1, bottomEnd), colors.topLeft);
    if (sides & BF_BOTTOM)
        c.FillColor(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), colors.bottomRight);
    if (sides & BF_RIGHT)
        c.FillColor(Rect(r.Right - 1, r.Top, r.Right, r.Bottom), colors.bottomRight);
    // Shrinks by one only on the sides drawn: BF_LEFT | BF_TOP on (0, 0, 10, 10) gives (1, 1, 10,
    // 10).
    return {r.Left + ((sides & BF_LEFT) ? 1 : 0), r.Top + ((sides & BF_TOP) ? 1 : 0),
            r.Right - ((sides & BF_RIGHT) ? 1 : 0), r.Bottom - ((sides & BF_BOTTOM) ? 1 : 0)};
}

// Mono outranks flat, and neither looks at the edge bits. Otherwise a raised outer edge and a
// sunken one swap their sides, and soft changes only the top-left colour.
EdgeColors outerColors(unsigned edge, unsigned flags)
{
    if (flags & BF_MONO)
        return {clWindowFrame, clWindowFrame};
    if (flags & BF_FLAT)
        return {clBtnShadow, clBtnShadow};
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDOUTER)
        return {soft ? clBtnHighlight : cl3DLight, cl3DDkShadow};
    return {soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight};
}

// Same order of tests as outerColors: mono gives the window colour, flat the button face, and soft
// again changes only the top-left colour.
EdgeColors innerColors(unsigned edge, unsigned flags)
{
    if (flags & BF_MONO)
        return {clWindow, clWindow};
    if (flags & BF_FLAT)
        return {clBtnFace, clBtnFace};
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDINNER)
        return {soft ? cl3DLight : clBtnHighlight, clBtnShadow};
    return {soft ? clBtnShadow : cl3DDkShadow, cl3DLight};
}

// A square of side s centred in the rectangle.
TRect centredSquare(const TRect &r, int s)
{
    // Integer halving leaves an odd spare pixel on the right or bottom: a 20 by 13 rectangle with
    // s = 13 gives left 3 and four spare columns on the right.
    const int left = r.Left + (r.Width() - s) / 2;
    const int top = r.Top + (r.Height() - s) / 2;
    return Bounds(left, top, s, s);
}

// The classic tick, seven by seven.
constexpr const char *Tick[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

void drawMark(TCanvas &c, const TRect &inside, TColor color)
{
    // Each '#' of Tick fills one pixel, row y of the table landing on screen row top + y.
    const int left = inside.Left + (inside.Width() - 7) / 2;
    const int top = inside.Top + (inside.Height() - 7) / 2;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (Tick[y][x] == '#')
                c.FillColor(Bounds(left + x, top + y, 1, 1), color);
}

// The inks of a box's outer ring on its field.
EdgeColors outlineOn(TColor field, EdgeColors ring)
{
    return {platform::outlineOn(field, ring.topLeft), platform::outlineOn(field, ring.bottomRight)};
}

void drawCheckBox(TCanvas &c, const TRect &rect, unsigned state)
{
    TRect box = centredSquare(rect, std::min(rect.Width(), rect.Height()));
    // A checked three-state box shows the mixed state: a dimmed field and a shadow-coloured tick.
    const bool mixed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    const bool dim = (state & (DFCS_PUSHED | DFCS_INACTIVE)) || mixed;
    const TColor field = dim ? clBtnFace : clWindow;
    // Rings are drawn only on a box with area. The outer sunken ring takes inks that read on the
    // field, and each ring shrinks the box by a pixel per side.
    if (!IsRectEmpty(box)) {
        const unsigned flags = (state & DFCS_FLAT) ? BF_FLAT : 0;
        box = drawRing(c, box, BF_RECT, outlineOn(field, outerColors(EDGE_SUNKEN, flags)));
        box = drawRing(c, box, BF_RECT, innerColors(EDGE_SUNKEN, flags));
    }
    c.FillColor(box, field);
    if (state & DFCS_CHECKED)
        drawMark(c, box, (state & DFCS_INACTIVE) || mixed ? clBtnShadow : clWindowText);
}

// Colours each pixel by its distance to the centre. Pixels at the radius or beyond are left as
// they were, the outermost pixel-wide band is the outline, the next band is the inner shadow (the
// field when flat), and within a third of the radius is the dot of a checked button. For s = 13
// (centre 6, radius 6.5), pixel (0, 6) lies at 6 and is outline, and (1, 6) lies at 5 and is inner
// band.
void drawRadio(TCanvas &c, const TRect &rect, unsigned state)
{
    const int s = std::min(rect.Width(), rect.Height());
    const TRect box = centredSquare(rect, s);
    const double centre = (s - 1) / 2.0;
    const double radius = s / 2.0;
    const bool flat = state & DFCS_FLAT;
    const TColor inside = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? clBtnFace : clWindow;
    const TColor dot = (state & DFCS_INACTIVE) ? clBtnShadow : clWindowText;
    const EdgeColors outline =
        outlineOn(inside, flat ? EdgeColors{clBtnShadow, clBtnShadow} : EdgeColors{clBtnShadow, clBtnHighlight});
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const double d = std::hypot(x - centre, y - centre);
            // The diagonal from bottom-left to top-right splits each band into its top-left and
            // bottom-right colours.
            const bool upperLeft = x + y < s - 1;
            TColor color = clNone;
            if (d >= radius)
                continue;
            if (d >= radius - 1)
                color = upperLeft ? outline.topLeft : outline.bottomRight;
            else if (d >= radius - 2)
                color = flat ? inside : (upperLeft ? cl3DDkShadow : cl3DLight);
            else if ((state & DFCS_CHECKED) && d < radius / 3)
                color = dot;
            else
                color = inside;
            c.FillColor(Bounds(box.Left + x, box.Top + y, 1, 1), color);
        }
    }
}

void drawPush(TCanvas &c, const TRect &rect, unsigned state)
{
    TRect r = rect;
    // A checked push button is drawn pressed, like a pushed one.
    const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
    const unsigned flat = (state & DFCS_FLAT) ? BF_FLAT : 0;
    // A flat button under the mouse rises by one thin edge, as flat tool buttons do.
    if (flat && !down && (state & DFCS_HOT)) {
        DrawEdge(c, r, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
        return;
    }
    DrawEdge(c, r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | flat);
}

// A filled triangle pointing along the part's direction, centred.
void drawArrow(TCanvas &c, const TRect &r, unsigned part, TColor color, int shift)
{
    // The base is odd so the triangle ends in a single tip pixel. Size 16 gives base 7 and 4 rows
    // of widths 7, 5, 3 and 1, and any size under 12 gives the minimum base of 3.
    const int size = std::min(r.Width(), r.Height());
    const int base = std::max(3, (size / 4) * 2 - 1);
    const int rows = (base + 1) / 2;
    const int cx = r.Left + r.Width() / 2 + shift;
    const int cy = r.Top + r.Height() / 2 + shift;
    for (int i = 0; i < rows; ++i) {
        const int half = (base - 1) / 2 - i;
        switch (part) {
        // Row 0 is the widest. Up and left count rows back from the far side so the tip points
        // that way, while right and down count forward from cx or cy minus rows / 2.
        case DFCS_SCROLLUP:
            c.FillColor(Rect(cx - half, cy - rows / 2 + (rows - 1 - i), cx + half + 1, cy - rows / 2 + (rows - i)),
                        color);
            break;
        case DFCS_SCROLLLEFT:
            c.FillColor(Rect(cx - rows / 2 + (rows - 1 - i), cy - half, cx - rows / 2 + (rows - i), cy + half + 1),
                        color);
            break;
        case DFCS_SCROLLRIGHT:
            c.FillColor(Rect(cx - rows / 2 + i, cy - half, cx - rows / 2 + i + 1, cy + half + 1), color);
            break;
        default: // down and the drop-down of a combo box
            c.FillColor(Rect(cx - half, cy - rows / 2 + i, cx + half + 1, cy - rows / 2 + i + 1), color);
            break;
        }
    }
}

void drawScroll(TCanvas &c, const TRect &rect, unsigned state)
{
    TRect r = rect;
    const bool down = state & DFCS_PUSHED;
    // A pushed arrow button takes the flat edge colours, and its arrow moves one pixel down and
    // right.
    const unsigned flat = (state & DFCS_FLAT) || down ? BF_FLAT : 0;
    DrawEdge(c, r, EDGE_RAISED, BF_RECT | BF_MIDDLE | flat);
    // The low four bits name the arrow; the state bits lie above them.
    const unsigned part = state & 0xF;
    const int shift = down ? 1 : 0;
    // An inactive arrow is embossed: a highlight copy one pixel down-right, then the shadow arrow
    // over it.
    if (state & DFCS_INACTIVE) {
        drawArrow(c, rect, part, clBtnHighlight, shift + 1);
        drawArrow(c, rect, part, clBtnShadow, shift);
    } else {
        drawArrow(c, rect, part, clBtnText, shift);
    }
}

} // namespace

bool DrawEdge(TCanvas &canvas, TRect &rect, unsigned edge, unsigned flags)
{
    // An empty rectangle draws nothing, returns false and is not adjusted.
    if (IsRectEmpty(rect))
        return false;
    const unsigned sides = flags & BF_RECT;
    TRect r = rect;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        r = drawRing(canvas, r, sides, outerColors(edge, flags));
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        r = drawRing(canvas, r, sides, innerColors(edge, flags));
    if (flags & BF_MIDDLE)
        canvas.FillColor(r, (flags & BF_MONO) ? clWindow : clBtnFace);
    // With BF_ADJUST the caller's rectangle becomes the area inside the rings.
    if (flags & BF_ADJUST)
        rect = r;
    return true;
}

bool DrawFrameControl(TCanvas &canvas, const TRect &rect, unsigned kind, unsigned state)
{
    if (IsRectEmpty(rect))
        return false;
    if (kind == DFC_SCROLL) {
        drawScroll(canvas, rect, state);
        return true;
    }
    // Kinds other than scroll and button draw nothing and return false.
    if (kind != DFC_BUTTON)
        return false;
    // The push bit is tested before the radio bit. With neither set, DFCS_BUTTON3STATE included, a
    // check box is drawn.
    if (state & DFCS_BUTTONPUSH)
        drawPush(canvas, rect, state);
    else if (state & DFCS_BUTTONRADIO)
        drawRadio(canvas, rect, state);
    else
        drawCheckBox(canvas, rect, state);
    return true;
}

} // namespace platform
