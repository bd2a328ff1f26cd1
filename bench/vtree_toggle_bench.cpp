// The moving rows of a node that opens: every step of an animation that
// slides the rows of an 800 x 600 client area down by 300 pixels, one pixel
// at a time, on the tree's own row scrolling beside Qt's QPixmap::scroll
// doing the same to a pixmap of the same size. Each round starts from the
// same picture of distinct rows; the rows both sides moved (those that end
// below the uncovered strip, which the tree fills and Qt leaves) must be
// the picture's rows 300 pixels further down on both.
// pair: Tree_ToggleSteps vs QPixmap_ScrollSteps goal <= 1.2
#include "support/BenchMain.h"
#include "support/PairCheck.h"

#include "controls/vtree/widget/ToggleGeometry.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

using namespace vtree;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTop = 100;
constexpr int kDistance = 300;

// A client area whose every row has a colour of its own.
const QImage &picture()
{
    static const QImage image = [] {
        QImage out(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < kHeight; ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                line[x] = qRgb(y % 256, (y * 7 + x / 100) % 256, (y * 13) % 256);
        }
        return out;
    }();
    return image;
}

// Leaves the moved rows of each round of a side, first checked against the
// picture's rows they came from; called with the timer paused.
bool leaveMovedRows(benchmark::State &state, const char *side, const QImage &frame)
{
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    const QImage source = picture().convertToFormat(QImage::Format_RGB32);
    bench::Digest digest;
    for (int y = kTop + kDistance + 1; y < kHeight; ++y) {
        const QByteArrayView row(reinterpret_cast<const char *>(rgb.constScanLine(y)), kWidth * 4);
        if (row != QByteArrayView(reinterpret_cast<const char *>(source.constScanLine(y - kDistance)), kWidth * 4)) {
            state.SkipWithError("a moved row is not the row it came from");
            return false;
        }
        digest.add(row);
    }
    return bench::sameResult(state, "toggle", side, digest.result());
}

void Tree_ToggleSteps(benchmark::State &state)
{
    QImage frame;
    for (auto _ : state) {
        state.PauseTiming();
        frame = picture().copy();
        state.ResumeTiming();
        ToggleScrollData data;
        data.ScrollRect1 = QRect(0, kTop, kWidth, kHeight - kTop);
        data.Direction1 = TToggleDirection::Down;
        data.Amount1 = kDistance;
        const int steps = prepareToggleSteps(data);
        for (int step = 0; step < steps; ++step)
            AnimateToggleStep(step, 1, data, frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        const bool moved = leaveMovedRows(state, "the tree", frame);
        if (!moved)
            break;
        state.ResumeTiming();
    }
    state.counters["steps/s"] = benchmark::Counter(kDistance, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Tree_ToggleSteps)->Unit(benchmark::kMillisecond);

void QPixmap_ScrollSteps(benchmark::State &state)
{
    QPixmap frame;
    const QRect area(0, kTop, kWidth, kHeight - kTop);
    for (auto _ : state) {
        state.PauseTiming();
        frame = QPixmap::fromImage(picture());
        state.ResumeTiming();
        for (int step = 0; step < kDistance; ++step)
            frame.scroll(0, 1, area);
        benchmark::DoNotOptimize(frame.cacheKey());
        state.PauseTiming();
        const bool moved = leaveMovedRows(state, "QPixmap", frame.toImage());
        if (!moved)
            break;
        state.ResumeTiming();
    }
    state.counters["steps/s"] = benchmark::Counter(kDistance, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(QPixmap_ScrollSteps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QGuiApplication>(argc, argv); }
