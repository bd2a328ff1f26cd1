// Every setting of the grid that refuses input, against every way a text
// reaches a cell: no editor opens on a refused cell and the cell keeps its
// text.
#include "../KeyFixture.h"

#include "controls/base/editors/InputPaths.h"

#include <functional>

using namespace controls;
using viewtest::EditorTypeGrid;

namespace {

// Names one way to make cell (1,1) refuse input; set applies it, and each round of the sweep first
// undoes all of them, so exactly one is in force at a time.
struct Refusal {
    const char *name;
    std::function<void(TExStringGrid &)> set;
};

const Refusal kRefusals[] = {
    {"cell ReadOnly", [](TExStringGrid &g) { g.setReadOnly(1, 1, true); }},
    {"OnCanEditCell refuses",
     [](TExStringGrid &g) { g.OnCanEditCell = [](TExStringGrid *, int, int, bool &CanEdit) { CanEdit = false; }; }},
    {"goEditing off", [](TExStringGrid &g) { g.setOptions(g.Options() & ~TGridOptions(goEditing)); }},
};

struct GridPath {
    const char *name;
    std::function<void(EditorTypeGrid &)> send;
};

// Each path sends its input either to the focused widget or to the grid, covering typed text, the
// edit keys, the paste and cut keys, an input method commit and a double click.
const GridPath kGridPaths[] = {
    {"typed key", [](EditorTypeGrid &t) { QTest::keyClicks(t.focused(), QStringLiteral("7")); }},
    {"F2", [](EditorTypeGrid &t) { t.key(Qt::Key_F2); }},
    {"Enter", [](EditorTypeGrid &t) { t.key(Qt::Key_Return); }},
    {"Backspace", [](EditorTypeGrid &t) { t.key(Qt::Key_Backspace); }},
    {"Delete", [](EditorTypeGrid &t) { t.key(Qt::Key_Delete); }},
    {"Ctrl+V", [](EditorTypeGrid &t) { t.key(Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](EditorTypeGrid &t) { t.key(Qt::Key_Insert, Qt::ShiftModifier); }},
    {"Ctrl+X", [](EditorTypeGrid &t) { t.key(Qt::Key_X, Qt::ControlModifier); }},
    {"input method", [](EditorTypeGrid &t) { editortest::commitText(*t.focused(), editortest::pathClip()); }},
    {"double click",
     [](EditorTypeGrid &t) {
         // Sent straight, so that no click state stays behind for the next test.
         const platform::TRect r = t.grid->CellRect(1, 1);
         // The horizontal middle of cell (1,1), three pixels below its top, so all four events
         // land inside that cell.
         const QPoint at((r.Left + r.Right) / 2, r.Top + 3);
         editortest::mouse(*t.grid, QEvent::MouseButtonPress, at);
         editortest::mouse(*t.grid, QEvent::MouseButtonRelease, at);
         editortest::mouse(*t.grid, QEvent::MouseButtonDblClick, at);
         editortest::mouse(*t.grid, QEvent::MouseButtonRelease, at);
     }},
};

// Kept short: every type runs against 3 refusals and 10 paths, so 4 types make 120 rounds.
const TEditorType kTypes[] = {edNormal, edSpinEdit, edComboEdit, edDateEdit};

class GridGuardsSweep : public EditorTypeGrid {};

} // namespace

TEST_F(GridGuardsSweep, ARefusedCellOpensNoEditorAndKeepsItsText)
{
    // The paste paths need text on the clipboard; with an empty clipboard Ctrl+V and Shift+Insert
    // would keep the cell's text whether or not the refusal worked.
    QApplication::clipboard()->setText(editortest::pathClip());
    for (const TEditorType t : kTypes)
        for (const Refusal &refusal : kRefusals)
            for (const GridPath &path : kGridPaths) {
                SCOPED_TRACE(testing::Message() << "editor " << int(t) << " / " << refusal.name << " / " << path.name);
                // Close any editor left from the last round and lift all three refusals before
                // setting this round's one.
                grid->HideInplaceEdit();
                grid->OnCanEditCell = nullptr;
                grid->setReadOnly(1, 1, false);
                grid->setOptions(grid->Options() | goEditing);
                // The window must be active and the grid focused, or the key paths' events would
                // not reach the grid.
                window.activateWindow();
                grid->setFocus();
                at(1, 1);
                grid->setCells(1, 1, QStringLiteral("12"));
                // The fixture's type, set per round, is the editor kind the grid would open on the
                // cell.
                type = t;
                refusal.set(*grid);
                path.send(*this);
                // Lets queued events run, so an editor opened later by a posted event is still
                // caught by the checks below.
                drain();
                EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12"));
                EXPECT_FALSE(editorOpen());
                EXPECT_EQ(openControl(), nullptr);
            }
    grid->OnCanEditCell = nullptr;
    grid->HideInplaceEdit();
    // A popup left open would take the keyboard from the tests that come after.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QApplication::clipboard()->clear();
    drain();
}
