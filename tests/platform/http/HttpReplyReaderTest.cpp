/*
 * Tests HttpReplyReader by feeding it raw reply bytes and checking its state, status, body,
 * truncation flag and error text. feed() returns how many bytes it took, and finish() reports a
 * closed connection. readInPieces cuts the bytes into pieces of 1, 7 or 1 MiB, so each table case
 * must read the same however the bytes arrive. The cases cover framing by length, by chunks and by
 * the close, gzip and deflate, and the caps on head and body. Further tests check where feed
 * stops, that a 101 ends the exchange, how a TunnelAnswer reader works, and how inflated data is
 * capped.
 */
#include "platform/network/reply/HttpReplyReader.h"
#include "Packing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::HttpReplyReader;
using State = HttpReplyReader::State;
using httptest::Packing;

// A snapshot of everything the reader exposes once feeding stops, so each case can compare all
// results at once.
struct ReaderOutcome {
    State state;
    int status;
    QByteArray body;
    bool truncated;
    QString error;
};

// Feeds the bytes in pieces of the given size, as the socket hands them
// over, going on after the head as the client does; then the close, when
// the connection closes.
ReaderOutcome readInPieces(const QByteArray &bytes, qsizetype piece, bool closed, HttpReplyReader::Limits limits = {})
{
    // Limits defaults to {}, which the tests expect to cap the head and the body at 65536 bytes
    // each.
    HttpReplyReader reader(limits);
    // Pieces are cut from the front, and the last one may be shorter: 10 bytes in pieces of 7 give
    // 7 and then 3.
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        QByteArrayView rest = QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at));
        // A single feed may take only part of a piece, for example the head without the body. So
        // the rest is fed again until it is empty or the reader leaves Head and Body. Once it is
        // Done or Failed, the leftover bytes and every later piece are ignored, as the "bytes
        // after the length are left" case needs.
        while (!rest.isEmpty() && (reader.state() == State::Head || reader.state() == State::Body))
            rest = rest.sliced(reader.feed(rest));
    }
    // finish() is called even after Done; the cap test relies on it leaving a finished reply Done.
    if (closed)
        reader.finish();
    return {reader.state(), reader.status(), reader.body(), reader.truncated(), reader.error()};
}

// One row of the table: the bytes sent, whether the connection then closes, and the expected
// state, body and error.
struct ReaderCase {
    const char *name;
    QByteArray bytes;
    bool closed; // the server closes the connection after the bytes
    State state;
    QByteArray body = {};
    // Compared with startsWith, so a message such as "cannot be read: -5" may be given by its
    // start alone.
    const char *error = ""; // the start of the message
};

// Each field passed in must end with its own CR LF; the extra CR LF added here ends the head.
QByteArray head(const QByteArray &fields) { return "HTTP/1.1 200 OK\r\n" + fields + "\r\n"; }

// A NUL byte between the two texts.
QByteArray withNul(const char *before, const char *after) { return QByteArray(before) + '\0' + after; }

// The length always matches the body, so withLength("", version) announces "Content-Length: 10".
QByteArray withLength(const QByteArray &fields, const QByteArray &body)
{
    return head(fields + "Content-Length: " + QByteArray::number(body.size()) + "\r\n") + body;
}

// The 20-digit length is 2^64 + 10. A 64-bit count that wrapped would turn it into 10, exactly the
// body's size, so that case tells a reader that rejects the number apart from one that wraps.
TEST(HttpReplyReader, ReadsEachFramingAndCodingTheSameInAnyPieces)
{
    // Ten bytes long, which gives the "after 10 of the 15 bytes" message when 15 are announced.
    const QByteArray version = "VER. 2.310";
    // Besides the single member, the gzip cases join two members ("VER. " and "2.310"), which must
    // inflate to one body. Trailing bytes that start no member are dropped, while a second member
    // that is cut short or is not gzip fails the reply.
    const QByteArray gzip = httptest::packed(version, Packing::Gzip);
    // Case arithmetic: "A" in hex is 10 digits. A 204 takes no body despite its length of 5. Chunk
    // sizes may carry ";name=v" extensions or trailing blanks. The head caps are passed only by
    // totals: 70000 bytes in one field, 5000 × 16-byte fields = 80000, 3000 × 25-byte interim
    // heads = 75000, so interim heads count too. Trailers add up to 7000 × 10 = 70000. The
    // 16-digit chunk size and a size line of over 2000 bytes are rejected.
    const ReaderCase cases[] = {
        {"length, connection kept", withLength("", version), false, State::Done, version},
        {"bytes after the length are left", head("Content-Length: 3\r\n") + "abcdef", false, State::Done, "abc"},
        {"until the close", "HTTP/1.0 200 OK\r\n\r\nabc", true, State::Done, "abc"},
        {"until the close, not closed yet", "HTTP/1.0 200 OK\r\n\r\nabc", false, State::Body, "abc"},
        {"blank line before the status", "\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, State::Done,
         "ok"},
        {"status line without a reason", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", false, State::Done, "ok"},
        {"interim heads",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early\r\nLink: </a>\r\n\r\n" + withLength("", "ok"), false,
         State::Done, "ok"},
        {"chunks with extensions and trailers",
         head("Transfer-Encoding: chunked\r\n") + "4;name=v\r\nVER.\r\n6 \r\n 2.310\r\n0\r\nX-Sum: 1\r\n\r\n", false,
         State::Done, version},
        {"chunk size in hex", head("Transfer-Encoding: Chunked\r\n") + "A\r\n0123456789\r\n0\r\n\r\n", false,
         State::Done, "0123456789"},
        {"chunks rule over a length",
         head("Content-Length: 99\r\nTransfer-Encoding: chunked\r\n") + "2\r\nok\r\n0\r\n\r\n", false, State::Done,
         "ok"},
        {"no body for 204", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\nabcde", false, State::Done, ""},
        {"length of zero", head("Content-Length: 0\r\n"), false, State::Done, ""},
        {"the same length twice", head("Content-Length: 2, 2\r\nContent-Length: 2\r\n") + "ok", false, State::Done,
         "ok"},
        {"gzip", withLength("Content-Encoding: gzip\r\n", gzip), false, State::Done, version},
        {"x-gzip until the close", "HTTP/1.0 200 OK\r\nContent-Encoding: x-gzip\r\n\r\n" + gzip, true, State::Done,
         version},
        {"deflate with its wrapper",
         withLength("Content-Encoding: deflate\r\n", httptest::packed(version, Packing::Zlib)), false, State::Done,
         version},
        {"deflate without its wrapper",
         withLength("Content-Encoding: deflate\r\n", httptest::packed(version, Packing::Raw)), false, State::Done,
         version},
        {"gzip in chunks",
         head("Transfer-Encoding: chunked\r\nContent-Encoding: GZIP\r\n") + QByteArray::number(gzip.size(), 16) + "\r\n"
             + gzip + "\r\n0\r\n\r\n",
         false, State::Done, version},
        {"identity", withLength("Content-Encoding: identity\r\n", version), false, State::Done, version},
        {"gzip of two members",
         withLength("Content-Encoding: gzip\r\n",
                    httptest::packed("VER. ", Packing::Gzip) + httptest::packed("2.310", Packing::Gzip)),
         false, State::Done, version},
        {"gzip and bytes of no member after it",
         withLength("Content-Encoding: gzip\r\n", gzip + QByteArray("\0\0\0junk", 7)), false, State::Done, version},

        {"nothing at all", "", true, State::Failed, {}, "the server closed the connection without answering"},
        {"closed in the head",
         "HTTP/1.1 200 OK\r\nContent-",
         true,
         State::Failed,
         {},
         "the server closed the connection before the end of its reply head"},
        {"no status line", "VER. 2.310\r\n\r\n", false, State::Failed, {}, "the server's answer is no HTTP reply"},
        {"two-digit status",
         "HTTP/1.1 20 OK\r\n\r\n",
         false,
         State::Failed,
         {},
         "the server's answer is no HTTP reply"},
        {"status run into its reason",
         "HTTP/1.1 200OK\r\n\r\n",
         false,
         State::Failed,
         {},
         "the server's answer is no HTTP reply"},
        {"shorter than announced",
         head("Content-Length: 15\r\n") + version,
         true,
         State::Failed,
         {},
         "the server closed the connection after 10 of the 15 bytes it announced"},
        {"negative length",
         head("Content-Length: -5\r\n") + version,
         true,
         State::Failed,
         {},
         "the server announced a length that cannot be read: -5"},
        {"length of 20 digits",
         head("Content-Length: 18446744073709551626\r\n") + version,
         true,
         State::Failed,
         {},
         "the server announced a length that cannot be read"},
        {"two lengths",
         head("Content-Length: 10\r\nContent-Length: 11\r\n") + version,
         true,
         State::Failed,
         {},
         "the server announced a length that cannot be read"},
        {"empty length",
         head("Content-Length:\r\n") + version,
         true,
         State::Failed,
         {},
         "the server announced a length that cannot be read"},
        {"length with a sign",
         head("Content-Length: +10\r\n") + version,
         true,
         State::Failed,
         {},
         "the server announced a length that cannot be read"},
        {"chunks cut short",
         head("Transfer-Encoding: chunked\r\n") + "5\r\nab",
         true,
         State::Failed,
         {},
         "the server closed the connection before the end of its reply"},
        {"last chunk without the blank line",
         head("Transfer-Encoding: chunked\r\n") + "2\r\nok\r\n0\r\n",
         true,
         State::Failed,
         {},
         "the server closed the connection before the end of its reply"},
        {"chunk longer than its size",
         head("Transfer-Encoding: chunked\r\n") + "2\r\nokX\r\n0\r\n\r\n",
         false,
         State::Failed,
         {},
         "the server's chunked reply cannot be read"},
        {"chunk size no number",
         head("Transfer-Encoding: chunked\r\n") + "zz\r\n",
         false,
         State::Failed,
         {},
         "the server's chunked reply cannot be read"},
        {"chunk size of 16 digits",
         head("Transfer-Encoding: chunked\r\n") + "1000000000000000\r\n",
         false,
         State::Failed,
         {},
         "the server's chunked reply cannot be read"},
        {"chunk size line without end",
         head("Transfer-Encoding: chunked\r\n") + "2;" + QByteArray(2000, 'e'),
         false,
         State::Failed,
         {},
         "the server's chunked reply cannot be read"},
        {"other transfer coding",
         head("Transfer-Encoding: gzip, chunked\r\n") + "0\r\n\r\n",
         false,
         State::Failed,
         {},
         "the server framed its reply in a way this client does not read: gzip, chunked"},
        {"other content coding",
         withLength("Content-Encoding: br\r\n", version),
         false,
         State::Failed,
         {},
         "the server coded its reply in a way this client does not read: br"},
        {"gzip that is none",
         withLength("Content-Encoding: gzip\r\n", version),
         false,
         State::Failed,
         {},
         "the server's compressed reply cannot be read"},
        {"gzip cut short",
         withLength("Content-Encoding: gzip\r\n", gzip.first(gzip.size() - 6)),
         false,
         State::Failed,
         {},
         "the server's compressed reply ends early"},
        {"second gzip member cut short",
         withLength("Content-Encoding: gzip\r\n", gzip + gzip.first(12)),
         false,
         State::Failed,
         {},
         "the server's compressed reply ends early"},
        {"second gzip member that is none",
         withLength("Content-Encoding: gzip\r\n", gzip + "\x1f\x8bnone"),
         false,
         State::Failed,
         {},
         "the server's compressed reply cannot be read"},
        {"head beyond the cap",
         head("X-Big: " + QByteArray(70000, 'a') + "\r\n"),
         false,
         State::Failed,
         {},
         "the server's reply head is longer than 65536 bytes"},
        {"many fields beyond the cap",
         head(QByteArray("X-Field: value\r\n").repeated(5000)),
         false,
         State::Failed,
         {},
         "the server's reply head is longer than 65536 bytes"},
        {"interim heads beyond the cap",
         QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(3000),
         false,
         State::Failed,
         {},
         "the server's reply head is longer than 65536 bytes"},
        {"NUL in the status line",
         withNul("HTTP/1.1 200 OK", "\r\nContent-Length: 2\r\n\r\nok"),
         false,
         State::Failed,
         {},
         "the server's reply head holds a NUL byte"},
        {"NUL in a header",
         withNul("HTTP/1.1 200 OK\r\nX-A: a", "b\r\nContent-Length: 2\r\n\r\nok"),
         false,
         State::Failed,
         {},
         "the server's reply head holds a NUL byte"},
        {"NUL in a trailer",
         head("Transfer-Encoding: chunked\r\n") + withNul("2\r\nok\r\n0\r\nX-Sum: ", "\r\n\r\n"),
         false,
         State::Failed,
         {},
         "the server's chunked reply cannot be read"},
        {"lines ended by LF alone",
         "HTTP/1.0 200 OK\nContent-Length: 2\n\nok",
         false,
         State::Failed,
         {},
         "the server's reply head has a line that does not end in CR LF"},
        {"the blank line ended by LF alone",
         "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\nok",
         false,
         State::Failed,
         {},
         "the server's reply head has a line that does not end in CR LF"},
        {"a CR alone in a field",
         "HTTP/1.0 200 OK\r\nX-A: a\rContent-Length: 2\r\n\r\nok",
         false,
         State::Failed,
         {},
         "the server's reply head has a line that does not end in CR LF"},
        {"a folded field",
         "HTTP/1.1 200 OK\r\nX-A: one\r\n two\r\nContent-Length: 2\r\n\r\nok",
         false,
         State::Failed,
         {},
         "the server's reply head folds a field over two lines"},
        {"a line that is no field",
         head("no field\r\nContent-Length: 2\r\n") + "ok",
         false,
         State::Failed,
         {},
         "the server's reply head holds a line that is no field"},
        {"a blank before the colon",
         head("Content-Length : 2\r\n") + "ok",
         false,
         State::Failed,
         {},
         "the server's reply head holds a line that is no field"},
        {"a chunk size ended by LF alone",
         head("Transfer-Encoding: chunked\r\n") + "2\nok\r\n0\r\n\r\n",
         false,
         State::Failed,
         {},
         "the server's chunked reply cannot be read"},
        {"a folded trailer",
         head("Transfer-Encoding: chunked\r\n") + "2\r\nok\r\n0\r\nX-Sum: 1\r\n 2\r\n\r\n",
         false,
         State::Failed,
         {},
         "the server's chunked reply cannot be read"},
        {"trailers beyond the cap",
         head("Transfer-Encoding: chunked\r\n") + "0\r\n" + QByteArray("X-Sum: 1\r\n").repeated(7000),
         false,
         State::Failed,
         {},
         "the server's chunked reply cannot be read"},
    };
    // Every case runs at three piece sizes, so a result that depends on where a piece boundary
    // falls shows up as a failure in one trace.
    for (const ReaderCase &c : cases) {
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(1) << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const ReaderOutcome outcome = readInPieces(c.bytes, piece, c.closed);
            EXPECT_EQ(outcome.state, c.state) << outcome.error.toStdString();
            EXPECT_EQ(outcome.body, c.body);
            // None of these bodies comes near the 65536-byte cap, so none may be marked cut short.
            EXPECT_FALSE(outcome.truncated);
            if (c.state == State::Failed) {
                // The actual message is streamed as well, so a mismatch shows the full text.
                EXPECT_TRUE(outcome.error.startsWith(QLatin1String(c.error))) << outcome.error.toStdString();
            } else {
                // A reply that reads without failing must leave the error empty.
                EXPECT_EQ(outcome.error, QString());
            }
        }
    }
}

// A 100 Continue comes before the 302, so the reader must pass over the interim head and report
// only the final one.
TEST(HttpReplyReader, StopsAfterTheHeadAndAtTheEndOfTheReply)
{
    const QByteArray reply = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 302 Found\r\nLOCATION:  /next \r\nX-Two: one"
                             "  two\r\nContent-Length: 2\r\n\r\nokNEXT";
    HttpReplyReader reader({});
    // "ok" first appears where the body starts, so its index is the length of both heads together.
    const qsizetype headEnd = reply.indexOf("ok");
    // Fed the whole reply at once, the reader takes only the heads and stops in Body; it does not
    // consume the body in the same call.
    EXPECT_EQ(reader.feed(reply), headEnd);
    EXPECT_EQ(reader.state(), State::Body);
    EXPECT_EQ(reader.status(), 302);
    // Field names match in any case ("LOCATION" is found as "location"). Blanks around a value are
    // cut: "  /next " becomes "/next".
    EXPECT_EQ(reader.header("location"), "/next");
    // Blanks inside a value stay as they are: the double blank between "one" and "two" is kept.
    EXPECT_EQ(reader.header("x-two"), "one  two");
    // An absent field gives a null array, which is not the same as a field whose value is empty.
    EXPECT_TRUE(reader.header("set-cookie").isNull());
    // Only the two announced bytes are taken, which leaves "NEXT" unread.
    EXPECT_EQ(reader.feed(QByteArrayView(reply).sliced(headEnd)), 2);
    EXPECT_EQ(reader.state(), State::Done);
    EXPECT_EQ(reader.body(), "ok");
}

TEST(HttpReplyReader, AnUpgradeIsTheFinalHeadNotAnInterimOne)
{
    // After 101 the connection speaks another protocol: what follows is no
    // reply of this exchange, whatever it looks like.
    const QByteArray upgrade = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\nConnection: Upgrade\r\n\r\n";
    // The 200 head after the upgrade must not be read, even though it is a well-formed reply.
    const QByteArray reply = upgrade + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    HttpReplyReader reader({});
    // feed takes exactly the 101 head and stops there with no body, since the bytes after it
    // belong to the other protocol.
    EXPECT_EQ(reader.feed(reply), upgrade.size());
    EXPECT_EQ(reader.state(), State::Done);
    EXPECT_EQ(reader.status(), 101);
    EXPECT_EQ(reader.body(), "");
}

TEST(HttpReplyReader, AProxysTunnelAnswerEndsWithItsHeadLeavingTheTunnelsBytes)
{
    // The same table form as ReaderCase, but with no body, since a tunnel answer never yields one.
    struct Case {
        const char *name;
        QByteArray answer;
        bool closed;
        State state;
        int status; // of an answer read whole
        const char *error = "";
    };
    const QByteArray tls = "\x16\x03\x01\x02\x00"; // the start of the server's first TLS record
    // A TunnelAnswer ends with its final head. Announced lengths and chunks are ignored, and so is
    // the 407's body. Errors name the proxy instead of the server. The header cap is passed by
    // 9000 × 8 = 72000 bytes.
    const Case cases[] = {
        {"established", "HTTP/1.1 200 Connection established\r\n\r\n", false, State::Done, 200},
        {"a length and chunks announced", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n",
         false, State::Done, 200},
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\n\r\n", false, State::Done, 200},
        {"an upgrade", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false, State::Done, 101},
        {"refused, its body not read", "HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 5\r\n\r\n", false,
         State::Done, 407},
        {"NUL in a header", withNul("HTTP/1.1 200 OK\r\nVia: a", "\r\n\r\n"), false, State::Failed, 0,
         "the proxy's reply head holds a NUL byte"},
        {"no HTTP answer", "SSH-2.0-OpenSSH\r\n\r\n", false, State::Failed, 0, "the proxy's answer is no HTTP reply"},
        {"header lines beyond the cap", "HTTP/1.1 200 OK\r\n" + QByteArray("X-F: 1\r\n").repeated(9000), false,
         State::Failed, 0, "the proxy's reply head is longer than 65536 bytes"},
        {"closed in the head", "HTTP/1.1 200 OK\r\n", true, State::Failed, 0,
         "the proxy closed the connection before the end of its reply head"},
    };
    for (const Case &c : cases) {
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(1) << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            // The TLS bytes follow each answer the proxy keeps open, just as a tunnel's first
            // bytes would. The closing case sends none, so that its head really is cut short.
            const QByteArray bytes = c.answer + (c.closed ? QByteArray() : tls);
            HttpReplyReader reader({}, HttpReplyReader::Kind::TunnelAnswer);
            qsizetype taken = 0;
            // Feeding stops once the state leaves Head. taken then counts exactly the bytes the
            // answer used, even when the last piece runs into the TLS bytes.
            for (qsizetype at = 0; at < bytes.size() && reader.state() == State::Head; at += piece)
                taken += reader.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
            if (c.closed)
                reader.finish();
            EXPECT_EQ(reader.state(), c.state) << reader.error().toStdString();
            EXPECT_TRUE(reader.body().isEmpty());
            if (c.state == State::Done) {
                EXPECT_EQ(reader.status(), c.status);
                // Whatever the piece size, what was not taken must be exactly the TLS record's
                // start.
                EXPECT_EQ(QByteArrayView(bytes).sliced(taken), tls) << "the tunnel's bytes are left";
            }
            // An exact match here, not a prefix: success must give an empty error, and each
            // failure gives the whole message.
            EXPECT_EQ(reader.error().toStdString(), c.error);
        }
    }
}

// The gzip data with its trailing check of the inflated bytes spoiled.
QByteArray spoiledCheck(QByteArray gzip)
{
    // A gzip member ends with a 4-byte CRC-32 and then a 4-byte length, so size − 8 is the CRC's
    // first byte. XOR with 0x55 always changes it.
    gzip[gzip.size() - 8] = char(gzip[gzip.size() - 8] ^ 0x55);
    return gzip;
}

// The body cap under the default limits is 65536 bytes. Past it, the reply still ends Done, with
// its first 65536 bytes kept and truncated set.
TEST(HttpReplyReader, CutsTheBodyAtTheCap)
{
    struct Case {
        const char *name;
        QByteArray reply;
        qsizetype size;
        bool truncated;
    };
    // 70000 bytes, more than the cap, so every case but the first has bytes to cut.
    const QByteArray big(70000, 'a');
    // "11170" is hexadecimal for 70000, so the chunked case sends one chunk holding all of big.
    const Case cases[] = {
        {"exactly the cap", withLength("", big.first(65536)), 65536, false},
        {"one byte more", withLength("", big.first(65537)), 65536, true},
        {"beyond it, until the close", "HTTP/1.0 200 OK\r\n\r\n" + big, 65536, true},
        {"beyond it, in chunks", head("Transfer-Encoding: chunked\r\n") + "11170\r\n" + big + "\r\n0\r\n\r\n", 65536,
         true},
        {"inflated beyond it", withLength("Content-Encoding: gzip\r\n", httptest::packed(big, Packing::Gzip)), 65536,
         true},
        // The damage lies beyond the cap: the body is whole as far as it is read.
        {"inflated beyond it, its check spoiled",
         withLength("Content-Encoding: gzip\r\n", spoiledCheck(httptest::packed(big, Packing::Gzip))), 65536, true},
    };
    for (const Case &c : cases)
        for (const qsizetype piece : {qsizetype(1000), qsizetype(1) << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            // A body cut short is whole as far as it goes, whether or not the
            // connection closes after it.
            const ReaderOutcome outcome = readInPieces(c.reply, piece, true);
            // Done rather than Failed even though closed is true, because the reader stops at the
            // cap before any missing bytes could matter.
            EXPECT_EQ(outcome.state, State::Done) << outcome.error.toStdString();
            EXPECT_EQ(outcome.body, big.first(c.size));
            // Exactly 65536 bytes is not truncated; the flag is set only when at least one byte
            // lies past the cap.
            EXPECT_EQ(outcome.truncated, c.truncated);
        }
}

TEST(HttpReplyReader, ACompressedBombEndsAtTheCapOfInflatedBytes)
{
    // Each packing is checked: Gzip is sent as "gzip", while the zlib-wrapped and raw deflate
    // streams are both sent as "deflate".
    for (const Packing packing : {Packing::Gzip, Packing::Zlib, Packing::Raw}) {
        SCOPED_TRACE(int(packing));
        const httptest::EndlessZeros bomb = httptest::endlessZeros(packing);
        // The bomb is its lead plus three copies of the filler, which inflate to the four MiB
        // checked below.
        const QByteArray coded = bomb.lead + bomb.filler.repeated(3);
        // A MiB of zeros packs into about a KiB.
        EXPECT_LT(coded.size(), 16 * 1024);
        const QByteArray reply = "HTTP/1.0 200 OK\r\nContent-Encoding: "
                                 + QByteArray(packing == Packing::Gzip ? "gzip" : "deflate") + "\r\n\r\n" + coded;
        // The reply is framed by the close but never closed. So the reader ends Done here only
        // because inflated output reaches the cap, not because the input ends.
        const ReaderOutcome capped = readInPieces(reply, 512, false);
        EXPECT_EQ(capped.state, State::Done);
        EXPECT_TRUE(capped.truncated);
        EXPECT_EQ(capped.body, QByteArray(65536, '\0'));
        // With room for all of it, the bomb inflates to its four MiB of zeros
        // and goes on.
        const ReaderOutcome whole = readInPieces(reply, 512, false, {64 * 1024, 8 * 1024 * 1024});
        // Under the larger limits all four MiB fit below the cap, so the reader stays in Body,
        // waiting for more bytes or the close.
        EXPECT_EQ(whole.state, State::Body);
        EXPECT_EQ(whole.body, QByteArray(4 * 1024 * 1024, '\0'));
    }
}

} // namespace
