#include "controls/grid/model/core/GridXml.h"

#include "platform/XmlStream.h"

namespace controls {

namespace {

// Characters XML cannot hold, not even as a character reference: the
// controls but tab and line feed, the two non-characters, and halves of a
// surrogate pair that stand alone.
bool needsDollarForm(const QString &text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (u < 0x20)
        return u != u'\t' && u != u'\n' && u != u'\r';
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(u))
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(u))
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

QString escapeXmlCellText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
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
            // A raw CR would be read back as a line feed.
            out += QStringLiteral("&#13;");
            break;
        default:
            if (needsDollarForm(text, i))
                out += QStringLiteral("$#%1;").arg(uint(ch.unicode()));
            else
                out += ch;
        }
    }
    return out;
}

QString unescapeXmlCellText(const QString &text)
{
    if (!text.contains(u'$'))
        return text;
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (view[i] == u'$') {
            if (view.sliced(i).startsWith(u"$amp;")) {
                out += u'&';
                i += 4;
                continue;
            }
            if (view.sliced(i).startsWith(u"$#")) {
                const qsizetype end = view.indexOf(u';', i + 2);
                bool ok = false;
                const uint code = end > i + 2 && end - i <= 7 ? view.sliced(i + 2, end - i - 2).toUInt(&ok) : 0;
                if (ok && code <= 0xFFFF) {
                    out += QChar(char16_t(code));
                    i = end;
                    continue;
                }
            }
        }
        out += view[i];
    }
    return out;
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
            if (!children.empty() && children.back().isText)
                children.back().text += xml.text();
            else
                children.push_back(TXmlNode{true, {}, xml.text(), {}, {}});
        }
    }
    if (xml.hasError() || !root) {
        error.errorCode = xml.hasError() ? int(xml.error()) : int(platform::XmlStream::Error::PrematureEnd);
        error.line = xml.lineNumber();
        if (xml.tooDeep())
            error.reason = xml.errorText();
        return std::nullopt;
    }
    return root;
}

} // namespace controls
