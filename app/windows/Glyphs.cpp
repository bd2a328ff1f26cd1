/*
 * Paints each button picture into a transparent, antialiased pixmap, using vector shapes on a
 * fixed grid instead of image files. Every colour goes through ink, which takes it through
 * glyphInk; a colour that would not read on a dark scheme's face is lightened. Because ink reads
 * the scheme when it is called, a glyph matches the scheme in force when it is drawn, which is why
 * the main window's buttons draw them again inside followPalette. The two logos share one helper
 * and use their fixed colours directly, without ink.
 */
#include "app/windows/Glyphs.h"

#include "app/windows/FormLook.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/QtColor.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace app::glyphs {
namespace {

QPixmap draw(int width, int height, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(width, height);
    // A new QPixmap holds undefined pixels; filling it transparent lets the button face show
    // around the shapes.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

// The square form used by every button glyph.
QPixmap draw(int size, const std::function<void(QPainter &)> &paint) { return draw(size, size, paint); }

// A glyph's colours, each read on the buttons' face of the scheme in force:
// the program's own on a light desktop, lightened where they would not read
// on a dark one.
QColor ink(int red, int green, int blue) { return platform::toQColor(glyphInk(platform::RGB(red, green, blue))); }

// The outlines and lines.
QColor lineInk() { return ink(70, 70, 70); }

} // namespace

QPixmap information()
{
    // A 28 wide circle placed at 2 leaves a 2 pixel margin in the 32 pixmap, so the 1.5 pen is not
    // clipped.
    return draw(32, [](QPainter &p) {
        p.setPen(QPen(ink(20, 80, 160), 1.5));
        p.setBrush(ink(40, 120, 210));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(ink(255, 255, 255));
        // The dot and the bar of the letter, both 4.5 wide at x 14, which centres them near 16.
        p.drawEllipse(QRectF(14, 7, 4.5, 4.5));
        p.drawRoundedRect(QRectF(14, 13.5, 4.5, 12), 1.5, 1.5);
    });
}

QPixmap options()
{
    return draw(32, [](QPainter &p) {
        // Moving the origin to the centre makes each rotate() turn the teeth about the middle of
        // the wheel.
        p.translate(16, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink(110, 110, 110));
        // Eight teeth, 45 degrees apart, go once round the full 360 degrees.
        for (int i = 0; i < 8; ++i) {
            // Each tooth runs from 15 to 7 above the centre, overlapping the 10.5 radius body so
            // that no gap shows.
            p.drawRoundedRect(QRectF(-3, -15, 6, 8), 1, 1);
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 10.5, 10.5);
        // The hole shows the face, whatever its colour.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
    });
}

QPixmap closeProgram()
{
    return draw(32, [](QPainter &p) {
        p.setPen(QPen(ink(150, 20, 20), 1.5));
        p.setBrush(ink(210, 45, 45));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(ink(255, 255, 255), 3.5, Qt::SolidLine, Qt::RoundCap));
        // Both strokes run from 11 to 21, so the cross is centred on 16, the middle of the circle.
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    });
}

QPixmap newConfiguration()
{
    return draw(24, [](QPainter &p) {
        QPainterPath sheet;
        // A sheet whose top right corner is cut from (14, 2) to (19, 7).
        sheet.moveTo(4, 2);
        sheet.lineTo(14, 2);
        sheet.lineTo(19, 7);
        sheet.lineTo(19, 22);
        sheet.lineTo(4, 22);
        sheet.closeSubpath();
        p.setPen(QPen(lineInk(), 1.2));
        p.setBrush(ink(255, 255, 255));
        p.drawPath(sheet);
        // Draws the fold of the cut corner.
        p.drawPolyline(QPolygonF({QPointF(14, 2), QPointF(14, 7), QPointF(19, 7)}));
        p.setPen(QPen(ink(30, 150, 60), 3, Qt::SolidLine, Qt::RoundCap));
        // A plus centred on (17, 17), over the sheet's lower right corner.
        p.drawLine(QPointF(17, 12), QPointF(17, 22));
        p.drawLine(QPointF(12, 17), QPointF(22, 17));
    });
}

QPixmap openConfiguration()
{
    return draw(24, [](QPainter &p) {
        p.setPen(QPen(ink(160, 120, 20), 1.2));
        p.setBrush(ink(240, 200, 80));
        QPainterPath back;
        // The back of the folder, with its tab rising between x 9 and 11.
        back.moveTo(2, 5);
        back.lineTo(9, 5);
        back.lineTo(11, 7);
        back.lineTo(20, 7);
        back.lineTo(20, 20);
        back.lineTo(2, 20);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(ink(250, 220, 120));
        // The front flap is slanted, so its bottom edge meets the back at (2, 20).
        p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
    });
}

QPixmap generalParameters()
{
    return draw(24, [](QPainter &p) {
        // Each slider's knob position along its line.
        const double knobs[] = {8, 15, 11};
        for (int i = 0; i < 3; ++i) {
            // Slider lines at y 5, 12 and 19.
            const double y = 5 + i * 7;
            p.setPen(QPen(lineInk(), 1.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, y), QPointF(21, y));
            p.setPen(QPen(ink(20, 80, 160), 1));
            p.setBrush(ink(80, 150, 230));
            p.drawEllipse(QPointF(knobs[i], y), 3, 3);
        }
    });
}

QPixmap mbusNetwork()
{
    return draw(24, [](QPainter &p) {
        p.setPen(QPen(lineInk(), 1.5));
        // A trunk falls from the top box to a bus line, with three drops at x 4, 12 and 20.
        p.drawLine(QPointF(12, 6), QPointF(12, 12));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(4, 12), QPointF(4, 17));
        p.drawLine(QPointF(20, 12), QPointF(20, 17));
        p.drawLine(QPointF(12, 12), QPointF(12, 17));
        p.setBrush(ink(230, 120, 30));
        p.setPen(QPen(ink(150, 70, 10), 1));
        p.drawRect(QRectF(8, 1, 8, 6));
        // Boxes 6 wide at x 1, 9 and 17 are centred on 4, 12 and 20, right under the drops.
        for (double x : {1.0, 9.0, 17.0})
            p.drawRect(QRectF(x, 17, 6, 6));
    });
}

QPixmap updateDevice()
{
    return draw(24, [](QPainter &p) {
        p.setPen(QPen(lineInk(), 1.2));
        p.setBrush(ink(90, 90, 100));
        p.drawRoundedRect(QRectF(2, 14, 20, 8), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(ink(120, 220, 120));
        // A small light on the right of the device.
        p.drawEllipse(QPointF(18, 18), 1.5, 1.5);
        p.setBrush(ink(30, 150, 60));
        // An arrow pointing down onto the device: a shaft from x 9 to 15, and a head from x 5 to
        // 19 whose tip is at (12, 13).
        p.drawPolygon(QPolygonF({QPointF(9, 1), QPointF(15, 1), QPointF(15, 7), QPointF(19, 7), QPointF(12, 13),
                                 QPointF(5, 7), QPointF(9, 7)}));
    });
}

QPixmap scanDecode()
{
    return draw(24, [](QPainter &p) {
        // The handle is drawn first so that the lens covers its end. (14.5, 14.5) lies about 7.07
        // from the lens centre (9.5, 9.5), just at the radius of 7.
        p.setPen(QPen(lineInk(), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
        p.setPen(QPen(lineInk(), 1.8));
        p.setBrush(ink(200, 230, 250));
        p.drawEllipse(QPointF(9.5, 9.5), 7, 7);
    });
}

namespace {
QPixmap logo(const QString &name, const QColor &colour)
{
    // 120 x 48: a 36 square at y 6 leaves 6 pixels above and below it, and the name takes the 80
    // pixels to its right.
    return draw(120, 48, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(0, 6, 36, 36), 6, 6);
        p.setPen(Qt::white);
        p.setFont(platform::makeFont(QStringLiteral("Verdana"), 18, {.bold = true}));
        // Only the first character goes in the square; an empty name leaves the square blank.
        p.drawText(QRectF(0, 6, 36, 36), Qt::AlignCenter, name.left(1));
        p.setPen(colour);
        p.setFont(platform::makeFont(QStringLiteral("Verdana"), 10, {.bold = true}));
        p.drawText(QRectF(40, 6, 80, 36), Qt::AlignLeft | Qt::AlignVCenter, name);
    });
}
} // namespace

// The logo colours are fixed and drawn without ink, so they stay the same on either scheme.
QPixmap makerLogo() { return logo(QStringLiteral("Tervikon"), QColor(0, 90, 160)); }

QPixmap partnerLogo() { return logo(QStringLiteral("Vellquist"), QColor(120, 40, 110)); }

} // namespace app::glyphs
