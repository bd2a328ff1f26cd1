// The client over TLS and through proxies, each against peers started here
// on 127.0.0.1: a server whose certificate a throwaway CA signed, which the
// test trusts for its time, servers whose certificates must be refused, an
// HTTP proxy that answers plain requests and tunnels CONNECT, and hostile
// proxies whose answer to CONNECT opens no tunnel.
#include "HttpGetFixture.h"
#include "LoopbackProxy.h"
#include "TestCertificates.h"
#include "TlsLoopbackServer.h"
#include "support/LoopbackHttpServer.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>

namespace {

using httptest::LoopbackProxy;
using httptest::testCertificates;
using httptest::TlsLoopbackServer;
using testsupport::LoopbackHttpServer;
using Mode = LoopbackHttpServer::Mode;

// The path and query every test asks for; the checks below expect it verbatim after GET, or after
// the whole server address when a plain request goes to a proxy.
const QByteArray TlsTarget = "/home/download/GetversionSW.asp?nomesw=PX42Lyxa";
// A complete reply whose Content-Length of 10 is exactly the length of the body VER. 2.310, so the
// client can tell where the body ends without waiting for a close.
const QByteArray TlsVersionReply = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER. 2.310";

// The test CA trusted by every TLS socket made while the object lives.
class TrustedTestAuthority {
public:
    // Keeps the process-wide default as it was, so the destructor can put it back unchanged.
    TrustedTestAuthority() : m_saved(QSslConfiguration::defaultConfiguration())
    {
        // Adds the CA to a copy of the default and installs that copy, so sockets that take their
        // configuration from the default afterwards also accept chains ending in the test CA.
        QSslConfiguration trusting = m_saved;
        trusting.addCaCertificates(QSslCertificate::fromData(testCertificates().authority));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    // Restoring here ends the trust with the object, so code running after the fixture sees the
    // test CA as untrusted again.
    ~TrustedTestAuthority() { QSslConfiguration::setDefaultConfiguration(m_saved); }
    // Not copyable, since two copies would each restore the saved default.
    TrustedTestAuthority(const TrustedTestAuthority &) = delete;
    TrustedTestAuthority &operator=(const TrustedTestAuthority &) = delete;

private:
    QSslConfiguration m_saved;
};

// The proxy the environment names for http and https while the object
// lives, with nothing exempted from it; the environment as it was after.
class ProxyEnvironment {
public:
    // Saves and clears both spellings of every proxy variable before setting only http_proxy and
    // https_proxy, so no inherited all_proxy, exemption or uppercase variable changes where
    // requests go.
    explicit ProxyEnvironment(const QUrl &proxy)
    {
        for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                 "ALL_PROXY", "NO_PROXY"}) {
            // An empty optional marks a variable that was unset, as distinct from one set to an
            // empty value, so the destructor knows whether to remove it or restore it.
            m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
            qunsetenv(name);
        }
        qputenv("http_proxy", proxy.toEncoded());
        qputenv("https_proxy", proxy.toEncoded());
    }
    ~ProxyEnvironment()
    {
        // Variables that were set get their old values back, and those that were unset are removed
        // again, including the two this object set.
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    ProxyEnvironment(const ProxyEnvironment &) = delete;
    ProxyEnvironment &operator=(const ProxyEnvironment &) = delete;

private:
    // Keyed by the addresses of the string literals listed in the constructor; each name appears
    // once, so the map holds eight entries.
    std::map<const char *, std::optional<QByteArray>> m_saved;
};

// The member is built before each test body and destroyed after it, so every test here runs with
// the test CA trusted.
class Https : public httptest::HttpGetFixture {
protected:
    TrustedTestAuthority trust;
};

TEST_F(Https, CompletesTheHandshakeWithACertificateItTrusts)
{
    // Both names must pass verification, since the server certificate lists the address and
    // localhost among its subject alternative names.
    for (const char *host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        // A fresh server for each host, so the handshake count below belongs to that host alone.
        TlsLoopbackServer server(testCertificates().server, {TlsVersionReply});
        QUrl url = server.url();
        url.setHost(QString::fromLatin1(host));
        const platform::HttpGetResult result = get(url, TlsTarget);
        EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
        EXPECT_EQ(result.body, "VER. 2.310");
        EXPECT_EQ(server.handshakes(), 1);
        const QByteArray request = server.lastRequest();
        // The client sends HTTP/1.0 even though the server answers in HTTP/1.1.
        EXPECT_TRUE(request.startsWith("GET " + TlsTarget + " HTTP/1.0\r\n")) << request.toStdString();
        // The Host header carries the name exactly as given in the URL, followed by the port.
        EXPECT_TRUE(
            request.contains("\r\nHost: " + QByteArray(host) + ':' + QByteArray::number(server.port()) + "\r\n"));
    }
}

TEST_F(Https, RefusesACertificateItCannotTrust)
{
    const std::pair<const char *, httptest::TlsIdentity> identities[] = {
        {"signed by itself", testCertificates().selfSigned},
        {"for another host", testCertificates().otherHost},
        {"expired", testCertificates().expired},
    };
    for (const auto &[name, identity] : identities) {
        SCOPED_TRACE(name);
        TlsLoopbackServer server(identity, {TlsVersionReply});
        const platform::HttpGetResult result = get(server.url(), TlsTarget);
        EXPECT_FALSE(result.succeeded());
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(result.body.isEmpty());
        // Nothing of the request crosses to a server that is not believed.
        EXPECT_EQ(server.lastRequest(), QByteArray());
    }
}

TEST_F(Https, ARedirectFromHttpsToHttpIsFollowed)
{
    // Mode Reply answers and closes, so this HTTP/1.0 body, which has no length, ends with the
    // close.
    testsupport::LoopbackHttpServer plain(testsupport::LoopbackHttpServer::Mode::Reply,
                                          "HTTP/1.0 200 OK\r\n\r\nVER. 9.999");
    const QByteArray location = "http://127.0.0.1:" + QByteArray::number(plain.port()) + "/clear";
    // The TLS server sends only the redirect, so the body the client returns has to come from the
    // plain server.
    TlsLoopbackServer server(testCertificates().server,
                             {"HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n"});
    const platform::HttpGetResult result = get(server.url(), TlsTarget);
    EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.body, "VER. 9.999");
    EXPECT_TRUE(plain.lastRequest().startsWith("GET /clear HTTP/1.0\r\n"));
}

TEST_F(Https, ARedirectWithinHttpsIsFollowed)
{
    // The target is created first so that its port can go into the redirect; the Location names it
    // as localhost, which its certificate also covers.
    TlsLoopbackServer last(testCertificates().server, {TlsVersionReply});
    TlsLoopbackServer first(testCertificates().server,
                            {"HTTP/1.1 301 Moved\r\nLocation: https://localhost:" + QByteArray::number(last.port())
                             + "/moved\r\nContent-Length: 0\r\n\r\n"});
    const platform::HttpGetResult result = get(first.url(), TlsTarget);
    EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.body, "VER. 2.310");
    EXPECT_TRUE(last.lastRequest().startsWith("GET /moved HTTP/1.0\r\n"));
}

TEST_F(Https, APlainRequestGoesToTheProxyWithItsWholeAddress)
{
    // The server itself refuses every connection: only the proxy answers.
    const testsupport::RefusingPort server;
    // The proxy answers every plain request with this reply, so a success shows the request went
    // to the proxy and not to the refusing port.
    LoopbackProxy proxy("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER. 2.310");
    const ProxyEnvironment environment(proxy.url());
    const platform::HttpGetResult result = get(server.url(), TlsTarget);
    EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.body, "VER. 2.310");
    ASSERT_EQ(proxy.requests().size(), 1);
    const QByteArray request = proxy.requests().first();
    // A proxy receives the absolute form of the target: scheme, host and port of the server, then
    // the path.
    EXPECT_TRUE(request.startsWith("GET " + server.url().toEncoded() + TlsTarget + " HTTP/1.0\r\n"))
        << request.toStdString();
}

TEST_F(Https, AnHttpsRequestGoesThroughTheProxysTunnel)
{
    TlsLoopbackServer server(testCertificates().server, {TlsVersionReply});
    // The plain reply is an error, so the request can succeed only if the client opens a tunnel
    // with CONNECT instead of sending a plain proxied request.
    LoopbackProxy proxy("HTTP/1.1 502 Not Tunnelled\r\nContent-Length: 0\r\n\r\n");
    const ProxyEnvironment environment(proxy.url());
    const platform::HttpGetResult result = get(server.url(), TlsTarget);
    EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.body, "VER. 2.310");
    ASSERT_EQ(proxy.requests().size(), 1);
    // CONNECT names the server by address and port, and uses HTTP/1.1 even though the request sent
    // inside the tunnel is HTTP/1.0.
    EXPECT_TRUE(
        proxy.requests().first().startsWith("CONNECT 127.0.0.1:" + QByteArray::number(server.port()) + " HTTP/1.1\r\n"))
        << proxy.requests().first().toStdString();
    // The handshake reaches the server itself through the tunnel, so TLS runs end to end and the
    // proxy records only the CONNECT head.
    EXPECT_EQ(server.handshakes(), 1);
    EXPECT_TRUE(server.lastRequest().startsWith("GET " + TlsTarget + " HTTP/1.0\r\n"));
}

TEST_F(Https, TheTunnelOpensOnAnyFinalSuccessOfTheProxyWhateverItsHeadAnnounces)
{
    // An interim answer first, then a success with a length and chunks that
    // a tunnel's answer never has: the tunnel begins right after its head.
    const QByteArray answers[] = {
        "HTTP/1.1 200 Connection established\r\n\r\n",
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\nContent-Length: 12\r\nTransfer-Encoding: chunked\r\n\r\n",
    };
    for (const QByteArray &answer : answers) {
        SCOPED_TRACE(answer.toStdString());
        TlsLoopbackServer server(testCertificates().server, {TlsVersionReply});
        // The second argument replaces the proxy's default answer to a CONNECT.
        LoopbackProxy proxy("HTTP/1.1 502 Not Tunnelled\r\nContent-Length: 0\r\n\r\n", answer);
        QUrl proxyUrl = proxy.url();
        // User info on the proxy URL must appear as Basic credentials in a Proxy-Authorization
        // header of the CONNECT request, which is checked below.
        proxyUrl.setUserInfo(QStringLiteral("user:secret"));
        const ProxyEnvironment environment(proxyUrl);
        const platform::HttpGetResult result = get(server.url(), TlsTarget);
        EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
        EXPECT_EQ(result.body, "VER. 2.310");
        ASSERT_EQ(proxy.requests().size(), 1);
        const QByteArray authority = "127.0.0.1:" + QByteArray::number(server.port());
        const QByteArray request = proxy.requests().first();
        // The Host header of a CONNECT repeats its authority.
        EXPECT_TRUE(request.startsWith("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n"))
            << request.toStdString();
        EXPECT_TRUE(request.contains("\r\nProxy-Authorization: Basic dXNlcjpzZWNyZXQ=\r\n")) << request.toStdString();
    }
}

TEST_F(Https, AProxysAnswerThatOpensNoTunnelEndsTheRequest)
{
    // The proxy keeps the connection open after its answer, and the time
    // limit is far away: the answer alone ends the request. The server
    // behind the proxy is never reached.
    struct Case {
        const char *name;
        Mode mode;
        QByteArray answer;
        const char *error;
    };
    // A QByteArray built from one C string would stop at the NUL, so the NUL byte is appended on
    // its own between the two parts.
    const auto withNul = [](const char *before, const char *after) { return QByteArray(before) + '\0' + after; };
    // Each case pairs the proxy's answer with the exact error text expected; the two Reply cases
    // close the connection after answering, and the others keep it open.
    const Case cases[] = {
        {"authentication asked", Mode::ReplyHoldOpen,
         "HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n",
         "the proxy answered the tunnel request with status 407"},
        {"an upgrade, then a success", Mode::ReplyHoldOpen,
         "HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\n\r\nHTTP/1.1 200 Connection established\r\n\r\n",
         "the proxy answered the tunnel request with status 101"},
        {"NUL in the status line", Mode::ReplyHoldOpen, withNul("HTTP/1.1 200 OK", "\r\n\r\n"),
         "the proxy's reply head holds a NUL byte"},
        {"NUL in a header", Mode::ReplyHoldOpen, withNul("HTTP/1.1 200 OK\r\nVia: a", "b\r\n\r\n"),
         "the proxy's reply head holds a NUL byte"},
        {"no HTTP answer", Mode::ReplyHoldOpen, "SSH-2.0-OpenSSH\r\n\r\n", "the proxy's answer is no HTTP reply"},
        {"closed in the head", Mode::Reply, "HTTP/1.1 200 Connection",
         "the proxy closed the connection before the end of its reply head"},
        {"closed at once", Mode::Reply, "", "the proxy closed the connection without answering"},
    };
    platform::HttpGetOptions options;
    // Ten minutes is far beyond any case, so the request has to end on the proxy's answer and not
    // on the time limit.
    options.timeout = std::chrono::minutes(10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::RefusingPort server;
        QUrl url = server.url();
        // The https scheme makes the client ask the proxy for a tunnel with CONNECT instead of
        // sending a plain proxied request.
        url.setScheme(QStringLiteral("https"));
        LoopbackHttpServer proxy(c.mode, c.answer);
        const ProxyEnvironment environment(proxy.url());
        const platform::HttpGetResult result = get(url, TlsTarget, options);
        EXPECT_EQ(result.error.toStdString(), c.error);
        EXPECT_EQ(result.status, 0) << "the proxy's status is not the server's";
        // Only the start of the line is checked, because the proxy sees the CONNECT whatever it
        // answers.
        EXPECT_TRUE(proxy.lastRequest().startsWith("CONNECT 127.0.0.1:" + QByteArray::number(server.port())))
            << proxy.lastRequest().toStdString();
    }
}

TEST_F(Https, AProxyWhoseAnswerNeverEndsIsLeftAtTheHeadCap)
{
    // Header lines without end, or one header line without end: the client
    // holds no more of it than of any reply head, and leaves while the proxy
    // is still sending, long before the time limit.
    const std::tuple<const char *, QByteArray, QByteArray> floods[] = {
        {"header lines", "HTTP/1.1 200 OK\r\n",
         QByteArray("X-Flood: 0123456789abcdef0123456789abcdef\r\n").repeated(400)},
        {"one header line", "HTTP/1.1 200 OK\r\nX-Flood: ", QByteArray(16 * 1024, 'a')},
    };
    platform::HttpGetOptions options;
    options.timeout = std::chrono::minutes(10);
    // The filler never contains a blank line, so the head never ends; one line of the first filler
    // is 43 bytes, which makes 17200 bytes per filler, and the second filler is 16384 bytes of a
    // single header value.
    for (const auto &[name, lead, filler] : floods) {
        SCOPED_TRACE(name);
        const testsupport::RefusingPort server;
        QUrl url = server.url();
        url.setScheme(QStringLiteral("https"));
        LoopbackHttpServer proxy(Mode::Endless, lead, filler);
        const ProxyEnvironment environment(proxy.url());
        const platform::HttpGetResult result = get(url, TlsTarget, options);
        // The time limit is ten minutes away, so only the length of the head can end this request.
        EXPECT_EQ(result.error.toStdString(), "the proxy's reply head is longer than 65536 bytes");
        // The client must also drop its connection, seen by the proxy as one client gone, rather
        // than keep reading the flood.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return proxy.clientsGone() == 1; }));
    }
}

TEST_F(Https, AnIpv6ServerIsNamedInBracketsInTheTunnelRequest)
{
    // The proxy refuses the tunnel, so no connection to port 9 is ever attempted and only the text
    // of the CONNECT is under test.
    LoopbackHttpServer proxy(Mode::Reply, "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    const ProxyEnvironment environment(proxy.url());
    const platform::HttpGetResult result = get(QUrl(QStringLiteral("https://[::1]:9/")), TlsTarget);
    EXPECT_EQ(result.error.toStdString(), "the proxy answered the tunnel request with status 403");
    // The IPv6 literal keeps its brackets in both the request target and the Host header, so the
    // colon before the port cannot be mistaken for part of the address.
    EXPECT_TRUE(proxy.lastRequest().startsWith("CONNECT [::1]:9 HTTP/1.1\r\nHost: [::1]:9\r\n"))
        << proxy.lastRequest().toStdString();
}

} // namespace
