#pragma once
// XML read as a stream of tokens, the one way the program reads XML: the
// network and ParGen.xml readers read their files through it, the document
// reader builds its tree from it, and the grid reads its XML form with it.
// The parser is expat, whose time grows with the file's size alone, however
// deep the elements nest or however many attributes a tag has. An element
// nested deeper than MaxXmlDepth stops the reading: the trees built from
// the tokens (the document tree, the grid's) are freed and walked one level
// inside the other on the stack, which a file nested some hundred thousand
// levels deep would overflow.
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

inline constexpr int MaxXmlDepth = 10000;

class XmlStream {
public:
    // Why the reading stopped, numbered as the readers have always reported
    // it (the grid's parse errors quote the number).
    enum class Error {
        None = 0,
        Custom = 2, // beyond MaxXmlDepth
        NotWellFormed = 3,
        PrematureEnd = 4, // the bytes end before the document does
    };

    explicit XmlStream(const QByteArray &bytes);
    ~XmlStream();
    XmlStream(const XmlStream &) = delete;
    XmlStream &operator=(const XmlStream &) = delete;

    // Namespace prefixes are checked unless turned off (the document tree
    // does not check them). Set before the first token is read.
    void setNamespaceProcessing(bool on) { m_namespaces = on; }

    // StartDocument first, then the document's tokens, then EndDocument; a
    // fault ends the tokens with Invalid.
    QXmlStreamReader::TokenType readNext();
    bool atEnd() const { return m_atEnd; }
    void readToEnd();

    // Elements open around the current token: 1 inside the root.
    int depth() const { return m_depth; }

    // The current token. Names are qualified, as written ("p:IP_1").
    QXmlStreamReader::TokenType tokenType() const;
    QString qualifiedName() const;
    // Attributes as written, in their order; namespace declarations among
    // them while prefixes are not checked.
    const QXmlStreamAttributes &attributes() const;
    // The same as qualified name and value: what a reader that keeps them
    // takes without copying them.
    using AttributeList = std::vector<std::pair<QString, QString>>;
    const AttributeList &attributeList() const;
    // Characters, a comment's text, a processing instruction's data, the
    // document type declaration as written.
    QString text() const;
    QString processingInstructionTarget() const;
    bool isCDATA() const;
    // Characters of blanks, tabs and line ends only.
    bool isWhitespace() const;

    bool hasError() const { return m_error != Error::None; }
    Error error() const { return m_error; }
    bool tooDeep() const { return m_error == Error::Custom; }
    // Where the reading stands (the fault, once there is one); lines from 1,
    // columns from 0.
    qint64 lineNumber() const { return m_line; }
    qint64 columnNumber() const { return m_column; }
    // The fault's message, with anything it quotes cut, and where it stopped.
    QString errorText() const;

    // One token as the parser handed it over.
    struct Token {
        QXmlStreamReader::TokenType type = QXmlStreamReader::NoToken;
        QString name; // an element's qualified name; a processing instruction's target
        AttributeList attributeList;
        // Made from attributeList when first asked for.
        mutable std::optional<QXmlStreamAttributes> attributes;
        QString text;
        bool cdata = false;
        int depth = 0;             // elements open after the token
        Error error = Error::None; // an Invalid token's fault
        qint64 line = 1;
        qint64 column = 0;
    };
    struct Parser;

private:
    bool fill();
    const Token &current() const;

    std::unique_ptr<Parser> m_parser;
    QByteArray m_bytes;
    std::vector<Token> m_tokens;
    std::size_t m_position = 0; // of the current token in m_tokens
    bool m_namespaces = true;
    bool m_started = false;
    bool m_atEnd = false;
    bool m_current = false; // a token was read and is m_tokens[m_position]
    int m_depth = 0;
    Error m_error = Error::None;
    QString m_message;
    qint64 m_line = 1;
    qint64 m_column = 0;
};

// "message (line l, column c)", the message cut to a readable length: the
// parser quotes names and values from the file.
QString xmlErrorText(const QString &message, qint64 line, qint64 column);

} // namespace platform
