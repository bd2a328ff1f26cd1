#include "controls/grid/model/core/office/XlsxSharedTexts.h"

#include "controls/grid/model/core/office/OfficeXml.h"

#include <algorithm>

namespace controls {

namespace {

QString tooManyTexts(const TWorkbookLimits &limits)
{
    return QStringLiteral("The workbook holds more than %1 cells and texts").arg(countText(limits.maxCells));
}

} // namespace

QString xmlPartElementText(TXmlPart &xml, int &depth)
{
    QString text;
    const int end = depth - 1;
    while (xml.next(depth) && depth > end)
        if (xml.isCharacters())
            text += xml.text();
    return text;
}

QString xlsxRichText(TXmlPart &xml, int &depth)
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
            text += xmlPartElementText(xml, depth);
    }
    return decodeWorkbookText(text);
}

qint64 sharedTextsRoom(qint64 declared, qint64 partBytes)
{
    constexpr qint64 kLeastEntryBytes = 5; // <si/>
    if (declared <= 0 || partBytes <= 0)
        return 0;
    return std::min(declared, partBytes / kLeastEntryBytes);
}

TXlsxSharedTexts::TXlsxSharedTexts(const TWorkbookLimits &limits) : limits_(limits) {}

TXlsxSharedTexts::~TXlsxSharedTexts() = default;

bool TXlsxSharedTexts::open(TZipReader &zip, const QString &part, TXmlPart::Watch watch, QString &error)
{
    name_ = part;
    part_ = TXmlPart::open(zip, part, error, std::move(watch));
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
    readNext(); // the end, or why the table does not read
    error = failure_;
    return failure_.isEmpty();
}

bool TXlsxSharedTexts::declared(const TXmlPart &sst)
{
    bool ok = false;
    const qint64 count = sst.attribute(QLatin1StringView("uniqueCount")).toLongLong(&ok);
    if (ok && count > limits_.maxCells) {
        failure_ = tooManyTexts(limits_);
        ended_ = true;
        return false;
    }
    // A table of many texts grows to its size once, not by doubling: the
    // entries are copied at each step and held twice over while they are.
    if (ok)
        texts_.reserve(sharedTextsRoom(count, sst.claimedSize()));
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
        if (part_->hasError())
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
    if (index < texts_.size())
        return &texts_.at(index);
    error = failure_;
    return nullptr;
}

} // namespace controls
