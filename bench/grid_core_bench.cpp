// The string grid's hidden-row index beside QSortFilterProxyModel doing the
// same job over a million rows with every other row hidden: a million
// display-to-real and real-to-display conversions (mapToSource and
// mapFromSource), and hiding then showing the half million rows (the
// proxy's filter invalidation). The proxy maps only shown rows, so both
// sides are asked for the shown row at or before each real row asked; both
// leave the sum of the rows they answered, and the rows found after hiding
// and the count after showing again, which must be the same.
// pair: Index_MapRows vs Proxy_MapRows
// pair: Index_HideShow vs Proxy_HideShow
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/PairCheck.h"

#include "controls/grid/model/core/HiddenIndex.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000000;
constexpr int kCalls = 1000000;

// A million rows that cost nothing to ask.
class RowsModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
};

// Hides the odd rows while hiding is on. A change maps every row anew
// (invalidate): the filter's own incremental invalidation removes the half
// million rows range by range and does not end in minutes.
class OddRowsHidden : public QSortFilterProxyModel {
public:
    void setHiding(bool hiding)
    {
        m_hiding = hiding;
        invalidate();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override { return !m_hiding || row % 2 == 0; }

private:
    bool m_hiding = true;
};

const std::vector<int> &oddRows()
{
    static const std::vector<int> rows = [] {
        std::vector<int> v;
        v.reserve(kRows / 2);
        for (int r = 1; r < kRows; r += 2)
            v.push_back(r);
        return v;
    }();
    return rows;
}

// Display rows asked in a scattered order, the same for both sides.
const std::vector<int> &probes(int limit)
{
    static std::map<int, std::vector<int>> cache;
    std::vector<int> &v = cache[limit];
    if (v.empty()) {
        v.reserve(kCalls);
        std::uint32_t x = 12345;
        for (int i = 0; i < kCalls; ++i) {
            x = x * 1664525u + 1013904223u;
            v.push_back(static_cast<int>(x % static_cast<std::uint32_t>(limit)));
        }
    }
    return v;
}

void Index_MapRows(benchmark::State &state)
{
    controls::THiddenIndex index;
    index.hideAll(oddRows());
    const std::vector<int> &displ = probes(kRows / 2);
    const std::vector<int> &real = probes(kRows);
    bench::EveryRound same(state, "map", "the index");
    for (auto _ : state) {
        const bench::Stopwatch watch;
        long long sum = 0;
        for (int i = 0; i < kCalls; ++i) {
            sum += index.realOf(displ[static_cast<std::size_t>(i)]);
            sum += index.displOf(real[static_cast<std::size_t>(i)] & ~1);
        }
        benchmark::DoNotOptimize(sum);
        bench::record(state, "map_index", watch);
        if (!same(sum))
            break;
    }
}
BENCHMARK(Index_MapRows)->UseManualTime()->Unit(benchmark::kMillisecond);

void Proxy_MapRows(benchmark::State &state)
{
    RowsModel model;
    OddRowsHidden proxy;
    proxy.setSourceModel(&model);
    const std::vector<int> &displ = probes(kRows / 2);
    const std::vector<int> &real = probes(kRows);
    // The proxy maps only the even rows; an odd one maps to nothing, so ask
    // it for the even row next to it.
    bench::EveryRound same(state, "map", "QSortFilterProxyModel");
    for (auto _ : state) {
        const bench::Stopwatch watch;
        long long sum = 0;
        for (int i = 0; i < kCalls; ++i) {
            sum += proxy.mapToSource(proxy.index(displ[static_cast<std::size_t>(i)], 0)).row();
            sum += proxy.mapFromSource(model.index(real[static_cast<std::size_t>(i)] & ~1, 0)).row();
        }
        benchmark::DoNotOptimize(sum);
        bench::record(state, "map_proxy", watch);
        if (!same(sum))
            break;
    }
}
BENCHMARK(Proxy_MapRows)->UseManualTime()->Unit(benchmark::kMillisecond);

void Index_HideShow(benchmark::State &state)
{
    controls::THiddenIndex index;
    bench::EveryRound same(state, "hide and show", "the index");
    for (auto _ : state) {
        const bench::Stopwatch watch;
        index.hideAll(oddRows());
        const int found = index.realOf(kRows / 4);
        index.showRange(0, kRows - 1);
        const int shown = kRows - int(index.count());
        bench::record(state, "hide_index", watch);
        if (!same(QByteArray::number(found) + ' ' + QByteArray::number(shown)))
            break;
    }
}
BENCHMARK(Index_HideShow)->UseManualTime()->Unit(benchmark::kMillisecond);

void Proxy_HideShow(benchmark::State &state)
{
    RowsModel model;
    OddRowsHidden proxy;
    proxy.setHiding(false);
    proxy.setSourceModel(&model);
    benchmark::DoNotOptimize(proxy.rowCount());
    bench::EveryRound same(state, "hide and show", "QSortFilterProxyModel");
    for (auto _ : state) {
        const bench::Stopwatch watch;
        // Counting the rows makes the proxy build its mapping.
        proxy.setHiding(true);
        benchmark::DoNotOptimize(proxy.rowCount());
        const int found = proxy.mapToSource(proxy.index(kRows / 4, 0)).row();
        proxy.setHiding(false);
        const int shown = proxy.rowCount();
        bench::record(state, "hide_proxy", watch);
        if (!same(QByteArray::number(found) + ' ' + QByteArray::number(shown)))
            break;
    }
}
BENCHMARK(Proxy_HideShow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const int result = bench::runBenchmarks<QCoreApplication>(argc, argv);
    bench::printMeanRatio("map 1M rows both ways", "map_index", "map_proxy", "QSortFilterProxyModel");
    bench::printMeanRatio("hide and show 500k rows", "hide_index", "hide_proxy", "QSortFilterProxyModel");
    return result;
}
