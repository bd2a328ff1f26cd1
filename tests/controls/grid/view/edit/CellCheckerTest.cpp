// Cells checked through a cell checker: ranges, the fixed cells left out,
// the result, and the checker's part in validating an edit.
#include "../KeyFixture.h"

#include "controls/base/GridCheck.h"

using namespace controls;
using viewtest::KeyGrid;

namespace {

// Upper case is correct; marks wrap what is not.
struct UpperChecker : TExStringGridCheck {
    // Upper-cases any text, so a second pass over a corrected cell changes nothing.
    QString Correct(int, int, const QString &s) override { return s.toUpper(); }
    QString MarkError(int, int, const QString &s) override
    {
        // Wraps only text that upper-casing would change: "x" becomes "<E>x</E>", while "X" and ""
        // pass as they are.
        return s == s.toUpper() ? s : QStringLiteral("<E>") + s + QStringLiteral("</E>");
    }
    // The counters show how often one check brackets its work. A CheckGrid call brings one start
    // and one stop.
    void StartCheck() override { ++starts; }
    void StopCheck() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

// Every cell is filled, fixed ones included, so a check that touched a fixed cell would show
// there.
struct CellChecking : KeyGrid {
    UpperChecker checker;
    void SetUp() override
    {
        KeyGrid::SetUp();
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                grid->setCells(c, r, QStringLiteral("x"));
    }
};

TEST_F(CellChecking, WithoutACheckerEverythingPassesAndNothingChanges)
{
    // With no checker attached, every check reports success and leaves the text as it was.
    EXPECT_TRUE(grid->CheckGrid(true));
    EXPECT_TRUE(grid->CheckCell(1, 1));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x"));
}

TEST_F(CellChecking, CheckGridWithoutFixedCellsLeavesThemAlone)
{
    checker.setUseCorrect(true);
    grid->setCellChecker(&checker);
    // The false argument leaves out the fixed row and column, which keep "x". The result is false
    // because cells were corrected.
    EXPECT_FALSE(grid->CheckGrid(false));
    EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("x"));
    EXPECT_EQ(grid->Cells(0, 3), QStringLiteral("x"));
    EXPECT_EQ(grid->Cells(3, 0), QStringLiteral("x"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("X"));
    EXPECT_EQ(grid->Cells(4, 9), QStringLiteral("X"));
    EXPECT_EQ(checker.starts, 1);
    EXPECT_EQ(checker.stops, 1);
    // Every cell is now upper case, so Correct returns each text unchanged and the check passes.
    EXPECT_TRUE(grid->CheckGrid(false)) << "nothing left to correct";
}

TEST_F(CellChecking, RowsColumnsAndMarks)
{
    checker.setUseMarkError(true);
    grid->setCellChecker(&checker);
    // Row 2 without fixed cells leaves column 0 alone. Column 3 with fixed cells includes row 0,
    // which gets marked.
    EXPECT_FALSE(grid->CheckRow(false, 2));
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("x"));
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("<E>x</E>"));
    EXPECT_FALSE(grid->CheckCol(true, 3));
    EXPECT_EQ(grid->Cells(3, 0), QStringLiteral("<E>x</E>"));
    // Stripping the old marks leaves "x", which MarkError wraps once more, so the result is a
    // single pair of marks.
    EXPECT_FALSE(grid->CheckCell(1, 2)) << "old marks go before the check, the cell is marked again";
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("<E>x</E>"));
}

// Correcting a range leaves nothing to mark: with both switches on the
// cells are corrected only.
TEST_F(CellChecking, WithBothSwitchesOnARangeIsCorrectedNotMarked)
{
    // Marks whatever it is given, so that a mark would show.
    struct MarksAll : UpperChecker {
        QString MarkError(int, int, const QString &s) override
        {
            return QStringLiteral("<E>") + s + QStringLiteral("</E>");
        }
    } marksAll;
    marksAll.setUseCorrect(true);
    marksAll.setUseMarkError(true);
    grid->setCells(2, 2, QStringLiteral("abc"));
    grid->setCellChecker(&marksAll);
    EXPECT_FALSE(grid->CheckCell(2, 2));
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("ABC"));
    // "ABC" upper-cases to itself, so the second check finds nothing to correct.
    EXPECT_TRUE(grid->CheckCell(2, 2));
    // The checker is a local of this test, so the grid is detached from it before the test ends.
    grid->setCellChecker(nullptr);
}

TEST_F(CellChecking, GotoCellVisitsAndComesBack)
{
    checker.setGotoCell(true);
    grid->setCellChecker(&checker);
    std::vector<QPoint> visited;
    // Records every cell the check selects while it visits them.
    grid->OnSelectCell = [&](TCellGrid *, int c, int r, bool &) { visited.push_back(QPoint(c, r)); };
    grid->FocusCell(1, 1);
    // Drops the selection made by FocusCell, so that only the visits made by CheckCells are
    // counted.
    visited.clear();
    grid->CheckCells(2, 2, 3, 2);
    ASSERT_GE(visited.size(), 2u);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(CellChecking, AnEditGoesThroughTheChecker)
{
    // With AutoCorrect on, committing the edit runs Correct: the typed "abc" is stored as "ABC".
    checker.setAutoCorrect(true);
    grid->setCellChecker(&checker);
    grid->setOptions(grid->Options() | goEditing);
    grid->FocusCell(1, 1);
    type(QStringLiteral("abc"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ABC"));
}

// An edit left as it was, validated all the same, hands the checker the
// cell's text without its marks: a marked cell is not marked twice.
TEST_F(CellChecking, AnUnchangedEditReachesTheCheckerWithoutItsMarks)
{
    struct Case {
        bool correct, mark;
        const char *stored;
    };
    // Correct alone turns the stripped "x" into "X". Marking alone wraps "x" again. With both on,
    // the cell is corrected and not marked.
    const Case cases[] = {
        {true, false, "X"},
        {false, true, "<E>x</E>"},
        {true, true, "X"},
    };
    struct Seeing : UpperChecker {
        QString Correct(int c, int r, const QString &s) override
        {
            seen << s;
            return UpperChecker::Correct(c, r, s);
        }
        QString MarkError(int c, int r, const QString &s) override
        {
            seen << s;
            return UpperChecker::MarkError(c, r, s);
        }
        QStringList seen;
    } seeing;
    grid->setCellChecker(&seeing);
    grid->setOptions(grid->Options() | goEditing);
    // F2 followed by Return changes nothing, so validation runs only because AlwaysValidate is on.
    grid->setAlwaysValidate(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        seeing.setAutoCorrect(c.correct);
        seeing.setAutoMarkError(c.mark);
        seeing.seen.clear();
        // Each case starts from the marked text again, since the previous case stored its own
        // result.
        grid->setCells(1, 1, QStringLiteral("<E>x</E>"));
        grid->FocusCell(1, 1);
        key(Qt::Key_F2);
        key(Qt::Key_Return);
        EXPECT_FALSE(seeing.seen.isEmpty());
        // The search ignores case, so a lower-case mark would also fail the test.
        for (const QString &s : seeing.seen)
            EXPECT_FALSE(s.contains(QStringLiteral("<E>"), Qt::CaseInsensitive)) << s.toStdString();
        EXPECT_EQ(grid->Cells(1, 1), QString::fromLatin1(c.stored));
    }
    // Detaches the local checker before it goes out of scope.
    grid->setCellChecker(nullptr);
}

} // namespace

// The base checker attached with every switch on: checking stores every
// text as it was and finds every cell correct, and an edit keeps its text.
struct GridCheck : KeyGrid {};

TEST_F(GridCheck, TheBaseCheckerLeavesEveryTextAsItIs)
{
    TExStringGridCheck checker;
    // A new checker has every switch off.
    EXPECT_FALSE(checker.AutoCorrect() || checker.AutoMarkError() || checker.GotoCell() || checker.UseCorrect()
                 || checker.UseMarkError());
    checker.setAutoCorrect(true);
    checker.setAutoMarkError(true);
    checker.setGotoCell(true);
    checker.setUseCorrect(true);
    checker.setUseMarkError(true);
    // Indexing by (r + c) % 4 spreads the empty text, the misspelling, the markup and the spaced
    // text over the whole grid, fixed cells included.
    const QStringList texts{QString(), QStringLiteral("teh"), QStringLiteral("<b>x</b>"), QStringLiteral("a b")};
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColCount(); ++c)
            grid->setCells(c, r, texts[(r + c) % texts.size()]);
    grid->setCellChecker(&checker);
    // Even with every switch on, the base checker finds every cell correct.
    EXPECT_TRUE(grid->CheckGrid(true));
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColCount(); ++c)
            EXPECT_EQ(grid->Cells(c, r), texts[(r + c) % texts.size()]) << c << "," << r;
    grid->setOptions(grid->Options() | goEditing);
    grid->FocusCell(1, 1);
    type(QStringLiteral("teh"));
    key(Qt::Key_Return);
    // The edit also goes through the base checker, and "teh" is stored as it was typed.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("teh"));
}
