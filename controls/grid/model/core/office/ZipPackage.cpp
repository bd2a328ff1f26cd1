#include "controls/grid/model/core/office/ZipPackage.h"

#include "controls/grid/model/core/office/ZipLibrary.h"

namespace controls {

struct TZipReader::Archive {
    const TZipLibrary *z = nullptr;
    QByteArray bytes; // libzip reads from these without a copy
    zip_t *zip = nullptr;
    explicit Archive(const TZipLibrary *library) : z(library) {}
    ~Archive()
    {
        if (zip)
            z->discard(zip);
    }
};

namespace {

QString zipMessage(const TZipLibrary *z, zip_error_t *error)
{
    return QString::fromUtf8(z->error_strerror(error));
}

struct SourceFree {
    const TZipLibrary *z = nullptr;
    void operator()(zip_source_t *source) const { z->source_free(source); }
};

} // namespace

TZipReader::TZipReader(std::unique_ptr<Archive> archive, TZipLimits limits)
    : archive_(std::move(archive)), limits_(limits)
{
}

TZipReader::~TZipReader() = default;

std::unique_ptr<TZipReader> TZipReader::open(const QByteArray &bytes, QString &error, TZipLimits limits)
{
    const TZipLibrary *z = zipLibrary(error);
    if (!z)
        return nullptr;
    auto archive = std::make_unique<Archive>(z);
    archive->bytes = bytes;
    zip_error_t zerr;
    z->error_init(&zerr);
    zip_source_t *source = z->source_buffer_create(archive->bytes.constData(), zip_uint64_t(archive->bytes.size()),
                                                    0, &zerr);
    if (!source) {
        error = zipMessage(z, &zerr);
        z->error_fini(&zerr);
        return nullptr;
    }
    archive->zip = z->open_from_source(source, ZIP_RDONLY, &zerr);
    if (!archive->zip) {
        z->source_free(source);
        error = QStringLiteral("Not a zip package: ") + zipMessage(z, &zerr);
        z->error_fini(&zerr);
        return nullptr;
    }
    z->error_fini(&zerr);
    const zip_int64_t count = z->get_num_entries(archive->zip, 0);
    if (count < 0 || count > limits.maxParts) {
        error = QStringLiteral("The package holds more parts than are read (%1)").arg(limits.maxParts);
        return nullptr;
    }
    std::unique_ptr<TZipReader> reader(new TZipReader(std::move(archive), limits));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = z->get_name(reader->archive_->zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        reader->names_ << (name ? QString::fromUtf8(name) : QString());
    }
    return reader;
}

std::optional<QByteArray> TZipReader::part(const QString &name, QString &error)
{
    const TZipLibrary *z = archive_->z;
    const zip_int64_t index = z->name_locate(archive_->zip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0) {
        error = QStringLiteral("The package has no part ") + name;
        return std::nullopt;
    }
    zip_stat_t stat;
    z->stat_init(&stat);
    const qint64 cap = std::min(limits_.maxPartSize, limits_.maxTotalSize - unpacked_);
    const QString tooBig = QStringLiteral("The part %1 unpacks to more than %2 bytes").arg(name).arg(cap);
    if (z->stat_index(archive_->zip, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size > zip_uint64_t(std::max<qint64>(cap, 0))) {
        error = tooBig;
        return std::nullopt;
    }
    zip_file_t *file = z->fopen_index(archive_->zip, zip_uint64_t(index), 0);
    if (!file) {
        error = QStringLiteral("The part %1 cannot be read: ").arg(name) + QString::fromUtf8(z->strerror(archive_->zip));
        return std::nullopt;
    }
    // The sizes in the headers may lie: the cap holds for what unpacks.
    QByteArray out;
    char chunk[65536];
    for (;;) {
        const zip_int64_t got = z->fread(file, chunk, sizeof chunk);
        if (got < 0) {
            error = QStringLiteral("The part %1 is damaged: ").arg(name) + QString::fromUtf8(z->file_strerror(file));
            z->fclose(file);
            return std::nullopt;
        }
        if (got == 0)
            break;
        if (out.size() + got > cap) {
            z->fclose(file);
            error = tooBig;
            return std::nullopt;
        }
        out.append(chunk, qsizetype(got));
    }
    z->fclose(file);
    unpacked_ += out.size();
    return out;
}

std::optional<TZipParts> readAllParts(TZipReader &reader, QString &error)
{
    TZipParts parts;
    for (const QString &name : reader.names()) {
        if (name.endsWith(u'/'))
            continue; // folders are implied by the names of their parts
        std::optional<QByteArray> bytes = reader.part(name, error);
        if (!bytes)
            return std::nullopt;
        parts.emplace_back(name, std::move(*bytes));
    }
    return parts;
}

std::optional<QByteArray> writeZipPackage(const TZipParts &parts, QString &error)
{
    const TZipLibrary *z = zipLibrary(error);
    if (!z)
        return std::nullopt;
    zip_error_t zerr;
    z->error_init(&zerr);
    std::unique_ptr<zip_source_t, SourceFree> buffer(z->source_buffer_create(nullptr, 0, 0, &zerr), SourceFree{z});
    if (!buffer) {
        error = zipMessage(z, &zerr);
        z->error_fini(&zerr);
        return std::nullopt;
    }
    // The archive gives the buffer back on closing; it stays ours to read.
    z->source_keep(buffer.get());
    zip_t *zip = z->open_from_source(buffer.get(), ZIP_TRUNCATE, &zerr);
    if (!zip) {
        z->source_free(buffer.get()); // the reference the archive did not take
        error = zipMessage(z, &zerr);
        z->error_fini(&zerr);
        return std::nullopt;
    }
    z->error_fini(&zerr);
    const auto failed = [&](const QString &what) -> std::optional<QByteArray> {
        error = what + QString::fromUtf8(z->strerror(zip));
        z->discard(zip);
        return std::nullopt;
    };
    for (const auto &[name, bytes] : parts) {
        zip_source_t *data = z->source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!data)
            return failed(QStringLiteral("Cannot add %1: ").arg(name));
        const zip_int64_t index = z->file_add(zip, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            z->source_free(data);
            return failed(QStringLiteral("Cannot add %1: ").arg(name));
        }
        const bool store = name == QStringLiteral("mimetype");
        z->set_file_compression(zip, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // A fixed time keeps the same cells writing the same bytes.
        z->file_set_mtime(zip, zip_uint64_t(index), 315532800 + 86400, 0);
    }
    if (z->close(zip) != 0)
        return failed(QStringLiteral("Cannot write the package: "));
    QByteArray out;
    if (z->source_open(buffer.get()) != 0) {
        error = QStringLiteral("Cannot read the written package");
        return std::nullopt;
    }
    z->source_seek(buffer.get(), 0, SEEK_END);
    const zip_int64_t size = z->source_tell(buffer.get());
    z->source_seek(buffer.get(), 0, SEEK_SET);
    out.resize(qsizetype(std::max<zip_int64_t>(size, 0)));
    const zip_int64_t got = size > 0 ? z->source_read(buffer.get(), out.data(), zip_uint64_t(size)) : 0;
    z->source_close(buffer.get());
    if (got != size) {
        error = QStringLiteral("Cannot read the written package");
        return std::nullopt;
    }
    return out;
}

} // namespace controls
