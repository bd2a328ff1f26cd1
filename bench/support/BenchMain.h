#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <functional>
#include <type_traits>

namespace bench {

// Runs the benchmarks of a program under the application object it needs;
// those that paint get the offscreen platform unless one is asked for.
// beforeQuit frees what must go while the application still exists
// (widgets kept across benchmarks).
// With a reporter, the runs report to it, and afterRuns (e.g. printing the
// ratios the reporter kept) follows them.
template <typename Application>
int runBenchmarks(int argc, char **argv, benchmark::BenchmarkReporter *reporter, const std::function<void()> &afterRuns,
                  const std::function<void()> &beforeQuit = {})
{
    if constexpr (std::is_base_of_v<QGuiApplication, Application>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    if (afterRuns)
        afterRuns();
    benchmark::Shutdown();
    if (beforeQuit)
        beforeQuit();
    return 0;
}

template <typename Application>
int runBenchmarks(int argc, char **argv, const std::function<void()> &beforeQuit = {})
{
    return runBenchmarks<Application>(argc, argv, nullptr, {}, beforeQuit);
}

} // namespace bench
