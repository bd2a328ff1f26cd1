// The closing work of a scope runs as the scope ends, and a failure of it
// is logged, never thrown from the guard's destructor.
#include "platform/ScopeGuard.h"

#include "support/FailureLogRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace {

// One row of the table: how the scope and its work behave and which guard is used, then what is
// expected: whether the work ran, the message the caller catches, and whether one line was logged.
struct ScopeEnd {
    const char *name;
    bool scopeThrows;
    bool workThrows;
    bool onFailureOnly;
    bool workRuns;
    const char *reachesCaller; // the message the caller catches; null for none
    bool logged;
};

TEST(ScopeGuard, RunsItsWorkAndLogsWhatTheWorkThrows)
{
    // Finally's work runs at every end and OnFailure's only when the scope throws; in no row does
    // the work's own exception reach the caller.
    const ScopeEnd cases[] = {
        {"plain end", false, false, false, true, nullptr, false},
        {"work fails at a plain end", false, true, false, true, nullptr, true},
        {"scope fails", true, false, false, true, "scope", false},
        {"both fail: the scope's failure goes on", true, true, false, true, "scope", true},
        {"on failure, plain end", false, false, true, false, nullptr, false},
        {"on failure, scope fails", true, false, true, true, "scope", false},
        {"on failure, both fail", true, true, true, true, "scope", true},
    };
    for (const ScopeEnd &c : cases) {
        // A new recorder for each case, so the count of lines checked below belongs to this case
        // alone.
        const testsupport::FailureLogRecorder log;
        bool ran = false;
        const auto work = [&] {
            ran = true;
            if (c.workThrows)
                throw std::runtime_error("work");
        };
        const auto scope = [&] {
            if (c.onFailureOnly) {
                // The guard's destructor runs the work as the scope leaves, also while the
                // exception below unwinds it.
                const platform::OnFailure guard(work);
                if (c.scopeThrows)
                    throw std::runtime_error("scope");
            } else {
                const platform::Finally guard(work);
                if (c.scopeThrows)
                    throw std::runtime_error("scope");
            }
        };
        QString caught;
        try {
            scope();
        } catch (const std::exception &e) {
            caught = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(ran, c.workRuns) << c.name;
        EXPECT_EQ(caught, QString::fromUtf8(c.reachesCaller ? c.reachesCaller : "")) << c.name;
        EXPECT_EQ(log.lines().size(), c.logged ? 1 : 0) << c.name;
        if (c.logged && !log.lines().isEmpty()) {
            // The logged line ends with the work's exception message after a colon.
            EXPECT_TRUE(log.lines().front().endsWith(QStringLiteral(": work"))) << c.name;
        }
    }
}

// Both destructors are declared not to throw; an exception leaving one would call std::terminate,
// so the guards must catch the work's failure themselves, as the table checks.
static_assert(std::is_nothrow_destructible_v<platform::Finally<void (*)()>>);
static_assert(std::is_nothrow_destructible_v<platform::OnFailure<void (*)()>>);

} // namespace
