// The popup list's rows and columns from the drop-down, their sizes, and
// its keys and mouse.
#include "controls/dropdown/ExColGrid.h"

#include "controls/dropdown/core/ColumnLayout.h"

#include <QPointer>

#include <algorithm>

namespace controls::multicol {

using namespace platform;

TExColGrid::TExColGrid(QWidget *parent) : TPopupListGrid(parent)
{
    setFixedCols(0);
    setFixedRows(1);
    setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    setDefaultDrawing(false);
    // The list draws its own lines, inside the cells.
    setLineWidth(0);
    MoveColRow(0, Row(), true, false);
    setLeftCol(0);
    m_oldRow = Row();
}

int TExColGrid::itemCount() const { return m_dropDown ? m_dropDown->Items().Count() : 0; }

bool TExColGrid::parentIsPopup() const { return qobject_cast<const TDropDownForm *>(parentWidget()) != nullptr; }

void TExColGrid::SyncWithDropDown(TExMultiColumnDropDown *dropDown)
{
    if (!dropDown)
        return;
    m_dropDown = dropDown;
    m_columns.Assign(dropDown->Columns());
    setColCount(std::max(1, m_columns.Count()));
    const int rows = dropDown->Items().Count() + 1;
    setRowCount(rows);
    // Without items the header stays fixed and current: nothing to choose.
    setFixedRows(1);
    // The current cell in the first column, so that showing it never
    // scrolls the columns.
    MoveColRow(0, rows > 1 ? 1 : 0, true, false);
    for (int i = 0; i < std::min(ColCount(), m_columns.Count()); ++i)
        setColWidths(i, m_columns[i].Width());
    takeLooks(*dropDown);
    setDefaultRowHeight(dropDown->DropDownRowHeight());
    setRowHeights(0, m_headerHeight);
    TGridOptions options = Options();
    options.setFlag(goColSizing, dropDown->ColumnSizing());
    setOptions(options);
    AutoSizeColumns();
    AutoSizeRows();
    // Every column from the first: the list scrolls only up and down.
    setLeftCol(0);
}

void TExColGrid::AutoSizeColumns()
{
    for (int i = 0; i < m_columns.Count(); ++i)
        if (m_columns[i].AutoSize())
            AutoSizeColumn(i);
}

void TExColGrid::AutoSizeColumn(int index)
{
    if (index < 0 || index >= m_columns.Count() || index >= ColCount() || !m_columns[index].AutoSize()
        || !parentIsPopup() || !m_dropDown)
        return;
    TDropDownColumn &column = m_columns[index];
    TCanvas &canvas = Canvas();
    canvas.Font().Assign(column.Font());
    const bool imageColumn = column.ColumnType() == ctImage && m_images;
    const TDropDownItems &items = m_dropDown->Items();
    int widest = 0;
    for (int i = 0; i < items.Count(); ++i) {
        const TDropDownItem &item = items[i];
        const bool showsImage = imageColumn && item.ImageIndex() >= 0;
        const QString text = item.columnText(index);
        const int width = autoCellWidth(showsImage, showsImage ? m_images->Width() : 0, !text.isEmpty(),
                                        text.isEmpty() ? 0 : canvas.TextWidth(text));
        widest = std::max(widest, width);
    }
    setColWidths(index, widest);
    column.setWidth(widest);
}

void TExColGrid::AutoSizeRows()
{
    if (!m_dropDown || !parentIsPopup())
        return;
    autoSizeWrappedRows(m_columns, m_dropDown->Items(), [](int item) { return itemToRow(item); });
}

TRect TExColGrid::GetCellBounds(int col, int row) const
{
    const TRect r = CellRect(col, row);
    return Bounds(r.Left, r.Top, ColWidths(col), RowHeights(row));
}

// ---- keys and mouse ----

void TExColGrid::GridKeyDown(std::uint16_t &key, platform::TShiftState shift)
{
    if (key != platform::VK_RETURN) {
        TPopupListGrid::GridKeyDown(key, shift);
        return;
    }
    // Enter reaches the grid's own key-down (and its OnKeyDown) as it is;
    // the row is chosen after it.
    setConfirmSelection(true);
    QPointer<TExColGrid> alive(this);
    TCellGrid::GridKeyDown(key, shift);
    if (alive)
        DoSelect();
}

void TExColGrid::GridKeyPress(QChar &key)
{
    // No cell editing: the drop-down's type-ahead takes the characters.
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TExColGrid::GridMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCellGrid::GridMouseUp(button, shift, x, y);
    if (button != mbLeft)
        return;
    const TGridCoord cell = MouseCoord(x, y);
    if (cell.X >= 0 && cell.Y >= FixedRows() && cell.Y < RowCount())
        DoSelect();
}

bool TExColGrid::event(QEvent *event) { return eatsTab(event) || TCellGrid::event(event); }

} // namespace controls::multicol
