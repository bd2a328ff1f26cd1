// Part of TExStringGrid's class body: the keys and in-place editing. Included
// only by controls/grid/model/ExGrid.h, inside the class, which defines the
// check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== keys and in-place editing (controls/grid/view/keys/GridKeys*.cpp, view/edit/GridEdit*.cpp,
// InplaceEdit.cpp; their state in controls/grid/view/state/GridEditState.h) ===================
public:
TEditorType DefaultEditor() const;
void setDefaultEditor(TEditorType Value);
// What typing into the default editor does; see the editor types.
// Characters, 0 for no limit.
int MaxEditLength() const;
void setMaxEditLength(int Value);
bool AlwaysValidate() const;
void setAlwaysValidate(bool Value);
// The editor shows mini-HTML as it is stored.
bool EditWithTags() const;
void setEditWithTags(bool Value);
// The keypad's '.' types the locale's separator.
bool ExcelStyleDecimalSeparator() const;
void setExcelStyleDecimalSeparator(bool Value);
// The editor completes from LookupItems.
bool Lookup() const;
void setLookup(bool Value);
bool LookupCaseSensitive() const;
void setLookupCaseSensitive(bool Value);
// An edited text joins LookupItems.
bool LookupHistory() const;
void setLookupHistory(bool Value);
const QStringList &LookupItems() const;
void setLookupItems(const QStringList &Value);
// The characters an edValidChars editor takes.
const QString &ValidChars() const;
void setValidChars(const QString &Value);
// edValidChars with ValidChars empty: 8-bit characters.
const QString &ValidCharSet() const;
void setValidCharSet(const QString &Value);
const QString &EditMask() const;
void setEditMask(const QString &Value);
const QString &InvalidEntryTitle() const;
void setInvalidEntryTitle(const QString &Value);
const QString &InvalidEntryText() const;
void setInvalidEntryText(const QString &Value);
// The icon of the invalid-entry balloon.
TInvalidEntryIcon InvalidEntryIcon() const;
void setInvalidEntryIcon(TInvalidEntryIcon Value);
// The row grows (Height) and the column widens (Width) to the text as
// it is typed.
struct TSizeWhileTyping {
    bool Height = false;
    bool Width = false;
};
const TSizeWhileTyping &SizeWhileTyping() const;
void setSizeWhileTyping(const TSizeWhileTyping &Value);
bool Modified() const;
void setModified(bool value);

bool EditMode() const;
bool EditActive() const;
TEditorType EditControl() const;
// The editor type of the editor now in use.
TEditorType CurrentEditor() const { return EditControl(); }
// The cell's text when editing began; Escape restores it.
QString OriginalCellValue() const;
// The default editor of a cell of one line, made on the first such edit
// (a cell of lines opens the other kind of the default editor). Whether
// one is open: EditorMode().
class TExInplaceEdit *NormalEdit() const;

void ShowInplaceEdit();
// Closes an open editor, its value checked and stored; a refused value is
// not stored.
void HideInplaceEdit();
// Whoever closes the base grid's editor (a sort, a structure change, an
// option) ends the grid's edit, whichever editor it has, through its one
// way out; cancel puts the cell's text from before back.
void HideEditor(bool cancel = false) override;
void ShowCellEdit();
// Commits the open editor of the current cell; nothing without one.
void HideCellEdit();
// How an editor hands a navigation key back to the grid.
void DoneInplaceEdit(std::uint16_t Key, platform::TShiftState Shift);
bool IsEditable(int ACol, int ARow);
// Fires OnCellValidate for the edited text; false keeps the edit open
// on its cell with the old (or the handler's) text.
virtual bool ValidateCell(const QString &NewValue);
// The same for a cell that holds wide text: OnCellValidateWide sees the
// decoded text, and the cell keeps its wide form.
virtual bool ValidateCellWide(const QString &NewValue);
virtual void FlushCellCache();
virtual void StoreEditText(int ACol, int ARow, const QString &Value);
bool EditorWantsTab() const;
// What look-up typing (AutoGotoWhenSorted) has collected; it empties
// after a miss and, with AutoGotoIncremental, a short pause.
QString IncrSearchText() const;
void setIncrSearchText(const QString &Text);
// The row before the footer rows; Down there may append a row.
bool IsLastDataRow();
void AppendAutoRow();
// Cells draw borders of their own while OnGetCellBorder answers them.
bool UsesCellBorders() override { return bool(OnGetCellBorder); }
int FirstNormalCol();
bool CanNavigateToCell(int ACol, int ARow);
// -1 when the row has no navigable cell.
int FirstNavigableCol(int ARow);
int LastNavigableCol(int ARow);
void InvalidateCellRange(const TGridRect &R);
// The visible part of a row from column 0, or of a column from TopRow.
void RepaintRow(int ARow);
void RepaintCol(int ACol);
// The cells from r's top-left to its bottom-right (cut to the visible
// columns); nothing for a negative value, the whole grid when either
// corner is out of sight.
void RepaintRect(const platform::TRect &r);
// The fixed cells that head the two cells' column and row.
void RepaintActiveHeaders(int Col1, int Row1, int Col2, int Row2);
virtual void SaveOldCellText(int ACol, int ARow);
// OnEditingDone now, OnEditCellDone when the posted event arrives.
void PostEditDone(int ACol, int ARow);
void Select() { CanSelectCell(Col(), Row()); }

// Empty hooks at fixed points of the key and edit handling.
virtual void EditorKeyDownHook(std::uint16_t &Key, platform::TShiftState Shift) {}
virtual void EditorCharHook(QChar &Key) {}
virtual void F2KeyHook() {}
virtual void EditTextChangeHook(const QString &Text, QPoint Pos, int Caret) {}
virtual void FormulaEditHook(bool Formula) {}
// Ctrl+A hands the rectangle it is about to select here first: a
// descendant may change what it selects.
virtual void AdjustKeySelection(TGridRect &R) {}
// Where the special editors, the focus glow, the cell checker, the cell
// advance and the footer join the editing; empty until they exist.
virtual void CreateEditorControl(int ACol, int ARow);
virtual void CommitEditorControl(int ACol, int ARow);
virtual void ShowFocusWindow(const platform::TRect &R);
virtual void HideFocusWindow();
virtual void CellCheckerCorrect(int ACol, int ARow, QString &Value);
virtual void CellCheckerMark(int ACol, int ARow, QString &Value);
virtual bool AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Recursive,
                               bool ShowEditor);
virtual bool AdvanceAfterEdit(bool Backward);
virtual void SizeWhileTypingHook(bool RowHeight);
virtual void RecalcFooterColumn(int ACol, int ARow);
// AEditLink is the edit link about to show, or nullptr for the grid's
// own editors and the combo list queries.
virtual void DoGetEditorProp(int ACol, int ARow, TEditLink *AEditLink = nullptr);
virtual void DoCellChanging(int NewCol, int NewRow, bool &Allow);

std::function<void(TExStringGrid *Sender, int ACol, int ARow, QString &Value, bool &Valid)> OnCellValidate;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, QString &Value, bool &Valid)> OnCellValidateWide;
// Around a drag or a header move: a popup that holds the grid keeps
// itself from closing while the focus wanders.
std::function<void(QObject *Sender)> OnStartBlockFocus;
std::function<void(QObject *Sender)> OnEndBlockFocus;
virtual void DoStartBlockFocus();
virtual void DoEndBlockFocus();
virtual void DisableEditing();
std::function<void(TExStringGrid *Sender)> OnEditingDone;
using TEditCellDoneEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow)>;
using TEditChangeEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, const QString &Value)>;
TEditCellDoneEvent OnEditCellDone;
TEditChangeEvent OnEditChange;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, TEditLink *AEditLink)> OnGetEditorProp;
// For a control that embeds the grid, after OnGetEditorProp; of the
// cell-click event's type (the column arrives as ARow, the row as ACol).
std::function<void(TExStringGrid *Sender, int ARow, int ACol)> FonGetEditorPropInt;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, QString &Value)> OnGetEditMask;
using TRowChangingEvent = std::function<void(TExStringGrid *Sender, int OldRow, int NewRow, bool &Allow)>;
using TColChangingEvent = std::function<void(TExStringGrid *Sender, int OldCol, int NewCol, bool &Allow)>;
using TCellChangingEvent =
    std::function<void(TExStringGrid *Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool &Allow)>;
TRowChangingEvent OnRowChanging;
TColChangingEvent OnColChanging;
TCellChangingEvent OnCellChanging;
std::function<void(TExStringGrid *Sender, int ARow)> OnAutoInsertRow;
std::function<void(TExStringGrid *Sender, int ARow)> OnAutoAddRow;
std::function<void(TExStringGrid *Sender, int ARow, bool &CanDelete)> OnCanDeleteRow;
TCheckBoxClickEvent OnCheckBoxClick;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, int AIdx)> OnRadioClick;
std::function<void(TExStringGrid *Sender, int ACol, int ARow)> OnRadioButtonClick;
using TButtonClickEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow)>;
TButtonClickEvent OnButtonClick;
using TClipboardEvent = std::function<void(QObject *Sender, bool &Allow)>;
TClipboardEvent OnClipboardPaste;
TClipboardEvent OnClipboardCopy;
TClipboardEvent OnClipboardCut;
using TBeforeCellPasteEvent = std::function<void(QObject *Sender, int ACol, int ARow, QString &Value, bool &Allow)>;
using TAfterCellPasteEvent = std::function<void(QObject *Sender, int ACol, int ARow, const QString &Value)>;
TBeforeCellPasteEvent OnClipboardBeforePasteCell;
TAfterCellPasteEvent OnClipboardAfterPasteCell;
// The grid's exit processing ran (GridExit).
platform::TNotifyEvent OnExit;

protected:
void keyPressEvent(QKeyEvent *event) override;
void keyReleaseEvent(QKeyEvent *event) override;
void focusInEvent(QFocusEvent *event) override;
void focusOutEvent(QFocusEvent *event) override;
// The grid's steps when it takes the focus, and when it loses it (the
// reason tells whether another control of the window took it).
virtual void GridSetFocusMessage();
virtual void GridKillFocusMessage(Qt::FocusReason Reason);
void customEvent(QEvent *event) override;
// The exit processing, when the focus leaves the grid for another control
// and when a header press selects: a selection change not yet made row
// flags becomes them, OnExit fires and the editor closes (unless
// goAlwaysShowEditor). Descendants extend it.
virtual void GridExit();
// The grid's own keys before the base walk; false when it ate the key.
virtual bool GridKeyDownMessage(std::uint16_t Key, platform::TShiftState Shift);
void GridKeyDown(std::uint16_t &Key, platform::TShiftState Shift) override;
// What a typed character does: start an edit, or the key press. Keypad:
// typed on the numeric keypad; Ctrl: the Ctrl key is held with it.
virtual void GridCharMessage(QChar Key, bool Keypad, bool Ctrl);
void GridKeyPress(QChar &Key) override;
virtual void GridKeyUp(std::uint16_t &Key, platform::TShiftState Shift);
// The default editor for the cell GridCanEditShow just allowed: the
// editor of lines for a cell of lines, else the editor of one line; each
// made on first use and kept.
TInplaceEditor *GridCreateEditor() override;
bool GridCanEditShow() override;
QString GridGetEditText(int ACol, int ARow) override;
void GridSetEditText(int ACol, int ARow, const QString &Value) override;
int GridGetEditLimit() override { return MaxEditLength(); }
QString GridGetEditMask(int ACol, int ARow) override;
// A key that scrolls moves the painted rows unless a cell's look
// depends on its place (footer rows, merges, cell controls, pictures).
bool GridCanScrollByBlit() override;
int GridBlitInset() const override;

private:
friend class TExInplaceEdit;
friend class TInplaceLines;
friend class TDefaultEditing;
friend class TEditSession;
TGridEditState &editState() { return *m_editState; }
const TGridEditState &editState() const { return *m_editState; }
// The grid's one edit, through which every editor opens and every way out
// of it goes.
TEditSession &editSession();
const TEditSession &editSession() const;
// DoneInplaceEdit's steps after the edit ended: Down on the last row
// appends, Tab and the arrows go on to the grid's keys, the grid takes the
// keyboard, Enter advances.
void doneSteps(std::uint16_t Key, platform::TShiftState Shift);
// Runs what with Navigation.AlwaysEdit off: the grid taking the keyboard
// then opens no editor of its own.
void withoutAlwaysEdit(const std::function<void()> &what);
// The edit parts of the cell-selection check.
void editOnMergedEntry(int ACol, int ARow);
// Whether the current cell moves onto the cell, as far as editing decides:
// an open edit ends first (Validate false: its closer asks, the edit is
// ending), goEditing follows the target, then the changing events are
// asked, a cell painted as fixed refused, and the base grid answers.
bool editStepsOfMove(int ACol, int ARow, bool Validate);
void prepareCellEditing(TRealCol RealCol, int ARow);
// The changing events' answer to a move onto the cell.
bool cellChangingAllowed(int ACol, int ARow);
bool moveAnswer(int ACol, int ARow, bool EditWasOpen, bool EditorFocused);
// An edit's value checked once wherever the edit ends: the wide check
// for a cell that held wide text, the narrow one otherwise.
bool validateEdit(const QString &Value);
// The focus coming in: the entry into the grid, then with AlwaysEdit the
// editor of the current cell.
void GridEnter();
void alwaysEditOnFocus(bool FromEditor);
// The focus leaving one of the grid's editors for another control of the
// window is the grid's exit; the grid's own focus-out never sees it.
void watchEditorFocus();
void editorFocusMoved(QWidget *old, QWidget *now);
void repaintMergedCurrentCell();
struct TKeyDown; // the steps of GridKeyDownMessage (GridKeys.cpp)
bool homeEndKey(std::uint16_t Key, platform::TShiftState Shift, int R0, int L0);
bool skipFixedCells(std::uint16_t &Key, platform::TShiftState Shift);
void clickControlKey(std::uint16_t Key, TRealCol Real);
void insertRowKey();
void deleteRowKey();
void selectAllKey();
void fireKeyDown(std::uint16_t Key, platform::TShiftState Shift);
void disjunctCellKey(std::uint16_t Key, platform::TShiftState Shift);
// The balloon under the editor that says why its entry was refused.
void showInvalidEntry();
// The grid is going: an open edit closes while the grid is whole, nothing
// stored or told.
void releaseEditorFocus();
// The background colour and font an editor over the cell takes: the cell's
// own, as the grid paints it unselected.
void cellEditorLook(int ACol, int ARow, platform::TColor &color, platform::TFont &font);
// A default editor shows the text as the cell does, in that look. True when
// the cell's text stands at the right.
bool showLikeTheCell(QWidget &editor, int ACol, int ARow);
// The cell about to be edited edits in lines (several lines, wrapped
// words, a line break from Enter).
bool editsInLines();
// The text of the open default editor, in the cell's form.
QString openEditorText() const;
// The open default editor over the current cell once more (its row grew).
void placeDefaultEditor();
// Ctrl+Enter or Shift+Enter in a cell of several lines with
// SizeWhileTyping.Height: the row takes the line that starts.
void sizeRowForNewLine();
