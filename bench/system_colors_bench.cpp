// The system colours a paint asks for, read from the application's palette,
// beside Qt's own read of the same roles of the same palette. Both sides'
// colours are compared before the rounds.
// pair: SystemColorsFromPalette vs QPaletteRoles
#include "support/BenchMain.h"

#include "platform/Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <benchmark/benchmark.h>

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

void SystemColorsFromPalette(benchmark::State &state)
{
    for (const Asked &a : asked)
        if (ColorToRGB(a.colour) != qtAnswer(a)) {
            state.SkipWithError("a system colour differs from its role in the palette");
            return;
        }
    for (auto _ : state)
        for (const Asked &a : asked)
            benchmark::DoNotOptimize(ColorToRGB(a.colour));
    state.SetItemsProcessed(state.iterations() * std::int64_t(std::size(asked)));
}
BENCHMARK(SystemColorsFromPalette);

void QPaletteRoles(benchmark::State &state)
{
    for (auto _ : state)
        for (const Asked &a : asked)
            benchmark::DoNotOptimize(qtAnswer(a));
    state.SetItemsProcessed(state.iterations() * std::int64_t(std::size(asked)));
}
BENCHMARK(QPaletteRoles);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QGuiApplication>(argc, argv); }
