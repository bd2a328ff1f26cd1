// Cell access of the string grid: texts by real row (hidden rows served
// from their items), typed texts, the per-cell property arrays that read
// without creating a record, the current cell, and the widgets over cells.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/core/TypedText.h"

#include "controls/base/NumberText.h"
#include "platform/Error.h"
#include "platform/Format.h"

#include <algorithm>

namespace controls {

// --- texts by real row -------------------------------------------------------------------------

QString TExStringGrid::AllCells(int ACol, int ARow) const
{
    // ARow is a real row; a negative column or row reads as empty.
    if (ACol < 0 || ARow < 0)
        return {};
    if (const THiddenRowCells *cells = HiddenRowStrings(TRealRow(ARow))) {
        QString text = cells->text(ACol);
        // Hidden-row text goes through the same display-text event as a shown cell, so both read
        // alike.
        DoGetDisplText(ACol, ARow, text);
        return text;
    }
    // Shown rows are read at their display row through GetCellEx.
    return GetCellEx(ACol, displOf(TRealRow(ARow)).v);
}

void TExStringGrid::setAllCells(int ACol, int ARow, const QString &Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    // A hidden row's text is only stored; the row is out of sight, so nothing is repainted.
    if (THiddenRowCells *cells = HiddenRowStrings(TRealRow(ARow))) {
        cells->grownText(ACol) = Value;
        return;
    }
    const TDisplRow d = displOf(TRealRow(ARow));
    SetCellEx(ACol, d.v, Value);
    repaintCellAt(TRealCol(ACol), d);
}

QString TExStringGrid::AllGridCells(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0)
        return {};
    // Unlike AllCells, the hidden-row text is returned raw, without the display-text event.
    if (const THiddenRowCells *cells = HiddenRowStrings(TRealRow(ARow))) {
        return cells->text(ACol);
    }
    return GetGridCell(ACol, displOf(TRealRow(ARow)).v);
}

void TExStringGrid::setAllGridCells(int ACol, int ARow, const QString &Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    if (THiddenRowCells *cells = HiddenRowStrings(TRealRow(ARow))) {
        // A hidden row keeps an entry for every real column, and those
        // AllCells added: the raw writer makes none beyond them.
        if (ACol >= std::max<qsizetype>(TotalColCount(), cells->slot.texts.size()))
            throw platform::Error(QStringLiteral("List index out of bounds (%1)").arg(ACol));
        // With five real columns and seven stored texts, for example, column 6 is written and
        // column 7 throws.
        cells->grownText(ACol) = Value;
        return;
    }
    const TDisplRow d = displOf(TRealRow(ARow));
    SetGridCell(ACol, d.v, Value);
    repaintCellAt(TRealCol(ACol), d);
}

// Reads without creating a record: null for negative indices or a cell with no properties; a
// hidden row answers from its stored items.
TCellProperties *TExStringGrid::GetObjectOfRealRow(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0)
        return nullptr;
    if (const THiddenRowCells *cells = HiddenRowStrings(TRealRow(ARow))) {
        return cells->props(ACol);
    }
    return propsOf(TRealCol(ACol), displOf(TRealRow(ARow)));
}

void TExStringGrid::repaintCellAt(TRealCol ACol, TDisplRow ARow)
{
    // The store's own repaint took the real column's number for a shown
    // one: where the column shows elsewhere, that place is painted too.
    const TDisplCol d = displOf(ACol);
    // For example, real column 3 shown at display column 2 is painted at 2 as well; when the
    // numbers match, the store's repaint already covered it.
    if (d.v != ACol.v)
        RepaintCell(d.v, ARow.v);
}

QString TExStringGrid::GetStrippedCell(int ACol, int ARow) const { return strippedCellText(GetCellEx(ACol, ARow)); }

// --- typed texts -----------------------------------------------------------------------------------

int TExStringGrid::Ints(int ACol, int ARow) const { return cellIntOf(GetCellEx(ACol, ARow)); }

// Here ARow is a display row, whereas setAllInts below takes a real row through setAllCells.
void TExStringGrid::setInts(int ACol, int ARow, int Value)
{
    SetCellEx(ACol, ARow, QString::number(Value));
    repaintCellAt(TRealCol(ACol), TDisplRow(ARow));
}

int TExStringGrid::AllInts(int ACol, int ARow) const { return cellIntOf(AllCells(ACol, ARow)); }
void TExStringGrid::setAllInts(int ACol, int ARow, int Value) { setAllCells(ACol, ARow, QString::number(Value)); }

double TExStringGrid::Floats(int ACol, int ARow) const { return cellFloatOf(GetCellEx(ACol, ARow)); }

// The format comes from the cell's column; unlike setInts, no extra repaint follows.
void TExStringGrid::setFloats(int ACol, int ARow, double Value)
{
    SetCellEx(ACol, ARow, floatCellText(Value, GetColumnFloatFormat(ACol, ARow)));
}

double TExStringGrid::AllFloats(int ACol, int ARow) const { return cellFloatOf(AllCells(ACol, ARow)); }

// The grid-wide FloatFormat is used here, not the column's format.
void TExStringGrid::setAllFloats(int ACol, int ARow, double Value)
{
    setAllCells(ACol, ARow, floatCellText(Value, FloatFormat()));
}

// --- the current cell -----------------------------------------------------------------------------------

QString TExStringGrid::CurrentCell() const
{
    // Reads the raw grid text of the cell BaseCell returns for the current real column and row;
    // GetActiveCellText reads that same cell through GetCellEx.
    const TGridCoord base = BaseCell(RealCol(), Row());
    return GetGridCell(base.X, base.Y);
}

void TExStringGrid::setCurrentCell(const QString &Value)
{
    const TGridCoord base = BaseCell(RealCol(), Row());
    SetCellEx(base.X, base.Y, Value);
}

QString TExStringGrid::GetActiveCellText() const
{
    const TGridCoord base = BaseCell(RealCol(), Row());
    return GetCellEx(base.X, base.Y);
}

void TExStringGrid::SetActiveCellText(const QString &Value)
{
    const TGridCoord base = BaseCell(RealCol(), Row());
    // The write goes through the grid's edit-text path at the cell's display column.
    GridSetEditText(DisplColIndex(base.X), base.Y, Value);
}

// --- property arrays ------------------------------------------------------------------------------------

platform::TColor TExStringGrid::Colors(int ACol, int ARow) const
{
    // The readers use propsOf and answer with a default (here clNone) when the cell has no record;
    // the setters go through GetCellProperties.
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    return p ? p->BrushColor() : platform::clNone;
}

void TExStringGrid::setColors(int ACol, int ARow, platform::TColor Value)
{
    GetCellProperties(ACol, ARow).setBrushColor(Value);
    // Only this setter skips the repaint while FUpdateCount is non-zero; the other property
    // setters repaint every time.
    if (FUpdateCount == 0)
        RepaintCell(DisplColIndex(ACol), ARow);
}

platform::TColor TExStringGrid::ColorsTo(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    return p ? p->BrushColorTo() : platform::clNone;
}

void TExStringGrid::setColorsTo(int ACol, int ARow, platform::TColor Value)
{
    GetCellProperties(ACol, ARow).setBrushColorTo(Value);
    RepaintCell(DisplColIndex(ACol), ARow);
}

platform::TColor TExStringGrid::FontColors(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    return p ? p->FFontColor : platform::clNone;
}

void TExStringGrid::setFontColors(int ACol, int ARow, platform::TColor Value)
{
    GetCellProperties(ACol, ARow).FFontColor = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

int TExStringGrid::FontSizes(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    // 0 means no size of its own, which Fonts reads as keeping the grid's size.
    return p ? p->FFontSize : 0;
}

void TExStringGrid::setFontSizes(int ACol, int ARow, int Value)
{
    GetCellProperties(ACol, ARow).FFontSize = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

QString TExStringGrid::FontNames(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    // An empty name likewise means the grid's font name is kept.
    return p ? p->FFontName : QString();
}

void TExStringGrid::setFontNames(int ACol, int ARow, const QString &Value)
{
    GetCellProperties(ACol, ARow).FFontName = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

TAlignment TExStringGrid::Alignments(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    return p ? p->FAlignment : taLeftJustify;
}

void TExStringGrid::setAlignments(int ACol, int ARow, TAlignment Value)
{
    GetCellProperties(ACol, ARow).FAlignment = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

bool TExStringGrid::ReadOnly(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    return p && p->FReadOnly;
}

void TExStringGrid::setReadOnly(int ACol, int ARow, bool Value)
{
    GetCellProperties(ACol, ARow).FReadOnly = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

// Unlike the other readers, this one goes through GetCellProperties, the accessor the setters use,
// not propsOf.
bool TExStringGrid::WordWraps(int ACol, int ARow) { return GetCellProperties(ACol, ARow).WordWrap(); }

void TExStringGrid::setWordWraps(int ACol, int ARow, bool Value)
{
    GetCellProperties(ACol, ARow).setWordWrap(Value);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TExStringGrid::CellTextChanged(int ACol, int ARow) { updateAutoRangeScrollBar(ACol, ARow); }

QString TExStringGrid::GetFormattedCell(int ACol, int ARow) const
{
    const QString text = GetCellEx(ACol, ARow);
    // Text is returned unchanged when no handler is set or the text is not a number; the handler
    // may then clear isFloat or change the format.
    if (!OnGetFloatFormat || ClassifyNumberText(text) == ntOther)
        return text;
    bool isFloat = true;
    QString format = FloatFormat();
    OnGetFloatFormat(const_cast<TExStringGrid *>(this), ACol, ARow, isFloat, format);
    // A format containing 'd' is applied to the text as an integer, any other format as a float;
    // text that does not convert, or a failed Format, gives the original text.
    if (!isFloat || format.isEmpty())
        return text;
    // A format that does not fit the number leaves the text as it is.
    const platform::FormatResult result =
        format.contains(u'd')
            ? (cellTextToInt(text) ? platform::Format(format, {*cellTextToInt(text)}, numberSeparators())
                                   : platform::FormatResult{false, {}, {}})
            : (cellTextToFloat(text) ? platform::Format(format, {*cellTextToFloat(text)}, numberSeparators())
                                     : platform::FormatResult{false, {}, {}});
    return result.ok ? result.text : text;
}

// --- widgets over cells -----------------------------------------------------------------------------------

QWidget *TExStringGrid::CellControls(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    return p ? p->FControl.data() : nullptr;
}

void TExStringGrid::setCellControls(int ACol, int ARow, QWidget *AControl)
{
    // Passing null clears a placed control and lowers the count, never below zero; a cell with
    // nothing placed is left alone.
    if (!AControl) {
        if (TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow)); p && p->FControlPlaced) {
            p->FControl = nullptr;
            p->FControlPlaced = false;
            FNumCellControls = std::max(FNumCellControls - 1, 0);
        }
        return;
    }
    TCellProperties &p = GetCellProperties(ACol, ARow);
    // The count rises only for a cell that had no control placed, so replacing one control with
    // another keeps it unchanged.
    if (!p.FControlPlaced)
        ++FNumCellControls;
    p.FControl = AControl;
    p.FControlPlaced = true;
    // Over the cell, one pixel over the grid lines on each side; a fixed
    // cell's control stays there, the others follow the scrolling.
    AControl->setParent(this);
    const platform::TRect r = CellRect(DisplColIndex(ACol), ARow);
    // Left and top move out by one pixel, and width and height grow by one, so the control covers
    // the cell's grid lines.
    AControl->setGeometry(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
    AControl->show();
    // Every placed control is positioned again, so the new one shows or hides like the rest.
    CellControlsUpdate(false);
}

void TExStringGrid::CellControlsUpdate(bool rebuildlist)
{
    // Nothing to place while no control is counted.
    if (FNumCellControls == 0)
        return;
    // The controls live in the properties of their cells, which travel
    // with the cells: a control's cell is where its properties are. The
    // store gives a real column and a display row; both are mapped to the
    // display before placing.
    for (int r = 0; r < RowCount(); ++r) {
        // All real columns are visited, hidden ones included, so their controls can be hidden.
        for (int c = 0; c < TotalColCount(); ++c) {
            TCellProperties *p = propsOf(TRealCol(c), TDisplRow(r));
            if (!p || !p->FControl)
                continue;
            QWidget *control = p->FControl;
            // A hidden column's control goes out of sight, in the fixed
            // rows too; the fixed cells' other controls stay as placed.
            if (IsHiddenColumn(c)) {
                control->hide();
                continue;
            }
            const int a = DisplColIndex(c);
            // Fixed rows and fixed display columns keep the placement made when their control was
            // set.
            if (r < FixedRows() || a < FixedCols())
                continue;
            // The range runs one past the visible count, so with LeftCol 2 and five visible
            // columns, display columns 2 to 7 count as in view and a partly shown cell at the edge
            // keeps its control.
            const bool inView = a >= LeftCol() && a <= LeftCol() + VisibleColCount() && r >= TopRow()
                                && r <= TopRow() + VisibleRowCount();
            if (!inView) {
                control->hide();
                continue;
            }
            const platform::TRect rect = CellRect(a, r);
            control->setGeometry(rect.Left - 1, rect.Top - 1, rect.Width() + 1, rect.Height() + 1);
            control->show();
        }
    }
    // Hidden rows keep their controls out of sight.
    THiddenRows<THiddenRowCells> &rows = m_structure->hiddenRows;
    // Every hidden row's stored objects are walked, and each control they hold is hidden.
    for (int i = 0; i < rows.count(); ++i)
        for (const std::unique_ptr<TGridObject> &object : rows.at(i).Items.slot.objects)
            if (const auto *props = static_cast<const TCellProperties *>(object.get()); props && props->FControl)
                props->FControl->hide();
}

} // namespace controls
