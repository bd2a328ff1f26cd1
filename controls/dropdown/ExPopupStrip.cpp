/*
 * Builds and lays out the popup's header or footer strip: a row of TExButton children made from
 * the linked drop-down's header or footer items, drawn over a painted background and caption.
 * SetExDropDown links the strip, follows the drop-down's image list, copies its appearance and
 * applies visibility and height. After that, CreateButtons rebuilds the buttons, ArrangeButtons
 * places them inside buttonArea, and each resize places them again. Each button carries its item's
 * index as its tag, and a click hands that index to the subclass, which passes it on to the
 * drop-down's click event. The footer adds a size grip that resizes the popup window by dragging.
 */
#include "controls/dropdown/ExPopupStrip.h"

#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/ExButton.h"
#include "controls/dropdown/paint/StripPainting.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/WidgetColors.h"

#include <QMouseEvent>

namespace controls {

using namespace platform;

TExPopupStrip::TExPopupStrip(QWidget *parent, bool footer) : QWidget(parent), m_footer(footer)
{
    // Qt does not clear the strip before a paint, so the painting must cover the whole strip, and
    // so must an OnDrawBackGround handler that replaces it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The buttons follow the list themselves.
    m_imagesLink.OnFree = [this] {
        // The caption's image is drawn from m_images, so once the list is freed the strip drops it
        // and repaints without it.
        m_images = nullptr;
        update();
    };
}

TExPopupStrip::~TExPopupStrip() = default;

void TExPopupStrip::SetExDropDown(TExCustomDropDown *dropDown)
{
    m_dropDown = dropDown;
    TImageList *images = dropDown ? dropDown->Images() : nullptr;
    // The link follows the list before m_images is set, so freeing the list later clears m_images
    // through OnFree; a null drop-down unlinks it.
    m_imagesLink.Follow(images);
    m_images = images;
    if (dropDown)
        copyAppearance();
    // This runs even without a drop-down, so visibility and height always follow the appearance
    // that is current.
    appearanceChanged();
}

void TExPopupStrip::appearanceChanged()
{
    const TStripAppearance &appearance = Appearance();
    setVisible(appearance.Visible());
    // A negative appearance height is clamped to 0, so setFixedHeight never gets a negative value.
    setFixedHeight(std::max(0, appearance.Height));
    update();
}

void TExPopupStrip::RecreateButtons()
{
    if (m_dropDown)
        CreateButtons();
}

TRect TExPopupStrip::buttonArea() const
{
    // The footer flag and whether the grip shows go to StripButtonArea together with the whole
    // strip rectangle.
    return StripButtonArea(Rect(0, 0, width(), height()), m_footer, gripShown());
}

void TExPopupStrip::CreateButtons()
{
    if (!m_dropDown)
        return;
    // Old buttons go first, so the list ends up with exactly one button per item, in item order.
    ClearButtons();
    const TRect area = buttonArea();
    const int areaHeight = area.Height();
    for (int i = 0; i < itemCount(); ++i) {
        const THeaderButton *source = item(i);
        auto *button = new TExButton(this);
        button->setAppearance(&m_dropDown->ButtonAppearance());
        button->setCaption(source->Caption());
        button->setImages(m_images);
        button->setImageIndex(source->ImageIndex());
        button->setEnabled(source->Enabled());
        // Only footer items carry a modal result, and only those buttons are linked to the
        // drop-down.
        if (const auto *footerItem = dynamic_cast<const TFooterButton *>(source)) {
            button->setExDropDown(m_dropDown);
            button->setModalResult(footerItem->ModalResult());
        }
        // Size order: content size first, then a positive item width or height overrides it, then
        // the height is clamped to the area; an item height of 30 in a 20-pixel area gives 20.
        button->AutoSizeToContent();
        if (source->Width() > 0)
            button->resize(source->Width(), button->height());
        if (source->Height() > 0)
            button->resize(button->width(), source->Height());
        if (button->height() > areaHeight)
            button->resize(button->width(), std::max(0, areaHeight));
        // The tag is the item index, which the click handler reports back to buttonClicked.
        button->setTag(i);
        button->OnClick = [this](QObject *sender) {
            if (auto *clicked = qobject_cast<TExButton *>(sender))
                buttonClicked(clicked->Tag());
        };
        button->show();
        m_buttonList.Add(button);
    }
    ArrangeButtons();
}

void TExPopupStrip::ClearButtons()
{
    for (int i = m_buttonList.Count() - 1; i >= 0; --i) {
        TExButton *button = m_buttonList.GetItemsEx(i);
        // A button whose click is running goes once it has returned.
        button->hide();
        // hide removes the button from view at once, while deleteLater frees it from the event
        // loop.
        button->deleteLater();
    }
    m_buttonList.Clear();
}

void TExPopupStrip::UpdateButtons()
{
    if (!m_dropDown)
        return;
    // Buttons are refreshed in place and none are added or removed, so the count stays what
    // CreateButtons made; item widths, heights and the height clamp are not applied again after
    // the resize to content.
    for (int i = 0; i < m_buttonList.Count(); ++i) {
        TExButton *button = m_buttonList.GetItemsEx(i);
        button->setAppearance(&m_dropDown->ButtonAppearance());
        button->setImages(m_images);
        if (const THeaderButton *source = item(i)) {
            button->setCaption(source->Caption());
            button->setImageIndex(source->ImageIndex());
            button->setEnabled(source->Enabled());
        }
        button->AutoSizeToContent();
    }
    ArrangeButtons();
}

void TExPopupStrip::ArrangeButtons()
{
    if (m_buttonList.Count() == 0)
        return;
    const TRect area = buttonArea();
    std::vector<int> widths;
    for (TExButton *button : m_buttonList)
        widths.push_back(button->width());
    // ArrangeStripButtons returns one left edge per width, in list order, according to the
    // alignment.
    const std::vector<int> lefts = ArrangeStripButtons(area, widths, Appearance().ButtonAlignment);
    for (int i = 0; i < m_buttonList.Count(); ++i) {
        TExButton *button = m_buttonList.GetItemsEx(i);
        // Vertical position is half of (area.Bottom minus height), never above area.Top: with Top
        // 2, Bottom 24 and height 20 it gives max(2, 2) = 2.
        button->move(lefts[i], std::max(area.Top, (area.Bottom - button->height()) / 2));
    }
}

void TExPopupStrip::paintStrip(TCanvas &canvas)
{
    const TStripAppearance &appearance = Appearance();
    const TRect r = Rect(0, 0, width(), height());
    // The strip draws its own edges when no drop-down is linked or the drop-down draws no border
    // (width 0 or less, or colour clNone).
    const bool ownEdges =
        !m_dropDown || m_dropDown->DropDownBorderWidth() <= 0 || m_dropDown->DropDownBorderColor() == clNone;
    DrawStripBackground(canvas, r, appearance, m_footer, ownEdges);
    QString caption = appearance.Caption;
    // The handler edits a copy, so the appearance's caption stays as it is.
    if (OnGetText)
        OnGetText(this, caption);
    if (caption.isEmpty() && appearance.ImageIndex < 0)
        return;
    int textRight = r.Right;
    if (m_buttonList.Count() > 0)
        textRight = m_buttonList.GetItemsEx(m_buttonList.Count() - 1)->x() - 2;
    DrawStripCaption(canvas, r, appearance, caption, textRight, m_images, this);
}

void TExPopupStrip::paintEvent(QPaintEvent *)
{
    platform::TWidgetCanvas canvas(*this);
    platform::guarded([&] {
        // The handler replaces paintStrip, so the footer's size grip is not drawn either.
        if (OnDrawBackGround) {
            OnDrawBackGround(this, canvas, Rect(0, 0, width(), height()));
            return;
        }
        paintStrip(canvas);
    });
}

void TExPopupStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The button area depends on the strip's size, so every resize places the buttons again.
    ArrangeButtons();
}

// ---- header ----

TExHeader::TExHeader(QWidget *parent) : TExPopupStrip(parent, false), m_appearance(parent)
{
    // Each change of the header's own appearance copy applies visibility and height again.
    m_appearance.OnChange = [this] { appearanceChanged(); };
}

void TExHeader::setAppearance(const THeaderAppearance &appearance)
{
    m_appearance.Assign(appearance);
    appearanceChanged();
}

const THeaderButtons *TExHeader::Buttons() const
{
    return m_dropDown ? &m_dropDown->DropDownHeader().Buttons() : nullptr;
}

int TExHeader::itemCount() const { return Buttons() ? Buttons()->Count() : 0; }

const THeaderButton *TExHeader::item(int index) const { return Buttons() ? Buttons()->Items(index) : nullptr; }

// Called only from SetExDropDown after a drop-down was checked, so m_dropDown is not null here.
void TExHeader::copyAppearance() { m_appearance.Assign(m_dropDown->DropDownHeader()); }

void TExHeader::buttonClicked(int index)
{
    // The drop-down is the sender, and the index is the button's tag, which matches the item
    // index.
    if (m_dropDown && m_dropDown->OnDropDownHeaderButtonClick)
        m_dropDown->OnDropDownHeaderButtonClick(m_dropDown, index);
}

// ---- footer ----

TExFooter::TExFooter(QWidget *parent) : TExPopupStrip(parent, true), m_appearance(parent)
{
    m_appearance.OnChange = [this] { appearanceChanged(); };
    // Tracking delivers moves without a pressed button, so the cursor can change over the grip.
    setMouseTracking(true);
}

void TExFooter::setAppearance(const TFooterAppearance &appearance)
{
    m_appearance.Assign(appearance);
    appearanceChanged();
}

const TFooterButtons *TExFooter::Buttons() const
{
    return m_dropDown ? &m_dropDown->DropDownFooter().Buttons() : nullptr;
}

int TExFooter::itemCount() const { return Buttons() ? Buttons()->Count() : 0; }

const THeaderButton *TExFooter::item(int index) const { return Buttons() ? Buttons()->Items(index) : nullptr; }

void TExFooter::copyAppearance() { m_appearance.Assign(m_dropDown->DropDownFooter()); }

void TExFooter::buttonClicked(int index)
{
    if (m_dropDown && m_dropDown->OnDropDownFooterButtonClick)
        m_dropDown->OnDropDownFooterButtonClick(m_dropDown, index);
}

// The grip shows only with SizeGrip set, a drop-down linked and the popup sizeable.
bool TExFooter::gripShown() const { return m_appearance.SizeGrip && m_dropDown && m_dropDown->PopupSizeable(); }

void TExFooter::paintStrip(TCanvas &canvas)
{
    TExPopupStrip::paintStrip(canvas);
    if (!gripShown())
        return;
    const int border = m_appearance.BorderWidth;
    // The grip box is 16 pixels wide, ending one pixel left of the border: width 200 and border 1
    // give Left 183 and Right 198.
    DrawSizeGrip(canvas, Rect(width() - border - 16, 1, width() - border - 1, height()), m_appearance.BorderColor);
}

// The zone is the bottom-right corner, 12 by 15 pixels, whatever the border width: width 200 and
// height 24 need x > 188 and y > 9.
bool TExFooter::inGripZone(QPoint at) const { return gripShown() && at.x() > width() - 12 && at.y() > height() - 15; }

void TExFooter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && inGripZone(event->position().toPoint())) {
        m_sizing = true;
        // The global start point and window size are kept so that each move computes the size from
        // the start rather than adding steps.
        m_sizingFrom = event->globalPosition().toPoint();
        m_sizingSize = window()->size();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TExFooter::mouseMoveEvent(QMouseEvent *event)
{
    if (m_sizing) {
        // A frameless popup has no sizing frame; the grip drags the popup's
        // bottom-right corner itself (QWindow::startSystemResize could hand
        // the drag to the window system instead); the popup keeps its
        // smallest size.
        const QPoint moved = event->globalPosition().toPoint() - m_sizingFrom;
        // From 300x200 a move of (-50, 10) gives 250x210; with a minimum of 280x100 the result is
        // 280x210.
        window()->resize((m_sizingSize + QSize(moved.x(), moved.y())).expandedTo(window()->minimumSize()));
        return;
    }
    if (inGripZone(event->position().toPoint()))
        setCursor(Qt::SizeFDiagCursor);
    else
        unsetCursor();
}

void TExFooter::mouseReleaseEvent(QMouseEvent *event)
{
    // Any released button ends the drag.
    m_sizing = false;
    unsetCursor();
    QWidget::mouseReleaseEvent(event);
}

void TExFooter::leaveEvent(QEvent *event)
{
    // During a drag the pointer may leave the strip, and the sizing cursor stays.
    if (!m_sizing)
        unsetCursor();
    QWidget::leaveEvent(event);
}

} // namespace controls
