// The drawing layer beside QPainter doing the same work on a full-HD image:
// rectangles with a pen and a brush, one-pixel lines and text in
// rectangles (the same font on both sides). Each round of each side leaves
// the image it drew, and every image must be the same pixel for pixel
// (the lines' within a pixel: the layer rasterises them itself, the way
// the platform's drawing does, and where a line passes between two pixels
// it may light the other one).
// Each pair runs in the same process, so their ratio holds on a busy
// machine.
// pair: RectanglesLayer vs RectanglesQPainter
// pair: LinesLayer vs LinesQPainter
// pair: DrawTextLayer vs DrawTextQPainter
#include "support/BenchMain.h"
#include "support/Smoke.h"

#include "platform/draw/Canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;

constexpr int Width = 1920;
constexpr int Height = 1080;
// The ground every image starts from.
constexpr QRgb kWhite = 0xFFFFFFFF;
// The rectangles and lines drawn, and the texts.
const int Shapes = bench::sized(10000, 1000);
const int Texts = bench::sized(2000, 200);

struct Work {
    std::vector<TRect> rects;
    std::vector<TColor> colors;
    std::vector<std::pair<TPoint, TPoint>> lines;
    std::vector<std::pair<TRect, QString>> texts;
};

const Work &work()
{
    static const Work w = [] {
        Work out;
        std::mt19937 random(14);
        const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        for (int i = 0; i < Shapes; ++i) {
            const int x = between(0, Width - 1), y = between(0, Height - 1);
            out.rects.push_back(Rect(x, y, x + between(2, 200), y + between(2, 120)));
            out.colors.push_back(RGB(between(0, 255), between(0, 255), between(0, 255)));
            out.lines.push_back(
                {{between(0, Width - 1), between(0, Height - 1)}, {between(0, Width - 1), between(0, Height - 1)}});
        }
        const QString words[] = {QStringLiteral("Meter %1"), QStringLiteral("Volume %1 m3"),
                                 QStringLiteral("Energy %1 kWh"), QStringLiteral("Primary address %1"),
                                 QStringLiteral("Modbus register 4%1")};
        // Every text differs, as the cells of a grid do.
        for (int i = 0; i < Texts; ++i) {
            const int x = between(0, Width - 200), y = between(0, Height - 30);
            out.texts.push_back({Rect(x, y, x + 180, y + 24), words[i % 5].arg(i)});
        }
        return out;
    }();
    return w;
}

QImage target()
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kWhite);
    return image;
}

QColor qcolor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Leaves the image a side's round drew on a white ground. The first round's
// image stays; every later round's, of either side, must be the same, pixel
// for pixel, or, with `near`,
// each pixel drawn on either must have its colour within a pixel of the
// same place on the other: two rasterisers may light the other of two
// pixels a line passes between.
bool leaveImage(benchmark::State &state, const char *work, const char *side, const QImage &image, bool near = false)
{
    static std::map<std::string, std::pair<QImage, std::string>> left;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const auto found = left.find(work);
    if (found == left.end()) {
        left.emplace(work, std::pair{rgb, std::string(side)});
        return true;
    }
    const QImage &first = found->second.first;
    // Whether `in` has the colour c within a pixel of (x, y).
    const auto nearby = [near](const QImage &in, int x, int y, QRgb c) {
        const int reach = near ? 1 : 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (in.rect().contains(x + dx, y + dy) && in.pixel(x + dx, y + dy) == c)
                    return true;
        return false;
    };
    qint64 unmatched = first.size() == rgb.size() ? 0 : 1;
    for (int y = 0; y < rgb.height() && unmatched == 0; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (a[x] != b[x])
                unmatched +=
                    (a[x] != kWhite && !nearby(first, x, y, a[x])) || (b[x] != kWhite && !nearby(rgb, x, y, b[x]));
    }
    if (unmatched == 0)
        return true;
    const std::string why = std::string(work) + ": " + side + "'s picture differs from " + found->second.second
                            + "'s in " + std::to_string(unmatched) + " pixels";
    state.SkipWithError(why.c_str());
    return false;
}

// Times `draw` on `image` each round: the image is made white before the
// round and held to the pair's picture after it, both with the timer paused.
template <class Draw>
void drawRounds(benchmark::State &state, QImage &image, const char *work, const char *side, bool near, Draw draw)
{
    for (auto _ : state) {
        state.PauseTiming();
        image.fill(kWhite);
        state.ResumeTiming();
        draw();
        state.PauseTiming();
        const bool same = leaveImage(state, work, side, image, near);
        if (!same)
            break;
        state.ResumeTiming();
    }
}

void RectanglesLayer(benchmark::State &state)
{
    QImage image = target();
    {
        TCanvas canvas(&image);
        drawRounds(state, image, "rectangles", "the layer", false, [&] {
            for (std::size_t i = 0; i < work().rects.size(); ++i) {
                canvas.Brush().setColor(work().colors[i]);
                canvas.Rectangle(work().rects[i]);
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(work().rects.size()));
}
BENCHMARK(RectanglesLayer)->Unit(benchmark::kMillisecond);

void RectanglesQPainter(benchmark::State &state)
{
    QImage image = target();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    drawRounds(state, image, "rectangles", "QPainter", false, [&] {
        for (std::size_t i = 0; i < work().rects.size(); ++i) {
            const TRect &r = work().rects[i];
            painter.setBrush(qcolor(work().colors[i]));
            painter.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        }
    });
    painter.end();
    state.SetItemsProcessed(state.iterations() * std::int64_t(work().rects.size()));
}
BENCHMARK(RectanglesQPainter)->Unit(benchmark::kMillisecond);

void LinesLayer(benchmark::State &state)
{
    QImage image = target();
    {
        TCanvas canvas(&image);
        drawRounds(state, image, "lines", "the layer", true, [&] {
            for (const auto &[a, b] : work().lines) {
                canvas.MoveTo(a.X, a.Y);
                canvas.LineTo(b.X, b.Y);
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(work().lines.size()));
}
BENCHMARK(LinesLayer)->Unit(benchmark::kMillisecond);

void LinesQPainter(benchmark::State &state)
{
    QImage image = target();
    QPainter painter(&image);
    QPen pen(Qt::black, 0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    drawRounds(state, image, "lines", "QPainter", true, [&] {
        for (const auto &[a, b] : work().lines)
            painter.drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
    });
    painter.end();
    state.SetItemsProcessed(state.iterations() * std::int64_t(work().lines.size()));
}
BENCHMARK(LinesQPainter)->Unit(benchmark::kMillisecond);

// The texts' font: the layer's, and the Qt font it stands for on the
// peer's side.
TFont &textFont()
{
    static TFont font = [] {
        TFont f;
        f.setName(QStringLiteral("Verdana"));
        f.setSize(8);
        return f;
    }();
    return font;
}

void drawTextsLayer(TCanvas &canvas)
{
    for (const auto &[rect, text] : work().texts) {
        TRect r = rect;
        canvas.DrawText(text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// Each text centred in its rectangle by whole pixels, clipped to it.
void drawTextsQPainter(QPainter &painter, const QFontMetrics &metrics)
{
    for (const auto &[rect, text] : work().texts) {
        const QRect r(rect.Left, rect.Top, rect.Width(), rect.Height());
        const int x = r.left() + (r.width() - metrics.horizontalAdvance(text)) / 2;
        const int y = r.top() + (r.height() - metrics.height()) / 2;
        painter.setClipRect(r);
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    }
}

// The pixels in which the two sides' texts differ, each drawn once.
qint64 differingTextPixels()
{
    QImage ours = target();
    {
        TCanvas canvas(&ours);
        canvas.Font().Assign(textFont());
        canvas.SetBkMode(TRANSPARENT);
        drawTextsLayer(canvas);
    }
    QImage peer = target();
    {
        QPainter painter(&peer);
        painter.setFont(textFont().qfont());
        painter.setPen(Qt::black);
        drawTextsQPainter(painter, QFontMetrics(textFont().qfont()));
    }
    qint64 differing = 0;
    for (int y = 0; y < Height; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(peer.constScanLine(y));
        for (int x = 0; x < Width; ++x)
            differing += a[x] != b[x];
    }
    return differing;
}

void DrawTextLayer(benchmark::State &state)
{
    QImage image = target();
    TCanvas canvas(&image);
    canvas.Font().Assign(textFont());
    canvas.SetBkMode(TRANSPARENT);
    drawRounds(state, image, "texts", "the layer", false, [&] { drawTextsLayer(canvas); });
    state.SetItemsProcessed(state.iterations() * std::int64_t(work().texts.size()));
}
BENCHMARK(DrawTextLayer)->Unit(benchmark::kMillisecond);

// The same font and the same places, so that both draw the same pixels,
// which are compared first.
void DrawTextQPainter(benchmark::State &state)
{
    if (const qint64 differing = differingTextPixels()) {
        state.SkipWithError(qPrintable(QStringLiteral("the two sides' texts differ in %1 pixels").arg(differing)));
        return;
    }
    QImage image = target();
    QPainter painter(&image);
    painter.setFont(textFont().qfont());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(textFont().qfont());
    drawRounds(state, image, "texts", "QPainter", false, [&] { drawTextsQPainter(painter, metrics); });
    state.SetItemsProcessed(state.iterations() * std::int64_t(work().texts.size()));
}
BENCHMARK(DrawTextQPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QGuiApplication>(argc, argv); }
