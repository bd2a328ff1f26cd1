/*
 * Converts cell texts to and from the grid's XML form and reads an XML document into a tree of
 * TXmlNode. parseXmlTree walks the platform stream's tokens and keeps a stack of pointers to the
 * open elements, so each new element or text lands under the innermost one. On a parse error, or
 * when no document element is found, it fills TXmlParseError instead of returning a tree.
 */
#include "controls/grid/model/core/GridXml.h"

#include "platform/XmlStream.h"

namespace controls {

std::optional<char32_t> characterXmlCannotHold(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            return u;
        if (u == 0xFFFE || u == 0xFFFF)
            return u;
        // A high surrogate needs a low one right after it, and the pair is stepped over as one
        // character; a low surrogate met on its own is returned.
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return u;
            ++i;
        } else if (QChar::isLowSurrogate(u)) {
            return u;
        }
    }
    return std::nullopt;
}

QString escapeXmlCellText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            out += QStringLiteral("$amp;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\r':
            out += QStringLiteral("&#13;");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

QString unescapeXmlCellText(const QString &text)
{
    QString out = text;
    return out.replace(QStringLiteral("$amp;"), QStringLiteral("&"));
}

QString TXmlNode::allText() const
{
    if (isText)
        return text;
    QString joined;
    for (const TXmlNode &child : children)
        joined += child.allText();
    return joined;
}

std::optional<TXmlNode> parseXmlTree(const QByteArray &bytes, TXmlParseError &error)
{
    platform::XmlStream xml(bytes);
    // With namespace processing off, element and attribute names keep any prefix as written.
    xml.setNamespaceProcessing(false);
    std::optional<TXmlNode> root;
    // The open elements, innermost last; depth is bounded by the stream.
    std::vector<TXmlNode *> open;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (xml.hasError())
            break;
        if (token == QXmlStreamReader::StartElement) {
            TXmlNode node;
            node.name = xml.qualifiedName();
            for (const QXmlStreamAttribute &a : xml.attributes())
                node.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            if (open.empty()) {
                root = std::move(node);
                // The stack's pointers point into their parents' children vectors. Only the
                // innermost element's vector grows, and none of its elements is on the stack, so
                // the stored pointers stay valid.
                open.push_back(&*root);
            } else {
                open.back()->children.push_back(std::move(node));
                open.push_back(&open.back()->children.back());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (!open.empty())
                open.pop_back();
        } else if (token == QXmlStreamReader::Characters && !open.empty() && !xml.isWhitespace()) {
            auto &children = open.back()->children;
            // Consecutive character tokens, such as plain text beside a CDATA section, are joined
            // into one text node.
            if (!children.empty() && children.back().isText)
                children.back().text += xml.text();
            else
                children.push_back(TXmlNode{true, {}, xml.text(), {}, {}});
        }
    }
    if (xml.hasError() || !root) {
        // A stream that ended without an error but held no element is reported as a premature end.
        error.errorCode = xml.hasError() ? int(xml.error()) : int(platform::XmlStream::Error::PrematureEnd);
        error.line = xml.lineNumber();
        // Only the depth limit gives a reason; for malformed XML the reason stays empty.
        if (xml.tooDeep())
            error.reason = xml.errorText();
        return std::nullopt;
    }
    return root;
}

} // namespace controls
