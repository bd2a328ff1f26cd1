// The position cache and its worker thread: when a tree is built, where the
// entries fall, lookups equal to plain walks, a build stopped by a change,
// and the one worker shared by all trees. Every wait serves the worker's
// hand-offs, so nothing here waits on a clock.
#include "TreeFixture.h"

#include "controls/vtree/CacheWorker.h"
#include "platform/AssertionFailed.h"
#include "platform/InterfaceThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <functional>
#include <sched.h>
#include <stdexcept>
#include <thread>

namespace vtreetest {
namespace {

// The worker hands its state changes to trees with a window only.
class WindowTree : public TestTree {
public:
    bool HandleAllocated() const override { return true; }
};

// Rows of heights 10 to 14 in turns; top-level nodes only.
void addRows(TestTree &tree, unsigned count)
{
    tree.BeginUpdate();
    for (unsigned i = 0; i < count; ++i)
        tree.SetNodeHeight(tree.AddChild(nullptr), 10 + i % 5);
    tree.EndUpdate();
}

std::uint32_t plainTop(TestTree &tree, PLazyNode target)
{
    std::uint32_t top = 0;
    for (PLazyNode node = tree.GetFirstVisibleNoInit(); node != target; node = tree.GetNextVisibleNoInit(node))
        top += node->NodeHeight;
    return top;
}

TEST(PositionCache, OnlyTreesAboveTheThresholdAreBuilt)
{
    struct Case {
        unsigned rows;
        bool built;
        std::vector<unsigned> entryRows;
    };
    for (const Case &c : {Case{2000, false, {}}, Case{2001, true, {0, 2000}}, Case{4500, true, {0, 2000, 4000}}}) {
        WindowTree tree;
        addRows(tree, c.rows);
        EXPECT_EQ(tree.WaitForPositionCache(), c.built) << c.rows;
        std::vector<unsigned> rows;
        for (const auto &entry : tree.PositionCache()) {
            rows.push_back(entry.Node->Index);
            EXPECT_EQ(entry.AbsoluteTop, plainTop(tree, entry.Node));
        }
        EXPECT_EQ(rows, c.entryRows) << c.rows;
    }
}

// A build that finds fewer rows than the tree counts leaves no empty entry:
// the last one names the last row found, with the height below it.
TEST(PositionCache, ABuildOverFewerRowsThanCountedClosesWithTheLastRow)
{
    WindowTree tree;
    addRows(tree, 4101);
    ASSERT_TRUE(tree.WaitForPositionCache());
    ASSERT_EQ(tree.PositionCache().size(), 3u);
    // Rows hidden behind the tree's back: its count still has them.
    PLazyNode lastFound = tree.GetFirstNoInit();
    for (unsigned i = 0; i < 3899; ++i)
        lastFound = lastFound->NextSibling;
    for (PLazyNode node = lastFound->NextSibling; node; node = node->NextSibling)
        node->States.exclude(vsVisible);
    ASSERT_EQ(tree.VisibleCount(), 4101u);
    tree.SetNodeHeight(tree.GetFirstNoInit(), 11);
    ASSERT_TRUE(tree.WaitForPositionCache());
    const auto &cache = tree.PositionCache();
    ASSERT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache[1].Node->Index, 2000u);
    EXPECT_EQ(cache[2].Node, lastFound);
    EXPECT_EQ(cache[2].AbsoluteTop, plainTop(tree, lastFound) + lastFound->NodeHeight);
}

TEST(PositionCache, LookupsEqualAPlainWalkForEveryRow)
{
    WindowTree tree;
    addRows(tree, 600);
    for (PLazyNode top = tree.GetFirstNoInit(); top; top = top->NextSibling) {
        if (top->Index % 3 != 0)
            continue;
        tree.BeginUpdate();
        for (unsigned i = 0; i < 20; ++i)
            tree.SetNodeHeight(tree.AddChild(top), 7 + i % 3);
        tree.SetExpanded(top, top->Index % 6 == 0);
        tree.EndUpdate();
    }
    addOption(tree, TLTPaintOption::toChildrenAbove);
    ASSERT_GT(tree.VisibleCount(), 2000u);
    for (bool cached : {false, true}) {
        if (cached) {
            ASSERT_TRUE(tree.WaitForPositionCache());
        }
        EXPECT_EQ(tree.TreeStates().contains(TLazyTreeState::tsUseCache), cached);
        std::uint32_t top = 0;
        unsigned row = 0;
        for (PLazyNode node = tree.GetFirstVisibleNoInit(); node; node = tree.GetNextVisibleNoInit(node), ++row) {
            if (!cached && row % 17 != 0) { // walks from the start each time: a sample is enough
                top += node->NodeHeight;
                continue;
            }
            ASSERT_EQ(tree.GetNodeTop(node), top) << cached;
            std::uint32_t found = 0;
            for (std::uint32_t y : {top, top + node->NodeHeight - 1}) {
                ASSERT_EQ(tree.GetNodeAtOffset(y, found), node) << cached << ' ' << y;
                ASSERT_EQ(found, top);
            }
            top += node->NodeHeight;
        }
        std::uint32_t below = 0;
        EXPECT_EQ(tree.GetNodeAtOffset(top, below), nullptr);
    }
}

// A node the tree does not show has as top the height of the rows above
// it, with the cache as without: a walk from an entry never meets it.
TEST(PositionCache, ANodeNotShownHasTheRowsAboveItAsItsTop)
{
    WindowTree tree;
    addRows(tree, 2500);
    std::vector<PLazyNode> rows;
    for (PLazyNode node = tree.GetFirstNoInit(); node; node = node->NextSibling)
        rows.push_back(node);
    // Rows of heights 10 to 14 in turns: the height of the first n rows.
    const auto above = [](unsigned n) {
        std::uint32_t height = 0;
        for (unsigned i = 0; i < n; ++i)
            height += 10 + i % 5;
        return height;
    };
    tree.SetVisible(rows[1200], false);
    PLazyNode folded = tree.AddChild(rows[2100]);
    PLazyNode filtered = rows[2300];
    tree.SetFiltered(filtered, true);
    ASSERT_FALSE(tree.GetExpanded(rows[2100]));
    struct Case {
        const char *what;
        PLazyNode node;
        std::uint32_t top;
    };
    const Case cases[] = {
        {"hidden", rows[1200], above(1200)},
        {"in a collapsed parent", folded, above(2101) - (10 + 1200 % 5)},
        {"filtered", filtered, above(2300) - (10 + 1200 % 5)},
    };
    for (bool cached : {false, true}) {
        if (cached) {
            ASSERT_TRUE(tree.WaitForPositionCache());
        }
        ASSERT_EQ(tree.TreeStates().contains(TLazyTreeState::tsUseCache), cached);
        for (const Case &c : cases)
            EXPECT_EQ(tree.GetNodeTop(c.node), c.top) << c.what << (cached ? ", cached" : "");
    }
}

// Lookups of every row equal plain walks: each row's top, and the row at its
// first and last pixel.
void expectLookupsEqualWalks(TestTree &tree, const char *step)
{
    SCOPED_TRACE(step);
    std::uint32_t top = 0;
    for (PLazyNode node = tree.GetFirstVisibleNoInit(); node; node = tree.GetNextVisibleNoInit(node)) {
        ASSERT_EQ(tree.GetNodeTop(node), top);
        std::uint32_t found = 0;
        for (std::uint32_t y : {top, top + node->NodeHeight - 1}) {
            ASSERT_EQ(tree.GetNodeAtOffset(y, found), node) << y;
            ASSERT_EQ(found, top);
        }
        top += node->NodeHeight;
    }
    std::uint32_t below = 0;
    EXPECT_EQ(tree.GetNodeAtOffset(top, below), nullptr);
    EXPECT_EQ(below, top);
}

// A tree too small for the worker keeps its row index on the interface
// thread; every kind of change must leave it stale, so that the next lookup
// sees the rows as they are.
TEST(PositionCache, ASmallTreesLookupsFollowEveryChange)
{
    WindowTree tree;
    addRows(tree, 300);
    tree.OnCompareNodes = [](TBaseLazyTree *, PLazyNode a, PLazyNode b, TColumnIndex, int &result) {
        result = int(b->NodeHeight) - int(a->NodeHeight);
    };
    PLazyNode parent = tree.GetFirstNoInit()->NextSibling;
    for (unsigned i = 0; i < 40; ++i)
        tree.SetNodeHeight(tree.AddChild(parent), 5 + i % 4);
    PLazyNode filterOnInit = nullptr;
    tree.OnInitNode = [&](TBaseLazyTree *, PLazyNode, PLazyNode Node, TLazyNodeInitStates &States) {
        if (Node == filterOnInit)
            States.include(TLazyNodeInitState::ivsFiltered);
    };
    expectLookupsEqualWalks(tree, "built");

    const std::pair<const char *, std::function<void()>> changes[] = {
        {"expand", [&] { tree.SetExpanded(parent, true); }},
        {"height", [&] { tree.SetNodeHeight(parent->FirstChild->NextSibling, 31); }},
        {"add", [&] { tree.SetNodeHeight(tree.InsertNode(parent->FirstChild, amInsertAfter), 3); }},
        {"insert", [&] { tree.InsertNode(tree.GetFirstNoInit(), amInsertBefore); }},
        {"delete", [&] { tree.DeleteNode(tree.GetFirstNoInit()); }},
        {"hide", [&] { tree.SetVisible(parent->LastChild->PrevSibling, false); }},
        {"move", [&] { tree.MoveTo(tree.GetLastNoInit(), tree.GetFirstNoInit(), amInsertBefore, false); }},
        {"sort", [&] { tree.Sort(parent, 0, TSortDirection::sdAscending); }},
        {"filtered when initialised",
         [&] {
             filterOnInit = parent->FirstChild->NextSibling;
             tree.InitializeNode(filterOnInit);
         }},
        {"collapse", [&] { tree.SetExpanded(parent, false); }},
    };
    for (const auto &[name, change] : changes) {
        change();
        expectLookupsEqualWalks(tree, name);
    }
}

// A node inserted among the rows of a tree whose cache is built moves the
// rows below it: the cache goes stale and is built again, and until then
// look-ups walk.
TEST(PositionCache, AnInsertedNodeMovesTheCachedRowsBelowIt)
{
    WindowTree tree;
    // Without sorting after it, which would mark the cache stale anyway.
    tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() - TLTAutoOption::toAutoSort);
    addRows(tree, 2600);
    ASSERT_TRUE(tree.WaitForPositionCache());
    const std::pair<const char *, TLTNodeAttachMode> inserts[] = {
        {"before the first", amInsertBefore}, {"after the first", amInsertAfter}, {"as the first", amAddChildFirst}};
    for (const auto &[name, mode] : inserts) {
        tree.InsertNode(mode == amAddChildFirst ? nullptr : tree.GetFirstNoInit(), mode);
        expectLookupsEqualWalks(tree, name);
        ASSERT_TRUE(tree.WaitForPositionCache()) << name;
        expectLookupsEqualWalks(tree, name);
    }
}

// A tree whose cache is never built: every lookup walks.
class UncachedTree : public WindowTree {
public:
    void ScheduleCacheValidation() override {}
};

// Every row found by offset, in every order (far jumps, down, up, far up),
// where a walk from the first row finds it.
void expectEveryOrder(TestTree &tree, const char *step)
{
    SCOPED_TRACE(step);
    ASSERT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsUseCache));
    std::vector<std::pair<PLazyNode, std::uint32_t>> rows;
    std::uint32_t top = 0;
    for (PLazyNode node = tree.GetFirstVisibleNoInit(); node; node = tree.GetNextVisibleNoInit(node)) {
        rows.emplace_back(node, top);
        top += node->NodeHeight;
    }
    const auto expectAt = [&](std::size_t row) {
        std::uint32_t found = 0;
        ASSERT_EQ(tree.GetNodeAtOffset(rows[row].second, found), rows[row].first) << row;
        ASSERT_EQ(found, rows[row].second) << row;
        ASSERT_EQ(tree.GetNodeAtOffset(rows[row].second + rows[row].first->NodeHeight - 1, found), rows[row].first);
    };
    for (const std::size_t row :
         {rows.size() / 2, rows.size() / 3 + 7, rows.size() - 1000, std::size_t{5}, rows.size() * 2 / 3 + 11})
        expectAt(row);
    for (std::size_t row = 0; row < rows.size(); row += 3)
        expectAt(row);
    for (std::size_t row = rows.size(); row-- > 0;)
        expectAt(row);
    for (const std::size_t row :
         {rows.size() - 1, std::size_t{1}, rows.size() / 2, rows.size() / 2 - 400, std::size_t{0}, rows.size() - 2})
        expectAt(row);
    std::uint32_t below = 0;
    EXPECT_EQ(tree.GetNodeAtOffset(top, below), nullptr);
    EXPECT_EQ(below, top);
    expectAt(rows.size() / 3);
}

// Without the cache a lookup walks from the row the last one found; after
// every kind of change, and in every order of offsets (down, up, far up),
// it finds what a walk from the first row finds.
TEST(PositionCache, WalksFromTheLastRowFoundFollowEveryChange)
{
    UncachedTree tree;
    addRows(tree, 2300);
    tree.OnCompareNodes = [](TBaseLazyTree *, PLazyNode a, PLazyNode b, TColumnIndex, int &result) {
        result = int(b->NodeHeight) - int(a->NodeHeight);
    };
    PLazyNode parent = tree.GetFirstNoInit()->NextSibling;
    for (unsigned i = 0; i < 40; ++i)
        tree.SetNodeHeight(tree.AddChild(parent), 5 + i % 4);
    PLazyNode filterOnInit = nullptr;
    tree.OnInitNode = [&](TBaseLazyTree *, PLazyNode, PLazyNode Node, TLazyNodeInitStates &States) {
        if (Node == filterOnInit)
            States.include(TLazyNodeInitState::ivsFiltered);
    };
    ASSERT_GT(tree.VisibleCount(), TBaseLazyTree::CacheStep);
    expectEveryOrder(tree, "built");
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"expand", [&] { tree.SetExpanded(parent, true); }},
        {"height", [&] { tree.SetNodeHeight(parent->FirstChild->NextSibling, 31); }},
        {"add", [&] { tree.SetNodeHeight(tree.InsertNode(parent->FirstChild, amInsertAfter), 3); }},
        {"delete", [&] { tree.DeleteNode(tree.GetFirstNoInit()); }},
        {"hide", [&] { tree.SetVisible(parent->LastChild->PrevSibling, false); }},
        {"move", [&] { tree.MoveTo(tree.GetLastNoInit(), tree.GetFirstNoInit(), amInsertBefore, false); }},
        {"sort", [&] { tree.Sort(parent, 0, TSortDirection::sdAscending); }},
        {"filtered when initialised",
         [&] {
             filterOnInit = parent->FirstChild->NextSibling;
             tree.InitializeNode(filterOnInit);
         }},
        {"collapse", [&] { tree.SetExpanded(parent, false); }},
    };
    for (const auto &[name, change] : changes) {
        change();
        expectEveryOrder(tree, name);
    }
}

// Rows made in one go at the end of the top level are marked for walks as
// they are made; a look-up lands on the right row in a tree whose cache is
// only scheduled, after the bracket they were made in closes, and after
// every change, in the same bracket or later.
TEST(PositionCache, RowsMadeInOneGoAreFoundBeforeTheCacheExists)
{
    WindowTree tree;
    addRows(tree, 150);
    tree.SetRootNodeCount(150 + 6000);
    ASSERT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsUseCache));
    expectEveryOrder(tree, "made");
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"made and changed in one bracket",
         [&] {
             tree.BeginUpdate();
             tree.SetRootNodeCount(tree.GetChildCount(nullptr) + 5000);
             tree.InsertNode(tree.GetFirstNoInit(), amInsertBefore);
             tree.EndUpdate();
         }},
        {"made and heightened in one bracket",
         [&] {
             tree.BeginUpdate();
             tree.SetRootNodeCount(tree.GetChildCount(nullptr) + 5000);
             tree.SetNodeHeight(tree.GetFirstNoInit()->NextSibling, 40);
             tree.EndUpdate();
         }},
        {"made", [&] { tree.SetRootNodeCount(tree.GetChildCount(nullptr) + 4000); }},
        {"height", [&] { tree.SetNodeHeight(tree.GetFirstNoInit()->NextSibling->NextSibling, 3); }},
        {"made", [&] { tree.SetRootNodeCount(tree.GetChildCount(nullptr) + 4000); }},
        {"insert", [&] { tree.InsertNode(tree.GetFirstNoInit(), amInsertAfter); }},
        {"made", [&] { tree.SetRootNodeCount(tree.GetChildCount(nullptr) + 4000); }},
        {"child",
         [&] {
             tree.AddChild(tree.GetFirstNoInit());
             tree.SetExpanded(tree.GetFirstNoInit(), true);
         }},
        {"made", [&] { tree.SetRootNodeCount(tree.GetChildCount(nullptr) + 4000); }},
        {"delete", [&] { tree.DeleteNode(tree.GetFirstNoInit()); }},
        {"made", [&] { tree.SetRootNodeCount(tree.GetChildCount(nullptr) + 4000); }},
        {"hide", [&] { tree.SetVisible(tree.GetFirstNoInit(), false); }},
        {"made", [&] { tree.SetRootNodeCount(tree.GetChildCount(nullptr) + 4000); }},
        {"move", [&] { tree.MoveTo(tree.GetLastNoInit(), tree.GetFirstNoInit(), amInsertBefore, false); }},
        {"fewer", [&] { tree.SetRootNodeCount(tree.GetChildCount(nullptr) - 3000); }},
    };
    for (const auto &[name, change] : changes) {
        change();
        ASSERT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsUseCache)) << name;
        expectEveryOrder(tree, name);
    }
}

// Three levels with every kind of row: expanded and collapsed parents,
// hidden and filtered nodes (parents among them), rows of no height.
void addMixedLevels(TestTree &tree, unsigned topLevel)
{
    tree.BeginUpdate();
    for (unsigned i = 0; i < topLevel; ++i) {
        PLazyNode top = tree.AddChild(nullptr);
        tree.SetNodeHeight(top, 10 + i % 5);
        if (i % 7 == 0) {
            for (unsigned j = 0; j < 6; ++j) {
                PLazyNode child = tree.AddChild(top);
                tree.SetNodeHeight(child, j == 2 ? 0 : 5 + j);
                if (j == 3 || j == 5)
                    for (unsigned k = 0; k < 4; ++k)
                        tree.SetNodeHeight(tree.AddChild(child), 3 + k);
                tree.SetExpanded(child, (i / 7 + j) % 3 != 0);
                if (j == 4 && i % 3 == 0)
                    tree.SetVisible(child, false);
                if (j == 1 || (j == 3 && i % 2 == 0))
                    tree.SetFiltered(child, true);
            }
            tree.SetExpanded(top, i % 35 != 14);
        }
        if (i % 11 == 5)
            tree.SetVisible(top, false);
        if (i % 13 == 6)
            tree.SetFiltered(top, true);
    }
    tree.EndUpdate();
}

// Before the cache exists a look-up starts from the nearest place it knows
// (the first or the last row, the row found last, a node an earlier walk
// passed) and goes by whole subtrees. In any order of look-ups, with and
// without children above and filtered rows shown, it finds the node and
// the top the cache finds afterwards, and both agree with the rows.
TEST(PositionCache, LookupsBeforeTheCacheExistsEqualThoseAfter)
{
    struct Case {
        bool childrenAbove;
        bool showFiltered;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "children above " << c.childrenAbove << ", filtered shown "
                                        << c.showFiltered);
        UncachedTree tree;
        addMixedLevels(tree, 2600);
        if (c.childrenAbove)
            addOption(tree, TLTPaintOption::toChildrenAbove);
        if (c.showFiltered)
            addOption(tree, TLTPaintOption::toShowFilteredNodes);
        ASSERT_GT(tree.VisibleCount(), TBaseLazyTree::CacheStep);
        const std::vector<PLazyNode> rows = shownRows(tree, c.childrenAbove);
        ASSERT_EQ(rows.size(), tree.VisibleCount());
        std::vector<std::uint32_t> tops;
        std::uint32_t height = 0;
        for (PLazyNode row : rows) {
            tops.push_back(height);
            height += row->NodeHeight;
        }
        // The last row, the first, the middle; then every row downwards,
        // upwards and scattered.
        std::vector<std::size_t> order{rows.size() - 1, 0, rows.size() / 2};
        for (std::size_t i = 0; i < rows.size(); ++i)
            order.push_back(i);
        for (std::size_t i = rows.size(); i-- > 0;)
            order.push_back(i);
        for (std::size_t i = 0; i < rows.size(); ++i)
            order.push_back(i * 7919 % rows.size());

        using Found = std::pair<PLazyNode, std::uint32_t>;
        const auto lookUp = [&] {
            std::vector<Found> found;
            for (const std::size_t row : order) {
                found.emplace_back(rows[row], tree.GetNodeTop(rows[row]));
                if (rows[row]->NodeHeight == 0)
                    continue;
                for (const std::uint32_t y : {tops[row], tops[row] + rows[row]->NodeHeight - 1}) {
                    std::uint32_t top = 0;
                    PLazyNode node = tree.GetNodeAtOffset(y, top);
                    found.emplace_back(node, top);
                }
            }
            std::uint32_t below = 0;
            PLazyNode none = tree.GetNodeAtOffset(height, below);
            found.emplace_back(none, below);
            return found;
        };
        std::vector<Found> expected;
        for (const std::size_t row : order) {
            expected.emplace_back(rows[row], tops[row]);
            if (rows[row]->NodeHeight != 0)
                expected.insert(expected.end(), 2, Found{rows[row], tops[row]});
        }
        expected.emplace_back(nullptr, height);

        const auto expectSame = [](const char *what, const std::vector<Found> &found,
                                   const std::vector<Found> &wanted) {
            ASSERT_EQ(found.size(), wanted.size()) << what;
            const auto differ = std::mismatch(found.begin(), found.end(), wanted.begin());
            if (differ.first != found.end())
                ADD_FAILURE() << what << ": look-up " << differ.first - found.begin() << " found "
                              << path(differ.first->first).toStdString() << " at " << differ.first->second << ", not "
                              << path(differ.second->first).toStdString() << " at " << differ.second->second;
        };
        const std::vector<Found> before = lookUp();
        ASSERT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsUseCache));
        tree.TestTree::ScheduleCacheValidation();
        ASSERT_TRUE(tree.WaitForPositionCache());
        expectSame("before the cache", before, expected);
        expectSame("with the cache", lookUp(), before);
    }
}

// Holds its first build until the interface thread asks it to stop.
class HeldTree : public WindowTree {
public:
    bool BuildPositionCache() override
    {
        if (!m_held.exchange(true)) {
            building.store(true);
            while (!StopValidationRequested())
                std::this_thread::yield();
        }
        return WindowTree::BuildPositionCache();
    }
    std::atomic<bool> building{false};

private:
    std::atomic<bool> m_held{false};
};

TEST(PositionCache, AChangeStopsARunningBuildWhichIsRedoneLater)
{
    HeldTree tree;
    addOption(tree, TLTSelectionOption::toMultiSelect);
    tree.BeginUpdate();
    addRows(tree, 2500);
    PLazyNode parent = tree.GetFirstNoInit();
    tree.AddChild(parent);
    tree.SetExpanded(parent, true);
    tree.EndUpdate();
    ASSERT_TRUE(TWorkerThread::instance()->ServeNextHandOff(&tree)) << "the build starts";
    EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsValidating));
    while (!tree.building.load())
        std::this_thread::yield(); // the worker is on its way into the build
    std::vector<std::string> states;
    tree.OnStateChange = [&](TBaseLazyTree *, TLazyTreeStates enter, TLazyTreeStates leave) {
        if (enter.contains(TLazyTreeState::tsValidating))
            states.push_back("validating");
        if (enter.contains(TLazyTreeState::tsUseCache))
            states.push_back("valid");
        if (leave.contains(TLazyTreeState::tsValidating))
            states.push_back("ended");
    };
    // Changes that leave the rows alone may run beside the build.
    tree.SetSelected(parent->NextSibling, true);
    tree.SetCheckState(parent->NextSibling, TCheckState::csCheckedNormal);
    tree.SetExpanded(parent, false);
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsValidating));
    EXPECT_TRUE(tree.WaitForPositionCache()) << "queued again and built";
    EXPECT_EQ(states, (std::vector<std::string>{"ended", "validating", "valid", "ended"}));
    EXPECT_EQ(tree.PositionCache().size(), 2u);
}

// A change that comes after the worker took the tree but before its build
// began stops that build, and the tree is queued again and built.
TEST(PositionCache, AChangeBeforeATakenBuildBeganQueuesTheTreeAgain)
{
    WindowTree tree;
    addRows(tree, 2500);
    ASSERT_TRUE(TWorkerThread::instance()->AwaitHandOff(&tree)) << "taken, its start not yet applied";
    ASSERT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsValidating));
    PLazyNode first = tree.GetFirstNoInit();
    tree.SetNodeHeight(first, 30);
    EXPECT_TRUE(tree.WaitForPositionCache()) << "queued again and built";
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsValidationNeeded));
    expectLookupsEqualWalks(tree, "cached");
}

// A height set while the build runs, on a row the walk has passed: the build
// is stopped and done again, so that the cache in use places the rows below
// by the new height.
TEST(PositionCache, AHeightSetWhileABuildRunsIsNotLeftOutOfTheCache)
{
    WindowTree tree;
    addRows(tree, 4500);
    ASSERT_TRUE(TWorkerThread::instance()->ServeNextHandOff(&tree)) << "the build starts";
    ASSERT_TRUE(TWorkerThread::instance()->AwaitHandOff(&tree)) << "the walk is over, its end waits";
    tree.SetNodeHeight(tree.GetFirstNoInit(), 50);
    EXPECT_TRUE(tree.WaitForPositionCache());
    expectLookupsEqualWalks(tree, "a row passed grew");
}

// Rows whose heights the application measures are built too: every row the
// build walks is initialised and measured on the interface thread, and the
// scroll bars follow the heights measured. A row initialised as filtered
// stops the build, which is done again without it.
TEST(PositionCache, RowsOfMeasuredHeightsAreBuiltAskingOnTheInterfaceThread)
{
    struct MeasuredTree : WindowTree {
        void UpdateScrollBars(bool) override
        {
            ++scrollBars;
            if (!platform::isInterfaceThread())
                ++offThread;
        }
        std::atomic<int> scrollBars{0}, offThread{0};
    };
    MeasuredTree tree;
    removeOption(tree, TLTAutoOption::toAutoSort); // which would initialise every row first
    addRows(tree, 4500);
    for (PLazyNode node = tree.GetFirst(); node; node = tree.GetNextSibling(node))
        ;
    addOption(tree, TLTMiscOption::toVariableNodeHeight); // every row initialised again, none measured
    std::atomic<int> measured{0}, inits{0};
    tree.OnMeasureItem = [&](TBaseLazyTree *, platform::TCanvas *, PLazyNode node, int &height) {
        ++measured;
        if (!platform::isInterfaceThread())
            ++tree.offThread;
        height = 20 + int(node->Index % 3);
    };
    tree.OnInitNode = [&](TBaseLazyTree *, PLazyNode, PLazyNode, TLazyNodeInitStates &states) {
        ++inits;
        states.include(TLazyNodeInitState::ivsFiltered);
        if (!platform::isInterfaceThread())
            ++tree.offThread;
    };
    tree.BeginUpdate();
    tree.ResetNode(tree.GetLastNoInit()); // a row to initialise again
    tree.EndUpdate();
    const int scrollBarsBefore = tree.scrollBars;
    ASSERT_TRUE(tree.WaitForPositionCache());
    EXPECT_EQ(measured, 4499);
    EXPECT_EQ(tree.VisibleCount(), 4499u);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(tree.offThread, 0);
    EXPECT_EQ(tree.scrollBars - scrollBarsBefore, 2) << "the filtered row's, and the build's";
    expectLookupsEqualWalks(tree, "measured");
}

// A measuring handler that deletes a row the build has passed (its first
// entry's): that build stops there, though the deletion queued the tree
// again, and the next one builds the rows left.
TEST(PositionCache, AMeasuringHandlerThatDeletesARowStopsTheBuild)
{
    struct ResultTree : WindowTree {
        bool BuildPositionCache() override
        {
            const bool built = WindowTree::BuildPositionCache();
            results.push_back(built);
            return built;
        }
        std::vector<bool> results; // written by the worker, read after the waits
    };
    ResultTree tree;
    addRows(tree, 3000);
    ASSERT_TRUE(tree.WaitForPositionCache());
    tree.results.clear();
    addOption(tree, TLTMiscOption::toVariableNodeHeight);
    int measured = 0;
    tree.OnMeasureItem = [&](TBaseLazyTree *, platform::TCanvas *, PLazyNode, int &height) {
        if (++measured == 100)
            tree.DeleteNode(tree.GetFirstNoInit());
        height = 15;
    };
    tree.BeginUpdate();
    tree.EndUpdate();
    ASSERT_TRUE(tree.WaitForPositionCache());
    EXPECT_EQ(tree.results, (std::vector<bool>{false, true}));
    EXPECT_EQ(tree.VisibleCount(), 2999u);
    expectLookupsEqualWalks(tree, "a row deleted");
}

// A handler that changes the tree as its build starts: the worker waits for
// that start to be applied and the change waits for the worker to leave the
// tree; the change goes first, the build stops before its first row and the
// tree is built again. The start is applied inside a wait or by the event
// loop. A deadlock here ends at the suite's time limit.
TEST(PositionCache, AChangeMadeAsTheBuildStartsStopsItAndTheTreeIsBuiltAgain)
{
    for (const bool byTheLoop : {false, true}) {
        WindowTree tree;
        bool changed = false;
        tree.OnStateChange = [&](TBaseLazyTree *, TLazyTreeStates enter, TLazyTreeStates) {
            if (enter.contains(TLazyTreeState::tsValidating) && !std::exchange(changed, true))
                tree.SetNodeHeight(tree.AddChild(nullptr), 20);
        };
        addRows(tree, 2500);
        while (byTheLoop && !changed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_TRUE(tree.WaitForPositionCache()) << byTheLoop;
        EXPECT_TRUE(changed);
        EXPECT_FALSE(tree.TreeStates().containsAny(
            {TLazyTreeState::tsValidating, TLazyTreeState::tsStopValidation, TLazyTreeState::tsValidationNeeded}))
            << byTheLoop;
        EXPECT_EQ(tree.VisibleCount(), 2501u);
        expectLookupsEqualWalks(tree, byTheLoop ? "changed in the loop" : "changed in a wait");
    }
}

// Many collapses in a row, each stopping the build wherever the worker is:
// the last one always leaves the tree queued, and it is built.
TEST(PositionCache, CollapsesOneAfterAnotherAlwaysEndWithACache)
{
    for (int round = 0; round < 20; ++round) {
        WindowTree tree;
        tree.BeginUpdate();
        std::vector<PLazyNode> parents;
        for (unsigned i = 0; i < 92; ++i) {
            PLazyNode parent = tree.AddChild(nullptr);
            parents.push_back(parent);
            addChildren(tree, parent, 4);
            tree.SetExpanded(parent, true);
        }
        addRows(tree, 4540);
        tree.EndUpdate();
        ASSERT_EQ(tree.VisibleCount(), 5000u);
        for (PLazyNode parent : parents)
            tree.SetExpanded(parent, false);
        ASSERT_EQ(tree.VisibleCount(), 4632u);
        ASSERT_TRUE(tree.WaitForPositionCache()) << "round " << round;
        expectLookupsEqualWalks(tree, "collapsed");
    }
}

// A tree without a window has its cache built, but no state of it changes:
// it goes on walking.
TEST(PositionCache, ATreeWithoutAWindowGetsNoStateFromTheWorker)
{
    struct CountingTree : TestTree {
        bool BuildPositionCache() override
        {
            ++builds;
            return TestTree::BuildPositionCache();
        }
        std::atomic<int> builds{0};
    };
    CountingTree tree;
    std::vector<TLazyTreeStates> entered;
    tree.OnStateChange = [&](TBaseLazyTree *, TLazyTreeStates enter, TLazyTreeStates) { entered.push_back(enter); };
    addRows(tree, 2500);
    EXPECT_FALSE(tree.WaitForPositionCache());
    EXPECT_GE(tree.builds.load(), 1);
    for (TLazyTreeStates enter : entered)
        EXPECT_FALSE(enter.containsAny({TLazyTreeState::tsValidating, TLazyTreeState::tsUseCache}));
    EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsValidationNeeded));
}

TEST(PositionCache, TheWorkerChecksItsTreesInItsOwnUnit)
{
    WindowTree tree;
    TWorkerThread *worker = TWorkerThread::instance();
    for (const auto &call : std::vector<std::function<void()>>{[&] { worker->AddTree(nullptr); },
                                                               [&] { (void)worker->RemoveTree(nullptr); }}) {
        try {
            call();
            ADD_FAILURE() << "no assertion";
        } catch (const platform::EAssertionFailed &failure) {
            EXPECT_EQ(failure.assertion(), QStringLiteral("Tree must not be nil."));
            EXPECT_TRUE(failure.message().contains(QStringLiteral("(LazyTrees.WorkerThread, line ")))
                << failure.message().toStdString();
        }
    }
}

// Debuggers and the system show the worker by its name, as much of it as
// the system keeps.
TEST(PositionCache, TheWorkerThreadHasItsName)
{
    WindowTree tree;
    ASSERT_NE(TWorkerThread::instance(), nullptr);
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("LazyTrees.TWork"))) << names.join(u',').toStdString();
}

// Woken by every change of a large tree, the worker takes its turn behind
// the interface thread that woke it instead of preempting it.
TEST(PositionCache, TheWorkerRunsAsABackgroundBatchThread)
{
    WindowTree tree;
    ASSERT_NE(TWorkerThread::instance(), nullptr);
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int policy = -1;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == u"LazyTrees.TWork")
            policy = sched_getscheduler(task.toInt());
    }
    EXPECT_EQ(policy, SCHED_BATCH);
}

// Changes one at a time each stop the build and hand the tree to the worker
// again; lookups made meanwhile walk and agree with the cache built after.
TEST(PositionCache, ChangesOneAtATimeStopTheBuildAndLookupsWalkMeanwhile)
{
    WindowTree tree;
    unsigned queued = 0;
    for (unsigned i = 0; i < 2300; ++i) {
        tree.SetNodeHeight(tree.AddChild(nullptr), 10 + i % 5);
        if (tree.VisibleCount() > 2000) {
            // Queuing a tree takes its stop request back.
            EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsStopValidation)) << i;
            ++queued;
        }
    }
    EXPECT_EQ(queued, 300u);
    std::vector<std::uint32_t> walked;
    for (PLazyNode node = tree.GetFirstVisibleNoInit(); node; node = tree.GetNextVisibleNoInit(node))
        if (node->Index % 97 == 0)
            walked.push_back(tree.GetNodeTop(node));
    ASSERT_TRUE(tree.WaitForPositionCache());
    std::vector<std::uint32_t> cached;
    for (PLazyNode node = tree.GetFirstVisibleNoInit(); node; node = tree.GetNextVisibleNoInit(node))
        if (node->Index % 97 == 0)
            cached.push_back(tree.GetNodeTop(node));
    EXPECT_EQ(walked, cached);
    expectLookupsEqualWalks(tree, "cached");
}

// Each finished build has the edit bounds follow the rows on the interface
// thread; builds that end before that update runs share it, and a build
// that ends after it has run queues its own.
TEST(PositionCache, BuildsEndingBeforeTheEditBoundsUpdateRunsShareIt)
{
    struct EditBoundsTree : WindowTree {
        void UpdateEditBounds() override { ++updates; }
        int updates = 0;
    };
    EditBoundsTree tree;
    addRows(tree, 2500);
    ASSERT_TRUE(tree.WaitForPositionCache());
    PLazyNode first = tree.GetFirstNoInit();
    for (std::uint32_t height : {20u, 21u, 22u}) {
        tree.SetNodeHeight(first, height);
        ASSERT_TRUE(tree.WaitForPositionCache()) << height;
    }
    // The tree follows its own changes at once; the queued updates come
    // with the event loop.
    const auto queuedUpdates = [&tree] {
        const int before = tree.updates;
        QCoreApplication::sendPostedEvents();
        return tree.updates - before;
    };
    EXPECT_EQ(queuedUpdates(), 1);
    tree.SetNodeHeight(first, 23);
    ASSERT_TRUE(tree.WaitForPositionCache());
    EXPECT_EQ(queuedUpdates(), 1);
    EXPECT_EQ(queuedUpdates(), 0);
}

TEST(PositionCache, OneWorkerServesAllTreesAndGoesWithTheLast)
{
    EXPECT_EQ(TWorkerThread::instance(), nullptr);
    {
        WindowTree first, second;
        TWorkerThread *worker = TWorkerThread::instance();
        ASSERT_NE(worker, nullptr);
        addRows(first, 2100);
        addRows(second, 4100);
        EXPECT_TRUE(second.WaitForPositionCache());
        EXPECT_TRUE(first.WaitForPositionCache());
        EXPECT_EQ(first.PositionCache().size(), 2u);
        EXPECT_EQ(second.PositionCache().size(), 3u);
        addRows(first, 10); // queued again, and destroyed while it may be built
    }
    EXPECT_EQ(TWorkerThread::instance(), nullptr);
    WindowTree again;
    EXPECT_NE(TWorkerThread::instance(), nullptr);
}

// A build that fails leaves its tree as a finished one does; the worker
// ends with it, and the next worker, made with the next trees, builds again.
TEST(PositionCache, AFailingBuildLeavesTheTreeWithoutACacheAndEndsTheWorker)
{
    struct FailingTree : WindowTree {
        bool BuildPositionCache() override { throw std::runtime_error("no cache"); }
    };
    {
        FailingTree failing;
        WindowTree other;
        addRows(failing, 2100);
        EXPECT_FALSE(failing.WaitForPositionCache());
        EXPECT_FALSE(failing.TreeStates().containsAny({TLazyTreeState::tsValidating, TLazyTreeState::tsUseCache}));
        addRows(other, 2100);
        EXPECT_FALSE(other.WaitForPositionCache()) << "no thread builds it any more";
        addRows(failing, 10); // a change still stops and queues it
    }
    WindowTree again;
    addRows(again, 2100);
    EXPECT_TRUE(again.WaitForPositionCache());
}

TEST(PositionCache, TreeOrder)
{
    WindowTree tree;
    std::vector<PLazyNode> top = addChildren(tree, nullptr, 3);
    std::vector<PLazyNode> kids = addChildren(tree, top[1], 2);
    EXPECT_EQ(tree.CompareTreeOrder(top[1], kids[0], false), -1);
    EXPECT_EQ(tree.CompareTreeOrder(kids[1], top[1], false), 1);
    addOption(tree, TLTPaintOption::toChildrenAbove);
    EXPECT_EQ(tree.CompareTreeOrder(top[1], kids[0], true), 1);
    EXPECT_EQ(tree.CompareTreeOrder(top[1], kids[0], false), -1);
    EXPECT_EQ(tree.CompareTreeOrder(kids[1], top[0], false), 1);
    EXPECT_EQ(tree.CompareTreeOrder(top[0], top[2], false), -2);
    EXPECT_EQ(assertionOf([&] { tree.CompareTreeOrder(nullptr, top[0], false); }), "Nodes must never be nil.");
}

} // namespace
} // namespace vtreetest
