/*
 * Reads a stored mask into one entry per display place, either a literal or the letter of a place
 * the user fills, and builds the Qt line edit mask in the same walk. fieldStart and fieldEnd find
 * the run of fill places between two literals. laidOut uses those runs to lay a text into the
 * fields, and type uses them to place a typed blank or a closing literal. Both work on a display
 * text with exactly one character per place, and the two free functions build a new TEditMask for
 * each call.
 */
#include "controls/base/EditMask.h"

#include <QStringList>

namespace controls {

namespace {

// Mask letters of places the user fills, and what a Qt line edit calls them.
QChar lineEditLetter(QChar letter)
{
    switch (letter.unicode()) {
    case u'0':
    case u'9':
        return u'0';
    case u'C':
        return u'X';
    case u'c':
        return u'x';
    case u'A':
        return u'N';
    case u'a':
        return u'n';
    default:
        return letter; // L, l and # mean the same
    }
}

bool isPlaceLetter(QChar c) { return QStringLiteral("09LlAaCc#").contains(c); }

} // namespace

TEditMask::TEditMask(const QString &mask)
{
    if (mask.isEmpty())
        return;
    // Only the first field gives places and the third gives the blank; the second field is not
    // read here, and split always yields at least one field.
    const QStringList fields = mask.split(u';');
    const QString &places = fields.front();
    QString out;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QChar c = places[i];
        // An escaped character becomes a literal place and stays escaped for Qt; a last backslash
        // with nothing after it falls through to the final branch and becomes a literal place
        // itself.
        if (c == u'\\' && i + 1 < places.size()) {
            const QChar literal = places[++i];
            out += u'\\';
            out += literal;
            m_places.push_back({literal, {}});
        } else if (c == u'!') {
            m_leadingBlanks = true;
        } else if (c == u'>' || c == u'<') {
            // Case changes go only into the Qt mask and take no place, so place indexes stay the
            // positions of the display text.
            out += c;
        } else if (isPlaceLetter(c)) {
            out += lineEditLetter(c);
            m_places.push_back({{}, c});
        } else {
            // Characters Qt would read as places are literals here.
            if (QStringLiteral("NnXxDdHhBb[]{}").contains(c))
                out += u'\\';
            out += c;
            m_places.push_back({c, {}});
        }
    }
    if (fields.size() >= 3 && !fields[2].isEmpty())
        m_blank = fields[2].front();
    // A mask of only "!" or case changes yields no places and so an empty Qt mask; the part after
    // ";" sets Qt's blank character.
    if (!m_places.empty())
        m_lineEditMask = out + u';' + m_blank;
}

bool TEditMask::isLiteral(int place) const
{
    return place >= 0 && place < placeCount() && !m_places[std::size_t(place)].literal.isNull();
}

bool TEditMask::isDigitPlace(int place) const
{
    if (place < 0 || place >= placeCount())
        return false;
    const QChar letter = m_places[std::size_t(place)].letter;
    return letter == u'0' || letter == u'9';
}

QString TEditMask::lineEditMask() const { return m_lineEditMask; }

int TEditMask::fieldStart(int place) const
{
    while (place > 0 && !isLiteral(place - 1))
        --place;
    return place;
}

// For "!90:00" (places 9, 0, ':', 0, 0), fieldEnd(0) is 2 and fieldStart(4) is 3.
int TEditMask::fieldEnd(int place) const
{
    while (place < placeCount() && !isLiteral(place))
        ++place;
    return place;
}

QString TEditMask::laidOut(const QString &text) const
{
    if (!m_leadingBlanks)
        return text;
    QString out;
    qsizetype at = 0;
    const int n = placeCount();
    for (int i = 0; i < n;) {
        if (isLiteral(i)) {
            const QChar literal = m_places[std::size_t(i)].literal;
            out += literal;
            if (at < text.size() && text[at] == literal)
                ++at;
            ++i;
            continue;
        }
        // Trace "8:30" with "!90:00;1; ": the first field has room 2 and stops at the ":" found at
        // 1, so "8" becomes " 8"; the ":" is then consumed, and the last field takes "30", giving
        // " 8:30".
        const int end = fieldEnd(i);
        const qsizetype room = end - i;
        qsizetype stop = text.size();
        if (end < n) {
            const qsizetype found = text.indexOf(m_places[std::size_t(end)].literal, at);
            if (found >= 0)
                stop = found;
        }
        const QString typed = text.mid(at, stop - at);
        if (typed.size() > room)
            return text;
        out += QString(room - typed.size(), m_blank) + typed;
        at = stop;
        i = end;
    }
    return at == text.size() ? out : text;
}

std::optional<TEditMask::TTyped> TEditMask::type(const QString &shown, int selStart, int selLength, QChar typed) const
{
    const int n = placeCount();
    const bool blank = typed == u' ' || typed == m_blank;
    // Without "!", only blanks are handled here; a display text whose length differs from the
    // place count is never handled.
    if (n == 0 || shown.size() != n || selStart < 0 || selStart > n || (!blank && !m_leadingBlanks))
        return std::nullopt;
    QString s = shown;
    for (int i = selStart; i < std::min(n, selStart + std::max(0, selLength)); ++i)
        if (!isLiteral(i))
            s[i] = m_blank;
    int pos = selStart;
    // With "12:34", the caret at 2 and a space typed, the caret skips ":" to 3, that digit becomes
    // the blank, and the caret lands on 4.
    if (blank) {
        while (pos < n && isLiteral(pos))
            ++pos;
        if (!isDigitPlace(pos))
            return std::nullopt;
        s[pos] = m_blank;
        int caret = pos + 1;
        while (caret < n && isLiteral(caret))
            ++caret;
        return TTyped{s, caret};
    }
    // The field the caret is in, or the one it ends.
    int start = 0;
    int end = 0;
    if (pos < n && !isLiteral(pos)) {
        start = fieldStart(pos);
        end = fieldEnd(pos);
    } else if (pos > 0 && !isLiteral(pos - 1)) {
        start = fieldStart(pos - 1);
        end = pos;
    } else {
        return std::nullopt;
    }
    if (end >= n || m_places[std::size_t(end)].literal != typed)
        return std::nullopt;
    QString chars = s.mid(start, pos - start);
    chars.remove(m_blank);
    chars.remove(u' ');
    if (chars.isEmpty())
        return std::nullopt;
    // With shown "8_:__", the caret at 1 and ":" typed, the field is places 0 to 1, "8" is laid as
    // "_8", and the caret lands at 3, after the ":".
    s.replace(start, end - start, QString(end - start - chars.size(), m_blank) + chars);
    return TTyped{s, end + 1};
}

QString inputMaskFromEditMask(const QString &mask) { return TEditMask(mask).lineEditMask(); }

QString textForEditMask(const QString &text, const QString &mask) { return TEditMask(mask).laidOut(text); }

} // namespace controls
