/*
 * Tests incremental search on a tree of four nodes: Alpha, Beta, Bravo and Charlie, with node 0
 * focused. Typed letters build a search buffer that focuses and selects the first node matching
 * it, and each search ends after 1000 ms on the probe's own timers. A miss beeps and leaves
 * everything as it was, while backspace shortens the buffer and searches backward. The search mode
 * decides which nodes are walked: all of them, only visible ones, only initialised ones, or none.
 */
#include "KeyTreeProbe.h"

#include <gtest/gtest.h>

namespace vtreetest {
namespace {

using namespace std::chrono_literals;

struct SearchTest : ::testing::Test {
    SearchTest()
    {
        tree.texts = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Bravo"),
                      QStringLiteral("Charlie")};
        tree.addNodes(4);
        tree.SetIncrementalSearch(TLTIncrementalSearch::isAll);
        tree.focus(0);
    }
    // The focused node's index among the probe's nodes.
    int focused() { return tree.indexOf(tree.FocusedNode()); }
    KeyTreeProbe tree;
};

TEST_F(SearchTest, TypedLettersFindTheNodeAndTheSameLetterAgainMovesOn)
{
    tree.type(QStringLiteral("Be"));
    EXPECT_EQ(focused(), 1);
    EXPECT_EQ(tree.selection(), std::vector<int>{1});
    // Lets the search time out so that "BB" below starts a new one.
    tree.timers->advance(1000ms);
    tree.focus(0);
    // The first B finds Beta. A second identical letter moves on to the next B node, Bravo, and
    // the buffer stays "B".
    tree.type(QStringLiteral("BB"));
    EXPECT_EQ(focused(), 2);
    EXPECT_EQ(tree.SearchBuffer(), QStringLiteral("B"));
    EXPECT_EQ(tree.beeps, 0);
}

// What was typed is the tree's to tell anyone who holds it.
TEST_F(SearchTest, TheTypedTextIsReadOnAnyTree)
{
    tree.type(QStringLiteral("Br"));
    const TLazyStringTreeWidget &plain = tree;
    EXPECT_EQ(plain.SearchBuffer(), QStringLiteral("Br"));
}

TEST_F(SearchTest, TheTimeOutStartsANewSearch)
{
    tree.type(QStringLiteral("B"));
    EXPECT_EQ(tree.timers->interval(SearchTimer), 1000ms);
    // At 999 ms the search is still open, so "r" extends it to "Br" and finds Bravo.
    tree.timers->advance(999ms);
    tree.type(QStringLiteral("r"));
    EXPECT_EQ(focused(), 2);
    tree.timers->advance(1000ms);
    EXPECT_TRUE(tree.SearchBuffer().isEmpty());
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsIncrementalSearching));
    tree.type(QStringLiteral("C"));
    EXPECT_EQ(focused(), 3);
}

// The first letter matches only the node the search starts from: the letter
// is kept, so the next one searches on from it, not for itself alone.
TEST_F(SearchTest, AFurtherMatchingLetterKeepsTheFocusedNode)
{
    // With node 3 renamed Lima, an "l" alone would match it, but "Al" still matches the focused
    // Alpha, so the focus stays.
    tree.texts[3] = QStringLiteral("Lima");
    tree.type(QStringLiteral("Al"));
    EXPECT_EQ(focused(), 0);
    EXPECT_EQ(tree.SearchBuffer(), QStringLiteral("Al"));
    EXPECT_EQ(tree.beeps, 0);
}

TEST_F(SearchTest, AMissBeepsOnceAndChangesNothing)
{
    tree.type(QStringLiteral("B"));
    // "Bx" matches nothing: one beep, the focus stays on Beta and the x is dropped from the
    // buffer.
    tree.type(QStringLiteral("x"));
    EXPECT_EQ(tree.beeps, 1);
    EXPECT_EQ(focused(), 1);
    EXPECT_EQ(tree.SearchBuffer(), QStringLiteral("B"));
}

TEST_F(SearchTest, BackspaceShortensTheTextAndSearchesBackward)
{
    tree.focus(2);
    tree.type(QStringLiteral("Br"));
    EXPECT_EQ(focused(), 2);
    // From Bravo, backspace leaves "B" and the backward search finds Beta.
    tree.key(Qt::Key_Backspace, {}, QStringLiteral("\b"));
    EXPECT_EQ(tree.SearchBuffer(), QStringLiteral("B"));
    EXPECT_EQ(focused(), 1);
}

TEST_F(SearchTest, WithoutIncrementalSearchTypingDoesNothingAndSwitchingItOffEndsTheSearch)
{
    tree.type(QStringLiteral("B"));
    // Switching the search off clears the buffer and its timer at once.
    tree.SetIncrementalSearch(TLTIncrementalSearch::isNone);
    EXPECT_TRUE(tree.SearchBuffer().isEmpty());
    EXPECT_FALSE(tree.timers->isTimerSet(SearchTimer));
    tree.type(QStringLiteral("C"));
    EXPECT_EQ(focused(), 1);
}

TEST_F(SearchTest, VisibleOnlySkipsCollapsedChildren)
{
    // The child of node 0 is the only node whose text is Delta, so "D" can match nothing else.
    PLazyNode child = tree.AddChild(tree.visible(0));
    tree.texts.append(QStringLiteral("Charlie"));
    tree.OnGetText = [child](TreeSender, PLazyNode node, TColumnIndex, TLSTTextType, QString &text) {
        text = node == child ? QStringLiteral("Delta") : QStringLiteral("Echo");
    };
    tree.SetIncrementalSearch(TLTIncrementalSearch::isVisibleOnly);
    // Visible only skips the child under its collapsed parent, so "D" misses and beeps. After the
    // time out, isAll finds the child.
    tree.type(QStringLiteral("D"));
    EXPECT_EQ(tree.beeps, 1);
    tree.timers->advance(1000ms);
    tree.SetIncrementalSearch(TLTIncrementalSearch::isAll);
    tree.type(QStringLiteral("D"));
    EXPECT_EQ(tree.FocusedNode(), child);
}

// Initialised-only walks every node without initialising it as it goes, and
// each node it reaches is compared: the comparison asks the node's text,
// which initialises it.
TEST_F(SearchTest, InitializedOnlyComparesEveryNodeItWalks)
{
    // Sorting would initialise the child as it comes.
    tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() - TLTAutoOption::toAutoSort);
    PLazyNode parent = tree.visible(0);
    tree.SetChildCount(parent, 1);
    PLazyNode child = parent->FirstChild;
    // The child is not initialised yet, so finding it shows that the walk compared it.
    ASSERT_FALSE(child->States.contains(TLazyNodeState::vsInitialized));
    tree.OnGetText = [child](TreeSender, PLazyNode node, TColumnIndex, TLSTTextType, QString &text) {
        text = node == child ? QStringLiteral("Delta") : QStringLiteral("Echo");
    };
    tree.SetIncrementalSearch(TLTIncrementalSearch::isInitializedOnly);
    tree.type(QStringLiteral("D"));
    EXPECT_EQ(tree.beeps, 0);
    EXPECT_EQ(tree.FocusedNode(), child);
}

} // namespace
} // namespace vtreetest
