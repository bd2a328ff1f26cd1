// The open popup list: its type-ahead, the edit following the highlighted
// row, choosing by Enter and by click, cancel, and the popup's sizes.
#include "MultiColumnFixture.h"

#include <QWheelEvent>

#include <utility>

#include <gtest/gtest.h>

using namespace multicoltest;

namespace {

void wheelOn(QWidget &target, int delta)
{
    // A delta of -120 is one notch toward the user, which the tests see as one row down.
    QWheelEvent event(QPointF(20, 40), target.mapToGlobal(QPointF(20, 40)), {}, {0, delta}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

// The middle of a row of the list.
QPoint rowCentre(const TExColGrid &grid, int row)
{
    const platform::TRect r = grid.CellRect(0, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TEST(MultiColumnPopup, TypeAheadFindsStartsOverAndClears)
{
    MultiColumnWindow w;
    w.openPopup();
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(w.grid().hasFocus());
    struct Step {
        int key;
        QString text;
        int row;
        QString shown;
        QString entry;
    };
    // B finds Beta and R extends the entry to Bravo. Z matches nothing, so the row stays and the
    // entry is cleared. A then starts a new search that finds Alpha.
    const Step steps[] = {
        {Qt::Key_B, "b", 2, "Beta", "b"},
        {Qt::Key_R, "r", 3, "Bravo", "br"},
        {Qt::Key_Z, "z", 3, "Bravo", ""},
        {Qt::Key_A, "a", 1, "Alpha", "a"},
    };
    for (const Step &s : steps) {
        w.type(s.key, s.text);
        EXPECT_EQ(w.grid().Row(), s.row) << s.text.toStdString();
        EXPECT_EQ(w.dropDown->text(), s.shown) << s.text.toStdString();
        EXPECT_EQ(w.dropDown->LookupEntry(), s.entry) << s.text.toStdString();
    }
    // After a type-ahead, the completed part beyond what was typed is selected in the edit.
    EXPECT_EQ(w.dropDown->selectedText(), "lpha");
    EXPECT_TRUE(w.open());
}

TEST(MultiColumnPopup, TypeAheadCaseSensitiveAndBackspace)
{
    MultiColumnWindow w;
    w.dropDown->setCaseSensitive(true);
    w.openPopup();
    w.type(Qt::Key_B, "b");
    // With case-sensitive matching, lowercase b fits none of the capitalised items, so the entry
    // stays empty.
    EXPECT_EQ(w.dropDown->LookupEntry(), "");
    w.type(Qt::Key_B, "B");
    w.type(Qt::Key_R, "r");
    EXPECT_EQ(w.dropDown->LookupEntry(), "Br");
    EXPECT_EQ(w.grid().Row(), 3);
    // The selection of the completed part goes first...
    w.type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(w.dropDown->text(), "Br");
    // ...then the entry loses its last character.
    w.type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(w.dropDown->LookupEntry(), "B");
    EXPECT_EQ(w.dropDown->text(), "B");
    EXPECT_TRUE(w.open());
}

TEST(MultiColumnPopup, EditFollowsTheHighlightedRowButNotTheWheel)
{
    MultiColumnWindow w;
    w.dropDown->setItemIndex(0);
    w.openPopup();
    // Down moves the list from row 1 to row 2, and the edit and the item index follow it.
    w.type(Qt::Key_Down);
    EXPECT_EQ(w.grid().Row(), 2);
    EXPECT_EQ(w.dropDown->text(), "Beta");
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    wheelOn(w.grid(), -120);
    // The wheel moves the list's row, but the edit keeps Beta.
    EXPECT_EQ(w.grid().Row(), 3);
    EXPECT_EQ(w.dropDown->text(), "Beta");
    EXPECT_TRUE(w.open());
}

TEST(MultiColumnPopup, EnterClosesThenRaisesOnSelect)
{
    MultiColumnWindow w;
    w.openPopup();
    w.type(Qt::Key_Down);
    w.type(Qt::Key_Return, "\r");
    EXPECT_FALSE(w.open());
    // OnDropUp fires first and OnSelect after it. Both see item 1.
    EXPECT_EQ(w.log, QStringList({"OnDropUp kept 1 \"Beta\"", "OnSelect 1 \"Beta\""}));
}

// The list's own key-down handler sees Enter itself, after the drop-down
// closed on it and before the row is chosen.
TEST(MultiColumnPopup, TheListsKeyDownHandlerSeesEnterBeforeTheChoice)
{
    MultiColumnWindow w;
    w.openPopup();
    // The handler logs Enter only, so Down leaves no entry in the log.
    w.grid().OnKeyDown = [&w](controls::TCellGrid *, std::uint16_t &key, platform::TShiftState) {
        if (key == platform::VK_RETURN)
            w.log << QStringLiteral("list OnKeyDown Enter");
    };
    w.type(Qt::Key_Down);
    w.type(Qt::Key_Return, "\r");
    EXPECT_EQ(w.log, QStringList({"OnDropUp kept 1 \"Beta\"", "list OnKeyDown Enter", "OnSelect 1 \"Beta\""}));
}

TEST(MultiColumnPopup, ClickOnADataRowChoosesItOnTheHeaderNothing)
{
    MultiColumnWindow w;
    w.openPopup();
    // A click on the header row neither closes the popup nor raises an event.
    editortest::click(w.grid(), rowCentre(w.grid(), 0));
    EXPECT_TRUE(w.open());
    EXPECT_TRUE(w.log.isEmpty());
    editortest::click(w.grid(), rowCentre(w.grid(), 3));
    // Row 3 holds item 2, which the click chooses and closes on.
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.log, QStringList({"OnDropUp kept 2 \"Bravo\"", "OnSelect 2 \"Bravo\""}));
}

TEST(MultiColumnPopup, RightClickChoosesNothing)
{
    MultiColumnWindow w;
    w.openPopup();
    const QPoint at = rowCentre(w.grid(), 3);
    // The right button is pressed and released on a data row.
    editortest::mouse(w.grid(), QEvent::MouseButtonPress, at, Qt::RightButton);
    editortest::mouse(w.grid(), QEvent::MouseButtonRelease, at, Qt::RightButton);
    EXPECT_TRUE(w.open());
    EXPECT_TRUE(w.log.isEmpty());
}

TEST(MultiColumnPopup, CancelRestoresTheItemBeforeOnDropUp)
{
    MultiColumnWindow w;
    w.dropDown->setItemIndex(0);
    w.openPopup();
    w.type(Qt::Key_Down);
    w.type(Qt::Key_Down);
    // Each Down moved the item index along with the list, from 0 to 2.
    EXPECT_EQ(w.dropDown->ItemIndex(), 2);
    w.type(Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.dropDown->ItemIndex(), 0);
    // Escape restores the index to 0 before OnDropUp runs, so the handler logs Alpha.
    EXPECT_EQ(w.log, QStringList({"OnDropUp cancelled 0 \"Alpha\""}));
}

// OnDropUp of a kept close sees the item as it stands; the list's
// confirmed row is taken after it.
TEST(MultiColumnPopup, AKeptCloseTakesTheListsRowAfterOnDropUp)
{
    MultiColumnWindow w;
    w.openPopup();
    w.type(Qt::Key_Down);
    ASSERT_EQ(w.grid().Row(), 2);
    // The item is changed behind the list, which stays on row 2.
    w.dropDown->setItemIndex(0);
    w.type(Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.log, QStringList({"OnDropUp kept 0 \"Alpha\""}));
    // After OnDropUp, the list's row 2 becomes item 1.
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    EXPECT_EQ(w.dropDown->text(), "Beta");
}

TEST(MultiColumnPopup, AWheelMoveAndAClickElsewhereKeepTheItem)
{
    MultiColumnWindow w;
    w.dropDown->setItemIndex(1);
    w.openPopup();
    wheelOn(w.grid(), -120);
    // The wheel moved only the list; the item stays at 1 after the close.
    EXPECT_EQ(w.grid().Row(), 3);
    // What a click elsewhere does: the popup is deactivated.
    w.dropDown->DropDownFormDeactivated(w.dropDown->DropDownForm()->CancelOnDeActivate());
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    EXPECT_EQ(w.dropDown->text(), "Beta");
}

TEST(MultiColumnPopup, AltDownClosesDownMoves)
{
    MultiColumnWindow w;
    w.openPopup();
    w.type(Qt::Key_Down);
    EXPECT_EQ(w.grid().Row(), 2);
    EXPECT_TRUE(w.open());
    // Down with Alt closes the popup and keeps the row Down moved to.
    w.type(Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
}

TEST(MultiColumnPopup, TabStaysInTheList)
{
    MultiColumnWindow w;
    w.openPopup();
    // Tab neither closes the popup nor moves focus out of the list.
    w.type(Qt::Key_Tab, "\t");
    EXPECT_TRUE(w.open());
    EXPECT_TRUE(w.grid().hasFocus());
}

// The header row is no item: the edit keeps what was typed.
TEST(MultiColumnPopup, WithoutItemsEnterClosesKeepsTheTextAndRaisesOnSelect)
{
    MultiColumnWindow w(QList<QStringList>{});
    w.dropDown->setText("typed");
    w.openPopup();
    // Without items only the header row is left.
    EXPECT_EQ(w.grid().RowCount(), 1);
    EXPECT_EQ(w.grid().FixedRows(), 1);
    w.type(Qt::Key_Return, "\r");
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.dropDown->text(), "typed");
    // The item index of -1 and the typed text both reach the two events.
    EXPECT_EQ(w.dropDown->ItemIndex(), -1);
    EXPECT_EQ(w.log, QStringList({"OnDropUp kept -1 \"typed\"", "OnSelect -1 \"typed\""}));
}

// What was typed in the list stays for the next opening; a navigation key
// starts it afresh.
TEST(MultiColumnPopup, TheTypedEntryOutlivesAClosingWithoutANavigationKey)
{
    MultiColumnWindow w;
    w.openPopup();
    w.type(Qt::Key_B, "b");
    EXPECT_EQ(w.dropDown->LookupEntry(), "b");
    // What a click elsewhere does: the popup is deactivated.
    w.dropDown->DropDownFormDeactivated(w.dropDown->DropDownForm()->CancelOnDeActivate());
    ASSERT_FALSE(w.open());
    w.openPopup();
    // The entry survived the deactivation and the reopening.
    EXPECT_EQ(w.dropDown->LookupEntry(), "b");
    w.type(Qt::Key_R, "r");
    EXPECT_EQ(w.dropDown->LookupEntry(), "br");
    EXPECT_EQ(w.grid().Row(), 3);
    EXPECT_EQ(w.dropDown->text(), "Bravo");
    w.type(Qt::Key_Up);
    // Up is a navigation key: it clears the entry and moves to row 2.
    EXPECT_EQ(w.dropDown->LookupEntry(), "");
    EXPECT_EQ(w.grid().Row(), 2);
    w.type(Qt::Key_A, "a");
    // With the entry cleared, a starts a new search that finds Alpha.
    EXPECT_EQ(w.grid().Row(), 1);
}

// The list paints each cell in its column's font and colours: the item
// property event is never asked.
TEST(MultiColumnPopup, TheItemPropertyEventIsNotRaised)
{
    MultiColumnWindow w;
    int props = 0;
    int texts = 0;
    w.dropDown->OnDropDownGetItemProp = [&](QObject *, int, int, platform::TFont &, platform::TColor &,
                                            platform::TColor &) { ++props; };
    w.dropDown->OnDropDownGetItemText = [&](QObject *, int, int, QString &) { ++texts; };
    w.openPopup();
    // repaint paints synchronously, so both event counters are settled before the checks.
    w.grid().repaint();
    EXPECT_GT(texts, 0);
    EXPECT_EQ(props, 0);
}

TEST(MultiColumnPopup, HeightShowsWholeRows)
{
    MultiColumnWindow w;
    EXPECT_EQ(w.dropDown->DropDownHeight(), 200);
    w.openPopup();
    // The popup opens 181 high instead of the 200 that is set, so the list shows whole rows only.
    EXPECT_EQ(w.popup().height(), 181);
}

TEST(MultiColumnPopup, RowHeightZeroDoesNotDivideByZero)
{
    MultiColumnWindow w;
    w.dropDown->setDropDownRowHeight(0);
    w.openPopup();
    // With row height 0, the popup keeps its full height of 200.
    EXPECT_EQ(w.popup().height(), 200);
}

TEST(MultiColumnPopup, AutoWidthFromTheGridsWidth)
{
    MultiColumnWindow w;
    w.dropDown->Columns()[0].setWidth(120);
    w.dropDown->Columns()[1].setWidth(90);
    w.dropDown->setColumnSizeWithDropDown(false);
    w.openPopup();
    // Three rows fit: no scroll bar.
    EXPECT_EQ(w.grid().GetGridWidth(), 210);
    EXPECT_EQ(w.popup().width(), 212);
}

TEST(MultiColumnPopup, FitColumnsStretchesTheListNotColumns)
{
    MultiColumnWindow w;
    w.dropDown->setDropDownAutoWidth(false);
    w.dropDown->setDropDownWidth(401);
    w.dropDown->Columns()[0].setWidth(100);
    w.dropDown->Columns()[1].setWidth(99);
    w.openPopup();
    // F = 401 / 200: 100 x 2.005 = 200.5 rounds to the even 200, 99 x 2.005
    // = 198.495 to 198; the 0.995 they lost is less than a pixel.
    EXPECT_EQ(w.grid().ColWidths(0), 200);
    EXPECT_EQ(w.grid().ColWidths(1), 198);
    // The drop-down's own column keeps its width of 100; only the list's column is stretched.
    EXPECT_EQ(w.dropDown->Columns()[0].Width(), 100);
    // Only a vertical scroll bar is left.
    EXPECT_EQ(w.grid().ScrollBars(), controls::ssVertical);
}

TEST(MultiColumnPopup, ResizingThePopupFitsTheColumnsAgain)
{
    MultiColumnWindow w;
    w.openPopup();
    const int before = w.grid().ColWidths(0) + w.grid().ColWidths(1);
    w.popup().resize(w.popup().width() + 100, w.popup().height());
    settle();
    // The two columns together grow by more than 90 of the 100 pixels added to the popup.
    EXPECT_GT(w.grid().ColWidths(0) + w.grid().ColWidths(1), before + 90);
    // The drop-down's own column keeps its setting of 80.
    EXPECT_EQ(w.dropDown->Columns()[0].Width(), 80);
}

TEST(MultiColumnPopup, OpeningScrollsTheChosenRowIntoView)
{
    QList<QStringList> rows;
    for (int i = 0; i < 30; ++i)
        rows << QStringList{QStringLiteral("Meter %1").arg(i)};
    MultiColumnWindow w(rows);
    w.dropDown->setItemIndex(25);
    w.openPopup();
    // Item 25 sits in row 26, under the header, and that row is made visible.
    EXPECT_EQ(w.grid().Row(), 26);
    EXPECT_LE(w.grid().TopRow(), 26);
    EXPECT_GT(w.grid().TopRow() + w.grid().VisibleRowCount(), 26);
    EXPECT_EQ(w.dropDown->text(), "Meter 25");
}

TEST(MultiColumnPopup, TypeAheadScrollsTheFoundRowIntoAFullPage)
{
    QList<QStringList> rows;
    for (const char *name : {"Alpha", "Beta", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India",
                             "Juliett", "Kilo", "Lima", "Mike"})
        rows << QStringList{QString::fromLatin1(name)};
    MultiColumnWindow w(rows);
    w.openPopup();
    w.type(Qt::Key_K, "k");
    // K finds Kilo, item 11, in row 12. The list scrolls only as far as the last full page.
    EXPECT_EQ(w.grid().Row(), 12);
    // Kilo shows, and the page below it is full.
    EXPECT_EQ(w.grid().TopRow(), w.grid().MaxTopRow());
    EXPECT_LE(w.grid().TopRow(), 12);
    w.type(Qt::Key_D, "d");
    EXPECT_EQ(w.grid().Row(), 5);
    // D finds Delta in row 5, above the page, and the list scrolls up to put it on top.
    EXPECT_EQ(w.grid().TopRow(), 5);
}

TEST(MultiColumnPopup, HandlersMayFreeTheDropDown)
{
    const auto freeing = [](MultiColumnWindow &w) {
        // The handler goes with the drop-down: nothing of it is read after.
        return [&w](auto &&...) { delete std::exchange(w.dropDown, nullptr); };
    };
    {
        MultiColumnWindow w;
        w.openPopup();
        // The grid pointer is taken before the click, because w.grid() reads through w.dropDown,
        // which the handler clears.
        TExColGrid *grid = &w.grid();
        w.dropDown->OnSelect = freeing(w);
        editortest::click(*grid, rowCentre(*grid, 2));
        settle();
        EXPECT_EQ(w.dropDown, nullptr);
    }
    {
        MultiColumnWindow w;
        w.openPopup();
        w.dropDown->OnDropUp = freeing(w);
        // Enter closes the popup, and the close raises OnDropUp, which frees the drop-down.
        w.type(Qt::Key_Return, "\r");
        settle();
        EXPECT_EQ(w.dropDown, nullptr);
    }
}

} // namespace

TEST(MultiColumnPopup, OpeningScrollsUpToAChosenRowAboveTheVisibleRows)
{
    QList<QStringList> rows;
    for (int i = 0; i < 30; ++i)
        rows << QStringList{QStringLiteral("Meter %1").arg(i)};
    MultiColumnWindow w(rows);
    w.dropDown->setItemIndex(25);
    w.openPopup();
    // The first opening leaves the list scrolled low, near item 25.
    w.dropDown->HideDropDown(true);
    settle();
    w.dropDown->setItemIndex(2);
    w.openPopup();
    // Item 2 is row 3. The list scrolls back up to show it, above the rows that were visible
    // before.
    EXPECT_EQ(w.grid().Row(), 3);
    EXPECT_LE(w.grid().TopRow(), 3);
    EXPECT_GT(w.grid().TopRow() + w.grid().VisibleRowCount(), 3);
}
