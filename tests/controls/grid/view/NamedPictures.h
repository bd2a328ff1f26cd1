#pragma once
// A named picture of a solid colour in a picture container, as mini-HTML's
// <IMG src="name"> finds it.
#include "controls/base/html/PictureContainer.h"

#include <QBuffer>
#include <QImage>

namespace viewtest {

// False when the picture did not load.
inline bool addNamedPicture(controls::TPictureContainer &pictures, const QString &name, QSize size, QRgb color)
{
    controls::TPictureItem &item = pictures.Items().Add();
    item.Name = name;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    item.Picture().LoadFromStream(&buffer);
    return !item.Picture().Empty();
}

} // namespace viewtest
