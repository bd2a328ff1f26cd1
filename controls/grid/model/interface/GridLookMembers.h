// Part of TExStringGrid's class body: looks, styles, hover and the fixed cells
// sized by mouse. Included only by controls/grid/model/ExGrid.h, inside the
// class, which defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== looks, hover, hints and balloons, fixed cells sized by mouse
// (controls/grid/view/paint/GridLooks.cpp, GridHover.cpp, CellHints.cpp, HintWindow.cpp,
// GridBalloon.cpp, FixedSizing.cpp, FormFollowing.cpp; their state in
// controls/grid/view/state/GridHoverState.h) ==================================================
public:
// Looks (ExGridLookSettings.cpp).
TAlignment DefaultAlignment() const;
void setDefaultAlignment(TAlignment Value);
// Disabled rows, and every cell of a disabled grid, in this font colour.
bool UseDisabledFont() const;
void setUseDisabledFont(bool Value);
platform::TColor DisabledFontColor() const;
void setDisabledFontColor(platform::TColor Value);
// Range selection with editing, the selection rectangle and its
// resizer and the smart clipboard, as a spreadsheet has them.
bool SpreadSheet() const;
void setSpreadSheet(bool Value);
// Switching the look sets the colours that go with it; the same look
// again changes nothing.
TGridLook Look() const;
void setLook(TGridLook Value);
// A named colour set: selection, fixed, hover and pressed gradients,
// active cell and lines; it may switch the look first.
virtual void SetStyle(TExGridStyle AStyle);
// The look of a component style, as the style interface sets it.
void SetComponentStyle(TFenloStyle AStyle) override;
TFenloStyle ComponentStyle() const;
void SetTheme(TXPColorScheme Scheme);
// Named pictures of <IMG src="name"> in cells, hints and print; the
// container stays the application's, and one it deletes shows none.
const TPictureContainer *PictureContainer() const;
void setPictureContainer(const TPictureContainer *Value);
// What the mini-HTML of a cell, a hint and the print shares: the
// grid's pictures and its link colour; for a cell of the view also the
// link the mouse is over, underlined with URLUnderlineOnHover.
void htmlDrawParams(struct THtmlDrawParams &Params, int ACol = -1, int ARow = -1) const;
// The flat look of the given tones (Look glClassic, Flat).
void SetColorTones(const TColorTones &ATones) override;
const TColorTones &ColorTones() const;
// Applies the style of the Office colour scheme when it changed.
void AdaptToOfficeTheme();
bool AutoThemeAdapt() const;
void setAutoThemeAdapt(bool Value);
// The look's name and display text; glCustom gives Text back.
static QString GridLookName(TGridLook ALook, const QString &Text = QString());
static QString GridLookDisplayName(TGridLook ALook, const QString &Text = QString());

enum THoverFixedCells : std::uint8_t { hfNone, hfAll, hfFixedRows, hfFixedColumns };
THoverFixedCells HoverFixedCells() const;
void setHoverFixedCells(THoverFixedCells Value);
// The fixed cell under the mouse; (-1, -1) none.
TGridCoord HoverFixedCell() const;
// Ends the fixed-cell sizing and the hover of a fixed cell, also one a
// kept drop-down menu froze; the cell that was hovered repaints.
void ResetFixedCellHighlight();
// Whether the cell's kind of fixed cell takes part in hovering.
bool IsHoverFixedCell(int ACol, int ARow);
bool FixedCellPressed() const;
bool FixedDropDownPressed() const;
virtual bool DoCanShowFixedDropDown(int ACol);
// The menu a fixed cell's drop-down button pops up below it; not owned.
QMenu *FixedDropDownMenu() const;
void setFixedDropDownMenu(QMenu *AMenu);
std::function<void(TExStringGrid *Sender, int ACol, int ARow, QMenu *&AMenu, bool &KeepFixedCellHighlighted)>
    OnFixedDropDownClick;
using TAnchorEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor)>;
TAnchorEvent OnAnchorEnter;
// Gets the anchor the mouse left.
TAnchorEvent OnAnchorExit;
std::function<void(TExStringGrid *Sender, int ARow, int ACol, QString &Anchor)> OnAnchorHint;

// Column and row sizing: while it runs, whether it may start, its end.
std::function<void(TExStringGrid *Sender, int ACol, int ColumnSize)> OnColumnSizing;
std::function<void(TExStringGrid *Sender, int ARow, int RowSize)> OnRowSizing;
std::function<void(TExStringGrid *Sender, int ACol, bool &Allow)> OnColumnSize;
std::function<void(TExStringGrid *Sender, int ARow, bool &Allow)> OnRowSize;
std::function<void(TExStringGrid *Sender, int ACol)> OnEndColumnSize;
std::function<void(TExStringGrid *Sender, int ARow)> OnEndRowSize;
// The dotted guide line of a sizing, drawn by inversion: twice removes it.
void DrawColSizingLine(int X);
void DrawRowSizingLine(int Y);
bool FixedSizingActive() const;

// The column widths and the grid width that proportional column
// resizing starts from.
void InitOrigColSizes();
const std::vector<int> &OrigColSizes() const;
int OrigGridWidth() const;

// With SizeWithForm the grid grows and shrinks with its top-level window.
bool SizeWithForm() const;
void setSizeWithForm(bool Value);
void OwnerFormResize(QWidget *Form);

protected:
// Hover, anchors and hint closing of a move (before the cell grid's
// move), and the sizing events and hint after it.
void hoverMouseMove(int X, int Y);
void sizingMouseMove(int X, int Y);
void hoverMouseLeave();
// The hovered fixed cell, unless a drop-down menu holds it, is none now.
void dropFixedCellHover();
// The fixed-cell sizing by press and its release; true when they took it.
bool fixedSizingMouseDown(int X, int Y);
bool fixedSizingMouseUp(int X, int Y);
// The drop-down button of a hovered header; true when it took the press.
bool fixedDropDownMouseDown(int X, int Y);
void fixedHeaderMouseUp();
void GridCalcSizingState(int X, int Y, TGridState &State, int &Index, int &SizingPos, int &SizingOfs) override;
bool eventFilter(QObject *Watched, QEvent *Event) override;
// A change of the application's style or palette is the theme's change:
// the Office scheme is followed and the grid drawn again.
void changeEvent(QEvent *event) override;

private:
// Pictures of <IMG src="file://..."> loaded once for every cell; handed
// to the renderer with htmlDrawParams.
THTMLPictureCache &ImageCache() const;
TGridHover &hover() { return *m_hover; }
const TGridHover &hover() const { return *m_hover; }
// The looks' parts of a fixed-like cell (controls/grid/view/paint/HeaderLooks.cpp):
// a hovered, moved or pressed header (true when drawn; the rectangle
// loses a drop-down button), the list-view header, the glClassic and
// glSoft edges, the box of a flat grid's right fixed columns.
bool renderHoverHeader(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect &ARect);
bool renderListViewHeader(platform::TCanvas &ACanvas, int ACol, int ARow, const platform::TRect &ARect);
void renderClassicEdges(platform::TCanvas &ACanvas, platform::TRect ARect);
void renderSoftEdges(platform::TCanvas &ACanvas, platform::TRect ARect);
void renderFixedRightBox(platform::TCanvas &ACanvas, int ACol, const platform::TRect &ARect);
void paintSizingGuides(platform::TCanvas &ACanvas);
void repaintFixedCell(int ACol, int ARow);
void hoverLink(int X, int Y, int ACol, int ARow);
void fixedSizingDetect(int X, int Y, int ACol, int ARow);
void hideBalloon();
// The mouse moved to a client point: the balloon waits to open there.
void awaitBalloon(int X, int Y, bool reshow);
// After loading: the widths proportional resizing starts from, the
// Office scheme when followed, the balloon's window when enabled.
void looksLoaded();
// A look stored as glFenlo while loading, applied again.
void reapplyLoadedLook();
// Registers the grid with the shared theme notifier, or takes it off.
void followOfficeTheme(bool Value);
// The text itself, or its mask for a password cell.
QString hintSafeText(TRealCol RealCol, int ARow, const QString &Text);
void followForm(bool Value);
void lookColors(TGridLook Value);
// Not owned: one deleted first is none.
QPointer<const TPictureContainer> m_pictureContainer;
mutable std::shared_ptr<THTMLPictureCache> m_imageCache;
