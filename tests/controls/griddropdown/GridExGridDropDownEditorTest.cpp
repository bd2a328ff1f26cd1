// The grid drop-down as the string grid's cell editor: the grid reaches it
// only through the registered maker; the item of the cell's text at
// opening, the chosen row back into the cell, the header row kept, and the
// grid going while it is open.
#include "controls/griddropdown/GridExGridDropDownEditor.h"
#include "controls/griddropdown/PopupGrid.h"
#include "support/EventLoop.h"
#include "support/GridWithOpenEditor.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;

namespace {

struct ExGridCell : testing::Test {
    QWidget window;
    TExStringGrid *grid = new TExStringGrid(&window);
    int stores = 0;

    void SetUp() override
    {
        registerGridExGridDropDownEditor();
        window.resize(500, 300);
        grid->setGeometry(0, 0, 500, 300);
        grid->setColCount(4);
        grid->setRowCount(6);
        grid->setOptions(grid->Options() | goEditing);
        grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &AEditor) { AEditor = edExGridDropDown; };
        grid->OnCellsChanged = [this](TExStringGrid *, const platform::TRect &) { ++stores; };
        TGridExGridDropDown *dd = ExGridDropDown(*grid);
        dd->Columns().Add()->setHeader("Name");
        for (const char *name : {"Alpha", "Beta", "Bravo"})
            dd->Items().Add()->setText({QString::fromLatin1(name)});
        window.show();
        window.activateWindow();
        grid->setFocus();
        testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
        grid->FocusCell(1, 1);
    }
    void TearDown() override { grid->OnCellsChanged = nullptr; }
    QWidget *focused() const { return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : grid; }
    void key(Qt::Key k) { QTest::keyClick(focused(), k); }
};

TEST_F(ExGridCell, OpensOnTheItemOfTheCellAndCommitsTheChosenOne)
{
    grid->setCells(1, 1, QStringLiteral("Beta"));
    key(Qt::Key_F2);
    TGridExGridDropDown *dd = ExGridDropDown(*grid);
    ASSERT_EQ(grid->EditCtrl(), dd);
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->Text(), QStringLiteral("Beta"));
    ASSERT_NE(dd->Grid(), nullptr);
    EXPECT_TRUE(dd->Grid()->FixedRowAlways());
    dd->setItemIndex(2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Bravo"));
    EXPECT_EQ(stores, 1);
}

TEST_F(ExGridCell, AnEmptyCellOpensOnItemZeroAndLookingWritesNothing)
{
    grid->setCells(1, 1, QString());
    key(Qt::Key_F2);
    TGridExGridDropDown *dd = ExGridDropDown(*grid);
    EXPECT_EQ(dd->ItemIndex(), 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->Cells(1, 1), QString());
    grid->setCells(1, 1, QStringLiteral("Alpha"));
    stores = 0;
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(stores, 0);
}

TEST_F(ExGridCell, DirectComboDropOpensThePopupAndTheEditorStays)
{
    grid->changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
    key(Qt::Key_F2);
    QCoreApplication::sendPostedEvents();
    TGridExGridDropDown *dd = ExGridDropDown(*grid);
    EXPECT_TRUE(dd->DroppedDown());
    EXPECT_EQ(grid->EditCtrl(), dd);
    grid->HideInplaceEdit();
    EXPECT_FALSE(dd->DroppedDown());
}

TEST_F(ExGridCell, OneEnterInTheOpenListChoosesTheRowAndCommits)
{
    grid->setCells(1, 1, QStringLiteral("Alpha"));
    key(Qt::Key_F2);
    QTest::keyClick(focused(), Qt::Key_Down, Qt::AltModifier);
    QCoreApplication::sendPostedEvents();
    TGridExGridDropDown *dd = ExGridDropDown(*grid);
    ASSERT_TRUE(dd->DroppedDown());
    // The keyboard is the popup grid's now.
    ASSERT_TRUE(dd->Grid()->isAncestorOf(focused()) || focused() == dd->Grid());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_FALSE(dd->DroppedDown());
    EXPECT_EQ(grid->EditCtrl(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Beta"));
    EXPECT_EQ(stores, 1);
}

// The open popup grid keeps its moves and swallows Tab; the keys it
// forwards to the edit are the editor's: Escape puts the cell's text back,
// Enter and Alt+PageDown end the edit through the check with the row the
// list shows, a refusal keeping it; Alt+Down closes the popup only. Per
// key: 'E', 'R', 'k' (kept by the popup), 'c' (the popup closed).
TEST_F(ExGridCell, TheGridsKeysInTheOpenListEndTheEdit)
{
    grid->setOptions(grid->Options() | goTabs);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        char outcome;
    } cases[] = {{Qt::Key_Escape, {}, 'E'},
                 {Qt::Key_Return, {}, 'R'},
                 {Qt::Key_Tab, {}, 'k'},
                 {Qt::Key_Down, {}, 'k'},
                 {Qt::Key_PageDown, {}, 'k'},
                 {Qt::Key_PageDown, Qt::AltModifier, 'R'},
                 {Qt::Key_Down, Qt::AltModifier, 'c'}};
    for (const bool refuse : {false, true})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << QKeySequence(c.key | c.mods).toString().toStdString()
                                            << (refuse ? ", refused" : ", accepted"));
            grid->HideInplaceEdit();
            grid->FocusCell(1, 1);
            grid->setCells(1, 1, QStringLiteral("Alpha"));
            int checks = 0;
            grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
                ++checks;
                Valid = !refuse;
            };
            key(Qt::Key_F2);
            TGridExGridDropDown *dd = ExGridDropDown(*grid);
            dd->setItemIndex(1);
            key(Qt::Key_F4);
            QCoreApplication::sendPostedEvents();
            ASSERT_TRUE(dd->DroppedDown());
            QTest::keyClick(focused(), c.key, c.mods);
            QCoreApplication::sendPostedEvents();
            const bool checked = c.outcome == 'R';
            const bool stored = checked && !refuse;
            EXPECT_EQ(dd->DroppedDown(), c.outcome == 'k');
            EXPECT_EQ(grid->EditCtrl() == dd, c.outcome == 'k' || c.outcome == 'c' || (checked && refuse));
            EXPECT_EQ(grid->Cells(1, 1), stored ? QStringLiteral("Beta") : QStringLiteral("Alpha"));
            EXPECT_EQ(checks, checked ? 1 : 0);
            EXPECT_EQ(grid->Col(), 1);
            EXPECT_EQ(grid->Row(), 1);
            grid->OnCellValidate = nullptr;
        }
}

TEST(ExGridCellLifetime, FreeingTheGridWithThePopupOpen)
{
    registerGridExGridDropDownEditor();
    QWidget window;
    TExStringGrid *grid = testsupport::gridWithOpenEditor(window, edExGridDropDown, [](TExStringGrid &g) {
        g.changeMouseActions([](TMouseActions &m) { m.DirectComboDrop = true; });
        ExGridDropDown(g)->Items().Add()->setText({QStringLiteral("one")});
    });
    ASSERT_NE(grid->EditCtrl(), nullptr);
    delete grid; // ASan reports any use of the freed grid
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace
