/*
 * Tests how the string grid keeps its layout: the column-states string, column widths and display
 * positions saved to an INI file or the settings store, and visual properties in a text file. The
 * column-states string holds four '#'-separated fields: the column count, the widths, the display
 * order and a visible flag per column. Every test starts from the fixture's grid, made three
 * columns by three rows with 64-pixel columns. Its settings store lives in the fixture's directory
 * and is installed for the whole test. Input that cannot be read raises platform::Error, and the
 * tests check what it leaves unchanged.
 */
#include "GridFixture.h"

#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/GridSortSettings.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QFileInfo>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

// Fixture adding a settings store under the temporary directory to the grid set up by
// GridFileTest.
class LayoutTest : public stringgridtest::GridFileTest {
protected:
    LayoutTest() : store(dir.filePath(QStringLiteral("registry")))
    {
        // Registry reads and writes in the tests, TRegistry included, go to this store while it is
        // installed.
        platform::installSettingsStore(&store);
        // Three columns of width 64 give the plain states string "3#64,64,64#0,1,2#1,1,1" checked
        // below.
        grid.setColCount(3);
        grid.setRowCount(3);
        grid.setDefaultColWidth(64);
        for (int c = 0; c < 3; ++c)
            grid.setColWidths(c, 64);
    }
    // The store is a member and is destroyed after this body runs, so the installed pointer is
    // cleared first.
    ~LayoutTest() override { platform::installSettingsStore(nullptr); }

    platform::TSettingsStore store;
};

} // namespace

TEST_F(LayoutTest, ColumnStatesOfAPlainGridReadBackAsTheyAre)
{
    // Three columns, each 64 wide, in their own order (0,1,2) and all visible (1,1,1).
    EXPECT_EQ(grid.ColumnStatesToString(), QStringLiteral("3#64,64,64#0,1,2#1,1,1"));
    grid.StringToColumnStates(QStringLiteral("3#64,64,64#0,1,2#1,1,1"));
    EXPECT_EQ(grid.ColumnStatesToString(), QStringLiteral("3#64,64,64#0,1,2#1,1,1"));
    EXPECT_EQ(grid.ColCount(), 3);
}

// Order 2,0,3,1 puts column 2 first. Its flag is the third entry, 0, so column 2 is hidden.
TEST_F(LayoutTest, ColumnStatesMoveHideAndSizeColumns)
{
    grid.setColCount(4);
    fillLabels(grid);
    grid.StringToColumnStates(QStringLiteral("4#30,40,50,60#2,0,3,1#1,1,0,1"));
    // Display position i holds the column first numbered entry i; the one
    // flagged "0" at its real index is hidden.
    EXPECT_EQ(grid.AllCells(0, 1), label(2, 1));
    // AllCells still counts the hidden column, so display position 1 holds column 0.
    EXPECT_EQ(grid.AllCells(1, 1), label(0, 1));
    EXPECT_TRUE(grid.IsHiddenColumn(2));
    // The hidden column drops out of ColCount: four columns, one hidden, leave 3.
    EXPECT_EQ(grid.ColCount(), 3);
    // Widths follow the order of the string's entries: the first is 30 and the third is 50.
    EXPECT_EQ(grid.ColWidths(0), 30);
    EXPECT_EQ(grid.ColWidths(2), 50);
    // section(u'#', 2) takes the third field to the end, so order and flags must read back exactly
    // as given.
    EXPECT_EQ(grid.ColumnStatesToString().section(u'#', 2), QStringLiteral("2,0,3,1#1,1,0,1"));
}

// A fresh grid rebuilds a hidden column near the far end, with 599 of 600 columns counted, and its
// string matches the source's.
TEST_F(LayoutTest, ColumnStatesWithAHiddenColumnFarRightReadBack)
{
    grid.setColCount(600);
    grid.HideColumn(550);
    const QString states = grid.ColumnStatesToString();
    TExStringGrid other;
    other.StringToColumnStates(states);
    EXPECT_TRUE(other.IsHiddenColumn(550));
    EXPECT_EQ(other.ColCount(), 599);
    EXPECT_EQ(other.ColumnStatesToString(), states);
}

// A string whose fields disagree raises an error and must not leave a half-applied layout behind.
TEST_F(LayoutTest, AColumnStatesStringThatDoesNotFitChangesNothing)
{
    fillLabels(grid);
    // A width of 99 makes the grid differ from the defaults, so a partial reset would show in the
    // comparison.
    grid.setColWidths(1, 99);
    const QString before = grid.ColumnStatesToString();
    // Two widths for three columns, column 0 listed twice in the order, and a flag that is no
    // number.
    for (const char *bad : {"3#10,20#0,1,2#1,1,1", "3#10,20,30#0,0,1#1,0,1", "3#10,20,30#0,1,2#1,0,x"}) {
        EXPECT_THROW(grid.StringToColumnStates(QString::fromLatin1(bad)), platform::Error) << bad;
        EXPECT_EQ(grid.ColumnStatesToString(), before) << bad;
        EXPECT_FALSE(grid.IsHiddenColumn(1));
    }
    // Text without any '#' is ignored without an error.
    grid.StringToColumnStates(QStringLiteral("no hash here"));
    EXPECT_EQ(grid.ColumnStatesToString(), before);
}

// With clIniFile the Key is the INI file's path and Section its section. Widths go under ColN and
// positions under PosN.
TEST_F(LayoutTest, WidthsAndPositionsGoToAnIniFile)
{
    const QString ini = path("layout.ini");
    grid.changeColumnSize([&](TColumnSize &size) {
        size.Location = clIniFile;
        size.Key = ini;
        size.Section = QStringLiteral("Grid");
    });
    grid.setColWidths(0, 11);
    grid.setColWidths(2, 33);
    // Moving column 0 to the end makes display position 2 hold the column of width 11.
    grid.MoveColumn(0, 2);
    grid.SaveColSizes();
    grid.SaveColPositions();
    const auto file = platform::TMemIniFile::fromBytes(bytesOf(ini));
    // Widths are stored by display position: Col0 is now old column 1 at 64, and Col2 is the moved
    // column at 11.
    EXPECT_EQ(file.ReadInteger("Grid", "Col0", -1), 64);
    EXPECT_EQ(file.ReadInteger("Grid", "Col2", -1), 11);
    // PosN holds the original index shown at display position N, so Pos2=0.
    EXPECT_EQ(file.ReadInteger("Grid", "Pos2", -1), 0);

    TExStringGrid other;
    other.setColCount(3);
    other.setRowCount(2);
    fillLabels(other);
    // The second grid reads the same file and section.
    other.setColumnSize(grid.ColumnSize());
    // Moving columns moves their widths: the order first.
    other.LoadColPositions();
    other.LoadColSizes();
    EXPECT_EQ(other.ColWidths(2), 11);
    // After the loaded order, old column 0's text sits at position 2 and old column 1's at
    // position 0.
    EXPECT_EQ(other.AllCells(2, 1), label(0, 1));
    EXPECT_EQ(other.AllCells(0, 1), label(1, 1));
}

// With Save set, ending the load reads the stored widths. Those widths also become the grid's
// original ones.
TEST_F(LayoutTest, LoadingTakesTheSavedWidthsAsTheOriginalOnes)
{
    grid.changeColumnSize([](TColumnSize &size) {
        size.Save = true;
        size.Key = QStringLiteral("Software\\Maker\\Grids");
        size.Section = QStringLiteral("Loaded");
    });
    grid.setColWidths(1, 77);
    // No Location is set, so the widths go to the installed store.
    grid.SaveColSizes();

    TExStringGrid loaded;
    // Settings set between BeginLoading and EndLoading take effect when the loading ends.
    loaded.BeginLoading();
    loaded.setColCount(3);
    loaded.setColumnSize(grid.ColumnSize());
    loaded.EndLoading();
    EXPECT_EQ(loaded.ColWidths(1), 77);
    ASSERT_GT(loaded.OrigColSizes().size(), 1u);
    EXPECT_EQ(loaded.OrigColSizes()[1], 77);
}

// A column moved during loading keeps its place. ResetColumnOrder then counts that move as a
// change to undo.
TEST_F(LayoutTest, AColumnOrderSetWhileLoadingStaysWhenTheLoadingEnds)
{
    TExStringGrid loaded;
    loaded.BeginLoading();
    loaded.setColCount(4);
    loaded.setRowCount(2);
    fillLabels(loaded);
    loaded.MoveColumn(1, 3);
    loaded.EndLoading();
    ASSERT_EQ(loaded.AllCells(3, 1), label(1, 1));
    // A true result shows there was an order to reset, and every column is back in place
    // afterwards.
    EXPECT_TRUE(loaded.ResetColumnOrder());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(loaded.AllCells(c, 1), label(c, 1)) << c;
}

TEST_F(LayoutTest, WidthsGoToTheRegistry)
{
    grid.changeColumnSize([](TColumnSize &size) {
        size.Key = QStringLiteral("Software\\Maker\\Grids");
        size.Section = QStringLiteral("Meters");
    });
    grid.setColWidths(1, 77);
    grid.SaveColSizes();
    platform::TRegistry reg(store);
    // The store path joins the Key and the Section under a leading backslash.
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Maker\\Grids\\Meters")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Col1")), 77);
    // Width 5 is overwritten by the stored 77 when the widths are loaded.
    grid.setColWidths(1, 5);
    grid.LoadColSizes();
    EXPECT_EQ(grid.ColWidths(1), 77);
}

// An INI location without a Key writes nothing. Stored positions that are incomplete or repeated
// raise an error and leave the order unchanged.
TEST_F(LayoutTest, NoKeyWritesNoFileAndMissingPositionsChangeNothing)
{
    grid.changeColumnSize([](TColumnSize &size) {
        size.Location = clIniFile;
        size.Section = QStringLiteral("Grid");
    });
    grid.SaveColSizes();
    // The directory holds no file after the save.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    const QString ini = path("positions.ini");
    // Pos2 is missing, so three columns cannot be placed.
    write(ini, "[Grid]\nPos0=2\nPos1=1\n");
    grid.changeColumnSize([&](TColumnSize &size) { size.Key = ini; });
    fillLabels(grid);
    EXPECT_THROW(grid.LoadColPositions(), platform::Error);
    EXPECT_EQ(grid.AllCells(0, 1), label(0, 1));
    // Display positions 0 and 1 both claim column 1.
    write(ini, "[Grid]\nPos0=1\nPos1=1\nPos2=0\n");
    EXPECT_THROW(grid.LoadColPositions(), platform::Error);
    EXPECT_EQ(grid.AllCells(0, 1), label(0, 1));
    // A first position that is no number reads as none stored.
    write(ini, "[Grid]\nPos0=first\nPos1=1\nPos2=0\n");
    EXPECT_NO_THROW(grid.LoadColPositions());
    EXPECT_EQ(grid.AllCells(0, 1), label(0, 1));
}

// Loading from an INI file writes it back, also when it stores no
// positions: a file that was missing is there afterwards.
TEST_F(LayoutTest, LoadingPositionsWritesTheIniFileBack)
{
    const QString ini = path("none.ini");
    grid.changeColumnSize([&](TColumnSize &size) {
        size.Location = clIniFile;
        size.Key = ini;
        size.Section = QStringLiteral("Grid");
    });
    grid.LoadColPositions();
    EXPECT_TRUE(QFileInfo::exists(ini));
}

// A width that is no number is skipped for its own column only. The widths after it are still
// read.
TEST_F(LayoutTest, AStoredWidthThatIsNoNumberKeepsItsColumnsWidth)
{
    const QString ini = path("widths.ini");
    write(ini, "[Grid]\nCol0=40\nCol1=wide\nCol2=50\n");
    grid.changeColumnSize([&](TColumnSize &size) {
        size.Location = clIniFile;
        size.Key = ini;
        size.Section = QStringLiteral("Grid");
    });
    grid.LoadColSizes();
    EXPECT_EQ(grid.ColWidths(0), 40);
    // Col1 reads "wide", so column 1 keeps the constructor's 64.
    EXPECT_EQ(grid.ColWidths(1), 64);
    EXPECT_EQ(grid.ColWidths(2), 50);
}

// Visual properties are written as Name=value lines ended by CRLF. A named colour is written by
// its name, and any other colour as '$' and eight hex digits.
TEST_F(LayoutTest, VisualPropertiesRoundTrip)
{
    const QString file = path("look.txt");
    grid.setColor(platform::clWindow);
    grid.setSelectionColor(0x123456);
    grid.setURLShow(true);
    grid.Font().setName(QStringLiteral("Tahoma"));
    grid.Font().setSize(11);
    grid.Font().setStyle(platform::FontStyle{true, false, true, false});
    grid.Grouping().HeaderLineWidth = 3;
    grid.SaveVisualProps(file);
    const QString text = QString::fromUtf8(bytesOf(file));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Color=clWindow\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nSelectionColor=$00123456\r\n")));
    // The font style is written as a list of set names: the first and third flags given to
    // FontStyle become fsBold and fsUnderline.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nFont.Style=fsBold,fsUnderline\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nURLShow=true\r\n")));

    TExStringGrid other;
    other.LoadVisualProps(file);
    EXPECT_EQ(other.Color(), platform::clWindow);
    EXPECT_EQ(other.Appearance().SelectionColor, 0x123456);
    EXPECT_TRUE(other.Appearance().URLShow);
    EXPECT_EQ(other.Font().Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(other.Font().Size(), 11);
    EXPECT_TRUE(other.Font().Style().bold);
    EXPECT_TRUE(other.Font().Style().underline);
    EXPECT_EQ(other.Grouping().HeaderLineWidth, 3);
    other.SaveVisualProps(path("again.txt"));
    // A second save of the loaded grid matches byte for byte, so every property written is read
    // back the same.
    EXPECT_EQ(bytesOf(path("again.txt")), bytesOf(file));
}

// A custom look is saved as an empty value, and loading an empty look keeps the look the grid had.
TEST_F(LayoutTest, ACustomLookIsWrittenEmptyAndKept)
{
    grid.setLook(glCustom);
    const QString file = path("custom.txt");
    grid.SaveVisualProps(file);
    EXPECT_TRUE(QString::fromUtf8(bytesOf(file)).contains(QStringLiteral("\r\nLook=\r\n")));
    TExStringGrid other;
    other.setLook(glSoft);
    other.LoadVisualProps(file);
    EXPECT_EQ(other.Look(), glSoft);
}

// Loading stops at the first value it cannot convert. The grid keeps what was applied before that
// value.
TEST_F(LayoutTest, AVisualPropertiesFileStopsAtABadValue)
{
    const QString file = path("bad.txt");
    grid.SaveVisualProps(file);
    const QByteArray saved = bytesOf(file);
    // Each bad value raises the conversion error; what is read before it is
    // applied, what comes after is not. The grid line colours are read
    // before the grouping keys, though written after them.
    struct Case {
        const char *bad;
        const char *message;
        bool colorApplied;
        bool lineColorApplied;
        bool secondaryApplied;
    };
    for (const Case c :
         {Case{"Balloon.Transparency=lots", "'lots' is not a valid integer value", true, false, false},
          Case{"Bands.PrimaryColor=reddish", "'reddish' is not a valid integer value", true, false, false},
          Case{"Grouping.HeaderLineWidth=", "'' is not a valid integer value", true, true, true}}) {
        QByteArray bytes = saved;
        // Three values are changed so the test can tell afterwards whether they were applied.
        bytes.replace("Color=clWindow\r\n", "Color=clRed\r\n");
        // The new value gets a line of its own. The old value stays behind under the unknown key
        // "x".
        bytes.replace("GridLineColor=", "GridLineColor=clLime\r\nx=");
        bytes.replace("Bands.SecondaryColor=", "Bands.SecondaryColor=clBlue\r\nx=");
        // The key is the bad line's text up to and including '='.
        const QByteArray key = QByteArray(c.bad).left(QByteArray(c.bad).indexOf('=') + 1);
        // Searching for "\n" plus the key matches only at a line start. A missing key gives -1, so
        // at becomes 0 and fails the assert.
        const qsizetype at = bytes.indexOf("\n" + key) + 1;
        ASSERT_GT(at, 0) << c.bad;
        // The whole value line, up to its '\r', is replaced by the bad line.
        bytes.replace(at, bytes.indexOf('\r', at) - at, c.bad);
        write(file, bytes);
        TExStringGrid other;
        try {
            other.LoadVisualProps(file);
            ADD_FAILURE() << c.bad;
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message().toStdString(), c.message) << c.bad;
        }
        // Color is read before every bad key, so it is applied in each case. The line and band
        // colours are applied only when the error comes from the grouping key.
        EXPECT_EQ(other.Color() == platform::clRed, c.colorApplied) << c.bad;
        EXPECT_EQ(other.GridLineColor() == platform::clLime, c.lineColorApplied) << c.bad;
        EXPECT_EQ(other.Bands().SecondaryColor() == platform::clBlue, c.secondaryApplied) << c.bad;
    }
    // A missing file and a save into a missing folder both raise platform::Error.
    EXPECT_THROW(grid.LoadVisualProps(path("missing.txt")), platform::Error);
    EXPECT_THROW(grid.SaveVisualProps(path("no/such/folder/x.txt")), platform::Error);
}

// A property missing from the file is not left at its default: a missing font name reads as empty.
TEST_F(LayoutTest, AFontNameMissingFromTheFileReadsEmpty)
{
    const QString file = path("noname.txt");
    grid.SaveVisualProps(file);
    QByteArray bytes = bytesOf(file);
    const qsizetype at = bytes.indexOf("\nFixedFont.Name=") + 1;
    ASSERT_GT(at, 0);
    // The FixedFont.Name line is removed together with its '\n'.
    bytes.remove(at, bytes.indexOf('\n', at) + 1 - at);
    write(file, bytes);
    TExStringGrid other;
    // A fresh grid has a fixed font name, so an empty one afterwards comes from the load.
    ASSERT_FALSE(other.FixedFont().Name().isEmpty());
    other.LoadVisualProps(file);
    EXPECT_TRUE(other.FixedFont().Name().isEmpty());
    // Other lines are still read: Font.Name matches the source grid.
    EXPECT_EQ(other.Font().Name(), grid.Font().Name());
}

// With Save set, a grid saves its widths when destroyed, and the next grid with the same settings
// loads them when its loading ends.
TEST_F(LayoutTest, SaveKeepsTheWidthsFromOneGridToTheNext)
{
    const QString ini = path("saved.ini");
    {
        TExStringGrid first;
        first.setColCount(3);
        first.changeColumnSize([&](TColumnSize &size) {
            size.Save = true;
            size.Location = clIniFile;
            size.Key = ini;
            size.Section = QStringLiteral("Grid");
        });
        first.setColWidths(2, 123);
    }
    // The scope has ended, so first was destroyed and has written Col2.
    EXPECT_EQ(platform::TMemIniFile::fromBytes(bytesOf(ini)).ReadInteger("Grid", "Col2", -1), 123);
    TExStringGrid second;
    second.setColCount(3);
    second.changeColumnSize([&](TColumnSize &size) {
        size.Save = true;
        size.Location = clIniFile;
        size.Key = ini;
        size.Section = QStringLiteral("Grid");
    });
    second.BeginLoading();
    second.EndLoading();
    EXPECT_EQ(second.ColWidths(2), 123);
}

// Positions stored in the settings store restore the column order in another grid.
TEST_F(LayoutTest, PositionsGoToTheRegistry)
{
    fillLabels(grid);
    grid.changeColumnSize([](TColumnSize &size) {
        size.Key = QStringLiteral("Software\\Maker\\Grids");
        size.Section = QStringLiteral("Order");
    });
    // Moving column 2 to the front stores Pos0=2.
    grid.MoveColumn(2, 0);
    grid.SaveColPositions();
    platform::TRegistry reg(store);
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Maker\\Grids\\Order")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Pos0")), 2);

    TExStringGrid other;
    other.setColCount(3);
    other.setRowCount(2);
    fillLabels(other);
    other.setColumnSize(grid.ColumnSize());
    other.LoadColPositions();
    EXPECT_EQ(other.AllCells(0, 1), label(2, 1));
}
