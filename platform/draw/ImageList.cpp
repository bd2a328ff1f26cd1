/*
 * Keeps an image list: pictures of one fixed size, stored as premultiplied ARGB QImages, plus
 * overlay slots that name pictures by index. Every change to the pictures, size or overlays goes
 * through changed, which calls OnChange on each registered TChangeLink. A link follows at most one
 * list, and registering it elsewhere moves it. Drawing renders a copy of a picture with the mask,
 * grey, blend and background effects in that order, then draws any overlay the style bits choose
 * on top.
 */
#include "platform/draw/ImageList.h"

#include "platform/draw/ColorMath.h"

#include <QPainter>

namespace platform {
namespace {

QRgb opaque(TColor color)
{
    const TColor c = ColorToRGB(color);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Every opaque pixel through f; transparent pixels stay.
template <class F>
QImage mapPixels(QImage image, F &&f)
{
    // Works on the copy passed by value and reads pixels as 32-bit words, as in the ARGB32 format
    // the list stores. Pixels with any transparency are left alone.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) == 255)
                line[x] = f(line[x]);
    }
    return image;
}

} // namespace

TChangeLink::~TChangeLink()
{
    // A link that still follows a list leaves it, so the list keeps no pointer to a destroyed
    // link.
    if (m_sender)
        m_sender->UnRegisterChanges(*this);
}

void TChangeLink::Follow(TImageList *list)
{
    // Null stops following; a list moves the link there.
    if (list)
        list->RegisterChanges(*this);
    else if (m_sender)
        m_sender->UnRegisterChanges(*this);
}

TImageList::~TImageList()
{
    // Each link forgets the list before it hears of its end, so that a
    // listener may drop its own link from OnFree.
    const std::vector<TChangeLink *> links = std::move(m_links.items);
    // The links are moved out first, so the list is empty and no link points back at it before any
    // OnFree runs.
    m_links.items.clear();
    for (TChangeLink *link : links)
        link->m_sender = nullptr;
    for (TChangeLink *link : links)
        if (link->OnFree)
            link->OnFree();
}

void TImageList::RegisterChanges(TChangeLink &link)
{
    // Registering twice with the same list adds no second entry.
    if (link.m_sender == this)
        return;
    if (link.m_sender)
        link.m_sender->UnRegisterChanges(link);
    link.m_sender = this;
    m_links.items.push_back(&link);
}

void TImageList::UnRegisterChanges(TChangeLink &link)
{
    if (link.m_sender != this)
        return;
    link.m_sender = nullptr;
    std::erase(m_links.items, &link);
}

void TImageList::changed()
{
    // A listener may unregister while it is told.
    const std::vector<TChangeLink *> links = m_links.items;
    for (TChangeLink *link : links)
        if (link->m_sender == this && link->OnChange)
            link->OnChange();
}

void TImageList::SetSize(int width, int height)
{
    // The current size keeps the pictures. Any other size discards all of them and their overlays.
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    Clear();
}

int TImageList::Add(const TBitmap &image, const TBitmap *mask)
{
    // Nothing is added without a picture or before the list has a positive size.
    if (image.Empty() || m_width <= 0 || m_height <= 0)
        return -1;
    const int first = Count();
    // A strip is cut into as many whole pieces as fit, at least one. At width 16, an 80-pixel
    // strip gives five pieces, and a 40-pixel one gives two and loses its last 8 columns.
    const int pieces = std::max(1, image.Width() / m_width);
    // Each piece is cut out of the strip, not painted: a picture once
    // painted on keeps its paint engine (tens of kilobytes) for as long as
    // it lives, and the lists keep their pictures for the program's life.
    // Past the strip's edges the cut is transparent.
    const QImage strip = image.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < pieces; ++i) {
        QImage piece = strip.copy(i * m_width, 0, m_width, m_height);
        // Where the mask pixel's colour bits are all white, whatever its alpha, the piece's pixel
        // becomes fully transparent. The mask is read only inside its own bounds.
        if (mask && !mask->Empty()) {
            for (int y = 0; y < m_height && y < mask->Height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(piece.scanLine(y));
                for (int x = 0; x < m_width && i * m_width + x < mask->Width(); ++x)
                    if ((mask->image().pixel(i * m_width + x, y) & 0xFFFFFFu) == 0xFFFFFFu)
                        line[x] = 0;
            }
        }
        m_images.push_back(piece);
    }
    // One notification for the whole strip; the result is the index of its first piece.
    changed();
    return first;
}

int TImageList::AddMasked(const TBitmap &image, TColor maskColor)
{
    if (image.Empty())
        return -1;
    // The keyed picture then goes through Add without a mask.
    TBitmap keyed(keyedOut(image.image(), maskColor));
    return Add(keyed);
}

int TImageList::Add(const QPixmap &picture)
{
    // A null picture adds a fully transparent blank. A picture of another size is stretched to the
    // list's size without keeping its aspect ratio.
    QImage image = picture.isNull() ? QImage(m_width, m_height, QImage::Format_ARGB32_Premultiplied)
                                    : picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        image.fill(Qt::transparent);
    else if (image.size() != QSize(m_width, m_height))
        image = image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.push_back(image);
    changed();
    return Count() - 1;
}

void TImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_images.erase(m_images.begin() + index);
    // Overlays keep naming the same pictures: one that named the deleted picture becomes -1
    // (none), and those above it move down by one.
    for (int &o : m_overlays) {
        if (o == index)
            o = -1;
        else if (o > index)
            --o;
    }
    changed();
}

void TImageList::Clear()
{
    m_images.clear();
    m_overlays.fill(-1);
    changed();
}

QImage TImageList::imageAt(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_images[std::size_t(index)];
}

QPixmap TImageList::GetBitmap(int index) const
{
    const QImage image = imageAt(index);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

bool TImageList::GetBitmap(int index, TBitmap &bitmap) const
{
    const QImage image = imageAt(index);
    if (image.isNull())
        return false;
    // The picture is flattened onto the background colour, or black when none is set, so the
    // bitmap has no transparency.
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(isColorSet(m_bkColor) ? opaque(m_bkColor) : qRgb(0, 0, 0));
    QPainter(&out).drawImage(0, 0, image);
    bitmap.Assign(out);
    return true;
}

bool TImageList::Overlay(int imageIndex, int overlay)
{
    // Overlay slots count from 0 here, while the style bits of DrawEx count from 1, so slot 0 is
    // drawn by INDEXTOOVERLAYMASK(1).
    if (overlay < 0 || overlay >= int(m_overlays.size()) || imageIndex < 0 || imageIndex >= Count())
        return false;
    m_overlays[std::size_t(overlay)] = imageIndex;
    changed();
    return true;
}

QImage TImageList::rendered(int index, unsigned style, bool enabled) const
{
    // There is no range check here; DrawEx checks the index before each call.
    QImage image = m_images[std::size_t(index)];
    // A mask style overrides every other effect: black for fully opaque pixels, white for all
    // others.
    if (style & ILD_MASK) {
        QImage mask(image.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                mask.setPixel(x, y, qAlpha(image.pixel(x, y)) == 255 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        return mask;
    }
    if (!enabled) {
        image = mapPixels(image, [](QRgb p) {
            // The weights sum to 256, so the shift gives a weighted average: pure red gives 255 *
            // 77 >> 8 = 76.
            const int grey = (qRed(p) * 77 + qGreen(p) * 151 + qBlue(p) * 28) >> 8;
            return qRgb(grey, grey, grey);
        });
    }
    if (style & (ILD_BLEND50 | ILD_BLEND25)) {
        // ILD_BLEND50 wins when both blend bits are set. The picture moves 128 or 64 parts in 255
        // of the way to the blend colour, or to the highlight colour when none is set.
        const TColor with = isColorSet(m_blendColor) ? m_blendColor : clHighlight;
        const int alpha = (style & ILD_BLEND50) ? 128 : 64;
        image = mapPixels(image,
                          [&](QRgb p) { return opaque(BlendColors(RGB(qRed(p), qGreen(p), qBlue(p)), with, alpha)); });
    }
    // Without ILD_TRANSPARENT and with a background colour set, the picture is laid over a solid
    // fill. With no background colour it keeps its transparency.
    if (!(style & ILD_TRANSPARENT) && isColorSet(m_bkColor)) {
        QImage filled(image.size(), QImage::Format_ARGB32_Premultiplied);
        filled.fill(opaque(m_bkColor));
        QPainter(&filled).drawImage(0, 0, image);
        image = filled;
    }
    return image;
}

void TImageList::DrawEx(TCanvas &canvas, int x, int y, int index, unsigned style, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    canvas.DrawImage(x, y, rendered(index, style, enabled));
    // Overlay number 0 means none. A number past the slots is ignored, as is a slot holding -1 or
    // an index past the end.
    const unsigned overlay = (style & ILD_OVERLAYMASK) >> 8;
    if (overlay >= 1 && overlay <= m_overlays.size()) {
        const int shown = m_overlays[overlay - 1];
        if (shown >= 0 && shown < Count())
            canvas.DrawImage(x, y, rendered(shown, ILD_TRANSPARENT, enabled));
    }
}

void TImageList::Draw(TCanvas &canvas, int x, int y, int index, bool enabled) const
{
    unsigned style = ILD_NORMAL;
    switch (m_drawingStyle) {
    case TDrawingStyle::dsFocus:
        style = ILD_BLEND25;
        break;
    case TDrawingStyle::dsSelected:
        style = ILD_BLEND50;
        break;
    case TDrawingStyle::dsTransparent:
        style = ILD_TRANSPARENT;
        break;
    case TDrawingStyle::dsNormal:
        break;
    }
    // itMask adds the mask bit, which in rendered overrides whatever style was chosen above.
    if (m_imageType == TImageType::itMask)
        style |= ILD_MASK;
    DrawEx(canvas, x, y, index, style, enabled);
}

} // namespace platform
