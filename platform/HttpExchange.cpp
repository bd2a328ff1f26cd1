/*
 * Performs a blocking HTTP/1.1 GET over plain sockets and follows redirects. runHttpGet loops over
 * hops. For each hop, lookUp resolves the host (at once for a literal address, otherwise on a
 * detached thread), connectTo tries each address with a non-blocking connect, sendAll writes the
 * request and receive feeds the answer to an HttpResponseReader. Every wait goes through waitFor,
 * which polls the socket together with the HttpCancellation's eventfd against one deadline set at
 * the start. Cancelling from another thread, or running out of time, therefore ends whichever step
 * is under way. Each hop opens a new connection and asks the server to close it.
 */
#include "platform/HttpExchange.h"

#include "platform/HttpResponseReader.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// More hops than this are a loop, or a server not worth following.
constexpr int MaxRedirects = 10;
// Size of the receive buffer; one buffer is reused for every read of a response.
constexpr std::size_t ReceiveBytes = 16 * 1024;

const QString TimedOut = QStringLiteral("the server did not answer in time");
const QString Cancelled = QStringLiteral("the request was cancelled");

enum class Wait { Ready, TimedOut, Cancelled };

// Waits until `fd` is ready for `events`, the deadline passes or the exchange
// is cancelled.
Wait waitFor(int fd, short events, Clock::time_point deadline, const HttpCancellation &cancellation)
{
    // The time left is recomputed on every pass, so interrupted or spurious wakeups never stretch
    // the deadline.
    for (;;) {
        if (cancellation.cancelled())
            return Wait::Cancelled;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Wait::TimedOut;
        pollfd fds[2] = {{fd, events, 0}, {cancellation.fd(), POLLIN, 0}};
        // Each poll waits at most a minute, which keeps the timeout within int; any longer
        // remainder is covered by further passes.
        const int ready = ::poll(fds, 2, int(std::min<std::int64_t>(left.count(), 60 * 1000)));
        // A poll error other than an interrupted call ends the wait and is reported as a
        // cancellation.
        if (ready < 0 && errno != EINTR)
            return Wait::Cancelled;
        // The cancellation descriptor is checked before the socket, so a cancel wins when both are
        // ready.
        if (fds[1].revents != 0)
            return Wait::Cancelled;
        if (ready > 0 && fds[0].revents != 0)
            return Wait::Ready;
    }
}

QString waitError(Wait wait)
{
    return wait == Wait::TimedOut ? TimedOut : Cancelled;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Owns one descriptor and closes it on destruction; with copying deleted, it is closed exactly
// once.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

struct Lookup {
    std::vector<Address> addresses;
    QString error;
};

std::vector<Address> addressesOf(const addrinfo *list)
{
    std::vector<Address> addresses;
    for (const addrinfo *a = list; a; a = a->ai_next) {
        // An address too long for sockaddr_storage is skipped rather than copied.
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        Address address;
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        addresses.push_back(address);
    }
    return addresses;
}

// A name lookup under way. getaddrinfo cannot be cut short, so it runs on a
// thread of its own that shares only this with the exchange: an exchange that
// stops waiting leaves it to finish and free what they share.
struct PendingLookup {
    // If the pipe cannot be made, both ends become -1, which lookUp checks before starting a
    // thread.
    PendingLookup()
    {
        if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            pipe[0] = pipe[1] = -1;
    }
    ~PendingLookup()
    {
        for (const int fd : pipe)
            if (fd >= 0)
                ::close(fd);
    }
    std::mutex mutex;
    int error = 0;
    std::vector<Address> addresses;
    int pipe[2];
};

Lookup lookUp(const QByteArray &host, int port, Clock::time_point deadline, const HttpCancellation &cancellation)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With numeric-only flags, this first call gives up on a host name at once instead of asking a
    // resolver.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    const QByteArray service = QByteArray::number(port);
    addrinfo *list = nullptr;
    // An address needs no lookup, and no thread.
    if (::getaddrinfo(host.constData(), service.constData(), &hints, &list) == 0) {
        Lookup lookup{addressesOf(list), {}};
        ::freeaddrinfo(list);
        return lookup;
    }
    // Shared with the lookup thread, so whichever of the two finishes last frees the pipe and the
    // results.
    auto pending = std::make_shared<PendingLookup>();
    if (pending->pipe[0] < 0)
        return {{}, QStringLiteral("cannot look up %1: %2").arg(QString::fromLatin1(host), systemText(errno))};
    // The service stays numeric; only the host is now looked up by name.
    hints.ai_flags = AI_NUMERICSERV;
    try {
        // The thread captures its own copies of host, service and hints, so they stay valid after
        // this function returns.
        std::thread([pending, host, service, hints] {
            addrinfo *found = nullptr;
            const int error = ::getaddrinfo(host.constData(), service.constData(), &hints, &found);
            {
                std::lock_guard lock(pending->mutex);
                pending->error = error;
                if (error == 0)
                    pending->addresses = addressesOf(found);
            }
            if (found)
                ::freeaddrinfo(found);
            // Written only after the results are stored under the mutex, so a readable pipe means
            // they are complete.
            const char done = 1;
            (void)!::write(pending->pipe[1], &done, 1);
        }).detach();
    } catch (const std::system_error &e) {
        // std::thread throws system_error when no thread can be started.
        return {{}, QStringLiteral("cannot look up %1: %2").arg(QString::fromLatin1(host), QString::fromLocal8Bit(e.what()))};
    }
    if (const Wait wait = waitFor(pending->pipe[0], POLLIN, deadline, cancellation); wait != Wait::Ready)
        return {{}, waitError(wait)};
    // The lock is taken after the pipe became readable, and it makes the thread's stored results
    // visible here.
    std::lock_guard lock(pending->mutex);
    if (pending->error != 0)
        return {{},
                QStringLiteral("the server %1 was not found: %2")
                    .arg(QString::fromLatin1(host), QString::fromLocal8Bit(::gai_strerror(pending->error)))};
    return {pending->addresses, {}};
}

struct Connection {
    std::unique_ptr<Socket> socket;
    QString error;
};

Connection connectTo(const std::vector<Address> &addresses, const QString &hostPort, Clock::time_point deadline,
                     const HttpCancellation &cancellation)
{
    QString lastError = QStringLiteral("no address");
    // Addresses are tried in the order getaddrinfo gave. An immediate failure moves on to the next
    // address, but a time-out or cancel while connecting ends the whole attempt.
    for (const Address &address : addresses) {
        auto socket = std::make_unique<Socket>(
            ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (socket->fd() < 0) {
            lastError = systemText(errno);
            continue;
        }
        if (::connect(socket->fd(), reinterpret_cast<const sockaddr *>(&address.storage), address.length) != 0) {
            if (errno != EINPROGRESS) {
                lastError = systemText(errno);
                continue;
            }
            if (const Wait wait = waitFor(socket->fd(), POLLOUT, deadline, cancellation); wait != Wait::Ready)
                return {nullptr, waitError(wait)};
            int error = 0;
            socklen_t length = sizeof error;
            // Once a pending connect reports writable, SO_ERROR tells whether it succeeded.
            if (::getsockopt(socket->fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
            if (error != 0) {
                lastError = systemText(error);
                continue;
            }
        }
        return {std::move(socket), {}};
    }
    return {nullptr, QStringLiteral("cannot connect to %1: %2").arg(hostPort, lastError)};
}

QString sendAll(const Socket &socket, const QByteArray &bytes, Clock::time_point deadline,
                const HttpCancellation &cancellation)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        if (const Wait wait = waitFor(socket.fd(), POLLOUT, deadline, cancellation); wait != Wait::Ready)
            return waitError(wait);
        // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE error instead of a SIGPIPE that
        // would end the process.
        const ssize_t n = ::send(socket.fd(), bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (n < 0)
            return QStringLiteral("the connection broke while sending: %1").arg(systemText(errno));
        // Partial sends are normal on a non-blocking socket; the loop resumes from the first
        // unsent byte.
        sent += n;
    }
    return {};
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// Reads until the response is complete or failed, or its head says that the
// body is not wanted (a redirect, an error status).
QString receive(const Socket &socket, HttpResponseReader &reader, Clock::time_point deadline,
                const HttpCancellation &cancellation)
{
    std::vector<char> buffer(ReceiveBytes);
    for (;;) {
        const auto state = reader.state();
        if (state == HttpResponseReader::State::Complete || state == HttpResponseReader::State::Failed)
            return {};
        // Once the head is read, a body is waited for only on a 2xx status; a redirect or an error
        // returns with just its head.
        if (state == HttpResponseReader::State::ReadingBody && !isSuccess(reader.status()))
            return {};
        if (const Wait wait = waitFor(socket.fd(), POLLIN, deadline, cancellation); wait != Wait::Ready)
            return waitError(wait);
        const ssize_t n = ::recv(socket.fd(), buffer.data(), buffer.size(), 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (n < 0)
            return QStringLiteral("the connection broke: %1").arg(systemText(errno));
        // Zero bytes means the peer closed; the reader is told so, and its state is checked again
        // at the top of the loop.
        if (n == 0)
            reader.close();
        else
            reader.read(QByteArrayView(buffer.data(), n));
    }
}

bool breaksRequestLine(const QByteArray &target)
{
    // Any byte up to and including space (the control characters), or DEL.
    return std::any_of(target.begin(), target.end(), [](char c) { return uchar(c) <= 0x20 || uchar(c) == 0x7F; });
}

QByteArray requestTarget(const QUrl &server, const QByteArray &target)
{
    // The server URL's path loses its trailing slashes and is joined to the target with exactly
    // one slash: path "/api/" and target "v1?x" give "/api/v1?x".
    QByteArray prefix = server.path(QUrl::FullyEncoded).toLatin1();
    while (prefix.endsWith('/'))
        prefix.chop(1);
    if (!target.startsWith('/'))
        prefix += '/';
    return prefix + target;
}

QByteArray hostField(const QUrl &url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // A host containing a colon is an IPv6 literal and goes in brackets, so ::1 on port 8080 gives
    // "[::1]:8080"; the port appears only when the URL names one.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() >= 0)
        host += ':' + QByteArray::number(url.port());
    return host;
}

struct Hop {
    QUrl url;          // scheme and authority; the base of a relative redirect
    QByteArray target; // path and query as sent
};

HttpGetResult failure(const QString &error)
{
    HttpGetResult result;
    result.error = error;
    return result;
}

} // namespace

HttpCancellation::HttpCancellation() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HttpCancellation::~HttpCancellation()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void HttpCancellation::cancel()
{
    // The eventfd write wakes a poll already under way, and the flag is seen by any waitFor that
    // starts later.
    m_cancelled = true;
    const std::uint64_t one = 1;
    if (m_fd >= 0)
        (void)!::write(m_fd, &one, sizeof one);
}

QString httpRefusal(const QUrl &server, const QByteArray &target)
{
    // Only plain http with a host is accepted; https and every other scheme are refused here.
    if (!server.isValid() || server.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0
        || server.host().isEmpty())
        return QStringLiteral("unsupported server address: %1").arg(server.toString());
    // Blanks or control characters in the target would break the request line.
    if (breaksRequestLine(target))
        return QStringLiteral("invalid request target");
    return {};
}

HttpGetResult runHttpGet(const QUrl &server, const QByteArray &target, const HttpGetOptions &options,
                         const HttpCancellation &cancellation)
{
    if (const QString why = httpRefusal(server, target); !why.isEmpty())
        return failure(why);
    // Without an eventfd no wait could be cancelled, so the exchange does not start.
    if (cancellation.fd() < 0)
        return failure(QStringLiteral("cannot wait for the server: %1").arg(systemText(errno)));
    // The whole exchange, redirects included, within one time limit
    // (a limit beyond a day is a day, so that the deadline cannot overflow).
    const Clock::time_point deadline =
        Clock::now() + std::clamp<std::chrono::milliseconds>(options.timeout, {}, std::chrono::hours(24));
    // Header fields shared by every hop; Host is added per hop because a redirect may change it.
    const QByteArray head = "Accept: " + options.accept + "\r\nUser-Agent: " + options.userAgent
                            + "\r\nConnection: close\r\n\r\n";
    // The first hop keeps only the scheme and authority of the server URL; its path is folded into
    // the target.
    Hop hop{server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment),
            requestTarget(server, target)};
    for (int redirects = 0;; ++redirects) {
        const QByteArray host = hop.url.host(QUrl::FullyEncoded).toLatin1();
        // Port 80 when the URL names none.
        const Lookup lookup = lookUp(host, hop.url.port(80), deadline, cancellation);
        if (!lookup.error.isEmpty())
            return failure(lookup.error);
        const QByteArray hostPort = hostField(hop.url);
        const Connection connection = connectTo(lookup.addresses, QString::fromLatin1(hostPort), deadline, cancellation);
        if (!connection.socket)
            return failure(connection.error);
        const QByteArray request = "GET " + hop.target + " HTTP/1.1\r\nHost: " + hostPort + "\r\n" + head;
        if (const QString error = sendAll(*connection.socket, request, deadline, cancellation); !error.isEmpty())
            return failure(error);
        // A fresh reader for each hop, limited to the body size in the options.
        HttpResponseReader reader(options.maxBodyBytes);
        if (const QString error = receive(*connection.socket, reader, deadline, cancellation); !error.isEmpty())
            return failure(error);
        if (reader.state() == HttpResponseReader::State::Failed)
            return failure(reader.error());

        const int status = reader.status();
        if (isRedirect(status)) {
            // redirects counts the hops already followed, so ten redirects are followed and the
            // eleventh fails.
            if (redirects >= MaxRedirects)
                return failure(QStringLiteral("the server redirected more than %1 times").arg(MaxRedirects));
            if (reader.location().isEmpty())
                return failure(QStringLiteral("the server redirected without saying where to"));
            const QUrl current =
                QUrl::fromEncoded(hop.url.toEncoded(QUrl::StripTrailingSlash | QUrl::RemoveUserInfo) + hop.target);
            const QUrl next = current.resolved(QUrl::fromEncoded(reader.location()));
            if (!next.isValid() || next.host().isEmpty())
                return failure(QStringLiteral("the server redirected to an address that cannot be read"));
            if (next.scheme() != QLatin1String("http"))
                return failure(QStringLiteral("the server redirected to an address other than http: %1")
                                   .arg(next.toString(QUrl::RemoveUserInfo).left(200)));
            // The path and query of the redirect; an empty result becomes "/".
            QByteArray nextTarget = next.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
            if (nextTarget.isEmpty())
                nextTarget = "/";
            if (breaksRequestLine(nextTarget) || !nextTarget.startsWith('/'))
                return failure(QStringLiteral("the server redirected to an address that cannot be read"));
            hop = {next.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment), nextTarget};
            continue;
        }
        HttpGetResult result;
        result.status = status;
        // A final status outside 2xx is still returned, along with an error and no body.
        if (!isSuccess(status)) {
            result.error = QStringLiteral("the server answered with status %1").arg(status);
            return result;
        }
        result.body = reader.body();
        result.truncated = reader.truncated();
        return result;
    }
}

} // namespace platform
