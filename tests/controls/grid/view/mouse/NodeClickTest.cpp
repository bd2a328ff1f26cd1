// Nodes under real presses and keys: the glyph opens and closes its node
// unless the owner refuses, the header's glyph all of them, the node
// column never selects, a release selects a group; Right and Left on a
// merged node row; look-up typing; a column sized by the mouse; where a
// node row's text starts.
#include "../KeyFixture.h"
#include "../MouseEvents.h"
#include "../ViewFixture.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/core/FilterMatch.h"

#include "controls/grid/model/GridAppearance.h"

namespace {

using namespace controls;
using namespace viewtest;

// Eight rows, one fixed; a node at 1 over rows 1..3, one at 4 over 4..5.
struct NodeClickTest : ViewTest {
    // The order of OnMouseDown and OnClickCell calls, written as "down" and "click row,col".
    std::vector<QString> events;
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setColCount(3);
        grid.setRowCount(8);
        // Column 1 holds each row's own number, 1..7.
        for (int r = 1; r < 8; ++r)
            grid.setCells(1, r, QString::number(r));
        grid.AddNode(1, 3);
        grid.AddNode(4, 2);
        grid.OnMouseDown = [this](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int, int) {
            events.push_back(QStringLiteral("down"));
        };
        grid.OnClickCell = [this](TExStringGrid *, int row, int col) {
            events.push_back(QStringLiteral("click %1,%2").arg(row).arg(col));
        };
        // The current cell is column 2, row 7, the last row. Hiding rows above it moves its
        // display row, as AGlyphPressContractsAndExpandsItsNode checks.
        grid.FocusCell(2, 7);
    }
    // The XP glyph of a level-1 node lies 2..10 pixels into column 0.
    QPoint glyph(int row) { return {cell(0, row).Left + 6, centre(cell(0, row)).y()}; }
};

TEST_F(NodeClickTest, AGlyphPressContractsAndExpandsItsNode)
{
    std::vector<int> contracted;
    // row * 100 + real puts the display row and the real row in one number: 404 means display row
    // 4, real row 4.
    grid.OnContractNode = [&](TExStringGrid *, int row, int real) { contracted.push_back(row * 100 + real); };
    click(grid, glyph(4));
    EXPECT_TRUE(grid.GetNodeState(4));
    // Contracting node 4 hides its one child, row 5, so 8 rows become 7, and the current row 7
    // becomes 6.
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(contracted, std::vector<int>{404});
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("down"), QStringLiteral("click 4,0")}));
    click(grid, glyph(4));
    EXPECT_FALSE(grid.GetNodeState(4));
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.Row(), 6) << "the current row stays without MoveRowOnNodeClick";
}

TEST_F(NodeClickTest, ARefusedExpandFiresThePressEventsAndChangesNothing)
{
    // Node 1 starts contracted (GetNodeState true), so the glyph click asks to expand it.
    grid.ContractNode(1);
    grid.OnBeforeExpandNode = [](TExStringGrid *, int, int, bool &allow) { allow = false; };
    bool expanded = false;
    grid.OnExpandNode = [&](TExStringGrid *, int, int) { expanded = true; };
    const int row = grid.Row();
    click(grid, glyph(1));
    EXPECT_TRUE(grid.GetNodeState(1));
    EXPECT_FALSE(expanded);
    EXPECT_EQ(grid.Row(), row);
    // The refusal only stops the expand; the press and the cell click are still reported.
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("down"), QStringLiteral("click 1,0")}));
    // With MoveRowOnNodeClick the current row moves there all the same.
    grid.changeMouseActions([](TMouseActions &m) { m.MoveRowOnNodeClick = true; });
    click(grid, glyph(1));
    // MoveRowOnNodeClick moves the current row to the node row even though the expand was refused.
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(NodeClickTest, TheNodeColumnOutsideTheGlyphNeverSelects)
{
    const int row = grid.Row();
    // Row 2 is a child row, so it has no glyph. A click near the right edge of column 0 reports
    // its events but keeps the current row.
    click(grid, QPoint(cell(0, 2).Right - 5, centre(cell(0, 2)).y()));
    EXPECT_EQ(grid.Row(), row);
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("down"), QStringLiteral("click 2,0")}));
    // Off the glyph of a node row: neither a toggle nor a selection.
    click(grid, QPoint(cell(0, 1).Right - 5, centre(cell(0, 1)).y()));
    EXPECT_FALSE(grid.GetNodeState(1));
    EXPECT_EQ(grid.Row(), row);
}

TEST_F(NodeClickTest, TheHeadersGlyphOpensAndClosesEveryNode)
{
    grid.changeMouseActions([](TMouseActions &m) { m.NodeAllExpandContract = true; });
    // A node on the header row gives row 0 a glyph. With NodeAllExpandContract, clicking it
    // contracts every node. Rows 2..3 are then hidden, so the node of real row 4 shows at display
    // row 2.
    grid.AddNode(0, 1);
    const QPoint header(cell(0, 0).Left + 6, centre(cell(0, 0)).y());
    click(grid, header);
    EXPECT_TRUE(grid.GetNodeState(1));
    EXPECT_TRUE(grid.GetNodeState(2)) << "the second node, now at display row 2";
    click(grid, header);
    // The second header click expands everything, so the node of row 4 is back at display row 4.
    EXPECT_FALSE(grid.GetNodeState(1));
    EXPECT_FALSE(grid.GetNodeState(4));
}

TEST_F(NodeClickTest, RowModeLeavesTheGlyphOfANodeToItsPress)
{
    grid.changeMouseActions([](TMouseActions &m) { m.RowSelect = true; });
    // The mode under each point while RowSelect is on. Over a node's glyph it stays msNormal, so a
    // press there toggles the node instead of starting a row selection.
    const struct {
        QPoint at;
        TExStringGrid::TMouseSelectMode mode;
    } cases[] = {
        {glyph(1), TExStringGrid::msNormal},
        {QPoint(cell(0, 1).Right - 5, centre(cell(0, 1)).y()), TExStringGrid::msRow},
        {glyph(2), TExStringGrid::msRow}, // no node, no glyph
        {glyph(4), TExStringGrid::msNormal},
    };
    for (const auto &c : cases) {
        moveTo(grid, c.at);
        EXPECT_EQ(grid.MouseSelectMode(), c.mode) << c.at.x() << "," << c.at.y();
    }
    // Without precise clicks the whole node cell is the glyph's.
    grid.changeMouseActions([](TMouseActions &m) { m.PreciseNodeClick = false; });
    moveTo(grid, cases[1].at);
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msNormal);
}

// inside and outside are x positions passed to IsInNodeGlyph for a node of that type and level.
struct GlyphHitCase {
    TNodeType type;
    int level;
    int inside;
    int outside;
};

TEST_F(NodeClickTest, TheGlyphHitFollowsTheNodeTypeAndLevel)
{
    // A nested node at row 2, inside node 1, gives a level-2 node for the cases with level 2.
    grid.AddNode(2, 2); // level 2 over rows 2..3
    // The level-2 XP cases put the glyph at x 17..27: 16 and 28 fall just outside it, while at
    // level 1 x 5 is inside and 16 outside.
    const std::vector<GlyphHitCase> cases{{cnXP, 1, 5, 16},  {cnFlat, 1, 15, 4}, {cn3D, 1, 1, 18},
                                          {cnLeaf, 1, 3, 2}, {cnXP, 2, 17, 16},  {cnXP, 2, 27, 28}};
    for (const GlyphHitCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " level " << c.level);
        grid.CellNode().setNodeType(c.type);
        // Level-1 cases test node row 1, level-2 cases the nested node at row 2.
        const int row = c.level == 1 ? 1 : 2;
        ASSERT_EQ(grid.GetNodeLevel(row), c.level);
        EXPECT_TRUE(grid.IsInNodeGlyph(row, c.inside));
        EXPECT_FALSE(grid.IsInNodeGlyph(row, c.outside));
    }
    // Right to left the glyph stands at the right edge.
    grid.CellNode().setNodeType(cnXP);
    grid.setRightToLeft(true);
    // Right to left, a point 10 pixels from the grid's right edge hits the glyph, and x 6 at the
    // left no longer does.
    EXPECT_TRUE(grid.IsInNodeGlyph(1, grid.width() - 10));
    EXPECT_FALSE(grid.IsInNodeGlyph(1, 6));
    grid.setRightToLeft(false);
    grid.changeMouseActions([](TMouseActions &m) { m.PreciseNodeClick = false; });
    // Without precise clicks even x 300, far across the row, counts as the node's glyph.
    EXPECT_TRUE(grid.IsInNodeGlyph(1, 300));
}

TEST_F(NodeClickTest, AReleaseOnAnExpandedNodeSelectsItsGroup)
{
    // AutoSelectGroup: a release on an expanded node row selects rows 1..3 from the first
    // non-fixed column to the last, column 2.
    grid.Grouping().AutoSelectGroup = true;
    click(grid, centre(cell(1, 1)));
    EXPECT_EQ(grid.Selection().Top, 1);
    EXPECT_EQ(grid.Selection().Bottom, 3);
    EXPECT_EQ(grid.Selection().Left, grid.FixedCols());
    EXPECT_EQ(grid.Selection().Right, 2);
    // A contracted node selects only its row.
    grid.ContractNode(4);
    click(grid, centre(cell(1, 4)));
    EXPECT_EQ(grid.Selection().Bottom, 4);
    // Disjunct rows: the group's rows are marked.
    grid.ExpandNode(4);
    // With disjunct row selection the group's rows are marked one by one, so child row 5 reads as
    // selected.
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    click(grid, centre(cell(1, 4)));
    EXPECT_TRUE(grid.RowSelect(5));
}

TEST_F(NodeClickTest, ANodeRowsTextStartsAtTheCellsEdgeBeforeItsGlyph)
{
    // A 20-pixel indent and a level-2 node at row 2 separate an indent by level from the grid's
    // fixed step.
    grid.CellNode().setNodeIndent(20);
    grid.AddNode(2, 2); // level 2
    grid.setCells(0, 2, QStringLiteral("W"));
    const QImage image = paint();
    TRect r = cell(0, 2);
    r.Left += 4; // past the grid's own border
    // Glyph pixels are picked as clearly more blue than red; text pixels as nearly black, with a
    // channel sum under 100.
    const QRect glyphBox =
        boxOf(image, r, [](TColor c) { return platform::GetBValue(c) > platform::GetRValue(c) + 30; });
    const QRect text = boxOf(image, r, [](TColor c) {
        return platform::GetRValue(c) + platform::GetGValue(c) + platform::GetBValue(c) < 100;
    });
    ASSERT_FALSE(glyphBox.isEmpty());
    ASSERT_FALSE(text.isEmpty());
    // The glyph must stand past 2 * 12 + 4 = 28 pixels into the cell, while the text starts within
    // the first 12.
    EXPECT_GT(glyphBox.left(), cell(0, 2).Left + 2 * 12 + 4)
        << "the glyph stands where a fixed 12-pixel step would put the text";
    EXPECT_LT(text.left(), cell(0, 2).Left + 12) << "not indented by the node's level";
    EXPECT_LT(text.left(), glyphBox.left());
}

// --- keys --------------------------------------------------------------------------------

struct NodeKeyTest : KeyGrid {};

TEST_F(NodeKeyTest, RightAndLeftOpenAndCloseAMergedNodeRow)
{
    // A node over rows 1..4 whose row 1 is merged. Left and Right then contract and expand it
    // (GetNodeState true means contracted).
    grid->AddNode(1, 4);
    grid->MergeCells(1, 1, 4, 1);
    at(1, 1);
    key(Qt::Key_Left);
    EXPECT_TRUE(grid->GetNodeState(1));
    key(Qt::Key_Right);
    EXPECT_FALSE(grid->GetNodeState(1));
    // An unmerged node row keeps the keys' own meaning.
    grid->AddNode(6, 2);
    at(1, 6);
    key(Qt::Key_Left);
    EXPECT_FALSE(grid->GetNodeState(6));
}

// Rows 1..9 hold x y x y ...; a filter shows the x rows only.
struct FilteredRowKeysTest : KeyGrid {
    void SetUp() override
    {
        KeyGrid::SetUp();
        for (int r = 1; r < 10; ++r) {
            // Odd rows hold x and even rows y; column 2 keeps the real row number. Filtering on x
            // leaves rows 1 3 5 7 9, so there are 6 rows counting the header.
            grid->setCells(1, r, r % 2 ? QStringLiteral("x") : QStringLiteral("y"));
            grid->setCells(2, r, QString::number(r));
        }
        TFilterData x;
        x.Column = 1;
        x.Condition = QStringLiteral("x");
        grid->Filter().push_back(x);
        grid->setFilterActive(true);
        grid->changeNavigation([](TNavigation &n) {
            n.AllowInsertRow = true;
            n.AllowDeleteRow = true;
        });
    }
};

TEST_F(FilteredRowKeysTest, DeleteTakesTheRowOutOfTheUnfilteredGridAndFiltersAgain)
{
    ASSERT_EQ(grid->RowCount(), 6);
    std::vector<int> asked;
    // OnCanDeleteRow gets the real row. Display row 2 is real row 3, so the handler sees 3.
    grid->OnCanDeleteRow = [&](TExStringGrid *, int real, bool &) { asked.push_back(real); };
    at(2, 2); // the row holding 3
    key(Qt::Key_Delete);
    EXPECT_EQ(asked, std::vector<int>{3});
    EXPECT_TRUE(grid->FilterActive());
    EXPECT_EQ(grid->RowCount(), 5);
    QString shown;
    for (int r = 1; r < grid->RowCount(); ++r)
        shown += grid->Cells(2, r);
    // Row 3 is gone from the filtered view, which now shows 1 5 7 9 under the header, 5 rows in
    // all.
    EXPECT_EQ(shown, QStringLiteral("1579"));
    grid->setFilterActive(false);
    // The unfiltered grid had 10 rows; one was deleted, so 9 are left.
    EXPECT_EQ(grid->RowCount(), 9) << "the hidden y rows all came back";
}

TEST_F(FilteredRowKeysTest, ARefusedDeleteLeavesRowsAndFilterAsTheyWere)
{
    // Refusing keeps the filter on, 6 rows, and row 3 still in display row 2.
    grid->OnCanDeleteRow = [](TExStringGrid *, int, bool &canDelete) { canDelete = false; };
    at(2, 2);
    key(Qt::Key_Delete);
    EXPECT_TRUE(grid->FilterActive());
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("3"));
}

TEST_F(FilteredRowKeysTest, InsertPutsTheRowBesideItsRealRow)
{
    // pInsertBefore puts the new row before the current one. Display row 3 is real row 5, so in
    // the unfiltered grid the empty row is row 5 and the row holding 5 moves to 6.
    grid->changeNavigation([](TNavigation &n) { n.InsertPosition = TInsertPosition::pInsertBefore; });
    at(2, 3); // the row holding 5
    key(Qt::Key_Insert);
    EXPECT_TRUE(grid->FilterActive());
    grid->setFilterActive(false);
    ASSERT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Cells(2, 5), QString()) << "before the real row of 5";
    EXPECT_EQ(grid->Cells(2, 6), QStringLiteral("5"));
}

struct LookupTest : KeyGrid {
    void SetUp() override
    {
        KeyGrid::SetUp();
        // No fixed column, so the look-up reads column 0.
        grid->setFixedCols(0);
        // Row 0 is skipped by the loop below; rows 1..5 get Apple banana abacus About Cherry.
        const QStringList texts{QStringLiteral(""),       QStringLiteral("Apple"), QStringLiteral("banana"),
                                QStringLiteral("abacus"), QStringLiteral("About"), QStringLiteral("Cherry")};
        for (int r = 1; r < texts.size(); ++r)
            grid->setCells(0, r, texts[r]);
        grid->changeNavigation([](TNavigation &n) {
            n.AutoGotoWhenSorted = true;
            n.AutoGotoIncremental = true;
        });
        // The look-up starts from row 5, Cherry, so any move is visible.
        at(0, 5);
    }
};

TEST_F(LookupTest, TypedLettersFindTheFirstRowTheyBegin)
{
    // The match ignores case: "a" finds Apple at row 1. "ab" then finds abacus at row 3, which
    // comes before About at row 4.
    type(QStringLiteral("a"));
    EXPECT_EQ(grid->Row(), 1);
    type(QStringLiteral("b"));
    EXPECT_EQ(grid->Row(), 3) << "abacus, before About";
    key(Qt::Key_Backspace);
    EXPECT_EQ(grid->Row(), 1);
    type(QStringLiteral("x"));
    EXPECT_EQ(grid->Row(), 1) << "no row begins AX: the row stays";
    type(QStringLiteral("c"));
    EXPECT_EQ(grid->Row(), 5) << "the text was emptied: C alone";
}

TEST_F(LookupTest, AControlCharacterEndsTheLookUp)
{
    type(QStringLiteral("a"));
    EXPECT_EQ(grid->Row(), 1);
    // Ctrl+B ends the look-up text, and no row begins with that character, so the row stays; the
    // next letter starts a new look-up.
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 1) << "no row begins with it: the row stays";
    type(QStringLiteral("b"));
    EXPECT_EQ(grid->Row(), 2) << "banana: B alone, not AB";
}

TEST_F(LookupTest, WithoutIncrementalEachLetterStandsAlone)
{
    // Without incremental look-up only the last letter counts: "b" goes to banana and "c" to
    // Cherry, not to a row beginning "bc".
    grid->changeNavigation([](TNavigation &n) { n.AutoGotoIncremental = false; });
    type(QStringLiteral("b"));
    EXPECT_EQ(grid->Row(), 2);
    type(QStringLiteral("c"));
    EXPECT_EQ(grid->Row(), 5);
    // With editing on and AutoGotoWhenSorted off, typing no longer moves the row.
    grid->setOptions(grid->Options() | goEditing); // typing then edits
    grid->changeNavigation([](TNavigation &n) { n.AutoGotoWhenSorted = false; });
    at(0, 2);
    type(QStringLiteral("a"));
    EXPECT_EQ(grid->Row(), 2);
}

// --- a column sized by the mouse -----------------------------------------------------------

struct ColumnDragTest : ViewTest {
    std::vector<QString> events;
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setColCount(4);
        grid.setRowCount(4);
        grid.setOptions(grid.Options() | goColSizing);
        // All four columns 60 wide, so a drag of 30 takes column 1 to 90.
        for (int c = 0; c < 4; ++c)
            grid.setColWidths(c, 60);
        grid.OnEndColumnSize = [this](TExStringGrid *, int col) {
            events.push_back(QStringLiteral("end %1").arg(col));
        };
    }
    void drag(int col, int dx)
    {
        // One pixel inside the right border of the header cell of column 1, in the sizing zone.
        const QPoint from(cell(col, 0).Right - 1, 5);
        const QPoint to = from + QPoint(dx, 0);
        sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, from);
        // A move with the left button held between the press and the release, so the grid sees a
        // drag and not a click.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), grid.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &move);
        sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, to);
    }
};

TEST_F(ColumnDragTest, OnEndColumnSizeFiresAndOnUpdateColumnSizeWins)
{
    // The handler sees the dragged width, 60 + 30 = 90, and sets 75. That call comes after
    // OnEndColumnSize, and its width is the one kept.
    grid.OnUpdateColumnSize = [this](TExStringGrid *, int col, int &w) {
        events.push_back(QStringLiteral("update %1 %2").arg(col).arg(w));
        w = 75;
    };
    drag(1, 30);
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("end 1"), QStringLiteral("update 1 90")}));
    EXPECT_EQ(grid.ColWidths(1), 75);
    EXPECT_EQ(grid.ColWidths(2), 60);
    EXPECT_EQ(grid.SortSettings().Column, -1);
}

TEST_F(ColumnDragTest, AllColumnSizeScalesTheOtherNormalColumns)
{
    grid.changeMouseActions([](TMouseActions &m) { m.AllColumnSize = true; });
    drag(1, 30); // 60 -> 90: one and a half
    EXPECT_EQ(grid.ColWidths(1), 90);
    EXPECT_EQ(grid.ColWidths(2), 90);
    EXPECT_EQ(grid.ColWidths(3), 90);
    EXPECT_EQ(grid.ColWidths(0), 60) << "the fixed column keeps its width";
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("end 1")});
    // A programmatic width change afterwards is no mouse sizing.
    grid.setColWidths(2, 40);
    EXPECT_EQ(grid.ColWidths(3), 90);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ColumnDragTest, AStretchedGridKeepsItsStretchColumnAfterAMouseSize)
{
    // Stretch with StretchRightColumn makes the last column fill the client width.
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
    grid.StretchRightColumn();
    const int client = grid.ClientWidth();
    drag(1, 20);
    EXPECT_EQ(grid.ColWidths(1), 80);
    // Columns 0, 1 and 2 take 60 + 80 + 60; the stretch column takes what is left of the client
    // width, less one pixel.
    EXPECT_EQ(grid.ColWidths(3), client - 60 - 80 - 60 - 1);
}

// The widths the mouse sizing writes after the drag (the other columns
// scaled, the width OnUpdateColumnSize gives back) keep the stretch column
// filling the client width too.
TEST_F(ColumnDragTest, AStretchedGridFillsItsWidthAfterTheWidthsAMouseSizeWrites)
{
    struct Case {
        bool allColumns;
        bool handler;
        int sized; // column 1 after a drag of 30 from 60
        int other; // column 2
    };
    // Scaling alone gives 90 and 90; the handler alone gives 70 and leaves column 2 at 60; with
    // both, column 2 scales to 90 by the drag's ratio and the handler's 70 wins for column 1.
    for (const Case c : {Case{true, false, 90, 90}, Case{false, true, 70, 60}, Case{true, true, 70, 90}}) {
        SCOPED_TRACE(testing::Message() << c.allColumns << c.handler);
        for (int col = 0; col < 4; ++col)
            grid.setColWidths(col, 60);
        grid.changeMouseActions([&](TMouseActions &m) { m.AllColumnSize = c.allColumns; });
        // Clears the previous case's handler before setting this case's.
        grid.OnUpdateColumnSize = nullptr;
        if (c.handler)
            grid.OnUpdateColumnSize = [](TExStringGrid *, int, int &w) { w = 70; };
        grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
        grid.StretchRightColumn();
        drag(1, 30);
        EXPECT_EQ(grid.ColWidths(1), c.sized);
        EXPECT_EQ(grid.ColWidths(2), c.other);
        EXPECT_EQ(grid.ColWidths(3), grid.ClientWidth() - 60 - c.sized - c.other - 1);
        // Stretch goes off again, so the next case starts from four plain widths of 60.
        grid.changeColumnSize([](TColumnSize &size) { size.Stretch = false; });
    }
}

} // namespace

TEST_F(NodeClickTest, HeadersPushedAsButtonsClickOnReleaseButNotOnANodeGlyph)
{
    // Fixed cells act as buttons: a release on the header of column 1 and one on the fixed column
    // of row 4, away from its glyph, each report "col,row".
    grid.setFixedAsButtons(true);
    grid.setOptions(grid.Options() | goFixedVertLine | goFixedHorzLine);
    std::vector<QString> clicked;
    grid.OnButtonClick = [&](TExStringGrid *, int col, int row) {
        clicked.push_back(QStringLiteral("%1,%2").arg(col).arg(row));
    };
    click(grid, centre(cell(1, 0)));
    const platform::TRect beside = cell(0, 4);
    click(grid, {beside.Right - 3, centre(beside).y()});
    EXPECT_EQ(clicked, (std::vector<QString>{QStringLiteral("1,0"), QStringLiteral("0,4")}));
    // The glyph toggles its node; the header under it is no button.
    clicked.clear();
    // A press on the glyph of node row 4 toggles the node, and the fixed cell under it reports no
    // button click.
    click(grid, glyph(4));
    EXPECT_TRUE(grid.GetNodeState(4));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(NodeClickTest, AutoSizedCellsMakeRoomForTheNodeIndents)
{
    const QString text = QStringLiteral("a rather long first column text");
    // Row 2 is a child of node 1 and has a node indent; row 6 lies under no node (node 4 covers
    // rows 4..5) and has none.
    grid.setCells(0, 2, text); // held by the node of row 1
    grid.setCells(0, 6, text); // under no node
    ASSERT_GT(grid.RowNodeIndent(2), 0);
    ASSERT_EQ(grid.RowNodeIndent(6), 0);
    grid.AutoSizeCells(true, 0, 0);
    // Text width plus the grid's X offset is the width with no indent. Column 0 must be wider by
    // row 2's indent.
    const int plain = grid.GetCellTextSize(0, 6).cx + grid.Appearance().XYOffset.X;
    EXPECT_EQ(grid.ColWidths(0), plain + grid.RowNodeIndent(2));
}
