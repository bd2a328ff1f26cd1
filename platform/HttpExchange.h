#pragma once
// One HTTP GET run to its end on the calling thread: name lookup, connection,
// request and reply, redirects included. Every wait is bounded by the
// exchange's deadline and ended at once by its cancellation, so that the
// thread running it can always be joined soon.
#include "platform/HttpGet.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <atomic>

namespace platform {

// Ends an exchange from another thread: its waits watch this descriptor too.
class HttpCancellation {
public:
    HttpCancellation();
    ~HttpCancellation();
    HttpCancellation(const HttpCancellation &) = delete;
    HttpCancellation &operator=(const HttpCancellation &) = delete;

    void cancel();
    bool cancelled() const { return m_cancelled.load(); }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    std::atomic<bool> m_cancelled{false};
};

// Why a request to `server` for `target` cannot be sent at all; empty when it can.
QString httpRefusal(const QUrl &server, const QByteArray &target);

// The result of the exchange; an exchange that was cancelled has an error and
// is of no further interest.
HttpGetResult runHttpGet(const QUrl &server, const QByteArray &target, const HttpGetOptions &options,
                         const HttpCancellation &cancellation);

} // namespace platform
