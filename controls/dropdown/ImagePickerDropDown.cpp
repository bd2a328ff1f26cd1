/*
 * Holds the choice as an index into m_items and shows the chosen picture in the edit in place of
 * text. On each opening the popup's image-type item selector is filled from the items. A change to
 * the items clamps the index and refills an open list. PrepareDropDown stores the index held at
 * opening, and a cancelled close puts it back. Keys go first to Enter handling on the hot item,
 * then to the base drop-down, then to the shared list key handling with Columns as the row step.
 */
#include "controls/dropdown/ImagePickerDropDown.h"

#include "controls/base/html/HtmlPicture.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/core/FolderImages.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/WidgetColors.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace controls {

using namespace platform;

TExImagePickerDropDown::TExImagePickerDropDown(TConstructKey key, QWidget *parent,
                                               std::unique_ptr<IntervalTimer> searchTimer)
    : TExSelectorDropDown(key, parent, std::move(searchTimer))
{
    // Every item edit comes back here; the destructor clears the callback so edits made while the
    // object is destroyed call nothing.
    m_items.OnChange = [this] { itemsChanged(); };
}

TExImagePickerDropDown::~TExImagePickerDropDown() { m_items.OnChange = nullptr; }

void TExImagePickerDropDown::Initialize()
{
    TExCustomDropDown::Initialize();
    // Typing is off, so the edit only opens the list and shows the image.
    setEditorEnabled(false);
    setDropDownEnabled(true);
    setCursor(Qt::ArrowCursor);
}

void TExImagePickerDropDown::EnsureDropDownForm()
{
    TExCustomDropDown::EnsureDropDownForm();
    if (!DropDownForm())
        return;
    TExCustomItemSelector *selector = ItemSelector();
    // The selector is made once with a starting height of 150; its colour and panel are refreshed
    // on every call.
    if (!selector) {
        selector = createSelector();
        selector->setSelectorType(stImage);
        selector->setGeometry(0, 0, selector->width(), 150);
    }
    selector->setColor(DropDownColor());
    selector->UpdateSelectorPanel();
    SetDropDownControl(selector);
}

void TExImagePickerDropDown::itemsChanged()
{
    markStale();
    // An index that no longer fits becomes -1 without raising OnChange: with 5 items, index 5 is
    // reset.
    if (m_itemIndex >= m_items.Count())
        m_itemIndex = -1;
    if (DroppedDown())
        FillSelector();
    update();
}

void TExImagePickerDropDown::FillSelector()
{
    // Rows copy caption, picture, image index and hint; the items' Enabled flag is not passed on.
    fillSelector(m_columns, m_layout, m_itemIndex, [this] {
        std::vector<TSelectorItem> rows;
        rows.reserve(std::size_t(m_items.Count()));
        for (const TImageItem &item : m_items.items()) {
            TSelectorItem row;
            row.Caption = item.Caption;
            row.Image = item.Image;
            row.ImageIndex = item.ImageIndex;
            row.Hint = item.Hint;
            rows.push_back(std::move(row));
        }
        return rows;
    });
    if (TExCustomItemSelector *selector = ItemSelector())
        selector->setShowHint(ShowHint());
}

void TExImagePickerDropDown::setItemIndex(int index)
{
    // Any other index, negatives included, is stored; ImageIndex and the painting treat every
    // value below 0 as no choice.
    if (index == m_itemIndex || index >= m_items.Count())
        return;
    m_itemIndex = index;
    update();
    // OnChange may destroy the control; the guard keeps OnSelect from running on a dead object.
    QPointer<TExImagePickerDropDown> alive(this);
    if (OnChange)
        OnChange(this);
    if (alive && OnSelect)
        OnSelect(this);
}

int TExImagePickerDropDown::ImageIndex() const { return m_itemIndex >= 0 ? m_items.at(m_itemIndex).ImageIndex : -1; }

void TExImagePickerDropDown::setImageIndex(int imageIndex)
{
    // This is a linear search, and the first item with that image index wins; with no match the
    // choice is cleared.
    for (int i = 0; i < m_items.Count(); ++i) {
        if (m_items.at(i).ImageIndex == imageIndex) {
            setItemIndex(i);
            return;
        }
    }
    setItemIndex(-1);
}

void TExImagePickerDropDown::AddImagesFromImageList()
{
    if (!Images())
        return;
    std::vector<TImageItem> items = m_items.items();
    for (int i = 0; i < Images()->Count(); ++i) {
        TImageItem item;
        item.ImageIndex = i;
        items.push_back(std::move(item));
    }
    // All new items arrive in one Assign, so whatever shows them refreshes once.
    m_items.Assign(std::move(items));
}

void TExImagePickerDropDown::AddImagesFromFolder(const QString &pattern, bool setImageCaption)
{
    std::vector<TImageItem> items = m_items.items();
    for (const QString &path : folderImageFiles(pattern)) {
        THTMLPicture picture;
        picture.LoadFromFile(path);
        TImageItem item;
        // A file that loads no picture still adds an item, without image or caption.
        if (!picture.Empty()) {
            item.Image = picture.image();
            if (setImageCaption)
                item.Caption = QFileInfo(path).fileName();
        }
        items.push_back(std::move(item));
    }
    m_items.Assign(std::move(items));
}

void TExImagePickerDropDown::PrepareDropDown()
{
    TExCustomDropDown::PrepareDropDown();
    FillSelector();
    if (TExCustomItemSelector *selector = ItemSelector()) {
        // The draw handler is bound anew on each opening and cleared when OnDrawItem is unset, so
        // a handler removed later stops drawing.
        selector->OnDrawItem = nullptr;
        if (OnDrawItem)
            selector->OnDrawItem = [this](QObject *, TCanvas &canvas, TRect r, int index) {
                OnDrawItem(this, canvas, r, index);
            };
    }
    // This is the index a cancelled close puts back.
    m_oldItemIndex = m_itemIndex;
}

void TExImagePickerDropDown::CloseDropDown(bool cancel)
{
    // This is read before the base close hides the popup.
    const bool open = DropDownForm() && DropDownForm()->isVisible();
    QPointer<TExImagePickerDropDown> alive(this);
    TExCustomDropDown::CloseDropDown(cancel);
    if (alive && open && cancel)
        setItemIndex(m_oldItemIndex);
}

void TExImagePickerDropDown::selectInList(int index)
{
    TExCustomItemSelector *selector = ItemSelector();
    if (!selector || index < 0 || index >= selector->Items().Count())
        return;
    // The selection and scroll run through internalCall.
    internalCall([&] {
        selector->setItemIndex(index);
        selector->ScrollItemInView(index);
    });
}

void TExImagePickerDropDown::HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift)
{
    QPointer<TExImagePickerDropDown> alive(this);
    // The key is copied before the base handler, which takes it by reference.
    const int pressed = key;
    const bool enter = pressed == Qt::Key_Return || pressed == Qt::Key_Enter;
    bool enterHandled = false;
    // Enter with a hot item chosen is reported to listKeyDown as handled, so it is not acted on
    // twice.
    if (isEnabled() && DroppedDown() && enter && chooseHotItem()) {
        enterHandled = true;
        if (!alive)
            return;
    }
    // Whether the list was open before the base handler ran is what listKeyDown is given.
    const bool open = DroppedDown();
    TExCustomDropDown::HandleKeyDownMessage(key, shift);
    if (alive && isEnabled() && !(shift & Qt::AltModifier) && ItemSelector())
        listKeyDown(pressed, open, enterHandled, m_columns, shift, OnSelect);
}

void TExImagePickerDropDown::PaintNonEditable(TCanvas &canvas)
{
    TExCustomDropDown::PaintNonEditable(canvas);
    PaintSelectedImage(canvas);
}

void TExImagePickerDropDown::PaintSelectedImage(TCanvas &canvas)
{
    const TRect r = EditRect();
    // A handler replaces all drawing, even when nothing is chosen.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, canvas, r);
        return;
    }
    if (m_itemIndex < 0 || m_itemIndex >= m_items.Count())
        return;
    const TImageItem &item = m_items.at(m_itemIndex);
    if (!item.Image.isNull()) {
        // A picture of the item wins over the image list, centred in the edit: width 100 and image
        // 16 give Left + 42.
        canvas.DrawImage(r.Left + (r.Width() - item.Image.width()) / 2, r.Top + (r.Height() - item.Image.height()) / 2,
                         item.Image);
    } else if (Images() && item.ImageIndex >= 0) {
        Images()->Draw(canvas, r.Left + (r.Width() - Images()->Width()) / 2,
                       r.Top + (r.Height() - Images()->Height()) / 2, item.ImageIndex, true);
    }
}

} // namespace controls
