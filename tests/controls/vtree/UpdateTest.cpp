// Update and synchronous brackets, long operations and the tree states.
#include "TreeFixture.h"

#include "controls/vtree/TreeGlobals.h"

#include <thread>

namespace vtreetest {
namespace {

using namespace std::chrono_literals;
using enum TLTUpdateState;

// UpdateLog pushes every OnUpdating state in the order it arrives and counts OnStructureChange
// calls. Both handlers capture this, so the log must stay where it was built for as long as the
// tree can fire them.
struct UpdateLog {
    explicit UpdateLog(TestTree &tree)
    {
        tree.OnUpdating = [this](TBaseLazyTree *, TLTUpdateState state) { states.push_back(state); };
        tree.OnStructureChange = [this](TBaseLazyTree *, PLazyNode, TChangeReason) { ++changes; };
    }
    std::vector<TLTUpdateState> states;
    int changes = 0;
};

// A thousand children added inside one bracket send no change notification while the count is
// above zero. EndUpdate then reports usBegin and usEnd, sends exactly one change, and clears
// tsUpdating.
TEST(Update, OneBracketGivesOneBeginOneEndAndOneNotification)
{
    TestTree tree;
    UpdateLog log(tree);
    tree.BeginUpdate();
    addChildren(tree, nullptr, 1000);
    EXPECT_EQ(log.changes, 0);
    tree.EndUpdate();
    EXPECT_EQ(log.states, (std::vector<TLTUpdateState>{usBegin, usEnd}));
    EXPECT_EQ(log.changes, 1);
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsUpdating));
}

// The nested BeginUpdate and its EndUpdate report usUpdate, not a second usBegin or usEnd. Only
// the outermost EndUpdate reports usEnd and sends the single change. The extra EndUpdate at zero
// still reports usEnd, but it sends no second change and the count does not drop below zero.
TEST(Update, InnerBracketsOnlyReportTheirDepth)
{
    TestTree tree;
    UpdateLog log(tree);
    tree.BeginUpdate();
    tree.BeginUpdate();
    tree.AddChild(nullptr);
    tree.EndUpdate();
    EXPECT_EQ(log.changes, 0);
    tree.EndUpdate();
    tree.EndUpdate(); // unmatched: the count stays at 0
    EXPECT_EQ(tree.UpdateCount(), 0u);
    EXPECT_EQ(log.states, (std::vector<TLTUpdateState>{usBegin, usUpdate, usUpdate, usEnd, usEnd}));
    EXPECT_EQ(log.changes, 1);
}

TEST(Update, OnlyTheInterfaceThreadMayOpenABracket)
{
    // DyingTree only widens access to BeginDestruction. That lets the loop run the same check on a
    // live tree and on one already being destroyed.
    struct DyingTree : TestTree {
        using TestTree::BeginDestruction;
    };
    for (bool destroying : {false, true}) {
        DyingTree tree;
        if (destroying)
            tree.BeginDestruction();
        QString failure;
        // BeginUpdate is called from a worker thread. The message caught there must be the
        // main-thread one in both cases, and the count stays at zero.
        std::thread worker([&] { failure = assertionOf([&] { tree.BeginUpdate(); }); });
        worker.join();
        EXPECT_EQ(failure, "UI controls like TBaseLazyTree should only be manipulated through the main thread.")
            << destroying;
        EXPECT_EQ(tree.UpdateCount(), 0u);
    }
}

// With a 500 ms change delay, the insert's notification is held back. BeginSynch delivers it at
// once and leaves none of the five tree timers set. Inside the synch bracket a further insert
// notifies immediately. The nested begin and end report usSynch, and only the outer pair reports
// usBeginSynch and usEndSynch.
TEST(Update, SynchronousBracketsDeliverAtOnceAndStopTheTimers)
{
    TestTree tree;
    tree.window = true;
    UpdateLog log(tree);
    tree.SetChangeDelay(500);
    for (int timer : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer})
        tree.SetTreeTimer(timer, 100);
    tree.InsertNode(nullptr, amAddChildLast);
    EXPECT_EQ(log.changes, 0);
    tree.BeginSynch();
    EXPECT_EQ(log.changes, 1) << "what waited comes at once";
    for (int timer = ExpandTimer; timer <= SearchTimer; ++timer)
        EXPECT_FALSE(tree.clock->isTimerSet(timer)) << timer;
    tree.BeginSynch();
    tree.InsertNode(nullptr, amAddChildLast);
    EXPECT_EQ(log.changes, 2);
    tree.EndSynch();
    tree.EndSynch();
    EXPECT_EQ(log.states, (std::vector<TLTUpdateState>{usBeginSynch, usSynch, usSynch, usEndSynch}));
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsSynchMode));
}

// CancelOperation outside any operation is ignored. Inside one it raises the request, and
// EndOperation clears it. The start and end handlers each fire once. A second EndOperation with
// nothing running hits the assertion.
TEST(Update, OperationsCountAndCancelOnlyWhileRunning)
{
    TestTree tree;
    std::vector<std::string> log;
    tree.OnStartOperation = [&](TBaseLazyTree *, TLTOperationKind) { log.push_back("start"); };
    tree.OnEndOperation = [&](TBaseLazyTree *, TLTOperationKind) { log.push_back("end"); };
    tree.CancelOperation();
    tree.BeginOperation(TLTOperationKind::okExport);
    EXPECT_FALSE(tree.OperationCancelRequested()) << "a cancel before the operation does not count";
    tree.CancelOperation();
    EXPECT_TRUE(tree.OperationCancelRequested());
    tree.EndOperation(TLTOperationKind::okExport);
    EXPECT_FALSE(tree.OperationCancelRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(assertionOf([&] { tree.EndOperation(TLTOperationKind::okExport); }),
              "EndOperation must not be called when no operation in progress.");
}

// The repeated tsHint enter and the leave of a never-set tsEditing fire nothing, so only two calls
// are seen. A call that both enters and leaves tsEditing is reported with tsEditing as its enter
// set. The leave is applied last, so the state ends cleared.
TEST(TreeStates, ChangesAreReportedOnlyWhenSomethingChanges)
{
    TestTree tree;
    std::vector<std::pair<TLazyTreeStates, TLazyTreeStates>> seen;
    tree.OnStateChange = [&](TBaseLazyTree *, TLazyTreeStates enter, TLazyTreeStates leave) {
        seen.emplace_back(enter, leave);
    };
    using enum TLazyTreeState;
    tree.ChangeTreeStates(tsHint, {});
    tree.ChangeTreeStates(tsHint, {});
    tree.ChangeTreeStates({}, tsEditing);
    tree.ChangeTreeStates(tsEditing, tsEditing);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, TLazyTreeStates(tsEditing));
    EXPECT_TRUE(tree.TreeStates().contains(tsHint));
    EXPECT_FALSE(tree.TreeStates().contains(tsEditing)) << "a state in both sets ends cleared";
}

// Four threads race to call InitTreeGlobals. Once all are joined, the globals must report
// themselves initialized.
TEST(TreeGlobals, AreMadeOnceWhicheverThreadComesFirst)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] { InitTreeGlobals(); });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_TRUE(TreeGlobalsInitialized());
}

} // namespace
} // namespace vtreetest
