#pragma once
// The accepting side of the tests' loopback peers: a TCP listener on
// 127.0.0.1 with an ephemeral port, on a thread of its own, that hands each
// connection in turn, with its number from 0, to the peer's serving, and
// closes it after. Destroyed, it stops and joins its thread: a peer tells
// its serving to end first, then lets the listener go before anything the
// serving uses.
#include <QByteArray>

#include <atomic>
#include <functional>
#include <thread>

namespace testsupport {

// A TCP socket bound to 127.0.0.1 on an ephemeral port, not yet listening;
// throws when none can be had.
int boundLoopbackSocket(quint16 *port);

// A request's head from the connection, up to its blank line (64 KiB at
// most), as far as it came before the client closed or `stop` was set.
QByteArray readRequestHead(int connection, const std::atomic<bool> &stop);

class LoopbackListener {
public:
    using Serve = std::function<void(int connection, int index)>;

    explicit LoopbackListener(Serve serve);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    quint16 port() const { return m_port; }
    int connectionCount() const { return m_connections; }

private:
    void run();

    Serve m_serve;
    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

} // namespace testsupport
