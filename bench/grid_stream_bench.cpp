// The string grid's binary cell stream beside QDataStream carrying the same
// values, in the same run: 100,000 cells (10 columns by 10,000 rows), a
// tenth of them with properties (colours, font, alignment). Ours saves the
// grid with SaveToBinStream and loads the bytes into a fresh grid with
// LoadFromBinStream. The peer reads the same cells and properties out of
// the grid and writes them with QDataStream into a QByteArray, and reads
// them back into a fresh grid the same way. Each side runs once untimed
// first, so that neither pays for growing the process's heap for the other.
// The loads also count their page faults and CPU time per round. The
// ratios of the means are printed at the end. Each side leaves a digest of
// the cells and properties its last round gave (a save's bytes read back by
// the side's own reader, a load's grid), and a side whose digest differs
// from its partner's stops with an error.
// pair: Grid_SaveStream/iterations:20/manual_time vs DataStream_Save/iterations:20/manual_time goal <= 3
// pair: Grid_LoadStream/iterations:20/manual_time vs DataStream_Load/iterations:20/manual_time goal <= 2
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace controls;

// Per round, in the counters: the faults of the timed part.
void countFaults(benchmark::State &state, long before)
{
    state.counters["faults"] += double(bench::minorFaults() - before) / double(state.max_iterations);
}

constexpr int kCols = 10;
const int kRows = bench::sized(10000, 100);

std::unique_ptr<TExStringGrid> makeGrid(int rows)
{
    auto grid = std::make_unique<TExStringGrid>();
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setColCount(kCols);
    grid->setRowCount(rows);
    return grid;
}

TExStringGrid &sourceGrid()
{
    static const std::unique_ptr<TExStringGrid> grid = [] {
        auto g = makeGrid(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                g->setCells(c, r, QStringLiteral("cell %1 of row %2").arg(c).arg(r));
                if ((r * kCols + c) % 10 == 0) {
                    g->setColors(c, r, 0x00F0E0D0 + r % 7);
                    g->setFontColors(c, r, platform::clNavy);
                    g->setFontNames(c, r, QStringLiteral("Verdana"));
                    g->setAlignments(c, r, taRightJustify);
                }
            }
        return g;
    }();
    return *grid;
}

// The peer: the same values through QDataStream, read from and written to
// a grid the same way.
QByteArray peerSave(TExStringGrid &grid)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            const bool hasProp = grid.CellHasProperties(c, r);
            out << qint32(c) << qint32(r) << grid.Cells(c, r) << hasProp;
            if (!hasProp)
                continue;
            const TCellProperties &p = grid.GetCellProperties(c, r);
            out << p.FIsBaseCell << qint32(p.FCellSpanX) << qint32(p.FCellSpanY) << quint8(p.FAlignment)
                << qint32(p.FBorderColor) << qint32(p.FBorderWidth) << qint32(p.BrushColor())
                << qint32(p.BrushColorTo()) << quint8(p.FBrushStyle) << qint32(p.FObject) << qint32(p.FFontColor)
                << p.FFontName << qint32(p.FFontSize) << p.FFontStyle.bold << p.FFontStyle.italic
                << p.FFontStyle.underline << p.FFontStyle.strikeOut << quint8(p.FEditor) << quint8(p.FGradientDirection)
                << p.FReadOnly << quint8(p.VAlignment()) << p.WordWrap() << qint32(p.FNodeLevel);
        }
    return bytes;
}

void peerLoad(TExStringGrid &grid, const QByteArray &bytes)
{
    QDataStream in(bytes);
    while (!in.atEnd()) {
        qint32 c, r;
        QString text;
        bool hasProp;
        in >> c >> r >> text >> hasProp;
        grid.setCells(c, r, text);
        if (!hasProp)
            continue;
        TCellProperties &p = grid.GetCellProperties(c, r);
        qint32 spanX, spanY, borderColor, borderWidth, brush, brushTo, object, fontColor, fontSize, level;
        quint8 alignment, brushStyle, editor, gradient, valign;
        bool wordWrap;
        in >> p.FIsBaseCell >> spanX >> spanY >> alignment >> borderColor >> borderWidth >> brush >> brushTo
            >> brushStyle >> object >> fontColor >> p.FFontName >> fontSize >> p.FFontStyle.bold >> p.FFontStyle.italic
            >> p.FFontStyle.underline >> p.FFontStyle.strikeOut >> editor >> gradient >> p.FReadOnly >> valign
            >> wordWrap >> level;
        p.FCellSpanX = spanX;
        p.FCellSpanY = spanY;
        p.FAlignment = TAlignment(alignment);
        p.FBorderColor = borderColor;
        p.FBorderWidth = borderWidth;
        p.setBrushColor(brush);
        p.setBrushColorTo(brushTo);
        p.FBrushStyle = platform::TBrushStyle(brushStyle);
        p.FObject = object;
        p.FFontColor = fontColor;
        p.FFontSize = fontSize;
        p.FEditor = TEditorType(editor);
        p.FGradientDirection = TCellGradientDirection(gradient);
        p.setVAlignment(TVAlignment(valign));
        p.setWordWrap(wordWrap);
        p.FNodeLevel = level;
    }
}

// Every cell's text and, where it has them, the properties both sides carry.
QByteArray gridDigest(TExStringGrid &grid)
{
    bench::Digest d;
    d.addNumber(grid.RowCount()).addNumber(grid.ColCount());
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            d.add(grid.Cells(c, r));
            const bool hasProp = grid.CellHasProperties(c, r);
            d.addNumber(hasProp);
            if (!hasProp)
                continue;
            const TCellProperties &p = grid.GetCellProperties(c, r);
            for (const qint64 n : {qint64(p.FIsBaseCell),
                                   qint64(p.FCellSpanX),
                                   qint64(p.FCellSpanY),
                                   qint64(p.FAlignment),
                                   qint64(p.FBorderColor),
                                   qint64(p.FBorderWidth),
                                   qint64(p.BrushColor()),
                                   qint64(p.BrushColorTo()),
                                   qint64(p.FBrushStyle),
                                   qint64(p.FObject),
                                   qint64(p.FFontColor),
                                   qint64(p.FFontSize),
                                   qint64(p.FFontStyle.bold),
                                   qint64(p.FFontStyle.italic),
                                   qint64(p.FFontStyle.underline),
                                   qint64(p.FFontStyle.strikeOut),
                                   qint64(p.FEditor),
                                   qint64(p.FGradientDirection),
                                   qint64(p.FReadOnly),
                                   qint64(p.VAlignment()),
                                   qint64(p.WordWrap()),
                                   qint64(p.FNodeLevel)})
                d.addNumber(n);
            d.add(p.FFontName);
        }
    return d.result();
}

// A round's saved bytes: the first round's, loaded back into a grid, give
// the cells held to the pair's; each later round's must be those bytes.
template <class Load>
bool sameSave(benchmark::State &state, const char *side, const QByteArray &bytes, QByteArray &first, Load load)
{
    if (first.isNull()) {
        first = bytes;
        auto back = makeGrid(kRows);
        load(*back, bytes);
        return bench::sameResult(state, "save", side, gridDigest(*back));
    }
    if (bytes == first)
        return true;
    state.SkipWithError((std::string("save: a round of ") + side + " saved other bytes than its first").c_str());
    return false;
}

void Grid_SaveStream(benchmark::State &state)
{
    TExStringGrid &grid = sourceGrid();
    benchmark::DoNotOptimize(grid.SaveToBinStream().size());
    QByteArray first;
    for (auto _ : state) {
        const bench::Stopwatch watch;
        QByteArray bytes = grid.SaveToBinStream();
        bench::record(state, "save_grid", watch);
        if (!sameSave(state, "the grid", bytes, first,
                      [](TExStringGrid &back, const QByteArray &b) { back.LoadFromBinStream(b); }))
            break;
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(Grid_SaveStream)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(20));

void DataStream_Save(benchmark::State &state)
{
    TExStringGrid &grid = sourceGrid();
    benchmark::DoNotOptimize(peerSave(grid).size());
    QByteArray first;
    for (auto _ : state) {
        const bench::Stopwatch watch;
        QByteArray bytes = peerSave(grid);
        bench::record(state, "save_qds", watch);
        if (!sameSave(state, "QDataStream", bytes, first,
                      [](TExStringGrid &back, const QByteArray &b) { peerLoad(back, b); }))
            break;
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(DataStream_Save)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(20));

void Grid_LoadStream(benchmark::State &state)
{
    const QByteArray bytes = sourceGrid().SaveToBinStream();
    makeGrid(kRows)->LoadFromBinStream(bytes);
    bench::EveryRound same(state, "load", "the grid");
    for (auto _ : state) {
        auto grid = makeGrid(kRows);
        const long before = bench::minorFaults();
        const bench::Stopwatch watch;
        grid->LoadFromBinStream(bytes);
        bench::record(state, "load_grid", watch);
        countFaults(state, before);
        if (!same(gridDigest(*grid)))
            break;
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(Grid_LoadStream)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(20));

void DataStream_Load(benchmark::State &state)
{
    const QByteArray bytes = peerSave(sourceGrid());
    peerLoad(*makeGrid(kRows), bytes);
    bench::EveryRound same(state, "load", "QDataStream");
    for (auto _ : state) {
        auto grid = makeGrid(kRows);
        const long before = bench::minorFaults();
        const bench::Stopwatch watch;
        peerLoad(*grid, bytes);
        bench::record(state, "load_qds", watch);
        countFaults(state, before);
        if (!same(gridDigest(*grid)))
            break;
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(DataStream_Load)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(20));

} // namespace

int main(int argc, char **argv)
{
    const int result = bench::runBenchmarks<QApplication>(argc, argv);
    bench::printMeanRatio("save 100k cells, a tenth with properties", "save_grid", "save_qds", "QDataStream");
    bench::printMeanRatio("load 100k cells, a tenth with properties", "load_grid", "load_qds", "QDataStream");
    return result;
}
