// The settings of filtering, column functions and content sizing: each setter
// stores the value and does what a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSortFilter.h"

namespace controls {

// Reads the same field of sortFilter() that setFilterNormalCellsOnly writes.
bool TExStringGrid::FilterNormalCellsOnly() const { return sortFilter().filterNormalCellsOnly; }

// The value is stored as given; no repaint or refilter starts here.
void TExStringGrid::setFilterNormalCellsOnly(bool Value) { sortFilter().filterNormalCellsOnly = Value; }

bool TExStringGrid::FooterRowShown() const { return sortFilter().footerRowShown; }

void TExStringGrid::setFooterRowShown(bool Value) { sortFilter().footerRowShown = Value; }

// Start, offset and direction of the auto numbering are three separate fields, each read and
// written on its own.
int TExStringGrid::AutoNumberStart() const { return sortFilter().autoNumberStart; }

void TExStringGrid::setAutoNumberStart(int Value) { sortFilter().autoNumberStart = Value; }

int TExStringGrid::AutoNumberOffset() const { return sortFilter().autoNumberOffset; }

void TExStringGrid::setAutoNumberOffset(int Value) { sortFilter().autoNumberOffset = Value; }

TSortDirection TExStringGrid::AutoNumberDirection() const { return sortFilter().autoNumberDirection; }

void TExStringGrid::setAutoNumberDirection(TSortDirection Value) { sortFilter().autoNumberDirection = Value; }

// MinColWidth and MaxColWidth are stored independently: nothing here checks that the minimum is at
// or below the maximum.
int TExStringGrid::MinColWidth() const { return sortFilter().minColWidth; }

void TExStringGrid::setMinColWidth(int Value) { sortFilter().minColWidth = Value; }

int TExStringGrid::MaxColWidth() const { return sortFilter().maxColWidth; }

void TExStringGrid::setMaxColWidth(int Value) { sortFilter().maxColWidth = Value; }

// Returns the value as setSizeGrowOnly stored it.
bool TExStringGrid::SizeGrowOnly() const { return sortFilter().sizeGrowOnly; }

void TExStringGrid::setSizeGrowOnly(bool Value) { sortFilter().sizeGrowOnly = Value; }

} // namespace controls
