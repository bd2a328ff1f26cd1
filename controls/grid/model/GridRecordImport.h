#pragma once
// The database import over any source of records: the field names into the
// last fixed row, the records below it, the grid grown record by record
// when the source does not know their number.
namespace controls {

class TExStringGrid;
class TRecordSource;

void loadRecordsIntoGrid(TExStringGrid &grid, TRecordSource &source);

} // namespace controls
