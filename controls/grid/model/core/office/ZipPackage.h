#pragma once
// A zip package (an .xlsx workbook, an .odt document) read from and written
// to bytes through libzip. Reading is bounded: a package of too many parts,
// or a part that unpacks past its cap, is refused with the reason, so that a
// zip bomb costs no more than the cap. Part names compare as the package
// format compares them (partNameKey): "XL/Workbook.xml" and
// "xl/./workbook.xml" are the part "xl/workbook.xml", and a package that
// holds a part under two such names is refused.
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct zip_file; // libzip's open part

namespace controls {

struct TZipLimits {
    qint64 maxPartSize = qint64(256) << 20;
    qint64 maxTotalSize = qint64(1) << 30;
    int maxParts = 10000;
};

class TZipReader;

// A part as it unpacks, read through libzip piece by piece; past a cap, or
// on damage, it ends with the reason kept.
class TZipPartDevice final : public QIODevice {
public:
    ~TZipPartDevice() override;
    bool isSequential() const override { return true; }
    // The size the package claims for the part, as far as its packed size
    // allows (-1 for none); a hint, which may lie.
    qint64 claimedSize() const { return claimedSize_; }
    // How much of the part has unpacked so far.
    qint64 unpacked() const { return read_; }
    // Why the part ended early; empty when it did not.
    const QString &failure() const { return failure_; }

protected:
    qint64 readData(char *data, qint64 most) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    friend class TZipReader;
    TZipPartDevice(TZipReader &reader, QString name, zip_file *file, qint64 claimedSize);
    TZipReader &reader_;
    QString name_;
    zip_file *file_;
    qint64 claimedSize_;
    qint64 read_ = 0;
    bool ended_ = false;
    QString failure_;
};

class TZipReader {
public:
    // None, with the reason in error, when the bytes are no zip archive.
    static std::unique_ptr<TZipReader> open(const QByteArray &bytes, QString &error, TZipLimits limits = {});
    ~TZipReader();
    TZipReader(const TZipReader &) = delete;
    TZipReader &operator=(const TZipReader &) = delete;

    // As the package spells them.
    const QStringList &names() const { return names_; }
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    // The unpacked part; none when it is missing, damaged or over its cap.
    std::optional<QByteArray> part(const QString &name, QString &error);
    // The part to read as it unpacks, within the same caps, for a part too
    // large to hold unpacked; none, with the reason in error, when it is
    // missing. It ends early past a cap or on damage, and says why.
    std::unique_ptr<TZipPartDevice> partDevice(const QString &name, QString &error);
    // The package again with the parts of `changed` put in (a part of the
    // same name in its place, under the package's spelling; new ones after
    // the others) and the parts of `removed` left out; every other part is
    // copied as it is stored, without unpacking it.
    std::optional<QByteArray> rewritten(const std::vector<std::pair<QString, QByteArray>> &changed,
                                        const QStringList &removed, QString &error);

private:
    friend class TZipPartDevice;
    struct Archive;
    explicit TZipReader(std::unique_ptr<Archive> archive, TZipLimits limits);
    // The index of the part of that name as the format compares names; -1
    // for none.
    qsizetype indexOf(const QString &name) const;
    // Whether a part of `size` bytes, the package's parts coming to `total`,
    // passes a cap; error names the cap.
    bool overCap(const QString &name, qint64 size, qint64 total, QString &error) const;
    std::unique_ptr<Archive> archive_;
    TZipLimits limits_;
    QStringList names_;
    QHash<QString, qsizetype> indexes_; // by partNameKey
    qint64 unpacked_ = 0;
};

// The name with its dot segments resolved, its empty segments and a leading
// slash dropped: "/xl/./worksheets//sheet1.xml" is "xl/worksheets/sheet1.xml".
// Null when it climbs above the package's root ("../sheet1.xml").
QString normalisedPartName(const QString &name);
// What the format compares of a part name: the normalised name with its
// ASCII letters in lower case, and no other letters folded (the Kelvin sign
// is no "k"). A name that climbs above the root keys as itself, meeting no
// part's key; a folder's keeps its trailing slash.
QString partNameKey(const QString &name);
inline bool samePartName(const QString &a, const QString &b) { return partNameKey(a) == partNameKey(b); }

using TZipParts = std::vector<std::pair<QString, QByteArray>>;

// The archive of the parts in their order; a part named "mimetype" is
// stored unpacked, as the document formats ask of their first part.
std::optional<QByteArray> writeZipPackage(const TZipParts &parts, QString &error);

// Every part of a package, for rewriting it with some parts changed.
std::optional<TZipParts> readAllParts(TZipReader &reader, QString &error);

// A limit as a user knows it: "16,777,216"; bytes as "1 GiB", "256 MiB".
QString countText(qint64 count);
QString byteSizeText(qint64 bytes);

} // namespace controls
