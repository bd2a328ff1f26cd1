// Every window the string grid hands out (its editors' controls, its panels,
// its helper windows) may be deleted by the caller, as Qt lets anyone delete
// a widget: the grid makes it again or goes on without it, and never
// touches freed memory while it edits, paints, is clicked and is destroyed.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/base/SearchFooter.h"
#include "controls/base/paint/FocusWindow.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/view/edit/FixedCellEditors.h"
#include "controls/grid/view/editors/GridDropDownEditors.h"
#include "controls/grid/view/editors/RichEditor.h"
#include "controls/grid/view/panels/FooterPanel.h"
#include "controls/grid/view/panels/SearchPanel.h"

#include <QPointer>

using namespace controls;
using viewtest::EditorTypeGrid;

namespace {

// Every cell holds c + r as text, for example cell (2,3) holds "5", so edits and paints work on
// real text; column moving is on for the drag-button case.
struct HandedOutWindows : EditorTypeGrid {
    void SetUp() override
    {
        EditorTypeGrid::SetUp();
        grid->setOptions(grid->Options() | goColMoving);
        for (int c = 0; c < grid->ColCount(); ++c)
            for (int r = 0; r < grid->RowCount(); ++r)
                grid->setCells(c, r, QString::number(c + r));
    }
    QPoint centreOf(int col, int row) const { return viewtest::centre(grid->CellRect(col, row)); }
    void rightClick(int col, int row)
    {
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::RightButton, centreOf(col, row));
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::RightButton, centreOf(col, row));
    }
    // What a user does with a grid: edits a cell, walks, paints, resizes.
    void useTheGrid()
    {
        // Escape closes whatever a case left open; F2 then Return edits and commits cell (2,3),
        // Down walks, and the resize and paintToImage make the grid lay out and paint again after
        // the deletion.
        drain();
        grid->setFocus();
        key(Qt::Key_Escape);
        at(2, 3);
        key(Qt::Key_F2);
        key(Qt::Key_Return);
        key(Qt::Key_Down);
        grid->resize(420, 260);
        (void)grid->paintToImage();
        drain();
    }
};

struct EditorCase {
    const char *name;
    TEditorType type;
};

// Each editor's control, taken while it is open and deleted
// there; the grid closes the edit and opens a new control on the next.
TEST_F(HandedOutWindows, AnEditorsControlDeletedWhileOpen)
{
    // Sixteen editor kinds, each of which opens its own control over the cell.
    const EditorCase cases[] = {
        {"spin edit", edSpinEdit},
        {"combo", edComboEdit},
        {"edit with button", edEditBtn},
        {"unit edit", edUnitEditBtn},
        {"check box", edCheckBox},
        {"date picker", edDateEdit},
        {"date and time picker", edDateTimeEdit},
        {"button", edButton},
        {"rich edit", edRichEdit},
        {"track bar drop-down", edTrackbarDropDown},
        {"memo drop-down", edMemoDropDown},
        {"calculator drop-down", edCalculatorDropDown},
        {"time picker drop-down", edTimePickerDropDown},
        {"detail drop-down", edDetailDropDown},
        {"colour picker drop-down", edColorPickerDropDown},
        {"image picker drop-down", edImagePickerDropDown},
    };
    for (const EditorCase &c : cases) {
        SCOPED_TRACE(c.name);
        at(1, 1);
        // QPointer turns null once the widget is gone, so the check and the delete act on the live
        // control.
        QPointer<QWidget> control = openEditor(c.type);
        ASSERT_NE(control, nullptr);
        delete control.data();
        drain();
        // The focus went with the control: the grid takes it back.
        grid->setFocus();
        // Return and Escape now act on an edit whose control was deleted.
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
        // Another cell, so the grid has to open a control again rather than find the edit still
        // open on (1,1).
        at(1, 2);
        QWidget *again = openEditor(c.type);
        EXPECT_NE(again, nullptr);
        EXPECT_TRUE(again && again->isVisible());
        key(Qt::Key_Escape);
        // Closes the edit in case Escape left it open.
        grid->HideInplaceEdit();
        useTheGrid();
    }
}

// Captureless lambdas convert to these function pointers, so the table below is a plain constant
// array.
struct WindowCase {
    const char *name;
    // Shows the window and gives it.
    QWidget *(*shown)(HandedOutWindows &t);
    // Uses what the window served again.
    void (*again)(HandedOutWindows &t);
};

const WindowCase kWindows[] = {
    {"the normal editor",
     [](HandedOutWindows &t) -> QWidget * {
         // The one-line editor is the one the grid hands out.
         t.grid->setWordWrap(false);
         t.openEditor(edNormal);
         // The one-line editor only exists once an edit is open, so it is opened first and then
         // handed out.
         return t.grid->InplaceEditor();
     },
     [](HandedOutWindows &t) {
         // Return commits the edit whose editor is gone, then a new edit types 7 and commits it.
         t.key(Qt::Key_Return);
         t.openEditor(edNormal);
         t.key(Qt::Key_7);
         t.key(Qt::Key_Return);
     }},
    {"a drop-down editor taken by its accessor",
     [](HandedOutWindows &t) -> QWidget * { return t.grid->MemoDropDown(); },
     [](HandedOutWindows &t) {
         t.openEditor(edMemoDropDown);
         t.key(Qt::Key_Escape);
     }},
    {"the search panel",
     [](HandedOutWindows &t) -> QWidget * {
         // The panel is taken after the footer shows it, so it is deleted while on screen.
         t.grid->SearchFooter().setVisible(true);
         return t.grid->SearchPanel();
     },
     [](HandedOutWindows &t) {
         // Hiding and showing again asks the grid to show its panel anew, and the text set
         // exercises that new panel.
         t.grid->SearchFooter().setVisible(false);
         t.grid->SearchFooter().setVisible(true);
         t.grid->SearchPanel()->Edit().setText(QStringLiteral("3"));
     }},
    {"the footer panel",
     [](HandedOutWindows &t) -> QWidget * {
         t.grid->FloatingFooter().setVisible(true);
         return t.grid->FooterPanel();
     },
     [](HandedOutWindows &t) {
         // A sum on column 1 makes the footer calculate after its panel was deleted.
         t.grid->FloatingFooter().setColumnCalc(1, acSUM);
         t.grid->CalcFooter(-1);
     }},
    {"the rich text converter", [](HandedOutWindows &t) -> QWidget * { return t.grid->RichEdit(); },
     [](HandedOutWindows &t) { t.grid->CellToRich(1, 1, t.grid->RichEdit()); }},
    {"the focus glow",
     [](HandedOutWindows &t) -> QWidget * {
         t.grid->FocusHelper().Enabled = true;
         t.openEditor(edNormal);
         return t.grid->FocusWindow();
     },
     [](HandedOutWindows &t) {
         t.key(Qt::Key_Return);
         t.openEditor(edNormal);
         t.key(Qt::Key_Return);
     }},
    {"the fixed cell editor",
     [](HandedOutWindows &t) -> QWidget * {
         // With fixed rows editable on a right click, the right click on header cell (2,0) opens
         // the fixed cell editor, and EditTrans returns it.
         t.grid->changeMouseActions([](TMouseActions &m) { m.FixedRowsEdit = TGridFixedCellEdit::fceRightClick; });
         t.rightClick(2, 0);
         return t.grid->EditTrans();
     },
     [](HandedOutWindows &t) {
         t.key(Qt::Key_Return);
         t.rightClick(3, 0);
         t.key(Qt::Key_Return);
     }},
    {"the column's drag button",
     [](HandedOutWindows &t) -> QWidget * {
         // Press on column 1's header and drag to column 3 so the drag button is shown; the
         // release in again ends that interrupted drag, then a second drag runs.
         viewtest::sendMouse(*t.grid, QEvent::MouseButtonPress, Qt::LeftButton, t.centreOf(1, 0));
         viewtest::dragMove(*t.grid, t.centreOf(3, 0));
         return t.grid->HeaderDragButton();
     },
     [](HandedOutWindows &t) {
         viewtest::sendMouse(*t.grid, QEvent::MouseButtonRelease, Qt::LeftButton, t.centreOf(3, 0));
         viewtest::sendMouse(*t.grid, QEvent::MouseButtonPress, Qt::LeftButton, t.centreOf(1, 0));
         viewtest::dragMove(*t.grid, t.centreOf(2, 0));
         viewtest::sendMouse(*t.grid, QEvent::MouseButtonRelease, Qt::LeftButton, t.centreOf(2, 0));
     }},
};

TEST_F(HandedOutWindows, AWindowOfTheGridDeletedWhileShown)
{
    // Each case starts on cell (1,1) and ends with useTheGrid, so a freed window is touched again
    // by editing, walking and painting.
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.name);
        at(1, 1);
        QPointer<QWidget> window = c.shown(*this);
        ASSERT_NE(window, nullptr);
        delete window.data();
        drain();
        c.again(*this);
        useTheGrid();
    }
}

} // namespace
