// Feeds arbitrary bytes to the reading of an HTTP reply, as a server would
// send them, or of a proxy's answer to CONNECT, in pieces whose sizes the
// first byte chooses. Nothing may crash or hang; what is held stays within
// the caps; a tunnel answer ends at its head; and the pieces change
// nothing: the reply read in pieces is the reply read whole.
#include "FuzzCheck.h"
#include "platform/network/reply/HttpReplyReader.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>

namespace {

using platform::HttpReplyReader;

// Small caps, so that short inputs reach them.
const HttpReplyReader::Limits Limits{512, 1024};

struct Read {
    HttpReplyReader::State state;
    int status;
    QByteArray body;
    bool truncated;
    QString error;
    friend bool operator==(const Read &, const Read &) = default;
};

Read readInPieces(QByteArrayView bytes, qsizetype piece, bool closed, HttpReplyReader::Kind kind)
{
    HttpReplyReader reader(Limits, kind);
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        QByteArrayView rest = bytes.sliced(at, std::min(piece, bytes.size() - at));
        while (!rest.isEmpty()
               && (reader.state() == HttpReplyReader::State::Head || reader.state() == HttpReplyReader::State::Body)) {
            const qsizetype taken = reader.feed(rest);
            check(taken >= 0 && taken <= rest.size());
            rest = rest.sliced(taken);
        }
    }
    if (closed)
        reader.finish();
    check(reader.body().size() <= Limits.maxBodyBytes);
    check(reader.state() != HttpReplyReader::State::Failed || (!reader.error().isEmpty() && reader.body().isEmpty()));
    check(!reader.truncated() || reader.state() == HttpReplyReader::State::Done);
    check(kind == HttpReplyReader::Kind::Reply
          || (reader.state() != HttpReplyReader::State::Body && reader.body().isEmpty()));
    return {reader.state(), reader.status(), reader.body(), reader.truncated(), reader.error()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + (data[0] & 0x3F);
    const bool closed = (data[0] & 0x40) != 0;
    const auto kind = (data[0] & 0x80) != 0 ? HttpReplyReader::Kind::TunnelAnswer : HttpReplyReader::Kind::Reply;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    check(readInPieces(bytes, piece, closed, kind) == readInPieces(bytes, bytes.size() + 1, closed, kind));
    return 0;
}
