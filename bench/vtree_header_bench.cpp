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

#include <memory>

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

void Header_Paint(benchmark::State &state)
{
    auto t = tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(t->paintHeaderToImage());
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
    for (auto _ : state)
        benchmark::DoNotOptimize(qt.paint());
}
BENCHMARK(QHeaderView_Paint)->Unit(benchmark::kMicrosecond);

void Header_ColumnAt(benchmark::State &state)
{
    auto t = tree();
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->HeaderColumnAt({x, 9}));
        x = (x + 37) % kStrip;
    }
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
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qt.view.logicalIndexAt(x));
        x = (x + 37) % kStrip;
    }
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
