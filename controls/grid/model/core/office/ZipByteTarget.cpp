/*
 * Serves libzip as a writable source over two byte arrays. libzip writes the new archive into the
 * pending array between its begin-write and commit commands, and reads, seeks and stats only the
 * committed array. Commit moves the pending bytes over, so a reader sees the archive only once
 * libzip has finished writing it. Each command enters through the static entry, which hands it to
 * the member that handles it; a failing member records a libzip error code that the error command
 * reports later.
 */
#include "controls/grid/model/core/office/ZipByteTarget.h"

#include "controls/grid/model/core/office/ZipLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace controls {

zip_source_t *TZipByteTarget::source(const TZipLibrary &z, zip_error_t *error)
{
    // Kept for stat, which fills its record with libzip's own initialiser first.
    z_ = &z;
    return z.source_function_create(&TZipByteTarget::command, this, error);
}

QByteArray TZipByteTarget::take()
{
    QByteArray bytes = std::move(committed_);
    // Leaves the target empty, so a second take gives an empty array. Below, 800 bytes in a
    // capacity of 1,000 leave a spare 200, past 800 / 8 = 100, and are squeezed; in a capacity of
    // 850 the spare 50 is kept.
    committed_ = QByteArray();
    // Much spare room is given back (in place, without a copy); a little is
    // kept, so that the next package of about the same size fits the hole
    // this one leaves in the heap.
    if (bytes.capacity() - bytes.size() > bytes.size() / 8)
        bytes.squeeze();
    return bytes;
}

zip_int64_t TZipByteTarget::command(void *target, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    // libzip is C: nothing may leave the call but a failure it knows.
    try {
        return static_cast<TZipByteTarget *>(target)->run(data, length, cmd);
    } catch (const std::bad_alloc &) {
        // Allocation failing inside a command becomes libzip's memory error, which the error
        // command then reports.
        return static_cast<TZipByteTarget *>(target)->failed(ZIP_ER_MEMORY);
    }
}

zip_int64_t TZipByteTarget::run(void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_OPEN:
        readPosition_ = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return read(data, length);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE: // the target belongs to its maker
        return 0;
    case ZIP_SOURCE_STAT:
        return stat(data, length);
    case ZIP_SOURCE_SEEK:
        return seek(data, length, readPosition_, committed_.size());
    case ZIP_SOURCE_TELL:
        return readPosition_;
    case ZIP_SOURCE_BEGIN_WRITE:
        // A new write always starts from an empty array, reserved once to the expected size so
        // that it need not grow while libzip writes.
        pending_ = QByteArray();
        if (expectedSize_ > 0)
            pending_.reserve(expectedSize_);
        writePosition_ = 0;
        return 0;
    case ZIP_SOURCE_WRITE:
        return write(data, length);
    case ZIP_SOURCE_SEEK_WRITE:
        return seek(data, length, writePosition_, pending_.size());
    case ZIP_SOURCE_TELL_WRITE:
        return writePosition_;
    case ZIP_SOURCE_COMMIT_WRITE:
        // Only here does the new archive replace what readers see; a rollback drops it and leaves
        // the committed bytes as they were.
        committed_ = std::move(pending_);
        pending_ = QByteArray();
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
        pending_ = QByteArray();
        return 0;
    case ZIP_SOURCE_REMOVE: // an archive of no parts is no bytes
        committed_ = QByteArray();
        return 0;
    case ZIP_SOURCE_ERROR: {
        // libzip's layout of an error: its own code, then the system's.
        const int codes[2] = {zipError_, 0};
        // Too small a buffer for both codes gets -1 without touching the recorded error.
        if (length < sizeof codes)
            return -1;
        std::memcpy(data, codes, sizeof codes);
        return zip_int64_t(sizeof codes);
    }
    default:
        return failed(ZIP_ER_OPNOTSUPP);
    }
}

zip_int64_t TZipByteTarget::write(const void *data, zip_uint64_t length)
{
    // Refuses a length that would carry the end past qsizetype's range, before any byte is copied.
    if (length > zip_uint64_t(std::numeric_limits<qsizetype>::max() - writePosition_))
        return failed(ZIP_ER_INVAL);
    const qsizetype end = writePosition_ + qsizetype(length);
    // Writing past the end grows the array; writing after a seek back overwrites in place.
    if (end > pending_.size())
        pending_.resize(end);
    if (length > 0)
        std::memcpy(pending_.data() + writePosition_, data, size_t(length));
    writePosition_ = end;
    return zip_int64_t(length);
}

zip_int64_t TZipByteTarget::read(void *data, zip_uint64_t length)
{
    // At most what remains after the read position; 0 once it stands at the end.
    const qsizetype count = qsizetype(std::min<zip_uint64_t>(length, zip_uint64_t(committed_.size() - readPosition_)));
    if (count > 0)
        std::memcpy(data, committed_.constData() + readPosition_, size_t(count));
    readPosition_ += count;
    return count;
}

zip_int64_t TZipByteTarget::stat(void *data, zip_uint64_t length)
{
    if (length < sizeof(zip_stat_t))
        return failed(ZIP_ER_INVAL);
    auto *stat = static_cast<zip_stat_t *>(data);
    z_->stat_init(stat);
    stat->size = zip_uint64_t(committed_.size());
    // Reported as stored and unencrypted: the bytes are the archive itself, with nothing to
    // unpack.
    stat->comp_size = stat->size;
    stat->comp_method = ZIP_CM_STORE;
    stat->encryption_method = ZIP_EM_NONE;
    stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    return zip_int64_t(sizeof(zip_stat_t));
}

zip_int64_t TZipByteTarget::seek(const void *data, zip_uint64_t length, qsizetype &position, qsizetype size)
{
    if (length < sizeof(zip_source_args_seek_t))
        return failed(ZIP_ER_INVAL);
    const auto *args = static_cast<const zip_source_args_seek_t *>(data);
    qint64 base = 0;
    switch (args->whence) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        base = position;
        break;
    case SEEK_END:
        base = size;
        break;
    default:
        return failed(ZIP_ER_INVAL);
    }
    // Within the bytes there are: neither before them nor past their end.
    if (args->offset < -base || args->offset > size - base)
        return failed(ZIP_ER_INVAL);
    // Example: 100 bytes, SEEK_END, offset -30 gives 70; offset 1 would lie past the end and was
    // refused above.
    position = qsizetype(base + args->offset);
    return 0;
}

zip_int64_t TZipByteTarget::failed(int zipError)
{
    // Kept for the error command; every failure returns -1.
    zipError_ = zipError;
    return -1;
}

} // namespace controls
