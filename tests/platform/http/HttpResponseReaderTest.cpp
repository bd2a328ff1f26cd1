// The response reader over bytes alone: each reply is fed whole, byte by
// byte and in two halves, and must read the same every way.
#include "platform/HttpResponseReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::HttpResponseReader;
using State = HttpResponseReader::State;

// The reader's results after the last piece or the close. location holds the Location field's
// value as read.
struct Reading {
    State state;
    int status;
    QByteArray body;
    bool truncated;
    QByteArray location;
};

// Feeds the pieces, then the close when `closed`.
Reading readReply(const std::vector<QByteArrayView> &pieces, bool closed, qsizetype cap)
{
    // cap is the most body bytes kept. A case's default of 64 keeps the cap cases small.
    HttpResponseReader reader(cap);
    for (const QByteArrayView piece : pieces)
        reader.read(piece);
    if (closed)
        reader.close();
    return {reader.state(), reader.status(), reader.body(), reader.truncated(), reader.location()};
}

// Failed cases still list a status, but it is not checked, since the loop skips everything but the
// state on failure.
struct Case {
    const char *name;
    QByteArray reply;
    bool closed; // the server closes after the reply
    State state;
    int status;
    QByteArray body;
    bool truncated = false;
    QByteArray location = {};
    qsizetype cap = 64;
};

// The value alone is MaxHeadBytes long, so any head holding this line passes the cap, whatever
// MaxHeadBytes is.
const QByteArray LongHeader = "X-Long: " + QByteArray(HttpResponseReader::MaxHeadBytes, 'a') + "\r\n";

TEST(HttpResponseReader, ReadsEveryReplyTheSameInAnyPieces)
{
    // Unlike HttpReplyReader, this reader accepts bare LF line ends and joins folded lines with
    // one blank: "/a" and "  b" give "/a b", and a folded "\t0" gives a length of 0. In the
    // extensions case the second chunk is 8 bytes, " 2.310\r\n", so the body ends in CR LF. "000B"
    // is 11, the size of "hello world". 17 hex digits overflow 64 bits. Past the cap, 0x30 = 48
    // from the first chunk plus 16 from the second make 64.
    const Case cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, State::Complete, 200, "hello"},
        {"length, bytes after it ignored", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello", false,
         State::Complete, 200, "he"},
        {"length zero", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, State::Complete, 200, ""},
        {"status line without reason", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", false, State::Complete, 200,
         "ok"},
        {"status line with an empty reason", "HTTP/1.0 200 \r\n\r\nok", true, State::Complete, 200, "ok"},
        {"bare line feeds", "HTTP/1.0 200 OK\nContent-Length: 2\n\nok", false, State::Complete, 200, "ok"},
        {"body to the close", "HTTP/1.0 200 OK\r\n\r\nto the end", true, State::Complete, 200, "to the end"},
        {"body to the close, still open", "HTTP/1.0 200 OK\r\n\r\nto the", false, State::ReadingBody, 200,
         "to the"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nVER.\r\n6\r\n 2.310\r\n0\r\n\r\n",
         false, State::Complete, 200, "VER. 2.310"},
        {"chunk extensions and trailers",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;name=\"v\"\r\nVER.\r\n8 ; x\r\n 2.310\r\n\r\n"
         "0;end\r\nX-Trailer: 1\r\n\r\n",
         false, State::Complete, 200, "VER. 2.310\r\n"},
        {"chunk size in capitals with leading zeros",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n000B\r\nhello world\r\n0\r\n\r\n", false,
         State::Complete, 200, "hello world"},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n", false,
         State::Failed, 200, ""},
        {"negative chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-5\r\nhello\r\n0\r\n\r\n",
         false, State::Failed, 200, ""},
        {"empty chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\nhello\r\n0\r\n\r\n", false,
         State::Failed, 200, ""},
        {"chunk size that would overflow",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000000\r\nhello\r\n", false,
         State::Failed, 200, ""},
        {"chunk longer than announced", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhello\r\n0\r\n\r\n",
         false, State::Failed, 200, ""},
        {"transfer coding not read", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n",
         false, State::Failed, 200, ""},
        {"chunked wins over Content-Length",
         "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n", false,
         State::Complete, 200, "hi"},
        {"Transfer-Encoding over two fields",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n",
         false, State::Complete, 200, "hi"},
        {"Content-Length twice, the same", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 2, 2\r\n\r\nhi",
         false, State::Complete, 200, "hi"},
        {"Content-Length twice, different", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nhi!",
         false, State::Failed, 200, ""},
        {"Content-Length not a number", "HTTP/1.1 200 OK\r\nContent-Length: 2x\r\n\r\nhi", false, State::Failed, 200,
         ""},
        {"Content-Length negative", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nhi", false, State::Failed, 200, ""},
        {"Content-Length too big to count", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nhi",
         false, State::Failed, 200, ""},
        {"folded header", "HTTP/1.1 301 Moved\r\nLocation: /a\r\n  b\r\nContent-Length:\r\n\t0\r\n\r\n", false,
         State::Complete, 301, "", false, "/a b"},
        {"folded first line", "HTTP/1.1 200 OK\r\n folded\r\n\r\n", false, State::Failed, 200, ""},
        {"header without a colon", "HTTP/1.1 200 OK\r\nNo colon here\r\n\r\n", false, State::Failed, 200, ""},
        {"blank before the colon", "HTTP/1.1 200 OK\r\nContent-Length : 2\r\n\r\nhi", false, State::Failed, 200, ""},
        {"Location twice, the same", "HTTP/1.1 302 Found\r\nLocation: /x\r\nlocation:  /x \r\n\r\n", true,
         State::Complete, 302, "", false, "/x"},
        {"Location twice, different", "HTTP/1.1 302 Found\r\nLocation: /x\r\nLocation: /y\r\n\r\n", true,
         State::Failed, 302, ""},
        {"overlong header", "HTTP/1.1 200 OK\r\n" + LongHeader + "\r\nhi", true, State::Failed, 200, ""},
        {"overlong status line", "HTTP/1.1 200 " + QByteArray(HttpResponseReader::MaxHeadBytes, 'x'), false,
         State::Failed, 0, ""},
        {"interim reply passed over", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
         false, State::Complete, 200, "ok"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, 204, ""},
        {"no status line", "VER. 2.310\r\n\r\n", true, State::Failed, 0, ""},
        {"version 2", "HTTP/2 200\r\n\r\n", true, State::Failed, 0, ""},
        {"status of two digits", "HTTP/1.1 20 OK\r\n\r\n", true, State::Failed, 0, ""},
        {"status of four digits", "HTTP/1.1 2000 OK\r\n\r\n", true, State::Failed, 0, ""},
        {"status 600", "HTTP/1.1 600 OK\r\n\r\n", true, State::Failed, 0, ""},
        {"nothing at all", "", true, State::Failed, 0, ""},
        {"closed in the head", "HTTP/1.0 200 OK\r\nContent-", true, State::Failed, 200, ""},
        {"closed in a fixed body", "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nVER.", true, State::Failed, 200, ""},
        {"closed in a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nVER.", true, State::Failed,
         200, ""},
        {"closed before the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nVER.\r\n", true,
         State::Failed, 200, ""},
        {"closed in the trailers", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nX: 1\r\n", true,
         State::Failed, 200, ""},
        // The cap.
        {"body at the cap exactly, to the close", "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(64, 'b'), true,
         State::Complete, 200, QByteArray(64, 'b')},
        {"body past the cap, to the close", "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(65, 'b'), false, State::Complete,
         200, QByteArray(64, 'b'), true},
        {"length past the cap", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(64, 'b'), false,
         State::Complete, 200, QByteArray(64, 'b'), true},
        {"chunks at the cap exactly",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n" + QByteArray(32, 'b') + "\r\n20\r\n"
             + QByteArray(32, 'c') + "\r\n0\r\n\r\n",
         false, State::Complete, 200, QByteArray(32, 'b') + QByteArray(32, 'c')},
        {"chunks past the cap",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n30\r\n" + QByteArray(48, 'b') + "\r\n30\r\n"
             + QByteArray(48, 'c') + "\r\n0\r\n\r\n",
         false, State::Complete, 200, QByteArray(48, 'b') + QByteArray(16, 'c'), true},
        {"no room at all", "HTTP/1.0 200 OK\r\n\r\nx", false, State::Complete, 200, "", true, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArrayView reply(c.reply);
        std::vector<QByteArrayView> bytes;
        // Each one-byte view points into c.reply, which lives for the whole case, so no bytes are
        // copied.
        for (qsizetype i = 0; i < reply.size(); ++i)
            bytes.push_back(reply.sliced(i, 1));
        const std::vector<QByteArrayView> ways[] = {
            {reply}, bytes, {reply.first(reply.size() / 2), reply.sliced(reply.size() / 2)}};
        for (const auto &pieces : ways) {
            const Reading r = readReply(pieces, c.closed, c.cap);
            // The piece count tells which of the three ways failed: 1, the reply's size, or 2.
            EXPECT_EQ(r.state, c.state) << pieces.size() << " pieces";
            // A failed reply keeps no body, as the next test shows, so only its state is compared.
            if (c.state == State::Failed)
                continue;
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.body, c.body);
            EXPECT_EQ(r.truncated, c.truncated);
            EXPECT_EQ(r.location, c.location);
        }
    }
}

TEST(HttpResponseReader, AFailureSaysWhyAndKeepsNoBody)
{
    HttpResponseReader reader(64);
    // Only 4 of the 10 announced bytes arrive.
    reader.read("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER.");
    ASSERT_EQ(reader.state(), State::ReadingBody);
    // While the body is still being read, the bytes so far can already be read back.
    EXPECT_EQ(reader.body(), "VER.");
    // close returns the state it leads to: Failed, since 6 announced bytes never came.
    EXPECT_EQ(reader.close(), State::Failed);
    EXPECT_EQ(reader.error(), "the server closed the connection before its reply was complete");
    // On failure the partial body is dropped, so a caller cannot take "VER." for the whole reply.
    EXPECT_TRUE(reader.body().isEmpty());
    // Nothing after a failure changes it.
    EXPECT_EQ(reader.read("VER. 2.310"), State::Failed);
}

TEST(HttpResponseReader, ALongBodyPassesThroughWithoutPilingUp)
{
    // A megabyte in small pieces, cut at a cap of the same size: the reader
    // keeps no more than one piece besides the body.
    HttpResponseReader reader(1 << 20);
    reader.read("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    // 0x400 is 1024, the size of the data after it, so 1024 chunks give 1 MiB, exactly the cap.
    const QByteArray chunk = "400\r\n" + QByteArray(1024, 'z') + "\r\n";
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(reader.read(chunk), State::ReadingBody) << i;
    EXPECT_EQ(reader.read("0\r\n\r\n"), State::Complete);
    EXPECT_EQ(reader.body().size(), 1 << 20);
    // A body that exactly fills the cap is whole, so truncated stays false.
    EXPECT_FALSE(reader.truncated());
}

} // namespace
