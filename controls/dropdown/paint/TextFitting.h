#pragma once
// Measuring and fitting captions, and the HTML captions of the popup's
// header, footer and items.
#include "platform/draw/Canvas.h"
#include "platform/draw/ImageList.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringView>

class QObject;

namespace controls {

// The size of the text on one line in the canvas's font; 0 x 0 when empty.
QSize MeasureTextSize(platform::TCanvas &canvas, const QString &text);

// The text as it is when it fits in maxWidth, else its longest beginning
// narrower than maxWidth (followed by "..." with addEllipsis); when even
// the shortest does not fit, the whole text.
QString FitTextWithEllipsis(platform::TCanvas &canvas, const QString &text, int maxWidth, bool addEllipsis);

// Renders the mini-HTML text into r (only measures it unless draw) and
// gives its width and height; 0 x 0 for an empty text.
QSize DrawHtmlCaption(platform::TCanvas &canvas, const QString &text, const platform::TRect &r, const QObject *window,
                      bool draw, const platform::TImageList *images);

// The widths of words in one font, kept while many captions are measured
// in it (a list measuring its items, whose captions share words). It holds
// a few thousand words: when full it lets go of those not met again since
// they came or since the last time it was full, so that the words many
// captions share stay while the words of one caption each come and go.
class TWordWidths {
public:
    // The word's width in the canvas's font: the canvas's rounded advance of
    // it, taken once while the word is held. Every call must give the same
    // font. A word met for the first time is held as given; one in a view
    // of the caller's text is copied then, one met again costs no copy.
    int width(platform::TCanvas &canvas, const QString &word);
    int width(platform::TCanvas &canvas, QStringView word);
    bool holds(QStringView word) const { return m_words.contains(rawKey(word)); }
    qsizetype count() const { return m_words.size(); }

private:
    // The word as a key to look up, its characters not copied.
    static QString rawKey(QStringView word) { return QString::fromRawData(word.constData(), word.size()); }
    // width, with held() giving the string to keep for a new word.
    template <class Held>
    int widthOf(platform::TCanvas &canvas, QStringView word, Held held);

    struct Entry {
        int width = 0;
        bool metAgain = false;
    };
    static constexpr qsizetype kLimit = 4096;
    QHash<QString, Entry> m_words;
};

// DrawHtmlCaption's measure (draw false). A caption with no tag, entity,
// "&" prefix, tab or line break is laid out word by word without the
// renderer, to the same size, its words' widths taken from words, which
// must be given the canvas's present font only.
QSize MeasureHtmlCaption(platform::TCanvas &canvas, const QString &text, const platform::TRect &r,
                         const platform::TImageList *images, TWordWidths &words);

} // namespace controls
