// Part of TExStringGrid's class body: painting and measuring cells, their
// colours, fonts and alignment. Included only by controls/grid/model/ExGrid.h,
// inside the class, which defines the check below; anywhere else it does not
// compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// --- painting and measuring (controls/grid/view/) ----------------------------------------
public:
// The grid's own appearance properties, kept with the appearance
// settings; a change repaints (VAlignment not while updates are locked).
bool ActiveCellShow() const;
void setActiveCellShow(bool Value);
platform::TColor ActiveCellColor() const;
void setActiveCellColor(platform::TColor Value);
TVAlignment VAlignment() const;
void setVAlignment(TVAlignment Value);
bool Multilinecells() const;
void setMultilinecells(bool Value);
QChar PasswordChar() const;
void setPasswordChar(QChar Value);
// The appearance settings the painting reads (look, selection and URL
// colours, text settings, background, modified marker, progress). A
// program reads them here and writes each through its setter, which
// repaints what the setting shows.
const TGridAppearance &Appearance() const { return *m_appearance; }
// Each repaints the grid when the value changes.
void setSelectionColor(platform::TColor Value);
void setSelectionColorTo(platform::TColor Value);
void setSelectionMirrorColor(platform::TColor Value);
void setSelectionMirrorColorTo(platform::TColor Value);
void setSelectionTextColor(platform::TColor Value);
void setSelectionRectangleColor(platform::TColor Value);
void setShowSelection(bool Value);
void setHideFocusRect(bool Value);
void setActiveCellColorTo(platform::TColor Value);
void setURLShow(bool Value);
void setURLShowInText(bool Value);
void setURLUnderlineOnHover(bool Value);
void setXYOffsetTopLeftOnly(bool Value);
void setEnableHTML(bool Value);
void setEnhTextSize(bool Value);
void setAutoNumAlign(bool Value);
void setNoDefaultDraw(bool Value);
void setNoImageAndText(bool Value);
void setFitCellsInGrid(bool Value);
// Links show in this colour and in full only with URLShow: otherwise
// they change nothing on screen.
void setURLColor(platform::TColor Value);
void setURLFull(bool Value);
// A right click edits a link; read by the mouse, nothing to repaint.
void setURLEdit(bool Value);
// Repaints unless the grid is loading.
void setFlat(bool Value);
// The border is painted on the widget's own pixels, with the cells.
void setBorderColor(platform::TColor Value);
// The mini-HTML renderer's highlight takes both colours as well.
void setHighlightColor(platform::TColor Value);
void setHighlightTextColor(platform::TColor Value);
// Hover tracking follows the mouse from the next move on.
void setHovering(bool Value);
// The picture beside the current row: that cell is repainted.
void setRowIndicator(const QImage &Value);
// The fixed cells' gradients, stored as RGB (a system colour resolved
// once).
void setFenloGradientFrom(platform::TColor Value);
void setFenloGradientTo(platform::TColor Value);
void setFenloGradientMirrorFrom(platform::TColor Value);
void setFenloGradientMirrorTo(platform::TColor Value);
void setFenloGradientHoverFrom(platform::TColor Value);
void setFenloGradientHoverTo(platform::TColor Value);
void setFenloGradientHoverMirrorFrom(platform::TColor Value);
void setFenloGradientHoverMirrorTo(platform::TColor Value);
void setFenloGradientHoverBorder(platform::TColor Value);
void setFenloGradientDownFrom(platform::TColor Value);
void setFenloGradientDownTo(platform::TColor Value);
void setFenloGradientDownMirrorFrom(platform::TColor Value);
void setFenloGradientDownMirrorTo(platform::TColor Value);
void setFenloGradientDownBorder(platform::TColor Value);
// The settings objects: the given one is copied into the grid's own,
// which repaints. The modified marker's own Color setter repaints
// column 0, so it is reached directly too.
void setBackGround(const TBackGround &Value);
TShowModified &ShowModified();
void setShowModified(const TShowModified &Value);
void setProgressAppearance(const TGridProgressAppearance &Value);
void setCellNode(const TCellNode &Value);
// Alignment of a cell's text: its own, or the hooks', with AutoNumAlign
// putting numbers right.
void ResolveCellAlignment(int ACol, int ARow, TAlignment &HA, TVAlignment &VA);
// The size the cell's display text takes as it is shown (real column): in
// the cell's font, mini-HTML as rendered, a rotated text as its rotated box.
platform::TSize GetCellTextSize(int ACol, int ARow);
// VS: wrapped in the cell's width, as painted with word wrap; SB: less
// room for a 17-pixel button at the right.
platform::TSize GetCellTextSize(int ACol, int ARow, bool VS, bool SB);
platform::TSize MeasureCellText(platform::TCanvas &ACanvas, const QString &AText, bool Multiline);
// The size a cell's graphic (real column) takes on screen beside or above
// its text; a picture fits the cell less the text offsets and, in height,
// less Margin. GetCellGraphicSize is that with no margin.
virtual void CellContentSize(int ACol, int ARow, platform::TSize &Size, int Margin);
virtual platform::TSize GetCellGraphicSize(int ACol, int ARow);
// The graphic of a cell (real column) and where it goes: its alignments,
// whether the text is drawn beside it, and its size; nil, size 0 and
// text drawn when the cell has none.
TCellGraphic *GetCellGraphicInfo(int ACol, int ARow, TCellVAlign &VA, TCellHAlign &HA, bool &DrawText, int &Height,
                                 int &Width);
// The plain text shown for a cell (rich text read).
QString DisplayCellText(int ACol, int ARow);
using TIsPasswordCellEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, bool &IsPassword)>;
TIsPasswordCellEvent OnIsPasswordCell;
virtual bool DoIsPasswordCell(int ACol, int ARow);
void RenderCheckGlyph(platform::TCanvas &ACanvas, platform::TRect ARect, bool Checked, int State, bool TriState,
                      TControlStyle Style, bool Grayed, bool Enabled);
void RenderRadioGlyph(platform::TCanvas &ACanvas, platform::TRect ARect, bool Reverse, double Zoom, TControlStyle Style,
                      int ARow, int ACol, bool Selected, const QStringList *Items, bool Disabled, bool Horizontal,
                      int Index, int Count);
// Where text starts inside its cell. Setting it repaints;
// UpdateXYOffset only stores it, for a caller that repaints itself.
platform::TPoint XYOffset() const;
void setXYOffset(platform::TPoint Value);
void UpdateXYOffset(int X, int Y);
// XYOffset on the text's two sides (one with XYOffsetTopLeftOnly).
int TotalXOffset() const;
int TotalYOffset() const;
// Moves the rectangle's top left to where text rotated by AAngle
// degrees starts so that its rotated box sits in the rectangle (less 2
// on every side) by the alignments.
void PlaceRotatedText(platform::TCanvas &ACanvas, platform::TRect &ARect, int AAngle, TCellVAlign VAlign,
                      TCellHAlign HAlign, const QString &AText);
// Keeps the bars it names shown, disabled while there is nothing to scroll.
void setScrollBarAlways(TScrollBarAlways value);
void ApplyScrollBarAlways();
// A cell's colours, fonts and alignment; Print takes the print fonts
// and the print colour hook and leaves the selection out.
void GetVisualProperties(int ACol, int ARow, TGridDrawState &AState, bool Print, bool Select, bool Remap,
                         platform::TBrush &ABrush, platform::TColor &AColorTo, platform::TColor &AMirrorColor,
                         platform::TColor &AMirrorColorTo, platform::TFont &AFont, TAlignment &HA, TVAlignment &VA,
                         bool &WW, TCellGradientDirection &GD) override;
TPrintSettings &PrintSettings() { return *m_printSettings; }
const TPrintSettings &PrintSettings() const { return *m_printSettings; }
// The font part of it alone: the fixed or normal font, the cell's own
// font settings, then the colour hook; RCol the real column.
void GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState &AState, platform::TFont &AFont,
                       platform::TBrush &ABrush, bool Remap);
// A rich-text cell's runs in their own looks; a selected cell shows
// them in SelectionTextColor unless SelectionRTFKeep.
void RenderRichCell(int ACol, int ARow, platform::TRect ARect, platform::TCanvas &Canvas);
bool SelectionRTFKeep() const;
void setSelectionRTFKeep(bool Value);
TBands &Bands();
const TBands &Bands() const;
TCellNode &CellNode();
const TCellNode &CellNode() const;
virtual void DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                                 platform::TFont &AFont);
virtual void DoGetCellBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders);
TGridColorEvent OnGetCellPrintColor;
using TGridBorderEvent =
    std::function<void(TExStringGrid *Sender, int ARow, int ACol, platform::TPen &APen, TCellBorders &Borders)>;
TGridBorderEvent OnGetCellBorder;
using TGridBorderPropEvent =
    std::function<void(TExStringGrid *Sender, int ARow, int ACol, platform::TPen &LeftPen, platform::TPen &TopPen,
                       platform::TPen &RightPen, platform::TPen &BottomPen)>;
TGridBorderPropEvent OnGetCellBorderProp;
// The client area outside the cells shows the background picture.
void DrawBackGroundPicture(platform::TCanvas &ACanvas, platform::TRect ARect);
void DrawBackGroundTiled(platform::TCanvas &ACanvas, platform::TRect ARect);
// The background picture inside the cell (display column ACol, row
// ARow) at ARect: at its fixed position, or as the cell's part of the
// tiling that runs on across the cells that take it.
void DrawCellBackGroundPicture(platform::TCanvas &ACanvas, platform::TRect ARect);
void DrawCellBackGroundTiled(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect);
// The cell's part of the grid-wide background gradient.
void DrawCellBackGroundGradient(platform::TCanvas &ACanvas, platform::TRect ARect);
// Drawing of the owner's own, before the content (Bkg) and after it;
// Printing is false on screen.
using TCustomCellDrawEvent = std::function<void(TExStringGrid *Sender, platform::TCanvas &Canvas, int ACol, int ARow,
                                                TGridDrawState AState, platform::TRect ARect, bool Printing)>;
TCustomCellDrawEvent OnCustomCellBkgDraw;
TCustomCellDrawEvent OnCustomCellDraw;
std::function<void(TExStringGrid *Sender)> OnPainted;
// Qt gives a widget no frame of its own: the border of the soft and
// gradient looks is painted on the widget's outermost pixels.
void PaintNonClientBorder(platform::TCanvas &ACanvas);
void GridNCPaintMessage(platform::TCanvas &ACanvas);

protected:
void PaintGrid() override;
void RenderCell(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect, TGridDrawState AState) override;
void DoGetDisplText(int ACol, int ARow, QString &Value) const override;
// A new properties record starts with the look the cell is painted in,
// less the colours that would freeze a changing look (fixed cells,
// bands, in-cell background gradients, the selection).
void GetCellVisuals(int ACol, int ARow, platform::TFont &AFont, platform::TBrush &ABrush, platform::TColor &AColorTo,
                    platform::TColor &AMirrorColor, platform::TColor &AMirrorColorTo, TAlignment &HA, TVAlignment &VA,
                    bool &WW, TCellGradientDirection &GD) override;

private:
void renderFixedBackground(TCellPaint &cell);
void renderCellText(TCellPaint &cell);
void renderEdgeLines(TCellPaint &cell);
void renderCellGraphic(TCellPaint &cell);
// The graphic drawn by its kind into box, its place in the room r.
void drawPlacedGraphic(TCellPaint &cell, const platform::TRect &r, const platform::TRect &box);
void renderFocus(TCellPaint &cell);
void renderCellBorders(TCellPaint &cell);
void renderRowIndicator(TCellPaint &cell);
void renderOwnerDrawing(TCellPaint &cell);
void renderCellBackground(TCellPaint &cell, const platform::TRect &textRect);
void renderProgress(TCellPaint &cell, platform::TRect r);
void renderButton(TCellPaint &cell, platform::TRect r, int x, int y, int w, int h);
void renderComment(TCellPaint &cell, platform::TRect r);
void renderNodeGlyph(TCellPaint &cell);
void renderTreeLines(TCellPaint &cell);
platform::TSize buttonGraphicSize(const TCellGraphic &g, bool hasText);
// Where a graphic is placed it takes this size (its content size is
// what GetCellGraphicSize gives).
platform::TSize graphicPlacementSize(const TCellGraphic &g, int ACol, int ARow);
platform::TSize radioGroupSize(const TCellGraphic &g, int ACol, int ARow);
// The band colour of a scrolling row, when bands show (in print too
// only with Bands.Print).
std::optional<platform::TColor> bandColor(int ARow, bool Print) const;
// The change handlers of the ShowModified, Bands and CellNode settings.
void ShowModifiedChanged(const TShowModified *Sender);
void BandsChanged(const TBands *Sender);
void CellNodeChanged(const TCellNode *Sender);
// The ProgressAppearance settings' change handler (and the fonts').
void SettingsChanged();
// The grid's own writes of its appearance, which repaint for themselves,
// and the footer panel's, which paints the preview cells in its colours.
friend class TFooterPanel;
TGridAppearance &writableAppearance() { return *m_appearance; }
// Stores Value in the field and tells whether it changed.
template <class T>
bool changeAppearance(T TGridAppearance::*Field, const T &Value)
{
    T &field = writableAppearance().*Field;
    if (field == Value)
        return false;
    field = Value;
    return true;
}
void repaintIf(bool Changed);

// Sorting, filtering and sizing state, made on first use; shared_ptr so
// that the grid's destructor needs not see its type.
TGridSortFilter &sortFilter() { return *m_sortFilter; }
const TGridSortFilter &sortFilter() const { return *m_sortFilter; }
