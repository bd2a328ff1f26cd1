#pragma once
// The grid's simple XML form: how cell texts are escaped on the way out
// and unescaped on the way in, and the element tree a file is read into
// (elements with their attributes and children, texts between them), read
// through the platform's XML stream, which takes any number of attributes
// and refuses only a nesting deeper than its depth limit.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace controls {

// "&" becomes "$amp;" (the form other readers of these files expect),
// ">", "<" and the double quote become their XML entities, and a CR its
// character reference, which the parser gives back as a CR where it turns
// a CR as it stands into a line feed.
QString escapeXmlCellText(const QString &text);
// The parser has decoded the entities; "$amp;" is left to undo.
QString unescapeXmlCellText(const QString &text);
// The first character that XML cannot hold, not even as a reference: a
// control character other than tab, line feed and CR, U+FFFE, U+FFFF, half
// of a surrogate pair standing alone.
std::optional<char32_t> characterXmlCannotHold(QStringView text);

struct TXmlNode {
    bool isText = false;
    QString name; // an element's name
    QString text; // a text node's text
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<TXmlNode> children;
    // A node's text: its own, or the texts of its descendants joined.
    QString allText() const;
};

// Where a document stopped being XML: the parser's code (0 for none) and
// the line, as the document's ParseError tells them.
struct TXmlParseError {
    int errorCode = 0;
    qint64 line = 0;
    // Why a document the parser could read was refused (nested beyond the
    // depth limit); empty for a document that is not XML.
    QString reason;
};

// The document element of the bytes, or where they stop being XML we read.
// Texts of white space only are left out, as are comments and processing
// instructions.
std::optional<TXmlNode> parseXmlTree(const QByteArray &bytes, TXmlParseError &error);

} // namespace controls
