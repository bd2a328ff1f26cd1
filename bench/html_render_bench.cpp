// The mini-HTML renderer beside QTextDocument on 10,000 cell texts in
// 200 x 40 rectangles: laid out and measured, drawn, and hit-tested, each
// from the text, as a grid does it for every cell. QTextDocument gets the
// same markup in standard HTML. Each pair runs in the same process, so their
// ratio holds on a busy machine. A last pair lays out a 1 MB text with and
// without 50,000 entities. In its last round each side keeps every cell's
// result (the text as laid out and shown, a line of it per line, or the
// anchor under the point), untimed, and leaves their digest: a side whose cells differ
// from its partner's stops with an error.
// pair: MeasureHtml vs MeasureQTextDocument
// pair: DrawHtml vs DrawQTextDocument
// pair: HitTestHtml vs HitTestQTextDocument
#include "support/BenchMain.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/base/html/DrawHtmlText.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace platform;
using namespace controls;

constexpr int CellWidth = 200;
constexpr int CellHeight = 40;
const int CellCount = bench::sized(10000, 200);
// The long text's characters, and the entities among them.
const int LongTextChars = bench::sized(1 << 20, 1 << 14);
const int LongTextEntities = bench::sized(50000, 800);

struct Cell {
    QString mini;
    QString html;
};

const std::vector<Cell> &cells()
{
    static const std::vector<Cell> out = [] {
        std::vector<Cell> cells;
        std::mt19937 random(29);
        const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const char *const patterns[][2] = {
            {"<B>Meter %1</B> reads %2 m3", "<b>Meter %1</b> reads %2 m3"},
            {"Volume <FONT color=\"clred\">%1</FONT> of %2 litres",
             "Volume <font color=\"red\">%1</font> of %2 litres"},
            {"<A href=\"node%1\">Node %1</A> at address %2", "<a href=\"node%1\">Node %1</a> at address %2"},
            {"Energy %1 kWh<BR><I>register %2</I>", "Energy %1 kWh<br><i>register %2</i>"},
            {"Primary address %1 &amp; secondary %2", "Primary address %1 &amp; secondary %2"},
        };
        for (int i = 0; i < CellCount; ++i) {
            const auto &p = patterns[i % 5];
            const int a = between(1, 99999), b = between(1, 999);
            cells.push_back({QString::fromLatin1(p[0]).arg(a).arg(b), QString::fromLatin1(p[1]).arg(a).arg(b)});
        }
        return cells;
    }();
    return out;
}

QImage target()
{
    QImage image(CellWidth * 4, CellHeight * 25, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TRect cellRect(std::size_t i)
{
    return Bounds(int(i % 4) * CellWidth, int(i / 4 % 25) * CellHeight, CellWidth, CellHeight);
}

struct Layer {
    QImage image = target();
    TCanvas canvas{&image};
    Layer()
    {
        canvas.Font().setName(QStringLiteral("Verdana"));
        canvas.Font().setSize(8);
    }
};

QFont cellFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

// Each cell's result, kept in every round of a side with the clock stopped,
// and each round's results held to the pair's.
class CellResults {
public:
    CellResults(benchmark::State &state, const char *work, const char *side) : m_state(state), m_same(state, work, side)
    {
    }
    // Each cell's result of a round, taken with the timer paused: `result`
    // is called then.
    template <class Result>
    void keep(Result result)
    {
        m_state.PauseTiming();
        m_digest.add(result());
        m_state.ResumeTiming();
    }
    // The round's results held to the pair's; false when they differ.
    bool endRound()
    {
        return bench::whilePaused(m_state, [&] {
            const bool same = m_same(m_digest.result());
            m_digest.reset();
            return same;
        });
    }

private:
    benchmark::State &m_state;
    bench::EveryRound m_same;
    bench::Digest m_digest;
};

// The text as laid out, one line of it per line: QTextDocument separates
// them with line feeds.
QString laidOut(QString text)
{
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Ours ends each line with a CR and keeps the text as DrawText takes it,
// where "&&" shows one ampersand and a single one underlines what follows.
QString oursLaidOut(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i] == u'\r' ? QChar(u'\n') : text[i];
    }
    return laidOut(shown);
}

// The layout the grid asks for to size a cell.
void MeasureHtml(benchmark::State &state)
{
    Layer layer;
    THtmlDrawParams params;
    params.MeasureOnly = true;
    THtmlDrawResult result;
    CellResults kept(state, "measure", "ours");
    for (auto _ : state) {
        for (std::size_t i = 0; i < cells().size(); ++i) {
            DrawHtmlText(layer.canvas, cells()[i].mini, Bounds(0, 0, CellWidth, CellHeight), params, result);
            kept.keep([&] { return oursLaidOut(result.PlainText); });
        }
        benchmark::DoNotOptimize(result.TotalHeight);
        if (!kept.endRound())
            break;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(cells().size()));
}
BENCHMARK(MeasureHtml)->Unit(benchmark::kMillisecond);

void MeasureQTextDocument(benchmark::State &state)
{
    QTextDocument document;
    document.setDefaultFont(cellFont());
    QSizeF size;
    CellResults kept(state, "measure", "QTextDocument");
    for (auto _ : state) {
        for (const Cell &cell : cells()) {
            document.setHtml(cell.html);
            document.setTextWidth(CellWidth);
            size = document.size();
            kept.keep([&] { return laidOut(document.toPlainText()); });
        }
        benchmark::DoNotOptimize(size);
        if (!kept.endRound())
            break;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(cells().size()));
}
BENCHMARK(MeasureQTextDocument)->Unit(benchmark::kMillisecond);

void DrawHtml(benchmark::State &state)
{
    Layer layer;
    THtmlDrawParams params;
    THtmlDrawResult result;
    CellResults kept(state, "draw", "ours");
    for (auto _ : state) {
        for (std::size_t i = 0; i < cells().size(); ++i) {
            DrawHtmlText(layer.canvas, cells()[i].mini, cellRect(i), params, result);
            kept.keep([&] { return oursLaidOut(result.PlainText); });
        }
        if (!kept.endRound())
            break;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(cells().size()));
}
BENCHMARK(DrawHtml)->Unit(benchmark::kMillisecond);

void DrawQTextDocument(benchmark::State &state)
{
    QImage image = target();
    QPainter painter(&image);
    QTextDocument document;
    document.setDefaultFont(cellFont());
    CellResults kept(state, "draw", "QTextDocument");
    for (auto _ : state) {
        for (std::size_t i = 0; i < cells().size(); ++i) {
            const TRect r = cellRect(i);
            document.setHtml(cells()[i].html);
            document.setTextWidth(CellWidth);
            painter.save();
            painter.translate(r.Left, r.Top);
            document.drawContents(&painter, QRectF(0, 0, CellWidth, CellHeight));
            painter.restore();
            kept.keep([&] { return laidOut(document.toPlainText()); });
        }
        if (!kept.endRound())
            break;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(cells().size()));
}
BENCHMARK(DrawQTextDocument)->Unit(benchmark::kMillisecond);

// A mouse move over a cell: which anchor lies under the point.
void HitTestHtml(benchmark::State &state)
{
    Layer layer;
    THtmlDrawParams params;
    params.HitTestOnly = true;
    params.HitX = 30;
    params.HitY = 6;
    THtmlDrawResult result;
    int hits = 0;
    CellResults kept(state, "hit test", "ours");
    for (auto _ : state) {
        for (std::size_t i = 0; i < cells().size(); ++i) {
            const bool hit =
                DrawHtmlText(layer.canvas, cells()[i].mini, Bounds(0, 0, CellWidth, CellHeight), params, result);
            hits += hit;
            kept.keep([&] { return hit ? result.HitAnchor : QString(); });
        }
        if (!kept.endRound())
            break;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * std::int64_t(cells().size()));
}
BENCHMARK(HitTestHtml)->Unit(benchmark::kMillisecond);

void HitTestQTextDocument(benchmark::State &state)
{
    QTextDocument document;
    document.setDefaultFont(cellFont());
    int hits = 0;
    CellResults kept(state, "hit test", "QTextDocument");
    for (auto _ : state) {
        for (const Cell &cell : cells()) {
            document.setHtml(cell.html);
            document.setTextWidth(CellWidth);
            const QString anchor = document.documentLayout()->anchorAt(QPointF(30, 6));
            hits += !anchor.isEmpty();
            kept.keep([&] { return anchor; });
        }
        if (!kept.endRound())
            break;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * std::int64_t(cells().size()));
}
BENCHMARK(HitTestQTextDocument)->Unit(benchmark::kMillisecond);

// About 1 MB of words, with or without 50,000 entities among them.
QString megabyte(bool entities)
{
    QString text;
    text.reserve(LongTextChars);
    int written = 0;
    for (int i = 0; text.size() < LongTextChars; ++i) {
        if (entities && written < LongTextEntities && i % 3 == 0) {
            text += QStringLiteral("a&amp;b&lt;c ");
            written += 2;
        } else {
            text += QStringLiteral("word%1 ").arg(i % 1000);
        }
    }
    return text;
}

void MeasureMegabyte(benchmark::State &state)
{
    const QString text = megabyte(state.range(0) != 0);
    Layer layer;
    THtmlDrawParams params;
    params.MeasureOnly = true;
    THtmlDrawResult result;
    for (auto _ : state)
        DrawHtmlText(layer.canvas, text, Bounds(0, 0, 400, 40), params, result);
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
    state.counters["height"] = result.TotalHeight;
    state.counters["chars"] = double(result.PlainText.size());
}
BENCHMARK(MeasureMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QGuiApplication>(argc, argv); }
