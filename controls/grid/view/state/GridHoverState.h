#pragma once
// The state of the grid's looks, hover, hints, balloon and fixed-cell
// sizing, which the hints, the mouse, the painting and the window share.
#include "controls/grid/model/BalloonSettings.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"

#include <QPointer>

#include <vector>

namespace controls {

class THTMLHintWindow;
class TGridBalloon;

struct TGridHover {
    // Looks.
    TFenloStyle Style = tsWindowsXP;
    TOfficeTheme OldOfficeTheme = otUnknown;
    bool AutoThemeAdapt = false;
    // Cell hints at all; off while the wheel button pans.
    bool ShowHint = true;
    // Registered with the theme notifier in the grid's place.
    QPointer<QObject> ThemeFollower;

    // Hover.
    TExStringGrid::THoverFixedCells HoverFixedCells = TExStringGrid::hfNone;
    TGridCoord HoverFixed{-1, -1};
    TGridCoord HotFixedCell{-1, -1}; // glListView
    TGridCoord HoverCell{-1, -1};    // URLUnderlineOnHover
    int HoverLink = -1;
    QString Anchor;
    QString LastAnchorHint;
    bool NoMouseLeave = false; // a fixed-cell drop-down menu is up
    bool DropDownDown = false; // its drop-down part is held down
    bool OverLink = false;     // a link under the mouse shows the hand
    QPointer<QMenu> FixedDropDownMenu;

    // Hints and balloon.
    TGridCoord LastHintPos{-1, -1};
    QString HintFontName; // the face of wide-text hints
    TGridCoord LastBalloonPos{-1, -1};
    QPointer<THTMLHintWindow> HintWnd;
    QPointer<THTMLHintWindow> SizingHintWnd;
    bool SizingHintShow = false;
    TBalloonSettings Balloon;
    QPointer<TGridBalloon> BalloonWnd;

    // Fixed columns and rows sized by mouse.
    bool SizeFixed = false; // the pointer is on a fixed column's right edge
    bool SizeFixedR = false;
    bool SizingFixed = false; // a press started sizing it
    bool SizingFixedR = false;
    int SizeFixedX = 0;
    int SizeFixedY = 0;
    int SizingFixedCol = -1;
    int SizingFixedRow = -1;
    std::vector<int> GuideCols; // guide lines shown, by position
    std::vector<int> GuideRows;

    // The widths proportional resizing starts from.

    // Following the form.
    bool SizeWithForm = false;
    QPointer<QWidget> Form;
    int PrevSizeX = 0;
    int PrevSizeY = 0;
    // The grid's options of this concern, read and written through its accessors.
    bool HintShowCells = false;
    bool HintShowLargeText = false;
    TExStringGrid::THintShowLargeTextPos HintShowLargeTextPos = TExStringGrid::hpCell;
    bool HintShowSizing = false;
    bool HTMLHint = false;
    bool AnchorHint = false;
    bool UseInternalHintClass = true;
    platform::TColor HintColor = platform::clInfoBk;
};

} // namespace controls
