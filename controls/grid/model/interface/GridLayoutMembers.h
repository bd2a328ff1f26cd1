// Part of TExStringGrid's class body: the version, the system flags, the
// update lock, loading and the layout of rows, columns and fixed cells.
// Included only by controls/grid/model/ExGrid.h, inside the class, which
// defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

public:
// --- version and system -----------------------------------------------------
static constexpr int kVersionNr = 0x02040001;
virtual int GetVersionNr() const { return kVersionNr; }
int VersionNr() const { return GetVersionNr(); }
QString Version() const;
virtual QString GetVersionString() const;
QString VersionString() const { return GetVersionString(); }
// The system flags: this platform has everything the grid asks about.
// The XP flag is the platform's visual styles while themes are on: the one
// answer, asked as the grid draws.
bool IsWinXP() const;
// The platform draws visual styles (FIsWinXP): what the grid hands its
// editors, which ask whether themes are on as they draw.
bool WinXPPlatform() const { return FIsWinXP; }
bool IsComCtl6() const { return true; }
bool UseVCLStyles() const { return FUseVCLStyles; }
bool UsesVCLStyles() override { return FUseVCLStyles; }

// --- update lock ------------------------------------------------------------------
// Only while visible: counts the lock and stops repainting.
void BeginUpdate();
// Counts the lock, also while invisible; nothing else.
void StartUpdate();
// Only while visible: the last one repaints the grid once.
void EndUpdate();
void ResetUpdate() { FUpdateCount = 0; }
bool LockUpdate() const { return FUpdateCount != 0; }
// True locks once more (BeginUpdate), False releases one lock (EndUpdate).
void setLockUpdate(bool Value);
int UpdateCount() const { return FUpdateCount; }
// A bracket for settings applied together (the form-stream loading of
// the original): GridLoaded runs at the end.
void BeginLoading() { m_loading = true; }
void EndLoading();
bool Loading() const { return m_loading; }
bool Loaded() const { return m_loaded; }

// --- layout -------------------------------------------------------------------------
// Moves and sizes the grid; with IntegralHeight the height is cut to
// whole rows.
void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
bool IntegralHeight() const { return FIntegralHeight; }
void setIntegralHeight(bool value);
// A single border adds two pixels to the height IntegralHeight keeps.
bool BorderSingle() const { return m_borderSingle; }
void setBorderSingle(bool value) { m_borderSingle = value; }
void ApplyActiveStyleColors();
virtual void IncRowCount() { setRowCount(RowCount() + 1); }
// The shown rows and columns; the store keeps every hidden column too.
void setRowCount(int count);
void setColCount(int count);
// The fixed rows (columns) asked for are remembered: with FixedRowAlways
// (FixedColAlways) a grid too small for them gets them back once it
// has the rows (columns).
void setFixedRows(int count);
void setFixedCols(int count);
// The fixed rows the grid has; a grid kept to its header row (fixed rows
// asked for, FixedRowAlways, one row) reads that row, which the base grid
// cannot fix: code counting from here leaves the header alone.
int FixedRows() const
{
    const int fixed = TBaseGrid::FixedRows();
    return fixed == 0 && FFixedRowAlways && FFixedRowsMin > 0 ? 1 : fixed;
}
bool FixedColAlways() const { return m_fixedColAlways; }
void setFixedColAlways(bool value) { m_fixedColAlways = value; }
int FixedFooters() const { return m_fixedFooters; }
void setFixedFooters(int value);
int FixedRightCols() const { return m_fixedRightCols; }
void setFixedRightCols(int value);
bool FixedRowAlways() const { return FFixedRowAlways; }
void setFixedRowAlways(bool value) { FFixedRowAlways = value; }
bool EnhRowColMove() const { return m_enhRowColMove; }
void setEnhRowColMove(bool value) { m_enhRowColMove = value; }

// The mouse and navigation settings, read here and written whole. A
// disjunct selection mode switched on while the grid is designed switches
// the other two off; HotmailRowSelect switched on brings DisjunctRowSelect
// and CheckAllCheck and repaints; AdvanceAuto switched on brings
// AdvanceOnEnter. A new WheelAction, AdvanceDirection or AdvanceInsert
// reaches the change handlers below.
const TMouseActions &MouseActions() const { return m_mouseActions; }
void setMouseActions(const TMouseActions &Value);
void changeMouseActions(const std::function<void(TMouseActions &)> &Edit);
// DisjunctRowSelect as written, without the design-time rule.
void setDisjunctRowSelectDirect(bool Value) { m_mouseActions.DisjunctRowSelect = Value; }
const TNavigation &Navigation() const { return m_navigation; }
void setNavigation(const TNavigation &Value);
void changeNavigation(const std::function<void(TNavigation &)> &Edit);

protected:
// The change handlers of the MouseActions and Navigation settings: empty,
// for a descendant that follows them.
virtual void MouseActionsChanged() {}
virtual void NavigationChanged() {}

public:
