/*
 * Writes a grid table into an OpenDocument text package, either a fresh one or an existing one
 * read from bytes. Both public entry points lead into putTable, which edits content.xml as a
 * string with plain and regular-expression searches rather than parsing it. putTable makes sure
 * the needed namespace prefixes are declared, adds three paragraph styles for cell alignment,
 * opens an empty text body, and places the table and then the caption paragraph. buildOdtDocument
 * feeds it the content of a minimal package from newDocumentParts, while appendOdtTable feeds it
 * every part whose name matches content.xml and writes the package back with the mimetype part
 * first. odtParagraphText encodes cell and caption texts so that their spaces, tabs and line
 * breaks survive.
 */
#include "controls/grid/model/core/office/OdtDocument.h"

#include "controls/grid/model/core/office/OfficeXml.h"

#include <QRegularExpression>

namespace controls {

namespace {

// The content root with every prefix the inserted table and styles use, left open so that the rest
// of a new content part can follow it.
const char *const kContentHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\">";

// The four parts of an empty text document in this order: mimetype, manifest, content and styles.
// buildOdtDocument reaches the content part by its index 2, so the order must stay.
TZipParts newDocumentParts()
{
    return {
        {QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.text")},
        {QStringLiteral("META-INF/manifest.xml"),
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                    "manifest:version=\"1.2\">"
                    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
                    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                    "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
                    "</manifest:manifest>")},
        {QStringLiteral("content.xml"),
         QByteArray(kContentHead)
             + "<office:automatic-styles/><office:body><office:text/></office:body></office:document-content>"},
        {QStringLiteral("styles.xml"),
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                    "office:version=\"1.2\"/>")},
    };
}

// A name of the given stem that the content does not use yet.
QString freshName(const QString &content, const QString &stem, const QString &attribute, const QStringList &taken = {})
{
    // Counts up from 1 and returns the first candidate that is neither in `taken` nor present as
    // attribute="name" in the content. For stem "GridCell" with style:name="GridCell1" already
    // used, it returns "GridCell2". The test is a plain substring search, so a use anywhere in the
    // content counts.
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!taken.contains(name) && !content.contains(attribute + QStringLiteral("=\"") + name + u'"'))
            return name;
    }
}

QByteArray tableXml(const TDocTable &table, const QString &name, const QString (&styles)[3])
{
    // The column count comes from the first row alone, relying on all rows having one length. With
    // no rows the table gets a single column element and no rows.
    const size_t columns = table.rows.empty() ? 0 : table.rows.front().size();
    QByteArray out = "<table:table table:name=\"" + name.toUtf8() + "\"><table:table-column";
    // One column element with a repeat count, e.g. 3 columns give
    // table:number-columns-repeated="3"; a single column is written without the attribute.
    if (columns > 1)
        out += " table:number-columns-repeated=\"" + QByteArray::number(qulonglong(columns)) + '"';
    out += "/>";
    for (const auto &row : table.rows) {
        out += "<table:table-row>";
        for (const TDocCell &cell : row) {
            // cell.align (Left 0, Center 1, Right 2) indexes the style names made in putTable,
            // which align start, center and end in that order. Every cell is typed as a string.
            out += "<table:table-cell office:value-type=\"string\"><text:p text:style-name=\""
                   + styles[cell.align].toUtf8() + "\">" + odtParagraphText(cell.text) + "</text:p></table:table-cell>";
        }
        out += "</table:table-row>";
    }
    out += "</table:table>";
    return out;
}

// Declares a prefix on the document's root where it lacks it.
void declare(QString &content, const QString &prefix, const QString &uri)
{
    // The attribute text searched for and inserted, e.g. `xmlns:fo="`.
    const QString declaration = QStringLiteral("xmlns:") + prefix + QStringLiteral("=\"");
    const qsizetype root = content.indexOf(QStringLiteral("<office:document-content"));
    const qsizetype rootEnd = content.indexOf(u'>', root);
    // Only the root start tag, from "<office:document-content" to its first '>', is searched, so a
    // declaration of the prefix further down does not count. When the root or its end is not
    // found, nothing is changed.
    if (root < 0 || rootEnd < 0 || content.mid(root, rootEnd - root).contains(declaration))
        return;
    // The new declaration goes right after the element name, so any attributes the tag already had
    // stay after it.
    content.insert(root + int(strlen("<office:document-content")), u' ' + declaration + uri + u'"');
}

std::optional<QByteArray> putTable(const QByteArray &contentBytes, const QString &bookmark, const TDocTable &table,
                                   QString &error)
{
    // The whole part is edited as text and encoded back to UTF-8 at the end.
    QString content = QString::fromUtf8(contentBytes);
    // The four prefixes the style and table markup below uses are declared on the root before
    // anything is inserted.
    declare(content, QStringLiteral("style"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0"));
    declare(content, QStringLiteral("text"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"));
    declare(content, QStringLiteral("table"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0"));
    declare(content, QStringLiteral("fo"),
            QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"));

    // Paragraph styles for the three alignments.
    QString styles[3];
    QByteArray styleXml;
    const char *const aligns[3] = {"start", "center", "end"};
    // Each name is picked against the content and against the names already picked in this loop;
    // without `taken`, all three would come out equal, since none is in the content yet. For
    // content without any GridCell names this gives GridCell1, GridCell2 and GridCell3.
    for (int i = 0; i < 3; ++i) {
        styles[i] = freshName(content, QStringLiteral("GridCell"), QStringLiteral("style:name"),
                              QStringList{styles[0], styles[1]});
        styleXml += "<style:style style:name=\"" + styles[i].toUtf8()
                    + "\" style:family=\"paragraph\"><style:paragraph-properties fo:text-align=\"" + aligns[i]
                    + "\"/></style:style>";
    }
    // The styles go in one of three ways, tried in order: before the end tag of an existing
    // automatic-styles element, by opening an empty one, or as a new element right before the
    // body.
    if (content.contains(QStringLiteral("</office:automatic-styles>"))) {
        content.replace(QStringLiteral("</office:automatic-styles>"),
                        QString::fromUtf8(styleXml) + QStringLiteral("</office:automatic-styles>"));
    } else if (content.contains(QStringLiteral("<office:automatic-styles/>"))) {
        content.replace(QStringLiteral("<office:automatic-styles/>"),
                        QStringLiteral("<office:automatic-styles>") + QString::fromUtf8(styleXml)
                            + QStringLiteral("</office:automatic-styles>"));
    } else {
        // The new automatic-styles element goes before office:body, and a content part without a
        // body is refused.
        const qsizetype body = content.indexOf(QStringLiteral("<office:body"));
        if (body < 0) {
            error = QStringLiteral("The document has no body");
            return std::nullopt;
        }
        content.insert(body, QStringLiteral("<office:automatic-styles>") + QString::fromUtf8(styleXml)
                                 + QStringLiteral("</office:automatic-styles>"));
    }

    // The body: an empty one opened up.
    static const QRegularExpression textStart(QStringLiteral("<office:text\\b[^>]*?(/?)>"));
    QRegularExpressionMatch start = textStart.match(content);
    if (!start.hasMatch()) {
        error = QStringLiteral("The document holds no text body");
        return std::nullopt;
    }
    // Group 1 captures the "/" of a self-closing tag, so "<office:text/>" loses its last two
    // characters and becomes "<office:text></office:text>". The match is run again because the
    // replacement moved every position after it.
    if (!start.captured(1).isEmpty()) {
        QString open = start.captured(0);
        open.chop(2);
        content.replace(start.capturedStart(), start.capturedLength(), open + QStringLiteral("></office:text>"));
        start = textStart.match(content);
    }
    // bodyFrom lies just past the start tag and bodyEnd at the first end tag after it; both bound
    // the bookmark search below.
    const qsizetype bodyFrom = start.capturedEnd();
    const qsizetype bodyEnd = content.indexOf(QStringLiteral("</office:text>"), bodyFrom);
    if (bodyEnd < 0) {
        error = QStringLiteral("The document's text body has no end");
        return std::nullopt;
    }

    // Where the table goes: after the bookmark's paragraph, else at the end
    // behind a new paragraph.
    const QString name = freshName(content, QStringLiteral("Table"), QStringLiteral("table:name"));
    const QByteArray tableBytes = tableXml(table, name, styles);
    qsizetype at = -1;
    QString insert = QString::fromUtf8(tableBytes);
    if (!bookmark.isEmpty()) {
        QByteArray quoted;
        // The bookmark is searched in its escaped form, as it appears in an attribute value, and
        // then regex-escaped so that its characters match literally.
        appendXmlText(quoted, bookmark);
        // Matches either a point bookmark or the start of a ranged one, with text:name anywhere
        // among its attributes.
        const QRegularExpression mark(QStringLiteral("<text:bookmark(-start)?\\s[^>]*text:name=\"")
                                      + QRegularExpression::escape(QString::fromUtf8(quoted)) + u'"');
        const QRegularExpressionMatch found = mark.match(content, bodyFrom);
        // A bookmark is used only inside the text body, and only when a paragraph or heading end
        // follows it inside the body; the table then goes right after that end tag.
        if (found.hasMatch() && found.capturedStart() < bodyEnd) {
            static const QRegularExpression paragraphEnd(QStringLiteral("</text:(p|h)>"));
            const QRegularExpressionMatch close = paragraphEnd.match(content, found.capturedEnd());
            if (close.hasMatch() && close.capturedStart() < bodyEnd)
                at = close.capturedEnd();
        }
    }
    // When no bookmark was given, none was found, or no closing paragraph follows it, the table
    // goes at the end of the body, preceded by an empty paragraph.
    if (at < 0) {
        at = bodyEnd;
        insert = QStringLiteral("<text:p/>") + insert;
    }
    content.insert(at, insert);

    // The grid's own text, typed at the start of the document.
    static const QRegularExpression firstBlock(
        QStringLiteral("<(text:p|text:h|text:list|text:section|table:table|text:soft-page-break)\\b"));
    // The first block-level element is searched after the table went in, so in a new document the
    // caption lands before the empty paragraph and the table.
    const QRegularExpressionMatch block = firstBlock.match(content, bodyFrom);
    const qsizetype captionAt = block.hasMatch() ? block.capturedStart() : bodyEnd;
    content.insert(captionAt, QStringLiteral("<text:p>") + QString::fromUtf8(odtParagraphText(table.caption))
                                  + QStringLiteral("</text:p>"));
    return content.toUtf8();
}

} // namespace

QByteArray odtParagraphText(const QString &text)
{
    // Tabs become <text:tab/> and line breaks <text:line-break/>, and runs of spaces become
    // <text:s/> elements, since ODF collapses plain white space.
    QByteArray out;
    QString plain = text;
    // "\r\n" is reduced before each lone '\r' turns into '\n', so a Windows line end makes one
    // line break, not two.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    qsizetype i = 0;
    while (i < plain.size()) {
        const QChar ch = plain[i];
        if (ch == u'\n' || ch == QChar::LineSeparator) {
            out += "<text:line-break/>";
            ++i;
        } else if (ch == u'\t') {
            out += "<text:tab/>";
            ++i;
        } else if (ch == u' ') {
            // Counts the whole run of spaces starting at i.
            qsizetype run = 0;
            while (i + run < plain.size() && plain[i + run] == u' ')
                ++run;
            // One space stands as itself unless it begins or ends the text or a line.
            const bool edge = i == 0 || plain[i - 1] == u'\n' || i + run == plain.size() || plain[i + run] == u'\n';
            // For example, "a b" keeps its space, "a  b" gives a<text:s text:c="2"/>b, and " a"
            // gives <text:s/>a; a single <text:s/> needs no count.
            if (run == 1 && !edge) {
                out += ' ';
            } else {
                out += "<text:s";
                if (run > 1)
                    out += " text:c=\"" + QByteArray::number(run) + '"';
                out += "/>";
            }
            i += run;
        } else {
            // Takes everything up to the next character handled above as one stretch, escaped in
            // one call.
            qsizetype j = i;
            while (j < plain.size() && plain[j] != u'\n' && plain[j] != u'\t' && plain[j] != u' '
                   && plain[j] != QChar::LineSeparator)
                ++j;
            appendXmlText(out, plain.mid(i, j - i));
            i = j;
        }
    }
    return out;
}

// The new package's content part (index 2 of newDocumentParts) gets the table. The empty bookmark
// puts the table at the end of the body, after an empty paragraph.
std::optional<QByteArray> buildOdtDocument(const TDocTable &table, QString &error)
{
    TZipParts parts = newDocumentParts();
    std::optional<QByteArray> content = putTable(parts[2].second, QString(), table, error);
    if (!content)
        return std::nullopt;
    parts[2].second = *content;
    return writeZipPackage(parts, error);
}

std::optional<QByteArray> appendOdtTable(const QByteArray &document, const QString &bookmark, const TDocTable &table,
                                         QString &error, TZipLimits limits)
{
    // Opening with the limits bounds what the package may unpack; a refused package returns with
    // the reader's error.
    const std::unique_ptr<TZipReader> zip = TZipReader::open(document, error, limits);
    if (!zip)
        return std::nullopt;
    // Checked before all parts are read, so a package without content fails early.
    if (!zip->contains(QStringLiteral("content.xml"))) {
        error = QStringLiteral("The document has no content part");
        return std::nullopt;
    }
    std::optional<TZipParts> parts = readAllParts(*zip, error);
    if (!parts)
        return std::nullopt;
    // The content part found above, under the package's own spelling.
    for (auto &[name, bytes] : *parts) {
        // Part names are compared by samePartName, and every part that matches gets the table; a
        // failure on any of them discards the whole result.
        if (!samePartName(name, QStringLiteral("content.xml")))
            continue;
        std::optional<QByteArray> content = putTable(bytes, bookmark, table, error);
        if (!content)
            return std::nullopt;
        bytes = *content;
    }
    // The mimetype leads the package, as the format asks.
    std::stable_partition(parts->begin(), parts->end(),
                          [](const auto &part) { return part.first == QStringLiteral("mimetype"); });
    return writeZipPackage(*parts, error);
}

} // namespace controls
