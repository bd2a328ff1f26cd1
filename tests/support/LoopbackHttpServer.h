#pragma once
// A scripted HTTP server on 127.0.0.1 with an ephemeral port, run on a thread
// of its own. Every connection gets the same treatment; the last request
// received is kept for inspection.
#include "support/LoopbackListener.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <atomic>
#include <memory>
#include <mutex>

namespace testsupport {

class LoopbackHttpServer {
public:
    enum class Mode {
        Reply,         // send the reply, then close
        ReplyHoldOpen, // send the reply, keep the connection until the client leaves
        Silent,        // accept, read, never answer
        Endless,       // send the reply, then the filler again and again without end
        ReplyReset,    // send the reply, then reset the connection
    };

    explicit LoopbackHttpServer(Mode mode, QByteArray reply = {});
    // Connection k gets reply k; the last one answers every later connection.
    // Endless: the filler follows the reply, over and over (16 KiB of 'x'
    // when none is given).
    LoopbackHttpServer(Mode mode, QList<QByteArray> replies, QByteArray filler = {});
    LoopbackHttpServer(Mode mode, QByteArray reply, QByteArray filler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    quint16 port() const { return m_listener->port(); }
    QUrl url() const;
    QByteArray lastRequest() const;
    int connectionCount() const { return m_listener->connectionCount(); }
    // Bytes sent on all connections so far.
    qint64 bytesSent() const { return m_bytesSent; }
    // Connections the client closed while the server was still sending or
    // holding them open.
    int clientsGone() const { return m_clientsGone; }

private:
    void serve(int connection, const QByteArray &reply);
    bool waitReadable(int fd) const;
    void holdUntilClientLeaves(int connection);

    Mode m_mode;
    QList<QByteArray> m_replies;
    QByteArray m_filler;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_bytesSent{0};
    std::atomic<int> m_clientsGone{0};
    mutable std::mutex m_mutex;
    QByteArray m_lastRequest;
    std::unique_ptr<LoopbackListener> m_listener;
};

// A loopback port that refuses every connection for as long as the object
// lives: it is bound and never listens, so no parallel test can take it.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    quint16 port() const { return m_port; }
    QUrl url() const;

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

} // namespace testsupport
