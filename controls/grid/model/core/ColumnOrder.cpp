/*
 * Keeps a list mapping each display position to a column index. reset sets the identity, and move
 * rotates one entry to a new position. insertCols and removeCols renumber the entries so they stay
 * a permutation. restoringMoves lists the moves that bring a permutation back to the identity.
 */
#include "controls/grid/model/core/ColumnOrder.h"

#include <algorithm>

namespace controls {

void TColumnOrder::reset(int count)
{
    m_entries.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i] = static_cast<int>(i);
}

int TColumnOrder::at(int position) const
{
    // Positions outside the order give -1.
    return position >= 0 && position < count() ? m_entries[static_cast<std::size_t>(position)] : -1;
}

int TColumnOrder::positionOf(int column) const
{
    const auto it = std::find(m_entries.begin(), m_entries.end(), column);
    return it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
}

void TColumnOrder::move(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    const auto first = m_entries.begin();
    // Moving right shifts the passed entries left: [0,1,2,3] with move(0,2) gives [1,2,0,3].
    // Moving left does the reverse: move(3,1) gives [0,3,1,2].
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void TColumnOrder::insertCols(int at, int n)
{
    // An order that was never reset stays empty here.
    if (m_entries.empty() || n <= 0)
        return;
    at = std::clamp(at, 0, count());
    // Entries at or above at shift up by n, and the new indices fill positions at onward: [2,0,1]
    // with insertCols(1,1) gives [3,1,0,2].
    for (int &e : m_entries)
        if (e >= at)
            e += n;
    std::vector<int> fresh(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        fresh[static_cast<std::size_t>(i)] = at + i;
    m_entries.insert(m_entries.begin() + at, fresh.begin(), fresh.end());
}

void TColumnOrder::removeCols(int at, int n)
{
    if (at < 0 || at >= count() || n <= 0)
        return;
    n = std::min(n, count() - at);
    // Each remaining entry drops by the number of removed indices below it: [3,1,0,2] with
    // removeCols(1,1) gives [2,0,1].
    std::vector<int> gone(m_entries.begin() + at, m_entries.begin() + at + n);
    m_entries.erase(m_entries.begin() + at, m_entries.begin() + at + n);
    std::sort(gone.begin(), gone.end());
    for (int &e : m_entries)
        e -= static_cast<int>(std::lower_bound(gone.begin(), gone.end(), e) - gone.begin());
}

bool TColumnOrder::isPermutation() const
{
    std::vector<bool> seen(m_entries.size(), false);
    for (const int e : m_entries) {
        // Every entry must lie in range and appear exactly once.
        if (e < 0 || e >= count() || seen[static_cast<std::size_t>(e)])
            return false;
        seen[static_cast<std::size_t>(e)] = true;
    }
    return true;
}

std::optional<std::vector<std::pair<int, int>>> TColumnOrder::restoringMoves() const
{
    if (!isPermutation())
        return std::nullopt;
    TColumnOrder order = *this;
    std::vector<std::pair<int, int>> moves;
    // Passes over the positions until one moves nothing: a column whose
    // remembered position lies left of where it stands goes there. Each
    // move is one the column-moved handler reports, in this order.
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < order.count(); ++i) {
            const int entry = order.at(i);
            // For [1,2,0], position 2 holds 0, so the move (2,0) gives [0,1,2] and the next pass
            // ends the loop.
            if (entry < i) {
                moves.emplace_back(i, entry);
                order.move(i, entry);
                moved = true;
            }
        }
    }
    return moves;
}

} // namespace controls
