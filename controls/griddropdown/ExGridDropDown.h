#pragma once
// A drop-down edit whose popup is a whole string grid: sorting, filtering,
// cell editing and the grid's events. The rows come from Items (UseItems,
// loaded into the popup grid at each opening) or from what the application
// put into the popup grid's cells. LookupColumn's text stands for a row in
// the edit; typing finds a row by prefix (lmLookup) or filters the popup
// grid to the rows that contain it (lmNarrowDown).
//
// The string grid's grid drop-down cell editor builds on it.
#include "controls/base/Bands.h"
#include "controls/base/MouseActions.h"
#include "controls/base/NavigationSettings.h"
#include "controls/base/SearchFooter.h"
#include "controls/dropdown/ColumnListDropDown.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/griddropdown/GridDropDownForwarders.h"
#include "controls/griddropdown/GridDropDownTypes.h"

#include <QPointer>

#include <functional>

namespace controls::griddd {

class TExColGrid;

class TCustomExGridDropDown : public multicol::TColumnListDropDown {
    Q_OBJECT
public:
    TCustomExGridDropDown(TConstructKey key, QWidget *parent);
    ~TCustomExGridDropDown() override;

    std::uint32_t PackedVersion() const override { return 0x01010000; }

    // ---- rows and columns ----
    bool UseItems() const { return m_useItems; }
    void setUseItems(bool useItems) { m_useItems = useItems; }
    TLookupMethod LookupMethod() const { return m_lookupMethod; }
    void setLookupMethod(TLookupMethod method) { m_lookupMethod = method; }
    TDropDownStyle Style() const { return m_style; }
    void setStyle(TDropDownStyle style);

    // The chosen row: an item with UseItems, else a data row of the popup
    // grid counted as stored (rows a filter hides count too); -1 for none.
    int ItemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    // Items with UseItems, else the popup grid's data rows (hidden ones
    // included).
    int ItemCount() const;
    int GetItemIndex(const QString &value) const;

    void SelectFirst();
    void SelectLast();
    void SelectNext() override;
    void SelectPrevious() override;
    void SelectNextPage();
    void SelectPreviousPage();

    // The item a popup grid row shows; -1 for the header, a row beyond the
    // grid or one without item.
    int RowToItemIndex(int row) const;
    // The popup grid row that shows the item; -1 when none does.
    int ItemIndexToRow(int index) const;
    // The first candidate whose lookup text begins with s (letter case
    // ignored unless CaseSensitive): an item (row := item index) with
    // UseItems, else a popup grid row. An empty s matches nothing.
    bool FindLookupMatch(const QString &s, QString &found, int &row);
    // One character typed for the popup: the row to show, or -1.
    int PopupLookupKey(QChar key);
    const QString &LookupEntry() const { return m_lookupEntry; }

    // ---- the popup grid's looks ----
    bool AutoShowDropDown() const { return m_autoShowDropDown; }
    void setAutoShowDropDown(bool show) { m_autoShowDropDown = show; }
    bool AutoSizeColumns() const { return m_autoSizeColumns; }
    void setAutoSizeColumns(bool autoSize) { m_autoSizeColumns = autoSize; }
    bool RowSelect() const { return m_rowSelect; }
    void setRowSelect(bool rowSelect) { m_rowSelect = rowSelect; }
    bool GridEditable() const { return m_gridEditable; }
    void setGridEditable(bool editable) { m_gridEditable = editable; }
    bool ColumnMoving() const { return m_columnMoving; }
    void setColumnMoving(bool moving) { m_columnMoving = moving; }
    bool RowSizing() const { return m_rowSizing; }
    void setRowSizing(bool sizing) { m_rowSizing = sizing; }
    bool RowMoving() const { return m_rowMoving; }
    void setRowMoving(bool moving) { m_rowMoving = moving; }
    TGridSorting Sorting() const { return m_sorting; }
    void setSorting(TGridSorting sorting) { m_sorting = sorting; }
    bool HoverRow() const { return m_hoverRow; }
    void setHoverRow(bool hover) { m_hoverRow = hover; }
    platform::TColor HoverRowColor() const { return m_hoverRowColor; }
    void setHoverRowColor(platform::TColor color) { m_hoverRowColor = color; }
    platform::TColor HoverRowColorTo() const { return m_hoverRowColorTo; }
    void setHoverRowColorTo(platform::TColor color) { m_hoverRowColorTo = color; }
    platform::TImageList *GridImages() const { return m_gridImages; }
    void setGridImages(platform::TImageList *images);
    TSearchFooter &SearchFooter() { return m_searchFooter; }
    TBands &Bands() { return m_bands; }
    // The popup grid takes these at each opening.
    const TNavigation &Navigation() const { return m_navigation; }
    void setNavigation(const TNavigation &navigation) { m_navigation = navigation; }
    const TMouseActions &MouseActions() const { return m_mouseActions; }
    void setMouseActions(const TMouseActions &actions) { m_mouseActions = actions; }

    // Made with the drop-down; a grid the caller deletes is made again,
    // empty, at the next opening.
    TExColGrid *GetExColGrid() const;
    void FitColumnsToWidth() override;
    // The office 2010 looks recolour the popup and its strips only: the
    // header, lines and selection keep the colours they had.
    void SetComponentStyle(TFenloStyle style) override;

    // ---- events ----
    // The popup grid's events, raised with its arguments unchanged (Sender
    // is the popup grid).
    decltype(TExStringGrid::OnAnchorClick) OnGridAnchorClick;
    decltype(TExStringGrid::OnAnchorEnter) OnGridAnchorEnter;
    decltype(TExStringGrid::OnAnchorExit) OnGridAnchorExit;
    decltype(TExStringGrid::OnAnchorHint) OnGridAnchorHint;
    decltype(TExStringGrid::OnButtonClick) OnGridButtonClick;
    decltype(TExStringGrid::OnCheckBoxClick) OnGridCheckBoxClick;
    decltype(TExStringGrid::OnColumnSize) OnGridColumnSize;
    decltype(TExStringGrid::OnColumnSizing) OnGridColumnSizing;
    decltype(TExStringGrid::OnEndColumnSize) OnGridEndColumnSize;
    decltype(TExStringGrid::OnRowSize) OnGridRowSize;
    decltype(TExStringGrid::OnRowSizing) OnGridRowSizing;
    decltype(TExStringGrid::OnEndRowSize) OnGridEndRowSize;
    decltype(TExStringGrid::OnGridRowMoved) OnGridRowMoved;
    decltype(TExStringGrid::OnGridColumnMoved) OnGridColumnMoved;
    decltype(TExStringGrid::OnRowMove) OnGridRowMove;
    decltype(TExStringGrid::OnRowMoving) OnGridRowMoving;
    decltype(TExStringGrid::OnColumnMove) OnGridColumnMove;
    decltype(TExStringGrid::OnColumnMoving) OnGridColumnMoving;
    decltype(TExStringGrid::OnGetCellGradient) OnGridGetCellGradient;
    decltype(TExStringGrid::OnEllipsClick) OnGridEllipsClick;
    decltype(TExStringGrid::OnMouseMove) OnGridMouseMove;
    decltype(TExStringGrid::OnAutoInsertCol) OnGridInsertCol;
    decltype(TExStringGrid::OnCustomCellDraw) OnGridCustomCellDraw;
    decltype(TExStringGrid::OnCustomCellBkgDraw) OnGridCustomCellBkgDraw;
    decltype(TExStringGrid::OnCellBalloon) OnGridCellBalloon;
    decltype(TExStringGrid::OnGetAlignment) OnGridGetAlignment;
    decltype(TExStringGrid::OnGetCellColor) OnGridGetCellColor;
    decltype(TExStringGrid::OnGetFloatFormat) OnGridGetFloatFormat;
    decltype(TExStringGrid::OnGetEditorType) OnGridGetEditorType;
    decltype(TExStringGrid::OnGetEditorProp) OnGridGetEditorProp;
    decltype(TExStringGrid::OnCanEditCell) OnGridCanEditCell;
    decltype(TExStringGrid::OnGetDisplText) OnGridGetDiplText;
    decltype(TExStringGrid::OnGetFormat) OnGridGetFormat;
    decltype(TExStringGrid::OnGridHint) OnGridHint;
    decltype(TExStringGrid::OnMouseDown) OnGridMouseDown;
    decltype(TExStringGrid::OnMouseUp) OnGridMouseUp;
    decltype(TExStringGrid::OnRightClickCell) OnGridRightClickCell;
    decltype(TExStringGrid::OnScrollHint) OnGridScrollHint;
    decltype(TExStringGrid::OnTopLeftChanged) OnGridTopLeftChanged;
    decltype(TExStringGrid::OnSearchEditChange) OnGridSearchEditChange;
    decltype(TExStringGrid::OnAutoAddRow) OnGridAutoAddRow;
    decltype(TExStringGrid::OnAutoInsertRow) OnGridInsertRow;
    decltype(TExStringGrid::OnAutoDeleteRow) OnGridDeleteRow;
    decltype(TExStringGrid::OnCanAddRow) OnGridCanAddRow;
    decltype(TExStringGrid::OnCanInsertRow) OnGridCanInsertRow;
    decltype(TExStringGrid::OnCanDeleteRow) OnGridCanDeleteRow;
    // Published for the sort and the spin buttons of the popup grid, which
    // the drop-down answers itself (the sort keeps the chosen item) or not
    // at all: their forwarders are not hooked to the grid.
    decltype(TExStringGrid::OnCanSort) OnGridCanSort;
    decltype(TExStringGrid::OnClickSort) OnGridClickSort;
    decltype(TExStringGrid::OnCustomCompare) OnGridCustomCompare;
    decltype(TExStringGrid::OnRawCompare) OnGridRawCompare;
    decltype(TExStringGrid::OnSpinClick) OnGridSpinClick;
    // Keys in the open popup grid; Sender is the drop-down.
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnGridKeyDown;
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnGridKeyUp;
    std::function<void(QObject *Sender, QChar &Key)> OnGridKeyPress;

    // ---- steps (the string grid's cell editor calls them) ----
    void HandleKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift) override;
    // Enter ending a cell's edit in the lookup column closes the popup.
    void HandleKeyUp(int key, Qt::KeyboardModifiers shift) override;
    void ControlKeyDown(QKeyEvent &event) override;
    void ControlKeyUp(QKeyEvent &event) override;
    // A character typed in the open popup grid finds or narrows down its
    // rows (never typed into the edit), then OnGridKeyPress.
    void ControlKeyPress(QChar &key) override;
    void setText(const QString &value) override;
    // The popup grid's current cell moved (not by the wheel).
    void GridSelectCell(int col, int row);
    // A row was chosen in the popup grid.
    void GridSelect();

protected:
    void Initialize() override;
    void EnsureDropDownForm() override;
    void PrepareDropDown() override;
    void AdjustDropDownHeight(int &height) override;
    void OpenDropDown() override;
    void PlaceDropDownControl() override;
    void ComputeDropDownSize() override;
    void CloseDropDown(bool cancel) override;
    void HandleCharMessage(QChar &key) override;
    void HandleEnter(QFocusEvent &event) override;

    void chooseItem(int index, bool byUser) override;
    void showOwnText(const QString &text) override;

    // The forwarders of the popup grid's events, one virtual member a row of
    // GridDropDownForwarders.h: each raises the published event of the same
    // meaning with the arguments unchanged. The grid's events are hooked to
    // them at each opening, but for the sort and spin events and for custom
    // drawing without a handler; the key events come from ControlKeyDown,
    // ControlKeyUp and ControlKeyPress, with the drop-down as Sender.
#define GRID_DROPDOWN_DECLARE_FORWARDER(How, Name, Event, Params, Args) virtual void Name Params;
    GRID_DROPDOWN_FORWARDERS(GRID_DROPDOWN_DECLARE_FORWARDER)
#undef GRID_DROPDOWN_DECLARE_FORWARDER

    // Without UseItems the rows are the grid's, not the items.
    bool typingChoosesItem() const override { return m_useItems; }

private:
    friend class TExColGrid;
    // The lookup column's text of a data row counted as stored.
    QString storedRowText(int dataRow) const;
    // The popup grid's hooks to the drop-down and its forwarders.
    void hookGridEvents();
    // Runs a handler with the popup's deactivation blocked, so that a
    // dialog it shows leaves the popup open.
    template <class Call>
    void withActivationBlocked(Call &&call);
    void rememberItemIndex() { m_tempItemIndex = m_itemIndex; }
    void gridCheckBoxClick(TExStringGrid *Sender, int ACol, int ARow, bool State);
    // The popup grid's header move or drag is over: its popup may close again.
    void EndBlockFocus();
    void restoreSortedRow();
    // The text as the lookup leaves it, with the part after the typed entry
    // selected.
    void showLookupText(const QString &text);

    bool m_useItems = true;
    TLookupMethod m_lookupMethod = lmLookup;
    TDropDownStyle m_style = dsDropDown;
    int m_tempItemIndex = 0;
    int m_selRow = 0;
    // The popup grid row of each item, as last seen.
    mutable std::vector<int> m_rowOfItem;
    QString m_lookupEntry;
    // The column of a cell edit that Enter ended, until the key's release.
    int m_enterEditCol = -1;
    bool m_balloonInit = false;
    QPointer<TExColGrid> m_grid;

    bool m_rowSelect = true;
    bool m_gridEditable = false;
    bool m_columnMoving = false;
    bool m_rowSizing = false;
    bool m_rowMoving = false;
    bool m_autoSizeColumns = true;
    TGridSorting m_sorting = gsNone;
    bool m_hoverRow = false;
    platform::TColor m_hoverRowColor = platform::clInfoBk;
    platform::TColor m_hoverRowColorTo = platform::clNone;
    platform::TImageList *m_gridImages = nullptr;
    platform::TChangeLink m_gridImagesLink;
    bool m_autoShowDropDown = false;
    TSearchFooter m_searchFooter{true};
    TBands m_bands;
    TNavigation m_navigation;
    TMouseActions m_mouseActions;
};

using TExGridDropDown = TCustomExGridDropDown;

} // namespace controls::griddd

namespace controls {
using griddd::TExGridDropDown;
}
