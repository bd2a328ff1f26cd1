#include "platform/XmlStream.h"
#include "platform/QuotedValue.h"

#include <QStringDecoder>
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {
namespace {

// The parser's own sentences are short; this keeps them whole and cuts what
// they quote.
constexpr qsizetype ParserMessageLength = 2 * QuotedValueLength;

// What one call hands the parser, so that the tokens waiting to be read
// stay few however large the file.
constexpr qsizetype ChunkBytes = 64 * 1024;

// Between a namespace, a local name and a prefix in the names the parser
// hands over while it checks prefixes: a control character, which no name
// or namespace holds.
constexpr char NamespaceSeparator = '\x1f';

// The encodings the parser reads itself; any other is decoded first.
bool parserReads(const QByteArray &encoding)
{
    for (const char *own : {"UTF-8", "US-ASCII", "ISO-8859-1"})
        if (encoding.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The encoding the document's declaration names, empty when it names none.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    if (!text.startsWith("<?xml"))
        return {};
    const qsizetype end = text.indexOf("?>");
    const QByteArrayView declaration = end < 0 ? text : text.first(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    while (i < declaration.size()
           && (declaration[i] == ' ' || declaration[i] == '\t' || declaration[i] == '\r' || declaration[i] == '\n'
               || declaration[i] == '='))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return {};
    const qsizetype close = declaration.indexOf(declaration[i], i + 1);
    if (close < 0)
        return {};
    return declaration.sliced(i + 1, close - i - 1).toByteArray();
}

// Which of the two byte orders of UTF-16 the bytes are in, when they are.
std::optional<QStringConverter::Encoding> utf16Of(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const auto b0 = uchar(bytes[0]);
    const auto b1 = uchar(bytes[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == '<' && b1 == 0))
        return QStringConverter::Utf16LE;
    if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && b1 == '<'))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

QString decoded(QStringDecoder &decoder, const QByteArray &bytes, bool &failed)
{
    QString text = decoder.decode(bytes);
    failed = decoder.hasError();
    if (!text.isEmpty() && text.front() == QChar::ByteOrderMark)
        text.remove(0, 1);
    return text;
}

QString fromParser(const XML_Char *text, int length = -1) { return QString::fromUtf8(text, length); }

// A name as written: "prefix:local", or the local name alone.
QString qualified(const XML_Char *name)
{
    // Without prefixes checked, or without a namespace, the name is as the
    // parser hands it over.
    if (!std::strchr(name, NamespaceSeparator))
        return fromParser(name);
    const QString whole = fromParser(name);
    const QStringList parts = whole.split(QLatin1Char(NamespaceSeparator));
    if (parts.size() == 3)
        return parts[2] + u':' + parts[1];
    return parts.last();
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool isPrematureEnd(XML_Error error)
{
    return error == XML_ERROR_NO_ELEMENTS || error == XML_ERROR_UNCLOSED_TOKEN || error == XML_ERROR_PARTIAL_CHAR
           || error == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

// "mismatched tag" as a sentence.
QString sentence(const char *text)
{
    QString message = QString::fromLatin1(text);
    if (!message.isEmpty())
        message[0] = message[0].toUpper();
    return message + u'.';
}

} // namespace

struct XmlStream::Parser {
    XmlStream &stream;
    XML_Parser parser = nullptr;
    QByteArray input; // what the parser reads: the file, or it decoded to UTF-8
    qsizetype taken = 0;
    bool namespaces = false;
    bool finished = false;
    int depth = 0;
    QByteArray text; // characters not yet handed over
    bool inCdata = false;
    qsizetype doctypeStart = -1;
    // The names read so far, each made once: a document repeats a few
    // names many times, and every element and attribute then shares its
    // name's text. Past MaxNames distinct names, a name is made each time.
    static constexpr std::size_t MaxNames = 4096;
    std::deque<std::string> nameBytes;
    std::unordered_map<std::string_view, QString> names;

    Parser(XmlStream &owner, QByteArray bytes, const char *encoding, bool checkPrefixes)
        : stream(owner), input(std::move(bytes)), namespaces(checkPrefixes)
    {
        parser = checkPrefixes ? XML_ParserCreateNS(encoding, NamespaceSeparator) : XML_ParserCreate(encoding);
        if (!parser)
            return;
        if (checkPrefixes)
            XML_SetReturnNSTriplet(parser, XML_TRUE);
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &onStart, &onEnd);
        XML_SetCharacterDataHandler(parser, &onText);
        XML_SetCdataSectionHandler(parser, &onCdataStart, &onCdataEnd);
        XML_SetCommentHandler(parser, &onComment);
        XML_SetProcessingInstructionHandler(parser, &onInstruction);
        XML_SetDoctypeDeclHandler(parser, &onDoctypeStart, &onDoctypeEnd);
    }
    ~Parser()
    {
        if (parser)
            XML_ParserFree(parser);
    }
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    static Parser &of(void *self) { return *static_cast<Parser *>(self); }

    QString name(const XML_Char *raw)
    {
        const std::string_view key(raw);
        if (const auto known = names.find(key); known != names.end())
            return known->second;
        QString made = qualified(raw);
        if (names.size() < MaxNames)
            names.emplace(nameBytes.emplace_back(key), made);
        return made;
    }

    Token &push(QXmlStreamReader::TokenType type)
    {
        Token &token = stream.m_tokens.emplace_back();
        token.type = type;
        token.depth = depth;
        token.line = qint64(XML_GetCurrentLineNumber(parser));
        token.column = qint64(XML_GetCurrentColumnNumber(parser));
        return token;
    }

    // Characters come in pieces (at line ends, around references): one
    // token they become.
    void flushText()
    {
        if (text.isEmpty())
            return;
        Token &token = push(QXmlStreamReader::Characters);
        token.text = QString::fromUtf8(text);
        token.cdata = inCdata;
        text.clear();
    }

    void fail(XmlStream::Error error, const QString &message)
    {
        Token &token = push(QXmlStreamReader::Invalid);
        token.text = message;
        token.error = error;
        finished = true;
    }

    static void onStart(void *self, const XML_Char *name, const XML_Char **attributes)
    {
        Parser &p = of(self);
        p.flushText();
        if (++p.depth > MaxXmlDepth) {
            p.fail(Error::Custom, QStringLiteral("Elements are nested deeper than %1 levels.").arg(MaxXmlDepth));
            XML_StopParser(p.parser, XML_FALSE);
            return;
        }
        Token &token = p.push(QXmlStreamReader::StartElement);
        token.name = p.name(name);
        for (const XML_Char **a = attributes; *a; a += 2)
            token.attributeList.emplace_back(p.name(a[0]), fromParser(a[1]));
    }

    static void onEnd(void *self, const XML_Char *name)
    {
        Parser &p = of(self);
        p.flushText();
        --p.depth;
        p.push(QXmlStreamReader::EndElement).name = p.name(name);
    }

    static void onText(void *self, const XML_Char *text, int length) { of(self).text.append(text, length); }

    static void onCdataStart(void *self)
    {
        Parser &p = of(self);
        p.flushText();
        p.inCdata = true;
    }

    static void onCdataEnd(void *self)
    {
        Parser &p = of(self);
        p.flushText();
        p.inCdata = false;
    }

    static void onComment(void *self, const XML_Char *text)
    {
        Parser &p = of(self);
        p.flushText();
        p.push(QXmlStreamReader::Comment).text = fromParser(text);
    }

    static void onInstruction(void *self, const XML_Char *target, const XML_Char *data)
    {
        Parser &p = of(self);
        p.flushText();
        Token &token = p.push(QXmlStreamReader::ProcessingInstruction);
        token.name = fromParser(target);
        token.text = fromParser(data);
    }

    static void onDoctypeStart(void *self, const XML_Char *, const XML_Char *, const XML_Char *, int)
    {
        Parser &p = of(self);
        p.flushText();
        // The parser stands past the name by now: back to the declaration's start.
        p.doctypeStart = p.input.lastIndexOf("<!DOCTYPE", qsizetype(XML_GetCurrentByteIndex(p.parser)));
    }

    // The declaration as written, from its "<!DOCTYPE" to its closing ">".
    static void onDoctypeEnd(void *self)
    {
        Parser &p = of(self);
        const qsizetype at = qsizetype(XML_GetCurrentByteIndex(p.parser));
        const qsizetype close = p.input.indexOf('>', std::max(at, p.doctypeStart));
        if (p.doctypeStart < 0 || close < 0)
            return;
        p.push(QXmlStreamReader::DTD).text =
            QString::fromUtf8(p.input.sliced(p.doctypeStart, close + 1 - p.doctypeStart));
        p.doctypeStart = -1;
    }

    // Hands the parser the next piece of the input; false when all of it
    // was read or the reading stopped.
    bool parseMore()
    {
        if (finished)
            return false;
        const qsizetype length = std::min(ChunkBytes, input.size() - taken);
        const bool last = taken + length >= input.size();
        const XML_Status status =
            XML_Parse(parser, input.constData() + taken, int(length), last ? XML_TRUE : XML_FALSE);
        taken += length;
        if (finished) // stopped by a handler, which said why
            return true;
        if (status != XML_STATUS_OK) {
            const XML_Error error = XML_GetErrorCode(parser);
            if (isPrematureEnd(error))
                fail(Error::PrematureEnd, QStringLiteral("Premature end of document."));
            else
                fail(Error::NotWellFormed, sentence(XML_ErrorString(error)));
            return true;
        }
        if (last) {
            flushText();
            push(QXmlStreamReader::EndDocument);
            finished = true;
        }
        return true;
    }
};

XmlStream::XmlStream(const QByteArray &bytes) : m_bytes(bytes) {}

XmlStream::~XmlStream() = default;

bool XmlStream::fill()
{
    m_tokens.clear();
    m_position = 0;
    if (m_started)
        return m_parser && m_parser->parseMore();
    m_started = true;
    m_tokens.emplace_back().type = QXmlStreamReader::StartDocument;
    const auto refuse = [this](const QString &message) {
        Token &token = m_tokens.emplace_back();
        token.type = QXmlStreamReader::Invalid;
        token.text = message;
        token.error = Error::NotWellFormed;
        return true;
    };
    // The parser reads UTF-8, ASCII and Latin-1 itself; any other encoding
    // is decoded here first, as Qt decodes it.
    QByteArray input = m_bytes;
    const char *encoding = nullptr;
    std::optional<QStringDecoder> decoder;
    if (const auto utf16 = utf16Of(m_bytes)) {
        decoder.emplace(*utf16);
    } else if (const QByteArray named = declaredEncoding(m_bytes); !named.isEmpty() && !parserReads(named)) {
        decoder.emplace(named.constData());
        if (!decoder->isValid())
            return refuse(QStringLiteral("Encoding %1 is unsupported.").arg(QString::fromLatin1(named)));
    }
    if (decoder) {
        bool failed = false;
        input = decoded(*decoder, m_bytes, failed).toUtf8();
        if (failed)
            return refuse(QStringLiteral("Encountered incorrectly encoded content."));
        encoding = "UTF-8";
    }
    m_parser = std::make_unique<Parser>(*this, std::move(input), encoding, m_namespaces);
    if (!m_parser->parser) {
        m_parser.reset();
        return refuse(QStringLiteral("The XML parser could not be made."));
    }
    return true;
}

QXmlStreamReader::TokenType XmlStream::readNext()
{
    if (m_atEnd)
        return hasError() ? QXmlStreamReader::Invalid : QXmlStreamReader::EndDocument;
    if (m_current)
        ++m_position;
    while (m_position >= m_tokens.size()) {
        if (!fill()) {
            m_current = false;
            m_atEnd = true;
            return QXmlStreamReader::EndDocument;
        }
    }
    m_current = true;
    const Token &token = m_tokens[m_position];
    m_line = token.line;
    m_column = token.column;
    if (token.type == QXmlStreamReader::Invalid) {
        m_error = token.error;
        m_message = token.text;
        m_atEnd = true;
        // A fault inside an element counts it as entered.
        if (m_error == Error::Custom)
            m_depth = MaxXmlDepth + 1;
        return QXmlStreamReader::Invalid;
    }
    m_depth = token.depth;
    if (token.type == QXmlStreamReader::EndDocument)
        m_atEnd = true;
    return token.type;
}

void XmlStream::readToEnd()
{
    while (!atEnd())
        readNext();
}

const XmlStream::Token &XmlStream::current() const
{
    static const Token none;
    return m_current && m_position < m_tokens.size() ? m_tokens[m_position] : none;
}

QXmlStreamReader::TokenType XmlStream::tokenType() const { return current().type; }

QString XmlStream::qualifiedName() const
{
    const Token &token = current();
    return token.type == QXmlStreamReader::StartElement || token.type == QXmlStreamReader::EndElement ? token.name
                                                                                                      : QString();
}

const QXmlStreamAttributes &XmlStream::attributes() const
{
    const Token &token = current();
    if (token.attributeList.empty()) {
        static const QXmlStreamAttributes none;
        return none;
    }
    if (!token.attributes) {
        QXmlStreamAttributes &made = token.attributes.emplace();
        made.reserve(qsizetype(token.attributeList.size()));
        for (const auto &[name, value] : token.attributeList)
            made.append(name, value);
    }
    return *token.attributes;
}

const XmlStream::AttributeList &XmlStream::attributeList() const { return current().attributeList; }

QString XmlStream::text() const
{
    const Token &token = current();
    return token.type == QXmlStreamReader::Invalid ? QString() : token.text;
}

QString XmlStream::processingInstructionTarget() const
{
    const Token &token = current();
    return token.type == QXmlStreamReader::ProcessingInstruction ? token.name : QString();
}

bool XmlStream::isCDATA() const { return current().cdata; }

bool XmlStream::isWhitespace() const
{
    const Token &token = current();
    return token.type == QXmlStreamReader::Characters && !token.cdata
           && std::all_of(token.text.cbegin(), token.text.cend(), isBlank);
}

QString XmlStream::errorText() const { return xmlErrorText(m_message, m_line, m_column); }

QString xmlErrorText(const QString &message, qint64 line, qint64 column)
{
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(quotedValue(message, ParserMessageLength))
        .arg(line)
        .arg(column);
}

} // namespace platform
