#pragma once
// The one thread of the process that builds the position caches of large
// trees. Trees queue themselves and are served one per wake-up in the order
// they came. The worker never changes a tree's states itself: it hands each
// change to the interface thread and waits until it is applied there, either
// by the event loop or inside the tree's own waits (a tree without a running
// loop is served there); a tree without a window gets none, and so never
// uses the cache built for it. What a build asks of the application (a row's
// initialisation and height) is handed over the same way. A tree that stops its build waits until
// the worker has left it, so the worker never sees a half-changed tree.
#include "controls/vtree/TreeStates.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vtree {

class TBaseLazyTree;

class TWorkerThread {
public:
    // Every tree retains the worker while it lives; the last one frees it.
    static void RetainWorkerThread(TBaseLazyTree &tree);
    static void ReleaseWorkerThread(TBaseLazyTree &tree);
    // The worker, or nil when no tree lives (interface thread only).
    static TWorkerThread *instance();
    // The live tree with this serial number, or nil (interface thread only).
    static TBaseLazyTree *LiveTree(std::uint64_t Serial);

    void AddTree(TBaseLazyTree *Tree);
    // Takes the tree out of the queue and waits while it is being built,
    // applying the worker's hand-offs meanwhile; true when the worker had
    // taken the tree, whether its build had begun or not.
    bool RemoveTree(TBaseLazyTree *Tree);
    // Waits while the worker builds the tree, applying its hand-offs.
    void WaitWhileValidating(TBaseLazyTree *Tree);
    // Waits until the tree is neither queued nor built, serving hand-offs.
    void WaitWhileQueuedOrValidating(TBaseLazyTree *Tree);
    // Waits for the worker's next hand-off to the tree and applies it; false
    // when the tree is neither queued nor built.
    bool ServeNextHandOff(TBaseLazyTree *Tree);
    // Waits until the worker hands a change of the tree over, and leaves it
    // waiting; false when the tree is neither queued nor built.
    bool AwaitHandOff(TBaseLazyTree *Tree);
    // Worker side: runs Work for the tree on the interface thread, as the
    // tree's waits or the event loop serve it, and waits; an exception it
    // raises is raised again here. Trees with and without a window alike.
    void Synchronize(TBaseLazyTree *Tree, const std::function<void()> &Work);

private:
    TWorkerThread();
    ~TWorkerThread();
    void Execute();
    // Worker side: hands a change of the tree's states over and waits. A
    // hand-off, applied by a call queued on the interface thread or inside
    // its waits, stands in for the tree window's TreeStateMessage that
    // another thread sends with SendMessageW and waits for.
    void SendTreeStates(TBaseLazyTree *Tree, TLazyTreeStates Enter, TLazyTreeStates Leave);
    // Interface side: applies waiting hand-offs (of one tree, or of all).
    void serve(TBaseLazyTree *only);
    // Interface side, with the lock held: applies the hand-off at At.
    void apply(std::unique_lock<std::mutex> &lock, std::size_t at);
    // Interface side, with the lock held: waits for a hand-off to Tree and
    // gives its place; -1 when the tree is neither queued nor built.
    std::ptrdiff_t waitForHandOff(std::unique_lock<std::mutex> &lock, TBaseLazyTree *Tree);
    // Interface side, with the lock held: waits for the worker to move while
    // serving hand-offs for Tree.
    void waitServing(std::unique_lock<std::mutex> &lock, TBaseLazyTree *Tree, bool untilUnqueued);
    // With the lock held: whether, and where, the tree waits in the queue.
    bool queued(const TBaseLazyTree *Tree) const;
    // With the lock held, after the queue or the current tree changed for
    // Tree: records whether the worker holds it, for the interface thread
    // to read without the lock.
    void noteHeld(TBaseLazyTree *Tree);
    // Interface side, without the lock: false when the tree is neither
    // queued nor built, so that there is nothing to remove or wait for.
    static bool held(const TBaseLazyTree *Tree);
    // Interface side, without the lock: waits a moment while the worker
    // holds the tree and has nothing to hand over.
    void spinWhileHeld(const TBaseLazyTree *Tree) const;

    // A change of the tree's states, or work to run (Work set).
    struct HandOff {
        TBaseLazyTree *tree;
        TLazyTreeStates enter, leave;
        const std::function<void()> *work = nullptr;
        std::exception_ptr error;
        bool done = false;
    };
    // Worker side: hands the hand-off over and waits until it is applied.
    void handOver(std::unique_lock<std::mutex> &lock, HandOff &handOff);

    std::mutex m_lock;
    std::condition_variable m_wake;    // the worker: a tree is queued or it must end
    std::condition_variable m_changed; // the interface thread: a hand-off waits or a build ended
    std::condition_variable m_served;  // the worker: its hand-off was applied
    // The trees waiting for a build, in the order they came, each with
    // whether it has a window; under m_lock (a list and a mutex stand in for
    // the platform's TThreadList). Seldom more than one: a plain array,
    // which keeps its storage as trees come and go.
    struct Waiting {
        TBaseLazyTree *tree;
        bool window;
    };
    std::vector<Waiting> m_waiting;
    std::vector<Waiting>::const_iterator queuedAt(const TBaseLazyTree *Tree) const;
    TBaseLazyTree *m_current = nullptr;
    bool m_currentWindow = false;
    std::vector<HandOff *> m_handOffs;
    // The hand-off the interface thread is applying, while its handlers run.
    HandOff *m_applying = nullptr;
    // Whether m_handOffs holds any, for a waiter that spins without the lock.
    std::atomic<bool> m_handOffWaiting{false};
    bool m_terminated = false;
    // The thread ended after a build failed.
    bool m_ended = false;
    unsigned m_refCount = 0;
    std::thread m_thread;
};

} // namespace vtree
