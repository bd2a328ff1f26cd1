// The lazy string tree's window beside QTreeView over QStandardItemModel
// (uniform row heights) under the mouse: moves with hot tracking and clicks
// that select, on a thousand and on a million top-level rows, scrolled to
// the middle, and the lookups beneath them: the row under a point and
// bringing a row into view. Events go straight to the viewports; nothing is
// painted. Both sides show rows of the view's height in viewports of one
// height, the same row at the top; each leaves what its rounds found: the
// row under the mouse last, the rows selected and the focused one after the
// last click, the row at each point asked, the top row after bringing each
// end into view.
// pair: Tree_HotTrackMoves/1000 vs TreeView_HoverMoves/1000
// pair: Tree_HotTrackMoves/1000000 vs TreeView_HoverMoves/1000000 goal <= 1.2
// pair: Tree_ClickSelect/1000 vs TreeView_ClickSelect/1000
// pair: Tree_ClickSelect/1000000 vs TreeView_ClickSelect/1000000 goal <= 1.2
// pair: Tree_NodeAt/1000 vs TreeView_IndexAt/1000
// pair: Tree_NodeAt/1000000 vs TreeView_IndexAt/1000000 goal <= 1.2
// pair: Tree_ScrollIntoView/1000 vs TreeView_ScrollTo/1000
// pair: Tree_ScrollIntoView/1000000 vs TreeView_ScrollTo/1000000 goal <= 1.2
#include "support/BenchMain.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vtree;

const int kEvents = bench::sized(200, 20);
// The large tree's rows.
const int kMillion = bench::sized(1000000, 3000);
// The rows each side's viewport shows.
constexpr int kRowsShown = 30;

struct View {
    explicit View(int rows) : model(rows, 1)
    {
        for (int row = 0; row < rows; ++row)
            model.setItem(row, 0, new QStandardItem(QString::number(row)));
        view.setUniformRowHeights(true);
        view.setHeaderHidden(true);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(800, 600);
        view.setModel(&model);
        view.setMouseTracking(true);
        view.viewport()->setAttribute(Qt::WA_Hover);
        view.show();
        // Whole rows in the viewport, so that the last row shown at the
        // bottom leaves none cut at the top, as the view scrolls by rows.
        view.resize(800, 600 + kRowsShown * view.sizeHintForRow(0) - view.viewport()->height());
        view.scrollTo(model.index(rows / 2, 0), QAbstractItemView::PositionAtTop);
        // Its rows laid out before the rounds, as the tree's are: the view
        // would otherwise lay out a million rows in its first round.
        view.doItemsLayout();
        QObject::connect(&view, &QAbstractItemView::entered,
                         [this](const QModelIndex &index) { hovered = index.row(); });
    }
    QStandardItemModel model;
    QTreeView view;
    int hovered = -1;
};

// The view's row height and viewport height, which the tree takes on.
struct Geometry {
    int rowHeight;
    int viewportHeight;
};

const Geometry &viewGeometry()
{
    static const Geometry geometry = [] {
        View v(2);
        return Geometry{v.view.sizeHintForRow(0), v.view.viewport()->height()};
    }();
    return geometry;
}

std::unique_ptr<TLazyStringTreeWidget> tree(int rows)
{
    auto t = std::make_unique<TLazyStringTreeWidget>();
    t->setAttribute(Qt::WA_DontShowOnScreen);
    t->resize(800, 600);
    t->show();
    t->resize(800, 600 + viewGeometry().viewportHeight - t->viewport()->height());
    t->OnGetText = [](TreeSender, PLazyNode Node, TColumnIndex, TLSTTextType, QString &Text) {
        Text = QString::number(Node->Index);
    };
    TLTPaintOptions paint = t->TreeOptions().PaintOptions();
    paint.include(TLTPaintOption::toHotTrack);
    t->TreeOptions().SetPaintOptions(paint);
    t->SetDefaultNodeHeight(unsigned(viewGeometry().rowHeight));
    t->SetRootNodeCount(std::uint32_t(rows));
    t->WaitForPositionCache();
    t->UpdateScrollBars(true);
    t->SetOffsetY(-(rows / 2) * viewGeometry().rowHeight);
    return t;
}

QByteArray rowOf(PLazyNode node) { return QByteArray::number(node ? int(node->Index) : -1); }

QByteArray treeSelection(TLazyStringTreeWidget &t)
{
    return QByteArray::number(t.SelectedCount()) + ' ' + rowOf(t.FocusedNode());
}

QByteArray viewSelection(View &v)
{
    return QByteArray::number(v.view.selectionModel()->selectedRows().size()) + ' '
           + QByteArray::number(v.view.currentIndex().row());
}

// The side's result for the benchmark's work at its size.
std::string workAtSize(const benchmark::State &state, const char *what)
{
    return std::string(what) + "/" + std::to_string(state.range(0));
}

void leave(benchmark::State &state, const char *what, const char *side, const QByteArray &result)
{
    bench::sameResult(state, workAtSize(state, what), side, result);
}

// A round's result read with the timer paused and held to the pair's.
template <class Result>
bool sameRound(benchmark::State &state, bench::EveryRound &same, Result result)
{
    return bench::whilePaused(state, [&] { return same(result()); });
}

// A round's answer against the one expected for its question, for the
// rounds that take too little time to stop the clock for each: each round
// writes into a slot, checked a few dozen rounds at a time (RoundSlots).
struct Answer {
    int question = -1;
    int answer = -2;
};

std::function<QByteArray(const Answer &)> toldAgainst(const std::vector<int> &expected)
{
    return [&expected](const Answer &a) {
        return a.question >= 0 && a.answer == expected[std::size_t(a.question)]
                   ? QByteArray("agrees")
                   : "question " + QByteArray::number(a.question) + " answered " + QByteArray::number(a.answer);
    };
}

// Points on the labels of the rows shown, one per event: the tree takes a
// row for hot or clicked on its label.
QPoint pointOf(int i)
{
    const int rowHeight = viewGeometry().rowHeight;
    return {30 + (i % 3), rowHeight / 2 + (i % kRowsShown) * rowHeight};
}

void send(QWidget *viewport, QEvent::Type type, QPoint p, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(p), QPointF(viewport->mapToGlobal(p)), button,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void Tree_HotTrackMoves(benchmark::State &state)
{
    auto t = tree(int(state.range(0)));
    bench::EveryRound same(state, workAtSize(state, "hot row"), "the tree");
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            send(t->viewport(), QEvent::MouseMove, pointOf(i), Qt::NoButton);
        if (!sameRound(state, same, [&] { return rowOf(t->HotNode()); }))
            break;
    }
    state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Tree_HotTrackMoves)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

void TreeView_HoverMoves(benchmark::State &state)
{
    View v(int(state.range(0)));
    QWidget *viewport = v.view.viewport();
    bench::EveryRound same(state, workAtSize(state, "hot row"), "QTreeView");
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            const QPoint p = pointOf(i);
            send(viewport, QEvent::MouseMove, p, Qt::NoButton);
            QHoverEvent hover(QEvent::HoverMove, QPointF(p), QPointF(viewport->mapToGlobal(p)), QPointF(p));
            QApplication::sendEvent(viewport, &hover);
        }
        if (!sameRound(state, same, [&] { return QByteArray::number(v.hovered); }))
            break;
    }
    state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TreeView_HoverMoves)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

void Tree_ClickSelect(benchmark::State &state)
{
    auto t = tree(int(state.range(0)));
    bench::EveryRound same(state, workAtSize(state, "click"), "the tree");
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            send(t->viewport(), QEvent::MouseButtonPress, pointOf(i), Qt::LeftButton);
            send(t->viewport(), QEvent::MouseButtonRelease, pointOf(i), Qt::LeftButton);
        }
        if (!sameRound(state, same, [&] { return treeSelection(*t); }))
            break;
    }
    state.counters["clicks/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Tree_ClickSelect)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

void TreeView_ClickSelect(benchmark::State &state)
{
    View v(int(state.range(0)));
    bench::EveryRound same(state, workAtSize(state, "click"), "QTreeView");
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            send(v.view.viewport(), QEvent::MouseButtonPress, pointOf(i), Qt::LeftButton);
            send(v.view.viewport(), QEvent::MouseButtonRelease, pointOf(i), Qt::LeftButton);
        }
        if (!sameRound(state, same, [&] { return viewSelection(v); }))
            break;
    }
    state.counters["clicks/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TreeView_ClickSelect)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

// The points the rounds ask in turn. The row at each, asked untimed first,
// is held to the pair's; every round's row is held to it.
constexpr int kPoints = 90;

template <class RowAt>
void rowsAtPoints(benchmark::State &state, const char *side, RowAt rowAt)
{
    std::vector<int> expected(kPoints);
    QByteArray out;
    for (int i = 0; i < kPoints; ++i) {
        expected[std::size_t(i)] = rowAt(pointOf(i));
        out += QByteArray::number(expected[std::size_t(i)]) + ' ';
    }
    leave(state, "row at a point", side, out);
    bench::EveryRound same(state, workAtSize(state, "row at a point, each round"), side);
    bench::RoundSlots<Answer> rounds(state, same, toldAgainst(expected));
    int i = 0;
    for (auto _ : state) {
        Answer &a = rounds.next();
        a.answer = rowAt(pointOf(i));
        a.question = i;
        i = (i + 1) % kPoints;
        if (!rounds.filled())
            break;
    }
    rounds.finish();
}

// The row under a point, as hot tracking and clicks find it: the tree's hit
// lookup beside QTreeView::indexAt, on the rows shown in the middle.
void Tree_NodeAt(benchmark::State &state)
{
    auto t = tree(int(state.range(0)));
    rowsAtPoints(state, "the tree", [&](QPoint p) {
        const PLazyNode node = t->GetNodeAt(p.x(), p.y());
        return node ? int(node->Index) : -1;
    });
}
BENCHMARK(Tree_NodeAt)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kNanosecond);

void TreeView_IndexAt(benchmark::State &state)
{
    View v(int(state.range(0)));
    rowsAtPoints(state, "QTreeView", [&](QPoint p) { return v.view.indexAt(p).row(); });
}
BENCHMARK(TreeView_IndexAt)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kNanosecond);

// Bringing the last and the first row into view in turns, once both sides
// have laid their rows out; the top row after each end came into view (the
// view scrolls by rows: its bar counts them). Each end brought into view
// once untimed gives the tops held to the pair's; every round's top is
// held to its end's.
template <class Bring>
void bringIntoView(benchmark::State &state, const char *side, Bring bring)
{
    std::vector<int> expected = {bring(0), bring(1)};
    leave(state, "bring into view", side, QByteArray::number(expected[0]) + ' ' + QByteArray::number(expected[1]));
    bench::EveryRound same(state, workAtSize(state, "bring into view, each round"), side);
    bench::RoundSlots<Answer> rounds(state, same, toldAgainst(expected));
    int end = 0;
    for (auto _ : state) {
        Answer &a = rounds.next();
        a.answer = bring(end);
        a.question = end;
        end = 1 - end;
        if (!rounds.filled())
            break;
    }
    rounds.finish();
}

void Tree_ScrollIntoView(benchmark::State &state)
{
    auto t = tree(int(state.range(0)));
    const PLazyNode ends[] = {t->GetLast(), t->GetFirst()};
    // The offset in rows, as the view's bar counts them.
    const auto topRow = [&] { return -t->OffsetY() / viewGeometry().rowHeight; };
    bringIntoView(state, "the tree", [&](int end) {
        benchmark::DoNotOptimize(t->ScrollIntoView(ends[end], false));
        return topRow();
    });
}
BENCHMARK(Tree_ScrollIntoView)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kNanosecond);

void TreeView_ScrollTo(benchmark::State &state)
{
    const int rows = int(state.range(0));
    View v(rows);
    v.view.doItemsLayout();
    const QModelIndex ends[] = {v.model.index(rows - 1, 0), v.model.index(0, 0)};
    bringIntoView(state, "QTreeView", [&](int end) {
        v.view.scrollTo(ends[end]);
        return v.view.verticalScrollBar()->value();
    });
}
BENCHMARK(TreeView_ScrollTo)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
