// Part of TExStringGrid's class body: find, highlight, fills, the floating
// footer and the search panel. Included only by controls/grid/model/ExGrid.h,
// inside the class, which defines the check below; anywhere else it does not
// compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== find, highlight, fills, the floating footer and the search panel
// (ExGridFind.cpp, ExGridHighlight.cpp, ExGridFooter.cpp, ExGridFills.cpp,
// ExGridScrollInView.cpp, view/SearchPanel.cpp, view/SearchFooterActions.cpp,
// view/FooterPanel.cpp, view/PanelScrolling.cpp, view/SelectionToForm.cpp; their
// state in GridFind.h) =====================================================================
public:
enum TSearchAction : std::uint8_t { saFindFirst, saFindPrevious, saFindNext };
// The hit or (-1, -1); StartCell (-1, -1) starts at the first cell of
// the range, any other at the cell after it. esExportFail tells of a
// hit, esExportDone of a search that ran out.
QPoint Find(QPoint StartCell, const QString &s, TFindParams FindParams);
QPoint FindWide(QPoint StartCell, const QString &s, TFindParams FindParams);
QPoint FindFirst(const QString &s, TFindParams FindParams);
// After the last hit (-1, -1); the next call starts over.
QPoint FindNext();
// The number of cells changed; OrigStr is replaced without regard to case.
int Replace(const QString &OrigStr, const QString &NewStr, TFindParams FindParams);
QPoint SearchCell() const;
void setSearchCell(QPoint value);
TFindParams FindParams() const;
QString SearchCache() const;
bool FindBusy() const;
int FindCol() const;
void setFindCol(int value);
int FindRow() const;
void setFindRow(int value);
// "hi" and "e" tags around the matches: a cell without a match is left
// as it is, and taking the tags off gives back the text there was.
QString HilightText(bool DoCase, const QString &S, const QString &Text);
QString MarkText(bool DoCase, const QString &S, const QString &Text);
QString UnHilightText(const QString &S);
QString UnMarkText(const QString &S);
void HilightInCell(bool DoCase, int Col, int Row, const QString &HiText);
void HilightInCol(bool DoFixed, bool DoCase, int Col, const QString &HiText);
void HilightInRow(bool DoFixed, bool DoCase, int Row, const QString &HiText);
void HilightInGrid(bool DoFixed, bool DoCase, const QString &HiText);
void MarkInCell(bool DoCase, int Col, int Row, const QString &HiText);
void MarkInCol(bool DoFixed, bool DoCase, int Col, const QString &HiText);
void MarkInRow(bool DoFixed, bool DoCase, int Row, const QString &HiText);
void MarkInGrid(bool DoFixed, bool DoCase, const QString &HiText);
void UnHilightInCell(int Col, int Row);
void UnHilightInCol(bool DoFixed, int Col);
void UnHilightInRow(bool DoFixed, int Row);
void UnHilightInGrid(bool DoFixed);
void UnMarkInCell(int Col, int Row);
void UnMarkInCol(bool DoFixed, int Col);
void UnMarkInRow(bool DoFixed, int Row);
void UnMarkInGrid(bool DoFixed);

// The search panel docked at the bottom, shown by SearchFooter.Visible.
class TSearchFooter &SearchFooter();
class TSearchPanel *SearchPanel();
// Brings the panel in step with SearchFooter (its OnChange handler).
void UpdateSearchPanel();
// Display indexes: the cell comes into view (centred when it was out),
// and above the search panel when that is shown.
void ScrollInView(int ColIndex, int RowIndex);
bool IsLastRowAboveSearchPanel();
// Raises TopRow until the last row's bottom is above the panel; stops
// when TopRow cannot grow.
void KeepLastRowAboveSearchPanel();
// The search panel's height while shown, else 0.
int SearchPanelHeight() const;
// Ctrl+F and the panel's accelerators: true when the key was taken.
bool SearchFooterFocusKey();
bool GridDialogChar(QChar Key);
virtual void DoSearchFooterAction(const QString &Value, int ACol, int ARow, TSearchAction SearchAction);
using TSearchEditChangeEvent = std::function<void(TExStringGrid *Sender, const QString &Value, bool &DefaultSearch)>;
TSearchEditChangeEvent OnSearchEditChange;
using TSearchFooterActionEvent =
    std::function<void(TExStringGrid *Sender, const QString &Value, int ACol, int ARow, TSearchAction SearchAction)>;
TSearchFooterActionEvent OnSearchFooterAction;
platform::TNotifyEvent OnSearchFooterClose;
platform::TNotifyEvent OnCreatedSearchFooter;
// The panel's buttons; the panel calls them.
void SearchFooterEditChange();
void SearchFooterFindNext();
void SearchFooterFindPrevious();
void SearchFooterHighlight();
void SearchFooterClose();

TFloatingFooter &FloatingFooter();
const TFloatingFooter &FloatingFooter() const;
class TFooterPanel *FooterPanel();
// The footer panel's canvas: the one it paints on while it paints (so
// that OnFooterPaint may draw through it), else one that measures in
// the grid's font.
platform::TCanvas &FooterCanvas();
bool FloatingFooterVisible() const;
// The footer of one real column, or of every one (-1): the footer
// calculation with that column.
virtual void CalcFooter(int ACol);
// The footer calculation itself; a footer cell whose column holds a text
// where a number belongs is left empty.
virtual void CalcFooterColumn(int ACol);
virtual void RecalcFooter() { CalcFooter(-1); }
// A footer cell through the grid's cell renderer, the footer row too.
void PaintFooterCell(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect, TGridDrawState AState);
// Repaints the footer panel.
void UpdateFooter();
std::function<void(TExStringGrid *Sender, int ACol, int ARow, QString &Value)> OnFooterCalc;
// Sender is the footer panel that paints.
using TFooterPaintEvent =
    std::function<void(QObject *Sender, int AColumn, platform::TCanvas &Canvas, platform::TRect ARect)>;
TFooterPaintEvent OnFooterPaint;
platform::TNotifyEvent OnCreatedFloatingFooter;
// User-defined column and group calculations (ExGridCustomCalc.cpp):
// the owner's handler gets Res at 0; 0 without a handler.
using TGroupCalcEvent = std::function<void(TExStringGrid *Sender, int ACol, int FromRow, int ToRow, double &Res)>;
TGroupCalcEvent OnColumnCalc;
TGroupCalcEvent OnGroupCalc;
double ColumnCustomCalc(int ACol, int FromRow, int ToRow);
double GroupCustomCalc(int ACol, int FromRow, int ToRow);
// Per expanded group, OnGroupCalc's result written into its node row.
void GroupCustomCalc(int ACol);
// The search panel's buttons follow ControlLook.ControlStyle (SearchPanelLook.cpp).
void applySearchButtonLook();
// The floating footer's row stays out of the scrolled area, under its
// panel (FooterRows.cpp).
int GridFooterRows() const override;
int GridFooterHeight() const override;
void TextFill(bool DoFixed, const QString &Txt);
void FormatFill(bool DoFixed, const QString &Fmt);
void RandomFill(bool DoFixed, int Rnd);
void LinearFill(bool DoFixed);

// A tool window, not shown, holding the picture of the cells of ARect
// (either corner first); the caller owns it.
std::unique_ptr<QWidget> SelectionToForm(TGridRect ARect);

protected:
void AfterLastRowChange() override;

private:
friend class TFloatingFooter;
TGridFind &findState();
const TGridFind &findState() const { return *m_find; }
// The footer row's cells taken out before the row count changes, and
// put into the new last row after it.
std::vector<THiddenCell> takeFooterRow(int NewRowCount);
void putFooterRow(std::vector<THiddenCell> cells);
bool hasFindState() const;
bool storedTextIsShown() const;
QPoint searchCells(QPoint StartCell, const QString &s, TFindParams params, bool wide);
// One cell's test in a search; stored when the store's text is the shown one.
bool matchCell(const TCellMatcher &Matcher, int col, int row, bool wide, bool stored);
void wrapMatchesInRange(const QString &HiText, const QString &Tag, int LastRow, int LastCol, int FirstRow, int FirstCol,
                        bool DoCase);
void removeTagsInRange(const QString &Tag, int LastRow, int LastCol, int FirstRow, int FirstCol);
// The floating footer right under the last row at the end of the view.
void keepFooterUnderLastRow();
void placeFooterPanels();
// The footer rules of the move to a cell: the footer row is never
// entered, and the view scrolls so that the cell shows above the panels.
bool footerPanelsAllowCell(int ACol, int ARow);
// A row dragged onto the footer row goes back where it was.
bool refuseMoveOntoFooterRow(int FromIndex, int ToIndex);
// The key rules at the end of a grid with the search panel shown:
// true when the key stops there; after the walk the last row is kept
// above the panel.
bool searchPanelKeyStops(std::uint16_t Key);
void searchPanelKeyDone(std::uint16_t Key, int T0);
void searchPanelScrolled(int action);
TFindParams searchFooterParams(bool backward);
void searchFooterFind(bool Backward);
void searchFooterHighlight(bool on);
