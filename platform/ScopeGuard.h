#pragma once
// Work that must run when a scope ends: closing an update bracket, leaving a
// state, undoing a half-done change. A destructor that throws ends the
// program when it runs during unwinding and makes its class unfit for the
// standard containers, so the guard never throws: a failure of the closing
// work is written to the failure log and the scope's own outcome (its return
// or the exception on its way) reaches the caller.
#include "platform/FailureLog.h"

#include <exception>
#include <utility>

namespace platform {

enum class TScopeExit { Always, OnFailure };

template <class Work, TScopeExit When = TScopeExit::Always>
class ScopeGuard {
public:
    explicit ScopeGuard(Work work) : m_work(std::move(work)), m_exceptions(std::uncaught_exceptions()) {}
    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;
    ~ScopeGuard()
    {
        if (When == TScopeExit::OnFailure && std::uncaught_exceptions() <= m_exceptions)
            return;
        try {
            m_work();
        } catch (...) {
            logCaughtFailure("the closing work of a scope");
        }
    }

private:
    Work m_work;
    int m_exceptions;
};

// Runs the work whichever way the scope ends.
template <class Work>
class Finally : public ScopeGuard<Work, TScopeExit::Always> {
public:
    using ScopeGuard<Work, TScopeExit::Always>::ScopeGuard;
};
template <class Work>
Finally(Work) -> Finally<Work>;

// Runs the work only when the scope is left by an exception.
template <class Work>
class OnFailure : public ScopeGuard<Work, TScopeExit::OnFailure> {
public:
    using ScopeGuard<Work, TScopeExit::OnFailure>::ScopeGuard;
};
template <class Work>
OnFailure(Work) -> OnFailure<Work>;

} // namespace platform
