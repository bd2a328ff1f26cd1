#pragma once
// Windows finds a file or folder whatever the letter case of its name, and
// the Windows program relies on it where it reads a path out of a text
// written for it upper-cased (a picture's address in a cell). This file
// system keeps the case, so such a path is matched against the names on
// disk.
#include <QString>

namespace platform {

// The path of the existing file or folder whose names match those of path
// ignoring case, the exact names first; path itself when nothing, or more
// than one entry of a folder, matches.
QString pathIgnoringCase(const QString &path);

} // namespace platform
