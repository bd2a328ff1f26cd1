// Part of TExStringGrid's class body: the query and notification hooks that
// every feature asks about a cell, with their events. Included only by
// controls/grid/model/ExGrid.h, inside the class, which defines the check
// below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

public:
// --- hooks ------------------------------------------------------------------------------
virtual void DoGetCheckTrue(int ACol, int ARow, QString &Value);
virtual void DoGetCheckFalse(int ACol, int ARow, QString &Value);
virtual bool DoGetColumnFilter(int ACol);
const QStringList &FilterList() const { return m_filterList; }
virtual void DoSaveCell(int ACol, int ARow, QString &Value);
virtual void DoLoadCell(int ACol, int ARow, const QString &Value);
virtual void DoAutoDeleteRow(int ARow);
virtual void DoCellsChanged(const platform::TRect &R);
virtual void DoCanEditCell(int ACol, int ARow, bool &CanEdit);
virtual void DoIsFixedCell(int ACol, int ARow, bool &IsFixed);
virtual void CheckCellEditable(int ACol, int ARow, bool &CanEdit);
// Whether a click may change a cell's box or radio button: the look may
// keep them active, else the cell's editability decides.
bool controlMayChange(int ACol, int ARow, bool CheckEditable, bool AlwaysActive);
virtual void DoCheckBoxChange(int ACol, int ARow, bool State);
virtual void DoCanAddRow(bool &CanAdd);
virtual void DoCanInsertRow(int ARow, bool &CanInsert);
bool IsFixed(int ACol, int ARow) override;
bool IsEditableCell(int ACol, int ARow);
virtual void DoGetCellColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                            platform::TFont &AFont);
virtual void DoGetAlignment(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign);
virtual void DoGetEditorType(int ACol, int ARow, TEditorType &AEditor);
virtual void DoGetEditorTypeEx(int ACol, int ARow, TEditorType &AEditor);
virtual bool DoHasComboBox(int ACol, int ARow);
virtual bool DoHasSpinEdit(int ACol, int ARow);
virtual bool HasNoEditor(int ACol, int ARow);
// OnGridHint with Hint, then OnGridWideHint with WideHint (the caller
// passes it empty): a wide text left by the wide handler replaces the hint
// in the wide-text cell encoding, which the hint window shows as the text
// it encodes.
virtual void DoGridHint(int ACol, int ARow, QString &Hint, QString &WideHint);
virtual void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
// Printing's (controls/grid/view/print/GridPrinting.h): a printed cell's
// borders, a page's number text, and the size of a cell's graphic on paper,
// in screen pixels (the caller multiplies by the print unit), pictures
// fitted into the room given and divided by Scale.
virtual void DoGetCellPrintBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders);
virtual void DoPrintGetPageNum(int PageNum, int PageColNum, QString &PageNumString);
virtual void PrintCellContentSize(int ACol, int ARow, platform::TPoint &Size, double Scale, int AvailWidth,
                                  int AvailHeight);
// Texts the filtering and measuring read, so that a descendant can
// substitute its own.
virtual QString ReadCellText(int ACol, int ARow) const { return Cells(ACol, ARow); }
void RegisterNotifier(TGridChangeNotifier *ANotifier);
void UnRegisterNotifier(TGridChangeNotifier *ANotifier);
// The grid holds one counted reference to the listener, released by
// UnRegisterSelListener (whatever it is given) and by the grid's end, so
// the listener lives while the grid may tell it.
void RegisterSelListener(std::shared_ptr<ITExStringGridSelect> AListener) { m_selListener = std::move(AListener); }
void UnRegisterSelListener(const std::shared_ptr<ITExStringGridSelect> &) { m_selListener.reset(); }

TGetCheckEvent OnGetCheckTrue;
TGetCheckEvent OnGetCheckFalse;
TGetColumnFilterEvent OnGetColumnFilter;
TCellSaveLoadEvent OnSaveCell;
TCellSaveLoadEvent OnLoadCell;
TAutoDeleteRowEvent OnAutoDeleteRow;
TCellsChangedEvent OnCellsChanged;
TCanEditCellEvent OnCanEditCell;
TIsFixedCellEvent OnIsFixedCell;
TCheckBoxClickEvent OnCheckBoxChange;
TCanAddRowEvent OnCanAddRow;
TCanInsertRowEvent OnCanInsertRow;
TRowDisjunctSelectEvent OnRowDisjunctSelect;
TFloatFormatEvent OnGetFloatFormat;
TGridColorEvent OnGetCellColor;
TGridAlignEvent OnGetAlignment;
TGetEditorTypeEvent OnGetEditorType;
THasComboEvent OnHasComboBox;
THasSpinEditEvent OnHasSpinEdit;
TGridHintEvent OnGridHint;
TGridWideHintEvent OnGridWideHint;
TSelectionChanged OnSelectionChanged;
TGridMovedEvent OnGridColumnMoved;
TGridMovedEvent OnGridRowMoved;
