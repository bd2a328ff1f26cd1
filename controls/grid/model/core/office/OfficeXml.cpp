/*
 * Helpers for writing and reading the XML parts of office files. Texts reach XML through
 * appendEscapedChar, either dropping what XML 1.0 cannot carry (appendXmlText) or spelling it as a
 * workbook "_xHHHH_" escape (appendWorkbookText), which decodeWorkbookText reverses. Both writers
 * walk the text by code points with forEachCodePoint. nextXmlToken tracks nesting in a depth
 * counter the caller keeps, and xmlElementText relies on that counter to find its element's end.
 */
#include "controls/grid/model/core/office/OfficeXml.h"

#include <QLocale>

namespace controls {

namespace {

bool xmlCarries(char32_t c)
{
    // This is the Char production of XML 1.0: tab, line feed, carriage return, and the ranges
    // without surrogates, U+FFFE and U+FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

void appendEscapedChar(QByteArray &out, char32_t c)
{
    switch (c) {
    case U'&':
        out += "&amp;";
        break;
    case U'<':
        out += "&lt;";
        break;
    case U'>':
        out += "&gt;";
        break;
    case U'"':
        out += "&quot;";
        break;
    // A carriage return is written as a reference, since a parser turns a literal one into a line
    // feed.
    case U'\r':
        out += "&#13;";
        break;
    default: {
        const QString one = QString::fromUcs4(&c, 1);
        out += one.toUtf8();
    }
    }
}

bool isHex(QChar ch) { return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F'); }

// "_xHHHH_" at i.
bool escapeAt(const QString &text, qsizetype i)
{
    // Needs seven characters from i: "_x", four hex digits and "_", as in "_x000D_".
    if (i + 7 > text.size() || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    for (int k = 2; k < 6; ++k)
        if (!isHex(text[i + k]))
            return false;
    return true;
}

template <typename Each>
void forEachCodePoint(const QString &text, Each each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A valid pair is handed over as one code point at the high half's index; a lone surrogate
        // is handed over by itself, as its own value.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            each(QChar::surrogateToUcs4(ch, text[i + 1]), i);
            ++i;
        } else {
            each(char32_t(ch.unicode()), i);
        }
    }
}

} // namespace

void appendXmlText(QByteArray &out, const QString &text)
{
    forEachCodePoint(text, [&](char32_t c, qsizetype) {
        if (xmlCarries(c))
            appendEscapedChar(out, c);
    });
}

void appendWorkbookText(QByteArray &out, const QString &text)
{
    forEachCodePoint(text, [&](char32_t c, qsizetype i) {
        // "_x0041_" in the text comes out as "_x005F_x0041_", so reading turns the escaped "_"
        // back and leaves "x0041_" as text.
        if (c == U'_' && escapeAt(text, i))
            out += "_x005F_";
        else if (c == U'\r' || !xmlCarries(c))
            out +=
                QStringLiteral("_x%1_").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x').toLatin1();
        else
            appendEscapedChar(out, c);
    });
}

QString decodeWorkbookText(const QString &text)
{
    // Most texts hold no escape: the underscores are found by the fast
    // search for one character, a cell of millions of them read once.
    qsizetype first = text.indexOf(u'_');
    // Skips underscores that open no escape; a text with no escape comes back as it was.
    while (first >= 0 && !escapeAt(text, first))
        first = text.indexOf(u'_', first + 1);
    if (first < 0)
        return text;
    QString out;
    out.reserve(text.size());
    out += QStringView(text).first(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        if (escapeAt(text, i)) {
            // Each escape gives one UTF-16 unit, so escaped surrogate halves join up again. For
            // example, "a_x0009_b" reads as "a", tab, "b".
            out += QChar(char16_t(text.mid(i + 2, 4).toUInt(nullptr, 16)));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString columnLetters(int column)
{
    QString letters;
    while (column > 0) {
        // A base-26 count with no zero digit: 28 gives k=1, "B", then column 1 gives "A", so the
        // result is "AB". Zero or less gives an empty text.
        const int k = (column - 1) % 26;
        letters.prepend(QChar(u'A' + k));
        column = (column - 1) / 26;
    }
    return letters;
}

bool parseCellName(QStringView name, int &column, int &row)
{
    qsizetype i = 0;
    if (i < name.size() && name[i] == u'$')
        ++i;
    qint64 col = 0;
    const qsizetype lettersFrom = i;
    // Letters are read case-insensitively, at most four of them, so "xfd1" gives column 16384;
    // columns beyond 16384 are refused below.
    while (i < name.size() && name[i].toUpper() >= u'A' && name[i].toUpper() <= u'Z' && i - lettersFrom < 4) {
        col = col * 26 + (name[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    if (i == lettersFrom)
        return false;
    if (i < name.size() && name[i] == u'$')
        ++i;
    bool ok = false;
    const QStringView digits = name.mid(i);
    if (digits.isEmpty() || !digits[0].isDigit())
        return false;
    // The rest must be a number as toInt reads it, so "B12x" fails.
    const int r = digits.toInt(&ok);
    if (!ok || r < 1 || col > 16384)
        return false;
    column = int(col);
    row = r;
    return true;
}

bool nextXmlToken(QXmlStreamReader &xml, int &depth)
{
    if (xml.atEnd())
        return false;
    const QXmlStreamReader::TokenType token = xml.readNext();
    // Depth rises on start tags and drops on end tags; the start tag past the bound raises an
    // error instead of being returned.
    if (token == QXmlStreamReader::StartElement && ++depth > kOfficeXmlMaxDepth) {
        xml.raiseError(QStringLiteral("The part nests deeper than %1 elements").arg(kOfficeXmlMaxDepth));
        return false;
    }
    if (token == QXmlStreamReader::EndElement)
        --depth;
    // A part with a document type declaration stops with an error.
    if (token == QXmlStreamReader::DTD) {
        xml.raiseError(QStringLiteral("A document type declaration is not read"));
        return false;
    }
    return !xml.hasError() && token != QXmlStreamReader::Invalid;
}

QString xmlElementText(QXmlStreamReader &xml, int &depth)
{
    QString text;
    // The reader stands on the element's start, already counted in depth; the loop stops once the
    // matching end tag brings depth back to `end`.
    const int end = depth - 1;
    while (nextXmlToken(xml, depth) && depth > end)
        if (xml.isCharacters())
            text += xml.text();
    return text;
}

// For example, 0.1 gives "0.1", not the longer digits of its binary value.
QString shortestNumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

} // namespace controls
