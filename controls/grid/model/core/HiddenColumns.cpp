/*
 * Keeps a grid's hidden columns as a THiddenIndex for the flags and mappings, plus a parallel
 * vector of saved widths with one entry per real column. Every structural change updates both
 * together, so their positions stay aligned.
 */
#include "controls/grid/model/core/HiddenColumns.h"

#include <algorithm>

namespace controls {

void THiddenColumns::setAllCount(int count)
{
    count = std::max(count, 0);
    // Shrinking drops the hidden flags of removed columns first; growing needs no index change,
    // since new columns start shown.
    if (count < allCount())
        m_index.removeLines(count, allCount() - count);
    m_widths.resize(static_cast<std::size_t>(count), 0);
}

bool THiddenColumns::hide(TRealCol real, int width)
{
    if (!inside(real) || !m_index.hide(real.v))
        return false;
    m_widths[static_cast<std::size_t>(real.v)] = width;
    return true;
}

bool THiddenColumns::show(TRealCol real) { return inside(real) && m_index.show(real.v); }

int THiddenColumns::savedWidth(TRealCol real) const
{
    return inside(real) ? m_widths[static_cast<std::size_t>(real.v)] : 0;
}

void THiddenColumns::setSavedWidth(TRealCol real, int width)
{
    if (inside(real))
        m_widths[static_cast<std::size_t>(real.v)] = width;
}

void THiddenColumns::insertCols(TRealCol atCol, int count)
{
    const int at = std::clamp(atCol.v, 0, allCount());
    if (count <= 0)
        return;
    m_index.insertLines(at, count);
    m_widths.insert(m_widths.begin() + at, static_cast<std::size_t>(count), 0);
}

void THiddenColumns::removeCols(TRealCol atCol, int count)
{
    const int at = atCol.v;
    if (at < 0 || at >= allCount() || count <= 0)
        return;
    // The count is clipped to the columns from at to the end.
    count = std::min(count, allCount() - at);
    m_index.removeLines(at, count);
    m_widths.erase(m_widths.begin() + at, m_widths.begin() + at + count);
}

void THiddenColumns::moveCol(TRealCol fromCol, TRealCol toCol)
{
    if (!inside(fromCol) || !inside(toCol) || fromCol == toCol)
        return;
    const int from = fromCol.v;
    const int to = toCol.v;
    m_index.moveLine(from, to);
    const auto first = m_widths.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

} // namespace controls
