// What follows the cells when the grid scrolls: a control in a cell moves
// with it and hides when its row leaves the view; a special editor closes,
// keeping its value.
#include "../KeyFixture.h"

#include <QLineEdit>

using namespace controls;

namespace {

struct ScrollFollowing : viewtest::EditorTypeGrid {
    void SetUp() override
    {
        EditorTypeGrid::SetUp();
        grid->setRowCount(40);
    }
};

TEST_F(ScrollFollowing, AControlInACellMovesWithItAndHidesOutOfView)
{
    auto *control = new QLineEdit;
    grid->setCellControls(1, 6, control);
    ASSERT_TRUE(control->isVisible());
    for (const int top : {3, 5, 1}) {
        grid->setTopRow(top);
        const platform::TRect cell = grid->CellRect(1, 6);
        EXPECT_EQ(control->geometry().top(), cell.Top - 1) << top;
        EXPECT_TRUE(control->isVisible()) << top;
    }
    grid->setTopRow(10);
    EXPECT_FALSE(control->isVisible());
    grid->setTopRow(1);
    EXPECT_TRUE(control->isVisible());
}

TEST_F(ScrollFollowing, ASpecialEditorClosesAndKeepsItsValueWhenTheGridScrolls)
{
    grid->setCells(1, 1, QStringLiteral("4"));
    ASSERT_NE(openEditor(edSpinEdit), nullptr);
    key(Qt::Key_PageUp);
    grid->setTopRow(5);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_NE(grid->Cells(1, 1), QStringLiteral("4"));
}

} // namespace
