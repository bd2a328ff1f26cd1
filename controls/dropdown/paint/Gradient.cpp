#include "controls/dropdown/paint/Gradient.h"

#include "platform/draw/ColorMath.h"
#include "platform/draw/SerialFill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <vector>

namespace controls {

using namespace platform;

namespace {

int nearest(double value) { return roundWith(value, TRounding::HalfEven); }

constexpr int FaceSteps = 80;

// The bands of a gradient over an area: where each one lies and its colour.
class Bands {
public:
    Bands(TColor from, TColor to, int steps, const TRect &area, bool horizontal)
        : m_from(from), m_steps(std::max(steps, 1)), m_area(area), m_horizontal(horizontal)
    {
        m_dRed = double(GetRValue(to) - GetRValue(from)) / m_steps;
        m_dGreen = double(GetGValue(to) - GetGValue(from)) / m_steps;
        m_dBlue = double(GetBValue(to) - GetBValue(from)) / m_steps;
        m_band = double(along()) / m_steps;
        m_bandWidth = nearest(m_band) + 1;
    }

    int count() const { return m_steps; }
    int along() const { return m_horizontal ? m_area.Right - m_area.Left : m_area.Bottom - m_area.Top; }
    int across() const { return m_horizontal ? m_area.Bottom - m_area.Top : m_area.Right - m_area.Left; }
    TColor color(int i) const
    {
        return RGB(GetRValue(m_from) + nearest(i * m_dRed), GetGValue(m_from) + nearest(i * m_dGreen),
                   GetBValue(m_from) + nearest(i * m_dBlue));
    }
    TRect rect(int i) const
    {
        const int offset = nearest(i * m_band);
        return m_horizontal ? TRect{m_area.Left + offset, m_area.Top, m_area.Left + offset + m_bandWidth, m_area.Bottom}
                            : TRect{m_area.Left, m_area.Top + offset, m_area.Right, m_area.Top + offset + m_bandWidth};
    }
    // The rectangle all bands cover together, each band starting where the
    // one before it ends or earlier; valid for an area of no negative size.
    TRect extent() const
    {
        const TRect last = rect(m_steps - 1);
        return TRect{m_area.Left, m_area.Top, m_horizontal ? last.Right : m_area.Right,
                     m_horizontal ? m_area.Bottom : last.Bottom};
    }

private:
    TColor m_from;
    int m_steps;
    TRect m_area;
    bool m_horizontal;
    double m_dRed = 0;
    double m_dGreen = 0;
    double m_dBlue = 0;
    double m_band = 0;
    int m_bandWidth = 1;
};

void fillBands(TCanvas &canvas, const Bands &bands)
{
    for (int i = 0; i < bands.count(); ++i)
        canvas.FillColor(bands.rect(i), bands.color(i));
}

// A copy of an opaque picture shows exactly the pixels its fills would on a
// raster target of eight bits a channel, placed at whole pixels.
bool copiesExactly(QPainter &painter)
{
    if (painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::Raster
        || painter.opacity() != 1.0)
        return false;
    const QTransform &transform = painter.worldTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != qRound(transform.dx())
        || transform.dy() != qRound(transform.dy()))
        return false;
    const QPaintDevice *device = painter.device();
    switch (device->devType()) {
    case QInternal::Image: {
        const QImage::Format format = static_cast<const QImage *>(device)->format();
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
               || format == QImage::Format_ARGB32_Premultiplied;
    }
    case QInternal::Widget:
    case QInternal::Pixmap:
        return device->depth() == 24 || device->depth() == 32;
    default:
        return false;
    }
}

// The pictures of the gradients painted last, the latest first: a popup,
// its header and footer and the cells of a column paint the same ones
// again and again, each of them tens of fills.
class GradientPictures {
public:
    // What decides every band: the area's length along the gradient and
    // across it, the colours, the steps and the direction.
    struct Key {
        int along = 0;
        int across = 0;
        TColor from = 0;
        TColor to = 0;
        int steps = 0;
        bool horizontal = false;
        bool operator==(const Key &) const = default;
    };

    // The picture for the key, painted by paint on an image of the size
    // when it is new; none for a picture too large to keep.
    const QImage *find(const Key &key, QSize size, const std::function<void(TCanvas &)> &paint)
    {
        const auto found = std::find_if(m_pictures.begin(), m_pictures.end(),
                                        [&](const Picture &picture) { return picture.key == key; });
        if (found != m_pictures.end()) {
            std::rotate(m_pictures.begin(), found, found + 1);
            return &m_pictures.front().image;
        }
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > MaxPixels / 4)
            return nullptr;
        QImage image(size, QImage::Format_RGB32);
        {
            TCanvas canvas(&image);
            paint(canvas);
        }
        m_pictures.insert(m_pictures.begin(), Picture{key, std::move(image)});
        m_pixels += pixels;
        while (m_pictures.size() > MaxPictures || m_pixels > MaxPixels) {
            m_pixels -= qint64(m_pictures.back().image.width()) * m_pictures.back().image.height();
            m_pictures.pop_back();
        }
        return &m_pictures.front().image;
    }

private:
    static constexpr std::size_t MaxPictures = 16;
    // About four megabytes.
    static constexpr qint64 MaxPixels = 1 << 20;

    struct Picture {
        Key key;
        QImage image;
    };
    std::vector<Picture> m_pictures;
    qint64 m_pixels = 0;
};

// Kept per thread: canvases may paint on several.
GradientPictures &gradientPictures()
{
    thread_local GradientPictures pictures;
    return pictures;
}

} // namespace

void DrawGradient(TCanvas &canvas, TColor fromColor, TColor toColor, int steps, const TRect &r, bool horizontal)
{
    TRect area = r;
    if (horizontal)
        --area.Right;
    else
        --area.Bottom;
    DrawGradientBands(canvas, fromColor, toColor, steps, area, horizontal);
}

void DrawGradientBands(TCanvas &canvas, TColor fromColor, TColor toColor, int steps, const TRect &area, bool horizontal)
{
    // Steps 0 counts as one band; fewer than none paint nothing, and leave
    // the pen and the brush as they were.
    if (steps < 0)
        return;
    const TColor from = ColorToRGB(fromColor);
    const TColor to = ColorToRGB(toColor);
    const Bands bands(from, to, steps, area, horizontal);
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Pen().setWidth(1);
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    // In units other than pixels, or with a pen that combines, each band is
    // framed and filled.
    if (canvas.GetMapMode() != MM_TEXT || canvas.Pen().Mode() != TPenMode::pmCopy) {
        for (int i = 0; i < bands.count(); ++i) {
            const TRect band = bands.rect(i);
            canvas.Pen().setColor(bands.color(i));
            canvas.Brush().setColor(bands.color(i));
            canvas.Rectangle(band.Left, band.Top, band.Right, band.Bottom);
        }
        return;
    }
    // In pixels with a copying pen, a band framed and filled in one colour
    // is that rectangle filled. The pen and the brush are left in the last
    // band's colour, as framing would leave them.
    canvas.Pen().setColor(bands.color(bands.count() - 1));
    canvas.Brush().setColor(bands.color(bands.count() - 1));
    // The bands are filled once into a picture that later paints copy.
    QPainter *painter = canvas.painter();
    if (bands.along() >= 0 && bands.across() > 0 && painter && copiesExactly(*painter)) {
        const TRect extent = bands.extent();
        const GradientPictures::Key key{bands.along(), bands.across(), from, to, bands.count(), horizontal};
        const QSize size(extent.Right - extent.Left, extent.Bottom - extent.Top);
        const Bands atOrigin(from, to, bands.count(), OffsetRect(area, -area.Left, -area.Top), horizontal);
        if (const QImage *picture =
                gradientPictures().find(key, size, [&](TCanvas &onPicture) { fillBands(onPicture, atOrigin); })) {
            forEachImageBand(*picture, serialBandRows(*painter), [&](int top, const QImage &band) {
                canvas.DrawImage(extent.Left, extent.Top + top, band);
            });
            return;
        }
    }
    fillBands(canvas, bands);
}

void DrawFaceRect(TCanvas *canvas, const TRect &r, TColor color, TColor colorTo, TColor borderColor, int borderWidth,
                  TGradientDirection direction)
{
    if (!canvas)
        return;
    if (colorTo != clNone) {
        DrawGradient(*canvas, color, colorTo, FaceSteps, r, direction == gdHorizontal);
    } else if (color != clNone) {
        canvas->FillColor(r, color);
    }
    if (borderColor != clNone && borderWidth > 0) {
        canvas->Brush().setStyle(TBrushStyle::bsClear);
        canvas->Pen().setStyle(TPenStyle::psSolid);
        canvas->Pen().setWidth(borderWidth);
        canvas->Pen().setColor(borderColor);
        canvas->Rectangle(r);
    }
}

} // namespace controls
