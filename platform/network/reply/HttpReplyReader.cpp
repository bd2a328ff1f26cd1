#include "platform/network/reply/HttpReplyReader.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace platform {
namespace {

// Longest line of a chunk's size, extensions included.
constexpr qsizetype MaxChunkLine = 1024;
// Most hex digits of a chunk size: 15 cannot overflow a signed 64-bit size.
constexpr qsizetype MaxChunkDigits = 15;
// Most digits of an announced length, for the same reason.
constexpr qsizetype MaxLengthDigits = 18;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && (isBlank(text.front()) || text.front() == '\r'))
        text = text.sliced(1);
    while (!text.isEmpty() && (isBlank(text.back()) || text.back() == '\r'))
        text.chop(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A character of a field name.
bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c)
           || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// The text of a whole line, without its CR LF; none when the line does not
// end in CR LF or holds a CR elsewhere, as readers differ on where such a
// line ends.
std::optional<QByteArrayView> lineText(QByteArrayView line)
{
    if (!line.endsWith("\r\n"))
        return std::nullopt;
    line.chop(2);
    if (line.contains('\r'))
        return std::nullopt;
    return line;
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

// A field's value cut to a readable length for a message.
QString quoted(QByteArrayView value)
{
    constexpr qsizetype Shown = 40;
    QString text = QString::fromLatin1(value.first(std::min(value.size(), Shown)));
    if (value.size() > Shown)
        text += QStringLiteral("...");
    return text;
}

// The comma-separated items of the fields of one name, trimmed and in lower
// case; empty items are left out.
QList<QByteArray> listItems(const QList<std::pair<QByteArray, QByteArray>> &fields, QByteArrayView name)
{
    QList<QByteArray> items;
    for (const auto &[field, value] : fields) {
        if (field != name)
            continue;
        for (const QByteArray &item : value.split(',')) {
            const QByteArrayView t = trimmed(item);
            if (!t.isEmpty())
                items.append(t.toByteArray().toLower());
        }
    }
    return items;
}

} // namespace

// A gzip or deflate stream inflated piece by piece, each piece handed on as
// it is made, so that the consumer may stop long before the stream ends.
// A gzip body may be several members one after another, each read in turn.
class HttpReplyReader::Inflater {
public:
    enum class Kind { Gzip, Deflate };

    explicit Inflater(Kind kind) : m_kind(kind) {}
    ~Inflater()
    {
        if (m_started)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // Hands the inflated pieces to `out` until it answers false; false when
    // the bytes are no stream of the kind. Bytes after the stream's end that
    // begin no further gzip member are passed over.
    template <class Out>
    bool take(QByteArrayView in, Out out)
    {
        if (m_passOver || in.isEmpty())
            return true;
        if (m_started && !m_ended)
            return run(in, out);
        // "deflate" comes with or without the zlib wrapper, and another gzip
        // member begins with its magic: the first two bytes tell which.
        m_lead.append(in);
        if ((m_kind == Kind::Deflate || m_started) && m_lead.size() < 2)
            return true;
        if (m_started) {
            if (!isGzipMagic(m_lead)) {
                m_passOver = true;
                m_lead.clear();
                return true;
            }
            if (inflateReset(&m_stream) != Z_OK)
                return false;
            m_ended = false;
        } else {
            if (inflateInit2(&m_stream, windowBits()) != Z_OK)
                return false;
            m_started = true;
        }
        const QByteArray lead = std::exchange(m_lead, {});
        return run(lead, out);
    }

    // Whether anything of the stream came, and whether it stands at the end
    // of a stream or of a member.
    bool begun() const { return m_started || !m_lead.isEmpty(); }
    bool ended() const { return m_ended; }

private:
    static bool isGzipMagic(QByteArrayView bytes) { return uchar(bytes[0]) == 0x1F && uchar(bytes[1]) == 0x8B; }

    int windowBits() const
    {
        if (m_kind == Kind::Gzip)
            return 16 + MAX_WBITS;
        const auto b0 = uchar(m_lead[0]);
        const auto b1 = uchar(m_lead[1]);
        const bool wrapped = (b0 & 0x0F) == Z_DEFLATED && (b0 * 256 + b1) % 31 == 0;
        return wrapped ? MAX_WBITS : -MAX_WBITS;
    }

    template <class Out>
    bool run(QByteArrayView in, Out out)
    {
        std::array<char, 16 * 1024> piece;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
        m_stream.avail_in = uInt(in.size());
        for (;;) {
            m_stream.next_out = reinterpret_cast<Bytef *>(piece.data());
            m_stream.avail_out = uInt(piece.size());
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            // What the call made goes on before its error counts, so that
            // where the bytes were cut changes nothing.
            const qsizetype made = qsizetype(piece.size() - m_stream.avail_out);
            if (made > 0 && !out(QByteArrayView(piece.data(), made)))
                return true;
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                return false;
            if (result == Z_STREAM_END) {
                m_ended = true;
                if (m_kind == Kind::Deflate) {
                    m_passOver = true;
                    return true;
                }
                const QByteArrayView rest(reinterpret_cast<const char *>(m_stream.next_in), m_stream.avail_in);
                if (rest.size() < 2) {
                    m_lead = rest.toByteArray();
                    return true;
                }
                if (!isGzipMagic(rest)) {
                    m_passOver = true;
                    return true;
                }
                // The next member, read on from where this one ended.
                if (inflateReset(&m_stream) != Z_OK)
                    return false;
                m_ended = false;
                continue;
            }
            // All taken and all given out, or no progress possible.
            if (m_stream.avail_out != 0 || result == Z_BUF_ERROR)
                return true;
        }
    }

    Kind m_kind;
    z_stream m_stream{};
    bool m_started = false;
    bool m_ended = false;    // at the end of the stream, or of a gzip member
    bool m_passOver = false; // what follows the stream is no part of it
    QByteArray m_lead;       // the first bytes, until the stream's or the next member's kind is known
};

HttpReplyReader::HttpReplyReader(Limits limits, Kind kind)
    : m_limits(limits), m_kind(kind), m_headBudget(limits.maxHeadBytes)
{
}

HttpReplyReader::~HttpReplyReader() = default;

QByteArray HttpReplyReader::header(QByteArrayView name) const
{
    const QByteArray key = name.toByteArray().toLower();
    for (const auto &[field, value] : m_fields)
        if (field == key)
            return value.isNull() ? QByteArray("") : value;
    return {};
}

qsizetype HttpReplyReader::feed(QByteArrayView bytes)
{
    qsizetype taken = 0;
    while (taken < bytes.size()) {
        const QByteArrayView rest = bytes.sliced(taken);
        if (m_state == State::Head) {
            taken += feedHead(rest);
            if (m_state != State::Head)
                break; // the caller looks at the head first
        } else if (m_state == State::Body) {
            const qsizetype take = feedBody(rest);
            if (take == 0)
                break;
            taken += take;
        } else {
            break;
        }
    }
    m_received += taken;
    return taken;
}

std::pair<qsizetype, bool> HttpReplyReader::takeLine(QByteArrayView bytes, qsizetype *budget)
{
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype take = end < 0 ? bytes.size() : end + 1;
    if (take > *budget) {
        *budget = -1;
        return {take, false};
    }
    *budget -= take;
    m_line.append(bytes.first(take));
    return {take, end >= 0};
}

qsizetype HttpReplyReader::feedHead(QByteArrayView bytes)
{
    qsizetype taken = 0;
    while (taken < bytes.size() && m_state == State::Head) {
        const auto [take, whole] = takeLine(bytes.sliced(taken), &m_headBudget);
        taken += take;
        if (m_headBudget < 0) {
            fail(QStringLiteral("%1's reply head is longer than %2 bytes").arg(peer()).arg(m_limits.maxHeadBytes));
            break;
        }
        if (!whole)
            break;
        const QByteArray line = std::exchange(m_line, {});
        if (line.contains('\0')) {
            fail(QStringLiteral("%1's reply head holds a NUL byte").arg(peer()));
            break;
        }
        const std::optional<QByteArrayView> text = lineText(line);
        if (!text) {
            fail(QStringLiteral("%1's reply head has a line that does not end in CR LF").arg(peer()));
            break;
        }
        // Blank lines before a status line are passed over.
        if (text->isEmpty()) {
            if (m_statusRead)
                endHead();
        } else if (!m_statusRead) {
            readStatusLine(*text);
        } else {
            readField(*text);
        }
    }
    return taken;
}

QString HttpReplyReader::peer() const
{
    return m_kind == Kind::TunnelAnswer ? QStringLiteral("the proxy") : QStringLiteral("the server");
}

void HttpReplyReader::readStatusLine(QByteArrayView line)
{
    // HTTP/d.d, a blank, three digits, then a blank and the reason or nothing.
    const bool valid = line.size() >= 12 && line.startsWith("HTTP/") && isDigit(line[5]) && line[6] == '.'
                       && isDigit(line[7]) && line[8] == ' ' && isDigit(line[9]) && isDigit(line[10])
                       && isDigit(line[11]) && (line.size() == 12 || line[12] == ' ');
    if (!valid)
        return fail(QStringLiteral("%1's answer is no HTTP reply").arg(peer()));
    m_status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    m_statusRead = true;
}

void HttpReplyReader::readField(QByteArrayView line)
{
    // A line that begins with a blank would go on with the field before it:
    // readers differ on how, so a head that folds a field is no answer.
    if (isBlank(line.front()))
        return fail(QStringLiteral("%1's reply head folds a field over two lines").arg(peer()));
    const qsizetype colon = line.indexOf(':');
    const QByteArrayView name = line.first(std::max<qsizetype>(colon, 0));
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenChar))
        return fail(QStringLiteral("%1's reply head holds a line that is no field: %2").arg(peer(), quoted(line)));
    m_fields.append({name.toByteArray().toLower(), trimmed(line.sliced(colon + 1)).toByteArray()});
}

void HttpReplyReader::endHead()
{
    // An interim head (100 Continue and the like): the final one follows.
    // 101 is none: after it the connection speaks another protocol.
    if (m_status >= 100 && m_status < 200 && m_status != 101) {
        m_statusRead = false;
        m_status = 0;
        m_fields.clear();
        return;
    }
    // A tunnel's answer has no body, whatever its head announces.
    if (m_kind == Kind::TunnelAnswer) {
        m_state = State::Done;
        return;
    }
    if (!chooseFraming() || !chooseCoding())
        return;
    m_state = State::Body;
    if (m_framing == Framing::None || (m_framing == Framing::Length && m_remaining == 0))
        endBody();
}

bool HttpReplyReader::chooseFraming()
{
    if (m_status == 101 || m_status == 204 || m_status == 304) {
        m_framing = Framing::None;
        return true;
    }
    // Chunks, when named, rule over any length given beside them.
    const QList<QByteArray> codings = listItems(m_fields, "transfer-encoding");
    if (!codings.isEmpty()) {
        if (codings != QList<QByteArray>{"chunked"}) {
            fail(QStringLiteral("the server framed its reply in a way this client does not read: %1")
                     .arg(quoted(header("transfer-encoding"))));
            return false;
        }
        m_framing = Framing::Chunked;
        m_chunkStep = ChunkStep::Size;
        m_chunkLineBudget = MaxChunkLine;
        return true;
    }
    if (header("content-length").isNull()) {
        m_framing = Framing::UntilClose;
        return true;
    }
    // Every length given must be the same number of decimal digits.
    const QList<QByteArray> lengths = listItems(m_fields, "content-length");
    const QByteArray length = lengths.value(0);
    const bool valid = !length.isEmpty() && length.size() <= MaxLengthDigits
                       && std::all_of(length.begin(), length.end(), isDigit)
                       && std::all_of(lengths.begin(), lengths.end(), [&](const QByteArray &l) { return l == length; });
    if (!valid) {
        fail(QStringLiteral("the server announced a length that cannot be read: %1")
                 .arg(quoted(header("content-length"))));
        return false;
    }
    m_framing = Framing::Length;
    m_announced = m_remaining = length.toLongLong();
    return true;
}

bool HttpReplyReader::chooseCoding()
{
    QList<QByteArray> codings = listItems(m_fields, "content-encoding");
    codings.removeAll("identity");
    if (codings.isEmpty())
        return true;
    if (codings.size() == 1 && (codings[0] == "gzip" || codings[0] == "x-gzip")) {
        m_inflater = std::make_unique<Inflater>(Inflater::Kind::Gzip);
        return true;
    }
    if (codings.size() == 1 && codings[0] == "deflate") {
        m_inflater = std::make_unique<Inflater>(Inflater::Kind::Deflate);
        return true;
    }
    fail(QStringLiteral("the server coded its reply in a way this client does not read: %1")
             .arg(quoted(header("content-encoding"))));
    return false;
}

qsizetype HttpReplyReader::feedBody(QByteArrayView bytes)
{
    switch (m_framing) {
    case Framing::None:
        return 0;
    case Framing::UntilClose:
        takeCoded(bytes);
        return bytes.size();
    case Framing::Length: {
        const qsizetype take = qsizetype(std::min<qint64>(m_remaining, bytes.size()));
        m_remaining -= take;
        takeCoded(bytes.first(take));
        if (m_state == State::Body && m_remaining == 0)
            endBody();
        return take;
    }
    case Framing::Chunked:
        return feedChunked(bytes);
    }
    return 0;
}

qsizetype HttpReplyReader::feedChunked(QByteArrayView bytes)
{
    if (m_chunkStep == ChunkStep::Data) {
        const qsizetype take = qsizetype(std::min<qint64>(m_remaining, bytes.size()));
        m_remaining -= take;
        takeCoded(bytes.first(take));
        if (m_remaining == 0) {
            m_chunkStep = ChunkStep::DataEnd;
            m_chunkLineBudget = MaxChunkLine;
        }
        return take;
    }
    qsizetype *budget = m_chunkStep == ChunkStep::Trailer ? &m_headBudget : &m_chunkLineBudget;
    const auto [take, whole] = takeLine(bytes, budget);
    if (*budget < 0) {
        fail(QStringLiteral("the server's chunked reply cannot be read"));
        return take;
    }
    if (!whole)
        return take;
    const QByteArray line = std::exchange(m_line, {});
    const std::optional<QByteArrayView> text = lineText(line);
    if (!text || line.contains('\0')) {
        fail(QStringLiteral("the server's chunked reply cannot be read"));
        return take;
    }
    switch (m_chunkStep) {
    case ChunkStep::Size:
        readChunkSize(*text);
        break;
    case ChunkStep::DataEnd:
        if (!text->isEmpty())
            fail(QStringLiteral("the server's chunked reply cannot be read"));
        m_chunkStep = ChunkStep::Size;
        m_chunkLineBudget = MaxChunkLine;
        break;
    case ChunkStep::Trailer:
        if (text->isEmpty())
            endBody();
        else if (isBlank(text->front()) || !text->contains(':'))
            fail(QStringLiteral("the server's chunked reply cannot be read"));
        break;
    case ChunkStep::Data:
        break;
    }
    return take;
}

void HttpReplyReader::readChunkSize(QByteArrayView line)
{
    const qsizetype extension = line.indexOf(';');
    const QByteArrayView digits = trimmed(extension < 0 ? line : line.first(extension));
    const bool valid = !digits.isEmpty() && digits.size() <= MaxChunkDigits
                       && std::all_of(digits.begin(), digits.end(), [](char c) { return hexValue(c) >= 0; });
    if (!valid)
        return fail(QStringLiteral("the server's chunked reply cannot be read"));
    qint64 size = 0;
    for (const char c : digits)
        size = size * 16 + hexValue(c);
    m_remaining = size;
    m_chunkStep = size == 0 ? ChunkStep::Trailer : ChunkStep::Data;
}

void HttpReplyReader::takeCoded(QByteArrayView bytes)
{
    if (!m_inflater)
        return appendBody(bytes);
    const bool read = m_inflater->take(bytes, [this](QByteArrayView piece) {
        appendBody(piece);
        return m_state == State::Body;
    });
    if (!read)
        fail(QStringLiteral("the server's compressed reply cannot be read"));
}

void HttpReplyReader::appendBody(QByteArrayView bytes)
{
    const qsizetype room = m_limits.maxBodyBytes - m_body.size();
    if (bytes.size() <= room) {
        m_body.append(bytes);
        return;
    }
    m_body.append(bytes.first(room));
    m_truncated = true;
    m_state = State::Done;
}

void HttpReplyReader::endBody()
{
    if (m_inflater && m_inflater->begun() && !m_inflater->ended())
        return fail(QStringLiteral("the server's compressed reply ends early"));
    m_state = State::Done;
}

void HttpReplyReader::finish()
{
    switch (m_state) {
    case State::Head:
        if (m_received == 0)
            return fail(QStringLiteral("%1 closed the connection without answering").arg(peer()));
        return fail(QStringLiteral("%1 closed the connection before the end of its reply head").arg(peer()));
    case State::Body:
        if (m_framing == Framing::UntilClose)
            return endBody();
        if (m_framing == Framing::Length)
            return fail(QStringLiteral("the server closed the connection after %1 of the %2 bytes it announced")
                            .arg(m_announced - m_remaining)
                            .arg(m_announced));
        return fail(QStringLiteral("the server closed the connection before the end of its reply"));
    case State::Done:
    case State::Failed:
        return;
    }
}

void HttpReplyReader::fail(const QString &why)
{
    if (m_state == State::Failed)
        return;
    m_state = State::Failed;
    m_error = why;
    m_body.clear();
    m_truncated = false;
}

} // namespace platform
