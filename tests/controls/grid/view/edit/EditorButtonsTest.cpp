// The editor buttons cells show without an open editor, the press on a
// spin pair, the editors' share of the colour tones, the unit editor's
// notification, and cells that grow while the user types.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/base/editors/EditButton.h"
#include "controls/base/editors/EsgCombo.h"
#include "controls/base/editors/SpinEdit.h"
#include "controls/grid/view/editors/SpecialEditor.h"

#include <map>

using namespace controls;
using viewtest::KeyGrid;

namespace {

// Fixture for the editor-button tests: editing is on, column 2 answers the spin editor, column 3
// the drop-down list and every other column the plain editor, so one row holds each kind side by
// side.
struct EditorButtons : KeyGrid {
    void SetUp() override
    {
        KeyGrid::SetUp();
        // Editing is switched on here so that F2 and presses on the spin pair can open the cell's
        // editor in the tests below.
        grid->setOptions(grid->Options() | goEditing);
        // Column 2 spins, column 3 drops a list down.
        grid->OnGetEditorType = [](TExStringGrid *, int ACol, int, TEditorType &AEditor) {
            AEditor = ACol == 2 ? edSpinEdit : ACol == 3 ? edComboList : edNormal;
        };
    }
    void TearDown() override
    {
        // Tests set these handlers as lambdas that capture their locals by reference, so they are
        // cleared before the base tear-down while those locals still exist.
        grid->OnSpinClick = nullptr;
        grid->OnUnitChanged = nullptr;
        grid->OnEndRowSize = nullptr;
        KeyGrid::TearDown();
    }
    // The cell's rightmost strip as painted, w pixels wide.
    QImage strip(int col, int row, int w)
    {
        const QImage all = grid->grab().toImage();
        const platform::TRect r = grid->CellRect(col, row);
        // The copy leaves out the rectangle's top row, its bottom row and its last column: for
        // Right 100, Top 20, Bottom 40 and w 16 it takes x 84 to 98 and y 21 to 38.
        return all.copy(r.Right - w, r.Top + 1, w - 1, r.Bottom - r.Top - 2);
    }
    static bool plain(const QImage &image)
    {
        // Every pixel is compared with the top-left one, so a strip counts as plain only when it
        // is a single colour.
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != first)
                    return false;
        return true;
    }
};

TEST_F(EditorButtons, AppearOnlyWhereAlwaysVisible)
{
    // With the default look, no editor buttons are painted, so the spin column's strip starts out
    // as one colour.
    EXPECT_TRUE(plain(strip(2, 2, 16)));
    TGridControlLook look = grid->ControlLook();
    look.SpinButtonsAlwaysVisible = true;
    look.DropDownAlwaysVisible = true;
    grid->setControlLook(look);
    grid->update();
    EXPECT_FALSE(plain(strip(2, 2, 16))) << "the spin pair";
    EXPECT_FALSE(plain(strip(3, 2, 17))) << "the drop-down button";
    EXPECT_TRUE(plain(strip(1, 2, 16))) << "a plain cell shows none";
}

// The buttons take room from the text alone: the owner's drawing and the
// cell's borders get the whole cell.
TEST_F(EditorButtons, LeaveTheOwnersDrawingAndTheBordersTheWholeCell)
{
    std::map<int, platform::TRect> drawn, custom;
    // Only row 2 is recorded, keyed by column, so the rectangles before and after the look change
    // can be compared column by column.
    grid->OnDrawCell = [&](TCellGrid *, int ACol, int ARow, const platform::TRect &Rect, TGridDrawState) {
        if (ARow == 2)
            drawn[ACol] = Rect;
    };
    grid->OnCustomCellDraw = [&](TExStringGrid *, platform::TCanvas &, int ACol, int ARow, TGridDrawState,
                                 platform::TRect ARect, bool) {
        if (ARow == 2)
            custom[ACol] = ARect;
    };
    // Row 2 gets a right border drawn with the pen colour 0x0000FF, which borderX then looks for
    // as qRgb(255, 0, 0) in the grabbed image.
    grid->OnGetCellBorder = [](TExStringGrid *, int ARow, int, platform::TPen &APen, TCellBorders &Borders) {
        if (ARow == 2) {
            Borders.set(cbRight);
            APen.setColor(0x0000FF);
        }
    };
    // The rightmost column of the cell's row 2 that holds the border's red.
    const auto borderX = [&](int col) {
        const QImage all = grid->grab().toImage();
        const platform::TRect r = grid->CellRect(col, 2);
        // The scan runs along the cell's middle row, e.g. Top 20 and Bottom 40 give y 30; keeping
        // the last match yields the rightmost red pixel.
        const int y = (r.Top + r.Bottom) / 2;
        int found = -1;
        for (int x = r.Left; x < r.Right; ++x)
            if (all.pixel(x, y) == qRgb(255, 0, 0))
                found = x;
        return found;
    };
    // The baselines are taken before the buttons are shown, so each later value can be compared
    // with the plain layout.
    const int plainBorder = borderX(3);
    const auto plainDrawn = drawn;
    const auto plainCustom = custom;
    TGridControlLook look = grid->ControlLook();
    look.SpinButtonsAlwaysVisible = true;
    look.DropDownAlwaysVisible = true;
    grid->setControlLook(look);
    drawn.clear();
    custom.clear();
    EXPECT_NE(plainBorder, -1);
    EXPECT_EQ(borderX(3), plainBorder) << "the right border on the cell's edge";
    for (const int col : {2, 3}) {
        ASSERT_EQ(drawn.count(col), 1u) << col;
        // The right edge handed to both drawing handlers must stay where it was, so the buttons
        // may only narrow the text.
        EXPECT_EQ(drawn[col].Right, plainDrawn.at(col).Right) << col;
        EXPECT_EQ(custom[col].Right, plainCustom.at(col).Right) << col;
    }
    // The handlers capture this test's maps by reference and are dropped before those maps go out
    // of scope.
    grid->OnDrawCell = nullptr;
    grid->OnCustomCellDraw = nullptr;
    grid->OnGetCellBorder = nullptr;
}

TEST_F(EditorButtons, DisabledWhereEditingIsRefused)
{
    TGridControlLook look = grid->ControlLook();
    look.SpinButtonsAlwaysVisible = true;
    grid->setControlLook(look);
    grid->setReadOnly(2, 3, true);
    // Row 3 is made read-only, and its spin strip must then be painted differently from the
    // editable one in row 2.
    EXPECT_NE(strip(2, 2, 16), strip(2, 3, 16));
}

TEST_F(EditorButtons, APressOnTheLowerHalfOpensAndStepsDown)
{
    TGridControlLook look = grid->ControlLook();
    look.SpinButtonsAlwaysVisible = true;
    grid->setControlLook(look);
    grid->setCells(2, 2, QStringLiteral("5"));
    std::vector<bool> clicks;
    grid->OnSpinClick = [&](TExStringGrid *, int, int, int, bool UpDown) { clicks.push_back(UpDown); };
    at(2, 2);
    const platform::TRect r = grid->CellRect(2, 2);
    // A press 5 pixels inside the right edge and 3 above the bottom lands in the pair's lower
    // half: it opens the editor and steps 5 down to 4, and OnSpinClick gets false.
    viewtest::click(*grid, QPoint(r.Right - 5, r.Bottom - 3));
    auto *spin = qobject_cast<TEsgSpinEdit *>(grid->EditCtrl());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Value(), 4);
    EXPECT_EQ(clicks, std::vector<bool>{false});
    // Escape drops the stepped value, so the cell still holds 5 and the next press starts from it.
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("5"));
    // The upper half steps the other way, from the kept 5 to 6.
    viewtest::click(*grid, QPoint(r.Right - 5, r.Top + 3));
    spin = qobject_cast<TEsgSpinEdit *>(grid->EditCtrl());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Value(), 6);
}

// A first press on the spin pair of another cell makes that cell current
// and opens nothing; the next press on it opens the editor, which steps.
TEST_F(EditorButtons, AFirstPressOnAnotherCellsSpinPairOnlySelectsIt)
{
    TGridControlLook look = grid->ControlLook();
    look.SpinButtonsAlwaysVisible = true;
    grid->setControlLook(look);
    grid->setCells(2, 2, QStringLiteral("5"));
    at(1, 2);
    const platform::TRect r = grid->CellRect(2, 2);
    // The current cell is column 1, so this first press only moves the selection to column 2.
    viewtest::click(*grid, QPoint(r.Right - 5, r.Top + 3));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("5"));
    viewtest::click(*grid, QPoint(r.Right - 5, r.Top + 3));
    auto *spin = qobject_cast<TEsgSpinEdit *>(grid->EditCtrl());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Value(), 6);
}

// A press on the spin pair of a cell whose editor does not open steps
// nothing, not even the editor that opens later by a key.
TEST_F(EditorButtons, AStepNoEditorTookIsNotKeptForTheNextOne)
{
    TGridControlLook look = grid->ControlLook();
    look.SpinButtonsAlwaysVisible = true;
    grid->setControlLook(look);
    grid->setCells(2, 2, QStringLiteral("5"));
    grid->setReadOnly(2, 2, true);
    at(2, 2);
    const platform::TRect r = grid->CellRect(2, 2);
    // The cell is read-only, so the press opens no editor; the check that follows shows its step
    // was not carried over.
    viewtest::click(*grid, QPoint(r.Right - 5, r.Top + 3));
    EXPECT_FALSE(grid->EditorMode());
    grid->setReadOnly(2, 2, false);
    // Leaving the cell and coming back, then opening by F2, must show the cell's own 5 rather than
    // a held-over 6.
    at(1, 2);
    at(2, 2);
    key(Qt::Key_F2);
    auto *spin = qobject_cast<TEsgSpinEdit *>(grid->EditCtrl());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Value(), 5);
}

TEST_F(EditorButtons, ColourTonesReachTheEditors)
{
    // The spin editor is fetched before the tones are set, to show that an editor made earlier is
    // updated too.
    auto *spinBefore = qobject_cast<TEsgSpinEdit *>(grid->SpecialEditor(edSpinEdit)->widget());
    TColorTones tones;
    // The first background tone becomes the button colour and the second its border colour, as the
    // checks below expect.
    tones.Background = {0x112233, 0x445566, 0};
    tones.Hover = {0x778899, 0, 0};
    tones.Selected = {0xAABBCC, 0, 0};
    grid->SetColorTones(tones);
    EXPECT_EQ(spinBefore->Button().ButtonColor, platform::TColor(0x112233));
    EXPECT_EQ(spinBefore->Button().ButtonBorderColor, platform::TColor(0x445566));
    // Made after the tones, an editor takes them too.
    auto *combo = qobject_cast<TEsgComboBox *>(grid->SpecialEditor(edComboEdit)->widget());
    EXPECT_EQ(combo->ButtonColorHot, platform::TColor(0x778899));
    EXPECT_EQ(combo->ButtonColorDown, platform::TColor(0xAABBCC));
    auto *edit = qobject_cast<TEsgEditBtn *>(grid->SpecialEditor(edEditBtn)->widget());
    EXPECT_EQ(edit->EditButton().ButtonColor, platform::TColor(0x112233));
}

TEST_F(EditorButtons, UnitChangeIsReported)
{
    grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &AEditor) { AEditor = edUnitEditBtn; };
    QString reported;
    grid->OnUnitChanged = [&](TExStringGrid *, int ACol, int ARow, const QString &NewUnit) {
        reported = QStringLiteral("%1,%2 %3").arg(ACol).arg(ARow).arg(NewUnit);
    };
    auto *unit = qobject_cast<TEsgUnitEditBtn *>(grid->SpecialEditor(edUnitEditBtn)->widget());
    unit->setUnits({QStringLiteral("kg"), QStringLiteral("g")});
    grid->setCells(1, 1, QStringLiteral("12kg"));
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_EQ(grid->EditCtrl(), unit);
    // The editor shows only the number, with the unit split off the cell's 12kg.
    EXPECT_EQ(unit->text(), QStringLiteral("12"));
    // The command switches the unit to g, which is reported with the cell's column and row.
    unit->UnitCommand(2);
    EXPECT_EQ(reported, QStringLiteral("1,1 g"));
    key(Qt::Key_Return);
    // On commit the number and the new unit are joined back into the cell text.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12g"));
}

TEST_F(EditorButtons, TheColumnGrowsWhileTyping)
{
    // The fixture's editor mapping is dropped, so every cell uses the plain editor.
    grid->OnGetEditorType = nullptr;
    grid->setSizeWhileTyping({.Height = false, .Width = true});
    at(1, 1);
    // The width is read before typing, so any growth comes from the typed text alone.
    const int before = grid->ColWidths(1);
    type(QStringLiteral("a rather long text that needs room"));
    EXPECT_GT(grid->ColWidths(1), before);
}

TEST_F(EditorButtons, CtrlEnterGrowsTheRowOfAMultilineCell)
{
    grid->OnGetEditorType = nullptr;
    grid->setMultilinecells(true);
    grid->setSizeWhileTyping({.Height = true, .Width = false});
    int sized = -1;
    grid->OnEndRowSize = [&](TExStringGrid *, int ARow) { sized = ARow; };
    at(1, 2);
    const int before = grid->RowHeights(2);
    type(QStringLiteral("one"));
    // In a multiline cell, Ctrl+Enter adds a line; two lines need more height, and the row's new
    // size is reported for row 2.
    key(Qt::Key_Return, Qt::ControlModifier);
    type(QStringLiteral("two"));
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_GT(grid->RowHeights(2), before);
    EXPECT_EQ(sized, 2);
}

} // namespace
