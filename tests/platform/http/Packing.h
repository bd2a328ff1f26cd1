#pragma once
// Bodies packed with zlib as a server would send them coded gzip or deflate.
#include <QByteArray>
#include <QByteArrayView>

#include <zlib.h>

namespace httptest {

enum class Packing {
    Gzip,
    Zlib, // "deflate" as the standard has it
    Raw,  // "deflate" as some servers send it, without the zlib wrapper
};

inline int windowBits(Packing packing)
{
    switch (packing) {
    case Packing::Gzip:
        return 16 + MAX_WBITS;
    case Packing::Zlib:
        return MAX_WBITS;
    case Packing::Raw:
        break;
    }
    return -MAX_WBITS;
}

// Deflates the input and flushes as told; gives what came out.
inline QByteArray deflatePiece(z_stream &stream, QByteArrayView input, int flush)
{
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    stream.avail_in = uInt(input.size());
    char piece[16 * 1024];
    do {
        stream.next_out = reinterpret_cast<Bytef *>(piece);
        stream.avail_out = sizeof piece;
        deflate(&stream, flush);
        out.append(piece, qsizetype(sizeof piece - stream.avail_out));
    } while (stream.avail_out == 0);
    return out;
}

inline QByteArray packed(QByteArrayView data, Packing packing)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits(packing), 8, Z_DEFAULT_STRATEGY);
    const QByteArray out = deflatePiece(stream, data, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// A stream that inflates to zeros without end: `lead` starts it, and each
// `filler` sent after it goes on with another MiB of zeros. A full flush
// after each MiB forgets what came before, so that every filler is the same.
struct EndlessZeros {
    QByteArray lead;
    QByteArray filler;
};

inline EndlessZeros endlessZeros(Packing packing)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits(packing), 8, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1024 * 1024, '\0');
    EndlessZeros bomb;
    bomb.lead = deflatePiece(stream, zeros, Z_FULL_FLUSH);
    bomb.filler = deflatePiece(stream, zeros, Z_FULL_FLUSH);
    deflateEnd(&stream);
    return bomb;
}

} // namespace httptest
