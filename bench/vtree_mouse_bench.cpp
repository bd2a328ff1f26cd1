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
#include <memory>
#include <string>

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
void leave(benchmark::State &state, const char *what, const char *side, const QByteArray &result)
{
    bench::sameResult(state, std::string(what) + "/" + std::to_string(state.range(0)), side, result);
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
    for (auto _ : state)
        for (int i = 0; i < kEvents; ++i)
            send(t->viewport(), QEvent::MouseMove, pointOf(i), Qt::NoButton);
    leave(state, "hot row", "the tree", rowOf(t->HotNode()));
    state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Tree_HotTrackMoves)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

void TreeView_HoverMoves(benchmark::State &state)
{
    View v(int(state.range(0)));
    QWidget *viewport = v.view.viewport();
    for (auto _ : state)
        for (int i = 0; i < kEvents; ++i) {
            const QPoint p = pointOf(i);
            send(viewport, QEvent::MouseMove, p, Qt::NoButton);
            QHoverEvent hover(QEvent::HoverMove, QPointF(p), QPointF(viewport->mapToGlobal(p)), QPointF(p));
            QApplication::sendEvent(viewport, &hover);
        }
    leave(state, "hot row", "QTreeView", QByteArray::number(v.hovered));
    state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TreeView_HoverMoves)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

void Tree_ClickSelect(benchmark::State &state)
{
    auto t = tree(int(state.range(0)));
    for (auto _ : state)
        for (int i = 0; i < kEvents; ++i) {
            send(t->viewport(), QEvent::MouseButtonPress, pointOf(i), Qt::LeftButton);
            send(t->viewport(), QEvent::MouseButtonRelease, pointOf(i), Qt::LeftButton);
        }
    leave(state, "click", "the tree", treeSelection(*t));
    state.counters["clicks/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Tree_ClickSelect)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

void TreeView_ClickSelect(benchmark::State &state)
{
    View v(int(state.range(0)));
    for (auto _ : state)
        for (int i = 0; i < kEvents; ++i) {
            send(v.view.viewport(), QEvent::MouseButtonPress, pointOf(i), Qt::LeftButton);
            send(v.view.viewport(), QEvent::MouseButtonRelease, pointOf(i), Qt::LeftButton);
        }
    leave(state, "click", "QTreeView", viewSelection(v));
    state.counters["clicks/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TreeView_ClickSelect)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

// The rows found at the points the rounds asked, one slot per point; a slot
// no round reached is asked after the rounds.
constexpr int kPoints = 90;

template <class RowAt>
QByteArray rowsAtPoints(std::array<int, kPoints> &rows, std::array<bool, kPoints> &asked, RowAt rowAt)
{
    QByteArray out;
    for (int i = 0; i < kPoints; ++i)
        out += QByteArray::number(asked[std::size_t(i)] ? rows[std::size_t(i)] : rowAt(pointOf(i))) + ' ';
    return out;
}

// The row under a point, as hot tracking and clicks find it: the tree's hit
// lookup beside QTreeView::indexAt, on the rows shown in the middle.
void Tree_NodeAt(benchmark::State &state)
{
    auto t = tree(int(state.range(0)));
    std::array<int, kPoints> rows{};
    std::array<bool, kPoints> asked{};
    const auto rowAt = [&](QPoint p) {
        const PLazyNode node = t->GetNodeAt(p.x(), p.y());
        return node ? int(node->Index) : -1;
    };
    int i = 0;
    for (auto _ : state) {
        const std::size_t slot = std::size_t(i++ % kPoints);
        rows[slot] = rowAt(pointOf(int(slot)));
        asked[slot] = true;
    }
    leave(state, "row at a point", "the tree", rowsAtPoints(rows, asked, rowAt));
}
BENCHMARK(Tree_NodeAt)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kNanosecond);

void TreeView_IndexAt(benchmark::State &state)
{
    View v(int(state.range(0)));
    std::array<int, kPoints> rows{};
    std::array<bool, kPoints> asked{};
    const auto rowAt = [&](QPoint p) { return v.view.indexAt(p).row(); };
    int i = 0;
    for (auto _ : state) {
        const std::size_t slot = std::size_t(i++ % kPoints);
        rows[slot] = rowAt(pointOf(int(slot)));
        asked[slot] = true;
    }
    leave(state, "row at a point", "QTreeView", rowsAtPoints(rows, asked, rowAt));
}
BENCHMARK(TreeView_IndexAt)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kNanosecond);

// Bringing the last and the first row into view in turns, once both sides
// have laid their rows out; the top row after each end came into view last
// (the view scrolls by rows: its bar counts them).
void Tree_ScrollIntoView(benchmark::State &state)
{
    auto t = tree(int(state.range(0)));
    const PLazyNode ends[] = {t->GetLast(), t->GetFirst()};
    std::array<int, 2> tops{-1, -1};
    int i = 0;
    for (auto _ : state) {
        const int end = i++ % 2;
        benchmark::DoNotOptimize(t->ScrollIntoView(ends[end], false));
        tops[std::size_t(end)] = -t->OffsetY();
    }
    // An end no round reached, once more untimed.
    for (int end = 0; end < 2; ++end)
        if (tops[std::size_t(end)] < 0) {
            t->ScrollIntoView(ends[end], false);
            tops[std::size_t(end)] = -t->OffsetY();
        }
    // The offset in rows, as the view's bar counts them.
    for (int &top : tops)
        top /= viewGeometry().rowHeight;
    leave(state, "bring into view", "the tree", QByteArray::number(tops[0]) + ' ' + QByteArray::number(tops[1]));
}
BENCHMARK(Tree_ScrollIntoView)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kNanosecond);

void TreeView_ScrollTo(benchmark::State &state)
{
    const int rows = int(state.range(0));
    View v(rows);
    v.view.doItemsLayout();
    const QModelIndex ends[] = {v.model.index(rows - 1, 0), v.model.index(0, 0)};
    std::array<int, 2> tops{-1, -1};
    int i = 0;
    for (auto _ : state) {
        const int end = i++ % 2;
        v.view.scrollTo(ends[end]);
        tops[std::size_t(end)] = v.view.verticalScrollBar()->value();
    }
    for (int end = 0; end < 2; ++end)
        if (tops[std::size_t(end)] < 0) {
            v.view.scrollTo(ends[end]);
            tops[std::size_t(end)] = v.view.verticalScrollBar()->value();
        }
    leave(state, "bring into view", "QTreeView", QByteArray::number(tops[0]) + ' ' + QByteArray::number(tops[1]));
}
BENCHMARK(TreeView_ScrollTo)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
