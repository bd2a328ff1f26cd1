#pragma once
// The serial port's synchronisation objects: an event a thread waits on with
// a time-out and others set and reset, and a critical section. The event is
// an eventfd, so that a thread can wait on it beside a device in one poll.
#include <QtGlobal>
#include <mutex>

namespace scan {

enum class TEventWaitResult {
    wrSignaled,
    wrTimeout,
    // Linux events have no owner that could end without setting them, so no
    // wait answers this.
    wrAbandoned,
    wrError,
};

// Owns a descriptor and closes it.
class THandleObject {
public:
    THandleObject() = default;
    virtual ~THandleObject();
    THandleObject(const THandleObject &) = delete;
    THandleObject &operator=(const THandleObject &) = delete;

    int Handle() const { return FHandle; }
    // The system's error code of the last call that failed; 0 when none did.
    int LastError() const { return FError; }

protected:
    int FHandle = -1;
    int FError = 0;
};

class TEvent : public THandleObject {
public:
    // A manual-reset event stays set until ResetEvent; an automatic one is
    // reset by the wait it ends. An eventfd belongs to its process alone: it
    // takes no name that another process could open it by, and no security
    // attributes, which only such sharing would need.
    TEvent(bool ManualReset, bool InitialState);

    // Waits at most Timeout ms (Infinite: without limit).
    TEventWaitResult WaitFor(quint32 Timeout);
    void SetEvent();
    void ResetEvent();

    static constexpr quint32 Infinite = 0xFFFFFFFF;

private:
    const bool m_manualReset;
};

// An event set and reset by hand, not set at first.
class TSimpleEvent : public TEvent {
public:
    TSimpleEvent() : TEvent(true, false) {}
};

// Lets one thread at a time through; the thread inside may enter again.
// It is a Lockable, so std::lock_guard takes it too.
class TCriticalSection {
public:
    void Acquire() { m_mutex.lock(); }
    void Release() { m_mutex.unlock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }

    void lock() { Acquire(); }
    void unlock() { Release(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace scan
