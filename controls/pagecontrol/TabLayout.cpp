/*
 * Places a tab control's tabs as rectangles along one edge. layoutTabs takes each tab's length,
 * makes them all equal when a fixed length is given, and splits them into rows with splitRows.
 * When there are several rows it stretches each one to fill the strip and moves the selected tab's
 * row deepest. It then turns each row into rectangles for the chosen edge. tabAt hit-tests the
 * rectangles that result.
 */
#include "controls/pagecontrol/TabLayout.h"

#include <algorithm>
#include <numeric>

namespace controls {
namespace {

// Gap between the control's edge and the tabs, left at both ends of the strip and before the first
// row.
constexpr int Edge = 2;

using Row = std::vector<int>; // tab indexes

// Greedy fill: a tab starts a new row only when wrapping, when the current row already holds a
// tab, and when the tab would run past room. A tab longer than room still gets a row of its own,
// and without wrap every tab lands in one row.
std::vector<Row> splitRows(const std::vector<int> &lengths, int room, bool wrap)
{
    std::vector<Row> rows(1);
    int used = 0;
    for (int i = 0; i < static_cast<int>(lengths.size()); ++i) {
        const int length = lengths[static_cast<std::size_t>(i)];
        if (wrap && !rows.back().empty() && used + length > room) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += length;
    }
    return rows;
}

} // namespace

std::vector<QRect> layoutTabs(const TabLayoutInput &in)
{
    const int count = static_cast<int>(in.lengths.size());
    std::vector<QRect> rects(static_cast<std::size_t>(count));
    if (count == 0)
        return rects;
    const bool side = isSideTab(in.position);
    // Room is the strip's length less one Edge at each end, so a width of 200 gives 196.
    const int room = (side ? in.control.height() : in.control.width()) - 2 * Edge;
    const bool wrap = in.multiLine || side;
    std::vector<int> lengths = in.lengths;
    if (in.fixedLength > 0)
        std::fill(lengths.begin(), lengths.end(), in.fixedLength);
    std::vector<Row> rows = splitRows(lengths, room, wrap);

    // A row's spare room is shared out, and the remainder goes one pixel each to the row's last
    // tabs. With room 100 and lengths 30, 30, 30, extra is 10: each tab gets 3, and 10 % 3 = 1
    // pixel more goes to the third, giving 33, 33, 34. An overfull row stays as it is.
    if (rows.size() > 1 && !in.raggedRight) {
        for (const Row &row : rows) {
            const int used = std::accumulate(
                row.begin(), row.end(), 0, [&](int sum, int i) { return sum + lengths[static_cast<std::size_t>(i)]; });
            const int extra = room - used;
            if (extra <= 0)
                continue;
            const int n = static_cast<int>(row.size());
            for (int k = 0; k < n; ++k)
                lengths[static_cast<std::size_t>(row[static_cast<std::size_t>(k)])] +=
                    extra / n + (k >= n - extra % n ? 1 : 0);
        }
    }

    // The selected tab's row moves next to the sheet; the others keep their
    // turn behind it.
    if (in.selected >= 0 && rows.size() > 1) {
        const auto holds = [&](const Row &row) { return std::find(row.begin(), row.end(), in.selected) != row.end(); };
        // Rotating to the row after the selected one makes the selected row the last. Later rows
        // lie deeper, so it ends up next to the sheet: rows 0, 1, 2 with the selection in row 0
        // become 1, 2, 0.
        const auto selectedRow = std::find_if(rows.begin(), rows.end(), holds);
        if (selectedRow != rows.end())
            std::rotate(rows.begin(), selectedRow + 1, rows.end());
    }

    const int depth = in.thickness;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int along = Edge;
        // Row r lies r thicknesses in from the edge; for bottom and right tabs that distance is
        // measured from the control's far side.
        const int across = Edge + static_cast<int>(r) * depth;
        for (const int i : rows[r]) {
            const int length = lengths[static_cast<std::size_t>(i)];
            QRect rect;
            switch (in.position) {
            case TTabPosition::tpTop:
                rect = QRect(along, across, length, depth);
                break;
            case TTabPosition::tpBottom:
                rect = QRect(along, in.control.height() - across - depth, length, depth);
                break;
            case TTabPosition::tpLeft:
                rect = QRect(across, along, depth, length);
                break;
            case TTabPosition::tpRight:
                rect = QRect(in.control.width() - across - depth, along, depth, length);
                break;
            }
            // Rectangles stay indexed by tab, whatever order the rows were placed in.
            rects[static_cast<std::size_t>(i)] = rect;
            along += length;
        }
    }
    return rects;
}

// Returns the first rectangle, in tab order, that contains the point.
int tabAt(const std::vector<QRect> &tabs, QPoint point)
{
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].contains(point))
            return static_cast<int>(i);
    return -1;
}

} // namespace controls
