// The string grid's own sort and filter beside the usual ways of doing the
// same, on a grid of a million data rows of five cells (a header row above).
//
// Sort: ours is TExStringGrid::SortByColumn (QSort) on the grid, by a text
// column (plain case-sensitive order, that column only) and by a number
// column (the automatic format, read as numbers). The peer holds the same
// rows in a std::vector of five QStrings, makes the same keys (the texts;
// the numbers read by the same rule), std::stable_sorts the row indexes
// with the same comparison, and moves the rows into that order. Between
// rounds the grid goes back to its first order through QUnSort, untimed.
// Each side leaves the order its last sort made (column 2, the rows' first
// places, top to bottom), and a side whose order differs stops with an
// error.
// pair: Grid_SortTexts/iterations:3/manual_time vs Std_SortTexts/iterations:3/manual_time goal <= 1.5
// pair: Grid_SortNumbers/iterations:3/manual_time vs Std_SortNumbers/iterations:3/manual_time
//
// Filter: ours applies a filter that leaves half of the rows (setFilterActive:
// ApplyFilter, which hides the failing rows through HideRowList) and lifts it
// again (UnHideRowList). The peer is QSortFilterProxyModel over a table
// model of the same rows, testing the same condition by the same matcher,
// invalidated on and off, each side asked for its middle row after each
// step (which makes the proxy map its rows). Each side leaves the rows its
// last filter let through (their first places, top to bottom), taken while
// the filter is on, and the rows shown once that filter was lifted; a side
// that shows other rows in either stops with an error. The goal
// holds at 20,000 rows, a workbook's. Both sides run the same instructions
// there (callgrind: 487 and 482 million for the three rounds), the matcher's
// nearly all of them; ours moves the hidden rows' cells out of the grid and
// back, as hiding a row does, where the peer only maps indexes over a model
// it leaves as it is, and reads each cell through the grid's rows: the
// memory it reads and writes makes it slower, not more work, and the goal
// allows twice the peer's time. At a million rows the hidden rows' list
// (half a million items, 36 MB) is above what the C library keeps in its
// heap between uses: the first filter takes fresh pages for it (the later
// ones refill the storage the lifted filter left with the grid), which
// the peer, moving nothing, does not: a scaling check, by CPU time (a round of
// 20,000 rows is a few milliseconds, whose real time a busy machine
// stretches), ours at a million within two fifths above fifty times ours
// at 20,000 (the peer grows fifty times in the same runs).
// pair: Grid_FilterHalf/20000/iterations:3/manual_time vs Proxy_FilterHalf/20000/iterations:3/manual_time goal <= 2
// pair: Grid_FilterHalf/1000000/iterations:3/manual_time vs Proxy_FilterHalf/1000000/iterations:3/manual_time goal <= 1.2
// pair: Grid_FilterHalf/1000000/iterations:3/manual_time vs Grid_FilterHalf/20000/iterations:3/manual_time cpu-goal <= 70
// pair: Proxy_FilterHalf/1000000/iterations:3/manual_time vs Proxy_FilterHalf/20000/iterations:3/manual_time
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/core/FilterMatch.h"
#include "controls/grid/model/core/SortCompare.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QSortFilterProxyModel>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace controls;
using Row = std::array<QString, 5>;

int rowCount() { return bench::sized(1000000, 2000); }
// A grid of a workbook users exchange, filtered.
const int kFilterRowsUsersMeet = bench::sized(20000, 500);

// Column 0 numbers, column 1 words, column 2 the row number, the rest
// filler; the same every call for the same number of rows.
const std::vector<Row> &table(int count = rowCount())
{
    static std::map<int, std::vector<Row>> tables;
    std::vector<Row> &rows = tables[count];
    if (rows.empty()) {
        std::vector<Row> &v = rows;
        v.resize(static_cast<std::size_t>(count));
        std::mt19937 rng(42);
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i][0] = QString::number(static_cast<double>(rng() % 10000000) / 100.0, 'f', 2);
            QString word(8, u'a');
            for (QChar &c : word)
                c = QChar(u'a' + static_cast<char16_t>(rng() % 26));
            v[i][1] = word;
            v[i][2] = QString::number(static_cast<int>(i));
            v[i][3] = QStringLiteral("x");
            v[i][4] = QString();
        }
    }
    return rows;
}

// The rows in a grid, under one header row; kept for every benchmark, one
// grid for each number of rows.
std::map<int, std::unique_ptr<TExStringGrid>> &gridSlots()
{
    static std::map<int, std::unique_ptr<TExStringGrid>> grids;
    return grids;
}

TExStringGrid &grid(int count = rowCount())
{
    std::unique_ptr<TExStringGrid> &g = gridSlots()[count];
    if (!g) {
        g = std::make_unique<TExStringGrid>();
        const std::vector<Row> &rows = table(count);
        g->setFixedCols(0);
        g->setFixedRows(1);
        g->setColCount(5);
        g->setRowCount(static_cast<int>(rows.size()) + 1);
        for (int c = 0; c < 5; ++c)
            g->setCells(c, 0, QStringLiteral("head %1").arg(c));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c)
                g->setCells(c, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
    }
    return *g;
}

// The rows' first places, in the order the side holds them.
template <typename PlaceOf>
QByteArray orderDigest(std::size_t rows, PlaceOf placeOf)
{
    bench::Digest digest;
    digest.addNumber(qint64(rows));
    for (std::size_t i = 0; i < rows; ++i)
        digest.add(placeOf(i));
    return digest.result();
}

// Sorts the grid by the column, timed; then back to the first order.
void sortGrid(benchmark::State &state, int col, bool autoFormat, const char *name)
{
    TExStringGrid &g = grid();
    g.changeSortSettings([&](TSortSettings &s) {
        s.AutoFormat = autoFormat;
        s.Full = false;
        s.IgnoreCase = false;
        s.Direction = sdAscending;
    });
    bench::EveryRound same(state, "sort by column " + std::to_string(col), "the grid");
    for (auto _ : state) {
        const bench::Stopwatch watch;
        g.SortByColumn(col);
        bench::record(state, name, watch);
        const bool sorted = same(orderDigest(table().size(), [&](std::size_t i) { return g.Cells(2, int(i) + 1); }));
        g.QUnSort();
        if (!sorted)
            break;
    }
}

// The peer: keys once per row, std::stable_sort of the indexes, the rows
// moved into that order.
template <class Key, class MakeKey, class Less>
void sortPlain(benchmark::State &state, int col, MakeKey makeKey, Less less, const char *name)
{
    bench::EveryRound same(state, "sort by column " + std::to_string(col), "std::stable_sort");
    for (auto _ : state) {
        std::vector<Row> rows = table();
        const bench::Stopwatch watch;
        const std::size_t n = rows.size();
        std::vector<Key> keys;
        keys.reserve(n);
        for (const Row &r : rows)
            keys.push_back(makeKey(r[static_cast<std::size_t>(col)]));
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return less(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
        });
        std::vector<Row> sorted;
        sorted.reserve(n);
        for (const int i : order)
            sorted.push_back(std::move(rows[static_cast<std::size_t>(i)]));
        bench::record(state, name, watch);
        if (!same(orderDigest(sorted.size(), [&](std::size_t i) { return sorted[i][2]; })))
            break;
    }
}

void Grid_SortTexts(benchmark::State &state) { sortGrid(state, 1, false, "sort_text_grid"); }
BENCHMARK(Grid_SortTexts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));

void Std_SortTexts(benchmark::State &state)
{
    sortPlain<QString>(
        state, 1, [](const QString &t) { return t; },
        [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; },
        "sort_text_std");
}
BENCHMARK(Std_SortTexts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));

void Grid_SortNumbers(benchmark::State &state) { sortGrid(state, 0, true, "sort_num_grid"); }
BENCHMARK(Grid_SortNumbers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));

void Std_SortNumbers(benchmark::State &state)
{
    TSortKeyRule rule;
    rule.Style = ssNumeric;
    using Key = std::pair<bool, double>; // a number, its value
    sortPlain<Key>(
        state, 0,
        [&](const QString &t) {
            const std::optional<double> v = sortNumberOf(t, rule);
            return Key{v.has_value(), v.value_or(0)};
        },
        [](const Key &a, const Key &b) { return a.first != b.first ? !a.first : a.second < b.second; }, "sort_num_std");
}
BENCHMARK(Std_SortNumbers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));

// Half of the rows fail: column 2 holds the row number.
TFilterData halfCondition(int count)
{
    TFilterData item;
    item.Column = 2;
    item.Condition = QStringLiteral("<") + QString::number(count / 2);
    item.Data = fcNormal;
    item.Operation = foNONE;
    return item;
}

void Grid_FilterHalf(benchmark::State &state)
{
    const int count = int(state.range(0));
    TExStringGrid &g = grid(count);
    g.Filter().clear();
    g.Filter().push_back(halfCondition(count));
    const auto shown = [&] {
        return orderDigest(std::size_t(g.RowCount() - 1), [&](std::size_t i) { return g.Cells(2, int(i) + 1); });
    };
    bench::EveryRound passed(state, "filter half of " + std::to_string(count), "the grid");
    bench::EveryRound lifted(state, "lift the filter of " + std::to_string(count), "the grid");
    for (auto _ : state) {
        const bench::Stopwatch on;
        g.setFilterActive(true);
        benchmark::DoNotOptimize(g.RealRowIndex(g.RowCount() / 2));
        const double seconds = on.seconds(), cpu = on.cpuSeconds();
        const bool filtered = passed(shown());
        const bench::Stopwatch off;
        g.setFilterActive(false);
        benchmark::DoNotOptimize(g.RealRowIndex(g.RowCount() / 2));
        bench::record(state, "filter_grid_" + std::to_string(count), seconds + off.seconds(), cpu + off.cpuSeconds());
        if (!filtered || !lifted(shown()))
            break;
    }
    g.Filter().clear();
}
BENCHMARK(Grid_FilterHalf)
    ->Arg(kFilterRowsUsersMeet)
    ->Arg(rowCount())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));

class TableModel : public QAbstractTableModel {
public:
    explicit TableModel(int count) : m_rows(table(count)) {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return m_rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    }

private:
    const std::vector<Row> &m_rows;
};

class ConditionProxy : public QSortFilterProxyModel {
public:
    explicit ConditionProxy(int count) : m_item(halfCondition(count)) {}
    void setActive(bool active)
    {
        m_active = active;
        invalidate();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (!m_active)
            return true;
        const QString text = sourceModel()->index(row, m_item.Column, parent).data().toString();
        return matchFilterItem(m_item, text);
    }

private:
    TFilterData m_item;
    bool m_active = false;
};

void Proxy_FilterHalf(benchmark::State &state)
{
    const int count = int(state.range(0));
    TableModel model(count);
    ConditionProxy proxy(count);
    proxy.setSourceModel(&model);
    benchmark::DoNotOptimize(proxy.rowCount());
    const auto shown = [&] {
        return orderDigest(std::size_t(proxy.rowCount()),
                           [&](std::size_t i) { return proxy.index(int(i), 2).data().toString(); });
    };
    bench::EveryRound passed(state, "filter half of " + std::to_string(count), "QSortFilterProxyModel");
    bench::EveryRound lifted(state, "lift the filter of " + std::to_string(count), "QSortFilterProxyModel");
    for (auto _ : state) {
        const bench::Stopwatch on;
        proxy.setActive(true);
        benchmark::DoNotOptimize(proxy.mapToSource(proxy.index(proxy.rowCount() / 2, 0)).row());
        const double seconds = on.seconds(), cpu = on.cpuSeconds();
        const bool filtered = passed(shown());
        // The proxy maps its rows again when first asked after the filter
        // goes: that is part of lifting it.
        const bench::Stopwatch off;
        proxy.setActive(false);
        benchmark::DoNotOptimize(proxy.mapToSource(proxy.index(proxy.rowCount() / 2, 0)).row());
        bench::record(state, "filter_proxy_" + std::to_string(count), seconds + off.seconds(), cpu + off.cpuSeconds());
        if (!filtered || !lifted(shown()))
            break;
    }
}
BENCHMARK(Proxy_FilterHalf)
    ->Arg(kFilterRowsUsersMeet)
    ->Arg(rowCount())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));

} // namespace

int main(int argc, char **argv)
{
    const int result = bench::runBenchmarks<QApplication>(argc, argv, [] { gridSlots().clear(); });
    bench::printMeanRatio("sort 1M rows by text", "sort_text_grid", "sort_text_std", "std::stable_sort");
    bench::printMeanRatio("sort 1M rows by numbers", "sort_num_grid", "sort_num_std", "std::stable_sort");
    for (const int count : {kFilterRowsUsersMeet, rowCount()}) {
        const std::string what = "filter half of " + std::to_string(count) + " rows and back";
        bench::printMeanRatio(what.c_str(), ("filter_grid_" + std::to_string(count)).c_str(),
                              ("filter_proxy_" + std::to_string(count)).c_str(), "QSortFilterProxyModel");
    }
    return result;
}
