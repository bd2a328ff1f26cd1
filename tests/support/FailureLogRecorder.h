#pragma once
// Records what is written to the failure log while it lives, from any thread.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace testsupport {

class FailureLogRecorder {
public:
    FailureLogRecorder()
    {
        std::lock_guard lock(mutex());
        recording() = {};
        m_previous = qInstallMessageHandler(&record);
    }
    ~FailureLogRecorder() { qInstallMessageHandler(m_previous); }
    FailureLogRecorder(const FailureLogRecorder &) = delete;
    FailureLogRecorder &operator=(const FailureLogRecorder &) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(mutex());
        return recording();
    }

    // Waits until `count` lines are written (from any thread) or the bound
    // passes; true when they are there.
    bool waitForLines(qsizetype count, std::chrono::seconds bound = std::chrono::seconds(10)) const
    {
        std::unique_lock lock(mutex());
        return written().wait_for(lock, bound, [count] { return recording().size() >= count; });
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList &recording()
    {
        static QStringList lines;
        return lines;
    }
    static std::condition_variable &written()
    {
        static std::condition_variable c;
        return c;
    }
    static void record(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (!context.category || std::strcmp(context.category, "configurator.failures") != 0)
            return;
        {
            std::lock_guard lock(mutex());
            recording() << text;
        }
        written().notify_all();
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace testsupport
