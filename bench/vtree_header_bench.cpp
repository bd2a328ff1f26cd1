// The lazy tree's header strip beside QHeaderView over QStandardItemModel:
// twenty captioned columns of 100 pixels painted in an 800-pixel strip, and
// the column under a point looked up across the strip.
//
// Painting: ours paints its header to an image, themed by the application's
// style as the program runs it; the peer renders QHeaderView
// in the header's font, with a sort indicator on the same columns, to an
// image of the same size. Before it is timed the peer's picture is checked
// against ours: the same section rectangles, and in every section the same
// caption ink (the caption's dark pixels, short of the tree's sort glyph
// after it, cut to their box, pixel for pixel), so that both draw the same
// captions unshortened in the same font.
// Column at a point: ours is HeaderColumnAt (the hit test of every mouse move
// over the header, fixed columns and scrolling counted); the peer is
// QHeaderView::logicalIndexAt at the same x positions, which are checked to
// find the same columns first.
// pair: Header_Paint vs QHeaderView_Paint goal <= 1.2
// pair: Header_ColumnAt vs QHeaderView_LogicalIndexAt goal <= 1.5
#include "support/BenchMain.h"
#include "support/PairCheck.h"
#include "support/TimesReporter.h"

#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "platform/ui/StyleThemes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace vtree;

constexpr int kColumns = 20;
constexpr int kWidth = 100;
constexpr int kStrip = 800;
constexpr int kHeight = 19;
// Room for either side's margin before a caption.
constexpr int kCaptionMargin = 6;

std::unique_ptr<TLazyStringTreeWidget> tree()
{
    // Themed through the application's style, as the program draws it and
    // as the peer is drawn.
    platform::installStyleThemes();
    auto t = std::make_unique<TLazyStringTreeWidget>();
    t->setAttribute(Qt::WA_DontShowOnScreen);
    t->resize(kStrip, 300);
    t->show();
    // The strip as wide as the peer's: the frame around it added.
    t->resize(2 * kStrip - t->viewport()->width(), 300);
    TLTHeader &header = *t->Header();
    for (int i = 0; i < kColumns; ++i) {
        TLazyTreeColumn &column = header.Columns().Add();
        column.SetWidth(kWidth);
        column.SetText(QStringLiteral("Column %1").arg(i));
    }
    header.SetOptions(header.Options() + TLTHeaderOption::hoVisible + TLTHeaderOption::hoShowSortGlyphs);
    header.SetSortColumn(1);
    return t;
}

// The header's font as the tree draws it.
QFont headerFont(const TLazyStringTreeWidget &Tree)
{
    platform::TFont font;
    font.setName(Tree.Header()->Font().Name);
    font.setHeight(Tree.Header()->Font().Height);
    return font.qfont();
}

struct QtHeader {
    QStandardItemModel model{1, kColumns};
    QHeaderView view{Qt::Horizontal};
    explicit QtHeader(const QFont &Font)
    {
        for (int i = 0; i < kColumns; ++i)
            model.setHorizontalHeaderItem(i, new QStandardItem(QStringLiteral("Column %1").arg(i)));
        view.setModel(&model);
        view.setFont(Font);
        // Captions from their section's left, as the tree's columns place them.
        view.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        view.setSortIndicatorShown(true);
        view.setSortIndicator(1, Qt::AscendingOrder);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(kStrip, kHeight);
        view.show();
        for (int i = 0; i < kColumns; ++i)
            view.resizeSection(i, kWidth);
    }
    QImage paint()
    {
        QImage image(kStrip, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        view.render(&image);
        return image;
    }
};

// The caption's ink in a section: its dark pixels inside the section's
// frame, from its left as far as the caption reaches from either side's
// margin (short of the tree's sort glyph, which follows the caption), cut to
// the box around them.
QImage captionInk(const QImage &Image, const QRect &Section, int CaptionWidth)
{
    const QRect inside =
        QRect(Section.left() + 2, Section.top() + 2, kCaptionMargin + CaptionWidth, Section.height() - 4)
            .intersected(Section)
            .intersected(Image.rect());
    QRect box;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(Image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box.isEmpty() ? QImage() : Image.copy(box);
}

// What differs between the two pictures of the header, empty when nothing.
QString differingPaint()
{
    auto t = tree();
    QtHeader qt(headerFont(*t));
    const QImage ours = t->paintHeaderToImage();
    const QImage peer = qt.paint();
    if (ours.size() != peer.size())
        return QStringLiteral("pictures of %1 x %2 and %3 x %4")
            .arg(ours.width())
            .arg(ours.height())
            .arg(peer.width())
            .arg(peer.height());
    const TLazyTreeColumns &columns = t->Header()->Columns();
    const QFontMetrics metrics(headerFont(*t));
    for (TColumnIndex i = 0; i < kColumns; ++i) {
        const QRect section(qt.view.sectionViewportPosition(i), 0, qt.view.sectionSize(i), qt.view.height());
        if (columns[i].GetRect() != section)
            return QStringLiteral("column %1's rectangle").arg(i);
        if (section.left() >= kStrip)
            continue;
        const int width = metrics.horizontalAdvance(columns[i].Text());
        const QImage ink = captionInk(ours, section, width);
        if (ink.isNull() || ink != captionInk(peer, section, width))
            return QStringLiteral("column %1's caption").arg(i);
    }
    return {};
}

// Each round's picture of a side, with the timer paused: the same as the
// side's first (the two sides' pictures are compared before the rounds).
bool samePicture(benchmark::State &state, const QImage &image, QImage &first)
{
    return bench::whilePaused(state, [&] {
        if (first.isNull())
            first = image;
        if (image == first)
            return true;
        state.SkipWithError("a round painted otherwise than the first");
        return false;
    });
}

void Header_Paint(benchmark::State &state)
{
    auto t = tree();
    QImage first;
    for (auto _ : state) {
        const QImage image = t->paintHeaderToImage();
        benchmark::DoNotOptimize(image);
        if (!samePicture(state, image, first))
            break;
    }
}
BENCHMARK(Header_Paint)->Unit(benchmark::kMicrosecond);

void QHeaderView_Paint(benchmark::State &state)
{
    if (const QString differing = differingPaint(); !differing.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("the two headers differ in ") + differing));
        return;
    }
    auto t = tree();
    QtHeader qt(headerFont(*t));
    QImage first;
    for (auto _ : state) {
        const QImage image = qt.paint();
        benchmark::DoNotOptimize(image);
        if (!samePicture(state, image, first))
            break;
    }
}
BENCHMARK(QHeaderView_Paint)->Unit(benchmark::kMicrosecond);

// The column each x of the strip lies in, as the peer finds it untimed (the
// two sides are held to the same columns before their rounds), and a
// round's answer told against it: every round writes its x and answer into
// a slot, and the rounds are checked a few dozen rounds at a time.
struct ColumnAnswer {
    int x = -1;
    int column = -2;
};

std::function<QByteArray(const ColumnAnswer &)> toldAgainst(const std::vector<int> &columns)
{
    return [&columns](const ColumnAnswer &a) {
        return a.x >= 0 && a.column == columns[std::size_t(a.x)]
                   ? QByteArray("agrees")
                   : "x " + QByteArray::number(a.x) + " answered " + QByteArray::number(a.column);
    };
}

std::vector<int> columnsOfTheStrip(QtHeader &qt)
{
    std::vector<int> columns(kStrip);
    for (int x = 0; x < kStrip; ++x)
        columns[std::size_t(x)] = qt.view.logicalIndexAt(x);
    return columns;
}

void Header_ColumnAt(benchmark::State &state)
{
    auto t = tree();
    QtHeader qt(headerFont(*t));
    const std::vector<int> columns = columnsOfTheStrip(qt);
    bench::EveryRound same(state, "column at x", "ours");
    bench::RoundSlots<ColumnAnswer> rounds(state, same, toldAgainst(columns));
    int x = 0;
    for (auto _ : state) {
        ColumnAnswer &answer = rounds.next();
        answer.column = t->HeaderColumnAt({x, 9});
        answer.x = x;
        x = (x + 37) % kStrip;
        if (!rounds.filled())
            break;
    }
    rounds.finish();
}
BENCHMARK(Header_ColumnAt);

void QHeaderView_LogicalIndexAt(benchmark::State &state)
{
    auto t = tree();
    QtHeader qt(headerFont(*t));
    // Every x of the strip finds the same column on both sides.
    for (int x = 0; x < kStrip; ++x)
        if (t->HeaderColumnAt({x, 9}) != qt.view.logicalIndexAt(x)) {
            state.SkipWithError(qPrintable(QStringLiteral("the two find other columns at x %1").arg(x)));
            return;
        }
    const std::vector<int> columns = columnsOfTheStrip(qt);
    bench::EveryRound same(state, "column at x", "QHeaderView");
    bench::RoundSlots<ColumnAnswer> rounds(state, same, toldAgainst(columns));
    int x = 0;
    for (auto _ : state) {
        ColumnAnswer &answer = rounds.next();
        answer.column = qt.view.logicalIndexAt(x);
        answer.x = x;
        x = (x + 37) % kStrip;
        if (!rounds.filled())
            break;
    }
    rounds.finish();
}
BENCHMARK(QHeaderView_LogicalIndexAt);

} // namespace

int main(int argc, char **argv)
{
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    return bench::runBenchmarks<QApplication>(argc, argv, &reporter, [&reporter] {
        reporter.printRatio("header paint, tree / QHeaderView (goal <= 1.2)", "Header_Paint", "QHeaderView_Paint");
        reporter.printRatio("column at a point, tree / QHeaderView::logicalIndexAt (goal <= 1.5)", "Header_ColumnAt",
                            "QHeaderView_LogicalIndexAt");
    });
}
