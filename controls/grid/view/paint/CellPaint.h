#pragma once
// What the steps of one cell's rendering share: the canvas, the cell, its
// rectangle as the steps narrow it, and the look its colours resolved to.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"

namespace controls {

struct TRichCharFormat;

struct TExStringGrid::TCellPaint {
    platform::TCanvas &canvas;
    TDisplCol col;
    TRealCol realCol;
    int row;
    TGridDrawState state;
    platform::TRect rect;
    bool fixedLike = false;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    platform::TColor colorTo = platform::clNone;
    platform::TColor mirror = platform::clNone;
    platform::TColor mirrorTo = platform::clNone;
    TCellGraphic *graphic = nullptr;
    platform::TSize graphicSize{0, 0}; // the graphic's placement size
    bool graphicText = true;           // the text is drawn beside the graphic
    int textWidth = 0;                 // painted width of the text plus 2, for graphics placed beside it
    // What the text stands on where the grid's background gradient shows
    // through the cell (its middle); clNone where the cell's brush does.
    platform::TColor backgroundFace = platform::clNone;
};

// While it lives, the text of a scrolled scroll-bar cell is drawn moved up
// by the position and clipped to the cell.
class TCellScrollClip {
public:
    TCellScrollClip(TExStringGrid &grid, TExStringGrid::TCellPaint &cell, platform::TRect &textRect);
    ~TCellScrollClip();
    TCellScrollClip(const TCellScrollClip &) = delete;
    TCellScrollClip &operator=(const TCellScrollClip &) = delete;

private:
    platform::TCanvas &m_canvas;
    int m_saved = 0;
};

// How far a cell's text starts right of its left edge for the node
// indents of its row (first real column only).
int NodeTextIndent(TExStringGrid &grid, TRealCol RealCol, int ARow);

// A rich-text run's style and size on the font; a run without a size of
// its own takes baseSize.
void takeRichFormat(platform::TFont &font, const TRichCharFormat &format, int baseSize);

// The room rich text keeps free on every side inside the text rectangle,
// the same in painting and in measuring so that a fitted row or column
// shows the whole text.
inline int richTextMargin(const TGridAppearance &look) { return look.XYOffset.X; }

// The share of the range a progress value has come, 0..100; 0 for an
// empty range.
int ProgressPercent(int value, int minimum, int maximum);

} // namespace controls
