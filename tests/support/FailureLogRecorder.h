#pragma once
// Records what is written to the failure log while it lives, from any thread.
#include <QString>
#include <QStringList>
#include <QtGlobal>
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
    static void record(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (!context.category || std::strcmp(context.category, "configurator.failures") != 0)
            return;
        std::lock_guard lock(mutex());
        recording() << text;
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace testsupport
