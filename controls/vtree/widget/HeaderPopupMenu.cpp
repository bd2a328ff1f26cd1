/*
 * Builds a checkable menu of the tree's header columns anew each time it pops up, and shows or
 * hides a column when its entry is chosen. RebuildItems asks QueryAddHeaderPopupItem, for each
 * column, whether its entry is normal, disabled or hidden. itemClicked flips the column's
 * coVisible option and reports the change through NotifyColumnChange. The optional fit entry is
 * recognised by its object name. The tree is held through a QPointer, so every entry point returns
 * early once there is no tree.
 */
#include "controls/vtree/widget/HeaderPopupMenu.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "platform/HandlerGuard.h"

namespace vtree {

TLTHeaderPopupMenu::TLTHeaderPopupMenu(QWidget *Parent) : QMenu(Parent)
{
    connect(this, &QMenu::triggered, this, [this](QAction *Item) { platform::guarded([&] { itemClicked(Item); }); });
}

TBaseLazyTreeWidget *TLTHeaderPopupMenu::PopupComponent() const { return FTree; }

void TLTHeaderPopupMenu::SetPopupComponent(TBaseLazyTreeWidget *Tree) { FTree = Tree; }

void TLTHeaderPopupMenu::QueryAddHeaderPopupItem(TColumnIndex Column, TAddPopupItemType &Cmd)
{
    // The entry defaults to normal, and the handler may change that.
    Cmd = TAddPopupItemType::apNormal;
    if (OnAddHeaderPopupItem)
        OnAddHeaderPopupItem(FTree, Column, Cmd);
}

void TLTHeaderPopupMenu::NotifyColumnChange(TColumnIndex Column, bool Visible)
{
    if (OnColumnChange)
        OnColumnChange(FTree, Column, Visible);
}

void TLTHeaderPopupMenu::RebuildItems()
{
    if (!FTree)
        return;
    clear();
    // The fit entry and a separator come before the column entries.
    if (FOptions.contains(TLTHeaderPopupOption::poResizeToFitItem)) {
        QAction *fit = addAction(tr("&Resize All Columns To Fit"));
        fit->setObjectName(ResizeToFitItemName);
        addSeparator();
    }
    TLTHeader &header = *FTree->Header();
    platform::TImageList *images =
        header.Options().contains(TLTHeaderOption::hoShowImages) ? FTree->HeaderImages() : nullptr;
    const TLazyTreeColumns &columns = header.Columns();
    int visibleCount = 0;
    QAction *lastVisible = nullptr;
    for (int i = 0; i < columns.Count(); ++i) {
        // Entries follow display positions unless poOriginalOrder asks for index order. Indexes
        // that are not valid columns are skipped.
        const TColumnIndex index = FOptions.contains(TLTHeaderPopupOption::poOriginalOrder)
                                       ? i
                                       : columns.ColumnFromPosition(TColumnPosition(i));
        if (!columns.IsValidColumn(index))
            continue;
        const TLazyTreeColumn &column = columns[index];
        const bool visible = column.Options().contains(TLTColumnOption::coVisible);
        // Visible columns are counted before the handler's verdict, so a column whose entry is
        // hidden still counts as visible.
        if (visible)
            ++visibleCount;
        TAddPopupItemType cmd = TAddPopupItemType::apNormal;
        QueryAddHeaderPopupItem(index, cmd);
        if (cmd == TAddPopupItemType::apHidden)
            continue;
        QAction *item = addAction(column.Text());
        // The column index is stored on the action so itemClicked can find the column.
        item->setData(index);
        item->setToolTip(column.Hint());
        if (images && column.ImageIndex() >= 0)
            item->setIcon(images->GetBitmap(column.ImageIndex()));
        item->setCheckable(true);
        item->setChecked(visible);
        // A disabled entry is never taken as lastVisible, so the last visible column's entry is
        // greyed only when it is the last enabled one.
        if (cmd == TAddPopupItemType::apDisabled)
            item->setEnabled(false);
        else if (visible)
            lastVisible = item;
    }
    // The last visible column cannot be hidden unless the menu allows it.
    if (visibleCount == 1 && !FOptions.contains(TLTHeaderPopupOption::poAllowHideAll) && lastVisible)
        lastVisible->setEnabled(false);
}

void TLTHeaderPopupMenu::Popup(int X, int Y)
{
    if (!FTree)
        return;
    RebuildItems();
    popup(QPoint(X, Y));
}

void TLTHeaderPopupMenu::itemClicked(QAction *Item)
{
    if (!FTree || !Item)
        return;
    TLTHeader &header = *FTree->Header();
    if (Item->objectName() == ResizeToFitItemName) {
        header.AutoFitColumns(true, TSmartAutoFitType::smaUseColumnOption, NoColumn, NoColumn);
        return;
    }
    // The stored index is checked against the header's columns before it is used.
    const TColumnIndex index = Item->data().toInt();
    if (!header.Columns().IsValidColumn(index))
        return;
    TLazyTreeColumn &column = header.Columns()[index];
    // The item's check mark is what the column was before the click.
    const bool nowVisible = !column.Options().contains(TLTColumnOption::coVisible);
    column.SetOptions(nowVisible ? column.Options() + TLTColumnOption::coVisible
                                 : column.Options() - TLTColumnOption::coVisible);
    NotifyColumnChange(index, nowVisible);
}

} // namespace vtree
