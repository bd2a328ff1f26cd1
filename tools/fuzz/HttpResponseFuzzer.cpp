// Feeds arbitrary bytes to the HTTP response reader as a server's reply. The
// first byte picks the body cap (its low six bits, in units of 16 bytes),
// whether the connection closes after the reply (bit 6) and whether the
// reply comes byte by byte (bit 7); the rest is the reply. The reader must
// read it the same whole as in pieces, keep no more body than the cap and
// give a reason for every failure.
#include "FuzzCheck.h"
#include "platform/HttpResponseReader.h"

#include <cstdint>

namespace {

using platform::HttpResponseReader;

void readAll(HttpResponseReader &reader, QByteArrayView reply, qsizetype piece, bool closed)
{
    for (qsizetype at = 0; at < reply.size(); at += piece)
        reader.read(reply.sliced(at, std::min(piece, reply.size() - at)));
    if (closed)
        reader.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype cap = qsizetype(data[0] & 0x3F) * 16;
    const bool closed = data[0] & 0x40;
    const qsizetype piece = (data[0] & 0x80) ? 1 : 7;
    const QByteArrayView reply(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    HttpResponseReader whole(cap);
    readAll(whole, reply, std::max<qsizetype>(1, reply.size()), closed);
    HttpResponseReader pieces(cap);
    readAll(pieces, reply, piece, closed);

    check(whole.state() == pieces.state());
    check(whole.status() == pieces.status());
    check(whole.body() == pieces.body());
    check(whole.truncated() == pieces.truncated());
    check(whole.location() == pieces.location());
    check(whole.body().size() <= cap);
    check(whole.status() == 0 || (whole.status() >= 100 && whole.status() <= 599));
    if (whole.state() == HttpResponseReader::State::Failed)
        check(!whole.error().isEmpty() && whole.body().isEmpty() && !whole.truncated());
    if (closed)
        check(whole.state() == HttpResponseReader::State::Complete
              || whole.state() == HttpResponseReader::State::Failed);
    return 0;
}
