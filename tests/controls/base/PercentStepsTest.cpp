#include "controls/base/PercentSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace controls;

namespace {

// What a walk reports when it rounds at every step from `first` on and
// passes on the changes.
std::vector<int> everyStep(int total, int first, int steps)
{
    std::vector<int> shown;
    for (int done = first; done <= steps; ++done) {
        const int percent = int(std::lround(100.0 * done / std::max(1, total)));
        if (shown.empty() || shown.back() != percent)
            shown.push_back(percent);
    }
    return shown;
}

// The same walk told of its steps at once, or in leaps of `leap` steps.
std::vector<int> onlyChanges(int total, int first, int steps, int leap)
{
    std::vector<int> shown;
    TPercentSteps progress(total, first);
    const auto report = [&](int percent) { shown.push_back(percent); };
    for (int done = first; done < steps; done += leap)
        progress.advance(done, report);
    progress.advance(steps, report);
    return shown;
}

TEST(PercentSteps, ReportsWhatRoundingEveryStepReports)
{
    // Totals below, at and above a hundred, odd ones whose halves round
    // up, and walks that stop short or run past the total.
    for (const auto &[total, steps] : {std::pair{0, 3},
                                       {1, 1},
                                       {3, 3},
                                       {7, 7},
                                       {99, 99},
                                       {100, 100},
                                       {101, 101},
                                       {200, 200},
                                       {333, 333},
                                       {1999, 1999},
                                       {100003, 100003},
                                       {1000, 400},
                                       {50, 80}}) {
        for (const int first : {0, 1})
            for (const int leap : {1, 3, 250}) {
                SCOPED_TRACE(testing::Message() << total << " from " << first << " to " << steps << " by " << leap);
                EXPECT_EQ(onlyChanges(total, first, steps, leap), everyStep(total, first, steps));
            }
    }
}

} // namespace
