// Text on a real font: placement is checked by the box the ink falls in,
// never by glyph pixels.
#include "Pixels.h"

#include "platform/draw/Canvas.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace drawtest;

namespace {

// The smallest rectangle around every pixel that is not white.
TRect inkBox(const QImage &image)
{
    // The box starts inverted, so the first inked pixel sets all four edges. Right and bottom are
    // exclusive, hence x + 1 and y + 1.
    int l = image.width(), t = image.height(), r = -1, b = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (colorAt(image, x, y) != clWhite) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x + 1);
                b = std::max(b, y + 1);
            }
    // If every pixel is white, r stays -1 and the box is empty.
    return r < 0 ? TRect{} : Rect(l, t, r, b);
}

bool inside(const TRect &inner, const TRect &outer)
{
    // The edges are inclusive, so a box equal to the outer one counts as inside.
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right
           && inner.Bottom <= outer.Bottom;
}

struct Fixture {
    // The image is declared before the canvas, so it is constructed first and the canvas can draw
    // into it.
    QImage image = whiteImage(200, 80);
    TCanvas canvas{&image};
    Fixture()
    {
        canvas.Font().setName(QStringLiteral("Verdana"));
        canvas.Font().setSize(8);
        // A transparent background leaves only glyph pixels non-white, so inkBox measures the text
        // alone.
        canvas.SetBkMode(TRANSPARENT);
    }
};

} // namespace

TEST(TextDraw, DrawTextPutsTheInkInsideTheMeasuredBox)
{
    const QString text = QStringLiteral("Hello");
    // Every box is the measured text cell placed in the rectangle (10, 10, 190, 70). The rectangle
    // is centred on the image's own centre, so vertical centring gives (80 - h) / 2. With h = 13
    // that is 33, the same as 10 + (60 - 13) / 2.
    struct Case {
        unsigned format;
        // Expected box from the text's width w and height h in (10, 10, 190, 70).
        TRect (*box)(int w, int h);
    } const cases[] = {
        {DT_LEFT, [](int w, int h) { return Rect(10, 10, 10 + w, 10 + h); }},
        {DT_RIGHT, [](int w, int h) { return Rect(190 - w, 10, 190, 10 + h); }},
        {DT_CENTER, [](int w, int h) { return Rect(10 + (180 - w) / 2, 10, 10 + (180 - w) / 2 + w, 10 + h); }},
        {DT_SINGLELINE | DT_VCENTER, [](int w, int h) { return Rect(10, (80 - h) / 2, 10 + w, (80 - h) / 2 + h); }},
        {DT_SINGLELINE | DT_BOTTOM, [](int w, int h) { return Rect(10, 70 - h, 10 + w, 70); }},
    };
    for (const Case &c : cases) {
        Fixture f;
        const TSize size = f.canvas.TextExtent(text);
        TRect r = Rect(10, 10, 190, 70);
        f.canvas.DrawText(text, r, c.format);
        const TRect ink = inkBox(f.image);
        const TRect expected = c.box(size.cx, size.cy);
        // The ink is only required to lie within the cell, since glyphs seldom reach every edge of
        // their measured cell.
        EXPECT_TRUE(inside(ink, expected)) << c.format;
        // The ink may fall up to 4 pixels short of the measured width, which leaves room for the
        // glyphs' side bearings.
        EXPECT_GE(ink.Width(), size.cx - 4) << "the ink spans the measured width";
    }
}

TEST(TextDraw, CalcRectMeasuresWithoutDrawing)
{
    Fixture f;
    TRect r = Rect(5, 5, 5, 5);
    // With DT_CALCRECT, r keeps its left and top and grows to the text's size. The call returns
    // the height and leaves the image untouched.
    const int h = f.canvas.DrawText(QStringLiteral("Hello"), r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r, Rect(5, 5, 5 + f.canvas.TextWidth(QStringLiteral("Hello")), 5 + h));
    EXPECT_EQ(h, f.canvas.TextHeight(QStringLiteral("Hello")));
    EXPECT_EQ(inkBox(f.image), TRect{});

    // The width fits "one two" with 2 pixels to spare, so "three" wraps to a second line and Right
    // shrinks back to the width of "one two".
    r = Rect(0, 0, f.canvas.TextWidth(QStringLiteral("one two")) + 2, 0);
    const int twoLines = f.canvas.DrawText(QStringLiteral("one two three"), r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(twoLines, 2 * f.canvas.TextHeight(QStringLiteral("x")));
    EXPECT_EQ(r.Right, f.canvas.TextWidth(QStringLiteral("one two")));

    r = Rect(0, 0, 100, 0);
    // Empty text still takes one line's height, and with no width Right drops to the left edge.
    EXPECT_EQ(f.canvas.DrawText(QString(), r, DT_CALCRECT), f.canvas.TextHeight(QString()));
    EXPECT_EQ(r.Right, 0);
}

TEST(TextDraw, PrefixUnderlinesOneCharacterAndDoubleAmpersandShowsOne)
{
    Fixture f;
    TRect r = Rect(0, 0, 200, 40);
    // A doubled ampersand measures as one ampersand. DT_NOPREFIX measures both ampersands as
    // written.
    f.canvas.DrawText(QStringLiteral("a&&b"), r, DT_CALCRECT);
    EXPECT_EQ(r.Right, f.canvas.TextWidth(QStringLiteral("a&b")));
    r = Rect(0, 0, 200, 40);
    f.canvas.DrawText(QStringLiteral("a&&b"), r, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(r.Right, f.canvas.TextWidth(QStringLiteral("a&&b")));

    // The underline is the lowest row of ink, under the marked letter only.
    r = Rect(0, 0, 200, 40);
    f.canvas.DrawText(QStringLiteral("W&W"), r, DT_SINGLELINE);
    const TRect ink = inkBox(f.image);
    // The underline sits on the lowest ink row. Every inked pixel there must start at or after the
    // first W, and the count must equal the width of one W.
    const int under = ink.Bottom - 1;
    const int firstW = f.canvas.TextWidth(QStringLiteral("W"));
    int underlined = 0;
    for (int x = 0; x < 200; ++x)
        if (colorAt(f.image, x, under) != clWhite) {
            EXPECT_GE(x, firstW);
            ++underlined;
        }
    EXPECT_EQ(underlined, f.canvas.TextWidth(QStringLiteral("W")));
}

TEST(TextDraw, ClippedToTheRectangleUnlessNoClip)
{
    for (const bool noClip : {false, true}) {
        Fixture f;
        TRect r = Rect(10, 10, 30, 30);
        f.canvas.DrawText(QStringLiteral("Clipped text"), r, DT_SINGLELINE | (noClip ? DT_NOCLIP : 0));
        const TRect ink = inkBox(f.image);
        // Only DT_NOCLIP lets the ink pass the right edge at 30.
        EXPECT_EQ(ink.Right > 30, noClip);
        EXPECT_TRUE(inside(ink, noClip ? Rect(10, 10, 200, 80) : Rect(10, 10, 30, 30)));
    }
}

TEST(TextDraw, EndEllipsisShortensToTheWidth)
{
    Fixture f;
    TRect r = Rect(0, 0, 60, 20);
    QString shown;
    // DT_MODIFYSTRING hands back the shortened string that was actually drawn.
    f.canvas.DrawText(QStringLiteral("A rather long caption"), r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING,
                      &shown);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_LE(f.canvas.TextWidth(shown), 60);
    EXPECT_TRUE(inside(inkBox(f.image), Rect(0, 0, 60, 20)));
}

TEST(TextDraw, OpaqueTextOutFillsTheCellAndMovesThePen)
{
    Fixture f;
    f.canvas.SetBkMode(OPAQUE);
    f.canvas.SetBkColor(clYellow);
    f.canvas.TextOut(20, 10, QStringLiteral("Cell"));
    const TSize size = f.canvas.TextExtent(QStringLiteral("Cell"));
    // An opaque background paints the whole cell yellow, so the ink box equals the measured cell
    // exactly and starts at (20, 10).
    EXPECT_EQ(inkBox(f.image), Bounds(20, 10, size.cx, size.cy));
    EXPECT_EQ(colorAt(f.image, 20, 10), clYellow);
    // TextOut advances the pen by the text's width along the same baseline row.
    EXPECT_EQ(f.canvas.PenPos(), Point(20 + size.cx, 10));
}

TEST(TextDraw, EscapementTurnsTheTextAroundItsStart)
{
    struct Turn {
        int tenths;
        TRect (*box)(int w, int h);
    } const turns[] = {
        // Reading upward: the text rises from the start point, its top to the left.
        {-2700, [](int w, int h) { return Rect(100, 60 - w, 100 + h, 60); }},
        // Reading downward.
        {-900, [](int w, int h) { return Rect(100 - h, 60, 100, 60 + w); }},
    };
    for (const Turn &t : turns) {
        QImage image = whiteImage(200, 200);
        TCanvas c(&image);
        c.SetBkMode(TRANSPARENT);
        // The orientation is given in tenths of a degree.
        c.Font().setOrientation(t.tenths);
        const TSize size = c.TextExtent(QStringLiteral("Nodes"));
        c.TextOut(100, 60, QStringLiteral("Nodes"));
        const TRect ink = inkBox(image);
        // The expected box is inflated by 1 pixel for rounding of the turned glyphs.
        EXPECT_TRUE(inside(ink, InflateRect(t.box(size.cx, size.cy), 1, 1))) << t.tenths;
        // Turned text runs vertically, so its ink height must cover the measured width, less 4
        // pixels.
        EXPECT_GE(ink.Height(), size.cx - 4) << t.tenths;
    }
}

TEST(TextDraw, FontsMapToPixelSizesAt96Dpi)
{
    TFont font;
    font.setName(QStringLiteral("Verdana"));
    font.setSize(8);
    // Height holds the pixel size negated: 8 pt is 11 px, so the height is -11. Setting -13 gives
    // back 13 × 72 / 96 = 9.75 pt, which rounds to 10.
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.qfont().pixelSize(), 11);
    EXPECT_EQ(font.qfont().family(), QStringLiteral("DejaVu Sans"));
    font.setHeight(-13);
    EXPECT_EQ(font.Size(), 10);
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.setHeight(-13);
    font.setStyle({.bold = true});
    // Setting the same height again is no change. Making the font bold is the single change the
    // handler hears.
    EXPECT_EQ(changes, 1) << "only a real change is told";
    EXPECT_TRUE(font.qfont().bold());
}

// A line shaped once draws the pixels DrawText draws for its text, whatever
// the alignment, the clipping, the background and the origin; a format or a
// font it was not shaped for draws as the text does.
TEST(TextDraw, AShapedLineDrawsWhatItsTextDraws)
{
    const struct {
        const char *name;
        QString text;
        unsigned format;
        int width; // of the rectangle
        bool opaque;
    } cases[] = {
        {"left", QStringLiteral("Column 12"), DT_NOPREFIX, 120, false},
        {"centred", QStringLiteral("Energy (kWh)"), DT_NOPREFIX | DT_CENTER, 120, false},
        {"right", QStringLiteral("Volume m\u00B3"), DT_NOPREFIX | DT_RIGHT, 120, false},
        {"clipped", QStringLiteral("A caption far wider than its cell"), DT_NOPREFIX, 60, false},
        {"not clipped", QStringLiteral("A caption far wider than its cell"), DT_NOPREFIX | DT_NOCLIP, 60, false},
        {"opaque", QStringLiteral("Meter 7"), DT_NOPREFIX | DT_CENTER, 120, true},
        {"ampersand shown", QStringLiteral("R&D"), DT_NOPREFIX, 120, false},
        {"prefix, drawn as text", QStringLiteral("&Save"), 0, 120, false},
        {"centred vertically, drawn as text", QStringLiteral("Meter 7"), DT_SINGLELINE | DT_VCENTER, 120, false},
        {"two lines, drawn as text", QStringLiteral("Meter\n7"), DT_NOPREFIX, 120, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each drawing gets a fresh Fixture. The rectangle is shifted by the origin, so the same
        // logical rectangle is drawn under either window origin.
        auto draw = [&c](bool shaped, TPoint origin) {
            Fixture f;
            f.canvas.SetWindowOrg(origin);
            f.canvas.Font().setColor(clBlue);
            if (c.opaque) {
                f.canvas.SetBkColor(clYellow);
                f.canvas.SetBkMode(OPAQUE);
            }
            TRect r{origin.X + 10, origin.Y + 5, origin.X + 10 + c.width, origin.Y + 45};
            const int height = shaped ? f.canvas.DrawText(f.canvas.ShapeText(c.text), r, c.format)
                                      : f.canvas.DrawText(c.text, r, c.format);
            EXPECT_GT(height, 0);
            // Painting is ended before the image is copied out and compared.
            f.canvas.endPainting();
            EXPECT_TRUE(inkBox(f.image).Right > 0) << "something is drawn";
            return std::make_pair(f.image, height);
        };
        // A moved window origin checks that the shaped path applies the origin just as the plain
        // path does.
        for (const TPoint origin : {TPoint{0, 0}, TPoint{-7, 3}}) {
            const auto [plain, plainHeight] = draw(false, origin);
            const auto [shaped, shapedHeight] = draw(true, origin);
            EXPECT_EQ(shapedHeight, plainHeight);
            EXPECT_EQ(shaped, plain) << origin.X;
        }
        Fixture f;
        // A shaped line measures as wide as its text.
        EXPECT_EQ(f.canvas.TextWidth(f.canvas.ShapeText(c.text)), f.canvas.TextWidth(c.text));
    }
}

TEST(TextDraw, AShapedLineFollowsTheCanvasFont)
{
    Fixture f;
    const TShapedText shaped = f.canvas.ShapeText(QStringLiteral("Meter 12"));
    const int small = f.canvas.TextWidth(shaped);
    f.canvas.Font().setSize(14);
    // The shaped line is measured in the font the canvas has at call time: going from 8 to 14 pt
    // widens it by more than 5 pixels.
    EXPECT_GT(f.canvas.TextWidth(shaped), small + 5) << "measured in the font of now";
    QImage expected = whiteImage(200, 80);
    {
        TCanvas canvas(&expected);
        // The expected image draws the shaped line's text as plain text, on a second canvas with
        // the same font.
        canvas.Font().Assign(f.canvas.Font());
        canvas.SetBkMode(TRANSPARENT);
        TRect r{5, 5, 195, 75};
        canvas.DrawText(shaped.text(), r, DT_NOPREFIX);
    }
    TRect r{5, 5, 195, 75};
    f.canvas.DrawText(shaped, r, DT_NOPREFIX);
    f.canvas.endPainting();
    EXPECT_EQ(f.image, expected);
}
