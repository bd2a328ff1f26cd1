// The special editors with real keys: what each opens with, what its keys
// do, what it writes back (and that looking at a cell writes nothing), and
// the events around it.
#include "../KeyFixture.h"

#include "controls/base/editors/EditButton.h"
#include "controls/base/editors/EsgCombo.h"
#include "controls/base/editors/ExDateTimePicker.h"
#include "controls/base/editors/FramedPicker.h"
#include "controls/base/editors/GridButton.h"
#include "controls/base/editors/SpinEdit.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/editors/EditorControls.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "controls/grid/view/hints/GridBalloon.h"
#include "support/GridWithOpenEditor.h"
#include "support/PaletteLook.h"
#include "support/QtPrinters.h"
#include "support/ThemedLook.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>
#include <QWheelEvent>

#include <optional>
#include <vector>

using namespace controls;
using viewtest::EditorTypeGrid;
using viewtest::KeyGrid;
using viewtest::UntouchedCase;

namespace {

struct SpecialEditors : EditorTypeGrid {
    // The handlers of a test capture its locals, gone by now; the editor
    // still open closes as the window goes.
    void TearDown() override
    {
        grid->OnCellValidate = nullptr;
        grid->OnEditingDone = nullptr;
        grid->OnEditCellDone = nullptr;
        grid->OnEditChange = nullptr;
        grid->OnComboChange = nullptr;
        grid->OnSpinClick = nullptr;
        grid->OnDateTimeChange = nullptr;
        grid->OnCellsChanged = nullptr;
        grid->OnEllipsClick = nullptr;
        grid->OnGetEditorProp = nullptr;
        EditorTypeGrid::TearDown();
    }
    QWidget *open(TEditorType t) { return openEditor(t); }
    template <typename T>
    T *control() const
    {
        return qobject_cast<T *>(grid->EditCtrl());
    }
    void wheel(QWidget *w, int delta)
    {
        const QPointF p(5, 5);
        QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(w, &e);
    }
};

// --- opening and closing writes nothing ---------------------------------------------------------

class UntouchedEditor : public SpecialEditors, public testing::WithParamInterface<UntouchedCase> {};

TEST_P(UntouchedEditor, LeavesTheCellsBytes)
{
    const UntouchedCase &c = GetParam();
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("alpha"));
    grid->AddComboString(QString::fromUtf8(c.text));
    grid->setCells(1, 1, QString::fromUtf8(c.text));
    grid->setCells(2, 1, QStringLiteral("neighbour"));
    int stores = 0;
    grid->OnCellsChanged = [&](TExStringGrid *, const platform::TRect &) { ++stores; };
    ASSERT_NE(open(c.type), nullptr);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QString::fromUtf8(c.text));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("neighbour"));
    EXPECT_EQ(stores, 0);
    // With no editor open, a commit writes nothing, whatever type edited last.
    at(2, 1);
    grid->HideCellEdit();
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("neighbour"));
    EXPECT_EQ(stores, 0);
    // Another cell's editor later commits into its own cell only.
    at(3, 1);
    grid->setCells(3, 1, QStringLiteral("7"));
    open(edSpinEdit);
    key(Qt::Key_PageUp);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QString::fromUtf8(c.text));
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("8"));
}

const UntouchedCase kUntouchedEditors[] = {
    {"float spin", edFloatSpinEdit, "3.14159"},
    {"integer spin", edSpinEdit, "007"},
    {"date spin", edDateSpinEdit, "03/04/2021"},
    {"time spin", edTimeSpinEdit, "10:11:12"},
    {"combo", edComboEdit, "  spaced "},
    {"pick list", edComboList, "beta"},
    {"edit button", edEditBtn, "x"},
    {"unit edit", edUnitEditBtn, "12 kg"},
    {"date", edDateEdit, "03/04/2021"},
    {"date up down", edDateEditUpDown, "3/4/21"},
    {"time", edTimeEdit, "10:11:12"},
    {"date and time", edDateTimeEdit, "03/04/2021 10:11:12"},
};
INSTANTIATE_TEST_SUITE_P(Types, UntouchedEditor, testing::ValuesIn(kUntouchedEditors), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// --- the start character ------------------------------------------------------------------------

struct StartCharCase {
    const char *name;
    TEditorType type;
    bool takes;
};

class StartChar : public SpecialEditors, public testing::WithParamInterface<StartCharCase> {};

TEST_P(StartChar, ReachesTheEditorsThatTakeIt)
{
    const StartCharCase &c = GetParam();
    grid->setCells(1, 1, QStringLiteral("1"));
    type = c.type;
    QString edited;
    grid->OnEditChange = [&](TExStringGrid *, int, int, const QString &Value) { edited = Value; };
    QTest::keyClicks(grid, QStringLiteral("7"));
    ASSERT_NE(openControl(), nullptr);
    EXPECT_EQ(edited.contains(u'7'), c.takes) << edited.toStdString();
}

const StartCharCase kStartChars[] = {
    {"spin", edSpinEdit, true},    {"combo", edComboEdit, true}, {"edit button", edEditBtn, true},
    {"unit", edUnitEditBtn, true}, {"date", edDateEdit, true},   {"check box", edCheckBox, false},
    {"time", edTimeEdit, false},   {"button", edButton, false},  {"date and time", edDateTimeEdit, false},
};
INSTANTIATE_TEST_SUITE_P(Types, StartChar, testing::ValuesIn(kStartChars), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// --- spin ---------------------------------------------------------------------------------------

TEST_F(SpecialEditors, SpinPagesStayInTheRange)
{
    grid->OnGetEditorProp = [](TExStringGrid *g, int, int, TEditLink *) {
        g->SpinEdit() = TExStringGrid::TGridSpinRange{0, 100, 5};
    };
    std::vector<std::pair<int, bool>> clicks;
    grid->OnSpinClick = [&](TExStringGrid *, int, int, int AValue, bool UpDown) {
        clicks.emplace_back(AValue, UpDown);
    };
    grid->setCells(1, 1, QStringLiteral("99"));
    open(edSpinEdit);
    auto *spin = control<TEsgSpinEdit>();
    ASSERT_NE(spin, nullptr);
    key(Qt::Key_PageUp);
    EXPECT_EQ(spin->Value(), 99);
    spin->setValue(95);
    key(Qt::Key_PageUp);
    EXPECT_EQ(spin->Value(), 100);
    spin->setValue(3);
    key(Qt::Key_PageDown);
    EXPECT_EQ(spin->Value(), 3);
    key(Qt::Key_End);
    EXPECT_EQ(spin->Value(), 0);
    key(Qt::Key_Home);
    EXPECT_EQ(spin->Value(), 100);
    EXPECT_EQ(clicks.back(), std::make_pair(100, true));
    EXPECT_EQ(clicks[clicks.size() - 2], std::make_pair(0, false));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("100"));
}

// Page Up and Page Down step only while the result stays within the ends,
// equal ends included; a grid that sets no range spins from 0 to 100.
struct SpinPageCase {
    const char *name;
    std::optional<TExStringGrid::TGridSpinRange> range;
    const char *cell;
    Qt::Key key;
    int expected;
};

const SpinPageCase kSpinPages[] = {
    {"NoRangeSetStopsAt100", std::nullopt, "100", Qt::Key_PageUp, 100},
    {"NoRangeSetStepsBelow100", std::nullopt, "99", Qt::Key_PageUp, 100},
    {"EqualEndsRefuseAStepUpPastThem", TExStringGrid::TGridSpinRange{0, 0, 1}, "5", Qt::Key_PageUp, 5},
    {"EqualEndsTakeAStepDownAboveThem", TExStringGrid::TGridSpinRange{7, 7, 1}, "9", Qt::Key_PageDown, 8},
    {"EqualEndsRefuseAStepDownPastThem", TExStringGrid::TGridSpinRange{0, 0, 1}, "-3", Qt::Key_PageDown, -3},
};

struct SpinPage : SpecialEditors, testing::WithParamInterface<SpinPageCase> {};

TEST_P(SpinPage, StepsOnlyWithinTheEnds)
{
    const SpinPageCase &c = GetParam();
    if (c.range)
        grid->OnGetEditorProp = [&c](TExStringGrid *g, int, int, TEditLink *) { g->SpinEdit() = *c.range; };
    grid->setCells(1, 1, QString::fromLatin1(c.cell));
    open(edSpinEdit);
    auto *spin = control<TEsgSpinEdit>();
    ASSERT_NE(spin, nullptr);
    key(c.key);
    EXPECT_EQ(spin->Value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinPage, testing::ValuesIn(kSpinPages),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpecialEditors, EscapeRestoresTheCell)
{
    grid->setCells(1, 1, QStringLiteral("42"));
    open(edSpinEdit);
    type = edNormal;
    QTest::keyClicks(grid->EditCtrl(), QStringLiteral("9"));
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("42"));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(SpecialEditors, EventsComeInOrderAndARefusalKeepsTheEditor)
{
    std::vector<QString> events;
    bool refuse = true;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &Valid) {
        events.push_back(QStringLiteral("validate ") + Value);
        Valid = !refuse;
    };
    grid->OnEditingDone = [&](TExStringGrid *) { events.push_back(QStringLiteral("done")); };
    grid->OnEditCellDone = [&](TExStringGrid *, int, int) { events.push_back(QStringLiteral("cell done")); };
    grid->setCells(1, 1, QStringLiteral("1"));
    open(edSpinEdit);
    key(Qt::Key_PageUp);
    key(Qt::Key_Return);
    EXPECT_NE(grid->EditCtrl(), nullptr) << "a refused value keeps the editor open";
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("1"));
    refuse = false;
    key(Qt::Key_PageUp);
    key(Qt::Key_Return);
    drain();
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    // The refusal put the cell's own text back into the spin: 1, then 2.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("validate 2"), QStringLiteral("validate 2"),
                                            QStringLiteral("done"), QStringLiteral("cell done")}));
}

// --- combo --------------------------------------------------------------------------------------

TEST_F(SpecialEditors, PickListNotInTheListOpensOnTheFirstItemOnce)
{
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    grid->AddComboString(QStringLiteral("green"));
    grid->setCells(1, 1, QStringLiteral("blue"));
    std::vector<QString> changes;
    grid->OnComboChange = [&](TExStringGrid *, int, int, int ItemIndex, const QString &S) {
        changes.push_back(QString::number(ItemIndex) + u' ' + S);
    };
    open(edComboList);
    EXPECT_EQ(changes, (std::vector<QString>{QStringLiteral("0 red")}));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("red")) << "the first item is the pick list's default";
}

// Typing in the combo tells the change at the real column with the item
// it matches, first to OnComboChange and then to OnComboObjectChange, and
// then the typed text alone at the shown column.
TEST_F(SpecialEditors, TypingInTheComboTellsTheItemThenTheText)
{
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    grid->AddComboString(QStringLiteral("green"));
    grid->HideColumn(1);
    at(1, 1);
    std::vector<QString> events;
    grid->OnComboChange = [&](TExStringGrid *, int ACol, int, int I, const QString &S) {
        events.push_back(QStringLiteral("change %1 %2 %3").arg(ACol).arg(I).arg(S));
    };
    grid->OnComboObjectChange = [&](TExStringGrid *, int ACol, int, int I, const QString &S, QObject *) {
        events.push_back(QStringLiteral("object %1 %2 %3").arg(ACol).arg(I).arg(S));
    };
    open(edComboEdit);
    control<QComboBox>()->lineEdit()->clear();
    events.clear();
    QTest::keyClicks(control<QComboBox>()->lineEdit(), QStringLiteral("red"));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(std::vector<QString>(events.end() - 3, events.end()),
              (std::vector<QString>{QStringLiteral("change 2 0 red"), QStringLiteral("object 2 0 red"),
                                    QStringLiteral("change 1 -1 red")}));
    grid->OnComboObjectChange = nullptr;
}

// A special editor asks OnGetEditorProp once as it opens, with the cell's
// real column and the grid's edit link.
TEST_F(SpecialEditors, OnGetEditorPropHearsTheRealColumnOnceAnOpening)
{
    grid->HideColumn(1);
    std::vector<std::pair<int, int>> asked;
    grid->OnGetEditorProp = [&](TExStringGrid *, int ACol, int ARow, TEditLink *AEditLink) {
        asked.emplace_back(ACol, ARow);
        EXPECT_EQ(AEditLink, grid->EditLink());
    };
    for (const TEditorType t : {edSpinEdit, edEditBtn, edComboList, edTrackbarDropDown, edRichEdit}) {
        SCOPED_TRACE(int(t));
        at(1, 2);
        asked.clear();
        ASSERT_NE(open(t), nullptr);
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 2}}));
        grid->HideInplaceEdit();
    }
}

TEST_F(SpecialEditors, TheCombosListOpeningAndClosingReachTheGridWithTheRealColumn)
{
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    grid->AddComboString(QStringLiteral("green"));
    grid->HideColumn(1);
    at(1, 2);
    QStringList seen;
    grid->OnComboDropDown = [&](TExStringGrid *, int ARow, int ACol) {
        seen << QStringLiteral("down %1 %2").arg(ARow).arg(ACol);
    };
    grid->OnComboCloseUp = [&](TExStringGrid *, int ARow, int ACol) {
        seen << QStringLiteral("up %1 %2 %3").arg(ARow).arg(ACol).arg(grid->EditorMode());
    };
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboClose = true; });
    open(edComboEdit);
    ASSERT_NE(control<TEsgComboBox>(), nullptr);
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(control<TEsgComboBox>()->DroppedDown());
    key(Qt::Key_Return);
    // The direct close chose the item and closed the editor before the grid heard.
    EXPECT_EQ(seen, (QStringList{"down 2 2", "up 2 2 0"}));
    grid->OnComboDropDown = nullptr;
    grid->OnComboCloseUp = nullptr;
}

TEST_F(SpecialEditors, EnterInTheComboRaisesItsReturnKeyEventAfterCommitting)
{
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    QStringList seen;
    open(edComboEdit);
    QWidget *combo = grid->EditCtrl();
    ASSERT_NE(combo, nullptr);
    grid->OnComboReturnKey = [&](QObject *sender) {
        seen << QStringLiteral("%1 %2 %3").arg(sender == combo).arg(grid->EditorMode()).arg(grid->Cells(1, 1));
    };
    KeyGrid::type(QStringLiteral("x"));
    EXPECT_TRUE(seen.isEmpty());
    key(Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"1 0 x"}));
    grid->OnComboReturnKey = nullptr;
}

// The keys the combo and the edit button hand on to the grid still type
// their characters, which the grid's OnKeyPress hears after the editor
// closed; the edit button's filter takes Enter and Tab before that.
TEST_F(SpecialEditors, OnKeyPressHearsTheCharactersOfTheKeysTheEditorHandsOn)
{
    const struct {
        TEditorType type;
        Qt::Key key;
        const char *heard;
    } cases[] = {
        {edComboEdit, Qt::Key_Escape, "\x1b"}, {edComboEdit, Qt::Key_Return, "\r"}, {edComboEdit, Qt::Key_Tab, "\t"},
        {edComboList, Qt::Key_Escape, "\x1b"}, {edComboList, Qt::Key_Return, "\r"}, {edComboList, Qt::Key_Tab, "\t"},
        {edEditBtn, Qt::Key_Escape, "\x1b"},   {edEditBtn, Qt::Key_Return, ""},     {edEditBtn, Qt::Key_Tab, ""},
    };
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    grid->setOptions(grid->Options() | goTabs);
    QString heard;
    grid->OnKeyPress = [&](QObject *, QChar &c) { heard += c; };
    for (const auto &c : cases) {
        at(1, 1);
        ASSERT_NE(open(c.type), nullptr) << int(c.type) << ' ' << c.key;
        heard.clear();
        key(c.key);
        // Tab goes on to the next cell's editor.
        EXPECT_TRUE(grid->EditCtrl() == nullptr || grid->Col() == 2) << int(c.type) << ' ' << c.key;
        EXPECT_EQ(heard, QString::fromLatin1(c.heard)) << int(c.type) << ' ' << c.key;
    }
    // Characters the editor keeps are heard and typed as before; the combo
    // names itself as their sender, the edit button the grid.
    std::vector<QObject *> senders;
    grid->OnKeyPress = [&](QObject *Sender, QChar &c) {
        heard += c;
        senders.push_back(Sender);
    };
    at(1, 1);
    QWidget *combo = open(edComboEdit);
    heard.clear();
    KeyGrid::type(QStringLiteral("ab"));
    EXPECT_EQ(heard, QStringLiteral("ab"));
    EXPECT_TRUE(qobject_cast<QComboBox *>(grid->EditCtrl())->currentText().endsWith(QStringLiteral("ab")));
    EXPECT_EQ(senders, (std::vector<QObject *>{combo, combo}));
    key(Qt::Key_Escape);
    at(1, 1);
    open(edEditBtn);
    senders.clear();
    KeyGrid::type(QStringLiteral("c"));
    EXPECT_EQ(senders, std::vector<QObject *>{grid});
    key(Qt::Key_Escape);
    grid->OnKeyPress = nullptr;
}

// The unit edit keeps its characters from the grid's OnKeyPress, those it
// types and those of the keys that leave it.
TEST_F(SpecialEditors, OnKeyPressHearsNothingOfTheUnitEdit)
{
    QString heard;
    grid->OnKeyPress = [&](QObject *, QChar &c) { heard += c; };
    at(1, 1);
    ASSERT_NE(open(edUnitEditBtn), nullptr);
    KeyGrid::type(QStringLiteral("42"));
    EXPECT_EQ(BtnUnitEdit(*grid)->text(), QStringLiteral("42"));
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    at(1, 1);
    ASSERT_NE(open(edUnitEditBtn), nullptr);
    KeyGrid::type(QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("7"));
    EXPECT_EQ(heard, QString());
    grid->OnKeyPress = nullptr;
}

// A character the grid's OnKeyPress drops is no Enter for OnReturnKey.
TEST_F(SpecialEditors, AnEnterOnKeyPressDropsRaisesNoReturnKeyEvent)
{
    int returns = 0;
    grid->OnComboReturnKey = [&](QObject *) { ++returns; };
    grid->OnKeyPress = [](QObject *, QChar &c) {
        if (c == u'\r')
            c = QChar();
    };
    open(edComboEdit);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(returns, 0);
    grid->OnKeyPress = nullptr;
    open(edComboEdit);
    key(Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    grid->OnComboReturnKey = nullptr;
}

// The edit button's own OnKeyDown hears the grid's keys too, before they
// act; a key it eats leaves the editor open on its text.
TEST_F(SpecialEditors, TheEditButtonsOwnOnKeyDownHearsTheGridsKeysFirst)
{
    grid->setCells(1, 1, QStringLiteral("old"));
    std::vector<int> heard;
    bool eatReturn = true;
    BtnEdit(*grid)->OnKeyDown = [&](QObject *sender, int &k, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, BtnEdit(*grid));
        heard.push_back(k);
        if (k == Qt::Key_Return && eatReturn)
            k = 0;
    };
    QWidget *edit = open(edEditBtn);
    ASSERT_NE(edit, nullptr);
    KeyGrid::type(QStringLiteral("x"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), edit);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
    eatReturn = false;
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x"));
    EXPECT_EQ(heard, (std::vector<int>{Qt::Key_X, Qt::Key_Return, Qt::Key_Return}));
    BtnEdit(*grid)->OnKeyDown = nullptr;
}

// A refused value in an edit button keeps the editor, and nothing of the
// refusal lingers: the accepted Enter after it moves on and opens the next
// cell's editor, and so does a later Enter in the plain editor.
TEST_F(SpecialEditors, AfterARefusalInAnEditButtonTheNextEntersMoveOn)
{
    grid->changeNavigation([](TNavigation &n) {
        n.AdvanceOnEnter = true;
        n.AdvanceAutoEdit = true;
        n.AdvanceDirection = TAdvanceDirection::adTopBottom;
    });
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &Value, bool &Valid) {
        Valid = Value != QStringLiteral("bad");
    };
    grid->setCells(1, 1, QStringLiteral("old"));
    at(1, 1);
    QWidget *edit = open(edEditBtn);
    ASSERT_NE(edit, nullptr);
    KeyGrid::type(QStringLiteral("bad"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid->EditCtrl(), edit);
    EXPECT_EQ(grid->Row(), 1);
    KeyGrid::type(QStringLiteral("ok"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ok"));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->EditCtrl(), edit) << "the next cell's editor opens";
    key(Qt::Key_Escape);
    type = edNormal;
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 3);
}

// A validation handler that refuses after settling the grid's edit mode
// again (with DirectEdit that resets the editor type in use) leaves the
// edit button the grid's editor type.
TEST_F(SpecialEditors, ARefusalInAnEditButtonKeepsItTheEditorTypeInUse)
{
    grid->changeMouseActions([](TMouseActions &m) { m.DirectEdit = true; });
    TEditorType inHandler = edNone;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
        type = edNormal;
        grid->UpdateEditMode();
        inHandler = grid->EditControl();
        Valid = false;
    };
    grid->setCells(1, 1, QStringLiteral("old"));
    at(1, 1);
    ASSERT_NE(open(edEditBtn), nullptr);
    KeyGrid::type(QStringLiteral("x"));
    key(Qt::Key_Return);
    ASSERT_EQ(inHandler, edNormal);
    EXPECT_EQ(grid->EditControl(), edEditBtn);
    EXPECT_EQ(grid->CurrentEditor(), edEditBtn);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
    // The handler reads this test's locals: gone before the editor closes.
    grid->OnCellValidate = nullptr;
    grid->HideInplaceEdit();
}

// The list drops down as wide as the combo's DropWidth; with
// AutoComboDropSize as wide as its widest item, DropWidth left for the
// openings without it.
TEST_F(SpecialEditors, ComboListWidthFollowsDropWidthOrItsWidestItem)
{
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    grid->AddComboString(QStringLiteral("green"));
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
    open(edComboEdit);
    ASSERT_NE(control<TEsgComboBox>(), nullptr);
    control<TEsgComboBox>()->setDropWidth(300);
    grid->HideInplaceEdit();
    const auto listWidth = [&](bool autoSize) {
        grid->changeNavigation([&](TNavigation &n) { n.AutoComboDropSize = autoSize; });
        open(edComboEdit);
        const TEsgComboBox *combo = control<TEsgComboBox>();
        const int width = combo != nullptr && combo->DroppedDown() ? combo->view()->window()->width() : -1;
        grid->HideInplaceEdit();
        return width;
    };
    EXPECT_GE(listWidth(false), 300);
    const int fitted = listWidth(true);
    EXPECT_GT(fitted, 0);
    EXPECT_LT(fitted, 300);
    EXPECT_EQ(specialEditorControl<TEsgComboBox>(*grid, edComboEdit)->DropWidth(), 300);
    EXPECT_GE(listWidth(false), 300);
}

TEST_F(SpecialEditors, PickListLeftAndRightLeave)
{
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    at(2, 2);
    open(edComboList);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Col(), 3);
    open(edComboList);
    key(Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 2);
}

// A pick list's Left and Right leave for the cell beside it once the
// cell's check takes the value: refused, the editor stays open on its cell
// and the next arrow checks again before it moves.
TEST_F(SpecialEditors, PickListLeftAndRightEndTheEdit)
{
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    grid->setAlwaysValidate(true);
    int checks = 0;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
        ++checks;
        Valid = checks > 1;
    };
    const struct {
        Qt::Key arrow;
        int col;
    } cases[] = {{Qt::Key_Right, 3}, {Qt::Key_Left, 1}};
    for (const auto &c : cases) {
        checks = 0;
        at(2, 2);
        QWidget *editor = open(edComboList);
        ASSERT_NE(editor, nullptr) << c.arrow;
        key(c.arrow);
        EXPECT_EQ(checks, 1) << c.arrow;
        EXPECT_EQ(grid->Col(), 2) << c.arrow;
        EXPECT_EQ(grid->EditCtrl(), editor) << c.arrow;
        key(c.arrow);
        EXPECT_EQ(checks, 2) << c.arrow;
        EXPECT_EQ(grid->Col(), c.col) << c.arrow;
        EXPECT_EQ(grid->EditCtrl(), nullptr) << c.arrow;
    }
    grid->setAlwaysValidate(false);
}

// With the list open, Left and Right pressed in it are the grid's, for
// either combo: the editor ends and the cell moves.
TEST_F(SpecialEditors, LeftAndRightInTheOpenListMoveTheCell)
{
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("red"));
    grid->AddComboString(QStringLiteral("green"));
    const struct {
        TEditorType type;
        Qt::Key arrow;
        int col;
    } cases[] = {{edComboList, Qt::Key_Right, 3},
                 {edComboList, Qt::Key_Left, 1},
                 {edComboEdit, Qt::Key_Right, 3},
                 {edComboEdit, Qt::Key_Left, 1}};
    for (const auto &c : cases) {
        at(2, 2);
        ASSERT_NE(open(c.type), nullptr) << c.type << c.arrow;
        auto *combo = control<TEsgComboBox>();
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        ASSERT_TRUE(combo->DroppedDown());
        QTest::keyClick(combo->view(), c.arrow);
        EXPECT_EQ(grid->EditCtrl(), nullptr) << c.type << c.arrow;
        EXPECT_FALSE(combo->DroppedDown()) << c.type << c.arrow;
        EXPECT_EQ(grid->Col(), c.col) << c.type << c.arrow;
        EXPECT_EQ(grid->Row(), 2) << c.type << c.arrow;
    }
}

// With CursorWalkEditor the arrow that brings the caret to the end of an
// editable combo's or an edit button's text walks on to the next cell; an
// edit button's Left walks only from a caret already at the start.
struct CaretWalkCase {
    const char *name;
    TEditorType type;
    std::vector<Qt::Key> keys;
    int col;
};

const CaretWalkCase kCaretWalks[] = {
    {"ComboRightReachingTheEnd", edComboEdit, {Qt::Key_Right}, 3},
    {"ComboLeftReachingTheStart", edComboEdit, {Qt::Key_Left}, 1},
    {"EditButtonRightReachingTheEnd", edEditBtn, {Qt::Key_Right}, 3},
    {"EditButtonLeftReachingTheStartStays", edEditBtn, {Qt::Key_Left}, 2},
    {"EditButtonLeftFromTheStart", edEditBtn, {Qt::Key_Left, Qt::Key_Left}, 1},
};

struct CaretWalk : SpecialEditors, testing::WithParamInterface<CaretWalkCase> {};

TEST_P(CaretWalk, LeavesAtTheEndOfTheText)
{
    const CaretWalkCase &c = GetParam();
    grid->changeNavigation([](TNavigation &n) { n.CursorWalkEditor = true; });
    grid->setCells(2, 2, QStringLiteral("ab"));
    at(2, 2);
    open(c.type);
    QLineEdit *edit = c.type == edComboEdit ? control<TEsgComboBox>()->lineEdit() : control<TEsgEditBtn>();
    ASSERT_NE(edit, nullptr);
    edit->setCursorPosition(1);
    for (const Qt::Key k : c.keys)
        key(k);
    EXPECT_EQ(grid->Col(), c.col);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("ab"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CaretWalk, testing::ValuesIn(kCaretWalks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpecialEditors, TheWheelStepsTheCombo)
{
    grid->ClearComboString();
    for (const char *s : {"a", "b", "c"})
        grid->AddComboString(QString::fromLatin1(s));
    grid->setCells(1, 1, QStringLiteral("a"));
    std::vector<int> steps;
    grid->OnComboChange = [&](TExStringGrid *, int, int, int ItemIndex, const QString &) {
        steps.push_back(ItemIndex);
    };
    open(edComboEdit);
    auto *combo = control<TEsgComboBox>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(0);
    steps.clear();
    wheel(combo, -120);
    wheel(combo, -120);
    wheel(combo, 120);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("b"));
}

// The grid opens its combo editor flat (the XP look): each cell after the
// first gives it that cell's colour. Enabling a flat combo brings back the
// colour it had when disabled, so the grid colours it after enabling it.
TEST_F(SpecialEditors, TheFlatComboEditorTakesEachCellsColour)
{
    ASSERT_EQ(grid->Look(), glXP);
    const platform::TColor colours[] = {0x80FFFF, 0xFFC080, 0xC0FFC0};
    for (int row = 1; row <= 3; ++row)
        grid->setColors(1, row, colours[row - 1]);
    open(edComboEdit);
    auto *combo = control<TEsgComboBox>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->Flat());
    EXPECT_NE(combo->Color(), platform::TColor(0)) << "a colour it never had";
    for (int row = 2; row <= 3; ++row) {
        key(Qt::Key_Escape);
        at(1, row);
        open(edComboEdit);
        EXPECT_EQ(combo->Color(), colours[row - 1]) << row;
    }
}

TEST_F(SpecialEditors, LookupCompletesTheWholeRest)
{
    const QString longWord = QStringLiteral("Ab") + QString(300, u'x');
    grid->setLookup(true);
    grid->setLookupItems({QStringLiteral("zeta"), longWord});
    open(edComboEdit);
    QTest::keyClicks(grid->EditCtrl(), QStringLiteral("a"));
    QTest::keyClicks(grid->EditCtrl(), QStringLiteral("b"));
    auto *combo = control<TEsgComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("ab") + QString(300, u'x')) << "typed as typed, all the rest";
    EXPECT_EQ(combo->lineEdit()->selectedText(), QString(300, u'x'));
    key(Qt::Key_Backspace);
    EXPECT_EQ(combo->currentText(), QStringLiteral("ab"));
}

// A list item that begins with the typed text wins over the look-up words
// and becomes the chosen item; the typed letters stay as typed.
TEST_F(SpecialEditors, LookupInTheComboTakesAListItemFirst)
{
    grid->setLookup(true);
    grid->setLookupItems({QStringLiteral("Berlin")});
    grid->ClearComboString();
    grid->AddComboString(QStringLiteral("Rome"));
    grid->AddComboString(QStringLiteral("Bern"));
    open(edComboEdit);
    auto *combo = control<TEsgComboBox>();
    ASSERT_NE(combo, nullptr);
    combo->lineEdit()->clear();
    QTest::keyClicks(grid->EditCtrl(), QStringLiteral("be"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("bern"));
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("rn"));
    EXPECT_EQ(combo->currentIndex(), 1);
    key(Qt::Key_Backspace);
    QTest::keyClicks(grid->EditCtrl(), QStringLiteral("r"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("bern")) << "the list item still wins";
    combo->lineEdit()->setText(QStringLiteral("berl"));
    combo->lineEdit()->end(false);
    QTest::keyClicks(grid->EditCtrl(), QStringLiteral("i"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("berlin")) << "no list item: the look-up word";
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("n"));
}

// Left and Right only move the caret: a typed text that runs on past a
// look-up word keeps its end when the caret goes back into the word.
class CaretKeysCompleteNothing : public SpecialEditors, public testing::WithParamInterface<TEditorType> {};

TEST_P(CaretKeysCompleteNothing, KeepTheTypedText)
{
    grid->setLookup(true);
    grid->setLookupItems({QStringLiteral("Apple")});
    open(GetParam());
    QLineEdit *edit =
        GetParam() == edComboEdit ? control<TEsgComboBox>()->lineEdit() : static_cast<QLineEdit *>(grid->EditCtrl());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("Applesauce"));
    edit->end(false);
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Left);
    key(Qt::Key_Right);
    key(Qt::Key_Left);
    EXPECT_EQ(edit->text(), QStringLiteral("Applesauce"));
    EXPECT_EQ(edit->cursorPosition(), 5);
}

INSTANTIATE_TEST_SUITE_P(Editors, CaretKeysCompleteNothing, testing::Values(edComboEdit, edEditBtn),
                         [](const auto &info) { return info.param == edComboEdit ? "Combo" : "EditButton"; });

// --- edit button ----------------------------------------------------------------------------------

// The unit edit's key-up is its own: the grid's OnKeyUp does not hear it,
// the caret does not walk out at the end of the text and typing completes
// no look-up word.
TEST_F(SpecialEditors, TheUnitEditsKeyUpStaysWithIt)
{
    grid->changeNavigation([](TNavigation &n) { n.CursorWalkEditor = true; });
    grid->setLookup(true);
    grid->setLookupItems({QStringLiteral("4711")});
    at(2, 2);
    ASSERT_NE(open(edUnitEditBtn), nullptr);
    auto *edit = control<TEsgUnitEditBtn>();
    ASSERT_NE(edit, nullptr);
    // Heard from the opening on: the key that opened it was the grid's.
    int keyUps = 0;
    grid->OnKeyUp = [&](TExStringGrid *, std::uint16_t &, platform::TShiftState) { ++keyUps; };
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("47"));
    EXPECT_EQ(edit->text(), QStringLiteral("47"));
    EXPECT_FALSE(edit->hasSelectedText());
    key(Qt::Key_Right);
    EXPECT_EQ(grid->EditCtrl(), edit);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(keyUps, 0);
    grid->OnKeyUp = nullptr;
}

TEST_F(SpecialEditors, NumericEditButtonFilters)
{
    open(edNumericEditBtn);
    auto *edit = control<TEsgEditBtn>();
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("-1-2a"));
    EXPECT_EQ(edit->text(), QStringLiteral("-12"));
    key(Qt::Key_Escape);
    open(edFloatEditBtn);
    edit = control<TEsgEditBtn>();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("1.2.3"));
    EXPECT_EQ(edit->text(), QStringLiteral("1.23"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("."));
    EXPECT_EQ(edit->text(), QStringLiteral("."));
}

TEST_F(SpecialEditors, PasteDropsALoneTrailingLineBreak)
{
    open(edEditBtn);
    auto *edit = control<TEsgEditBtn>();
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QApplication::clipboard()->setText(QStringLiteral("abc\r\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("abc")) << "the cell takes the pasted text";
    edit->clear();
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(edit->text().startsWith(u'a') && edit->text().endsWith(u'b')) << "a break inside stays";
    EXPECT_GT(edit->text().size(), 2);
}

TEST_F(SpecialEditors, EditButtonRunsTheEllipsisEvent)
{
    grid->setCells(1, 1, QStringLiteral("in"));
    grid->OnEllipsClick = [](TExStringGrid *, int, int, QString &S) { S += QStringLiteral("-out"); };
    open(edEditBtn);
    key(Qt::Key_F4);
    EXPECT_EQ(control<TEsgEditBtn>()->text(), QStringLiteral("in-out"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("in-out"));
}

// With StopEditAfterClick the button's result is stored and the editor
// closes, the grid taking the keyboard; without it the editor stays.
TEST_F(SpecialEditors, EditButtonStopEditAfterClickClosesTheEditor)
{
    grid->OnEllipsClick = [](TExStringGrid *, int, int, QString &S) { S += QStringLiteral("-out"); };
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        BtnEdit(*grid)->setStopEditAfterClick(stop);
        grid->setFocus();
        grid->setCells(1, 1, QStringLiteral("in"));
        open(edEditBtn);
        ASSERT_NE(grid->EditCtrl(), nullptr);
        key(Qt::Key_F4);
        drain();
        EXPECT_EQ(grid->EditCtrl() == nullptr, stop);
        if (stop) {
            EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("in-out"));
            EXPECT_TRUE(grid->hasFocus());
        } else {
            key(Qt::Key_Escape);
        }
    }
    BtnEdit(*grid)->setStopEditAfterClick(false);
}

// --- dates --------------------------------------------------------------------------------------

// The fixture's English locale writes dates as dd/mm/yyyy.

TEST_F(SpecialEditors, DateUpAndDownStayEnterCommits)
{
    grid->setCells(1, 1, QStringLiteral("03/04/2021"));
    std::vector<QString> changes;
    grid->OnEditChange = [&](TExStringGrid *, int, int, const QString &Value) { changes.push_back(Value); };
    // The combined date-and-time picker's event; the date picker raises none.
    int dateTimeChanges = 0;
    grid->OnDateTimeChange = [&](TExStringGrid *, int, int, double) { ++dateTimeChanges; };
    open(edDateEdit);
    ASSERT_NE(grid->EditCtrl(), nullptr);
    key(Qt::Key_Up);
    EXPECT_NE(grid->EditCtrl(), nullptr);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("04/04/2021"));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), QStringLiteral("04/04/2021"));
    EXPECT_EQ(dateTimeChanges, 0);
}

// A refused date shows the text the validation left, as far as it is a
// date: the whole of it selected after Enter, the caret at its end after
// Tab, and the editor stays; leaving it then keeps that text as it was
// written. An accepted date whose text the validation changed goes into
// the cell as the validation left it.
TEST_F(SpecialEditors, DatePickerShowsTheTextTheValidationLeft)
{
    bool accept = false;
    QString left;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &Valid) {
        Value = left;
        Valid = accept;
    };
    TEsgDateTimePicker *picker = DateTimePicker(*grid);
    const struct {
        Qt::Key key;
        const char *left;
        const char *shown; // nullptr: no date, the picker keeps the one typed
    } refusals[] = {
        {Qt::Key_Return, "5/6/2022", "05/06/2022"},
        {Qt::Key_Tab, "5/6/2022", "05/06/2022"},
        {Qt::Key_Return, "never", nullptr},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(testing::Message() << "key " << int(c.key) << " " << c.left);
        grid->setCells(1, 1, QStringLiteral("03/04/2021"));
        at(1, 1);
        open(edDateEdit);
        ASSERT_EQ(grid->EditCtrl(), picker);
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        key(Qt::Key_Up);
        left = QString::fromLatin1(c.left);
        key(c.key);
        EXPECT_EQ(grid->EditCtrl(), picker);
        EXPECT_EQ(picker->text(), c.shown != nullptr ? QString::fromLatin1(c.shown) : QStringLiteral("04/04/2021"));
        const auto *edit = picker->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        if (c.key == Qt::Key_Tab) {
            EXPECT_FALSE(edit->hasSelectedText());
            EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        } else {
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
        // Leaving is checked as every way out: accepted, the text shown goes in.
        accept = true;
        grid->HideInplaceEdit();
        accept = false;
        ASSERT_EQ(grid->EditCtrl(), nullptr);
        if (c.shown != nullptr) {
            EXPECT_EQ(grid->Cells(1, 1), left);
        }
    }
    accept = true;
    left = QStringLiteral("7/8/2022");
    grid->setCells(1, 1, QStringLiteral("03/04/2021"));
    open(edDateEdit);
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), left);
}

// The date editor lies flat in its cell: a frame two pixels wide in the
// window colour covers the picker's border all round.
TEST_F(SpecialEditors, TheDatePickerHidesItsBorderUnderAFrameOfTheWindowColour)
{
    grid->setCells(1, 1, QStringLiteral("03/04/2021"));
    open(edDateEdit);
    TEsgDateTimePicker *picker = DateTimePicker(*grid);
    ASSERT_EQ(grid->EditCtrl(), picker);
    const QImage shown = picker->paintPicture();
    const platform::TColor rgb = platform::ColorToRGB(platform::clWindow);
    const QRgb window = qRgb(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
    const int w = shown.width();
    const int h = shown.height();
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(w - 1, h - 1), QPoint(w - 2, h - 2), QPoint(w / 2, 0),
                           QPoint(w / 2, 1), QPoint(0, h / 2), QPoint(1, h / 2), QPoint(w - 2, 1)})
        EXPECT_EQ(shown.pixel(p) & 0xffffff, window & 0xffffff) << p.x() << "," << p.y();
}

// MaxDate and MinDate: a cell after MaxDate opens a day before it, one at
// or before MinDate a day after it; the arrows and typed digits never
// leave them, so Enter stores a day inside.
TEST_F(SpecialEditors, DateLimitsHoldForOpeningArrowsAndTyping)
{
    TEsgDateTimePicker *picker = DateTimePicker(*grid);
    picker->setMinDate(*encodeDate(2020, 1, 10));
    picker->setMaxDate(*encodeDate(2020, 12, 20));
    struct Case {
        const char *cell;
        const char *opens;
        std::vector<Qt::Key> keys;
        const char *stored;
    };
    const Case cases[] = {
        {"05/06/2030", "19/12/2020", {Qt::Key_Up}, "20/12/2020"},
        {"10/01/2020", "11/01/2020", {Qt::Key_Down}, "10/01/2020"},
        {"01/01/2010", "11/01/2020", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "10/01/2020"},
        {"18/12/2020", "18/12/2020", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, "20/12/2020"},
        // A typed day after the last one is not taken: "2" is the 2nd, the
        // "7" that would make the 27th is refused.
        {"15/12/2020", "15/12/2020", {Qt::Key_2, Qt::Key_7}, "02/12/2020"},
        {"15/12/2020", "15/12/2020", {Qt::Key_1, Qt::Key_9}, "19/12/2020"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        grid->setCells(1, 1, QString::fromLatin1(c.cell));
        at(1, 1);
        open(edDateEdit);
        ASSERT_EQ(grid->EditCtrl(), picker);
        EXPECT_EQ(picker->text(), QString::fromLatin1(c.opens));
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        for (const Qt::Key k : c.keys)
            key(k);
        drain();
        key(Qt::Key_Return);
        EXPECT_EQ(grid->EditCtrl(), nullptr);
        EXPECT_EQ(grid->Cells(1, 1), QString::fromLatin1(c.stored));
    }
}

// DateMode: a date cell drops a calendar from its button and F4; an up-down
// date cell has arrows in the button's place and no calendar.
TEST_F(SpecialEditors, DateModeChoosesCalendarOrArrows)
{
    grid->setCells(1, 1, QStringLiteral("03/04/2021"));
    open(edDateEdit);
    TEsgDateTimePicker *picker = DateTimePicker(*grid);
    ASSERT_EQ(grid->EditCtrl(), picker);
    EXPECT_EQ(picker->DateMode(), TDTDateMode::dmComboBox);
    EXPECT_FALSE(picker->dropButtonRect().isEmpty());
    key(Qt::Key_F4);
    EXPECT_TRUE(picker->DroppedDown());
    picker->CloseUp();
    key(Qt::Key_Escape);
    open(edDateEditUpDown);
    ASSERT_EQ(grid->EditCtrl(), picker);
    EXPECT_EQ(picker->DateMode(), TDTDateMode::dmUpDown);
    EXPECT_TRUE(picker->dropButtonRect().isEmpty());
    EXPECT_FALSE(picker->upButtonRect().isEmpty());
    key(Qt::Key_F4);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(picker->DroppedDown()) << "no calendar in up-down mode";
    const TDateTime before = picker->PlatformDateTime();
    key(Qt::Key_Up);
    EXPECT_NE(picker->PlatformDateTime(), before) << "the arrows step";
    key(Qt::Key_Escape);
}

TEST_F(SpecialEditors, DigitsMoveOnToTheNextField)
{
    grid->setCells(1, 1, QStringLiteral("03/04/2021"));
    open(edDateEdit);
    auto *picker = qobject_cast<TDateTimePickerBase *>(grid->EditCtrl());
    ASSERT_NE(picker, nullptr);
    picker->setSelectedSection(picker->sectionAt(0));
    const QDateTimeEdit::Section first = picker->currentSection();
    QTest::keyClicks(picker, QStringLiteral("1"));
    drain();
    EXPECT_EQ(picker->currentSection(), first) << "one digit of two: the field waits for the next";
    QTest::keyClicks(picker, QStringLiteral("2"));
    drain();
    drain();
    EXPECT_EQ(picker->currentSectionIndex(), 1) << "the field is full: typing goes on in the next";
}

// --- the length limit ------------------------------------------------------------------------------

// The edit buttons take the length the grid gives for the cell, a column
// grid's column length over the grid's own.
struct ColumnGridEditors : viewtest::KeyGridOf<TExColumnGrid> {};

TEST_F(ColumnGridEditors, EditButtonsTakeTheColumnsEditLength)
{
    grid->setOptions(grid->Options() | goEditing);
    grid->SyncColumnItems();
    grid->setMaxEditLength(5);
    for (const TEditorType t : {edEditBtn, edNumericEditBtn, edUnitEditBtn}) {
        SCOPED_TRACE(int(t));
        grid->Columns()[1]->setEditor(t);
        grid->Columns()[1]->EditLength = 3;
        grid->setCells(1, 1, QString());
        at(1, 1);
        key(Qt::Key_F2);
        ASSERT_NE(grid->SpecialEditor(t)->widget(), nullptr);
        ASSERT_TRUE(grid->SpecialEditor(t)->isOpen());
        type(QStringLiteral("1234567"));
        key(Qt::Key_Return);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("123"));
    }
}

// --- storing -----------------------------------------------------------------------------------

// A grid that records what its editors store.
struct StoringGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    std::vector<QString> stored;
    void StoreEditText(int ACol, int ARow, const QString &Value) override
    {
        stored.push_back(Value);
        TExStringGrid::StoreEditText(ACol, ARow, Value);
    }
};

struct StoringGridEditors : viewtest::KeyGridOf<StoringGrid> {};

// Every commit of a value changed since the editor opened stores through
// StoreEditText, also the one after Enter's validation wrote the cell; an
// unchanged value stores nothing.
TEST_F(StoringGridEditors, ChangedValuesCommitThroughStoreEditText)
{
    grid->setOptions(grid->Options() | goEditing);
    grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &e) { e = edEditBtn; };
    const struct {
        const char *typed;
        bool viaEnter; // else the editor closes as the focus leaves it
        std::vector<QString> stored;
    } cases[] = {
        {"5", true, {QStringLiteral("5")}},
        {"6", false, {QStringLiteral("6")}},
        {"", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << c.viaEnter);
        grid->setCells(1, 1, QStringLiteral("1"));
        at(1, 1);
        key(Qt::Key_F2);
        ASSERT_NE(grid->EditCtrl(), nullptr);
        grid->stored.clear();
        type(QString::fromUtf8(c.typed));
        if (c.viaEnter)
            key(Qt::Key_Return);
        else
            grid->HideInplaceEdit();
        EXPECT_EQ(grid->stored, c.stored);
        EXPECT_EQ(grid->Cells(1, 1), c.stored.empty() ? QStringLiteral("1") : c.stored.front());
    }
    grid->OnGetEditorType = nullptr;
}

// Once the grid has shown a default editor, the typing of the spin and
// edit-button editors goes into the cell as it happens, as the default
// editor's does; the other special editors write only when they commit.
// Escape puts the text from before back.
TEST_F(SpecialEditors, SpinAndEditButtonTypingGoesIntoTheCellAsItHappens)
{
    const struct {
        TEditorType type;
        bool live;
    } cases[] = {
        {edSpinEdit, true},     {edFloatSpinEdit, true}, {edEditBtn, true},      {edNumericEditBtn, true},
        {edFloatEditBtn, true}, {edComboEdit, false},    {edUnitEditBtn, false}, {edDateEdit, false},
    };
    at(1, 1);
    open(edNormal);
    key(Qt::Key_Escape);
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        grid->setCells(1, 1, QStringLiteral("12"));
        ASSERT_NE(open(c.type), nullptr);
        key(Qt::Key_Right);
        key(Qt::Key_3);
        const QString shown = grid->SpecialEditor(c.type)->value().value_or(QString());
        ASSERT_NE(shown, QStringLiteral("12"));
        EXPECT_EQ(grid->Cells(1, 1), c.live ? shown : QStringLiteral("12"));
        key(Qt::Key_Escape);
        EXPECT_EQ(grid->EditCtrl(), nullptr);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12"));
    }
}

// --- the grid goes with an editor open ------------------------------------------------------------

TEST(SpecialEditorLifetime, FreeingTheGridWithAnEditorOpen)
{
    for (const TEditorType t : {edSpinEdit, edComboEdit, edEditBtn, edDateEdit, edDateTimeEdit, edCheckBox, edButton}) {
        QWidget window;
        TExStringGrid *grid = testsupport::gridWithOpenEditor(window, t);
        ASSERT_TRUE(grid->SpecialEditor(t)->isOpen());
        delete grid; // ASan reports any use of the freed grid
    }
}

} // namespace

namespace {

TEST_F(SpecialEditors, TabMovesFromEditorToEditorEachStoringInItsOwnCell)
{
    grid->setOptions(grid->Options() | goTabs);
    grid->OnGetEditorType = [](TExStringGrid *, int ACol, int, TEditorType &AEditor) {
        AEditor = ACol == 2 ? edUnitEditBtn : ACol == 3 ? edDateTimeEdit : ACol == 4 ? edFloatSpinEdit : edNormal;
    };
    grid->setCells(2, 2, QStringLiteral("2m3"));
    grid->setCells(3, 2, QStringLiteral("12/06/2024 10:12"));
    grid->setCells(4, 2, QStringLiteral("1.25"));
    at(2, 2);
    key(Qt::Key_F2);
    ASSERT_NE(grid->EditCtrl(), nullptr);
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("2m3"));
    // The advance opened the date-and-time editor; Tab leaves it unchanged.
    ASSERT_TRUE(grid->EditMode());
    key(Qt::Key_Tab);
    drain();
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("2m3"));
    EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("12/06/2024 10:12"));
    EXPECT_EQ(grid->Col(), 4);
}

} // namespace

namespace {

TEST_F(SpecialEditors, EnterThatOpensAnEditorStaysAndAMoveClosesIt)
{
    grid->changeNavigation([](TNavigation &n) { n.AdvanceOnEnter = true; });
    grid->setCells(1, 1, QStringLiteral("5m3"));
    type = edUnitEditBtn;
    at(1, 1);
    key(Qt::Key_Return);
    ASSERT_NE(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Col(), 1) << "the Enter that opened the editor does not move on";
    grid->FocusCell(2, 1);
    EXPECT_EQ(grid->EditCtrl(), nullptr) << "the editor goes with its cell";
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("5m3"));
    EXPECT_EQ(grid->Cells(2, 1), QString());
}

} // namespace

namespace {

TEST_F(SpecialEditors, ARefusalShowsTheInvalidEntryTipUnderTheEditor)
{
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &, bool &Valid) { Valid = false; };
    grid->setInvalidEntryText(QStringLiteral("Out of range"));
    grid->setCells(1, 1, QStringLiteral("1"));
    open(edSpinEdit);
    key(Qt::Key_PageUp);
    key(Qt::Key_Return);
    ASSERT_NE(grid->EditCtrl(), nullptr);
    auto *balloon = grid->findChild<TGridBalloon *>(QStringLiteral("InvalidEntryBalloon"));
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->Icon(), int(ieWarning));
    EXPECT_EQ(balloon->Text(), QStringLiteral("Out of range"));
    EXPECT_EQ(balloon->y(), grid->EditCtrl()->mapToGlobal(QPoint(0, grid->EditCtrl()->height())).y());
    balloon->hide();
}

} // namespace

namespace {

TEST_F(SpecialEditors, ButtonEditorSpaceRunsTheEllipsisEvent)
{
    grid->setCells(1, 1, QStringLiteral("Scan"));
    grid->OnEllipsClick = [](TExStringGrid *, int, int, QString &S) { S = S.toUpper(); };
    QWidget *button = open(edButton);
    ASSERT_NE(button, nullptr);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("SCAN"));
    key(Qt::Key_Down);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Row(), 2);
}

// An arrow in the button reaches the grid's key-down while the button is
// still open, then the button closes and the grid has the focus.
TEST_F(SpecialEditors, ButtonEditorArrowsReachTheGridBeforeItCloses)
{
    for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        at(2, 2);
        QWidget *button = open(edButton);
        ASSERT_NE(button, nullptr) << arrow;
        bool openWhenHeard = false;
        grid->OnKeyDown = [&](TCellGrid *, std::uint16_t &, platform::TShiftState) {
            openWhenHeard = grid->EditCtrl() == button;
        };
        QTest::keyClick(button, arrow);
        grid->OnKeyDown = nullptr;
        EXPECT_TRUE(openWhenHeard) << arrow;
        EXPECT_EQ(grid->EditCtrl(), nullptr) << arrow;
        EXPECT_FALSE(button->isVisible()) << arrow;
        EXPECT_TRUE(grid->hasFocus()) << arrow;
        EXPECT_NE(QPoint(grid->Col(), grid->Row()), QPoint(2, 2)) << arrow;
    }
}

// An arrow that leaves an editor is the grid's key as if pressed in it:
// Down on the last row appends one where that is allowed.
TEST_F(SpecialEditors, DownLeavingAnEditorOnTheLastRowAppendsARow)
{
    grid->changeNavigation([](TNavigation &n) {
        n.AppendOnArrowDown = true;
        n.ComboGetUpDown = false;
    });
    for (const TEditorType t : {edButton, edCheckBox, edComboEdit, edComboList}) {
        grid->setRowCount(10);
        at(1, 9);
        QWidget *editor = open(t);
        ASSERT_NE(editor, nullptr) << int(t);
        key(Qt::Key_Down);
        EXPECT_EQ(grid->EditCtrl(), nullptr) << int(t);
        EXPECT_EQ(grid->RowCount(), 11) << int(t);
        EXPECT_EQ(grid->Row(), 10) << int(t);
    }
}

// With AdvanceOnEnter and AdvanceAutoEdit, every key that hands the edit
// back to the grid opens the editor again in the cell it reaches, not only
// Enter: Down moves on, PageDown leaves the grid on the cell.
TEST_F(SpecialEditors, AutoEditReopensTheEditorAfterEveryKeyThatLeavesIt)
{
    grid->changeNavigation([](TNavigation &n) {
        n.AdvanceOnEnter = true;
        n.AdvanceAutoEdit = true;
        n.ComboGetUpDown = true;
    });
    const struct {
        TEditorType type;
        Qt::Key key;
        int row; // the row the key reaches
    } cases[] = {
        {edSpinEdit, Qt::Key_Down, 3},
        {edTrackbarDropDown, Qt::Key_Down, 3},
        {edTrackbarDropDown, Qt::Key_PageDown, 2},
        {edComboEdit, Qt::Key_Down, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " key " << int(c.key));
        grid->setCells(1, 2, QStringLiteral("1"));
        at(1, 2);
        ASSERT_NE(open(c.type), nullptr);
        QWidget *opened = openControl();
        key(c.key);
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_NE(openControl(), nullptr) << "the editor is open again";
        EXPECT_EQ(openControl(), opened);
        EXPECT_TRUE(grid->EditMode());
        key(Qt::Key_Escape);
    }
    grid->changeNavigation([](TNavigation &n) {
        n.AdvanceOnEnter = false;
        n.AdvanceAutoEdit = false;
    });
}

// Escape puts back the text the cell had when the button opened and is the
// grid's key as well: its OnKeyDown hears it, with the grid in charge.
TEST_F(SpecialEditors, ButtonEditorEscapeRestoresTheCellAndGoesOnToTheGrid)
{
    grid->setCells(1, 1, QStringLiteral("Scan"));
    grid->OnEllipsClick = [](TExStringGrid *, int, int, QString &S) { S = S.toUpper(); };
    QWidget *button = open(edButton);
    ASSERT_NE(button, nullptr);
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_EQ(grid->Cells(1, 1), QStringLiteral("SCAN"));
    bool closedFirst = false;
    grid->OnKeyDown = [&](TCellGrid *, std::uint16_t &k, platform::TShiftState) {
        keysDown.push_back(k);
        closedFirst = grid->EditCtrl() == nullptr && grid->hasFocus();
    };
    keysDown.clear();
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Scan"));
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(keysDown, std::vector<int>{platform::VK_ESCAPE});
    EXPECT_TRUE(closedFirst);
    grid->OnKeyDown = nullptr;
}

} // namespace

namespace {

// OnGetEditorProp sets an editor up through the grid's accessors: while it
// runs EditCtrl gives no control, not even the one being opened.
TEST_F(SpecialEditors, OnGetEditorPropSeesNoEditCtrlYet)
{
    int asked = 0;
    QWidget *seen = nullptr;
    grid->OnGetEditorProp = [&](TExStringGrid *g, int, int, TEditLink *) {
        ++asked;
        if (seen == nullptr)
            seen = g->EditCtrl();
    };
    for (const TEditorType t :
         {edSpinEdit, edUnitEditBtn, edEditBtn, edDateEdit, edDateTimeEdit, edComboList, edCalculatorDropDown}) {
        asked = 0;
        seen = nullptr;
        QWidget *opened = open(t);
        ASSERT_NE(opened, nullptr) << int(t);
        EXPECT_GT(asked, 0) << int(t);
        EXPECT_EQ(seen, nullptr) << int(t);
        // Once open, the control is handed out (the date-and-time picker never is).
        EXPECT_EQ(grid->EditCtrl(), t == edDateTimeEdit ? nullptr : opened) << int(t);
        key(Qt::Key_Escape);
    }
    grid->OnGetEditorProp = nullptr;
}

// EditCtrl gives the control that edits the cell's text; the check box and
// the date-and-time picker edit without it, and still close with their
// cell when the current cell moves or the rows scroll.
TEST_F(SpecialEditors, EditCtrlAndTheEditorsItLeavesOut)
{
    grid->setRowCount(100);
    const std::pair<TEditorType, bool> cases[] = {
        {edCheckBox, false}, {edDateTimeEdit, false}, {edTimeEdit, true}, {edButton, true}, {edSpinEdit, true}};
    for (const auto &[t, handedOut] : cases) {
        for (const bool scroll : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(t) << (scroll ? " scrolled" : " moved"));
            grid->setTopRow(1);
            at(1, 1);
            QWidget *control = open(t);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(control->isVisible());
            EXPECT_EQ(grid->EditCtrl(), handedOut ? control : nullptr);
            if (scroll)
                grid->setTopRow(20);
            else
                at(2, 1);
            EXPECT_FALSE(grid->SpecialEditor(t)->isOpen());
            EXPECT_FALSE(control->isVisible());
            EXPECT_EQ(grid->EditCtrl(), nullptr);
        }
    }
}

// The date-and-time editor moves on to the next field of the time as the
// digits typed complete one.
TEST_F(SpecialEditors, TheDateAndTimeEditorMovesOnAsDigitsCompleteAField)
{
    grid->setCells(1, 1, QStringLiteral("12/06/2024 10:12"));
    auto *picker = qobject_cast<TExDateTimePicker *>(open(edDateTimeEdit));
    ASSERT_NE(picker, nullptr);
    auto *time = const_cast<TCustomDateTimePicker *>(picker->TimePicker());
    ASSERT_NE(time, nullptr);
    time->setFocus();
    time->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(time, QStringLiteral("9"));
    drain(); // the check whether the field is complete
    drain(); // the step to the next field
    EXPECT_EQ(time->currentSection(), QDateTimeEdit::MinuteSection);
    key(Qt::Key_Escape);
}

TEST_F(SpecialEditors, TheAccessorsGiveTheControlsTheCellsOpen)
{
    const std::pair<TEditorType, QWidget *> cases[] = {{edDateEdit, DateTimePicker(*grid)},
                                                       {edDateTimeEdit, DateAndTimePicker(*grid)},
                                                       {edEditBtn, BtnEdit(*grid)},
                                                       {edUnitEditBtn, BtnUnitEdit(*grid)},
                                                       {edButton, Btn(*grid)}};
    for (const auto &[t, control] : cases) {
        ASSERT_NE(control, nullptr) << int(t);
        EXPECT_EQ(open(t), control) << int(t);
        key(Qt::Key_Escape);
    }
}

// An editor stands over its own row and leaves the rows above and below it
// uncovered; only the button editor reaches onto the grid lines. In a row
// lower than its text, an edit with a button of its own (spin, edit button,
// drop-down) raises itself to the least height it keeps at any size, and the
// date-and-time picker keeps its own height; the combo boxes stay as low as
// the row.
TEST_F(SpecialEditors, EditorsStayWithinTheirRow)
{
    grid->setColWidths(1, 160);
    for (const int height : {grid->DefaultRowHeight(), 40, 12}) {
        grid->setRowHeights(1, height);
        const platform::TRect above = grid->CellRect(1, 0);
        const platform::TRect below = grid->CellRect(1, 2);
        for (const TEditorType t : {edSpinEdit, edComboEdit, edComboList, edEditBtn, edUnitEditBtn, edDateEdit,
                                    edTimeEdit, edDateTimeEdit, edButton, edCalculatorDropDown}) {
            SCOPED_TRACE(testing::Message() << int(t) << " in a row " << height << " high");
            QWidget *control = open(t);
            ASSERT_NE(control, nullptr);
            const QRect g = control->geometry();
            EXPECT_GE(g.top(), above.Bottom - 1);
            EXPECT_GE(g.height(), height - 2);
            if (g.top() + g.height() > below.Top && t == edDateTimeEdit) {
                EXPECT_GE(g.height(), control->sizeHint().height());
            } else if (g.top() + g.height() > below.Top) {
                const bool ownsLeastHeight =
                    t == edSpinEdit || t == edEditBtn || t == edUnitEditBtn || t == edCalculatorDropDown;
                EXPECT_TRUE(ownsLeastHeight);
                control->resize(g.width(), 1);
                EXPECT_EQ(control->height(), g.height());
            }
            key(Qt::Key_Escape);
        }
    }
}

// An editor keeps no answer to "are themes on?": one made while themes
// were off draws themed once they are switched on.
TEST_F(SpecialEditors, EditorsMadeWithThemesOffDrawThemedOnceThemesAreOn)
{
    const auto face = [&](TEditorType t) {
        QWidget *editor = open(t);
        const QImage image = t == edEditBtn ? BtnEdit(*grid)->EditButton().Button().paintFace()
                                            : editor->findChild<TEsgSpinButton *>()->grab().toImage();
        key(Qt::Key_Escape);
        return image;
    };
    const QImage classicButton = face(edEditBtn);
    const QImage classicSpin = face(edSpinEdit);
    const testsupport::ThemedLook themes;
    EXPECT_NE(face(edEditBtn), classicButton);
    EXPECT_NE(face(edSpinEdit), classicSpin);
}

} // namespace

// An editor open across a change of the desktop's colours takes the new
// window colour: a light face under the dark palette's light text does
// not read.
TEST_F(SpecialEditors, AnOpenEditorTakesTheNewWindowColourOnAPaletteChange)
{
    const QPalette dark = testsupport::darkPalette();
    for (const TEditorType t : {edSpinEdit, edEditBtn}) {
        QWidget *editor = open(t);
        ASSERT_NE(editor, nullptr) << int(t);
        {
            const testsupport::PaletteLook look(dark);
            EXPECT_EQ(editor->palette().color(QPalette::Base), dark.color(QPalette::Base)) << int(t);
            EXPECT_EQ(editor->palette().color(QPalette::Text), dark.color(QPalette::Text)) << int(t);
        }
        EXPECT_EQ(editor->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base)) << int(t);
        key(Qt::Key_Escape);
    }
}

namespace {

// Without goTabs the grid does not keep a Tab: an editor that takes it (a
// validation handler is assigned) commits, closes and hands the Tab on, and
// the focus goes to the form's next control; the current cell stays.
TEST_F(SpecialEditors, TabWithoutGoTabsCommitsAndMovesTheFocusToTheNextControl)
{
    QLineEdit *next = new QLineEdit(&window);
    next->setGeometry(0, 280, 100, 20);
    next->show();
    grid->setOptions(grid->Options() & ~TGridOptions(goTabs));
    std::vector<QString> validated;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &Value, bool &) { validated.push_back(Value); };
    ASSERT_TRUE(grid->EditorWantsTab());
    grid->setAlwaysValidate(true);
    for (const TEditorType t : {edComboEdit, edEditBtn, edDateEdit, edTrackbarDropDown, edCalculatorDropDown}) {
        grid->setFocus();
        at(1, 1);
        grid->setCells(1, 1, QString());
        validated.clear();
        ASSERT_NE(open(t), nullptr) << int(t);
        key(Qt::Key_Tab);
        drain();
        EXPECT_EQ(grid->EditCtrl(), nullptr) << int(t);
        EXPECT_EQ(validated.size(), 1u) << int(t);
        EXPECT_EQ(grid->Col(), 1) << int(t);
        EXPECT_EQ(QApplication::focusWidget(), next) << int(t);
    }
    grid->setAlwaysValidate(false);
    delete next;
}

} // namespace
