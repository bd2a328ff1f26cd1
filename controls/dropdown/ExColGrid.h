#pragma once
// The multi-column drop-down's popup list: a cell grid with one fixed
// header row and one row per item, painting every cell itself from the
// drop-down's items and columns (its own cells stay empty), sizing its
// columns and rows to their content and reporting a chosen row.
#include "controls/base/widget/CellGrid.h"
#include "controls/dropdown/MultiColumnColumns.h"
#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/dropdown/PopupListGrid.h"

namespace controls::multicol {

class TExColGrid : public TPopupListGrid<TCellGrid, TExMultiColumnDropDown> {
    Q_OBJECT
public:
    explicit TExColGrid(QWidget *parent = nullptr);

    // Columns, rows and looks from the drop-down, at each opening.
    void SyncWithDropDown(TExMultiColumnDropDown *dropDown);
    // The list's copy of the drop-down's columns.
    const TDropDownColumns &Columns() const { return m_columns; }

    void AutoSizeColumns();
    void AutoSizeColumn(int index);
    void AutoSizeRows();

    // The cell's rectangle; at the origin for a cell out of view.
    platform::TRect GetCellBounds(int col, int row) const;

protected:
    // Paints one cell from the drop-down's items and columns: the grid
    // paints each cell through it, so a descendant overrides this one.
    virtual void DrawCell(int col, int row, const platform::TRect &rect, TGridDrawState state);
    void DrawGridCell(int col, int row, const platform::TRect &rect, TGridDrawState state) final
    {
        DrawCell(col, row, rect, state);
    }
    void GridKeyDown(std::uint16_t &key, platform::TShiftState shift) override;
    void GridKeyPress(QChar &key) override;
    void GridMouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    bool event(QEvent *event) override;

private:
    bool parentIsPopup() const;
    int itemCount() const;

    TDropDownColumns m_columns;
};

} // namespace controls::multicol
