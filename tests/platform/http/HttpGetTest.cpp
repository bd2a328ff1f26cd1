/*
 * Drives platform::httpGet against loopback servers, each LoopbackHttpServer answering its
 * connections with scripted replies in a chosen Mode, and checks the result that the callback
 * receives. Most requests go through the fixture's get(), which asserts that the answer comes
 * later on the event loop and only once. Tests that destroy the context call httpGet directly with
 * a short-lived QObject instead. The cases cover the request the client sends, each way a reply
 * body can end or fail, redirects and their limits, the time, body and head caps, compressed
 * bodies, and what happens when the context goes away.
 */
#include "HttpGetFixture.h"
#include "Packing.h"
#include "support/LoopbackHttpServer.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace {

using testsupport::LoopbackHttpServer;
using Mode = LoopbackHttpServer::Mode;
using namespace std::chrono_literals;

// Shared request target; the request line must carry it to the server byte for byte.
const QByteArray VersionTarget = "/home/download/GetversionSW.asp?nomesw=PX42Lyxa";

using HttpGet = httptest::HttpGetFixture;

TEST_F(HttpGet, SendsTheRequestWithTheClientHeaders)
{
    // Mode::Reply sends the reply and then closes, so the body ends at the close.
    LoopbackHttpServer server(Mode::Reply, "HTTP/1.0 200 OK\r\n\r\nVER. 2.310");
    const platform::HttpGetResult result = get(server.url(), VersionTarget);

    const QByteArray request = server.lastRequest();
    // The request line uses HTTP/1.0 and carries the target exactly as given.
    EXPECT_TRUE(request.startsWith("GET /home/download/GetversionSW.asp?nomesw=PX42Lyxa HTTP/1.0\r\n"))
        << request.toStdString();
    // Host carries the port as well, taken from the server address.
    EXPECT_TRUE(request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n"));
    EXPECT_TRUE(request.contains("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
    EXPECT_TRUE(request.contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
    EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "VER. 2.310");
    // truncated stays false for a body well under the cap.
    EXPECT_FALSE(result.truncated);
}

TEST_F(HttpGet, PathOfTheServerAddressPrefixesTheTarget)
{
    LoopbackHttpServer server(Mode::Reply, "HTTP/1.0 200 OK\r\n\r\n");
    QUrl url = server.url();
    // The address path and the target join without a doubled slash, and the %20 escape is left
    // alone: /mirror/ plus /a?b=c%20d gives /mirror/a?b=c%20d.
    url.setPath("/mirror/");
    get(url, "/a?b=c%20d");
    EXPECT_TRUE(server.lastRequest().startsWith("GET /mirror/a?b=c%20d HTTP/1.0\r\n"))
        << server.lastRequest().toStdString();
}

// One scripted exchange: the server mode, the replies it gives (the redirect case lists one per
// hop), whether the request should succeed, and the body expected when it does.
struct ReplyCase {
    const char *name;
    Mode mode;
    QList<QByteArray> replies;
    bool succeeded;
    QByteArray body;
};

TEST_F(HttpGet, ReadsEachKindOfReply)
{
    // Cases to note: chunked coding wins over a Content-Length given with it, so the held-open
    // reply still ends after "ok". A 100 reply before the real one is skipped, while a 101 upgrade
    // fails. A length that is negative or too large for 64 bits fails. Two gzip members in a row
    // are both unpacked. A body ended by a reset counts only when its announced length was already
    // met.
    const ReplyCase cases[] = {
        {"body ended by close",
         Mode::Reply,
         {"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nVER. 2.310\r\n"},
         true,
         "VER. 2.310\r\n"},
        {"length given, connection kept open",
         Mode::ReplyHoldOpen,
         {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nSet-Cookie: a=b\r\n\r\nVER. 0.000"},
         true,
         "VER. 0.000"},
        {"empty body", Mode::ReplyHoldOpen, {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, true, ""},
        {"chunked coding",
         Mode::Reply,
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nVER.\r\n6\r\n 2.310\r\n0\r\n\r\n"},
         true,
         "VER. 2.310"},
        {"redirect followed",
         Mode::Reply,
         {"HTTP/1.0 302 Found\r\nLocation: /moved?nomesw=PX42Lyxa\r\n\r\n", "HTTP/1.0 200 OK\r\n\r\nVER. 1.000"},
         true,
         "VER. 1.000"},
        {"error status", Mode::Reply, {"HTTP/1.0 404 Not Found\r\n\r\nVER. 9.999"}, false, ""},
        {"no status line", Mode::Reply, {"VER. 2.310\r\n\r\n"}, false, ""},
        {"closed before the head ends", Mode::Reply, {"HTTP/1.0 200 OK\r\n"}, false, ""},
        {"shorter than announced", Mode::Reply, {"HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nVER."}, false, ""},
        {"nothing at all", Mode::Reply, {""}, false, ""},
        {"chunked and a length",
         Mode::ReplyHoldOpen,
         {"HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n"},
         true,
         "ok"},
        {"interim reply first",
         Mode::Reply,
         {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
         true,
         "ok"},
        {"redirect without a Location", Mode::Reply, {"HTTP/1.1 302 Found\r\n\r\n"}, false, ""},
        {"negative length", Mode::Reply, {"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nVER. 9.999"}, false, ""},
        {"length of 20 digits",
         Mode::Reply,
         {"HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551626\r\n\r\nVER. 9.999"},
         false,
         ""},
        {"gzip",
         Mode::ReplyHoldOpen,
         {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: "
          + QByteArray::number(httptest::packed("VER. 2.310", httptest::Packing::Gzip).size()) + "\r\n\r\n"
          + httptest::packed("VER. 2.310", httptest::Packing::Gzip)},
         true,
         "VER. 2.310"},
        {"deflate",
         Mode::Reply,
         {"HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\n\r\n"
          + httptest::packed("VER. 2.310", httptest::Packing::Zlib)},
         true,
         "VER. 2.310"},
        {"gzip of two members",
         Mode::Reply,
         {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + httptest::packed("VER. ", httptest::Packing::Gzip)
          + httptest::packed("9.999", httptest::Packing::Gzip)},
         true,
         "VER. 9.999"},
        {"upgrade, then a reply",
         Mode::Reply,
         {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\nConnection: Upgrade\r\n\r\n"
          "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
         false,
         ""},
        {"NUL in the status line",
         Mode::Reply,
         {QByteArray("HTTP/1.0 200 OK") + '\0' + "\r\n\r\nVER. 9.999"},
         false,
         ""},
        {"NUL in a header",
         Mode::Reply,
         {QByteArray("HTTP/1.0 200 OK\r\nX-A: a") + '\0' + "\r\n\r\nVER. 9.999"},
         false,
         ""},
        {"body ended by a reset", Mode::ReplyReset, {"HTTP/1.0 200 OK\r\n\r\nVER. 9.999"}, false, ""},
        {"length given, then a reset",
         Mode::ReplyReset,
         {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER. 2.310"},
         true,
         "VER. 2.310"},
        {"gzip cut short",
         Mode::Reply,
         {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n"
          + httptest::packed("VER. 2.310", httptest::Packing::Gzip).chopped(4)},
         false,
         ""},
    };
    // A fresh server per case, so requests and counts from one case never reach the next.
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server(c.mode, c.replies);
        const platform::HttpGetResult result = get(server.url(), "/");
        // A failed request never carries the body the server sent, not even the one after a 404.
        EXPECT_EQ(result.succeeded(), c.succeeded) << result.error.toStdString();
        if (c.succeeded) {
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.body, c.body);
        } else {
            EXPECT_FALSE(result.error.isEmpty());
            EXPECT_TRUE(result.body.isEmpty());
        }
    }
}

TEST_F(HttpGet, ARedirectThatNeverEndsFails)
{
    // The same 302 to /again answers every connection, so only the redirect limit can end this.
    LoopbackHttpServer server(Mode::Reply, "HTTP/1.0 302 Found\r\nLocation: /again\r\n\r\n");
    EXPECT_FALSE(get(server.url(), "/").succeeded());
}

TEST_F(HttpGet, ServersThatStallEndAtTheTimeLimit)
{
    platform::HttpGetOptions options;
    // A one-second limit keeps the test short; the second case stalls after 6 of the 100 announced
    // body bytes.
    options.timeout = 1000ms;
    // Nothing at all, or the head and part of the announced body, then nothing more.
    for (auto [mode, reply] : {std::pair{Mode::Silent, QByteArray()},
                               {Mode::ReplyHoldOpen, "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nVER. 2"}}) {
        LoopbackHttpServer server(mode, reply);
        const platform::HttpGetResult result = get(server.url(), VersionTarget, options);
        EXPECT_FALSE(result.succeeded());
        EXPECT_TRUE(result.body.isEmpty());
        // Never a second try; on a loaded machine the limit may even pass
        // before the first connection is made.
        EXPECT_LE(server.connectionCount(), 1);
    }
}

TEST_F(HttpGet, RefusedConnectionFails)
{
    // A port on which nothing accepts; status 0 shows that no status line was ever read.
    const testsupport::RefusingPort refused;
    const platform::HttpGetResult result = get(refused.url(), VersionTarget);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.status, 0);
}

TEST_F(HttpGet, HugeReplyIsCutOffAtTheCap)
{
    // Endless mode sends the reply and then keeps sending filler, here x characters, as the body
    // check below shows.
    LoopbackHttpServer server(Mode::Endless, "HTTP/1.0 200 OK\r\n\r\nVER. 2.310 ");
    platform::HttpGetOptions options;
    // 100 KiB is 102400 bytes. Reaching the cap counts as success with truncated set, and the body
    // is exactly the cap long.
    options.maxBodyBytes = 100 * 1024;
    const platform::HttpGetResult result = get(server.url(), VersionTarget, options);
    EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.body.size(), options.maxBodyBytes);
    EXPECT_TRUE(result.body.startsWith("VER. 2.310 xxx"));
}

TEST_F(HttpGet, RejectsAddressesItCannotServe)
{
    LoopbackHttpServer server(Mode::Reply, "HTTP/1.0 200 OK\r\n\r\nx");
    QUrl ftp = server.url();
    ftp.setScheme("ftp");
    // An ftp scheme and an address with no host are both refused before anything is sent.
    EXPECT_TRUE(get(ftp, "/").error.startsWith("unsupported server address"));
    EXPECT_TRUE(get(QUrl("http://"), "/").error.startsWith("unsupported server address"));
    // A target that would break the request line is never sent.
    EXPECT_EQ(get(server.url(), "/a b").error, "invalid request target");
    EXPECT_EQ(get(server.url(), "/a\r\nX-Injected: 1").error, "invalid request target");
    // Zero connections: all four refusals happen before the client reaches the server.
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(HttpGet, AnAnswerDueToAContextThatWentIsDropped)
{
    LoopbackHttpServer server(Mode::Reply, "HTTP/1.0 200 OK\r\n\r\nVER. 2.310");
    bool answered = false;
    auto shortLived = std::make_unique<QObject>();
    platform::httpGet(server.url(), VersionTarget, {}, shortLived.get(),
                      [&](const platform::HttpGetResult &) { answered = true; });
    // The context dies before the event loop has run even once, so the request is still in flight.
    shortLived.reset();
    // The exchange the server sees still ends; nobody hears of it.
    bool later = false;
    // A fixed 200 ms wait gives the exchange time to finish; the answer must not arrive at any
    // point in it.
    QTimer::singleShot(200ms, [&] { later = true; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return later; }));
    EXPECT_FALSE(answered);
}

TEST_F(HttpGet, FollowsARedirectChainAcrossServers)
{
    // 301 on the first server to an absolute address on the second, whose
    // 307 and 308 lead on by a relative path and a path beside the current one.
    LoopbackHttpServer last(
        Mode::Reply, QList<QByteArray>{"HTTP/1.1 307 Temporary\r\nLocation: /dir/page?x=1\r\nContent-Length: 0\r\n\r\n",
                                       "HTTP/1.1 308 Permanent\r\nLocation: other?y=2\r\nContent-Length: 0\r\n\r\n",
                                       "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nVER. 3.000"});
    LoopbackHttpServer first(Mode::Reply,
                             "HTTP/1.1 301 Moved\r\nLocation: http://127.0.0.1:" + QByteArray::number(last.port())
                                 + "/start\r\nContent-Length: 0\r\n\r\n");
    const platform::HttpGetResult result = get(first.url(), VersionTarget);
    EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.body, "VER. 3.000");
    // One connection on the first server and three on the second: /start, /dir/page?x=1 and
    // /dir/other?y=2.
    EXPECT_EQ(first.connectionCount(), 1);
    EXPECT_EQ(last.connectionCount(), 3);
    const QByteArray request = last.lastRequest();
    // The 308's relative other?y=2 resolves against /dir/page?x=1 by replacing the last path
    // segment, giving /dir/other?y=2, and Host switches to the second server's port.
    EXPECT_TRUE(request.startsWith("GET /dir/other?y=2 HTTP/1.0\r\n")) << request.toStdString();
    EXPECT_TRUE(request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(last.port()) + "\r\n"));
}

TEST_F(HttpGet, ARedirectAwayFromHttpFailsSayingSo)
{
    // Both a non-http network scheme and a local file address are refused.
    for (const QByteArray &location : {QByteArray("ftp://127.0.0.1/file"), QByteArray("file:///etc/passwd")}) {
        SCOPED_TRACE(location.toStdString());
        LoopbackHttpServer server(Mode::Reply,
                                  "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n");
        const platform::HttpGetResult result = get(server.url(), "/");
        EXPECT_FALSE(result.succeeded());
        EXPECT_TRUE(result.error.startsWith("the server redirected to an address other than http"))
            << result.error.toStdString();
        // Only the redirecting server is contacted; the new address is never tried.
        EXPECT_EQ(server.connectionCount(), 1);
    }
}

TEST_F(HttpGet, ARedirectToHttpsIsFollowed)
{
    // The second server speaks plain http, so the TLS handshake it receives
    // fails; that it was reached shows the redirect was taken.
    LoopbackHttpServer plain(Mode::Reply, "HTTP/1.0 200 OK\r\n\r\nVER. 2.310");
    LoopbackHttpServer first(Mode::Reply, "HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1:"
                                              + QByteArray::number(plain.port()) + "/secure\r\n\r\n");
    const platform::HttpGetResult result = get(first.url(), "/");
    EXPECT_FALSE(result.succeeded());
    // The failure comes from the handshake, not from a refused redirect, and the plain server's
    // connection count shows the hop was taken.
    EXPECT_FALSE(result.error.startsWith("the server redirected")) << result.error.toStdString();
    EXPECT_EQ(plain.connectionCount(), 1);
}

TEST_F(HttpGet, ARedirectLoopEndsAfterABoundedNumberOfHops)
{
    // The hop is taken on the head: neither a body that never ends nor a
    // connection held open waits for the time limit.
    platform::HttpGetOptions options;
    // A ten-minute limit, so a pass means the hop limit ended each case, not the timer.
    options.timeout = std::chrono::minutes(10);
    for (auto [mode, reply] :
         {std::pair{Mode::Reply, QByteArray("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n")},
          {Mode::ReplyHoldOpen, "HTTP/1.1 302 Found\r\nLocation: /again\r\n\r\n"},
          {Mode::Endless, "HTTP/1.1 302 Found\r\nLocation: /again\r\n\r\n"}}) {
        SCOPED_TRACE(int(mode));
        LoopbackHttpServer server(mode, reply);
        const platform::HttpGetResult result = get(server.url(), "/", options);
        EXPECT_EQ(result.error, "the server redirected more than 10 times");
        // 11 connections: the first request plus ten redirects, after which the next 302 goes over
        // the limit.
        EXPECT_EQ(server.connectionCount(), 11);
    }
}

TEST_F(HttpGet, AnErrorStatusIsReportedWithoutWaitingForItsBody)
{
    // The head says enough: the request ends though the body never comes.
    LoopbackHttpServer server(Mode::ReplyHoldOpen, "HTTP/1.1 503 Busy\r\nContent-Length: 1000\r\n\r\n");
    platform::HttpGetOptions options;
    // Ten minutes again: the result must come from the head alone, because the 1000 announced
    // bytes never arrive.
    options.timeout = std::chrono::minutes(10);
    const platform::HttpGetResult result = get(server.url(), "/", options);
    EXPECT_EQ(result.status, 503);
    EXPECT_EQ(result.error, "the server answered with status 503");
}

// The floods a hostile server may send: header lines without end, or one
// header line without end.
struct Flood {
    const char *name;
    QByteArray reply;
    QByteArray filler;
};

// The first filler is a run of complete 43-byte header lines and the second one unbroken 16 KiB
// line. Endless mode repeats the filler after the start, so both go past the 65536-byte head cap.
const Flood HeadFloods[] = {
    {"header lines", "HTTP/1.1 200 OK\r\n", QByteArray("X-Flood: 0123456789abcdef0123456789abcdef\r\n").repeated(400)},
    {"one header line", "HTTP/1.1 200 OK\r\nX-Flood: ", QByteArray(16 * 1024, 'a')},
};

TEST_F(HttpGet, AFloodOfHeadersEndsAtTheHeadCap)
{
    platform::HttpGetOptions options;
    options.timeout = std::chrono::minutes(10);
    for (const Flood &flood : HeadFloods) {
        SCOPED_TRACE(flood.name);
        LoopbackHttpServer server(Mode::Endless, flood.reply, flood.filler);
        const platform::HttpGetResult result = get(server.url(), VersionTarget, options);
        EXPECT_EQ(result.error, "the server's reply head is longer than 65536 bytes");
        // The client leaves while the server is still sending.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return server.clientsGone() == 1; }));
    }
}

TEST_F(HttpGet, AContextDestroyedDuringAFloodClosesTheConnection)
{
    // A body without end under a cap it never reaches, and a head that goes
    // on without end, held open: the connection closes with the context,
    // so that the server sees the client leave while it sends or waits.
    platform::HttpGetOptions options;
    options.timeout = std::chrono::minutes(10);
    // A 1 GiB body cap, far beyond what the test lets the server send, so only the context can end
    // the body case.
    options.maxBodyBytes = qsizetype(1) << 30;
    // The 60000-byte head stays under the 65536-byte head cap, so that case waits rather than
    // failing on its own.
    const std::tuple<const char *, Mode, QByteArray, QByteArray> servers[] = {
        {"body", Mode::Endless, "HTTP/1.1 200 OK\r\n\r\n", QByteArray(16 * 1024, 'b')},
        {"head", Mode::ReplyHoldOpen, "HTTP/1.1 200 OK\r\nX-Flood: " + QByteArray(60000, 'a'), {}},
    };
    for (const auto &[name, mode, reply, filler] : servers) {
        SCOPED_TRACE(name);
        LoopbackHttpServer server(mode, reply, filler);
        bool answered = false;
        auto shortLived = std::make_unique<QObject>();
        platform::httpGet(server.url(), VersionTarget, options, shortLived.get(),
                          [&](const platform::HttpGetResult &) { answered = true; });
        // Waits until the whole reply is out, so the client is known to be reading. The size is
        // copied into an init-capture because a structured binding cannot be captured by name
        // before C++20.
        ASSERT_TRUE(testsupport::processEventsUntil([&, size = reply.size()] { return server.bytesSent() >= size; }));
        shortLived.reset();
        // The server must see the client leave, which shows that the connection closed with the
        // context.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return server.clientsGone() == 1; }));
        // One more pass of the event loop lets a late answer run before the check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(answered);
    }
}

TEST_F(HttpGet, ACompressedBombEndsAtTheBodyCapNotAtTheTimeLimit)
{
    platform::HttpGetOptions options;
    options.timeout = std::chrono::minutes(10);
    // Gzip, zlib and raw deflate streams of zeros that never end. The last two are both labelled
    // deflate, so the client must accept either form under that name.
    for (const httptest::Packing packing : {httptest::Packing::Gzip, httptest::Packing::Zlib, httptest::Packing::Raw}) {
        SCOPED_TRACE(int(packing));
        const httptest::EndlessZeros bomb = httptest::endlessZeros(packing);
        const QByteArray coding = packing == httptest::Packing::Gzip ? "gzip" : "deflate";
        LoopbackHttpServer server(
            Mode::Endless, "HTTP/1.1 200 OK\r\nContent-Encoding: " + coding + "\r\n\r\n" + bomb.lead, bomb.filler);
        const platform::HttpGetResult result = get(server.url(), VersionTarget, options);
        EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
        EXPECT_TRUE(result.truncated);
        // The default maxBodyBytes bounds the decoded size, not the compressed bytes read, so the
        // body is that many zeros.
        EXPECT_EQ(result.body, QByteArray(options.maxBodyBytes, '\0'));
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return server.clientsGone() == 1; }));
    }
}

// Qt's messages while it is installed.
class QtMessages {
public:
    // Installs record as Qt's message handler and keeps the handler it replaced, which the
    // destructor puts back.
    QtMessages() { m_previous = qInstallMessageHandler(&QtMessages::record); }
    ~QtMessages() { qInstallMessageHandler(m_previous); }
    // Not copyable: a copy's destructor would restore the handler a second time.
    QtMessages(const QtMessages &) = delete;
    QtMessages &operator=(const QtMessages &) = delete;

    // Returns the messages so far and empties the list, so each call sees only what came after the
    // previous one.
    static QStringList taken()
    {
        std::lock_guard lock(mutex());
        return std::exchange(list(), {});
    }

private:
    // Qt's handler is a plain function with no user data, so messages go to static storage. The
    // mutex guards that storage because Qt calls the handler on whichever thread logs.
    static void record(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        std::lock_guard lock(mutex());
        list().append(message);
    }
    // Function-local statics are built on first use, so they exist before the first message
    // arrives.
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList &list()
    {
        static QStringList messages;
        return messages;
    }

    QtMessageHandler m_previous = nullptr;
};

TEST_F(HttpGet, AnErrorStatusEndsWithoutAWord)
{
    const std::pair<Mode, QByteArray> servers[] = {
        {Mode::Reply, "HTTP/1.0 500 Internal Server Error\r\n\r\nVER. 9.999"},
        {Mode::ReplyHoldOpen, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 100\r\n\r\nVER. 9.999"},
        {Mode::Endless, "HTTP/1.1 500 Internal Server Error\r\n\r\n"},
    };
    // Catches anything Qt logs while the error replies are handled; the check wants nothing
    // logged.
    const QtMessages messages;
    for (const auto &[mode, reply] : servers) {
        SCOPED_TRACE(reply.toStdString());
        LoopbackHttpServer server(mode, reply);
        const platform::HttpGetResult result = get(server.url(), VersionTarget);
        EXPECT_EQ(result.status, 500);
        EXPECT_EQ(result.error, "the server answered with status 500");
        // In Reply mode the server closes by itself, so there is no need to wait for the client;
        // mode is copied into the capture for the same structured-binding reason as above.
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&, mode = mode] { return server.clientsGone() == 1 || mode == Mode::Reply; }));
        // taken() also clears the list, so each case checks only its own messages.
        EXPECT_EQ(QtMessages::taken(), QStringList());
    }
}

TEST_F(HttpGet, AServerNamedByItsNameIsLookedUp)
{
    LoopbackHttpServer server(Mode::Reply, "HTTP/1.0 200 OK\r\n\r\nVER. 2.310");
    QUrl url = server.url();
    // localhost needs a name lookup; the Host header keeps the name, not the address it resolved
    // to.
    url.setHost(QStringLiteral("localhost"));
    const platform::HttpGetResult result = get(url, VersionTarget);
    EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.body, "VER. 2.310");
    EXPECT_TRUE(server.lastRequest().contains("\r\nHost: localhost:" + QByteArray::number(server.port()) + "\r\n"));
}

TEST_F(HttpGet, AContextDestroyedMidRequestStopsTheExchangeAtOnce)
{
    // The servers never finish (waited for in the head, in the body), and the
    // time limit is far beyond the test's own: only the context's
    // destruction can end the exchange. The answer never comes.
    platform::HttpGetOptions options;
    options.timeout = std::chrono::minutes(10);
    for (auto [mode, reply] : {std::pair{Mode::Silent, QByteArray()},
                               {Mode::ReplyHoldOpen, "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nVER. 2"}}) {
        LoopbackHttpServer server(mode, reply);
        bool answered = false;
        auto shortLived = std::make_unique<QObject>();
        platform::httpGet(server.url(), VersionTarget, options, shortLived.get(),
                          [&](const platform::HttpGetResult &) { answered = true; });
        // Waits for the connection, so the context dies in the middle of the exchange, not before
        // it starts.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return server.connectionCount() == 1; }));
        shortLived.reset();
        QCoreApplication::processEvents();
        EXPECT_FALSE(answered);
    }
}

TEST_F(HttpGet, TheAnswerMayDestroyItsOwnContext)
{
    LoopbackHttpServer server(Mode::Reply, "HTTP/1.0 200 OK\r\n\r\nVER. 2.310");
    auto owner = std::make_unique<QObject>();
    int answers = 0;
    platform::httpGet(server.url(), VersionTarget, {}, owner.get(), [&](const platform::HttpGetResult &result) {
        ++answers;
        EXPECT_EQ(result.body, "VER. 2.310");
        // Destroying the context from inside its own answer must not bring a second answer.
        owner.reset();
    });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return answers > 0; }));
    // An extra pass of the event loop gives a second answer the chance to appear.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 1);
}

TEST_F(HttpGet, ManyRequestsAtOnceEachGetTheirOwnAnswer)
{
    LoopbackHttpServer server(Mode::Reply, "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nVER. 2.310");
    constexpr int Requests = 8;
    int answers = 0;
    // Eight requests start before the loop runs, each target told apart by its query, from n?0 to
    // n?7.
    for (int i = 0; i < Requests; ++i)
        platform::httpGet(server.url(), "/n?" + QByteArray::number(i), {}, &context,
                          [&](const platform::HttpGetResult &result) {
                              EXPECT_EQ(result.body, "VER. 2.310");
                              ++answers;
                          });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return answers == Requests; }));
    // Eight connections: no request shares or reuses another request's connection.
    EXPECT_EQ(server.connectionCount(), Requests);
}

} // namespace
