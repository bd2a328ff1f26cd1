/*
 * Runs a test proxy: the listener hands each accepted connection to serve, which reads the request
 * head, records it under the mutex, and then either sends the fixed reply or hands the connection
 * to tunnel for a CONNECT. tunnel opens a connection to the loopback target, sends the tunnel
 * answer, and relays bytes both ways with poll until a side closes, a send fails or m_stop is set.
 * m_stop is set before the listener is destroyed.
 */
#include "LoopbackProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace httptest {
namespace {

// The poll interval bounds how long a relay takes to notice m_stop, here 20 ms.
constexpr int ProxyPollMs = 20;

bool sendWhole(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        // Loops over partial sends; MSG_NOSIGNAL makes a closed peer return an error instead of
        // raising SIGPIPE, and an error or a zero-byte send returns false.
        const ssize_t n = ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
    }
    return true;
}

// A connection to the port of 127.0.0.1 named by "127.0.0.1:port"; -1 for
// any other target.
int connectLoopback(const QByteArray &target)
{
    const QList<QByteArray> parts = target.split(':');
    bool ok = false;
    const ushort port = parts.size() == 2 && parts[0] == "127.0.0.1" ? parts[1].toUShort(&ok) : 0;
    if (!ok)
        return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

LoopbackProxy::LoopbackProxy(QByteArray reply, QByteArray tunnelAnswer)
    : m_reply(std::move(reply)), m_tunnelAnswer(std::move(tunnelAnswer))
{
    m_listener = std::make_unique<testsupport::LoopbackListener>([this](int connection, int) { serve(connection); });
}

LoopbackProxy::~LoopbackProxy()
{
    // Set first, so the head read and the relay loop, which both check it, return while the
    // listener is torn down.
    m_stop = true;
    m_listener.reset();
}

QUrl LoopbackProxy::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_listener->port())); }

QList<QByteArray> LoopbackProxy::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackProxy::serve(int connection)
{
    const QByteArray head = testsupport::readRequestHead(connection, m_stop);
    {
        std::lock_guard lock(m_mutex);
        // Recorded before any answer, so requests() also lists CONNECTs whose target is refused.
        m_requests.append(head);
    }
    // value() gives an empty array for a missing word, so an empty or malformed head falls through
    // to the plain reply.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.value(0) == "CONNECT")
        return tunnel(connection, requestLine.value(1));
    sendWhole(connection, m_reply);
}

void LoopbackProxy::tunnel(int client, const QByteArray &target)
{
    const int server = connectLoopback(target);
    if (server < 0) {
        sendWhole(client, "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    sendWhole(client, m_tunnelAnswer);
    pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    while (!m_stop) {
        // A timeout or error only loops back to check m_stop again.
        if (::poll(ends, 2, ProxyPollMs) <= 0)
            continue;
        bool open = true;
        for (int i = 0; i < 2 && open; ++i) {
            if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[16 * 1024];
            const ssize_t n = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
            // recv returns 0 when a peer closes or after POLLHUP, and then the relay stops, as it
            // does when forwarding to the other end fails.
            open = n > 0 && sendWhole(ends[1 - i].fd, QByteArrayView(buffer, n));
        }
        if (!open)
            break;
    }
    ::close(server);
}

} // namespace httptest
