// Edit links with real keys: the application's control over the cell or in
// the link's own popup, the keys that end the edit and those the link
// keeps, and popups of two grids used one after the other.
#include "../KeyFixture.h"

#include "controls/grid/view/edit/EditLinks.h"

#include <QComboBox>
#include <QLineEdit>

#include <vector>

using namespace controls;
using viewtest::KeyGrid;

namespace {

// A line edit as the link's control, made in whatever parent the grid gives.
class TLineLink : public TEditLink {
public:
    using TEditLink::TEditLink;
    QPointer<QLineEdit> edit;
    QWidget *GetEditControl() override { return edit; }
    void CreateEditor(QWidget *AParent) override
    {
        if (edit && edit->parentWidget() == AParent)
            return;
        delete edit.data();
        edit = new QLineEdit(AParent);
        edit->setObjectName(QStringLiteral("linkEdit"));
    }
    void DestroyEditor() override { delete edit.data(); }
    QString GetEditorValue() override { return edit ? edit->text() : QString(); }
    void SetEditorValue(const QString &Value) override
    {
        if (edit)
            edit->setText(Value);
    }
    void SetCellProps(platform::TColor AColor, const platform::TFont &AFont) override
    {
        color = AColor;
        font.Assign(AFont);
    }
    platform::TColor color = platform::clNone;
    platform::TFont font;
};

struct EditLinks : KeyGrid {
    TLineLink link;
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setOptions(grid->Options() | goEditing);
        grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &e) { e = edCustom; };
        grid->setEditLink(&link);
        grid->setCells(1, 1, QStringLiteral("old"));
        at(1, 1);
    }
    bool linkOpen() const { return link.edit && link.edit->isVisible(); }
    void open()
    {
        key(Qt::Key_F2);
        ASSERT_TRUE(linkOpen());
        testsupport::processEventsUntil([this] { return link.edit->hasFocus(); }, std::chrono::seconds(5));
        ASSERT_TRUE(link.edit->hasFocus());
    }
};

TEST_F(EditLinks, OpensOverTheCellWithItsValue)
{
    open();
    EXPECT_EQ(link.edit->text(), QStringLiteral("old"));
    EXPECT_EQ(link.Grid(), grid);
    EXPECT_EQ(link.EditCell, QPoint(1, 1));
    const platform::TRect r = grid->CellRect(1, 1);
    EXPECT_EQ(link.edit->pos(), QPoint(r.Left, r.Top));
    EXPECT_EQ(link.edit->parentWidget(), grid);
    EXPECT_TRUE(link.SubClassed());
}

// The link's control takes the cell's colour and font as the cell is
// painted: its own bold red text on its own colour.
TEST_F(EditLinks, TheLinkGetsTheCellsColourAndFont)
{
    grid->setColors(1, 1, 0x00FFFF);
    grid->setFontColors(1, 1, 0x0000FF);
    grid->setFontStyles(1, 1, platform::FontStyle{true, false, false, false});
    open();
    EXPECT_EQ(link.color, platform::TColor(0x00FFFF));
    EXPECT_EQ(link.font.Color(), platform::TColor(0x0000FF));
    EXPECT_TRUE(link.font.Style().bold);
    EXPECT_EQ(link.font.Name(), grid->Font().Name());
}

TEST_F(EditLinks, EnterStoresTheValue)
{
    open();
    link.edit->selectAll();
    type(QStringLiteral("new"));
    key(Qt::Key_Return);
    EXPECT_FALSE(linkOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("new"));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_FALSE(link.SubClassed());
}

// With drop-downs shown in every cell the commit asks for the cell's
// editor again; a cell that answers the plain editor then ends the link's
// edit without its done events. The value goes in either way.
TEST_F(EditLinks, WithAlwaysVisibleDropDownsTheCommitAsksTheEditorAgain)
{
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always);
        TGridControlLook look = grid->ControlLook();
        look.DropDownAlwaysVisible = always;
        grid->setControlLook(look);
        TEditorType answer = edCustom;
        grid->OnGetEditorType = [&](TExStringGrid *, int, int, TEditorType &e) { e = answer; };
        int done = 0;
        grid->OnEditingDone = [&](TExStringGrid *) { ++done; };
        grid->setCells(1, 1, QStringLiteral("old"));
        at(1, 1);
        open();
        link.edit->selectAll();
        type(QStringLiteral("new"));
        answer = edNormal;
        key(Qt::Key_Return);
        drain();
        EXPECT_FALSE(linkOpen());
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("new"));
        EXPECT_EQ(done, always ? 0 : 1);
        grid->OnEditingDone = nullptr;
    }
}

TEST_F(EditLinks, EscapeRestoresTheCellsText)
{
    open();
    link.edit->selectAll();
    type(QStringLiteral("typed"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(linkOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
}

TEST_F(EditLinks, AnEndedEditSelectsTheCurrentCellAgain)
{
    open();
    std::vector<QPoint> asked;
    grid->OnSelectCell = [&](TCellGrid *, int ACol, int ARow, bool &) { asked.push_back(QPoint(ACol, ARow)); };
    key(Qt::Key_Escape);
    EXPECT_FALSE(linkOpen());
    EXPECT_EQ(asked, std::vector<QPoint>{QPoint(1, 1)});
}

TEST_F(EditLinks, KeysThatEndTheEditAndKeysTheLinkKeeps)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool wantUpDown;
        bool wantHomeEnd;
        bool ends;
    };
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, true, false, false},  {Qt::Key_Up, Qt::NoModifier, true, false, false},
        {Qt::Key_Down, Qt::NoModifier, false, false, true},  {Qt::Key_Home, Qt::NoModifier, false, false, false},
        {Qt::Key_End, Qt::NoModifier, false, false, true},   {Qt::Key_End, Qt::NoModifier, false, true, false},
        {Qt::Key_X, Qt::AltModifier, false, false, true},    {Qt::Key_X, Qt::NoModifier, false, false, false},
        {Qt::Key_Left, Qt::NoModifier, true, true, true},    {Qt::Key_Down, Qt::AltModifier, true, false, false},
        {Qt::Key_Down, Qt::AltModifier, false, false, true},
    };
    for (const Case &c : cases) {
        link.WantKeyUpDown = c.wantUpDown;
        link.WantKeyHomeEnd = c.wantHomeEnd;
        at(1, 2);
        open();
        link.edit->setText(QStringLiteral("typed"));
        key(c.key, c.mods);
        EXPECT_EQ(!linkOpen(), c.ends) << c.key << " " << c.mods;
        if (!c.ends) {
            // A key the link keeps is the control's alone: the grid neither
            // moves nor takes the text.
            EXPECT_EQ(grid->Row(), 2) << c.key << " " << c.mods;
            EXPECT_EQ(grid->Cells(1, 2), QString()) << c.key << " " << c.mods;
        }
        if (linkOpen())
            key(Qt::Key_Escape);
        EXPECT_FALSE(linkOpen());
        grid->setCells(1, 2, QString());
    }
}

// Tab that hands the focus on at the grid's end ends the link's edit as the
// other keys do: the current cell is selected again and the control is
// disabled.
TEST_F(EditLinks, TabAtTheGridsEndEndsTheEditAsTheOtherKeysDo)
{
    grid->setOptions(grid->Options() | goTabs);
    grid->changeNavigation([](TNavigation &n) { n.TabToNextAtEnd = true; });
    at(grid->ColCount() - 1, grid->RowCount() - 1);
    open();
    std::vector<QPoint> asked;
    grid->OnSelectCell = [&](TCellGrid *, int ACol, int ARow, bool &) { asked.push_back(QPoint(ACol, ARow)); };
    key(Qt::Key_Tab);
    grid->OnSelectCell = nullptr;
    EXPECT_FALSE(linkOpen());
    EXPECT_FALSE(link.edit->isEnabled());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), QPoint(grid->Col(), grid->Row()));
    drain();
}

// Tab in a control over the cell is the grid's walk only with goTabs;
// without it the focus moves on to the control after the grid, or stays
// with a grid that is the window's only stop, and the value typed is kept
// as any exit keeps it.
TEST_F(EditLinks, TabIsTheGridsOnlyWithGoTabs)
{
    QLineEdit next(&window);
    next.setGeometry(0, 280, 100, 20);
    grid->setGeometry(0, 0, 500, 270);
    const struct {
        bool tabs;
        bool nextShown;
        bool focusNext;
    } cases[] = {{true, true, false}, {false, true, true}, {false, false, false}};
    for (const auto &c : cases) {
        grid->setOptions(c.tabs ? grid->Options() | goTabs : grid->Options() & ~TGridOptions(goTabs));
        next.setVisible(c.nextShown);
        grid->setCells(1, 1, QStringLiteral("old"));
        grid->setFocus();
        at(1, 1);
        open();
        link.edit->setText(QStringLiteral("typed"));
        key(Qt::Key_Tab);
        drain();
        EXPECT_FALSE(linkOpen()) << c.tabs << c.nextShown;
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("typed")) << c.tabs << c.nextShown;
        EXPECT_EQ(QApplication::focusWidget(), c.focusNext ? &next : static_cast<QWidget *>(grid))
            << c.tabs << c.nextShown;
    }
}

TEST_F(EditLinks, DownWithoutTheWishMovesTheCell)
{
    open();
    key(Qt::Key_Down);
    EXPECT_FALSE(linkOpen());
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(EditLinks, APopupIsAFramelessToolWindowAsWideAsTheCell)
{
    link.EditStyle = esPopup;
    link.AutoPopupWidth = true;
    link.PopupHeight = 60;
    open();
    QWidget *form = link.PopupForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->objectName(), QStringLiteral("gridform"));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    const platform::TRect r = grid->CellRect(1, 1);
    EXPECT_EQ(form->width(), r.Right - r.Left);
    EXPECT_EQ(form->height(), 60);
    EXPECT_EQ(form->pos(), grid->mapToGlobal(QPoint(r.Left, r.Top)));
    EXPECT_EQ(link.edit->parentWidget(), form);
    link.edit->selectAll();
    type(QStringLiteral("popped"));
    key(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("popped"));
}

TEST_F(EditLinks, APopupAtItsOwnPlace)
{
    link.EditStyle = esPopup;
    link.PopupWidth = 120;
    link.PopupHeight = 40;
    link.PopupLeft = 33;
    link.PopupTop = 44;
    open();
    EXPECT_EQ(link.PopupForm()->geometry(), QRect(33, 44, 120, 40));
    key(Qt::Key_Escape);
}

TEST_F(EditLinks, LeavingThePopupEndsTheEditAndTheFocusChangeIsClearedOnceSettled)
{
    auto *other = new QLineEdit(&window);
    other->setGeometry(0, 0, 10, 10);
    other->show();
    link.EditStyle = esPopup;
    link.PopupWidth = 100;
    link.PopupHeight = 30;
    open();
    link.edit->selectAll();
    type(QStringLiteral("left"));
    window.activateWindow();
    other->setFocus();
    testsupport::processEventsUntil([this] { return !link.PopupForm()->isVisible(); }, std::chrono::seconds(5));
    EXPECT_FALSE(link.PopupForm()->isVisible());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("left"));
    testsupport::processEventsUntil([this] { return !grid->InvokedFocusChange(); }, std::chrono::seconds(5));
    EXPECT_FALSE(grid->InvokedFocusChange()) << "cleared once the focus settled";

    window.activateWindow();
    grid->setFocus();
    testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
    open();
    link.FormExit(link.PopupForm());
    EXPECT_TRUE(grid->InvokedFocusChange());
    EXPECT_FALSE(link.PopupForm()->isVisible());
    testsupport::processEventsUntil([this] { return !grid->InvokedFocusChange(); }, std::chrono::seconds(5));
    EXPECT_FALSE(grid->InvokedFocusChange());
}

// The grid's own in-place editor, once made, is handed the popup's value
// when the popup is left, so that it cannot close with a text of its own.
TEST_F(EditLinks, LeavingThePopupHandsItsValueToTheGridsOwnEditor)
{
    grid->OnGetEditorType = [](TExStringGrid *, int ACol, int, TEditorType &e) { e = ACol == 1 ? edCustom : edNormal; };
    grid->setWordWrap(false);
    at(2, 1);
    key(Qt::Key_F2);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    key(Qt::Key_Escape);
    at(1, 1);
    link.EditStyle = esPopup;
    link.PopupWidth = 100;
    link.PopupHeight = 30;
    open();
    link.edit->selectAll();
    type(QStringLiteral("popped"));
    link.FormExit(link.PopupForm());
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("popped"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("popped"));
}

TEST_F(EditLinks, TwoGridsWithPopupLinksUsedInTurn)
{
    // Each link keeps its own popup: opening one never frees the other's.
    auto *second = new TExStringGrid(&window);
    second->setGeometry(0, 150, 400, 140);
    // Shown, so that it can take the focus its editor opens in.
    second->show();
    second->setOptions(second->Options() | goEditing);
    second->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &e) { e = edCustom; };
    auto secondLink = std::make_unique<TLineLink>();
    secondLink->EditStyle = esPopup;
    secondLink->PopupWidth = 80;
    secondLink->PopupHeight = 30;
    second->setEditLink(secondLink.get());
    link.EditStyle = esPopup;
    link.PopupWidth = 80;
    link.PopupHeight = 30;
    for (int round = 0; round < 3; ++round) {
        window.activateWindow();
        grid->setFocus();
        testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
        at(1, 1);
        open();
        type(QStringLiteral("a"));
        key(Qt::Key_Return);
        testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
        second->setFocus();
        second->FocusCell(1, 1);
        QTest::keyClick(second, Qt::Key_F2);
        ASSERT_TRUE(secondLink->edit && secondLink->edit->isVisible());
        testsupport::processEventsUntil([&] { return secondLink->edit->hasFocus(); }, std::chrono::seconds(5));
        QTest::keyClicks(secondLink->edit, QStringLiteral("b"));
        QTest::keyClick(secondLink->edit, Qt::Key_Return);
    }
    EXPECT_NE(link.PopupForm(), secondLink->PopupForm());
    EXPECT_EQ(second->Cells(1, 1).right(1), QStringLiteral("b"));
    EXPECT_EQ(grid->Cells(1, 1).right(1), QStringLiteral("a"));
    second->setEditLink(nullptr);
    secondLink.reset();
    grid->setFocus();
    at(1, 1);
    open();
    key(Qt::Key_Escape);
}

// A combo as the link's control tells its choice through OnComboChange.
class TComboLink : public TEditLink {
public:
    using TEditLink::TEditLink;
    QPointer<QComboBox> combo;
    QWidget *GetEditControl() override { return combo; }
    void CreateEditor(QWidget *AParent) override
    {
        if (!combo)
            combo = new QComboBox(AParent);
        combo->clear();
        combo->addItems({QStringLiteral("x"), QStringLiteral("y")});
    }
    QString GetEditorValue() override { return combo ? combo->currentText() : QString(); }
};

TEST_F(EditLinks, AComboLinkTellsItsChoice)
{
    TComboLink comboLink;
    grid->setEditLink(&comboLink);
    std::vector<QString> told;
    grid->OnComboChange = [&](TExStringGrid *, int c, int r, int i, const QString &s) {
        told.push_back(QStringLiteral("%1,%2 %3 %4").arg(c).arg(r).arg(i).arg(s));
    };
    key(Qt::Key_F2);
    ASSERT_TRUE(comboLink.combo && comboLink.combo->isVisible());
    told.clear();
    comboLink.combo->setCurrentIndex(1);
    EXPECT_EQ(told, (std::vector<QString>{QStringLiteral("1,1 1 y")}));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("y"));
}

TEST_F(EditLinks, WithoutALinkACustomCellOpensNothing)
{
    grid->setEditLink(nullptr);
    key(Qt::Key_F2);
    EXPECT_FALSE(linkOpen());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
}

} // namespace
