/*
 * Starts an external program and waits for it within a time limit, then turns the platform's
 * process record into a LaunchResult. The string overload splits the command line by Windows
 * quoting rules and forwards to the list overload, which does the run.
 */
#include "app/Launcher.h"

#include "platform/CommandLine.h"
#include "platform/Process.h"

namespace app {

LaunchResult Start_Program(const QString &NomeSW, const QString &Parameter, int tipo, std::chrono::milliseconds limit)
{
    return Start_Program(NomeSW, platform::splitWindowsCommandLine(Parameter), tipo, limit);
}

LaunchResult Start_Program(const QString &NomeSW, const QStringList &arguments, int tipo,
                           std::chrono::milliseconds limit)
{
    Q_UNUSED(tipo); // our tools have no window of their own to hide
    // Blocks the calling thread until the tool exits, fails to start or the limit passes.
    const platform::ProcessRun run = platform::runAndWait(NomeSW, arguments, limit);
    LaunchResult result;
    result.pid = run.pid;
    result.exitCode = run.exitCode;
    result.error = run.error;
    result.collected = run.collected;
    // Each of the three outcomes maps one to one; the result's default outcome is NotStarted.
    switch (run.outcome) {
    case platform::ProcessRun::Outcome::NotStarted:
        result.outcome = LaunchOutcome::NotStarted;
        break;
    case platform::ProcessRun::Outcome::Exited:
        result.outcome = LaunchOutcome::Ended;
        break;
    case platform::ProcessRun::Outcome::StillRunning:
        result.outcome = LaunchOutcome::LeftRunning;
        break;
    }
    return result;
}

} // namespace app
