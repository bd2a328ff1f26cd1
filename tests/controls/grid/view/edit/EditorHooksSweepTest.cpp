// A descendant's editing operations on every path that opens, fills, feeds
// and ends the default editor, with the owner's handlers set and not set:
// each path reaches the operations that serve its step.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include <QClipboard>
#include <QInputMethodEvent>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace controls;

namespace {

// Each override below bumps the counter named after itself and then forwards to TExStringGrid, so
// the grid still behaves as the base does while the test sees which operations ran.
class HookCountingGrid : public TExStringGrid {
public:
    using TExStringGrid::TExStringGrid;
    // Keyed by the exact names used in kOpening and the PathCase lists. Reading a name that was
    // never bumped through operator[] yields 0, so a misspelt name in a list reads as "not
    // reached".
    std::map<std::string, int> calls;

protected:
    TInplaceEditor *GridCreateEditor() override
    {
        ++calls["GridCreateEditor"];
        return TExStringGrid::GridCreateEditor();
    }
    bool GridCanEditShow() override
    {
        ++calls["GridCanEditShow"];
        return TExStringGrid::GridCanEditShow();
    }
    QString GridGetEditText(int ACol, int ARow) override
    {
        ++calls["GridGetEditText"];
        return TExStringGrid::GridGetEditText(ACol, ARow);
    }
    void GridSetEditText(int ACol, int ARow, const QString &Value) override
    {
        ++calls["GridSetEditText"];
        TExStringGrid::GridSetEditText(ACol, ARow, Value);
    }
    int GridGetEditLimit() override
    {
        ++calls["GridGetEditLimit"];
        return TExStringGrid::GridGetEditLimit();
    }
    QString GridGetEditMask(int ACol, int ARow) override
    {
        ++calls["GridGetEditMask"];
        return TExStringGrid::GridGetEditMask(ACol, ARow);
    }

public:
    // These four only count and do not call the TExStringGrid versions, so whatever the base
    // versions do is not run in this grid.
    void EditorKeyDownHook(std::uint16_t &, platform::TShiftState) override { ++calls["EditorKeyDownHook"]; }
    void EditorCharHook(QChar &) override { ++calls["EditorCharHook"]; }
    void EditTextChangeHook(const QString &, QPoint, int) override { ++calls["EditTextChangeHook"]; }
    void FormulaEditHook(bool) override { ++calls["FormulaEditHook"]; }
    // AEditor is passed through by reference, so the type the base picks reaches the caller
    // unchanged by the counting.
    void DoGetEditorType(int ACol, int ARow, TEditorType &AEditor) override
    {
        ++calls["DoGetEditorType"];
        TExStringGrid::DoGetEditorType(ACol, ARow, AEditor);
    }
    void DoCanEditCell(int ACol, int ARow, bool &CanEdit) override
    {
        ++calls["DoCanEditCell"];
        TExStringGrid::DoCanEditCell(ACol, ARow, CanEdit);
    }
    // Returns the base's verdict as it is, so counting never changes whether an edit is accepted.
    bool ValidateCell(const QString &NewValue) override
    {
        ++calls["ValidateCell"];
        return TExStringGrid::ValidateCell(NewValue);
    }
    void StoreEditText(int ACol, int ARow, const QString &Value) override
    {
        ++calls["StoreEditText"];
        TExStringGrid::StoreEditText(ACol, ARow, Value);
    }
    void FlushCellCache() override
    {
        ++calls["FlushCellCache"];
        TExStringGrid::FlushCellCache();
    }
};

// The sweep runs the same steps on every path; only the overrides' counts are compared.
struct EditorHooksSweep : viewtest::KeyGridOf<HookCountingGrid> {
    void SetUp() override
    {
        KeyGridOf::SetUp();
        // The options are added to the fixture's own. goTabs is needed by the Tab paths, which
        // expect Tab to validate and store the edit.
        grid->setOptions(grid->Options() | goEditing | goTabs);
    }
    // With false, all seven owner handlers are cleared. With true, each gets an empty lambda that
    // leaves its arguments alone, so the sweep checks that the overrides are reached whether or
    // not the owner listens, without a handler changing any value.
    void handlers(bool set)
    {
        if (!set) {
            grid->OnGetEditorType = nullptr;
            grid->OnCanEditCell = nullptr;
            grid->OnGetEditMask = nullptr;
            grid->OnCellValidate = nullptr;
            grid->OnGetEditText = nullptr;
            grid->OnSetEditText = nullptr;
            grid->OnEditChange = nullptr;
            return;
        }
        grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &) {};
        grid->OnCanEditCell = [](TExStringGrid *, int, int, bool &) {};
        grid->OnGetEditMask = [](TExStringGrid *, int, int, QString &) {};
        grid->OnCellValidate = [](TExStringGrid *, int, int, QString &, bool &) {};
        grid->OnGetEditText = [](TCellGrid *, int, int, QString &) {};
        grid->OnSetEditText = [](TCellGrid *, int, int, const QString &) {};
        grid->OnEditChange = [](TExStringGrid *, int, int, const QString &) {};
    }
    // Centre of the cell's rectangle in grid coordinates, used as the click target.
    QPoint mid(int col, int row) const { return viewtest::centre(grid->CellRect(col, row)); }
    // Sends only a commit string to whichever widget has the focus, which after F2 is the open
    // editor. The text arrives with no key presses for the characters.
    void commitIme(const QString &text)
    {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &composed);
    }
};

// A path, the operations it must reach (besides the opening's) and those
// it must not.
struct PathCase {
    // Shown in the SCOPED_TRACE, together with whether handlers were set.
    const char *name;
    // Runs the whole path on the fixture, starting with cell (1, 1) current and holding "old".
    std::function<void(EditorHooksSweep &)> drive;
    // Expected in addition to kOpening; each must be counted at least once.
    std::vector<std::string> reached;
    // Each of these must stay at 0 for the path.
    std::vector<std::string> skipped;
};

// Every opening decides, makes, fills and limits the editor.
const std::vector<std::string> kOpening = {"DoCanEditCell",   "GridCanEditShow",  "DoGetEditorType", "GridCreateEditor",
                                           "GridGetEditText", "GridGetEditLimit", "GridGetEditMask"};

TEST_F(EditorHooksSweep, EveryEditingPathReachesTheOverriddenOperations)
{
    // There are 14 paths. Of them, only the two ending in Escape expect FlushCellCache, and only
    // they skip ValidateCell; every path that ends with a commit key expects ValidateCell and
    // GridSetEditText.
    const PathCase paths[] = {
        {"F2, Enter",
         [](EditorHooksSweep &t) {
             // F2 opens the editor on the current cell (1, 1) without typing into it.
             t.key(Qt::Key_F2);
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Return);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"typed key, Enter",
         [](EditorHooksSweep &t) {
             // Here the first typed character is what opens the editor.
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Return);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"typed key, Tab",
         [](EditorHooksSweep &t) {
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Tab);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"typed key, Down",
         [](EditorHooksSweep &t) {
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Down);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"typed key, Escape",
         [](EditorHooksSweep &t) {
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Escape);
         },
         {"EditorCharHook", "EditTextChangeHook", "FlushCellCache"},
         {"ValidateCell"}},
        {"click with direct edit, Enter",
         [](EditorHooksSweep &t) {
             // DirectEdit makes a single click open the editor on the clicked cell, here (2, 2).
             // It is switched off again at the end of the drive so later paths are not affected.
             t.grid->changeMouseActions([](TMouseActions &m) { m.DirectEdit = true; });
             viewtest::click(*t.grid, t.mid(2, 2));
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Return);
             t.grid->changeMouseActions([](TMouseActions &m) { m.DirectEdit = false; });
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"double click, Enter",
         [](EditorHooksSweep &t) {
             // The double click lands on (1, 1), the current cell.
             viewtest::doubleClick(*t.grid, t.mid(1, 1));
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Return);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"ShowInplaceEdit, Enter",
         [](EditorHooksSweep &t) {
             // Opens the editor from the program, with no key or mouse event.
             t.grid->ShowInplaceEdit();
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Return);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"EditorMode, Enter",
         [](EditorHooksSweep &t) {
             // As with ShowInplaceEdit, no key opens the editor here.
             t.grid->setEditorMode(true);
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Return);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"F2, Ctrl+V, Enter",
         [](EditorHooksSweep &t) {
             // The clipboard is filled before F2. The text arrives by Ctrl+V, so this path
             // requires EditorCharHook to stay at 0.
             QApplication::clipboard()->setText(QStringLiteral("pa"));
             t.key(Qt::Key_F2);
             t.key(Qt::Key_V, Qt::ControlModifier);
             t.key(Qt::Key_Return);
         },
         {"EditorKeyDownHook", "EditTextChangeHook", "GridSetEditText", "ValidateCell"},
         {"EditorCharHook", "FlushCellCache"}},
        {"F2, input method, Enter",
         [](EditorHooksSweep &t) {
             t.key(Qt::Key_F2);
             // Of the typing hooks, the input-method paths assert only EditorCharHook.
             t.commitIme(QStringLiteral("ab"));
             t.key(Qt::Key_Return);
         },
         {"EditorCharHook", "GridSetEditText", "ValidateCell"},
         {"FlushCellCache"}},
        {"lines cell: typed key, Enter",
         [](EditorHooksSweep &t) {
             // Multi-line cells are turned on and off inside the drive, so the next path starts on
             // a one-line cell.
             t.grid->setMultilinecells(true);
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Return);
             t.grid->setMultilinecells(false);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"lines cell: typed key, Tab",
         [](EditorHooksSweep &t) {
             t.grid->setMultilinecells(true);
             t.type(QStringLiteral("ab"));
             t.key(Qt::Key_Tab);
             t.grid->setMultilinecells(false);
         },
         {"EditorKeyDownHook", "EditorCharHook", "EditTextChangeHook", "FormulaEditHook", "GridSetEditText",
          "ValidateCell"},
         {"FlushCellCache"}},
        {"lines cell: F2, input method, Escape",
         [](EditorHooksSweep &t) {
             t.grid->setMultilinecells(true);
             t.key(Qt::Key_F2);
             t.commitIme(QStringLiteral("ab"));
             t.key(Qt::Key_Escape);
             t.grid->setMultilinecells(false);
         },
         {"EditorCharHook", "FlushCellCache"},
         {"ValidateCell"}},
    };
    // Handlers unset first, then set: each of the 14 paths runs twice, 28 runs in all.
    for (const bool set : {false, true}) {
        handlers(set);
        for (const PathCase &p : paths) {
            SCOPED_TRACE(std::string(p.name) + (set ? " (handlers set)" : " (no handlers)"));
            // Moving away and back enters (1, 1) afresh, whichever cell the previous path (Tab,
            // Down, a click on (2, 2)) left current.
            at(1, 2);
            at(1, 1);
            // Undoes the "ab" an earlier committing path stored.
            grid->setCells(1, 1, QStringLiteral("old"));
            // Cleared after the setup moves, so their calls are not counted for the path.
            grid->calls.clear();
            p.drive(*this);
            // The expected set is the opening operations followed by the path's own.
            std::vector<std::string> reached = kOpening;
            reached.insert(reached.end(), p.reached.begin(), p.reached.end());
            for (const std::string &name : reached)
                EXPECT_GT(grid->calls[name], 0) << name;
            for (const std::string &name : p.skipped)
                EXPECT_EQ(grid->calls[name], 0) << name;
            // Closes any editor a path left open, so the next path starts from the grid.
            if (grid->EditorMode())
                key(Qt::Key_Escape);
        }
    }
    // Leaves the grid with no owner handlers once the sweep is done.
    handlers(false);
}

// Every key that goes up with the caret past the text's start tells the
// text-change hook, the caret keys too; with the caret at the start it is
// not told.
TEST_F(EditorHooksSweep, EveryKeyUpWithTheCaretPastTheStartTellsTheTextChangeHook)
{
    // told is the expected number of EditTextChangeHook calls for that one key.
    struct KeyCase {
        Qt::Key key;
        int told;
    };
    const KeyCase cases[] = {
        {Qt::Key_Left, 1}, {Qt::Key_Right, 1}, {Qt::Key_End, 1}, {Qt::Key_Home, 0}, {Qt::Key_X, 1}};
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.key);
        // Resetting to "abc" each round undoes whatever the previous key left.
        grid->setCells(1, 1, QStringLiteral("abc"));
        at(1, 1);
        key(Qt::Key_F2);
        ASSERT_TRUE(grid->EditorMode());
        // End puts the caret at 3, and Left puts it at 2, between "b" and "c". From there Left
        // goes to 1, Right and End to 3, X inserts and leaves it at 3, and only Home reaches 0:
        // the one case expected to tell nothing.
        key(Qt::Key_End);
        key(Qt::Key_Left); // the caret inside the text: no key walks out
        // Cleared after F2, End and Left, so only the key under test is counted.
        grid->calls.clear();
        key(c.key);
        EXPECT_EQ(grid->calls["EditTextChangeHook"], c.told);
        // Closes the editor so the next case reopens it with F2 on a fresh text.
        key(Qt::Key_Escape);
    }
}

} // namespace
