// The column grid: items in step with the columns, headers, moves, the
// data check boxes of a column and its float format, print colours and
// size limits.
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/edit/EditLinks.h"
#include "platform/Error.h"
#include "support/EnglishFormat.h"
#include "support/PaintCounter.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace controls;

namespace {

// A new grid has five columns and one item for each. A width written through the grid reads back
// from the item, and a width written through the item reads back from the grid. An item made
// outside any collection has no grid to ask, so its width reads 0.
TEST(ColumnGrid, StartsWithAnItemPerColumnWhoseWidthIsTheGrids)
{
    TExColumnGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    ASSERT_EQ(grid.Columns().Count(), 5);
    grid.setColWidths(2, 77);
    EXPECT_EQ(grid.Columns()[2]->Width(), 77);
    grid.Columns()[3]->setWidth(91);
    EXPECT_EQ(grid.ColWidths(3), 91);
    EXPECT_EQ(grid.VersionNr(), 0x01030002);
    EXPECT_EQ(grid.VersionString(), QStringLiteral("1.3.0.2 Mar, 2024"));
    EXPECT_EQ(TGridColumnItem().Width(), 0) << "no grid without a collection";
}

// Add copies alignment, ReadOnly and CheckTrue from the last item. The header and Tag start empty,
// so Tag is 0. The grid also grows from 5 to 6 columns.
TEST(ColumnGrid, AddCopiesThePreviousVisualsAndGrowsTheGrid)
{
    TExColumnGrid grid;
    TGridColumnItem *last = grid.Columns()[4];
    last->setAlignment(taRightJustify);
    last->ReadOnly = true;
    last->CheckTrue = QStringLiteral("yes");
    last->setHeader(QStringLiteral("Last"));
    last->Tag = 7;
    TGridColumnItem *added = grid.Columns().Add();
    EXPECT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(added->Alignment(), taRightJustify);
    EXPECT_TRUE(added->ReadOnly);
    EXPECT_EQ(added->CheckTrue, QStringLiteral("yes"));
    EXPECT_EQ(added->Header(), QString()) << "the header is the column's own";
    EXPECT_EQ(added->Tag, 0);
}

TEST(ColumnGrid, ColCountBringsTheItemsAlong)
{
    TExColumnGrid grid;
    // Shrinking to 3 and then growing to 7 both bring the item count along with the column count.
    for (const int count : {3, 7}) {
        grid.setColCount(count);
        EXPECT_EQ(grid.Columns().Count(), count);
    }
    // From 7 columns, inserting 2 gives 9, and removing 3 from index 1 leaves 6. Items and columns
    // stay equal through each step.
    grid.InsertCols(2, 2);
    EXPECT_EQ(grid.Columns().Count(), 9);
    grid.RemoveCols(1, 3);
    EXPECT_EQ(grid.Columns().Count(), 6);
    EXPECT_EQ(grid.ColCount(), 6);
}

// setHeader writes the text into the column's row 0 cell and into the ColumnHeaders list at the
// same index. ColumnByName compares case-sensitively, so "Third" finds nothing.
TEST(ColumnGrid, HeaderWritesRowZeroAndTheHeaderList)
{
    TExColumnGrid grid;
    grid.Columns()[1]->setHeader(QStringLiteral("M-Bus ID"));
    grid.Columns()[2]->setHeader(QStringLiteral("Modbus Start Address"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("M-Bus ID"));
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("Modbus Start Address"));
    ASSERT_EQ(grid.ColumnHeaders().size(), 5);
    EXPECT_EQ(grid.ColumnHeaders()[1], QStringLiteral("M-Bus ID"));
    EXPECT_EQ(grid.ColumnHeaders()[2], QStringLiteral("Modbus Start Address"));
    grid.Columns()[3]->Name = QStringLiteral("third");
    EXPECT_EQ(grid.ColumnByName(QStringLiteral("third")), grid.Columns()[3]);
    EXPECT_EQ(grid.ColumnByName(QStringLiteral("Third")), nullptr);
}

// setColumnHeaders gives each item the list entry at its index. That overwrites the "old" header
// set just before. QChar(u'A' + i) expects A, B and C for items 0 to 2.
TEST(ColumnGrid, AHeaderListGivesEveryItemItsText)
{
    TExColumnGrid grid;
    grid.setColCount(3);
    grid.Columns()[2]->setHeader(QStringLiteral("old"));
    grid.setColumnHeaders({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid.Columns()[i]->Header(), QString(QChar(u'A' + i))) << i;
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("C"));
}

// MoveColumn moves the item object itself, so the same pointer ends up at index 3 with every
// setting and its width. The header in row 0 and the data cells move with it. The count stays 5,
// and OnAfterColumnMoved reports the from and to indexes.
TEST(ColumnGrid, MovingAColumnCarriesEverySetting)
{
    TExColumnGrid grid;
    TGridColumnItem *item = grid.Columns()[1];
    item->setHeader(QStringLiteral("one"));
    item->setAlignment(taCenter);
    item->setEditor(edDataCheckBox);
    item->setFloatFormat(QStringLiteral("%.1f"));
    item->setPassword(true);
    item->MinSize = 30;
    grid.setColWidths(1, 88);
    grid.setCells(1, 2, QStringLiteral("x"));
    int from = -1, to = -1;
    grid.OnAfterColumnMoved = [&](TExColumnGrid *, int f, int t) { from = f, to = t; };
    grid.MoveColumn(1, 3);
    TGridColumnItem *moved = grid.Columns()[3];
    EXPECT_EQ(moved, item);
    EXPECT_EQ(moved->Header(), QStringLiteral("one"));
    EXPECT_EQ(moved->Alignment(), taCenter);
    EXPECT_EQ(moved->Editor(), edDataCheckBox);
    EXPECT_EQ(moved->FloatFormat(), QStringLiteral("%.1f"));
    EXPECT_TRUE(moved->Password());
    EXPECT_EQ(moved->MinSize, 30);
    EXPECT_EQ(moved->Width(), 88);
    EXPECT_EQ(grid.Cells(3, 0), QStringLiteral("one"));
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("x"));
    EXPECT_EQ(grid.Columns().Count(), 5);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 3);
}

// A data check box column reports ctDataCheckBox only below the fixed row; row 0 answers as the
// base TExStringGrid would. Every such cell returns the same shared graphic of type
// ctVirtCheckBox, rather than one object per cell.
TEST(ColumnGrid, DataCheckBoxColumnsShareOneGraphic)
{
    TExColumnGrid grid;
    grid.Columns()[2]->setEditor(edDataCheckBox);
    EXPECT_EQ(grid.GetCellType(2, 1), ctDataCheckBox);
    EXPECT_EQ(grid.CellTypes(2, 1), ctDataCheckBox) << "the property reads the column's answer";
    EXPECT_EQ(grid.GetCellType(2, 0), grid.TExStringGrid::GetCellType(2, 0)) << "not in the fixed row";
    EXPECT_NE(grid.GetCellType(3, 1), ctDataCheckBox);
    TCellGraphic *a = grid.GetCellGraphic(2, 1);
    TCellGraphic *b = grid.GetCellGraphic(2, 5);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->FCellType, ctVirtCheckBox);
    // A cell with an object of its own answers with that object.
    ASSERT_NE(grid.AttachNewCellGraphic(2, 3), nullptr);
    // The cell given its own graphic object reports ctNone, the type of that fresh object, not the
    // column's check box.
    EXPECT_EQ(grid.GetCellType(2, 3), ctNone);
    EXPECT_EQ(grid.GetCellGraphic(2, 3)->FCellType, ctNone);
    // DoGetCheckTrue takes its text from the column item's CheckTrue.
    grid.Columns()[2]->CheckTrue = QStringLiteral("J");
    QString v;
    grid.DoGetCheckTrue(2, 1, v);
    EXPECT_EQ(v, QStringLiteral("J"));
}

// Each case builds a fresh grid, shows it, and counts paints caused by one setter on column 2.
// Writes that leave the display unchanged must paint nothing: Tag, an unchanged alignment, and an
// editor change between two non-check-box editors. Every other write must paint exactly once, and
// only inside column 2.
TEST(ColumnGrid, ASetterThatChangesWhatACellShowsRepaintsItsColumnOnce)
{
    struct Case {
        const char *name;
        std::function<void(TGridColumnItem &)> set;
        bool repaints;
    };
    const Case cases[] = {
        {"Alignment", [](TGridColumnItem &c) { c.setAlignment(taCenter); }, true},
        {"HeaderAlignment", [](TGridColumnItem &c) { c.setHeaderAlignment(taRightJustify); }, true},
        {"Color", [](TGridColumnItem &c) { c.setColor(0x00FF00); }, true},
        {"Font", [](TGridColumnItem &c) { c.Font().setSize(14); }, true},
        {"HeaderFont", [](TGridColumnItem &c) { c.HeaderFont().setColor(0x0000FF); }, true},
        {"BorderPen", [](TGridColumnItem &c) { c.BorderPen().setColor(0x00C000); }, true},
        {"Borders", [](TGridColumnItem &c) { c.setBorders(TCellBorders(0xF)); }, true},
        {"Fixed", [](TGridColumnItem &c) { c.setFixed(true); }, true},
        {"Password", [](TGridColumnItem &c) { c.setPassword(true); }, true},
        {"ShowBands", [](TGridColumnItem &c) { c.setShowBands(true); }, true},
        {"Filter", [](TGridColumnItem &c) { c.setFilter({QStringLiteral("Small=<10")}); }, true},
        {"FloatFormat", [](TGridColumnItem &c) { c.setFloatFormat(QStringLiteral("%.1f")); }, true},
        {"Editor into the data check box", [](TGridColumnItem &c) { c.setEditor(edDataCheckBox); }, true},
        {"Editor between two others", [](TGridColumnItem &c) { c.setEditor(edSpinEdit); }, false},
        {"the same Alignment", [](TGridColumnItem &c) { c.setAlignment(taLeftJustify); }, false},
        {"the same Color (the collection's update runs)", [](TGridColumnItem &c) { c.setColor(c.Color()); }, true},
        {"Tag", [](TGridColumnItem &c) { c.Tag = 7; }, false},
    };
    for (const Case &c : cases) {
        TExColumnGrid grid;
        grid.resize(400, 200);
        grid.setCells(2, 1, QStringLiteral("1.25"));
        // The header list as the items give it, written once before counting.
        grid.SyncColumnHeaders();
        grid.show();
        testsupport::PaintCounter counter;
        grid.installEventFilter(&counter);
        // Flushing the first show paint and then resetting the counter leaves only paints caused
        // by the setter.
        QCoreApplication::processEvents();
        counter.reset();
        c.set(*grid.Columns()[2]);
        QCoreApplication::processEvents();
        if (!c.repaints) {
            EXPECT_EQ(counter.paints, 0) << c.name;
            continue;
        }
        EXPECT_EQ(counter.paints, 1) << c.name;
        // The column's own cells, from the header to the last row shown.
        const platform::TRect first = grid.CellRect(2, 0);
        // The column strip runs the full grid height from the left to the right edge of the header
        // cell.
        const QRect column(first.Left, 0, first.Right - first.Left, grid.height());
        // The header's top pixel row must be in the painted region, so the repaint starts at the
        // header, not at the first data row.
        EXPECT_TRUE(counter.painted.contains(QRect(first.Left, first.Top, first.Right - first.Left, 1))) << c.name;
        // All painted areas together must fit within the column, widened by 2 pixels on each side
        // for border lines.
        EXPECT_TRUE(column.adjusted(-2, 0, 2, 0).contains(counter.painted.boundingRect())) << c.name;
    }
}

// The English locale makes '.' the decimal separator, so "3.14159" parses. The format applies only
// to plain decimal text: "7" becomes "7.00". Exponent text such as "1e5" and non-numbers such as
// "abc" are shown as typed.
TEST(ColumnGrid, FloatFormatShowsDecimalNumbersOnly)
{
    const testsupport::EnglishLocale english;
    TExColumnGrid grid;
    grid.Columns()[1]->setFloatFormat(QStringLiteral("%.2f"));
    struct Case {
        const char *text;
        const char *shown;
    };
    for (const Case c : {Case{"3.14159", "3.14"}, Case{"1e5", "1e5"}, Case{"abc", "abc"}, Case{"7", "7.00"}}) {
        grid.setCells(1, 1, QString::fromUtf8(c.text));
        EXPECT_EQ(grid.GetFormattedCell(1, 1), QString::fromUtf8(c.shown)) << c.text;
    }
    grid.setCells(2, 1, QStringLiteral("3.14159"));
    // Only column 1 has the float format, so column 2 shows its raw text.
    EXPECT_EQ(grid.GetFormattedCell(2, 1), QStringLiteral("3.14159")) << "another column keeps its text";
}

// Print colours come from the item's PrintColor and PrintFont. A colour set on the cell itself
// wins over the column's. Once the column is fixed, the brush takes the grid's FixedColor. Row 0
// prints with the FixedFont from the print settings.
TEST(ColumnGrid, PrintColoursBordersAndSizeLimits)
{
    TExColumnGrid grid;
    TGridColumnItem *item = grid.Columns()[1];
    item->PrintColor = 0x00FF00;
    item->PrintFont.setSize(14);
    platform::TBrush brush;
    platform::TFont font;
    grid.DoGetCellPrintColor(1, 1, {}, brush, font);
    EXPECT_EQ(brush.Color(), 0x00FF00);
    EXPECT_EQ(font.Size(), 14);
    grid.setColors(1, 2, 0x0000FF);
    grid.DoGetCellPrintColor(1, 2, {}, brush, font);
    EXPECT_EQ(brush.Color(), 0x0000FF) << "the cell's own colour";
    item->setFixed(true);
    grid.DoGetCellPrintColor(1, 1, {}, brush, font);
    EXPECT_EQ(brush.Color(), grid.FixedColor());
    grid.PrintSettings().FixedFont.setSize(20);
    grid.DoGetCellPrintColor(1, 0, {}, brush, font);
    EXPECT_EQ(font.Size(), 20);

    platform::TPen pen;
    TCellBorders borders;
    grid.DoGetCellPrintBorder(1, 1, pen, borders);
    // With nothing set on the column, the print border query reports four borders.
    EXPECT_EQ(borders.count(), 4u);

    item->MinSize = 40;
    item->MaxSize = 100;
    struct Case {
        int in, out;
    };
    // DoUpdateColumnSize clamps the width to MinSize..MaxSize, here 40..100. So 10 rises to 40, 70
    // stays, and 300 falls to 100.
    for (const Case c : {Case{10, 40}, Case{70, 70}, Case{300, 100}}) {
        int w = c.in;
        grid.DoUpdateColumnSize(1, w);
        EXPECT_EQ(w, c.out) << c.in;
    }
}

// A cell's own font style replaces the column's print style as a whole. Bold and italic from the
// cell print, and the column's underline does not.
TEST(ColumnGrid, APrintedCellKeepsItsOwnStyle)
{
    TExColumnGrid grid;
    TGridColumnItem *item = grid.Columns()[1];
    item->PrintFont.setStyle({false, false, true, false});
    grid.setFontStyles(1, 2, {true, true, false, false});
    platform::TBrush brush;
    platform::TFont font;
    grid.DoGetCellPrintColor(1, 2, {}, brush, font);
    EXPECT_TRUE(font.Style().bold);
    EXPECT_TRUE(font.Style().italic);
    EXPECT_FALSE(font.Style().underline);
    grid.DoGetCellPrintColor(1, 1, {}, brush, font);
    EXPECT_TRUE(font.Style().underline) << "a cell without a style of its own prints in the column's";
}

// The owner's OnUpdateColumnSize handler sees the width after the column's limits are applied. A
// request of 300 arrives as 100 (MaxSize), and the handler's +1 makes it 101.
TEST(ColumnGrid, TheOwnersSizeAnswerComesAfterTheColumnsLimits)
{
    TExColumnGrid grid;
    grid.setRowCount(2);
    grid.setCells(1, 1, QStringLiteral("a rather long text for a narrow column"));
    TGridColumnItem *item = grid.Columns()[1];
    item->MaxSize = 100;
    item->AutoMaxSize = 90;
    int seen = -1;
    int calls = 0;
    grid.OnUpdateColumnSize = [&](TExStringGrid *, int, int &w) {
        seen = w;
        ++calls;
        w += 1;
    };
    int w = 300;
    grid.DoUpdateColumnSize(1, w);
    EXPECT_EQ(seen, 100);
    EXPECT_EQ(w, 101);
    w = 300;
    // Auto-sizing is capped by AutoMaxSize instead: 300 becomes 90 before the handler, then 91
    // after it.
    grid.DoUpdateAutoSizeColumn(1, w);
    EXPECT_EQ(seen, 90);
    EXPECT_EQ(w, 91);
    calls = 0;
    // AutoSizeCol calls the handler once. The long text needs more than 90, so the stored width is
    // the capped 90 plus the handler's 1.
    grid.AutoSizeCol(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(grid.ColWidths(1), 91);
}

// Removing columns 1 and 2 also removes headers B and C from the list. ShowColumnHeaders then
// writes the shortened list into row 0, so column 1 shows D.
TEST(ColumnGrid, RemovedColumnsTakeTheirHeadersAlong)
{
    TExColumnGrid grid;
    grid.setColumnHeaders(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
    grid.RemoveCols(1, 2);
    EXPECT_EQ(grid.ColumnHeaders(), (QStringList{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("E")}));
    grid.ShowColumnHeaders();
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("D"));
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Columns().Count(), 3);
    // From 3 columns, removing 2 leaves only the fixed column. Neither the item count nor the
    // column count is refilled afterwards.
    grid.RemoveCols(1, 2);
    EXPECT_EQ(grid.ColCount(), 1) << "down to the fixed column, and no column comes back";
    EXPECT_EQ(grid.Columns().Count(), 1);
}

// Items accepts 0 to Count-1, here 0 to 4. Any other index raises platform::Error whose message
// carries that index.
TEST(ColumnGrid, ItemsOutsideTheCollectionRaise)
{
    TExColumnGrid grid;
    for (const int index : {-1, 5, 99}) {
        try {
            (void)grid.Columns().Items(index);
            ADD_FAILURE() << index;
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
    }
}

// With FNoRecursiveUpdate set, Add makes a sixth item without growing the grid's columns.
// SetOrganization clears the flag, trims the items back to the 5 columns, and numbers each item's
// DefIdx with its position.
TEST(ColumnGrid, SetOrganizationBringsTheItemsInStepFirst)
{
    TExColumnGrid grid;
    grid.Columns().FNoRecursiveUpdate = true;
    grid.Columns().Add();
    ASSERT_EQ(grid.Columns().Count(), 6);
    grid.SetOrganization();
    EXPECT_FALSE(grid.Columns().FNoRecursiveUpdate);
    ASSERT_EQ(grid.Columns().Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grid.Columns()[i]->DefIdx, i);
}

// A fixed column's data cells report the item's borders and border pen colour.
TEST(ColumnGrid, AFixedColumnsCellsTakeItsBorders)
{
    TExColumnGrid grid;
    TGridColumnItem *item = grid.Columns()[1];
    item->setBorders(TCellBorders{0x3});
    item->BorderPen().setColor(0x0000FF);
    item->setFixed(true);
    platform::TPen pen;
    TCellBorders borders;
    grid.DoGetCellBorder(1, 1, pen, borders);
    EXPECT_EQ(borders, TCellBorders{0x3});
    EXPECT_EQ(pen.Color(), 0x0000FF);
}

// colourOf starts each query from a known brush colour, so an unchanged brush shows that nothing
// overrode it.
TEST(ColumnGrid, CellsTakeTheColumnsColourFontsAndAlignmentUnderTheirOwn)
{
    TExColumnGrid grid;
    TGridColumnItem *item = grid.Columns()[2];
    item->setColor(0x00FF00);
    item->Font().setSize(13);
    item->HeaderFont().setSize(17);
    item->setAlignment(taRightJustify);
    item->setHeaderAlignment(taCenter);
    const auto colourOf = [&](int col, int row, platform::TFont &font) {
        platform::TBrush brush;
        brush.setColor(0x123456);
        grid.DoGetCellColor(col, row, {}, brush, font);
        return brush.Color();
    };
    platform::TFont font;
    // A data cell takes the item's colour and its Font.
    EXPECT_EQ(colourOf(2, 1, font), 0x00FF00);
    EXPECT_EQ(font.Size(), 13);
    // A header cell keeps the incoming brush but takes HeaderFont, size 17, instead of Font.
    EXPECT_EQ(colourOf(2, 0, font), 0x123456) << "a header keeps the brush it had";
    EXPECT_EQ(font.Size(), 17);
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    // Row 0 uses HeaderAlignment and data rows use Alignment.
    grid.DoGetAlignment(2, 0, h, v);
    EXPECT_EQ(h, taCenter);
    grid.DoGetAlignment(2, 1, h, v);
    EXPECT_EQ(h, taRightJustify);
    // A cell's own record starts from its column and then speaks for itself.
    grid.setFontColors(2, 3, 0x0000FF);
    // Creating the cell's own record through setFontColors copies the column's alignment into it.
    // After that, setAlignments on the cell wins over the column.
    EXPECT_EQ(grid.Alignments(2, 3), taRightJustify);
    grid.setAlignments(2, 3, taLeftJustify);
    grid.DoGetAlignment(2, 3, h, v);
    EXPECT_EQ(h, taLeftJustify);
    grid.setColors(2, 3, 0xFF0000);
    // The cell's own colour replaces the column's, and its font colour comes from the record made
    // earlier.
    EXPECT_EQ(colourOf(2, 3, font), 0xFF0000);
    EXPECT_EQ(font.Color(), 0x0000FF);
    // Making the column fixed turns its data cells to the grid's FixedColor.
    item->setFixed(true);
    EXPECT_EQ(colourOf(2, 1, font), grid.FixedColor());
}

// DoGetFormat fills the sort style, prefix and suffix from the column item, overwriting whatever
// the caller passed in.
TEST(ColumnGrid, SortFormatAndComboButtonComeFromTheColumn)
{
    TExColumnGrid grid;
    TGridColumnItem *item = grid.Columns()[1];
    item->SortStyle = ssNumeric;
    item->SortPrefix = QStringLiteral("$");
    item->SortSuffix = QStringLiteral("kg");
    TSortStyle style = ssAutomatic;
    QString prefix, suffix;
    grid.DoGetFormat(1, style, prefix, suffix);
    EXPECT_EQ(style, ssNumeric);
    EXPECT_EQ(prefix, QStringLiteral("$"));
    EXPECT_EQ(suffix, QStringLiteral("kg"));
    // Sorted as numbers, "10" comes after "9".
    grid.setRowCount(3);
    grid.setCells(1, 1, QStringLiteral("10"));
    grid.setCells(1, 2, QStringLiteral("9"));
    // As text, "10" would sort before "9". The numeric style from the item puts 9 first.
    grid.Sort(1, sdAscending);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("9"));

    // edComboList gives a combo box on data rows of that column only: not the header, not other
    // columns.
    item->setEditor(edComboList);
    EXPECT_TRUE(grid.DoHasComboBox(1, 1));
    EXPECT_FALSE(grid.DoHasComboBox(1, 0));
    EXPECT_FALSE(grid.DoHasComboBox(2, 1));
    // The OnHasComboBox handler has the final say and can switch a combo on for the header row.
    grid.OnHasComboBox = [](TExStringGrid *, int, int row, bool &has) { has = row == 0; };
    EXPECT_TRUE(grid.DoHasComboBox(1, 0));
}

// Rows 1 and 2 hold "A" and row 3 holds "B", giving Group two values to group by.
TEST(ColumnGrid, UngroupingGivesTheColumnItsSettingsBack)
{
    TExColumnGrid grid;
    grid.setRowCount(4);
    for (int r = 1; r < 4; ++r)
        grid.setCells(2, r, r < 3 ? QStringLiteral("A") : QStringLiteral("B"));
    TGridColumnItem *item = grid.Columns()[2];
    item->setHeader(QStringLiteral("Kind"));
    item->setAlignment(taCenter);
    item->Tag = 9;
    // Grouping on column 2 takes that column and its item out of the grid, so 5 becomes 4.
    grid.Group(2);
    EXPECT_EQ(grid.Columns().Count(), 4);
    // UnGroup puts the same column settings back at index 2, including header, alignment and Tag.
    grid.UnGroup();
    ASSERT_EQ(grid.Columns().Count(), 5);
    EXPECT_EQ(grid.Columns()[2]->Header(), QStringLiteral("Kind"));
    EXPECT_EQ(grid.Columns()[2]->Alignment(), taCenter);
    EXPECT_EQ(grid.Columns()[2]->Tag, 9);
}

// changeColumnSize points position storage at an ini file: Key is the file path and Section is the
// group. SetOrganization records the current order as the form positions the stored values refer
// to.
TEST(ColumnGrid, ColumnPositionsInAnIniFileAreTheItemsFormPositions)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("layout.ini"));
    TExColumnGrid grid;
    grid.changeColumnSize([&](TColumnSize &c) {
        c.Location = clIniFile;
        c.Key = ini;
        c.Section = QStringLiteral("cols");
    });
    grid.SetOrganization();
    grid.MoveColumn(1, 3);
    grid.SaveColPositions();
    QSettings stored(ini, QSettings::IniFormat);
    // After moving 1 to 3, the entry for position 3 holds 1, the form position of the item that
    // now sits there.
    EXPECT_EQ(stored.value(QStringLiteral("cols/CP3")).toInt(), 1);

    TExColumnGrid other;
    // The second grid reads from the same file and section. Its item at form position 1 is tagged,
    // so the load can be traced to index 3.
    other.changeColumnSize([&](TColumnSize &c) { c = grid.ColumnSize(); });
    other.Columns()[1]->Tag = 5;
    other.SetOrganization();
    other.LoadColPositions();
    EXPECT_EQ(other.Columns()[3]->Tag, 5);
}

} // namespace

// setColumns copies the source's items and trims the grid from 5 to 3 columns to match. The copied
// header also reaches the ColumnHeaders list.
TEST(ColumnGrid, WritingColumnsCopiesTheItemsAndBringsTheColumnCountAlong)
{
    TExColumnGrid source;
    source.setColCount(3);
    source.Columns()[1]->setHeader(QStringLiteral("Index"));
    source.Columns()[1]->setColor(0x123456);
    source.Columns()[2]->ReadOnly = true;
    source.Columns()[2]->Name = QStringLiteral("last");

    TExColumnGrid grid;
    ASSERT_EQ(grid.ColCount(), 5);
    grid.setColumns(source.Columns());
    EXPECT_EQ(grid.Columns().Count(), 3);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Columns()[1]->Header(), QStringLiteral("Index"));
    EXPECT_EQ(grid.Columns()[1]->Color(), platform::TColor(0x123456));
    EXPECT_TRUE(grid.Columns()[2]->ReadOnly);
    EXPECT_EQ(grid.Columns()[2]->Name, QStringLiteral("last"));
    EXPECT_EQ(grid.ColumnHeaders().value(1), QStringLiteral("Index"));
}

// Each case writes a value that still runs the collection's update, even where the value is
// unchanged. The column's header is first left empty while row 0 shows "shown" through SetCellEx.
TEST(ColumnGrid, WritesThatTellTheCollectionSyncTheHeaders)
{
    // The collection's update takes row 0's text into an empty header; a
    // write that tells it does so also with the value the item has.
    struct Case {
        const char *name;
        std::function<void(TGridColumnItem &)> set;
    };
    const Case cases[] = {
        {"HeaderFont", [](TGridColumnItem &c) { c.HeaderFont().setSize(14); }},
        {"the same Color", [](TGridColumnItem &c) { c.setColor(c.Color()); }},
        {"the same Fixed", [](TGridColumnItem &c) { c.setFixed(c.Fixed()); }},
        {"the same Password", [](TGridColumnItem &c) { c.setPassword(c.Password()); }},
        {"the same Borders", [](TGridColumnItem &c) { c.setBorders(c.Borders()); }},
        {"the same ShowBands", [](TGridColumnItem &c) { c.setShowBands(c.ShowBands()); }},
    };
    for (const Case &c : cases) {
        TExColumnGrid grid;
        grid.SetCellEx(2, 0, QStringLiteral("shown"));
        ASSERT_EQ(grid.Columns()[2]->Header(), QString());
        c.set(*grid.Columns()[2]);
        EXPECT_EQ(grid.Columns()[2]->Header(), QStringLiteral("shown")) << c.name;
    }
}

// GridChangeScale(120, 96) scales fonts by 120/96, so size 8 becomes 10, but only when the grid is
// not being designed.
TEST(ColumnGrid, AGridBeingDesignedScalesNoColumnFontAndNamesItsColumns)
{
    for (const bool designing : {false, true}) {
        TExColumnGrid grid;
        grid.setDesigning(designing);
        grid.Columns()[1]->Font().setSize(8);
        grid.Columns()[1]->HeaderFont().setSize(8);
        grid.GridChangeScale(120, 96);
        EXPECT_EQ(grid.Columns()[1]->Font().Size(), designing ? 8 : 10);
        EXPECT_EQ(grid.Columns()[1]->HeaderFont().Size(), designing ? 8 : 10);
        // While designing, every column, including the new ones, shows "Column i" in the first
        // data row. Otherwise that row stays empty.
        grid.setColCount(6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(grid.Cells(i, grid.FixedRows()), designing ? QStringLiteral("Column %1").arg(i) : QString())
                << "column " << i << (designing ? ", designing" : "");
    }
}

// The grid-wide combo list starts with a leftover entry. This shows whether opening a cell
// replaces the list or leaves it alone.
TEST(ColumnGridEditors, TheSharedComboAndSpinOpenWithTheColumnsLists)
{
    TExColumnGrid grid;
    TGridColumnItem *item = grid.Columns()[2];
    item->setEditor(edComboList);
    item->ComboItems = {QStringLiteral("wired"), QStringLiteral("wireless")};
    item->DropDownCount = 4;
    item->SpinMin = -5;
    item->SpinMax = 50;
    item->SpinStep = 5;
    grid.AddComboString(QStringLiteral("left over"));

    TEditorType editor = edNormal;
    grid.DoGetEditorType(2, 0, editor);
    EXPECT_EQ(editor, edNormal) << "a header cell keeps the grid's editor";
    EXPECT_EQ(grid.GetComboCount(), 1) << "and leaves the lists alone";

    // On a data row the editor type comes from the item. The shared combo box takes the item's
    // ComboItems, replacing the leftover entry. DropDownCount reaches both the combo box and
    // ControlLook. The spin editor takes the item's minimum, maximum and step.
    grid.DoGetEditorType(2, 1, editor);
    EXPECT_EQ(editor, edComboList);
    EXPECT_EQ(grid.Combobox().Items, item->ComboItems);
    EXPECT_EQ(grid.Combobox().DropDownCount, 4);
    EXPECT_EQ(grid.ControlLook().DropDownCount, 4);
    EXPECT_EQ(grid.SpinEdit().MinValue, -5);
    EXPECT_EQ(grid.SpinEdit().MaxValue, 50);
    EXPECT_EQ(grid.SpinEdit().Increment, 5);
}

// With edCustom, a data cell of the column hands the grid the item's EditLink. A column with no
// link sets the grid's EditLink to nullptr rather than keeping the previous one.
TEST(ColumnGridEditors, AColumnsEditLinkIsTheOneItsCellsOpen)
{
    TExColumnGrid grid;
    TEditLink link;
    TGridColumnItem *item = grid.Columns()[2];
    item->setEditor(edCustom);
    item->EditLink = &link;
    TEditorType editor = edNormal;
    grid.DoGetEditorType(2, 1, editor);
    EXPECT_EQ(editor, edCustom);
    EXPECT_EQ(grid.EditLink(), &link);
    grid.DoGetEditorType(3, 1, editor);
    EXPECT_EQ(grid.EditLink(), nullptr) << "a column without a link leaves the grid none";
}

// The handler rebuilds the list each time it is called. The count of calls shows how often the
// grid asks for the list: once per index read or write.
TEST(StringGridComboList, IndexesReadAndWriteTheCellThroughTheList)
{
    TExStringGrid grid;
    int asked = 0;
    grid.OnGetEditorProp = [&](TExStringGrid *g, int, int, TEditLink *) {
        ++asked;
        g->ClearComboString();
        for (const char *s : {"C1", "T1", "OMS"})
            g->AddComboString(QString::fromLatin1(s));
    };
    // Index 2 of the refilled list is "OMS", which is written into the cell as text.
    grid.SetComboIndex(1, 1, 2);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("OMS"));
    EXPECT_EQ(grid.GetComboIndex(1, 1), 2);
    grid.setCells(1, 1, QStringLiteral("S1"));
    EXPECT_EQ(grid.GetComboIndex(1, 1), -1) << "a text that is no item";
    EXPECT_EQ(asked, 3) << "the owner fills the list for every cell asked";
    // Index 3 is past the three-item list. The call throws before writing, so the cell keeps "S1".
    EXPECT_THROW(grid.SetComboIndex(1, 1, 3), std::exception);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("S1")) << "a refused index writes nothing";

    // SetComboSelectionString moves ItemIndex to a matching entry and returns true. With no match
    // it returns false and leaves ItemIndex where it was.
    EXPECT_TRUE(grid.SetComboSelectionString(QStringLiteral("T1")));
    EXPECT_EQ(grid.Combobox().ItemIndex, 1);
    EXPECT_FALSE(grid.SetComboSelectionString(QStringLiteral("x")));
    EXPECT_EQ(grid.Combobox().ItemIndex, 1);
    // RemoveComboString succeeds once per entry. A second removal of the same text finds nothing,
    // and 2 entries remain.
    EXPECT_TRUE(grid.RemoveComboString(QStringLiteral("C1")));
    EXPECT_FALSE(grid.RemoveComboString(QStringLiteral("C1")));
    EXPECT_EQ(grid.GetComboCount(), 2);
}

namespace {

// A descendant's column item carries a unit beside the column's settings.
class UnitColumnItem : public TGridColumnItem {
public:
    using TGridColumnItem::TGridColumnItem;
    // A default unit, so every item the descendant's collection makes can be checked for it.
    QString Unit = QStringLiteral("kWh");
};

class UnitColumns : public TGridColumnCollection {
public:
    using TGridColumnCollection::TGridColumnCollection;

protected:
    // The collection makes each new item through this override. Add, Insert and column-count
    // changes then all produce UnitColumnItem.
    std::unique_ptr<TGridColumnItem> CreateItem() override { return std::make_unique<UnitColumnItem>(this); }
};

class UnitColumnGrid : public TExColumnGrid {
protected:
    // The grid builds its single column collection through this factory. A descendant therefore
    // gets its own collection type without changing how columns are added.
    std::unique_ptr<TGridColumnCollection> CreateColumnCollection() override
    {
        return std::make_unique<UnitColumns>(this);
    }
};

TEST(ColumnGrid, ADescendantKeepsItsColumnsInACollectionAndItemsOfItsOwn)
{
    UnitColumnGrid grid;
    EXPECT_NE(dynamic_cast<UnitColumns *>(&grid.Columns()), nullptr);
    ASSERT_EQ(grid.Columns().Count(), 5) << "one item per column, as the plain grid has";
    // Growing to 7 columns and then inserting one item at index 2 gives 8 columns. Each item,
    // including those made by the grid, must be a UnitColumnItem.
    grid.setColCount(7);
    grid.Columns().Insert(2);
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const auto *item = dynamic_cast<UnitColumnItem *>(grid.Columns()[i]);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->Unit, QStringLiteral("kWh"));
    }
    EXPECT_EQ(grid.ColCount(), 8);
}

} // namespace
