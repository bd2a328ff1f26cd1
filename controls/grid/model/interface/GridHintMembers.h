// Part of TExStringGrid's class body: cell hints and balloons. Included only
// by controls/grid/model/ExGrid.h, inside the class, which defines the check
// below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

public:
// Cell hints: what the hint shows and where (screen points).
enum THintShowLargeTextPos : std::uint8_t { hpCell, hpMouse };
struct THintInfo {
    QPoint CursorPos; // client
    QPoint HintPos;   // client while built, screen when done
    int HintMaxWidth = 0;
    platform::TColor HintColor = platform::clInfoBk;
    bool HtmlWindow = false; // mini-HTML or wide text: the grid's own hint window
};
bool HintShowCells() const;
void setHintShowCells(bool Value);
bool HintShowLargeText() const;
void setHintShowLargeText(bool Value);
THintShowLargeTextPos HintShowLargeTextPos() const;
void setHintShowLargeTextPos(THintShowLargeTextPos Value);
bool HintShowSizing() const;
void setHintShowSizing(bool Value);
bool HTMLHint() const;
void setHTMLHint(bool Value);
bool AnchorHint() const;
void setAnchorHint(bool Value);
bool UseInternalHintClass() const;
void setUseInternalHintClass(bool Value);
platform::TColor HintColor() const;
void setHintColor(platform::TColor Value);
// The window class of the program's hints: ours (mini-HTML) or plain.
static bool UseHTMLHints();
static void setUseHTMLHints(bool Value);
void BuildCellHint(QString &HintStr, THintInfo &HintInfo);
// The hint for the client point, shown (CM_HINTSHOW); false when none.
bool GridHintShow(QPoint Pos);
void CancelHint();
// Cell hints at all (on by default).
bool ShowHint() const;
void setShowHint(bool Value);
// Widens columns and heightens rows to every cell's text and graphic
// plus the padding; rows only grow, columns shrink only without
// SizeGrowOnly.
void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
// The cell whose hint is up; (-1, -1) none.
TGridCoord LastHintPos() const;
class THTMLHintWindow *HintWindow() const;
class THTMLHintWindow *SizingHintWindow() const;

// The balloon over the cells: its text is the cell's, asked when shown.
struct TBalloonSettings &Balloon();
const TBalloonSettings &Balloon() const;
void BalloonInit();
void BalloonDone();
// The Balloon settings' change handler: made or freed as Enable says.
void BalloonEnableChanged(const TBalloonSettings *Sender);
class TGridBalloon *BalloonWindow() const;
// The balloon's text, title and icon for a cell (the tooltip's text
// request); false outside the cells or without Balloon.Enable.
bool BalloonText(int ACol, int ARow, QString &ATitle, QString &AText, int &AIcon);
// Shows the balloon for the client point; false when none.
bool GridBalloonShow(QPoint Pos);
TGridCoord LastBalloonPos() const;
using TGridBalloonEvent =
    std::function<void(TExStringGrid *Sender, int ACol, int ARow, QString &ATitle, QString &AText, int &AIcon)>;
TGridBalloonEvent OnCellBalloon;
