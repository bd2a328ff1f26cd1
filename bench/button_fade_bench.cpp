// A dialog's worth of owner-drawn buttons (20) through a full hot-track fade:
// the mouse enters and leaves, then eight steps, each repainting every
// button, as the fade does every 30 ms.
// Qt's own push button repainting the same number of times runs beside it.
// Each side leaves every button's caption with the paints it got in its
// last round's steps (one a step), and a side whose buttons differ from
// its partner's stops with an error.
// pair: BM_LbButtonFade vs BM_QPushButtonRepaint
#include "controls/button/LbButton.h"
#include "support/HostWindow.h"
#include "support/PairCheck.h"
#include "support/TimesReporter.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int Buttons = 20;
constexpr int FadeSteps = 8;

struct Dialog {
    QWidget window;
    std::vector<controls::TLbButton *> buttons;

    Dialog()
    {
        window.resize(520, 240);
        for (int i = 0; i < Buttons; ++i) {
            auto *button = new controls::TLbButton(&window);
            button->setGeometry(10 + (i % 4) * 125, 10 + (i / 4) * 44, 120, 36);
            button->setCaption(QStringLiteral("Button %1").arg(i));
            button->setStyle(controls::TLbButtonStyle::bsEncarta);
            button->setColor(platform::RGB(248, 247, 237));
            button->setColorWhenDown(platform::RGB(255, 128, 0));
            button->setHotTrackColor(platform::clSkyBlue);
            button->setGlyph(QImage(24, 24, QImage::Format_ARGB32));
            button->setSlowDecease(true);
            buttons.push_back(button);
        }
        window.show();
        QApplication::processEvents();
    }

    void enterAll()
    {
        for (controls::TLbButton *button : buttons) {
            const QPointF at(5, 5);
            QEnterEvent event(at, at, button->mapToGlobal(at));
            QApplication::sendEvent(button, &event);
        }
    }

    // The fade starts when the mouse leaves: the button is no longer hot.
    void leaveAll()
    {
        for (controls::TLbButton *button : buttons) {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(button, &event);
        }
    }
};

// Counts each button's paints; what the buttons showed in a round: each
// caption with the paints of the round's steps.
class ButtonPaints {
public:
    explicit ButtonPaints(const std::vector<QWidget *> &buttons) : m_counters(buttons.size())
    {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->installEventFilter(&m_counters[i]);
    }
    void startSteps()
    {
        for (bench::PaintCounter &counter : m_counters)
            counter.paints = 0;
    }
    QByteArray shown(const QStringList &captions) const
    {
        bench::Digest digest;
        for (std::size_t i = 0; i < m_counters.size(); ++i)
            digest.add(captions[qsizetype(i)]).addNumber(m_counters[i].paints);
        return digest.result();
    }

private:
    std::vector<bench::PaintCounter> m_counters;
};

void perFrame(benchmark::State &state)
{
    state.counters["frame"] = benchmark::Counter(double(state.iterations()) * FadeSteps,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Each step repaints every button on screen, as the fade's timer does.
void BM_LbButtonFade(benchmark::State &state)
{
    Dialog dialog;
    ButtonPaints paints({dialog.buttons.begin(), dialog.buttons.end()});
    QStringList captions;
    for (const controls::TLbButton *button : dialog.buttons)
        captions << button->Caption();
    bench::EveryRound same(state, "fade", "ours");
    for (auto _ : state) {
        dialog.enterAll();
        dialog.leaveAll();
        paints.startSteps();
        for (int step = 0; step < FadeSteps; ++step)
            for (controls::TLbButton *button : dialog.buttons)
                button->HotTrackFadeStep();
        state.PauseTiming();
        const bool shown = same(paints.shown(captions));
        if (!shown)
            break;
        state.ResumeTiming();
    }
    perFrame(state);
}

// The face alone, built off screen: what the button's own painting costs.
void BM_LbButtonFaceOnly(benchmark::State &state)
{
    Dialog dialog;
    for (auto _ : state) {
        for (int step = 0; step < FadeSteps; ++step)
            for (controls::TLbButton *button : dialog.buttons)
                benchmark::DoNotOptimize(button->paintFace());
    }
    perFrame(state);
}

void BM_QPushButtonRepaint(benchmark::State &state)
{
    QWidget window;
    window.resize(520, 240);
    std::vector<QPushButton *> buttons;
    for (int i = 0; i < Buttons; ++i) {
        auto *button = new QPushButton(QStringLiteral("Button %1").arg(i), &window);
        button->setGeometry(10 + (i % 4) * 125, 10 + (i / 4) * 44, 120, 36);
        buttons.push_back(button);
    }
    window.show();
    QApplication::processEvents();
    ButtonPaints paints({buttons.begin(), buttons.end()});
    QStringList captions;
    for (const QPushButton *button : buttons)
        captions << button->text();
    bench::EveryRound same(state, "fade", "QPushButton");
    for (auto _ : state) {
        paints.startSteps();
        for (int step = 0; step < FadeSteps; ++step)
            for (QPushButton *button : buttons)
                button->repaint();
        state.PauseTiming();
        const bool shown = same(paints.shown(captions));
        if (!shown)
            break;
        state.ResumeTiming();
    }
    perFrame(state);
}

BENCHMARK(BM_LbButtonFade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LbButtonFaceOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPushButtonRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("button fade / QPushButton repaint", "BM_LbButtonFade", "BM_QPushButtonRepaint");
    benchmark::Shutdown();
    return 0;
}
