#pragma once
// Grids and loads the CSV benchmarks share: an empty one-cell grid that reads
// comma-separated text, and a timed load of bytes into a fresh one.
#include "ManualTimes.h"

#include "controls/grid/model/ExGrid.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

namespace bench {

inline std::unique_ptr<controls::TExStringGrid> emptyCsvGrid()
{
    auto grid = std::make_unique<controls::TExStringGrid>();
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setColCount(1);
    grid->setRowCount(1);
    grid->setDelimiter(u',');
    return grid;
}

struct TimedCsvLoad {
    std::unique_ptr<controls::TExStringGrid> grid;
    double seconds = 0;
    double cpuSeconds = 0;
};

// Loads the bytes into a fresh grid; only the load itself is timed.
inline TimedCsvLoad loadCsvTimed(const QByteArray &bytes)
{
    TimedCsvLoad out{emptyCsvGrid()};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const Stopwatch watch;
    out.grid->LoadFromCSVStream(buffer);
    out.seconds = watch.seconds();
    out.cpuSeconds = watch.cpuSeconds();
    return out;
}

} // namespace bench
