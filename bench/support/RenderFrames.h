#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>

#include <functional>

namespace bench {

// Renders Widget Repaints times per iteration into one picture and reports
// the frames per second; beforeFrame (when given) hears the index of each
// frame within its iteration before it is rendered, and afterRound (when
// given) checks what the round showed, with the timer paused: false stops
// the rounds (the check has stopped the benchmark with its error).
inline void renderFrames(benchmark::State &state, QWidget &widget, int repaints,
                         const std::function<void(int)> &beforeFrame = {},
                         const std::function<bool(const QImage &)> &afterRound = {})
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < repaints; ++i) {
            if (beforeFrame)
                beforeFrame(i);
            widget.render(&image);
        }
        benchmark::DoNotOptimize(image.bits());
        if (afterRound) {
            state.PauseTiming();
            const bool same = afterRound(image);
            if (!same)
                break;
            state.ResumeTiming();
        }
    }
    state.counters["frames/s"] = benchmark::Counter(repaints, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace bench
