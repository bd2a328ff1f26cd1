#pragma once
// The bytes of an archive libzip writes, kept in one array that becomes the
// written package. libzip's own memory target gathers an archive in pieces
// of 64 KiB to be copied out whole at the end: twice the archive's size in
// memory per save. Here the array is reserved once to the size the caller
// expects and written in place.
#include <QByteArray>

#include <zip.h>

namespace controls {

struct TZipLibrary;

class TZipByteTarget {
public:
    // `expectedSize` is reserved when the writing begins; 0 lets the array
    // grow as it fills.
    explicit TZipByteTarget(qsizetype expectedSize = 0) : expectedSize_(expectedSize) {}
    TZipByteTarget(const TZipByteTarget &) = delete;
    TZipByteTarget &operator=(const TZipByteTarget &) = delete;

    // A new source for libzip to open an archive on and write it into this
    // target; null, with libzip's reason in error. The target must outlive
    // the source.
    zip_source_t *source(const TZipLibrary &z, zip_error_t *error);
    // The archive as libzip's closing committed it, without spare room.
    QByteArray take();

private:
    static zip_int64_t command(void *target, void *data, zip_uint64_t length, zip_source_cmd_t cmd);
    zip_int64_t run(void *data, zip_uint64_t length, zip_source_cmd_t cmd);
    zip_int64_t write(const void *data, zip_uint64_t length);
    zip_int64_t read(void *data, zip_uint64_t length);
    zip_int64_t stat(void *data, zip_uint64_t length);
    // Moves `position` where the seek of the arguments in `data` asks,
    // within `size` bytes; -1, the error set and `position` kept, when that
    // lies outside them.
    zip_int64_t seek(const void *data, zip_uint64_t length, qsizetype &position, qsizetype size);
    zip_int64_t failed(int zipError);

    const TZipLibrary *z_ = nullptr;
    qsizetype expectedSize_;
    QByteArray committed_; // what a reader of the source sees
    QByteArray pending_;   // the archive being written
    qsizetype writePosition_ = 0;
    qsizetype readPosition_ = 0;
    int zipError_ = ZIP_ER_OK;
};

} // namespace controls
