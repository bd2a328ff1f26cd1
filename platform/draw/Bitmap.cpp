/*
 * TBitmap keeps its pixels in a premultiplied 32-bit QImage and a canvas that the default
 * constructor binds to that image, so every other constructor delegates to it and the canvas
 * always draws into m_image. Whatever replaces m_image (SetSize, Assign) first ends the canvas's
 * painter through rebind. Transparency touches the stored pixels never: keyedOut makes a keyed
 * copy at drawing time, which DrawBitmap and the part-drawing functions hand to the canvas.
 */
#include "platform/draw/Bitmap.h"

#include "platform/draw/Resources.h"

#include <QPainter>

namespace platform {

TBitmap::TBitmap() : m_canvas(std::make_unique<TCanvas>(&m_image)) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::TBitmap(const QImage &image) : TBitmap() { Assign(image); }

TBitmap::TBitmap(const TBitmap &other) : TBitmap() { Assign(other); }

TBitmap &TBitmap::operator=(const TBitmap &other)
{
    Assign(other);
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::rebind()
{
    // The canvas keeps its pen, brush and font; only its painter ends.
    m_canvas->endPainting();
}

void TBitmap::SetSize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    rebind();
    // A width or height below 1 leaves a null image, which Empty reports.
    if (width < 1 || height < 1) {
        m_image = QImage();
        return;
    }
    QImage sized(width, height, QImage::Format_ARGB32_Premultiplied);
    sized.fill(Qt::white);
    // Source mode copies the old pixels, alpha included, instead of blending them over the white
    // fill; 10x10 resized to 20x5 keeps its upper-left 10x5.
    if (!m_image.isNull()) {
        QPainter p(&sized);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, m_image);
    }
    m_image = sized;
}

void TBitmap::Assign(const TBitmap &other)
{
    if (&other == this)
        return;
    Assign(other.m_image);
    // The transparency settings follow the pixels, so a copy draws as the original does.
    m_transparent = other.m_transparent;
    m_mode = other.m_mode;
    m_transparentColor = other.m_transparentColor;
}

void TBitmap::Assign(const QImage &image)
{
    rebind();
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A deep copy: the canvas must never draw into another bitmap's pixels.
    m_image.detach();
}

void TBitmap::LoadFromResourceName(const QString &name)
{
    const QImage image = loadResourceImage(name);
    if (image.isNull())
        throw EResNotFound("Resource " + name.toStdString() + " not found");
    Assign(image);
}

TColor TBitmap::TransparentColor() const
{
    if (m_mode == TTransparentMode::tmFixed)
        return m_transparentColor;
    if (m_image.isNull())
        return clNone;
    // The lower-left pixel is at x 0 and y height - 1.
    const QRgb p = m_image.pixel(0, m_image.height() - 1);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void TBitmap::setTransparentColor(TColor color)
{
    m_transparentColor = color;
    m_mode = TTransparentMode::tmFixed;
}

QImage TBitmap::transparentImage(TColor key) const { return keyedOut(m_image, key); }

QImage keyedOut(const QImage &image, TColor key)
{
    if (image.isNull() || !isColorSet(key))
        return image;
    const TColor rgb = ColorToRGB(key);
    // Alpha is masked out of both sides, so only the colour is compared; in the premultiplied
    // image a partly transparent pixel's colour bytes are scaled down and need not match.
    const QRgb match = qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)) & 0xFFFFFFu;
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == match)
                line[x] = 0;
    }
    return out;
}

namespace {

QImage drawable(const TBitmap &bitmap)
{
    return bitmap.Transparent() ? bitmap.transparentImage(bitmap.TransparentColor()) : bitmap.image();
}

} // namespace

void DrawBitmap(TCanvas &canvas, int x, int y, const TBitmap &bitmap) { canvas.DrawImage(x, y, drawable(bitmap)); }

void DrawTransparentPart(TCanvas &canvas, int x, int y, const TBitmap &bitmap, const TRect &src, TColor key)
{
    // A destination of the source's own size means no stretching.
    StretchTransparentPart(canvas, Bounds(x, y, src.Width(), src.Height()), bitmap, src, key);
}

void StretchTransparentPart(TCanvas &canvas, const TRect &dest, const TBitmap &bitmap, const TRect &src, TColor key)
{
    const TRect part = IntersectRect(src, Rect(0, 0, bitmap.Width(), bitmap.Height()));
    // A source reaching outside the bitmap draws nothing instead of being clipped: src 0,0,20,20
    // on a 16x16 bitmap gives part 0,0,16,16, which differs.
    if (IsRectEmpty(part) || IsRectEmpty(dest) || part != src)
        return;
    canvas.StretchImage(dest, keyedOut(bitmap.image().copy(toQRect(part)), key));
}

} // namespace platform
