#pragma once
// The look every window of the program shares: Verdana 8 pt on the warm
// off-white background; the dialogs' title and button panels are as high as
// given here (see DialogBase). Those colours are the program's own for a
// light desktop; on a dark one the windows take the palette's faces, so
// that its light texts stay readable, and they follow a change of palette.
#include "platform/Color.h"

#include <functional>

class QWidget;
namespace controls {
class TExPageControl;
class TLbButton;
} // namespace controls
namespace platform {
class TLabel;
}

namespace app {

inline constexpr platform::TColor FormColor = platform::RGB(248, 247, 237);

// The parts of a window that paint a background of their own.
enum class TFormPart { Form, TitlePanel, ButtonPanel, EditableCells };

// The colour of a part in the desktop's scheme now.
platform::TColor formColor(TFormPart part);

// The blue the windows write found devices and links in.
platform::TColor blueTextColor();

// The gradient of a grid's fixed cells.
struct TGridHeader {
    platform::TColor from, to;
};
TGridHeader gridHeader();

// Runs apply now, and again whenever the widget's palette changes while it
// lives: a look taken from the scheme is given again in the new one.
void followPalette(QWidget &widget, std::function<void()> apply);

// A grid's fixed cells in the scheme, now and after a change of palette (a
// template, so that the windows' look needs no grid).
template <class Grid>
void applyGridLook(Grid &grid)
{
    followPalette(grid, [&grid] {
        const TGridHeader header = gridHeader();
        grid.setFenloGradientFrom(header.from);
        grid.setFenloGradientTo(header.to);
    });
}

// Font and background of a window; Enter and Escape go to its default and
// cancel buttons.
void applyFormLook(QWidget &form);

// The look of every owner-drawn button of the windows: the Encarta face in
// the form colour, orange while pressed, sky blue under the mouse.
void applyButtonLook(controls::TLbButton &button);

// The look of the page controls: tabs on the left reading upward, in the
// form colour, the active tab sky blue.
void applyPageControlLook(controls::TExPageControl &pages);

// A label written in the blue of links.
void applyLinkLook(platform::TLabel &label);

// The grey the windows write their codes and steps in: grey on a light
// desktop, a dimmed text on a dark one, so that it reads on the faces.
platform::TColor greyTextColor();

// A colour of the program's own that a picture on a button's face is drawn
// in (a glyph's lines and fills): as given on a light desktop; on a dark
// one, where it would not read on the face, lightened until it does.
platform::TColor glyphInk(platform::TColor own);

// A label written in that grey, now and after a change of palette.
void applyGreyLook(platform::TLabel &label);

// Paints a widget's background in the colour of a part of the window.
void setBackground(QWidget &widget, TFormPart part);

inline constexpr int TitlePanelHeight = 52;
inline constexpr int ButtonPanelHeight = 44;

} // namespace app
