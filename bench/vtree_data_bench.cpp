// The lazy tree's sort, position cache and stream beside the same work done
// by std::stable_sort, QStandardItemModel and QHeaderView: sorting a million
// siblings by an integer key, building the cache for a million rows and the
// longest stop of it, finding the row at an offset with and without the
// cache (beside a vertical header's section at a position), and saving and
// loading a million nodes.
//
// Sorting: ours is Sort of a million initialised siblings (as a shown tree's
// are) through OnCompareNodes, one handler call per comparison, relinking
// the chain; the peer does the same to an equal tree by hand: it gathers the
// siblings' pointers, sorts them with std::stable_sort calling the same
// handler through the same std::function for each comparison, as a program
// that sorts by its own rule does, and relinks the chain (each node's links
// and position, the parent's first and last child). Each node holds its key
// and its place before the sort; both sides leave the chain they made, key
// and place, so that the order of equal keys is compared too. A
// BM_StableSortInlined does the peer's work with the comparison inlined: the
// handler's call is most of both sides' time. QStandardItemModel's
// sort of the same keys is timed too, its teardown left out: Qt frees a
// sorted model's rows in time quadratic in their count (each freed row looks
// itself up in its parent, and the sort left the positions it remembers
// stale), so the rows are first sorted back, untimed, to the places they
// remember by a role holding their first row, and then freed.
// Saving and loading: ours writes and reads a million nodes through
// SaveToStream / LoadFromStream with the node handlers writing 4 bytes each;
// the peer writes each of the same million items of a QStandardItemModel
// into a QDataStream as a node is kept (its child count, its flags and
// check state, and the same 4 bytes of data) and reads them back into the
// items of a new model. Each side checks that it loaded the keys it saved,
// and both leave them.
// pair: BM_SortTree/iterations:3 vs BM_StableSortNodes/iterations:3 goal <= 1.3
// pair: BM_SortTree/iterations:3 vs BM_StableSortInlined/iterations:3
// pair: BM_SaveLoadTree/iterations:3 vs BM_QStandardItemModelSaveLoad/iterations:2 goal <= 1.5
// pair: BM_NodeAtCached vs BM_QHeaderViewSectionAt goal <= 1.5
#include "support/BenchMain.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QHeaderView>
#include <QStandardItemModel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

namespace {

using vtree::PLazyNode;
using vtree::TBaseLazyTree;
using vtree::TBaseLazyTreeWidget;

const int million = bench::sized(1000000, 3000);

std::vector<int> keys()
{
    std::mt19937 random(11);
    std::vector<int> out(million);
    for (int &k : out)
        k = std::uniform_int_distribution<int>(0, million)(random);
    return out;
}

// A node's data: its key, and its place among its siblings before a sort.
struct KeyedNode {
    int key;
    int place;
};

const KeyedNode &keyed(PLazyNode node) { return *static_cast<const KeyedNode *>(node->GetData()); }

void compareKeys(TBaseLazyTree *, PLazyNode a, PLazyNode b, vtree::TColumnIndex, int &result)
{
    const int x = keyed(a).key, y = keyed(b).key;
    result = (x > y) - (x < y);
}

std::unique_ptr<TBaseLazyTree> keyTree(const std::vector<int> &values)
{
    auto tree = std::make_unique<TBaseLazyTree>();
    tree->SetNodeDataSize(sizeof(KeyedNode));
    tree->TreeOptions().SetAutoOptions(tree->TreeOptions().AutoOptions() - vtree::TLTAutoOption::toAutoSort);
    tree->BeginUpdate();
    int place = 0;
    for (int k : values)
        *tree->GetNodeData<KeyedNode>(tree->AddChild(nullptr)) = {k, place++};
    tree->EndUpdate();
    tree->ValidateChildren(nullptr, false);
    tree->OnCompareNodes = compareKeys;
    return tree;
}

// The top-level chain, first to last: each node's key and former place.
QByteArray chainDigest(TBaseLazyTree &tree)
{
    bench::Digest digest;
    for (PLazyNode n = tree.GetFirstNoInit(); n; n = n->NextSibling)
        digest.addNumber(keyed(n).key).addNumber(keyed(n).place);
    return digest.result();
}

void BM_SortTree(benchmark::State &state)
{
    const std::vector<int> values = keys();
    bench::EveryRound same(state, "sort", "the tree");
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = keyTree(values);
        state.ResumeTiming();
        tree->Sort(nullptr, 0, vtree::TSortDirection::sdAscending);
        state.PauseTiming();
        const bool sorted = same(chainDigest(*tree));
        tree.reset();
        if (!sorted)
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StableSortKeys(benchmark::State &state)
{
    const std::vector<int> values = keys();
    for (auto _ : state) {
        std::vector<int> copy = values;
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StableSortKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same work done by hand on an equal tree: the siblings gathered,
// stably sorted by the comparison given, and relinked.
template <class Less>
void sortNodesByHand(benchmark::State &state, const char *side, Less less)
{
    const std::vector<int> values = keys();
    bench::EveryRound same(state, "sort", side);
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = keyTree(values);
        state.ResumeTiming();
        PLazyNode parent = tree->RootNode();
        std::vector<PLazyNode> nodes;
        nodes.reserve(parent->ChildCount);
        for (PLazyNode n = parent->FirstChild; n; n = n->NextSibling)
            nodes.push_back(n);
        std::stable_sort(nodes.begin(), nodes.end(), [&](PLazyNode a, PLazyNode b) { return less(*tree, a, b); });
        PLazyNode previous = nullptr;
        std::uint32_t index = 0;
        for (PLazyNode n : nodes) {
            n->Index = index++;
            n->PrevSibling = previous;
            if (previous)
                previous->NextSibling = n;
            previous = n;
        }
        parent->FirstChild = nodes.empty() ? nullptr : nodes.front();
        parent->LastChild = previous;
        if (previous)
            previous->NextSibling = nullptr;
        benchmark::DoNotOptimize(parent->FirstChild);
        state.PauseTiming();
        const bool sorted = same(chainDigest(*tree));
        tree.reset();
        if (!sorted)
            break;
        state.ResumeTiming();
    }
}

// The tree's comparison handler, called through its std::function.
void BM_StableSortNodes(benchmark::State &state)
{
    sortNodesByHand(state, "std::stable_sort", [](TBaseLazyTree &tree, PLazyNode a, PLazyNode b) {
        int result = 0;
        tree.OnCompareNodes(&tree, a, b, 0, result);
        return result < 0;
    });
}
BENCHMARK(BM_StableSortNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StableSortInlined(benchmark::State &state)
{
    sortNodesByHand(state, "std::stable_sort inlined",
                    [](TBaseLazyTree &, PLazyNode a, PLazyNode b) { return keyed(a).key < keyed(b).key; });
}
BENCHMARK(BM_StableSortInlined)->Unit(benchmark::kMillisecond)->Iterations(3);

// The role holding an item's first row, for the sort back before freeing.
constexpr int firstRowRole = Qt::UserRole + 1;

void fillModel(QStandardItemModel &model, const std::vector<int> &values, bool withFirstRows = false)
{
    model.setColumnCount(1);
    int row = 0;
    for (int k : values) {
        auto *item = new QStandardItem; // owned by the model
        item->setData(k, Qt::DisplayRole);
        if (withFirstRows)
            item->setData(row++, firstRowRole);
        model.appendRow(item);
    }
}

void BM_QStandardItemModelSort(benchmark::State &state)
{
    const std::vector<int> values = keys();
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        fillModel(*model, values, true);
        state.ResumeTiming();
        model->sort(0);
        // Freeing the model is not part of the sort: back where each row
        // remembers being, Qt frees them in linear time.
        state.PauseTiming();
        model->setSortRole(firstRowRole);
        model->sort(0);
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QStandardItemModelSort)->Unit(benchmark::kMillisecond)->Iterations(1);

template <class Tree = TBaseLazyTree>
std::unique_ptr<Tree> rowTree()
{
    auto tree = std::make_unique<Tree>();
    tree->SetNodeDataSize(8);
    // One row height for every side, whatever a window's font would make it.
    tree->SetDefaultNodeHeight(18);
    tree->BeginUpdate();
    tree->SetRootNodeCount(million);
    tree->EndUpdate();
    tree->StopCacheValidation();
    return tree;
}

void BM_BuildCache(benchmark::State &state)
{
    auto tree = rowTree();
    for (auto _ : state) {
        tree->MarkCacheStale();
        tree->ScheduleCacheValidation();
        benchmark::DoNotOptimize(tree->WaitForPositionCache());
    }
}
BENCHMARK(BM_BuildCache)->Unit(benchmark::kMillisecond)->Iterations(5);

// How long the interface thread waits when a change stops a running build.
void BM_StopStall(benchmark::State &state)
{
    auto tree = rowTree();
    std::vector<double> stalls;
    int round = 0;
    for (auto _ : state) {
        tree->MarkCacheStale();
        tree->ScheduleCacheValidation();
        // Stops land at spread points of a build that takes milliseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (round++ % 40)));
        const auto start = std::chrono::steady_clock::now();
        tree->StopCacheValidation();
        stalls.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // The longest stall and the median: on a busy machine the longest is
    // mostly the worker waiting for a core.
    std::sort(stalls.begin(), stalls.end());
    state.counters["longest_us"] = stalls.back();
    state.counters["median_us"] = stalls[stalls.size() / 2];
    state.counters["p90_us"] = stalls[stalls.size() * 9 / 10];
}
BENCHMARK(BM_StopStall)->Iterations(bench::rounds(200));

// The offsets the rounds ask, the same for every side (all sides show the
// same height); each side keeps the row it found at each, and asks the
// offsets no round reached afterwards.
constexpr std::size_t kOffsets = 1024;

const std::vector<std::uint32_t> &offsets(std::uint32_t height)
{
    static const std::vector<std::uint32_t> out = [height] {
        std::mt19937 random(3);
        std::vector<std::uint32_t> v(kOffsets);
        for (std::uint32_t &y : v)
            y = std::uniform_int_distribution<std::uint32_t>(0, height - 1)(random);
        return v;
    }();
    return out;
}

// Times rowAt at the offsets in turn; leaves the rows found.
template <class RowAt>
void rowsAtOffsets(benchmark::State &state, const char *side, std::uint32_t height, RowAt rowAt)
{
    const std::vector<std::uint32_t> &ys = offsets(height);
    std::vector<int> rows(kOffsets, -2);
    bench::EveryRound same(state, "row at an offset", side);
    // The rows found, each round's in its slot, are held to the pair's each
    // time the slots are full (a round takes a fraction of a microsecond)
    // and after the last round, when the slots no round reached are asked
    // untimed; each check leaves the slots empty again.
    const auto held = [&] {
        QByteArray result;
        for (std::size_t slot = 0; slot < kOffsets; ++slot) {
            result += QByteArray::number(rows[slot] == -2 ? rowAt(ys[slot]) : rows[slot]) + ' ';
            rows[slot] = -2;
        }
        return same(result);
    };
    std::size_t slot = 0;
    for (auto _ : state) {
        rows[slot] = rowAt(ys[slot]);
        if (++slot == kOffsets) {
            slot = 0;
            state.PauseTiming();
            const bool found = held();
            if (!found)
                break;
            state.ResumeTiming();
        }
    }
    held();
}

// The cached side is a tree in a window, as every tree a user meets: the
// worker hands the states that let look-ups use the cache only to a tree
// with a window, and a tree without one walks with its cache built.
template <class Tree>
void nodeAt(benchmark::State &state, bool cached)
{
    auto tree = rowTree<Tree>();
    if (cached) {
        tree->MarkCacheStale();
        tree->ScheduleCacheValidation();
        if (!tree->WaitForPositionCache()) {
            state.SkipWithError("the tree has no position cache");
            return;
        }
    }
    // The hidden root's own row is no row shown.
    const std::uint32_t height = tree->RootNode()->TotalHeight - tree->DefaultNodeHeight();
    rowsAtOffsets(state, cached ? "the cached tree" : "the tree's walk", height, [&](std::uint32_t y) {
        std::uint32_t top = 0;
        const PLazyNode node = tree->GetNodeAtOffset(y, top);
        return node ? int(node->Index) : -1;
    });
}
void BM_NodeAtCached(benchmark::State &state) { nodeAt<TBaseLazyTreeWidget>(state, true); }
void BM_NodeAtWalk(benchmark::State &state) { nodeAt<TBaseLazyTree>(state, false); }
BENCHMARK(BM_NodeAtCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NodeAtWalk)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The peer of the row at an offset: a vertical QHeaderView over a million
// rows of the tree's row height, asked which section covers the offset.
void BM_QHeaderViewSectionAt(benchmark::State &state)
{
    auto tree = rowTree();
    QStandardItemModel model(million, 1);
    QHeaderView header(Qt::Vertical);
    header.setMinimumSectionSize(1);
    header.setDefaultSectionSize(int(tree->DefaultNodeHeight()));
    header.setModel(&model);
    // The header lays its sections out at the first question.
    const int height = header.length();
    benchmark::DoNotOptimize(header.logicalIndexAt(height / 2));
    rowsAtOffsets(state, "QHeaderView", std::uint32_t(height),
                  [&](std::uint32_t y) { return header.logicalIndexAt(int(y)); });
}
BENCHMARK(BM_QHeaderViewSectionAt)->Unit(benchmark::kMicrosecond);

QByteArray keysDigest(const std::vector<int> &keys)
{
    bench::Digest digest;
    for (const int k : keys)
        digest.addNumber(k);
    return digest.result();
}

void BM_SaveLoadTree(benchmark::State &state)
{
    const std::vector<int> values = keys();
    auto tree = keyTree(values);
    tree->OnSaveNode = [](TBaseLazyTree *, PLazyNode node, QIODevice *stream) {
        stream->write(static_cast<char *>(node->GetData()), 4);
    };
    tree->OnLoadNode = [](TBaseLazyTree *, PLazyNode node, QIODevice *stream) {
        stream->read(static_cast<char *>(node->GetData()), 4);
    };
    bench::EveryRound same(state, "save and load", "the tree");
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        tree->SaveToStream(out);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        tree->LoadFromStream(in);
        state.counters["bytes"] = static_cast<double>(bytes.size());
        state.PauseTiming();
        std::vector<int> loadedKeys;
        for (PLazyNode n = tree->GetFirstNoInit(); n; n = n->NextSibling)
            loadedKeys.push_back(keyed(n).key);
        const bool loaded = loadedKeys == values && same(keysDigest(loadedKeys));
        if (loadedKeys != values)
            state.SkipWithError("the tree loaded other keys than it saved");
        if (!loaded)
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveLoadTree)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer stores what a tree keeps of each item (its child count, flags
// and check state) and its 4 bytes, as the tree's handlers do, and loads
// them into the items of a new model.
void BM_QStandardItemModelSaveLoad(benchmark::State &state)
{
    const std::vector<int> values = keys();
    QStandardItemModel model;
    fillModel(model, values);
    bench::EveryRound same(state, "save and load", "QStandardItemModel");
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << qint32(model.rowCount());
            for (int row = 0; row < model.rowCount(); ++row) {
                const QStandardItem *item = model.item(row);
                out << qint32(item->rowCount()) << qint32(item->flags()) << qint32(item->checkState())
                    << qint32(item->data(Qt::DisplayRole).toInt());
            }
        }
        QStandardItemModel loaded;
        QDataStream in(bytes);
        qint32 rows = 0;
        in >> rows;
        loaded.setColumnCount(1);
        for (qint32 row = 0; row < rows; ++row) {
            qint32 children = 0, flags = 0, check = 0, key = 0;
            in >> children >> flags >> check >> key;
            auto *item = new QStandardItem; // owned by the model
            item->setFlags(Qt::ItemFlags(flags));
            if (check != Qt::Unchecked)
                item->setCheckState(Qt::CheckState(check));
            item->setData(key, Qt::DisplayRole);
            loaded.appendRow(item);
        }
        state.counters["bytes"] = static_cast<double>(bytes.size());
        state.PauseTiming();
        std::vector<int> loadedKeys;
        for (int row = 0; row < loaded.rowCount(); ++row)
            loadedKeys.push_back(loaded.item(row)->data(Qt::DisplayRole).toInt());
        const bool kept = loadedKeys == values && same(keysDigest(loadedKeys));
        if (loadedKeys != values)
            state.SkipWithError("the model loaded other keys than it saved");
        if (!kept)
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QStandardItemModelSaveLoad)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    return bench::runBenchmarks<QApplication>(argc, argv, &reporter, [&reporter] {
        reporter.printRatio("sort, tree / std::stable_sort of the nodes (goal <= 1.3)", "BM_SortTree",
                            "BM_StableSortNodes");
        reporter.printRatio("sort, tree / std::stable_sort with the comparison inlined", "BM_SortTree",
                            "BM_StableSortInlined");
        reporter.printRatio("sort, tree / QStandardItemModel::sort", "BM_SortTree", "BM_QStandardItemModelSort");
        reporter.printRatio("save and load, tree / QStandardItemModel + QDataStream (goal <= 1.5)", "BM_SaveLoadTree",
                            "BM_QStandardItemModelSaveLoad");
        reporter.printRatio("row at an offset, cached tree / QHeaderView::logicalIndexAt", "BM_NodeAtCached",
                            "BM_QHeaderViewSectionAt");
    });
}
