// Presses that report rather than select: cell-selector mode, fixed cells
// pressed in as buttons, check boxes that mark their row and tell the
// owner, a header check box that sets its column; and the cursor the
// pointer shows over the headers. All through real mouse events.
#include "../MouseEvents.h"
#include "../ViewFixture.h"

#include "controls/grid/model/DragDropSettings.h"

#include "platform/Color.h"
#include "platform/ui/GridCursors.h"

#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

using namespace controls;
using namespace viewtest;

namespace {

struct GridPressesTest : ViewTest {
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setColCount(4);
        grid.setRowCount(6);
        // The cell grid's own calls open and close the one-line editor.
        grid.setWordWrap(false);
    }
    QPoint mid(int col, int row) const { return centre(grid.CellRect(col, row)); }
    QPoint checkPoint(int col, int row) const
    {
        const TRect r = grid.CellRect(col, row);
        return {r.Left + 4, r.Top + 4};
    }
};

TEST_F(GridPressesTest, CellSelectorModeOnlyReportsThePressedCell)
{
    std::vector<std::pair<int, int>> reported;
    struct SelectorGrid : TExStringGrid {
        std::vector<std::pair<int, int>> *out = nullptr;
        void CellSelectorClick(int ACol, int ARow) override { out->push_back({ACol, ARow}); }
    } selector;
    selector.out = &reported;
    selector.resize(300, 200);
    selector.setCellSelectorMode(true);
    int clicks = 0;
    selector.OnClickCell = [&](TExStringGrid *, int, int) { ++clicks; };
    click(selector, centre(selector.CellRect(3, 2)));
    click(selector, centre(selector.CellRect(2, 0)));
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{3, 2}, {2, 0}}));
    EXPECT_EQ(selector.Row(), 1) << "nothing selected";
    EXPECT_EQ(selector.Col(), 1);
    EXPECT_EQ(clicks, 0);

    moveTo(selector, centre(selector.CellRect(2, 2)));
    EXPECT_EQ(platform::gridCursorId(selector.cursor()), platform::crGridCellSelector);
}

TEST_F(GridPressesTest, FixedCellsAsButtonsSinkWhilePressedAndRiseOnRelease)
{
    grid.setFixedAsButtons(true);
    const TRect r = grid.CellRect(2, 0);
    const QImage up = paint();
    sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, mid(2, 0));
    const QImage down = paint();
    // Sunken: the dark shadow on the left and top, the light on the right and bottom.
    EXPECT_EQ(at(down, r.Left, r.Top + 5), platform::ColorToRGB(platform::cl3DDkShadow));
    EXPECT_EQ(at(down, r.Right - 1, r.Top + 5), platform::ColorToRGB(platform::cl3DLight));
    sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, mid(2, 0));
    EXPECT_TRUE(differenceBox(up, paint(), platform::Rect(0, 0, grid.width(), grid.height())).isEmpty());

    // Without the fixed lines (or in a flat grid) there is no edge to press in.
    grid.setOptions(grid.Options() & ~TGridOptions(goFixedHorzLine));
    const QImage plain = paint();
    sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, mid(2, 0));
    EXPECT_TRUE(differenceBox(plain, paint(), platform::Rect(0, 0, grid.width(), grid.height())).isEmpty());
    sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, mid(2, 0));

    grid.setOptions(grid.Options() | goFixedHorzLine);
    grid.setFlat(true);
    const QImage flat = paint();
    sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, mid(0, 3));
    EXPECT_TRUE(differenceBox(flat, paint(), platform::Rect(0, 0, grid.width(), grid.height())).isEmpty());
    sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, mid(0, 3));
}

TEST_F(GridPressesTest, ACheckBoxPressTellsTheOwnerTheNewStateAndMarksItsRow)
{
    grid.setOptions(grid.Options() | goEditing);
    grid.ShowModified().Enabled = true;
    grid.AddCheckBox(2, 3, false, false);
    std::vector<std::tuple<int, int, bool>> told;
    grid.OnCheckBoxClick = [&](TExStringGrid *, int ACol, int ARow, bool State) {
        told.push_back({ACol, ARow, State});
    };
    click(grid, checkPoint(2, 3));
    click(grid, checkPoint(2, 3));
    EXPECT_EQ(told, (std::vector<std::tuple<int, int, bool>>{{2, 3, true}, {2, 3, false}}));
    EXPECT_TRUE(grid.RowModified(3));
    EXPECT_FALSE(grid.RowModified(2));

    // Space on the current check box cell tells the same.
    grid.setFocus();
    grid.FocusCell(2, 3);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&grid, &space);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told.back(), (std::tuple<int, int, bool>{2, 3, true}));
}

// A press on a radio group's first option picks it only in a grid that
// edits, or with RadioAlwaysActive.
TEST_F(GridPressesTest, ARadioGroupAnswersAPressOnlyWhereItMayChange)
{
    QStringList options{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    grid.AddRadio(2, 3, 0, 2, &options);
    std::vector<int> told;
    grid.OnRadioClick = [&](TExStringGrid *, int, int, int AIdx) { told.push_back(AIdx); };
    struct Case {
        bool editing;
        bool alwaysActive;
        int idx;
    };
    for (const Case c : {Case{false, false, 2}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << "editing " << c.editing << ", always active " << c.alwaysActive);
        grid.setOptions(c.editing ? grid.Options() | goEditing : grid.Options() & ~TGridOptions(goEditing));
        TGridControlLook look = grid.ControlLook();
        look.RadioAlwaysActive = c.alwaysActive;
        grid.setControlLook(look);
        grid.SetRadioIdx(2, 3, 2);
        told.clear();
        click(grid, checkPoint(2, 3));
        int idx = -1;
        grid.GetRadioIdx(2, 3, idx);
        EXPECT_EQ(idx, c.idx);
        EXPECT_EQ(told.size(), c.idx == 0 ? 1u : 0u);
    }
}

// Options side by side are as wide as their captions in the font the owner
// gives the cell.
TEST_F(GridPressesTest, RadioOptionsMeasureInTheFontTheOwnerGivesTheCell)
{
    QStringList options{QStringLiteral("a"), QStringLiteral("b")};
    grid.AddRadio(2, 3, 1, 1, &options);
    const TGridControlLook look = grid.ControlLook();
    const int spacing = look.ControlStyle >= csWinXP ? 16 : look.RadioSize;
    const int plain = QFontMetrics(grid.Font().qfont()).horizontalAdvance(QStringLiteral("a"));
    platform::TFont large;
    large.Assign(grid.Font());
    large.setSize(30);
    ASSERT_GT(QFontMetrics(large.qfont()).horizontalAdvance(QStringLiteral("a")), plain + 4);
    grid.OnGetCellColor = [](TExStringGrid *, int, int, TGridDrawState, platform::TBrush &, platform::TFont &AFont) {
        AFont.setSize(30);
    };
    grid.RadioGroupClick(2, 3, plain + spacing + 2, 4);
    int idx = -1;
    grid.GetRadioIdx(2, 3, idx);
    EXPECT_EQ(idx, 0) << "still inside the first caption";
}

TEST_F(GridPressesTest, AHeaderCheckBoxWithCheckAllCheckSetsTheWholeColumn)
{
    grid.setOptions(grid.Options() | goEditing);
    grid.changeMouseActions([](TMouseActions &m) { m.CheckAllCheck = true; });
    grid.AddCheckBox(2, 0, false, false);
    for (int row = 1; row < grid.RowCount(); ++row)
        grid.AddCheckBox(2, row, row == 2, false);
    click(grid, checkPoint(2, 0));
    for (int row = 1; row < grid.RowCount(); ++row) {
        bool state = false;
        ASSERT_TRUE(grid.GetCheckBoxState(2, row, state));
        EXPECT_TRUE(state) << row;
    }
    click(grid, checkPoint(2, 0));
    bool state = true;
    grid.GetCheckBoxState(2, 4, state);
    EXPECT_FALSE(state);

    grid.changeMouseActions([](TMouseActions &m) { m.CheckAllCheck = false; });
    click(grid, checkPoint(2, 0));
    grid.GetCheckBoxState(2, 4, state);
    EXPECT_FALSE(state) << "without CheckAllCheck the header box stands alone";
}

// A radio button cell answers a press as a check box cell does:
// OnCheckBoxClick with the cell's check-box state (a radio button has none:
// false), and in a fixed row with CheckAllCheck the column takes it.
TEST_F(GridPressesTest, ARadioButtonPressTellsTheCheckBoxClickAndChecksAll)
{
    grid.setOptions(grid.Options() | goEditing);
    grid.changeMouseActions([](TMouseActions &m) { m.CheckAllCheck = true; });
    grid.AddRadioButton(1, 3, false);
    grid.AddRadioButton(2, 0, false);
    for (int row = 1; row < grid.RowCount(); ++row)
        grid.AddCheckBox(2, row, true, false);
    std::vector<std::tuple<int, int, bool>> told;
    grid.OnCheckBoxClick = [&](TExStringGrid *, int ACol, int ARow, bool State) {
        told.push_back({ACol, ARow, State});
    };
    int radioClicks = 0;
    grid.OnRadioButtonClick = [&](TExStringGrid *, int, int) { ++radioClicks; };

    click(grid, checkPoint(1, 3));
    EXPECT_TRUE(grid.IsRadioButtonChecked(1, 3));
    click(grid, checkPoint(2, 0));
    EXPECT_EQ(radioClicks, 2);
    EXPECT_EQ(told, (std::vector<std::tuple<int, int, bool>>{{1, 3, false}, {2, 0, false}}));
    for (int row = 1; row < grid.RowCount(); ++row) {
        bool state = true;
        ASSERT_TRUE(grid.GetCheckBoxState(2, row, state));
        EXPECT_FALSE(state) << row;
    }
}

// The header presses that select end in the grid's exit processing, which
// a descendant may extend: OnExit fires and the editor closes.
TEST_F(GridPressesTest, HeaderSelectionRunsTheExitProcessing)
{
    struct ExitGrid : TExStringGrid {
        int exits = 0;
        void GridExit() override
        {
            ++exits;
            TExStringGrid::GridExit();
        }
    } g;
    g.resize(300, 200);
    g.setColCount(4);
    g.setRowCount(6);
    g.setOptions(g.Options() | goRangeSelect | goEditing);
    g.setWordWrap(false);
    g.changeMouseActions([](TMouseActions &m) {
        m.ColSelect = true;
        m.RowSelect = true;
        m.AllSelect = true;
    });
    int onExit = 0;
    g.OnExit = [&](QObject *) { ++onExit; };
    // The grid is its window's focus: its editor may open.
    g.setFocus();
    struct Case {
        int col;
        int row;
        TGridRect selected;
    };
    const Case cases[] = {{0, 0, {1, 1, 3, 5}}, {0, 3, {1, 3, 3, 3}}, {2, 0, {2, 1, 2, 5}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        g.FocusCell(1, 1);
        g.ShowEditor();
        ASSERT_TRUE(g.EditorMode());
        const int before = g.exits;
        const QPoint p = centre(g.CellRect(c.col, c.row));
        moveTo(g, p);
        click(g, p);
        EXPECT_EQ(g.exits, before + 1);
        EXPECT_EQ(g.Selection(), c.selected);
        EXPECT_FALSE(g.EditorMode());
    }
    EXPECT_EQ(onExit, 3);
}

TEST_F(GridPressesTest, TheHeaderCursorShowsWhatAPressWouldSelect)
{
    grid.setOptions(grid.Options() | goRangeSelect | goColSizing);
    grid.changeMouseActions([](TMouseActions &m) {
        m.ColSelect = true;
        m.RowSelect = true;
        m.AllSelect = true;
    });
    struct Case {
        QPoint point;
        int cursor; // 0: the plain arrow
    };
    const TRect header = grid.CellRect(2, 0);
    const Case cases[] = {
        {mid(2, 0), platform::crGridColSelect},        {mid(0, 3), platform::crGridRowSelect},
        {mid(0, 0), platform::crGridSelectAll},        {mid(2, 3), 0},
        {QPoint(header.Right - 1, header.Top + 5), 0}, // the column's sizing border
    };
    for (const Case &c : cases) {
        moveTo(grid, c.point);
        EXPECT_EQ(platform::gridCursorId(grid.cursor()), c.cursor) << c.point.x() << "," << c.point.y();
    }
    moveTo(grid, QPoint(header.Right - 1, header.Top + 5));
    EXPECT_EQ(grid.cursor().shape(), Qt::SplitHCursor);

    int asked = 0;
    grid.OnGetCellCursor = [&](TExStringGrid *, int ACol, int ARow, int, int, QCursor &c) {
        ++asked;
        if (ACol == 3 && ARow == 4)
            c = QCursor(Qt::IBeamCursor);
    };
    moveTo(grid, mid(3, 4));
    EXPECT_EQ(grid.cursor().shape(), Qt::IBeamCursor);
    moveTo(grid, mid(2, 0));
    EXPECT_EQ(platform::gridCursorId(grid.cursor()), platform::crGridColSelect) << "the header's cursor wins";
    EXPECT_EQ(asked, 1);
}

// The cursor a program gives the grid is what a cell shows and what the
// cell cursor handler starts from, also over a sizing border, where the
// handler's answer is shown; a header shows what a press selects.
TEST_F(GridPressesTest, TheGridsOwnCursorStaysOverCellsTheHandlerLeaves)
{
    grid.setOptions(grid.Options() | goRangeSelect | goColSizing);
    grid.changeMouseActions([](TMouseActions &m) { m.ColSelect = true; });
    grid.setCursor(Qt::CrossCursor);
    QList<Qt::CursorShape> startedWith;
    grid.OnGetCellCursor = [&](TExStringGrid *, int ACol, int ARow, int, int, QCursor &c) {
        startedWith.append(c.shape());
        if (ACol == 3 && ARow == 4)
            c = QCursor(Qt::IBeamCursor);
    };
    const TRect header = grid.CellRect(2, 0);
    struct Case {
        QPoint point;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {mid(2, 3), Qt::CrossCursor},  {mid(3, 4), Qt::IBeamCursor},
        {mid(2, 3), Qt::CrossCursor},  {QPoint(header.Right - 1, header.Top + 5), Qt::CrossCursor},
        {mid(2, 0), Qt::BitmapCursor}, // the column-select arrow
        {mid(1, 2), Qt::CrossCursor},
    };
    for (const Case &c : cases) {
        moveTo(grid, c.point);
        EXPECT_EQ(grid.cursor().shape(), c.shape) << c.point.x() << "," << c.point.y();
    }
    ASSERT_FALSE(startedWith.isEmpty());
    EXPECT_EQ(startedWith.count(Qt::CrossCursor), startedWith.size()) << "each ask starts from the grid's cursor";
}

TEST(GridCursors, EveryIdIsAPictureOfItsOwnWithItsHotSpotInside)
{
    std::vector<qint64> keys;
    for (int id : {8000, 8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8010, 8011, 8012, 8014}) {
        const QCursor c = platform::gridCursor(id);
        ASSERT_EQ(c.shape(), Qt::BitmapCursor) << id;
        EXPECT_EQ(platform::gridCursorId(c), id);
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(c.hotSpot())) << id;
        const QImage image = c.pixmap().toImage();
        EXPECT_GT(qAlpha(image.pixel(c.hotSpot())) + qAlpha(image.pixel(15, 15)), 0)
            << id << ": drawn near its hot spot";
        keys.push_back(c.pixmap().cacheKey());
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end()) << "no two alike";
    EXPECT_EQ(platform::gridCursor(8013).shape(), Qt::ArrowCursor) << "there is no 8013";
    EXPECT_EQ(platform::gridCursorId(QCursor(Qt::ArrowCursor)), 0);
}

// Every press that tells OnMouseDown passes one key of those held: Alt
// before Shift before Ctrl; only a check box's press passes them all.
TEST_F(GridPressesTest, OnMouseDownHearsOneKeyOnEveryPressPath)
{
    struct Case {
        const char *path;
        std::function<QPoint(TExStringGrid &)> setUp;
    };
    const std::vector<Case> cases = {
        {"a plain cell", [](TExStringGrid &g) { return centre(g.CellRect(2, 3)); }},
        {"a node glyph",
         [](TExStringGrid &g) {
             g.AddNode(2, 2);
             const TRect r = g.CellRect(0, 2);
             return QPoint(r.Left + 6, centre(r).y());
         }},
        {"the node column",
         [](TExStringGrid &g) {
             g.AddNode(2, 2);
             return centre(g.CellRect(0, 4));
         }},
        {"a selected cell of a drag source",
         [](TExStringGrid &g) {
             g.DragDropSettings().OleDropSource = true;
             g.FocusCell(2, 3);
             return centre(g.CellRect(2, 3));
         }},
    };
    for (const Case &c : cases) {
        TExStringGrid g;
        g.setScrollBars(ssNone);
        g.resize(400, 250);
        g.setColCount(4);
        g.setRowCount(6);
        const QPoint p = c.setUp(g);
        std::vector<platform::TShiftState> heard;
        g.OnMouseDown = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState s, int, int) {
            heard.push_back(s);
        };
        click(g, p, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(heard.size(), 1U) << c.path;
        EXPECT_EQ(heard[0], platform::TShiftState(platform::ssShift)) << c.path;
    }
}

// A descendant's control-level press and release hear every press that
// goes on to the cell grid: the left press, the right press, the left
// click a right press makes with SelectOnRightClick, the press a double
// click makes to edit with RangeSelectAndEdit, and presses on the headers;
// whether or not the owner listens to OnMouseDown and OnMouseUp.
struct HearingGrid : TExStringGrid {
    std::vector<std::string> heard;
    static std::string named(platform::TMouseButton b)
    {
        return b == platform::mbLeft ? "L" : b == platform::mbRight ? "R" : "M";
    }
    void GridMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override
    {
        heard.push_back("down " + named(Button));
        TExStringGrid::GridMouseDown(Button, Shift, X, Y);
    }
    void GridMouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override
    {
        heard.push_back("up " + named(Button));
        TExStringGrid::GridMouseUp(Button, Shift, X, Y);
    }
};

TEST(GridControlLevelMouse, EveryPathReachesTheOverriddenPressAndRelease)
{
    struct Case {
        const char *path;
        std::function<void(HearingGrid &)> setUp;
        std::function<void(HearingGrid &)> act;
        std::vector<std::string> heard;
    };
    const auto at = [](HearingGrid &g, int col, int row) { return centre(g.CellRect(col, row)); };
    const std::vector<Case> cases = {
        {"left click", [](HearingGrid &) {}, [&](HearingGrid &g) { click(g, at(g, 2, 3)); }, {"down L", "up L"}},
        {"right click",
         [](HearingGrid &) {},
         [&](HearingGrid &g) { click(g, at(g, 2, 3), Qt::RightButton); },
         {"down R", "up R"}},
        {"right click selecting",
         [](HearingGrid &g) { g.changeMouseActions([](TMouseActions &m) { m.SelectOnRightClick = true; }); },
         [&](HearingGrid &g) { click(g, at(g, 2, 3), Qt::RightButton); },
         {"down R", "down L", "up L", "up R"}},
        {"right click selecting, OnRightClickCell set",
         [](HearingGrid &g) {
             g.changeMouseActions([](TMouseActions &m) { m.SelectOnRightClick = true; });
             g.OnRightClickCell = [](TExStringGrid *, int, int) {};
         },
         [&](HearingGrid &g) { click(g, at(g, 2, 3), Qt::RightButton); },
         {"down R", "up R"}},
        {"double click editing",
         [](HearingGrid &g) { g.changeMouseActions([](TMouseActions &m) { m.RangeSelectAndEdit = true; }); },
         [&](HearingGrid &g) { doubleClick(g, at(g, 2, 3)); },
         {"down L", "up L", "down L", "up L"}},
        {"left click on a header",
         [](HearingGrid &) {},
         [&](HearingGrid &g) { click(g, at(g, 2, 0)); },
         {"down L", "up L"}},
        {"right click on a header",
         [](HearingGrid &) {},
         [&](HearingGrid &g) { click(g, at(g, 2, 0), Qt::RightButton); },
         {"down R", "up R"}},
        {"left click on a row header",
         [](HearingGrid &) {},
         [&](HearingGrid &g) { click(g, at(g, 0, 3)); },
         {"down L", "up L"}},
    };
    for (const bool owner : {false, true}) {
        for (const Case &c : cases) {
            HearingGrid g;
            g.setScrollBars(ssNone);
            g.resize(400, 250);
            g.setColCount(4);
            g.setRowCount(6);
            c.setUp(g);
            if (owner) {
                g.OnMouseDown = [](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int, int) {};
                g.OnMouseUp = [](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int, int) {};
            }
            c.act(g);
            EXPECT_EQ(g.heard, c.heard) << c.path << (owner ? ", the owner listening" : "");
        }
    }
}

} // namespace

// A press on the second column of a merged area makes its base cell
// current in either reading direction: the columns keep their order.
TEST_F(GridPressesTest, APressOnAMergedAreaSelectsItsBaseCellInBothDirections)
{
    grid.setColWidths(1, 40);
    grid.setColWidths(2, 50);
    grid.MergeCells(1, 2, 2, 1);
    const TRect area = grid.CellRect(1, 2);
    const QPoint overColumnTwo(area.Left + 40 + 10, area.Top + 5);
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        grid.setRightToLeft(rtl);
        grid.FocusCell(3, 4);
        click(grid, overColumnTwo);
        EXPECT_EQ(grid.Col(), 1);
        EXPECT_EQ(grid.Row(), 2);
    }
    grid.setRightToLeft(false);
}

// While the grid is being designed, a press on a radio group or a node
// column is a plain press: the objects in cells answer it only at run time.
TEST_F(GridPressesTest, ObjectsInCellsIgnoreAPressWhileTheGridIsDesigned)
{
    QStringList options{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    grid.AddRadio(2, 3, 0, 2, &options);
    TGridControlLook look = grid.ControlLook();
    look.RadioAlwaysActive = true;
    grid.setControlLook(look);
    grid.setDesigning(true);
    grid.SetRadioIdx(2, 3, 2);
    click(grid, checkPoint(2, 3));
    int idx = -1;
    grid.GetRadioIdx(2, 3, idx);
    EXPECT_EQ(idx, 2);
    grid.setDesigning(false);
    click(grid, checkPoint(2, 3));
    grid.GetRadioIdx(2, 3, idx);
    EXPECT_EQ(idx, 0);
}
