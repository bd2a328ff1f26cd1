/*
 * Evaluates column and row functions over a run of cell indices. Each cell's text is read through
 * the typed reader with the run's format settings. Sum, minimum and maximum skip cells whose
 * Counts test fails. The average divides by the whole run. Standard deviation and distinct
 * counting read every cell in the run.
 */
#include "controls/grid/model/core/ColumnFunctions.h"

#include "controls/grid/model/core/TypedText.h"

#include "controls/grid/model/core/GridError.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace controls {

namespace {

bool counts(const TCalcCells &cells, int i) { return !cells.Counts || cells.Counts(i); }

// A cell's number as the typed reader gives it: a word reads as 0, as an
// empty cell does; a text the reader cannot take (such as "1.2.3") holds
// none.
std::optional<double> numberOf(const TCalcCells &cells, int i) { return cellTextToFloat(cells.Text(i), cells.Format); }

double numberOrRaise(const TCalcCells &cells, int i)
{
    const std::optional<double> v = numberOf(cells, i);
    if (!v)
        throw ZOraZaziRarar(QStringLiteral("Cell does not contain a float value"));
    return *v;
}

template <class Better>
double extreme(const TCalcCells &cells, Better better)
{
    if (cells.To < cells.From)
        return 0;
    // The first cell seeds the result even when its Counts test fails, and it raises when it holds
    // no number. Later cells without a number are skipped.
    double result = numberOrRaise(cells, cells.From);
    for (int i = cells.From + 1; i <= cells.To; ++i) {
        if (!counts(cells, i))
            continue;
        const std::optional<double> v = numberOf(cells, i);
        if (v && better(*v, result))
            result = *v;
    }
    return result;
}

} // namespace

double cellsSum(const TCalcCells &cells)
{
    double sum = 0;
    for (int i = cells.From; i <= cells.To; ++i)
        if (counts(cells, i))
            sum += numberOf(cells, i).value_or(0);
    return sum;
}

double cellsAvg(const TCalcCells &cells)
{
    if (cells.To < cells.From)
        return 0;
    // For cells 2, 4, an empty cell and one that does not count, the sum is 6 and the average is 6
    // / 4 = 1.5.
    return cellsSum(cells) / (static_cast<double>(cells.To) - cells.From + 1);
}

double cellsMin(const TCalcCells &cells)
{
    return extreme(cells, [](double v, double best) { return v < best; });
}

double cellsMax(const TCalcCells &cells)
{
    return extreme(cells, [](double v, double best) { return v > best; });
}

double cellsStdDev(const TCalcCells &cells)
{
    // The mean is taken with Counts cleared, so it covers the same cells as the deviation, which
    // ignores Counts.
    TCalcCells all = cells;
    all.Counts = nullptr;
    return cellsStdDev(cells, cellsAvg(all));
}

double cellsStdDev(const TCalcCells &cells, double mean)
{
    if (cells.To < cells.From)
        return 0;
    double squares = 0;
    for (int i = cells.From; i <= cells.To; ++i) {
        const double d = numberOrRaise(cells, i) - mean;
        squares += d * d;
    }
    return std::sqrt(squares / (static_cast<double>(cells.To) - cells.From + 1));
}

int cellsDistinct(const TCalcCells &cells)
{
    QSet<QString> seen;
    for (int i = cells.From; i <= cells.To; ++i)
        seen.insert(cells.Text(i).toUpper());
    return static_cast<int>(seen.size());
}

bool calcUsesRealRows(int toRow, int rowCount, bool footerRowShown)
{
    // With 10 rows and a footer row shown, toRow 9 already means real rows. Without the footer it
    // takes toRow 10.
    return footerRowShown ? toRow >= rowCount - 1 : toRow >= rowCount;
}

} // namespace controls
