#pragma once
// The last few pictures drawn of one part of the editors, each kept with
// all it was drawn from: the editors of a grid's cells come and go one
// after the other, and every new one paints the same parts again.
#include "platform/draw/Canvas.h"
#include "platform/ui/WidgetColors.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstddef>

namespace controls {

// A picture of a part size pixels large at the pixel ratio ratio, on a
// clear ground, drawn by draw in widget's system colours.
template <typename Draw>
QImage drawFace(const QWidget &widget, QSize size, qreal ratio, Draw draw)
{
    const platform::TWidgetColors colors(widget);
    QImage image(size.expandedTo(QSize(1, 1)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    platform::TCanvas canvas(&image);
    draw(canvas);
    return image;
}

// Key: all a picture is drawn from, compared with ==.
template <typename Key, std::size_t Slots = 8>
class TRecentFaces {
public:
    // The picture drawn for key, drawn by draw when none is kept.
    template <typename Draw>
    QImage face(const Key &key, Draw draw)
    {
        for (const Slot &slot : m_slots)
            if (!slot.face.isNull() && slot.key == key)
                return slot.face;
        Slot &slot = m_slots[m_next];
        m_next = (m_next + 1) % Slots;
        slot = {key, draw()};
        return slot.face;
    }

private:
    struct Slot {
        Key key;
        QImage face;
    };
    std::array<Slot, Slots> m_slots;
    std::size_t m_next = 0;
};

} // namespace controls
