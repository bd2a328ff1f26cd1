#pragma once
// The picture an icon cell shows: the icon's last size (32 x 32 for one
// that names none, such as a drawn one; none for an empty icon). Cells
// place and draw it, and streams keep it, at that size.
#include <QImage>
#include <QSize>

class QIcon;

namespace controls {

QSize iconPictureSize(const QIcon &icon);
QImage iconPicture(const QIcon &icon);

} // namespace controls
