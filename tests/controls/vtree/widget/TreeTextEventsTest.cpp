/*
 * Checks how the string tree's text events shape what is measured and drawn: shortening, the font
 * set in OnPaintText, drawing in place of the tree, width measuring and its cache, multiline
 * cells, the editor's text rect, font changes, column spans, default text, descendants' own
 * operations and the hooking of the canvas font. The fixture builds a 300-pixel tree with columns
 * from 0 to 80, 80 to 180 and 180 to 240. It also adds one node whose text for each column comes
 * from cellTexts through OnGetText. Tests change the texts, handlers or columns, paint with
 * paintToImage, and count dark pixels with ink to see where the text landed.
 */
#include "TreeWidgetProbe.h"

#include <gtest/gtest.h>

namespace vtreetest {
namespace {

using platform::TRect;

// Three columns of 80, 100 and 60 pixels; each cell's text by column.
class TreeTextEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The columns end at 240, which leaves the last 60 pixels of the window outside every
        // column.
        tree.resize(300, 100);
        for (int width : {80, 100, 60})
            tree.Header()->Columns().Add().SetWidth(width);
        // std::max maps any negative column index to column 0, so the main text is still "main"
        // when no column is given. Every text type other than ttNormal gets an empty string.
        tree.OnGetText = [this](TreeSender, PLazyNode, TColumnIndex Column, TLSTTextType Type, QString &Text) {
            Text = Type == TLSTTextType::ttNormal ? cellTexts.value(std::max(Column, 0)) : QString();
        };
        // One root node, shared by the tests through node.
        node = tree.addNodes(1);
    }

    // How many pixel rows of the first 30 hold ink.
    static int inkHeight(const QImage &image)
    {
        // With no ink, top stays 30 and bottom stays -1, so a blank image gives -1 - 30 + 1 = -30;
        // ink in rows 5 to 16 gives 12. Only x from 0 to 200 is scanned.
        int top = 30, bottom = -1;
        for (int y = 0; y < 30; ++y)
            if (ink(image, 0, 200, y, y + 1) > 0) {
                top = std::min(top, y);
                bottom = y;
            }
        return bottom - top + 1;
    }

    // Dark pixels in the columns [from, to) of the rows [top, bottom).
    static int ink(const QImage &image, int from, int to, int top = 0, int bottom = 18)
    {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = from; x < to; ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }

    // Adds one auto option while keeping the ones already set.
    void setAuto(TLTAutoOption option) { tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() + option); }

    TreeWidgetProbe tree;
    // "main" fits in 80 pixels and "b" in 100, so only the third text is wider than its 60-pixel
    // column.
    QStringList cellTexts{QStringLiteral("main"), QStringLiteral("b"), QStringLiteral("a caption far too long")};
    PLazyNode node = nullptr;
};

TEST_F(TreeTextEventsTest, ATextTooWideForItsColumnIsShortenedByTheHandlerFirst)
{
    struct Case {
        bool done;
        bool inkInTheLastColumn;
    };
    // Done true with an empty Result leaves the last column blank. With Done false the Result is
    // ignored and the tree shortens the text itself, so ink appears.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        int calls = 0;
        int space = 0;
        tree.OnShortenString = [&](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex Column, const QString &S,
                                   int TextSpace, QString &Result, bool &Done) {
            ++calls;
            EXPECT_EQ(Column, 2);
            EXPECT_EQ(S, cellTexts[2]);
            space = TextSpace;
            Result.clear();
            Done = c.done;
        };
        const QImage image = tree.paintToImage();
        EXPECT_EQ(calls, 1) << "only the text that does not fit";
        // The column's 60 pixels less the margin and a text margin on each side.
        EXPECT_EQ(space, 60 - 4 - 2 * 4);
        EXPECT_EQ(ink(image, 184, 236) > 0, c.inkInTheLastColumn) << c.done;
        // The last column ends at 240, and in neither case does any ink reach past 236.
        EXPECT_EQ(ink(image, 236, 300), 0);
    }
    // Without columns nothing is shortened, so nobody is asked.
    tree.Header()->Columns().Clear();
    int calls = 0;
    tree.OnShortenString = [&](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex, const QString &, int, QString &,
                               bool &) { ++calls; };
    tree.paintToImage();
    EXPECT_EQ(calls, 0);
}

TEST_F(TreeTextEventsTest, OnPaintTextSetsTheFontTheTextIsMeasuredAndDrawnIn)
{
    tree.Header()->Columns().Clear();
    // A node height of 30 makes inkHeight's 30 rows cover the whole row.
    tree.SetNodeHeight(node, 30);
    // Measured before any handler is set, as the baseline.
    const int plain = tree.MeasureNodeWidth(nullptr, node, NoColumn);
    const int plainHeight = inkHeight(tree.paintToImage());
    int normal = 0;
    tree.OnPaintText = [&](TreeSender, TCanvasPtr Canvas, PLazyNode, TColumnIndex, TLSTTextType Type) {
        normal += Type == TLSTTextType::ttNormal;
        platform::FontStyle bold;
        bold.bold = true;
        // The handler changes the canvas font, which both measuring and painting then use.
        Canvas->Font().setStyle(bold);
        Canvas->Font().setHeight(-20);
    };
    // The main column's width is cached per node, so the cache is cleared; otherwise the old width
    // would come back.
    tree.ClearCachedTextWidths();
    const int big = tree.MeasureNodeWidth(nullptr, node, NoColumn);
    EXPECT_GT(big, plain + 10);
    // Measuring alone raises OnPaintText once, for the normal text.
    EXPECT_EQ(normal, 1);
    // The painted text is as tall as the handler's font.
    EXPECT_GT(inkHeight(tree.paintToImage()), plainHeight + 3);
}

TEST_F(TreeTextEventsTest, OnDrawTextMayDrawInsteadOfTheTree)
{
    TRect drawnIn;
    QStringList texts;
    tree.OnDrawText = [&](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex Column, const QString &Text, QRect CellRect,
                          bool &DefaultDraw) {
        texts << Text;
        if (Column == 1)
            drawnIn = platform::fromQRect(CellRect);
        // DefaultDraw set to false for column 1 stops the tree from drawing there; the other
        // columns are drawn as usual.
        DefaultDraw = Column != 1;
    };
    const QImage image = tree.paintToImage();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("main"));
    EXPECT_EQ(texts[1], QStringLiteral("b"));
    // The third text arrives already shortened with an ellipsis, so OnDrawText sees the text
    // exactly as it would be drawn.
    EXPECT_TRUE(texts[2].startsWith(u'a') && texts[2].endsWith(QStringLiteral("..."))) << texts[2].toStdString();
    // The cell less the margin and the text margins.
    EXPECT_EQ(drawnIn.Left, 80 + 4 + 4);
    EXPECT_EQ(drawnIn.Right, 180 - 4);
    EXPECT_EQ(ink(image, 82, 178), 0) << "the handler drew nothing";
    EXPECT_GT(ink(image, 0, 78), 0);
}

TEST_F(TreeTextEventsTest, TheMeasuringEventsHaveTheLastWord)
{
    tree.Header()->Columns().Clear();
    const int plain = tree.MeasureNodeWidth(nullptr, node, NoColumn);
    tree.OnMeasureTextWidth = [](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex, const QString &Text, int &Extent) {
        EXPECT_EQ(Text, QStringLiteral("main"));
        // The handler adds to the Extent it receives, so the result is plain + 100.
        Extent += 100;
    };
    tree.ClearCachedTextWidths();
    EXPECT_EQ(tree.MeasureNodeWidth(nullptr, node, NoColumn), plain + 100);
}

TEST_F(TreeTextEventsTest, TheMainColumnsTextIsMeasuredOnceUntilTheNodeChanges)
{
    int measured = 0;
    tree.OnMeasureTextWidth = [&](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex, const QString &, int &) {
        ++measured;
    };
    // The first call measures column 0 and caches the result for the node.
    const int width = tree.MeasureNodeWidth(nullptr, node, 0);
    EXPECT_EQ(tree.MeasureNodeWidth(nullptr, node, 0), width);
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(tree.CachedTextWidth(node), std::uint32_t(width));
    tree.MeasureNodeWidth(nullptr, node, 1);
    tree.MeasureNodeWidth(nullptr, node, 1);
    // 1 + 2: column 1 is never cached, so both calls raise the event.
    EXPECT_EQ(measured, 3) << "another column is measured each time";
    // InvalidateNode drops the cached width, so the next measure of column 0 raises the event
    // again, making 4.
    tree.InvalidateNode(node);
    tree.MeasureNodeWidth(nullptr, node, 0);
    EXPECT_EQ(measured, 4);
}

TEST_F(TreeTextEventsTest, AMultilineCellWrapsItsTextAndMeasuresItsHeight)
{
    cellTexts[0] = QStringLiteral("one two three four five");
    // One line of the tree's font; the ASSERT stops the test if that height is too small to divide
    // rows by.
    const int line = tree.TextHeight();
    ASSERT_GT(line, 8);
    EXPECT_EQ(tree.ComputeNodeHeight(nullptr, node, 0), line) << "single line";
    tree.SetMultiline(node, true);
    // 80 pixels less margins and indentation leave room for about one word a line.
    const int wrapped = tree.ComputeNodeHeight(nullptr, node, 0);
    // The wrapped height is a whole number of lines, and at least three.
    EXPECT_GE(wrapped, 3 * line);
    EXPECT_EQ(wrapped % line, 0);
    // Measured as multiline, the cell reports its column's full 80 pixels.
    EXPECT_EQ(tree.MeasureNodeWidth(nullptr, node, 0), 80) << "a multiline cell takes its column";
    // Measured as the row's height, the lines are painted one under the other.
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toVariableNodeHeight);
    tree.OnMeasureItem = [this](TreeSender, TCanvasPtr Canvas, PLazyNode Node, int &Height) {
        Height = tree.ComputeNodeHeight(Canvas, Node, 0);
    };
    tree.InvalidateNode(node);
    EXPECT_EQ(int(tree.GetNodeHeight(node)), wrapped);
    const QImage image = tree.paintToImage();
    // Each of the first three line bands must hold ink.
    for (int row = 0; row < 3; ++row)
        EXPECT_GT(ink(image, 0, 80, row * line, (row + 1) * line), 0) << "line " << row;
}

TEST_F(TreeTextEventsTest, TheEditorGetsTheTextTheFontAndARectOneLineHigh)
{
    tree.Header()->Columns().Clear();
    platform::TFont font;
    TRect r;
    QString text;
    // GetTextInfo fills the font, the rect and the text an editor would get.
    tree.GetTextInfo(node, NoColumn, font, r, text);
    EXPECT_EQ(text, QStringLiteral("main"));
    EXPECT_TRUE(font.sameLook(tree.TreeFont()));
    const TRect cell = tree.GetDisplayRect(node, NoColumn, true, true);
    EXPECT_EQ(r.Left, cell.Left);
    // The rect keeps the cell's left edge and is centred vertically: half = (cell height -
    // TextHeight) / 2 is cut from both top and bottom, which leaves one line.
    const int half = (cell.Height() - tree.TextHeight()) / 2;
    ASSERT_GT(half, 0);
    EXPECT_EQ(r.Top, cell.Top + half);
    EXPECT_EQ(r.Bottom, cell.Bottom - half);
    // A handler's font reaches the editor, with its own line height.
    tree.OnPaintText = [](TreeSender, TCanvasPtr Canvas, PLazyNode, TColumnIndex, TLSTTextType) {
        Canvas->Font().setHeight(-16);
    };
    // The handler's font comes out in font, and the rect grows taller than one line of the tree's
    // font.
    tree.GetTextInfo(node, NoColumn, font, r, text);
    EXPECT_EQ(font.Height(), -16);
    EXPECT_GT(r.Height(), cell.Height() - 2 * half);
}

TEST_F(TreeTextEventsTest, ANewFontBringsNewMetricsAndForgetsEveryWidth)
{
    tree.Header()->Columns().Clear();
    // Measuring caches the width, as the ASSERT confirms.
    const std::uint32_t width = std::uint32_t(tree.MeasureNodeWidth(nullptr, node, NoColumn));
    ASSERT_EQ(tree.CachedTextWidth(node), width);
    const int height = tree.TextHeight();
    const int ellipsis = tree.EllipsisWidth();
    platform::TFont larger;
    larger.Assign(tree.TreeFont());
    larger.setHeight(-22);
    // The new font's height of -22 raises both TextHeight and EllipsisWidth.
    tree.SetTreeFont(larger);
    EXPECT_GT(tree.TextHeight(), height);
    EXPECT_GT(tree.EllipsisWidth(), ellipsis);
    // Forgotten, and measured again only in the new font.
    EXPECT_NE(tree.CachedTextWidth(node), width);
    EXPECT_GT(std::uint32_t(tree.MeasureNodeWidth(nullptr, node, NoColumn)), width);
    // A font set on the window through Qt becomes the tree's font.
    QFont qfont = tree.font();
    qfont.setPixelSize(18);
    // A Qt pixel size of 18 becomes a tree font Height of -18.
    tree.setFont(qfont);
    EXPECT_EQ(tree.TreeFont().Height(), -18);
}

TEST_F(TreeTextEventsTest, ATextSpansOverEmptyCellsWithAutoSpan)
{
    cellTexts = QStringList{QStringLiteral("a first caption much wider than its column"), QString(), QString()};
    // Without toAutoSpanColumns, the long first text is clipped at 80, so x from 82 to 180 stays
    // blank.
    EXPECT_EQ(ink(tree.paintToImage(), 82, 180), 0) << "clipped to its own cell";
    // With the option on, the text runs on into the empty second cell.
    setAuto(TLTAutoOption::toAutoSpanColumns);
    EXPECT_GT(ink(tree.paintToImage(), 82, 180), 0) << "over the empty second cell";
    // A right-to-left neighbour stops the span.
    tree.Header()->Columns()[1].SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(ink(tree.paintToImage(), 82, 180), 0);
}

// A descendant of the string tree draws and measures the texts its own way
// through the three operations painting and measuring go through.
// A cell whose text no handler gives shows the default text.
TEST(StringTreeDefaultTextTest, ACellNoHandlerAnswersShowsTheDefaultText)
{
    // One tree serves every case, and each case sets the handler and the default text again.
    TreeWidgetProbe tree;
    tree.addNodes(1);
    QStringList drawn;
    tree.OnDrawText = [&](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex, const QString &Text, QRect, bool &) {
        drawn << Text;
    };
    const struct {
        const char *handler;
        // nullptr means no OnGetText handler is attached.
        TLSTGetTextEvent onGetText;
        QString defaultText;
        QString shown;
    } cases[] = {
        {"none", nullptr, QStringLiteral("Node"), QStringLiteral("Node")},
        {"none, another default", nullptr, QStringLiteral("Meter"), QStringLiteral("Meter")},
        {"static text only",
         [](TreeSender, PLazyNode, TColumnIndex, TLSTTextType Type, QString &Text) {
             // A handler that answers only the static text leaves the normal text unanswered, so
             // the default text shows.
             if (Type == TLSTTextType::ttStatic)
                 Text = QStringLiteral("s");
         },
         QStringLiteral("Node"), QStringLiteral("Node")},
        {"an empty text", [](TreeSender, PLazyNode, TColumnIndex, TLSTTextType, QString &Text) { Text.clear(); },
         QStringLiteral("Node"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.handler);
        tree.OnGetText = c.onGetText;
        tree.SetDefaultText(c.defaultText);
        drawn.clear();
        tree.paintToImage();
        // An empty text raises no OnDrawText call, so drawn stays empty.
        EXPECT_EQ(drawn, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
    }
}

TEST(StringTreeDescendantTest, DrawsAndMeasuresTheTextsThroughItsOwnOperations)
{
    struct OwnTexts : TreeWidgetProbe {
        OwnTexts()
        {
            // Adding toShowStaticText gives each cell a static text beside the normal one.
            StringTreeOptions().SetStringOptions(StringTreeOptions().StringOptions()
                                                 + TLTStringOption::toShowStaticText);
            OnGetText = [](TreeSender, PLazyNode, TColumnIndex, TLSTTextType Type, QString &Text) {
                Text = Type == TLSTTextType::ttNormal ? QStringLiteral("main") : QStringLiteral("static");
            };
        }
        void DrawCellText(TLTPaintInfo &, const QString &Text) override { drawn << Text; }
        void DrawCellStaticText(TLTPaintInfo &, const QString &Text) override { drawn << Text; }
        int MeasureCellTextWidth(platform::TCanvas &, PLazyNode, TColumnIndex, const QString &Text) override
        {
            // Every character is measured as 10 pixels wide.
            return 10 * int(Text.size());
        }
        QStringList drawn;
    } tree;
    PLazyNode node = tree.addNodes(1);
    // "main" has 4 characters, so 40 pixels plus a text margin on each side gives 48 with the
    // default margin of 4; "static" is not counted.
    EXPECT_EQ(tree.MeasureNodeWidth(nullptr, node, NoColumn), 2 * tree.TextMargin() + 40);
    const QImage image = tree.paintToImage();
    EXPECT_EQ(tree.drawn, QStringList({QStringLiteral("main"), QStringLiteral("static")}));
    int dark = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    // The overrides draw nothing, so no dark pixel in the first row shows the tree drew no text of
    // its own.
    EXPECT_EQ(dark, 0) << "nothing but what the descendant draws";
}

// While a text is prepared the canvas's font is hooked: a change of it is
// seen, the handler the font had hears of it as before, and has its place
// back when the text is done.
TEST(StringTreeDescendantTest, TheCanvasFontIsHookedWhileATextIsPrepared)
{
    TreeWidgetProbe tree;
    platform::TCanvas canvas;
    int own = 0;
    canvas.Font().OnChange = [&own] { ++own; };
    // Hooking puts the tree in front of the font's own OnChange; the second call must not chain
    // the tree's hook to itself.
    tree.HookCanvasFont(canvas);
    tree.HookCanvasFont(canvas);
    // Reset so that only the height change below can set it.
    tree.SetFontChanged(false);
    canvas.Font().setHeight(-20);
    EXPECT_TRUE(tree.FontChanged());
    EXPECT_EQ(own, 1) << "once: hooking twice chains nothing to itself";
    // Once unhooked, a font change reaches only the font's own handler: FontChanged stays false
    // and own counts 2.
    tree.UnhookCanvasFont(canvas);
    tree.SetFontChanged(false);
    canvas.Font().setHeight(-22);
    EXPECT_FALSE(tree.FontChanged());
    EXPECT_EQ(own, 2);
}

} // namespace
} // namespace vtreetest
