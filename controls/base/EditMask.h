#pragma once
// The edit masks of the masked editors ("!90:00;1;_": places, whether the
// literals are kept, the blank). One reading of a mask serves every masked
// editor: the grid's in-place edit, its edit button, the form controls in
// cells and the time picker. A Qt line edit keeps the places; what it
// lacks (a typed blank in a digit place, and "!", which keeps a short
// field's blanks in front) is done here on its display text.
#include <QChar>
#include <QString>

#include <optional>
#include <vector>

namespace controls {

class TEditMask {
public:
    explicit TEditMask(const QString &mask = {});

    bool isEmpty() const { return m_places.empty(); }
    // "!": a field holding fewer characters than its places keeps its
    // blanks in front.
    bool LeadingBlanks() const { return m_leadingBlanks; }
    QChar Blank() const { return m_blank; }
    // One entry per place of the display text: a literal, or the mask
    // letter of a place the user fills.
    bool isLiteral(int place) const;
    bool isDigitPlace(int place) const;
    int placeCount() const { return int(m_places.size()); }

    // The mask of a Qt line edit. Every digit place is Qt's optional digit,
    // so that a blank stands in it; letters, alphanumerics, "#", case
    // changes and escaped literals mean the same; the literals are always
    // part of the text.
    QString lineEditMask() const;

    // The text laid into the places as the edit shows it: with "!" a short
    // field keeps its blanks in front (" 8:30" for "!90:00;1; "); without
    // "!", and for a text that does not fit the fields, the text as it is.
    QString laidOut(const QString &text) const;

    struct TTyped {
        QString shown;
        int caret = 0;
    };
    // A character typed into the display text at the caret (a selection
    // is blanked first), when the mask itself places it: a blank (a space
    // or the blank character) in a digit place, and with "!" the literal
    // that closes the field under the caret, which lays the characters
    // typed before the caret to the field's end and moves past the literal.
    // None for any other character: the line edit places those.
    std::optional<TTyped> type(const QString &shown, int selStart, int selLength, QChar typed) const;

private:
    struct TPlace {
        QChar literal; // null for a place the user fills
        QChar letter;  // the mask letter of such a place
    };
    int fieldEnd(int place) const;
    int fieldStart(int place) const;

    std::vector<TPlace> m_places;
    QString m_lineEditMask;
    QChar m_blank = u'_';
    bool m_leadingBlanks = false;
};

// The line edit mask of a stored mask; empty for an empty one.
QString inputMaskFromEditMask(const QString &mask);
// The text as the edit of a stored mask shows it (TEditMask::laidOut).
QString textForEditMask(const QString &text, const QString &mask);

} // namespace controls
