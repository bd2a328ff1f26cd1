/*
 * Classifies cell strings by their leading marks, converts wide texts to and from a
 * two-characters-per-unit form behind the "|\" prefix, and handles URLs in cell text.
 * MarkupUrlMatch escapes angle brackets before it searches, so the anchor it inserts holds the
 * only tags in its result. CellTextLines splits a cell into its shown lines and can strip
 * protocols with StripUrlProtocol.
 */
#include "controls/base/CellText.h"
#include "controls/base/LineBreaks.h"

namespace controls {

namespace {

// Marks a wide text; the decoder skips its two characters and the encoder's reserve counts them.
const QString kWidePrefix = QStringLiteral("|\\");

// ASCII letters and digits plus the listed punctuation; a blank, or the '&' of an escaped bracket,
// ends a URL.
bool isUrlChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
        return true;
    switch (u) {
    case u'%':
    case u'(':
    case u')':
    case u'-':
    case u'.':
    case u'/':
    case u':':
    case u'@':
    case u'\\':
    case u'_':
    case u'{':
    case u'}':
        return true;
    default:
        return false;
    }
}

} // namespace

TCellTextKind GetCellTextKind(const QString &text, bool detectHtml)
{
    // The kind is judged as if one blank followed the text.
    const qsizetype length = text.size() + 1;
    // Only an empty text gives a length of 1, and it is plain.
    if (length < 2)
        return ckPlain;
    // The first character tells the marked kinds from the rest: a save
    // asks it of every cell.
    const QChar first = text.front();
    if (first == u'=')
        return ckFormula;
    if (first == u'|' && text.startsWith(kWidePrefix)) {
        if (text.size() >= 5 && text[3] == u'=' && text[4] == QChar(0))
            return ckFormula;
        return ckWideText;
    }
    if (first == u'{' && text.size() >= 2 && text[1] == u'\\')
        return ckRichText;
    // Every mark starts with '<': one search rules most texts out.
    if (!detectHtml || !text.contains(u'<'))
        return ckPlain;
    for (const char16_t *mark : {u"</", u"<B", u"<I", u"<C"})
        if (text.contains(QStringView(mark)))
            return ckHtml;
    return ckPlain;
}

QString EncodeWideCellText(const QString &wide)
{
    QString encoded = kWidePrefix;
    encoded.reserve(2 + 2 * wide.size());
    for (const QChar c : wide) {
        encoded += QChar(c.unicode() >> 8);
        encoded += QChar(c.unicode() & 0xFF);
    }
    return encoded;
}

QString DecodeWideCellText(const QString &text)
{
    if (!text.startsWith(kWidePrefix))
        return text;
    QString wide;
    wide.reserve((text.size() - 2) / 2);
    // Reads byte pairs from index 2: "|\" followed by characters 0 and 0x41 gives "A".
    for (qsizetype i = 2; i + 1 < text.size(); i += 2)
        wide += QChar(char16_t(((text[i].unicode() & 0xFF) << 8) | (text[i + 1].unicode() & 0xFF)));
    return wide;
}

// A 1-based position, 0 when absent: "b" in "abc" gives 2.
int PosInWideText(const QString &subText, const QString &text) { return int(text.indexOf(subText) + 1); }

QString CRToHtmlBreak(const QString &text)
{
    QString result = text;
    result.replace(u'\r', QStringLiteral("<br>"));
    return result;
}

QString ColorToHexRGB(platform::TColor color)
{
    // Each channel becomes two digits: red 255, green 0 and blue 16 give "FF0010".
    return QStringLiteral("%1%2%3")
        .arg(platform::GetRValue(color), 2, 16, QLatin1Char('0'))
        .arg(platform::GetGValue(color), 2, 16, QLatin1Char('0'))
        .arg(platform::GetBValue(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool IsUrlText(const QString &text) { return text.contains(u"://") || text.contains(u"mailto:"); }

void StripUrlProtocol(QString &text)
{
    if (const qsizetype at = text.indexOf(u"://"); at >= 0)
        text.remove(0, at + 3);
    else if (const qsizetype mail = text.indexOf(u"mailto:"); mail >= 0)
        text.remove(0, mail + 7);
}

bool MarkupUrlMatch(const QString &text, const QString &urlPrefix, QString &result)
{
    // The prefix is sought in the upper-cased text: one that holds a
    // lower-case letter is never found.
    if (urlPrefix.isEmpty() || urlPrefix != urlPrefix.toUpper() || !text.contains(urlPrefix, Qt::CaseInsensitive))
        return false;
    QString escaped = text;
    escaped.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    const qsizetype start = escaped.indexOf(urlPrefix, 0, Qt::CaseInsensitive);
    // A prefix holding '<' or '>' can be found in the text yet not after escaping.
    if (start < 0)
        return false;
    qsizetype end = start;
    while (end < escaped.size() && isUrlChar(escaped[end]))
        ++end;
    const QString url = escaped.sliced(start, end - start);
    // The closing tag goes in first, so start still points at the URL's first character.
    escaped.insert(end, QStringLiteral("</a>"));
    escaped.insert(start, QStringLiteral("<a href=\"%1\">").arg(url));
    result = escaped;
    return true;
}

QStringList CellTextLines(const QString &text, bool multiLine, bool stripUrls)
{
    QStringList lines;
    if (multiLine) {
        // Line feeds are dropped and the text is split at CRs: "a\r\nb" gives "a" and "b".
        lines = QString(text).remove(u'\n').split(u'\r');
    } else {
        // The line is cut from a copy, so the caller's text stays as it is.
        QString rest = text;
        QString first;
        CutFirstLine(rest, false, first);
        lines = {first};
    }
    if (stripUrls)
        for (QString &line : lines)
            if (IsUrlText(line))
                StripUrlProtocol(line);
    return lines;
}

} // namespace controls
