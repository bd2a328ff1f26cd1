/*
 * Wraps a bound IPv4 datagram socket together with an eventfd. open creates both and starts a
 * listener thread that polls them, handing each datagram it reads to the handler. close writes to
 * the eventfd so the poll returns, joins the listener, then closes both descriptors. The free
 * functions convert between dotted text and host-order addresses, and ask the kernel which local
 * address routes to a peer. Failures come back as a SocketResult carrying the failing call's name,
 * the system's message and errno.
 */
#include "platform/UdpSocket.h"

#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

SocketResult socketFailure(const char *what, int error)
{
    // For example, connect failing with ECONNREFUSED gives "connect: " plus the system's text,
    // with ECONNREFUSED as code.
    return {QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(error))), error};
}

sockaddr_in socketAddress(const Ipv4Endpoint &endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Endpoints keep host order; htonl and htons give the network order sockaddr_in needs.
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

} // namespace

std::optional<std::uint32_t> parseIpv4(const QString &text)
{
    const QStringList octets = text.split(QLatin1Char('.'));
    // Exactly four parts are required, so "1.2.3" and "1.2.3.4." (five parts) fail here.
    if (octets.size() != 4)
        return std::nullopt;
    std::uint32_t address = 0;
    for (const QString &octet : octets) {
        if (octet.isEmpty())
            return std::nullopt;
        std::uint32_t value = 0;
        for (const QChar c : octet) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            // Only digits are accepted, so signs and spaces fail. The check after each digit stops
            // at 256, so no run of digits can overflow, and "010" reads as 10.
            value = value * 10 + std::uint32_t(c.unicode() - u'0');
            if (value > 255)
                return std::nullopt;
        }
        address = address << 8 | value;
    }
    return address;
}

QString ipv4Text(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg(address >> 16 & 0xFF)
        .arg(address >> 8 & 0xFF)
        .arg(address & 0xFF);
}

std::optional<std::uint32_t> localAddressTowards(const Ipv4Endpoint &peer, SocketResult *failure)
{
    // Connecting a datagram socket only looks the route up.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (failure)
            *failure = socketFailure("socket", errno);
        return std::nullopt;
    }
    const sockaddr_in target = socketAddress(peer);
    sockaddr_in local{};
    socklen_t size = sizeof local;
    std::optional<std::uint32_t> address;
    // After a successful connect the socket has a local address, which getsockname reads.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&target), sizeof target) != 0) {
        if (failure)
            *failure = socketFailure("connect", errno);
    } else if (::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &size) != 0) {
        if (failure)
            *failure = socketFailure("getsockname", errno);
    } else {
        address = ntohl(local.sin_addr.s_addr);
    }
    ::close(fd);
    return address;
}

UdpSocket::~UdpSocket() { close(); }

SocketResult UdpSocket::open(const Options &options, Handler handler)
{
    // Closing first joins any earlier listener before the descriptors and handler are replaced.
    close();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return socketFailure("socket", errno);
    const int yes = 1;
    if (options.reuseAddress && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0) {
        // errno is saved before close can overwrite it.
        const int error = errno;
        ::close(fd);
        return socketFailure("SO_REUSEADDR", error);
    }
    const sockaddr_in local = socketAddress(options.local);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
        const int error = errno;
        ::close(fd);
        return socketFailure("bind", error);
    }
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        const int error = errno;
        ::close(fd);
        return socketFailure("eventfd", error);
    }
    m_fd = fd;
    m_wakeFd = wakeFd;
    m_handler = std::move(handler);
    // A maxDatagram of 0 becomes 1. The descriptors and handler are set before the thread starts,
    // since it reads them without a lock.
    m_listener = std::thread([this, size = std::max<std::size_t>(options.maxDatagram, 1)] { listen(size); });
    return {};
}

void UdpSocket::close()
{
    if (m_listener.joinable()) {
        const std::uint64_t one = 1;
        // Writing 1 makes the eventfd readable, which ends the listener's poll.
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
        m_listener.join();
    }
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    // Resetting to -1 makes a second close, or the destructor after close, do nothing.
    m_fd = m_wakeFd = -1;
    m_handler = nullptr;
}

std::uint16_t UdpSocket::localPort() const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // 0 is returned both when the socket is closed and when getsockname fails.
    if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool UdpSocket::sendTo(std::span<const std::uint8_t> datagram, const Ipv4Endpoint &to)
{
    if (m_fd < 0)
        return false;
    const sockaddr_in target = socketAddress(to);
    const ssize_t sent = ::sendto(m_fd, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr *>(&target), sizeof target);
    // A partial send counts as failure. MSG_NOSIGNAL keeps a send error from raising SIGPIPE.
    return sent == static_cast<ssize_t>(datagram.size());
}

void UdpSocket::listen(std::size_t maxDatagram)
{
    std::vector<std::uint8_t> buffer(maxDatagram);
    pollfd waits[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    for (;;) {
        // With no timeout the poll blocks until something is ready. EINTR restarts the wait; any
        // other poll error ends the listener.
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The wake descriptor is checked first, so close ends the loop even while datagrams are
        // still queued.
        if (waits[1].revents)
            return;
        if (!waits[0].revents)
            continue;
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        // Without MSG_TRUNC a longer datagram is cut to the buffer and its
        // rest discarded by the kernel.
        const ssize_t size = ::recvfrom(m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr *>(&from), &fromSize);
        if (size < 0)
            continue; // EAGAIN, or a pending socket error, which the call clears
        // The span points into the reused buffer and is valid only during the call; an empty
        // datagram arrives as an empty span.
        m_handler(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(size)),
                  Ipv4Endpoint{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)});
    }
}

} // namespace platform
