// The grid drop-down as the string grid's cell editor: the items' text of
// the cell chosen at opening, the header row kept in its popup, and the
// maker the grid finds through its editor registration.
#include "controls/griddropdown/GridExGridDropDownEditor.h"

#include "controls/griddropdown/PopupGrid.h"

namespace controls {

namespace {

class TExGridEditor final : public TGridDropDownEditor {
public:
    explicit TExGridEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        setControl(TExCustomDropDown::create<TGridExGridDropDown>(&grid, *this));
    }
    TGridExGridDropDown *dropDown() const { return static_cast<TGridExGridDropDown *>(control()); }

protected:
    bool editorEnabled() const override { return true; }
    void valueIn(const TEditorOpening &at) override
    {
        TGridExGridDropDown &c = *dropDown();
        if (TExStringGrid *inner = c.Grid())
            inner->setFixedRowAlways(true);
        // Items the application added in OnGetEditorProp take effect.
        c.BeginUpdate();
        c.EndUpdate();
        if (c.UseItems()) {
            const int i = at.text.isEmpty() ? 0 : c.GetItemIndex(at.text);
            if (i >= 0 && i < c.RowCount())
                c.setItemIndex(i);
        }
        c.setText(at.text);
    }
};

std::unique_ptr<TGridSpecialEditor> makeGridExGridDropDown(TExStringGrid &grid)
{
    return std::make_unique<TExGridEditor>(grid);
}

} // namespace

TExStringGrid *TGridExGridDropDown::Grid() const { return GetExColGrid(); }

void registerGridExGridDropDownEditor() { registerSpecialEditor(edExGridDropDown, makeGridExGridDropDown); }

TGridExGridDropDown *ExGridDropDown(TExStringGrid &grid)
{
    TGridSpecialEditor *editor = grid.SpecialEditor(edExGridDropDown);
    return editor != nullptr ? static_cast<TGridExGridDropDown *>(editor->widget()) : nullptr;
}

} // namespace controls
