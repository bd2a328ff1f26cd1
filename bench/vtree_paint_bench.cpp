// The lazy string tree's window beside QTreeView with uniform row heights
// over QStandardItemModel: an 800 x 600 view painted at the top, the middle
// and the bottom of a thousand and of a million top-level rows, and the last
// of a million rows scrolled into view.
//
// Tree_Paint paints the tree widget, its position cache built, to an image
// (paintToImage) 20 times per iteration; the peer renders a QTreeView with
// uniform row heights over a QStandardItemModel of the same rows, scrolled
// to the same place, as many times (bench::renderFrames).
//
// Tree_FirstPaintAfterJump times what a user waits for when the scroll bar
// is dragged at once after a million rows came, before the position cache
// exists: each round makes the tree anew and paints it at the top (untimed),
// then the jump to the place and the one paint after it are timed. The peer
// times the same on its view: the jump (scrollTo) from the top and the one
// frame after it.
// Tree_PaintThemed paints a thousand rows with the style's themes on, in
// the explorer look, a check box on every row and every row selected, so
// that each row draws the theme's check box and item panel; the peer
// renders the QTreeView with checkable items, every row checked and
// selected. Both sides show the same rows selected, which the bench checks.
// pair: Tree_PaintThemed vs TreeView_PaintThemed
// pair: Tree_Paint/1000/0 vs TreeView_Paint/1000/0
// pair: Tree_Paint/1000000/0 vs TreeView_Paint/1000000/0
// pair: Tree_Paint/1000000/1 vs TreeView_Paint/1000000/1
// pair: Tree_Paint/1000000/2 vs TreeView_Paint/1000000/2
// pair: Tree_FirstPaintAfterJump/1000000/1 vs TreeView_FirstPaintAfterJump/1000000/1 goal <= 1
// pair: Tree_FirstPaintAfterJump/1000000/2 vs TreeView_FirstPaintAfterJump/1000000/2
// pair: Tree_ScrollIntoViewLastOfAMillion vs TreeView_ScrollToLastOfAMillion
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/PairCheck.h"
#include "support/RenderFrames.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "platform/ui/StyleThemes.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace vtree;

const int kRepaints = bench::rounds(20);
const int kMillionRows = bench::sized(1000000, 3000);

enum Where { Top, Middle, Bottom };

// A tree whose position cache is never built.
class UncachedTree : public TLazyStringTreeWidget {
public:
    void ScheduleCacheValidation() override {}
};

enum Cache { Built, NotYet };

std::unique_ptr<TLazyStringTreeWidget> tree(int rows, Cache cache = Built)
{
    std::unique_ptr<TLazyStringTreeWidget> t =
        cache == Built ? std::make_unique<TLazyStringTreeWidget>() : std::make_unique<UncachedTree>();
    t->setAttribute(Qt::WA_DontShowOnScreen);
    t->resize(800, 600);
    t->show();
    t->OnGetText = [](TreeSender, PLazyNode Node, TColumnIndex, TLSTTextType, QString &Text) {
        Text = QString::number(Node->Index);
    };
    t->SetRootNodeCount(std::uint32_t(rows));
    if (cache == Built)
        t->WaitForPositionCache();
    t->UpdateScrollBars(true);
    return t;
}

void scrollTo(TLazyStringTreeWidget &t, Where where)
{
    const int range = t.RangeY() - t.ClientHeight();
    t.SetOffsetY(where == Top ? 0 : where == Middle ? -range / 2 : -range);
}

using Clock = std::chrono::steady_clock;

// A round's last frame of a side, with the timer paused: the same as the
// side's first round's (the two sides draw in looks of their own).
QByteArray frameDigest(const QImage &image)
{
    return bench::Digest().add(QByteArrayView(image.constBits(), image.sizeInBytes())).result();
}

std::string frameWork(const benchmark::State &state, const char *side, const char *work, int arguments)
{
    std::string name = std::string(work) + " frame of " + side;
    for (int i = 0; i < arguments; ++i)
        name += "/" + std::to_string(state.range(i));
    return name;
}

bool sameFrame(benchmark::State &state, bench::EveryRoundAsFirst<QImage> &same, const QImage &image)
{
    return bench::whilePaused(state, [&] { return same(image); });
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Besides the time per frame: the scroll to the place and the longest
// paint after it, in counters. One paint at the top before them sets up
// what any first paint sets up (fonts, the image), which is not the tree's.
void Tree_Paint(benchmark::State &state)
{
    auto t = tree(int(state.range(0)));
    benchmark::DoNotOptimize(t->paintToImage());
    const Clock::time_point scrolled = Clock::now();
    scrollTo(*t, Where(state.range(1)));
    const double scroll = msSince(scrolled);
    std::vector<double> paints;
    bench::EveryRoundAsFirst<QImage> same(state, frameWork(state, "the tree", "paint", 2), "the tree", frameDigest);
    for (auto _ : state) {
        QImage last;
        for (int i = 0; i < kRepaints; ++i) {
            const Clock::time_point start = Clock::now();
            last = t->paintToImage();
            benchmark::DoNotOptimize(last);
            paints.push_back(msSince(start));
        }
        if (!sameFrame(state, same, last))
            break;
    }
    state.counters["frames/s"] = benchmark::Counter(kRepaints, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["scroll_ms"] = scroll;
    state.counters["longest_paint_ms"] = *std::max_element(paints.begin(), paints.end());
}
BENCHMARK(Tree_Paint)->ArgsProduct({{1000, kMillionRows}, {Top, Middle, Bottom}})->Unit(benchmark::kMillisecond);

// The row at the top of the window, for the check that both sides show the
// same rows after the jump.
int topRowOf(TLazyStringTreeWidget &t)
{
    PLazyNode node = t.GetNodeAt(0, 0);
    return node ? int(node->Index) : -1;
}

void Tree_FirstPaintAfterJump(benchmark::State &state)
{
    const Where where = Where(state.range(1));
    // The rows a tree with its cache shows at the same place: every round's.
    int cachedTop = -1;
    {
        auto cached = tree(int(state.range(0)));
        scrollTo(*cached, where);
        cachedTop = topRowOf(*cached);
    }
    int top = -1;
    for (auto _ : state) {
        auto t = tree(int(state.range(0)), NotYet);
        benchmark::DoNotOptimize(t->paintToImage());
        const bench::Stopwatch watch;
        scrollTo(*t, where);
        benchmark::DoNotOptimize(t->paintToImage());
        bench::record(state, watch);
        top = topRowOf(*t);
        if (top != cachedTop) {
            state.SkipWithError("the tree without its cache showed other rows");
            break;
        }
    }
    state.counters["top_row"] = top;
}
BENCHMARK(Tree_FirstPaintAfterJump)
    ->Args({kMillionRows, Middle})
    ->Args({kMillionRows, Bottom})
    ->UseManualTime()
    ->Iterations(bench::rounds(10))
    ->Unit(benchmark::kMillisecond);

// The peer: a QTreeView over one column of numbered rows, as the tree shows.
struct PeerTree {
    QStandardItemModel model;
    QTreeView view;

    explicit PeerTree(int rows) : model(rows, 1)
    {
        for (int row = 0; row < rows; ++row)
            model.setItem(row, 0, new QStandardItem(QString::number(row)));
        view.setUniformRowHeights(true);
        view.setHeaderHidden(true);
        view.resize(800, 600);
        view.setModel(&model);
    }
};

void TreeView_Paint(benchmark::State &state)
{
    const int rows = int(state.range(0));
    PeerTree peer(rows);
    QStandardItemModel &model = peer.model;
    QTreeView &view = peer.view;
    const Where where = Where(state.range(1));
    const QModelIndex target = model.index(where == Top ? 0 : where == Middle ? rows / 2 : rows - 1, 0);
    view.scrollTo(target, where == Bottom ? QAbstractItemView::PositionAtBottom : QAbstractItemView::PositionAtTop);
    bench::EveryRoundAsFirst<QImage> same(state, frameWork(state, "QTreeView", "paint", 2), "QTreeView", frameDigest);
    bench::renderFrames(state, view, kRepaints, {}, [&](const QImage &image) { return same(image); });
}
BENCHMARK(TreeView_Paint)->ArgsProduct({{1000, kMillionRows}, {Top, Middle, Bottom}})->Unit(benchmark::kMillisecond);

// The peer's jump: from the top to the same rows as the tree's, then one frame.
void TreeView_FirstPaintAfterJump(benchmark::State &state)
{
    const int rows = int(state.range(0));
    PeerTree peer(rows);
    QStandardItemModel &model = peer.model;
    QTreeView &view = peer.view;
    // The tree's jump lands where its scroll range says: the same rows here.
    const Where where = Where(state.range(1));
    auto t = tree(rows);
    scrollTo(*t, where);
    const int top = topRowOf(*t);
    t.reset();
    // At the bottom the last row shows at the window's foot, whatever the
    // two sides' row heights.
    const QModelIndex target = where == Bottom ? model.index(rows - 1, 0) : model.index(top, 0);
    const auto hint = where == Bottom ? QAbstractItemView::PositionAtBottom : QAbstractItemView::PositionAtTop;
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.scrollToTop();
        view.render(&image);
        const bench::Stopwatch watch;
        view.scrollTo(target, hint);
        view.render(&image);
        bench::record(state, watch);
        benchmark::DoNotOptimize(image.bits());
        const bool same = where == Bottom ? view.viewport()->rect().contains(view.visualRect(target))
                                          : view.indexAt(QPoint(1, 1)).row() == top;
        if (!same) {
            state.SkipWithError("the view showed other rows than the tree");
            break;
        }
    }
    state.counters["top_row"] = view.indexAt(QPoint(1, 1)).row();
}
BENCHMARK(TreeView_FirstPaintAfterJump)
    ->Args({kMillionRows, Middle})
    ->Args({kMillionRows, Bottom})
    ->UseManualTime()
    ->Iterations(bench::rounds(10))
    ->Unit(benchmark::kMillisecond);

const int kThemedRows = 1000;

void Tree_PaintThemed(benchmark::State &state)
{
    platform::installStyleThemes();
    TLazyStringTreeWidget t;
    t.setAttribute(Qt::WA_DontShowOnScreen);
    t.resize(800, 600);
    t.show();
    TCustomLazyTreeOptions &options = t.TreeOptions();
    options.SetPaintOptions(options.PaintOptions() + TLTPaintOption::toUseExplorerTheme);
    options.SetMiscOptions(options.MiscOptions() + TLTMiscOption::toCheckSupport);
    options.SetSelectionOptions(options.SelectionOptions() + TLTSelectionOption::toFullRowSelect
                                + TLTSelectionOption::toMultiSelect);
    t.OnInitNode = [](TreeSender, PLazyNode, PLazyNode Node, TLazyNodeInitStates &) {
        Node->CheckType = TCheckType::ctCheckBox;
        Node->CheckState = TCheckState::csCheckedNormal;
    };
    t.OnGetText = [](TreeSender, PLazyNode Node, TColumnIndex, TLSTTextType, QString &Text) {
        Text = QString::number(Node->Index);
    };
    t.SetRootNodeCount(kThemedRows);
    t.SelectAll(false);
    bench::EveryRoundAsFirst<QImage> same(state, frameWork(state, "the tree", "themed paint", 0), "the tree",
                                          frameDigest);
    for (auto _ : state) {
        QImage last;
        for (int i = 0; i < kRepaints; ++i) {
            last = t.paintToImage();
            benchmark::DoNotOptimize(last);
        }
        if (!sameFrame(state, same, last))
            break;
    }
    state.counters["frames/s"] = benchmark::Counter(kRepaints, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["selected"] = t.SelectedCount();
    if (t.SelectedCount() != unsigned(kThemedRows))
        state.SkipWithError("the tree did not show every row selected");
}
BENCHMARK(Tree_PaintThemed)->Unit(benchmark::kMillisecond);

void TreeView_PaintThemed(benchmark::State &state)
{
    PeerTree peer(kThemedRows);
    for (int row = 0; row < kThemedRows; ++row) {
        QStandardItem *item = peer.model.item(row);
        item->setCheckable(true);
        item->setCheckState(Qt::Checked);
    }
    peer.view.setSelectionMode(QAbstractItemView::MultiSelection);
    peer.view.selectAll();
    bench::EveryRoundAsFirst<QImage> same(state, frameWork(state, "QTreeView", "themed paint", 0), "QTreeView",
                                          frameDigest);
    bench::renderFrames(state, peer.view, kRepaints, {}, [&](const QImage &image) { return same(image); });
    const qsizetype selected = peer.view.selectionModel()->selectedRows().size();
    state.counters["selected"] = double(selected);
    if (selected != kThemedRows)
        state.SkipWithError("the view did not show every row selected");
}
BENCHMARK(TreeView_PaintThemed)->Unit(benchmark::kMillisecond);

void Tree_ScrollIntoViewLastOfAMillion(benchmark::State &state)
{
    auto t = tree(kMillionRows);
    PLazyNode last = t->GetLast();
    // The offset each round leaves, compared in place with the first's.
    int first = 1;
    for (auto _ : state) {
        t->SetOffsetY(0);
        benchmark::DoNotOptimize(t->ScrollIntoView(last, false));
        const int offset = t->OffsetY();
        if (first > 0)
            first = offset;
        if (offset != first || offset >= 0) {
            state.SkipWithError("a round left the tree elsewhere");
            break;
        }
    }
}
BENCHMARK(Tree_ScrollIntoViewLastOfAMillion)->Unit(benchmark::kMicrosecond);

void TreeView_ScrollToLastOfAMillion(benchmark::State &state)
{
    QStandardItemModel model(kMillionRows, 1);
    for (int row = 0; row < kMillionRows; ++row)
        model.setItem(row, 0, new QStandardItem(QString::number(row)));
    QTreeView view;
    view.setUniformRowHeights(true);
    view.resize(800, 600);
    view.setModel(&model);
    const QModelIndex last = model.index(kMillionRows - 1, 0);
    int first = -1;
    for (auto _ : state) {
        view.scrollToTop();
        view.scrollTo(last);
        const int value = view.verticalScrollBar()->value();
        benchmark::DoNotOptimize(value);
        if (first < 0)
            first = value;
        if (value != first || value <= 0) {
            state.SkipWithError("a round left the view elsewhere");
            break;
        }
    }
}
BENCHMARK(TreeView_ScrollToLastOfAMillion)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    return bench::runBenchmarks<QApplication>(argc, argv, &reporter, [&reporter] {
        const std::string rows = std::to_string(kMillionRows);
        for (const char *where : {"0", "1", "2"}) {
            const std::string at = rows + "/" + where;
            reporter.printRatio(("paint " + at + ", tree / QTreeView").c_str(), "Tree_Paint/" + at,
                                "TreeView_Paint/" + at);
            reporter.printRatio(("first paint after a jump " + at + ", tree / QTreeView").c_str(),
                                "Tree_FirstPaintAfterJump/" + at, "TreeView_FirstPaintAfterJump/" + at);
        }
        reporter.printRatio("scroll the last row into view, tree / QTreeView", "Tree_ScrollIntoViewLastOfAMillion",
                            "TreeView_ScrollToLastOfAMillion");
        reporter.printRatio("themed paint, tree / QTreeView", "Tree_PaintThemed", "TreeView_PaintThemed");
    });
}
