// Part of TExStringGrid's class body: nodes, grouping, look-up and rows sized
// to their content. Included only by controls/grid/model/ExGrid.h, inside the
// class, which defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

public:
// Nodes (ExGridNodes.cpp): a node row heads the rows of its span; rows
// a node hides are the node's, so that filters and hiding by hand never
// show or hide them, nor it theirs.
void AddNode(int ARow, int Span); // real row
void RemoveNode(int ARow);        // real row
bool IsNode(int ARow);            // display rows from here
bool GetNodeState(int ARow);      // true: contracted
void SetNodeState(int ARow, bool Value);
int GetNodeLevel(int ARow);
int GetNodeSpan(int ARow);
int NumNodes() const;
void ContractNode(int ARow); // real rows
void ExpandNode(int ARow);
// One node's rows shown, without ExpandOne's contracting of the others.
void ExpandSingleNode(int ARow);
void ExpandAll();
void ContractAll();

private:
// The levels of the real rows firstReal.. of a node's span, hidden ones
// included, moved by delta (never below 0).
void changeNodeLevels(TRealRow firstReal, int span, int delta);
// Each contracted node that holds the real row expands, the outermost
// first, until the row shows; a row a filter or HideRows hid stays hidden.
void openNodesHolding(TRealRow real);
// A node operation's real row: a row a contracted node hides comes into
// view first. False for a row still hidden (by a filter or HideRows),
// which the operation leaves alone.
bool showNodeOperand(int ARow);

public:
// Grouping (ExGridGroups.cpp): each run of equal values of a column
// becomes a node row holding the value, the column leaves the grid and
// UnGroup brings it back. Column 0 holds the nodes: refused.
virtual void Group(int Colindex);
virtual void UnGroup();
int GroupColumn() const;
void setGroupColumn(int Value);
// Per expanded group, written into its node row.
void GroupSum(int ACol);
void GroupAvg(int ACol);
void GroupMin(int ACol);
void GroupMax(int ACol);
void GroupCount(int ACol);
void GroupDistinct(int ACol);
void GroupStdDev(int ACol);
// Summary and header rows, merges and the group count
// (ExGridGroupRows.cpp, ExGridSubGroups.cpp, ExGridNodeRows.cpp).
TGrouping &Grouping();
const TGrouping &Grouping() const;
// Groups the rows of every group again by a column inside its node;
// the column stays, its values move into the sub-group headers.
virtual void SubGroup(int Colindex);
virtual void SubUnGroup(int Colindex);
bool IsSummary(int ARow); // display rows from here
int GetSubNodeCount(int ARow);
void SetNodeSpan(int ARow, int Span);
void UpdateNodeSpan(int ARow, int Delta);
void UpdateSubNodeCount(int ARow, int Delta);
// 0 a node row; 2 when the next data row is as deep; else 1.
int GetNodeSpanType(int ARow);
// A row inside the node that holds ARow (real): InsertAt 0 on a node
// row puts the new row below it with the node row's contents.
void InsertChildRow(int ARow, int InsertAt);
void RemoveChildRow(int ARow);
void MarkSummaryRow(int ARow); // real

// A node row's level indents its text.
bool HasNodes() override;
int RowNodeIndent(int ARow) override;
// Drawing nodes (controls/grid/view/paint/NodeGlyphs.cpp): the glyph of a
// node row's first cell over the background colour, and the tree
// lines of a row of the outline; ARect is the cell's.
void RenderNodeGlyph(platform::TCanvas &ACanvas, platform::TRect ARect, int ARow, platform::TColor Background);
void RenderTreeLines(platform::TCanvas &ACanvas, platform::TRect ARect, int ARow);
// The sort indicator (controls/grid/view/paint/SortIndicator.cpp): whether a
// display cell shows one, and the indicator centred at (X, Y).
bool IsSortIndicatorRow(int ACol, int ARow);
bool ShowsSortIndicator(int ACol, int ARow);
void RenderSortIndicator(platform::TCanvas &ACanvas, int ACol, int Y, int X);

// With Grouping.ShowGroupCount a header shows its group's row count.
void AppendGroupCount(int ACol, int ARow, QString &Value) const;

// Look-up (ExGridLookup.cpp): the first data row whose search-column
// text, tags removed and upper-cased, begins with s (given upper-cased);
// -1 for none.
int Search(const QString &s);
// A typed character (or Backspace, u'\b') added to the look-up text,
// the current row moved to the first row it begins; a text that finds
// nothing is emptied and the row stays. The text after the key.
QString LookupKey(QChar Key);

// The nearest node whose span holds the display row; a node row
// answers itself; -1 outside every node.
int GetParentRow(int ARow);
// With Grouping.AutoCheckGroup a node's check box checks its rows; a
// row's box sets its node's tri-state box to checked, unchecked or
// grayed (ClickCellCheckBox).
void AutoCheckGroupClicked(int ACol, int ARow, bool State);

// Filter progress: a percentage per tested row, and once more at the end.
TGridProgressEvent OnFilterProgress;

// Rows outside the outline and the rows the keys add and delete
// (ExGridNodeRows.cpp): without nodes plain rows, with nodes rows of
// the node that holds them, so that every node keeps its span.
void RemoveAllNodes();
void InsertNormalRow(int ARow);       // real
void RemoveNormalRow(int ARow);       // display
virtual void InsertAutoRow(int ARow); // real
