// Editing cells with real keys: what opens the editor, what it filters,
// how an edit ends and what it stores.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/base/CellText.h"
#include "controls/base/widget/ExGridUndoRedo.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/hints/GridBalloon.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace controls;
using viewtest::KeyGrid;

namespace {

struct GridEdit : KeyGrid {
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setOptions(grid->Options() | goEditing);
        at(1, 1);
    }
};

TEST_F(GridEdit, TypingOpensTheEditorWithTheCharacter)
{
    grid->setCells(1, 1, QStringLiteral("old"));
    type(QStringLiteral("7"));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("7"));
    EXPECT_EQ(grid->OriginalCellValue(), QStringLiteral("old"));
}

// Punctuation has no key code of its own: the open editor still takes it.
TEST_F(GridEdit, PunctuationTypedIntoTheEditorIsKept)
{
    type(QStringLiteral("7"));
    ASSERT_TRUE(editorOpen());
    type(QStringLiteral("-1.5,=/+"));
    EXPECT_EQ(editor()->text(), QStringLiteral("7-1.5,=/+"));
}

// Text typed into a cell inside a merged area goes to the area's base cell,
// found among the shown columns past a hidden one.
TEST_F(GridEdit, TextTypedInsideAMergedAreaGoesToItsBaseCellPastAHiddenColumn)
{
    grid->setCells(4, 2, QStringLiteral("keep"));
    grid->MergeCells(3, 2, 2, 1); // real columns 3 and 4 of row 2
    grid->HideColumn(1);
    grid->MoveCurrentCell(grid->DisplColIndex(4), 2); // inside the area
    type(QStringLiteral("x"));
    ASSERT_TRUE(editorOpen());
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetGridCell(3, 2), QStringLiteral("x"));
    EXPECT_EQ(grid->GetGridCell(4, 2), QStringLiteral("keep"));
}

// The editor lies over its cell but for the cell's last pixel column and
// row, so that the frame the grid draws around the edited cell stays whole;
// it follows the cell when the grid scrolls.
TEST_F(GridEdit, TheEditorLeavesTheCellsRightAndBottomLineToTheFrame)
{
    grid->setColWidths(1, 90);
    grid->setRowHeights(1, 30);
    grid->setCells(1, 1, QStringLiteral("abc"));
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    const QRect cell = platform::toQRect(grid->CellRect(1, 1));
    EXPECT_EQ(editor()->geometry(), QRect(cell.topLeft(), cell.size() - QSize(1, 1)));
    const QImage shown = window.grab().toImage();
    const QColor line = platform::toQColor(platform::ColorToRGB(grid->GridLineColor()));
    EXPECT_EQ(shown.pixelColor(cell.right(), cell.center().y()), line) << "the frame's right side";
    EXPECT_EQ(shown.pixelColor(cell.center().x(), cell.bottom()), line) << "the frame's bottom";
    key(Qt::Key_Escape);

    grid->setRowHeights(2, 40);
    at(1, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    const QRect second = platform::toQRect(grid->CellRect(1, 2));
    EXPECT_EQ(editor()->geometry(), QRect(second.topLeft(), second.size() - QSize(1, 1)));
}

// The current cell's original text is the one the last allowed move found.
TEST_F(GridEdit, AMoveTakesTheTargetsTextAsTheOriginal)
{
    grid->setCells(2, 1, QStringLiteral("there"));
    key(Qt::Key_Right);
    ASSERT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->OriginalCellValue(), QStringLiteral("there"));
}

TEST_F(GridEdit, EscapeRestoresTheCell)
{
    grid->setCells(1, 1, QStringLiteral("abc"));
    type(QStringLiteral("xyz"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("xyz")) << "the cell follows the typing";
    key(Qt::Key_Escape);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("abc"));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(GridEdit, EnterStoresAndEventsComeInOrder)
{
    std::vector<QString> events;
    grid->OnCellValidate = [&](TExStringGrid *, int ACol, int ARow, QString &Value, bool &) {
        events.push_back(QStringLiteral("validate %1,%2 %3").arg(ACol).arg(ARow).arg(Value));
    };
    grid->OnEditingDone = [&](TExStringGrid *) { events.push_back(QStringLiteral("done")); };
    grid->OnEditCellDone = [&](TExStringGrid *, int ACol, int ARow) {
        events.push_back(QStringLiteral("cell done %1,%2").arg(ACol).arg(ARow));
    };
    type(QStringLiteral("42"));
    key(Qt::Key_Return);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("42"));
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("validate 1,1 42"), QStringLiteral("done")}));
    drain();
    EXPECT_EQ(events.back(), QStringLiteral("cell done 1,1"));
    EXPECT_EQ(events.size(), 3u);
}

// An owner declares a handler by its event's type.
static_assert(std::is_same_v<decltype(TExStringGrid::OnEditCellDone), TExStringGrid::TEditCellDoneEvent>);
static_assert(std::is_same_v<decltype(TExStringGrid::OnEditChange), TExStringGrid::TEditChangeEvent>);
static_assert(std::is_same_v<decltype(TExStringGrid::OnComboChange), TExStringGrid::TComboChangeEvent>);
static_assert(std::is_same_v<decltype(TExStringGrid::OnComboObjectChange), TExStringGrid::TComboObjectChangeEvent>);
static_assert(
    std::is_same_v<decltype(TExStringGrid::OnDropDownHeaderButtonClick), TExStringGrid::TDropDownButtonClickEvent>);
static_assert(
    std::is_same_v<decltype(TExStringGrid::OnDropDownFooterButtonClick), TExStringGrid::TDropDownButtonClickEvent>);
static_assert(std::is_same_v<decltype(TExStringGrid::OnScrollHint), TExStringGrid::TScrollHintEvent>);
static_assert(std::is_same_v<decltype(TExStringGrid::OnScrollCell), TExStringGrid::TScrollCellEvent>);

// The cell gets its old text back; the editor keeps the value typed.
TEST_F(GridEdit, ARefusalWithoutChangeRestoresAndReopens)
{
    grid->setCells(1, 1, QStringLiteral("old"));
    int calls = 0;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
        ++calls;
        Valid = false;
    };
    type(QStringLiteral("new"));
    key(Qt::Key_Return);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("new"));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridEdit, ARefusalWithAChangedValueStoresItAndReopens)
{
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &Valid) {
        if (Value == QStringLiteral("bad")) {
            Value = QStringLiteral("fixed");
            Valid = false;
        }
    };
    type(QStringLiteral("bad"));
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1) << "a refused edit keeps its cell";
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("fixed"));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("fixed"));
    // Accepted, the key moves on.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("fixed"));
}

// A move away from an open edit first checks the edit, its editor still
// open: a refused text keeps the current cell, the editor and the cell as
// it was, without a changed-cells notice; an accepted one is stored once.
TEST_F(GridEdit, AMoveChecksTheEditBeforeTheEditorCloses)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        at(1, 1);
        grid->setCells(1, 1, QStringLiteral("old"));
        QStringList seen;
        grid->OnCellsChanged = [&](TExStringGrid *g, const platform::TRect &) { seen << g->Cells(1, 1); };
        std::vector<bool> editorOpenWhileChecked;
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
            editorOpenWhileChecked.push_back(editorOpen());
            Valid = accept;
        };
        type(QStringLiteral("new"));
        ASSERT_TRUE(editorOpen());
        grid->setRow(3);
        EXPECT_EQ(editorOpenWhileChecked, std::vector<bool>{true});
        EXPECT_EQ(editorOpen(), !accept);
        EXPECT_EQ(grid->Row(), accept ? 3 : 1);
        EXPECT_EQ(grid->Cells(1, 1), accept ? QStringLiteral("new") : QStringLiteral("old"));
        EXPECT_EQ(seen, accept ? QStringList{QStringLiteral("new")} : QStringList{});
        grid->OnCellsChanged = nullptr;
        grid->OnCellValidate = nullptr;
        key(Qt::Key_Escape);
    }
}

TEST_F(GridEdit, EdNoneNeverEdits)
{
    grid->setCells(1, 1, QStringLiteral("keep"));
    grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &AEditor) { AEditor = edNone; };
    type(QStringLiteral("7"));
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("keep"));
}

// A grid on a form being designed edits its cells as plain text.
struct DesignedGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    bool IsDesigning() const override { return true; }
};

struct DesignedGridEdit : viewtest::KeyGridOf<DesignedGrid> {};

TEST_F(DesignedGridEdit, AtDesignTimeEveryCellOpensThePlainEditor)
{
    grid->setOptions(grid->Options() | goEditing);
    int asked = 0;
    grid->OnGetEditorType = [&](TExStringGrid *, int, int, TEditorType &AEditor) {
        ++asked;
        AEditor = edSpinEdit;
    };
    at(1, 1);
    key(Qt::Key_F2);
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(grid->EditCtrl(), nullptr) << "no spin editor";
    EXPECT_EQ(asked, 0);
}

// With RangeSelectAndEdit a letter typed for a cell scrolled out of view
// brings the cell into view and opens its editor with the letter.
TEST_F(GridEdit, ALetterForACellOutOfViewScrollsToItAndEdits)
{
    grid->setRowCount(60);
    grid->setOptions(grid->Options() & ~TGridOptions(goEditing));
    grid->changeMouseActions([](TMouseActions &m) { m.RangeSelectAndEdit = true; });
    at(2, 40);
    grid->setTopRow(1);
    ASSERT_GT(40, grid->TopRow() + grid->VisibleRowCount());
    type(QStringLiteral("k"));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("k"));
    EXPECT_LE(grid->TopRow(), 40);
    EXPECT_GE(grid->TopRow() + grid->VisibleRowCount(), 40);
}

TEST_F(GridEdit, CtrlCStartsNoEdit)
{
    grid->changeNavigation([](TNavigation &n) { n.AllowClipboardShortCuts = true; });
    grid->setCells(1, 1, QStringLiteral("keep"));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("keep"));
}

TEST_F(GridEdit, DefaultEditorFiltersByType)
{
    struct Case {
        TEditorType type;
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {edNumeric, "-1-2", "-12"},       {edPositiveNumeric, "-12a", "12"}, {edFloat, "1.2.3", "1.23"},
        {edFloat, "1,5", "15"},           {edUpperCase, "abc", "ABC"},       {edLowerCase, "AbC", "abc"},
        {edPositiveFloat, "-2.5", "2.5"}, {edNormal, "a-b", "a-b"},
    };
    for (const Case &c : cases) {
        grid->setDefaultEditor(c.type);
        at(1, 2);
        at(1, 1);
        type(QString::fromUtf8(c.typed));
        ASSERT_TRUE(editorOpen()) << c.typed;
        EXPECT_EQ(editor()->text(), QString::fromUtf8(c.shown)) << int(c.type) << " " << c.typed;
        key(Qt::Key_Escape);
    }
}

// A paste goes through the editor type's filter; the cell then takes what
// the editor holds, also when the filter refused the paste, and
// OnClipboardAfterPasteCell sees it. A paste longer than the limit does
// nothing at all.
TEST_F(GridEdit, APasteWritesTheEditorsTextIntoTheCell)
{
    struct Case {
        TEditorType type;
        int limit;
        const char *clip;
        const char *shown;
        const char *after; // nullptr: no OnClipboardAfterPasteCell
    };
    const Case cases[] = {
        {edValidChars, 0, "34", "1234", "1234"}, {edValidChars, 0, "x", "12", "12"},
        {edNumeric, 0, "3\r\n", "123", "123"},   {edNumeric, 0, "3a", "12", "12"},
        {edNormal, 3, "3456", "12", nullptr},
    };
    for (const Case &c : cases) {
        grid->setCells(1, 1, QStringLiteral("old"));
        grid->setDefaultEditor(c.type);
        grid->setValidChars(QStringLiteral("0123456789"));
        grid->setMaxEditLength(c.limit);
        at(1, 2);
        at(1, 1);
        type(QStringLiteral("12"));
        ASSERT_TRUE(editorOpen());
        QString after;
        bool told = false;
        grid->OnClipboardAfterPasteCell = [&](QObject *, int, int, const QString &Value) {
            told = true;
            after = Value;
        };
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        key(Qt::Key_V, Qt::ControlModifier);
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(editor()->text(), shown) << c.clip;
        EXPECT_EQ(told, c.after != nullptr) << c.clip;
        if (c.after != nullptr) {
            EXPECT_EQ(after, QString::fromUtf8(c.after)) << c.clip;
            EXPECT_EQ(grid->Cells(1, 1), shown) << "the cell holds the editor's text: " << c.clip;
        }
        grid->OnClipboardAfterPasteCell = nullptr;
        key(Qt::Key_Escape);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old")) << "Escape takes the paste back: " << c.clip;
    }
}

TEST_F(GridEdit, LengthLimitDropsTheSixthCharacter)
{
    grid->setMaxEditLength(5);
    type(QStringLiteral("abcdefg"));
    EXPECT_EQ(editor()->text(), QStringLiteral("abcde"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor()->text(), QStringLiteral("abcd"));
}

TEST_F(GridEdit, LookupCompletesAndBackspaceStopsIt)
{
    grid->setLookup(true);
    grid->setLookupItems({QStringLiteral("Berlin"), QStringLiteral("Bonn")});
    type(QStringLiteral("be"));
    EXPECT_EQ(editor()->text(), QStringLiteral("berlin"));
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("rlin"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor()->text(), QStringLiteral("be"));
    type(QStringLiteral("r"));
    EXPECT_EQ(editor()->text(), QStringLiteral("berlin"));
}

TEST_F(GridEdit, LookupHistoryKeepsEachLeftTextOnce)
{
    grid->setLookupHistory(true);
    for (const char *typed : {"Bonn", "Bonn", ""}) {
        key(Qt::Key_F2);
        ASSERT_TRUE(editorOpen());
        editor()->selectAll();
        key(Qt::Key_Delete);
        type(QString::fromUtf8(typed));
        key(Qt::Key_Return);
        at(1, 1);
    }
    EXPECT_EQ(grid->LookupItems(), (QStringList{QStringLiteral("Bonn"), QString()}));
}

TEST_F(GridEdit, LeavingTheGridEndsTheEditAndSelectsItsCellAgain)
{
    QLineEdit other(&window);
    other.show();
    type(QStringLiteral("x"));
    ASSERT_TRUE(editorOpen());
    std::vector<QPoint> asked;
    grid->OnSelectCell = [&](TCellGrid *, int ACol, int ARow, bool &) { asked.push_back(QPoint(ACol, ARow)); };
    other.setFocus();
    testsupport::processEventsUntil([&] { return other.hasFocus(); }, std::chrono::seconds(5));
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x"));
    // Once as the editor closes, once more for the cell the editor left.
    EXPECT_EQ(asked, (std::vector<QPoint>{QPoint(1, 1), QPoint(1, 1)}));
}

// However an edit ends, the program's closing too, the selection query sees
// its cell again once the editor is closed, and the edit is validated once.
TEST_F(GridEdit, AnEndedEditAsksTheSelectionQueryAgainAndValidatesOnce)
{
    struct Case {
        const char *name;
        std::function<void(GridEdit &)> end;
        std::vector<QPoint> asked;
    };
    const std::vector<Case> cases = {
        {"Enter", [](GridEdit &t) { t.key(Qt::Key_Return); }, {QPoint(1, 1)}},
        {"Down", [](GridEdit &t) { t.key(Qt::Key_Down); }, {QPoint(1, 1), QPoint(1, 2)}},
        {"HideInplaceEdit", [](GridEdit &t) { t.grid->HideInplaceEdit(); }, {QPoint(1, 1)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        at(1, 1);
        type(QStringLiteral("x"));
        ASSERT_TRUE(editorOpen());
        std::vector<QPoint> asked;
        grid->OnSelectCell = [&](TCellGrid *, int ACol, int ARow, bool &) {
            EXPECT_FALSE(editorOpen());
            asked.push_back(QPoint(ACol, ARow));
        };
        int validations = 0;
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &) { ++validations; };
        c.end(*this);
        grid->OnSelectCell = nullptr;
        grid->OnCellValidate = nullptr;
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(validations, 1);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x"));
        grid->setCells(1, 1, QString());
    }
}

// A grid that counts how often it remembers the text an edit starts from.
struct OldTextCountingGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    int saved = 0;
    void SaveOldCellText(int ACol, int ARow) override
    {
        ++saved;
        TExStringGrid::SaveOldCellText(ACol, ARow);
    }
};

// An editor handing a key back gives the grid the focus; that focus gain
// is no entry into the grid and leaves the edit's state alone.
TEST(GridHandBack, TheFocusAnEditorHandsBackIsNoEntry)
{
    QWidget window;
    window.resize(400, 200);
    auto *grid = new OldTextCountingGrid(&window);
    grid->setGeometry(0, 0, 300, 200);
    auto *other = new QLineEdit(&window);
    other->setGeometry(300, 0, 100, 20);
    grid->setOptions(grid->Options() | goEditing);
    window.show();
    window.activateWindow();
    other->setFocus();
    testsupport::processEventsUntil([&] { return other->hasFocus(); }, std::chrono::seconds(5));
    grid->saved = 0;
    grid->DoneInplaceEdit(platform::VK_ESCAPE, {});
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->saved, 0);
    other->setFocus();
    grid->setFocus();
    EXPECT_EQ(grid->saved, 1) << "a later entry remembers the cell's text again";
}

// With AlwaysEdit the grid coming into focus opens the editor of its
// current cell, but not when its own editor hands the focus back, nor on a
// cell of a check box.
TEST_F(GridEdit, AlwaysEditOpensTheEditorWhenTheFocusComesIn)
{
    QLineEdit other(&window);
    other.show();
    const auto focusFromOther = [&] {
        other.setFocus();
        testsupport::processEventsUntil([&] { return other.hasFocus(); }, std::chrono::seconds(5));
        grid->setFocus();
        testsupport::processEventsUntil([&] { return grid->hasFocus() || editorOpen(); }, std::chrono::seconds(5));
    };
    key(Qt::Key_F2);
    key(Qt::Key_Escape);
    ASSERT_TRUE(editor());
    grid->changeNavigation([](TNavigation &n) { n.AlwaysEdit = true; });
    focusFromOther();
    EXPECT_TRUE(editorOpen());
    key(Qt::Key_Escape);
    EXPECT_FALSE(editorOpen()) << "the focus the editor hands back opens nothing";
    grid->AddCheckBox(1, 1, false, false);
    focusFromOther();
    EXPECT_FALSE(editorOpen());
    grid->changeNavigation([](TNavigation &n) { n.AlwaysEdit = false; });
}

// The hook a control embedding the grid sets hears of every editor about
// to show, after OnGetEditorProp, with the column first.
TEST_F(GridEdit, TheEmbeddingControlsHookFollowsOnGetEditorProp)
{
    std::vector<std::string> heard;
    grid->OnGetEditorProp = [&](TExStringGrid *, int ACol, int ARow, TEditLink *) {
        heard.push_back("prop " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    grid->FonGetEditorPropInt = [&](TExStringGrid *, int First, int Second) {
        heard.push_back("hook " + std::to_string(First) + "," + std::to_string(Second));
    };
    at(2, 3);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(heard, (std::vector<std::string>{"prop 2,3", "hook 2,3"}));
}

// Leaving the grid, the editor takes the text its cell ended with, as the
// grid loads it: no change event.
TEST_F(GridEdit, LeavingTheGridLeavesTheEditorWithTheCellsText)
{
    QLineEdit other(&window);
    other.show();
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &Value, bool &) { Value = Value.toUpper(); };
    type(QStringLiteral("ab"));
    int changes = 0;
    grid->OnEditChange = [&](TExStringGrid *, int, int, const QString &) { ++changes; };
    other.setFocus();
    testsupport::processEventsUntil([&] { return other.hasFocus(); }, std::chrono::seconds(5));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("AB"));
    EXPECT_EQ(editor()->text(), QStringLiteral("AB"));
    EXPECT_EQ(changes, 0);
}

// A validation handler that throws on the way out still closes the
// editor and ends the edit; the failure goes to the error reporter.
TEST_F(GridEdit, AValidationThatThrowsOnLeavingStillClosesTheEditor)
{
    static QStringList reported;
    reported.clear();
    const auto previous = platform::setEscapedErrorReporter([](const QString &text) { reported << text; });
    QLineEdit other(&window);
    other.show();
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &, bool &) {
        throw std::runtime_error("no such meter");
    };
    type(QStringLiteral("ab"));
    ASSERT_TRUE(editorOpen());
    other.setFocus();
    testsupport::processEventsUntil([&] { return other.hasFocus(); }, std::chrono::seconds(5));
    grid->OnCellValidate = nullptr;
    platform::setEscapedErrorReporter(previous);
    EXPECT_TRUE(other.hasFocus());
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.value(0).contains(QStringLiteral("no such meter"))) << reported.value(0).toStdString();
    // The grid is whole afterwards: the next edit opens and stores.
    grid->setFocus();
    testsupport::processEventsUntil([&] { return grid->hasFocus(); }, std::chrono::seconds(5));
    at(2, 2);
    type(QStringLiteral("cd"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("cd"));
}

// A grid that counts its exits.
struct ExitCountingGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    int exits = 0;
    void GridExit() override
    {
        ++exits;
        TExStringGrid::GridExit();
    }
};

struct EditorFocusExit : viewtest::KeyGridOf<ExitCountingGrid> {
    QLineEdit other{&window};
    void SetUp() override
    {
        KeyGridOf::SetUp();
        other.setGeometry(0, 280, 80, 20);
        other.show();
        grid->setOptions(grid->Options() | goEditing);
        grid->OnGetEditorProp = [](TExStringGrid *g, int, int, TEditLink *) {
            g->Combobox().Items = {QStringLiteral("Water"), QStringLiteral("Heat")};
        };
    }
    void TearDown() override
    {
        grid->OnGetEditorProp = nullptr;
        grid->OnGetEditorType = nullptr;
        grid->OnExit = nullptr;
    }
    // The editor of the cell under the focus, as the keyboard left it.
    QWidget *openEditor(TEditorType type)
    {
        grid->OnGetEditorType = [type](TExStringGrid *, int, int, TEditorType &AEditor) { AEditor = type; };
        // The cell's editor type is asked as the cell is entered.
        at(2, 2);
        at(1, 1);
        key(Qt::Key_F2);
        testsupport::processEventsUntil([&] { return QApplication::focusWidget() != grid; }, std::chrono::seconds(5));
        return QApplication::focusWidget();
    }
};

// The focus going from an open editor straight to another control of the
// window leaves the grid: its exit runs once. Into the editor's popup (a
// window of its own) or back to the grid it stays.
TEST_F(EditorFocusExit, LeavingFromTheEditorIsTheGridsExit)
{
    struct Case {
        const char *name;
        TEditorType type;
        std::function<void(EditorFocusExit &)> move;
        int exits;
    };
    const auto toOther = [](EditorFocusExit &t) {
        t.other.setFocus();
        testsupport::processEventsUntil([&] { return t.other.hasFocus(); }, std::chrono::seconds(5));
    };
    const auto toGrid = [](EditorFocusExit &t) { t.grid->setFocus(); };
    const auto intoPopup = [](EditorFocusExit &t) {
        auto *combo = qobject_cast<QComboBox *>(t.grid->EditCtrl());
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        testsupport::processEventsUntil([] { return QApplication::activePopupWidget() != nullptr; },
                                        std::chrono::seconds(5));
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), QApplication::activePopupWidget()) << "the list has the focus";
        combo->hidePopup();
    };
    const std::vector<Case> cases = {
        {"default editor to another control", edNormal, toOther, 1},
        {"default editor back to the grid", edNormal, toGrid, 0},
        {"pick list to another control", edComboList, toOther, 1},
        {"pick list into its popup", edComboList, intoPopup, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid->setFocus();
        testsupport::processEventsUntil([&] { return grid->hasFocus(); }, std::chrono::seconds(5));
        const QWidget *editor = openEditor(c.type);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, grid);
        ASSERT_TRUE(grid->isAncestorOf(editor));
        grid->exits = 0;
        int onExit = 0;
        grid->OnExit = [&](QObject *) { ++onExit; };
        c.move(*this);
        EXPECT_EQ(grid->exits, c.exits);
        EXPECT_EQ(onExit, c.exits);
        grid->OnExit = nullptr;
        grid->HideInplaceEdit();
    }
}

// The grid taking the focus from its open editor (as the hover timer does
// before it moves the current cell) leaves what was typed in the editor,
// also where the cell does not follow the typing.
TEST_F(GridEdit, TheGridTakingTheFocusKeepsWhatWasTyped)
{
    grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &AEditor) { AEditor = edValidChars; };
    grid->setValidChars(QStringLiteral("abc"));
    type(QStringLiteral("ab"));
    ASSERT_TRUE(editorOpen());
    ASSERT_EQ(grid->Cells(1, 1), QString()) << "this editor writes its cell only when it ends";
    grid->setFocus();
    EXPECT_EQ(editor()->text(), QStringLiteral("ab"));
    at(3, 3);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ab"));
}

// --- what an edit must not do --------------------------------------------------------------

TEST_F(GridEdit, AnUntouchedEditLeavesTheStoredTextAlone)
{
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always);
        grid->setAlwaysValidate(always);
        const QString stored = QStringLiteral("<B>x</B>");
        grid->setCells(1, 1, stored);
        QString seen;
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &) { seen = Value; };
        key(Qt::Key_F2);
        ASSERT_TRUE(editorOpen());
        EXPECT_EQ(editor()->text(), QStringLiteral("x"));
        key(Qt::Key_Return);
        EXPECT_EQ(grid->Cells(1, 1), stored);
        EXPECT_FALSE(grid->Modified());
        EXPECT_EQ(seen, always ? stored : QString());
    }
}

// A grid that counts the writes into cell (1, 1) its cell-change path hears.
struct TextChangeGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    int changes = 0;

protected:
    void CellTextChanged(int ACol, int ARow) override
    {
        if (ACol == 1 && ARow == 1)
            ++changes;
        TExStringGrid::CellTextChanged(ACol, ARow);
    }
};

struct CellChangeEdit : viewtest::KeyGridOf<TextChangeGrid> {
    void SetUp() override
    {
        KeyGridOf::SetUp();
        grid->setOptions(grid->Options() | goEditing);
        // A cell with properties of its own reports its writes.
        grid->setColors(1, 1, platform::clYellow);
        grid->setCells(1, 1, QStringLiteral("abc"));
        at(1, 1);
    }
};

// Escape writes the text from before the edit into the cell and passes it
// through the cell-change path once more, also when nothing was typed; the
// text stored is the cell's own, never its displayed form.
TEST_F(CellChangeEdit, EscapeWritesTheOldTextAndPassesItOnOnceMore)
{
    grid->OnGetDisplText = [](TBaseGrid *, int, int, QString &Value) { Value += QStringLiteral(" kWh"); };
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    grid->changes = 0;
    key(Qt::Key_Escape);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->changes, 2);
    EXPECT_EQ(grid->GetGridCell(1, 1), QStringLiteral("abc"));
    grid->OnGetDisplText = nullptr;
}

// An accepted value is written into its cell, also when the typing put it
// there already.
TEST_F(CellChangeEdit, AnAcceptedValueIsWrittenIntoItsCell)
{
    type(QStringLiteral("42"));
    ASSERT_TRUE(editorOpen());
    ASSERT_EQ(grid->GetGridCell(1, 1), QStringLiteral("42"));
    grid->changes = 0;
    key(Qt::Key_Return);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->GetGridCell(1, 1), QStringLiteral("42"));
    EXPECT_EQ(grid->changes, 1);
}

TEST_F(GridEdit, HideCellEditActsOnlyOnAnOpenEditor)
{
    grid->setCells(1, 1, QStringLiteral("<B>x</B>"));
    grid->HideCellEdit();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("<B>x</B>"));
    key(Qt::Key_F2);
    grid->HideCellEdit();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("<B>x</B>")) << "an untouched editor stores nothing";
    editor()->selectAll();
    type(QStringLiteral("9"));
    grid->HideCellEdit();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("9"));
}

// An editor of valid characters writes its cell only when it closes:
// HideCellEdit takes what was typed into the cell.
TEST_F(GridEdit, HideCellEditStoresWhatAValidCharactersEditorHolds)
{
    grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &AEditor) { AEditor = edValidChars; };
    grid->setValidChars(QStringLiteral("abc"));
    type(QStringLiteral("ab"));
    ASSERT_TRUE(editorOpen());
    ASSERT_EQ(grid->Cells(1, 1), QString()) << "this editor writes its cell only when it ends";
    grid->HideCellEdit();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ab"));
}

// With AlwaysValidate a cell left as it was still passes its check; the
// change its handler makes is a change: told, and one undo step. A check
// that leaves the cell as it was records and tells nothing.
TEST_F(GridEdit, AValidatedCellIsToldAndRecordedByTheValueItEndsWith)
{
    TExGridUndoRedo undo;
    grid->setUndoRedo(&undo);
    grid->setAlwaysValidate(true);
    for (const bool handlerChanges : {true, false}) {
        SCOPED_TRACE(handlerChanges);
        grid->setCells(1, 1, QStringLiteral("x"));
        at(1, 1);
        int told = 0;
        grid->OnCellsChanged = [&](TExStringGrid *, const platform::TRect &) { ++told; };
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &) {
            if (handlerChanges)
                Value = QStringLiteral("y");
        };
        const int stepsBefore = undo.ItemCount();
        key(Qt::Key_F2);
        key(Qt::Key_Return);
        EXPECT_EQ(grid->Cells(1, 1), handlerChanges ? QStringLiteral("y") : QStringLiteral("x"));
        EXPECT_EQ(told, handlerChanges ? 1 : 0);
        EXPECT_EQ(undo.ItemCount() - stepsBefore, handlerChanges ? 1 : 0);
        grid->OnCellsChanged = nullptr;
        grid->OnCellValidate = nullptr;
    }
    grid->setUndoRedo(nullptr);
}

// A letter typed under RangeSelectAndEdit opens the editor with no press
// left behind: moving the mouse afterwards, no button held, drags nothing.
TEST_F(GridEdit, ALetterUnderRangeSelectAndEditLeavesNoPressBehind)
{
    grid->setOptions(grid->Options() & ~TGridOptions(goEditing));
    grid->changeMouseActions([](TMouseActions &m) { m.RangeSelectAndEdit = true; });
    at(1, 1);
    type(QStringLiteral("k"));
    ASSERT_TRUE(editorOpen());
    const platform::TRect far = grid->CellRect(3, 3);
    viewtest::moveTo(*grid, viewtest::centre(far));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(GridEdit, UndoAfterAnEditRestoresTheOldText)
{
    TExGridUndoRedo undo;
    grid->setUndoRedo(&undo);
    grid->setCells(1, 1, QStringLiteral("before"));
    type(QStringLiteral("after"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid->Cells(1, 1), QStringLiteral("after"));
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("before"));
    undo.Redo();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("after"));
    grid->setUndoRedo(nullptr);
}

// --- the column grid's rules -----------------------------------------------------------

struct ColumnGridEdit : testing::Test {
    QWidget window;
    TExColumnGrid *grid = new TExColumnGrid(&window);
    // The text of the default editor that holds the focus, either one.
    static QString focusedText()
    {
        QWidget *focus = QApplication::focusWidget();
        if (const auto *line = qobject_cast<QLineEdit *>(focus))
            return line->text();
        const auto *lines = qobject_cast<QPlainTextEdit *>(focus);
        return lines != nullptr ? lines->toPlainText() : QString();
    }
    void SetUp() override
    {
        window.resize(500, 300);
        grid->setGeometry(0, 0, 500, 300);
        grid->setColCount(5);
        grid->SyncColumnItems();
        grid->Columns()[2]->ReadOnly = true;
        grid->Columns()[3]->setFixed(true);
        window.show();
        window.activateWindow();
        grid->setFocus();
        testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
    }
    bool typeInto(int col)
    {
        grid->FocusCell(col, 2);
        grid->FocusCell(col, 1);
        grid->setCells(col, 1, QStringLiteral("was"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
        const bool open = grid->EditorMode();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return open;
    }
};

TEST_F(ColumnGridEdit, OnlyNormalColumnsEditUnlessOnCanEditCellAllows)
{
    EXPECT_TRUE(typeInto(1));
    EXPECT_FALSE(typeInto(2)) << "read-only column";
    EXPECT_FALSE(typeInto(3)) << "fixed column";
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("was"));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("was"));
    grid->OnCanEditCell = [](TExStringGrid *, int, int ACol, bool &CanEdit) { CanEdit = CanEdit || ACol == 2; };
    EXPECT_TRUE(typeInto(2));
    grid->BeginLoading();
    grid->OnCanEditCell = nullptr;
    EXPECT_FALSE(typeInto(1)) << "no editing while loading";
    grid->EndLoading();
}

TEST_F(ColumnGridEdit, AFixedColumnIsSteppedOver)
{
    grid->FocusCell(2, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 4);
}

TEST_F(ColumnGridEdit, TheColumnGivesEditorTypeAndLength)
{
    grid->Columns()[1]->setEditor(edNumeric);
    grid->Columns()[1]->EditLength = 3;
    grid->setMaxEditLength(10);
    grid->FocusCell(1, 2);
    grid->FocusCell(1, 1);
    for (const QChar c : QStringLiteral("1a-2345"))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(focusedText(), QStringLiteral("123"));
}

// A grid-wide limit set while an editor is open leaves the column's own.
TEST_F(ColumnGridEdit, TheGridsLimitSetDuringAnEditKeepsTheColumnsLength)
{
    grid->Columns()[1]->EditLength = 0;
    grid->FocusCell(1, 2);
    grid->FocusCell(1, 1);
    const auto type = [](const QString &keys) {
        for (const QChar c : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    type(QStringLiteral("12"));
    grid->setMaxEditLength(3);
    type(QStringLiteral("345"));
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(focusedText(), QStringLiteral("12345"));
}

TEST_F(ColumnGridEdit, APopupBelongsToTheRealColumnUnderTheClick)
{
    QMenu menu1;
    QMenu menu2;
    menu1.addAction(QStringLiteral("one"));
    menu2.addAction(QStringLiteral("two"));
    for (const int c : {1, 2}) {
        grid->Columns()[c]->ColumnPopupType = cpFixedCellsRClick;
        grid->Columns()[c]->ColumnPopup = c == 1 ? &menu1 : &menu2;
    }
    grid->HideColumn(1);
    std::vector<std::pair<int, QMenu *>> seen;
    grid->OnColumnPopup = [&](TExColumnGrid *, int ACol, int, QMenu *m) { seen.emplace_back(ACol, m); };
    // Display column 1 is real column 2 now.
    const platform::TRect header = grid->CellRect(1, 0);
    QTest::mouseClick(grid, Qt::RightButton, {}, QPoint(header.Left + 5, header.Top + 5));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, &menu2);
    EXPECT_TRUE(menu2.isVisible());
    menu2.close();
    // A normal row fires the event but shows no menu for this type.
    const platform::TRect cell = grid->CellRect(1, 2);
    QTest::mouseClick(grid, Qt::RightButton, {}, QPoint(cell.Left + 5, cell.Top + 5));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(menu2.isVisible());
}

} // namespace

namespace {

TEST_F(GridEdit, CtrlEnterBreaksTheLineOfAMultiLineCell)
{
    grid->setMultilinecells(true);
    type(QStringLiteral("a"));
    key(Qt::Key_Return, Qt::ControlModifier);
    type(QStringLiteral("b"));
    key(Qt::Key_Return);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("a\r\nb"));
}

TEST_F(GridEdit, AMaskShapesWhatIsTyped)
{
    grid->setEditMask(QStringLiteral("00-00;1;_"));
    grid->setCells(1, 1, QStringLiteral("12-34"));
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12-34")) << "untouched";
    key(Qt::Key_F2);
    grid->NormalEdit()->home(false);
    type(QStringLiteral("5x6"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("56-34"));
}

} // namespace

namespace {

TEST_F(GridEdit, ARefusedCutLeavesTheEditorsText)
{
    type(QStringLiteral("abc"));
    editor()->selectAll();
    grid->OnClipboardCut = [](QObject *, bool &Allow) { Allow = false; };
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), QStringLiteral("abc"));
    grid->OnClipboardCut = nullptr;
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), QString());
    EXPECT_EQ(grid->Cells(1, 1), QString()) << "the cell follows the cut";
}

} // namespace

namespace {

TEST_F(GridEdit, CellsOfSeveralLinesEditInAnEditorOfLines)
{
    grid->setMultilinecells(true);
    grid->changeNavigation([](TNavigation &n) { n.EditSelectAll = false; });
    grid->setCells(1, 1, QStringLiteral("one\r\ntwo"));
    key(Qt::Key_F2);
    auto *memo = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->blockCount(), 2);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("one\ntwo"));
    // The caret is on the last line: Up stays inside, a second Up leaves.
    key(Qt::Key_Up);
    EXPECT_TRUE(memo->isVisible());
    type(QStringLiteral("!"));
    key(Qt::Key_Up);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(grid->Row(), 1) << "the first row has nowhere up to go";
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("one!\r\ntwo"));
    // Escape takes a further edit back.
    key(Qt::Key_F2);
    type(QStringLiteral("x"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("one!\r\ntwo"));
}

} // namespace

namespace {

// The default editor is one of lines (a password's excepted): Up and Down
// move between its lines as shown and leave the cell only from the first
// or the last one.
struct EditorLines : viewtest::EditorTypeGrid {
    QPlainTextEdit *lines() const { return qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); }
    bool linesOpen() const { return lines() != nullptr && lines()->isVisible(); }
    void caretTo(int position)
    {
        QTextCursor c = lines()->textCursor();
        c.setPosition(position);
        lines()->setTextCursor(c);
    }
};

struct LineKeyCase {
    const char *name;
    int caret; // in "one\ntwo\nthree"
    Qt::Key key;
    bool leaves;
};

TEST_F(EditorLines, UpAndDownLeaveOnlyFromTheFirstOrLastLine)
{
    const LineKeyCase cases[] = {
        {"first line, Up", 1, Qt::Key_Up, true},   {"first line, Down", 1, Qt::Key_Down, false},
        {"middle line, Up", 5, Qt::Key_Up, false}, {"middle line, Down", 5, Qt::Key_Down, false},
        {"last line, Up", 10, Qt::Key_Up, false},  {"last line, Down", 10, Qt::Key_Down, true},
    };
    for (const LineKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        at(1, 2);
        grid->setCells(1, 2, QStringLiteral("one\r\ntwo\r\nthree"));
        key(Qt::Key_F2);
        ASSERT_TRUE(linesOpen()) << "a text of lines opens the editor of lines";
        EXPECT_EQ(lines()->blockCount(), 3);
        caretTo(c.caret);
        key(c.key);
        EXPECT_EQ(linesOpen(), !c.leaves);
        EXPECT_EQ(grid->Row(), c.leaves ? (c.key == Qt::Key_Up ? 1 : 3) : 2);
        if (linesOpen())
            key(Qt::Key_Escape);
        EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("one\r\ntwo\r\nthree"));
    }
}

TEST_F(EditorLines, AWrappingGridWrapsAndMovesBetweenTheWrappedLines)
{
    const QString text = QStringLiteral("alpha beta gamma delta epsilon");
    grid->setColWidths(1, 60);
    grid->setRowHeights(1, 60);
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "WordWrap" : "no WordWrap");
        grid->setWordWrap(wrap);
        grid->setMultilinecells(true);
        at(1, 1);
        grid->setCells(1, 1, text);
        key(Qt::Key_F2);
        ASSERT_TRUE(linesOpen());
        EXPECT_EQ(lines()->lineWrapMode(), wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        caretTo(int(text.size()));
        key(Qt::Key_Up);
        EXPECT_EQ(linesOpen(), wrap) << "Up from the last line shown";
        if (linesOpen()) {
            caretTo(0);
            key(Qt::Key_Up);
            EXPECT_FALSE(linesOpen()) << "Up from the first line shown";
        }
        EXPECT_EQ(grid->Cells(1, 1), text) << "a wrap is no line break";
    }
}

TEST_F(EditorLines, EnterBreaksTheLineWithLineFeedOnEnter)
{
    grid->changeNavigation([](TNavigation &n) {
        n.LineFeedOnEnter = true;
        n.EditSelectAll = false;
    });
    at(1, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(linesOpen());
    KeyGrid::type(QStringLiteral("ab"));
    key(Qt::Key_Return);
    KeyGrid::type(QStringLiteral("cd"));
    key(Qt::Key_Up);
    ASSERT_TRUE(linesOpen()) << "Up from the second line stays";
    EXPECT_EQ(grid->Row(), 2);
    key(Qt::Key_Up);
    EXPECT_FALSE(linesOpen());
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("ab\r\ncd"));
}

TEST_F(EditorLines, BackspaceOpensTheEditorWithTheTextTakenOut)
{
    grid->setMultilinecells(true);
    grid->setCells(1, 1, QStringLiteral("one\r\ntwo"));
    key(Qt::Key_Backspace);
    ASSERT_TRUE(linesOpen());
    EXPECT_EQ(lines()->toPlainText(), QString());
    KeyGrid::type(QStringLiteral("x"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x"));
}

// The editor of lines filters a paste and completes from the look-up items
// as the one-line editor does.
TEST_F(EditorLines, TheEditorOfLinesFiltersPastesAndCompletes)
{
    grid->setMultilinecells(true);
    grid->changeNavigation([](TNavigation &n) { n.EditSelectAll = false; });
    at(1, 2);
    type = edNumeric;
    key(Qt::Key_F2);
    ASSERT_TRUE(linesOpen());
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lines()->toPlainText(), QString()) << "no number";
    QApplication::clipboard()->setText(QStringLiteral("42\r\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lines()->toPlainText(), QStringLiteral("42"));
    key(Qt::Key_Escape);

    type = edNormal;
    grid->setLookup(true);
    grid->setLookupItems({QStringLiteral("Berlin"), QStringLiteral("Bonn")});
    at(1, 3);
    key(Qt::Key_F2);
    ASSERT_TRUE(linesOpen());
    KeyGrid::type(QStringLiteral("be"));
    EXPECT_EQ(lines()->toPlainText(), QStringLiteral("berlin"));
    EXPECT_EQ(lines()->textCursor().selectedText(), QStringLiteral("rlin"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(lines()->toPlainText(), QStringLiteral("be"));
}

TEST_F(EditorLines, APasswordIsOneLineEvenInAWrappingGrid)
{
    grid->setWordWrap(true);
    grid->changeNavigation([](TNavigation &n) { n.LineFeedOnEnter = true; });
    at(1, 2);
    grid->setCells(1, 2, QStringLiteral("secret"));
    type = edPassword;
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(QApplication::focusWidget(), editor().widget());
    key(Qt::Key_Return);
    EXPECT_EQ(editor()->text(), QStringLiteral("secret")) << "Enter breaks no line";
    key(Qt::Key_Up);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->Row(), 1);
}

// The password editor hides what is typed behind the grid's password
// character, as the cell does.
TEST_F(EditorLines, APasswordShowsTheGridsPasswordCharacter)
{
    grid->setPasswordChar(u'#');
    type = edPassword;
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    editor()->clear();
    KeyGrid::type(QStringLiteral("ab"));
    EXPECT_EQ(editor()->displayText(), QStringLiteral("##"));
    key(Qt::Key_Escape);
}

} // namespace

namespace {

TEST_F(GridEdit, AnEditIsValidatedAndStoredForItsOwnCell)
{
    // The first cell was current when the grid got the focus; the edit
    // happens two rows further down.
    std::vector<std::pair<int, int>> validated;
    grid->OnCellValidate = [&](TExStringGrid *, int ACol, int ARow, QString &, bool &) {
        validated.emplace_back(ACol, ARow);
    };
    grid->setCells(1, 1, QStringLiteral("first"));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    EXPECT_EQ(validated, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(grid->Cells(1, 3), QStringLiteral("5"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("first"));
}

} // namespace

namespace {

TEST_F(GridEdit, ARefusalShowsTheInvalidEntryBalloonOnlyWhenThereIsOne)
{
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &, bool &Valid) { Valid = false; };
    const auto balloon = [this] { return grid->findChild<TGridBalloon *>(QStringLiteral("InvalidEntryBalloon")); };
    type(QStringLiteral("a"));
    key(Qt::Key_Return);
    EXPECT_EQ(balloon(), nullptr);
    grid->setInvalidEntryTitle(QStringLiteral("Entry"));
    grid->setInvalidEntryText(QStringLiteral("Not a number"));
    // The default icon is a warning; the balloon shows whichever is set.
    for (const TInvalidEntryIcon icon : {ieWarning, ieError, ieInfo, ieNone}) {
        grid->setInvalidEntryIcon(icon);
        type(QStringLiteral("b"));
        key(Qt::Key_Return);
        ASSERT_NE(balloon(), nullptr);
        EXPECT_TRUE(balloon()->isVisible());
        EXPECT_EQ(balloon()->Icon(), int(icon));
        EXPECT_EQ(balloon()->Title(), QStringLiteral("Entry"));
        EXPECT_EQ(balloon()->Text(), QStringLiteral("Not a number"));
        // Under the editor that still holds the refused entry.
        ASSERT_TRUE(editorOpen());
        EXPECT_EQ(balloon()->y(), editor()->mapToGlobal(QPoint(0, editor()->height())).y());
        balloon()->hide();
    }
}

} // namespace

namespace {

// A cell of wide text is validated as the text it shows, by its own event;
// the accepted text is stored as typed, a refusal puts the old form back.
TEST_F(GridEdit, AWideCellIsValidatedByItsOwnEventAndTakesTheTypedText)
{
    const QString wide = QStringLiteral("\u03A9\u03B1");
    for (const bool accept : {true, false}) {
        grid->setCells(1, 1, EncodeWideCellText(wide));
        std::vector<QString> seen;
        int narrow = 0;
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &) { ++narrow; };
        grid->OnCellValidateWide = [&](TExStringGrid *, int ACol, int ARow, QString &Value, bool &Valid) {
            seen.push_back(QStringLiteral("%1,%2 %3").arg(ACol).arg(ARow).arg(Value));
            Valid = accept;
        };
        type(QStringLiteral("xb"));
        ASSERT_TRUE(editorOpen());
        grid->setCol(2);
        EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("1,1 xb")}) << accept;
        EXPECT_EQ(narrow, 0);
        if (accept) {
            EXPECT_EQ(grid->Col(), 2);
            EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("xb"));
        } else {
            EXPECT_EQ(grid->Col(), 1) << "a refusal keeps the cell";
            EXPECT_EQ(grid->Cells(1, 1), EncodeWideCellText(wide));
            EXPECT_TRUE(editorOpen());
            key(Qt::Key_Escape);
        }
        grid->OnCellValidate = nullptr;
        grid->OnCellValidateWide = nullptr;
        at(1, 1);
    }
}

// A changed cell marks its row modified whether or not the mark is shown,
// the wide-text cell as the narrow one: a program saving the rows marked
// modified finds both.
TEST_F(GridEdit, AChangedCellMarksItsRowModifiedWithTheMarkHiddenWideOrNot)
{
    ASSERT_GT(grid->FixedCols(), 0);
    ASSERT_FALSE(grid->ShowModified().Enabled);
    for (const bool wide : {false, true}) {
        const int row = wide ? 2 : 1;
        const QString text = QStringLiteral("\u03A9\u03B1");
        grid->setCells(1, row, wide ? EncodeWideCellText(text) : text);
        at(1, row);
        ASSERT_FALSE(grid->RowModified(row));
        type(QStringLiteral("xb"));
        ASSERT_TRUE(editorOpen());
        grid->setCol(2);
        ASSERT_EQ(grid->Col(), 2) << wide;
        EXPECT_TRUE(grid->RowModified(row)) << wide;
    }
}

// An editor the program opens checks against the cell it opens on and that
// cell's text at the opening: a text the program wrote into the current
// cell after it became current is what a refusal puts back.
TEST_F(GridEdit, AProgramMoveChecksTheEditWhileItsEditorHasTheFocus)
{
    grid->setCells(1, 1, QStringLiteral("old"));
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &, bool &Valid) { Valid = false; };
    type(QStringLiteral("bad"));
    ASSERT_TRUE(editorOpen());
    ASSERT_TRUE(editor()->widget()->hasFocus());
    grid->setCol(2);
    EXPECT_EQ(grid->Col(), 1) << "a refusal keeps the cell";
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
    EXPECT_TRUE(editorOpen());
    grid->OnCellValidate = nullptr;
    key(Qt::Key_Escape);
}

TEST_F(GridEdit, ARefusalPutsBackTheTextTheCellHadWhenItsEditorOpened)
{
    grid->setCells(1, 1, QStringLiteral("before"));
    at(1, 2);
    at(1, 1);
    grid->setCells(1, 1, QStringLiteral("program"));
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &, bool &Valid) { Valid = false; };
    grid->ShowInplaceEdit();
    ASSERT_TRUE(editorOpen());
    QTest::keyClicks(editor()->widget(), QStringLiteral("typed"));
    ASSERT_TRUE(editor()->text().endsWith(QStringLiteral("typed")));
    grid->setCol(2);
    EXPECT_EQ(grid->Col(), 1) << "a refusal keeps the cell";
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("program"));
    grid->OnCellValidate = nullptr;
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("program"));
}

// The editor's own Enter and Tab check a wide cell by the wide event, once
// (the advance that follows checks nothing again); a refusal reopens the
// editor on the old text and, unlike the narrow check, shows no balloon.
TEST_F(GridEdit, EnterAndTabCheckAWideCellOnceAndARefusalReopensTheEditor)
{
    const QString wide = QStringLiteral("\u03A9\u03B1");
    grid->setOptions(grid->Options() | goTabs);
    grid->changeNavigation([](TNavigation &n) { n.AdvanceOnEnter = true; });
    grid->setInvalidEntryTitle(QStringLiteral("Entry"));
    grid->setInvalidEntryText(QStringLiteral("Not this"));
    grid->setInvalidEntryIcon(ieError);
    const auto balloon = [this] { return grid->findChild<TGridBalloon *>(QStringLiteral("InvalidEntryBalloon")); };
    struct Case {
        Qt::Key leave;
        bool accept;
    };
    for (const Case c :
         {Case{Qt::Key_Return, true}, Case{Qt::Key_Tab, true}, Case{Qt::Key_Return, false}, Case{Qt::Key_Tab, false}}) {
        SCOPED_TRACE(testing::Message() << c.leave << " " << c.accept);
        at(1, 1);
        grid->setCells(1, 1, EncodeWideCellText(wide));
        int narrow = 0;
        std::vector<QString> seen;
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &) { ++narrow; };
        grid->OnCellValidateWide = [&](TExStringGrid *, int, int, QString &Value, bool &Valid) {
            seen.push_back(Value);
            Valid = c.accept;
        };
        type(QStringLiteral("xb"));
        ASSERT_TRUE(editorOpen());
        key(c.leave);
        drain();
        EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("xb")});
        EXPECT_EQ(narrow, 0);
        if (c.accept) {
            EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("xb"));
            EXPECT_NE(grid->Col() * 100 + grid->Row(), 101) << "the edit advanced";
        } else {
            EXPECT_EQ(grid->Cells(1, 1), EncodeWideCellText(wide));
            EXPECT_EQ(grid->Col(), 1);
            EXPECT_EQ(grid->Row(), 1);
            ASSERT_TRUE(editorOpen());
            EXPECT_TRUE(balloon() == nullptr || !balloon()->isVisible());
            grid->OnCellValidateWide = nullptr;
            key(Qt::Key_Escape);
        }
        grid->OnCellValidate = nullptr;
        grid->OnCellValidateWide = nullptr;
    }
}

TEST_F(GridEdit, DisableEditingTakesTheEditingOption)
{
    grid->DisableEditing();
    EXPECT_FALSE(grid->Options() & goEditing);
    type(QStringLiteral("x"));
    EXPECT_FALSE(editorOpen());
}

} // namespace

namespace {

// A left click follows a link; the right button edits it.
TEST_F(GridEdit, ARightClickEditsALinkWithURLEdit)
{
    grid->setURLShow(true);
    grid->setColWidths(2, 150);
    grid->setCells(2, 3, QStringLiteral("http://example.org"));
    grid->setCells(3, 3, QStringLiteral("plain"));
    for (const bool urlEdit : {false, true}) {
        grid->setURLEdit(urlEdit);
        at(1, 1);
        viewtest::click(*grid, viewtest::centre(grid->CellRect(2, 3)), Qt::RightButton);
        EXPECT_EQ(editorOpen(), urlEdit);
        if (urlEdit) {
            EXPECT_EQ(grid->Col(), 2);
            EXPECT_EQ(grid->Row(), 3);
            EXPECT_EQ(editor()->text(), QStringLiteral("http://example.org"));
            key(Qt::Key_Escape);
        }
    }
    at(1, 1);
    viewtest::click(*grid, viewtest::centre(grid->CellRect(3, 3)), Qt::RightButton);
    EXPECT_FALSE(editorOpen()) << "only a link";
}

} // namespace

namespace {

// An edit mask with "!" shows a short field with its blanks in front.
TEST_F(GridEdit, AMaskWithBangShowsAShortFieldRightAligned)
{
    grid->setCells(1, 1, QStringLiteral("8:30"));
    grid->setEditMask(QStringLiteral("!90:00;1;_"));
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->displayText(), QStringLiteral("_8:30"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("8:30")) << "looking stores nothing";
    grid->setEditMask(QStringLiteral("90:00;1;_"));
    key(Qt::Key_F2);
    EXPECT_EQ(editor()->displayText(), QStringLiteral("8_:30"));
    key(Qt::Key_Escape);
    grid->setEditMask(QString());
}

} // namespace

namespace {

TEST_F(GridEdit, ComboObjectsStayWithTheirItems)
{
    QObject water, gas;
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("Heat"));
    grid->AddComboStringObject(QStringLiteral("Water"), &water);
    grid->AddComboStringObject(QStringLiteral("Gas"), &gas);
    const TExStringGrid::TGridComboList &list = grid->Combobox();
    ASSERT_EQ(list.Items.size(), 3);
    EXPECT_EQ(list.Objects, (QList<QObject *>{nullptr, &water, &gas}));
    EXPECT_TRUE(grid->RemoveComboString(QStringLiteral("Water")));
    EXPECT_EQ(list.Objects, (QList<QObject *>{nullptr, &gas}));
    grid->ClearComboString();
    EXPECT_TRUE(list.Objects.isEmpty());
}

} // namespace

namespace {

// A refused entry with a balloon: the balloon shows under the editor, and
// the editor keeps the focus and the refused text to correct, also once
// the window system has handled the balloon's showing.
TEST_F(GridEdit, ARefusedEntryKeepsTheEditorFocusedUnderItsBalloon)
{
    const auto balloon = [this] { return grid->findChild<TGridBalloon *>(QStringLiteral("InvalidEntryBalloon")); };
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &Value, bool &Valid) {
        bool number = false;
        Value.toDouble(&number);
        Valid = number;
    };
    for (const bool withBalloon : {true, false}) {
        SCOPED_TRACE(withBalloon);
        grid->setInvalidEntryTitle(withBalloon ? QStringLiteral("Entry") : QString());
        grid->setInvalidEntryText(withBalloon ? QStringLiteral("A number, please") : QString());
        grid->setCells(1, 1, QStringLiteral("5"));
        type(QStringLiteral("12x"));
        key(Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(editorOpen());
        EXPECT_EQ(QApplication::focusWidget(), editor().widget());
        EXPECT_TRUE(window.isActiveWindow());
        EXPECT_EQ(balloon() != nullptr && balloon()->isVisible(), withBalloon);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("5"));
        // The corrected entry is taken, and the tip goes with its editor.
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("45"));
        key(Qt::Key_Return);
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("45"));
        EXPECT_FALSE(balloon() != nullptr && balloon()->isVisible());
    }
}

// The editor shows its text as the cell does: in the cell's colour, font
// and font colour.
TEST_F(GridEdit, TheEditorTakesTheCellsColourAndFont)
{
    grid->setCells(2, 2, QStringLiteral("abc"));
    grid->setColors(2, 2, platform::clRed);
    grid->setFontColors(2, 2, platform::clBlue);
    grid->setFontSizes(2, 2, 20);
    grid->setFontStyles(2, 2, platform::FontStyle{true, false, false, false});
    at(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(editor()->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(editor()->font().pixelSize(), platform::makeFont(grid->Font().Name(), 20).pixelSize());
    EXPECT_TRUE(editor()->font().bold());
    key(Qt::Key_Escape);
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->palette().color(QPalette::Base), platform::toQColor(platform::colorFor(*grid, grid->Color())));
    EXPECT_EQ(editor()->font().pixelSize(), grid->Font().qfont().pixelSize());
    EXPECT_FALSE(editor()->font().bold());
}

// A double click inside the open editor is the cell's double click too:
// the owner hears it with the row first.
TEST_F(GridEdit, ADoubleClickInTheEditorIsTheCellsDoubleClick)
{
    std::vector<std::pair<int, int>> heard;
    grid->OnDblClickCell = [&](TExStringGrid *, int ARow, int ACol) { heard.emplace_back(ARow, ACol); };
    grid->setCells(2, 3, QStringLiteral("two words"));
    at(2, 3);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    // Sent straight to the editor: QTest's simulated clock would make the
    // next test's first click a double click too.
    viewtest::doubleClick(*editor().widget(), QPoint(6, editor()->height() / 2));
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_TRUE(editorOpen());
}

// A grid that is a window of its own goes while its editor has the focus:
// the edit ends with the grid, quietly, and nothing reads the grid after.
TEST(GridClose, AGridGoesWhileItsEditorHasTheFocus)
{
    for (const bool ownWindow : {true, false}) {
        SCOPED_TRACE(ownWindow);
        auto window = std::make_unique<QWidget>();
        auto *grid = new TExStringGrid(ownWindow ? nullptr : window.get());
        QWidget *top = ownWindow ? static_cast<QWidget *>(grid) : window.get();
        top->resize(300, 200);
        grid->setOptions(grid->Options() | goEditing);
        int events = 0;
        grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &) { ++events; };
        grid->OnEditingDone = [&](TExStringGrid *) { ++events; };
        top->show();
        top->activateWindow();
        grid->setFocus();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return grid->hasFocus(); }, std::chrono::seconds(5)));
        QTest::keyClicks(grid, QStringLiteral("7"));
        ASSERT_TRUE(grid->EditorMode());
        ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
        delete grid;
        EXPECT_EQ(events, 0);
        QCoreApplication::processEvents();
    }
}

// A window goes while its grid holds a refused value open in its editor: no
// check runs and no end of the edit is told while the grid goes with it.
TEST(GridClose, AWindowGoesWhileItsGridHoldsARefusedValue)
{
    auto window = std::make_unique<QWidget>();
    auto *grid = new TExStringGrid(window.get());
    window->resize(300, 200);
    grid->setGeometry(0, 0, 300, 200);
    grid->setOptions(grid->Options() | goEditing);
    int checks = 0;
    int done = 0;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
        ++checks;
        Valid = false;
    };
    grid->OnEditingDone = [&](TExStringGrid *) { ++done; };
    window->show();
    window->activateWindow();
    grid->setFocus();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return grid->hasFocus(); }, std::chrono::seconds(5)));
    QTest::keyClicks(grid, QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(checks, 1);
    ASSERT_TRUE(grid->EditorMode());
    window.reset();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(done, 0);
    QCoreApplication::processEvents();
}

} // namespace
