/*
 * Builds and reads the clipboard's HTML text: a header of fixed-width byte offsets, a fixed
 * document wrapper, and the fragment as UTF-8. Reading parses the header up to the first '<' and
 * slices out the bytes the offsets name, after checking them against the text's length.
 */
#include "controls/base/HtmlClipboard.h"

#include "controls/base/NumberText.h"

namespace controls {

namespace {

constexpr char kDocType[] = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
constexpr char kHead[] = "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                         "</head><body><!--StartFragment-->";
constexpr char kTail[] = "<!--EndFragment--></body></html>";

QByteArray headerLine(const char *name, qsizetype offset, int width)
{
    // rightJustified pads with zeros but never truncates, so htmlClipboardHeader must choose a
    // width that holds every offset.
    return name + QByteArray::number(offset).rightJustified(width, '0') + "\r\n";
}

int digitsOf(qsizetype value) { return int(QByteArray::number(value).size()); }

// The value of "name:" at the start of a header line, or -1.
qsizetype headerValue(const QByteArray &text, const QByteArray &name, qsizetype headerEnd)
{
    qsizetype at = 0;
    while (at < headerEnd) {
        qsizetype lineEnd = text.indexOf('\n', at);
        if (lineEnd < 0 || lineEnd > headerEnd)
            lineEnd = headerEnd;
        const QByteArray line = text.mid(at, lineEnd - at).trimmed();
        // Matches by prefix on trimmed lines; an unreadable number gives -1, the same as a missing
        // one.
        if (line.startsWith(name + ':')) {
            const auto value = parseWholeInt(QString::fromLatin1(line.mid(name.size() + 1)));
            return value ? *value : -1;
        }
        at = lineEnd + 1;
    }
    return -1;
}

// The bytes between the offsets the header gives under the two names.
std::optional<QByteArray> headerSpan(const QByteArray &clipboardText, const QByteArray &startName,
                                     const QByteArray &endName)
{
    // The header ends where the document begins.
    qsizetype headerEnd = clipboardText.indexOf('<');
    if (headerEnd < 0)
        headerEnd = clipboardText.size();
    const qsizetype start = headerValue(clipboardText, startName, headerEnd);
    const qsizetype end = headerValue(clipboardText, endName, headerEnd);
    // E.g. StartFragment 10 with EndFragment 8, or an end past the text, gives nullopt.
    if (start < 0 || end < start || end > clipboardText.size())
        return std::nullopt;
    return clipboardText.sliced(start, end - start);
}

} // namespace

QByteArray htmlClipboardHeader(qsizetype fragmentBytes)
{
    // Offsets take 8 digits, more only when the text is that large; the
    // header's own size depends on their width.
    int width = 8;
    qsizetype headerSize = 0, startFragment = 0, endFragment = 0, endHtml = 0;
    for (;;) {
        // 65 is the header's fixed bytes: the 13 of the version line plus each name with its CRLF
        // (12, 10, 16 and 14).
        headerSize = 65 + 4 * width;
        startFragment = headerSize + qsizetype(sizeof kDocType - 1) + qsizetype(sizeof kHead - 1);
        endFragment = startFragment + fragmentBytes;
        endHtml = endFragment + qsizetype(sizeof kTail - 1);
        // Wider offsets grow the header and so shift every offset, which is why the loop repeats
        // until endHtml fits; width 8 holds texts of up to 99,999,999 bytes.
        if (digitsOf(endHtml) <= width)
            break;
        width = digitsOf(endHtml);
    }

    QByteArray text = "Version:1.0\r\n";
    text += headerLine("StartHTML:", headerSize, width);
    text += headerLine("EndHTML:", endHtml, width);
    text += headerLine("StartFragment:", startFragment, width);
    text += headerLine("EndFragment:", endFragment, width);
    return text;
}

QByteArray BuildHtmlClipboardText(const QString &fragment)
{
    const QByteArray body = fragment.toUtf8();
    // The size is counted on the same UTF-8 bytes that are appended, so the offsets match for any
    // characters.
    return htmlClipboardHeader(body.size()) + kDocType + kHead + body + kTail;
}

std::optional<QString> htmlClipboardFragment(const QByteArray &clipboardText)
{
    const auto fragment = headerSpan(clipboardText, "StartFragment", "EndFragment");
    if (!fragment)
        return std::nullopt;
    return QString::fromUtf8(*fragment);
}

std::optional<QByteArray> htmlClipboardDocument(const QByteArray &clipboardText)
{
    return headerSpan(clipboardText, "StartHTML", "EndHTML");
}

} // namespace controls
