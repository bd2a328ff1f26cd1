#pragma once
// Where a printed tree goes: the platform's page printer (printers, PDF
// writers, and the tests' recording pages).
#include "platform/print/PagedDevicePrinter.h"

#include <algorithm>
#include <cmath>

namespace vtree {

using TTreePrinter = platform::TPagePrinter;
using TPagedDevicePrinter = platform::TPagedDevicePrinter;

// Pages printed for Extent pixels with pages of Page pixels: the whole pages
// that fit and one more, so a picture exactly two pages wide takes three,
// the last one white.
constexpr int PagesToCover(int Extent, int Page) { return Page <= 0 ? 0 : Extent / Page + 1; }

// A printer page's side in tree pixels, Scale printer pixels to a tree
// pixel; halves go to the even neighbour, as every rounding of the tree's
// geometry does, and a page is never less than one pixel.
inline int PageInTreePixels(int DeviceExtent, double Scale)
{
    return std::max(int(std::nearbyint(DeviceExtent / Scale)), 1);
}

} // namespace vtree
