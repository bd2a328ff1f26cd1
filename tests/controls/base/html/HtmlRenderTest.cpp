// The text side of the renderer: lines, entities, paragraphs, fonts,
// anchors and the hit test, on a white image in the grid's font.
#include "HtmlTestSupport.h"

#include "controls/base/HtmlText.h"
#include "support/FixedLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace htmltest;

// Even with no text, the total height is one line of the grid font (gh). The call returns false,
// names no anchor and inks nothing.
TEST(HtmlRender, AnEmptyTextDrawsNothingAndIsOneLineHigh)
{
    Paper paper;
    THtmlDrawResult result;
    EXPECT_FALSE(paper.draw(QString(), Rect(0, 0, 200, 60), {}, result));
    EXPECT_EQ(result.TotalHeight, paper.gh());
    EXPECT_EQ(result.MaxLineWidth, 0);
    EXPECT_EQ(result.HitAnchorIndex, -1);
    EXPECT_EQ(inkBox(paper.image), TRect{});
}

TEST(HtmlRender, LinesPlainTextAndWidths)
{
    // PlainText shows how tags turn into text. Breaks become a single \r. HR breaks the line but
    // adds nothing. Unknown tags vanish, and an unfinished tag at the end is dropped. Text under Z
    // stays in PlainText, though the widest line shows that it is not drawn.
    const struct {
        const char16_t *text;
        const char16_t *plain;
        int lines;
        const char16_t *widest; // the widest line as DrawText shows it
    } cases[] = {
        {u"x<BR>y", u"x\ry", 2, u"x"},
        {u"x\r\nyy", u"x\ryy", 2, u"yy"},
        {u"a<HR>bb", u"abb", 2, u"bb"},
        {u"<Z>hidden </Z>shown", u"hidden shown", 1, u"shown"},
        {u"a&amp;b", u"a&&b", 1, u"a&&b"},
        {u"&amp;amp;", u"&&amp;", 1, u"&&amp;"},
        {u"&lt;b&gt;&nbsp;&euro;", u"<b> \u20AC", 1, u"<b> \u20AC"},
        {u"<#field>", u"#field", 1, u"#field"},
        {u"a<xyz tag>b", u"ab", 1, u"ab"},
        {u"a<ul>b", u"ab", 2, u"b"},
        {u"abc<", u"abc", 1, u"abc"},
        {u"abc<B", u"abc", 1, u"abc"},
    };
    for (const auto &c : cases) {
        Paper paper;
        const QString text = QString::fromUtf16(c.text);
        const THtmlDrawResult r = paper.draw(text, Rect(0, 0, 200, 60));
        // An ampersand from &amp; comes out doubled, as DrawText's prefix escape, and entities are
        // decoded only once, so &amp;amp; gives &&amp;.
        EXPECT_EQ(r.PlainText, QString::fromUtf16(c.plain)) << text.toStdString();
        // Each line of plain text is gh high, so the height is the line count times gh.
        EXPECT_EQ(r.TotalHeight, c.lines * paper.gh()) << text.toStdString();
        TRect measured;
        // DT_CALCRECT measures the widest line as DrawText would show it, so a doubled && counts
        // as one ampersand.
        paper.canvas.DrawText(QString::fromUtf16(c.widest), measured, DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(r.MaxLineWidth, measured.Width()) << text.toStdString();
    }
    // Styles widen what they cover.
    Paper paper;
    // Bold makes cd wider, so the same four letters measure wider while PlainText stays unchanged.
    const int plain = paper.draw(QStringLiteral("abcd"), Rect(0, 0, 200, 60)).MaxLineWidth;
    EXPECT_GT(paper.draw(QStringLiteral("ab<B>cd</B>"), Rect(0, 0, 200, 60)).MaxLineWidth, plain);
    EXPECT_EQ(paper.draw(QStringLiteral("ab<B>cd</B>"), Rect(0, 0, 200, 60)).PlainText, QStringLiteral("abcd"));
}

// A lone & is DrawText's prefix. It takes no width itself and underlines the character after it,
// here the blank between A and B.
TEST(HtmlRender, ALoneAmpersandUnderlinesTheNextCharacter)
{
    Paper paper;
    const THtmlDrawResult r = paper.draw(QStringLiteral("A & B"), Rect(0, 0, 200, 60));
    // Text starts one pixel in from the rectangle's left edge, hence the 1 + here and in the tests
    // below.
    const int blankLeft = 1 + paper.width(QStringLiteral("A "));
    const int blank = paper.width(QStringLiteral(" "));
    EXPECT_EQ(r.MaxLineWidth, paper.width(QStringLiteral("A ")) + blank + paper.width(QStringLiteral("B")));
    // Only the underline lies under the blank: one row, no ampersand.
    const TRect ink = inkBox(paper.image, Rect(blankLeft, 0, blankLeft + blank, 60));
    EXPECT_EQ(ink.Height(), 1);
    EXPECT_EQ(ink.Width(), blank);
}

TEST(HtmlRender, WordsWrapAndAnUnwrappedLineEndsInAnEllipsis)
{
    const QString text = QStringLiteral("one two three four five");
    Paper wrapped;
    // At 60 pixels the five words need at least three lines, and no ink passes the right edge.
    const THtmlDrawResult w = wrapped.draw(text, Rect(0, 0, 60, 100));
    EXPECT_GE(w.TotalHeight, 3 * wrapped.gh());
    EXPECT_LT(w.MaxLineWidth, 60);
    EXPECT_LE(inkBox(wrapped.image).Right, 60);
    EXPECT_EQ(w.PlainText, text) << "a word that moves on is written once";

    Paper single;
    THtmlDrawParams p;
    p.WordWrap = false;
    // Without wrapping, MaxLineWidth is the whole text's width, even though the drawn line is cut
    // at 60 pixels with an ellipsis.
    const THtmlDrawResult s = single.draw(text, Rect(0, 0, 60, 100), p);
    EXPECT_EQ(s.TotalHeight, single.gh());
    EXPECT_EQ(s.MaxLineWidth, single.width(text));
    // Exactly what DrawText shows of the line with an end ellipsis.
    Paper expected;
    // The reference line runs from x 1 to 60, one grid line high, and is drawn bottom-aligned on a
    // transparent background. A pixel-for-pixel match therefore fixes how the renderer places an
    // unwrapped line.
    TRect line = Rect(1, 0, 60, expected.gh());
    expected.canvas.SetBkMode(TRANSPARENT);
    expected.canvas.DrawText(text, line,
                             DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_END_ELLIPSIS);
    EXPECT_EQ(single.image, expected.image);
}

// The available width runs from x 1 to 200, so right alignment puts the line at 200 - w and
// centring at 1 + (199 - w) / 2. For w = 51 that is 1 + 74 = 75. Each hitX lies inside that case's
// expected placement.
TEST(HtmlRender, ParagraphsAlignAndIndentTheirLines)
{
    // An anchor over the whole line gives its placed rectangle.
    const struct {
        const char16_t *paragraph;
        int hitX;
        int (*left)(int width);
    } cases[] = {
        {u"<P align=\"right\">", 195, [](int w) { return 200 - w; }},
        {u"<p ALIGN=\"Center\">", 100, [](int w) { return 1 + (199 - w) / 2; }},
        {u"<P align=right>", 3, [](int) { return 1; }},
        {u"<P align=\"right left\">", 3, [](int) { return 1; }},
        {u"<P align=\"right center\">", 100, [](int w) { return 1 + (199 - w) / 2; }},
        {u"<P indent=\"10\">", 13, [](int) { return 11; }},
        {u"<P align=\"right\" indent=\"10\">", 205, [](int w) { return 210 - w; }},
        {u"<P indent=\"10\"><P indent=20>", 3, [](int) { return 1; }},
        {u"<P indent=\"10\"><P align=\"left\">", 13, [](int) { return 11; }},
    };
    // An unquoted align=right is not read and leaves the line at the left, and in the two-word
    // values the second word decides. An indent of 10 moves both left and right alignment by 10,
    // even past the rectangle's right edge. A second P without an indent keeps the first one's
    // indent, while one with an unquoted indent=20 leaves none.
    for (const auto &c : cases) {
        Paper paper(240, 40);
        const QString text = QString::fromUtf16(c.paragraph) + QStringLiteral("<A href=\"x\">Link text</A></P>");
        THtmlDrawResult r;
        // draw returns true only when the hit point lands on an anchor, and r then carries that
        // anchor's placed rectangle.
        EXPECT_TRUE(paper.draw(text, Rect(0, 0, 200, 40), hitTest(c.hitX, 5), r)) << text.toStdString();
        const int w = paper.width(QStringLiteral("Link text"));
        EXPECT_EQ(r.HitAnchorRect, Rect(c.left(w), 0, c.left(w) + w, paper.gh())) << text.toStdString();
    }
}

// Colours do not nest: the inner </FONT> goes back to the canvas font's own dark colour, so ccc is
// dark though it is still inside the red FONT. The large bold font gives enough pixels to count.
TEST(HtmlRender, AClosingFontTagRestoresTheCanvasFontNotTheEnclosingOne)
{
    Paper paper(240, 40);
    paper.canvas.Font().setSize(14);
    paper.canvas.Font().setStyle({.bold = true});
    const QString text = QStringLiteral("<FONT color=\"clred\">aaa<FONT COLOR=\"#0000FF\">bbb</FONT>ccc</FONT>");
    paper.draw(text, Rect(0, 0, 240, 40));
    const int a = 1 + paper.width(QStringLiteral("aaa"));
    const int b = a + paper.width(QStringLiteral("bbb"));
    const int c = b + paper.width(QStringLiteral("ccc"));
    EXPECT_GT(countPixels(paper.image, Rect(1, 0, a, 40), reddish), 10);
    EXPECT_GT(countPixels(paper.image, Rect(a, 0, b, 40), bluish), 10);
    EXPECT_EQ(countPixels(paper.image, Rect(b + 1, 0, c, 40), reddish), 0) << "no stack of colours";
    EXPECT_GT(countPixels(paper.image, Rect(b + 1, 0, c, 40), dark), 10);

    Paper kept(240, 40);
    kept.canvas.Font().setSize(14);
    THtmlDrawParams p;
    // KeepColors ignores FONT colours altogether, so no red appears anywhere.
    p.KeepColors = true;
    kept.draw(text, Rect(0, 0, 240, 40), p);
    EXPECT_EQ(countPixels(kept.image, Rect(0, 0, 240, 40), reddish), 0);
}

TEST(HtmlRender, FontSizesAreTakenAndOneWithoutANumberIsTheDefaultSize)
{
    // A line is at least as high as its first font: start small.
    Paper paper;
    paper.canvas.Font().setSize(5);
    // Measures one x inside a FONT whose size attribute is passed as written, quotes included.
    const auto height = [&](const char *size) {
        return paper
            .draw(QStringLiteral("<FONT size=%1>x</FONT>").arg(QLatin1String(size)), Rect(0, 0, 200, 60), measuring())
            .TotalHeight;
    };
    const int plain = paper.draw(QStringLiteral("x"), Rect(0, 0, 200, 60), measuring()).TotalHeight;
    // A size without leading digits reads 0 points: a font of no height,
    // drawn at the default size.
    Paper noHeight;
    noHeight.canvas.Font().setHeight(0);
    const int defaultSize = noHeight.draw(QStringLiteral("x"), Rect(0, 0, 200, 60), measuring()).TotalHeight;
    ASSERT_GT(defaultSize, plain);
    // Zero, signed, non-numeric and empty sizes all fall back to the default size, so a leading +
    // or - does not make a relative size.
    for (const char *none : {"\"0\"", "\"-5\"", "\"+1\"", "\"big\"", "\"\""})
        EXPECT_EQ(height(none), defaultSize) << none;
    EXPECT_EQ(height("5"), height("\"16\""));
    EXPECT_GT(height("\"30\""), height("5"));
    // Any other number is points, also above 200.
    EXPECT_GT(height("\"300\""), height("\"200\""));
}

// Indents and list levels are taken as written, however large.
TEST(HtmlRender, IndentsAndListLevelsAreTakenAsWritten)
{
    Paper paper;
    const auto width = [&](const QString &text) {
        return paper.draw(text, Rect(0, 0, 200, 60), measuring()).MaxLineWidth;
    };
    // A paragraph's indent moves its lines: the anchor stands past 40000.
    THtmlDrawResult hit;
    // The indent is added to the 1-pixel start, so the anchor's single letter begins at x 40001
    // and 40002 falls on it.
    EXPECT_TRUE(paper.draw(QStringLiteral("<P indent=\"40000\"><A href=\"far\">a</A></P>"), Rect(0, 0, 50000, 60),
                           hitTest(40002, 5), hit));
    EXPECT_EQ(hit.HitAnchor, QStringLiteral("far"));
    EXPECT_GE(width(QStringLiteral("<IND x=\"40000\">a")), 40000);
    // Each UL level indents by at least 12 pixels, so 2000 nested levels put the item at 24000 or
    // beyond.
    EXPECT_GE(width(QStringLiteral("<UL>").repeated(2000) + QStringLiteral("<LI>a")), 12 * 2000);
}

// A line with SUB or SUP grows by a quarter of the grid line: for gh = 16 the total is 16 + 4 =
// 20. SUB draws its text that quarter lower. With SUP the raised text stays on the old baseline
// and the rest of the line moves down instead.
TEST(HtmlRender, SubscriptsAndSuperscriptsAddToTheLineHeight)
{
    Paper paper;
    const int gh = paper.gh();
    const int xBottom = [&] {
        Paper plain;
        plain.draw(QStringLiteral("x"), Rect(0, 0, 200, 60));
        return inkBox(plain.image).Bottom;
    }();
    const THtmlDrawResult sub = paper.draw(QStringLiteral("x<SUB>x</SUB>"), Rect(0, 0, 200, 60));
    EXPECT_EQ(sub.TotalHeight, gh + gh / 4);
    const int subLeft = 1 + paper.width(QStringLiteral("x"));
    EXPECT_EQ(inkBox(paper.image, Rect(0, 0, subLeft, 60)).Bottom, xBottom);
    EXPECT_EQ(inkBox(paper.image, Rect(subLeft, 0, 200, 60)).Bottom, xBottom + gh / 4);

    Paper sup;
    const THtmlDrawResult r = sup.draw(QStringLiteral("x<sup>x</sup>"), Rect(0, 0, 200, 60));
    EXPECT_EQ(r.TotalHeight, gh + gh / 4);
    EXPECT_EQ(inkBox(sup.image, Rect(0, 0, subLeft, 60)).Bottom, xBottom + gh / 4);
    EXPECT_EQ(inkBox(sup.image, Rect(subLeft, 0, 200, 60)).Bottom, xBottom);
}

// The E mark is red and lies from one row above to two rows below the line's bottom, under wrng
// and its trailing blank. It reaches no further than a pixel or two past either end.
TEST(HtmlRender, ErrorMarksAndShadows)
{
    Paper marked;
    marked.draw(QStringLiteral("ok <E>wrng</E> ok"), Rect(0, 0, 200, 60));
    const int left = 1 + marked.width(QStringLiteral("ok "));
    const int right = left + marked.width(QStringLiteral("wrng "));
    const int bottom = marked.gh();
    EXPECT_GT(countPixels(marked.image, Rect(left, bottom - 1, right, bottom + 2), reddish), 10);
    EXPECT_EQ(countPixels(marked.image, Rect(0, 0, left - 1, 60), reddish), 0);
    EXPECT_EQ(countPixels(marked.image, Rect(right + 2, 0, 200, 60), reddish), 0);

    Paper shadowed;
    THtmlDrawParams p;
    p.ShadowColor = clRed;
    p.ShadowOffset = 2;
    // The shadow is drawn in ShadowColor, offset by ShadowOffset, so the lowest ink lies 2 rows
    // below where plain Shade ends while the text itself stays dark.
    shadowed.draw(QStringLiteral("<SHAD>Shade</SHAD>"), Rect(0, 0, 200, 60), p);
    EXPECT_GT(countPixels(shadowed.image, Rect(0, 0, 200, 60), reddish), 10);
    EXPECT_GT(countPixels(shadowed.image, Rect(0, 0, 200, 60), dark), 10);
    EXPECT_EQ(inkBox(shadowed.image).Bottom, inkBox([] {
                                                 Paper plain;
                                                 plain.draw(QStringLiteral("Shade"), Rect(0, 0, 200, 60));
                                                 return plain.image;
                                             }())
                                                     .Bottom
                                                 + 2);
}

namespace {

// Three anchors of one, two and three letters separated by blanks; only the second has a title.
const QString kAnchors =
    QStringLiteral("<A href=\"One\">a</A> <A HREF=\"Two\" title=\"Second\">bb</A> <A href=\"Three\">ccc</A>");

} // namespace

// Hit indexes count from 1, so Two is index 2. A point on no anchor leaves HitAnchor as the caller
// passed it and the index at -1. A point below the line, or a call that is not a hit test, still
// names the anchor at that x but returns false.
TEST(HtmlRender, AnchorsAreHitOnTheirTextAndNumberedFromOne)
{
    Paper paper;
    const int a = paper.width(QStringLiteral("a"));
    const int blank = paper.width(QStringLiteral(" "));
    const int bb = paper.width(QStringLiteral("bb"));
    const int bbLeft = 1 + a + blank;
    const struct {
        const char *name;
        THtmlDrawParams params;
        bool hit;
        const char *anchor;
        int index;
    } cases[] = {
        {"hit test on the second anchor", hitTest(bbLeft + 2, 5), true, "Two", 2},
        {"hit test between two anchors", hitTest(1 + a + blank / 2 + 1, 5), false, "as passed", -1},
        // Below the line the anchor is named, but the answer says it is not hit.
        {"hit test below the line", hitTest(bbLeft + 2, paper.gh() + 2), false, "Two", 2},
        {"a drawing call finds the anchor but answers false",
         [&] {
             THtmlDrawParams p;
             p.HitX = bbLeft + 2;
             p.HitY = 5;
             return p;
         }(),
         false, "Two", 2},
        {"measuring answers false",
         [&] {
             THtmlDrawParams p = measuring();
             p.HitX = bbLeft + 2;
             p.HitY = 5;
             return p;
         }(),
         false, "Two", 2},
    };
    // Each case is copied so its params can take the preset HitAnchor.
    for (auto c : cases) {
        Paper fresh;
        c.params.HitAnchor = QStringLiteral("as passed");
        THtmlDrawResult r;
        EXPECT_EQ(fresh.draw(kAnchors, Rect(0, 0, 200, 60), c.params, r), c.hit) << c.name;
        EXPECT_EQ(r.HitAnchor, QString::fromLatin1(c.anchor)) << c.name;
        EXPECT_EQ(r.HitAnchorIndex, c.index) << c.name;
        // AnchorCount counts all three anchors whether or not any of them is hit.
        EXPECT_EQ(r.AnchorCount, 3) << c.name;
        if (c.index == 2) {
            EXPECT_EQ(r.HitAnchorTitle, QStringLiteral("Second")) << c.name;
            EXPECT_EQ(r.HitAnchorRect, Rect(bbLeft, 0, bbLeft + bb, paper.gh())) << c.name;
        }
    }
}

// FocusAnchorIndex counts from 0, unlike the hit and hover indexes, so 2 is the third anchor,
// Three.
TEST(HtmlRender, TheFocusedAnchorIsFramedAndNamed)
{
    Paper paper;
    THtmlDrawParams p;
    p.FocusAnchorIndex = 2;
    const THtmlDrawResult r = paper.draw(kAnchors, Rect(0, 0, 200, 60), p);
    EXPECT_EQ(r.FocusAnchorHref, QStringLiteral("Three"));
    const int left = 1 + paper.width(QStringLiteral("a bb "));
    const int right = left + paper.width(QStringLiteral("ccc"));
    // The dotted frame's top row over the third anchor, nowhere else.
    EXPECT_GT(countPixels(paper.image, Rect(left, 0, right, 1), [](TColor c) { return c != clWhite; }), 2);
    EXPECT_EQ(countPixels(paper.image, Rect(0, 0, left - 2, 1), [](TColor c) { return c != clWhite; }), 0);
}

// HoverTextColor is used only with HoverOnly. Then just the hovered anchor (index 2, counted from
// 1) turns green while the others keep AnchorColor. Without HoverOnly every anchor is red, and
// KeepColors leaves all of them in the text's dark colour.
TEST(HtmlRender, AnchorColoursFollowTheHoverSettings)
{
    const struct {
        const char *name;
        bool hoverOnly;
        TColor hoverText;
        bool keepColors;
        bool (*first)(TColor);
        bool (*second)(TColor);
    } cases[] = {
        {"every anchor in the anchor colour", false, clGreen, false, reddish, reddish},
        {"the hovered one in the hover colour", true, clGreen, false, reddish, greenish},
        {"colours kept", false, clNone, true, dark, dark},
    };
    for (const auto &c : cases) {
        Paper paper(200, 40);
        paper.canvas.Font().setSize(14);
        paper.canvas.Font().setStyle({.bold = true});
        THtmlDrawParams p;
        p.AnchorColor = clRed;
        p.HoverTextColor = c.hoverText;
        p.HoverOnly = c.hoverOnly;
        p.HoverAnchorIndex = 2;
        p.KeepColors = c.keepColors;
        paper.draw(kAnchors, Rect(0, 0, 200, 40), p);
        const int aRight = 1 + paper.width(QStringLiteral("a"));
        const int bLeft = 1 + paper.width(QStringLiteral("a "));
        const int bRight = bLeft + paper.width(QStringLiteral("bb"));
        EXPECT_GT(countPixels(paper.image, Rect(1, 0, aRight, 40), c.first), 5) << c.name;
        EXPECT_GT(countPixels(paper.image, Rect(bLeft, 0, bRight, 40), c.second), 5) << c.name;
    }
}

// Drawing stops at the rectangle's bottom, so four lines in a two-line rectangle report 2 * gh,
// while measuring goes on and reports 4 * gh.
TEST(HtmlRender, DrawingStopsBelowTheRectangleAndMeasuringDoesNot)
{
    Paper paper;
    const int gh = paper.gh();
    const QString text = QStringLiteral("a<BR>b<BR>c<BR>d");
    EXPECT_EQ(paper.draw(text, Rect(0, 0, 200, 2 * gh)).TotalHeight, 2 * gh);
    EXPECT_EQ(paper.draw(text, Rect(0, 0, 200, 2 * gh), measuring()).TotalHeight, 4 * gh);
}

// A width of zero, or a right edge left of the left one, turns off wrapping, so all three words
// share one line. At 30 pixels, aaa, bbb and ccc each get a line of their own. Measuring ignores
// the 10-pixel height.
TEST(HtmlRender, EveryLineTakesAtLeastOneWordHoweverNarrowTheRectangle)
{
    const struct {
        const char16_t *text;
        TRect rect;
        int lines;
    } cases[] = {
        {u"aaa bbb ccc", Rect(0, 0, 30, 10), 3},        {u"aaa bbb ccc", Rect(0, 0, 0, 10), 1},
        {u"aaa bbb ccc", Rect(50, 0, 10, 10), 1},       {u"<UL><UL><UL><UL><LI>aaa bbb", Rect(0, 0, 30, 10), 7},
        {u"<IND x=\"500\">aaa", Rect(0, 0, 30, 10), 2}, {u"<LI>a<LI>b<LI>c", Rect(0, 0, 200, 10), 3},
    };
    for (const auto &c : cases) {
        Paper paper;
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(paper.draw(text, c.rect, measuring()).TotalHeight, c.lines * paper.gh()) << text.toStdString();
    }
}

// Tags left open, closing tags with no opening, and tags that change colours, backgrounds,
// rotation or controls must not leave their font, pen or brush on the canvas. This must hold
// whether the call draws or only hit-tests.
TEST(HtmlRender, TheCanvasComesBackAsItWas)
{
    const char16_t *texts[] = {
        u"<B><I><U><S>unclosed",
        u"<FONT face=\"Arial\" color=\"clred\" bgcolor=\"clyellow\" size=\"20\">x",
        u"<P bgcolor=\"clred\">x",
        u"<HI>x",
        u"<BODY bgcolor=\"clblue\">x",
        u"<A href=\"x\">x",
        u"<R a=\"90\">turned",
        u"<SUB><SUP><SHAD><E><Z>x",
        u"<BLINK>x",
        u"<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"40\" VALUE=\"v\">",
        u"</FONT></P></HI></A></R></SU></U></B></I></S></Z></E>x",
    };
    for (const char16_t *text : texts) {
        for (const bool hitTestOnly : {false, true}) {
            Paper paper;
            TCanvas &c = paper.canvas;
            // An italic font, a thick aqua pen and a yellow brush make any leftover change show,
            // and the hover and blink settings add paths that change colours.
            c.Font().setStyle({.italic = true});
            c.Pen().setColor(clAqua);
            c.Pen().setWidth(3);
            c.Brush().setColor(clYellow);
            TFont font;
            font.Assign(c.Font());
            THtmlDrawParams p;
            p.HitTestOnly = hitTestOnly;
            p.HoverBackColor = clLime;
            p.HoverTextColor = clPurple;
            p.BlinkVisible = false;
            paper.draw(QString::fromUtf16(text), Rect(0, 0, 200, 60), p);
            // sameLook compares the font's appearance with the copy taken before drawing.
            EXPECT_TRUE(c.Font().sameLook(font)) << QString::fromUtf16(text).toStdString();
            EXPECT_EQ(c.Pen().Color(), clAqua);
            EXPECT_EQ(c.Pen().Width(), 3);
            EXPECT_EQ(c.Brush().Color(), clYellow);
            EXPECT_EQ(c.Brush().Style(), TBrushStyle::bsSolid);
        }
    }
}

TEST(HtmlRender, RightToLeftReadingFillsLinesFromTheRight)
{
    const testsupport::FixedLocale arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    Paper paper;
    THtmlDrawParams p;
    p.BiDiMode = TBiDiMode::bdRightToLeft;
    const QString text = QStringLiteral("<A href=\"x\">abc</A>");
    const THtmlDrawResult r = paper.draw(text, Rect(0, 0, 200, 60), p);
    // x 197 lies near the right edge, where a right-to-left line puts its anchor.
    THtmlDrawParams hit = hitTest(197, 5);
    hit.BiDiMode = TBiDiMode::bdRightToLeft;
    THtmlDrawResult answer;
    const bool found = paper.draw(text, Rect(0, 0, 200, 60), hit, answer);
    const TRect ink = inkBox(paper.image);
    // The ink must start within 3 pixels of where a right-aligned line of MaxLineWidth would
    // start.
    EXPECT_GT(ink.Left, 200 - r.MaxLineWidth - 3);
    EXPECT_LE(ink.Right, 200);
    EXPECT_TRUE(found);
    EXPECT_EQ(answer.HitAnchor, QStringLiteral("x"));
}

TEST(HtmlRender, HighlightsAndBackgroundsFillBehindTheirTextOnly)
{
    // The global highlight colours are saved here and put back at the end, after HI is given a
    // blue background and red text. Only EXPECT macros come between, so the restore always runs.
    const THtmlHighlightColors keep = HtmlHighlightColors();
    SetHtmlHighlightColors(clBlue, clRed);
    const struct {
        const char16_t *text;
        bool (*behind)(TColor); // the background of the marked word
        bool (*ink)(TColor);    // its letters
        bool band;              // the background runs to the rectangle's right edge
    } cases[] = {
        {u"ab <HI>mark</HI> cd", bluish, reddish, false},
        {u"ab <FONT bgcolor=\"#0000FF\" color=\"clred\">mark</FONT> cd", bluish, reddish, false},
        {u"<P bgcolor=\"clblue\">ab mark cd</P>", bluish, dark, true},
    };
    for (const auto &c : cases) {
        Paper paper(240, 40);
        paper.canvas.Font().setSize(14);
        const QString text = QString::fromUtf16(c.text);
        paper.draw(text, Rect(0, 0, 240, 40));
        const int left = 1 + paper.width(QStringLiteral("ab "));
        const int right = left + paper.width(QStringLiteral("mark"));
        // The word rectangle is inset by one pixel on each side so edge pixels do not count, and
        // more than half of it must be background.
        const TRect word = Rect(left + 1, 0, right - 1, paper.gh());
        EXPECT_GT(countPixels(paper.image, word, c.behind), word.Width() * word.Height() / 2) << text.toStdString();
        EXPECT_GT(countPixels(paper.image, word, c.ink), 5) << text.toStdString();
        // Only a paragraph background runs as a band across the line: it shows left of the word
        // and 40 pixels past it, where a HI or FONT background does not. No background leaks below
        // the first line.
        EXPECT_EQ(countPixels(paper.image, Rect(0, 0, left - 1, paper.gh()), c.behind) > 0, c.band)
            << text.toStdString();
        EXPECT_EQ(countPixels(paper.image, Rect(right + 40, 0, 240, paper.gh()), c.behind) > 0, c.band)
            << text.toStdString();
        EXPECT_EQ(countPixels(paper.image, Rect(0, paper.gh(), 240, 40), c.behind), 0) << text.toStdString();
    }
    SetHtmlHighlightColors(keep.Background, keep.Text);

    // Hidden BLINK text is drawn in the brush colour the call began with.
    Paper blink(240, 40);
    blink.canvas.Font().setSize(14);
    blink.canvas.Brush().setColor(clRed);
    THtmlDrawParams p;
    p.BlinkVisible = false;
    blink.draw(QStringLiteral("<BLINK>mark</BLINK>"), Rect(0, 0, 240, 40), p);
    EXPECT_GT(countPixels(blink.image, Rect(0, 0, 240, 40), reddish), 5);
    // No dark pixels means the hidden letters are not drawn in the text colour at all.
    EXPECT_EQ(countPixels(blink.image, Rect(0, 0, 240, 40), dark), 0);
}
