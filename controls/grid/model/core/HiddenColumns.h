#pragma once
// The columns a grid hides: which real columns are hidden, the width each
// real column had when it was hidden (or was given while hidden), and the
// mapping between real and display columns. Sized to every column the grid
// has, with no upper bound; widths are ints.
#include "controls/base/IndexKinds.h"
#include "controls/grid/model/core/HiddenIndex.h"

#include <vector>

namespace controls {

class THiddenColumns {
public:
    // All columns, hidden ones included; new columns start shown with width 0.
    int allCount() const { return static_cast<int>(m_widths.size()); }
    void setAllCount(int count);
    int hiddenCount() const { return m_index.count(); }
    bool isHidden(TRealCol real) const { return m_index.isHidden(real.v); }

    TDisplCol displOf(TRealCol real) const { return TDisplCol(m_index.displOf(real.v)); }
    TRealCol realOf(TDisplCol displ) const { return TRealCol(m_index.realOf(displ.v)); }

    // False for a column outside or hidden already; keeps its width.
    bool hide(TRealCol real, int width);
    // False for a column that is not hidden.
    bool show(TRealCol real);

    // The width kept for a column; 0 outside.
    int savedWidth(TRealCol real) const;
    void setSavedWidth(TRealCol real, int width);

    // Columns inserted or removed at real index at, or one moved: the flags
    // and widths go along.
    void insertCols(TRealCol at, int count);
    void removeCols(TRealCol at, int count);
    void moveCol(TRealCol from, TRealCol to);

    const THiddenIndex &index() const { return m_index; }

private:
    bool inside(TRealCol real) const { return real.v >= 0 && real.v < allCount(); }

    THiddenIndex m_index;
    std::vector<int> m_widths;
};

} // namespace controls
