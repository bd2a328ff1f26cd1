// The base grid's cells: properties created on demand, objects kept with
// their cells, merged areas, the two layers of cell access, geometry, and
// coordinates outside the grid.
#include "BaseGridProbe.h"
#include "controls/base/CellText.h"
#include "controls/base/widget/ExGridUndoRedo.h"
#include "support/GridEvents.h"
#include "support/PaintCounter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <climits>
#include <functional>
#include <memory>

using namespace controls;
using gridtest::ProbeBaseGrid;
using platform::TRect;

namespace {

// Counts the graphics still alive.
struct CountedGraphic : TGridObject {
    // Adds one to the shared counter when made. The destructor takes it off again, so the counter
    // shows how many graphics are alive.
    explicit CountedGraphic(int &alive) : alive(alive) { ++alive; }
    ~CountedGraphic() override { --alive; }
    // Held by reference, so every graphic of a test counts into the one fixture field.
    int &alive;
};

// The grid keeps its default 5 x 5 cells in a 400 x 200 window without scroll bars.
struct BaseGridTest : testing::Test {
    int alive = 0; // graphics alive; outlives the grid that owns them
    // Declared after the counter, so the grid is destroyed first and its graphics count down into
    // a counter that still exists.
    ProbeBaseGrid grid;
    void SetUp() override
    {
        grid.setScrollBars(ssNone);
        grid.resize(400, 200);
    }
    // Writes "col,row" into every cell through SetGridCell, so a read shows which cell it came
    // from: cell (3, 2) holds "3,2".
    void fillTexts()
    {
        for (int col = 0; col < grid.ColCount(); ++col)
            for (int row = 0; row < grid.RowCount(); ++row)
                grid.SetGridCell(col, row, QStringLiteral("%1,%2").arg(col).arg(row));
    }
};

TEST_F(BaseGridTest, FreshGrid)
{
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.DefaultColWidth(), 64);
    EXPECT_EQ(grid.GridLineWidth(), 1);
    EXPECT_EQ(grid.LineWidth(), 0) << "the painter draws the lines inside the cells";
    EXPECT_EQ(grid.GridLineColor(), 0xC0C0C0);
    EXPECT_EQ(grid.GridFixedLineColor(), 0x808080);
    EXPECT_FALSE(grid.DefaultDrawing());
    EXPECT_TRUE(grid.WordWrap());
    EXPECT_EQ(grid.ActiveRowColor(), platform::clInfoBk);
    EXPECT_EQ(grid.HoverRowColor(), platform::clInfoBk);
    EXPECT_EQ(grid.HoverRowColorTo(), platform::clNone);
    EXPECT_EQ(grid.ActiveRowColorTo(), platform::clNone);
    EXPECT_EQ(grid.ActiveRowMirrorColor(), platform::clNone);
    EXPECT_EQ(grid.ActiveRowMirrorColorTo(), platform::clNone);
    EXPECT_EQ(grid.HoverRowCells(), THoverRowCells({hcNormal, hcSelected}));
    EXPECT_EQ(grid.SelectionStyle(), ssDefault);
    EXPECT_EQ(grid.UndoRedo(), nullptr);
    EXPECT_EQ(grid.PaintID(), 1);
    // No cell holds a record until one is asked for.
    EXPECT_FALSE(grid.HasCellProps());
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 5; ++row)
            EXPECT_FALSE(grid.CellHasProperties(col, row));
    // Freeing with nothing to free leaves the flag clear.
    grid.FreeAllCellProperties();
    EXPECT_FALSE(grid.HasCellProps());

    grid.setDefaultDrawing(true);
    EXPECT_TRUE(grid.DefaultDrawing()) << "the value is kept while the cell grid's own drawing stays off";
}

TEST_F(BaseGridTest, PropertiesAreCreatedOnFirstUseWithTheGridsLookOfThatMoment)
{
    // The grid's look is set before any record exists, so the first record copies these values.
    grid.setColor(0x123456);
    grid.Font().setName(QStringLiteral("Arial"));
    grid.Font().setSize(10);
    grid.Font().setColor(0x0000FF);
    grid.setWordWrap(false);

    // Queries never create a record.
    EXPECT_TRUE(grid.IsBaseCell(2, 2));
    EXPECT_FALSE(grid.IsMergedCell(2, 2));
    EXPECT_EQ(grid.CellSpan(2, 2), (TGridCoord{0, 0}));
    EXPECT_EQ(grid.GetObjectEx(2, 2), 0);
    // GetGridObject reads the slot without creating a record.
    EXPECT_EQ(grid.GetGridObject(2, 2), nullptr);
    EXPECT_FALSE(grid.CellHasProperties(2, 2));

    // CellProperties creates the record, and the slot then keeps it.
    TCellProperties &p = grid.CellProperties(2, 2);
    EXPECT_TRUE(grid.CellHasProperties(2, 2));
    EXPECT_TRUE(grid.HasCellProps());
    EXPECT_EQ(&p, grid.GetGridObject(2, 2));
    EXPECT_EQ(&grid.CellProperties(2, 2), &p) << "the same record on the next call";
    EXPECT_EQ(p.FOwnerCol, 2);
    EXPECT_EQ(p.FOwnerRow, 2);
    EXPECT_EQ(p.BrushColor(), 0x123456);
    EXPECT_EQ(p.BrushColorTo(), platform::clNone);
    EXPECT_EQ(p.FFontName, "Arial");
    EXPECT_EQ(p.FFontSize, 10);
    EXPECT_EQ(p.FFontColor, 0x0000FF);
    EXPECT_FALSE(p.WordWrap());
    EXPECT_EQ(p.FAlignment, taLeftJustify);
    EXPECT_EQ(p.VAlignment(), vtaTop);
    EXPECT_EQ(p.FGradientDirection, GradientVertical);
    EXPECT_EQ(p.FCalcType, acNONE);
    EXPECT_TRUE(p.FIsBaseCell);
    // A span of -1 marks a cell that belongs to no area.
    EXPECT_EQ(p.FCellSpanX, -1);
    EXPECT_EQ(p.FCellSpanY, -1);
    EXPECT_EQ(p.FEditor, edNormal);

    // A later change to the grid's colour does not reach a record already made.
    grid.setColor(0x654321);
    EXPECT_EQ(grid.CellProperties(2, 2).BrushColor(), 0x123456) << "a record keeps its first look";

    // Freed, the record goes; the flag stays.
    grid.FreeCellProperties(2, 2);
    EXPECT_FALSE(grid.CellHasProperties(2, 2));
    EXPECT_TRUE(grid.HasCellProps()) << "set for good";
}

// What a cell shows changes through the setters alone, and each repaints
// the cell.
template <class T>
concept LookFieldsOpen = requires(T &p)
{
    // Any one of these four fields being reachable from outside satisfies the concept.
    p.FBrushColor;
}
|| requires(T &p) { p.FBrushColorTo; }
|| requires(T &p) { p.FVAlignment; }
|| requires(T &p) { p.FWordWrap; };
// Compiles only while none of the four look fields is open, so every change to them goes through a
// setter.
static_assert(!LookFieldsOpen<TCellProperties>);

TEST_F(BaseGridTest, TheLookSettersRepaintTheCell)
{
    // Each entry changes one look value of the same record.
    const std::pair<const char *, void (*)(TCellProperties &)> setters[] = {
        {"BrushColor", [](TCellProperties &p) { p.setBrushColor(0x010203); }},
        {"BrushColorTo", [](TCellProperties &p) { p.setBrushColorTo(0x010203); }},
        {"VAlignment", [](TCellProperties &p) { p.setVAlignment(vtaBottom); }},
        {"WordWrap", [](TCellProperties &p) { p.setWordWrap(!p.WordWrap()); }},
    };
    // Clears WA_DontShowOnScreen, so show() maps the window and paint events arrive.
    grid.setAttribute(Qt::WA_DontShowOnScreen, false);
    grid.show();
    testsupport::PaintCounter paints;
    // The counter sees the grid's paint events through an event filter.
    grid.installEventFilter(&paints);
    for (const auto &[name, set] : setters) {
        TCellProperties &p = grid.CellProperties(2, 2);
        // Lets the paints from creating the record and from the earlier setters finish before the
        // count is reset.
        QCoreApplication::processEvents();
        paints.reset();
        set(p);
        // Delivers the repaint the setter asked for. The cell's centre must lie in what was
        // painted.
        QCoreApplication::processEvents();
        EXPECT_TRUE(paints.painted.contains(platform::toQRect(grid.CellRect(2, 2)).center())) << name;
    }
}

TEST_F(BaseGridTest, AssignCopiesTheStoredLookButNotTheGraphicOrGradientEnd)
{
    // Gives cell (1, 1) a graphic, so the source record holds one.
    grid.SetGraphicObjectEx(1, 1, std::make_unique<CountedGraphic>(alive));
    TCellProperties &source = grid.CellProperties(1, 1);
    source.setBrushColor(0x111111);
    source.setBrushColorTo(0x222222);
    source.FFontName = QStringLiteral("Courier New");
    source.FCellSpanX = 2;
    // The end colour and FCalcType set on the source show that Assign leaves the target's defaults
    // for both.
    source.FObject = 42;
    source.FNodeLevel = 3;
    source.FCalcType = acSUM;
    TCellProperties &target = grid.CellProperties(2, 2);
    target.Assign(source);
    EXPECT_EQ(target.BrushColor(), 0x111111);
    EXPECT_EQ(target.FFontName, "Courier New");
    EXPECT_EQ(target.FCellSpanX, 2);
    EXPECT_EQ(target.FObject, 42);
    EXPECT_EQ(target.FNodeLevel, 3);
    EXPECT_EQ(target.BrushColorTo(), platform::clNone) << "not copied";
    EXPECT_EQ(target.FCalcType, acNONE);
    EXPECT_EQ(target.GraphicObject(), nullptr);
}

TEST_F(BaseGridTest, ObjectsStayWithTheirCells)
{
    // Storing an object gives the cell a record.
    grid.SetObjectEx(2, 3, 7);
    EXPECT_EQ(grid.Objects(2, 3), 7);
    EXPECT_EQ(grid.Cells(2, 3), "") << "the blank that carried the record in is gone again";
    grid.textChanges.clear();
    grid.SetObjectEx(2, 3, 6);
    // Two text-change reports come from one SetObjectEx on a cell that already has a record.
    EXPECT_EQ(grid.textChanges, std::vector<TGridCoord>(2, (TGridCoord{2, 3})))
        << "once for the blank, once for the empty text";

    // With real text in the cell, a new object leaves the text alone.
    grid.setCells(2, 3, QStringLiteral("kept"));
    grid.SetObjectEx(2, 3, 8);
    EXPECT_EQ(grid.Cells(2, 3), "kept");

    // Moving and deleting rows carries the record, which knows its cell.
    grid.MoveRow(3, 1);
    EXPECT_EQ(grid.Objects(2, 1), 8);
    EXPECT_EQ(grid.Cells(2, 1), "kept");
    EXPECT_EQ(grid.CellProperties(2, 1).FOwnerRow, 1);
    // Deleting row 0 moves row 1 up to 0.
    grid.DeleteRow(0);
    EXPECT_EQ(grid.Objects(2, 0), 8);
    EXPECT_EQ(grid.CellProperties(2, 0).FOwnerRow, 0);
    // Column 2 moves to 4. Column 2 now holds the old column 3, which has no object.
    grid.MoveColumn(2, 4);
    EXPECT_EQ(grid.Objects(4, 0), 8);
    EXPECT_EQ(grid.CellProperties(4, 0).FOwnerCol, 4);
    EXPECT_EQ(grid.Objects(2, 0), 0);
}

TEST_F(BaseGridTest, CellsOwnTheirGraphicsAndRecords)
{
    // Puts four graphics in row 1, in columns 1 to 4.
    grid.SetGraphicObjectEx(1, 1, std::make_unique<CountedGraphic>(alive));
    grid.SetGraphicObjectEx(2, 1, std::make_unique<CountedGraphic>(alive));
    grid.SetGraphicObjectEx(3, 1, std::make_unique<CountedGraphic>(alive));
    grid.SetGraphicObjectEx(4, 1, std::make_unique<CountedGraphic>(alive));
    ASSERT_EQ(alive, 4);
    EXPECT_NE(grid.GetGraphicObjectEx(1, 1), nullptr);
    // CellGraphicOf reaches the graphic through the record and returns the same pointer as
    // GetGraphicObjectEx.
    EXPECT_EQ(grid.CellGraphicOf(grid.GetGridObject(1, 1)), grid.GetGraphicObjectEx(1, 1));

    // Taken out, a graphic is the caller's; replaced, the old one goes.
    std::unique_ptr<TGridObject> kept = grid.TakeGraphicObjectEx(1, 1);
    // Replacing the graphic of (2, 1) destroys the old one, so the count stays at 4, including the
    // taken one.
    grid.SetGraphicObjectEx(2, 1, std::make_unique<CountedGraphic>(alive));
    EXPECT_EQ(alive, 4);
    // Frees columns 0 to 2 of rows 0 to 4. The graphic of (2, 1) goes, (1, 1) has none left, and
    // (3, 1) and (4, 1) are outside the range.
    grid.FreeCellPropertiesRange(0, 0, 2, 4);
    EXPECT_EQ(alive, 3) << "the kept one and the two beyond the range";
    // Writing a new record into (3, 1) frees the record it replaces, together with that record's
    // graphic.
    grid.SetCellProperties(3, 1, std::make_unique<TCellProperties>(&grid, 3, 1));
    EXPECT_EQ(alive, 2) << "the record the slot held is freed with its graphic";

    // A raw slot write hands back what the slot held.
    std::unique_ptr<TCellProperties> moved = grid.TakeGridObject(4, 1);
    EXPECT_FALSE(grid.CellHasProperties(4, 1));
    // Put into the empty slot at (4, 2), it returns nothing, and the record's owner row becomes 2.
    EXPECT_EQ(grid.SetGridObject(4, 2, std::move(moved)), nullptr);
    EXPECT_EQ(grid.CellProperties(4, 2).FOwnerRow, 2);
    EXPECT_EQ(alive, 2);
    // The taken graphic is the caller's to free.
    kept.reset();
    EXPECT_EQ(alive, 1);
    {
        ProbeBaseGrid other;
        other.SetGraphicObjectEx(1, 1, std::make_unique<CountedGraphic>(alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 1) << "a grid frees its records when it goes";
}

// What a reset or a free takes out of a cell is freed with its graphic:
// nobody else holds it.
TEST_F(BaseGridTest, ResetsAndFreesFreeTheRecordsTheyTakeOut)
{
    // Each entry removes the record of (2, 1) by a different route: the cell, its column or its
    // row.
    const std::pair<const char *, std::function<void()>> resets[] = {
        {"FreeCellProperties", [&] { grid.FreeCellProperties(2, 1); }},
        {"ResetCell", [&] { grid.ResetCell(2, 1); }},
        {"ResetColumn", [&] { grid.ResetColumn(2); }},
        {"ResetRow", [&] { grid.ResetRow(1); }},
    };
    for (const auto &[name, reset] : resets) {
        SCOPED_TRACE(name);
        // Each round starts with one fresh graphic, so the counter returns to 0 only if the
        // graphic went with the record.
        grid.SetGraphicObjectEx(2, 1, std::make_unique<CountedGraphic>(alive));
        ASSERT_EQ(alive, 1);
        reset();
        EXPECT_FALSE(grid.CellHasProperties(2, 1));
        EXPECT_EQ(alive, 0);
    }
}

TEST_F(BaseGridTest, MergedAreaAnswersForEveryCell)
{
    fillTexts();
    // Merges columns 1 to 3 of rows 1 to 2.
    grid.MergeCells(1, 1, 3, 2);
    EXPECT_EQ(grid.MergeCount(), 1);
    const TCellProperties &base = grid.CellProperties(1, 1);
    EXPECT_TRUE(base.FIsBaseCell);
    // A span counts the cells beyond the base: 3 columns give 2, and 2 rows give 1.
    EXPECT_EQ(base.FCellSpanX, 2);
    EXPECT_EQ(base.FCellSpanY, 1);
    // A non-base cell carries the same spans as its base.
    const TCellProperties &corner = grid.CellProperties(3, 2);
    EXPECT_FALSE(corner.FIsBaseCell);
    EXPECT_EQ(corner.FCellSpanX, 2);
    EXPECT_EQ(corner.FCellSpanY, 1);

    // For each cell of the area: its base, its distance to the area's last column and row
    // (CellExt), and whether it is the base. For example, (2, 1) is 1 column and 1 row from (3,
    // 2).
    struct Case {
        TGridCoord cell;
        TGridCoord base;
        TGridCoord ext;
        bool isBase;
    };
    const Case cases[] = {
        {{1, 1}, {1, 1}, {2, 1}, true},  {{2, 1}, {1, 1}, {1, 1}, false}, {{3, 1}, {1, 1}, {0, 1}, false},
        {{1, 2}, {1, 1}, {2, 0}, false}, {{3, 2}, {1, 1}, {0, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell);
        EXPECT_EQ(grid.BaseCell(c.cell.X, c.cell.Y), c.base);
        EXPECT_EQ(grid.CellSpan(c.cell.X, c.cell.Y), (TGridCoord{2, 1}));
        EXPECT_EQ(grid.CellExt(c.cell.X, c.cell.Y), c.ext);
        EXPECT_EQ(grid.FullCell(c.cell.X, c.cell.Y), (TGridRect{1, 1, 3, 2}));
        EXPECT_EQ(grid.IsBaseCell(c.cell.X, c.cell.Y), c.isBase);
        EXPECT_TRUE(grid.IsMergedCell(c.cell.X, c.cell.Y));
        EXPECT_EQ(grid.IsMergedNonBaseCell(c.cell.X, c.cell.Y), !c.isBase);
        EXPECT_TRUE(grid.IsXMergedCell(c.cell.X, c.cell.Y));
        EXPECT_TRUE(grid.IsYMergedCell(c.cell.X, c.cell.Y));
        // Every cell of the area shows the base's text.
        EXPECT_EQ(grid.Cells(c.cell.X, c.cell.Y), "1,1");
    }
    EXPECT_EQ(grid.FullCell(4, 4), (TGridRect{4, 4, 4, 4}));
    // Row 1 holds only areas with a row span of 1, so its smallest and largest spans are both 1.
    EXPECT_EQ(grid.MinRowSpan(1), 1);
    EXPECT_EQ(grid.MaxRowSpan(1), 1);
    // A row in no area reports RowCount as its smallest span and 0 as its largest.
    EXPECT_EQ(grid.MinRowSpan(3), grid.RowCount());
    EXPECT_EQ(grid.MaxRowSpan(3), 0);

    // Writes through any cell land in the base; the others keep their own.
    grid.textChanges.clear();
    // A write through (3, 2) lands in the base at (1, 1). The raw text of (3, 2) stays as it was.
    grid.setCells(3, 2, QStringLiteral("area"));
    EXPECT_EQ(grid.GetGridCell(1, 1), "area");
    EXPECT_EQ(grid.Cells(2, 1), "area");
    EXPECT_EQ(grid.GetGridCell(3, 2), "3,2");
    // Only the base reports a text change, because it is the only cell written.
    EXPECT_EQ(grid.textChanges, std::vector<TGridCoord>{(TGridCoord{1, 1})});

    // Splitting any cell restores the whole area.
    grid.SplitCells(2, 2);
    EXPECT_EQ(grid.MergeCount(), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell);
        const TCellProperties &p = grid.CellProperties(c.cell.X, c.cell.Y);
        EXPECT_TRUE(p.FIsBaseCell);
        EXPECT_EQ(p.FCellSpanX, -1);
        EXPECT_EQ(p.FCellSpanY, -1);
        EXPECT_FALSE(grid.IsMergedCell(c.cell.X, c.cell.Y));
        EXPECT_EQ(grid.CellSpan(c.cell.X, c.cell.Y), (TGridCoord{0, 0}));
    }
    // The split cells show their own texts again, and the base keeps the text written through the
    // area.
    EXPECT_EQ(grid.Cells(3, 2), "3,2");
    EXPECT_EQ(grid.Cells(1, 1), "area");
}

TEST_F(BaseGridTest, MergesStayInsideTheGridAndNeverOverlap)
{
    fillTexts();
    // A single cell is a base without spans: not merged.
    grid.MergeCells(0, 0, 1, 1);
    EXPECT_FALSE(grid.IsMergedCell(0, 0));
    EXPECT_EQ(grid.CellSpan(0, 0), (TGridCoord{0, 0}));
    grid.SplitCells(0, 0);

    // Clipped at the last column and row.
    grid.MergeCells(3, 3, 10, 10);
    // From (3, 3), a 10 x 10 request reaches only columns and rows 3 to 4 of the 5 x 5 grid, so
    // both spans are 1.
    EXPECT_EQ(grid.CellSpan(4, 4), (TGridCoord{1, 1}));
    EXPECT_EQ(grid.FullCell(4, 4), (TGridRect{3, 3, 4, 4}));

    // Nothing for empty counts or a start outside.
    for (const auto &[col, row, sx, sy] : {std::tuple{1, 1, 0, 2}, {1, 1, 2, -1}, {-1, 1, 3, 3}, {1, 5, 1, 1}}) {
        // Zero or negative counts, or a start outside the grid, each leave the cells unmerged.
        grid.MergeCells(col, row, sx, sy);
        EXPECT_FALSE(grid.IsMergedCell(1, 1));
        EXPECT_FALSE(grid.IsMergedCell(2, 2));
    }

    // A new area over part of an older one splits the older one whole, so
    // no cell is left pointing at a base that is no longer one.
    grid.MergeCells(1, 1, 2, 2);
    // (2, 2) belonged to the area at (1, 1), so that area is split whole before the new one is
    // made.
    grid.MergeCells(2, 2, 2, 2);
    EXPECT_EQ(grid.FullCell(2, 2), (TGridRect{2, 2, 3, 3}));
    EXPECT_EQ(grid.FullCell(4, 4), (TGridRect{4, 4, 4, 4}));
    EXPECT_FALSE(grid.IsMergedCell(1, 1));
    EXPECT_FALSE(grid.IsMergedCell(2, 1));
    EXPECT_FALSE(grid.IsMergedCell(1, 2));
    EXPECT_EQ(grid.Cells(2, 1), "2,1");
    // One area remains: the new one, from (2, 2) to (3, 3).
    EXPECT_TRUE(grid.HasMergedAreas());
}

TEST_F(BaseGridTest, MergeCountCountsCallsNotAreas)
{
    fillTexts();
    // A call, the MergeCount after it, and whether any area exists then.
    struct Step {
        std::function<void()> call;
        int count;
        bool areas;
    };
    // MergeCount rises with each MergeCells and falls with each SplitCells, whatever either call
    // changes, and it can go below 0.
    const Step steps[] = {
        {[&] { grid.MergeCells(1, 1, 0, 0); }, 1, false}, // merges nothing, counts
        {[&] { grid.MergeCells(0, 0, 1, 1); }, 2, false}, // a base without spans
        {[&] { grid.MergeCells(1, 1, 2, 2); }, 3, true},
        {[&] { grid.MergeCells(2, 2, 2, 2); }, 4, true}, // dissolves the one before
        {[&] { grid.SplitCells(4, 0); }, 3, true},       // a cell of no area
        {[&] { grid.SplitCells(4, 0); }, 2, true},
        {[&] { grid.SplitCells(3, 3); }, 1, false},
        {[&] { grid.SplitCells(3, 3); }, 0, false},
        {[&] { grid.SplitCells(0, 0); }, -1, false},
    };
    for (const Step &step : steps) {
        step.call();
        EXPECT_EQ(grid.MergeCount(), step.count);
        EXPECT_EQ(grid.HasMergedAreas(), step.areas) << step.count;
    }
    // Freeing all records drops the spans they hold, so no area is left.
    grid.MergeCells(1, 1, 2, 2);
    grid.FreeAllCellProperties();
    EXPECT_FALSE(grid.HasMergedAreas());
}

TEST_F(BaseGridTest, HugeSpansAreClippedWithoutOverflow)
{
    fillTexts();
    // Spans of INT_MAX from (2, 1) are clipped to the last column 4 and the last row 4. CellExt of
    // (3, 2) is then 1 column and 2 rows.
    grid.MergeCells(2, 1, INT_MAX, INT_MAX);
    EXPECT_EQ(grid.FullCell(4, 4), (TGridRect{2, 1, 4, 4}));
    EXPECT_EQ(grid.CellExt(3, 2), (TGridCoord{1, 2}));
    // A start far outside merges nothing, but the call still counts, which gives 2.
    grid.MergeCells(INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX);
    EXPECT_EQ(grid.FullCell(4, 4), (TGridRect{2, 1, 4, 4})) << "a start outside merges nothing";
    EXPECT_EQ(grid.MergeCount(), 2);
}

TEST_F(BaseGridTest, CoordinatesOutsideReadEmptyAndTakeNoWrites)
{
    fillTexts();
    // An area from (3, 3) to (4, 4), which must stand after every write outside the grid.
    grid.MergeCells(3, 3, 2, 2);
    // Covers each side just outside, one past the last index, and both extremes of int.
    const TGridCoord outside[] = {{-1, 0}, {0, -1}, {5, 0}, {0, 5}, {INT_MAX, INT_MAX}, {INT_MIN, 2}, {2, INT_MIN}};
    for (const TGridCoord c : outside) {
        SCOPED_TRACE(testing::Message() << c);
        grid.setCells(c.X, c.Y, QStringLiteral("x"));
        grid.SetGridCell(c.X, c.Y, QStringLiteral("x"));
        grid.SetObjectEx(c.X, c.Y, 5);
        grid.SetGraphicObjectEx(c.X, c.Y, nullptr);
        // An outside cell still hands back a record to write to, but the grid keeps none for it.
        grid.CellProperties(c.X, c.Y).setBrushColor(0x010203);
        grid.MergeCells(c.X, c.Y, 3, 3);
        grid.SplitCells(c.X, c.Y);
        grid.ResetCell(c.X, c.Y);
        grid.FreeCellProperties(c.X, c.Y);
        EXPECT_EQ(grid.Cells(c.X, c.Y), "");
        EXPECT_EQ(grid.GetGridCell(c.X, c.Y), "");
        EXPECT_EQ(grid.Objects(c.X, c.Y), 0);
        EXPECT_EQ(grid.GetGraphicObjectEx(c.X, c.Y), nullptr);
        EXPECT_EQ(grid.GetGridObject(c.X, c.Y), nullptr);
        EXPECT_FALSE(grid.CellHasProperties(c.X, c.Y));
        // An outside cell is its own base and has an empty rectangle.
        EXPECT_EQ(grid.BaseCell(c.X, c.Y), c);
        EXPECT_TRUE(grid.IsBaseCell(c.X, c.Y));
        EXPECT_FALSE(grid.IsMergedCell(c.X, c.Y));
        EXPECT_FALSE(grid.IsMergedNonBaseCell(c.X, c.Y));
        EXPECT_FALSE(grid.IsXMergedCell(c.X, c.Y));
        EXPECT_EQ(grid.CellSpan(c.X, c.Y), (TGridCoord{0, 0}));
        EXPECT_EQ(grid.CellExt(c.X, c.Y), (TGridCoord{0, 0}));
        EXPECT_TRUE(platform::IsRectEmpty(grid.CellRect(c.X, c.Y)));
        grid.RepaintCell(c.X, c.Y);
    }
    // Column -1, row 99 and a range starting at column 5 reach no cell.
    grid.ResetColumn(-1);
    grid.ResetRow(99);
    grid.FreeCellPropertiesRange(5, -5, 99, 99);
    EXPECT_EQ(grid.Cells(1, 1), "1,1");
    EXPECT_EQ(grid.Cells(4, 4), "3,3") << "the area stands";
}

TEST_F(BaseGridTest, ColumnsBeyondTheShownOnesAreReachedByTheirRealIndex)
{
    // Text written while the grid has 7 columns stays in column 6 after the count drops to 5.
    grid.setColCount(7);
    grid.setCells(6, 2, QStringLiteral("hidden"));
    grid.setColCount(5);
    // TotalColCount now gives 7, so column 6 is reached by its real index while column 7 lies
    // outside.
    grid.hiddenCols = 2;
    EXPECT_EQ(grid.Cells(6, 2), "hidden");
    grid.SetObjectEx(6, 2, 9);
    EXPECT_EQ(grid.Objects(6, 2), 9);
    EXPECT_TRUE(grid.CellHasProperties(6, 2));
    EXPECT_EQ(grid.Cells(7, 2), "");
    // Also frees the records of the columns beyond ColCount.
    grid.FreeAllCellProperties();
    EXPECT_FALSE(grid.CellHasProperties(6, 2));
}

TEST_F(BaseGridTest, DisplayHooksApplyToNormalRowsAtTheBaseCell)
{
    fillTexts();
    std::vector<TGridCoord> asked;
    // Wraps the text in angle brackets and records which cell the hook was asked for.
    grid.OnGetDisplText = [&](TBaseGrid *sender, int col, int row, QString &value) {
        EXPECT_EQ(sender, &grid);
        asked.push_back({col, row});
        value = QStringLiteral("<%1>").arg(value);
    };
    EXPECT_EQ(grid.Cells(1, 1), "1,1") << "no normal rows yet";
    EXPECT_TRUE(asked.empty());

    // Rows 0 to 2 become normal rows.
    grid.FNormalRowCount = 3;
    // Merges columns 1 to 2 and rows 1 to 3, reaching past the last normal row.
    grid.MergeCells(1, 1, 2, 3);
    EXPECT_EQ(grid.Cells(2, 3), "<1,1>") << "a merged cell below the count asks for its base above it";
    EXPECT_EQ(asked, std::vector<TGridCoord>{(TGridCoord{1, 1})});
    // Column 3 lies outside the area and row 3 is not a normal row, so the raw text shows.
    EXPECT_EQ(grid.Cells(3, 3), "3,3");
    // GetGridCell reads the stored text without the hooks.
    EXPECT_EQ(grid.GetGridCell(1, 1), "1,1");

    // The wide hook sees the decoded text and its answer is encoded back.
    grid.setCells(4, 0, EncodeWideCellText(QStringLiteral("\u0416a")));
    // Only the wide hook is set, so the result shows its work alone.
    grid.OnGetDisplText = nullptr;
    grid.OnGetDisplWideText = [](TBaseGrid *, int, int, QString &value) { value += QChar(0x0436); };
    EXPECT_EQ(DecodeWideCellText(grid.Cells(4, 0)), QStringLiteral("\u0416a\u0436"));
}

TEST_F(BaseGridTest, WritesReportToTheHooks)
{
    // Row 4, the last of five, is hidden, and a write to it calls AfterLastRowChange.
    grid.FHideLastRow = true;
    grid.setCells(2, 4, QStringLiteral("scratch"));
    EXPECT_EQ(grid.lastRowChanges, 1);
    // Row 3 is not the last row, so the count stays at 1.
    grid.setCells(2, 3, QStringLiteral("normal"));
    EXPECT_EQ(grid.lastRowChanges, 1);
    EXPECT_TRUE(grid.textChanges.empty()) << "cells without records report nothing";

    // Reset empties a merged cell's base and detaches the cell's record.
    grid.MergeCells(1, 1, 2, 1);
    grid.setCells(1, 1, QStringLiteral("area"));
    // Resetting (2, 1) reaches the base (1, 1) of its area.
    grid.ResetCell(2, 1);
    EXPECT_EQ(grid.GetGridCell(1, 1), "");
    EXPECT_FALSE(grid.CellHasProperties(2, 1));
    grid.setCells(3, 3, QStringLiteral("x"));
    // Column 3 gets a text and a record, and ResetColumn clears both. Row 2 below is treated the
    // same way.
    grid.SetObjectEx(3, 2, 1);
    grid.ResetColumn(3);
    EXPECT_EQ(grid.Cells(3, 3), "");
    EXPECT_FALSE(grid.CellHasProperties(3, 2));
    grid.SetObjectEx(4, 2, 1);
    grid.setCells(1, 2, QStringLiteral("y"));
    grid.ResetRow(2);
    EXPECT_EQ(grid.Cells(1, 2), "");
    EXPECT_FALSE(grid.CellHasProperties(4, 2));
}

TEST_F(BaseGridTest, SpanIdentityOfRowsAndColumns)
{
    grid.setColCount(6);
    grid.setRowCount(8);
    grid.MergeCells(1, 1, 1, 3); // rows 1-3 in column 1
    grid.MergeCells(2, 1, 1, 2); // rows 1-2 in column 2
    grid.MergeCells(3, 5, 2, 1); // columns 3-4 in row 5
    struct Case {
        const char *name;
        bool rows;
        int a;
        int b;
        bool identical;
    };
    const Case cases[] = {
        {"rows in the same vertical areas", true, 1, 2, true}, {"a row one area leaves", true, 2, 3, true},
        {"rows in no common area", true, 4, 5, false},         {"columns in one horizontal area", false, 3, 4, true},
        {"columns merged nowhere", false, 0, 5, false},        {"columns with different spans", false, 2, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rows ? grid.RowSpanIdentical(c.a, c.b) : grid.ColSpanIdentical(c.a, c.b), c.identical);
    }
    // A second area in column 1, rows 4 to 5, directly below the first.
    grid.MergeCells(1, 4, 1, 2);
    EXPECT_FALSE(grid.RowSpanIdentical(3, 4)) << "column 1 holds them in two areas";
}

TEST_F(BaseGridTest, RectanglesFollowScrollingAndCoverWholeAreas)
{
    grid.setColCount(10);
    grid.setRowCount(20);
    // Column 0 is 30 wide, row 0 is 20 high and row 3 is 40 high. The other rows stay at 24.
    grid.setColWidths(0, 30);
    grid.setRowHeights(0, 20);
    grid.setRowHeights(3, 40);
    grid.MergeCells(2, 2, 3, 3);
    EXPECT_EQ(grid.FixedColsWidth(), 30);
    EXPECT_EQ(grid.FixedRowsHeight(), 20);
    // (2, 2) starts after 30 + 64 = 94 and 20 + 24 = 44, and one cell is 64 x 24.
    EXPECT_EQ(grid.VirtualCellRect(2, 2), (TRect{94, 44, 158, 68}));
    // The area spans columns 2 to 4 (3 x 64 = 192) and rows 2 to 4 (24 + 40 + 24 = 88), giving 94
    // + 192 = 286 and 44 + 88 = 132.
    EXPECT_EQ(grid.CellRect(3, 3), (TRect{94, 44, 286, 132})) << "the whole area";
    EXPECT_EQ(grid.CellSize(4, 4), (platform::TPoint{192, 88}));
    EXPECT_EQ(grid.CellRect(1, 1), (TRect{30, 20, 94, 44}));
    EXPECT_EQ(grid.CellRect(0, 0), (TRect{0, 0, 30, 20}));

    grid.setTopRow(4);
    grid.setLeftCol(3);
    ASSERT_EQ((TGridCoord{grid.LeftCol(), grid.TopRow()}), (TGridCoord{3, 4}));
    // Column 2 lies one column before the left column: 30 - 64 = -34. Rows 2 and 3 lie above row
    // 4: 20 - 24 - 40 = -44.
    EXPECT_EQ(grid.VirtualCellRect(2, 2), (TRect{-34, -44, 30, -20})) << "out of view, still placed";
    // The area starts at (2, 2): its bottom is -44 + 88 = 44 and its right edge is -34 + 192 =
    // 158.
    EXPECT_EQ(grid.CellRect(4, 4), (TRect{-34, -44, 158, 44})) << "the area reaches out of the client area";
    EXPECT_EQ(grid.CellRect(1, 1), (TRect{0, 0, 64, 24})) << "an unmerged cell out of view";
    EXPECT_EQ(grid.VirtualCellRect(0, 5), (TRect{0, 44, 30, 68})) << "fixed columns stay put";
}

TEST_F(BaseGridTest, RectanglesFarDownALargeGridComeFromSums)
{
    // A million rows, so positions far down are checked against worked sums.
    constexpr int rows = 1000000;
    grid.setRowCount(rows);
    for (int row = 1; row < rows; row += 1000)
        grid.setRowHeights(row, 30); // 6 pixels more on each of 1000 rows
    // Shows the last page: rows 999993 to 999999.
    grid.setTopRow(rows - 7);
    ASSERT_EQ(grid.TopRow(), rows - 7);
    grid.MergeCells(1, rows - 3, 2, 2);
    // Four rows below the top row at y 24 gives 24 + 4 x 24 = 120. Two rows of 24 end at 168, and
    // columns 1 to 2 span 64 to 192.
    EXPECT_EQ(grid.CellRect(2, rows - 2), (TRect{64, 120, 192, 168})) << "four rows below the top row";
    grid.setTopRow(grid.FixedRows());
    // Each row before it counts 24, plus 6 for each of the 1000 taller rows, all of which lie
    // above it.
    EXPECT_EQ(grid.VirtualCellRect(1, rows - 3).Top, (rows - 3) * 24 + 1000 * 6);
}

TEST_F(BaseGridTest, EditorCoversTheWholeAreaAndHidesWithTheCell)
{
    grid.setRowCount(30);
    // Sets goEditing, so F2 opens the editor.
    grid.setOptions(grid.Options() | goEditing);
    // Merges columns and rows 2 to 3, which the editor must cover: 128, 48, 128 x 48.
    grid.MergeCells(2, 2, 2, 2);
    grid.FocusCell(2, 2);
    // The grid is its window's focus: its editor may open.
    grid.setFocus();
    gridtest::key(grid, Qt::Key_F2);
    ASSERT_TRUE(grid.EditorMode());
    TInplaceEdit *editor = grid.InplaceEditor();
    EXPECT_EQ(editor->geometry(), QRect(128, 48, 128, 48));
    EXPECT_TRUE(editor->isVisibleTo(&grid));
    // Escape closes the editor before the next cell is tried.
    gridtest::key(*editor, Qt::Key_Escape);

    // Out of view, an unmerged cell has a rectangle at the top left.
    grid.FocusCell(1, 2);
    gridtest::key(grid, Qt::Key_F2);
    ASSERT_TRUE(grid.EditorMode());
    // Row 2 scrolls out of view, and the editor hides.
    grid.setTopRow(10);
    EXPECT_FALSE(editor->isVisibleTo(&grid)) << "not over the top left cells";
    // Back in view, the editor returns over its cell: 64, 48, 64 x 24.
    grid.setTopRow(1);
    EXPECT_TRUE(editor->isVisibleTo(&grid));
    EXPECT_EQ(editor->geometry(), QRect(64, 48, 64, 24));
}

TEST_F(BaseGridTest, UndoLinkClearsWhenEitherSideGoes)
{
    // Linking sets both sides: the grid holds the undo object, and the undo object holds the grid.
    auto undo = std::make_unique<TExGridUndoRedo>();
    grid.setUndoRedo(undo.get());
    EXPECT_EQ(undo->Grid(), &grid);
    // Destroying the undo object clears the grid's pointer to it.
    undo.reset();
    EXPECT_EQ(grid.UndoRedo(), nullptr);

    TExGridUndoRedo kept;
    {
        ProbeBaseGrid other;
        other.setUndoRedo(&kept);
        EXPECT_EQ(kept.Grid(), &other);
    }
    EXPECT_EQ(kept.Grid(), nullptr);
    // A change registered while no grid is linked stays on the stack, so Level is still 1 after
    // Undo.
    kept.RegisterChange(1, 1, QString(), QStringLiteral("a"));
    kept.Undo();
    EXPECT_EQ(kept.Level(), 1) << "no grid, no playback";
}

} // namespace
