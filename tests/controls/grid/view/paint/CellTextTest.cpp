// Cell texts as painted: one line unless multi-line cells, password masks,
// URLs, mini-HTML and rich text, malformed rich text.
#include "../ViewFixture.h"
#include "controls/grid/model/GridGrouping.h"

using namespace controls;
using namespace viewtest;

namespace {

bool richRed(TColor c)
{
    return platform::GetRValue(c) > 150 && platform::GetGValue(c) < 100 && platform::GetBValue(c) < 100;
}

bool richBlue(TColor c)
{
    return platform::GetBValue(c) > 150 && platform::GetGValue(c) < 100 && platform::GetRValue(c) < 100;
}

struct CellTextTest : ViewTest {
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setDefaultRowHeight(60);
    }
    QRect textBox(int col, int row)
    {
        const QImage image = paint();
        const TRect r = cell(col, row);
        return darkBox(image, platform::Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
    }
};

TEST_F(CellTextTest, OneLineUnlessMultiLineCells)
{
    grid.setCells(1, 2, QStringLiteral("A\r\nB"));
    grid.setWordWrap(false);
    const int lineHeight = grid.MeasureCellText(grid.Canvas(), QStringLiteral("A"), false).cy;
    const QRect one = textBox(1, 2);
    EXPECT_LT(one.height(), lineHeight);
    grid.setMultilinecells(true);
    const QRect two = textBox(1, 2);
    EXPECT_GT(two.height(), lineHeight);
}

TEST_F(CellTextTest, PasswordCellShowsAsManyPasswordChars)
{
    grid.setCells(1, 2, QStringLiteral("abc"));
    grid.setCells(2, 2, QStringLiteral("***"));
    grid.OnIsPasswordCell = [](TExStringGrid *, int col, int row, bool &is) { is = col == 1 && row == 2; };
    const QImage image = paint();
    const TRect a = cell(1, 2);
    const TRect b = cell(2, 2);
    for (int y = a.Top; y < a.Bottom - 1; ++y)
        for (int x = 0; x < a.Right - a.Left - 1; ++x)
            ASSERT_EQ(image.pixel(a.Left + x, y), image.pixel(b.Left + x, y)) << x << "," << y;
}

TEST_F(CellTextTest, UrlShowDropsMailtoAndUnderlinesInUrlColour)
{
    grid.setURLShow(true);
    grid.setCells(1, 2, QStringLiteral("mailto:ab"));
    const QImage image = paint();
    const QRect blue = boxOf(image, cell(1, 2), [](TColor c) { return c == 0xFF0000; });
    ASSERT_FALSE(blue.isEmpty());
    // "ab" and its underline: far narrower than "mailto:ab" would be.
    EXPECT_LT(blue.width(), grid.Canvas().TextWidth(QStringLiteral("mailto:")));
    // The underline: a run of URL colour below the letters.
    int run = 0;
    for (int x = blue.left(); x <= blue.right(); ++x)
        run += at(image, x, blue.bottom()) == 0xFF0000;
    EXPECT_GE(run, blue.width() - 1);
}

TEST_F(CellTextTest, HtmlAndRichTextAreDrawnNotShownAsSource)
{
    grid.setCells(1, 2, QStringLiteral("<b>X</b>"));
    grid.setCells(2, 2, QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 RR}"));
    const QImage image = paint();
    const QRect html = darkBox(image, cell(1, 2));
    ASSERT_FALSE(html.isEmpty());
    EXPECT_LT(html.width(), grid.Canvas().TextWidth(QStringLiteral("<b>")));
    const QRect red = boxOf(image, cell(2, 2), [](TColor c) {
        return platform::GetRValue(c) > 150 && platform::GetGValue(c) < 100 && platform::GetBValue(c) < 100;
    });
    EXPECT_FALSE(red.isEmpty()) << "the run's colour from the colour table";
    EXPECT_TRUE(darkBox(image, cell(2, 2)).isEmpty()) << "no source text";
}

TEST_F(CellTextTest, HighlightedPartsTakeTheGridsHighlightColours)
{
    grid.setCells(1, 2, QStringLiteral("<hi>WWW</hi>"));
    grid.setHighlightColor(0x00FF00);
    grid.setHighlightTextColor(0x0000FF);
    const QImage image = paint();
    EXPECT_FALSE(boxOf(image, cell(1, 2), [](TColor c) { return c == 0x00FF00; }).isEmpty()) << "the background";
    const QRect red = boxOf(image, cell(1, 2), [](TColor c) {
        return platform::GetRValue(c) > 150 && platform::GetGValue(c) < 80 && platform::GetBValue(c) < 80;
    });
    EXPECT_FALSE(red.isEmpty()) << "the text";
}

TEST_F(CellTextTest, OnGetAlignmentHasTheLastWordOnWhereTheTextGoes)
{
    grid.setColWidths(1, 160);
    grid.setCells(1, 2, QStringLiteral("ab"));
    grid.setCells(1, 3, QStringLiteral("ab"));
    grid.setAlignments(1, 3, taCenter);
    grid.OnGetAlignment = [](TExStringGrid *, int ARow, int, TAlignment &HAlign, TVAlignment &) {
        if (ARow >= 2)
            HAlign = taRightJustify;
    };
    const QImage image = paint();
    for (const int row : {2, 3}) {
        const QRect text = darkBox(image, cell(1, row));
        ASSERT_FALSE(text.isEmpty());
        EXPECT_GT(text.left(), (cell(1, row).Left + cell(1, row).Right) / 2) << row;
    }
}

TEST_F(CellTextTest, ACellsOwnWordWrapHoldsInAGridWithoutWordWrap)
{
    grid.setWordWrap(false);
    grid.setColWidths(1, 60);
    grid.setRowHeights(2, 60);
    grid.setRowHeights(3, 60);
    grid.setCells(1, 2, QStringLiteral("alpha beta gamma"));
    grid.setCells(1, 3, QStringLiteral("alpha beta gamma"));
    grid.setWordWraps(1, 3, true);
    const QImage image = paint();
    const int line = grid.Canvas().TextHeight(QStringLiteral("gh"));
    EXPECT_LE(darkBox(image, cell(1, 2)).height(), line);
    EXPECT_GT(darkBox(image, cell(1, 3)).height(), line + 2);
}

// Rich text wraps at the cell's width as it is measured, so a row sized to
// it shows every line, and no run draws past the cell's right edge.
TEST_F(CellTextTest, RichTextWrapsAtTheCellsWidthAsItIsMeasured)
{
    grid.setColWidths(1, 70);
    grid.setCells(1, 2, QStringLiteral("{\\rtf1 alpha {\\b beta} gamma delta}"));
    grid.AutoSizeRow(2);
    const QImage image = paint();
    const TRect r = cell(1, 2);
    const QRect ink = darkBox(image, r);
    const int line = grid.Canvas().TextHeight(QStringLiteral("gh"));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 2 * line) << "three lines or more";
    EXPECT_LE(ink.bottom(), r.Bottom - 2) << "the sized row holds them";
    EXPECT_LT(ink.right(), r.Right - 1);
}

TEST_F(CellTextTest, MalformedRichTextPaintsWhatItHas)
{
    QString deep = QStringLiteral("{\\rtf1 ok ");
    deep += QString(5000, u'{');
    grid.setCells(1, 2, QStringLiteral("{\\rtf1 \\b text \\'"));
    grid.setCells(2, 2, deep);
    QImage image;
    ASSERT_NO_THROW(image = paint());
    EXPECT_FALSE(darkBox(image, cell(1, 2)).isEmpty());
    EXPECT_FALSE(darkBox(image, cell(2, 2)).isEmpty());
}

} // namespace

namespace {

TEST(DisplayText, UrlShowInTextMarksTheFirstKindOfAddressFound)
{
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("see WwW.example.com"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("see WwW.example.com")) << "only when asked";
    grid.setURLShowInText(true);
    const QString shown = grid.Cells(1, 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("<a href=\"WwW.example.com\">WwW.example.com</a>")))
        << shown.toStdString();

    grid.setCells(1, 2, QStringLiteral("www.b.org or http://a.org"));
    const QString both = grid.Cells(1, 2);
    EXPECT_EQ(both.count(QStringLiteral("<a ")), 1) << both.toStdString();
    EXPECT_TRUE(both.contains(QStringLiteral("href=\"http://a.org\""))) << "the web prefix comes first";

    grid.setCells(1, 3, QStringLiteral("plain <b> text"));
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("plain <b> text")) << "no address, nothing escaped";
}

TEST(DisplayText, TheGroupCountFollowsTheLinkOutsideIt)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    for (int r = 1; r < 3; ++r) {
        grid.setCells(1, r, QString::number(r));
        grid.setCells(2, r, QStringLiteral("www.a.org"));
    }
    grid.Group(2);
    grid.Grouping().ShowGroupCount = true;
    grid.setURLShowInText(true);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("<a href=\"www.a.org\">www.a.org</a> (2)"));
}

} // namespace

namespace {

// A selected rich-text cell shows its runs in the selection's text colour,
// or in their own with SelectionRTFKeep.
TEST_F(CellTextTest, ASelectedRichCellTakesTheSelectionTextColourUnlessKept)
{
    grid.setCells(3, 3, QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 RRRR}"));
    grid.setSelectionTextColor(0xFF0000); // blue
    grid.setSelectionColor(0xFFFFFF);
    grid.FocusCell(1, 1);
    grid.setSelection({2, 2, 3, 3});
    QImage image = paint();
    EXPECT_TRUE(boxOf(image, cell(3, 3), richRed).isEmpty());
    EXPECT_FALSE(boxOf(image, cell(3, 3), richBlue).isEmpty());
    grid.setSelectionRTFKeep(true);
    image = paint();
    EXPECT_FALSE(boxOf(image, cell(3, 3), richRed).isEmpty());
    EXPECT_TRUE(boxOf(image, cell(3, 3), richBlue).isEmpty());
}

// Where the grid does not show its selection, a selected rich-text cell
// keeps its own colours as it keeps its unselected background.
TEST_F(CellTextTest, ARichCellKeepsItsColoursWhereTheSelectionIsNotShown)
{
    grid.setCells(3, 3, QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 RRRR}"));
    grid.setSelectionTextColor(0xFF0000); // blue
    grid.setShowSelection(false);
    grid.FocusCell(1, 1);
    grid.setSelection({2, 2, 3, 3});
    const QImage image = paint();
    EXPECT_FALSE(boxOf(image, cell(3, 3), richRed).isEmpty());
    EXPECT_TRUE(boxOf(image, cell(3, 3), richBlue).isEmpty());
}

// A row fitted to a rich-text cell shows the whole text whatever the
// offset: measuring wraps at the width painting gives the text and counts
// the same margin, so the fitted row shows every line a tall row shows.
// The tall row and the fitted row's bottom, where a cut line would show,
// lie inside the painted window.
TEST_F(CellTextTest, ARowFittedToRichTextShowsAllOfItAtAnyOffset)
{
    grid.resize(400, 600);
    grid.setColWidths(3, 90);
    grid.setWordWrap(true);
    grid.setCells(3, 1,
                  QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 one two three four five six seven "
                                 "eight nine ten}"));
    for (const platform::TPoint offset : {platform::TPoint{2, 2}, platform::TPoint{9, 2}, platform::TPoint{2, 7}}) {
        SCOPED_TRACE(offset.X * 10 + offset.Y);
        grid.setXYOffset(offset);
        grid.setRowHeights(1, 400);
        ASSERT_LE(cell(3, 1).Bottom, grid.height());
        const QRect whole = boxOf(paint(), cell(3, 1), richRed);
        ASSERT_FALSE(whole.isEmpty());
        grid.AutoSizeRow(1);
        EXPECT_LT(grid.RowHeights(1), 400);
        const QRect fitted = boxOf(paint(), cell(3, 1), richRed);
        EXPECT_EQ(fitted.size(), whole.size()) << "the last line is cut";
    }
}

// A column fitted to one unwrapped line of rich text shows all of it at
// any offset: the measured width counts the margin painting keeps on both
// sides, so the line neither wraps nor loses its end.
TEST_F(CellTextTest, AColumnFittedToRichTextShowsAllOfItAtAnyOffset)
{
    grid.setWordWrap(false);
    grid.setCells(3, 3, QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 one two three four}"));
    for (const platform::TPoint offset : {platform::TPoint{2, 2}, platform::TPoint{6, 2}, platform::TPoint{12, 3}}) {
        SCOPED_TRACE(offset.X * 100 + offset.Y);
        grid.setXYOffset(offset);
        grid.setColWidths(3, 300);
        const QRect whole = boxOf(paint(), cell(3, 3), richRed);
        ASSERT_FALSE(whole.isEmpty());
        grid.AutoSizeCol(3, 0);
        EXPECT_LT(grid.ColWidths(3), 300);
        const QRect fitted = boxOf(paint(), cell(3, 3), richRed);
        EXPECT_EQ(fitted.size(), whole.size()) << "the line wraps or is cut";
    }
}

// A formula cell shows what the grid reads it as (ReadCellText, which a
// descendant that evaluates formulas replaces), never its source.
struct ReadingGrid : TExStringGrid {
    QString ReadCellText(int ACol, int ARow) const override
    {
        const QString raw = Cells(ACol, ARow);
        return raw.startsWith(u'=') ? QStringLiteral("42") : raw;
    }
};

TEST(CellTextFormula, AFormulaCellIsDrawnAsItReads)
{
    ReadingGrid grid;
    grid.setScrollBars(ssNone);
    grid.resize(400, 250);
    grid.setCells(1, 2, QStringLiteral("=A1+B1"));
    grid.setCells(2, 2, QStringLiteral("42"));
    const QImage image = grid.paintToImage();
    const TRect a = grid.CellRect(1, 2);
    const TRect b = grid.CellRect(2, 2);
    ASSERT_FALSE(darkBox(image, a).isEmpty());
    for (int y = a.Top; y < a.Bottom - 1; ++y)
        for (int x = 0; x < a.Right - a.Left - 1; ++x)
            ASSERT_EQ(image.pixel(a.Left + x, y), image.pixel(b.Left + x, y)) << x << "," << y;
}

// Rich text keeps XYOffset.X from the cell's edges beyond the offset every
// text keeps: the left edge moves twice the offset, the top once.
TEST_F(CellTextTest, RichTextKeepsAMarginOfTheHorizontalOffset)
{
    grid.setColWidths(1, 150);
    grid.setCells(1, 2, QStringLiteral("{\\rtf1 MMMM}"));
    grid.setXYOffset({2, 2});
    const QRect near = textBox(1, 2);
    grid.setXYOffset({10, 2});
    const QRect far = textBox(1, 2);
    ASSERT_FALSE(near.isEmpty());
    ASSERT_FALSE(far.isEmpty());
    EXPECT_EQ(far.left() - near.left(), 16);
    EXPECT_EQ(far.top() - near.top(), 8);
}

} // namespace
