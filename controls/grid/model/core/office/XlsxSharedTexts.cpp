#include "controls/grid/model/core/office/XlsxSharedTexts.h"

#include "controls/grid/model/core/office/ExpatXmlPart.h"
#include "controls/grid/model/core/office/OfficeXml.h"

#include <algorithm>

namespace controls {

namespace {

// What the walk has unpacked but not handed over yet, at most.
constexpr qint64 kTextReadAhead = 64 * 1024;

QString tooManyTexts(const TWorkbookLimits &limits)
{
    return QStringLiteral("The workbook holds more than %1 cells and texts").arg(countText(limits.maxCells));
}

} // namespace

QString xmlTokensElementText(TXmlTokens &xml, int &depth)
{
    QString text;
    const int end = depth - 1;
    bool grown = false;
    while (xml.next(depth) && depth > end) {
        if (!xml.isCharacters())
            continue;
        const QStringView piece = xml.text();
        if (!text.isEmpty() && !grown && text.capacity() - text.size() < piece.size()) {
            // A long text comes in pieces: room for what the part can still
            // hold (a byte makes at most one character, a token's bound at
            // most), so that it is not copied at each doubling on the way.
            const qint64 left = std::max<qint64>(xml.claimedSize() - xml.unpacked(), 0) + kTextReadAhead;
            text.reserve(qsizetype(std::min(text.size() + piece.size() + left, kMaxXmlTokenBytes)));
            grown = true;
        }
        text += piece;
    }
    // The room left over is only address space; it goes back.
    if (grown)
        text.squeeze();
    return text;
}

QString xlsxRichText(TXmlTokens &xml, int &depth)
{
    QString text;
    const int end = depth - 1;
    int phonetic = 0;
    while (xml.next(depth) && depth > end) {
        if (xml.isStartElement() && xml.name() == QStringLiteral("rPh"))
            phonetic = depth;
        else if (xml.isEndElement() && phonetic && depth < phonetic)
            phonetic = 0;
        else if (xml.isStartElement() && xml.name() == QStringLiteral("t") && !phonetic)
            text += xmlTokensElementText(xml, depth);
    }
    return decodeWorkbookText(text);
}

TXlsxSharedTexts::TXlsxSharedTexts(const TWorkbookLimits &limits) : limits_(limits) {}

TXlsxSharedTexts::~TXlsxSharedTexts() = default;

bool TXlsxSharedTexts::open(TZipReader &zip, const QString &part, TXmlPart::Watch watch, QString &error)
{
    zip_ = &zip;
    name_ = part;
    watch_ = std::move(watch);
    if (openPart(limits_.expat, error))
        return true;
    if (!fast_ || !fast_->unsure())
        return false;
    return readAgain(error);
}

bool TXlsxSharedTexts::openPart(bool fast, QString &error)
{
    part_.reset();
    fast_ = nullptr;
    depth_ = 0;
    failure_.clear();
    if (fast) {
        std::unique_ptr<TExpatXmlPart> expat = TExpatXmlPart::open(*zip_, name_, error, watch_);
        fast_ = expat.get();
        part_ = std::move(expat);
        if (!part_ && !error.isEmpty())
            return false;
    }
    if (!part_)
        part_ = TXmlPart::open(*zip_, name_, error, watch_);
    if (!part_)
        return false;
    ended_ = false;
    // Up to the table's own element, whose declared count is checked.
    while (part_->next(depth_)) {
        if (part_->isStartElement() && part_->name() == QStringLiteral("sst")) {
            if (!declared(*part_)) {
                error = failure_;
                return false;
            }
            return true;
        }
    }
    if (fast_ && fast_->unsure())
        return false;
    readNext(); // the end, or why the table does not read
    error = failure_;
    return failure_.isEmpty();
}

bool TXlsxSharedTexts::readAgain(QString &error)
{
    // Read again, the part counts once against the package's caps.
    zip_->forget(fast_->part());
    ++generation_;
    texts_ = TSharedTexts();
    error.clear();
    return openPart(false, error);
}

bool TXlsxSharedTexts::declared(const TXmlTokens &sst)
{
    bool ok = false;
    const qint64 count = sst.attribute(QLatin1StringView("uniqueCount")).toLongLong(&ok);
    if (ok && count > limits_.maxCells) {
        failure_ = tooManyTexts(limits_);
        ended_ = true;
        return false;
    }
    return true;
}

bool TXlsxSharedTexts::readNext()
{
    if (!part_)
        return false; // no table: no text
    while (!ended_ && part_->next(depth_)) {
        if (!part_->isStartElement() || part_->name() != QStringLiteral("si"))
            continue;
        // Each text counts against the cells' cap as it is read.
        if (texts_.size() >= limits_.maxCells) {
            failure_ = tooManyTexts(limits_);
            ended_ = true;
            return false;
        }
        QString text = xlsxRichText(*part_, depth_);
        // A text the part ended inside is no text.
        if (part_->hasError() || part_->unsure())
            break;
        texts_.add(std::move(text));
        return true;
    }
    if (!ended_) {
        ended_ = true;
        if (const QString failure = part_->failure(); !failure.isEmpty())
            failure_ = failure;
        else if (part_->hasError())
            failure_ = QStringLiteral("%1: %2").arg(name_, part_->errorString());
    }
    return false;
}

const QString *TXlsxSharedTexts::text(qint64 index, QString &error)
{
    while (texts_.size() <= index && readNext()) {
    }
    if (index >= texts_.size() && fast_ && fast_->unsure() && failure_.isEmpty()) {
        if (!readAgain(error))
            return nullptr;
        while (texts_.size() <= index && readNext()) {
        }
    }
    if (index < texts_.size())
        return &texts_.at(index);
    error = failure_;
    return nullptr;
}

} // namespace controls
