#pragma once
// Benchmarks timed by hand (UseManualTime) keep each side's total seconds and
// iterations here, so that the program can print the ratio of the means.
//
// A hand-timed iteration reports its CPU time too: the process's, with the
// children it waited for, over the timed step only, as the counter
// cpu_seconds (the mean per iteration). Google Benchmark's own CPU time of
// such a benchmark counts the untimed set-up as well, and a child process's
// work not at all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <utility>

namespace bench {

// Seconds of CPU this process has used (in nanoseconds, its every thread),
// with the children it has waited for.
inline double processCpuSeconds()
{
    timespec self{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return double(self.tv_sec) + double(self.tv_nsec) * 1e-9 + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// Pages this process has touched for the first time so far (its minor
// faults): a load that takes pages in every round shows the heap being
// handed back and taken again rather than work.
inline long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The real and the CPU time from its making.
class Stopwatch {
public:
    Stopwatch() : m_real(std::chrono::steady_clock::now()), m_cpu(processCpuSeconds()) {}
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_real).count(); }
    double cpuSeconds() const { return processCpuSeconds() - m_cpu; }

private:
    std::chrono::steady_clock::time_point m_real;
    double m_cpu;
};

inline std::map<std::string, std::pair<double, int>> &manualSeconds()
{
    static std::map<std::string, std::pair<double, int>> s;
    return s;
}

// One iteration's real and CPU seconds; with a name, kept for the ratio the
// program prints.
inline void record(benchmark::State &state, double elapsed, double cpu)
{
    state.SetIterationTime(elapsed);
    benchmark::Counter &counter = state.counters["cpu_seconds"];
    counter.value += cpu;
    counter.flags = benchmark::Counter::kAvgIterations;
}

inline void record(benchmark::State &state, const std::string &name, double elapsed, double cpu)
{
    record(state, elapsed, cpu);
    auto &[total, runs] = manualSeconds()[name];
    total += elapsed;
    ++runs;
}

inline void record(benchmark::State &state, const Stopwatch &watch)
{
    const double cpu = watch.cpuSeconds();
    record(state, watch.seconds(), cpu);
}

inline void record(benchmark::State &state, const std::string &name, const Stopwatch &watch)
{
    const double cpu = watch.cpuSeconds();
    record(state, name, watch.seconds(), cpu);
}

// Prints both means and their ratio when both sides ran.
inline void printMeanRatio(const char *what, const char *ours, const char *theirs, const char *peer)
{
    auto &s = manualSeconds();
    if (!s.contains(ours) || !s.contains(theirs))
        return;
    const double mine = s[ours].first / s[ours].second;
    const double other = s[theirs].first / s[theirs].second;
    if (other > 0)
        std::printf("%s: ours %.2f ms, %s %.2f ms, ratio %.2f\n", what, mine * 1e3, peer, other * 1e3, mine / other);
}

} // namespace bench
