#include "platform/HttpGet.h"

#include "platform/HttpExchange.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <new>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// One request from start to answer. It lives as a child of the caller's
// context object, on the context's thread, and owns the thread that runs the
// exchange: destroying the context cancels the exchange, waits for its thread
// and drops the answer.
class HttpGetJob final : public QObject {
public:
    HttpGetJob(QObject *context, HttpGetDone done) : QObject(context), m_done(std::move(done)) {}

    ~HttpGetJob() override
    {
        m_cancellation.cancel();
        if (m_worker.joinable())
            m_worker.join();
        // An answer already posted goes with this object's pending events.
    }

    // Starts the exchange; the reason when no thread could run it.
    QString start(const QUrl &server, const QByteArray &target, const HttpGetOptions &options)
    {
        try {
            m_worker = std::thread([this, server, target, options] { run(server, target, options); });
        } catch (const std::system_error &e) {
            return QStringLiteral("cannot start the request: %1").arg(QString::fromLocal8Bit(e.what()));
        }
        return {};
    }

    HttpGetDone takeDone() { return std::move(m_done); }

private:
    void run(const QUrl &server, const QByteArray &target, const HttpGetOptions &options)
    {
        HttpGetResult result;
        try {
            result = runHttpGet(server, target, options, m_cancellation);
        } catch (const std::bad_alloc &) {
            result = {};
            result.error = QStringLiteral("out of memory");
        }
        // The destructor joins this thread before the object goes, so `this`
        // is alive while the answer is posted.
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)] { finish(result); }, Qt::QueuedConnection);
    }

    void finish(const HttpGetResult &result)
    {
        m_worker.join();
        HttpGetDone done = std::move(m_done);
        deleteLater();
        if (done)
            done(result);
    }

    HttpGetDone m_done;
    HttpCancellation m_cancellation;
    std::thread m_worker;
};

// Answered later all the same, so that callers meet one order of events.
void answerLater(QObject *owner, const QString &error, HttpGetDone done)
{
    QTimer::singleShot(0, owner, [error, done = std::move(done)] {
        HttpGetResult result;
        result.error = error;
        if (done)
            done(result);
    });
}

} // namespace

void httpGet(const QUrl &server, const QByteArray &target, const HttpGetOptions &options, QObject *context,
             HttpGetDone done)
{
    QObject *owner = context ? context : QCoreApplication::instance();
    if (!owner)
        return; // no thread to answer on
    if (const QString why = httpRefusal(server, target); !why.isEmpty()) {
        answerLater(owner, why, std::move(done));
        return;
    }
    auto job = std::make_unique<HttpGetJob>(owner, std::move(done));
    if (const QString error = job->start(server, target, options); !error.isEmpty()) {
        answerLater(owner, error, job->takeDone());
        return;
    }
    job.release(); // its parent, the context, owns it from here on
}

} // namespace platform
