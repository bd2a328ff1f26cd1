#pragma once
// How the page control paints its tab strip, the frame round the sheet and
// its tabs: colours and gradients per tab, outlines open toward the sheet,
// captions turned for side tabs, close buttons, hover outline.
#include "controls/pagecontrol/TabLayout.h"
#include "platform/Color.h"
#include "platform/draw/Canvas.h"

#include <QImage>
#include <QRect>
#include <vector>

namespace controls {

class TExPageControl;
class TExTabSheet;

// The extents of the visible tabs, right and bottom exclusive.
struct TabStrip {
    int minTop = 0;
    int minLeft = 0;
    int maxBottom = 0;
    int maxRight = 0;
};

// A tab picture along a tab of the given length: its first half as it is,
// a two-pixel slice of its middle stretched over the rest, its second half
// as it is; its lower-left pixel's colour taken out. Along the height
// (vertical) for tabs at the sides, along the width on top and bottom.
QImage stretchedTabPicture(const QImage &picture, int length, bool vertical);

// The strip's extents over the visible tabs' rectangles.
TabStrip tabStrip(const std::vector<QRect> &tabs, TTabPosition position, QSize control);

// Band gradient of the page control and its sheets: steps bands, each
// round(d) + 1 pixels long starting at round(i * d), colours rounded.
void DrawTabGradient(platform::TCanvas &canvas, platform::TColor from, platform::TColor to, bool horizontal,
                     const QRect &rect, int steps);

enum class CloseButtonState { Normal, Hot, Pressed };

class TabPainter {
public:
    // Paints into an image of the control's size at the device pixel ratio
    // given, so that the captions are as sharp as the screen allows.
    TabPainter(const TExPageControl &control, qreal ratio);
    QImage paint() const;

private:
    using R = platform::TRect;

    // Pixels each tab's erased area reaches beyond its rectangle.
    static constexpr int EraseMargin = 2;
    // The strip's right end a single row of top or bottom tabs leaves free.
    static constexpr int ScrollArrowRoom = 35;
    static constexpr int TabGradientSteps = 16;
    // The caption's distance from the tab's start, and with a close button
    // before it (side tabs: along the turned text).
    static constexpr int CaptionInset = 4;
    static constexpr int CaptionInsetWithClose = 18;
    static constexpr int SideCaptionInsetWithClose = 17;
    static constexpr int SideImageOffset = 14;
    // A tab this close to the strip's far end is its last.
    static constexpr int LastTabSlack = 3;
    // A tab this close to the control's edge is not lengthened.
    static constexpr int EdgeSlack = 5;

    // One tab while it is painted: the page, its rectangle as laid out, the
    // rectangle the steps adjust, and the caption's origin.
    struct OneTab {
        int pageIndex = 0;
        const TExTabSheet *page = nullptr;
        bool active = false;
        int shift = 0;
        R bounds;
        R r;
        int x = 0;
        int y = 0;
        // Drawn with a picture: no fill and no edges of its own.
        bool pictured = false;
        // The active tab drawn after the others, over its own picture: the
        // picture a pixel off by LowerActive, its caption in the sheet's
        // text colour, its focus outline short of the overlap.
        bool deferred = false;
    };
    struct TabColours {
        platform::TColor from;
        platform::TColor to;
        bool horizontal;
    };

    // TabBorder3D: tabs and sheet frame as the style draws a tab widget's,
    // the control's own colours, pictures and close buttons not shown.
    QImage paintRaised() const;
    void eraseTabs(platform::TCanvas &canvas) const;
    void paintStripEnd(platform::TCanvas &canvas) const;
    void paintStripBackground(platform::TCanvas &canvas) const;
    void paintTab(platform::TCanvas &canvas, int pageIndex, int &splitFlag, bool deferred = false) const;
    TabColours tabColours(const OneTab &tab) const;
    // The picture the tab is drawn with: the active one's own when it has
    // one; null without pictures.
    const QImage &tabPicture(const OneTab &tab) const;
    void fillTab(platform::TCanvas &canvas, OneTab &tab) const;
    void paintTabPicture(platform::TCanvas &canvas, OneTab &tab, const QImage &picture) const;
    void paintActiveTabEdges(platform::TCanvas &canvas, const OneTab &tab) const;
    void paintDotNetTabEdges(platform::TCanvas &canvas, const OneTab &tab) const;
    void paintClassicTabEdges(platform::TCanvas &canvas, OneTab &tab, int &splitFlag) const;
    platform::TColor selectCaptionFont(platform::TCanvas &canvas, const OneTab &tab) const;
    CloseButtonState closeButtonState(bool active) const;
    void paintTabImage(platform::TCanvas &canvas, OneTab &tab) const;
    void paintCaption(platform::TCanvas &canvas, const OneTab &tab) const;
    void paintTabFocus(platform::TCanvas &canvas, const OneTab &tab) const;
    void paintFrame(platform::TCanvas &canvas, bool bandPainted) const;
    bool paintSheetBand(platform::TCanvas &canvas) const;
    void paintSplitLine(platform::TCanvas &canvas, bool bandPainted) const;
    void paintHoverOutline(platform::TCanvas &canvas) const;
    void paintCloseButton(platform::TCanvas &canvas, const R &tab, CloseButtonState state, int shift) const;
    static R toR(const QRect &rect);

    const TExPageControl &m_control;
    TabStrip m_strip;
    platform::TColor m_parentColor;
    qreal m_ratio = 1;
    // The control's size at the ratio, in the parent's colour.
    QImage blankImage() const;
};

} // namespace controls
