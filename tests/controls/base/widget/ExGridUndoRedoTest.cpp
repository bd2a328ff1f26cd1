// The undo component played back into a base grid: single changes and
// sequences, the current cell, the events, and changes whose cell is gone.
#include "controls/base/widget/ExGridUndoRedo.h"
#include "BaseGridProbe.h"

#include <gtest/gtest.h>

using namespace controls;
using gridtest::ProbeBaseGrid;

namespace {

// One playback as OnUndo or OnRedo reports it: the cell, the text the cell held before the step,
// and the text the step writes. The defaulted == lets whole vectors of these be compared in one
// EXPECT_EQ.
struct Played {
    int col;
    int row;
    QString before;
    QString written;
    friend bool operator==(const Played &, const Played &) = default;
};

// Gives gtest a readable form of a Played when two vectors differ.
std::ostream &operator<<(std::ostream &out, const Played &p)
{
    return out << "(" << p.col << ", " << p.row << ", " << p.before.toStdString() << " -> " << p.written.toStdString()
               << ")";
}

// The grid is linked to the component in SetUp, and each callback is appended in order to undone
// or redone, so the tests can check both the values and the order of playback.
struct ExGridUndoRedoTest : testing::Test {
    ProbeBaseGrid grid;
    TExGridUndoRedo undo;
    std::vector<Played> undone;
    std::vector<Played> redone;

    void SetUp() override
    {
        grid.setUndoRedo(&undo);
        // The callback also checks that the sender and the grid are the fixture's own, so playback
        // from another component or into another grid fails here.
        undo.OnUndo = [this](TExGridUndoRedo *sender, TBaseGrid *g, int col, int row, const QString &orig,
                             const QString &value) {
            EXPECT_EQ(sender, &undo);
            EXPECT_EQ(g, &grid);
            undone.push_back({col, row, orig, value});
        };
        undo.OnRedo = [this](TExGridUndoRedo *, TBaseGrid *, int col, int row, const QString &orig,
                             const QString &value) {
            redone.push_back({col, row, orig, value});
        };
    }
    // What an editor does: writes the cell and records the change.
    void edit(int col, int row, const QString &value)
    {
        // The old text is read before the write, so RegisterChange gets the pair (old, new).
        // Reading it after setCells would record the new text twice.
        const QString old = grid.Cells(col, row);
        grid.setCells(col, row, value);
        undo.RegisterChange(col, row, old, value);
    }
    TGridCoord current() const { return {grid.Col(), grid.Row()}; }
};

// Three changes to (1,1): "" to A, A to B, B to C. Two undos go back to A at level 1. Each step
// reports the cell's current text and the text it restores.
TEST_F(ExGridUndoRedoTest, UndoAndRedoPlayChangesBackAndMakeTheCellCurrent)
{
    edit(1, 1, QStringLiteral("A"));
    edit(1, 1, QStringLiteral("B"));
    edit(1, 1, QStringLiteral("C"));
    // The focus is moved away so that the check on current() shows playback making the changed
    // cell current again.
    grid.FocusCell(3, 3);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(grid.Cells(1, 1), "A");
    EXPECT_EQ(undo.Level(), 1);
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_EQ(current(), (TGridCoord{1, 1}));
    EXPECT_EQ(undone, (std::vector<Played>{{1, 1, "C", "B"}, {1, 1, "B", "A"}}))
        << "the text before the step and the text it writes";
    grid.FocusCell(3, 3);
    undo.Redo();
    EXPECT_EQ(grid.Cells(1, 1), "B");
    EXPECT_EQ(current(), (TGridCoord{1, 1}));
    EXPECT_EQ(redone, (std::vector<Played>{{1, 1, "A", "B"}}));

    // After the redo, the level is 2. Two undos take it to level 0 with an empty cell. A third
    // Undo has nothing to undo and changes neither the text nor the level.
    undo.Undo();
    undo.Undo();
    EXPECT_FALSE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(undo.Level(), 0);
}

TEST_F(ExGridUndoRedoTest, SequencesPlayBackWhole)
{
    undo.StartSequence();
    edit(1, 1, QStringLiteral("x"));
    edit(2, 1, QStringLiteral("y"));
    undo.StopSequence();
    // Two changes give four items, so the sequence's start and stop take one item each. One Undo
    // then goes from level 4 to level 0, and one Redo goes back from 0 to 4.
    ASSERT_EQ(undo.ItemCount(), 4);
    undo.Undo();
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.Cells(2, 1), "");
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(undone, (std::vector<Played>{{2, 1, "y", ""}, {1, 1, "x", ""}})) << "the newer first";
    undo.Redo();
    EXPECT_EQ(grid.Cells(1, 1), "x");
    EXPECT_EQ(grid.Cells(2, 1), "y");
    EXPECT_EQ(undo.Level(), 4);
    EXPECT_EQ(redone, (std::vector<Played>{{1, 1, "", "x"}, {2, 1, "", "y"}})) << "the older first";
    EXPECT_FALSE(undo.CanRedo());
}

// With no StopSequence, each Undo takes back one change. The third Undo passes over the start
// marker without a callback. A Redo then replays everything up to the last item.
TEST_F(ExGridUndoRedoTest, AnOpenSequenceUndoesChangeByChangeAndRedoesWhole)
{
    undo.StartSequence();
    edit(1, 1, QStringLiteral("x"));
    edit(2, 1, QStringLiteral("y"));
    undo.Undo();
    EXPECT_EQ(grid.Cells(2, 1), "");
    EXPECT_EQ(grid.Cells(1, 1), "x");
    undo.Undo();
    undo.Undo(); // over the start marker
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(undone.size(), 2u) << "a marker is never written";
    undo.Redo();
    EXPECT_EQ(grid.Cells(1, 1), "x");
    EXPECT_EQ(grid.Cells(2, 1), "y");
    EXPECT_EQ(undo.Level(), undo.ItemCount());
}

// Undoing B and then editing (2,2) discards B. Only A and C remain, two items, and B can never be
// redone.
TEST_F(ExGridUndoRedoTest, ANewChangeAfterUndoingDropsWhatWasUndone)
{
    edit(1, 1, QStringLiteral("A"));
    edit(1, 1, QStringLiteral("B"));
    undo.Undo();
    edit(2, 2, QStringLiteral("C"));
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.ItemCount(), 2);
    undo.Undo();
    undo.Undo();
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(grid.Cells(1, 1), "A") << "B is never replayed";
    EXPECT_EQ(grid.Cells(2, 2), "C");
}

// The maximum counts steps, not items. The three single changes keep only second and third. The
// block of 5 items (3 changes and 2 markers) is one step and after is the second, so the two older
// steps go.
TEST_F(ExGridUndoRedoTest, MaxLevelDropsWholeOldestSteps)
{
    undo.setMaxLevel(2);
    edit(1, 1, QStringLiteral("first"));
    edit(1, 2, QStringLiteral("second"));
    edit(1, 3, QStringLiteral("third"));
    ASSERT_EQ(undo.ItemCount(), 2);
    EXPECT_EQ(undo.Items()[0].Value, "second");
    EXPECT_EQ(undo.Items()[1].Value, "third");

    // A pasted block is one step: kept whole or dropped whole.
    undo.StartSequence();
    edit(2, 1, QStringLiteral("p"));
    edit(2, 2, QStringLiteral("q"));
    edit(2, 3, QStringLiteral("r"));
    undo.StopSequence();
    edit(3, 1, QStringLiteral("after"));
    EXPECT_EQ(undo.ItemCount(), 6) << "the block and the change after it";
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(grid.Cells(2, 1), "");
    EXPECT_EQ(grid.Cells(2, 3), "");
    EXPECT_FALSE(undo.CanUndo());
    // (1,3) keeps third because its change was dropped from the history, not undone.
    EXPECT_EQ(grid.Cells(1, 3), "third");
}

TEST_F(ExGridUndoRedoTest, ResetForgetsEverything)
{
    edit(1, 1, QStringLiteral("A"));
    edit(1, 1, QStringLiteral("B"));
    // Reset empties the history but leaves the grid's text: B stays, and the following Undo and
    // Redo have nothing to play.
    undo.Reset();
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(undo.ItemCount(), 0);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    undo.Undo();
    undo.Redo();
    EXPECT_EQ(grid.Cells(1, 1), "B");
}

TEST_F(ExGridUndoRedoTest, ChangesOfCellsThatAreGoneAreSkipped)
{
    edit(1, 1, QStringLiteral("kept"));
    edit(3, 4, QStringLiteral("gone"));
    // With three rows, row 4 is gone. Undoing its change lowers the level from 2 to 1 without a
    // callback and without moving the current cell.
    grid.setRowCount(3);
    grid.FocusCell(2, 2);
    undo.Undo();
    EXPECT_EQ(undo.Level(), 1);
    EXPECT_TRUE(undone.empty());
    EXPECT_EQ(current(), (TGridCoord{2, 2}));
    undo.Undo();
    EXPECT_EQ(grid.Cells(1, 1), "");
    // Two redos bring the level back to 2, but only the (1,1) change is reported and written.
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(grid.Cells(1, 1), "kept");
    EXPECT_EQ(undo.Level(), 2);
    EXPECT_EQ(redone.size(), 1u);
}

TEST_F(ExGridUndoRedoTest, PlaybackWritesThroughMergedAreas)
{
    // The merge takes in (1,1) and (2,2). Text written at (2,2) reads back at (1,1), and after the
    // redo at (1,2), so playback writes to the area as a whole.
    grid.MergeCells(1, 1, 2, 2);
    edit(2, 2, QStringLiteral("area"));
    EXPECT_EQ(grid.GetGridCell(1, 1), "area");
    undo.Undo();
    EXPECT_EQ(grid.GetGridCell(1, 1), "");
    undo.Redo();
    EXPECT_EQ(grid.Cells(1, 2), "area");
}

TEST_F(ExGridUndoRedoTest, WithoutAGridNothingPlays)
{
    edit(1, 1, QStringLiteral("A"));
    // Without a grid, Undo does nothing: the level stays 1 and the cell keeps A.
    undo.setGrid(nullptr);
    EXPECT_EQ(undo.Grid(), nullptr);
    undo.Undo();
    EXPECT_EQ(undo.Level(), 1);
    EXPECT_EQ(grid.Cells(1, 1), "A");
    undo.RegisterChange(1, 1, QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(undo.Level(), 2) << "recording works without a grid";
}

// A grid that lets its component go (or takes another) leaves it the grid to
// play back into; a component linked to another grid leaves the first one.
TEST_F(ExGridUndoRedoTest, TheLinkFollowsWhatEachSideIsGiven)
{
    edit(1, 1, QStringLiteral("A"));
    TExGridUndoRedo other;
    // Giving the grid another component makes that component's Grid the grid. The first component
    // still points at the grid and can still play back into it.
    grid.setUndoRedo(&other);
    EXPECT_EQ(other.Grid(), &grid);
    EXPECT_EQ(undo.Grid(), &grid) << "the component let go keeps its grid";
    undo.Undo();
    EXPECT_EQ(grid.Cells(1, 1), "");
    grid.setUndoRedo(nullptr);
    EXPECT_EQ(other.Grid(), &grid);

    grid.setUndoRedo(&undo);
    ProbeBaseGrid second;
    // The second grid gets 3 columns and 3 rows before it takes the component, which then records
    // only for it.
    second.setColCount(3);
    second.setRowCount(3);
    second.setUndoRedo(&undo);
    EXPECT_EQ(undo.Grid(), &second);
    EXPECT_EQ(grid.UndoRedo(), nullptr) << "the first grid records into it no more";
    EXPECT_EQ(second.UndoRedo(), &undo);
}

} // namespace
