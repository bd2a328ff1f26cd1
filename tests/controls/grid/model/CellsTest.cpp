#include "GridFixture.h"
#include "platform/Error.h"

#include "controls/base/FormatSettings.h"
#include "controls/grid/model/core/GridError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

class StringGridCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = formatSettings();
        TFormatSettings english;
        english.ThousandSeparator = u',';
        english.DecimalSeparator = u'.';
        setFormatSettings(english);
    }
    void TearDown() override { setFormatSettings(saved); }

    TFormatSettings saved;
    TExStringGrid grid;
};

TEST_F(StringGridCells, TypedReadsAndWrites)
{
    grid.setCells(1, 1, QStringLiteral("<B>12</B>"));
    EXPECT_EQ(grid.Ints(1, 1), 12);
    grid.setCells(1, 2, QStringLiteral("12a"));
    try {
        (void)grid.Ints(1, 2);
        FAIL() << "no exception";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cell does not contain integer value"));
    }
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("12a")); // unchanged
    grid.setCells(2, 1, QStringLiteral("(1,234.50)"));
    EXPECT_DOUBLE_EQ(grid.Floats(2, 1), -1234.5);
    grid.setFloats(2, 2, 3.14159);
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("3.14"));
    grid.setInts(3, 3, -7);
    EXPECT_EQ(grid.Cells(3, 3), QStringLiteral("-7"));
    for (const char *zero : {"", "-"}) {
        grid.setCells(4, 4, QString::fromUtf8(zero));
        EXPECT_EQ(grid.Ints(4, 4), 0);
        EXPECT_EQ(grid.Floats(4, 4), 0.0);
    }
}

TEST_F(StringGridCells, StrippedCellsReadTheTextWithoutItsTags)
{
    const struct {
        const char *stored;
        const char *stripped;
    } cases[] = {
        {"plain", "plain"},
        {"<B>bold</B> and <i>more</i>", "bold and more"},
        {"a<BR>b<HR>c", "a\r\nb\r\nc"},
    };
    for (const auto &c : cases) {
        grid.setCells(1, 1, QString::fromUtf8(c.stored));
        EXPECT_EQ(grid.StrippedCells(1, 1), QString::fromUtf8(c.stripped)) << c.stored;
    }
}

// A number written into a cell is written with the separators the
// readers take, so that it reads back as the number written.
TEST_F(StringGridCells, AFloatWrittenReadsBackUnderTheSeparatorsOfTheFormatSettings)
{
    struct Case {
        QChar decimal;
        QChar thousand;
        const char *written; // 1234.5 with "%.2n"
    };
    for (const Case c : {Case{u'.', u',', "1,234.50"}, Case{u',', u'.', "1.234,50"}, Case{u',', QChar(), "1234,50"}}) {
        SCOPED_TRACE(QString(c.decimal).toStdString());
        TFormatSettings fs;
        fs.DecimalSeparator = c.decimal;
        fs.ThousandSeparator = c.thousand;
        setFormatSettings(fs);
        grid.setFloatFormat(QStringLiteral("%.2n"));
        grid.setFloats(1, 1, 1234.5);
        EXPECT_EQ(grid.Cells(1, 1), QString::fromUtf8(c.written));
        EXPECT_DOUBLE_EQ(grid.Floats(1, 1), 1234.5);
        grid.setFloatFormat(QStringLiteral("%.2f"));
        grid.setAllFloats(1, 2, 2.5);
        EXPECT_DOUBLE_EQ(grid.AllFloats(1, 2), 2.5);
    }
}

// Reading a cell's looks that were never set gives the defaults shown without making a record.
// Word wrap is the exception here: reading it leaves the cell with a property record.
TEST_F(StringGridCells, ReadingPropertiesOfAnUntouchedCellCreatesNoRecord)
{
    EXPECT_EQ(grid.Colors(2, 2), platform::clNone);
    EXPECT_EQ(grid.ColorsTo(2, 2), platform::clNone);
    EXPECT_EQ(grid.FontColors(2, 2), platform::clNone);
    EXPECT_EQ(grid.FontSizes(2, 2), 0);
    EXPECT_TRUE(grid.FontNames(2, 2).isEmpty());
    EXPECT_EQ(grid.Alignments(2, 2), taLeftJustify);
    EXPECT_FALSE(grid.ReadOnly(2, 2));
    EXPECT_FALSE(grid.CellHasProperties(2, 2));
    (void)grid.WordWraps(2, 2);
    EXPECT_TRUE(grid.CellHasProperties(2, 2));
    grid.setColors(3, 3, 0x0000FF);
    EXPECT_EQ(grid.Colors(3, 3), platform::TColor(0x0000FF));
}

TEST_F(StringGridCells, AllCellsReachHiddenRowsAndGrowTheirKeptRow)
{
    fillLabels(grid);
    grid.HideRow(4);
    EXPECT_EQ(grid.AllCells(2, 4), label(2, 4));
    EXPECT_EQ(grid.AllCells(2, 5), label(2, 5));
    EXPECT_EQ(grid.Cells(2, 4), label(2, 5));
    grid.setAllCells(10, 4, QStringLiteral("far"));
    EXPECT_EQ(grid.AllCells(10, 4), QStringLiteral("far"));
    grid.setAllGridCells(10, 4, QStringLiteral("further"));
    EXPECT_EQ(grid.AllGridCells(10, 4), QStringLiteral("further"));
    EXPECT_THROW(grid.setAllGridCells(11, 4, QStringLiteral("past")), platform::Error)
        << "the raw writer adds no entry to a hidden row";
    EXPECT_TRUE(grid.AllCells(-1, 2).isEmpty());
    grid.setAllCells(1, 6, QStringLiteral("x"));
    EXPECT_EQ(grid.Cells(1, 5), QStringLiteral("x"));
}

// A grid text holds any character, so the wide accessors neither encode nor
// decode: a text in the wide-text form stays that form, a plain one plain.
TEST_F(StringGridCells, WideCellsStoreAndReturnTheTextAsGiven)
{
    fillLabels(grid);
    const QString wide = QStringLiteral("\u03A9 \u00E9");
    const QString encoded = QStringLiteral("|\\") + QChar(0x03) + QChar(0xA9);
    for (const QString &text : {wide, encoded}) {
        grid.setWideCells(2, 2, text);
        EXPECT_EQ(grid.Cells(2, 2), text);
        EXPECT_EQ(grid.WideCells(2, 2), text);
    }
    grid.HideRow(4);
    grid.setAllWideCells(2, 4, wide);
    EXPECT_EQ(grid.AllCells(2, 4), wide);
    EXPECT_EQ(grid.AllWideCells(2, 4), wide);
    grid.setAllWideCells(2, 6, encoded);
    EXPECT_EQ(grid.Cells(2, 5), encoded) << "real row 6 shows as row 5";
    EXPECT_EQ(grid.AllWideCells(2, 6), encoded);
}

TEST_F(StringGridCells, ColumnsBeyond512KeepTheirOwnDataAndWideWidths)
{
    // Column state stopped at 512: with a column hidden below it, column
    // 600 showed another column's text and widths were 16-bit.
    grid.setColCount(700);
    grid.setCells(600, 1, QStringLiteral("six hundred"));
    grid.setCells(601, 1, QStringLiteral("next"));
    grid.HideColumn(10);
    EXPECT_EQ(grid.ColCount(), 699);
    EXPECT_EQ(grid.AllColCount(), 700);
    EXPECT_EQ(grid.RealColIndex(599), 600);
    EXPECT_EQ(grid.DisplColIndex(600), 599);
    EXPECT_EQ(grid.Cells(grid.RealColIndex(599), 1), QStringLiteral("six hundred"));
    grid.HideColumn(650);
    EXPECT_TRUE(grid.IsHiddenColumn(650));
    grid.setAllColWidths(650, 70000);
    EXPECT_EQ(grid.AllColWidths(650), 70000);
    grid.UnHideColumn(650);
    EXPECT_EQ(grid.ColWidths(grid.DisplColIndex(650)), 70000);
}

// Text typed into a merged area goes to the area's base cell, found among
// the shown columns, so a hidden column before it does not shift it.
TEST_F(StringGridCells, TheActiveCellsTextGoesToTheBaseCellPastHiddenColumns)
{
    fillLabels(grid);
    grid.MergeCells(3, 1, 1, 2);
    grid.HideColumn(1);
    // Display column 2 is real column 3, which lies inside the merged area, so the text is written
    // to the area's base cell (3,1). Column 4 beside it keeps its label.
    grid.MoveCurrentCell(2, 2);
    ASSERT_EQ(grid.RealCol(), 3);
    grid.SetActiveCellText(QStringLiteral("typed"));
    EXPECT_EQ(grid.GetGridCell(3, 1), QStringLiteral("typed"));
    EXPECT_EQ(grid.GetGridCell(4, 1), label(4, 1));
}

TEST_F(StringGridCells, HiddenColumnsKeepTheirPlaceInTheStore)
{
    fillLabels(grid);
    grid.HideColumn(2);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.AllColCount(), 5);
    EXPECT_EQ(grid.Cells(2, 3), label(2, 3));
    EXPECT_EQ(grid.RealColIndex(2), 3);
    EXPECT_EQ(grid.DisplColIndex(3), 2);
    grid.setColWidths(1, 99);
    grid.UnHideColumn(2);
    EXPECT_EQ(grid.ColWidths(2), 64); // the width it had when hidden
    EXPECT_EQ(grid.ColWidths(1), 99);
    grid.HideColumns(0, 4);
    EXPECT_EQ(grid.ColCount(), 1); // the last column stays
}

TEST_F(StringGridCells, CurrentCellReadsItsBaseCell)
{
    // The 2 x 2 area has (1,1) as its base. CurrentCell returns the base's raw text with its tags.
    // Text written through setCurrentCell reads back from (2,2) because every cell of the area
    // reads from the base.
    fillLabels(grid);
    grid.MergeCells(1, 1, 2, 2);
    grid.setCells(1, 1, QStringLiteral("<B>base</B>"));
    grid.FocusCell(1, 1);
    EXPECT_EQ(grid.CurrentCell(), QStringLiteral("<B>base</B>"));
    grid.setCurrentCell(QStringLiteral("new"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("new"));
    EXPECT_EQ(grid.GetActiveCellText(), QStringLiteral("new"));
}

} // namespace

namespace {

// Setting a row colour gives each non-fixed cell of row 3 a record, while the fixed column 0 gets
// none. Setting clNone afterwards frees (1,3), which held only the colour. It keeps (2,3), whose
// record also holds a check box, and clears that cell's colour to clNone.
TEST(StringGridCellLooks, RowColourNoneFreesRecordsThatOnlyHeldColours)
{
    TExStringGrid grid;
    grid.setRowColor(3, 0x0000FF);
    EXPECT_EQ(grid.Colors(2, 3), platform::TColor(0x0000FF));
    EXPECT_FALSE(grid.CellHasProperties(0, 3)); // the fixed column is left alone
    grid.AddCheckBox(2, 3, true, false);
    grid.setRowColor(3, platform::clNone);
    EXPECT_FALSE(grid.CellHasProperties(1, 3));
    EXPECT_TRUE(grid.CellHasProperties(2, 3));
    EXPECT_EQ(grid.Colors(2, 3), platform::clNone);
    EXPECT_TRUE(grid.HasCheckBox(2, 3));
    grid.setRowFontColor(4, 0x00FF00);
    EXPECT_EQ(grid.FontColors(1, 4), platform::TColor(0x00FF00));
    grid.setRowFontColor(4, platform::clNone);
    EXPECT_EQ(grid.FontColors(1, 4), platform::clNone);
}

// Taking a row's colour away keeps what a cell holds besides that colour.
TEST(StringGridCellLooks, RowColourNoneKeepsTheRecordsOfCellsHoldingMore)
{
    // Four kinds of content a cell can hold besides a colour. Each kind is run once with the
    // background colour and once with the font colour.
    struct Case {
        const char *holds;
        std::function<void(TExStringGrid &, int, int)> give;
        std::function<bool(TExStringGrid &, int, int)> kept;
    };
    const std::vector<Case> cases = {
        {"a user object", [](TExStringGrid &g, int c, int r) { g.SetObjectEx(c, r, 1234); },
         [](TExStringGrid &g, int c, int r) { return g.Objects(c, r) == 1234; }},
        {"a merged area", [](TExStringGrid &g, int c, int r) { g.MergeCells(c, r, 2, 1); },
         [](TExStringGrid &g, int c, int r) { return g.IsMergedCell(c, r) && g.IsMergedCell(c + 1, r); }},
        {"a read-only mark", [](TExStringGrid &g, int c, int r) { g.setReadOnly(c, r, true); },
         [](TExStringGrid &g, int c, int r) { return g.ReadOnly(c, r); }},
        {"a gradient end", [](TExStringGrid &g, int c, int r) { g.setColorsTo(c, r, 0x00FF00); },
         [](TExStringGrid &g, int c, int r) { return g.ColorsTo(c, r) == platform::TColor(0x00FF00); }},
    };
    for (const Case &k : cases) {
        for (const bool fontColour : {false, true}) {
            SCOPED_TRACE(std::string(k.holds) + (fontColour ? ", font colour" : ", background"));
            TExStringGrid grid;
            grid.setColCount(6);
            grid.setRowCount(6);
            // Column 5 gets the row colour but nothing else, so clearing the colour must free that
            // record, while the holder at (2,3) keeps its content.
            k.give(grid, 2, 3);
            if (fontColour) {
                grid.setRowFontColor(3, 0x0000FF);
                grid.setRowFontColor(3, platform::clNone);
                EXPECT_EQ(grid.FontColors(2, 3), platform::clNone);
            } else {
                grid.setRowColor(3, 0x0000FF);
                grid.setRowColor(3, platform::clNone);
                EXPECT_EQ(grid.Colors(2, 3), platform::clNone);
                EXPECT_FALSE(grid.CellHasProperties(5, 3)); // a cell that only had the colour
            }
            EXPECT_TRUE(k.kept(grid, 2, 3));
        }
    }
    // The font colour goes from a cell that keeps its background colour.
    TExStringGrid grid;
    // This cell's own background colour is set before the row font colour, so clearing the font
    // colour must not free the record or drop the background colour.
    grid.setColors(1, 2, 0x00FFFF);
    grid.setRowFontColor(2, 0x0000FF);
    grid.setRowFontColor(2, platform::clNone);
    EXPECT_EQ(grid.FontColors(1, 2), platform::clNone);
    EXPECT_EQ(grid.Colors(1, 2), platform::TColor(0x00FFFF));
}

TEST(StringGridCellLooks, HeadersGoIntoTheFixedCellsWithLineBreaks)
{
    TExStringGrid grid;
    // The source text holds a backslash and n, which becomes a carriage return, so the cell reads
    // "one\rtwo" and counts 2 lines. Column headers fill row 0 from column 0, and row headers fill
    // column 0 from row 0. A shorter header list clears the headers past its end.
    grid.setColumnHeaders({QStringLiteral("one\\ntwo"), QStringLiteral("b")});
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("one\rtwo"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("b"));
    EXPECT_EQ(grid.LinesInCell(0, 0), 2);
    grid.setRowHeaders({QString(), QStringLiteral("r1")});
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("r1"));
    grid.setColumnHeaders({QStringLiteral("x")});
    EXPECT_TRUE(grid.Cells(1, 0).isEmpty());
}

TEST(StringGridCellLooks, OriginalCellsFindTheirColumnAfterMoves)
{
    TExStringGrid grid;
    stringgridtest::fillLabels(grid);
    // After column 1 moves to position 3, OriginalCells still addresses it as column 1, so a write
    // through it shows up at display column 3.
    grid.MoveColumn(1, 3);
    EXPECT_EQ(grid.OriginalCells(1, 2), stringgridtest::label(1, 2));
    grid.setOriginalCells(1, 2, QStringLiteral("moved"));
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("moved"));
}

TEST(StringGridCellLooks, FontStylesAndGradientsReadWithoutRecords)
{
    // Style and gradient reads fall back to not bold and vertical without creating a record. Once
    // set, they read back as written.
    TExStringGrid grid;
    EXPECT_FALSE(grid.FontStyles(2, 2).bold);
    EXPECT_EQ(grid.Gradients(2, 2), GradientVertical);
    EXPECT_FALSE(grid.CellHasProperties(2, 2));
    platform::FontStyle bold;
    bold.bold = true;
    grid.setFontStyles(2, 2, bold);
    grid.setGradients(2, 2, GradientHorizontal);
    EXPECT_TRUE(grid.FontStyles(2, 2).bold);
    EXPECT_EQ(grid.Gradients(2, 2), GradientHorizontal);
}

} // namespace
