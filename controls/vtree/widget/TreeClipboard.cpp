// Copy, cut and paste through the system clipboard. The clipboard keeps the
// tree's data object and asks it for a format only when someone pastes; a
// paste into a tree of this process moves the nodes of a pending cut
// instead of copying them. Qt windows take no copy, cut and paste messages
// (WM_COPY, WM_CUT, WM_PASTE): the program calls these operations itself.
#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/LazyDataObject.h"
#include "controls/vtree/widget/TreeDataState.h"
#include "platform/ScopeGuard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <memory>

namespace vtree {

TClipboardFormats &TBaseLazyTreeWidget::ClipboardFormats() { return m_treeData->ClipboardFormats; }
const TClipboardFormats &TBaseLazyTreeWidget::ClipboardFormats() const { return m_treeData->ClipboardFormats; }
void TBaseLazyTreeWidget::SetClipboardFormats(const QStringList &value) { m_treeData->ClipboardFormats.Assign(value); }
std::uint64_t TBaseLazyTreeWidget::CutCopyGeneration() const { return m_treeData->CutCopyGeneration; }

namespace {
QClipboard *systemClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

TLTDataObject *TBaseLazyTreeWidget::CreateDataObject(bool ForClipboard)
{
    return new TLTDataObject(*this, ForClipboard, m_treeData->CutCopyGeneration);
}

void TBaseLazyTreeWidget::copyOrCutToClipboard(bool Cut)
{
    QClipboard *clipboard = systemClipboard();
    if (SelectedCount() == 0 || !clipboard)
        return;
    // The data object the clipboard lets go of now belongs to the cut or copy before.
    ++m_treeData->CutCopyGeneration;
    clipboard->setMimeData(CreateDataObject(true));
    MarkCutCopySet(Cut);
}

void TBaseLazyTreeWidget::CopyToClipboard() { copyOrCutToClipboard(false); }

void TBaseLazyTreeWidget::CutToClipboard()
{
    if (!IsReadOnly())
        copyOrCutToClipboard(true);
}

bool TBaseLazyTreeWidget::PasteFromClipboard()
{
    if (IsReadOnly())
        return false;
    QClipboard *clipboard = systemClipboard();
    if (!clipboard)
        RaiseTreeError(errClipboardFailed);
    // An empty clipboard has nothing to paste.
    const QMimeData *data = clipboard->mimeData();
    if (!data)
        return false;
    const QString referenceType = treeReferenceMimeType();
    TBaseLazyTree *source = data->hasFormat(referenceType) ? treeFromReference(data->data(referenceType)) : nullptr;
    const bool optimized = source && source->TreeStates().contains(TLazyTreeState::tsCutPending);
    const bool result = ProcessOLEData(source, data, FocusedNode(), DefaultPasteMode(), optimized);
    if (source == this)
        ChangeTreeStates({}, {TLazyTreeState::tsCutPending});
    else if (source)
        source->FinishCutOrCopy();
    return result;
}

void TBaseLazyTreeWidget::FlushClipboard()
{
    if (!TreeStates().containsAny({TLazyTreeState::tsCutPending, TLazyTreeState::tsCopyPending}))
        return;
    ChangeTreeStates({TLazyTreeState::tsClipboardFlushing}, {});
    platform::Finally leave([this] { ChangeTreeStates({}, {TLazyTreeState::tsClipboardFlushing}); });
    QClipboard *clipboard = systemClipboard();
    auto *ours = clipboard ? dynamic_cast<const TLTDataObject *>(clipboard->mimeData()) : nullptr;
    if (ours && ours->Owner() == this) {
        // Every format rendered now, as flushing the platform's clipboard
        // does (OleFlushClipboard): the clipboard no longer needs the tree.
        auto copy = std::make_unique<QMimeData>();
        for (const QString &format : ours->formats()) {
            const QByteArray bytes = ours->data(format);
            if (!bytes.isEmpty())
                copy->setData(format, bytes);
        }
        clipboard->setMimeData(copy.release());
    }
    CancelCutOrCopy();
}

// Asked only while this tree's cut or copy is pending. Whoever takes the
// clipboard from the tree ends that state (the release of its data object),
// so what is emptied here is the tree's own data.
void TBaseLazyTreeWidget::ClearClipboardOfCutCopy()
{
    if (QClipboard *clipboard = systemClipboard())
        clipboard->clear();
}

} // namespace vtree
