#pragma once
// One HTTP/1.x reply read from its bytes as they arrive, apart from any
// socket: the head (interim 1xx heads passed over; 101 ends the exchange, so
// it is final), then the body in the framing the head names (a length,
// chunks, or until the connection closes), decoded from gzip (every member
// of it) or deflate as it comes when the server coded it so. Readers differ
// on where a line of a head ends, and on what it then says, when it holds a
// NUL byte or a CR of its own, ends in LF alone, folds a field over two
// lines or is no field: such a head is refused, and so are such lines of
// the chunks.
// A proxy's answer to CONNECT is read the same way up to its final head,
// which ends it: what follows belongs to the tunnel.
// Whatever the server sends, what is held stays bounded: the heads and
// trailers by maxHeadBytes, the decoded body by maxBodyBytes, where the body
// is cut and the reply ends; a decompressed body is counted as it is
// inflated, never inflated whole first.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace platform {

class HttpReplyReader {
public:
    enum class State {
        Head,   // the final head is not read yet
        Body,   // the head is read, the body not finished
        Done,   // the whole reply is read, or its body was cut at the cap
        Failed, // error() says why
    };

    struct Limits {
        qsizetype maxHeadBytes = 64 * 1024;
        qsizetype maxBodyBytes = 64 * 1024;
    };

    enum class Kind {
        Reply,        // a server's reply, head and body
        TunnelAnswer, // a proxy's answer to CONNECT: its head alone
    };

    explicit HttpReplyReader(Limits limits, Kind kind = Kind::Reply);
    ~HttpReplyReader();
    HttpReplyReader(const HttpReplyReader &) = delete;
    HttpReplyReader &operator=(const HttpReplyReader &) = delete;

    // Reads from the bytes; gives how many it took. It stops after the final
    // head, so that the caller may act on the head before the body (a redirect,
    // an error status), and at the end of the reply, leaving what follows (of
    // a tunnel answer, everything after its head).
    qsizetype feed(QByteArrayView bytes);
    // The server closed the connection: ends a body read until the close,
    // fails a reply that is not whole.
    void finish();

    State state() const { return m_state; }
    // Of the final head; 0 before it is read.
    int status() const { return m_status; }
    // The value of the first field of that name (any case), trimmed; null
    // when the head has none.
    QByteArray header(QByteArrayView name) const;
    // The decoded body, at most maxBodyBytes.
    const QByteArray &body() const { return m_body; }
    // The body went on beyond maxBodyBytes and was cut there.
    bool truncated() const { return m_truncated; }
    const QString &error() const { return m_error; }

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkStep { Size, Data, DataEnd, Trailer };
    class Inflater;

    qsizetype feedHead(QByteArrayView bytes);
    qsizetype feedBody(QByteArrayView bytes);
    qsizetype feedChunked(QByteArrayView bytes);
    // Gathers one line into m_line; gives the bytes taken and whether the
    // line is whole. A line may not make m_lineBudget negative.
    std::pair<qsizetype, bool> takeLine(QByteArrayView bytes, qsizetype *budget);
    // "the server" or "the proxy", for the messages.
    QString peer() const;
    void readStatusLine(QByteArrayView line);
    void readField(QByteArrayView line);
    void endHead();
    bool chooseFraming();
    bool chooseCoding();
    void readChunkSize(QByteArrayView line);
    void takeCoded(QByteArrayView bytes);
    void appendBody(QByteArrayView bytes);
    void endBody();
    void fail(const QString &why);

    Limits m_limits;
    Kind m_kind;
    State m_state = State::Head;
    qsizetype m_headBudget;    // head and trailer bytes still allowed
    qsizetype m_received = 0;  // bytes read so far
    QByteArray m_line;         // the line being gathered
    bool m_statusRead = false; // the current head's status line is read
    int m_status = 0;
    QList<std::pair<QByteArray, QByteArray>> m_fields; // lower-case name, value
    Framing m_framing = Framing::None;
    ChunkStep m_chunkStep = ChunkStep::Size;
    qsizetype m_chunkLineBudget = 0;
    qint64 m_remaining = 0;               // of the announced length or of the chunk
    qint64 m_announced = 0;               // the announced length
    std::unique_ptr<Inflater> m_inflater; // null when the body is not coded
    QByteArray m_body;
    bool m_truncated = false;
    QString m_error;
};

} // namespace platform
