#include "controls/vtree/CacheWorker.h"
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreePositionCache.h"

#include "platform/ScopeGuard.h"
#include "platform/Thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <map>

#include <pthread.h>
#include <sched.h>

namespace vtree {

namespace {
TWorkerThread *g_worker = nullptr;
// Trees alive, each with a number of its own, so that a call queued for a
// tree reaches it only while it lives (interface thread only).
std::map<TBaseLazyTree *, std::uint64_t> g_liveTrees;
std::uint64_t g_treeSerial = 0;

bool isLive(TBaseLazyTree *tree, std::uint64_t serial)
{
    auto it = g_liveTrees.find(tree);
    return it != g_liveTrees.end() && it->second == serial;
}

// The worker's own checks name the worker's unit.
void checkTree(const TBaseLazyTree *tree, int line)
{
    if (!tree)
        failAssertion(QString::fromUtf8(assertions::treeNil), unitWorkerThread, line);
}

// False when there is no application to run it.
bool queueOnInterfaceThread(std::function<void()> work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app)
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
    return app != nullptr;
}
} // namespace

TWorkerThread *TWorkerThread::instance() { return g_worker; }

TBaseLazyTree *TWorkerThread::LiveTree(std::uint64_t Serial)
{
    for (const auto &[tree, serial] : g_liveTrees)
        if (serial == Serial)
            return tree;
    return nullptr;
}

void TWorkerThread::RetainWorkerThread(TBaseLazyTree &tree)
{
    if (!g_worker)
        g_worker = new TWorkerThread(); // owned by the trees: freed with the last one
    ++g_worker->m_refCount;
    tree.m_cache->LiveSerial = ++g_treeSerial;
    g_liveTrees[&tree] = tree.m_cache->LiveSerial;
}

void TWorkerThread::ReleaseWorkerThread(TBaseLazyTree &tree)
{
    g_liveTrees.erase(&tree);
    if (!g_worker)
        return;
    tree.StopCacheValidation();
    if (--g_worker->m_refCount == 0) {
        delete g_worker;
        g_worker = nullptr;
    }
}

TWorkerThread::TWorkerThread() : m_thread([this] { Execute(); })
{
    platform::setThreadName(m_thread, QStringLiteral("LazyTrees.TWorkerThread"));
    // A background builder: woken by every change of a large tree, it takes
    // its turn without preempting the interface thread that woke it.
    sched_param param{};
    pthread_setschedparam(m_thread.native_handle(), SCHED_BATCH, &param);
}

TWorkerThread::~TWorkerThread()
{
    {
        std::lock_guard guard(m_lock);
        m_terminated = true;
    }
    m_wake.notify_all();
    m_served.notify_all();
    m_thread.join();
}

std::vector<TWorkerThread::Waiting>::const_iterator TWorkerThread::queuedAt(const TBaseLazyTree *Tree) const
{
    return std::find_if(m_waiting.begin(), m_waiting.end(), [Tree](const Waiting &w) { return w.tree == Tree; });
}

bool TWorkerThread::queued(const TBaseLazyTree *Tree) const { return queuedAt(Tree) != m_waiting.end(); }

void TWorkerThread::noteHeld(TBaseLazyTree *Tree)
{
    Tree->m_cache->WorkerHolds.store(m_current == Tree || queued(Tree), std::memory_order_release);
}

bool TWorkerThread::held(const TBaseLazyTree *Tree)
{
    // Only the interface thread queues a tree; the worker only lets go of
    // one. A tree found free stays free until this thread queues it again,
    // and what the worker did with it happened before it was freed.
    return Tree->m_cache->WorkerHolds.load(std::memory_order_acquire);
}

void TWorkerThread::AddTree(TBaseLazyTree *Tree)
{
    checkTree(Tree, __LINE__);
    {
        // The tree's own build waits for a hand-off whose handler changed
        // the tree and could not wait for that build: the build stops all
        // the same, and the tree leaves the stop for its next build.
        std::lock_guard guard(m_lock);
        if (m_current == Tree)
            Tree->m_cache->BuildStopped.store(true, std::memory_order_release);
    }
    Tree->ChangeTreeStates({}, TLazyTreeState::tsStopValidation);
    // Asked here, on the interface thread, for the worker to read.
    const bool window = Tree->HandleAllocated();
    {
        std::lock_guard guard(m_lock);
        if (!queued(Tree)) {
            m_waiting.push_back({Tree, window});
            noteHeld(Tree);
        }
    }
    m_wake.notify_one();
}

bool TWorkerThread::RemoveTree(TBaseLazyTree *Tree)
{
    checkTree(Tree, __LINE__);
    if (!held(Tree))
        return false;
    std::unique_lock lock(m_lock);
    if (const auto at = queuedAt(Tree); at != m_waiting.end()) {
        m_waiting.erase(at);
        noteHeld(Tree);
    }
    const bool taken = m_current == Tree;
    // Out of the queue, the tree cannot be taken again until it is added;
    // a handler of a hand-off served meanwhile may have added it again.
    waitServing(lock, Tree, false);
    while (m_applying == nullptr && queued(Tree)) {
        m_waiting.erase(queuedAt(Tree));
        noteHeld(Tree);
        waitServing(lock, Tree, false);
    }
    return taken;
}

void TWorkerThread::WaitWhileValidating(TBaseLazyTree *Tree)
{
    if (!held(Tree))
        return;
    std::unique_lock lock(m_lock);
    waitServing(lock, Tree, false);
}

void TWorkerThread::WaitWhileQueuedOrValidating(TBaseLazyTree *Tree)
{
    if (!held(Tree))
        return;
    std::unique_lock lock(m_lock);
    waitServing(lock, Tree, true);
}

void TWorkerThread::apply(std::unique_lock<std::mutex> &lock, std::size_t at)
{
    HandOff *handOff = m_handOffs[at];
    m_handOffs.erase(m_handOffs.begin() + static_cast<std::ptrdiff_t>(at));
    m_handOffWaiting.store(!m_handOffs.empty(), std::memory_order_release);
    m_applying = handOff;
    lock.unlock();
    {
        platform::OnFailure forget([this] {
            std::lock_guard guard(m_lock);
            m_applying = nullptr;
        });
        if (!handOff->work)
            handOff->tree->ChangeTreeStates(handOff->enter, handOff->leave);
        else
            try {
                (*handOff->work)();
            } catch (...) {
                // Raised again on the worker, which asked for the work.
                handOff->error = std::current_exception();
            }
    }
    lock.lock();
    m_applying = nullptr;
    handOff->done = true;
    m_served.notify_all();
}

std::ptrdiff_t TWorkerThread::waitForHandOff(std::unique_lock<std::mutex> &lock, TBaseLazyTree *Tree)
{
    for (;;) {
        auto own = std::find_if(m_handOffs.begin(), m_handOffs.end(), [Tree](HandOff *h) { return h->tree == Tree; });
        if (own != m_handOffs.end())
            return own - m_handOffs.begin();
        if (m_current != Tree && (m_ended || !queued(Tree)))
            return -1;
        m_changed.wait(lock);
    }
}

bool TWorkerThread::ServeNextHandOff(TBaseLazyTree *Tree)
{
    std::unique_lock lock(m_lock);
    const std::ptrdiff_t at = waitForHandOff(lock, Tree);
    if (at < 0)
        return false;
    apply(lock, static_cast<std::size_t>(at));
    return true;
}

bool TWorkerThread::AwaitHandOff(TBaseLazyTree *Tree)
{
    std::unique_lock lock(m_lock);
    return waitForHandOff(lock, Tree) >= 0;
}

void TWorkerThread::spinWhileHeld(const TBaseLazyTree *Tree) const
{
    // A build told to stop leaves its tree within a row or two; a running
    // worker is out again sooner than a sleeping waiter would be woken. With
    // one core the worker cannot run while we spin: sleep at once. The cores
    // are those the process may run on, which a machine or a container may
    // hold to fewer than the machine has.
    static const bool workerRunsBeside = [] {
        cpu_set_t usable;
        CPU_ZERO(&usable);
        return sched_getaffinity(0, sizeof usable, &usable) == 0 && CPU_COUNT(&usable) > 1;
    }();
    if (!workerRunsBeside)
        return;
    for (int round = 0; round < 1000; ++round) {
        if (!held(Tree) || m_handOffWaiting.load(std::memory_order_acquire))
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }
}

void TWorkerThread::waitServing(std::unique_lock<std::mutex> &lock, TBaseLazyTree *Tree, bool untilUnqueued)
{
    // A queued tree waits for nothing once the thread has ended.
    auto busy = [&] { return m_current == Tree || (untilUnqueued && !m_ended && queued(Tree)); };
    // Any tree's hand-off is served: the worker may be waiting on another
    // tree before it comes to this one. While the worker has this tree and
    // nothing to hand over, the waiter spins a moment before it sleeps,
    // once after each hand-off.
    bool spun = false;
    while (busy()) {
        // The worker waits for the hand-off that this thread applies further
        // up its stack (a state-change handler changes a tree): it moves only
        // once that returns, and touches no row before it asks for the stop
        // again, so a wait here would never end and nothing is to wait for.
        if (m_applying)
            return;
        if (!m_handOffs.empty()) {
            apply(lock, 0);
            spun = false;
            continue;
        }
        if (!spun && m_current == Tree) {
            spun = true;
            lock.unlock();
            spinWhileHeld(Tree);
            lock.lock();
            continue;
        }
        m_changed.wait(lock);
    }
}

void TWorkerThread::serve(TBaseLazyTree *only)
{
    std::unique_lock lock(m_lock);
    for (;;) {
        auto next =
            std::find_if(m_handOffs.begin(), m_handOffs.end(), [only](HandOff *h) { return !only || h->tree == only; });
        if (next == m_handOffs.end())
            return;
        apply(lock, static_cast<std::size_t>(next - m_handOffs.begin()));
    }
}

void TWorkerThread::SendTreeStates(TBaseLazyTree *Tree, TLazyTreeStates Enter, TLazyTreeStates Leave)
{
    HandOff handOff{Tree, Enter, Leave, nullptr, {}};
    std::unique_lock lock(m_lock);
    // A tree without a window has nothing to send its states to.
    if (m_currentWindow)
        handOver(lock, handOff);
}

void TWorkerThread::Synchronize(TBaseLazyTree *Tree, const std::function<void()> &Work)
{
    HandOff handOff{Tree, {}, {}, &Work, {}};
    std::unique_lock lock(m_lock);
    handOver(lock, handOff);
    if (handOff.error) {
        lock.unlock();
        std::rethrow_exception(handOff.error);
    }
}

void TWorkerThread::handOver(std::unique_lock<std::mutex> &lock, HandOff &handOff)
{
    m_handOffs.push_back(&handOff);
    m_handOffWaiting.store(true, std::memory_order_release);
    m_changed.notify_all();
    // The worker is freed only after every tree has stopped its build, so it
    // is alive when the queued call runs; a freed one is never reached.
    queueOnInterfaceThread([] {
        if (g_worker)
            g_worker->serve(nullptr);
    });
    m_served.wait(lock, [&] { return handOff.done; });
}

void TWorkerThread::Execute()
{
    for (;;) {
        TBaseLazyTree *tree = nullptr;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_terminated || !m_waiting.empty(); });
            if (m_terminated)
                return;
            tree = m_waiting.front().tree;
            m_currentWindow = m_waiting.front().window;
            m_waiting.erase(m_waiting.begin());
            m_current = tree;
            tree->m_cache->BuildStopped.store(false, std::memory_order_release);
        }
        using enum TLazyTreeState;
        SendTreeStates(tree, tsValidating, {tsUseCache, tsValidationNeeded});
        bool built = false;
        // A build that fails (a descendant's) still leaves the tree as a
        // finished one does, and then ends the thread: nobody is there to
        // take the failure, and trees go on without a cache.
        bool failed = false;
        try {
            if (!tree->StopValidationRequested())
                built = tree->BuildPositionCache();
        } catch (...) {
            failed = true;
        }
        SendTreeStates(tree, built ? TLazyTreeStates(tsUseCache) : TLazyTreeStates(), {tsStopValidation, tsValidating});
        std::lock_guard guard(m_lock);
        m_current = nullptr;
        m_ended = failed;
        m_changed.notify_all();
        // The edit bounds follow the new rows, on the interface thread, and
        // only while this very tree lives; an update waiting to run serves
        // every build that ends before it runs. Queued before a waiter can
        // go on, which sees it queued.
        if (!tree->m_cache->EditBoundsQueued.exchange(true, std::memory_order_acq_rel)
            && !queueOnInterfaceThread([tree, serial = tree->m_cache->LiveSerial] {
                   if (!isLive(tree, serial))
                       return;
                   tree->m_cache->EditBoundsQueued.store(false, std::memory_order_release);
                   tree->UpdateEditBounds();
               }))
            tree->m_cache->EditBoundsQueued.store(false, std::memory_order_release);
        // Last: a waiter that sees the tree let go without the lock sees
        // all of the above done.
        noteHeld(tree);
        if (failed)
            return;
    }
}

} // namespace vtree
