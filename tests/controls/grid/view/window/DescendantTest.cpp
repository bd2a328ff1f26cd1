// A grid a program derives from: where the grid calls an operation that a
// descendant may replace, the descendant's answer takes effect.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/grid/model/GridAppearance.h"
#include "platform/draw/ImageList.h"

#include <QClipboard>
#include <QPixmap>

using namespace controls;
using platform::TShiftState;
using platform::TSize;

namespace {

struct Derived : TExStringGrid {
    using TExStringGrid::TExStringGrid;

    bool keepsWheel = true;
    std::vector<TExGridStyle> styles;
    std::vector<QString> activeTexts;
    int disabled = 0;
    TCellGraphic box;
    platform::TImageList large{24, 24};

    QString GetFormattedCell(int ACol, int ARow) const override
    {
        return QLatin1Char('[') + TExStringGrid::GetFormattedCell(ACol, ARow) + QLatin1Char(']');
    }
    TCellGraphic *GetCellGraphic(int ACol, int ARow) override
    {
        return ACol == 3 && ARow == 1 ? &box : TExStringGrid::GetCellGraphic(ACol, ARow);
    }
    void *GridImageList(int ACol, int ARow) const override
    {
        return ACol == 4 ? const_cast<platform::TImageList *>(&large) : TExStringGrid::GridImageList(ACol, ARow);
    }
    TSize GetCellGraphicSize(int ACol, int ARow) override
    {
        return ACol == 2 ? TSize{40, 0} : TExStringGrid::GetCellGraphicSize(ACol, ARow);
    }
    // Select all takes the first two rows of the first column only.
    void SelectAllHook(TGridRect &R) override
    {
        R.Right = R.Left;
        R.Bottom = R.Top + 1;
    }
    void AfterWheelRowMove(int, bool &Handled) override { Handled = keepsWheel; }
    // F5 in the editor cancels as Escape does; letters type upper case.
    void EditorKeyDownHook(std::uint16_t &Key, TShiftState) override
    {
        if (Key == platform::VK_F1 + 4)
            Key = platform::VK_ESCAPE;
    }
    void EditorCharHook(QChar &Key) override { Key = Key.toUpper(); }
    void GotoFirstRow() override { setRow(FixedRows() + 2); }
    void SetStyle(TExGridStyle AStyle) override
    {
        styles.push_back(AStyle);
        TExStringGrid::SetStyle(AStyle);
    }
    void SetActiveCellText(const QString &Value) override
    {
        activeTexts.push_back(Value);
        TExStringGrid::SetActiveCellText(Value);
    }
    bool ValidateCell(const QString &NewValue) override { return TExStringGrid::ValidateCell(NewValue.trimmed()); }
    void DisableEditing() override
    {
        ++disabled;
        TExStringGrid::DisableEditing();
    }
};

struct Descendant : viewtest::KeyGridOf<Derived> {
    void SetUp() override
    {
        KeyGridOf::SetUp();
        grid->box.SetCheckBox(false, false, false, haLeft, vaTop);
    }
};

TEST_F(Descendant, ItsTextAndGraphicsAreMeasured)
{
    TExStringGrid plain;
    for (TExStringGrid *g : {static_cast<TExStringGrid *>(grid), &plain}) {
        g->setColCount(5);
        g->setCells(1, 1, QStringLiteral("ab"));
        g->setCells(2, 1, QStringLiteral("wide"));
    }
    plain.setCells(1, 2, QStringLiteral("[ab]"));
    EXPECT_EQ(grid->GetCellTextSize(1, 1).cx, plain.GetCellTextSize(1, 2).cx) << "the formatted text is measured";
    const int check = grid->ControlLook().CheckSize;
    EXPECT_EQ(grid->GetCellGraphicSize(3, 1), (TSize{check, check})) << "its graphic is measured";
    platform::TImageList small(16, 16);
    for (platform::TImageList *list : {&small, &grid->large})
        list->Add(QPixmap(list->Width(), list->Height()));
    grid->setGridImages(&small);
    grid->AddImageIdx(1, 2, 0, haLeft, vaTop);
    grid->AddImageIdx(4, 2, 0, haLeft, vaTop);
    EXPECT_EQ(grid->GetCellGraphicSize(1, 2), (TSize{16, 16}));
    EXPECT_EQ(grid->GetCellGraphicSize(4, 2), (TSize{24, 24})) << "its image list answers for its cells";
    grid->setGridImages(nullptr);
    plain.setCells(2, 1, QStringLiteral("[wide]"));
    grid->AutoSizeCells(false, 4, 4);
    plain.AutoSizeCells(false, 4, 4);
    EXPECT_EQ(grid->ColWidths(2), plain.ColWidths(2) + 40) << "sizing makes room for its graphic size";
}

TEST_F(Descendant, SelectAllTakesItsRectangle)
{
    grid->setOptions(grid->Options() | goRangeSelect);
    grid->changeMouseActions([](TMouseActions &m) { m.AllSelect = true; });
    const QPoint corner = viewtest::centre(grid->CellRect(0, 0));
    viewtest::moveTo(*grid, corner);
    viewtest::click(*grid, corner);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 2}));
}

TEST_F(Descendant, TheWheelEventFollowsItsAnswer)
{
    grid->changeMouseActions([](TMouseActions &m) { m.WheelIncrement = 1; });
    for (const bool keep : {true, false}) {
        grid->keepsWheel = keep;
        bool told = false;
        grid->OnMouseWheelDown = [&](TExStringGrid *, TShiftState, QPoint, bool &) { told = true; };
        viewtest::wheel(*grid, viewtest::centre(grid->CellRect(1, 1)), true);
        EXPECT_EQ(told, keep);
    }
}

TEST_F(Descendant, ItsEditorHooksSeeEveryKey)
{
    grid->setOptions(grid->Options() | goEditing);
    grid->setCells(1, 1, QStringLiteral("old"));
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    editor()->clear();
    type(QStringLiteral("ab"));
    EXPECT_EQ(editor()->text(), QStringLiteral("AB"));
    key(Qt::Key_F5);
    EXPECT_FALSE(editorOpen()) << "F5 became Escape";
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("old"));
}

TEST_F(Descendant, ItsValidationAndCellWriteAreTheEditors)
{
    grid->setOptions(grid->Options() | goEditing);
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    QApplication::clipboard()->setText(QStringLiteral(" x "));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->activeTexts, (std::vector<QString>{QStringLiteral(" x ")})) << "a paste writes the cell";
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x")) << "validated trimmed";
}

TEST_F(Descendant, TabPastTheLastCellGoesToItsFirstRow)
{
    grid->setOptions(grid->Options() | goTabs);
    at(4, 9);
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(Descendant, LooksAreAppliedThroughItsStyle)
{
    grid->setLook(glVista);
    grid->SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(grid->styles, (std::vector<TExGridStyle>{gsWindowsVista, gsOffice2003Blue}));
}

TEST_F(Descendant, AnEditOnADoubleClickOnlyEndsThroughItsDisableEditing)
{
    grid->changeMouseActions([](TMouseActions &m) { m.EditOnDblClickOnly = true; });
    EXPECT_EQ(grid->disabled, 1) << "turning the option on takes editing away";
    grid->setOptions(grid->Options() | goEditing);
    grid->disabled = 0;
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    type(QStringLiteral("x"));
    key(Qt::Key_Return);
    drain();
    EXPECT_EQ(grid->disabled, 1);
    EXPECT_FALSE(grid->Options().testFlag(goEditing));
}

} // namespace
