// A grid a program derives from: where the grid calls an operation that a
// descendant may replace, the descendant's answer takes effect.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/base/CellText.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortSettings.h"
#include "platform/draw/ImageList.h"

#include <QClipboard>
#include <QPixmap>
#include <QPoint>

#include <algorithm>
#include <string_view>

using namespace controls;
using platform::TShiftState;
using platform::TSize;

namespace {

// The overrides either record what the grid passes them or replace the base's answer for chosen
// cells and keys. The tests can then see that the grid goes through each virtual call rather than
// around it.
struct Derived : TExStringGrid {
    using TExStringGrid::TExStringGrid;

    // AfterWheelRowMove hands this back as Handled. The wheel test expects OnMouseWheelDown to be
    // told exactly when it is true.
    bool keepsWheel = true;
    std::vector<TExGridStyle> styles;
    std::vector<QString> activeTexts;
    int disabled = 0;
    // This is the graphic GetCellGraphic returns for cell (3,1). The fixture makes it a check box,
    // so its measured size is the look's CheckSize.
    TCellGraphic box;
    // A 24 by 24 list, against the 16 by 16 list the measuring test sets on the grid, so the
    // measured size shows which list answered.
    platform::TImageList large{24, 24};

    QString GetFormattedCell(int ACol, int ARow) const override
    {
        // Brackets the base text, e.g. "ab" becomes "[ab]". That is why the measuring test
        // compares against a plain grid that holds "[ab]" itself.
        return QLatin1Char('[') + TExStringGrid::GetFormattedCell(ACol, ARow) + QLatin1Char(']');
    }
    TCellGraphic *GetCellGraphic(int ACol, int ARow) override
    {
        // Only cell (3,1) gets the test's graphic; every other cell keeps the base's answer.
        return ACol == 3 && ARow == 1 ? &box : TExStringGrid::GetCellGraphic(ACol, ARow);
    }
    void *GridImageList(int ACol, int ARow) const override
    {
        // The const_cast is needed because the override is const while it hands out a non-const
        // pointer to the member list.
        return ACol == 4 ? const_cast<platform::TImageList *>(&large) : TExStringGrid::GridImageList(ACol, ARow);
    }
    TSize GetCellGraphicSize(int ACol, int ARow) override
    {
        // Column 2 reports 40 wide and 0 high. AutoSizeCells is then expected to make that column
        // exactly 40 wider than on a plain grid.
        return ACol == 2 ? TSize{40, 0} : TExStringGrid::GetCellGraphicSize(ACol, ARow);
    }
    // Select all takes the first two rows of the first column only.
    void SelectAllHook(TGridRect &R) override
    {
        // Keeps the proposed top-left corner and shrinks to one column and two rows. From top-left
        // (1,1) that gives {1,1,1,2}, as the select-all test expects.
        R.Right = R.Left;
        R.Bottom = R.Top + 1;
    }
    std::vector<std::pair<TGridExportState, int>> exports;
    // Keeps every notification in call order, with its state and row.
    void ExportNotification(TGridExportState AState, int ARow) override { exports.push_back({AState, ARow}); }
    // The row argument is ignored; only the stored answer decides.
    void AfterWheelRowMove(int, bool &Handled) override { Handled = keepsWheel; }
    // F5 in the editor cancels as Escape does; letters type upper case.
    void EditorKeyDownHook(std::uint16_t &Key, TShiftState) override
    {
        // Every other key passes through unchanged.
        if (Key == platform::VK_F1 + 4)
            Key = platform::VK_ESCAPE;
    }
    // Each typed character is upper-cased before the editor takes it, so typing "ab" shows "AB".
    void EditorCharHook(QChar &Key) override { Key = Key.toUpper(); }
    // Lands two rows below the fixed rows instead of on the first one. The Tab test expects row 3
    // here.
    void GotoFirstRow() override { setRow(FixedRows() + 2); }
    // Records the style, then forwards it so the look is still applied.
    void SetStyle(TExGridStyle AStyle) override
    {
        styles.push_back(AStyle);
        TExStringGrid::SetStyle(AStyle);
    }
    // Records the value before the base writes it. A paste therefore shows up here untrimmed.
    void SetActiveCellText(const QString &Value) override
    {
        activeTexts.push_back(Value);
        TExStringGrid::SetActiveCellText(Value);
    }
    // The base check sees the text with surrounding spaces removed.
    bool ValidateCell(const QString &NewValue) override { return TExStringGrid::ValidateCell(NewValue.trimmed()); }
    // Counts each call, then still lets the base take editing away.
    void DisableEditing() override
    {
        ++disabled;
        TExStringGrid::DisableEditing();
    }
};

// After the base fixture builds the grid, box is made a check box, so (3,1) measures as one.
struct Descendant : viewtest::KeyGridOf<Derived> {
    void SetUp() override
    {
        KeyGridOf::SetUp();
        grid->box.SetCheckBox(false, false, false, haLeft, vaTop);
    }
};

TEST_F(Descendant, ItsTextAndGraphicsAreMeasured)
{
    TExStringGrid plain;
    // Both grids get the same cells, so any difference in measurement comes from Derived's
    // overrides.
    for (TExStringGrid *g : {static_cast<TExStringGrid *>(grid), &plain}) {
        g->setColCount(5);
        g->setCells(1, 1, QStringLiteral("ab"));
        g->setCells(2, 1, QStringLiteral("wide"));
    }
    // The plain grid holds the already bracketed text in another cell, so its plain measure should
    // equal Derived's formatted one.
    plain.setCells(1, 2, QStringLiteral("[ab]"));
    EXPECT_EQ(grid->GetCellTextSize(1, 1).cx, plain.GetCellTextSize(1, 2).cx) << "the formatted text is measured";
    const int check = grid->ControlLook().CheckSize;
    EXPECT_EQ(grid->GetCellGraphicSize(3, 1), (TSize{check, check})) << "its graphic is measured";
    platform::TImageList small(16, 16);
    // One pixmap in each list, so image index 0 exists in both.
    for (platform::TImageList *list : {&small, &grid->large})
        list->Add(QPixmap(list->Width(), list->Height()));
    grid->setGridImages(&small);
    grid->AddImageIdx(1, 2, 0, haLeft, vaTop);
    grid->AddImageIdx(4, 2, 0, haLeft, vaTop);
    EXPECT_EQ(grid->GetCellGraphicSize(1, 2), (TSize{16, 16}));
    EXPECT_EQ(grid->GetCellGraphicSize(4, 2), (TSize{24, 24})) << "its image list answers for its cells";
    grid->setGridImages(nullptr);
    // The plain grid gets the bracketed text too, so the two column-2 widths can differ only by
    // the 40-pixel graphic size.
    plain.setCells(2, 1, QStringLiteral("[wide]"));
    grid->AutoSizeCells(false, 4, 4);
    plain.AutoSizeCells(false, 4, 4);
    EXPECT_EQ(grid->ColWidths(2), plain.ColWidths(2) + 40) << "sizing makes room for its graphic size";
}

TEST_F(Descendant, SelectAllTakesItsRectangle)
{
    grid->setOptions(grid->Options() | goRangeSelect);
    grid->changeMouseActions([](TMouseActions &m) { m.AllSelect = true; });
    // The top-left fixed cell is where a click selects all when AllSelect is on.
    const QPoint corner = viewtest::centre(grid->CellRect(0, 0));
    viewtest::moveTo(*grid, corner);
    viewtest::click(*grid, corner);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 2}));
    using E = std::pair<TExStringGrid::TGridExportState, int>;
    // The expected order is start, a new-row notification for row 9, then fail.
    EXPECT_EQ(grid->exports, (std::vector<E>{{TExStringGrid::esExportStart, -1},
                                             {TExStringGrid::esExportNewRow, 9},
                                             {TExStringGrid::esExportFail, -1}}));
}

TEST_F(Descendant, TheWheelEventFollowsItsAnswer)
{
    // One row per wheel step.
    grid->changeMouseActions([](TMouseActions &m) { m.WheelIncrement = 1; });
    for (const bool keep : {true, false}) {
        grid->keepsWheel = keep;
        bool told = false;
        // Reset on each pass, so each pass checks only its own wheel event.
        grid->OnMouseWheelDown = [&](TExStringGrid *, TShiftState, QPoint, bool &) { told = true; };
        viewtest::wheel(*grid, viewtest::centre(grid->CellRect(1, 1)), true);
        EXPECT_EQ(told, keep);
    }
}

TEST_F(Descendant, ItsEditorHooksSeeEveryKey)
{
    grid->setOptions(grid->Options() | goEditing);
    grid->setCells(1, 1, QStringLiteral("old"));
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    // Emptied first, so the editor shows only what the hook made of the typed keys.
    editor()->clear();
    type(QStringLiteral("ab"));
    EXPECT_EQ(editor()->text(), QStringLiteral("AB"));
    key(Qt::Key_F5);
    EXPECT_FALSE(editorOpen()) << "F5 became Escape";
    // Because Escape cancelled the edit, the cell keeps its old text.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
}

TEST_F(Descendant, ItsValidationAndCellWriteAreTheEditors)
{
    grid->setOptions(grid->Options() | goEditing);
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    // Surrounding spaces, so the recorded write and the stored value can be told apart.
    QApplication::clipboard()->setText(QStringLiteral(" x "));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->activeTexts, (std::vector<QString>{QStringLiteral(" x ")})) << "a paste writes the cell";
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x")) << "validated trimmed";
}

TEST_F(Descendant, TabPastTheLastCellGoesToItsFirstRow)
{
    grid->setOptions(grid->Options() | goTabs);
    // Tab is pressed from cell (4,9) and is expected to reach GotoFirstRow's row.
    at(4, 9);
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(Descendant, LooksAreAppliedThroughItsStyle)
{
    grid->setLook(glVista);
    grid->SetComponentStyle(tsOffice2003Blue);
    // Both the look and the component style reach the grid as one SetStyle call each, in this
    // order.
    EXPECT_EQ(grid->styles, (std::vector<TExGridStyle>{gsWindowsVista, gsOffice2003Blue}));
}

TEST_F(Descendant, AnEditOnADoubleClickOnlyEndsThroughItsDisableEditing)
{
    grid->changeMouseActions([](TMouseActions &m) { m.EditOnDblClickOnly = true; });
    // Only the mouse action is switched here; the override's counter alone sees it.
    EXPECT_EQ(grid->disabled, 1) << "turning the option on takes editing away";
    grid->setOptions(grid->Options() | goEditing);
    // Reset, so the check below counts only what the edit itself causes.
    grid->disabled = 0;
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    type(QStringLiteral("x"));
    key(Qt::Key_Return);
    drain();
    // Committing the edit goes through DisableEditing once, and goEditing is cleared as a result.
    EXPECT_EQ(grid->disabled, 1);
    EXPECT_FALSE(grid->Options().testFlag(goEditing));
}

// A descendant that takes over the grid's notifications and its cell writes.
struct Notified : TExStringGrid {
    using TExStringGrid::TExStringGrid;

    // Each entry names one notification in the order it came; the tests compare the whole list.
    std::vector<QString> calls;
    std::vector<QPoint> asked;
    // -1 names no column, so by default nothing is refused.
    int refusedCol = -1;
    bool tallGraphics = false;

    // The base's answer comes first; this can only add a refusal for refusedCol, never lift one.
    void DoCellChanging(int NewCol, int NewRow, bool &Allow) override
    {
        TExStringGrid::DoCellChanging(NewCol, NewRow, Allow);
        Allow = Allow && NewCol != refusedCol;
    }
    // Every cell the grid asks about is recorded before the base decides.
    bool CanSelectCell(int ACol, int ARow) override
    {
        asked.emplace_back(ACol, ARow);
        return TExStringGrid::CanSelectCell(ACol, ARow);
    }
    // Only records the click; the base handler is not called.
    void DoClickSort(int ACol) override { calls.push_back(QStringLiteral("sort %1").arg(ACol)); }
    void DoCheckBoxClick(int ACol, int ARow, bool State) override
    {
        calls.push_back(QStringLiteral("check %1,%2 %3").arg(ACol).arg(ARow).arg(int(State)));
    }
    void DoGetEditorProp(int ACol, int ARow, TEditLink *AEditLink) override
    {
        calls.push_back(QStringLiteral("prop %1,%2").arg(ACol).arg(ARow));
        TExStringGrid::DoGetEditorProp(ACol, ARow, AEditLink);
    }
    // Appends three dots, so "in" becomes "in...". StoreEditText then upper-cases it to "IN...".
    void DoEllipsClick(const QString &Text, QString &Result) override { Result = Text + QStringLiteral("..."); }
    void FlushCellCache() override
    {
        calls.push_back(QStringLiteral("flush"));
        TExStringGrid::FlushCellCache();
    }
    void StoreEditText(int ACol, int ARow, const QString &Value) override
    {
        TExStringGrid::StoreEditText(ACol, ARow, Value.toUpper());
    }
    // Refuses any wide text that contains '!'.
    bool ValidateCellWide(const QString &NewValue) override { return !NewValue.contains(u'!'); }
    void CellContentSize(int ACol, int ARow, TSize &Size, int Margin) override
    {
        TExStringGrid::CellContentSize(ACol, ARow, Size, Margin);
        // Only column 3, and only while tallGraphics is set, reports a content height of 60.
        if (ACol == 3 && tallGraphics)
            Size.cy = 60;
    }
};

struct NotifiedGrid : viewtest::KeyGridOf<Notified> {
    void SetUp() override
    {
        KeyGridOf::SetUp();
        // Every test of this fixture can open the editor.
        grid->setOptions(grid->Options() | goEditing);
    }
};

TEST_F(NotifiedGrid, ItsAnswerKeepsTheCurrentCell)
{
    grid->refusedCol = 3;
    at(2, 1);
    // The refused move leaves the current cell in column 2; once the refusal is cleared, the same
    // key reaches column 3.
    key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 2);
    grid->refusedCol = -1;
    key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 3);
}

// An edit that closes, kept or thrown away, puts its cell through the
// descendant's selection query once more.
TEST_F(NotifiedGrid, ItsSelectionQueryIsAskedWhenAnEditCloses)
{
    // The three ways an edit closes: hidden from code, cancelled with Escape, kept with Enter.
    for (const char *name : {"hidden", "Escape", "Enter"}) {
        at(1, 1);
        key(Qt::Key_F2);
        ASSERT_TRUE(editorOpen()) << name;
        type(QStringLiteral("7"));
        // Cleared after opening and typing, so only queries made while closing are checked.
        grid->asked.clear();
        // Compared as string_view because name is a char pointer, and == on two pointers would
        // compare addresses.
        if (name == std::string_view("hidden"))
            grid->HideInplaceEdit();
        else
            key(name == std::string_view("Escape") ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_FALSE(editorOpen()) << name;
        EXPECT_NE(std::find(grid->asked.begin(), grid->asked.end(), QPoint(1, 1)), grid->asked.end()) << name;
    }
}

TEST_F(NotifiedGrid, ItHearsSortClicksAndCheckBoxes)
{
    grid->changeSortSettings([](TSortSettings &s) { s.Show = true; });
    viewtest::click(*grid, viewtest::centre(grid->CellRect(2, 0)));
    grid->AddCheckBox(1, 2, false, false);
    TGridControlLook look = grid->ControlLook();
    // Set so that Space on the current cell toggles its check box.
    look.CheckAlwaysActive = true;
    grid->setControlLook(look);
    at(1, 2);
    key(Qt::Key_Space);
    // The header click must reach the sort hook with column 2, and Space the check hook with state
    // 1.
    EXPECT_EQ(grid->calls, (std::vector<QString>{QStringLiteral("sort 2"), QStringLiteral("check 1,2 1")}));
}

TEST_F(NotifiedGrid, ItsEditorPropertiesAndCacheAreAsked)
{
    grid->setCells(1, 1, QStringLiteral("old"));
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    type(QStringLiteral("x"));
    key(Qt::Key_Escape);
    // Opening the editor asks for its properties; Escape still flushes the cache.
    EXPECT_EQ(grid->calls, (std::vector<QString>{QStringLiteral("prop 1,1"), QStringLiteral("flush")}));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
}

TEST_F(NotifiedGrid, ItsEllipsisAndCellWriteGiveTheText)
{
    // Every cell gets the editor with a button, which F4 presses here.
    grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &AEditor) { AEditor = edEditBtn; };
    grid->setCells(1, 1, QStringLiteral("in"));
    at(1, 1);
    key(Qt::Key_F2);
    key(Qt::Key_F4);
    // Hiding the editor stores its text through StoreEditText.
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("IN...")) << "its ellipsis, stored through its write";
}

TEST_F(NotifiedGrid, ItsWideCheckRefuses)
{
    grid->setCells(1, 1, EncodeWideCellText(QStringLiteral("\u03A9")));
    at(1, 1);
    // "a!" fails the wide check, so the move to column 2 is refused.
    type(QStringLiteral("a!"));
    grid->setCol(2);
    EXPECT_EQ(grid->Col(), 1);
    key(Qt::Key_Escape);
    type(QStringLiteral("b"));
    // After Escape drops the refused text, "b" passes and the move goes through.
    grid->setCol(2);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("b")) << "stored as typed";
}

TEST_F(NotifiedGrid, RowsAreSizedToItsGraphicSize)
{
    grid->tallGraphics = false;
    grid->AutoSizeRow(2);
    const int plain = grid->RowHeights(2);
    grid->tallGraphics = true;
    grid->AutoSizeRow(2);
    // The expected height is 60 pixels above the height measured without the tall graphic.
    EXPECT_EQ(grid->RowHeights(2), plain + 60);
}

// A descendant that answers the header drop-down question, takes the
// in-cell scroll bar's moves and counts the block focus brackets.
struct DropDownHookedGrid : TExStringGrid {
    // Column whose header drop-down is refused; -1 refuses none.
    int refusedDropDownCol = -1;
    std::vector<int> scrolls;
    int blockStarts = 0;
    int blockEnds = 0;

    // Column 1 gets c, a, d, b, e in rows 1 to 5, so a sort would read "abcde" instead of "cadbe".
    DropDownHookedGrid()
    {
        setScrollBars(ssNone);
        resize(400, 250);
        setColCount(4);
        setRowCount(6);
        const QStringList names{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b"),
                                QStringLiteral("e")};
        for (int r = 1; r < RowCount(); ++r)
            setCells(1, r, names[r - 1]);
    }
    bool DoCanShowFixedDropDown(int ACol) override
    {
        // A refused column says no without asking the base; any other column takes the base's
        // answer.
        return ACol != refusedDropDownCol && TExStringGrid::DoCanShowFixedDropDown(ACol);
    }
    // Only the position is recorded and the base is not called, so OnScrollCell must stay silent.
    void DoScrollCell(int, int, int ScrollPosition, int, int) override { scrolls.push_back(ScrollPosition); }
    void DoStartBlockFocus() override
    {
        ++blockStarts;
        TExStringGrid::DoStartBlockFocus();
    }
    void DoEndBlockFocus() override
    {
        ++blockEnds;
        TExStringGrid::DoEndBlockFocus();
    }
    // Joins rows 1 onward into one string, e.g. "cadbe" for column 1 before any sort.
    QString column(int col) const
    {
        QString text;
        for (int r = 1; r < RowCount(); ++r)
            text += Cells(col, r);
        return text;
    }
};

TEST(DescendantHooks, ItsHeaderDropDownAnswerDecidesWhetherTheButtonTakesTheSortClick)
{
    for (const bool refused : {false, true}) {
        DropDownHookedGrid grid;
        grid.changeSortSettings([](TSortSettings &s) { s.Show = true; });
        TGridControlLook look = grid.ControlLook();
        look.FixedDropDownButton = true;
        grid.setControlLook(look);
        if (refused)
            grid.refusedDropDownCol = 1;
        const platform::TRect header = grid.CellRect(1, 0);
        // Clicks 8 pixels inside the header's right edge, where the drop-down button sits.
        viewtest::click(grid, QPoint(header.Right - 8, (header.Top + header.Bottom) / 2));
        // The button takes the click and leaves the order alone; once refused, the click sorts the
        // column.
        EXPECT_EQ(grid.column(1), refused ? QStringLiteral("abcde") : QStringLiteral("cadbe")) << refused;
    }
}

TEST(DescendantHooks, ItTakesTheInCellScrollBarsMoves)
{
    DropDownHookedGrid grid;
    int fired = 0;
    grid.OnScrollCell = [&](TExStringGrid *, int, int, int, int, int) { ++fired; };
    grid.AddScrollBar(1, 1, false);
    grid.SetScrollProp(1, 1, TScrollProp{30, 75});
    grid.show();
    viewtest::moveTo(grid, viewtest::centre(grid.CellRect(1, 1)));
    EXPECT_TRUE(grid.InCellScroll(1, 0)); // a line down
    // A line down records the position 10 through the override.
    EXPECT_EQ(grid.scrolls, std::vector<int>{10});
    EXPECT_EQ(fired, 0) << "the event is its base's to fire";
}

TEST(DescendantHooks, AColumnMoveIsBracketedByItsBlockFocus)
{
    DropDownHookedGrid grid;
    grid.setOptions(grid.Options() | goColMoving);
    const QPoint from = viewtest::centre(grid.CellRect(1, 0));
    const QPoint to = viewtest::centre(grid.CellRect(2, 0));
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, from);
    viewtest::dragMove(grid, to);
    // The block focus begins once the drag moves, and does not end before the release.
    EXPECT_EQ(grid.blockStarts, 1);
    EXPECT_EQ(grid.blockEnds, 0);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, to);
    EXPECT_EQ(grid.blockEnds, 1);
    // Row 1's "c" from column 1 now sits in column 2.
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("c")) << "the column moved";
}

} // namespace
