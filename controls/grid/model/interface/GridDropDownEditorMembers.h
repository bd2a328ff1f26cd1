// Part of TExStringGrid's class body: the drop-down cell editors. Included
// only by controls/grid/model/ExGrid.h, inside the class, which defines the
// check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== drop-down cell editors (controls/grid/view/editors/GridDropDownEditor.h and .cpp,
// GridPanelDropDowns.cpp, GridItemDropDowns.cpp, GridDropDownEditors.h; the grid
// drop-down's editor registers itself from controls/griddropdown/) =======================
public:
// Each made on first use, hidden until a cell opens it; the classes are
// in controls/grid/view/editors/GridDropDownEditors.h.
class TGridTrackbarDropDown *TrackbarDropDown();
class TGridMemoDropDown *MemoDropDown();
class TGridCalculatorDropDown *CalculatorDropDown();
class TGridTimepickerDropDown *TimePickerDropDown();
class TGridDetailPickerDropDown *DetailPickerDropDown();
class TGridGridDropDown *GridDropDown();
class TGridColorDropDown *ColorPickerDropDown();
class TGridImageDropDown *ImagePickerDropDown();
using TDropDownButtonClickEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, int ButtonIndex)>;
TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
TDropDownButtonClickEvent OnDropDownFooterButtonClick;
// A colour or image picker commits a changed choice; the handler may
// change the colour, its text and the index.
std::function<void(TExStringGrid *Sender, int ACol, int ARow, platform::TColor &AColor, QString &AValue)>
    OnColorSelected;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, int &ImageIndex)> OnImageSelected;
// The pickers' own choice, while they are open.
std::function<void(TExStringGrid *Sender, int ACol, int ARow, platform::TColor AColor, const QString &AValue)>
    OnColorSelect;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, int ItemIndex)> OnImageSelect;
virtual void DoColorSelect();
virtual void DoImageSelect();
void DropDownHeaderButtonClick(QObject *Sender, int ButtonIndex);
void DropDownFooterButtonClick(QObject *Sender, int ButtonIndex);
// The memo drop-down's whole text becomes the current cell's text as it changes.
void MemoDropDownChange(const QString &Text);
// The style the drop-down editors take: the component style, or
// tsWindowsXP under a classic look.
TFenloStyle DropDownEditorStyle() const;

private:
// Passes a style on to the drop-down editors made so far and to those made later.
void applyEditorStyle(TFenloStyle AStyle);
