#pragma once
// A cell's rich text laid out as the grid both measures and paints it: the
// runs in their own looks over the cell's font, point sizes turned into
// pixels as the grid's fonts turn them, wrapped at a width or kept on
// unbroken lines.
#include "controls/grid/model/core/RichText.h"
#include "platform/draw/Canvas.h"

#include <QImage>
#include <QTextDocument>

namespace controls {

class TRichTextLayout {
public:
    TRichTextLayout(const TRichText &rich, const platform::TFont &cellFont, int width, bool wrap);
    TRichTextLayout(const TRichTextLayout &) = delete;
    TRichTextLayout &operator=(const TRichTextLayout &) = delete;

    // The room the text takes: its widest line by the height of its lines.
    platform::TSize size() const;
    // Draws the text from the rectangle's top left, clipped to it: runs
    // without a colour of their own in textColor, every run in only when
    // that is set.
    void draw(platform::TCanvas &canvas, const platform::TRect &rect, platform::TColor textColor,
              platform::TColor only = platform::clNone);

private:
    QImage m_device; // gives the layout the grid's 96 pixels per inch
    QTextDocument m_document;
};

} // namespace controls
