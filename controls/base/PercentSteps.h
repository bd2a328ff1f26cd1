#pragma once
// The whole percent a walk of `total` steps has reached, worked out only
// where it changes: a walk over millions of rows then pays a comparison per
// row, not a division and a rounding.
#include <algorithm>
#include <cmath>

namespace controls {

// The whole percent of `total` steps that `done` steps are, rounded to the
// nearest as a progress event shows it; a walk of no steps counts as one.
inline int percentOfSteps(int done, int total) { return int(std::lround(100.0 * done / std::max(1, total))); }

class TPercentSteps {
public:
    // A walk whose first step reported is `first` (0 or 1).
    explicit TPercentSteps(int total, int first = 0) : m_total(std::max(1, total)), m_next(first) {}

    int percentOf(int done) const { return percentOfSteps(done, m_total); }

    // Reports, in order, each percent the walk reaches up to `done` steps
    // that differs from the one before: what reporting every step would
    // report when only changes are passed on.
    template <class Report>
    void advance(int done, Report report)
    {
        while (m_next <= done) {
            const int percent = percentOf(m_next);
            m_next = firstBeyond(percent);
            report(percent);
        }
    }

private:
    // The fewest steps whose percent exceeds the given one: estimated, then
    // put right against the rounding itself.
    int firstBeyond(int percent) const
    {
        int done = int(std::ceil((percent + 0.5) * m_total / 100.0));
        while (done > 0 && percentOf(done - 1) > percent)
            --done;
        while (percentOf(done) <= percent)
            ++done;
        return done;
    }

    int m_total;
    int m_next;
};

} // namespace controls
