#pragma once
// A string grid painted offscreen, with helpers that read back what a cell
// shows: its colours, the box around its dark pixels, the difference of two
// paintings.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "platform/ui/QtColor.h"
#include "support/EnglishFormat.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace viewtest {

using platform::TColor;
using platform::TRect;

// The text a test puts in cell (col, row).
inline QString label(int col, int row) { return QStringLiteral("%1:%2").arg(col).arg(row); }

inline TColor at(const QImage &image, int x, int y) { return platform::fromQColor(QColor(image.pixel(x, y))); }

inline bool dark(TColor c) { return platform::GetRValue(c) + platform::GetGValue(c) + platform::GetBValue(c) < 200; }

// The box around the pixels of the rectangle that pass the test; empty when
// none. Only the part of the rectangle inside the image is looked at.
template <class Pred>
QRect boxOf(const QImage &image, const TRect &r, Pred pred)
{
    QRect box;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
            if (pred(at(image, x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline QRect darkBox(const QImage &image, const TRect &r) { return boxOf(image, r, dark); }

inline QRect differenceBox(const QImage &a, const QImage &b, const TRect &r)
{
    QRect box;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

struct ViewTest : testing::Test {
    // The cells' texts are English numbers ("2.4") and dates; the locale
    // comes before the grid, which goes first.
    const testsupport::EnglishLocale english;
    controls::TExStringGrid grid;
    void SetUp() override
    {
        grid.setScrollBars(controls::ssNone);
        grid.resize(400, 250);
    }
    TRect cell(int col, int row) const { return grid.CellRect(col, row); }
    QImage paint() { return grid.paintToImage(); }
};

} // namespace viewtest
