#pragma once
// The kinds of index a grid tells apart, each its own type. A grid keeps
// hidden columns in its store and takes hidden rows out of it, so a column
// or a row is counted two ways: a real index counts the hidden ones, a
// display index does not. The two look alike as numbers, and a number of
// one kind handed where the other is taken reads the wrong cell only once
// something is hidden or moved; as types, such a mix does not compile.
//
// An index is made from an int only by name (TRealCol(3)) and read back
// through v; between kinds it goes only through the grid's conversions
// (RealColIndex, DisplColIndex, RealRowIndex, DisplRowIndex), which alone
// know what is hidden. Stepping along one line keeps the kind.
#include "platform/TypedIndex.h"

namespace controls {

template <class Kind>
using TGridIndex = platform::TTypedIndex<Kind>;

struct TRealColKind;
struct TDisplColKind;
struct TRealRowKind;
struct TDisplRowKind;
// A column of the store: hidden columns counted, as AllColWidths and the
// cells take it.
using TRealCol = TGridIndex<TRealColKind>;
// A column as shown: hidden columns skipped, as ColWidths, painting and the
// current cell take it.
using TDisplCol = TGridIndex<TDisplColKind>;
// A row with the hidden rows counted, as AllCells and the hiding take it.
using TRealRow = TGridIndex<TRealRowKind>;
// A row of the store, as shown: hidden rows taken out, as Cells, RowHeights
// and the current cell take it.
using TDisplRow = TGridIndex<TDisplRowKind>;

} // namespace controls
