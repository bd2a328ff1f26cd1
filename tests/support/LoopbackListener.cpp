/*
 * Opens the loopback socket and runs the accept loop on a thread of its own. Each accepted
 * connection is handed, with a running index, to the serving callback and closed once that
 * returns, so connections are served one at a time. Every poll waits 20 ms, so the loop notices
 * m_stop soon after the destructor sets it.
 */
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

int boundLoopbackSocket(quint16 *port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick an ephemeral port; getsockname reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind() on 127.0.0.1 failed");
    }
    *port = ntohs(address.sin_port);
    return fd;
}

QByteArray readRequestHead(int connection, const std::atomic<bool> &stop)
{
    QByteArray head;
    // Reading ends at the blank line, at 64 KiB, or on stop; each 20 ms poll timeout rechecks
    // stop.
    while (!stop && !head.contains("\r\n\r\n") && head.size() < 64 * 1024) {
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // The client closing or an error returns whatever part of the head has arrived.
        if (n <= 0)
            break;
        head.append(buffer, n);
    }
    return head;
}

LoopbackListener::LoopbackListener(Serve serve) : m_serve(std::move(serve))
{
    m_socket = boundLoopbackSocket(&m_port);
    if (::listen(m_socket, 8) != 0) {
        ::close(m_socket);
        throw std::runtime_error("listen() failed");
    }
    // The thread starts only after the socket listens and m_port is set.
    m_thread = std::thread([this] { run(); });
}

LoopbackListener::~LoopbackListener()
{
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
}

void LoopbackListener::run()
{
    while (!m_stop) {
        pollfd p{m_socket, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // The post-increment gives the first connection index 0, and the count goes up before
        // serve runs.
        m_serve(connection, m_connections++);
        ::close(connection);
    }
}

} // namespace testsupport
