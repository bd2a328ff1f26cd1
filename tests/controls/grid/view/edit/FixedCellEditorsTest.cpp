// Header cells edited in place: which presses open the editor, what
// leaving it stores, and a refused text that keeps it open.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/grid/view/edit/FixedCellEditors.h"

#include <QComboBox>

#include <algorithm>

using namespace controls;
using viewtest::KeyGrid;

namespace {

// Puts text into (2, 0), a fixed-row cell, and (0, 3), a fixed-column cell, so an opened editor
// can be checked for the header's text.
struct FixedCellEdit : KeyGrid {
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setCells(2, 0, QStringLiteral("Head"));
        grid->setCells(0, 3, QStringLiteral("Side"));
    }
    // Press and release at one point make a single click. No double-click timing is involved.
    void pressAt(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, b, p);
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, b, p);
    }
    QPoint centreOf(int col, int row) const { return viewtest::centre(grid->CellRect(col, row)); }
    // Header edits show in EditTrans, so this checks its visibility, not the default editor's.
    bool editOpen() const { return grid->EditTrans()->isVisible(); }
};

TEST_F(FixedCellEdit, WhichPressesOpenTheEditor)
{
    struct Case {
        TGridFixedCellEdit how;
        Qt::MouseButton button;
        bool doubleClick;
        bool opens;
    };
    // Each row gives the setting, the button, whether the press is a double click, and whether the
    // editor must open. A single left press under fceDblClick must not open it.
    const Case cases[] = {
        {TGridFixedCellEdit::fceRightClick, Qt::RightButton, false, true},
        {TGridFixedCellEdit::fceRightClick, Qt::LeftButton, false, false},
        {TGridFixedCellEdit::fceLeftClick, Qt::LeftButton, false, true},
        {TGridFixedCellEdit::fceDblClick, Qt::LeftButton, false, false},
        {TGridFixedCellEdit::fceDblClick, Qt::LeftButton, true, true},
        {TGridFixedCellEdit::fceNone, Qt::RightButton, false, false},
    };
    for (const Case &c : cases) {
        // Hidden first, so an editor opened by the previous case cannot make this one pass.
        grid->EditTrans()->hide();
        // The lambda captures the case by reference; it runs inside changeMouseActions while c is
        // alive.
        grid->changeMouseActions([&](TMouseActions &m) { m.FixedRowsEdit = c.how; });
        if (c.doubleClick)
            viewtest::doubleClick(*grid, centreOf(2, 0));
        else
            pressAt(centreOf(2, 0), c.button);
        // On failure, prints the setting as a number and the button.
        EXPECT_EQ(editOpen(), c.opens) << static_cast<int>(c.how) << " " << c.button;
        if (c.opens) {
            // An opened header editor starts with the header cell's own text.
            EXPECT_EQ(grid->EditTrans()->text(), QStringLiteral("Head"));
        }
    }
}

// The edit comes after the grid's own handling of the press, which the
// owner hears of as for any other cell; a double click on a header border
// sizes the column and edits nothing.
TEST_F(FixedCellEdit, TheOwnerHearsOfThePressThatEdits)
{
    std::vector<QString> told;
    grid->OnMouseDown = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int, int) {
        told.push_back(QStringLiteral("down"));
    };
    // The handler's arguments arrive row first, column second; the log writes them column first,
    // so "right 2,0" is column 2, row 0.
    grid->OnRightClickCell = [&](TExStringGrid *, int r, int c) {
        told.push_back(QStringLiteral("right %1,%2").arg(c).arg(r));
    };
    grid->OnDblClickCell = [&](TExStringGrid *, int r, int c) {
        told.push_back(QStringLiteral("double %1,%2").arg(c).arg(r));
    };
    grid->changeMouseActions([](TMouseActions &m) { m.FixedRowsEdit = TGridFixedCellEdit::fceRightClick; });
    pressAt(centreOf(2, 0), Qt::RightButton);
    EXPECT_TRUE(editOpen());
    // The mouse-down report comes before the right-click report.
    EXPECT_EQ(told, (std::vector<QString>{QStringLiteral("down"), QStringLiteral("right 2,0")}));

    grid->EditTrans()->hide();
    told.clear();
    grid->changeMouseActions([](TMouseActions &m) { m.FixedRowsEdit = TGridFixedCellEdit::fceDblClick; });
    viewtest::doubleClick(*grid, centreOf(2, 0));
    EXPECT_TRUE(editOpen());
    // Only checks that the double click was reported, not where it falls in the order.
    EXPECT_NE(std::find(told.begin(), told.end(), QStringLiteral("double 2,0")), told.end());

    grid->EditTrans()->hide();
    grid->setOptions(grid->Options() | goColSizing);
    grid->changeMouseActions([](TMouseActions &m) { m.AutoSizeColOnDblClick = true; });
    // A width of 200 leaves room to shrink, so the auto-size on double click shows as a smaller
    // width.
    grid->setColWidths(2, 200);
    const platform::TRect r = grid->CellRect(2, 0);
    // Right - 1 lies on the column's right border, where the double click sizes the column instead
    // of editing.
    viewtest::doubleClick(*grid, QPoint(r.Right - 1, (r.Top + r.Bottom) / 2));
    EXPECT_FALSE(editOpen());
    EXPECT_LT(grid->ColWidths(2), 200) << "sized to its content";
}

// The corner cell is in a fixed row and a fixed column: either setting
// opens its editor.
TEST_F(FixedCellEdit, TheCornerFollowsEitherSetting)
{
    // Only the fixed-column setting is changed; the corner (0, 0) still opens.
    grid->changeMouseActions([](TMouseActions &m) { m.FixedColsEdit = TGridFixedCellEdit::fceRightClick; });
    pressAt(centreOf(0, 0), Qt::RightButton);
    EXPECT_TRUE(editOpen());
}

TEST_F(FixedCellEdit, WithColumnSizingALeftPressMustBeFourPixelsIn)
{
    grid->setOptions(grid->Options() | goColSizing);
    grid->changeMouseActions([](TMouseActions &m) { m.FixedRowsEdit = TGridFixedCellEdit::fceLeftClick; });
    const platform::TRect r = grid->CellRect(2, 0);
    // Left + 2 is within the sizing zone at the column's left border, so no edit opens; Left + 5
    // is past it.
    pressAt(QPoint(r.Left + 2, (r.Top + r.Bottom) / 2));
    EXPECT_FALSE(editOpen());
    pressAt(QPoint(r.Left + 5, (r.Top + r.Bottom) / 2));
    EXPECT_TRUE(editOpen());
}

// Enter neither goes into the text nor ends the edit; leaving the editor
// stores what it holds.
TEST_F(FixedCellEdit, EnterIsSwallowedAndLeavingStoresAndChangesAreTold)
{
    grid->changeMouseActions([](TMouseActions &m) { m.FixedColsEdit = TGridFixedCellEdit::fceRightClick; });
    std::vector<QString> changes;
    grid->OnEditChange = [&](TExStringGrid *, int c, int r, const QString &t) {
        changes.push_back(QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(t));
    };
    int doneCount = 0;
    grid->OnEditingDone = [&](TExStringGrid *) { ++doneCount; };
    pressAt(centreOf(0, 3), Qt::RightButton);
    ASSERT_TRUE(editOpen());
    // Selecting all makes the typing replace "Side" instead of adding to it.
    grid->EditTrans()->selectAll();
    type(QStringLiteral("Row"));
    key(Qt::Key_Return);
    EXPECT_TRUE(editOpen());
    EXPECT_EQ(grid->EditTrans()->text(), QStringLiteral("Row"));
    EXPECT_EQ(grid->Cells(0, 3), QStringLiteral("Side"));
    EXPECT_EQ(doneCount, 0);
    // Giving the focus back to the grid is what ends the header edit; the wait lets the focus
    // change arrive.
    grid->setFocus();
    testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
    EXPECT_FALSE(editOpen());
    EXPECT_EQ(grid->Cells(0, 3), QStringLiteral("Row"));
    EXPECT_EQ(doneCount, 1);
    ASSERT_FALSE(changes.empty());
    // The last change is reported with column and row first: "0,3 Row".
    EXPECT_EQ(changes.back(), QStringLiteral("0,3 Row"));
}

TEST_F(FixedCellEdit, ARefusedTextKeepsTheEditorAndANewEditWaits)
{
    grid->changeMouseActions([](TMouseActions &m) { m.FixedRowsEdit = TGridFixedCellEdit::fceRightClick; });
    // Only an empty text is refused.
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &value, bool &valid) { valid = !value.isEmpty(); };
    pressAt(centreOf(2, 0), Qt::RightButton);
    grid->EditTrans()->clear();
    // Moving the focus to the grid tries to end the edit with the cleared, refused text.
    grid->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(editOpen());
    EXPECT_EQ(grid->Cells(2, 0), QStringLiteral("Head"));
    // A right click on another header while the refused edit is open must not move the editor.
    pressAt(centreOf(3, 0), Qt::RightButton);
    EXPECT_TRUE(editOpen());
    EXPECT_EQ(grid->EditTrans()->FCol.v, 2) << "the refused edit stays on its cell";
}

TEST_F(FixedCellEdit, TheComboKindsAndOnFixedEdit)
{
    grid->changeMouseActions([&](TMouseActions &m) {
        m.FixedRowsEdit = TGridFixedCellEdit::fceRightClick;
        // Two values come from the mouse settings.
        m.FixedComboValues = {QStringLiteral("A"), QStringLiteral("Head")};
    });
    // The handler adds a third item and asks for a non-editable list.
    grid->OnFixedEdit = [](TExStringGrid *, int, int, QStringList &items, TGridFixedCellEditor &editor) {
        items << QStringLiteral("Z");
        editor = TGridFixedCellEditor::fceComboList;
    };
    pressAt(centreOf(2, 0), Qt::RightButton);
    QComboBox *combo = grid->ComboTrans();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_FALSE(combo->isEditable());
    // Two values from FixedComboValues plus the "Z" the handler adds.
    EXPECT_EQ(combo->count(), 3);
    // The list starts on the item that matches the header's text.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Head"));
    combo->setCurrentIndex(2);
    // Enter leaves the combo open, as it leaves the text editor open.
    key(Qt::Key_Return);
    EXPECT_TRUE(combo->isVisible());
    grid->setFocus();
    testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(grid->Cells(2, 0), QStringLiteral("Z"));
}

} // namespace
