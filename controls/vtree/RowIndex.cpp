#include "controls/vtree/RowIndex.h"

#include <algorithm>

namespace vtree {

void TRowIndex::start(std::size_t rows)
{
    invalidate();
    m_entries.clear();
    // A tree that grows row by row is built again at each row: the index
    // grows by half again when it must, not to each new size.
    if (m_entries.capacity() < rows)
        m_entries.reserve(std::max(rows, m_entries.capacity() + m_entries.capacity() / 2));
}

const TRowIndex::Entry *TRowIndex::entryForPosition(std::uint32_t Position) const
{
    const std::size_t count = m_entries.size();
    if (count == 0 || m_entries.front().Top > Position)
        return nullptr;
    const auto above = [&](std::size_t i) { return m_entries[i].Top > Position; };
    // The entries' tops grow with their places: where the rows are alike
    // in height, the position's share of the last top names its entry, and
    // the search then spans only as far as that guess was off. A search of
    // the whole index would meet a cache miss at most of its steps.
    // The answer lies in [low, high): the entry at low starts at or above
    // the position.
    std::size_t low = 0, high = count;
    if (const std::uint32_t last = m_entries.back().Top; last > 0) {
        const std::size_t guess = std::min<std::size_t>(count - 1, std::uint64_t(Position) * (count - 1) / last);
        std::size_t step = 1;
        if (!above(guess)) {
            // Rows alike in height: the guess is the row, one look past it.
            if (guess + 1 == count || above(guess + 1))
                return &m_entries[guess];
            low = guess;
            while (low + step < count && !above(low + step)) {
                low += step;
                step *= 2;
            }
            high = std::min(count, low + step);
        } else {
            high = guess;
            while (high >= step && above(high - step)) {
                high -= step;
                step *= 2;
            }
            low = high >= step ? high - step : 0;
        }
    }
    const auto after =
        std::upper_bound(m_entries.begin() + std::ptrdiff_t(low), m_entries.begin() + std::ptrdiff_t(high), Position,
                         [](std::uint32_t p, const Entry &e) { return p < e.Top; });
    return &*(after - 1);
}

const TRowIndex::Entry *TRowIndex::entryForNode(PLazyNode Node,
                                                const std::function<int(PLazyNode, PLazyNode)> &Compare) const
{
    const std::size_t count = m_entries.size();
    if (count == 0)
        return nullptr;
    const auto after = [&](std::size_t i) { return Compare(m_entries[i].Node, Node) > 0; };
    // The rows asked one after another lie close together (those in view,
    // the one under the mouse): the search spreads out from the last answer
    // and then halves what it spanned, a few comparisons of nodes near each
    // other where a search of the whole index makes twenty across it. The
    // first entry after the node lies in [low, high).
    std::size_t low = 0, high = count;
    std::size_t probe = std::min(m_lastFound, count - 1);
    std::size_t step = 1;
    if (!after(probe)) {
        low = probe + 1;
        while (probe + step < count && !after(probe + step)) {
            probe += step;
            low = probe + 1;
            step *= 2;
        }
        high = std::min(count, probe + step + 1);
    } else {
        high = probe;
        while (probe >= step && after(probe - step)) {
            probe -= step;
            high = probe;
            step *= 2;
        }
        low = probe >= step ? probe - step + 1 : 0;
    }
    const auto first =
        std::partition_point(m_entries.begin() + std::ptrdiff_t(low), m_entries.begin() + std::ptrdiff_t(high),
                             [&](const Entry &e) { return Compare(e.Node, Node) <= 0; });
    if (first == m_entries.begin())
        return nullptr;
    m_lastFound = std::size_t(first - m_entries.begin()) - 1;
    return &*(first - 1);
}

} // namespace vtree
