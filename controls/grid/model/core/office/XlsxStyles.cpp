/*
 * Keeps a styles part as text and grows its cell formats without rewriting the rest. read walks
 * the text once, noting where the cellXfs and numFmts elements start, where their start tags end
 * and where their content ends, and keeps each cell format's attributes and children. styleFor
 * then makes, for each pair of old style and number format, a copy of the old cell format that
 * uses that number format, and returns the index it will have once appended after the formats that
 * were read. written splices the new formats and their raised counts into the text at the places
 * read noted. read must come first, since every offset, index and id that styleFor and written use
 * is taken from it.
 */
#include "controls/grid/model/core/office/XlsxStyles.h"

#include "controls/grid/model/core/office/OfficeXml.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace controls {

namespace {

QByteArray escapedAttribute(QStringView value)
{
    QByteArray out;
    // Quotes and other markup characters are escaped as appendXmlText writes them, so a value
    // taken from the part is written back as valid XML.
    appendXmlText(out, value.toString());
    return out;
}

// The start tag again with its count grown by `more`.
QString startTag(const TXlsxStyles::Place &place, int more)
{
    // The start tag is rebuilt from the attributes as read, only count changed: count="3" grown by
    // 2 becomes count="5", and a count that is not a number counts as 0.
    QString tag = u'<' + place.name;
    for (const QXmlStreamAttribute &a : place.attributes) {
        QString value = a.value().toString();
        if (a.qualifiedName() == QStringLiteral("count"))
            value = QString::number(value.toInt() + more);
        tag += u' ' + a.qualifiedName().toString() + QStringLiteral("=\"") + QString::fromUtf8(escapedAttribute(value))
               + u'"';
    }
    // The tag always ends in '>', even when the element closed itself, since grow follows it with
    // the content and a closing tag.
    return tag + u'>';
}

} // namespace

QByteArray TXlsxStyles::plainPart()
{
    // read parses this same text, so a new workbook's formats are added the same way as an
    // existing one's; its cellXfs holds one format, so the first one added gets index 1.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet xmlns=\"")
           + kSpreadsheetNs
           + "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
             "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
             "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
             "</styleSheet>";
}

bool TXlsxStyles::read(const QByteArray &part, QString &error)
{
    // The built-in formats the writer's codes may match.
    formatIds_ = {{QStringLiteral("0"), 1},
                  {QStringLiteral("0.00"), 2},
                  {QStringLiteral("#,##0"), 3},
                  {QStringLiteral("#,##0.00"), 4},
                  {QStringLiteral("0.00E+00"), 11}};
    // The text is kept, for every offset read notes is a characterOffset into it and written edits
    // it at those offsets.
    text_ = QString::fromUtf8(part);
    QXmlStreamReader xml(text_);
    xml.setNamespaceProcessing(false);
    int depth = 0;
    Place cellXfs, numFmts;
    Place *open = nullptr;
    rootEnd_ = 0;
    qsizetype xfStart = -1, xfStartEnd = 0;
    QByteArray xfAttributes;
    while (true) {
        // Taken before the token is read, this is where the token starts in the text.
        const qsizetype tokenStart = xml.characterOffset();
        if (!nextXmlToken(xml, depth))
            break;
        // The local name strips the root's prefix from every element, assuming each of them has
        // the same prefix as the root.
        const QStringView local = xml.qualifiedName().mid(prefix_.size());
        // The root sets the prefix, "x:" for "x:styleSheet" and empty without one, and rootEnd_
        // marks the end of its start tag, where a new numFmts goes.
        if (xml.isStartElement() && depth == 1) {
            const QStringView name = xml.qualifiedName();
            prefix_ = name.left(name.indexOf(u':') + 1).toString();
            rootEnd_ = xml.characterOffset();
        } else if (xml.isStartElement() && depth == 2
                   && (local == QStringLiteral("cellXfs") || local == QStringLiteral("numFmts"))) {
            // A start tag whose character before '>' is '/' closes itself, as in <cellXfs
            // count="0"/>; written then replaces the whole tag.
            open = local == QStringLiteral("cellXfs") ? &cellXfs : &numFmts;
            *open = {true,
                     tokenStart,
                     xml.characterOffset(),
                     0,
                     text_[xml.characterOffset() - 2] == u'/',
                     xml.qualifiedName().toString(),
                     xml.attributes()};
        } else if (xml.isEndElement() && depth == 1 && open) {
            // Ending back at depth 1 is the end of cellXfs or numFmts, and contentEnd is where its
            // closing tag starts, where new entries go.
            open->contentEnd = tokenStart;
            open = nullptr;
        } else if (xml.isStartElement() && depth == 3 && open == &numFmts && local == QStringLiteral("numFmt")) {
            const int id = xml.attributes().value(QStringLiteral("numFmtId")).toInt();
            // A format code seen twice keeps the id of its last entry, and the next new id stays
            // above every id read, so that ids 164 and 170 in the part make the next new one 171.
            formatIds_[xml.attributes().value(QStringLiteral("formatCode")).toString()] = id;
            nextFormatId_ = std::max(nextFormatId_, id + 1);
        } else if (xml.isStartElement() && depth == 3 && open == &cellXfs && local == QStringLiteral("xf")) {
            // The number format attributes are left out here because styleFor writes its own
            // numFmtId and applyNumberFormat.
            xfStart = tokenStart;
            xfStartEnd = xml.characterOffset();
            xfAttributes.clear();
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.qualifiedName() != QStringLiteral("numFmtId")
                    && a.qualifiedName() != QStringLiteral("applyNumberFormat"))
                    xfAttributes += ' ' + a.qualifiedName().toUtf8() + "=\"" + escapedAttribute(a.value()) + '"';
        } else if (xml.isEndElement() && depth == 2 && open == &cellXfs && xfStart >= 0) {
            // The format's children (alignment, protection) are kept as
            // written; its attributes are rewritten with the number format.
            const bool selfClosing = text_[xfStartEnd - 2] == u'/';
            // The slice runs from the end of the start tag past the end tag, so a format's
            // children come back unchanged with their closing tag.
            const QString rest = selfClosing ? QString() : text_.mid(xfStartEnd, xml.characterOffset() - xfStartEnd);
            cellFormats_.push_back(xfAttributes + '\x01' + rest.toUtf8());
            xfStart = -1;
        }
    }
    if (xml.hasError()) {
        error = QStringLiteral("The workbook's styles do not read: ") + xml.errorString();
        return false;
    }
    // The places are stored only when the whole part reads, so a failed read leaves the ones from
    // before.
    cellXfs_ = cellXfs;
    numFmts_ = numFmts;
    // Without a cellXfs element, styleFor leaves every style as it was.
    hasCellFormats_ = cellXfs.found;
    return true;
}

QByteArray TXlsxStyles::styleFor(const QByteArray &base, const QString &code)
{
    if (!hasCellFormats_)
        return base;
    // The same pair always gives the same index, so a column of dates in one old style adds a
    // single format.
    const auto made = made_.find({base, code});
    if (made != made_.end())
        return made->second;
    auto id = formatIds_.find(code);
    // A code with no id yet gets the next free one and a numFmt element to go with it.
    if (id == formatIds_.end()) {
        id = formatIds_.emplace(code, nextFormatId_++).first;
        newNumberFormats_ += '<' + prefix_.toUtf8() + "numFmt numFmtId=\"" + QByteArray::number(id->second)
                             + "\" formatCode=\"" + escapedAttribute(code) + "\"/>";
        ++newNumberFormatCount_;
    }
    bool ok = false;
    // An empty, non-numeric or out-of-range base borrows the first format; with no formats at all
    // the copy is bare.
    const int index = base.toInt(&ok);
    const QByteArray from = ok && index >= 0 && size_t(index) < cellFormats_.size() ? cellFormats_[size_t(index)]
                            : cellFormats_.empty()                                  ? QByteArray("\x01")
                                                                                    : cellFormats_.front();
    const qsizetype split = from.indexOf('\x01');
    // Everything after the 0x01 byte is the format's children and end tag; when it is empty the
    // new format closes itself.
    const QByteArray rest = from.mid(split + 1);
    added_ += '<' + prefix_.toUtf8() + "xf numFmtId=\"" + QByteArray::number(id->second) + "\" applyNumberFormat=\"1\""
              + from.left(split) + (rest.isEmpty() ? QByteArray("/>") : '>' + rest);
    // New formats follow the ones read: with three formats in the part the first added is "3" and
    // the next "4", which holds because written puts them at the end of cellXfs.
    const QByteArray style = QByteArray::number(qulonglong(cellFormats_.size()) + qulonglong(addedCount_++));
    made_[{base, code}] = style;
    return style;
}

std::optional<QByteArray> TXlsxStyles::written() const
{
    // An unchanged part is returned as read.
    if (!changed())
        return text_.toUtf8();
    // Edits from the end of the part backwards, so that each place stays
    // where it was read.
    struct Edit {
        qsizetype from, to;
        QString text;
    };
    std::vector<Edit> edits;
    // A self-closing element is replaced whole by a new start tag, the content and a closing tag;
    // otherwise the content goes before its closing tag and its start tag is rewritten, two edits
    // at different offsets.
    const auto grow = [&](const Place &place, const QByteArray &content, int count) {
        const QString closing = QStringLiteral("</") + place.name + u'>';
        if (place.selfClosing) {
            edits.push_back(
                {place.start, place.startEnd, startTag(place, count) + QString::fromUtf8(content) + closing});
        } else {
            edits.push_back({place.contentEnd, place.contentEnd, QString::fromUtf8(content)});
            edits.push_back({place.start, place.startEnd, startTag(place, count)});
        }
    };
    // Only changed parts reach here, and styleFor changes only a part that had a cellXfs, so its
    // place is known.
    grow(cellXfs_, added_, addedCount_);
    if (newNumberFormatCount_ > 0) {
        if (numFmts_.found)
            grow(numFmts_, newNumberFormats_, newNumberFormatCount_);
        else
            // The number formats come first in the part.
            edits.push_back({rootEnd_, rootEnd_,
                             u'<' + prefix_ + QStringLiteral("numFmts count=\"%1\">").arg(newNumberFormatCount_)
                                 + QString::fromUtf8(newNumberFormats_) + QStringLiteral("</") + prefix_
                                 + QStringLiteral("numFmts>")});
    }
    // Sorting by start, last first, lets each replacement leave the offsets of the ones still to
    // come untouched.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.from > b.from; });
    QString out = text_;
    for (const Edit &edit : edits)
        out.replace(edit.from, edit.to - edit.from, edit.text);
    return out.toUtf8();
}

} // namespace controls
