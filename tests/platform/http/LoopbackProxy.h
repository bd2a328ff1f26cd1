#pragma once
// An HTTP proxy on 127.0.0.1 with an ephemeral port, on a thread of its own.
// A request for a whole address gets the given reply, as the proxy would
// pass on the server's; a CONNECT to a port of 127.0.0.1 gets the tunnel
// answer and is tunnelled there, byte for byte, until either side closes.
// Nothing is passed beyond the loopback address.
#include "support/LoopbackListener.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>

namespace httptest {

class LoopbackProxy {
public:
    explicit LoopbackProxy(QByteArray reply, QByteArray tunnelAnswer = "HTTP/1.1 200 Connection established\r\n\r\n");
    ~LoopbackProxy();
    LoopbackProxy(const LoopbackProxy &) = delete;
    LoopbackProxy &operator=(const LoopbackProxy &) = delete;

    QUrl url() const;
    // The heads of the requests received, in order.
    QList<QByteArray> requests() const;

private:
    void serve(int connection);
    void tunnel(int client, const QByteArray &target);

    QByteArray m_reply;
    QByteArray m_tunnelAnswer;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
    std::unique_ptr<testsupport::LoopbackListener> m_listener;
};

} // namespace httptest
