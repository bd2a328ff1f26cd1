#pragma once
// Reads one HTTP/1.x response from the bytes a connection delivers, in
// whatever pieces they come: the status line, the header fields the client
// acts on (Content-Length, Transfer-Encoding, Location), and the body, sized
// by Content-Length, by chunks or by the end of the connection. Interim 1xx
// responses are passed over. Nothing here touches a socket, so every reply a
// server could send can be fed to it in a test or a fuzzer.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace platform {

class HttpResponseReader {
public:
    enum class State {
        ReadingHead,
        ReadingBody,
        Complete, // the whole response, or its body cut at the cap
        Failed,   // error() says why
    };

    // The status line and the header fields together may not pass this.
    static constexpr qsizetype MaxHeadBytes = 16 * 1024;

    // Body bytes past `maxBodyBytes` are not kept: the response is complete
    // with truncated() once they are known to exist.
    explicit HttpResponseReader(qsizetype maxBodyBytes);

    // Takes the next bytes of the connection; what follows a complete response
    // is ignored.
    State read(QByteArrayView bytes);
    // The peer closed the connection: completes a body that runs to the close
    // and fails anything else that is unfinished.
    State close();

    State state() const { return m_state; }
    // Status of the final response; 0 until its status line has been read.
    int status() const { return m_status; }
    // Location of the final response's head, trimmed; empty when it had none.
    const QByteArray &location() const { return m_location; }
    const QByteArray &body() const { return m_body; }
    bool truncated() const { return m_truncated; }
    const QString &error() const { return m_error; }

private:
    enum class Step { StatusLine, Headers, FixedBody, ChunkSize, ChunkData, ChunkEnd, Trailers, BodyToClose };

    bool step();
    bool nextLine(QByteArrayView *line, qsizetype limit);
    bool readStatusLine(QByteArrayView line);
    bool readHeaderLine(QByteArrayView line);
    bool endHead();
    bool readChunkSize(QByteArrayView line);
    void takeBody(qsizetype count, bool moreFollows);
    bool fail(const QString &why);
    void complete();

    qsizetype m_cap;
    State m_state = State::ReadingHead;
    Step m_step = Step::StatusLine;
    QByteArray m_pending; // received, not yet consumed
    qsizetype m_consumed = 0;
    qsizetype m_lineSearched = 0; // bytes after m_consumed known to hold no line end
    bool m_anyBytes = false;
    qsizetype m_headBytes = 0;

    int m_status = 0;
    QByteArray m_lastField; // lower-case name of the last header field, for folded lines
    QByteArray m_transferEncoding;
    QByteArray m_contentLength;
    bool m_hasContentLength = false;
    QByteArray m_location;
    bool m_hasLocation = false;

    std::int64_t m_remaining = 0; // of the fixed body or of the current chunk
    QByteArray m_body;
    bool m_truncated = false;
    QString m_error;
};

} // namespace platform
