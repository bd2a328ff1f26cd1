/*
 * Tests the string grid's hook methods, the Do… calls through which it asks owner event handlers,
 * with a fresh grid in each test. Most tests set a handler member such as OnIsFixedCell or
 * OnGetFloatFormat to a lambda, call the hook directly, and check both the out parameters and
 * whether the handler ran. This pins down the grid's own rules and whether they come before or
 * after the owner's answer. Filter lists, saved cell text, row deletion and insertion,
 * editability, number formats, cell colours, editor buttons, notifiers and the selection listener,
 * alignment and design-state mouse actions are each covered.
 */
#include "GridFixture.h"
#include "support/EnglishFormat.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

TEST(StringGridHooks, ColumnFilterListsDistinctTextsAfterTheClearEntry)
{
    TExStringGrid grid;
    grid.setRowCount(5);
    grid.setFilterDropDownAuto(true);
    // The four data rows get "a", "b c", "a" and the empty text, so the list must drop the
    // repeated "a" and still keep an entry for the empty text.
    const char *texts[] = {"a", "b c", "a", ""};
    for (int r = 1; r <= 4; ++r)
        grid.setCells(1, r, QString::fromUtf8(texts[r - 1]));
    EXPECT_TRUE(grid.DoGetColumnFilter(1));
    // After "(All)" the distinct texts come in sorted order with the empty one first. "b c"
    // contains a space, so it is listed as name=quoted value.
    EXPECT_EQ(grid.FilterList(), (QStringList{"(All)", "", "a", "b c=\"b c\""}));
    // Hidden rows count too, unless filtering is incremental.
    grid.setCells(1, 2, QStringLiteral("z"));
    grid.HideRow(2);
    grid.DoGetColumnFilter(1);
    EXPECT_TRUE(grid.FilterList().contains(QStringLiteral("z")));
    // From here the hidden row 2 is left out, so its "z" is no longer listed.
    grid.setFilterIncremental(true);
    grid.DoGetColumnFilter(1);
    EXPECT_FALSE(grid.FilterList().contains(QStringLiteral("z")));
    grid.setFilterDropDownAuto(false);
    // With automatic drop-down lists off, the hook reports that there is no filter list at all.
    EXPECT_FALSE(grid.DoGetColumnFilter(1));
}

TEST(StringGridHooks, SavedTextOfAnEmptyCheckBoxIsItsStateText)
{
    TExStringGrid grid;
    // These check boxes leave the cell text empty, so the saved text comes from the state alone:
    // checked saves "Y" and unchecked saves "N". The cbChecked overload saves the same as true.
    grid.AddCheckBox(1, 1, true, false);
    grid.AddCheckBox(1, 2, false, false);
    grid.AddCheckBox(1, 3, cbChecked);
    QString value;
    grid.DoSaveCell(1, 1, value);
    EXPECT_EQ(value, QStringLiteral("Y"));
    grid.DoSaveCell(1, 2, value);
    EXPECT_EQ(value, QStringLiteral("N"));
    grid.DoSaveCell(1, 3, value);
    EXPECT_EQ(value, QStringLiteral("Y"));
    // SaveWithHTML is on by default, so tags are saved as they stand. Turning it off strips them
    // and leaves "x".
    grid.setCells(2, 1, QStringLiteral("<B>x</B>"));
    grid.DoSaveCell(2, 1, value);
    EXPECT_EQ(value, QStringLiteral("<B>x</B>"));
    grid.setSaveWithHTML(false);
    grid.DoSaveCell(2, 1, value);
    EXPECT_EQ(value, QStringLiteral("x"));
}

TEST(StringGridHooks, AutoDeleteOfTheOnlyRowEmptiesIt)
{
    struct Case {
        int rows;
        bool fixedRowAlways;
        int rowsAfter;
    };
    // Each case gives the rows, fixedRowAlways and the rows left. With two rows, row 1 is the only
    // data row, so it is emptied in place. With fixedRowAlways it may go, leaving one row. With
    // four rows it is simply deleted, leaving three.
    const Case cases[] = {{2, false, 2}, {2, true, 1}, {4, false, 3}};
    for (const Case &c : cases) {
        TExStringGrid grid;
        grid.setRowCount(c.rows);
        grid.setFixedRowAlways(c.fixedRowAlways);
        grid.setCells(1, 1, QStringLiteral("text"));
        int reported = -1;
        grid.OnAutoDeleteRow = [&](TExStringGrid *, int row) { reported = row; };
        grid.DoAutoDeleteRow(1);
        EXPECT_EQ(grid.RowCount(), c.rowsAfter) << c.rows;
        // The cell must have been cleared only when no row was removed.
        if (c.rowsAfter == c.rows) {
            EXPECT_TRUE(grid.Cells(1, 1).isEmpty());
        }
        // The owner is told of row 1 whether the row was removed or only emptied.
        EXPECT_EQ(reported, 1);
    }
}

TEST(StringGridHooks, FixedCellsAreAnsweredByTheGridsOwnRulesFirst)
{
    TExStringGrid grid;
    int asked = 0;
    grid.OnIsFixedCell = [&](TExStringGrid *, int, int, bool &fixed) {
        ++asked;
        fixed = true;
    };
    bool fixed = false;
    // Column 0 is fixed by the grid's own fixed columns, so the answer comes without calling the
    // handler.
    grid.DoIsFixedCell(0, 3, fixed);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(asked, 0);
    fixed = false;
    // Column 2 is not fixed by the grid's rules, so the handler decides, and it is called exactly
    // once.
    grid.DoIsFixedCell(2, 3, fixed);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(asked, 1);
    grid.OnIsFixedCell = nullptr;
    // With one fixed footer, the last row counts as fixed: row 9 is fixed and row 8 is not.
    grid.setFixedFooters(1);
    EXPECT_TRUE(grid.IsFixed(2, 9));
    EXPECT_FALSE(grid.IsFixed(2, 8));
}

TEST(StringGridHooks, EditabilityFollowsReadOnlyAndEditing)
{
    TExStringGrid grid;
    bool canEdit = true;
    grid.CheckCellEditable(2, 2, canEdit);
    EXPECT_TRUE(canEdit); // no record: as the caller passed it
    // Setting read-only to false still creates a record for the cell. With a record present, the
    // options decide and override the caller's true.
    grid.setReadOnly(2, 2, false);
    canEdit = true;
    grid.CheckCellEditable(2, 2, canEdit);
    EXPECT_FALSE(canEdit); // goEditing is off
    grid.setOptions(grid.Options() | goEditing);
    canEdit = true;
    grid.CheckCellEditable(2, 2, canEdit);
    EXPECT_TRUE(canEdit);
    grid.setReadOnly(2, 2, true);
    EXPECT_FALSE(grid.IsEditableCell(2, 2));
}

TEST(StringGridHooks, RowInsertionHooksAskTheOwner)
{
    TExStringGrid grid;
    bool canAdd = true;
    // Without an OnCanAddRow handler, the caller's value is left as it was.
    grid.DoCanAddRow(canAdd);
    EXPECT_TRUE(canAdd);
    grid.OnCanAddRow = [](TExStringGrid *, bool &can) { can = false; };
    grid.DoCanAddRow(canAdd);
    EXPECT_FALSE(canAdd);
    int askedRow = -1;
    grid.OnCanInsertRow = [&](TExStringGrid *, int row, bool &can) {
        askedRow = row;
        can = false;
    };
    bool canInsert = true;
    // The row is passed to the handler unchanged, and the handler's answer replaces the caller's
    // true.
    grid.DoCanInsertRow(4, canInsert);
    EXPECT_EQ(askedRow, 4);
    EXPECT_FALSE(canInsert);
}

} // namespace

namespace {

TEST(StringGridHooks, NumbersShowThroughTheOwnersFloatFormat)
{
    // While this object lives, the English locale fixes '.' as the decimal separator for parsing
    // and formatting.
    const testsupport::EnglishLocale english;
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("3.14159"));
    grid.setCells(1, 2, QStringLiteral("42"));
    grid.setCells(1, 3, QStringLiteral("text"));
    // Without an OnGetFloatFormat handler, a number is shown exactly as it is stored.
    EXPECT_EQ(grid.GetFormattedCell(1, 1), QStringLiteral("3.14159"));
    grid.OnGetFloatFormat = [](TExStringGrid *, int, int row, bool &isFloat, QString &format) {
        if (row == 2)
            format = QStringLiteral("%.4d");
        if (row == 4)
            format = QStringLiteral("%s");
    };
    // The handler changes nothing for row 1, yet the number now comes out as 3.14. So the format
    // in effect when the handler leaves it alone gives two decimals.
    EXPECT_EQ(grid.GetFormattedCell(1, 1), QStringLiteral("3.14"));
    // "%.4d" pads the whole number 42 to four digits.
    EXPECT_EQ(grid.GetFormattedCell(1, 2), QStringLiteral("0042"));
    // Text that is not a number keeps its text even with a handler set.
    EXPECT_EQ(grid.GetFormattedCell(1, 3), QStringLiteral("text"));
    grid.setCells(1, 4, QStringLiteral("7"));
    EXPECT_EQ(grid.GetFormattedCell(1, 4), QStringLiteral("7")); // a format that does not fit
}

} // namespace

namespace {

// Counts each CellsChanged call, whatever rectangle it carries.
class CountingNotifier : public TGridChangeNotifier {
public:
    int calls = 0;
    void CellsChanged(const platform::TRect &) override { ++calls; }
};

// Keeps the column and row of the last CellSelected call; both stay -1 until a call arrives.
class RecordingListener : public ITExStringGridSelect {
public:
    int col = -1;
    int row = -1;
    void CellSelected(int ACol, int ARow) override
    {
        col = ACol;
        row = ARow;
    }
};

TEST(StringGridHooks, ActiveCellHeadersAndCellFontsColourTheCell)
{
    TExStringGrid grid;
    grid.setActiveCellShow(true);
    // Focusing (3, 5) marks row 5's header in column 0 and column 3's header in row 0 as the
    // active cell's headers.
    grid.FocusCell(3, 5);
    platform::TBrush brush;
    platform::TFont font;
    brush.setColor(0xFFFFFF);
    // The header of the active row takes the active cell colour and a bold font.
    grid.DoGetCellColor(0, 5, {}, brush, font);
    EXPECT_EQ(brush.Color(), grid.ActiveCellColor());
    EXPECT_TRUE(font.Style().bold);
    brush.setColor(0xFFFFFF);
    grid.DoGetCellColor(3, 0, {}, brush, font);
    EXPECT_EQ(brush.Color(), grid.ActiveCellColor());
    brush.setColor(0xFFFFFF);
    // Column 2's header does not belong to the active cell, so the brush keeps the white it came
    // in with.
    grid.DoGetCellColor(2, 0, {}, brush, font);
    EXPECT_EQ(brush.Color(), platform::TColor(0xFFFFFF));
    // A check box keeps the brush it was given but takes the record's font.
    grid.AddCheckBox(2, 2, false, false);
    grid.setColors(2, 2, 0x0000FF);
    grid.setFontColors(2, 2, 0x00FF00);
    platform::TFont cellFont;
    grid.DoGetCellColor(2, 2, {}, brush, cellFont);
    EXPECT_EQ(brush.Color(), platform::TColor(0xFFFFFF));
    EXPECT_EQ(cellFont.Color(), platform::TColor(0x00FF00));
    // A plain cell with a colour record takes that colour for its brush.
    grid.setColors(3, 3, 0x0000FF);
    grid.DoGetCellColor(3, 3, {}, brush, cellFont);
    EXPECT_EQ(brush.Color(), platform::TColor(0x0000FF));
}

TEST(StringGridHooks, EditorButtonsFollowTheEditorKind)
{
    TExStringGrid grid;
    // The look is copied, changed and set back. Both always-visible flags are on, so the buttons
    // depend only on the editor kind and the handlers.
    TGridControlLook look = grid.ControlLook();
    look.DropDownAlwaysVisible = true;
    look.SpinButtonsAlwaysVisible = true;
    grid.setControlLook(look);
    grid.OnGetEditorType = [](TExStringGrid *, int col, int, TEditorType &editor) {
        if (col == 2)
            editor = edComboList;
        if (col == 3)
            editor = edSpinEdit;
        if (col == 4)
            editor = edNone;
    };
    // Column 2's edComboList gives a combo box, and column 3's edSpinEdit gives a spin edit but no
    // combo box.
    EXPECT_TRUE(grid.DoHasComboBox(2, 2));
    EXPECT_FALSE(grid.DoHasComboBox(3, 2));
    EXPECT_TRUE(grid.DoHasSpinEdit(3, 2));
    EXPECT_FALSE(grid.DoHasSpinEdit(3, 0)); // fixed cells never
    const THasSpinEditEvent spinAlways = [](TExStringGrid *, int, int, bool &has) { has = true; };
    // The handler answers true for every cell, yet column 0, a fixed column, still gets no spin
    // edit. Column 4 gets one even though its editor kind is edNone.
    grid.OnHasSpinEdit = spinAlways;
    EXPECT_FALSE(grid.DoHasSpinEdit(0, 2));
    EXPECT_TRUE(grid.DoHasSpinEdit(4, 2));
    // HasNoEditor follows the editor kind, not the spin-edit handler, so column 4 still counts as
    // having no editor.
    EXPECT_TRUE(grid.HasNoEditor(4, 2));
    EXPECT_FALSE(grid.HasNoEditor(2, 2));
    // An owner's answer replaces the editor kind's.
    const THasComboEvent comboNever = [](TExStringGrid *, int, int, bool &has) { has = false; };
    grid.OnHasComboBox = comboNever;
    EXPECT_FALSE(grid.DoHasComboBox(2, 2));
}

TEST(StringGridHooks, NotifiersAndTheSelectionListenerAreTold)
{
    stringgridtest::GridOnForm on;
    TExStringGrid &grid = on.grid;
    CountingNotifier notifier;
    // Registering the same notifier twice still gives one call per change, so a duplicate
    // registration counts once.
    grid.RegisterNotifier(&notifier);
    grid.RegisterNotifier(&notifier);
    grid.InsertRows(2, 1);
    EXPECT_EQ(notifier.calls, 1);
    grid.UnRegisterNotifier(&notifier);
    grid.InsertRows(2, 1);
    EXPECT_EQ(notifier.calls, 1);
    auto listener = std::make_shared<RecordingListener>();
    // The listener is shared, and the grid holds a second reference until it is unregistered.
    grid.RegisterSelListener(listener);
    grid.FocusCell(2, 4);
    EXPECT_EQ(listener->row, 4);
    // Unregistering with nullptr both stops the calls and drops the grid's reference, as the next
    // checks show.
    grid.UnRegisterSelListener(nullptr);
    grid.FocusCell(2, 6);
    EXPECT_EQ(listener->row, 4);
    EXPECT_EQ(listener.use_count(), 1) << "the grid's reference is released";
}

TEST(StringGridHooks, HotmailRowSelectCentresColumnZero)
{
    TExStringGrid grid;
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    grid.DoGetAlignment(0, 2, h, v);
    EXPECT_EQ(h, taLeftJustify);
    // changeMouseActions edits the mouse actions in place through the lambda.
    grid.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; });
    // With HotmailRowSelect on, column 0 is centred horizontally whatever the caller passed in.
    grid.DoGetAlignment(0, 2, h, v);
    EXPECT_EQ(h, taCenter);
}

// A descendant that is always being designed, as a form designer's grid is.
class DesignedGrid : public TExStringGrid {
public:
    bool IsDesigning() const override { return true; }
};

TEST(StringGridHooks, ADescendantInTheDesignStateKeepsOneDisjunctModeOn)
{
    // Only DesignedGrid reports design time through its override, so only it follows the
    // design-time rule.
    DesignedGrid designed;
    TExStringGrid running;
    // Both grids get the same two changes in the same order.
    for (TExStringGrid *g : {static_cast<TExStringGrid *>(&designed), &running}) {
        g->changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
        g->changeMouseActions([](TMouseActions &m) { m.DisjunctColSelect = true; });
    }
    EXPECT_FALSE(designed.MouseActions().DisjunctRowSelect) << "the mode switched on last wins";
    EXPECT_TRUE(designed.MouseActions().DisjunctColSelect);
    EXPECT_TRUE(running.MouseActions().DisjunctRowSelect);
}

} // namespace
