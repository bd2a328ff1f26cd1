/*
 * Converts multi-line cell texts between their CR LF form and one-line forms: an escaped "\n",
 * "~", a quoted text holding character 11, and a masked form that uses 9, 8 and 1 in place of CR,
 * LF and character 0. Most functions are plain character replacements; only CutFirstLine and
 * UnmaskLineBreaks look at where lines end.
 */
#include "controls/base/LineBreaks.h"

namespace controls {

namespace {

constexpr QChar CR = u'\r';
constexpr QChar LF = u'\n';
constexpr QChar VT = QChar(11);

// One pass over up to three characters. Each character is tested against a, then b, then c, so a
// replaced character is not replaced again.
QString mapChars(QString text, QChar a, QChar toA, QChar b, QChar toB, QChar c, QChar toC)
{
    for (QChar &ch : text) {
        if (ch == a)
            ch = toA;
        else if (ch == b)
            ch = toB;
        else if (ch == c)
            ch = toC;
    }
    return text;
}

} // namespace

int CountTextLines(const QString &text, bool multiLine) { return multiLine ? 1 + int(text.count(CR)) : 1; }

void CutFirstLine(QString &text, bool keepRest, QString &line)
{
    const qsizetype cr = text.indexOf(CR);
    if (cr < 0) {
        line = text;
        text.clear();
        return;
    }
    line = text.first(cr);
    if (!keepRest) {
        text.clear();
        return;
    }
    // Skips the CR and at most one LF after it, so both "ab\r\ncd" and "ab\rcd" leave line "ab"
    // and text "cd".
    const qsizetype rest = cr + 1 < text.size() && text[cr + 1] == LF ? cr + 2 : cr + 1;
    text.remove(0, rest);
}

QString RemoveCR(const QString &text)
{
    QString result = text;
    result.remove(CR);
    return result;
}

QString CRToLF(const QString &text)
{
    QString result = text;
    result.replace(CR, LF);
    return result;
}

void CRLFToLF(QString &text) { text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QString EscapedNewlineToCR(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\\n"), QString(CR));
    return result;
}

QString CRToEscapedNewline(const QString &text)
{
    QString result = text;
    // LFs go first so that a CR LF pair yields one backslash-n, not two.
    result.remove(LF);
    result.replace(CR, QStringLiteral("\\n"));
    return result;
}

void LineBreaksToTilde(QString &text)
{
    text.remove(LF);
    text.replace(CR, u'~');
}

void TildeToLineBreaks(QString &text)
{
    // The single character "^" marks an empty text; any other text only has its tildes replaced.
    if (text == u"^") {
        text.clear();
        return;
    }
    text.replace(u'~', QStringLiteral("\r\n"));
}

void QuoteMultiLineText(QString &text)
{
    // Example: "a\r\nb" becomes the quoted text a, character 11, b. A lone CR or LF is left as it
    // is.
    text.replace(QStringLiteral("\r\n"), QString(VT));
    text = u'"' + text + u'"';
}

void LTToCRLF(QString &text)
{
    if (text.contains(VT))
        text.replace(VT, QStringLiteral("\r\n"));
}

QString MaskLineBreaks(const QString &text)
{
    if (!text.contains(CR))
        return text;
    // Character 0 becomes 1 along with the line breaks; UnmaskLineBreaks maps 1 back to 0.
    return mapChars(text, CR, QChar(9), LF, QChar(8), QChar(0), QChar(1));
}

QString MaskEveryLineBreak(const QString &text)
{
    if (!text.contains(CR) && !text.contains(LF))
        return text;
    return mapChars(text, CR, QChar(9), LF, QChar(8), QChar(0), QChar(1));
}

QString UnmaskLineBreaks(const QString &text, bool allLines)
{
    QString result = text;
    // Unmasking runs only when an 8 is present, that is, when the masked text had an LF.
    if (text.contains(QChar(8)))
        result = mapChars(text, QChar(9), CR, QChar(8), LF, QChar(1), QChar(0));
    if (allLines)
        return result;
    QString line;
    // Without allLines, only the text before the first CR is returned.
    CutFirstLine(result, false, line);
    return line;
}

QString JoinLinesCrLf(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

} // namespace controls
