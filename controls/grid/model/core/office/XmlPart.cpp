#include "controls/grid/model/core/office/XmlPart.h"

#include "controls/grid/model/core/office/OfficeXml.h"

namespace controls {

namespace {

// How often the watch is asked: often enough that a Cancel takes at once,
// seldom enough to cost nothing beside the unpacking.
constexpr qint64 kWatchBytes = 64 * 1024;

} // namespace

TXmlPartStream::TXmlPartStream(std::unique_ptr<TZipPartDevice> part, QString name, Watch watch)
    : part_(std::move(part)), name_(std::move(name)), watch_(std::move(watch)), nextWatch_(kWatchBytes)
{
    // The part buffers what it unpacks; the XML reader buffers what it
    // takes: a third buffer would only copy.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 TXmlPartStream::readData(char *data, qint64 most)
{
    if (!failure_.isEmpty())
        return -1;
    if (handed_ - tokenStart_ > kMaxXmlTokenBytes) {
        failure_ = QStringLiteral("The part %1 holds more than %2 in one piece of text")
                       .arg(name_, byteSizeText(kMaxXmlTokenBytes));
        return -1;
    }
    const qint64 got = part_->read(data, most);
    if (got <= 0)
        return got;
    handed_ += got;
    if (handed_ >= nextWatch_) {
        nextWatch_ = handed_ + kWatchBytes;
        if (watch_ && !watch_(part_->unpacked(), failure_))
            return -1;
    }
    return got;
}

std::unique_ptr<TXmlPart> TXmlPart::open(TZipReader &zip, const QString &name, QString &error, Watch watch)
{
    std::unique_ptr<TZipPartDevice> part = zip.partDevice(name, error);
    if (!part)
        return nullptr;
    return std::unique_ptr<TXmlPart>(
        new TXmlPart(std::make_unique<TXmlPartStream>(std::move(part), name, std::move(watch))));
}

TXmlPart::TXmlPart(std::unique_ptr<TXmlPartStream> stream) : stream_(std::move(stream)), xml_(stream_.get()) {}

TXmlPart::~TXmlPart() = default;

bool TXmlPart::next(int &depth)
{
    stream_->tokenStarts();
    return nextXmlToken(xml_, depth);
}

qint64 TXmlPart::claimedSize() const { return stream_->part().claimedSize(); }

qint64 TXmlPart::unpacked() const { return stream_->part().unpacked(); }

QString TXmlPart::failure() const { return stream_->failure(); }

QStringView TXmlPart::attribute(QLatin1StringView qualifiedName) const
{
    return xml_.attributes().value(qualifiedName);
}

bool TXmlPart::hasAttribute(QLatin1StringView qualifiedName) const
{
    return xml_.attributes().hasAttribute(qualifiedName);
}

} // namespace controls
