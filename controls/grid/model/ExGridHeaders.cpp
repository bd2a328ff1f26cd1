// Row-wide colours, the header lists written into the fixed cells, and
// the cell readers by other keys (original column, form-control ID).
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridStructure.h"

#include "controls/base/HtmlControls.h"
#include "controls/base/LineBreaks.h"

namespace controls {

// FontStyles only reads the cell's record, so a cell without one gives the default-constructed
// style. ACol is taken as a real column here, not a displayed one.
platform::FontStyle TExStringGrid::FontStyles(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    return p ? p->FFontStyle : platform::FontStyle{};
}

void TExStringGrid::setFontStyles(int ACol, int ARow, platform::FontStyle Value)
{
    GetCellProperties(ACol, ARow).FFontStyle = Value;
    // RepaintCell works on the displayed column, so the real ACol is mapped with DisplColIndex
    // before the repaint.
    RepaintCell(DisplColIndex(ACol), ARow);
}

TCellGradientDirection TExStringGrid::Gradients(int ACol, int ARow) const
{
    const TCellProperties *p = propsOf(TRealCol(ACol), TDisplRow(ARow));
    // A cell without a record gives GradientVertical.
    return p ? p->FGradientDirection : GradientVertical;
}

void TExStringGrid::setGradients(int ACol, int ARow, TCellGradientDirection Value)
{
    GetCellProperties(ACol, ARow).FGradientDirection = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

namespace {

// What a record holds besides the look of its cell: taking a row's colour
// away keeps the record of a cell that holds any of it.
bool holdsCellData(const TCellProperties &p)
{
    // A record is kept if any of these holds. Only a record that holds nothing but the look of its
    // cell may be freed when a row's colour is taken away.
    return p.GraphicObject() != nullptr || p.FControlPlaced || p.FObject != 0 || p.merged() || !p.FIsBaseCell
           || p.FReadOnly || p.FNodeLevel != 0 || p.FCalcType != acNONE || p.FEditor != edNormal;
}

} // namespace

void TExStringGrid::setRowColor(int ARow, platform::TColor Color)
{
    // The loop starts at FixedCols, so the fixed columns at the left keep their colours, and it
    // runs to TotalColCount.
    for (int c = FixedCols(); c < TotalColCount(); ++c) {
        // A real colour is written into every cell of the row. The clNone branch touches only
        // cells that already have a record, so clearing never adds records.
        if (Color != platform::clNone) {
            GetCellProperties(c, ARow).setBrushColor(Color);
        } else if (TCellProperties *p = propsOf(TRealCol(c), TDisplRow(ARow))) {
            // The record is freed only when it holds no cell data and no gradient end colour.
            // Otherwise only its brush colour goes back to clNone.
            if (!holdsCellData(*p) && p->BrushColorTo() == platform::clNone)
                FreeCellProperties(c, ARow);
            else
                p->setBrushColor(platform::clNone);
        }
    }
    InvalidateRow(ARow);
}

void TExStringGrid::setRowColorTo(int ARow, platform::TColor Color)
{
    // Clearing with clNone only rewrites cells that already have properties, and it never frees a
    // record, even one that is left empty.
    for (int c = FixedCols(); c < TotalColCount(); ++c) {
        if (Color != platform::clNone)
            GetCellProperties(c, ARow).setBrushColorTo(Color);
        else if (CellHasProperties(c, ARow))
            GetCellProperties(c, ARow).setBrushColorTo(platform::clNone);
    }
    InvalidateRow(ARow);
}

void TExStringGrid::setRowFontColor(int ARow, platform::TColor Color)
{
    for (int c = FixedCols(); c < TotalColCount(); ++c) {
        if (Color != platform::clNone) {
            GetCellProperties(c, ARow).FFontColor = Color;
        } else if (TCellProperties *p = propsOf(TRealCol(c), TDisplRow(ARow))) {
            // For the font colour, a record is freed only when it holds no cell data and both of
            // its brush colours are clNone as well.
            if (!holdsCellData(*p) && p->BrushColor() == platform::clNone && p->BrushColorTo() == platform::clNone)
                FreeCellProperties(c, ARow);
            else
                p->FFontColor = platform::clNone;
        }
    }
    InvalidateRow(ARow);
}

// ACol is the column's original position; ColumnPosition maps it to the column where it now stands
// before the text is read.
QString TExStringGrid::OriginalCells(int ACol, int ARow) const { return Cells(ColumnPosition(ACol), ARow); }

void TExStringGrid::setOriginalCells(int ACol, int ARow, const QString &Value)
{
    SetCellEx(ColumnPosition(ACol), ARow, Value);
}

int TExStringGrid::LinesInCell(int ACol, int ARow) const { return CountTextLines(Cells(ACol, ARow), true); }

// Gives an empty string when GetHtmlControlValue does not find the control named ID in the cell's
// text.
QString TExStringGrid::ControlValues(int ACol, int ARow, const QString &ID) const
{
    QString value;
    return GetHtmlControlValue(Cells(ACol, ARow), ID, value) ? value : QString();
}

void TExStringGrid::setControlValues(int ACol, int ARow, const QString &ID, const QString &Value)
{
    QString text = Cells(ACol, ARow);
    // The cell is written back only when SetHtmlControlValue reports success; otherwise the cell's
    // text stays as it was.
    if (SetHtmlControlValue(text, ID, Value))
        SetCellEx(ACol, ARow, text);
}

// --- headers ---------------------------------------------------------------------------------------------

void TExStringGrid::setColumnHeaders(const QStringList &headers)
{
    // Row 0 is emptied first so that a shorter list leaves no old captions behind. For example,
    // with 5 old headers and 3 new ones, columns 3 and 4 end up empty.
    if (FixedRows() > 0)
        ClearColumnHeaders();
    m_columnHeaders = headers;
    ColumnHeadersListChanged();
}

void TExStringGrid::ColumnHeadersListChanged()
{
    // The change is reported before the list is written into row 0.
    ColumnHeadersChanged();
    ShowColumnHeaders();
}

void TExStringGrid::setRowHeaders(const QStringList &headers)
{
    // Unlike the column headers, the old row headers are not cleared first: a shorter list leaves
    // the earlier captions in the lower rows.
    m_rowHeaders = headers;
    RowHeadersListChanged();
}

void TExStringGrid::RowHeadersListChanged() { ShowRowHeaders(); }

void TExStringGrid::ShowColumnHeaders()
{
    // Without a fixed row the list is kept but nothing is written.
    if (FixedRows() <= 0)
        return;
    // Only as many headers as both the list and the columns allow are written; extra headers are
    // ignored.
    for (int i = 0; i < m_columnHeaders.size() && i < TotalColCount(); ++i)
        SetCellEx(i, 0, EscapedNewlineToCR(m_columnHeaders[i]));
}

void TExStringGrid::ClearColumnHeaders()
{
    // Clears row 0 across ColCount, whether or not there are fixed rows.
    for (int i = 0; i < ColCount(); ++i)
        SetCellEx(i, 0, QString());
}

void TExStringGrid::ShowRowHeaders()
{
    // Without a fixed column the list is kept but nothing is written.
    if (FixedCols() <= 0)
        return;
    // Row headers go into column 0, one per row from row 0, with surplus entries ignored.
    for (int i = 0; i < m_rowHeaders.size() && i < RowCount(); ++i)
        SetCellEx(0, i, EscapedNewlineToCR(m_rowHeaders[i]));
}

void TExStringGrid::ClearRowHeaders()
{
    // Empties column 0 in every row, fixed rows included.
    for (int i = 0; i < RowCount(); ++i)
        SetCellEx(0, i, QString());
}

} // namespace controls
