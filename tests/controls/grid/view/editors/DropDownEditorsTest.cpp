// The drop-down cell editors with real keys: the value each takes from its
// cell and gives back, that looking at a cell writes nothing, the keys that
// commit, refuse, restore and walk on, the looks they follow, the grid's
// events around them, and the grid going while one is open.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/dropdown/DropDownForm.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/editors/GridDropDownEditors.h"
#include "platform/draw/ImageList.h"
#include "support/GridWithOpenEditor.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstring>
#include <iterator>

using namespace controls;
using viewtest::EditorTypeGrid;
using viewtest::UntouchedCase;

namespace {

// Adds a count of stored changes to the editor-type grid fixture, plus shortcuts that fill the
// detail and multi-column lists with Alpha, Beta and Gamma, so their indices are 0, 1 and 2. Tests
// compare stores with 1 after one commit and with 0 where looking at a cell must write nothing.
struct DropDownEditors : EditorTypeGrid {
    // Counts OnCellsChanged calls since SetUp: one commit is expected to raise it by exactly one,
    // and a cancelled or unchanged edit to leave it at 0.
    int stores = 0;
    void SetUp() override
    {
        EditorTypeGrid::SetUp();
        // Every change of cells that the grid reports bumps stores, whatever range it covers;
        // tests read only the total.
        grid->OnCellsChanged = [this](TExStringGrid *, const platform::TRect &) { ++stores; };
    }
    void TearDown() override
    {
        // Tests install handlers that capture their own locals by reference. They are cleared
        // here, before the base TearDown, so that no event raised while the grid is torn down
        // reaches a lambda whose captures are gone.
        grid->OnCellValidate = nullptr;
        grid->OnCellsChanged = nullptr;
        grid->OnEditChange = nullptr;
        grid->OnColorSelected = nullptr;
        grid->OnImageSelected = nullptr;
        grid->OnColorSelect = nullptr;
        grid->OnDropDownHeaderButtonClick = nullptr;
        grid->OnDropDownFooterButtonClick = nullptr;
        grid->OnGetEditorProp = nullptr;
        EditorTypeGrid::TearDown();
    }
    // openEditor gives a plain widget; the dynamic_cast yields nullptr for an editor that is not a
    // TExCustomDropDown, which callers catch with ASSERT_NE before using it.
    TExCustomDropDown *open(TEditorType t) { return dynamic_cast<TExCustomDropDown *>(openEditor(t)); }
    // The grid's current edit control seen as a drop-down; nullptr when no editor is open or when
    // it is of another kind, such as a combo.
    TExCustomDropDown *control() const { return dynamic_cast<TExCustomDropDown *>(grid->EditCtrl()); }
    // Appends the three captions on every call, with no guard, so calling it twice would give six
    // items. Tests call it once, and the item indices they use (Beta 1, Gamma 2) rest on that.
    void addDetailItems()
    {
        for (const char *caption : {"Alpha", "Beta", "Gamma"}) {
            TDetailItem item;
            item.Caption = QString::fromLatin1(caption);
            grid->DetailPickerDropDown()->Items().Add(item);
        }
    }
    // Unlike the detail list, this one returns early once items exist. PopupKeys fills it in SetUp
    // and tests may call it again without doubling the rows. It adds one column, then three rows
    // each holding one caption.
    void addGridItems()
    {
        TGridGridDropDown *c = grid->GridDropDown();
        if (c->Items().Count() > 0)
            return;
        c->Columns().Add();
        for (const char *caption : {"Alpha", "Beta", "Gamma"})
            c->Items().Add()->setText({QString::fromLatin1(caption)});
    }
};

// --- the value in and out -----------------------------------------------------------------------

struct ValueCase {
    // Readable case name; caseName turns it into the parameter's test name.
    const char *name;
    // The editor kind the fixture gives the cell when the test opens it.
    TEditorType type;
    const char *cell;  // the cell's text at opening
    const char *shown; // what the control shows
    // Changes the value in the control; nullptr: typed text
    void (*change)(TExStringGrid &grid);
    const char *stored; // the cell afterwards
};

// Each row traces a value through one editor. The track bar takes the leading number of "4 steps"
// and shows 4. The calculator shows and stores two decimals, so 12 becomes 12.00 and 30 becomes
// 30.00. The time picker pads 8:9:10 to 08:09:10. The detail and multi-column rows pick by index,
// so index 2 gives Gamma and index 0 gives Alpha.
const ValueCase kValues[] = {
    {"track bar", edTrackbarDropDown, "7", "7", [](TExStringGrid &g) { g.TrackbarDropDown()->setPosition(9); }, "9"},
    {"track bar from a number text", edTrackbarDropDown, "4 steps", "4",
     [](TExStringGrid &g) { g.TrackbarDropDown()->setPosition(5); }, "5"},
    {"memo", edMemoDropDown, "one\ntwo", "one\ntwo\n",
     [](TExStringGrid &g) {
         // The memo takes a list of lines. Its shown text for "one\ntwo" ends in a line break,
         // while the stored "three\nfour" has none.
         g.MemoDropDown()->setMemoText({QStringLiteral("three"), QStringLiteral("four")});
     },
     "three\nfour"},
    {"calculator", edCalculatorDropDown, "12", "12.00", [](TExStringGrid &g) { g.CalculatorDropDown()->setValue(30); },
     "30.00"},
    {"time picker", edTimePickerDropDown, "10:11:12", "10:11:12",
     [](TExStringGrid &g) { g.TimePickerDropDown()->setTime(QTime(8, 9, 10)); }, "08:09:10"},
    {"detail", edDetailDropDown, "Beta", "Beta", [](TExStringGrid &g) { g.DetailPickerDropDown()->setItemIndex(2); },
     "Gamma"},
    {"multi-column", edGridDropDown, "Beta", "Beta", [](TExStringGrid &g) { g.GridDropDown()->setItemIndex(0); },
     "Alpha"},
};

// Joins the drop-down fixture with gtest's parameter interface so that each kValues row runs as
// its own test.
class DropDownValue : public DropDownEditors, public testing::WithParamInterface<ValueCase> {};

// One round trip per editor: the cell's text goes in, the control shows its form of it, a change
// is made, and Enter writes the editor's form back.
TEST_P(DropDownValue, GoesInAndComesOut)
{
    const ValueCase &c = GetParam();
    // Both lists are filled for every row so the detail and multi-column rows find Beta; the other
    // editors ignore them.
    addDetailItems();
    addGridItems();
    grid->setCells(1, 1, QString::fromUtf8(c.cell));
    TExCustomDropDown *dd = open(c.type);
    ASSERT_NE(dd, nullptr);
    EXPECT_TRUE(dd->isVisible());
    // Compared with the row's shown text, which may differ from the cell's text (12 shows as
    // 12.00).
    EXPECT_EQ(dd->text(), QString::fromUtf8(c.shown));
    c.change(*grid);
    // Enter commits. The editor must close, hide its control and write the cell just once.
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_FALSE(dd->isVisible());
    EXPECT_EQ(grid->Cells(1, 1), QString::fromUtf8(c.stored));
    // A single OnCellsChanged call: the commit writes the cell once, not once per step.
    EXPECT_EQ(stores, 1);
}

// gtest names may hold only letters, digits and underscores, so every other character becomes '_':
// "track bar" gives track_bar and "multi-column" gives multi_column.
std::string caseName(const char *name)
{
    std::string s = name;
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
    for (char &ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

// All parameterized suites here name their cases through caseName rather than by index.
INSTANTIATE_TEST_SUITE_P(Types, DropDownValue, testing::ValuesIn(kValues),
                         [](const auto &info) { return caseName(info.param.name); });

// An empty cell matches no row, yet the list opens on row 0. Escape afterwards shows that this
// selection at opening is not written back.
TEST_F(DropDownEditors, MultiColumnOpensOnItemZeroForAnEmptyCell)
{
    addGridItems();
    grid->setCells(1, 1, QString());
    open(edGridDropDown);
    EXPECT_EQ(grid->GridDropDown()->ItemIndex(), 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->Cells(1, 1), QString());
}

// The cell's text picks the item by caption: Gamma is the third of Alpha, Beta and Gamma, so the
// index is 2.
TEST_F(DropDownEditors, DetailSelectsTheItemOfTheCell)
{
    addDetailItems();
    grid->setCells(1, 1, QStringLiteral("Gamma"));
    open(edDetailDropDown);
    EXPECT_EQ(grid->DetailPickerDropDown()->ItemIndex(), 2);
}

// --- looking writes nothing (an unchanged drop-down stored its text, the colour
// picker a colour text) ---------------------------------------------------------------------------

class UntouchedDropDown : public DropDownEditors, public testing::WithParamInterface<UntouchedCase> {};

// Opens and leaves each editor three times without touching it. Neither the text nor the
// background colour may change, and no store or selection event may fire.
TEST_P(UntouchedDropDown, WritesNothingAndFiresNoValueEvent)
{
    const UntouchedCase &c = GetParam();
    addDetailItems();
    addGridItems();
    grid->setCells(1, 1, QString::fromUtf8(c.text));
    // A background colour that a colour picker would overwrite if it wrote its loaded value back.
    grid->setColors(1, 1, 0x00FF00);
    int selected = 0;
    // Both selection handlers share one counter; either event firing fails the final check.
    grid->OnColorSelected = [&](TExStringGrid *, int, int, platform::TColor &, QString &) { ++selected; };
    grid->OnImageSelected = [&](TExStringGrid *, int, int, int &) { ++selected; };
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}) {
        ASSERT_NE(open(c.type), nullptr) << c.name;
        // For the Tab round the editor is closed by HideInplaceEdit instead of a key press, so no
        // cell move is involved.
        if (leave == Qt::Key_Tab)
            grid->HideInplaceEdit();
        else
            key(leave);
        EXPECT_EQ(grid->EditCtrl(), nullptr);
        // Checked after each of the three ways out, not only at the end, so a write by any one of
        // them is caught.
        EXPECT_EQ(grid->Cells(1, 1), QString::fromUtf8(c.text));
        EXPECT_EQ(grid->Colors(1, 1), platform::TColor(0x00FF00));
    }
    // Checked once for all three rounds, because any store would show in the total.
    EXPECT_EQ(stores, 0);
    EXPECT_EQ(selected, 0);
}

// Each text differs from what its editor would show for it, such as 007 for a track bar, 3.50 for
// a calculator with its two decimals, 7:5 for a time picker and lowercase beta for a detail list.
// Writing the editor's own form back would therefore change the cell. The OnKeyPress test reuses
// the table for its list of kinds.
const UntouchedCase kUntouchedDropDowns[] = {
    {"track bar", edTrackbarDropDown, "007"},      {"memo", edMemoDropDown, "one\ntwo"},
    {"calculator", edCalculatorDropDown, "3.50"},  {"time picker", edTimePickerDropDown, "7:5"},
    {"detail", edDetailDropDown, "beta"},          {"multi-column", edGridDropDown, "nothing listed"},
    {"colour", edColorPickerDropDown, "red text"}, {"image", edImagePickerDropDown, "2"},
};
INSTANTIATE_TEST_SUITE_P(Types, UntouchedDropDown, testing::ValuesIn(kUntouchedDropDowns),
                         [](const auto &info) { return caseName(info.param.name); });

// --- the start character and the popup ----------------------------------------------------------

struct StartCase {
    // Readable name that caseName turns into the test name.
    const char *name;
    TEditorType type;
    // The characters typed while the grid has the focus and no editor is open.
    const char *typed;
    // What the opened control must show: the typed text alone.
    const char *shown;
};

class DropDownStart : public DropDownEditors, public testing::WithParamInterface<StartCase> {};

// A printable key on a cell with no editor opens the cell's editor and starts it with that
// character.
TEST_P(DropDownStart, TypingOpensTheEditorWithTheCharacter)
{
    const StartCase &c = GetParam();
    // The cell holds 1, so typing 5 must show 5, not 15: the typed character replaces the cell's
    // text.
    grid->setCells(1, 1, QStringLiteral("1"));
    // Sets the editor kind that the fixture hands to the grid for the next opening.
    type = c.type;
    QTest::keyClicks(grid, QString::fromUtf8(c.typed));
    ASSERT_NE(control(), nullptr);
    EXPECT_EQ(control()->text(), QString::fromUtf8(c.shown));
}

const StartCase kStarts[] = {
    {"track bar", edTrackbarDropDown, "5", "5"},    {"memo", edMemoDropDown, "x", "x"},
    {"calculator", edCalculatorDropDown, "8", "8"}, {"detail", edDetailDropDown, "q", "q"},
    {"multi-column", edGridDropDown, "z", "z"},
};
INSTANTIATE_TEST_SUITE_P(Types, DropDownStart, testing::ValuesIn(kStarts),
                         [](const auto &info) { return caseName(info.param.name); });

// With DirectComboDrop each of these editors opens straight into its popup, and the popup taking
// the focus must not close the in-place editor.
TEST_F(DropDownEditors, DirectComboDropOpensThePopupAndTheGridStays)
{
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
    addDetailItems();
    for (const TEditorType t : {edTrackbarDropDown, edMemoDropDown, edCalculatorDropDown, edTimePickerDropDown,
                                edDetailDropDown, edColorPickerDropDown}) {
        TExCustomDropDown *dd = open(t);
        ASSERT_NE(dd, nullptr);
        // Lets queued events run so the popup has had the chance to open before DroppedDown is
        // read.
        drain();
        EXPECT_TRUE(dd->DroppedDown()) << int(t);
        // The popup took the focus; the editor stays open over the cell.
        EXPECT_EQ(grid->EditCtrl(), dd) << int(t);
        EXPECT_TRUE(dd->isVisible());
        // Closing the editor from the grid also shuts its open popup.
        grid->HideInplaceEdit();
        EXPECT_FALSE(dd->DroppedDown());
        EXPECT_EQ(grid->EditCtrl(), nullptr);
    }
    // Puts the mouse option back so later openings in this fixture do not drop down.
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = false; });
}

// Typed keys go to the calculator's own arithmetic: 12+30 then Enter works out 42, and the cell
// stores it with two decimals as 42.00.
TEST_F(DropDownEditors, TheCalculatorComputesThenCommits)
{
    grid->setCells(1, 1, QString());
    open(edCalculatorDropDown);
    type = edNormal;
    // One character per keyClicks call, each sent to whatever widget has the focus at that moment.
    for (const QChar ch : QStringLiteral("12+30"))
        QTest::keyClicks(focused(), QString(ch));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("42.00"));
}

// One calculator serves every calculator cell; a calculation left open in
// one cell (7 + 5, then a click elsewhere stores the 5 shown) does not go on
// in the next: 7 + 5 Enter there gives 12, whatever the cell held.
TEST_F(DropDownEditors, EachCalculatorCellStartsItsOwnCalculation)
{
    // Every cell in this test opens the calculator.
    type = edCalculatorDropDown;
    grid->setCells(1, 1, QString());
    grid->setCells(2, 2, QStringLiteral("24"));
    // Types one character at a time into the focused widget, so each key reaches the editor that
    // the earlier keys opened.
    const auto typeIn = [this](const QString &text) {
        for (const QChar ch : text)
            QTest::keyClicks(focused(), QString(ch));
    };
    at(1, 1);
    typeIn(QStringLiteral("7+5"));
    ASSERT_NE(grid->EditCtrl(), nullptr);
    // Leaving by a click on another cell stores what the calculator shows at that moment, the
    // second operand 5, not the unfinished sum.
    viewtest::click(*grid, viewtest::centre(grid->CellRect(3, 3)));
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("5.00"));
    at(2, 2);
    // The calculation left open in 1,1 must not carry over, and the cell's 24 is replaced: 7+5
    // gives 12.
    typeIn(QStringLiteral("7+5"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("12.00"));
    // Opening on a value and pressing + and = works on that value.
    at(2, 2);
    // F2 opens on the stored 12.00; +3 and Enter give 15.00, so an opened value is the first
    // operand.
    key(Qt::Key_F2);
    typeIn(QStringLiteral("+3"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("15.00"));
}

// --- header and footer --------------------------------------------------------------------------

TEST_F(DropDownEditors, HeaderAndFooterComeFromTheControlLookAndTheirButtonsReachTheGrid)
{
    // Header and footer settings live on the grid's control look and are copied to each drop-down
    // as it opens.
    grid->ControlLook().DropDownHeader().setVisible(true);
    grid->ControlLook().DropDownHeader().Caption = QStringLiteral("Pick one");
    grid->ControlLook().DropDownFooter().setVisible(false);
    std::vector<std::array<int, 4>> clicks;
    grid->OnDropDownHeaderButtonClick = [&](TExStringGrid *, int ACol, int ARow, int ButtonIndex) {
        clicks.push_back({0, ACol, ARow, ButtonIndex});
    };
    grid->OnDropDownFooterButtonClick = [&](TExStringGrid *, int ACol, int ARow, int ButtonIndex) {
        clicks.push_back({1, ACol, ARow, ButtonIndex});
    };
    // The cell 2,3 is what the button handlers must report as ACol and ARow.
    at(2, 3);
    for (const TEditorType t : {edTrackbarDropDown, edColorPickerDropDown, edImagePickerDropDown}) {
        TExCustomDropDown *dd = open(t);
        ASSERT_NE(dd, nullptr);
        EXPECT_TRUE(dd->DropDownHeader().Visible());
        EXPECT_EQ(dd->DropDownHeader().Caption, QStringLiteral("Pick one"));
        EXPECT_FALSE(dd->DropDownFooter().Visible());
        // Each editor's own button callbacks are called directly, header button 1 then footer
        // button 0. The grid must forward both with the current cell.
        dd->OnDropDownHeaderButtonClick(dd, 1);
        dd->OnDropDownFooterButtonClick(dd, 0);
        key(Qt::Key_Escape);
    }
    // Three editors each give a header entry then a footer entry, so the six entries alternate and
    // entry i must equal want[i % 2].
    const std::vector<std::array<int, 4>> want{{0, 2, 3, 1}, {1, 2, 3, 0}};
    ASSERT_EQ(clicks.size(), 6u);
    for (std::size_t i = 0; i < clicks.size(); ++i)
        EXPECT_EQ(clicks[i], want[i % 2]);
}

// --- the memo writes the cell as it is typed ----------------------------------------------------

TEST_F(DropDownEditors, MemoTextGoesIntoTheCellAsItChangesAndEscapePutsItBack)
{
    grid->setCells(1, 1, QStringLiteral("old"));
    // The option is on only for the opening, so the memo opens with its popup and its memo widget
    // exists.
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
    TExCustomDropDown *dd = open(edMemoDropDown);
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = false; });
    ASSERT_NE(dd, nullptr);
    QPlainTextEdit *memo = grid->MemoDropDown()->Memo();
    ASSERT_NE(memo, nullptr);
    memo->setPlainText(QStringLiteral("new\nlines"));
    // The cell follows the memo as it changes, before any commit.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("new\nlines"));
    EXPECT_EQ(grid->EditCtrl(), dd);
    // The first Escape may only close the popup. The second is sent only if the editor is still
    // open.
    key(Qt::Key_Escape); // closes the popup
    if (grid->EditCtrl() != nullptr)
        key(Qt::Key_Escape);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    // Cancelling restores the opening text. Neither the live writes nor the restore count as
    // stores.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
    EXPECT_EQ(stores, 0);
}

// --- colour and image pickers -------------------------------------------------------------------

TEST_F(DropDownEditors, ColourPickerTakesAndSetsTheShapeOrBackgroundColour)
{
    // A rectangle shape coloured 0x0000FF at cell 1,2. The picker in that cell works on the
    // shape's colour instead of the background.
    grid->AddShape(1, 2, csRectangle, 0x0000FF, 0, haLeft, vaTop);
    grid->setColors(1, 1, 0x00FF00);
    std::vector<std::pair<platform::TColor, QString>> selected;
    // Records each chosen colour and text. For the shape's row it replaces the colour, showing
    // that the handler's value is what gets set.
    grid->OnColorSelected = [&](TExStringGrid *, int ACol, int ARow, platform::TColor &AColor, QString &AValue) {
        selected.push_back({AColor, AValue});
        EXPECT_EQ(ACol, 1);
        if (ARow == 2)
            AColor = 0x123456; // the handler's colour is the one set
    };
    // A background colour.
    open(edColorPickerDropDown);
    TGridColorDropDown *picker = grid->ColorPickerDropDown();
    // The picker opens on the cell's background colour.
    EXPECT_EQ(picker->SelectedColor(), platform::TColor(0x00FF00));
    picker->setSelectedColor(0xFF0000);
    // Read before Enter: the cell's text must become exactly this colour text.
    const QString text = picker->SelectedColorText();
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Colors(1, 1), platform::TColor(0xFF0000));
    EXPECT_EQ(grid->Cells(1, 1), text);
    // A shape's colour.
    at(1, 2);
    open(edColorPickerDropDown);
    EXPECT_EQ(picker->SelectedColor(), platform::TColor(0x0000FF));
    picker->setSelectedColor(0xFFFF00);
    key(Qt::Key_Return);
    // The picked 0xFFFF00 reached the handler, but the shape takes the 0x123456 the handler put in
    // its place.
    EXPECT_EQ(grid->GetShapeColor(1, 2), platform::TColor(0x123456));
    ASSERT_EQ(selected.size(), 2u);
    // The handler receives the picked colours in order, before any change it makes.
    EXPECT_EQ(selected[0].first, platform::TColor(0xFF0000));
    EXPECT_EQ(selected[1].first, platform::TColor(0xFFFF00));
}

// The colour's text goes into the cell: the cell's check sees it first, and
// a refusal keeps the choice in the open editor, the cell as it was.
TEST_F(DropDownEditors, ColourPickerChoiceIsCheckedAsTheCellsText)
{
    // The colour's text is validated as the cell's text. A refusal leaves both text and colour as
    // they were and keeps the editor open with the choice.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepts" : "refuses");
        at(1, 1);
        grid->setCells(1, 1, QStringLiteral("abc"));
        grid->setColors(1, 1, 0x00FF00);
        QStringList checked;
        // Records every value validated; one Enter must check exactly the chosen colour's text
        // once.
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &Valid) {
            checked << Value;
            Valid = accept;
        };
        TExCustomDropDown *control = open(edColorPickerDropDown);
        TGridColorDropDown *picker = grid->ColorPickerDropDown();
        picker->setSelectedColor(0xFF0000);
        const QString text = picker->SelectedColorText();
        key(Qt::Key_Return);
        EXPECT_EQ(checked, QStringList{text});
        EXPECT_EQ(grid->Cells(1, 1), accept ? text : QStringLiteral("abc"));
        EXPECT_EQ(grid->Colors(1, 1), platform::TColor(accept ? 0xFF0000 : 0x00FF00));
        // After a refusal the same editor is still open; after acceptance none is.
        EXPECT_EQ(grid->EditCtrl(), accept ? nullptr : control);
        EXPECT_EQ(picker->SelectedColor(), platform::TColor(0xFF0000)) << "the choice stays";
        grid->OnCellValidate = nullptr;
        // Closes the editor a refusal left open. In the accepted round it is a grid key on a
        // closed cell.
        key(Qt::Key_Escape);
    }
}

// Down in the picker with its popup shut hands the key to the grid, which moves from row 1 to row
// 2. Leaving the cell still stores the chosen red.
TEST_F(DropDownEditors, ColourPickerUpAndDownLeaveWithoutTheirOwnCommit)
{
    grid->setColors(1, 1, 0x00FF00);
    open(edColorPickerDropDown);
    grid->ColorPickerDropDown()->setSelectedColor(0xFF0000);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Row(), 2);
    // Leaving the cell still commits the choice.
    EXPECT_EQ(grid->Colors(1, 1), platform::TColor(0xFF0000));
}

// OnColorSelect fires only for a choice made after opening, once per choice, with the cell's
// column and row.
TEST_F(DropDownEditors, ColourPickerSelectReachesOnColorSelect)
{
    std::vector<platform::TColor> seen;
    grid->OnColorSelect = [&](TExStringGrid *, int ACol, int ARow, platform::TColor AColor, const QString &) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        seen.push_back(AColor);
    };
    open(edColorPickerDropDown);
    TGridColorDropDown *picker = grid->ColorPickerDropDown();
    // Loading the cell's colour into the picker at opening must not count as a choice.
    EXPECT_TRUE(seen.empty()) << "the colour the grid loads is no choice";
    picker->setSelectedColor(0x0000FF);
    EXPECT_EQ(seen, std::vector<platform::TColor>{0x0000FF});
}

// Gives the grid an image list of three 16 by 16 images, red, green and blue, at indices 0, 1 and
// 2, for the image picker tests.
struct ImageGrid : DropDownEditors {
    platform::TImageList images{16, 16};
    void SetUp() override
    {
        DropDownEditors::SetUp();
        for (const QColor c : {Qt::red, Qt::green, Qt::blue}) {
            QPixmap p(16, 16);
            p.fill(c);
            images.Add(p);
        }
        // The grid keeps a pointer to the fixture's list; the list itself belongs to the fixture.
        grid->setGridImages(&images);
    }
    // The grid's pointer is dropped while the list, a fixture member, still exists, and before the
    // fixture is destroyed.
    void TearDown() override
    {
        DropDownEditors::TearDown();
        grid->setGridImages(nullptr);
    }
};

// In a data image cell the text is the image index. The picker opens on index 1 from the text, and
// picking 2 stores "2" and tells OnImageSelected 2.
TEST_F(ImageGrid, DataImageStoresTheIndexAsText)
{
    grid->AddDataImage(1, 1, 0, haLeft, vaTop);
    grid->setCells(1, 1, QStringLiteral("1"));
    std::vector<int> selected;
    grid->OnImageSelected = [&](TExStringGrid *, int, int, int &ImageIndex) { selected.push_back(ImageIndex); };
    open(edImagePickerDropDown);
    TGridImageDropDown *picker = grid->ImagePickerDropDown();
    // One picker item per image of the grid's list.
    EXPECT_EQ(picker->Items().Count(), 3);
    EXPECT_EQ(picker->ImageIndex(), 1);
    picker->setImageIndex(2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(selected, std::vector<int>{2});
}

// The index chosen for a data image cell is the text the cell takes: every
// way out asks the cell's check about it once, and a refused index stays
// in the picker, the cell keeping its own.
TEST_F(ImageGrid, DataImageChoiceGoesThroughTheCellsCheck)
{
    // Each way out is tried once refused and once accepted, six rounds in all.
    const struct {
        const char *way;
        bool refuse;
    } cases[] = {{"Enter", true}, {"Tab", true}, {"click", true}, {"Enter", false}, {"Tab", false}, {"click", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.way << (c.refuse ? ", refused" : ", accepted"));
        // Closes any picker a refused round left open, so each round starts with no editor.
        grid->HideInplaceEdit();
        at(1, 1);
        // Makes 1,1 a data image cell again each round, so its text stands for an image index.
        grid->AddDataImage(1, 1, 0, haLeft, vaTop);
        grid->setCells(1, 1, QStringLiteral("1"));
        std::vector<QString> checked;
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &Valid) {
            checked.push_back(Value);
            Valid = !c.refuse;
        };
        TExCustomDropDown *dd = open(edImagePickerDropDown);
        ASSERT_NE(dd, nullptr);
        grid->ImagePickerDropDown()->setImageIndex(2);
        // Enter and Tab are keys. Otherwise the edit is left by a click on cell 2,3, away from the
        // edited cell.
        if (std::strcmp(c.way, "Enter") == 0)
            key(Qt::Key_Return);
        else if (std::strcmp(c.way, "Tab") == 0)
            key(Qt::Key_Tab);
        else
            viewtest::click(*grid, viewtest::centre(grid->CellRect(2, 3)));
        // Whichever way is taken, the validation sees the picked index as text, exactly once.
        EXPECT_EQ(checked, std::vector<QString>{QStringLiteral("2")});
        EXPECT_EQ(grid->Cells(1, 1), QString::fromLatin1(c.refuse ? "1" : "2"));
        // The picker stays open only when refused.
        EXPECT_EQ(grid->EditCtrl() == dd, c.refuse) << "a refused choice keeps the picker open";
        grid->OnCellValidate = nullptr;
    }
}

// Its open popup ends the edit on Up and Down like the other kinds that
// pass them on: the choice goes in, the grid stays on the cell.
TEST_F(ImageGrid, DownInTheOpenPopupCommitsTheChoiceAndStays)
{
    // With the popup open, Down ends the edit with the picked index stored, and the grid stays on
    // row 1. With the popup shut, as in the colour picker test, Down moves the row.
    grid->AddDataImage(1, 1, 0, haLeft, vaTop);
    grid->setCells(1, 1, QStringLiteral("0"));
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
    TExCustomDropDown *dd = open(edImagePickerDropDown);
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = false; });
    ASSERT_NE(dd, nullptr);
    drain();
    ASSERT_TRUE(dd->DroppedDown());
    grid->ImagePickerDropDown()->setImageIndex(2);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_FALSE(dd->DroppedDown());
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("2"));
}

// In an image-list cell the picker changes the cell's image index, not its text. The handler
// forcing index 1 overrides the picked 2, and no store is reported because the text is untouched.
TEST_F(ImageGrid, ImageListCellChangesItsImageAndKeepsItsText)
{
    grid->AddImageIdx(1, 1, 0, haLeft, vaTop);
    grid->setCells(1, 1, QStringLiteral("caption"));
    grid->OnImageSelected = [](TExStringGrid *, int, int, int &ImageIndex) { ImageIndex = 1; };
    open(edImagePickerDropDown);
    TGridImageDropDown *picker = grid->ImagePickerDropDown();
    EXPECT_EQ(picker->ImageIndex(), 0);
    picker->setImageIndex(2);
    key(Qt::Key_Return);
    int idx = -1;
    ASSERT_TRUE(grid->GetImageIdx(1, 1, idx));
    EXPECT_EQ(idx, 1) << "the handler's index is the one set";
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("caption"));
    EXPECT_EQ(stores, 0);
}

// A digit typed into the time picker is the value whichever way the edit is
// left: a click on another cell checks and stores it as Enter does.
TEST_F(DropDownEditors, TimePickerKeepsATypedDigitForAClickAsForEnter)
{
    // Runs Enter and a click in turn, first with validation refusing and then accepting, and
    // compares the two ways.
    for (const bool refuse : {true, false}) {
        // Indexed by the click flag: slot 0 for Enter, slot 1 for the click.
        std::vector<QString> seen[2];
        QString stored[2];
        for (const bool click : {false, true}) {
            SCOPED_TRACE(testing::Message() << (click ? "click" : "Enter") << (refuse ? ", refused" : ", accepted"));
            grid->HideInplaceEdit();
            at(1, 1);
            grid->setCells(1, 1, QStringLiteral("07:12:00"));
            std::vector<QString> &checked = seen[click];
            grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &Valid) {
                checked.push_back(Value);
                Valid = !refuse;
            };
            TExCustomDropDown *dd = open(edTimePickerDropDown);
            ASSERT_NE(dd, nullptr);
            // Home puts the caret at the start, so the 9 typed next edits the first digit of the
            // time.
            key(Qt::Key_Home);
            QTest::keyClicks(focused(), QStringLiteral("9"));
            const QString typed = dd->text();
            // Makes sure the 9 changed the editor's text, or the comparison below would prove
            // nothing.
            ASSERT_NE(typed, QStringLiteral("07:12:00"));
            if (click)
                viewtest::click(*grid, viewtest::centre(grid->CellRect(2, 3)));
            else
                key(Qt::Key_Return);
            // Lets the click's queued events finish before the cell is read.
            drain();
            stored[click] = grid->Cells(1, 1);
            EXPECT_EQ(checked.size(), 1u);
            // A refusal keeps the same editor open, with the typed text still in it.
            EXPECT_EQ(grid->EditCtrl() == dd, refuse) << "a refused time keeps the editor open";
            if (refuse) {
                EXPECT_EQ(dd->text(), typed) << "the digit stays in the editor";
            }
            grid->OnCellValidate = nullptr;
        }
        // Both ways must validate the same value and leave the same cell text.
        EXPECT_EQ(seen[1], seen[0]) << "the click checks what Enter checks";
        EXPECT_EQ(stored[1], stored[0]) << "the click stores what Enter stores";
    }
}

// --- keys ---------------------------------------------------------------------------------------

TEST_F(DropDownEditors, EnterUpAndDownCommitThroughValidationARefusalKeepsTheEditor)
{
    // Shared with the handler; each round flips it from refusing to accepting.
    bool refuse = true;
    std::vector<QString> validated;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &Valid) {
        validated.push_back(Value);
        Valid = !refuse;
    };
    // Each key first meets a refusal, which keeps the editor on row 3 with the cell at 1. After
    // acceptance the cell holds 8 and the row moves: Up to 2, Down to 4, Enter stays on 3.
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
        at(1, 3);
        grid->setCells(1, 3, QStringLiteral("1"));
        open(edTrackbarDropDown);
        refuse = true;
        grid->TrackbarDropDown()->setPosition(6);
        key(k);
        EXPECT_NE(grid->EditCtrl(), nullptr) << "a refusal keeps the editor";
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(grid->Cells(1, 3), QStringLiteral("1"));
        refuse = false;
        grid->TrackbarDropDown()->setPosition(8);
        key(k);
        EXPECT_EQ(grid->EditCtrl(), nullptr);
        EXPECT_EQ(grid->Cells(1, 3), QStringLiteral("8"));
        EXPECT_EQ(grid->Row(), k == Qt::Key_Up ? 2 : k == Qt::Key_Down ? 4 : 3);
    }
    // Two validations per key times three keys.
    EXPECT_EQ(validated.size(), 6u);
}

// With the popup open, the list keys end the edit: Up and Down commit what
// the popup shows through the validation, PageUp, PageDown and End close
// the editor with it; the grid stays on the cell.
TEST_F(DropDownEditors, ListKeysInAnOpenPopupCloseTheEditorAndTheGridStays)
{
    // Records what is validated without refusing, so every commit goes through.
    std::vector<QString> validated;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &) { validated.push_back(Value); };
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
    for (const TEditorType t : {edTrackbarDropDown, edCalculatorDropDown})
        for (const Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End}) {
            SCOPED_TRACE(testing::Message() << "type " << int(t) << " key " << int(k));
            at(2, 3);
            grid->setCells(2, 3, QStringLiteral("1"));
            validated.clear();
            TExCustomDropDown *dd = open(t);
            ASSERT_NE(dd, nullptr);
            drain();
            ASSERT_TRUE(dd->DroppedDown());
            if (t == edTrackbarDropDown)
                grid->TrackbarDropDown()->setPosition(7);
            else
                grid->CalculatorDropDown()->setValue(7);
            // The popup's shown text, read before the key: the cell must end up with exactly this.
            const QString shown = dd->Text();
            key(k);
            EXPECT_EQ(grid->EditCtrl(), nullptr);
            EXPECT_FALSE(dd->DroppedDown());
            EXPECT_EQ(grid->Col(), 2);
            EXPECT_EQ(grid->Row(), 3);
            EXPECT_EQ(grid->Cells(2, 3), shown);
            // Only Up and Down are required to pass through validation. PageUp, PageDown and End
            // are checked only for the stored text.
            if (k == Qt::Key_Up || k == Qt::Key_Down) {
                ASSERT_FALSE(validated.empty());
                EXPECT_EQ(validated.front(), shown);
            }
        }
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = false; });
}

// A detail cell's open list keeps its moves: Up, Down, PageUp and PageDown
// move the item it shows, the popup and the editor staying open; End
// closes the editor with the item shown, the grid staying on the cell.
TEST_F(DropDownEditors, TheOpenDetailListKeepsItsMovesAndEndEndsTheEdit)
{
    // The list holds Alpha, Beta and Gamma, so from Beta (index 1) a move up or down reaches 0 or
    // 2, and a page move stops at the ends.
    addDetailItems();
    struct Case {
        Qt::Key key;
        int item;
    };
    // item -1 marks End, the one key here that ends the edit instead of moving.
    for (const Case c : {Case{Qt::Key_Up, 0}, Case{Qt::Key_Down, 2}, Case{Qt::Key_PageUp, 0}, Case{Qt::Key_PageDown, 2},
                         Case{Qt::Key_End, -1}}) {
        SCOPED_TRACE(int(c.key));
        at(1, 1);
        grid->setCells(1, 1, QStringLiteral("Alpha"));
        grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
        TExCustomDropDown *dd = open(edDetailDropDown);
        grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = false; });
        ASSERT_NE(dd, nullptr);
        drain();
        ASSERT_TRUE(dd->DroppedDown());
        // Moves from the cell's Alpha to Beta, so each key's move can be told apart.
        grid->DetailPickerDropDown()->setItemIndex(1);
        const QString shown = dd->Text();
        key(c.key);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
        if (c.item < 0) {
            EXPECT_EQ(grid->EditCtrl(), nullptr);
            EXPECT_FALSE(dd->DroppedDown());
            EXPECT_EQ(grid->Cells(1, 1), shown);
            continue;
        }
        EXPECT_NE(grid->EditCtrl(), nullptr);
        EXPECT_TRUE(dd->DroppedDown());
        EXPECT_EQ(grid->DetailPickerDropDown()->ItemIndex(), c.item);
        // Moving in the open list does not write the cell until the edit ends.
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Alpha"));
        // Closes the editor, still open after a move, before the next round.
        key(Qt::Key_Escape);
    }
}

// Every drop-down cell editor with its popup open, by F4: a key meets the
// drop-down's own popup rule first; a key it forwards to the edit takes the
// editor's key-down, where the grid's keys end the edit as with the popup
// closed. Per key (Escape, Enter, Tab, Down, PageDown, Alt+PageDown,
// Alt+Down): 'E' ends the edit with the cell's text back, unchecked; 'R'
// ends it through the cell's check with the value the popup shows (Tab
// walking on), a refused value staying in the editor with the popup shut;
// 'k' stays in the popup (a move, a line break, a swallowed Tab); 'c'
// closes the popup only, the editor staying.
struct PopupKind {
    // Readable name turned into the test name by caseName.
    const char *name;
    TEditorType type;
    // Opening text of the cell; the refused and cancelled rounds expect it back.
    const char *cell;
    // A value of its own, set with the popup closed.
    void (*change)(TExStringGrid &grid);
    // One character per key of the test's key table, in its order. Track bar "ERRRRRc" reads:
    // Escape ends unchecked, Enter to Alt+PageDown are checked, and Alt+Down only closes the
    // popup.
    const char *outcomes;
};

// nullptr if the grid's edit control is not a QComboBox; the combo rows use it to change the
// selection.
QComboBox *comboOf(TExStringGrid &g) { return qobject_cast<QComboBox *>(g.EditCtrl()); }

// The combo and pick-list rows start at Heat and select index 2, Gas, from the Water, Heat, Gas
// list that SetUp supplies. The colour row starts from plain text and picks red.
const PopupKind kPopupKinds[] = {
    {"track bar", edTrackbarDropDown, "7", [](TExStringGrid &g) { g.TrackbarDropDown()->setPosition(9); }, "ERRRRRc"},
    {"memo", edMemoDropDown, "one", [](TExStringGrid &g) { g.MemoDropDown()->setMemoText({QStringLiteral("two")}); },
     "EkkkkRc"},
    {"calculator", edCalculatorDropDown, "12", [](TExStringGrid &g) { g.CalculatorDropDown()->setValue(30); },
     "ERRRRRc"},
    {"time picker", edTimePickerDropDown, "10:11:12",
     [](TExStringGrid &g) { g.TimePickerDropDown()->setTime(QTime(8, 9, 10)); }, "ERRkkRc"},
    {"detail", edDetailDropDown, "Beta", [](TExStringGrid &g) { g.DetailPickerDropDown()->setItemIndex(2); },
     "ERRkkRc"},
    {"multi-column", edGridDropDown, "Beta", [](TExStringGrid &g) { g.GridDropDown()->setItemIndex(0); }, "ERkkkRc"},
    {"image", edImagePickerDropDown, "1", [](TExStringGrid &g) { g.ImagePickerDropDown()->setImageIndex(2); },
     "ERRRRRc"},
    {"colour", edColorPickerDropDown, "abc",
     [](TExStringGrid &g) { g.ColorPickerDropDown()->setSelectedColor(0xFF0000); }, "ERRkkkc"},
    {"combo", edComboEdit, "Heat", [](TExStringGrid &g) { comboOf(g)->setCurrentIndex(2); }, "ERRkkkc"},
    {"pick list", edComboList, "Heat", [](TExStringGrid &g) { comboOf(g)->setCurrentIndex(2); }, "ERRkkkc"},
};

// Built on ImageGrid so the image row has images. SetUp fills both lists, lets Tab work as a grid
// key and supplies the combo items.
class PopupKeys : public ImageGrid, public testing::WithParamInterface<PopupKind> {
protected:
    void SetUp() override
    {
        ImageGrid::SetUp();
        // Filled for every parameter so the detail and multi-column rows find Beta; the guard in
        // addGridItems prevents doubling.
        addDetailItems();
        addGridItems();
        grid->setOptions(grid->Options() | goTabs);
        // Gives every combo cell the same three items each time an editor opens.
        grid->OnGetEditorProp = [](TExStringGrid *g, int, int, TEditLink *) {
            g->Combobox().Items = {QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas")};
        };
        // Only the image row makes 1,1 a data image cell, so its text 1 is an image index.
        if (GetParam().type == edImagePickerDropDown)
            grid->AddDataImage(1, 1, 0, haLeft, vaTop);
    }
    // The open popup has the keyboard.
    QWidget *keyboard() const
    {
        // Keys go to the focused child of the open popup, or to the popup itself, and to the
        // fixture's focused widget when no popup is open.
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
        return focused();
    }
};

TEST_P(PopupKeys, TheGridsKeysEndTheEditAsWithThePopupClosed)
{
    const PopupKind &c = GetParam();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_Escape, {}},
                {Qt::Key_Return, {}},
                {Qt::Key_Tab, {}},
                {Qt::Key_Down, {}},
                {Qt::Key_PageDown, {}},
                {Qt::Key_PageDown, Qt::AltModifier},
                {Qt::Key_Down, Qt::AltModifier}};
    // Keeps each row's outcome string exactly as long as the key table, seven characters.
    ASSERT_EQ(std::strlen(c.outcomes), std::size(keys));
    for (const bool refuse : {false, true})
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            const Qt::Key k = keys[i].key;
            const char outcome = c.outcomes[i];
            SCOPED_TRACE(testing::Message() << "key " << QKeySequence(k | keys[i].mods).toString().toStdString()
                                            << (refuse ? ", refused" : ", accepted"));
            // Closes whatever editor the last round left open (after k, c or a refusal) so each
            // round starts clean.
            grid->HideInplaceEdit();
            at(1, 1);
            grid->setCells(1, 1, QString::fromLatin1(c.cell));
            // Green at opening, while the colour row picks red, so a store of the colour shows.
            grid->setColors(1, 1, 0x00FF00); // a colour the colour picker's change is not
            int checks = 0;
            grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
                ++checks;
                Valid = !refuse;
            };
            QWidget *control = openEditor(c.type);
            ASSERT_NE(control, nullptr);
            c.change(*grid);
            // The editor's value after the change, which a checked, accepted commit must store. It
            // must differ from the cell's text, or a store would go unseen.
            const QString chosen = grid->SpecialEditor(c.type)->value().value_or(QString());
            ASSERT_NE(chosen, QString::fromLatin1(c.cell));
            // F4 opens the popup over the changed value. The key under test then goes to the
            // popup's keyboard widget.
            key(Qt::Key_F4);
            drain();
            ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "F4 opens the popup";
            QTest::keyClick(keyboard(), k, keys[i].mods);
            drain();
            // Only 'R' goes through validation; it stores only when validation accepts.
            const bool checked = outcome == 'R';
            const bool stored = checked && !refuse;
            // Tab walks on, the next cell's editor opening as Tab opens it.
            if (!stored || k != Qt::Key_Tab) {
                // The editor remains for a key the popup keeps, for a close of the popup alone,
                // and for a refused check.
                EXPECT_EQ(openControl() != nullptr, outcome == 'k' || outcome == 'c' || (checked && refuse));
            }
            // A memo cell follows its memo while the edit lasts.
            if (outcome == 'E' || checked) {
                EXPECT_EQ(grid->Cells(1, 1), stored ? chosen : QString::fromLatin1(c.cell));
            }
            // Validation runs once for 'R' and never for the other outcomes.
            EXPECT_EQ(checks, checked ? 1 : 0);
            // Only a stored Tab walks on, from column 1 to 2.
            EXPECT_EQ(grid->Col(), stored && k == Qt::Key_Tab ? 2 : 1);
            EXPECT_EQ(grid->Row(), 1);
            // Every key except a kept one leaves no popup open.
            EXPECT_EQ(QApplication::activePopupWidget() == nullptr, outcome != 'k') << "outcome " << outcome;
            if (checked && refuse) {
                // A refusal leaves the chosen value in the editor, not the cell's text.
                EXPECT_EQ(grid->SpecialEditor(c.type)->value(), chosen) << "the refused value stays";
            }
            grid->OnCellValidate = nullptr;
        }
}
INSTANTIATE_TEST_SUITE_P(Kinds, PopupKeys, testing::ValuesIn(kPopupKinds),
                         [](const auto &info) { return caseName(info.param.name); });

// Tab forwarded from an open popup is the editor's key-down also where the
// grid does not take Tab for itself: the edit ends and the Tab goes on to
// the grid, the focus leaving no popup open over the cell.
TEST_F(DropDownEditors, TabFromAnOpenPopupEndsTheEditWithoutGoTabs)
{
    // Without goTabs the grid does not take Tab for itself.
    grid->setOptions(grid->Options() & ~goTabs);
    for (const TEditorType t : {edTrackbarDropDown, edCalculatorDropDown}) {
        SCOPED_TRACE(int(t));
        at(1, 1);
        grid->setCells(1, 1, QStringLiteral("3"));
        TExCustomDropDown *dd = open(t);
        ASSERT_NE(dd, nullptr);
        key(Qt::Key_F4);
        drain();
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // Tab goes to the popup's focused child, or to the popup when nothing in it has the focus.
        QTest::keyClick(popup->focusWidget() != nullptr ? popup->focusWidget() : popup, Qt::Key_Tab);
        drain();
        EXPECT_FALSE(dd->DroppedDown());
        EXPECT_EQ(openControl(), nullptr);
        // The editor has given up the focus as well as closing.
        EXPECT_FALSE(dd->hasFocus());
    }
}

// Enter in a memo cell's open popup is a line break in the memo: the popup
// and the editor stay; Escape then ends the edit with the cell's text back.
TEST_F(DropDownEditors, EnterInTheMemoPopupBreaksTheLine)
{
    at(1, 1);
    grid->setCells(1, 1, QStringLiteral("one"));
    ASSERT_NE(openEditor(edMemoDropDown), nullptr);
    key(Qt::Key_F4);
    drain();
    QPlainTextEdit *memo = grid->MemoDropDown()->Memo();
    ASSERT_NE(memo, nullptr);
    // F4 gave the memo widget the keyboard, so the keys below go to it directly.
    ASSERT_TRUE(memo->hasFocus());
    const int lines = memo->blockCount();
    QTest::keyClick(memo, Qt::Key_Return);
    drain();
    // Enter added one line to the memo instead of ending the edit.
    EXPECT_EQ(memo->blockCount(), lines + 1);
    EXPECT_TRUE(grid->MemoDropDown()->DroppedDown());
    EXPECT_NE(openControl(), nullptr);
    QTest::keyClick(memo, Qt::Key_Escape);
    drain();
    EXPECT_EQ(openControl(), nullptr);
    // Escape gives the cell its opening text back, undoing the line break the memo wrote into it.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("one"));
}

// A combo's open list keeps its moves; the row it shows is what its grid
// keys end the edit with, Tab, and Left and Right of a pick list, as Enter.
TEST_F(DropDownEditors, TheRowAnOpenComboShowsIsWhatItsGridKeysTake)
{
    // Lets Tab move between cells in this test.
    grid->setOptions(grid->Options() | goTabs);
    grid->OnGetEditorProp = [](TExStringGrid *g, int, int, TEditLink *) {
        g->Combobox().Items = {QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas")};
    };
    const struct {
        TEditorType type;
        Qt::Key key;
        // Starting from column 2: Enter stays on 2, Tab and Right go to 3, and Left goes to 1.
        int col; // the current column after it
    } cases[] = {{edComboEdit, Qt::Key_Return, 2},
                 {edComboEdit, Qt::Key_Tab, 3},
                 {edComboList, Qt::Key_Tab, 3},
                 {edComboList, Qt::Key_Right, 3},
                 {edComboList, Qt::Key_Left, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << ' ' << QKeySequence(c.key).toString().toStdString());
        grid->HideInplaceEdit();
        at(2, 1);
        // Starts on Water, the first item, so one Down in the list moves to Heat.
        grid->setCells(2, 1, QStringLiteral("Water"));
        ASSERT_NE(openEditor(c.type), nullptr);
        key(Qt::Key_F4);
        drain();
        QWidget *list = QApplication::activePopupWidget();
        ASSERT_NE(list, nullptr);
        list = list->focusWidget() != nullptr ? list->focusWidget() : list;
        QTest::keyClick(list, Qt::Key_Down);
        // Down moves in the list and leaves the popup open.
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list keeps its move";
        QTest::keyClick(list, c.key);
        drain();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // Every case stores Heat, the row the open list showed, whichever key ended the edit.
        EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("Heat"));
        EXPECT_EQ(grid->Col(), c.col);
    }
    grid->HideInplaceEdit();
}

// Escape undoes a move of the track bar: the cell keeps 3, the control goes back to position 3,
// and the grid takes the focus again.
TEST_F(DropDownEditors, EscapeRestoresTheOpeningValue)
{
    grid->setCells(1, 1, QStringLiteral("3"));
    open(edTrackbarDropDown);
    grid->TrackbarDropDown()->setPosition(9);
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("3"));
    EXPECT_EQ(grid->TrackbarDropDown()->Position(), 3);
    EXPECT_TRUE(grid->hasFocus());
}

// A text typed into the track bar's edit that comes to the cell's own
// position goes as well: Escape leaves the cell's text in the edit.
TEST_F(DropDownEditors, EscapeFromTheTrackBarPutsTheCellsTextBackIntoTheEdit)
{
    grid->setCells(1, 1, QStringLiteral("10"));
    open(edTrackbarDropDown);
    // End puts the caret after the 10, so the typed 5 makes 105.
    key(Qt::Key_End);
    QTest::keyClicks(focused(), QStringLiteral("5"));
    ASSERT_EQ(grid->TrackbarDropDown()->Text(), QStringLiteral("105"));
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->TrackbarDropDown()->Text(), QStringLiteral("10"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10"));
}

// One control serves every track bar cell: a cell whose text comes to the
// position the last one left still opens showing its own text.
TEST_F(DropDownEditors, TheTrackBarOpensShowingItsCellsText)
{
    // Two cells share the one track bar control. The first opening is cancelled, then 1,2 must
    // still open showing its own 55, and Enter must store 55 unchanged.
    grid->setCells(1, 1, QStringLiteral("10"));
    grid->setCells(1, 2, QStringLiteral("55"));
    open(edTrackbarDropDown);
    key(Qt::Key_Escape);
    at(1, 2);
    open(edTrackbarDropDown);
    EXPECT_EQ(grid->TrackbarDropDown()->Text(), QStringLiteral("55"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("55"));
}

// OnEditChange reports a changed position with its text, here 4. Loading the cell's 2 at opening
// must not be reported.
TEST_F(DropDownEditors, TrackBarChangesReachOnEditChange)
{
    std::vector<QString> changes;
    grid->OnEditChange = [&](TExStringGrid *, int, int, const QString &Value) { changes.push_back(Value); };
    grid->setCells(1, 1, QStringLiteral("2"));
    open(edTrackbarDropDown);
    EXPECT_TRUE(changes.empty()) << "the value the grid loads is no change";
    grid->TrackbarDropDown()->setPosition(4);
    EXPECT_EQ(changes, std::vector<QString>{QStringLiteral("4")});
}

// A click on the current cell opens its editor with the caret where the
// click was: further right, further on in the text, and nothing selected.
TEST_F(DropDownEditors, AClickThatOpensTheEditorPutsTheCaretAtTheClick)
{
    // With CaretPositioning a click that opens the editor places the caret under the mouse.
    grid->changeMouseActions([](TMouseActions &m) { m.CaretPositioning = true; });
    grid->setColWidths(1, 300);
    // Raises the track bar's maximum so the value 123456 is within its range.
    grid->TrackbarDropDown()->setMax(1000000);
    const struct {
        TEditorType type;
        const char *text;
    } cases[] = {{edTrackbarDropDown, "123456"}, {edMemoDropDown, "abcdefghijkl"}, {edCalculatorDropDown, "1234567"}};
    for (const auto &c : cases) {
        type = c.type;
        grid->setCells(1, 1, QString::fromLatin1(c.text));
        const platform::TRect r = grid->CellRect(1, 1);
        std::vector<int> carets;
        // Two clicks, 12 and 30 pixels into the cell. The further one must give a caret further
        // on, and neither may be at the very start or the very end.
        for (const int x : {r.Left + 12, r.Left + 30}) {
            viewtest::click(*grid, QPoint(x, (r.Top + r.Bottom) / 2));
            drain();
            TExCustomDropDown *dd = control();
            ASSERT_NE(dd, nullptr) << int(c.type);
            ASSERT_TRUE(dd->hasFocus()) << int(c.type);
            EXPECT_FALSE(dd->hasSelectedText()) << int(c.type);
            carets.push_back(dd->cursorPosition());
            // Each click opens a fresh editor; Escape closes it before the next click.
            key(Qt::Key_Escape);
            ASSERT_EQ(grid->EditCtrl(), nullptr);
        }
        EXPECT_GT(carets[0], 0) << int(c.type);
        EXPECT_GT(carets[1], carets[0]) << int(c.type);
        EXPECT_LT(carets[1], int(std::strlen(c.text))) << int(c.type);
    }
    grid->changeMouseActions([](TMouseActions &m) { m.CaretPositioning = false; });
}

// The other drop-down cells leave the caret where their edit puts it on
// taking the focus, wherever the click was.
TEST_F(DropDownEditors, OtherDropDownsLeaveTheCaretToTheirEdit)
{
    // For these kinds the click's position must make no difference: caret and selection are
    // compared between the two clicks.
    grid->changeMouseActions([](TMouseActions &m) { m.CaretPositioning = true; });
    grid->setColWidths(1, 300);
    addDetailItems();
    addGridItems();
    const struct {
        TEditorType type;
        const char *text;
    } cases[] = {{edTimePickerDropDown, "10:11:12"}, {edDetailDropDown, "Gamma"}, {edGridDropDown, "Gamma"}};
    for (const auto &c : cases) {
        type = c.type;
        grid->setCells(1, 1, QString::fromLatin1(c.text));
        const platform::TRect r = grid->CellRect(1, 1);
        std::vector<std::pair<int, QString>> states;
        for (const int x : {r.Left + 12, r.Left + 30}) {
            viewtest::click(*grid, QPoint(x, (r.Top + r.Bottom) / 2));
            drain();
            TExCustomDropDown *dd = control();
            ASSERT_NE(dd, nullptr) << int(c.type);
            ASSERT_TRUE(dd->hasFocus()) << int(c.type);
            states.emplace_back(dd->cursorPosition(), dd->selectedText());
            key(Qt::Key_Escape);
            ASSERT_EQ(grid->EditCtrl(), nullptr);
        }
        // Caret and selected text both equal for the clicks at 12 and at 30 pixels.
        EXPECT_EQ(states[0], states[1]) << int(c.type);
    }
    grid->changeMouseActions([](TMouseActions &m) { m.CaretPositioning = false; });
}

// With AdvanceOnEnter and AdvanceAutoEdit, Enter commits 2, moves to column 2 and opens that
// cell's editor, the same shared track bar control.
TEST_F(DropDownEditors, AdvanceOnEnterWithAutoEditOpensTheNextEditor)
{
    grid->changeNavigation([](TNavigation &n) {
        n.AdvanceOnEnter = true;
        n.AdvanceAutoEdit = true;
    });
    grid->setCells(1, 1, QStringLiteral("1"));
    open(edTrackbarDropDown);
    grid->TrackbarDropDown()->setPosition(2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->EditCtrl(), grid->TrackbarDropDown()) << "the next cell's editor is open";
    key(Qt::Key_Escape);
}

// --- looks --------------------------------------------------------------------------------------

TEST_F(DropDownEditors, StylesLooksAndTonesReachEveryDropDownEditor)
{
    // A fresh list each time, since each accessor returns the grid's editor of that kind.
    const auto editors = [this] {
        return std::vector<TExCustomDropDown *>{grid->TrackbarDropDown(),     grid->MemoDropDown(),
                                                grid->CalculatorDropDown(),   grid->TimePickerDropDown(),
                                                grid->DetailPickerDropDown(), grid->GridDropDown(),
                                                grid->ColorPickerDropDown(),  grid->ImagePickerDropDown()};
    };
    // Made before and after: both follow.
    grid->TrackbarDropDown();
    // The track bar already exists when the style is set, and the others are made by the accessors
    // afterwards; all must carry it.
    grid->SetComponentStyle(tsOffice2010Blue);
    for (TExCustomDropDown *dd : editors())
        EXPECT_EQ(dd->GetComponentStyle(), tsOffice2010Blue);
    // The glSoft look sets the tsWindowsXP style on every drop-down.
    grid->setLook(glSoft);
    for (TExCustomDropDown *dd : editors())
        EXPECT_EQ(dd->GetComponentStyle(), tsWindowsXP);
    open(edMemoDropDown);
    // Opening an editor must not reset the style the look gave it.
    EXPECT_EQ(grid->MemoDropDown()->GetComponentStyle(), tsWindowsXP) << "an opening keeps the look's style";
    key(Qt::Key_Escape);
    TColorTones tones;
    // Two tones are set so a partial copy of the tones would fail the equality check.
    tones.Background.BrushColor = 0x112233;
    tones.Hover.BrushColor = 0x445566;
    grid->SetColorTones(tones);
    for (TExCustomDropDown *dd : editors())
        EXPECT_EQ(dd->ColorTones(), tones);
}

// The keys the drop-downs hand on to the grid still type their characters:
// the grid's OnKeyPress hears Escape, Enter and Tab once each, the editor
// closed by then; a character the editor keeps is heard once too.
TEST_F(DropDownEditors, OnKeyPressHearsTheCharactersOfTheKeysTheEditorHandsOn)
{
    addDetailItems();
    addGridItems();
    grid->setOptions(grid->Options() | goTabs);
    QString heard;
    grid->OnKeyPress = [&](QObject *, QChar &c) { heard += c; };
    // Each key with the character OnKeyPress must hear for it: Escape, carriage return and tab.
    const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_Escape, "\x1b"}, {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"}};
    for (const UntouchedCase &c : kUntouchedDropDowns) {
        for (const auto &[k, typed] : keys) {
            at(1, 1);
            ASSERT_NE(open(c.type), nullptr) << c.name;
            heard.clear();
            key(k);
            // Either the editor is closed, or Tab moved to column 2, where the next cell's editor
            // may be open.
            EXPECT_TRUE(grid->EditCtrl() == nullptr || grid->Col() == 2) << c.name << ' ' << k;
            EXPECT_EQ(heard, QString::fromLatin1(typed)) << c.name << ' ' << k;
            // Closes whatever editor is left before the next key.
            grid->HideInplaceEdit();
        }
    }
    at(1, 1);
    TExCustomDropDown *calculator = open(edCalculatorDropDown);
    ASSERT_NE(calculator, nullptr);
    heard.clear();
    QObject *sender = nullptr;
    grid->OnKeyPress = [&](QObject *Sender, QChar &c) {
        heard += c;
        sender = Sender;
    };
    // Qualified because the fixture's type member, the editor kind, hides KeyGrid's type method.
    viewtest::KeyGrid::type(QStringLiteral("7"));
    EXPECT_EQ(heard, QStringLiteral("7"));
    // The editor that keeps the character reports itself as the sender.
    EXPECT_EQ(sender, calculator) << "the editor names itself";
    EXPECT_TRUE(calculator->text().contains(u'7'));
    grid->OnKeyPress = nullptr;
}

// --- the grid goes, or a handler moves it, with a drop-down open -------------------------------

TEST(DropDownEditorLifetime, FreeingTheGridWithADropDownOpen)
{
    // Every drop-down kind, with its popup shut and open, is deleted together with the grid while
    // the editor is still open.
    for (const bool popup : {false, true})
        for (const TEditorType t : {edTrackbarDropDown, edMemoDropDown, edCalculatorDropDown, edTimePickerDropDown,
                                    edDetailDropDown, edGridDropDown, edColorPickerDropDown, edImagePickerDropDown}) {
            QWidget window;
            int calls = 0;
            // The helper builds a grid in the window with an editor of kind t open. The callback
            // sets the popup option and counts stores before that.
            TExStringGrid *grid = testsupport::gridWithOpenEditor(window, t, [&](TExStringGrid &g) {
                g.changeMouseActions([&](TMouseActions &m) { m.DirectComboDrop = popup; });
                g.OnCellsChanged = [&calls](TExStringGrid *, const platform::TRect &) { ++calls; };
            });
            ASSERT_NE(grid->EditCtrl(), nullptr);
            delete grid; // ASan reports any use of the freed grid
            // Runs the events queued before the delete, so any that still refer to the grid are
            // delivered now.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // Freeing the grid must not store the open editor's value.
            EXPECT_EQ(calls, 0);
        }
}

struct MovingCase {
    const char *name;
    TEditorType type;
    // Which picker callback moves the current cell.
    int event; // 0 OnSelect, 1 OnChange, 2 OnDropUp
};

class MovingHandler : public DropDownEditors, public testing::WithParamInterface<MovingCase> {};

// A picker callback that moves the grid's current cell while the editor is open. The edit must
// still end, and the callback must not fire again after the editor closes.
TEST_P(MovingHandler, MovesTheCurrentCellSafely)
{
    const MovingCase &c = GetParam();
    addDetailItems();
    grid->setCells(1, 1, QStringLiteral("Alpha"));
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
    TExCustomDropDown *dd = open(c.type);
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = false; });
    ASSERT_NE(dd, nullptr);
    int moves = 0;
    // Counts its calls and moves the current cell to 3,4 from inside the picker's event.
    auto move = [&](QObject *) {
        ++moves;
        grid->FocusCell(3, 4);
    };
    // Generic so the colour picker and the detail picker, with the same callback names, share the
    // hookup.
    const auto hook = [&](auto &picker) {
        if (c.event == 0)
            picker.OnSelect = move;
        else if (c.event == 1)
            picker.OnChange = move;
        else
            picker.OnDropUp = [&](QObject *s, bool) { move(s); };
    };
    if (c.type == edColorPickerDropDown)
        hook(*grid->ColorPickerDropDown());
    else
        hook(*grid->DetailPickerDropDown());
    drain();
    // The colour picker's open popup walks with Down; Down in a detail cell
    // ends the edit, so its choice moves as a click in its list moves it.
    if (c.type == edColorPickerDropDown)
        key(Qt::Key_Down);
    else
        grid->DetailPickerDropDown()->setItemIndex(1);
    key(Qt::Key_Return);
    drain();
    // The move may already have closed the editor; otherwise it is closed here.
    if (grid->EditCtrl() != nullptr)
        grid->HideInplaceEdit();
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_GE(moves, 1);
    const int after = moves;
    // Moving the cell once more after the editor closed must not reach the callback.
    grid->FocusCell(2, 2);
    drain();
    EXPECT_EQ(moves, after) << "no callback after the editor closed";
    EXPECT_FALSE(dd->DroppedDown());
}

// The detail picker hooks all three callbacks; the colour picker hooks select and drop up.
const MovingCase kMoving[] = {
    {"detail select", edDetailDropDown, 0},       {"detail change", edDetailDropDown, 1},
    {"detail drop up", edDetailDropDown, 2},      {"colour select", edColorPickerDropDown, 0},
    {"colour drop up", edColorPickerDropDown, 2},
};
INSTANTIATE_TEST_SUITE_P(Handlers, MovingHandler, testing::ValuesIn(kMoving),
                         [](const auto &info) { return caseName(info.param.name); });

} // namespace

// A dialog's default and cancel buttons never take Enter or Escape from a
// cell editor: Enter closing the dialog would lose the value being typed.
TEST(DropDownEditorsInADialog, TheEditorKeepsEnterAndEscape)
{
    // Each kind in turn, edNormal included, is opened with F2 in a grid inside a dialog that has a
    // default button, then left with Enter and with Escape.
    for (TEditorType kind : {edNormal, edMemoDropDown, edCalculatorDropDown, edTimePickerDropDown, edDetailDropDown,
                             edGridDropDown, edImagePickerDropDown, edTrackbarDropDown}) {
        SCOPED_TRACE(int(kind));
        QDialog dialog;
        dialog.resize(500, 300);
        auto *grid = new TExStringGrid(&dialog);
        grid->setGeometry(0, 0, 400, 250);
        grid->setColCount(3);
        grid->setRowCount(4);
        grid->setOptions(grid->Options() | goEditing);
        // Every cell of this grid opens the editor kind of the round.
        grid->OnGetEditorType = [kind](TExStringGrid *, int, int, TEditorType &e) { e = kind; };
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setGeometry(410, 260, 80, 30);
        // As the default button, OK would take an Enter the editor let through.
        ok->setDefault(true);
        // Kinds that have a special editor report isOpen. Where SpecialEditor returns nullptr, as
        // the plain edit may, the grid's EditorMode is used.
        const auto editing = [grid, kind] {
            TGridSpecialEditor *special = grid->SpecialEditor(kind);
            return special != nullptr ? special->isOpen() : grid->EditorMode();
        };
        int accepted = 0;
        int rejected = 0;
        QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
        QObject::connect(&dialog, &QDialog::rejected, [&] { ++rejected; });
        // The dialog is shown and activated and the grid focused, with events processed, so the
        // keys below reach the grid's widgets.
        dialog.show();
        dialog.activateWindow();
        grid->setFocus();
        QCoreApplication::processEvents();
        grid->FocusCell(1, 1);
        grid->setCells(1, 1, QStringLiteral("5"));
        // Keys go to whatever has the focus, which is the editor once it is open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(editing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter ended the edit without accepting the dialog.
        EXPECT_EQ(accepted, 0);
        EXPECT_FALSE(editing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(editing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(rejected, 0);
        EXPECT_FALSE(editing());
        // Escape ended the edit without rejecting, and the dialog stayed open.
        EXPECT_TRUE(dialog.isVisible());
        grid->OnGetEditorType = nullptr;
    }
}
