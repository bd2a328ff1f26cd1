// The lazy tree's core beside QStandardItemModel doing the same work (and
// QTreeView over it where the work is a view's: expanding): memory per node,
// adding a million nodes flat and as 1000 x 1000, clearing them with free
// events, expanding and walking them.
//
// Ours adds with AddChild, inside BeginUpdate/EndUpdate or one at a time
// (each add then stops the position cache's build and, past 2000 rows,
// queues the tree for the cache worker again, which the next add takes
// back; the worker, a batch thread, starts a build only when it gets to run
// between two adds, and the add that stops it waits for it; and the add
// tells the view); the peer appends new QStandardItems to
// QStandardItemModel rows, which signals its views on every row. Clearing: Clear with OnFreeNode per node beside
// QStandardItemModel::clear. Expanding: FullExpand beside QTreeView's
// expandAll. Walking: the tree's node walks beside visiting every item.
// Each side leaves what its last timed round made: the children of the top
// level and of each parent added, what a clear left, the rows an expansion
// shows, the nodes a walk met.
// pair: Tree_AddFlat/bracket:1/autosort:0 vs Model_AddFlat
// pair: Tree_AddFlat/bracket:0/autosort:0 vs Model_AddFlat goal <= 1.5
// pair: Tree_AddSquare/bracket:0/autosort:0 vs Model_AddSquare goal <= 1.5
// pair: Tree_ClearWithFreeEvents vs Model_Clear
// pair: Tree_FullExpand vs TreeView_ExpandAll
// pair: Tree_Walk/form:0 vs Model_Walk
#include "support/BenchMain.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "controls/vtree/BaseLazyTree.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

namespace {

using vtree::PLazyNode;
using vtree::TBaseLazyTree;

const int million = bench::sized(1000000, 2500);
const int thousand = bench::sized(1000, 50); // the square: thousand parents of thousand children
// With toAutoSort each add outside an update sorts the parent's children
// again, as the tree's rules ask, so adding one at a time costs a sort per
// node; that is measured at the sizes of a sorted tree filled node by node.
const int sortedFlat = bench::sized(2000, 200);
const int sortedSide = bench::sized(45, 15); // the square: about as many

// Large blocks come from mmap and are counted apart.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::unique_ptr<TBaseLazyTree> newTree(bool autoSort)
{
    auto tree = std::make_unique<TBaseLazyTree>();
    tree->SetNodeDataSize(8); // one pointer, as the scan dialog's records hold
    if (!autoSort)
        tree->TreeOptions().SetAutoOptions(tree->TreeOptions().AutoOptions() - vtree::TLTAutoOption::toAutoSort);
    return tree;
}

void addFlat(TBaseLazyTree &tree, bool bracket, int count = million)
{
    if (bracket)
        tree.BeginUpdate();
    for (int i = 0; i < count; ++i)
        tree.AddChild(nullptr);
    if (bracket)
        tree.EndUpdate();
}

void addSquare(TBaseLazyTree &tree, bool bracket, int side = thousand)
{
    if (bracket)
        tree.BeginUpdate();
    for (int i = 0; i < side; ++i) {
        PLazyNode parent = tree.AddChild(nullptr);
        for (int j = 0; j < side; ++j)
            tree.AddChild(parent);
    }
    if (bracket)
        tree.EndUpdate();
}

// Whether the arguments (update bracket, auto-sort option) sort after every add.
bool sortsEachAdd(const benchmark::State &state) { return state.range(0) == 0 && state.range(1) != 0; }

void addFlat(QStandardItemModel &model)
{
    QStandardItem *root = model.invisibleRootItem();
    for (int i = 0; i < million; ++i)
        root->appendRow(new QStandardItem);
}

void addSquare(QStandardItemModel &model)
{
    QStandardItem *root = model.invisibleRootItem();
    for (int i = 0; i < thousand; ++i) {
        auto *parent = new QStandardItem;
        root->appendRow(parent);
        for (int j = 0; j < thousand; ++j)
            parent->appendRow(new QStandardItem);
    }
}

// The number of top-level children, then the children of each of them.
QByteArray shape(TBaseLazyTree &tree)
{
    QByteArray out = QByteArray::number(tree.RootNode()->ChildCount);
    for (PLazyNode n = tree.GetFirstNoInit(); n; n = n->NextSibling)
        out += ' ' + QByteArray::number(n->ChildCount);
    return bench::Digest().add(out).result();
}

QByteArray shape(QStandardItemModel &model)
{
    const QStandardItem *root = model.invisibleRootItem();
    QByteArray out = QByteArray::number(root->rowCount());
    for (int row = 0; row < root->rowCount(); ++row)
        out += ' ' + QByteArray::number(root->child(row)->rowCount());
    return bench::Digest().add(out).result();
}

void setNodes(benchmark::State &state, std::int64_t nodes)
{
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

// ---- Memory ------------------------------------------------------------------

void Tree_BytesPerNode(benchmark::State &state)
{
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto tree = newTree(false);
        addFlat(*tree, true);
        const double perNode = static_cast<double>(heapInUse() - before) / million;
        state.counters["bytes/node"] = perNode;
        state.counters["beyond data"] = perNode - tree->NodeDataSize();
    }
}
BENCHMARK(Tree_BytesPerNode)->Iterations(1)->Unit(benchmark::kMillisecond);

void Model_BytesPerNode(benchmark::State &state)
{
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto model = std::make_unique<QStandardItemModel>();
        addFlat(*model);
        state.counters["bytes/node"] = static_cast<double>(heapInUse() - before) / million;
    }
}
BENCHMARK(Model_BytesPerNode)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Adding ------------------------------------------------------------------

// Arguments: update bracket, auto-sort option (on by default).
void Tree_AddFlat(benchmark::State &state)
{
    const bool sortsEach = sortsEachAdd(state);
    const int count = sortsEach ? sortedFlat : million;
    // A tree sorted at each add is filled to a size of its own, which the
    // trees of the other arguments compare among themselves.
    bench::EveryRound same(state, sortsEach ? "add flat, sorted at each add" : "add flat", "the tree");
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = newTree(state.range(1) != 0);
        state.ResumeTiming();
        addFlat(*tree, state.range(0) != 0, count);
        state.PauseTiming();
        const bool added = same(shape(*tree));
        tree.reset();
        if (!added)
            break;
        state.ResumeTiming();
    }
    setNodes(state, count);
}
BENCHMARK(Tree_AddFlat)
    ->ArgNames({"bracket", "autosort"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

void Model_AddFlat(benchmark::State &state)
{
    bench::EveryRound same(state, "add flat", "QStandardItemModel");
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        state.ResumeTiming();
        addFlat(*model);
        state.PauseTiming();
        const bool added = same(shape(*model));
        model.reset();
        if (!added)
            break;
        state.ResumeTiming();
    }
    setNodes(state, million);
}
BENCHMARK(Model_AddFlat)->Unit(benchmark::kMillisecond);

void Tree_AddSquare(benchmark::State &state)
{
    const bool sortsEach = sortsEachAdd(state);
    const int side = sortsEach ? sortedSide : thousand;
    bench::EveryRound same(state, sortsEach ? "add square, sorted at each add" : "add square", "the tree");
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = newTree(state.range(1) != 0);
        state.ResumeTiming();
        addSquare(*tree, state.range(0) != 0, side);
        state.PauseTiming();
        const bool added = same(shape(*tree));
        tree.reset();
        if (!added)
            break;
        state.ResumeTiming();
    }
    setNodes(state, side * side + side);
}
BENCHMARK(Tree_AddSquare)
    ->ArgNames({"bracket", "autosort"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

void Model_AddSquare(benchmark::State &state)
{
    bench::EveryRound same(state, "add square", "QStandardItemModel");
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        state.ResumeTiming();
        addSquare(*model);
        state.PauseTiming();
        const bool added = same(shape(*model));
        model.reset();
        if (!added)
            break;
        state.ResumeTiming();
    }
    setNodes(state, million + thousand);
}
BENCHMARK(Model_AddSquare)->Unit(benchmark::kMillisecond);

// ---- Clearing ------------------------------------------------------------------

// Every node carries data, so every one is reported to OnFreeNode.
void Tree_ClearWithFreeEvents(benchmark::State &state)
{
    std::int64_t freed = 0;
    bench::EveryRound same(state, "clear", "the tree");
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = newTree(false);
        tree->OnFreeNode = [&freed](TBaseLazyTree *, PLazyNode) { ++freed; };
        tree->BeginUpdate();
        for (int i = 0; i < million; ++i)
            tree->AddChild(nullptr, &freed);
        tree->EndUpdate();
        state.ResumeTiming();
        tree->Clear();
        state.PauseTiming();
        // Every node the round cleared was reported freed.
        const bool cleared = freed == million && same(shape(*tree));
        if (freed != million)
            state.SkipWithError("not every node was reported freed");
        freed = 0;
        tree.reset();
        if (!cleared)
            break;
        state.ResumeTiming();
    }
    setNodes(state, million);
}
BENCHMARK(Tree_ClearWithFreeEvents)->Unit(benchmark::kMillisecond);

void Model_Clear(benchmark::State &state)
{
    bench::EveryRound same(state, "clear", "QStandardItemModel");
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        addFlat(*model);
        state.ResumeTiming();
        model->clear();
        state.PauseTiming();
        const bool cleared = same(shape(*model));
        model.reset();
        if (!cleared)
            break;
        state.ResumeTiming();
    }
    setNodes(state, million);
}
BENCHMARK(Model_Clear)->Unit(benchmark::kMillisecond);

// ---- Expanding: 1000 parents open, a million rows come into view ---------------

void Tree_FullExpand(benchmark::State &state)
{
    bench::EveryRound same(state, "expand all", "the tree");
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = newTree(false);
        addSquare(*tree, true);
        state.ResumeTiming();
        tree->FullExpand();
        state.PauseTiming();
        const bool expanded = same(qint64(tree->VisibleCount()));
        tree.reset();
        if (!expanded)
            break;
        state.ResumeTiming();
    }
    setNodes(state, million);
}
BENCHMARK(Tree_FullExpand)->Unit(benchmark::kMillisecond);

void TreeView_ExpandAll(benchmark::State &state)
{
    bench::EveryRound same(state, "expand all", "QTreeView");
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        addSquare(*model);
        auto view = std::make_unique<QTreeView>();
        view->setUniformRowHeights(true);
        view->setModel(model.get());
        state.ResumeTiming();
        view->expandAll();
        state.PauseTiming();
        qint64 shown = 0;
        for (QModelIndex index = model->index(0, 0); index.isValid(); index = view->indexBelow(index))
            ++shown;
        const bool expanded = same(shown);
        view.reset();
        model.reset();
        if (!expanded)
            break;
        state.ResumeTiming();
    }
    setNodes(state, million);
}
BENCHMARK(TreeView_ExpandAll)->Unit(benchmark::kMillisecond);

// ---- Walking a million nodes ------------------------------------------------------

struct Walked {
    Walked()
    {
        tree = newTree(false);
        addSquare(*tree, true);
        tree->ValidateNode(nullptr, true);
        tree->FullExpand();
        addSquare(model);
    }
    std::unique_ptr<TBaseLazyTree> tree;
    QStandardItemModel model;
};

Walked &walked()
{
    static Walked w;
    return w;
}

// Argument: 0 the plain links (NoInit), 1 the initialising walk, 2 rows only.
void Tree_Walk(benchmark::State &state)
{
    TBaseLazyTree &tree = *walked().tree;
    std::int64_t count = 0;
    bench::EveryRound same(state, "walk", "the tree");
    for (auto _ : state) {
        count = 0;
        switch (state.range(0)) {
        case 0:
            for (PLazyNode node = tree.GetFirstNoInit(); node; node = tree.GetNextNoInit(node))
                ++count;
            break;
        case 1:
            for (PLazyNode node = tree.GetFirst(); node; node = tree.GetNext(node))
                ++count;
            break;
        default:
            for (PLazyNode node = tree.GetFirstVisible(); node; node = tree.GetNextVisible(node))
                ++count;
            break;
        }
        benchmark::DoNotOptimize(count);
        // A number beside a million nodes walked: checked in place.
        if (!same(count))
            break;
    }
    setNodes(state, count);
}
BENCHMARK(Tree_Walk)->ArgName("form")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void walkItems(QStandardItem *item, std::int64_t &count)
{
    const int rows = item->rowCount();
    for (int row = 0; row < rows; ++row) {
        QStandardItem *child = item->child(row);
        ++count;
        walkItems(child, count);
    }
}

void Model_Walk(benchmark::State &state)
{
    QStandardItemModel &model = walked().model;
    std::int64_t count = 0;
    bench::EveryRound same(state, "walk", "QStandardItemModel");
    for (auto _ : state) {
        count = 0;
        walkItems(model.invisibleRootItem(), count);
        benchmark::DoNotOptimize(count);
        if (!same(count))
            break;
    }
    setNodes(state, count);
}
BENCHMARK(Model_Walk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Freed memory stays in the process, so that every run after the first
    // measures the work, not the system handing out fresh pages (which on a
    // loaded machine costs more than the work); the same for both sides.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    {
        auto tree = newTree(false);
        addSquare(*tree, true);
        QStandardItemModel model;
        addSquare(model);
    }
    // QTreeView needs an application object, never a screen.
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    return bench::runBenchmarks<QApplication>(argc, argv, &reporter, [&reporter] {
        reporter.printRatio("add 1M in an update bracket, tree / QStandardItemModel",
                            "Tree_AddFlat/bracket:1/autosort:0", "Model_AddFlat");
        reporter.printRatio("add 1M one at a time, tree / QStandardItemModel (goal <= 1.5)",
                            "Tree_AddFlat/bracket:0/autosort:0", "Model_AddFlat");
        reporter.printRatio("add 1000 x 1000 one at a time, tree / QStandardItemModel (goal <= 1.5)",
                            "Tree_AddSquare/bracket:0/autosort:0", "Model_AddSquare");
        reporter.printRatio("clear, tree / QStandardItemModel", "Tree_ClearWithFreeEvents", "Model_Clear");
        reporter.printRatio("expand all, tree / QTreeView", "Tree_FullExpand", "TreeView_ExpandAll");
        reporter.printRatio("walk, tree / QStandardItemModel", "Tree_Walk/form:0", "Model_Walk");
    });
}
