#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>

#include <functional>

namespace bench {

// Renders Widget Repaints times per iteration into one picture and reports
// the frames per second; beforeFrame (when given) hears the index of each
// frame within its iteration before it is rendered.
inline void renderFrames(benchmark::State &state, QWidget &widget, int repaints,
                         const std::function<void(int)> &beforeFrame = {})
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < repaints; ++i) {
            if (beforeFrame)
                beforeFrame(i);
            widget.render(&image);
        }
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["frames/s"] = benchmark::Counter(repaints, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace bench
