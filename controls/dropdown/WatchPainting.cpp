/*
 * Paints the analogue clock described by a TWatchScene. Each drawing step rebuilds the dial's box,
 * centre, radius and inner radius through dialOf, then sets the canvas's pen, brush and font
 * itself; later steps find them as the earlier step left them. The background is clipped to the
 * dial's shape, DrawDial draws the marks and then the numbers, and DrawHands comes last with the
 * centre point on top. The AM/PM box is placed from the measured size of "AM". Its roll copies
 * rows of a strip built by makeAmPmStrip. Two thread-local caches, one for the dial clip and one
 * for text sizes, last across calls.
 */
#include "controls/dropdown/WatchPainting.h"

#include "controls/dropdown/core/WatchGeometry.h"
#include "controls/dropdown/paint/Gradient.h"
#include "controls/dropdown/paint/TextFitting.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/DrawFlags.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace controls {

using namespace platform;

namespace {

// One paint's geometry: watch is the dial box, center and radius come from that box, and inner is
// the radius left by the border, on which the marks and numbers are laid out.
struct Dial {
    QRect watch;
    QPoint center;
    double radius;
    double inner;
};

// Rebuilt from the scene on every call, so the drawing steps can run in any order without passing
// geometry between them; a Size of 0 or less takes the box from the control's smaller side.
Dial dialOf(const TWatchScene &scene)
{
    Dial d;
    d.watch = GetWatchRect(scene.client, scene.appearance.look().Size);
    d.center = GetCenter(d.watch);
    d.radius = GetRadius(d.watch);
    d.inner = watchInnerRadius(d.radius, scene.appearance.look().BorderWidth);
    return d;
}

// Degrees to radians for std::sin and std::cos; 90 gives pi/2.
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Qt keeps a position and a size, so Bounds turns x, y, width and height into a TRect.
TRect toTRect(const QRect &r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

// An unset colour gives a clear pen, so the shape's outline is not drawn; the width is kept at 1
// or more, so a width of 0 still draws one pixel wide.
void setPen(TCanvas &canvas, TColor color, int width)
{
    canvas.Pen().setStyle(isColorSet(color) ? TPenStyle::psSolid : TPenStyle::psClear);
    if (isColorSet(color))
        canvas.Pen().setColor(color);
    canvas.Pen().setWidth(std::max(1, width));
}

void clearBrush(TCanvas &canvas) { canvas.Brush().setStyle(TBrushStyle::bsClear); }

void solidBrush(TCanvas &canvas, TColor color)
{
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    canvas.Brush().setColor(color);
}

// A mark on the circle at phi degrees from 3 o'clock, from r1 to r2.
void markLine(TCanvas &canvas, QPoint c, double phi, double r1, double r2, int dx = 0, int dy = 0)
{
    // Screen y grows downward, so phi turns clockwise from 3 o'clock: 90 points at 6 o'clock. dx
    // and dy shift both ends alike, which is how the double quarter marks are drawn.
    const double cs = std::cos(radians(phi)), sn = std::sin(radians(phi));
    canvas.MoveTo(roundEven(c.x() + r1 * cs + dx), roundEven(c.y() + r1 * sn + dy));
    canvas.LineTo(roundEven(c.x() + r2 * cs + dx), roundEven(c.y() + r2 * sn + dy));
}

// A point at k radii from the centre on the clock angle theta.
TPoint handPoint(const Dial &d, double k, double theta, QPoint shift = {})
{
    // Clock angle: theta 0 is 12 o'clock and grows clockwise, so x adds sin and y subtracts cos.
    // With k 0.5 and theta 90 the point lies half a radius right of the centre. A negative k lands
    // behind the centre and gives the hand's tail.
    return Point(roundEven(d.center.x() + k * d.radius * std::sin(radians(theta)) + shift.x()),
                 roundEven(d.center.y() - k * d.radius * std::cos(radians(theta)) + shift.y()));
}

// A straight hand from k1 to k2 radii along theta; shift moves both ends together, which draws the
// shadow copies.
void handLine(TCanvas &canvas, const Dial &d, TColor color, int width, double k1, double k2, double theta,
              QPoint shift = {})
{
    setPen(canvas, color, width);
    const TPoint from = handPoint(d, k1, theta, shift);
    const TPoint to = handPoint(d, k2, theta, shift);
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
}

// A filled kite in one colour: the tail 0.1 radius behind the centre, two side points 0.05 radius
// out at theta minus and plus 90, and the tip at tip radii.
void handPolygon(TCanvas &canvas, const Dial &d, TColor color, double tip, double theta, QPoint shift = {})
{
    setPen(canvas, color, 1);
    solidBrush(canvas, color);
    const TPoint points[] = {handPoint(d, -0.1, theta, shift), handPoint(d, 0.05, theta - 90, shift),
                             handPoint(d, tip, theta, shift), handPoint(d, 0.05, theta + 90, shift)};
    canvas.Polygon(points);
}

void drawCenterPoint(TCanvas &canvas, const Dial &d, const TWatchLook &look)
{
    const int size = look.CenterPointSize;
    // A size of 0 or less draws no centre point, and none of its rings either.
    if (size <= 0)
        return;
    // Top-left corner of the size-by-size box centred on the dial's centre.
    const int x0 = roundEven(d.center.x() - size / 2.0), y0 = roundEven(d.center.y() - size / 2.0);
    if (isColorSet(look.CenterPointColor)) {
        solidBrush(canvas, look.CenterPointColor);
        setPen(canvas, look.CenterPointColor, 1);
        canvas.Ellipse(x0, y0, x0 + size, y0 + size);
    }
    int outer = 0;
    if (isColorSet(look.CenterPointOuterBorderColor)) {
        clearBrush(canvas);
        // The outer ring is a fifth of the size wide and is drawn on the same circle as the fill.
        outer = roundEven(0.2 * size);
        setPen(canvas, look.CenterPointOuterBorderColor, outer);
        canvas.Ellipse(x0, y0, x0 + size, y0 + size);
    }
    if (isColorSet(look.CenterPointBorderColor)) {
        clearBrush(canvas);
        setPen(canvas, look.CenterPointBorderColor, roundEven(0.1 * size));
        // The inner border shrinks by the outer ring's width. With size 20 and an outer ring, the
        // ring is 4 wide and the border circle is 16 across. Without an outer ring, outer stays 0
        // and the border follows the fill.
        const int inner = size - outer;
        const int x1 = roundEven(d.center.x() - inner / 2.0), y1 = roundEven(d.center.y() - inner / 2.0);
        canvas.Ellipse(x1, y1, x1 + inner, y1 + inner);
    }
}

// The clip of a round or rounded dial, made once per size: building an
// elliptic region costs more than the rest of the dial.
const QRegion &dialClip(TWatchShape shape, const QRect &box)
{
    // The starting shape is wsRect, and DrawBackground never asks for a clip of that shape, so the
    // first call always builds a region.
    thread_local TWatchShape lastShape = wsRect;
    thread_local QRect lastBox;
    thread_local QRegion region;
    if (shape != lastShape || box != lastBox) {
        // A circle gets an elliptic region. The rounded rectangle gets the polygon of a path with
        // corner radius 10, because a region cannot hold curves.
        if (shape == wsCircle) {
            region = QRegion(box, QRegion::Ellipse);
        } else {
            QPainterPath path;
            path.addRoundedRect(box, 10, 10);
            region = QRegion(path.toFillPolygon().toPolygon());
        }
        lastShape = shape;
        lastBox = box;
    }
    // The reference points at the thread's cached region. It holds until the next call on that
    // thread with another shape or box rebuilds it.
    return region;
}

// Text sizes in a font, measured once per font: the numbers and "AM".
QSize measuredText(const TFont &font, const QString &text)
{
    struct Entry {
        // Each entry keeps its own copy of the font, so later changes to the caller's font do not
        // match an old entry.
        TFont font;
        QString text;
        QSize size;
    };
    thread_local std::vector<Entry> known;
    // Linear search: a hit needs the same text and a font that sameLook reports as alike.
    for (const Entry &e : known)
        if (e.text == text && e.font.sameLook(font))
            return e.size;
    // Past 64 entries the whole cache is dropped and refilled, which keeps it from growing with
    // every font seen.
    if (known.size() > 64)
        known.clear();
    // Measuring needs a canvas, and a 1×1 scratch image supplies one without touching the target.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    TCanvas measure(&scratch);
    measure.Font().Assign(font);
    Entry entry{{}, text, MeasureTextSize(measure, text)};
    entry.font.Assign(font);
    known.push_back(std::move(entry));
    return known.back().size;
}

// Unscaled at the client's top left, the colour of its lower-left pixel
// left out.
// The picture goes unscaled onto a fresh white sheet of the box's size, cut
// to it; the sheet's lower-left pixel is the colour left out, so a picture
// smaller than the box leaves out its white and the sheet around it.
void DrawPictureTransparent(TCanvas &canvas, const QImage &picture, QSize box)
{
    // An empty client draws no picture.
    if (box.isEmpty())
        return;
    QImage sheet(box, QImage::Format_RGB32);
    // White first, so the parts of the box the picture does not cover read as white.
    sheet.fill(Qt::white);
    {
        // The painter is scoped so that its painting ends before pixels are read from the sheet.
        QPainter painter(&sheet);
        painter.drawImage(0, 0, picture);
    }
    // Column 0, last row: the client's lower-left corner.
    const QColor corner = sheet.pixelColor(0, box.height() - 1);
    canvas.DrawImage(0, 0, keyedOut(sheet, RGB(corner.red(), corner.green(), corner.blue())));
}

// apRoundRect uses corners of radius 5; any other frame draws a plain rectangle.
void frameAmPm(TCanvas &canvas, TAMPMFrame frame, const TRect &box)
{
    if (frame == apRoundRect)
        canvas.RoundRect(box.Left, box.Top, box.Right, box.Bottom, 5, 5);
    else
        canvas.Rectangle(box);
}

} // namespace

// Only "AM" is measured; "PM" is drawn in the same box. When the box is hidden, GetAMPMRect gets
// an empty size and false, and no font is measured.
QRect watchAmPmBox(const TWatchAppearance &appearance, QSize client, bool shown)
{
    const QRect watch = GetWatchRect(client, appearance.look().Size);
    if (!shown)
        return GetAMPMRect(GetCenter(watch), GetRadius(watch), {}, false);
    const QSize text = measuredText(appearance.AMPMFont(), QStringLiteral("AM"));
    return GetAMPMRect(GetCenter(watch), GetRadius(watch), text, true);
}

void DrawBackground(TCanvas *canvas, const TWatchScene &scene)
{
    if (!canvas)
        return;
    const TWatchLook &look = scene.appearance.look();
    const Dial d = dialOf(scene);
    // The client rectangle in the canvas's own coordinates, from 0,0.
    const TRect client = Rect(0, 0, scene.client.width(), scene.client.height());
    // A circle fills and borders only the dial box. The other shapes use the whole client.
    const TRect area = look.Shape == wsCircle ? toTRect(d.watch) : client;
    // The fill keeps to the dial enlarged by a pixel or two, under the border.
    const TRect fillBox = Rect(area.Left - 1, area.Top - 1, area.Right + 2, area.Bottom + 2);
    // A gradient needs both colours set. If only BackgroundColor is set, the fill is solid. SaveDC
    // and RestoreDC keep the clip from reaching later steps.
    if (isColorSet(look.BackgroundColor) && isColorSet(look.BackgroundColorTo)) {
        const int saved = canvas->SaveDC();
        // A square dial needs no clip. The others clip to the cached region of the fill box.
        if (look.Shape != wsRect)
            canvas->SelectClipRgn(dialClip(look.Shape, toQRect(fillBox)));
        // Radial and diagonal fills are drawn as plain bands.
        DrawGradient(*canvas, look.BackgroundColor, look.BackgroundColorTo, 80, area,
                     look.BackgroundGradient == wgRadial);
        canvas->RestoreDC(saved);
    } else if (isColorSet(look.BackgroundColor)) {
        // A solid fill is the shape drawn, kept to the area: a square clip
        // costs nothing, a round region's more than the rest of the dial.
        if (look.Shape == wsRect) {
            canvas->FillColor(area, look.BackgroundColor);
        } else {
            const int saved = canvas->SaveDC();
            canvas->IntersectClipRect(area);
            canvas->Pen().setStyle(TPenStyle::psClear);
            solidBrush(*canvas, look.BackgroundColor);
            if (look.Shape == wsCircle)
                canvas->Ellipse(fillBox);
            else
                canvas->RoundRect(fillBox.Left, fillBox.Top, fillBox.Right, fillBox.Bottom, 20, 20);
            canvas->RestoreDC(saved);
        }
    }
    // The border needs a set colour and a positive width. The circle is drawn around the dial box;
    // the square and rounded shapes are drawn around the whole client.
    if (isColorSet(look.BorderColor) && look.BorderWidth > 0) {
        setPen(*canvas, look.BorderColor, look.BorderWidth);
        clearBrush(*canvas);
        if (look.Shape == wsCircle)
            canvas->Ellipse(area);
        else if (look.Shape == wsRect)
            canvas->Rectangle(client);
        else
            canvas->RoundRect(client.Left, client.Top, client.Right, client.Bottom, 20, 20);
    }
    // The picture comes last, over both the fill and the border.
    if (!scene.appearance.Picture().isNull())
        DrawPictureTransparent(*canvas, scene.appearance.Picture(), scene.client);
}

void DrawTickMarks(TCanvas *canvas, const TWatchScene &scene)
{
    const TWatchLook &look = scene.appearance.look();
    if (!canvas || look.TickMarks == tmNone)
        return;
    const Dial d = dialOf(scene);
    // The inner ends of the hour and minute marks and their shared outer end; a length of 0 falls
    // back to a fraction of the inner radius.
    const TWatchMarkRadii r = watchMarkRadii(d.inner, look.HourMarkLength, look.MinuteMarkLength);
    setPen(*canvas, look.HourColor, look.HourMarkWidth);
    // The four quarter marks are drawn for every setting but tmNone, which returned above.
    for (int phi = 0; phi < 360; phi += 90) {
        if (look.HourMarkStyle != hmsQuartDblLine) {
            markLine(*canvas, d.center, phi, r.hourInner, r.outer);
        } else if (phi % 180 == 0) {
            // 3 and 9 o'clock: two lines above and below the axis.
            markLine(*canvas, d.center, phi, r.hourInner, r.outer, 0, -2);
            markLine(*canvas, d.center, phi, r.hourInner, r.outer, 0, 2);
        } else {
            markLine(*canvas, d.center, phi, r.hourInner, r.outer, -2, 0);
            markLine(*canvas, d.center, phi, r.hourInner, r.outer, 2, 0);
        }
    }
    // The other eight hours; i % 3 skips the quarters already drawn. Each hour is 30 degrees.
    if (look.TickMarks == tmAll || look.TickMarks == tmHours)
        for (int i = 1; i < 12; ++i)
            if (i % 3 != 0)
                markLine(*canvas, d.center, i * 30, r.hourInner, r.outer);
    // Only tmAll adds minute marks, 6 degrees apart. The marks skip every fifth one, which falls
    // on an hour, so 48 are drawn.
    if (look.TickMarks == tmAll) {
        setPen(*canvas, look.MinuteColor, look.MinuteMarkWidth);
        for (int i = 0; i < 60; ++i)
            if (i % 5 != 0)
                markLine(*canvas, d.center, i * 6, r.minuteInner, r.outer);
    }
}

void DrawNumbers(TCanvas *canvas, const TWatchScene &scene)
{
    const TWatchLook &look = scene.appearance.look();
    // Numbers need showNumbers and either tmAll or tmQuartHours; with tmQuartHours only 3, 6, 9
    // and 12 are drawn.
    if (!canvas || !scene.showNumbers || look.TickMarks == tmNone || look.TickMarks == tmHours)
        return;
    const Dial d = dialOf(scene);
    canvas->Font().Assign(scene.appearance.HourFont());
    canvas->Font().setColor(readableOn(look.BackgroundColor, canvas->Font().Color()));
    clearBrush(*canvas);
    // b is the side of a square box centred on each number's point. It is HourMarkLength when that
    // is set, or else a tenth of the inner radius plus 2: an inner radius of 100 gives 12.
    const int b = look.HourMarkLength != 0 ? look.HourMarkLength : roundEven(d.inner - 0.9 * d.inner) + 2;
    for (int i = 1; i <= 12; ++i) {
        if (look.TickMarks == tmQuartHours && i % 3 != 0)
            continue;
        const QString text = QString::number(i);
        const QSize size = measuredText(canvas->Font(), text);
        const double r = watchNumberRadius(d.inner, look.HourMarkLength, i, size.height());
        const double theta = radians(i * 30);
        // The number's clock angle is i × 30 degrees, so 3 sits right of the centre and 12 above
        // it. The +1 nudges both coordinates.
        const QPoint p(d.center.x() + roundEven(r * std::sin(theta)) + 1,
                       d.center.y() - roundEven(r * std::cos(theta)) + 1);
        const TRect box = Rect(p.x() - b / 2, p.y() - b / 2, p.x() + b / 2, p.y() + b / 2);
        // Right minus half the width is the box's centre x, and Bottom minus half the height is
        // its centre y. Taking off half the text's size centres the text on the box.
        canvas->TextOut(box.Right - box.Width() / 2 - size.width() / 2 - 1,
                        box.Bottom - box.Height() / 2 - size.height() / 2 - 1, text);
    }
}

void DrawAMPM(TCanvas *canvas, const TWatchScene &scene)
{
    if (!canvas || !scene.showAMPM)
        return;
    const TWatchLook &look = scene.appearance.look();
    TRect box = toTRect(watchAmPmBox(scene.appearance, scene.client, true));
    // The box is filled only when AMPMColor is set and outlined only when AMPMBorderColor is set.
    // With neither set, no frame is drawn, only the text.
    if (isColorSet(look.AMPMColor))
        solidBrush(*canvas, look.AMPMColor);
    else
        clearBrush(*canvas);
    // The pen keeps the width the marks left on the canvas.
    canvas->Pen().setStyle(isColorSet(look.AMPMBorderColor) ? TPenStyle::psSolid : TPenStyle::psClear);
    if (isColorSet(look.AMPMBorderColor))
        canvas->Pen().setColor(look.AMPMBorderColor);
    if (isColorSet(look.AMPMColor) || isColorSet(look.AMPMBorderColor))
        frameAmPm(*canvas, look.AMPMFrame, box);
    clearBrush(*canvas);
    canvas->Font().Assign(scene.appearance.AMPMFont());
    // The text colour is chosen against the box's fill, or against the dial's background when the
    // box is unfilled.
    canvas->Font().setColor(
        readableOn(isColorSet(look.AMPMColor) ? look.AMPMColor : look.BackgroundColor, canvas->Font().Color()));
    canvas->DrawText(scene.am ? QStringLiteral("AM") : QStringLiteral("PM"), box,
                     DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

// Numbers after marks, so a number covers any mark under it.
void DrawDial(TCanvas *canvas, const TWatchScene &scene)
{
    DrawTickMarks(canvas, scene);
    DrawNumbers(canvas, scene);
}

void DrawHands(TCanvas *canvas, const TWatchScene &scene)
{
    if (!canvas)
        return;
    const TWatchLook &look = scene.appearance.look();
    const Dial d = dialOf(scene);
    // 30 degrees per hour plus half a degree per minute, with hour % 12 folding the day onto the
    // dial: 3:30 gives 90 + 15 = 105. The second does not move the hour or minute hand.
    const double hour = (scene.time.hour % 12) * 30 + scene.time.minute * 0.5;
    const double minute = scene.time.minute * 6;
    const double second = scene.time.second * 6;
    // Only psLine and psPointer draw hands. psShortLine and psLineArrow draw only the centre
    // point.
    if (look.PointerStyle == psLine) {
        // Shadows are drawn first and shifted down (the hour line also to the left), so the hands
        // drawn next cover all but an edge. The line shadows are a little shorter than their
        // hands.
        if (isColorSet(look.HourPointerShadow))
            handLine(*canvas, d, look.HourPointerShadow, look.HourPointerSize, -0.1, 0.46, hour, {-1, 3});
        if (isColorSet(look.MinutePointerShadow))
            handLine(*canvas, d, look.MinutePointerShadow, look.MinutePointerSize, -0.1, 0.65, minute, {0, 3});
        handLine(*canvas, d, look.HourPointer, look.HourPointerSize, -0.1, 0.5, hour);
        handLine(*canvas, d, look.MinutePointer, look.MinutePointerSize, -0.1, 0.7, minute);
    } else if (look.PointerStyle == psPointer) {
        if (isColorSet(look.HourPointerShadow))
            handPolygon(*canvas, d, look.HourPointerShadow, 0.5, hour, {1, 3});
        handPolygon(*canvas, d, look.HourPointer, 0.5, hour);
        if (isColorSet(look.MinutePointerShadow))
            handPolygon(*canvas, d, look.MinutePointerShadow, 0.7, minute, {1, 3});
        handPolygon(*canvas, d, look.MinutePointer, 0.7, minute);
    }
    // The second hand reaches from 0.2 radius behind the centre to 0.9 in front. It is drawn over
    // the other two hands.
    if ((look.PointerStyle == psLine || look.PointerStyle == psPointer) && scene.secondHand)
        handLine(*canvas, d, look.SecondPointer, look.SecondPointerSize, -0.2, 0.9, second);
    // Last, so the centre point covers where the hands meet.
    drawCenterPoint(*canvas, d, look);
}

TBitmap makeAmPmStrip(const TWatchAppearance &appearance, QSize inner)
{
    const int w = inner.width(), h = inner.height();
    // Twice the inner height: "AM" fills rows 0 to h and "PM" rows h to 2h, so any y from 0 to h
    // shows a frame of the roll between them.
    TBitmap strip(w, 2 * h);
    TCanvas &c = strip.Canvas();
    c.FillColor(Rect(0, 0, w, 2 * h), appearance.look().AMPMColor);
    clearBrush(c);
    c.Font().Assign(appearance.AMPMFont());
    c.Font().setColor(readableOn(appearance.look().AMPMColor, c.Font().Color()));
    TRect upper = Rect(0, 0, w, h), lower = Rect(0, h, w, 2 * h);
    c.DrawText(QStringLiteral("AM"), upper, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    c.DrawText(QStringLiteral("PM"), lower, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // Painting ends before the strip is returned to be copied from.
    c.endPainting();
    return strip;
}

void DrawAmPmRollFrame(TCanvas &canvas, const TWatchAppearance &appearance, const QRect &box, const TBitmap &strip,
                       int y)
{
    // One pixel in from each side, so the one-pixel frame drawn afterwards does not cover the
    // copied text. A 40×20 box copies 38×18 rows from y; for a strip made with that inner size, y
    // 0 shows "AM" and y 18 shows "PM".
    const QRect inner = box.adjusted(1, 1, -1, -1);
    canvas.BitBlt(inner.x(), inner.y(), inner.width(), inner.height(), strip.Canvas(), 0, y, SRCCOPY);
    // An unset border colour gives a clear pen, so the roll then has no visible frame.
    setPen(canvas, appearance.look().AMPMBorderColor, 1);
    clearBrush(canvas);
    frameAmPm(canvas, appearance.look().AMPMFrame, toTRect(box));
}

} // namespace controls
