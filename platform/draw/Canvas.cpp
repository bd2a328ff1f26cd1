/*
 * Draws on a Qt paint device through a QPainter that is opened on first use, and keeps drawing
 * state beside it: font, pen, brush, text and background colours, background mode, origin, brush
 * origin, an optional clip region in device pixels, and a map mode that is either pixels (MM_TEXT)
 * or tenths of a millimetre with y growing upward (MM_LOMETRIC). Most drawing calls first pull the
 * text and background colours from the font and brush when these changed, map logical coordinates
 * to device pixels, and then either write the words of a 32-bit image directly or go through the
 * painter. The painter's pen, font and composition mode are cached, so a call sets them only when
 * they differ. Pen modes and raster operations become bitwise operations on the direct path and Qt
 * raster-op compositions on the painter path. Fonts resolve to a small most-recently-used list of
 * slots that also hold metrics and cached text advances. Every change to the clip ends in
 * applyClip, so that an open painter follows it.
 */
#include "platform/draw/Canvas.h"

#include "platform/draw/LineRaster.h"
#include "platform/draw/TextLayout.h"

#include <QHash>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

// One SaveDC entry. The font, pen and brush are copied with Assign, and the other fields are plain
// values. RestoreDC puts the objects back first and the plain fields after them, so the saved
// colours and modes win over what the restored font and brush would bring.
struct TCanvas::SavedState {
    TFont font;
    TPen pen;
    TBrush brush;
    TColor textColor;
    TColor bkColor;
    int bkMode;
    unsigned textFlags;
    TPoint origin;
    TPoint brushOrigin;
    // nullopt means no clip at all. Because the optional itself is saved, a restore also brings
    // back the unclipped state.
    std::optional<QRegion> clip;
    int mapMode;
};

// A resolved font for one look, map mode and resolution, together with its Qt font, metrics and
// cached measurements. fontSlot keeps at most four of these, the most recently used first.
struct TCanvas::FontSlot {
    // The look it stands for.
    QString name;
    int height = 0;
    FontStyle style;
    int mapMode = MM_TEXT;
    // Zero in MM_TEXT, so pixel-mode slots match whatever the device's resolution is. In
    // MM_LOMETRIC it is the vertical logical dpi the pixel size was scaled with.
    int dpi = 0;

    // Taken from m_nextFontSlotId when the slot is built. setPainterFont compares it with the id
    // of the font last given to the painter, and skips setFont when they are equal.
    std::uint64_t id = 0;
    QFont font;
    // Built from font in the initializer list. This relies on font being declared before metrics,
    // so that font is already constructed when metrics reads it.
    QFontMetrics metrics;
    // Read once: Qt looks the font's engine up on every metrics call.
    int ascent = 0;
    int pixelHeight = 0;
    int leading = 0;
    // The advances of the texts last measured in this font: a control asks
    // for the same labels' widths again and again (each click or move over
    // a row hit-tests its label and repaints and scrolls to its rectangle),
    // and each measuring shapes the text anew. Emptied when it grows full.
    mutable QHash<QString, int> advances;

    // Returns the cached width of text, or measures it and stores the result. When 256 texts are
    // already stored, the whole table is emptied before the new one goes in. For example, the
    // 257th distinct label leaves a table that holds only itself.
    int advance(const QString &text) const
    {
        if (const auto found = advances.constFind(text); found != advances.cend())
            return *found;
        constexpr qsizetype kKept = 256;
        if (advances.size() >= kKept)
            advances.clear();
        const int width = metrics.horizontalAdvance(text);
        advances.insert(text, width);
        return width;
    }

    // Records the look it was built for, so standsFor can match it later. It also reads ascent,
    // height and leading once, from the metrics that were just built.
    FontSlot(const TFont &look, int mode, int resolution, std::uint64_t slotId, QFont qfont)
        : name(look.Name()), height(look.Height()), style(look.Style()), mapMode(mode), dpi(resolution), id(slotId),
          font(std::move(qfont)), metrics(font), ascent(metrics.ascent()), pixelHeight(metrics.height()),
          leading(metrics.leading())
    {
    }

    // A slot matches only on the same map mode, resolution, height, the four style flags and the
    // face name. The name is compared last because it is the costliest comparison.
    bool standsFor(const TFont &look, int mode, int resolution) const
    {
        const FontStyle s = look.Style();
        return mode == mapMode && resolution == dpi && look.Height() == height && s.bold == style.bold
               && s.italic == style.italic && s.underline == style.underline && s.strikeOut == style.strikeOut
               && look.Name() == name;
    }
};

// What one-pixel pen drawing puts on a pixel.
struct TCanvas::PenPaint {
    // The pen colour packed as 0x00RRGGBB without alpha, as rgbOf returns it.
    std::uint32_t rgb = 0;
    TPenMode mode = TPenMode::pmCopy;
};

namespace {

// The formats whose pixels are each one 32-bit word in 0xAARRGGBB order. Only these can be written
// through PixelAccess.
bool isPixelFormat32(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

// Packs the colour ColorToRGB resolves to as 0x00RRGGBB. For example, red 0x12, green 0x34 and
// blue 0x56 give 0x123456.
std::uint32_t rgbOf(TColor color)
{
    const TColor c = ColorToRGB(color);
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | std::uint32_t(GetBValue(c));
}

// The pixel a pen mode leaves, from the pixel there and the pen's colour.
inline std::uint32_t applyMode(TPenMode mode, std::uint32_t dst, std::uint32_t pen)
{
    // The operations act on whole words, alpha included, and dst carries the image's alpha.
    std::uint32_t out = 0;
    switch (mode) {
    case TPenMode::pmBlack:
        out = 0;
        break;
    case TPenMode::pmWhite:
        out = 0xFFFFFF;
        break;
    case TPenMode::pmNop:
        out = dst;
        break;
    case TPenMode::pmNot:
        out = ~dst;
        break;
    case TPenMode::pmCopy:
        out = pen;
        break;
    case TPenMode::pmNotCopy:
        out = ~pen;
        break;
    case TPenMode::pmMerge:
        out = dst | pen;
        break;
    case TPenMode::pmMask:
        out = dst & pen;
        break;
    case TPenMode::pmXor:
        out = dst ^ pen;
        break;
    case TPenMode::pmNotXor:
        out = ~(dst ^ pen);
        break;
    }
    // Drops whatever the NOT forms put into the alpha byte and makes the pixel opaque. For
    // example, pmNot on 0xFF102030 gives 0x00EFDFCF, and this returns 0xFFEFDFCF.
    return 0xFF000000u | (out & 0xFFFFFFu);
}

// The colour and Qt composition that do a pen mode's work on a fill.
struct QtPaint {
    QColor color;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // False only for pmNop. Callers then draw nothing, neither fill nor outline.
    bool draws = true;
};

// The fill counterpart of applyMode. pmNot ignores the source, so it uses black with
// NotDestination. pmNotCopy inverts the colour itself and paints it normally. Black, white and
// copy need no raster op. Every result is opaque.
QtPaint qtPaintOf(TPenMode mode, std::uint32_t rgb)
{
    const QColor pen = QColor::fromRgb(0xFF000000u | rgb);
    switch (mode) {
    case TPenMode::pmBlack:
        return {Qt::black};
    case TPenMode::pmWhite:
        return {Qt::white};
    case TPenMode::pmNop:
        return {pen, QPainter::CompositionMode_SourceOver, false};
    case TPenMode::pmNot:
        return {Qt::black, QPainter::RasterOp_NotDestination};
    case TPenMode::pmCopy:
        return {pen};
    case TPenMode::pmNotCopy:
        return {QColor::fromRgb(0xFF000000u | (~rgb & 0xFFFFFFu))};
    case TPenMode::pmMerge:
        return {pen, QPainter::RasterOp_SourceOrDestination};
    case TPenMode::pmMask:
        return {pen, QPainter::RasterOp_SourceAndDestination};
    case TPenMode::pmXor:
        return {pen, QPainter::RasterOp_SourceXorDestination};
    case TPenMode::pmNotXor:
        return {pen, QPainter::RasterOp_NotSourceXorDestination};
    }
    return {pen};
}

// The four modes whose result does not depend on the pen colour. penDraws lets these draw even
// when the pen colour is unset.
bool modeUsesColor(TPenMode mode)
{
    return mode != TPenMode::pmBlack && mode != TPenMode::pmWhite && mode != TPenMode::pmNot && mode != TPenMode::pmNop;
}

// On and off lengths of the dashed one-pixel pens, in pixels.
std::span<const int> dashesOf(TPenStyle style)
{
    // Even indexes are lengths drawn and odd indexes are gaps. The periods are 24, 6, 24 and 24
    // pixels, and any other style gives an empty span, which means a solid line.
    static constexpr std::array<int, 2> dash{18, 6};
    static constexpr std::array<int, 2> dot{3, 3};
    static constexpr std::array<int, 4> dashDot{9, 6, 3, 6};
    static constexpr std::array<int, 6> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case TPenStyle::psDash:
        return dash;
    case TPenStyle::psDot:
        return dot;
    case TPenStyle::psDashDot:
        return dashDot;
    case TPenStyle::psDashDotDot:
        return dashDotDot;
    default:
        return {};
    }
}

// Needs a non-empty pattern, because its period is the divisor, and a non-negative step. Callers
// test dashes.empty() first. For example, dashDot with step 40 is at 16 in its 24-pixel period:
// past the 9 on and 6 off, 1 into the 3-pixel dot, so the pixel is on.
bool dashOn(std::span<const int> dashes, int step)
{
    int period = 0;
    for (int d : dashes)
        period += d;
    int at = step % period;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        if (at < dashes[i])
            return i % 2 == 0;
        at -= dashes[i];
    }
    return false;
}

// An 8x8 tile. Bit 7 of each row is the leftmost pixel, and a set bit takes `one` while a clear
// bit takes `zero`. For example, a row of 0x80 puts `one` only at x = 0.
QImage patternImage(const TPattern8 &rows, QColor zero, QColor one)
{
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y) {
        auto *line = reinterpret_cast<QRgb *>(tile.scanLine(y));
        for (int x = 0; x < 8; ++x)
            line[x] = ((rows[std::size_t(y)] >> (7 - x)) & 1) ? one.rgba() : zero.rgba();
    }
    return tile;
}

// Where direct pixel access is possible: a 32-bit image of one pixel per
// unit with at most a rectangular clip. An image drawn at a device pixel
// ratio goes through the painter, which scales every call to it.
struct PixelAccess {
    // bits is null when direct access is not possible. bounds is the image rectangle cut to the
    // clip. Because only a clip of one rectangle is allowed, bounds is exactly the writable area,
    // and each writer tests bounds before it writes.
    std::uint32_t *bits = nullptr;
    qsizetype stride = 0; // in pixels
    QRect bounds;
    explicit operator bool() const { return bits != nullptr; }
    std::uint32_t &at(int x, int y) const { return bits[y * stride + x]; }
};

// Empty for a missing or null image, a format other than 32-bit, a device pixel ratio other than
// 1, or a clip of several rectangles; the caller then uses the painter. An empty clip region makes
// bounds empty, so nothing is written.
PixelAccess pixelAccess(QImage *image, const std::optional<QRegion> &clip)
{
    if (!image || image->isNull() || !isPixelFormat32(*image) || image->devicePixelRatio() != 1.0)
        return {};
    QRect bounds = image->rect();
    if (clip) {
        if (clip->rectCount() > 1)
            return {};
        bounds &= clip->boundingRect();
    }
    return {reinterpret_cast<std::uint32_t *>(image->bits()), image->bytesPerLine() / 4, bounds};
}

} // namespace

TCanvas::TCanvas() = default;

// Image devices also set m_image. Pixel reads, direct pixel writes, FloodFill and use as a BitBlt
// source all need it.
TCanvas::TCanvas(QImage *image) : m_device(image), m_image(image) {}

TCanvas::TCanvas(QPaintDevice *device) : m_device(device)
{
    // Other device types get no m_image, so every pixel operation on them goes through the
    // painter, or does nothing.
    if (device && device->devType() == QInternal::Image)
        m_image = static_cast<QImage *>(device);
}

TCanvas::~TCanvas() = default;

// An image drawn at a device pixel ratio reports its size in device-independent units, rounded up.
// For example, 201x101 pixels at ratio 2 is 100.5x50.5, which gives 101x51.
TSize TCanvas::deviceSize() const
{
    if (!m_device)
        return {};
    if (m_image && m_image->devicePixelRatio() != 1.0) {
        const QSizeF size = m_image->deviceIndependentSize();
        return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
    }
    return {m_device->width(), m_device->height()};
}

// ---- Mapping -----------------------------------------------------------------

namespace {

// 25.4 mm to the inch, counted in tenths of a millimetre.
constexpr double kTenthsOfMmPerInch = 254.0;

int roundToInt(double v) { return int(std::lround(v)); }

} // namespace

// Any mode other than MM_LOMETRIC becomes MM_TEXT.
void TCanvas::SetMapMode(int mode) { m_mapMode = mode == MM_LOMETRIC ? MM_LOMETRIC : MM_TEXT; }

int TCanvas::LogPixelsX() const
{
    // Falls back to 96 when there is no device or the device reports no resolution, so the mapping
    // never divides by zero.
    const int dpi = m_device ? m_device->logicalDpiX() : 0;
    return dpi > 0 ? dpi : 96;
}

int TCanvas::LogPixelsY() const
{
    const int dpi = m_device ? m_device->logicalDpiY() : 0;
    return dpi > 0 ? dpi : 96;
}

// The MM_LOMETRIC mapping: the offset from the origin is scaled by dpi/254, and y is negated
// because logical y grows upward. At 96 dpi with the origin at 0, x = 254 maps to 96 and y = 100
// maps to lround(-37.8) = -38.
QPoint TCanvas::mappedToDevice(int x, int y) const
{
    return {roundToInt((x - m_origin.X) * LogPixelsX() / kTenthsOfMmPerInch),
            roundToInt(-(y - m_origin.Y) * LogPixelsY() / kTenthsOfMmPerInch)};
}

QRect TCanvas::mappedToDevice(const TRect &r) const
{
    const QPoint a = mappedToDevice(r.Left, r.Top);
    const QPoint b = mappedToDevice(r.Right, r.Bottom);
    // The y flip swaps top and bottom, so the corners are put back in order before converting.
    return toQRect(NormalizeRect({a.x(), a.y(), b.x(), b.y()}));
}

TPoint TCanvas::LPtoDP(TPoint p) const
{
    const QPoint d = toDevice(p.X, p.Y);
    return {d.x(), d.y()};
}

// The inverse of the mapping, rounded once more, so a round trip can land one unit away. At 96
// dpi, logical y = 100 maps to device -38, and device -38 maps back to 101.
TPoint TCanvas::DPtoLP(TPoint p) const
{
    if (m_mapMode == MM_TEXT)
        return {p.X + m_origin.X, p.Y + m_origin.Y};
    return {roundToInt(p.X * kTenthsOfMmPerInch / LogPixelsX()) + m_origin.X,
            -roundToInt(p.Y * kTenthsOfMmPerInch / LogPixelsY()) + m_origin.Y};
}

int TCanvas::toLogicalWidth(int pixels) const
{
    // During the device pass of DrawText the layout works in pixels, so pixel measures are
    // returned unchanged.
    return m_mapMode == MM_TEXT || m_devicePass ? pixels : roundToInt(pixels * kTenthsOfMmPerInch / LogPixelsX());
}

int TCanvas::toLogicalHeight(int pixels) const
{
    return m_mapMode == MM_TEXT || m_devicePass ? pixels : roundToInt(pixels * kTenthsOfMmPerInch / LogPixelsY());
}

// In MM_TEXT the pen width is used as it is, so 0 stays 0. In MM_LOMETRIC it is scaled and kept at
// least 1: a 1 mm pen (10) at 96 dpi becomes lround(3.78) = 4 pixels.
int TCanvas::devicePenWidth() const
{
    if (m_mapMode == MM_TEXT)
        return m_pen.Width();
    return std::max(1, roundToInt(m_pen.Width() * LogPixelsX() / kTenthsOfMmPerInch));
}

// The fast path applies while the font's change stamp and the map mode are the same as at the last
// call. Otherwise it finds a matching slot and moves it to the front, or builds one and drops the
// oldest when four are kept. The slots are held by unique_ptr, so reordering leaves references to
// them valid; only a popped slot is destroyed.
const TCanvas::FontSlot &TCanvas::fontSlot()
{
    if (!m_fontSlots.empty() && m_fontSlotStamp == m_font.changeStamp() && m_fontSlotMapMode == m_mapMode)
        return *m_fontSlots.front();
    const int dpi = m_mapMode == MM_TEXT ? 0 : LogPixelsY();
    const auto found = std::find_if(m_fontSlots.begin(), m_fontSlots.end(),
                                    [&](const auto &slot) { return slot->standsFor(m_font, m_mapMode, dpi); });
    if (found != m_fontSlots.end()) {
        std::rotate(m_fontSlots.begin(), found, found + 1);
    } else {
        QFont font = m_font.qfont();
        if (m_mapMode != MM_TEXT)
            font.setPixelSize(std::max(1, roundToInt(font.pixelSize() * dpi / kTenthsOfMmPerInch)));
        constexpr std::size_t kept = 4;
        if (m_fontSlots.size() >= kept)
            m_fontSlots.pop_back();
        m_fontSlots.insert(m_fontSlots.begin(),
                           std::make_unique<FontSlot>(m_font, m_mapMode, dpi, m_nextFontSlotId++, std::move(font)));
    }
    m_fontSlotStamp = m_font.changeStamp();
    m_fontSlotMapMode = m_mapMode;
    return *m_fontSlots.front();
}

const QFont &TCanvas::drawFont() { return fontSlot().font; }

// Opens the painter on the first drawing call. It returns null when there is no device, the image
// is null, the size is zero, or begin fails, and callers then skip drawing. A new painter starts
// with Qt's defaults, so the cached pen, font id and composition are reset to match, and the clip
// is applied again.
QPainter *TCanvas::painter()
{
    if (m_painter)
        return m_painter.get();
    if (!m_device || (m_image && m_image->isNull()) || m_device->width() <= 0 || m_device->height() <= 0)
        return nullptr;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_device))
        return nullptr;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter = std::move(painter);
    m_composition = QPainter::CompositionMode_SourceOver;
    m_painterPen = m_painter->pen();
    m_painterFontId = 0;
    applyClip();
    return m_painter.get();
}

// Destroying the QPainter ends painting. The next drawing call opens a new one through painter(),
// which applies the current clip again.
void TCanvas::endPainting() { m_painter.reset(); }

// Calls setPen only when the pen differs from the one last set, as with the font and composition
// below.
void TCanvas::setPainterPen(const QPen &pen)
{
    if (pen != m_painterPen) {
        m_painter->setPen(pen);
        m_painterPen = pen;
    }
}

// Text is filled with the pen's colour; its width and caps play no part,
// so a pen of the same colour stays (a pen change costs a printer's page a
// new graphics state).
void TCanvas::setTextPen(const QColor &ink)
{
    if (m_painterPen.style() == Qt::SolidLine && m_painterPen.brush().style() == Qt::SolidPattern
        && m_painterPen.color() == ink)
        return;
    setPainterPen(QPen(ink));
}

// Needs an open painter. The slot id tells whether the painter already holds this font.
void TCanvas::setPainterFont()
{
    const FontSlot &slot = fontSlot();
    if (m_painterFontId != slot.id) {
        m_painter->setFont(slot.font);
        m_painterFontId = slot.id;
    }
}

void TCanvas::setComposition(QPainter::CompositionMode mode)
{
    if (mode != m_composition) {
        m_painter->setCompositionMode(mode);
        m_composition = mode;
    }
}

// The text colour follows the font's colour, and the background colour and mode follow the brush,
// but only when their change stamps have moved. An explicit SetTextColor therefore lasts until the
// font next changes. A solid brush makes the background OPAQUE; any other style makes it
// TRANSPARENT.
void TCanvas::syncObjects()
{
    if (m_font.changeStamp() != m_fontStamp) {
        m_fontStamp = m_font.changeStamp();
        m_textColor = m_font.Color();
    }
    if (m_brush.changeStamp() != m_brushStamp) {
        m_brushStamp = m_brush.changeStamp();
        m_bkColor = m_brush.Color();
        m_bkMode = m_brush.Style() == TBrushStyle::bsSolid ? OPAQUE : TRANSPARENT;
    }
}

TColor TCanvas::TextColor()
{
    syncObjects();
    return m_textColor;
}

void TCanvas::SetTextColor(TColor color)
{
    // Synced first, so that a pending font change cannot overwrite this colour at the next sync.
    syncObjects();
    m_textColor = color;
}

TColor TCanvas::BkColor()
{
    syncObjects();
    return m_bkColor;
}

void TCanvas::SetBkColor(TColor color)
{
    syncObjects();
    m_bkColor = color;
}

int TCanvas::BkMode()
{
    syncObjects();
    return m_bkMode;
}

void TCanvas::SetBkMode(int mode)
{
    syncObjects();
    // Any value other than TRANSPARENT is taken as OPAQUE.
    m_bkMode = mode == TRANSPARENT ? TRANSPARENT : OPAQUE;
}

// ---- Clipping and saved states -------------------------------------------

void TCanvas::applyClip()
{
    // With no painter yet there is nothing to set; painter() calls this once it opens one.
    if (!m_painter)
        return;
    if (m_clip) {
        // Once clipping was switched off, Qt's raster engine ignores the
        // next region of more than one rectangle unless a plain one
        // comes first.
        if (!m_painter->hasClipping())
            m_painter->setClipRect(QRect(0, 0, m_device->width(), m_device->height()));
        m_painter->setClipRegion(*m_clip);
    } else {
        m_painter->setClipping(false);
    }
}

void TCanvas::SelectClipRgn(const std::optional<QRegion> &deviceRegion)
{
    // The region is in device pixels, and nullopt removes clipping.
    m_clip = deviceRegion;
    applyClip();
}

void TCanvas::ExtSelectClipRgn(const QRegion &deviceRegion, TClipCombine mode)
{
    // With no clip, the current area is the whole device. For example, on a 100x50 device,
    // RGN_DIFF with a 10x10 rectangle at the corner leaves an L of two rectangles, and from then
    // on pixel access falls back to the painter.
    const TSize size = deviceSize();
    const QRegion current = m_clip ? *m_clip : QRegion(0, 0, size.cx, size.cy);
    switch (mode) {
    case TClipCombine::RGN_AND:
        m_clip = current.intersected(deviceRegion);
        break;
    case TClipCombine::RGN_OR:
        m_clip = current.united(deviceRegion);
        break;
    case TClipCombine::RGN_DIFF:
        m_clip = current.subtracted(deviceRegion);
        break;
    case TClipCombine::RGN_COPY:
        m_clip = deviceRegion;
        break;
    }
    applyClip();
}

void TCanvas::IntersectClipRect(const TRect &rect) { ExtSelectClipRgn(QRegion(toDevice(rect)), TClipCombine::RGN_AND); }

void TCanvas::ExcludeClipRect(const TRect &rect) { ExtSelectClipRgn(QRegion(toDevice(rect)), TClipCombine::RGN_DIFF); }

// The clip's bounding box within the device, or the whole device when there is no clip.
QRect TCanvas::drawableDeviceRect() const
{
    const TSize size = deviceSize();
    const QRect all(0, 0, size.cx, size.cy);
    return m_clip ? m_clip->boundingRect() & all : all;
}

TRect TCanvas::ClipRect() const
{
    // In MM_LOMETRIC the corners are converted as exclusive edges, and the y flip makes the
    // returned Top greater than Bottom.
    if (m_mapMode == MM_TEXT)
        return OffsetRect(fromQRect(drawableDeviceRect()), m_origin.X, m_origin.Y);
    const QRect d = drawableDeviceRect();
    const TPoint a = DPtoLP({d.left(), d.top()});
    const TPoint b = DPtoLP({d.left() + d.width(), d.top() + d.height()});
    return {a.X, a.Y, b.X, b.Y};
}

int TCanvas::SaveDC()
{
    // Synced first, so the saved colours include any pending font or brush change. It returns the
    // new depth, counting from 1.
    syncObjects();
    SavedState s{TFont{},     TPen{},   TBrush{},      m_textColor, m_bkColor, m_bkMode,
                 m_textFlags, m_origin, m_brushOrigin, m_clip,      m_mapMode};
    s.font.Assign(m_font);
    s.pen.Assign(m_pen);
    s.brush.Assign(m_brush);
    m_saved.push_back(std::move(s));
    return int(m_saved.size());
}

// A positive number restores that save (1 is the first), and a negative one counts back from the
// latest (-1). The restored entry and every later one are dropped. With three saves, RestoreDC(2)
// leaves one. Zero or an out-of-range number returns false and changes nothing.
bool TCanvas::RestoreDC(int saved)
{
    const int count = int(m_saved.size());
    const int index = saved < 0 ? count + saved : saved - 1;
    if (index < 0 || index >= count)
        return false;
    SavedState s = std::move(m_saved[std::size_t(index)]);
    m_saved.resize(std::size_t(index));
    m_font.Assign(s.font);
    m_pen.Assign(s.pen);
    m_brush.Assign(s.brush);
    // Takes in the restored objects' stamps, so that the saved colours written next are not
    // replaced at the next sync.
    syncObjects();
    m_textColor = s.textColor;
    m_bkColor = s.bkColor;
    m_bkMode = s.bkMode;
    m_textFlags = s.textFlags;
    m_origin = s.origin;
    m_brushOrigin = s.brushOrigin;
    m_clip = s.clip;
    m_mapMode = s.mapMode;
    applyClip();
    return true;
}

// ---- Pen drawing ---------------------------------------------------------

bool TCanvas::penDraws() const
{
    // A pen draws unless it is clear or pmNop. The colour must be set only for the modes that use
    // it.
    if (m_pen.Style() == TPenStyle::psClear || m_pen.Mode() == TPenMode::pmNop)
        return false;
    return !modeUsesColor(m_pen.Mode()) || isColorSet(m_pen.Color());
}

// Fills a device rectangle with the pen's mode and colour through the matching composition. An
// empty size does nothing.
void TCanvas::penSpan(int x, int y, int width, int height)
{
    const QtPaint paint = qtPaintOf(m_pen.Mode(), rgbOf(m_pen.Color()));
    if (!paint.draws || width <= 0 || height <= 0)
        return;
    setComposition(paint.mode);
    m_painter->fillRect(QRect(x, y, width, height), paint.color);
}

// Draws every collected pixel in one call with a one-pixel pen, then empties the list, even when
// the mode draws nothing.
void TCanvas::flushPoints(std::vector<QPoint> &points, const PenPaint &paint)
{
    if (points.empty())
        return;
    const QtPaint qt = qtPaintOf(paint.mode, paint.rgb);
    if (qt.draws) {
        setComposition(qt.mode);
        setPainterPen(QPen(qt.color, 1));
        m_painter->drawPoints(points.data(), int(points.size()));
    }
    points.clear();
}

// Coordinates are device pixels. includeLast says whether the end pixel is drawn. Solid lines
// along an axis become one span. Other lines are rasterized, and dashed ones continue the pattern
// from m_styleStep, to which rasterLine's result is added.
void TCanvas::penLine(int x0, int y0, int x1, int y1, bool includeLast)
{
    const std::span<const int> dashes = dashesOf(m_pen.Style());
    if (dashes.empty() && (x0 == x1 || y0 == y1)) {
        // Straight along an axis: one span.
        int left = std::min(x0, x1), right = std::max(x0, x1) + 1;
        int top = std::min(y0, y1), bottom = std::max(y0, y1) + 1;
        // For example, from (5,3) to (9,3) this gives a span over x 5..8, and from (9,3) to (5,3)
        // one over 6..9. A zero-length line with its end left out draws nothing.
        if (!includeLast) {
            if (x1 > x0)
                --right;
            else if (x1 < x0)
                ++left;
            else if (y1 > y0)
                --bottom;
            else if (y1 < y0)
                ++top;
            else
                return;
        }
        penSpan(left, top, right - left, bottom - top);
        return;
    }
    const PenPaint on{rgbOf(m_pen.Color()), m_pen.Mode()};
    // The gaps of a dashed line are painted with the background colour, in the pen's mode, only
    // when the background is opaque and its colour is set.
    const bool gapsDrawn = !dashes.empty() && m_bkMode == OPAQUE && isColorSet(m_bkColor);
    const PenPaint off{rgbOf(m_bkColor), m_pen.Mode()};
    if (const PixelAccess px = pixelAccess(m_image, m_clip)) {
        if (dashes.empty() && on.mode == TPenMode::pmCopy) {
            // The common case, kept free of per-pixel choices.
            const std::uint32_t pixel = 0xFF000000u | on.rgb;
            const QRect bounds = px.bounds;
            rasterLine(x0, y0, x1, y1, includeLast, [&](int x, int y) {
                if (bounds.contains(x, y))
                    px.at(x, y) = pixel;
            });
            return;
        }
        // step is copied into the lambda and counts the pixels of this line, while m_styleStep
        // moves by rasterLine's result after it.
        m_styleStep += rasterLine(x0, y0, x1, y1, includeLast, [&, step = m_styleStep](int x, int y) mutable {
            const bool lit = dashes.empty() || dashOn(dashes, step++);
            if ((lit || gapsDrawn) && px.bounds.contains(x, y)) {
                std::uint32_t &d = px.at(x, y);
                d = lit ? applyMode(on.mode, d, on.rgb) : applyMode(off.mode, d, off.rgb);
            }
        });
        return;
    }
    // Without direct access, on and gap pixels are gathered and each list is drawn as one call.
    std::vector<QPoint> lit, gaps;
    m_styleStep += rasterLine(x0, y0, x1, y1, includeLast, [&, step = m_styleStep](int x, int y) mutable {
        if (dashes.empty() || dashOn(dashes, step++))
            lit.emplace_back(x, y);
        else if (gapsDrawn)
            gaps.emplace_back(x, y);
    });
    flushPoints(lit, on);
    flushPoints(gaps, off);
}

void TCanvas::MoveTo(int x, int y)
{
    // A new position also restarts the dash pattern.
    m_penPos = {x, y};
    m_styleStep = 0;
}

void TCanvas::LineTo(int x, int y)
{
    // The position moves even when nothing is drawn. The end pixel is left out, so that the joint
    // of two consecutive LineTo calls is drawn once, which matters for XOR-like modes.
    const TPoint from = m_penPos;
    m_penPos = {x, y};
    syncObjects();
    if (!penDraws() || !painter())
        return;
    const QPoint a = toDevice(from.X, from.Y);
    const QPoint b = toDevice(x, y);
    // Pens wider than one pixel are stroked as a path with round caps and joins, and the dash
    // style is not applied to them.
    if (devicePenWidth() > 1) {
        QPainterPath path(a);
        path.lineTo(b);
        wideOutline(path);
        return;
    }
    penLine(a.x(), a.y(), b.x(), b.y(), false);
}

// The pen position is put back afterwards. Each segment leaves out its end pixel.
void TCanvas::Polyline(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    const TPoint keep = m_penPos;
    MoveTo(points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].X, points[i].Y);
    m_penPos = keep;
}

// The points are taken in pairs, and an odd last point is ignored. The pen position is put back
// afterwards.
void TCanvas::LineSegments(std::span<const TPoint> ends)
{
    const TPoint keep = m_penPos;
    syncObjects();
    const bool overpaints = qtPaintOf(m_pen.Mode(), rgbOf(m_pen.Color())).mode == QPainter::CompositionMode_SourceOver;
    if (overpaints && penDraws() && devicePenWidth() > 1 && painter()) {
        // Where segments overlap, painting twice leaves what painting once does.
        QPainterPath path;
        for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
            path.moveTo(toDevice(ends[i].X, ends[i].Y));
            path.lineTo(toDevice(ends[i + 1].X, ends[i + 1].Y));
        }
        wideOutline(path);
        m_styleStep = 0;
    } else {
        for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
            MoveTo(ends[i].X, ends[i].Y);
            LineTo(ends[i + 1].X, ends[i + 1].Y);
        }
    }
    m_penPos = keep;
}

// Strokes with round caps and joins, no brush, and the pen mode's composition. The width comes
// from devicePenWidth.
void TCanvas::wideOutline(const QPainterPath &path)
{
    const QtPaint paint = qtPaintOf(m_pen.Mode(), rgbOf(m_pen.Color()));
    if (!paint.draws)
        return;
    setComposition(paint.mode);
    QPen pen(paint.color, devicePenWidth());
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    setPainterPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPath(path);
}

// ---- Brushes and filled figures ---------------------------------------------

bool TCanvas::brushFills()
{
    // A pattern brush always fills. Otherwise the brush must be non-clear and have a set colour.
    syncObjects();
    if (m_brush.Pattern())
        return true;
    return m_brush.Style() != TBrushStyle::bsClear && isColorSet(m_brush.Color());
}

// For a pattern brush, clear bits take the text colour and set bits the background colour. For a
// hatch, the lines take the brush colour and the gaps the background colour when the background is
// opaque, or stay transparent otherwise.
QBrush TCanvas::qbrush()
{
    const QColor color = QColor::fromRgb(0xFF000000u | rgbOf(m_brush.Color()));
    if (const auto &pattern = m_brush.Pattern()) {
        return QBrush(patternImage(*pattern, QColor::fromRgb(0xFF000000u | rgbOf(m_textColor)),
                                   QColor::fromRgb(0xFF000000u | rgbOf(m_bkColor))));
    }
    if (m_brush.Style() == TBrushStyle::bsSolid)
        return QBrush(color);
    const QColor gap = m_bkMode == OPAQUE && isColorSet(m_bkColor) ? QColor::fromRgb(0xFF000000u | rgbOf(m_bkColor))
                                                                   : QColor(Qt::transparent);
    return QBrush(patternImage(hatchPattern(m_brush.Style()), gap, color));
}

void TCanvas::fillDeviceRect(const QRect &rect)
{
    if (rect.isEmpty())
        return;
    // A solid, unpatterned brush fills directly. Other brushes are anchored at the brush origin,
    // so that tiles line up across separate fills.
    if (m_brush.Style() == TBrushStyle::bsSolid && !m_brush.Pattern()) {
        m_painter->fillRect(rect, QColor::fromRgb(0xFF000000u | rgbOf(m_brush.Color())));
        return;
    }
    m_painter->setBrushOrigin(toQPoint(m_brushOrigin));
    m_painter->fillRect(rect, qbrush());
}

void TCanvas::FillRect(const TRect &rect)
{
    if (deviceEmpty(rect) || !brushFills() || !painter())
        return;
    // Fills always paint over the target, whatever the pen mode.
    setComposition(QPainter::CompositionMode_SourceOver);
    fillDeviceRect(toDevice(rect));
}

void TCanvas::FillColor(const TRect &rect, TColor color)
{
    // The colour given is used directly, with no brush and no sync.
    if (deviceEmpty(rect) || !isColorSet(color) || !painter())
        return;
    setComposition(QPainter::CompositionMode_SourceOver);
    m_painter->fillRect(toDevice(rect), QColor::fromRgb(0xFF000000u | rgbOf(color)));
}

// A one-pixel frame in the brush that covers each pixel once. The top and bottom rows run the full
// width and the sides fill the rows between them. A 5x3 box gives two rows of 5 and two sides of
// 1. A box one pixel high gets only its top row.
void TCanvas::FrameRect(const TRect &rect)
{
    if (deviceEmpty(rect) || !brushFills() || !painter())
        return;
    setComposition(QPainter::CompositionMode_SourceOver);
    const QRect r = toDevice(rect);
    fillDeviceRect(QRect(r.left(), r.top(), r.width(), 1));
    if (r.height() > 1)
        fillDeviceRect(QRect(r.left(), r.bottom(), r.width(), 1));
    if (r.height() > 2) {
        fillDeviceRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2));
        if (r.width() > 1)
            fillDeviceRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2));
    }
}

void TCanvas::InvertRect(const TRect &rect)
{
    if (deviceEmpty(rect) || !painter())
        return;
    // NotDestination ignores the black source and inverts every pixel in the rectangle.
    setComposition(QPainter::RasterOp_NotDestination);
    m_painter->fillRect(toDevice(rect), Qt::black);
}

// The fill uses the pen mode's composition. With a pen the fill is inset by one pixel on every
// side (10x6 gives 8x4); without one, only the right column and bottom row are left out.
void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    const TRect box{left, top, right, bottom};
    const QRect r = toDevice(box);
    if (r.isEmpty() || !painter())
        return;
    syncObjects();
    const bool pen = penDraws();
    const QtPaint mode = qtPaintOf(m_pen.Mode(), rgbOf(m_pen.Color()));
    if (brushFills() && m_pen.Mode() != TPenMode::pmNop) {
        const QRect inside = pen ? r.adjusted(1, 1, -1, -1) : r.adjusted(0, 0, -1, -1);
        if (!inside.isEmpty()) {
            setComposition(mode.mode);
            fillDeviceRect(inside);
        }
    }
    if (!pen)
        return;
    if (devicePenWidth() > 1) {
        // A half-pixel inset puts the stroke on pixel centres. psInsideFrame moves it in by half
        // the width, so that the whole stroke stays inside the box.
        qreal inset = 0.5;
        if (m_pen.Style() == TPenStyle::psInsideFrame)
            inset = devicePenWidth() / 2.0;
        QPainterPath path;
        path.addRect(QRectF(r).adjusted(inset, inset, -inset, -inset));
        wideOutline(path);
        return;
    }
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    if (dashesOf(m_pen.Style()).empty()) {
        // A thin solid outline is drawn as four spans: the full top and bottom rows, and sides
        // that skip both. A height of 2 or less gives sides of zero height, which penSpan ignores.
        penSpan(l, t, r.width(), 1);
        if (b > t)
            penSpan(l, b, r.width(), 1);
        penSpan(l, t + 1, 1, r.height() - 2);
        if (rr > l)
            penSpan(rr, t + 1, 1, r.height() - 2);
        return;
    }
    // Dashed outlines run clockwise from the top-left with one continuous pattern. Each side
    // leaves out its end, where the next side starts.
    m_styleStep = 0;
    penLine(l, t, rr, t, false);
    penLine(rr, t, rr, b, false);
    penLine(rr, b, l, b, false);
    penLine(l, b, l, t, false);
    // For a box one pixel wide or high, the corner at (rr, b) is drawn once more with its end
    // included.
    if (l == rr || t == b)
        penLine(rr, b, rr, b, true);
}

namespace {

// A one-pixel Qt pen. Its dash lengths are in pen widths, which at width 1 are the same pixels as
// the direct path uses.
QPen thinQtPen(const QColor &color, TPenStyle style)
{
    QPen pen(color, 1);
    const std::span<const int> dashes = dashesOf(style);
    if (!dashes.empty()) {
        QList<qreal> pattern;
        for (int d : dashes)
            pattern.append(d);
        pen.setDashPattern(pattern);
    }
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

// pmNop draws nothing. The corner sizes give radii of half their size, kept within the box: a
// 20x10 corner in a 100x40 box gives radii 10 and 5, and a corner of 300 in a width of 100 gives
// 50.
void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    const TRect box{left, top, right, bottom};
    if (deviceEmpty(box) || !painter())
        return;
    syncObjects();
    const bool pen = penDraws();
    const QtPaint mode = qtPaintOf(m_pen.Mode(), rgbOf(m_pen.Color()));
    if (!mode.draws)
        return;
    const QRect r = toDevice(box);
    const QRect corner = toDevice(Bounds(0, 0, cornerWidth, cornerHeight));
    // In MM_LOMETRIC the corner size is mapped as a box from the origin, so its sign and scale
    // match the device.
    const int cw = m_mapMode == MM_TEXT ? cornerWidth : corner.width();
    const int ch = m_mapMode == MM_TEXT ? cornerHeight : corner.height();
    const qreal rx = std::max(0, std::min(cw, r.width())) / 2.0;
    const qreal ry = std::max(0, std::min(ch, r.height())) / 2.0;
    setComposition(mode.mode);
    m_painter->setBrushOrigin(toQPoint(m_brushOrigin));
    m_painter->setBrush(brushFills() ? qbrush() : QBrush(Qt::NoBrush));
    if (pen && devicePenWidth() > 1) {
        QPen wide(mode.color, devicePenWidth());
        wide.setJoinStyle(Qt::RoundJoin);
        setPainterPen(wide);
    } else {
        setPainterPen(pen ? thinQtPen(mode.color, m_pen.Style()) : QPen(Qt::NoPen));
    }
    // Qt's outline of an aliased figure lies on the pixels from the
    // rectangle's left edge to its right edge inclusive.
    m_painter->drawRoundedRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1), rx, ry);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    const TRect box{left, top, right, bottom};
    if (deviceEmpty(box) || !painter())
        return;
    syncObjects();
    const bool pen = penDraws();
    const QtPaint mode = qtPaintOf(m_pen.Mode(), rgbOf(m_pen.Color()));
    if (!mode.draws)
        return;
    const QRect r = toDevice(box);
    setComposition(mode.mode);
    m_painter->setBrushOrigin(toQPoint(m_brushOrigin));
    m_painter->setBrush(brushFills() ? qbrush() : QBrush(Qt::NoBrush));
    setPainterPen(
        pen ? (devicePenWidth() > 1 ? QPen(mode.color, devicePenWidth()) : thinQtPen(mode.color, m_pen.Style()))
            : QPen(Qt::NoPen));
    // The width and height are cut by one for the same reason as in RoundRect: Qt's aliased
    // outline covers both edges inclusively.
    m_painter->drawEllipse(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
}

// Fewer than two points draws nothing. The fill uses the odd-even rule with no pen, and the
// outline is drawn after it in a separate step.
void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.size() < 2 || !painter())
        return;
    syncObjects();
    const QtPaint mode = qtPaintOf(m_pen.Mode(), rgbOf(m_pen.Color()));
    if (!mode.draws)
        return;
    QPolygon poly;
    poly.reserve(qsizetype(points.size()));
    for (const TPoint &p : points)
        poly.append(toDevice(p.X, p.Y));
    if (brushFills()) {
        setComposition(mode.mode);
        setPainterPen(QPen(Qt::NoPen));
        m_painter->setBrushOrigin(toQPoint(m_brushOrigin));
        m_painter->setBrush(qbrush());
        m_painter->drawPolygon(poly, Qt::OddEvenFill);
    }
    if (!penDraws())
        return;
    if (devicePenWidth() > 1) {
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        wideOutline(path);
        return;
    }
    // The closed outline: every edge leaves out its end, which the next one
    // starts on.
    m_styleStep = 0;
    for (qsizetype i = 0; i < poly.size(); ++i) {
        const QPoint a = poly[i];
        // The modulo closes the figure, with the last point joined back to the first.
        const QPoint b = poly[(i + 1) % poly.size()];
        penLine(a.x(), a.y(), b.x(), b.y(), false);
    }
}

// ---- Pixels ----------------------------------------------------------------

TColor TCanvas::Pixel(int x, int y) const
{
    // Reads only from image devices. A point outside the image or the clip gives CLR_INVALID, and
    // alpha is dropped.
    const QPoint p = toDevice(x, y);
    if (!m_image || !m_image->rect().contains(p) || (m_clip && !m_clip->contains(p)))
        return CLR_INVALID;
    const QRgb rgb = m_image->pixel(p);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    // Writes the colour opaque, whatever the pen mode, and ignores an unset colour.
    if (!isColorSet(color) || !painter())
        return;
    const QPoint p = toDevice(x, y);
    if (const PixelAccess px = pixelAccess(m_image, m_clip)) {
        if (px.bounds.contains(p))
            px.at(p.x(), p.y()) = 0xFF000000u | rgbOf(color);
        return;
    }
    setComposition(QPainter::CompositionMode_SourceOver);
    m_painter->fillRect(QRect(p, QSize(1, 1)), QColor::fromRgb(0xFF000000u | rgbOf(color)));
}

// Each frame pixel is listed once: the top and bottom rows, then the sides between them. Drawing
// the same rectangle again with the same colours and brush origin gives each pixel the same XOR
// again, which restores it.
void TCanvas::xorPattern(const QRect &r)
{
    // Both colours of the 50 % pattern, by the parity of the pixel
    // relative to the brush origin.
    const PenPaint zero{rgbOf(m_textColor), TPenMode::pmXor};
    const PenPaint one{rgbOf(m_bkColor), TPenMode::pmXor};
    std::vector<QPoint> frame;
    for (int x = r.left(); x <= r.right(); ++x) {
        frame.emplace_back(x, r.top());
        if (r.bottom() > r.top())
            frame.emplace_back(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        frame.emplace_back(r.left(), y);
        if (r.right() > r.left())
            frame.emplace_back(r.right(), y);
    }
    // The pixel's parity against the brush origin picks its colour. With the origin at (0,0),
    // (3,4) has parity 1 and takes the background colour.
    const auto bitAt = [&](const QPoint &p) { return ((p.x() - m_brushOrigin.X) + (p.y() - m_brushOrigin.Y)) & 1; };
    if (const PixelAccess px = pixelAccess(m_image, m_clip)) {
        for (const QPoint &p : frame) {
            if (!px.bounds.contains(p))
                continue;
            const PenPaint &paint = bitAt(p) ? one : zero;
            std::uint32_t &d = px.at(p.x(), p.y());
            d = applyMode(paint.mode, d, paint.rgb);
        }
        return;
    }
    std::vector<QPoint> zeros, ones;
    for (const QPoint &p : frame)
        (bitAt(p) ? ones : zeros).push_back(p);
    flushPoints(zeros, zero);
    flushPoints(ones, one);
}

void TCanvas::DrawFocusRect(const TRect &rect)
{
    if (deviceEmpty(rect) || !painter())
        return;
    syncObjects();
    xorPattern(toDevice(rect));
}

// Works only where the image allows direct access. With surface true it fills the connected area
// of the given colour; otherwise it fills until it meets that colour. The clip is tested pixel by
// pixel against the region, so clips of several rectangles work here.
void TCanvas::FloodFill(int x, int y, TColor color, bool surface)
{
    if (!brushFills() || !painter())
        return;
    // No clip is passed, so access is not refused for a clip of several rectangles, and bounds is
    // the whole image.
    const PixelAccess px = pixelAccess(m_image, std::nullopt);
    if (!px)
        return;
    const QPoint start = toDevice(x, y);
    const auto inside = [&](int cx, int cy) {
        return px.bounds.contains(cx, cy) && (!m_clip || m_clip->contains(QPoint(cx, cy)));
    };
    if (!inside(start.x(), start.y()))
        return;
    const std::uint32_t key = rgbOf(color);
    const auto fillable = [&](int cx, int cy) {
        const bool same = (px.at(cx, cy) & 0xFFFFFFu) == key;
        return surface ? same : !same;
    };
    const int w = px.bounds.width();
    // One flag per image pixel marks pixels already taken, so that no span is pushed or filled
    // twice.
    std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(px.bounds.height()), 0);
    const auto mark = [&](int cx, int cy) -> std::uint8_t & {
        return seen[std::size_t(cy - px.bounds.top()) * std::size_t(w) + std::size_t(cx - px.bounds.left())];
    };
    const std::uint32_t fill = 0xFF000000u | rgbOf(m_brush.Color());
    std::vector<QPoint> stack{start};
    std::vector<QPoint> pixels;
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!inside(p.x(), p.y()) || mark(p.x(), p.y()) || !fillable(p.x(), p.y()))
            continue;
        // Scan-line fill: the row is extended left and right as far as it stays fillable, then
        // every pixel on it pushes its neighbours above and below.
        int left = p.x();
        while (inside(left - 1, p.y()) && !mark(left - 1, p.y()) && fillable(left - 1, p.y()))
            --left;
        int right = p.x();
        while (inside(right + 1, p.y()) && !mark(right + 1, p.y()) && fillable(right + 1, p.y()))
            ++right;
        for (int cx = left; cx <= right; ++cx) {
            mark(cx, p.y()) = 1;
            pixels.emplace_back(cx, p.y());
            stack.emplace_back(cx, p.y() - 1);
            stack.emplace_back(cx, p.y() + 1);
        }
    }
    // Painted after the walk, so that the walk sees the old colours only.
    for (const QPoint &p : pixels)
        px.at(p.x(), p.y()) = fill;
}

// ---- Text --------------------------------------------------------------------

const QFontMetrics &TCanvas::metrics() { return fontSlot().metrics; }

// The slot's cached advance in pixels, converted to logical units.
int TCanvas::TextWidth(const QString &text) { return toLogicalWidth(fontSlot().advance(text)); }
// The font's pixel height. The text itself plays no part.
int TCanvas::TextHeight(const QString &) { return toLogicalHeight(fontSlot().pixelHeight); }
TSize TCanvas::TextExtent(const QString &text) { return {TextWidth(text), TextHeight(text)}; }

// The leading is added only on request, and a negative leading counts as zero.
int TCanvas::lineHeight(bool externalLeading)
{
    const FontSlot &slot = fontSlot();
    return toLogicalHeight(slot.pixelHeight + (externalLeading ? std::max(0, slot.leading) : 0));
}

TTextMetric TCanvas::TextMetrics()
{
    const QFontMetrics &fm = metrics();
    TTextMetric m;
    m.tmAscent = toLogicalHeight(fm.ascent());
    m.tmDescent = toLogicalHeight(fm.descent());
    m.tmHeight = toLogicalHeight(fm.height());
    // Internal leading is taken as the line height above the font's pixel size, and never below
    // zero.
    m.tmInternalLeading = toLogicalHeight(std::max(0, fm.height() - drawFont().pixelSize()));
    m.tmExternalLeading = toLogicalHeight(std::max(0, fm.leading()));
    m.tmAveCharWidth = toLogicalWidth(fm.averageCharWidth());
    m.tmMaxCharWidth = toLogicalWidth(fm.maxWidth());
    return m;
}

// (x, y) is the top of the text, so the baseline is the ascent below it. The width is measured
// first, and the pen moves to the end of the text even when nothing is drawn.
void TCanvas::TextOut(int x, int y, const QString &text)
{
    syncObjects();
    const int width = TextWidth(text);
    if (painter() && !text.isEmpty()) {
        const QFontMetrics &fm = metrics();
        const QPoint at = toDevice(x, y);
        // Orientation counts tenths of a degree counterclockwise, and whole turns count as
        // unrotated. For example, 900 becomes rotate(-90), since Qt turns clockwise.
        const bool rotated = m_font.Orientation() % 3600 != 0;
        if (rotated) {
            // The painter draws untransformed otherwise.
            m_painter->translate(at);
            m_painter->rotate(-m_font.Orientation() / 10.0);
        }
        const QPoint origin = rotated ? QPoint(0, 0) : at;
        setComposition(QPainter::CompositionMode_SourceOver);
        // The background box is measured in device pixels from the top-left. It is painted when
        // the background is opaque or ETO_OPAQUE is in the text flags.
        if ((m_bkMode == OPAQUE || (m_textFlags & ETO_OPAQUE)) && isColorSet(m_bkColor))
            m_painter->fillRect(QRect(origin, QSize(fm.horizontalAdvance(text), fm.height())),
                                QColor::fromRgb(0xFF000000u | rgbOf(m_bkColor)));
        if (isColorSet(m_textColor)) {
            setPainterFont();
            setTextPen(QColor::fromRgb(0xFF000000u | rgbOf(m_textColor)));
            m_painter->drawText(QPoint(origin.x(), origin.y() + fm.ascent()), text);
        }
        if (rotated)
            m_painter->resetTransform();
    }
    MoveTo(x + width, y);
}

// Fills the rectangle with the brush, then draws transparent text clipped to it. The clip,
// background mode and pen position are put back afterwards.
void TCanvas::TextRect(const TRect &rect, int x, int y, const QString &text)
{
    if (deviceEmpty(rect) || !painter())
        return;
    if (brushFills()) {
        setComposition(QPainter::CompositionMode_SourceOver);
        fillDeviceRect(toDevice(rect));
    }
    const std::optional<QRegion> keep = m_clip;
    const int mode = m_bkMode;
    IntersectClipRect(rect);
    m_bkMode = TRANSPARENT;
    const TPoint pen = m_penPos;
    TextOut(x, y, text);
    m_penPos = pen;
    m_bkMode = mode;
    SelectClipRgn(keep);
}

void TCanvas::TextRect(TRect &rect, const QString &text, TTextFormat format) { DrawText(text, rect, format.flags); }

// In MM_LOMETRIC the rectangle is mapped to pixels and laid out there with the origin at zero and
// m_devicePass set, so that toLogicalWidth/Height leave pixel measures alone. DT_CALCRECT converts
// back only the right and bottom, and the returned height is converted to logical units.
int TCanvas::DrawText(const QString &text, TRect &rect, unsigned format, QString *shown)
{
    if (m_mapMode == MM_TEXT)
        return drawTextDevice(text, rect, format, shown);
    // Laid out and drawn in device pixels with the mapped font, the
    // measured rectangle converted back.
    const TPoint a = LPtoDP(rect.TopLeft());
    const TPoint b = LPtoDP(rect.BottomRight());
    TRect deviceRect = NormalizeRect({a.X, a.Y, b.X, b.Y});
    const TPoint origin = m_origin;
    m_origin = {};
    m_devicePass = true;
    const int height = drawTextDevice(text, deviceRect, format, shown);
    m_devicePass = false;
    m_origin = origin;
    if (format & DT_CALCRECT) {
        const TPoint bottomRight = DPtoLP({deviceRect.Right, deviceRect.Bottom});
        rect.Right = bottomRight.X;
        rect.Bottom = bottomRight.Y;
    }
    return toLogicalHeight(height);
}

// Lays the text out with layoutText, then draws it line by line. DT_CALCRECT only updates the
// rectangle's right and bottom. Without a painter the layout's height is still returned.
int TCanvas::drawTextDevice(const QString &text, TRect &rect, unsigned format, QString *shown)
{
    syncObjects();
    const FontSlot &slot = fontSlot();
    const QFontMetrics &fm = slot.metrics;
    const bool opaque = m_bkMode == OPAQUE && isColorSet(m_bkColor);
    TextFontInfo info;
    // fm refers to the front slot. lineHeight calls fontSlot again, but nothing has changed, so it
    // takes the fast path and fm stays valid.
    info.measure = [&fm](QStringView piece) { return fm.horizontalAdvance(piece.toString()); };
    info.lineHeight = lineHeight(format & DT_EXTERNALLEADING);
    // Only tab stops use it, and reading it costs a look into the font file.
    if (format & DT_EXPANDTABS)
        info.averageCharWidth = fm.averageCharWidth();
    // Left-aligned text drawn on a clear background needs no line's width:
    // measuring would lay it out once more than drawing does.
    info.lineWidths = opaque || shown;
    const TextLayout layout = layoutText(text, rect, format, info);
    // With DT_MODIFYSTRING the shown lines are joined with newlines into *shown.
    if (shown && (format & DT_MODIFYSTRING)) {
        QStringList lines;
        for (const TextLine &line : layout.lines)
            lines.append(line.text);
        *shown = lines.join(u'\n');
    }
    if (format & DT_CALCRECT) {
        rect.Right = layout.bounds.Right;
        rect.Bottom = layout.bounds.Bottom;
        return layout.resultHeight;
    }
    if (!painter())
        return layout.resultHeight;
    const bool clipped = !(format & DT_NOCLIP);
    if (clipped)
        clipTextTo(rect);
    setComposition(QPainter::CompositionMode_SourceOver);
    const QColor ink = QColor::fromRgb(0xFF000000u | rgbOf(m_textColor));
    setPainterFont();
    setTextPen(ink);
    // Right-to-left only changes the painter's layout direction for these runs, and it is reset
    // before returning.
    if (format & DT_RTLREADING)
        m_painter->setLayoutDirection(Qt::RightToLeft);
    for (const TextLine &line : layout.lines) {
        const QPoint at = toDevice(line.x, line.y);
        if (opaque)
            m_painter->fillRect(QRect(at, QSize(line.width, info.lineHeight)),
                                QColor::fromRgb(0xFF000000u | rgbOf(m_bkColor)));
        if (!isColorSet(m_textColor))
            continue;
        for (const TextRun &run : line.runs)
            m_painter->drawText(QPoint(at.x() + run.x, at.y() + slot.ascent), run.text);
        // Underlines are drawn as one-pixel rows just below the baseline, in the text colour.
        for (const TextUnderline &u : line.underlines)
            m_painter->fillRect(QRect(at.x() + u.x, at.y() + slot.ascent + 1, u.width, 1), ink);
    }
    if (format & DT_RTLREADING)
        m_painter->setLayoutDirection(Qt::LeftToRight);
    // Gives the painter back the canvas clip in place of the text's own clip.
    if (clipped)
        applyClip();
    return layout.resultHeight;
}

// The painter's clip for one text: the canvas's clip within the text's
// rectangle. Without a clip region a clip rectangle does, which is cheaper.
void TCanvas::clipTextTo(const TRect &rect)
{
    // Only the painter's clip changes and m_clip stays as it is. Callers restore it with applyClip
    // after drawing.
    if (m_clip)
        m_painter->setClipRegion(*m_clip & QRegion(toDevice(rect)));
    else
        m_painter->setClipRect(toDevice(rect));
}

// ---- Shaped lines ------------------------------------------------------------

namespace {

// The formats a shaped line is drawn with from its glyphs: an aligned line
// from the rectangle's top, clipped or not, its ampersands shown.
constexpr unsigned shapedFormats = DT_CENTER | DT_RIGHT | DT_NOPREFIX | DT_NOCLIP;

} // namespace

// Shaped with the current draw font, and drawn with those glyphs as long as that font stays
// current.
TShapedText TCanvas::ShapeText(const QString &text) { return TShapedText(text, drawFont()); }

int TCanvas::TextWidth(const TShapedText &shaped)
{
    // The width cached in the shaped text is valid only in pixel mode with the same font;
    // otherwise the text is measured again.
    if (m_mapMode != MM_TEXT || shaped.font() != drawFont())
        return TextWidth(shaped.text());
    return shaped.width();
}

int TCanvas::DrawText(const TShapedText &shaped, TRect &rect, unsigned format)
{
    const QString &text = shaped.text();
    // Draws from the glyphs only in pixel mode, for plain text, with flags limited to
    // shapedFormats, no '&' prefix to process, and the same font. Every other case is laid out
    // again through DrawText.
    if (m_mapMode != MM_TEXT || !shaped.plain() || (format & ~shapedFormats)
        || (!(format & DT_NOPREFIX) && text.contains(QLatin1Char('&'))) || shaped.font() != drawFont())
        return DrawText(text, rect, format);
    syncObjects();
    const FontSlot &slot = fontSlot();
    const int height = slot.pixelHeight;
    const int width = shaped.width();
    int x = rect.Left;
    // DT_RIGHT takes precedence over DT_CENTER. Centring splits the spare width: a rectangle at 10
    // of width 100 with text 40 wide starts at 40.
    if (format & DT_RIGHT)
        x = rect.Right - width;
    else if (format & DT_CENTER)
        x = rect.Left + (std::max(0, rect.Width()) - width) / 2;
    // The returned height is the font's pixel height, whether or not anything is drawn.
    if (!painter())
        return height;
    const bool clipped = !(format & DT_NOCLIP);
    if (clipped)
        clipTextTo(rect);
    setComposition(QPainter::CompositionMode_SourceOver);
    const QPoint at = toDevice(x, rect.Top);
    if (m_bkMode == OPAQUE && isColorSet(m_bkColor))
        m_painter->fillRect(QRect(at, QSize(width, height)), QColor::fromRgb(0xFF000000u | rgbOf(m_bkColor)));
    if (isColorSet(m_textColor)) {
        // No setPainterFont is needed, because the glyph runs carry their own font.
        setTextPen(QColor::fromRgb(0xFF000000u | rgbOf(m_textColor)));
        const QPointF baseline(at.x(), at.y() + slot.ascent);
        for (const QGlyphRun &run : shaped.glyphs())
            m_painter->drawGlyphRun(baseline, run);
    }
    if (clipped)
        applyClip();
    return height;
}

// ---- Copying pixels ----------------------------------------------------------

namespace {

// Any operation not listed, SRCCOPY among them, copies the source. The alpha bits are dropped and
// the result is made opaque.
std::uint32_t ropPixel(TRasterOp rop, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t out = s;
    switch (rop) {
    case SRCPAINT:
        out = s | d;
        break;
    case SRCAND:
        out = s & d;
        break;
    case SRCINVERT:
        out = s ^ d;
        break;
    case SRCERASE:
        out = s & ~d;
        break;
    case NOTSRCCOPY:
        out = ~s;
        break;
    case NOTSRCERASE:
        out = ~(s | d);
        break;
    case MERGEPAINT:
        out = ~s | d;
        break;
    case DSTINVERT:
        out = ~d;
        break;
    case BLACKNESS:
        out = 0;
        break;
    case WHITENESS:
        out = 0xFFFFFF;
        break;
    default:
        break;
    }
    return 0xFF000000u | (out & 0xFFFFFFu);
}

// The painter-side counterpart of ropPixel. Unlisted operations replace the target with the
// source.
QPainter::CompositionMode qtRop(TRasterOp rop)
{
    switch (rop) {
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE:
        return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY:
        return QPainter::RasterOp_NotSource;
    case NOTSRCERASE:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT:
        return QPainter::RasterOp_NotSourceOrDestination;
    case DSTINVERT:
        return QPainter::RasterOp_NotDestination;
    case BLACKNESS:
        return QPainter::RasterOp_ClearDestination;
    case WHITENESS:
        return QPainter::RasterOp_SetDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

} // namespace

void TCanvas::rasterBlit(const QRect &dest, const QImage &source, TRasterOp rop)
{
    // SRCCOPY replaces the pixels, alpha included, and afterwards the composition goes back to
    // SourceOver, which the other calls expect.
    if (rop == SRCCOPY) {
        setComposition(QPainter::CompositionMode_Source);
        m_painter->drawImage(dest.topLeft(), source);
        setComposition(QPainter::CompositionMode_SourceOver);
        return;
    }
    if (const PixelAccess px = pixelAccess(m_image, m_clip)) {
        // Converted so that each source row is one 32-bit word per pixel. The source must cover
        // dest's size, and callers build it at exactly that size.
        const QImage src = source.format() == QImage::Format_ARGB32_Premultiplied
                               ? source
                               : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Only the part of dest inside the writable bounds is touched. Source pixels are indexed
        // relative to dest's top-left corner.
        const QRect area = dest & px.bounds;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto *s = reinterpret_cast<const std::uint32_t *>(src.constScanLine(y - dest.top()));
            for (int x = area.left(); x <= area.right(); ++x) {
                std::uint32_t &d = px.at(x, y);
                d = ropPixel(rop, s[x - dest.left()], d);
            }
        }
        return;
    }
    setComposition(qtRop(rop));
    m_painter->drawImage(dest.topLeft(), source);
    setComposition(QPainter::CompositionMode_SourceOver);
}

void TCanvas::BitBlt(int x, int y, int width, int height, const TCanvas &source, int sx, int sy, TRasterOp rop)
{
    // Copies the same size in source and target, so no scaling happens.
    StretchBlt(Bounds(x, y, width, height), source, Bounds(sx, sy, width, height), rop);
}

void TCanvas::StretchBlt(const TRect &dest, const TCanvas &source, const TRect &src, TRasterOp rop)
{
    if (deviceEmpty(dest) || !painter())
        return;
    // For operations that do not read the source, a black image of the target's size is built,
    // only so that rasterBlit has something to draw through the operation.
    const bool needsSource = rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
    QImage piece;
    if (needsSource) {
        // Nothing happens when the source canvas is not an image, the image is null, or the mapped
        // source area is empty.
        if (source.toDevice(src).isEmpty() || !source.m_image || source.m_image->isNull())
            return;
        const QRect from = source.toDevice(src);
        // A copy, also when source and target are the same image.
        piece = source.m_image->copy(from);
        const QSize size = toDevice(dest).size();
        // Scaled by nearest neighbour when the sizes differ, so 10x10 into 20x20 doubles each
        // pixel.
        if (from.size() != size)
            piece = piece.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        piece = QImage(toDevice(dest).size(), QImage::Format_ARGB32_Premultiplied);
        piece.fill(Qt::black);
    }
    rasterBlit(toDevice(dest), piece, rop);
}

void TCanvas::DrawImage(int x, int y, const QImage &image)
{
    if (image.isNull() || !painter())
        return;
    // Unlike SRCCOPY, the image's alpha blends over the target.
    setComposition(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(toDevice(x, y), image);
}

void TCanvas::StretchImage(const TRect &dest, const QImage &image)
{
    if (image.isNull() || deviceEmpty(dest) || !painter())
        return;
    setComposition(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(toDevice(dest), image);
}

// SRCCOPY is stretched by the painter. Other operations scale the image smoothly to the target's
// size first, then combine it through rasterBlit.
void TCanvas::StretchDIBits(const TRect &dest, const QImage &image, TRasterOp rop)
{
    const QRect target = toDevice(dest);
    if (image.isNull() || target.isEmpty() || !painter())
        return;
    if (rop == SRCCOPY) {
        setComposition(QPainter::CompositionMode_Source);
        m_painter->drawImage(target, image);
        setComposition(QPainter::CompositionMode_SourceOver);
        return;
    }
    rasterBlit(target,
               image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied),
               rop);
}

} // namespace platform
