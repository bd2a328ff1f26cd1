// Access databases read through mdbtools in place of ADO: the query's field
// names and records land as the program's record set loop placed them.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridRecordImport.h"
#include "controls/grid/model/core/office/RecordSource.h"
#include "platform/Automation.h"

#include <limits>

namespace controls {

void TExStringGrid::LoadFromMDBSQL(const QString &Filename, const QString &SQL)
{
    QString error;
    const std::unique_ptr<TRecordSource> source = openAccessQuery(Filename, SQL, error);
    if (!source)
        throw platform::EOleSysError(error);
    loadRecordsIntoGrid(*this, *source);
}

void TExStringGrid::LoadFromMDBTable(const QString &Filename, const QString &Table)
{
    LoadFromMDBSQL(Filename, QStringLiteral("SELECT * FROM ") + Table);
}

void loadRecordsIntoGrid(TExStringGrid &grid, TRecordSource &source)
{
    const QStringList names = source.fieldNames();
    const int fixedCols = grid.FixedCols();
    const int fixedRows = grid.FixedRows();
    grid.setColCount(int(names.size()) + fixedCols);
    if (fixedRows > 0)
        for (int i = 0; i < names.size(); ++i)
            grid.setCells(fixedCols + i, fixedRows - 1, names[i]);
    const qint64 count = source.recordCount();
    if (count > 0)
        grid.setRowCount(int(std::min<qint64>(fixedRows + count, std::numeric_limits<int>::max())));
    int r = fixedRows;
    QStringList values;
    while (source.next(values)) {
        // A result of unknown length grows the grid by each record it holds.
        if (r >= grid.RowCount())
            grid.setRowCount(r + 1);
        for (int i = 0; i < names.size(); ++i)
            grid.DoLoadCell(fixedCols + i, r, i < values.size() ? values[i] : QString());
        ++r;
    }
}

} // namespace controls
