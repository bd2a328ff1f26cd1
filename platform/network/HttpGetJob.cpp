#include "platform/network/HttpGetJob.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QSslSocket>
#include <QTcpSocket>

namespace platform {
namespace {

// What one read takes from the socket at most: the socket buffers no more,
// so that each wake-up costs as little whatever the server sends.
constexpr qint64 ReadBufferBytes = 64 * 1024;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSecure(const QUrl &url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

quint16 portOf(const QUrl &url) { return quint16(url.port(isSecure(url) ? 443 : 80)); }

bool isHttpProxy(const QNetworkProxy &proxy)
{
    return proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
}

// The proxy the desktop or the environment (http_proxy, no_proxy) names for
// the address; none when it names none.
QNetworkProxy proxyFor(const QUrl &url)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    return proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first();
}

// A limit beyond a day is a day, so that the timer's interval cannot overflow.
std::chrono::milliseconds bounded(std::chrono::milliseconds limit)
{
    return std::clamp<std::chrono::milliseconds>(limit, std::chrono::milliseconds(1), std::chrono::hours(24));
}

// The host as a request names it: an IPv6 address in brackets.
QByteArray hostText(const QUrl &url)
{
    const QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    return host.contains(':') ? '[' + host + ']' : host;
}

// A header line of ours carries no line break.
QByteArray oneLine(QByteArray text)
{
    text.replace('\r', ' ').replace('\n', ' ');
    return text;
}

} // namespace

HttpGetJob::HttpGetJob(QObject *context, HttpGetOptions options, HttpGetDone done)
    : QObject(context), m_options(std::move(options)), m_done(std::move(done)), m_deadline(this)
{
    m_deadline.setSingleShot(true);
}

HttpGetJob::~HttpGetJob()
{
    // The connection closes here, not when the server is done sending;
    // nobody is told.
    if (m_socket) {
        m_socket->disconnect(this);
        m_resetWatch.release();
        delete m_socket;
    }
}

void HttpGetJob::start(const QUrl &url)
{
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("no answer within %1 ms").arg(qint64(m_options.timeout.count()))); });
    m_deadline.start(bounded(m_options.timeout));
    send(url);
}

void HttpGetJob::send(const QUrl &url)
{
    m_url = url;
    m_reader = std::make_unique<HttpReplyReader>(HttpReplyReader::Limits{HttpMaxHeadBytes, m_options.maxBodyBytes});
    m_tunnelAnswer.reset();
    const bool secure = isSecure(url);
    QString host = url.host(QUrl::FullyEncoded);
    quint16 port = portOf(url);
    const QNetworkProxy proxy = proxyFor(url);
    m_viaHttpProxy = !secure && isHttpProxy(proxy);
    const bool tunnelled = secure && isHttpProxy(proxy);
    m_proxy = proxy;

    QAbstractSocket *socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    socket->setReadBufferSize(ReadBufferBytes);
    socket->setProxy(QNetworkProxy::NoProxy);
    if (m_viaHttpProxy || tunnelled) {
        // A plain request goes to the proxy as it stands, its address whole;
        // an https one asks the proxy for a tunnel first.
        host = proxy.hostName();
        port = proxy.port();
    } else if (proxy.type() == QNetworkProxy::Socks5Proxy) {
        // The socket asks the proxy for the connection; its answers have a
        // fixed size.
        socket->setProxy(
            QNetworkProxy(QNetworkProxy::Socks5Proxy, proxy.hostName(), proxy.port(), proxy.user(), proxy.password()));
    }
    connect(socket, &QAbstractSocket::readyRead, this, &HttpGetJob::onReadable);
    connect(socket, &QAbstractSocket::disconnected, this, &HttpGetJob::onClosed);
    connect(socket, &QAbstractSocket::errorOccurred, this, &HttpGetJob::onSocketError);
    if (tunnelled) {
        m_tunnelAnswer = std::make_unique<HttpReplyReader>(HttpReplyReader::Limits{HttpMaxHeadBytes, 0},
                                                           HttpReplyReader::Kind::TunnelAnswer);
        connect(socket, &QAbstractSocket::connected, this, &HttpGetJob::onTunnelConnected);
        connect(static_cast<QSslSocket *>(socket), &QSslSocket::encrypted, this, &HttpGetJob::onConnected);
        socket->connectToHost(host, port);
    } else if (secure) {
        auto *ssl = static_cast<QSslSocket *>(socket);
        connect(ssl, &QSslSocket::encrypted, this, &HttpGetJob::onConnected);
        ssl->connectToHostEncrypted(host, port);
    } else {
        connect(socket, &QAbstractSocket::connected, this, &HttpGetJob::onConnected);
        socket->connectToHost(host, port);
    }
}

QByteArray HttpGetJob::request() const
{
    QUrl address = m_url;
    if (address.path().isEmpty())
        address.setPath(QStringLiteral("/"));
    const QByteArray target =
        m_viaHttpProxy ? address.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                       : address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    QByteArray host = hostText(m_url);
    if (m_url.port() != -1 && m_url.port() != (isSecure(m_url) ? 443 : 80))
        host += ':' + QByteArray::number(m_url.port());

    // The program's web client speaks HTTP/1.0; the Host line still names the
    // site, for servers that carry several.
    QByteArray text = "GET " + target + " HTTP/1.0\r\n";
    text += "Host: " + host + "\r\n";
    text += "Accept: " + oneLine(m_options.accept) + "\r\n";
    text += "User-Agent: " + oneLine(m_options.userAgent) + "\r\n";
    // Inflated here as it arrives, counted against the body cap (HttpReplyReader).
    text += "Accept-Encoding: gzip, deflate\r\n";
    text += "Connection: close\r\n";
    if (m_viaHttpProxy)
        text += proxyAuthorization();
    return text + "\r\n";
}

QByteArray HttpGetJob::tunnelRequest() const
{
    const QByteArray authority = hostText(m_url) + ':' + QByteArray::number(portOf(m_url));
    QByteArray text = "CONNECT " + authority + " HTTP/1.1\r\n";
    text += "Host: " + authority + "\r\n";
    text += "User-Agent: " + oneLine(m_options.userAgent) + "\r\n";
    text += proxyAuthorization();
    return text + "\r\n";
}

QByteArray HttpGetJob::proxyAuthorization() const
{
    if (m_proxy.user().isEmpty())
        return {};
    return "Proxy-Authorization: Basic " + oneLine((m_proxy.user() + u':' + m_proxy.password()).toUtf8().toBase64())
           + "\r\n";
}

void HttpGetJob::dropSocket()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_resetWatch.release();
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
}

void HttpGetJob::onTunnelConnected()
{
    if (!m_socket)
        return;
    m_socket->write(tunnelRequest());
}

// Only the answer is taken from the socket, looked at before it is taken:
// what follows it is the server's, left there for TLS.
void HttpGetJob::readTunnelAnswer()
{
    m_socket->skip(m_tunnelAnswer->feed(m_socket->peek(ReadBufferBytes)));
    if (m_tunnelAnswer->state() == HttpReplyReader::State::Failed)
        return fail(m_tunnelAnswer->error());
    // A tunnel answer is done at the end of its head.
    if (m_tunnelAnswer->state() != HttpReplyReader::State::Done)
        return;
    const int status = m_tunnelAnswer->status();
    m_tunnelAnswer.reset();
    if (status < 200 || status >= 300)
        return fail(QStringLiteral("the proxy answered the tunnel request with status %1").arg(status));
    auto *ssl = static_cast<QSslSocket *>(m_socket);
    // The certificate must name the server, not the proxy.
    ssl->setPeerVerifyName(m_url.host());
    ssl->startClientEncryption();
}

void HttpGetJob::onConnected()
{
    if (!m_socket)
        return;
    m_resetWatch.watch(m_socket->socketDescriptor());
    m_socket->write(request());
}

void HttpGetJob::onReadable()
{
    if (m_settled || !m_socket)
        return;
    if (m_tunnelAnswer)
        return readTunnelAnswer();
    const QByteArray data = m_socket->readAll();
    QByteArrayView rest(data);
    const HttpReplyReader *reader = m_reader.get();
    while (!m_settled) {
        const bool headRead = m_reader->state() != HttpReplyReader::State::Head;
        rest = rest.sliced(m_reader->feed(rest));
        switch (m_reader->state()) {
        case HttpReplyReader::State::Failed:
            return fail(m_reader->error());
        case HttpReplyReader::State::Head:
            return;
        case HttpReplyReader::State::Body:
        case HttpReplyReader::State::Done:
            break;
        }
        if (!headRead) {
            onHead();
            // A redirect or an error status ended this reply.
            if (m_settled || m_reader.get() != reader)
                return;
            continue;
        }
        if (m_reader->state() == HttpReplyReader::State::Done)
            return succeed();
        if (rest.isEmpty())
            return;
    }
}

void HttpGetJob::onClosed()
{
    if (m_settled || !m_socket)
        return;
    // What the socket still holds comes first.
    onReadable();
    if (m_settled)
        return;
    if (m_tunnelAnswer) {
        m_tunnelAnswer->finish();
        return fail(m_tunnelAnswer->error());
    }
    // A reset is no answer, whatever came before it.
    if (m_resetWatch.reset())
        return fail(QStringLiteral("the server reset the connection before the end of its reply"));
    m_reader->finish();
    if (m_reader->state() == HttpReplyReader::State::Failed)
        return fail(m_reader->error());
    succeed();
}

void HttpGetJob::onSocketError(QAbstractSocket::SocketError error)
{
    if (m_settled || !m_socket)
        return;
    if (error == QAbstractSocket::RemoteHostClosedError)
        return onClosed();
    fail(m_socket->errorString());
}

void HttpGetJob::onRedirect()
{
    const QByteArray location = m_reader->header("Location");
    if (location.isEmpty())
        return fail(QStringLiteral("the server redirected without saying where to"));
    if (m_redirects >= HttpMaxRedirects)
        return fail(QStringLiteral("the server redirected more than %1 times").arg(HttpMaxRedirects));
    // The address is followed as it reads: a blank, a control character or
    // a byte beyond ASCII goes out percent-encoded in the next request line.
    const QUrl target = QUrl::fromEncoded(location, QUrl::TolerantMode);
    if (!target.isValid())
        return fail(QStringLiteral("the server redirected to an address that cannot be read"));
    // A user name in the address goes nowhere: no request of this client
    // carries one.
    const QUrl next = m_url.resolved(target);
    const QString scheme = next.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return fail(QStringLiteral("the server redirected to an address other than http: %1").arg(next.toString()));
    if (!next.isValid() || next.host().isEmpty())
        return fail(QStringLiteral("the server redirected to an address that cannot be read"));
    ++m_redirects;
    dropSocket();
    send(next);
}

// The head says enough: a redirect is followed at once, and an error status
// ends the request without waiting for its body.
void HttpGetJob::onHead()
{
    const int status = m_reader->status();
    if (isRedirect(status))
        return onRedirect();
    if (status >= 200 && status < 300)
        return;
    m_result.status = status;
    fail(QStringLiteral("the server answered with status %1").arg(status));
}

void HttpGetJob::fail(const QString &why)
{
    if (m_settled)
        return;
    m_result.body.clear();
    m_result.truncated = false;
    m_result.error = why;
    settle();
}

void HttpGetJob::succeed()
{
    if (m_settled)
        return;
    m_result.status = m_reader->status();
    m_result.body = m_reader->body();
    m_result.truncated = m_reader->truncated();
    settle();
}

void HttpGetJob::settle()
{
    m_settled = true;
    m_deadline.stop();
    dropSocket();
    QMetaObject::invokeMethod(this, &HttpGetJob::deliver, Qt::QueuedConnection);
}

void HttpGetJob::deliver()
{
    HttpGetDone done = std::move(m_done);
    const HttpGetResult result = std::move(m_result);
    deleteLater();
    // The answer may destroy the context and this job with it: nothing of
    // `this` is used from here on.
    if (done)
        done(result);
}

} // namespace platform
