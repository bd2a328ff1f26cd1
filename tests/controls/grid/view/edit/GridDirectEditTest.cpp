// A press that edits at once asks the owner before the current cell moves,
// and an open editor stays on its cell while the grid scrolls.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

using namespace controls;
using viewtest::KeyGrid;

namespace {

struct GridDirectEdit : KeyGrid {
    // The owner's change events, logged in the order they arrive.
    std::vector<QString> events;
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setOptions(grid->Options() | goEditing);
        grid->changeMouseActions([](TMouseActions &m) { m.DirectEdit = true; });
        // Each cell in column 2 gets "r" plus its row number, so the editor's text shows which row
        // it opened on.
        for (int r = 1; r < grid->RowCount(); ++r)
            grid->setCells(2, r, QStringLiteral("r%1").arg(r));
        // The handlers are set only after this move, so the starting move is not logged.
        at(1, 1);
        grid->OnRowChanging = [this](TExStringGrid *, int OldRow, int NewRow, bool &) {
            events.push_back(QStringLiteral("row %1>%2").arg(OldRow).arg(NewRow));
        };
        grid->OnColChanging = [this](TExStringGrid *, int OldCol, int NewCol, bool &) {
            events.push_back(QStringLiteral("col %1>%2").arg(OldCol).arg(NewCol));
        };
        grid->OnCellChanging = [this](TExStringGrid *, int, int, int NewRow, int NewCol, bool &) {
            events.push_back(QStringLiteral("cell %1,%2").arg(NewCol).arg(NewRow));
        };
    }
    QPoint mid(int col, int row) const { return viewtest::centre(grid->CellRect(col, row)); }
};

TEST_F(GridDirectEdit, APressAsksOnceAndOpensTheEditorOnThePressedCell)
{
    // One press logs the row change, then the column change, then the cell change, each once.
    viewtest::click(*grid, mid(2, 4));
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("row 1>4"), QStringLiteral("col 1>2"), QStringLiteral("cell 2,4")}));
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 2);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("r4"));
}

TEST_F(GridDirectEdit, ARefusedMoveOpensNoEditor)
{
    // Replaces the fixture's row handler: every row is allowed except 6.
    grid->OnRowChanging = [this](TExStringGrid *, int, int NewRow, bool &Allow) {
        events.push_back(QStringLiteral("asked"));
        Allow = NewRow != 6;
    };
    viewtest::click(*grid, mid(2, 6));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_FALSE(editorOpen());
    // The refused move must have asked the owner once, not twice.
    EXPECT_EQ(std::count(events.begin(), events.end(), QStringLiteral("asked")), 1) << "asked once, not twice";
    viewtest::click(*grid, mid(2, 3));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(editorOpen());
}

TEST_F(GridDirectEdit, WithTheSelectionHiddenThePressStillMovesThroughTheEvents)
{
    // The move events must still fire with the selection hidden.
    grid->HideSelection();
    viewtest::click(*grid, mid(2, 5));
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_FALSE(events.empty());
    EXPECT_TRUE(editorOpen());
}

TEST_F(GridDirectEdit, AnOpenEditorOfLinesFollowsItsCellWhenTheGridScrolls)
{
    // With DirectEdit off, F2 opens the editor instead of a click.
    grid->changeMouseActions([](TMouseActions &m) { m.DirectEdit = false; });
    grid->setMultilinecells(true);
    // Sixty rows give room to scroll row 3 out of view.
    grid->setRowCount(60);
    grid->setCells(2, 3, QStringLiteral("one\r\ntwo"));
    at(2, 3);
    key(Qt::Key_F2);
    ASSERT_NE(qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()), nullptr) << "lines";
    // The editor showing the lines, in the grid.
    QWidget *memo = QApplication::focusWidget();
    // Taken before scrolling, so the move up can be measured.
    const int before = memo->geometry().top();
    grid->setTopRow(2);
    EXPECT_EQ(memo->geometry().top(), grid->CellRect(2, 3).Top);
    EXPECT_LT(memo->geometry().top(), before);
    // With the top row at 20, row 3 is above the view; the editor keeps its cell's position,
    // outside the grid.
    grid->setTopRow(20);
    EXPECT_FALSE(QRect(0, 0, grid->width(), grid->height()).intersects(memo->geometry())) << "out of view";
    EXPECT_TRUE(memo->isVisible()) << "but still open";
    grid->setTopRow(1);
    EXPECT_EQ(memo->geometry().top(), grid->CellRect(2, 3).Top);
    // The "!" typed after the scrolling is thrown away by Escape, leaving the two-line text as
    // stored.
    type(QStringLiteral("!"));
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->Cells(2, 3), QStringLiteral("one\r\ntwo"));

    // One line does too.
    grid->setMultilinecells(false);
    grid->setCells(2, 4, QStringLiteral("single"));
    at(2, 4);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    // The one-line editor must follow its cell's new top as well.
    grid->setTopRow(3);
    EXPECT_EQ(editor()->geometry().top(), grid->CellRect(2, 4).Top);
}

} // namespace
