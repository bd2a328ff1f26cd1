// A detail drop-down with 100,000 items beside Qt's own list over the same
// captions: opening the popup to its first painted frame beside a
// QListView over a QStringListModel (uniform item sizes) and beside
// QComboBox::showPopup; a type-ahead key beside QStringListModel::match;
// and the list's repaint at 1,000 and at 100,000 items, which should cost
// nearly the same: every item's PaintItem is called, but one outside the
// painted area returns at once, so only the rows that show are drawn (the
// larger list pays a bounds test per item). The ratios are
// printed at the end. Ours is the detail drop-down's own popup and item
// selector; the peers are Qt's list view, combo box popup and model search
// over the same captions. Between openings both keep what they show: ours
// its items and their row size until the items change, the list view its
// model and, with uniform item sizes, the size of its rows. Every side
// opens its list once before the timed rounds, as the combo box's side does
// to build its popup: ours fills its list there and the list view makes its
// window and lays out its rows, so the rounds time reopenings on all three
// sides alike. The offscreen platform's warnings on raising a window and
// grabbing the keyboard, which the popups ask for on every opening (ours
// three, the list view two), are dropped for every side
// (QuietOffscreen.h), as no display a user has writes them. Each side
// leaves its result: what an opened list
// showed (its items, the first in view, and that every opening painted),
// the item a search found, and the picture of the rows in view (the same
// first rows at either size); a side whose result differs from its
// partner's stops with an error.
//
// pair: DetailDropDown_OpenToFirstFrame vs QListView_ShowToFirstFrame goal <= 1.5
// pair: DetailDropDown_OpenToFirstFrame vs QComboBox_ShowPopupToFirstFrame
// pair: DetailDropDown_TypeAheadKey vs QStringListModel_Match
// pair: DetailDropDown_Repaint/100000 vs DetailDropDown_Repaint/1000
//
// Filling a new item selector item by item (Add, then the one
// UpdateSelectorPanel after the last) beside a new QListWidget with
// uniform item sizes filled with addItem, at 1,000, 10,000 and 100,000
// items, as at a drop-down's first opening: each round makes its list,
// fills it and lays it out. The selector measures every caption, word by
// word; the QListWidget with uniform item sizes measures its first item
// only, so the ratio holds work the peer skips and carries no goal. Both
// should grow in step with the items: the goal is ours growing no faster
// than tenfold, with some room, per tenfold of items. Each side leaves the
// captions it holds, in order, with the number of rows it lays them out
// in.
// pair: ItemSelector_FillOneByOne/1000 vs QListWidget_AddItemOneByOne/1000
// pair: ItemSelector_FillOneByOne/10000 vs QListWidget_AddItemOneByOne/10000
// pair: ItemSelector_FillOneByOne/100000 vs QListWidget_AddItemOneByOne/100000
// pair: ItemSelector_FillOneByOne/100000 vs ItemSelector_FillOneByOne/10000 cpu-goal <= 12
#include "support/ComboPopupPeer.h"
#include "support/HostWindow.h"
#include "support/PairCheck.h"
#include "support/QuietOffscreen.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "controls/dropdown/DetailDropDown.h"
#include "controls/dropdown/DropDownForm.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::PaintCounter;
using bench::untilPainted;
using bench::window;

using controls::TExCustomDropDown;
using controls::TExDetailDropDown;

int itemCount() { return bench::sized(100000, 2000); }

QStringList captions(int count)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("Meter %1").arg(i, 6, 10, QChar(u'0'));
    // The one the type-ahead finds, last.
    items << QStringLiteral("Zone valve");
    return items;
}

TExDetailDropDown *detail(int count)
{
    auto *dropDown = TExCustomDropDown::create<TExDetailDropDown>(&window());
    dropDown->setGeometry(20, 20, 200, 21);
    dropDown->DropDownHeader().setVisible(false);
    dropDown->DropDownFooter().setVisible(false);
    std::vector<controls::TDetailItem> items;
    for (const QString &caption : captions(count)) {
        controls::TDetailItem item;
        item.Caption = caption;
        items.push_back(item);
    }
    dropDown->Items().Assign(std::move(items));
    dropDown->show();
    return dropDown;
}

void sendKey(QWidget &to, int code, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(&to, &down);
    QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(&to, &up);
}

void DetailDropDown_OpenToFirstFrame(benchmark::State &state)
{
    TExDetailDropDown *dropDown = detail(itemCount());
    controls::TExCustomItemSelector &selector = *dropDown->ItemSelector();
    controls::TCustomItemSelector &panel = selector.Panel();
    PaintCounter counter;
    panel.installEventFilter(&counter);
    // The first opening fills the list; the rounds time reopenings.
    dropDown->ShowDropDown();
    untilPainted(counter, 0);
    dropDown->HideDropDown(false);
    QStringList items;
    for (const controls::TSelectorItem &item : selector.Items().items())
        items << item.Caption;
    const QByteArray held = bench::listItems(items);
    bench::EveryRound same(state, "open", "ours");
    for (auto _ : state) {
        const int before = counter.paints;
        dropDown->ShowDropDown();
        const bool painted = untilPainted(counter, before) && dropDown->DroppedDown();
        const int top = panel.ItemAtPos(panel.mapFrom(selector.viewport(), QPoint(4, 4)));
        dropDown->HideDropDown(false);
        state.PauseTiming();
        const bool shown = same(bench::shownList(held, top, painted));
        if (!shown)
            break;
        state.ResumeTiming();
    }
    delete dropDown;
}

void QListView_ShowToFirstFrame(benchmark::State &state)
{
    QStringListModel model(captions(itemCount()));
    auto *view = new QListView;
    view->setWindowFlag(Qt::Popup);
    view->setUniformItemSizes(true);
    view->setModel(&model);
    view->setGeometry(20, 40, 200, 100);
    PaintCounter counter;
    view->viewport()->installEventFilter(&counter);
    // The first showing makes the window and lays out the rows.
    view->show();
    untilPainted(counter, 0);
    view->hide();
    const QByteArray held = bench::listItems(bench::rowsOf(*view));
    bench::EveryRound same(state, "open", "QListView");
    for (auto _ : state) {
        const int before = counter.paints;
        view->show();
        const bool painted = untilPainted(counter, before);
        const int top = view->indexAt(QPoint(1, 1)).row();
        view->hide();
        state.PauseTiming();
        const bool shown = same(bench::shownList(held, top, painted));
        if (!shown)
            break;
        state.ResumeTiming();
    }
    delete view;
}

void QComboBox_ShowPopupToFirstFrame(benchmark::State &state)
{
    bench::comboShowPopupToFirstFrame(state, captions(itemCount()), "open");
}

void DetailDropDown_TypeAheadKey(benchmark::State &state)
{
    TExDetailDropDown *dropDown = detail(itemCount());
    dropDown->setFocus();
    bench::EveryRound same(state, "search", "ours");
    for (auto _ : state) {
        dropDown->SetPlainText(QString());
        sendKey(*dropDown, Qt::Key_Z, QStringLiteral("z"));
        state.PauseTiming();
        const bool found = same(dropDown->ItemIndex());
        if (!found)
            break;
        state.ResumeTiming();
    }
    delete dropDown;
}

void QStringListModel_Match(benchmark::State &state)
{
    QStringListModel model(captions(itemCount()));
    bench::EveryRound same(state, "search", "QStringListModel");
    for (auto _ : state) {
        const QModelIndexList found =
            model.match(model.index(0), Qt::DisplayRole, QStringLiteral("z"), 1, Qt::MatchStartsWith);
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        const bool matched = same(found.isEmpty() ? -1 : found.front().row());
        if (!matched)
            break;
        state.ResumeTiming();
    }
}

void DetailDropDown_Repaint(benchmark::State &state)
{
    TExDetailDropDown *dropDown = detail(int(state.range(0)));
    dropDown->ShowDropDown();
    QApplication::processEvents();
    // What the open list shows, painted into an image: the rows in view.
    QWidget &panel = dropDown->ItemSelector()->Panel();
    const QSize shown = dropDown->ItemSelector()->viewport()->size();
    QImage image(shown, QImage::Format_ARGB32_Premultiplied);
    bench::EveryRound same(state, "repaint", std::to_string(state.range(0)) + " items");
    for (auto _ : state) {
        state.PauseTiming();
        image.fill(Qt::transparent);
        state.ResumeTiming();
        panel.render(&image, QPoint(), QRegion(QRect(QPoint(0, 0), shown)));
        state.PauseTiming();
        const bool painted = same(bench::Digest().add(QByteArrayView(image.constBits(), image.sizeInBytes())).result());
        if (!painted)
            break;
        state.ResumeTiming();
    }
    dropDown->HideDropDown(false);
    delete dropDown;
}

QByteArray heldCaptions(const QStringList &captions, int rows)
{
    return bench::Digest().add(captions.join(u'\n').toUtf8()).add(QByteArray::number(rows)).result();
}

void fillSelector(controls::TExCustomItemSelector &selector, const QStringList &texts)
{
    selector.Items().Clear();
    for (const QString &caption : texts) {
        controls::TSelectorItem item;
        item.Caption = caption;
        selector.Items().Add(std::move(item));
    }
    selector.UpdateSelectorPanel();
}

QByteArray selectorHeld(const controls::TExCustomItemSelector &selector)
{
    QStringList held;
    for (const controls::TSelectorItem &item : selector.Items().items())
        held << item.Caption;
    const QRect first = selector.Panel().ItemRect(0);
    const QRect last = selector.Panel().ItemRect(selector.Items().Count() - 1);
    const int rows = last.height() > 0 ? (last.top() - first.top()) / last.height() + 1 : 0;
    return heldCaptions(held, rows);
}

void fillList(QListWidget &list, const QStringList &texts)
{
    list.clear();
    for (const QString &caption : texts)
        list.addItem(caption);
    // Laid out as the selector is, once after the last item.
    list.doItemsLayout();
}

QByteArray listHeld(const QListWidget &list)
{
    QStringList held;
    for (int i = 0; i < list.count(); ++i)
        held << list.item(i)->text();
    return heldCaptions(held, list.count());
}

// Each round times the making of a new list and its filling; the list is
// let go outside the timing.
void ItemSelector_FillOneByOne(benchmark::State &state)
{
    const QStringList texts = captions(int(state.range(0)));
    bench::EveryRound same(state, "fill " + std::to_string(state.range(0)), "ours");
    for (auto _ : state) {
        auto selector = std::make_unique<controls::TExCustomItemSelector>(&window());
        selector->resize(200, 300);
        fillSelector(*selector, texts);
        state.PauseTiming();
        const bool held = same(selectorHeld(*selector));
        selector.reset();
        if (!held)
            break;
        state.ResumeTiming();
    }
}

void QListWidget_AddItemOneByOne(benchmark::State &state)
{
    const QStringList texts = captions(int(state.range(0)));
    bench::EveryRound same(state, "fill " + std::to_string(state.range(0)), "QListWidget");
    for (auto _ : state) {
        auto list = std::make_unique<QListWidget>(&window());
        list->resize(200, 300);
        list->setUniformItemSizes(true);
        fillList(*list, texts);
        state.PauseTiming();
        const bool held = same(listHeld(*list));
        list.reset();
        if (!held)
            break;
        state.ResumeTiming();
    }
}

BENCHMARK(DetailDropDown_OpenToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(QListView_ShowToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(QComboBox_ShowPopupToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailDropDown_TypeAheadKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(QStringListModel_Match)->Unit(benchmark::kMicrosecond);
BENCHMARK(DetailDropDown_Repaint)->Arg(1000)->Arg(bench::sized(100000, 3000))->Unit(benchmark::kMicrosecond);
BENCHMARK(ItemSelector_FillOneByOne)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(bench::sized(100000, 20000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(QListWidget_AddItemOneByOne)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(bench::sized(100000, 20000))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::QuietOffscreen quiet;
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("detail drop-down open / QListView", "DetailDropDown_OpenToFirstFrame",
                        "QListView_ShowToFirstFrame");
    reporter.printRatio("detail drop-down open / QComboBox::showPopup", "DetailDropDown_OpenToFirstFrame",
                        "QComboBox_ShowPopupToFirstFrame");
    reporter.printRatio("type-ahead key / QStringListModel::match", "DetailDropDown_TypeAheadKey",
                        "QStringListModel_Match");
    reporter.printRatio("repaint 100,000 / 1,000 items", "DetailDropDown_Repaint/100000",
                        "DetailDropDown_Repaint/1000");
    reporter.printRatio("item selector filled one by one / QListWidget, 1,000 items", "ItemSelector_FillOneByOne/1000",
                        "QListWidget_AddItemOneByOne/1000");
    reporter.printRatio("item selector filled one by one / QListWidget, 10,000 items",
                        "ItemSelector_FillOneByOne/10000", "QListWidget_AddItemOneByOne/10000");
    reporter.printRatio("item selector filled one by one, 10,000 / 1,000 items", "ItemSelector_FillOneByOne/10000",
                        "ItemSelector_FillOneByOne/1000");
    reporter.printRatio("item selector filled one by one, 100,000 / 10,000 items", "ItemSelector_FillOneByOne/100000",
                        "ItemSelector_FillOneByOne/10000");
    reporter.printRatio("item selector filled one by one / QListWidget, 100,000 items",
                        "ItemSelector_FillOneByOne/100000", "QListWidget_AddItemOneByOne/100000");
    reporter.printRatio("QListWidget filled one by one, 100,000 / 10,000 items", "QListWidget_AddItemOneByOne/100000",
                        "QListWidget_AddItemOneByOne/10000");
    benchmark::Shutdown();
    delete &window();
    return 0;
}
