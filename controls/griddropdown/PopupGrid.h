#pragma once
// The grid drop-down's popup: a string grid with one fixed header row and
// no fixed column that takes the drop-down's columns and looks at each
// opening, loads its items into its cells (column 0's object names the
// item, so a sort keeps the link), sizes columns and rows to their content
// and reports a chosen row.
#include "controls/dropdown/PopupListGrid.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/griddropdown/ExGridDropDown.h"
#include "controls/griddropdown/GridDropDownTypes.h"

namespace controls::griddd {

class TExColGrid : public multicol::TPopupListGrid<TExStringGrid, TCustomExGridDropDown> {
    Q_OBJECT
public:
    explicit TExColGrid(QWidget *parent = nullptr);

    // Columns and looks from the drop-down, at each opening.
    void SyncWithDropDown(TCustomExGridDropDown *dropDown);
    // The header row from the columns, then one row per item.
    void LoadItems();
    // Every row shown again, the narrow-down's entry forgotten.
    void ShowAllRows();
    // Only the rows whose cell in the column contains the entry (letter
    // case ignored), whatever it contains.
    void NarrowDownTo(const QString &entry, int column);
    const TDropDownColumns &Columns() const { return m_columns; }

    // Each column with AutoSize, measured over the items.
    void AutoSizeItemColumns();
    // Rows of items with a word-wrapped column grow to their text.
    void AutoSizeRows();

protected:
    // Whether a cell may become current is the list's SelectCell, the
    // string grid's answer: a descendant overrides that one.
    //
    // The popup filters by the string grid's own rules: its narrow-down
    // takes the string grid's shortcuts, unless a descendant may not.
    bool mayMatchRowsItself() const override;
    bool GridKeyDownMessage(std::uint16_t Key, platform::TShiftState Shift) override;
    // Enter in a cell's editor reaches the drop-down as the grid's own keys
    // do: it ends the edit there, and in the lookup column the choice.
    void EditorKeyDownHook(std::uint16_t &Key, platform::TShiftState Shift) override;
    void GridMouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    bool event(QEvent *event) override;
    // The string grid takes the wheel itself, past its wheel operations.
    void wheelEvent(QWheelEvent *event) override;

private:
    TDropDownColumns m_columns;
    QString m_narrowEntry;
};

} // namespace controls::griddd
