// Key sequences a user types into the special editors, sent as real key
// events to whatever has the keyboard (the open list included): one Return
// in an open list chooses and commits, Up and Down stay in the pick list
// and leave the time picker, a date goes back in the format it came in.
#include "../KeyFixture.h"

#include "controls/base/FormatSettings.h"
#include "controls/base/editors/EsgCombo.h"
#include "controls/base/editors/PickerBase.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/editors/GridDropDownEditors.h"
#include "controls/grid/view/editors/SpecialEditor.h"

#include <QAbstractItemView>
#include <QLineEdit>

using namespace controls;
using viewtest::EditorTypeGrid;

namespace {

struct EditorKeyFlows : EditorTypeGrid {
    void SetUp() override
    {
        EditorTypeGrid::SetUp();
        grid->setColWidths(1, 64);
        grid->OnGetEditorProp = [](TExStringGrid *g, int, int, TEditLink *) {
            g->Combobox().Items = {QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas")};
        };
    }
    void TearDown() override
    {
        grid->OnGetEditorProp = nullptr;
        EditorTypeGrid::TearDown();
    }
    // Where the keyboard goes: the open list when there is one.
    QWidget *keyboard() const
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
        return focused();
    }
    void press(Qt::Key k) { QTest::keyClick(keyboard(), k); }
    TEsgComboBox *combo() const { return qobject_cast<TEsgComboBox *>(grid->EditCtrl()); }
};

TEST_F(EditorKeyFlows, OneReturnInTheOpenPickListChoosesAndCommits)
{
    for (const TEditorType t : {edComboList, edComboEdit}) {
        grid->setCells(1, 1, QStringLiteral("Water"));
        at(1, 1);
        TGridControlLook look = grid->ControlLook();
        look.DropDownAlwaysVisible = true;
        grid->setControlLook(look);
        openEditor(t);
        ASSERT_NE(combo(), nullptr);
        ASSERT_TRUE(combo()->view()->isVisible()) << int(t);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_EQ(grid->EditCtrl(), nullptr) << int(t);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Heat")) << int(t);
        EXPECT_TRUE(grid->hasFocus()) << int(t);
        look = grid->ControlLook();
        look.DropDownAlwaysVisible = false;
        grid->setControlLook(look);
    }
}

// A handler of the commit that moves the focus on is no exit of the grid
// while the commit runs; leaving afterwards is.
TEST_F(EditorKeyFlows, TheFocusMovedDuringACommitIsNoExit)
{
    QLineEdit other(&window);
    other.setGeometry(0, 0, 40, 20);
    other.show();
    int exits = 0;
    grid->OnExit = [&](QObject *) { ++exits; };
    grid->OnEditingDone = [&](TExStringGrid *) { other.setFocus(); };
    grid->setCells(1, 1, QStringLiteral("Water"));
    at(1, 1);
    openEditor(edComboList);
    ASSERT_NE(combo(), nullptr);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    testsupport::processEventsUntil([&] { return other.hasFocus(); }, std::chrono::seconds(5));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Heat"));
    EXPECT_EQ(exits, 0);
    grid->OnEditingDone = nullptr;
    grid->setFocus();
    testsupport::processEventsUntil([&] { return grid->hasFocus(); }, std::chrono::seconds(5));
    other.setFocus();
    testsupport::processEventsUntil([&] { return other.hasFocus(); }, std::chrono::seconds(5));
    EXPECT_EQ(exits, 1);
    grid->OnExit = nullptr;
}

TEST_F(EditorKeyFlows, UpAndDownStepThePickListsItemWhileItsListIsClosed)
{
    grid->setCells(1, 1, QStringLiteral("Water"));
    openEditor(edComboList);
    ASSERT_NE(combo(), nullptr);
    ASSERT_FALSE(combo()->view()->isVisible());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    ASSERT_NE(combo(), nullptr);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("Heat"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Heat"));
    EXPECT_EQ(grid->Row(), 1);
    // Without ComboGetUpDown they leave the editor and move the row.
    grid->changeNavigation([](TNavigation &n) { n.ComboGetUpDown = false; });
    at(1, 1);
    openEditor(edComboList);
    press(Qt::Key_Down);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Row(), 2);
    grid->changeNavigation([](TNavigation &n) { n.ComboGetUpDown = true; });
}

TEST_F(EditorKeyFlows, UpAndDownLeaveTheTimePickerWithTheTimeTyped)
{
    // As in every drop-down cell editor, Up and Down are the grid's: the
    // time typed goes into the cell and the current cell moves.
    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(k == Qt::Key_Down ? "Down" : "Up");
        at(1, 2);
        grid->setCells(1, 2, QStringLiteral("07:11:00"));
        QWidget *editor = openEditor(edTimePickerDropDown);
        ASSERT_NE(editor, nullptr);
        grid->TimePickerDropDown()->setTime(QTime(8, 11, 0));
        press(k);
        EXPECT_EQ(grid->EditCtrl(), nullptr);
        EXPECT_EQ(grid->Row(), k == Qt::Key_Down ? 3 : 1);
        EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("08:11:00"));
    }
}

TEST_F(EditorKeyFlows, ADateGoesBackInTheFormatOfItsCell)
{
    struct Case {
        const char *cell;
        const char *stored;
    };
    for (const Case c :
         {Case{"11/05/2024", "12/05/2024"}, Case{"11.05.2024", "12.05.2024"}, Case{"2024-05-11", "2024-05-12"}}) {
        grid->setCells(1, 1, QString::fromLatin1(c.cell));
        at(1, 1);
        auto *picker = qobject_cast<TDateTimePickerBase *>(openEditor(edDateEdit));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->geometry(), QRect(grid->CellRect(1, 1).Left, grid->CellRect(1, 1).Top,
                                            grid->CellRect(1, 1).Width() - 1, grid->CellRect(1, 1).Height() - 1))
            << "placed over the cell";
        EXPECT_EQ(picker->text().size(), QString::fromLatin1(c.cell).size()) << c.cell;
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        press(Qt::Key_Up);
        press(Qt::Key_Return);
        EXPECT_EQ(grid->EditCtrl(), nullptr);
        EXPECT_EQ(grid->Cells(1, 1), QString::fromLatin1(c.stored));
    }
}

} // namespace

namespace {

// A value the cell's check refuses never leaves its editor, however the
// editor is left: Tab, Shift+Tab or the focus going to another control.
// The editor stays open on its cell with the value typed (the spin and
// unit edits' keys show the cell's text), the cell keeps its text, and the
// editor has the keyboard again.
struct RefusedCase {
    const char *name;
    TEditorType type;
    const char *cell;
    Qt::Key change; // the key that changes the editor's value
};

class ARefusedValue : public EditorKeyFlows, public testing::WithParamInterface<RefusedCase> {
protected:
    void TearDown() override
    {
        grid->OnCellValidate = nullptr;
        EditorKeyFlows::TearDown();
    }
};

TEST_P(ARefusedValue, StaysInItsEditorOnItsCell)
{
    const RefusedCase &c = GetParam();
    QLineEdit other(&window);
    other.setGeometry(0, 280, 100, 20);
    other.show();
    grid->setOptions(grid->Options() | goTabs);
    int checks = 0;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
        ++checks;
        Valid = false;
    };
    const QString cell = QString::fromLatin1(c.cell);
    enum Leave { Tab, BackTab, FocusGoes };
    for (const Leave leave : {Tab, BackTab, FocusGoes}) {
        SCOPED_TRACE(testing::Message() << "leave " << int(leave));
        grid->setFocus();
        at(2, 1);
        grid->setCells(2, 1, cell);
        checks = 0;
        QWidget *control = openEditor(c.type);
        ASSERT_NE(control, nullptr);
        TGridSpecialEditor *editor = grid->SpecialEditor(c.type);
        const std::optional<QString> opened = editor->value();
        press(c.change);
        const std::optional<QString> typed = editor->value();
        ASSERT_TRUE(typed.has_value());
        ASSERT_NE(*typed, cell) << "the key changes the value";
        if (leave == FocusGoes) {
            other.setFocus();
        } else {
            QTest::keyClick(keyboard(), Qt::Key_Tab, leave == BackTab ? Qt::ShiftModifier : Qt::NoModifier);
        }
        drain();
        EXPECT_GE(checks, 1);
        EXPECT_EQ(openControl(), control) << "the editor stays open";
        EXPECT_EQ(grid->Col(), 2);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Cells(2, 1), cell);
        // The spin and unit edits' own keys put the cell's text back.
        const bool cellBack = leave != FocusGoes && (c.type == edSpinEdit || c.type == edUnitEditBtn);
        EXPECT_EQ(editor->value().value_or(QString()), (cellBack ? opened : typed).value_or(QString()));
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == control || control->isAncestorOf(focus));
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &) { ++checks; };
        key(Qt::Key_Escape);
        grid->HideInplaceEdit();
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
            ++checks;
            Valid = false;
        };
    }
}

// One click on another cell checks the refused value once: the focus the
// click takes from the editor and the move the click asks for are one leave.
TEST_P(ARefusedValue, IsCheckedOnceByAClickOnAnotherCell)
{
    const RefusedCase &c = GetParam();
    int checks = 0;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
        ++checks;
        Valid = false;
    };
    const QString cell = QString::fromLatin1(c.cell);
    grid->setFocus();
    at(2, 1);
    grid->setCells(2, 1, cell);
    QWidget *control = openEditor(c.type);
    ASSERT_NE(control, nullptr);
    press(c.change);
    const std::optional<QString> typed = grid->SpecialEditor(c.type)->value();
    ASSERT_NE(typed.value_or(cell), cell) << "the key changes the value";
    const platform::TRect other = grid->CellRect(1, 3);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(other.Left + 5, other.Top + 5));
    drain();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(openControl(), control) << "the editor stays open";
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Cells(2, 1), cell);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == control || control->isAncestorOf(focus));
}

// Enter in the date-and-time editor checks the value once: a refusal keeps
// it in the editor, open on its cell, and the grid does not move on.
TEST_F(EditorKeyFlows, EnterInTheDateAndTimeEditorChecksARefusedValueOnce)
{
    grid->changeNavigation([](TNavigation &n) { n.AdvanceOnEnter = true; });
    int checks = 0;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
        ++checks;
        Valid = false;
    };
    grid->setFocus();
    at(2, 1);
    grid->setCells(2, 1, QStringLiteral("12/06/2024 10:12"));
    QWidget *control = openEditor(edDateTimeEdit);
    ASSERT_NE(control, nullptr);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    drain();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(openControl(), control) << "the editor stays open";
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("12/06/2024 10:12"));
    grid->OnCellValidate = nullptr;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ARefusedValue,
                         testing::Values(RefusedCase{"Spin", edSpinEdit, "1", Qt::Key_PageUp},
                                         RefusedCase{"Combo", edComboEdit, "Water", Qt::Key_X},
                                         RefusedCase{"EditButton", edEditBtn, "abc", Qt::Key_X},
                                         RefusedCase{"UnitEditButton", edUnitEditBtn, "5m", Qt::Key_1},
                                         RefusedCase{"Date", edDateEdit, "03/04/2021", Qt::Key_Up},
                                         RefusedCase{"Time", edTimeEdit, "10:12:00", Qt::Key_Up},
                                         RefusedCase{"DateAndTime", edDateTimeEdit, "12/06/2024 10:12", Qt::Key_Up},
                                         RefusedCase{"Memo", edMemoDropDown, "abc", Qt::Key_X}),
                         [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

} // namespace
