#include "platform/Xml.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/XmlStream.h"

#include <QFile>
#include <QXmlStreamWriter>

namespace platform {

namespace {

// The document tree of the tokens. An element joins its parent when it
// ends, while the parent is still open and joined to nothing: each join
// then costs the same however deep the element lies, where joining to a
// tree (which looks up every ancestor) would cost its depth each time.
// Texts of blanks only are layout, and left out.
class TreeBuilder {
public:
    explicit TreeBuilder(QDomDocument &document) : m_document(document) {}

    void take(const XmlStream &in, QXmlStreamReader::TokenType token)
    {
        switch (token) {
        case QXmlStreamReader::StartElement: {
            QDomElement element = m_document.createElement(in.qualifiedName());
            for (const auto &[name, value] : in.attributeList())
                element.setAttribute(name, value);
            m_open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement: {
            QDomElement element = m_open.back();
            m_open.pop_back();
            add(element);
            break;
        }
        case QXmlStreamReader::Characters:
            if (in.isCDATA())
                add(m_document.createCDATASection(in.text()));
            else if (!in.isWhitespace())
                add(m_document.createTextNode(in.text()));
            break;
        case QXmlStreamReader::Comment:
            add(m_document.createComment(in.text()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            add(m_document.createProcessingInstruction(in.processingInstructionTarget(), in.text()));
            break;
        default:
            break;
        }
    }

private:
    void add(const QDomNode &node)
    {
        if (m_open.empty())
            m_document.appendChild(node);
        else
            m_open.back().appendChild(node);
    }

    QDomDocument &m_document;
    std::vector<QDomElement> m_open;
};

} // namespace

XmlLoadResult parseXml(const QByteArray &bytes)
{
    XmlLoadResult result;
    XmlStream in(bytes);
    // Prefixes are not checked, as a document tree never checked them.
    in.setNamespaceProcessing(false);
    result.document = QDomDocument(QDomDocumentType());
    TreeBuilder tree(result.document);
    while (!in.atEnd())
        tree.take(in, in.readNext());
    if (in.hasError()) {
        result.error = in.errorText();
        result.document = QDomDocument();
    } else if (result.document.documentElement().isNull()) {
        result.error = QStringLiteral("no root element");
    }
    return result;
}

XmlLoadResult loadXmlFile(const QString &path)
{
    FileRead file = readWholeFile(path);
    if (!file.ok()) {
        XmlLoadResult result;
        result.missing = file.missing;
        result.error = std::move(file.error);
        return result;
    }
    return parseXml(file.bytes);
}

std::optional<QString> childText(const QDomElement &parent, const QString &name)
{
    const QDomElement child = parent.firstChildElement(name);
    if (child.isNull())
        return std::nullopt;
    return child.text();
}

QList<QDomElement> childElements(const QDomElement &parent, const QString &name)
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}

XmlElement &XmlElement::setAttribute(const QString &attr, const QString &value)
{
    for (auto &a : attributes) {
        if (a.first == attr) {
            a.second = value;
            return *this;
        }
    }
    attributes.append({attr, value});
    return *this;
}

XmlElement &XmlElement::addChild(const QString &childName)
{
    children.emplace_back(childName);
    return children.back();
}

XmlElement &XmlElement::addTextChild(const QString &childName, const QString &childText)
{
    XmlElement &child = addChild(childName);
    child.text = childText;
    return child;
}

namespace {

// Characters XML 1.0 cannot carry, even as references: a text holding one
// would make the whole file unreadable, so the writer leaves them out.
bool isXmlChar(char16_t c) { return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n' || c == u'\r'; }

// The text without the characters XML cannot carry; a lone half of a
// surrogate pair goes too. Most values hold none and come back as they are.
QString xmlCarriable(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isXmlChar(text[i].unicode()) && !text[i].isSurrogate())
        ++i;
    if (i == n)
        return text;
    QString kept = text.left(i);
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            kept += c;
            kept += text[++i];
        } else if (!c.isSurrogate() && isXmlChar(c.unicode())) {
            kept += c;
        }
    }
    return kept;
}

// Element text; a carriage return goes as a reference, since a reader would
// turn a bare one into a line feed.
void writeText(QXmlStreamWriter &writer, const QString &text)
{
    const QString kept = xmlCarriable(text);
    qsizetype from = 0;
    for (qsizetype cr = kept.indexOf(u'\r'); cr >= 0; cr = kept.indexOf(u'\r', from)) {
        writer.writeCharacters(kept.mid(from, cr - from));
        writer.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    writer.writeCharacters(kept.mid(from));
}

void writeElement(QXmlStreamWriter &writer, const XmlElement &e)
{
    writer.writeStartElement(e.name);
    for (const auto &[name, value] : e.attributes)
        writer.writeAttribute(name, xmlCarriable(value));
    if (!e.children.empty()) {
        for (const XmlElement &child : e.children)
            writeElement(writer, child);
    } else if (!e.text.isEmpty()) {
        writeText(writer, e.text);
    }
    writer.writeEndElement();
}

void formatLikeOurFiles(QXmlStreamWriter &writer)
{
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
}

// The writer opens with a line break before the first node: the file does not.
void trimEnds(QByteArray &out)
{
    if (out.startsWith('\n'))
        out.remove(0, 1);
    if (!out.endsWith('\n'))
        out.append('\n');
}

// Names as written, prefixes and all: prefixes are not resolved on the way
// in (namespace declarations stay attributes), so they are not made up
// again on the way out.
void copyStartElement(QXmlStreamWriter &writer, const XmlStream &in)
{
    writer.writeStartElement(in.qualifiedName());
    for (const QXmlStreamAttribute &attribute : in.attributes())
        writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
}

// A token outside the elements' own: texts, comments, processing
// instructions and the document type, as read.
void copyOtherToken(QXmlStreamWriter &writer, const XmlStream &in, QXmlStreamReader::TokenType token)
{
    switch (token) {
    case QXmlStreamReader::Characters:
        if (in.isCDATA())
            writer.writeCDATA(in.text());
        else
            writer.writeCharacters(in.text());
        break;
    case QXmlStreamReader::Comment:
        writer.writeComment(in.text());
        break;
    case QXmlStreamReader::ProcessingInstruction:
        writer.writeProcessingInstruction(in.processingInstructionTarget(), in.text());
        break;
    case QXmlStreamReader::DTD:
        writer.writeDTD(in.text());
        break;
    default:
        break;
    }
}

} // namespace

QByteArray serializeXml(const XmlOutDocument &document)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    formatLikeOurFiles(writer);
    writeElement(writer, document.root);
    for (const QString &comment : document.commentsAfterRoot)
        writer.writeComment(comment);
    writer.writeEndDocument();
    trimEnds(out);
    return out;
}

XmlAppendResult appendToRoot(const QByteArray &document, const std::vector<XmlElement> &children)
{
    XmlAppendResult result;
    XmlStream in(document);
    // As the document reader does: prefixes are not checked.
    in.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    formatLikeOurFiles(writer);
    bool rootSeen = false;
    while (!in.atEnd()) {
        const auto token = in.readNext();
        if (token == QXmlStreamReader::Invalid)
            break;
        if (token == QXmlStreamReader::Characters && in.isWhitespace())
            continue;
        if (token == QXmlStreamReader::StartElement) {
            if (in.depth() == 1) {
                rootSeen = true;
                result.rootName = in.qualifiedName();
            }
            copyStartElement(writer, in);
        } else if (token == QXmlStreamReader::EndElement) {
            if (in.depth() == 0)
                for (const XmlElement &child : children)
                    writeElement(writer, child);
            writer.writeEndElement();
        } else {
            copyOtherToken(writer, in, token);
        }
    }
    if (in.hasError()) {
        result.error = in.errorText();
        result.rootName.clear();
        return result;
    }
    if (!rootSeen) {
        result.error = QStringLiteral("no root element");
        return result;
    }
    writer.writeEndDocument();
    trimEnds(out);
    result.bytes = std::move(out);
    return result;
}

bool saveXmlFile(const XmlOutDocument &document, const QString &path, QString *error)
{
    return writeFileAtomically(path, serializeXml(document), error);
}

} // namespace platform
