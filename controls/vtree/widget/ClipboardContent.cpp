// The tree's own rendering for the data object: its node records first,
// then the application's own formats. Qt hands every format out as bytes,
// so the node records always go as the block of global memory would hold
// them (the count, then the records), whatever medium a reader wanted.
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

namespace vtree {

HRESULT TBaseLazyTreeWidget::RenderOLEData(const QString &MimeType, QByteArray &Medium, bool ForClipboard)
{
    Medium.clear();
    if (MimeType == treeDataMimeType()) {
        const QByteArray records =
            RenderTreeRecords(ForClipboard ? GetSortedCutCopySet(true) : GetSortedSelection(true));
        if (records.isEmpty())
            return E_FAIL;
        Medium = treeDataBlock(records);
        return S_OK;
    }
    return QueryRenderOLEData(MimeType, Medium, ForClipboard);
}

} // namespace vtree
