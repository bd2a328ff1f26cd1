// What the canvas keeps between calls to spare work (the Qt fonts of recent
// looks, the pen text is drawn with, line segments as one figure, lines left
// unmeasured) must leave the same pixels as drawing each call afresh.
#include "platform/draw/Canvas.h"
#include "platform/draw/DrawFlags.h"
#include "platform/draw/TextLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform;

namespace {

// Paints a white image of the given size and hands a canvas over it to draw. The canvas lives in
// its own block, so it is destroyed before the image is returned and compared.
QImage drawnImage(const std::function<void(TCanvas &)> &draw, int width = 60, int height = 40)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(&image);
        draw(canvas);
    }
    return image;
}

void setPen(TCanvas &c, int width, TPenStyle style, TPenMode mode)
{
    c.Pen().setColor(clBlue);
    c.Pen().setWidth(width);
    c.Pen().setStyle(style);
    c.Pen().setMode(mode);
}

// Four segments as point pairs, top, right, bottom and left, whose ends meet at the corners:
// (40,5) ends the top and starts the right side, (5,5) starts both top and left.
const std::vector<TPoint> frame = {{5, 5}, {40, 5}, {40, 5}, {40, 30}, {5, 30}, {40, 30}, {5, 5}, {5, 30}};

} // namespace

TEST(CanvasReuse, LineSegmentsDrawWhatMoveToAndLineToDraw)
{
    struct Pen {
        const char *name;
        int width;
        TPenStyle style;
        TPenMode mode;
    };
    const Pen pens[] = {
        {"thin", 1, TPenStyle::psSolid, TPenMode::pmCopy},
        {"wide", 4, TPenStyle::psSolid, TPenMode::pmCopy},
        {"thin dotted", 1, TPenStyle::psDot, TPenMode::pmCopy},
        // Overlapping corners are inverted twice: one figure would differ.
        {"wide exclusive or", 4, TPenStyle::psSolid, TPenMode::pmXor},
    };
    // Each pen draws the frame once with LineSegments and once as four MoveTo and LineTo pairs;
    // the two images must match pixel for pixel.
    for (const Pen &p : pens) {
        const QImage one = drawnImage([&](TCanvas &c) {
            setPen(c, p.width, p.style, p.mode);
            c.LineSegments(frame);
        });
        const QImage each = drawnImage([&](TCanvas &c) {
            setPen(c, p.width, p.style, p.mode);
            for (std::size_t i = 0; i < frame.size(); i += 2) {
                c.MoveTo(frame[i].X, frame[i].Y);
                c.LineTo(frame[i + 1].X, frame[i + 1].Y);
            }
        });
        EXPECT_EQ(one, each) << p.name;
    }
}

// Only the pen position is checked; the MoveTo and LineTo version would have left it at (5,30),
// the last point.
TEST(CanvasReuse, LineSegmentsLeaveThePenPosition)
{
    QImage image(10, 10, QImage::Format_RGB32);
    TCanvas c(&image);
    c.MoveTo(7, 8);
    c.LineSegments(frame);
    EXPECT_EQ(c.PenPos(), (TPoint{7, 8}));
}

TEST(CanvasReuse, FontsTakenInTurnMeasureAndDrawAsWhenFirstTaken)
{
    // Odd picks take Arial and even ones Courier New, the size is 8, 10 or 12 from pick % 3, and
    // the first style flag is set when pick % 5 is 0. Picks 0 to 6 give seven different looks;
    // pick 6 matches pick 0 only in name and size.
    const auto look = [](TCanvas &c, int pick) {
        c.Font().setName(pick % 2 ? QStringLiteral("Arial") : QStringLiteral("Courier New"));
        c.Font().setSize(8 + pick % 3 * 2);
        c.Font().setStyle({pick % 5 == 0, false, false, false});
    };
    const auto text = [&](TCanvas &c, int pick) {
        look(c, pick);
        c.Brush().setStyle(TBrushStyle::bsClear);
        TRect r{2, 2, 200, 30};
        c.DrawText(QStringLiteral("Meter 12"), r, DT_SINGLELINE | DT_NOPREFIX);
        return std::pair{c.TextWidth(QStringLiteral("Meter 12")), c.TextHeight(QStringLiteral("gh"))};
    };
    // More looks than the canvas keeps, each taken again after others.
    QImage shared(200, 30, QImage::Format_RGB32);
    TCanvas reused(&shared);
    // Picks 0 to 6 run first, then 0, 3, 1, 6 and 2 come back.
    for (int pick : {0, 1, 2, 3, 4, 5, 6, 0, 3, 1, 6, 2}) {
        shared.fill(Qt::white);
        const auto measured = text(reused, pick);
        // Ends painting so the shared image can be compared, while the same canvas object goes on
        // to the next pick with whatever it kept.
        reused.endPainting();
        QImage fresh(200, 30, QImage::Format_RGB32);
        fresh.fill(Qt::white);
        std::pair<int, int> expected;
        {
            TCanvas c(&fresh);
            expected = text(c, pick);
        }
        EXPECT_EQ(measured, expected) << pick;
        EXPECT_EQ(shared, fresh) << pick;
    }
}

// The two images draw the same line and text in opposite order, so the wide black pen is set
// before the text in one and after it in the other; equal images mean the pen leaves the text
// unchanged.
TEST(CanvasReuse, TextAfterAWidePenOfItsColourLooksAsAfterAnyOther)
{
    const auto cell = [](TCanvas &c) {
        c.Brush().setStyle(TBrushStyle::bsClear);
        c.Font().setColor(clBlack);
        TRect r{2, 2, 58, 20};
        c.DrawText(QStringLiteral("gh 42"), r, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        c.TextOut(2, 22, QStringLiteral("gh 42"));
    };
    const QImage afterWide = drawnImage([&](TCanvas &c) {
        setPen(c, 5, TPenStyle::psSolid, TPenMode::pmCopy);
        c.Pen().setColor(clBlack);
        c.MoveTo(0, 39);
        c.LineTo(60, 39);
        cell(c);
    });
    const QImage plain = drawnImage([&](TCanvas &c) {
        cell(c);
        setPen(c, 5, TPenStyle::psSolid, TPenMode::pmCopy);
        c.Pen().setColor(clBlack);
        c.MoveTo(0, 39);
        c.LineTo(60, 39);
    });
    EXPECT_EQ(afterWide, plain);
}

TEST(CanvasReuse, LinesLeftUnmeasuredKeepTheirPlaces)
{
    int measured = 0;
    // The measuring function counts its calls and makes every character 5 pixels wide, which the
    // positions below are worked from.
    TextFontInfo font{[&](QStringView s) {
                          ++measured;
                          return int(s.size()) * 5;
                      },
                      10, 5};
    font.lineWidths = false;
    const TRect rect{10, 0, 200, 40};
    const TextLayout left = layoutText(QStringLiteral("ab\ncde"), rect, DT_NOPREFIX, font);
    EXPECT_EQ(measured, 0);
    ASSERT_EQ(left.lines.size(), 2u);
    // With lines left unmeasured, the left-aligned second line starts at the rectangle's left of
    // 10 and 10 below its top of 0, and no measuring call was made.
    EXPECT_EQ(left.lines[1].x, 10);
    EXPECT_EQ(left.lines[1].y, 10);
    // Alignments and DT_CALCRECT measure whatever the caller needs.
    const TextLayout right = layoutText(QStringLiteral("ab"), rect, DT_RIGHT | DT_SINGLELINE, font);
    // Right alignment still measures: "ab" is 2 × 5 = 10 wide, so it starts at 200 − 10 = 190.
    EXPECT_EQ(right.lines[0].x, 190);
    TRect calc = rect;
    const TextLayout sized = layoutText(QStringLiteral("abc"), calc, DT_CALCRECT | DT_SINGLELINE, font);
    // DT_CALCRECT measures too: "abc" is 15 wide from a left of 10, giving a right edge of 25.
    EXPECT_EQ(sized.bounds.Right, 25);
}
