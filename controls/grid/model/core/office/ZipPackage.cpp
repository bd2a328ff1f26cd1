/*
 * Reads a zip package held in memory and writes new ones into memory through libzip. Opening
 * indexes every part under a key that resolves dot steps and folds ASCII case, and refuses a
 * package with two parts of one key or too many parts. Each part is then read through a device
 * that counts what unpacks against the reader's per-part and whole-package caps; the device keeps
 * a reference to its reader, so the reader must outlive it. Writing opens an archive over an
 * in-memory target, adds or copies parts, and takes the bytes once closing has committed them.
 */
#include "controls/grid/model/core/office/ZipPackage.h"

#include "controls/grid/model/core/office/ZipByteTarget.h"
#include "controls/grid/model/core/office/ZipLibrary.h"

#include <QLocale>

#include <algorithm>

namespace controls {

// The open archive and the bytes under it: the buffer source reads them in place, so they must
// stay until the archive is discarded, which the destructor does before the members go.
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

QString zipMessage(const TZipLibrary *z, zip_error_t *error) { return QString::fromUtf8(z->error_strerror(error)); }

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
    // Shares the caller's array, kept alive here as long as the archive.
    archive->bytes = bytes;
    zip_error_t zerr;
    z->error_init(&zerr);
    // Flag 0: the source does not free the bytes it reads.
    zip_source_t *source =
        z->source_buffer_create(archive->bytes.constData(), zip_uint64_t(archive->bytes.size()), 0, &zerr);
    if (!source) {
        error = zipMessage(z, &zerr);
        z->error_fini(&zerr);
        return nullptr;
    }
    archive->zip = z->open_from_source(source, ZIP_RDONLY, &zerr);
    if (!archive->zip) {
        // On failure the archive did not take the source, so it is freed here.
        z->source_free(source);
        error = QStringLiteral("Not a zip package: ") + zipMessage(z, &zerr);
        z->error_fini(&zerr);
        return nullptr;
    }
    z->error_fini(&zerr);
    const zip_int64_t count = z->get_num_entries(archive->zip, 0);
    // A negative count is refused with the same message as too many parts.
    if (count < 0 || count > limits.maxParts) {
        error = QStringLiteral("The package holds more parts than are read (%1)").arg(limits.maxParts);
        return nullptr;
    }
    // The reader is made before its names, so its own key lookup finds a duplicate as soon as it
    // comes.
    std::unique_ptr<TZipReader> reader(new TZipReader(std::move(archive), limits));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = z->get_name(reader->archive_->zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString part = name ? QString::fromUtf8(name) : QString();
        // Two parts of one name: which one a reader meets would depend on
        // the reader, so neither is believed.
        if (const qsizetype first = reader->indexOf(part); first >= 0) {
            const QString &earlier = reader->names_[first];
            // Example: xl/Sheet.xml then xl/sheet.xml share a key, so the message names both
            // spellings; an exact repeat names one.
            error = earlier == part
                        ? QStringLiteral("The package holds the part %1 twice").arg(part)
                        : QStringLiteral("The package holds the part %1 twice, also as %2").arg(earlier, part);
            return nullptr;
        }
        // Positions match libzip's entry indexes, since names are taken in entry order; partDevice
        // and rewritten pass them back to libzip.
        reader->indexes_.insert(partNameKey(part), reader->names_.size());
        reader->names_ << part;
    }
    return reader;
}

// Looks the name up by its key, so spellings that normalise alike find the same part; -1 when none
// does.
qsizetype TZipReader::indexOf(const QString &name) const { return indexes_.value(partNameKey(name), -1); }

QString normalisedPartName(const QString &name)
{
    // Most names have no step to resolve nor one to drop: they stand as
    // they are.
    if (!name.isEmpty() && !name.startsWith(u'/') && !name.startsWith(u'.') && !name.endsWith(u'/')
        && !name.contains(u"/.") && !name.contains(u"//"))
        return name;
    QStringList path;
    for (const QStringView step : QStringView(name).split(u'/', Qt::SkipEmptyParts)) {
        if (step == u"..") {
            // A step above the root has no name: a null string, which partNameKey tells apart.
            if (path.isEmpty())
                return QString();
            path.removeLast();
        } else if (step != u".") {
            path << step.toString();
        }
    }
    return path.join(u'/');
}

QString partNameKey(const QString &name)
{
    QString key = normalisedPartName(name);
    // A name that climbs above the root keeps its raw text behind a slash; normalised names never
    // begin with one, so it cannot share their keys. A trailing slash is put back so a folder
    // entry and a part of the same name stay apart.
    if (key.isNull())
        key = QStringLiteral("/") + name;
    else if (name.endsWith(u'/'))
        key += u'/';
    // Only A to Z fold: XL/Workbook.xml keys as xl/workbook.xml, while letters outside ASCII keep
    // their case.
    for (QChar &c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

// The device owns the libzip file and closes it through the reader's table when destroyed, so the
// reader must outlive it.
TZipPartDevice::TZipPartDevice(TZipReader &reader, QString name, zip_file *file, qint64 claimedSize)
    : reader_(reader), name_(std::move(name)), file_(file), claimedSize_(claimedSize)
{
    open(QIODevice::ReadOnly);
}

TZipPartDevice::~TZipPartDevice() { reader_.archive_->z->fclose(file_); }

qint64 TZipPartDevice::readData(char *data, qint64 most)
{
    // Once ended, by the end, damage or a cap, every later read gives -1.
    if (ended_)
        return -1;
    if (most <= 0)
        return 0;
    const TZipLibrary *z = reader_.archive_->z;
    const zip_int64_t got = z->fread(file_, data, zip_uint64_t(most));
    if (got < 0) {
        failure_ = QStringLiteral("The part %1 is damaged: ").arg(name_) + QString::fromUtf8(z->file_strerror(file_));
        ended_ = true;
        return -1;
    }
    // The sizes in the headers may lie: the caps hold for what unpacks.
    if (got == 0 || reader_.overCap(name_, read_ + got, reader_.unpacked_ + got, failure_)) {
        // Reached on a read of nothing too: the part's end, which leaves failure empty.
        ended_ = true;
        return -1;
    }
    // The counts grow only after the caps passed, so a refused chunk is counted nowhere; the
    // reader's total gathers the bytes of every device.
    read_ += got;
    reader_.unpacked_ += got;
    return got;
}

bool TZipReader::overCap(const QString &name, qint64 size, qint64 total, QString &error) const
{
    // A part over its own cap, or one that would take the package's parts
    // past theirs, names the limit it passed.
    if (size > limits_.maxPartSize) {
        error = QStringLiteral("The part %1 unpacks to more than %2").arg(name, byteSizeText(limits_.maxPartSize));
        return true;
    }
    // Tested after the part's own cap, so a part over both is reported by its own.
    if (total > limits_.maxTotalSize) {
        error = QStringLiteral("The package's parts unpack to more than %1").arg(byteSizeText(limits_.maxTotalSize));
        return true;
    }
    return false;
}

std::unique_ptr<TZipPartDevice> TZipReader::partDevice(const QString &name, QString &error)
{
    const TZipLibrary *z = archive_->z;
    const qsizetype index = indexOf(name);
    if (index < 0) {
        error = QStringLiteral("The package has no part ") + name;
        return nullptr;
    }
    zip_stat_t stat;
    z->stat_init(&stat);
    // Stays -1 when the header gives no size; the caps then hold only as bytes unpack.
    qint64 claimed = -1;
    if (z->stat_index(archive_->zip, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        // Clamped to 2^62 so the size fits qint64; the caps are tested on the header's size before
        // anything unpacks, added to what has unpacked so far rather than to earlier claims.
        claimed = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(1) << 62));
        if (overCap(name, claimed, unpacked_ + claimed, error))
            return nullptr;
        // Deflate packs at most 1,032 bytes into one: a part that claims
        // more than that is believed no further.
        if ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.comp_method == ZIP_CM_DEFLATE)
            claimed = std::min<qint64>(claimed, qint64(std::min<zip_uint64_t>(stat.comp_size, 1 << 30)) * 1032 + 65536);
    }
    // Above, a deflated part of 1,000 packed bytes is believed to unpack to at most 1,000 × 1,032
    // + 65,536 = 1,097,536; this lowers only the hint, after the caps were tested.
    zip_file_t *file = z->fopen_index(archive_->zip, zip_uint64_t(index), 0);
    if (!file) {
        error =
            QStringLiteral("The part %1 cannot be read: ").arg(name) + QString::fromUtf8(z->strerror(archive_->zip));
        return nullptr;
    }
    return std::unique_ptr<TZipPartDevice>(new TZipPartDevice(*this, name, file, claimed));
}

std::optional<QByteArray> TZipReader::part(const QString &name, QString &error)
{
    const std::unique_ptr<TZipPartDevice> device = partDevice(name, error);
    if (!device)
        return std::nullopt;
    QByteArray out;
    char chunk[65536];
    // Reads until the device gives 0 or -1; only the device's failure tells an error from the end.
    for (qint64 got; (got = device->read(chunk, sizeof chunk)) > 0;)
        out.append(chunk, qsizetype(got));
    if (!device->failure().isEmpty()) {
        error = device->failure();
        return std::nullopt;
    }
    return out;
}

std::optional<TZipParts> readAllParts(TZipReader &reader, QString &error)
{
    TZipParts parts;
    for (const QString &name : reader.names()) {
        if (name.endsWith(u'/'))
            continue; // folders are implied by the names of their parts
        // The first part that fails ends the whole read, with its error.
        std::optional<QByteArray> bytes = reader.part(name, error);
        if (!bytes)
            return std::nullopt;
        parts.emplace_back(name, std::move(*bytes));
    }
    return parts;
}

namespace {

// A package written into memory part by part.
class PackageWriter {
public:
    // `expectedSize`: what the package is likely to come to, reserved at
    // once; 0 when unknown.
    explicit PackageWriter(qsizetype expectedSize = 0) : target_(expectedSize) {}

    bool open(QString &error)
    {
        z_ = zipLibrary(error);
        if (!z_)
            return false;
        zip_error_t zerr;
        z_->error_init(&zerr);
        zip_source_t *source = target_.source(*z_, &zerr);
        // ZIP_TRUNCATE starts an empty archive over the target, whatever it held.
        zip_ = source ? z_->open_from_source(source, ZIP_TRUNCATE, &zerr) : nullptr;
        if (!zip_) {
            if (source)
                z_->source_free(source); // the archive did not take it
            error = zipMessage(z_, &zerr);
            z_->error_fini(&zerr);
            return false;
        }
        z_->error_fini(&zerr);
        return true;
    }

    ~PackageWriter()
    {
        if (zip_)
            z_->discard(zip_);
    }

    // The bytes must outlive the writer: they are read on closing.
    bool add(const QString &name, const QByteArray &bytes, QString &error)
    {
        // Flag 0: the source does not free the bytes.
        zip_source_t *data = z_->source_buffer(zip_, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = data ? z_->file_add(zip_, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (data)
                z_->source_free(data);
            return failed(QStringLiteral("Cannot add %1: ").arg(name), error);
        }
        // A part named mimetype is stored unpacked; every other part added here is deflated.
        const bool store = name == QStringLiteral("mimetype");
        z_->set_file_compression(zip_, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // A fixed time keeps the same cells writing the same bytes.
        z_->file_set_mtime(zip_, zip_uint64_t(index), 315532800 + 86400, 0);
        return true;
    }

    // The part as the other archive stores it, packed bytes and all.
    bool copy(zip_t *from, zip_uint64_t index, const QString &name, QString &error)
    {
        // ZIP_FL_COMPRESSED takes the packed bytes without unpacking them; start 0 and length -1
        // take the whole part.
        zip_source_t *data = z_->source_zip(zip_, from, index, ZIP_FL_COMPRESSED, 0, -1);
        if (!data || z_->file_add(zip_, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) < 0) {
            if (data)
                z_->source_free(data);
            return failed(QStringLiteral("Cannot copy %1: ").arg(name), error);
        }
        return true;
    }

    std::optional<QByteArray> finish(QString &error)
    {
        // Closing is when libzip writes the archive into the target and commits it.
        const int closed = z_->close(zip_);
        if (closed != 0) {
            // The archive stays open on failure; the destructor discards it.
            failed(QStringLiteral("Cannot write the package: "), error);
            return std::nullopt;
        }
        // Nulled so that the destructor does not discard an archive already closed.
        zip_ = nullptr;
        return target_.take();
    }

    zip_t *zip() const { return zip_; }

private:
    bool failed(const QString &what, QString &error)
    {
        // The archive's last error, behind the caller's context.
        error = what + QString::fromUtf8(z_->strerror(zip_));
        return false;
    }

    const TZipLibrary *z_ = nullptr;
    TZipByteTarget target_; // outlives the archive, which writes into it
    zip_t *zip_ = nullptr;
};

} // namespace

std::optional<QByteArray> writeZipPackage(const TZipParts &parts, QString &error)
{
    // No expected size: the array grows as the package is written.
    PackageWriter writer;
    if (!writer.open(error))
        return std::nullopt;
    for (const auto &[name, bytes] : parts)
        if (!writer.add(name, bytes, error))
            return std::nullopt;
    return writer.finish(error);
}

std::optional<QByteArray> TZipReader::rewritten(const TZipParts &changed, const QStringList &removed, QString &error)
{
    // The parts copied come to at most the package they come from; a part
    // put in packs to at most about its own size, with its two headers.
    qsizetype expected = archive_->bytes.size();
    // Example: a package of 1,000,000 bytes with one changed part xl/a.xml of 5,000 bytes reserves
    // 1,000,000 + 5,000 + 2 × 8 + 256 = 1,005,272.
    for (const auto &[name, bytes] : changed)
        expected += bytes.size() + 2 * name.size() + 256;
    PackageWriter writer(expected);
    if (!writer.open(error))
        return std::nullopt;
    // Marks the changed parts that took the place of a part already in the package; the rest are
    // appended afterwards.
    std::vector<bool> placed(changed.size(), false);
    const auto changedPart = [&](const QString &name) -> qsizetype {
        for (size_t i = 0; i < changed.size(); ++i)
            if (samePartName(changed[i].first, name))
                return qsizetype(i);
        return -1;
    };
    const auto isRemoved = [&](const QString &name) {
        return std::any_of(removed.begin(), removed.end(), [&](const QString &r) { return samePartName(r, name); });
    };
    for (qsizetype i = 0; i < names_.size(); ++i) {
        const QString &name = names_[i];
        // Folder entries are dropped, and a removed name is skipped before the changed parts are
        // consulted.
        if (name.endsWith(u'/') || isRemoved(name))
            continue;
        const qsizetype c = changedPart(name);
        // A changed part takes the old one's place in the package's order, under the old spelling
        // of its name; any other part is copied packed.
        if (c >= 0) {
            placed[size_t(c)] = true;
            if (!writer.add(name, changed[size_t(c)].second, error))
                return std::nullopt;
        } else if (!writer.copy(archive_->zip, zip_uint64_t(i), name, error)) {
            return std::nullopt;
        }
    }
    // Changed parts new to the package come last, in the order given.
    for (size_t i = 0; i < changed.size(); ++i)
        if (!placed[i] && !writer.add(changed[i].first, changed[i].second, error))
            return std::nullopt;
    return writer.finish(error);
}

// English grouping: 16777216 reads 16,777,216.
QString countText(qint64 count) { return QLocale(QLocale::English).toString(count); }

QString byteSizeText(qint64 bytes)
{
    static const char *const units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    // Divides only while the count is an exact multiple of 1024: 16 << 20 reads 16 MiB, while 1536
    // stays 1,536 bytes.
    while (unit < 4 && bytes >= 1024 && bytes % 1024 == 0) {
        bytes /= 1024;
        ++unit;
    }
    return countText(bytes) + u' ' + QLatin1StringView(units[unit]);
}

} // namespace controls
