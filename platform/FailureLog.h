#pragma once
// Failures that a rule keeps from reaching the user (a scan step that threw,
// a receiver of reports that failed, a cell text that could not be had) are
// still written down: one warning per failure under the logging category
// "configurator.failures", where a developer finds them
// (QT_LOGGING_RULES="configurator.failures=true" picks them out).
#include <QLoggingCategory>
#include <QString>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(failureLog)

// What the exception being handled says; call it inside a catch block.
QString currentExceptionText() noexcept;

// Logs "<where>: <what the exception being handled says>"; call it inside a
// catch block.
void logCaughtFailure(const char *where) noexcept;

} // namespace platform
