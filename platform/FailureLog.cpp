#include "platform/FailureLog.h"

#include "platform/Error.h"

#include <exception>

namespace platform {

Q_LOGGING_CATEGORY(failureLog, "configurator.failures")

QString currentExceptionText() noexcept
{
    try {
        throw;
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

void logCaughtFailure(const char *where) noexcept
{
    try {
        qCWarning(failureLog).noquote() << QString::fromUtf8(where) + QStringLiteral(": ") + currentExceptionText();
    } catch (...) {
        // The log itself failed; there is nobody left to tell.
    }
}

} // namespace platform
