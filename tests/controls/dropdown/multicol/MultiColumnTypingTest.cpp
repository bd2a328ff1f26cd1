// Typing in the edit: completion from the lookup column, Enter, Escape,
// the keys that complete nothing, and the arrows, pages and wheel while
// the popup is closed.
#include "MultiColumnFixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace multicoltest;

namespace {

// Pressing B completes "b" to the item "Beta" at index 1, keeping the typed lower case and
// selecting the rest, "eta". The release then replaces the text with the item's own case, "Beta",
// leaving the selection and the caret at 1. Down and up are sent apart so the state between them
// can be checked.
TEST(MultiColumnTyping, CompletesAndOnReleaseTakesTheItemsCase)
{
    MultiColumnWindow w;
    down(*w.dropDown, Qt::Key_B, "b");
    EXPECT_EQ(w.dropDown->text(), "beta");
    EXPECT_EQ(w.dropDown->selectedText(), "eta");
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    up(*w.dropDown, Qt::Key_B, "b");
    EXPECT_EQ(w.dropDown->text(), "Beta");
    EXPECT_EQ(w.dropDown->selectedText(), "eta");
    EXPECT_EQ(w.dropDown->cursorPosition(), 1);
}

TEST(MultiColumnTyping, NoMatchLeavesTheTypedText)
{
    MultiColumnWindow w;
    down(*w.dropDown, Qt::Key_B, "b");
    // With "beta" shown and "eta" selected, x replaces the selection. "bx" starts no item, so the
    // typed text stays as it is and nothing is selected.
    down(*w.dropDown, Qt::Key_X, "x");
    EXPECT_EQ(w.dropDown->text(), "bx");
    EXPECT_FALSE(w.dropDown->hasSelectedText());
}

TEST(MultiColumnTyping, MatchingIgnoresCase)
{
    MultiColumnWindow w;
    // "BR" still completes to "Bravo" at index 2, so the edit's own matching ignores case whatever
    // this setting says.
    w.dropDown->setCaseSensitive(true); // the popup's setting only
    key(*w.dropDown, Qt::Key_B, "B");
    key(*w.dropDown, Qt::Key_R, "R");
    EXPECT_EQ(w.dropDown->text(), "Bravo");
    EXPECT_EQ(w.dropDown->selectedText(), "avo");
    EXPECT_EQ(w.dropDown->ItemIndex(), 2);
}

TEST(MultiColumnTyping, BackspaceDeleteAndEscapeCompleteNothing)
{
    MultiColumnWindow w;
    // Text set in code is not completed, so "Bet" stays as set. The caret is put at its end so the
    // typed a lands there.
    w.dropDown->setText("Bet");
    w.dropDown->setCursorPosition(3);
    key(*w.dropDown, Qt::Key_A, "a");
    EXPECT_EQ(w.dropDown->text(), "Beta");
    // Backspace takes the a away and leaves "Bet" without completing it again. Delete at the
    // caret's start removes the B and also completes nothing.
    key(*w.dropDown, Qt::Key_Backspace, "\b");
    EXPECT_EQ(w.dropDown->text(), "Bet");
    w.dropDown->setCursorPosition(0);
    key(*w.dropDown, Qt::Key_Delete);
    EXPECT_EQ(w.dropDown->text(), "et");
}

TEST(MultiColumnTyping, EnterOnAnItemsTextInAnyCaseChoosesIt)
{
    MultiColumnWindow w;
    w.dropDown->setText("bRAVO");
    // The text matches item 2 only when case is ignored, and setting it in code selects nothing.
    EXPECT_EQ(w.dropDown->ItemIndex(), -1);
    // Enter finds the item ignoring case, then writes the item's own text and takes its index.
    key(*w.dropDown, Qt::Key_Return, "\r");
    EXPECT_EQ(w.dropDown->text(), "Bravo");
    EXPECT_EQ(w.dropDown->ItemIndex(), 2);
}

TEST(MultiColumnTyping, EscapeWhileClosedClearsATextThatIsNoItem)
{
    MultiColumnWindow w;
    // "Gamma" is no item here, so Escape clears it. "beta" matches item 1 ignoring case, so Escape
    // chooses that item and writes "Beta".
    w.dropDown->setText("Gamma");
    key(*w.dropDown, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(w.dropDown->text(), "");
    EXPECT_EQ(w.dropDown->ItemIndex(), -1);
    w.dropDown->setText("beta");
    key(*w.dropDown, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    EXPECT_EQ(w.dropDown->text(), "Beta");
}

TEST(MultiColumnTyping, TextAfterTheCaretGoesWhenNothingMatches)
{
    MultiColumnWindow w;
    w.dropDown->setText("ab");
    // With the caret after the a, typing x gives "axb", which starts no item. The "b" after the
    // caret is dropped, leaving "ax" with the caret at its end, 2.
    w.dropDown->setCursorPosition(1);
    key(*w.dropDown, Qt::Key_X, "x");
    EXPECT_EQ(w.dropDown->text(), "ax");
    EXPECT_EQ(w.dropDown->cursorPosition(), 2);
}

TEST(MultiColumnTyping, TextSetInCodeCompletesNothing)
{
    // "Beta2" comes first, so completion of "Bet" would have shown it. Setting the text in code
    // leaves "Bet" and keeps index 1.
    MultiColumnWindow w({{"Beta2"}, {"Beta"}});
    w.dropDown->setItemIndex(1);
    EXPECT_EQ(w.dropDown->text(), "Beta");
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    w.dropDown->setText("Bet");
    EXPECT_EQ(w.dropDown->text(), "Bet");
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
}

TEST(MultiColumnTyping, CompletesTheWholeRestOfALongItem)
{
    // 11 characters plus 400 gives 411. Typing h shows them all and selects the 410 after the h.
    const QString longName = "Heat meter " + QString(400, u'z');
    MultiColumnWindow w({{longName}});
    key(*w.dropDown, Qt::Key_H, "h");
    EXPECT_EQ(w.dropDown->text(), longName);
    EXPECT_EQ(w.dropDown->selectedText().size(), longName.size() - 1);
}

// Text that comes without a key's release (an input method's, a pasted
// one) completes too, and stays as completed: the whole item.
TEST(MultiColumnTyping, InputWithoutAKeyReleaseCompletesTheWholeRestOfALongItem)
{
    // The commit string arrives with no key release, so the typed h may keep its own case. The
    // text is therefore compared ignoring case, and its length is checked apart.
    const QString longName = "Heat meter " + QString(400, u'z');
    MultiColumnWindow w({{longName}});
    QInputMethodEvent commit;
    commit.setCommitString("h");
    QApplication::sendEvent(w.dropDown, &commit);
    EXPECT_EQ(w.dropDown->ItemIndex(), 0);
    EXPECT_EQ(w.dropDown->text().size(), longName.size());
    EXPECT_EQ(w.dropDown->text().compare(longName, Qt::CaseInsensitive), 0);
    EXPECT_EQ(w.dropDown->selectedText().size(), longName.size() - 1);
}

TEST(MultiColumnTyping, ItemsAddedWithoutEndUpdateAreUnknownToTheEdit)
{
    MultiColumnWindow w;
    // Without EndUpdate the new row is unknown to the edit. Typing g completes nothing, and Enter
    // on "Gamma" finds no item.
    w.dropDown->Items().Add()->setText({"Gamma", "fourth"});
    key(*w.dropDown, Qt::Key_G, "g");
    EXPECT_EQ(w.dropDown->text(), "g");
    w.dropDown->setText("Gamma");
    key(*w.dropDown, Qt::Key_Return, "\r");
    EXPECT_EQ(w.dropDown->ItemIndex(), -1);
    // The open list reads the items as they are.
    w.openPopup();
    // Five grid rows are the header row and the four items, the added one included.
    EXPECT_EQ(w.grid().RowCount(), 5);
    w.type(Qt::Key_Escape, "\x1b");
    // After EndUpdate the edit knows "Gamma", and typing g on empty text completes to it.
    w.dropDown->EndUpdate();
    w.dropDown->setText("");
    key(*w.dropDown, Qt::Key_G, "g");
    EXPECT_EQ(w.dropDown->text(), "Gamma");
}

TEST(MultiColumnTyping, ModifiedComparesWithTheTextAtFocusGain)
{
    MultiColumnWindow w;
    // An index set in code does not count as a change. Leaving for w.other and coming back makes
    // "Beta" the text at focus gain. Down gives "Bravo", which differs from it; Up returns to
    // "Beta", so the edit reads as unmodified again.
    w.dropDown->setItemIndex(1);
    EXPECT_FALSE(w.dropDown->isModified());
    w.other->setFocus();
    w.dropDown->setFocus(Qt::TabFocusReason);
    settle();
    key(*w.dropDown, Qt::Key_Down);
    EXPECT_EQ(w.dropDown->text(), "Bravo");
    EXPECT_TRUE(w.dropDown->isModified());
    key(*w.dropDown, Qt::Key_Up);
    EXPECT_EQ(w.dropDown->text(), "Beta");
    EXPECT_FALSE(w.dropDown->isModified());
}

TEST(MultiColumnMoves, PagesArrowsAndWheelWhileClosed)
{
    QList<QStringList> rows;
    // Ten items, "Meter 0" to "Meter 9". From 5, PageDown stops at the last item, 9, and PageUp at
    // the first, 0.
    for (int i = 0; i < 10; ++i)
        rows << QStringList{QStringLiteral("Meter %1").arg(i)};
    MultiColumnWindow w(rows);
    w.dropDown->setItemIndex(5);
    key(*w.dropDown, Qt::Key_PageDown);
    EXPECT_EQ(w.dropDown->ItemIndex(), 9);
    w.dropDown->setItemIndex(5);
    key(*w.dropDown, Qt::Key_PageUp);
    EXPECT_EQ(w.dropDown->ItemIndex(), 0);
    key(*w.dropDown, Qt::Key_Down);
    key(*w.dropDown, Qt::Key_Down);
    EXPECT_EQ(w.dropDown->ItemIndex(), 2);
    EXPECT_EQ(w.dropDown->text(), "Meter 2");
    key(*w.dropDown, Qt::Key_Up);
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    // Sends a vertical wheel turn of delta at the edit's point (5, 5). Here -120 moves one item
    // down, from 1 to 2, and each +120 moves one up, so two turns go from 2 to 0.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), w.dropDown->mapToGlobal(QPointF(5, 5)), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.dropDown, &event);
    };
    wheel(-120);
    EXPECT_EQ(w.dropDown->ItemIndex(), 2);
    wheel(120);
    wheel(120);
    EXPECT_EQ(w.dropDown->ItemIndex(), 0);
    // Home and End move the caret in an edit that can be typed in.
    key(*w.dropDown, Qt::Key_End);
    EXPECT_EQ(w.dropDown->ItemIndex(), 0);
    // Once the editor cannot be typed in, End and Home choose the last item, 9, and the first, 0.
    w.dropDown->setEditorEnabled(false);
    key(*w.dropDown, Qt::Key_End);
    EXPECT_EQ(w.dropDown->ItemIndex(), 9);
    key(*w.dropDown, Qt::Key_Home);
    EXPECT_EQ(w.dropDown->ItemIndex(), 0);
}

TEST(MultiColumnItemsAndLookup, GetItemIndexIsExact)
{
    // There are three items, and the third has no texts.
    MultiColumnWindow w({{"Beta"}, {"beta"}, {}});
    // The match is case-sensitive: "beta" is item 1, not item 0's "Beta", and "BETA" matches
    // nothing.
    EXPECT_EQ(w.dropDown->GetItemIndex("beta"), 1);
    EXPECT_EQ(w.dropDown->GetItemIndex("BETA"), -1);
    // An item without a text in the column reads as empty.
    EXPECT_EQ(w.dropDown->GetItemIndex(""), 2);
    // Items().IndexInColumn finds nothing for an empty text, while GetItemIndex found the
    // text-less item 2.
    EXPECT_EQ(w.dropDown->Items().IndexInColumn(0, ""), -1);
}

TEST(MultiColumnItemsAndLookup, LookupColumnBeyondTextsIsEmptyBelowZeroIsOff)
{
    MultiColumnWindow w;
    // With column 1 as the lookup, item 2 shows its second text, "third". Column 5 lies past every
    // item's texts, so item 0 shows nothing but stays chosen.
    w.dropDown->setLookupColumn(1);
    w.dropDown->setItemIndex(2);
    EXPECT_EQ(w.dropDown->text(), "third");
    w.dropDown->setLookupColumn(5);
    w.dropDown->setItemIndex(0);
    EXPECT_EQ(w.dropDown->text(), "");
    EXPECT_EQ(w.dropDown->ItemIndex(), 0);
    // -1 turns the lookup off: choosing an item writes nothing, a typed b completes nothing, and
    // an empty text matches no item.
    w.dropDown->setLookupColumn(-1);
    w.dropDown->EndUpdate();
    w.dropDown->setItemIndex(1);
    EXPECT_EQ(w.dropDown->text(), "");
    key(*w.dropDown, Qt::Key_B, "b");
    EXPECT_EQ(w.dropDown->text(), "b");
    EXPECT_EQ(w.dropDown->GetItemIndex(""), -1);
}

TEST(MultiColumnItemsAndLookup, AnItemIndexBeyondTheItemsReadsAsNone)
{
    MultiColumnWindow w;
    // Index 3 is past the three items, so the set is ignored and the index stays 2. Deleting item
    // 2 then makes the index read -1.
    w.dropDown->setItemIndex(2);
    w.dropDown->setItemIndex(3);
    EXPECT_EQ(w.dropDown->ItemIndex(), 2);
    w.dropDown->Items().Delete(2);
    EXPECT_EQ(w.dropDown->ItemIndex(), -1);
    // Opening makes the first data row current, not one beyond the list.
    w.openPopup();
    // Row 0 is the header, so row 1 is the first item.
    EXPECT_EQ(w.grid().Row(), 1);
    EXPECT_LT(w.grid().Row(), w.grid().RowCount());
}

} // namespace

namespace {

// Records each value handed to setText before passing it on. This shows which writes go through
// the overridable writer and which do not.
class MultiColumnWritesHeard : public TExMultiColumnDropDown {
public:
    using TExMultiColumnDropDown::TExMultiColumnDropDown;
    QStringList writes;
    void setText(const QString &value) override
    {
        writes << value;
        TExMultiColumnDropDown::setText(value);
    }
};

} // namespace

// A paste goes through a descendant's Text writer and completes as typing
// does; the writer called by code completes nothing.
TEST(MultiColumnTyping, APasteGoesThroughTheTextWriterAndCompletes)
{
    BasicMultiColumnWindow<MultiColumnWritesHeard> w;
    // Cleared so that it holds only the writes made by the paste.
    w.dropDown->writes.clear();
    QApplication::clipboard()->setText("Be");
    // The paste goes through the writer exactly once, with "Be". Completing it to "Beta" with "ta"
    // selected adds no second write, and a later setText("Be") from code stays uncompleted.
    key(*w.dropDown, Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(w.dropDown->writes, QStringList{"Be"});
    EXPECT_EQ(w.dropDown->text(), "Beta");
    EXPECT_EQ(w.dropDown->selectedText(), "ta");
    w.dropDown->setText("Be");
    EXPECT_EQ(w.dropDown->text(), "Be");
}
