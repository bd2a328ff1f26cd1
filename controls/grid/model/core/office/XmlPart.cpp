#include "controls/grid/model/core/office/XmlPart.h"

#include "controls/grid/model/core/office/OfficeXml.h"

namespace controls {

namespace {

// How often the watch is asked: often enough that a Cancel takes at once,
// seldom enough to cost nothing beside the unpacking.
constexpr qint64 kWatchBytes = 64 * 1024;

} // namespace

// The part's bytes as the XML reader takes them, counted.
class TXmlPart::Stream final : public QIODevice {
public:
    Stream(std::unique_ptr<TZipPartDevice> part, QString name, Watch watch)
        : part_(std::move(part)), name_(std::move(name)), watch_(std::move(watch))
    {
        // The part buffers what it unpacks; the XML reader buffers what it
        // takes: a third buffer would only copy.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

    void tokenStarts() { tokenStart_ = handed_; }
    const TZipPartDevice &part() const { return *part_; }
    const QString &failure() const { return failure_; }

protected:
    qint64 readData(char *data, qint64 most) override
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
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<TZipPartDevice> part_;
    QString name_;
    Watch watch_;
    qint64 handed_ = 0;
    qint64 tokenStart_ = 0;
    qint64 nextWatch_ = kWatchBytes;
    QString failure_;
};

std::unique_ptr<TXmlPart> TXmlPart::open(TZipReader &zip, const QString &name, QString &error, Watch watch)
{
    std::unique_ptr<TZipPartDevice> part = zip.partDevice(name, error);
    if (!part)
        return nullptr;
    return std::unique_ptr<TXmlPart>(new TXmlPart(std::make_unique<Stream>(std::move(part), name, std::move(watch))));
}

TXmlPart::TXmlPart(std::unique_ptr<Stream> stream) : stream_(std::move(stream)), xml_(stream_.get()) {}

TXmlPart::~TXmlPart() = default;

bool TXmlPart::next(int &depth)
{
    stream_->tokenStarts();
    return nextXmlToken(xml_, depth);
}

qint64 TXmlPart::claimedSize() const { return stream_->part().claimedSize(); }

qint64 TXmlPart::unpacked() const { return stream_->part().unpacked(); }

QString TXmlPart::failure() const
{
    return stream_->failure().isEmpty() ? stream_->part().failure() : stream_->failure();
}

} // namespace controls
