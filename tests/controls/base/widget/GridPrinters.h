/*
 * Stream printers for grid coordinates, grid rectangles, platform rectangles and points. Each one
 * sits in its type's own namespace, so argument-dependent lookup lets gtest print these values in
 * its failure messages.
 */
#pragma once
// How the tests print cells and cell rectangles.
#include "controls/base/TextSearch.h"
#include "controls/base/widget/CellGrid.h"
#include "platform/draw/Geometry.h"

#include <ostream>

namespace controls {
inline std::ostream &operator<<(std::ostream &out, const TGridCoord &c)
{
    return out << "(" << c.X << ", " << c.Y << ")";
}
inline std::ostream &operator<<(std::ostream &out, const TGridRect &r)
{
    return out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
} // namespace controls

namespace platform {
// A TRect prints with an opening square bracket and a closing parenthesis, which tells it apart
// from a TGridRect in the output.
inline std::ostream &operator<<(std::ostream &out, const TRect &r)
{
    return out << "[" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline std::ostream &operator<<(std::ostream &out, const TPoint &p) { return out << "(" << p.X << ", " << p.Y << ")"; }
} // namespace platform
