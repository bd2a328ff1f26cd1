// The grid drop-down over 100,000 items of three columns, beside Qt doing
// the same job in the same run, each side starting from the same state and
// checked for the same result after its rounds:
// - opening the popup: the drop-down's items (kept across rounds, as a
//   drop-down keeps them) shown in the popup grid and every column sized to
//   its widest text, beside a QTableView taking a QStandardItemModel of the
//   same rows (made once, as the items are) and sizing its columns to every
//   row's contents; both leave every column at least as wide as its widest
//   text;
// - one type-ahead key in the open popup after the name's other letters,
//   beside one QCompleter prefix match that adds the same key to the same
//   prefix; both find the last item;
// - one narrow-down key from the full list, beside
//   QSortFilterProxyModel::setFilterFixedString of the same key from no
//   filter; both leave the same rows;
// - a header click sorting the popup grid, beside the proxy model's sort.
// Freed memory stays in the process and each side does one untimed round
// first, so that both meet a warm heap: on this machine a fresh page costs
// about 0.1 ms, and a round that happened to take the heap's new pages
// would count them instead of its work. The ratios are printed at the end.
// pair: GridDropDown_OpenAutoSized vs QTableView_ResizeColumnsToContents goal <= 1.5
// pair: GridDropDown_TypeAheadKey vs QCompleter_PrefixKey goal <= 2
// pair: GridDropDown_NarrowDownKey vs QSortFilterProxyModel_FilterFixedString goal <= 1.5
// pair: GridDropDown_HeaderSort vs QSortFilterProxyModel_Sort goal <= 1
#include "support/BenchMain.h"

#include "controls/dropdown/DropDownForm.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/griddropdown/ExGridDropDown.h"
#include "controls/griddropdown/PopupGrid.h"
#include "support/HostWindow.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include <QApplication>
#include <QCompleter>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>

namespace {

using bench::window;

using controls::griddd::TCustomExGridDropDown;
using controls::griddd::TExColGrid;

int itemCount() { return bench::sized(100000, 300); }

// Meter names that share their first letters, as a real list's do. The
// last item's place is the longest: only a look at every row finds it.
QStringList row(int i)
{
    return {QStringLiteral("Meter %1").arg(i, 6, 10, QChar(u'0')),
            QStringLiteral("0x%1").arg(0x10000 + i, 5, 16, QChar(u'0')),
            QStringLiteral("Heat, building %1, floor %2%3")
                .arg(i / 100)
                .arg(i % 7)
                .arg(i == itemCount() - 1 ? QStringLiteral(", north wing, second staircase") : QString())};
}

TCustomExGridDropDown &dropDown()
{
    static TCustomExGridDropDown *d = [] {
        auto *dropDown = TCustomExGridDropDown::create<TCustomExGridDropDown>(&window());
        dropDown->DropDownHeader().setVisible(false);
        dropDown->DropDownFooter().setVisible(false);
        for (int c = 0; c < 3; ++c)
            dropDown->Columns().Add()->setAutoSize(true);
        dropDown->BeginUpdate();
        for (int i = 0; i < itemCount(); ++i)
            dropDown->Items().Add()->setText(row(i));
        dropDown->EndUpdate();
        dropDown->move(10, 10);
        dropDown->show();
        return dropDown;
    }();
    return *d;
}

QStandardItemModel &model()
{
    static QStandardItemModel *m = [] {
        auto *model = new QStandardItemModel(itemCount(), 3);
        for (int i = 0; i < itemCount(); ++i) {
            const QStringList texts = row(i);
            for (int c = 0; c < 3; ++c)
                model->setItem(i, c, new QStandardItem(texts[c]));
        }
        return model;
    }();
    return *m;
}

// The widest text of a column by the font given.
int widestText(const QFontMetrics &metrics, int column)
{
    int widest = 0;
    for (int i = 0; i < itemCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(row(i)[column]));
    return widest;
}

// Each column nearly as wide as its widest text or wider (the two sides
// measure with their own fonts and margins).
bool columnsHoldTheirTexts(const QFontMetrics &metrics, const std::function<int(int)> &widthOf)
{
    for (int c = 0; c < 3; ++c)
        if (widthOf(c) < widestText(metrics, c) * 9 / 10)
            return false;
    return true;
}

void GridDropDown_OpenAutoSized(benchmark::State &state)
{
    TCustomExGridDropDown &d = dropDown();
    d.ShowDropDown();
    d.HideDropDown(true);
    for (auto _ : state) {
        d.ShowDropDown();
        state.PauseTiming();
        TExColGrid &grid = *d.GetExColGrid();
        const bool whole =
            grid.RowCount() == itemCount() + 1
            && columnsHoldTheirTexts(QFontMetrics(grid.font()), [&grid](int c) { return grid.ColWidths(c); });
        state.ResumeTiming();
        d.HideDropDown(true);
        if (!whole) {
            state.SkipWithError("the popup's columns do not hold their widest texts");
            break;
        }
    }
}

void QTableView_ResizeColumnsToContents(benchmark::State &state)
{
    QStandardItemModel &items = model();
    const auto round = [&items](QTableView &view) {
        view.setModel(&items);
        view.horizontalHeader()->setResizeContentsPrecision(-1);
        view.resize(400, 200);
        view.show();
        view.resizeColumnsToContents();
    };
    {
        QTableView view(&window());
        round(view);
    }
    for (auto _ : state) {
        QTableView view(&window());
        round(view);
        state.PauseTiming();
        const bool whole =
            columnsHoldTheirTexts(QFontMetrics(view.font()), [&view](int c) { return view.columnWidth(c); });
        state.ResumeTiming();
        view.hide();
        if (!whole) {
            state.SkipWithError("the view's columns do not hold their widest texts");
            break;
        }
    }
}

// The last item's whole name: every candidate before it is tried.
QString lastPrefix() { return row(itemCount() - 1)[0]; }

// The name's last letter after the others: only the key is timed.
void GridDropDown_TypeAheadKey(benchmark::State &state)
{
    TCustomExGridDropDown &d = dropDown();
    d.setLookupMethod(controls::griddd::lmLookup);
    const QString typed = lastPrefix();
    d.ShowDropDown();
    for (const QChar c : typed.left(typed.size() - 1))
        d.PopupLookupKey(c);
    for (auto _ : state) {
        const bench::Stopwatch watch;
        const int row = d.ItemIndexToRow(d.PopupLookupKey(typed.back()));
        bench::record(state, watch);
        d.PopupLookupKey(QChar(8));
        if (row != itemCount()) {
            state.SkipWithError("the popup did not find the last item");
            break;
        }
    }
    d.HideDropDown(true);
}

// The completer holds the name's other letters; the key adds the last one.
void QCompleter_PrefixKey(benchmark::State &state)
{
    QStringList names;
    for (int i = 0; i < itemCount(); ++i)
        names << row(i)[0];
    QStringListModel model(names);
    const QString typed = lastPrefix();
    for (auto _ : state) {
        // A fresh completer: no earlier round's match waits in its cache.
        QCompleter completer(&model);
        completer.setCaseSensitivity(Qt::CaseInsensitive);
        completer.setModelSorting(QCompleter::UnsortedModel);
        completer.setCompletionPrefix(typed.left(typed.size() - 1));
        benchmark::DoNotOptimize(completer.currentCompletion());
        const bench::Stopwatch watch;
        completer.setCompletionPrefix(typed);
        benchmark::DoNotOptimize(completer.currentCompletion());
        bench::record(state, watch);
        const int found = completer.currentIndex().isValid() ? names.indexOf(completer.currentCompletion()) : -1;
        if (found != itemCount() - 1) {
            state.SkipWithError("the completer did not find the last item");
            break;
        }
    }
}

// The first key of a narrow-down, in the third column: every item is
// looked at; the buildings numbered with a 9 stay.
QChar narrowKey() { return u'9'; }

int rowsHoldingTheKey()
{
    int rows = 0;
    for (int i = 0; i < itemCount(); ++i)
        rows += row(i)[2].contains(narrowKey());
    return rows;
}

// Back to no entry: a backspace takes the shown rest of a match first,
// then a typed letter.
void clearEntry(TCustomExGridDropDown &d)
{
    for (int i = 0; i < 4 && !d.text().isEmpty(); ++i)
        d.PopupLookupKey(QChar(8));
}

void GridDropDown_NarrowDownKey(benchmark::State &state)
{
    TCustomExGridDropDown &d = dropDown();
    d.setLookupMethod(controls::griddd::lmNarrowDown);
    d.setLookupColumn(2);
    d.ShowDropDown();
    d.PopupLookupKey(narrowKey());
    clearEntry(d);
    const int holding = rowsHoldingTheKey();
    for (auto _ : state) {
        const bench::Stopwatch watch;
        d.PopupLookupKey(narrowKey());
        bench::record(state, watch);
        state.PauseTiming();
        const int rows = d.GetExColGrid()->RowCount() - 1;
        clearEntry(d);
        state.ResumeTiming();
        if (rows != holding) {
            state.SkipWithError(QStringLiteral("the narrow-down left %1 rows").arg(rows).toStdString().c_str());
            break;
        }
    }
    d.HideDropDown(true);
    d.setLookupMethod(controls::griddd::lmLookup);
    d.setLookupColumn(0);
}

void QSortFilterProxyModel_FilterFixedString(benchmark::State &state)
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model());
    proxy.setFilterKeyColumn(2);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterFixedString(QString(narrowKey()));
    proxy.setFilterFixedString(QString());
    const int holding = rowsHoldingTheKey();
    for (auto _ : state) {
        const bench::Stopwatch watch;
        proxy.setFilterFixedString(QString(narrowKey()));
        bench::record(state, watch);
        state.PauseTiming();
        const int rows = proxy.rowCount();
        proxy.setFilterFixedString(QString());
        state.ResumeTiming();
        if (rows != holding) {
            state.SkipWithError("the proxy left another number of rows");
            break;
        }
    }
}

void GridDropDown_HeaderSort(benchmark::State &state)
{
    TCustomExGridDropDown &d = dropDown();
    d.setSorting(controls::griddd::gsSingleColumn);
    d.ShowDropDown();
    TExColGrid &grid = *d.GetExColGrid();
    const platform::TRect r = grid.CellRect(1, 0);
    const QPointF at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // Each click turns the direction round: every round sorts.
    const auto click = [&grid, at] {
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&grid, &release);
    };
    click();
    for (auto _ : state) {
        click();
        // The rows run from the first item to the last, or the other way.
        state.PauseTiming();
        const bool ascending = grid.SortSettings().Direction == controls::sdAscending;
        const bool sorted = grid.Cells(1, 1) == row(ascending ? 0 : itemCount() - 1)[1]
                            && grid.Cells(1, itemCount()) == row(ascending ? itemCount() - 1 : 0)[1];
        state.ResumeTiming();
        if (!sorted) {
            state.SkipWithError("the popup's rows are not in order");
            break;
        }
    }
    d.HideDropDown(true);
    d.setSorting(controls::griddd::gsNone);
}

void QSortFilterProxyModel_Sort(benchmark::State &state)
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model());
    proxy.sort(1, Qt::DescendingOrder);
    Qt::SortOrder order = Qt::AscendingOrder;
    const int last = itemCount() - 1;
    for (auto _ : state) {
        proxy.sort(1, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        state.PauseTiming();
        const bool ascending = proxy.sortOrder() == Qt::AscendingOrder;
        const bool sorted = proxy.index(0, 1).data().toString() == row(ascending ? 0 : last)[1]
                            && proxy.index(last, 1).data().toString() == row(ascending ? last : 0)[1];
        state.ResumeTiming();
        if (!sorted) {
            state.SkipWithError("the proxy's rows are not in order");
            break;
        }
    }
}

BENCHMARK(GridDropDown_OpenAutoSized)->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));
BENCHMARK(QTableView_ResizeColumnsToContents)->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));
BENCHMARK(GridDropDown_TypeAheadKey)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(bench::rounds(50));
BENCHMARK(QCompleter_PrefixKey)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(bench::rounds(50));
BENCHMARK(GridDropDown_NarrowDownKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(10));
BENCHMARK(QSortFilterProxyModel_FilterFixedString)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(10));
BENCHMARK(GridDropDown_HeaderSort)->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(4));
BENCHMARK(QSortFilterProxyModel_Sort)->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(4));

} // namespace

int main(int argc, char **argv)
{
    // Freed memory stays in the process, the same for both sides.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("open auto-sized / QTableView resizeColumnsToContents (<= 1.5)", "GridDropDown_OpenAutoSized",
                        "QTableView_ResizeColumnsToContents");
    reporter.printRatio("type-ahead key / QCompleter prefix key (<= 2)", "GridDropDown_TypeAheadKey",
                        "QCompleter_PrefixKey");
    reporter.printRatio("narrow-down key / setFilterFixedString (<= 1.5)", "GridDropDown_NarrowDownKey",
                        "QSortFilterProxyModel_FilterFixedString");
    reporter.printRatio("header sort / QSortFilterProxyModel sort (<= 1)", "GridDropDown_HeaderSort",
                        "QSortFilterProxyModel_Sort");
    benchmark::Shutdown();
    delete &model();
    delete &window();
    return 0;
}
