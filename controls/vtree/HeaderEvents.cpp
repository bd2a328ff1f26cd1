// The header's own events: each raised through one virtual operation of the
// header, with the header as sender, from the handlers the tree keeps.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeHeader.h"

namespace vtree {

void TLTHeader::NotifyAfterAutoFitColumn(TColumnIndex Column)
{
    if (FTree && FTree->OnAfterAutoFitColumn)
        FTree->OnAfterAutoFitColumn(this, Column);
}

void TLTHeader::NotifyAfterColumnWidthTracking(TColumnIndex Column)
{
    if (FTree && FTree->OnAfterColumnWidthTracking)
        FTree->OnAfterColumnWidthTracking(this, Column);
}

void TLTHeader::NotifyAfterHeaderHeightTracking()
{
    if (FTree && FTree->OnAfterHeaderHeightTracking)
        FTree->OnAfterHeaderHeightTracking(this);
}

bool TLTHeader::QueryBeforeAutoFitColumn(TColumnIndex Column, TSmartAutoFitType &SmartAutoFitType)
{
    // The query handlers start from Allowed true and may clear it; with no tree or no handler the
    // answer stays true.
    bool Allowed = true;
    if (FTree && FTree->OnBeforeAutoFitColumn)
        FTree->OnBeforeAutoFitColumn(this, Column, SmartAutoFitType, Allowed);
    return Allowed;
}

void TLTHeader::NotifyBeforeColumnWidthTracking(TColumnIndex Column, TShiftState Shift)
{
    if (FTree && FTree->OnBeforeColumnWidthTracking)
        FTree->OnBeforeColumnWidthTracking(this, Column, Shift);
}

void TLTHeader::NotifyBeforeHeaderHeightTracking(TShiftState Shift)
{
    if (FTree && FTree->OnBeforeHeaderHeightTracking)
        FTree->OnBeforeHeaderHeightTracking(this, Shift);
}

// Here the default comes from the caller, and the handler may change it in either direction.
bool TLTHeader::QueryCanSplitterResizeHeader(QPoint P, bool Allowed)
{
    if (FTree && FTree->OnCanSplitterResizeHeader)
        FTree->OnCanSplitterResizeHeader(this, P, Allowed);
    return Allowed;
}

bool TLTHeader::QueryColumnWidthDblClickResize(TColumnIndex Column, TShiftState Shift, QPoint P)
{
    bool Allowed = true;
    if (FTree && FTree->OnColumnWidthDblClickResize)
        FTree->OnColumnWidthDblClickResize(this, Column, Shift, P, Allowed);
    return Allowed;
}

bool TLTHeader::QueryColumnWidthTracking(TColumnIndex Column, TShiftState Shift, QPoint &TrackPoint, QPoint P)
{
    bool Allowed = true;
    if (FTree && FTree->OnColumnWidthTracking)
        FTree->OnColumnWidthTracking(this, Column, Shift, TrackPoint, P, Allowed);
    return Allowed;
}

// The tree, not the header, is the sender, with no node; AskParent is passed but its value is
// dropped, and the result is nullptr when no handler sets a menu.
QMenu *TLTHeader::QueryHeaderPopupMenu(TColumnIndex Column, QPoint P)
{
    QMenu *PopupMenu = nullptr;
    bool AskParent = true;
    if (FTree && FTree->OnGetPopupMenu)
        FTree->OnGetPopupMenu(FTree, nullptr, Column, P, AskParent, PopupMenu);
    return PopupMenu;
}

bool TLTHeader::QueryHeaderHeightTracking(QPoint &P, TShiftState Shift)
{
    bool Allowed = true;
    if (FTree && FTree->OnHeaderHeightTracking)
        FTree->OnHeaderHeightTracking(this, P, Shift, Allowed);
    return Allowed;
}

bool TLTHeader::QueryHeaderHeightDblClickResize(QPoint &P, TShiftState Shift)
{
    bool Allowed = true;
    if (FTree && FTree->OnHeaderHeightDblClickResize)
        FTree->OnHeaderHeightDblClickResize(this, P, Shift, Allowed);
    return Allowed;
}

// The tree is reached through the owning header; with no tree or no handler the caller's Allowed
// is returned unchanged.
bool TLazyTreeColumns::QueryCanSplitterResizeColumn(QPoint P, TColumnIndex Column, bool Allowed)
{
    TBaseLazyTree *tree = FHeader->FTree;
    if (tree && tree->OnCanSplitterResizeColumn)
        tree->OnCanSplitterResizeColumn(FHeader, P, Column, Allowed);
    return Allowed;
}

// The default allows resizing only for a valid column that is both resizable and visible; the
// handler then has the last word.
bool TLazyTreeColumns::CanResizeAtSplitter(QPoint P, TColumnIndex Column)
{
    const bool Allowed =
        IsValidColumn(Column)
        && (*this)[Column].Options().containsAll({TLTColumnOption::coResizable, TLTColumnOption::coVisible});
    return QueryCanSplitterResizeColumn(P, Column, Allowed);
}

} // namespace vtree
