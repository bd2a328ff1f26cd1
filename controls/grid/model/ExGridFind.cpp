// The string grid's finder: Find, FindFirst, FindNext and Replace over the
// core's walk, with the grid's texts, ranges and the move to a hit.
#include "controls/base/CellText.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridFind.h"
#include "controls/grid/model/GridSortFilter.h"

#include <algorithm>
#include <typeinfo>

namespace controls {

// Frees the find part with plain delete, matching the new in newFind.
void TExStringGrid::TPartDeleter::operator()(TGridFind *part) const { delete part; }

// The footer's change handler holds a raw pointer to the grid, so the part must not outlive the
// grid that made it.
TExStringGrid::TPart<TGridFind> TExStringGrid::newFind(TExStringGrid &grid)
{
    TPart<TGridFind> part(new TGridFind(&grid));
    part->searchFooter.OnChange = [grid = &grid](TSearchFooter *) { grid->UpdateSearchPanel(); };
    return part;
}

// Any access through here marks the find part as used, which is what hasFindState later reports.
TGridFind &TExStringGrid::findState()
{
    // Reached for a change: the search and footer panels follow from here on.
    m_find->reached = true;
    return *m_find;
}

// Reads m_find without a null check, unlike FindBusy, so the part must already exist.
bool TExStringGrid::hasFindState() const { return m_find->reached; }

QPoint TExStringGrid::SearchCell() const { return findState().searchCell; }
void TExStringGrid::setSearchCell(QPoint value) { findState().searchCell = value; }
TFindParams TExStringGrid::FindParams() const { return findState().findParams; }
QString TExStringGrid::SearchCache() const { return findState().searchCache; }
bool TExStringGrid::FindBusy() const { return m_find && m_find->findBusy; }
int TExStringGrid::FindCol() const { return findState().findCol; }
void TExStringGrid::setFindCol(int value) { findState().findCol = value; }
int TExStringGrid::FindRow() const { return findState().findRow; }
void TExStringGrid::setFindRow(int value) { findState().findRow = value; }

namespace {

// Clears the busy flag however the search ends.
struct BusyScope {
    bool &flag;
    explicit BusyScope(bool &f) : flag(f) { flag = true; }
    ~BusyScope() { flag = false; }
};

} // namespace

// Only when this holds does the stored text equal the shown text, letting matchCell skip the
// display path.
bool TExStringGrid::storedTextIsShown() const
{
    // A descendant may show other texts through its own display hook.
    return typeid(*this) == typeid(TExStringGrid) && !OnGetDisplText && !OnGetDisplWideText && !HasMergedAreas()
           && !sortFilter().grouping.ShowGroupCount && !Appearance().URLShowInText;
}

// The prepared text is uppercased unless fnMatchCase is set and lands in the narrow or the wide
// cache, the other one being emptied; this happens before the empty-grid return, so FindNext still
// has the text.
QPoint TExStringGrid::searchCells(QPoint StartCell, const QString &s, TFindParams params, bool wide)
{
    TGridFind &st = findState();
    st.findParams = params;
    BusyScope busy(st.findBusy);
    const QString prepared = params.testFlag(fnMatchCase) ? s : s.toUpper();
    st.searchCache = wide ? QString() : prepared;
    st.searchCacheWide = wide ? prepared : QString();
    // RowCount() + NumHiddenRows() == FixedRows() means there are no data rows even when hidden
    // ones are counted.
    if (ColCount() == FixedCols() || ColCount() == 0 || RowCount() + NumHiddenRows() == FixedRows() || RowCount() == 0)
        return {-1, -1};

    TFindWalk walk;
    walk.Params = params;
    if (params.testFlag(fnIncludeFixed))
        walk.Range = TFindRange{0, ColCount() - 1, 0, RowCount() - 1};
    else
        walk.Range =
            TFindRange{FixedCols(), ColCount() - m_fixedRightCols - 1, FixedRows(), RowCount() - m_fixedFooters - 1};
    // A selection search replaces the fixed or normal range set just above.
    if (params.testFlag(fnSelectedCells)) {
        const TGridRect sel = Selection();
        walk.Range = TFindRange{sel.Left, sel.Right, sel.Top, sel.Bottom};
    }
    // Hidden columns or rows lengthen the range by their count, so the walk runs over real
    // indices.
    if (params.testFlag(fnIncludeHiddenColumns))
        walk.Range.LastCol += NumHiddenColumns();
    if (params.testFlag(fnIncludeHiddenRows))
        walk.Range.LastRow += NumHiddenRows();
    walk.Start = StartCell;
    walk.CurrentCol = Col();
    walk.CurrentRow = Row();
    walk.PresetCol = st.findCol;
    walk.PresetRow = st.findRow;
    walk.NewRow = [this](int row) { ExportNotification(esExportNewRow, row); };
    if (IgnoreColumns().Count() > 0) {
        const bool real = params.testFlag(fnIncludeHiddenColumns) || NumHiddenColumns() == 0;
        // The list holds stored columns, whatever is hidden.
        walk.IgnoreColumn = [this, real](int col) { return IsIgnoredColumn(real ? col : RealColIndex(col)); };
    }

    const TCellMatcher matcher(s, params, wide);
    const bool realCols = params.testFlag(fnIncludeHiddenColumns) || NumHiddenColumns() == 0;
    const bool realRows = params.testFlag(fnIncludeHiddenRows);
    // Where nothing stands between the store and the shown text, the store
    // is read directly: a search walks every cell.
    const bool stored = !realRows && !wide && storedTextIsShown();
    // The test captures matcher and stored by reference; both live until walkCells returns.
    walk.Test = [&](int col, int row) { return matchCell(matcher, col, row, wide, stored); };
    const QPoint hit = walkCells(walk);
    // A miss returns here and leaves searchCell as it was.
    if (hit.x() < 0)
        return hit;
    st.searchCell = hit;
    if (params.testFlag(fnAutoGoto)) {
        int y = hit.y();
        // With hidden rows included, the hit's row is a real index and must be turned into a
        // display row before it is focused.
        if (realRows && NumHiddenRows() > 0) {
            // A hit inside collapsed nodes opens them until the row shows.
            openNodesHolding(TRealRow(y));
            y = DisplRowIndex(y);
        }
        const int x = realCols ? DisplColIndex(hit.x()) : hit.x();
        // With disjunct row selection the hit's whole row is selected and the column stays as it
        // was.
        if (m_mouseActions.DisjunctRowSelect) {
            ClearRowSelect();
            setRowSelect(y, true);
            setRow(y);
        } else {
            setRow(y);
            setCol(x);
        }
    }
    return hit;
}

// The column becomes a real index unless it already is one; the text then comes from the store,
// from AllCells when hidden rows are searched, or from Cells, and wide text is decoded first.
bool TExStringGrid::matchCell(const TCellMatcher &Matcher, int col, int row, bool wide, bool stored)
{
    const TFindParams params = Matcher.params();
    const bool realCols = params.testFlag(fnIncludeHiddenColumns) || NumHiddenColumns() == 0;
    const int rc = realCols ? col : RealColIndex(col);
    if (stored)
        return Matcher.matches(GetGridCell(rc, row));
    QString text = params.testFlag(fnIncludeHiddenRows) ? AllCells(rc, row) : Cells(rc, row);
    if (wide && GetCellTextKind(text, false) == ckWideText)
        text = DecodeWideCellText(text);
    return Matcher.matches(text);
}

QPoint TExStringGrid::Find(QPoint StartCell, const QString &s, TFindParams FindParams)
{
    ExportNotification(esExportStart, -1);
    const QPoint hit = searchCells(StartCell, s, FindParams, false);
    ExportNotification(hit.x() < 0 ? esExportDone : esExportFail, -1);
    if (FindParams.testFlag(fnAutoGoto)) {
        const int a = FloatingFooterVisible() ? 2 : 0;
        // Scrolls when the focused row nears the bottom edge; e.g. TopRow 10, 20 visible rows and
        // no footer: a Row above 28 sets TopRow to min(11, max(MaxTopRow(), 10)).
        if (TopRow() + VisibleRowCount() - 2 - a < Row() && VisibleRowCount() + FixedRows() + a < RowCount())
            setTopRow(std::min(TopRow() + 1 + a, std::max(MaxTopRow(), TopRow())));
    }
    return hit;
}

// Same as Find on the wide cache, but never scrolls.
QPoint TExStringGrid::FindWide(QPoint StartCell, const QString &s, TFindParams FindParams)
{
    ExportNotification(esExportStart, -1);
    const QPoint hit = searchCells(StartCell, s, FindParams, true);
    ExportNotification(hit.x() < 0 ? esExportDone : esExportFail, -1);
    return hit;
}

QPoint TExStringGrid::FindFirst(const QString &s, TFindParams FindParams)
{
    // The hit is stored even on a miss, so a following FindNext starts from (-1, -1) again.
    const QPoint hit = Find(QPoint(-1, -1), s, FindParams);
    findState().searchCell = hit;
    return hit;
}

QPoint TExStringGrid::FindNext()
{
    TGridFind &st = findState();
    // Resumes from the last hit with the narrow cache and the last parameters.
    const QPoint hit = Find(st.searchCell, st.searchCache, st.findParams);
    st.searchCell = hit;
    return hit;
}

// Replaces through replaceIgnoringCase whatever fnMatchCase says, and counts only the cells whose
// text actually changed.
int TExStringGrid::Replace(const QString &OrigStr, const QString &NewStr, TFindParams FindParams)
{
    // An empty text would be "found" between every two characters.
    if (OrigStr.isEmpty())
        return 0;
    const bool realCols = FindParams.testFlag(fnIncludeHiddenColumns);
    const bool realRows = FindParams.testFlag(fnIncludeHiddenRows);
    int changed = 0;
    QPoint hit = Find(QPoint(-1, -1), OrigStr, FindParams);
    while (hit.x() >= 0) {
        const int rc = realCols ? hit.x() : RealColIndex(hit.x());
        const QString text = realRows ? AllCells(rc, hit.y()) : Cells(rc, hit.y());
        const QString replaced = replaceIgnoringCase(text, OrigStr, NewStr);
        if (replaced != text) {
            if (realRows)
                setAllCells(rc, hit.y(), replaced);
            else
                setCells(rc, hit.y(), replaced);
            ++changed;
            // The mark belongs to the row shown; a hidden row has none.
            if (Appearance().ShowModified.Enabled && !(realRows && IsHiddenRow(hit.y())))
                setRowModified(realRows ? DisplRowIndex(hit.y()) : hit.y(), true);
        }
        // Each further search starts from the cell just handled.
        hit = Find(hit, OrigStr, FindParams);
    }
    return changed;
}

} // namespace controls
