#include "controls/grid/model/core/office/XlsxSharedTexts.h"

#include "controls/grid/model/core/office/OfficeXml.h"

namespace controls {

namespace {

QString tooManyTexts(const TWorkbookLimits &limits)
{
    return QStringLiteral("The workbook holds more than %1 cells and texts").arg(countText(limits.maxCells));
}

} // namespace

QString xlsxRichText(QXmlStreamReader &xml, int &depth)
{
    QString text;
    const int end = depth - 1;
    int phonetic = 0;
    while (nextXmlToken(xml, depth) && depth > end) {
        if (xml.isStartElement() && xml.name() == QStringLiteral("rPh"))
            phonetic = depth;
        else if (xml.isEndElement() && phonetic && depth < phonetic)
            phonetic = 0;
        else if (xml.isStartElement() && xml.name() == QStringLiteral("t") && !phonetic)
            text += xmlElementText(xml, depth);
    }
    return decodeWorkbookText(text);
}

bool TXlsxSharedTexts::open(TZipReader &zip, const QString &part, TXmlPart::Watch watch, QString &error)
{
    name_ = part;
    part_ = TXmlPart::open(zip, part, error, std::move(watch));
    if (!part_)
        return false;
    ended_ = false;
    // Up to the table's own element, whose declared count is checked.
    while (part_->next(depth_)) {
        if (part_->xml().isStartElement() && part_->xml().name() == QStringLiteral("sst")) {
            if (!declared(part_->xml().attributes())) {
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

bool TXlsxSharedTexts::declared(const QXmlStreamAttributes &a)
{
    bool ok = false;
    const qint64 count = a.value(QStringLiteral("uniqueCount")).toLongLong(&ok);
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
    QXmlStreamReader &xml = part_->xml();
    while (!ended_ && part_->next(depth_)) {
        if (!xml.isStartElement() || xml.name() != QStringLiteral("si"))
            continue;
        // Each text counts against the cells' cap as it is read.
        if (texts_.size() >= limits_.maxCells) {
            failure_ = tooManyTexts(limits_);
            ended_ = true;
            return false;
        }
        QString text = xlsxRichText(xml, depth_);
        // A text the part ended inside is no text.
        if (xml.hasError())
            break;
        texts_.add(std::move(text));
        return true;
    }
    if (!ended_) {
        ended_ = true;
        if (const QString failure = part_->failure(); !failure.isEmpty())
            failure_ = failure;
        else if (xml.hasError())
            failure_ = QStringLiteral("%1: %2").arg(name_, xml.errorString());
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
