// The system colours a paint asks for, read from the application's palette,
// beside Qt's own read of the same roles of the same palette. Both sides'
// colours are compared before the rounds.
// pair: SystemColorsFromPalette vs QPaletteRoles
#include "support/BenchMain.h"
#include "support/PairCheck.h"

#include "platform/Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace platform;

// The colours the controls paint with most, and the roles Qt keeps them in.
struct Asked {
    TColor colour;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr Asked asked[] = {
    {clWindow, QPalette::Active, QPalette::Base},
    {clWindowText, QPalette::Active, QPalette::Text},
    {clBtnFace, QPalette::Active, QPalette::Button},
    {clBtnText, QPalette::Active, QPalette::ButtonText},
    {clBtnShadow, QPalette::Active, QPalette::Dark},
    {clBtnHighlight, QPalette::Active, QPalette::Light},
    {clHighlight, QPalette::Active, QPalette::Highlight},
    {clHighlightText, QPalette::Active, QPalette::HighlightedText},
    {clGrayText, QPalette::Disabled, QPalette::Text},
    {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
};

TColor qtAnswer(const Asked &a)
{
    const QColor c = QGuiApplication::palette().color(a.group, a.role);
    return RGB(c.red(), c.green(), c.blue());
}

// A round's colours, each round's in a slot of its own: a round takes a
// fraction of a microsecond, so that the rounds are checked a few dozen
// rounds at a time.
using Colours = std::array<TColor, std::size(asked)>;

struct Answers : bench::RoundSlots<Colours> {
    Answers(benchmark::State &state, bench::EveryRound &same)
        : bench::RoundSlots<Colours>(state, same, [](const Colours &colours) {
              bench::Digest digest;
              for (const TColor c : colours)
                  digest.addNumber(c);
              return digest.result();
          })
    {
    }
};

void SystemColorsFromPalette(benchmark::State &state)
{
    for (const Asked &a : asked)
        if (ColorToRGB(a.colour) != qtAnswer(a)) {
            state.SkipWithError("a system colour differs from its role in the palette");
            return;
        }
    bench::EveryRound same(state, "colours", "ours");
    Answers rounds(state, same);
    for (auto _ : state) {
        Colours &answer = rounds.next();
        for (std::size_t i = 0; i < std::size(asked); ++i)
            answer[i] = ColorToRGB(asked[i].colour);
        benchmark::DoNotOptimize(answer.data());
        if (!rounds.filled())
            break;
    }
    rounds.finish();
    state.SetItemsProcessed(state.iterations() * std::int64_t(std::size(asked)));
}
BENCHMARK(SystemColorsFromPalette);

void QPaletteRoles(benchmark::State &state)
{
    bench::EveryRound same(state, "colours", "QPalette");
    Answers rounds(state, same);
    for (auto _ : state) {
        Colours &answer = rounds.next();
        for (std::size_t i = 0; i < std::size(asked); ++i)
            answer[i] = qtAnswer(asked[i]);
        benchmark::DoNotOptimize(answer.data());
        if (!rounds.filled())
            break;
    }
    rounds.finish();
    state.SetItemsProcessed(state.iterations() * std::int64_t(std::size(asked)));
}
BENCHMARK(QPaletteRoles);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QGuiApplication>(argc, argv); }
