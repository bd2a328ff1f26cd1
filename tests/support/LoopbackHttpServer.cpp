/*
 * Implements the scripted server: the constructors settle the replies and the filler, then give a
 * LoopbackListener a callback that serves each accepted connection on the listener's thread.
 * Serving reads the request head, stores it under the mutex for lastRequest, then sends or holds
 * according to the mode. Every wait polls in short slices and rechecks m_stop, so setting it ends
 * each loop. The destructor sets m_stop before dropping the listener, so serve returns and the
 * thread joins before the members it reads are destroyed.
 */
#include "support/LoopbackHttpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {
namespace {

constexpr int PollMs = 20;

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Mode mode, QByteArray reply)
    : LoopbackHttpServer(mode, QList<QByteArray>{std::move(reply)})
{
}

LoopbackHttpServer::LoopbackHttpServer(Mode mode, QByteArray reply, QByteArray filler)
    : LoopbackHttpServer(mode, QList<QByteArray>{std::move(reply)}, std::move(filler))
{
}

LoopbackHttpServer::LoopbackHttpServer(Mode mode, QList<QByteArray> replies, QByteArray filler)
    : m_mode(mode), m_replies(std::move(replies)), m_filler(std::move(filler))
{
    // An empty filler becomes 16 KiB of 'x', since sendAll of an empty array returns true at once
    // and Endless would spin without sending.
    if (m_filler.isEmpty())
        m_filler = QByteArray(16 * 1024, 'x');
    // Appending an empty reply keeps last() in the callback from ever running on an empty list.
    if (m_replies.isEmpty())
        m_replies.append(QByteArray());
    // value(index, last()) gives connection k reply k; with two replies, connections 2, 3 and
    // later all get the second. The listener is created last because its thread may call serve as
    // soon as it exists.
    m_listener = std::make_unique<LoopbackListener>(
        [this](int connection, int index) { serve(connection, m_replies.value(index, m_replies.last())); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Setting m_stop first makes a serve in progress leave its loops; reset then joins the
    // listener's thread while the replies and the mutex are still alive.
    m_stop = true;
    m_listener.reset();
}

QUrl LoopbackHttpServer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

QByteArray LoopbackHttpServer::lastRequest() const
{
    std::lock_guard lock(m_mutex);
    return m_lastRequest;
}

RefusingPort::RefusingPort() : m_socket(boundLoopbackSocket(&m_port)) {}

RefusingPort::~RefusingPort() { ::close(m_socket); }

QUrl RefusingPort::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

bool LoopbackHttpServer::waitReadable(int fd) const
{
    pollfd p{fd, POLLIN, 0};
    // False on a timeout or an error, so callers go back and recheck m_stop.
    return ::poll(&p, 1, PollMs) > 0;
}

void LoopbackHttpServer::serve(int connection, const QByteArray &reply)
{
    const QByteArray request = readRequestHead(connection, m_stop);
    {
        std::lock_guard lock(m_mutex);
        m_lastRequest = request;
    }
    // Never blocks for long, so that the server stops even when the client stalls.
    auto sendAll = [&](const QByteArray &bytes) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            if (m_stop)
                return false;
            pollfd p{connection, POLLOUT, 0};
            if (::poll(&p, 1, PollMs) <= 0)
                continue;
            const ssize_t n =
                ::send(connection, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
            // A full send buffer means poll again; a return of 0 or any other error counts as the
            // client gone.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            if (n <= 0) {
                ++m_clientsGone;
                return false;
            }
            sent += n;
            m_bytesSent += n;
        }
        return true;
    };
    switch (m_mode) {
    case Mode::Reply:
        sendAll(reply);
        break;
    case Mode::ReplyHoldOpen:
        sendAll(reply);
        holdUntilClientLeaves(connection);
        break;
    case Mode::Silent:
        holdUntilClientLeaves(connection);
        break;
    case Mode::ReplyReset:
        // SO_LINGER is set only after the whole reply went out; the listener's close then resets
        // the connection.
        if (sendAll(reply)) {
            // Closed with a lingering time of zero, the connection ends in a reset.
            const linger reset{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        break;
    case Mode::Endless:
        if (sendAll(reply))
            while (!m_stop && sendAll(m_filler)) {
            }
        break;
    }
}

void LoopbackHttpServer::holdUntilClientLeaves(int connection)
{
    while (!m_stop) {
        if (!waitReadable(connection))
            continue;
        char buffer[256];
        // A return of 0 (the client closed) or an error ends the hold; any bytes that do arrive
        // are thrown away.
        if (::recv(connection, buffer, sizeof buffer, 0) <= 0) {
            ++m_clientsGone;
            return;
        }
    }
}

} // namespace testsupport
