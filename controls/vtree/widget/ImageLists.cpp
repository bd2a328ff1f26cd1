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
    if (FSettings->CheckImages && FSettings->CheckImages == FSettings->CustomCheckImages)
        FSettings->CheckImages = nullptr;
    linkImageList(m_imageListLinks->CustomCheckImages, value, FSettings->CustomCheckImages);
    if (CheckImageKind() == TCheckImageKind::ckCustom)
        FSettings->CheckImages = value;
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetCheckImageKind(TCheckImageKind Value)
{
    if (Value == CheckImageKind())
        return;
    // Asked here, once: painting and measuring use the list chosen now.
    FSettings->CheckImages = Value == TCheckImageKind::ckCustom ? CustomCheckImages() : CheckImagesOfKind(Value);
    TBaseLazyTree::SetCheckImageKind(Value);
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
        if (&Field == &FSettings->CustomCheckImages) {
            storeCheckImageKind(TCheckImageKind::ckSystemDefault);
            // The default kind's images take the place of the list gone.
            if (FSettings->CheckImages == Field)
                FSettings->CheckImages = CheckImagesOfKind(TCheckImageKind::ckSystemDefault);
        }
        Field = nullptr;
        if (!IsDestroying())
            Invalidate();
    };
}

} // namespace vtree
