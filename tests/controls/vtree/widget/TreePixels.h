#pragma once
// A tree's pictures read back as colours: one pixel, the painted client
// area, the paint options a test switches, and the colours a tree paints
// with unless told otherwise.
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "platform/Color.h"
#include "platform/draw/Canvas.h"

#include <QImage>
#include <QPixmap>

namespace vtreetest {

inline platform::TColor pixel(const QImage &image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return platform::TColor(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// The painted client area, read pixel by pixel as colours.
struct Painted {
    explicit Painted(vtree::TBaseLazyTreeWidget &tree) : image(tree.paintToImage()), canvas(&image) {}
    platform::TColor at(int x, int y) const { return canvas.Pixel(x, y); }
    QImage image;
    platform::TCanvas canvas;
};

inline void setPaint(vtree::TBaseLazyTreeWidget &tree, vtree::TLTPaintOptions add, vtree::TLTPaintOptions remove = {})
{
    tree.TreeOptions().SetPaintOptions((tree.TreeOptions().PaintOptions() + add) - remove);
}

// A 16 by 16 picture of one colour.
inline QPixmap solidPixmap(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return pixmap;
}

inline const platform::TColor window = platform::ColorToRGB(platform::clWindow);
inline const platform::TColor lines = platform::ColorToRGB(platform::clBtnShadow);

} // namespace vtreetest
