// Long random sequences of structure, expansion, visibility, filtering and
// height changes; after every step the tree is recounted from scratch and
// its visible walks are compared with rows listed from the flags alone.
#include "TreeFixture.h"

#include "controls/vtree/TreeErrors.h"

#include <algorithm>
#include <random>

namespace vtreetest {
namespace {

// Lists every node whatever its flags, each parent before its children or, with childrenAbove,
// after them; probes in expectWalksMatch pick from this full order.
std::vector<PLazyNode> allNodes(const TBaseLazyTree &tree, bool childrenAbove)
{
    std::vector<PLazyNode> nodes;
    // std::function lets the lambda call itself.
    std::function<void(PLazyNode)> walk = [&](PLazyNode node) {
        for (PLazyNode child = node->FirstChild; child; child = child->NextSibling) {
            if (!childrenAbove)
                nodes.push_back(child);
            walk(child);
            if (childrenAbove)
                nodes.push_back(child);
        }
    };
    walk(tree.RootNode());
    return nodes;
}

// One seeded generator drives both the tree's init events and the choice of each step, so a seed
// replays the same run.
class RandomTree {
public:
    explicit RandomTree(unsigned seed) : m_random(seed)
    {
        tree.SetNodeDataSize(8);
        addOption(tree, TLTSelectionOption::toMultiSelect);
        // One roll of 0-99 per initialised node: 0-19 gives children, 20-24 filters it, 25-27
        // gives children already expanded, and the rest nothing. A roll of 26, for example, yields
        // an expanded parent.
        tree.OnInitNode = [this](TBaseLazyTree *, PLazyNode, PLazyNode, TLazyNodeInitStates &states) {
            const int roll = chance(100);
            if (roll < 20)
                states.include(TLazyNodeInitState::ivsHasChildren);
            if (roll >= 20 && roll < 25)
                states.include(TLazyNodeInitState::ivsFiltered);
            if (roll >= 25 && roll < 28)
                states.include({TLazyNodeInitState::ivsHasChildren, TLazyNodeInitState::ivsExpanded});
        };
        // Each initialised parent gets 0 to 3 children.
        tree.OnInitChildren = [this](TBaseLazyTree *, PLazyNode, std::uint32_t &count) { count = chance(4); };
        addOption(tree, TLTAutoOption::toAutoTristateTracking);
        // An order of its own that ties often, so stability matters.
        tree.OnCompareNodes = [](TBaseLazyTree *, PLazyNode a, PLazyNode b, TColumnIndex, int &result) {
            result = static_cast<int>(reinterpret_cast<std::uintptr_t>(a) / 72 % 5)
                     - static_cast<int>(reinterpret_cast<std::uintptr_t>(b) / 72 % 5);
        };
    }

    // Uniform in 0..n-1; n must be at least 1.
    int chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // Nil when the tree is empty or, if allowNil is set, with a 1-in-8 chance; otherwise any node,
    // shown or not.
    PLazyNode anyNode(bool allowNil)
    {
        std::vector<PLazyNode> nodes = allNodes(tree, false);
        if (nodes.empty() || (allowNil && chance(8) == 0))
            return nullptr;
        return nodes[static_cast<std::size_t>(chance(static_cast<int>(nodes.size())))];
    }

    // Always 1 to 4, so 0 is never passed as a mode.
    TLTNodeAttachMode anyMode() { return static_cast<TLTNodeAttachMode>(1 + chance(4)); }

    void step()
    {
        // TotalCount includes the hidden root. Above 250, several costly or growing steps are
        // skipped, and the last top-level node may be dropped, which keeps the tree bounded.
        const bool big = tree.RootNode()->TotalCount > 250;
        // Nil only when the tree is empty; some cases guard against this and others pass it on.
        PLazyNode node = anyNode(false);
        switch (chance(30)) {
        case 26:
            if (node)
                tree.SetCheckType(node, static_cast<TCheckType>(chance(5)));
            break;
        case 27:
            if (node)
                tree.SetCheckState(node, static_cast<TCheckState>(chance(9)));
            break;
        case 28:
            if (node || chance(3) == 0)
                tree.Sort(node, 0, static_cast<TSortDirection>(chance(2)), chance(2) == 0);
            break;
        case 29:
            if (!big)
                tree.SortTree(0, static_cast<TSortDirection>(chance(2)), chance(2) == 0);
            break;
        case 22:
        case 23:
        case 24:
        case 25:
        // Adding a child takes 7 of the 30 outcomes, so the tree tends to grow.
        case 0:
        case 1:
        case 2:
            tree.AddChild(anyNode(true));
            break;
        case 3:
            tree.InsertNode(anyNode(true), anyMode());
            break;
        case 4:
            if (node)
                tree.DeleteNode(node);
            break;
        case 5:
            tree.DeleteChildren(node, chance(2) == 0);
            break;
        case 6:
            if (!big)
                tree.SetChildCount(node, static_cast<std::uint32_t>(chance(8)));
            break;
        case 7:
        case 8:
            if (node)
                tree.ToggleNode(node);
            break;
        case 9:
            if (node)
                tree.SetVisible(node, chance(3) != 0);
            break;
        case 10:
            if (node)
                tree.SetFiltered(node, chance(2) == 0);
            break;
        case 11:
            // One height in ten lands in 70000-70999; the rest land in 0-39.
            tree.SetNodeHeight(node, chance(10) == 0 ? 70000u + static_cast<unsigned>(chance(1000))
                                                     : static_cast<unsigned>(chance(40)));
            break;
        case 12:
            if (node) {
                try {
                    // Moving a node under its own descendant is the only failure accepted.
                    tree.MoveTo(node, anyNode(true), anyMode(), chance(4) == 0);
                } catch (const ELazyTreeError &error) {
                    EXPECT_EQ(error.HelpContext(), errMoveToOwnChild);
                }
            }
            break;
        case 13:
            if (node && !big)
                tree.CopyTo(node, anyNode(true), anyMode(), chance(4) == 0);
            break;
        case 14:
            if (node)
                tree.ResetNode(node);
            break;
        case 15:
            if (!big)
                tree.FullExpand(anyNode(true));
            break;
        case 16:
            tree.FullCollapse(anyNode(true));
            break;
        case 17: {
            const auto options = tree.TreeOptions().PaintOptions();
            const auto option = chance(2) == 0 ? TLTPaintOption::toShowFilteredNodes : TLTPaintOption::toChildrenAbove;
            tree.TreeOptions().SetPaintOptions(options.contains(option) ? options - option : options + option);
            break;
        }
        case 18:
            if (node)
                tree.SetSelected(node, chance(3) != 0);
            break;
        case 19:
            // Opens an update only when none is open and otherwise closes it, so at most one level
            // is ever pending.
            if (tree.UpdateCount() == 0 && chance(2) == 0)
                tree.BeginUpdate();
            else if (tree.UpdateCount() > 0)
                tree.EndUpdate();
            break;
        case 20:
            if (chance(10) == 0)
                tree.Clear();
            else if (chance(3) == 0)
                tree.DeleteSelectedNodes();
            else
                tree.ReinitNode(node, chance(2) == 0);
            break;
        case 21:
            if (chance(5) == 0)
                tree.SetDefaultNodeHeight(static_cast<unsigned>(chance(30)));
            else
                tree.ValidateNode(node, chance(2) == 0);
            break;
        }
        // In a big tree, one step in three also deletes the last top-level node.
        if (big && chance(3) == 0)
            tree.DeleteNode(tree.RootNode()->LastChild);
    }

    TestTree tree;

private:
    std::mt19937 m_random;
};

// The walks from any node, shown or not, against the recounted rows.
void expectWalksMatch(RandomTree &random)
{
    // c is the children-above argument given to the walks. The expected order puts children above
    // only when c is set and the tree's option is also on.
    TestTree &tree = random.tree;
    for (bool c : {false, true}) {
        const bool above = c && tree.TreeOptions().PaintOptions().contains(TLTPaintOption::toChildrenAbove);
        const std::vector<PLazyNode> rows = shownRows(tree, above);
        const std::vector<PLazyNode> order = allNodes(tree, above);

        std::vector<PLazyNode> walked;
        // The forward walk starts from the recounted first row. GetFirstVisibleNoInit is compared
        // with it only in tree order.
        PLazyNode first = rows.empty() ? nullptr : rows.front();
        for (PLazyNode node = first; node; node = tree.GetNextVisibleNoInit(node, c))
            walked.push_back(node);
        EXPECT_EQ(walked, rows) << "forward, children above " << above;
        walked.clear();
        for (PLazyNode node = tree.GetLastVisibleNoInit(nullptr, c); node;
             node = tree.GetPreviousVisibleNoInit(node, c))
            walked.push_back(node);
        std::reverse(walked.begin(), walked.end());
        EXPECT_EQ(walked, rows) << "backward, children above " << above;
        if (!above) {
            EXPECT_EQ(tree.GetFirstVisibleNoInit(nullptr, c), first);
        }

        // Four random starting nodes, shown or not. The expected next row is the first later entry
        // of order that is a row. The previous row is the nearest earlier one. The last visible is
        // the final row descending from start.
        for (int probe = 0; probe < 4 && !order.empty(); ++probe) {
            const std::size_t at = static_cast<std::size_t>(random.chance(static_cast<int>(order.size())));
            PLazyNode start = order[at];
            auto isRow = [&](PLazyNode node) { return std::find(rows.begin(), rows.end(), node) != rows.end(); };
            PLazyNode next = nullptr;
            for (std::size_t i = at + 1; i < order.size() && !next; ++i)
                if (isRow(order[i]))
                    next = order[i];
            PLazyNode previous = nullptr;
            // Counts i down from at - 1 to 0 without wrapping below zero.
            for (std::size_t i = at; i-- > 0 && !previous;)
                if (isRow(order[i]))
                    previous = order[i];
            PLazyNode last = nullptr;
            for (PLazyNode row : rows)
                if (tree.HasAsParent(row, start))
                    last = row;
            EXPECT_EQ(tree.GetNextVisibleNoInit(start, c), next) << path(start).toStdString() << " above " << above;
            EXPECT_EQ(tree.GetPreviousVisibleNoInit(start, c), previous)
                << path(start).toStdString() << " above " << above;
            EXPECT_EQ(tree.GetLastVisibleNoInit(start, c), last) << path(start).toStdString() << " above " << above;
        }
    }
}

class TreeInvariants : public ::testing::TestWithParam<unsigned> {};

TEST_P(TreeInvariants, HoldAfterEveryStepOfALongRandomSequence)
{
    RandomTree random(GetParam());
    for (int step = 0; step < 1500; ++step) {
        random.step();
        // The trace follows the step, so each failure names its step number.
        SCOPED_TRACE(step);
        expectConsistent(random.tree);
        expectWalksMatch(random);
        // After each step, no check-state propagation may still be running and no node may keep
        // vsChecking.
        EXPECT_EQ(random.tree.CheckPropagationCount(), 0u);
        for (PLazyNode node = random.tree.GetFirstNoInit(); node; node = random.tree.GetNextNoInit(node))
            ASSERT_FALSE(node->States.contains(vsChecking)) << path(node).toStdString();
        // Stops at the first failing step so its errors are not buried under later ones.
        if (::testing::Test::HasFailure())
            return;
    }
    // Closes any update still open so that the final check also compares the selection entries.
    while (random.tree.UpdateCount() > 0)
        random.tree.EndUpdate();
    expectConsistent(random.tree);
}

// Four seeds, four independent runs.
INSTANTIATE_TEST_SUITE_P(Seeds, TreeInvariants, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
} // namespace vtreetest
