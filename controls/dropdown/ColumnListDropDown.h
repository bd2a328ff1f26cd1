#pragma once
// The base of the drop-downs whose popup is a list of rows in columns with
// a header row (the multi-column drop-down, and the grid drop-down above
// the string grid): the rows and columns, the lookup column, the choice
// and the state of typed completion, the list's looks and colour styles,
// and the steps that are the same for both. Each drop-down keeps its own
// list and how a list row maps to an item.
#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/MultiColumnColumns.h"
#include "controls/dropdown/core/LookupMatching.h"
#include "controls/dropdown/core/MultiColumnItems.h"

#include <cstdint>
#include <memory>

namespace controls::multicol {

class TColumnListDropDown : public TExCustomDropDown {
public:
    // ---- rows and columns ----
    // Made by CreateItems, so of the class a descendant names.
    TDropDownItems &Items() { return *m_items; }
    const TDropDownItems &Items() const { return *m_items; }
    void setItems(const TDropDownItems &items) { m_items->Assign(items); }
    TDropDownColumns &Columns() { return m_columns; }
    const TDropDownColumns &Columns() const { return m_columns; }
    void setColumns(const TDropDownColumns &columns) { m_columns.Assign(columns); }
    // The items, whether or not the list shows them.
    int RowCount() const { return m_items->Count(); }
    // Below 0: no lookup at all. The edit's list is not rebuilt: that is
    // EndUpdate's.
    int LookupColumn() const { return m_lookupColumn; }
    void setLookupColumn(int column) { m_lookupColumn = column; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool sensitive) { m_caseSensitive = sensitive; }

    void BeginUpdate() {}
    // The edit's type-ahead and Enter know the items as they are now.
    void EndUpdate() { RebuildLookupItems(); }
    // The edit's list of the lookup column's texts, from the items as
    // they are now; an empty list without lookup or items.
    void RebuildLookupItems();

    virtual void SelectNext() = 0;
    virtual void SelectPrevious() = 0;

    // ---- the list's looks ----
    bool DropDownAutoWidth() const { return m_dropDownAutoWidth; }
    void setDropDownAutoWidth(bool automatic) { m_dropDownAutoWidth = automatic; }
    int DropDownRowHeight() const { return m_dropDownRowHeight; }
    void setDropDownRowHeight(int height) { m_dropDownRowHeight = height; }
    platform::TColor LineColor() const { return m_lineColor; }
    void setLineColor(platform::TColor color) { m_lineColor = color; }
    platform::TColor FixedLineColor() const { return m_fixedLineColor; }
    void setFixedLineColor(platform::TColor color) { m_fixedLineColor = color; }
    bool ColumnSizing() const { return m_columnSizing; }
    void setColumnSizing(bool sizing) { m_columnSizing = sizing; }
    bool ColumnSizeWithDropDown() const { return m_columnSizeWithDropDown; }
    void setColumnSizeWithDropDown(bool size) { m_columnSizeWithDropDown = size; }
    platform::TColor HeaderColor() const { return m_headerColor; }
    void setHeaderColor(platform::TColor color) { m_headerColor = color; }
    platform::TColor HeaderColorTo() const { return m_headerColorTo; }
    void setHeaderColorTo(platform::TColor color) { m_headerColorTo = color; }
    int HeaderHeight() const { return m_headerHeight; }
    void setHeaderHeight(int height) { m_headerHeight = height; }
    platform::TFont &HeaderFont() { return m_headerFont; }
    const platform::TFont &HeaderFont() const { return m_headerFont; }
    void setHeaderFont(const platform::TFont &font) { m_headerFont.Assign(font); }
    platform::TColor SelectionTextColor() const { return m_selectionTextColor; }
    void setSelectionTextColor(platform::TColor color) { m_selectionTextColor = color; }

    // The base's popup colours first, then the header, the grid lines and
    // the selection of the list.
    void SetComponentStyle(TFenloStyle style) override;
    void setSelectionColorStyle(TSelectionColorStyle style) override;

    platform::TNotifyEvent OnSelect;

    // ---- steps (the string grid's cell editors call them) ----
    // Typed text completes from the lookup column's texts.
    void HandleTextChange() override;
    // After a key's release: a completion takes the item's own letter case.
    virtual void HandleKeyUp(int key, Qt::KeyboardModifiers shift);
    void DropDownFormSizing() override;
    // Stretches the list's columns (not Columns) to the popup's width.
    virtual void FitColumnsToWidth() = 0;

protected:
    TColumnListDropDown(TConstructKey key, QWidget *parent);

    // The items come from CreateItems, before the base's steps run.
    void Initialize() override;
    // The drop-down's items; a descendant returns a collection of its own
    // class, whose items may carry more.
    virtual std::unique_ptr<TDropDownItems> CreateItems();
    // Whether a completion of typed text chooses its item at once, or only
    // when the key is released.
    virtual bool typingChoosesItem() const { return true; }
    void keyReleaseEvent(QKeyEvent *event) override;
    // The open list's lookup, as the items are.
    const TLookupIndex &popupIndex();

    // The item becomes the chosen one and its lookup text the edit's; by
    // the user it marks the edit modified when the text differs from the
    // one it had on getting the focus.
    virtual void chooseItem(int index, bool byUser) = 0;
    // Text set by the drop-down itself completes nothing.
    virtual void showOwnText(const QString &text) = 0;
    // After the user typed: the edit is marked modified when its text
    // differs from the one it had on getting the focus, and completes to
    // the first item the text before the caret starts, the completed part
    // selected; with `choose` that item is the choice at once.
    void completeTyping(bool choose);
    // The choice as it was at opening, before the base brings the text back
    // and raises OnDropUp; a choice whose item has gone since reads as none.
    void RestoreDropDownValue() override;
    // The wheel moves the choice by one item, the list open or not.
    void WheelDown() override;
    void WheelUp() override;

    std::unique_ptr<TDropDownItems> m_items;
    TDropDownColumns m_columns{this};
    int m_lookupColumn = 0;
    bool m_caseSensitive = false;
    int m_itemIndex = -1;
    int m_oldItemIndex = -1;
    // The edit's list, as of the last EndUpdate.
    TLookupIndex m_lookupItems;
    // The open list's, as the items are.
    TLookupIndex m_popupIndex;
    std::uint64_t m_popupRevision = 0;
    int m_popupColumn = -1;
    // Typed completion: on while the user types, the item and length it
    // completed to, and text the drop-down sets itself (which completes
    // nothing).
    bool m_workmode = true;
    bool m_itemChange = false;
    int m_itemIdx = 0;
    int m_itemSel = 0;
    int m_ownText = 0;
    bool m_showing = false;

    platform::TFont m_headerFont;
    platform::TColor m_headerColor = platform::clWhite;
    platform::TColor m_headerColorTo = platform::clGray;
    int m_headerHeight = 25;
    platform::TColor m_lineColor = 15855083;
    platform::TColor m_fixedLineColor = 13745060;
    int m_dropDownRowHeight = 22;
    bool m_dropDownAutoWidth = true;
    bool m_columnSizing = false;
    bool m_columnSizeWithDropDown = true;
    platform::TColor m_selectionTextColor = 0;
};

} // namespace controls::multicol
