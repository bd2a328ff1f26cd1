#include "platform/HttpResponseReader.h"

#include <algorithm>

namespace platform {
namespace {

// A chunk-size line with its extensions; longer ones are not read.
constexpr qsizetype MaxChunkLineBytes = 1024;
// More hex digits than this would overflow the count.
constexpr qsizetype MaxChunkSizeDigits = 15;
constexpr qsizetype MaxLengthDigits = 18;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The token characters a field name is made of.
bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c)
           || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// 101 would switch protocols, which is never asked for: it counts as final.
bool isInterim(int status)
{
    return status >= 100 && status <= 199 && status != 101;
}

// Every part of a comma-separated list, trimmed, empty parts left out.
template<typename Each>
bool eachListItem(QByteArrayView list, Each each)
{
    while (!list.isEmpty()) {
        const qsizetype comma = list.indexOf(',');
        const QByteArrayView item = trimmed(comma < 0 ? list : list.first(comma));
        list = comma < 0 ? QByteArrayView() : list.sliced(comma + 1);
        if (!item.isEmpty() && !each(item))
            return false;
    }
    return true;
}

} // namespace

HttpResponseReader::HttpResponseReader(qsizetype maxBodyBytes) : m_cap(std::max<qsizetype>(0, maxBodyBytes)) {}

HttpResponseReader::State HttpResponseReader::read(QByteArrayView bytes)
{
    if (m_state == State::Complete || m_state == State::Failed || bytes.isEmpty())
        return m_state;
    m_anyBytes = true;
    // Only the unconsumed rest is kept: a long body passes through in pieces.
    if (m_consumed > 0) {
        m_pending.remove(0, m_consumed);
        m_consumed = 0;
    }
    m_pending.append(bytes.data(), bytes.size());
    while (m_state != State::Complete && m_state != State::Failed && step()) {
    }
    return m_state;
}

HttpResponseReader::State HttpResponseReader::close()
{
    if (m_state == State::Complete || m_state == State::Failed)
        return m_state;
    if (m_step == Step::BodyToClose) {
        complete();
        return m_state;
    }
    fail(m_anyBytes ? QStringLiteral("the server closed the connection before its reply was complete")
                    : QStringLiteral("the server closed the connection without answering"));
    return m_state;
}

// One step over what is pending; false when it needs more bytes (or failed).
bool HttpResponseReader::step()
{
    QByteArrayView line;
    switch (m_step) {
    case Step::StatusLine:
        return nextLine(&line, MaxHeadBytes - m_headBytes) && readStatusLine(line);
    case Step::Headers:
        if (!nextLine(&line, MaxHeadBytes - m_headBytes))
            return false;
        return line.isEmpty() ? endHead() : readHeaderLine(line);
    case Step::FixedBody: {
        const qsizetype count = qsizetype(std::min<std::int64_t>(m_remaining, m_pending.size() - m_consumed));
        m_remaining -= count;
        takeBody(count, m_remaining > 0);
        if (m_state == State::ReadingBody && m_remaining == 0)
            complete();
        return count > 0;
    }
    case Step::ChunkSize:
        return nextLine(&line, MaxChunkLineBytes) && readChunkSize(line);
    case Step::ChunkData: {
        const qsizetype count = qsizetype(std::min<std::int64_t>(m_remaining, m_pending.size() - m_consumed));
        m_remaining -= count;
        takeBody(count, m_remaining > 0);
        if (m_remaining == 0)
            m_step = Step::ChunkEnd;
        return count > 0 || m_remaining == 0;
    }
    case Step::ChunkEnd:
        if (!nextLine(&line, MaxChunkLineBytes))
            return false;
        if (!line.isEmpty())
            return fail(QStringLiteral("the server's chunk is longer than it announced"));
        m_step = Step::ChunkSize;
        return true;
    case Step::Trailers:
        // Trailer fields are read past, not used.
        if (!nextLine(&line, MaxHeadBytes - m_headBytes))
            return false;
        if (line.isEmpty())
            complete();
        return true;
    case Step::BodyToClose: {
        const qsizetype count = m_pending.size() - m_consumed;
        takeBody(count, false);
        return false;
    }
    }
    return false;
}

// The next line without its end (CRLF, or a bare LF); false when it has not
// arrived yet, or fails the response when it would pass `limit` bytes.
bool HttpResponseReader::nextLine(QByteArrayView *line, qsizetype limit)
{
    const QByteArrayView rest = QByteArrayView(m_pending).sliced(m_consumed);
    // A line that comes in many small pieces is searched once, not again
    // from its start for every piece.
    qsizetype end = rest.sliced(m_lineSearched).indexOf('\n');
    if (end >= 0)
        end += m_lineSearched;
    else
        m_lineSearched = rest.size();
    if (end < 0 || end + 1 > limit) {
        if (end >= 0 || rest.size() > limit)
            fail(m_step == Step::ChunkSize || m_step == Step::ChunkEnd
                     ? QStringLiteral("the server sent a chunk-size line that is too long")
                     : QStringLiteral("the server's reply head is too long"));
        return false;
    }
    m_consumed += end + 1;
    m_lineSearched = 0;
    if (m_step == Step::StatusLine || m_step == Step::Headers || m_step == Step::Trailers)
        m_headBytes += end + 1;
    *line = rest.first(end);
    if (line->endsWith('\r'))
        line->chop(1);
    return true;
}

bool HttpResponseReader::readStatusLine(QByteArrayView line)
{
    // HTTP/1.x SP 3DIGIT [SP reason]
    const bool valid = line.size() >= 12 && line.startsWith("HTTP/1.") && isDigit(line[7]) && line[8] == ' '
                       && line[9] >= '1' && line[9] <= '5' && isDigit(line[10]) && isDigit(line[11])
                       && (line.size() == 12 || line[12] == ' ');
    if (!valid)
        return fail(QStringLiteral("the server's reply is not HTTP"));
    m_status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    m_step = Step::Headers;
    return true;
}

bool HttpResponseReader::readHeaderLine(QByteArrayView line)
{
    if (isBlank(line.front())) {
        // A folded line continues the field before it.
        if (m_lastField.isEmpty())
            return fail(QStringLiteral("the server's reply has a malformed header line"));
        const QByteArrayView more = trimmed(line);
        if (m_lastField == "transfer-encoding")
            m_transferEncoding += ' ' + more.toByteArray();
        else if (m_lastField == "content-length")
            m_contentLength += ' ' + more.toByteArray();
        else if (m_lastField == "location")
            m_location += ' ' + more.toByteArray();
        return true;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !std::all_of(line.begin(), line.begin() + colon, isTokenChar))
        return fail(QStringLiteral("the server's reply has a malformed header line"));
    m_lastField = line.first(colon).toByteArray().toLower();
    const QByteArrayView value = trimmed(line.sliced(colon + 1));
    if (m_lastField == "transfer-encoding") {
        m_transferEncoding += ',' + value.toByteArray();
    } else if (m_lastField == "content-length") {
        m_contentLength += ',' + value.toByteArray();
        m_hasContentLength = true;
    } else if (m_lastField == "location") {
        if (m_hasLocation && value != m_location)
            return fail(QStringLiteral("the server's reply has two different Location fields"));
        m_location = value.toByteArray();
        m_hasLocation = true;
    }
    return true;
}

bool HttpResponseReader::endHead()
{
    if (isInterim(m_status)) {
        // An interim response: the real one follows.
        m_status = 0;
        m_lastField.clear();
        m_transferEncoding.clear();
        m_contentLength.clear();
        m_hasContentLength = false;
        m_location.clear();
        m_hasLocation = false;
        m_step = Step::StatusLine;
        return true;
    }
    m_lastField.clear();
    m_state = State::ReadingBody;
    if (m_status == 101 || m_status == 204 || m_status == 304) {
        complete();
        return true;
    }
    if (!m_transferEncoding.isEmpty()) {
        // Transfer-Encoding wins over Content-Length. Only chunked is
        // undone: a body in any other coding would be handed on unreadable.
        QByteArray last;
        const bool known = eachListItem(m_transferEncoding, [&](QByteArrayView coding) {
            last = coding.toByteArray().toLower();
            return last == "chunked" || last == "identity";
        });
        if (!known)
            return fail(QStringLiteral("the server sent its reply in a coding that is not read: %1")
                            .arg(QString::fromLatin1(last.left(40))));
        if (last == "chunked") {
            m_step = Step::ChunkSize;
            return true;
        }
        if (!last.isEmpty() && last != "identity") {
            m_step = Step::BodyToClose;
            return true;
        }
    }
    if (m_hasContentLength) {
        std::int64_t length = -1;
        const bool valid = eachListItem(m_contentLength, [&](QByteArrayView item) {
            if (item.size() > MaxLengthDigits || !std::all_of(item.begin(), item.end(), isDigit))
                return false;
            std::int64_t value = 0;
            for (const char c : item)
                value = value * 10 + (c - '0');
            if (length >= 0 && value != length)
                return false;
            length = value;
            return true;
        });
        if (!valid || length < 0)
            return fail(QStringLiteral("the server's reply has an invalid Content-Length"));
        m_remaining = length;
        m_step = Step::FixedBody;
        if (length == 0)
            complete();
        return true;
    }
    m_step = Step::BodyToClose;
    return true;
}

bool HttpResponseReader::readChunkSize(QByteArrayView line)
{
    // chunk-size [BWS ; extensions]: the extensions mean nothing to us.
    const qsizetype semicolon = line.indexOf(';');
    const QByteArrayView digits = trimmed(semicolon < 0 ? line : line.first(semicolon));
    if (digits.isEmpty() || digits.size() > MaxChunkSizeDigits)
        return fail(QStringLiteral("the server sent a bad chunk size"));
    std::int64_t size = 0;
    for (const char c : digits) {
        const int value = hexValue(c);
        if (value < 0)
            return fail(QStringLiteral("the server sent a bad chunk size"));
        size = size * 16 + value;
    }
    if (size == 0) {
        m_step = Step::Trailers;
        return true;
    }
    m_remaining = size;
    m_step = Step::ChunkData;
    return true;
}

// Moves `count` pending bytes into the body, up to the cap; the response is
// complete and truncated once a byte past the cap is there or is sure to come.
void HttpResponseReader::takeBody(qsizetype count, bool moreFollows)
{
    const qsizetype room = m_cap - m_body.size();
    m_body.append(m_pending.constData() + m_consumed, std::min(count, room));
    m_consumed += count;
    if (count > room || (moreFollows && m_body.size() == m_cap)) {
        m_truncated = true;
        complete();
    }
}

bool HttpResponseReader::fail(const QString &why)
{
    m_state = State::Failed;
    m_error = why;
    m_body.clear();
    m_truncated = false;
    return false;
}

void HttpResponseReader::complete()
{
    m_state = State::Complete;
    m_pending.clear();
    m_consumed = 0;
}

} // namespace platform
