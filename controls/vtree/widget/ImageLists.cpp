// The image lists the tree shows: each is followed for its changes, which
// repaint the tree, and for its end, after which the tree shows none; and
// the check boxes set all at once, under the hourglass.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/ImageListLinks.h"
#include "controls/vtree/widget/TreeSettings.h"
#include "platform/ui/BusyCursor.h"

namespace vtree {

void TTreePartDeleter::operator()(TImageListLinks *Part) const { delete Part; }

TTreePart<TImageListLinks> TBaseLazyTreeWidget::newImageListLinks()
{
    return TTreePart<TImageListLinks>(new TImageListLinks);
}

void TBaseLazyTreeWidget::SetImages(platform::TImageList *value)
{
    if (FSettings->Images == value)
        return;
    linkImageList(m_imageListLinks->Images, value, FSettings->Images);
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetStateImages(platform::TImageList *value)
{
    if (FSettings->StateImages == value)
        return;
    linkImageList(m_imageListLinks->StateImages, value, FSettings->StateImages);
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetCustomCheckImages(platform::TImageList *value)
{
    if (FSettings->CustomCheckImages == value)
        return;
    linkImageList(m_imageListLinks->CustomCheckImages, value, FSettings->CustomCheckImages);
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetCheckStateForAll(TCheckState aCheckState, bool pSelectedOnly, bool pExcludeDisabled)
{
    const platform::BusyCursor busy;
    TBaseLazyTree::SetCheckStateForAll(aCheckState, pSelectedOnly, pExcludeDisabled);
}

void TBaseLazyTreeWidget::linkImageList(platform::TChangeLink &Link, platform::TImageList *List,
                                        platform::TImageList *&Field)
{
    Link.Follow(List);
    Field = List;
    if (!List)
        return;
    Link.OnChange = [this] { repaintUnlessLoading(); };
    Link.OnFree = [this, &Field] {
        // A list that goes takes its images with it.
        Field = nullptr;
        if (&Field == &FSettings->CustomCheckImages)
            storeCheckImageKind(TCheckImageKind::ckSystemDefault);
        if (!IsDestroying())
            Invalidate();
    };
}

} // namespace vtree
