#pragma once
// The entries an image picker takes from a folder: a path with a wildcard
// ("pictures/*.png"), matched without regard to case, in name order.
#include <QString>
#include <QStringList>

namespace controls {

// The paths of every entry the pattern names: files, and directories with
// "." and ".." among them, which the picker adds as empty items. An empty or
// unreadable folder gives none.
QStringList folderImageFiles(const QString &pattern);

} // namespace controls
