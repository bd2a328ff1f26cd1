/*
 * Two entity tables drive the text passes. preprocessHtml scans the text once: it copies runs of
 * ordinary characters in one append each, and stops only at '&', line ends, the "<#" field markers
 * and the '>' that closes an open field. decodeHtmlChunk then replaces the few entities that must
 * survive layout as literal characters. htmlAttribute and leadingNumber read one attribute of a
 * tag and the number that starts a value. No function keeps state between calls.
 */
#include "controls/base/html/HtmlMarkup.h"

#include <algorithm>
#include <array>

namespace controls {

namespace {

struct Entity {
    QStringView name;
    QStringView replacement;
};

// No name here is a prefix of another, so the first match found is the only one; &amp; turns into
// the doubled ampersand that decodeHtmlChunk later passes through.
constexpr std::array<Entity, 9> kPreprocessed{{
    {u"&amp;", u"&&"},
    {u"&quot;", u"\""},
    {u"&sect;", u"\u00A7"},
    {u"&permil;", u"\u2030"},
    {u"&reg;", u"\u00AE"},
    {u"&copy;", u"\u00A9"},
    {u"&para;", u"\u00B6"},
    {u"&trade;", u"\u2122"},
    {u"&euro;", u"\u20AC"},
}};

// Matched case-sensitively, unlike the preprocessed entities; &nbsp; becomes a plain space
// character.
constexpr std::array<Entity, 3> kChunkEntities{{
    {u"&nbsp;", u" "},
    {u"&lt;", u"<"},
    {u"&gt;", u">"},
}};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

} // namespace

QString preprocessHtml(const QString &text)
{
    const QStringView source(text);
    // fieldEnds counts the "<#" fields still open; the first scan passes 0 because no field has
    // opened yet, so a '>' there is ordinary text.
    const auto special = [&](qsizetype i, qsizetype fieldEnds) {
        const QChar c = source[i];
        return c == u'&' || c == u'\n' || c == u'\r' || (c == u'>' && fieldEnds > 0)
               || (c == u'<' && i + 1 < source.size() && source[i + 1] == u'#');
    };
    qsizetype i = 0;
    while (i < source.size() && !special(i, 0))
        ++i;
    // With nothing to handle, the text is returned as it came, without building a new string.
    if (i == source.size())
        return text;

    QString out;
    out.reserve(text.size() + 16);
    out += source.first(i);
    // Each "<#" takes away the first ">" after it.
    qsizetype fieldEnds = 0;
    while (i < source.size()) {
        qsizetype plain = i;
        while (plain < source.size() && !special(plain, fieldEnds))
            ++plain;
        out += source.sliced(i, plain - i);
        i = plain;
        if (i == source.size())
            break;
        const QChar c = source[i];
        if (c == u'&') {
            const QStringView rest = source.sliced(i);
            const auto entity = std::find_if(kPreprocessed.begin(), kPreprocessed.end(), [&](const Entity &e) {
                return rest.startsWith(e.name, Qt::CaseInsensitive);
            });
            if (entity == kPreprocessed.end()) {
                out += c;
                ++i;
            } else {
                out += entity->replacement;
                i += entity->name.size();
            }
            continue;
        }
        // The '<' of "<#" is dropped and one pending '>' is counted, so "<#name>" comes out as
        // "#name"; a '>' with no open field never stops the scan.
        if (c == u'<')
            ++fieldEnds; // the "#" that follows stays
        else if (c == u'>')
            --fieldEnds;
        else if (c == u'\r')
            out += u"<BR>";
        // LF and the dropped '<' and '>' are skipped simply by moving past them.
        ++i;
    }
    return out;
}

QString decodeHtmlChunk(QStringView raw)
{
    if (!raw.contains(u'&'))
        return raw.toString();
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'&') {
            out += raw[i];
            continue;
        }
        // The pair is copied and both characters are skipped, so the second '&' never starts an
        // entity: "&&lt;" stays "&&lt;".
        if (i + 1 < raw.size() && raw[i + 1] == u'&') {
            out += u"&&";
            ++i;
            continue;
        }
        const QStringView rest = raw.sliced(i);
        const auto entity = std::find_if(kChunkEntities.begin(), kChunkEntities.end(),
                                         [&](const Entity &e) { return rest.startsWith(e.name); });
        if (entity == kChunkEntities.end()) {
            out += u'&';
            continue;
        }
        out += entity->replacement;
        // The loop's own ++i covers the entity's first character, hence the -1.
        i += entity->name.size() - 1;
    }
    return out;
}

THtmlAttribute htmlAttribute(QStringView tag, QStringView name)
{
    THtmlAttribute attribute;
    // The name is found as a substring anywhere in the tag, not as a whole word.
    const qsizetype at = tag.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return attribute;
    attribute.present = true;
    qsizetype i = at + name.size();
    while (i < tag.size() && isBlank(tag[i]))
        ++i;
    if (i >= tag.size() || tag[i] != u'=') {
        // Without '=' the attribute is present with an empty value, and rest holds what follows
        // the name.
        attribute.rest = tag.sliced(i);
        return attribute;
    }
    ++i;
    while (i < tag.size() && isBlank(tag[i]))
        ++i;
    attribute.rest = tag.sliced(i);
    // Only a double-quoted value with its closing quote is read; an unquoted value or an unclosed
    // quote leaves value empty and quoted false, though rest still points at it.
    if (i < tag.size() && tag[i] == u'"') {
        const qsizetype close = tag.indexOf(u'"', i + 1);
        if (close >= 0) {
            attribute.quoted = true;
            attribute.value = tag.sliced(i + 1, close - i - 1).toString();
        }
    }
    return attribute;
}

int leadingNumber(QStringView text, bool isSigned)
{
    // Each digit step clamps, so value stays at most 1,000,000 and value * 10 + 9 cannot overflow
    // int: "99999999" gives 1000000.
    constexpr int kLimit = 1'000'000;
    qsizetype i = 0;
    // Only a leading '-' counts; "+5" and " 5" give 0.
    const bool negative = isSigned && !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    int value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(kLimit, value * 10 + (text[i].unicode() - u'0'));
    return negative ? -value : value;
}

} // namespace controls
