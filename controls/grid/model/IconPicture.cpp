/*
 * Gives an icon cell its picture: the icon rendered as an image at the size iconPictureSize picks.
 */
#include "controls/grid/model/IconPicture.h"

#include <QIcon>
#include <QList>
#include <QPixmap>

namespace controls {

QSize iconPictureSize(const QIcon &icon)
{
    if (icon.isNull())
        return {0, 0};
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QSize(32, 32) : sizes.last();
}

QImage iconPicture(const QIcon &icon) { return icon.pixmap(iconPictureSize(icon)).toImage(); }

} // namespace controls
