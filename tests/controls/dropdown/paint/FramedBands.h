#pragma once
// The stepped gradient drawn the plain way, band by band as framed and
// filled rectangles: the pixels every faster way of drawing it must show.
#include "platform/draw/Canvas.h"
#include "platform/draw/ColorMath.h"

#include <QImage>
#include <QRegion>

#include <optional>

namespace gradienttest {

using namespace platform;

// What a gradient is drawn on: the image's kind of pixel, the canvas's
// window origin and clip.
struct Target {
    QImage::Format format = QImage::Format_ARGB32;
    TPoint origin{0, 0};
    std::optional<QRegion> clip;
};

inline QImage prepared(QSize size, const Target &target)
{
    QImage image(size, target.format);
    image.fill(qRgb(255, 0, 255));
    return image;
}

inline void setUp(TCanvas &canvas, const Target &target)
{
    canvas.SetWindowOrg(target.origin);
    canvas.SelectClipRgn(target.clip);
}

// The gradient as bands framed and filled by Rectangle, one by one: the
// pixels every way of drawing it must show.
inline QImage framedBands(QSize size, TColor from, TColor to, int steps, const TRect &r, bool horizontal,
                          const Target &target = {})
{
    QImage image = prepared(size, target);
    TCanvas canvas(&image);
    setUp(canvas, target);
    TRect area = r;
    if (horizontal)
        --area.Right;
    else
        --area.Bottom;
    const auto nearest = [](double v) { return roundWith(v, TRounding::HalfEven); };
    const double band = double(horizontal ? area.Right - area.Left : area.Bottom - area.Top) / steps;
    const TColor a = ColorToRGB(from);
    const TColor b = ColorToRGB(to);
    canvas.Pen().setWidth(1);
    // The colour steps as the gradient takes them (a step's share times its
    // index), so that only the way a band is drawn differs.
    const double dRed = double(GetRValue(b) - GetRValue(a)) / steps;
    const double dGreen = double(GetGValue(b) - GetGValue(a)) / steps;
    const double dBlue = double(GetBValue(b) - GetBValue(a)) / steps;
    for (int i = 0; i < steps; ++i) {
        const TColor color = RGB(GetRValue(a) + nearest(i * dRed), GetGValue(a) + nearest(i * dGreen),
                                 GetBValue(a) + nearest(i * dBlue));
        canvas.Pen().setColor(color);
        canvas.Brush().setColor(color);
        const int offset = nearest(i * band);
        const int width = nearest(band) + 1;
        if (horizontal)
            canvas.Rectangle(area.Left + offset, area.Top, area.Left + offset + width, area.Bottom);
        else
            canvas.Rectangle(area.Left, area.Top + offset, area.Right, area.Top + offset + width);
    }
    canvas.endPainting();
    return image;
}

} // namespace gradienttest
