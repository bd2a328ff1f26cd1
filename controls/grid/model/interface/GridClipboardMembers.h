// Part of TExStringGrid's class body: the clipboard, OLE drag and drop and
// stored layouts. Included only by controls/grid/model/ExGrid.h, inside the
// class, which defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== clipboard, OLE drag and drop, stored layouts (ExGridClipboard.cpp,
// ExGridSmartPaste.cpp, ExGridLayout.cpp, ExGridVisualProps.cpp,
// controls/grid/view/transfer/GridOleDrop.cpp, GridOleDrag.cpp; their state in
// GridExchangeState.h) ======================================================================
public:
enum TClipOperation : std::uint8_t { coCut, coCopy };
enum TGridImportState : std::uint8_t { isImportStart, isImportNewRow, isImportDone, isImportSelRow };
// Multi-line texts go to the clipboard as one line, each break as the
// character 11, the form a spreadsheet program reads as one cell.
bool ExcelClipboardFormat() const;
void setExcelClipboardFormat(bool Value);
void CopySelectionToClipboard();
void CopyToClipBoard();
void CutToClipboard();
void CutSelectionToClipboard();
// The whole grid as HTML, and as plain text the same.
void CopyToClipBoardAsHTML();
void PasteFromClipboard();
void PasteSelectionFromClipboard();
QString GetSelectionAsText();
void SetSelectionAsText(const QString &Value);
// The tab and line text of a range of display columns and rows.
QString FormatSelectionText(const platform::TRect &R, bool Disjunct);
// Pastes a text at (ACol, ARow) as the clipboard's text would; the
// count of fields, with the rows and columns it took.
int ParseTextToCells(const QString &Text, int ACol, int ARow, int &Rows, int &Cols);
virtual void PasteCellText(int ACol, int ARow, const QString &Value);
virtual void MarkRowsModified(QPoint Source, const platform::TRect &Target, TClipOperation LastOp);
virtual void BeforePaste() {}
virtual void AfterPaste() {}
virtual bool AllowFmtClipboard() { return m_navigation.AllowFmtClipboard; }
virtual void ImportNotification(TGridImportState AState, int ARow) {}
QPoint ClipTopLeft() const;
TClipOperation ClipLastOp() const;
std::function<void(QObject *Sender, int ACol, int ARow, QString &Value, bool &Allow)> OnClipboardBeforePasteWideCell;
std::function<void(QObject *Sender, int ACol, int ARow, const QString &Value)> OnClipboardAfterPasteWideCell;
// The selection resizer: the copied selection and the enlarged one.
std::function<void(TExStringGrid *Sender, const TGridRect &Original, const TGridRect &Enlarged)> OnSelectionResize;
std::function<void(TExStringGrid *Sender, const TGridRect &Original, const TGridRect &Enlarged)> OnSelectionResized;
// The handle at the selection's bottom corner copies the selection and
// fills the enlarged one on release.
bool SelectionResizer() const;
void setSelectionResizer(bool Value);
bool SelectionRectangle() const;
void setSelectionRectangle(bool Value);
platform::TRect SelectionResizerRect() const;

// Layouts kept outside the grid. A stored column order (the states string,
// the positions) is checked whole first: one that does not fit the grid
// raises and changes nothing.
QString ColumnStatesToString();
void StringToColumnStates(const QString &Value);
void SaveColSizes();
// A stored width missing or no number keeps its column's width.
void LoadColSizes();
virtual void SaveColPositions();
virtual void LoadColPositions();
void SaveVisualProps(const QString &FileName);
// Applies the values as it reads them; one that does not convert raises,
// and those read before it stay applied.
void LoadVisualProps(const QString &FileName);

// OLE drag and drop (drops from this and other grids of the program).
class TDragDropSettings &DragDropSettings();
// A column of a list box (a QListWidget) about to be dragged onto the
// grid: a drop shows the column and takes its item out of the list.
void OleColumnDragStart(int ACol, int AIndex, QWidget *AList);
class TGridDropTarget *GridDropTarget() const;
using TOleDragDropEvent =
    std::function<void(TExStringGrid *Sender, int ARow, int ACol, const QString &data, bool &Allow)>;
TOleDragDropEvent OnOleDrop;
TOleDragDropEvent OnOleDrag;
using TOleDroppedEvent = std::function<void(TExStringGrid *Sender, const TGridRect &ARect)>;
TOleDroppedEvent OnOleDropped;
using TOleDragOverEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, bool &Allow)>;
TOleDragOverEvent OnOleDragOver;
using TOleDragStartEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol)>;
TOleDragStartEvent OnOleDragStart;
using TOleDragStopEvent = std::function<void(TExStringGrid *Sender, int OLEEffect)>;
TOleDragStopEvent OnOleDragStop;
using TOleDropColEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, int DropCol)>;
TOleDropColEvent OnOleDropCol;
using TOleDropFileEvent =
    std::function<void(TExStringGrid *Sender, int ARow, int ACol, const QString &FileName, bool &Allow)>;
TOleDropFileEvent OnOleDropFile;
using TOleDropURLEvent =
    std::function<void(TExStringGrid *Sender, int ARow, int ACol, const QString &URL, bool &Allow)>;
TOleDropURLEvent OnOleDropURL;
// Where a dropped file that does not load is reported; the program's
// error report when unset.
std::function<void(const QString &Message)> DropErrorReporter;
// A header drag that moves a row or column: the move itself may be
// refused, and so may each place it would drop at (the no-drop cursor;
// the release then moves nothing).
std::function<void(TExStringGrid *Sender, int ACol, bool &Allow)> OnColumnMove;
std::function<void(TExStringGrid *Sender, int ARow, bool &Allow)> OnRowMove;
std::function<void(TExStringGrid *Sender, int ACol, bool &Allow)> OnColumnMoving;
std::function<void(TExStringGrid *Sender, int ARow, bool &Allow)> OnRowMoving;
// The mouse is taken from the grid (a modal window opened over it, or it
// was disabled): a pan, a sizing, and a row or column move with its
// floating header end.
void CancelMode();
// The floating header of a row or column being moved; nil before the
// first move.
QWidget *HeaderDragButton() const;

private:
friend class TGridDropTarget;
friend class TGridDropSource;
TGridExchange &exchange() { return *m_exchange; }
const TGridExchange &exchange() const { return *m_exchange; }
int readClipboardCells(int ACol, int ARow, int &Rows, int &Cols);
void copyRangeToClipboard(const platform::TRect &R, bool Disjunct);
void widenSelectionOverMerges();
bool pasteAllowed(TRealCol RealCol, int ARow);
// Empties the editable cells of a cut range as one undo step.
void clearCutRange(const platform::TRect &R, bool freeProperties, bool recordUndo);
// The range a copy of the selection takes (display columns), and whether
// it leaves out the rows or columns not picked.
platform::TRect selectionCopyRange(bool &Disjunct);
// Empties the cells of R a copy of picked rows or columns took.
void clearPickedCells(const platform::TRect &R);
bool smartFill(int Count);
// Ctrl+C, Ctrl+X, Ctrl+V and their Insert and Delete twins; true when
// the key was one of them.
bool clipboardShortCut(std::uint16_t Key, platform::TShiftState Shift);
// With ColumnSize.Save, the stored widths when the window first shows.
void loadColSizesOnce();
// The selection resizer: the press that copies, the release that fills.
bool onSelectionResizer(int X, int Y);
bool resizerMouseDown(int X, int Y, platform::TShiftState Shift);
void resizerMouseUp();
// The OLE drag of the selected cells or a column, started by a move.
bool oleDragStart(int X, int Y);
void oleDragMoveDone(int Effect);
// The floating header and its cursor while a row or column moves.
void moveFeedback(int X, int Y);
// A drag over the row or column header after a press there; true when it
// scrolled the rows up.
bool headerDragSelect(struct TGridMouse &m, int ACol, int ARow, int Y);
// The drop target takes what may be dropped as the loaded settings say.
void applyDropAcceptance();
