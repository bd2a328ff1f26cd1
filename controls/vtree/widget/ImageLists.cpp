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
    platform::TImageList *replaced = FSettings->CustomCheckImages;
    linkImageList(m_imageListLinks->CustomCheckImages, value, FSettings->CustomCheckImages,
                  [this] { customCheckImagesGone(); });
    chooseCheckImages(TCheckImagesChange::CustomList, replaced);
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetCheckImageKind(TCheckImageKind Value)
{
    if (Value == CheckImageKind())
        return;
    TBaseLazyTree::SetCheckImageKind(Value);
    chooseCheckImages(TCheckImagesChange::Kind);
}

void TBaseLazyTreeWidget::chooseCheckImages(TCheckImagesChange Change, platform::TImageList *Replaced)
{
    platform::TImageList *&inUse = FSettings->CheckImages;
    const TCheckImageKind kind = CheckImageKind();
    // A list chosen now replaces the one the window was made with, fetched
    // or not.
    if (kind == TCheckImageKind::ckCustom || Change == TCheckImagesChange::Kind)
        FSettings->CheckImagesOfMaking.reset();
    if (kind == TCheckImageKind::ckCustom)
        inUse = FSettings->CustomCheckImages;
    else if (Change == TCheckImagesChange::Kind)
        // Asked here, once: painting and measuring use the list chosen now.
        inUse = CheckImagesOfKind(kind);
    else if (inUse == Replaced)
        // A custom list in use takes its images with it when replaced.
        inUse = nullptr;
}

void TBaseLazyTreeWidget::customCheckImagesGone()
{
    const bool inUse = CheckImages() == CustomCheckImages();
    storeCheckImageKind(TCheckImageKind::ckSystemDefault);
    // The default kind's images take the place of the list gone.
    if (inUse)
        chooseCheckImages(TCheckImagesChange::Kind);
}

void TBaseLazyTreeWidget::SetCheckStateForAll(TCheckState aCheckState, bool pSelectedOnly, bool pExcludeDisabled)
{
    const platform::BusyCursor busy;
    TBaseLazyTree::SetCheckStateForAll(aCheckState, pSelectedOnly, pExcludeDisabled);
}

void TBaseLazyTreeWidget::linkImageList(platform::TChangeLink &Link, platform::TImageList *List,
                                        platform::TImageList *&Field, std::function<void()> Gone)
{
    Link.Follow(List);
    Field = List;
    if (!List)
        return;
    Link.OnChange = [this] { repaintUnlessLoading(); };
    Link.OnFree = [this, &Field, Gone = std::move(Gone)] {
        if (Gone)
            Gone();
        // A list that goes takes its images with it.
        Field = nullptr;
        if (!IsDestroying())
            Invalidate();
    };
}

} // namespace vtree
