#pragma once
// Writing to a stream a caller handed in. A device that takes fewer bytes
// than it was given (not open for writing, a full disk, a closed pipe) is
// the stream's write error, raised at once: a save does not go on and
// report itself done after its bytes were lost.
#include "platform/Error.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QIODevice>

namespace platform {

inline void writeToStream(QIODevice &stream, QByteArrayView bytes)
{
    if (stream.write(bytes.data(), bytes.size()) != bytes.size())
        throw Error(QStringLiteral("Stream write error"));
}

// The end of a save to such a stream. A file device keeps what it is given
// in a buffer and writes it at its flush: flushed here, a disk that refuses
// the bytes fails the save, where the caller's close would tell nobody.
inline void finishStreamWrite(QIODevice &stream)
{
    if (auto *file = qobject_cast<QFileDevice *>(&stream); file && !file->flush())
        throw Error(QStringLiteral("Stream write error"));
}

} // namespace platform
