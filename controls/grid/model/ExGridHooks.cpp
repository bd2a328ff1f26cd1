// The query and notification hooks of the string grid: each fires its
// event after the grid's own rules, so that a descendant or the owner has
// the last word.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/core/ColumnFilterList.h"
#include "controls/grid/model/core/RichText.h"

#include "controls/base/CellText.h"

#include "controls/base/HtmlText.h"
#include <algorithm>
#include <limits>
#include <typeinfo>

namespace controls {

namespace {

// The grid's shown cells as the core's algorithms read them.
class TGridCellSource : public ICellSource {
public:
    explicit TGridCellSource(const TExStringGrid &grid) : m_grid(grid) {}
    int colCount() const override { return m_grid.TotalColCount(); }
    int rowCount() const override { return m_grid.RowCount(); }
    QString cellText(int col, int row) const override { return m_grid.Cells(col, row); }

private:
    const TExStringGrid &m_grid;
};

} // namespace

void TExStringGrid::DoGetCheckTrue(int ACol, int ARow, QString &Value)
{
    Value = CheckTrue();
    if (OnGetCheckTrue)
        OnGetCheckTrue(this, ACol, ARow, Value);
}

void TExStringGrid::DoGetCheckFalse(int ACol, int ARow, QString &Value)
{
    Value = CheckFalse();
    if (OnGetCheckFalse)
        OnGetCheckFalse(this, ACol, ARow, Value);
}

bool TExStringGrid::DoGetColumnFilter(int ACol)
{
    m_filterList.clear();
    if (FilterDropDownAuto() && (ACol >= FixedCols() || FilterDropDownColumns() == fdAll)) {
        std::vector<QString> hidden;
        if (!FilterIncremental()) {
            const THiddenRows<THiddenRowCells> &rows = m_structure->hiddenRows;
            for (int i = 0; i < rows.count(); ++i)
                hidden.push_back(rows.at(i).Items.text(ACol));
        }
        const TGridCellSource cells(*this);
        TColumnFilterSource source;
        source.cells = &cells;
        source.col = ACol;
        source.fromRow = FixedRows();
        source.toRow = RowCount() - m_fixedFooters - 1;
        source.hiddenTexts = hidden;
        source.clearEntry = FilterDropDownClear();
        m_filterList = columnFilterList(source);
    }
    if (OnGetColumnFilter)
        OnGetColumnFilter(this, ACol, m_filterList);
    return !m_filterList.isEmpty();
}

void TExStringGrid::DoSaveCell(int ACol, int ARow, QString &Value)
{
    Value = SaveVirtCells() ? GetFormattedCell(ACol, ARow) : GetGridCell(ACol, ARow);
    if (Value.isEmpty()) {
        if (TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow))) {
            if (g->FCellType == ctCheckBox) {
                bool state = false;
                GetCheckBoxState(ACol, RealRowIndex(ARow), state);
                state ? DoGetCheckTrue(ACol, ARow, Value) : DoGetCheckFalse(ACol, ARow, Value);
            } else if (g->FCellType == ctTriStateCheckBox) {
                g->FCellCheckBoxState == cbChecked ? DoGetCheckTrue(ACol, ARow, Value)
                                                   : DoGetCheckFalse(ACol, ARow, Value);
            }
        }
    }
    switch (GetCellTextKind(Value, true)) {
    case ckHtml:
        if (!SaveWithHTML())
            Value = HtmlToPlainText(Value);
        break;
    case ckRichText:
        // Rich text leaves as its plain text; asked for, as the RTF itself
        // on one line.
        if (SaveWithRTF())
            Value.remove(u'\r').remove(u'\n');
        else
            Value = richCellPlainText(Value);
        break;
    default:
        break;
    }
    if (OnSaveCell)
        OnSaveCell(this, ACol, ARow, Value);
}

int TExStringGrid::savedRowWidth(int ARow, bool sparse) const
{
    if (!sparse)
        return std::numeric_limits<int>::max();
    return rowHoldsCells(ARow) ? rowCellsWidth(ARow) : 0;
}

namespace {

#if defined(__GNUC__) && !defined(__clang__)
// The conversions below are GCC's own; it warns of them where a template
// of them is used as well.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#endif

// Whether the grid is a descendant that overrides the grid's own virtual
// Own. GCC names the function a virtual call of this grid reaches;
// elsewhere only the grid itself is known not to override it. Own is a
// constant (&TExStringGrid::F): GCC converts only a constant pointer to a
// virtual member into that member's own address, and one held in a
// variable into its place in the table of virtuals, which no grid reaches.
template <auto Own, class R, class... A>
bool overridesMember(const TExStringGrid &grid, R (TExStringGrid::*)(A...))
{
#if defined(__GNUC__) && !defined(__clang__)
    using Hook = R (*)(TExStringGrid *, A...);
    auto *self = const_cast<TExStringGrid *>(&grid);
    const auto reached = reinterpret_cast<Hook>(self->*Own);
    const auto own = reinterpret_cast<Hook>(Own);
    return reached != own;
#else
    return typeid(grid) != typeid(TExStringGrid);
#endif
}

// The same for a const member.
template <auto Own, class R, class... A>
bool overridesMember(const TExStringGrid &grid, R (TExStringGrid::*)(A...) const)
{
#if defined(__GNUC__) && !defined(__clang__)
    using Hook = R (*)(const TExStringGrid *, A...);
    const auto reached = reinterpret_cast<Hook>(grid.*Own);
    const auto own = reinterpret_cast<Hook>(Own);
    return reached != own;
#else
    return typeid(grid) != typeid(TExStringGrid);
#endif
}

template <auto Own>
bool overrides(const TExStringGrid &grid)
{
    return overridesMember<Own>(grid, Own);
}

} // namespace

// ExportNotification is empty here: only a descendant that overrides it
// hears a row announced.
bool TExStringGrid::exportRowsHeard() const { return overrides<&TExStringGrid::ExportNotification>(*this); }

bool TExStringGrid::saveCellHeard() const { return OnSaveCell || overrides<&TExStringGrid::DoSaveCell>(*this); }

bool TExStringGrid::loadCellHeard() const { return OnLoadCell || overrides<&TExStringGrid::DoLoadCell>(*this); }

bool TExStringGrid::sparseSave() const
{
    // A cell with no text and no object (no check box, node or merge)
    // saves nothing, unless a hook can give it a text: then every cell is
    // asked.
    if (saveCellHeard())
        return false;
    return !SaveVirtCells()
           || (!OnGetDisplText && !OnGetDisplWideText && !OnGetFloatFormat
               && !overrides<&TExStringGrid::GetFormattedCell>(*this)
               && !overrides<&TExStringGrid::DoGetDisplText>(*this));
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int TExStringGrid::nextSavedRow(int ARow, int last, bool sparse) const
{
    // The rows that hold nothing need no visit when no one hears them
    // announced.
    if (!sparse || exportRowsHeard())
        return ARow + 1;
    return std::min(nextRowHoldingCells(ARow + 1), last + 1);
}

void TExStringGrid::DoLoadCell(int ACol, int ARow, const QString &Value)
{
    QString text = Value;
    if (OnLoadCell)
        OnLoadCell(this, ACol, ARow, text);
    SetGridCell(ACol, ARow, text);
}

void TExStringGrid::DoGetWordWrap(int ACol, int ARow, bool &WordWrap)
{
    if (OnGetWordWrap)
        OnGetWordWrap(this, ACol, ARow, WordWrap);
}

void TExStringGrid::DoAutoDeleteRow(int ARow)
{
    // In an outline the row leaves its nodes, which keep their spans whole.
    if (NumNodes() > 0) {
        if (GetParentRow(ARow) == -1)
            RemoveNormalRow(ARow);
        else
            RemoveChildRow(RealRowIndex(ARow));
    } else if (RowCount() - FixedRows() - m_fixedFooters != 1 || FFixedRowAlways)
        DeleteRowRange(ARow, 1);
    else
        ClearRows(ARow, 1);
    if (OnAutoDeleteRow)
        OnAutoDeleteRow(this, ARow);
}

void TExStringGrid::DoCellsChanged(const platform::TRect &R)
{
    if (OnCellsChanged)
        OnCellsChanged(this, R);
    // A notifier deleted since it was registered has left its place empty.
    std::erase_if(m_notifiers, [](const QPointer<TGridChangeNotifier> &n) { return n.isNull(); });
    // By copy: a notifier told may register or unregister others.
    const std::vector<QPointer<TGridChangeNotifier>> notifiers = m_notifiers;
    for (const QPointer<TGridChangeNotifier> &notifier : notifiers)
        if (notifier)
            notifier->CellsChanged(R);
    CalcFooter(-1);
}

void TExStringGrid::RegisterNotifier(TGridChangeNotifier *ANotifier)
{
    if (ANotifier && std::find(m_notifiers.begin(), m_notifiers.end(), ANotifier) == m_notifiers.end())
        m_notifiers.emplace_back(ANotifier);
}

void TExStringGrid::UnRegisterNotifier(TGridChangeNotifier *ANotifier)
{
    std::erase_if(m_notifiers, [&](const QPointer<TGridChangeNotifier> &n) { return n.isNull() || n == ANotifier; });
}

void TExStringGrid::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                                   platform::TFont &AFont)
{
    // The last fixed column's cell in the current row and the last fixed
    // row's cell in the current column show where the current cell is.
    if (ActiveCellShow()) {
        const int d = DisplColIndex(ACol);
        if ((ARow == Row() && d == FixedCols() - 1 && FixedCols() > 0)
            || (d == Col() && ARow == FixedRows() - 1 && FixedRows() > 0)) {
            AFont.Assign(m_activeCellFont);
            ABrush.setColor(ActiveCellColor());
        }
    }
    if (const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow))) {
        const TCellType kind = GetCellType(ACol, ARow);
        const bool ownBrush = kind == ctIcon || kind == ctNone || kind == ctImageList || kind == ctEmpty
                              || kind == ctImages || kind == ctComment;
        if (ownBrush && p->BrushColor() != platform::clNone)
            ABrush.setColor(p->BrushColor());
        if (p->FFontColor != platform::clNone)
            AFont.setColor(p->FFontColor);
        if (p->FFontStyle.bold || p->FFontStyle.italic || p->FFontStyle.underline || p->FFontStyle.strikeOut)
            AFont.setStyle(p->FFontStyle);
        if (p->FFontSize != 0)
            AFont.setSize(p->FFontSize);
        if (!p->FFontName.isEmpty())
            AFont.setName(p->FFontName);
    }
    if (OnGetCellColor)
        OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TExStringGrid::DoGetAlignment(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign)
{
    if (ACol == 0 && m_mouseActions.HotmailRowSelect)
        HAlign = taCenter;
    if (OnGetAlignment)
        OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TExStringGrid::DoGetEditorType(int ACol, int ARow, TEditorType &AEditor)
{
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, AEditor);
}

void TExStringGrid::DoGetEditorTypeEx(int ACol, int ARow, TEditorType &AEditor)
{
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TExStringGrid::DoHasComboBox(int ACol, int ARow)
{
    bool has = false;
    if (OnHasComboBox) {
        OnHasComboBox(this, ACol, ARow, has);
        return has;
    }
    if (m_controlLook.DropDownAlwaysVisible) {
        TEditorType editor = DefaultEditor();
        DoGetEditorType(ACol, ARow, editor);
        has = editor == edComboEdit || editor == edComboList;
    }
    return has;
}

bool TExStringGrid::DoHasSpinEdit(int ACol, int ARow)
{
    if (ACol < FixedCols() || ARow < FixedRows())
        return false;
    bool has = false;
    if (OnHasSpinEdit) {
        OnHasSpinEdit(this, ACol, ARow, has);
        return has;
    }
    if (m_controlLook.SpinButtonsAlwaysVisible) {
        TEditorType editor = DefaultEditor();
        DoGetEditorTypeEx(ACol, ARow, editor);
        has = editor == edSpinEdit || editor == edFloatSpinEdit || editor == edTimeSpinEdit || editor == edDateSpinEdit;
    }
    return has;
}

bool TExStringGrid::HasNoEditor(int ACol, int ARow)
{
    if (!OnGetEditorType)
        return false;
    TEditorType editor = edNormal;
    OnGetEditorType(this, ACol, ARow, editor);
    return editor == edNone;
}

void TExStringGrid::DoGridHint(int ACol, int ARow, QString &Hint, QString &WideHint)
{
    if (OnGridHint)
        OnGridHint(this, ARow, ACol, Hint);
    if (OnGridWideHint) {
        OnGridWideHint(this, ARow, ACol, WideHint);
        if (!WideHint.isEmpty())
            Hint = EncodeWideCellText(WideHint);
    }
}

void TExStringGrid::DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    // These looks paint the selection as one shape: it is drawn again whole.
    const TGridLook look = Appearance().Look;
    if (look == glVista || look == glWin7 || look == glOffice2007)
        InvalidateCellRange(Selection());
    m_selection->selChange = true;
    if (OnSelectionChanged)
        OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TExStringGrid::DoCanEditCell(int ACol, int ARow, bool &CanEdit)
{
    if (OnCanEditCell)
        OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TExStringGrid::DoIsFixedCell(int ACol, int ARow, bool &IsFixed)
{
    if (IsFixed)
        return;
    // With only the kept fixed rows (columns) left, they stay fixed.
    IsFixed = ACol < FixedCols() || ARow < FixedRows()
              || (FFixedRowAlways && ARow <= FFixedRowsMin && RowCount() == FFixedRowsMin)
              || (m_fixedColAlways && ACol < FFixedColsMin && ColCount() == FFixedColsMin);
    if (!IsFixed && OnIsFixedCell)
        OnIsFixedCell(this, ARow, ACol, IsFixed);
}

void TExStringGrid::CheckCellEditable(int ACol, int ARow, bool &CanEdit)
{
    const TGridCoord base = BaseCell(ACol, ARow);
    if (CellHasProperties(base.X, base.Y) && CanEdit) {
        CanEdit = !ReadOnly(base.X, base.Y);
        if (!(Options() & goEditing) && !FEditDisable && !m_mouseActions.RangeSelectAndEdit)
            CanEdit = false;
    }
    if (base.X < TotalColCount())
        DoCanEditCell(base.X, base.Y, CanEdit);
    else
        CanEdit = true;
}

void TExStringGrid::DoCheckBoxChange(int ACol, int ARow, bool State)
{
    if (OnCheckBoxChange)
        OnCheckBoxChange(this, ACol, ARow, State);
}

void TExStringGrid::DoCanAddRow(bool &CanAdd)
{
    if (OnCanAddRow)
        OnCanAddRow(this, CanAdd);
}

void TExStringGrid::DoCanInsertRow(int ARow, bool &CanInsert)
{
    if (OnCanInsertRow)
        OnCanInsertRow(this, ARow, CanInsert);
}

bool TExStringGrid::IsFixed(int ACol, int ARow)
{
    const TGridCoord base = BaseCell(RealColIndex(ACol), ARow);
    const int displ = DisplColIndex(base.X);
    if (base.Y >= RowCount() - m_fixedFooters || (displ >= ColCount() - m_fixedRightCols && displ < ColCount()))
        return true;
    bool fixed = false;
    DoIsFixedCell(displ, base.Y, fixed);
    return fixed;
}

bool TExStringGrid::IsEditableCell(int ACol, int ARow)
{
    TGridCoord cell{ACol, ARow};
    if (IsMergedNonBaseCell(ACol, ARow))
        cell = BaseCell(ACol, ARow);
    bool canEdit = true;
    CheckCellEditable(cell.X, cell.Y, canEdit);
    bool fixed = false;
    DoIsFixedCell(cell.X, cell.Y, fixed);
    return canEdit && !fixed;
}

} // namespace controls
