#pragma once
// Failures that a rule keeps from reaching the user (a scan step that threw,
// a receiver of reports that failed, a cell text that could not be had) are
// still written down: one warning per failure under the logging category
// "configurator.failures", where a developer finds them
// (QT_LOGGING_RULES="configurator.failures=true" picks them out), and, for a
// program started from the desktop, whose standard error nobody sees, one
// line each with its time in a file the user can find.
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(failureLog)

// The name of the program's failure log file in its folder.
inline constexpr char FailureLogFileName[] = "failures.log";
// Its size before it moves aside to "<name>.1".
inline constexpr qint64 FailureLogFileLimit = 1024 * 1024;

// What the exception being handled says; call it inside a catch block.
QString currentExceptionText() noexcept;

// Logs "<where>: <what the exception being handled says>"; call it inside a
// catch block.
void logCaughtFailure(const char *where) noexcept;

// Logs "<where>: <what>" for a failure that came back as a result.
void logFailure(const char *where, const QString &what) noexcept;

// From now on each failure is also written to the file at path (kept within
// limit, see BoundedLogFile); an empty path writes no file.
void logFailuresToFile(const QString &path, qint64 limit = FailureLogFileLimit);

} // namespace platform
