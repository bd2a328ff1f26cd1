// From the key press that opens a drop-down to the first painted frame of
// its popup (and closed again), with a list of 20 meters, beside
// QComboBox::showPopup with the same 20 items. Ours gets F4 as a key event,
// opens its popup form (sized, placed, its list focused) and runs the
// events until the list's viewport has painted, then F4 closes it; the peer
// is a QComboBox of the same 20 items whose showPopup runs the events until
// its list's viewport has painted, then hidePopup. The ratio of the two is
// printed at the end. The offscreen platform's warnings on raising a window
// and grabbing the keyboard, which both sides' popups ask for on every
// opening, are dropped for both (QuietOffscreen.h). Each side leaves what
// its list showed (its items, the first in view, and that every opening
// painted), and a side that showed other than its partner stops with an
// error.
//
// pair: DropDown_KeyToFirstPopupFrame/min_time:1.000 vs QComboBox_ShowPopupToFirstFrame/min_time:1.000 goal <= 2
#include "support/BenchMain.h"

#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/DropDownForm.h"
#include "support/ComboPopupPeer.h"
#include "support/HostWindow.h"
#include "support/QuietOffscreen.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

using bench::PaintCounter;
using bench::untilPainted;
using bench::window;

using controls::TExCustomDropDown;

QStringList meters()
{
    QStringList items;
    for (int i = 1; i <= 20; ++i)
        items << QStringLiteral("Meter %1").arg(i);
    return items;
}

class TListDropDown : public TExCustomDropDown {
public:
    TListDropDown(TConstructKey key, QWidget *parent) : TExCustomDropDown(key, parent) {}
    QListWidget *list = nullptr;

protected:
    void EnsureDropDownForm() override
    {
        TExCustomDropDown::EnsureDropDownForm();
        if (list)
            return;
        list = new QListWidget(DropDownForm());
        list->addItems(meters());
        list->resize(198, 160);
        SetDropDownControl(list);
        SetFocusControl(list);
    }
};

void pressF4(QWidget &to)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(&to, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(&to, &up);
}

void DropDown_KeyToFirstPopupFrame(benchmark::State &state)
{
    auto *dropDown = TExCustomDropDown::create<TListDropDown>(&window());
    dropDown->move(20, 20);
    dropDown->show();
    PaintCounter counter;
    dropDown->list->viewport()->installEventFilter(&counter);
    QWidget &popup = *dropDown->DropDownForm();
    const QByteArray held = bench::listItems(bench::rowsOf(*dropDown->list));
    bench::EveryRound same(state, "popup", "ours");
    for (auto _ : state) {
        const int before = counter.paints;
        pressF4(*dropDown);
        const bool painted = untilPainted(counter, before) && dropDown->DroppedDown();
        const int top = dropDown->list->indexAt(QPoint(1, 1)).row();
        pressF4(popup);
        state.PauseTiming();
        const bool shown = same(bench::shownList(held, top, painted));
        if (!shown)
            break;
        state.ResumeTiming();
    }
    delete dropDown;
}

void QComboBox_ShowPopupToFirstFrame(benchmark::State &state)
{
    bench::comboShowPopupToFirstFrame(state, meters(), "popup");
}

// A smoke run opens each popup about once.
const double kMinTime = bench::sized(1.0, 0.0001);
BENCHMARK(DropDown_KeyToFirstPopupFrame)->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);
BENCHMARK(QComboBox_ShowPopupToFirstFrame)->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);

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
    reporter.printRatio("drop-down / QComboBox", "DropDown_KeyToFirstPopupFrame", "QComboBox_ShowPopupToFirstFrame");
    benchmark::Shutdown();
    delete &window();
    return 0;
}
