/*
 * Sends each failure to the Qt logging category and, once logFailuresToFile has named a file,
 * appends it with a local ISO time stamp to that bounded file. The file sits behind a
 * mutex-guarded shared pointer, so it can be switched while another thread logs: a writer keeps
 * its own reference until its append ends.
 */
#include "platform/FailureLog.h"

#include "platform/BoundedLogFile.h"
#include "platform/Error.h"
#include "platform/LocalTime.h"

#include <exception>
#include <memory>
#include <mutex>

namespace platform {

Q_LOGGING_CATEGORY(failureLog, "configurator.failures")

namespace {

struct FailureFile {
    std::mutex mutex;
    std::shared_ptr<BoundedLogFile> file;
};

FailureFile &failureFile()
{
    // A function-local static, built on first use and shared by every thread.
    static FailureFile instance;
    return instance;
}

std::shared_ptr<BoundedLogFile> currentFailureFile()
{
    FailureFile &f = failureFile();
    const std::lock_guard lock(f.mutex);
    return f.file;
}

} // namespace

QString currentExceptionText() noexcept
{
    try {
        // Rethrows the exception being handled so that the catch clauses can sort it by type.
        // Outside a catch block there is nothing to rethrow, and the program terminates.
        throw;
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

void logFailure(const char *where, const QString &what) noexcept
{
    try {
        const QString text = QString::fromUtf8(where) + QStringLiteral(": ") + what;
        qCWarning(failureLog).noquote() << text;
        if (const std::shared_ptr<BoundedLogFile> file = currentFailureFile())
            (void)file->append(currentLocalTime().toString(Qt::ISODate) + u' ' + text);
    } catch (...) {
        // The log itself failed; there is nobody left to tell.
    }
}

void logCaughtFailure(const char *where) noexcept
{
    try {
        logFailure(where, currentExceptionText());
    } catch (...) {
        // The log itself failed; there is nobody left to tell.
    }
}

void logFailuresToFile(const QString &path, qint64 limit)
{
    auto file = path.isEmpty() ? nullptr : std::make_shared<BoundedLogFile>(path, limit);
    FailureFile &f = failureFile();
    const std::lock_guard lock(f.mutex);
    f.file = std::move(file);
}

} // namespace platform
