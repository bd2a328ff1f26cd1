/*
 * Keeps a collection of keys, lays them out as a calculator by name, tracks a hot and a pressed
 * key from mouse events, and paints each key on a themed or classic push-button face. A key
 * reports its changes to its collection, and the collection reports them to the panel. The panel
 * then drops a hot or pressed index that no longer names an enabled key, and repaints unless it
 * sits in a drop-down. A press marks the pressed key; the release turns it into a click through
 * clickedKey and OnButtonClick. Each paint draws every key, with the hot one last.
 */
#include "controls/dropdown/ButtonPanel.h"

#include "controls/base/ThemeBinding.h"
#include "controls/base/editors/EditorDrawing.h"
#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/core/CalculatorKeypad.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/DrawFlags.h"
#include "platform/draw/Edges.h"
#include "platform/ui/WidgetColors.h"

#include <QMouseEvent>

#include <algorithm>

namespace controls {

using namespace platform;

namespace {

// The caption colour given to special keys when a calculator is built; it is the same value as the
// appearance's default special text colour.
constexpr TColor SpecialCaptionColor = 128;

// TRect takes edges, with right and bottom one past QRect's right() and bottom(). For example,
// QRect(2, 3, 10, 5) becomes (2, 3)-(12, 8).
TRect toRect(const QRect &r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

} // namespace

// ---- one key ----

void TButtonItem::Assign(const TButtonItem &source)
{
    if (&source == this)
        return;
    // Everything is copied except the special flag, the bounds and the owning collection; the
    // collection's Assign sets the flag and bounds separately.
    m_caption = source.m_caption;
    m_captionColor = source.m_captionColor;
    m_tag = source.m_tag;
    m_imageIndex = source.m_imageIndex;
    m_image = source.m_image;
    m_enabled = source.m_enabled;
    m_name = source.m_name;
    // One change is raised for the whole copy.
    changed();
}

// The key's position is found by pointer in its collection; it is -1 without a collection.
int TButtonItem::Index() const { return m_collection ? m_collection->IndexOf(this) : -1; }

// A key with no collection changes without telling anyone.
void TButtonItem::changed()
{
    if (m_collection)
        m_collection->changed();
}

void TButtonItem::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed();
}

void TButtonItem::setCaptionColor(TColor color)
{
    if (color == m_captionColor)
        return;
    m_captionColor = color;
    changed();
}

void TButtonItem::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    changed();
}

// Unlike the other writers, this one raises a change every time, even for the same image.
void TButtonItem::setImage(const QImage &image)
{
    m_image = image;
    changed();
}

void TButtonItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void TButtonItem::setSpecial(bool special)
{
    if (special == m_special)
        return;
    m_special = special;
    changed();
}

void TButtonItem::setBounds(int left, int top, int width, int height)
{
    // All four values are checked first, so a layout pass that leaves a key where it is raises no
    // change.
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    changed();
}

// ---- the collection ----

TButtonItem &TButtonItems::Add() { return Insert(Count()); }

TButtonItem &TButtonItems::Insert(int index)
{
    // The index is clamped, so -1 inserts at the front and any index past the end appends. For
    // example, with 3 keys, Insert(7) gives index 3.
    index = std::clamp(index, 0, Count());
    // Keys are held by unique_ptr, so a reference to a key stays valid while others are inserted
    // or erased; only its Index() moves.
    auto &item = *m_items.insert(m_items.begin() + index, std::make_unique<TButtonItem>(this));
    changed();
    return *item;
}

void TButtonItems::Delete(int index)
{
    // An index out of range is ignored and raises nothing.
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    changed();
}

void TButtonItems::Clear()
{
    // Clearing an empty collection raises nothing.
    if (m_items.empty())
        return;
    m_items.clear();
    changed();
}

void TButtonItems::Assign(const TButtonItems &source)
{
    if (&source == this)
        return;
    // OnChange is parked while the copy is built, so each key's Add and writers do not reach the
    // panel. It is restored and raised once at the end.
    const auto notify = std::exchange(OnChange, nullptr);
    m_items.clear();
    for (const auto &from : source.m_items) {
        TButtonItem &item = Add();
        item.Assign(*from);
        // The key's Assign leaves out the special flag and the bounds, so they are copied here.
        item.setSpecial(from->Special());
        item.setBounds(from->Left(), from->Top(), from->Width(), from->Height());
    }
    OnChange = notify;
    changed();
}

int TButtonItems::IndexOf(const TButtonItem *item) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [item](const auto &own) { return own.get() == item; });
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

void TButtonItems::changed()
{
    if (OnChange)
        OnChange();
}

// ---- the panel ----

TCustomButtonPanel::TCustomButtonPanel(QWidget *parent) : QWidget(parent), m_buttons(this)
{
    // Mouse tracking delivers move events with no button held, which hot tracking needs.
    setMouseTracking(true);
    // Each paint fills the whole widget first, so Qt need not erase behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_buttons.OnChange = [this] { ButtonsChanged(); };
    m_appearance.OnChange = [this] { AppearanceChanged(); };
    m_imagesLink.OnChange = [this] { ButtonsChanged(); };
    // When the image list goes away, the pointer is dropped before the layout runs again.
    m_imagesLink.OnFree = [this] {
        m_images = nullptr;
        ArrangeButtons();
    };
}

TCustomButtonPanel::~TCustomButtonPanel()
{
    // The callbacks that capture this panel are cleared before its members are destroyed.
    m_buttons.OnChange = nullptr;
    m_appearance.OnChange = nullptr;
    if (m_images)
        m_images->UnRegisterChanges(m_imagesLink);
}

void TCustomButtonPanel::ButtonsChanged()
{
    // A key that went away or was disabled is neither hot nor pressed.
    if (m_buttonHot >= 0 && (!validIndex(m_buttonHot) || !m_buttons.Items(m_buttonHot).Enabled()))
        m_buttonHot = -1;
    if (m_buttonDown >= 0 && (!validIndex(m_buttonDown) || !m_buttons.Items(m_buttonDown).Enabled()))
        m_buttonDown = -1;
    // Inside a drop-down, a key change does not repaint the panel.
    if (!m_exDropDown)
        update();
}

void TCustomButtonPanel::setImages(TCustomImageList *images)
{
    if (images == m_images)
        return;
    // The link follows the new list, so that list's changes and its destruction reach this panel.
    m_imagesLink.Follow(images);
    m_images = images;
    ArrangeButtons();
}

void TCustomButtonPanel::setCaptionGap(int gap)
{
    if (gap == m_captionGap)
        return;
    m_captionGap = gap;
    if (!m_exDropDown)
        update();
}

void TCustomButtonPanel::setButtonPanelType(TButtonPanelType type)
{
    if (type == m_buttonPanelType)
        return;
    m_buttonPanelType = type;
    // This only lays the keys out; switching to plCalculator builds no keys, BuildButtons does.
    ArrangeButtons();
}

void TCustomButtonPanel::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    // Unlike key and appearance changes, this repaints even inside a drop-down.
    update();
}

void TCustomButtonPanel::setButtonAppearance(const TButtonAppearance &appearance)
{
    m_appearance.Assign(appearance);
    // The font and caption colours raise no change of their own.
    AppearanceChanged();
}

void TCustomButtonPanel::AppearanceChanged()
{
    // Inside the popup the keys are painted when it shows.
    if (!m_exDropDown)
        update();
}

TExCustomDropDown *TCustomButtonPanel::ExDropDown() const { return m_exDropDown; }

void TCustomButtonPanel::setExDropDown(TExCustomDropDown *dropDown) { m_exDropDown = dropDown; }

void TCustomButtonPanel::Loaded()
{
    // Inside a drop-down, loading builds no keys.
    if (!m_exDropDown)
        BuildButtons();
}

int TCustomButtonPanel::ButtonAtPos(QPoint point) const
{
    // Keys are tried in collection order, so where keys overlap the lower index wins.
    for (int i = 0; i < m_buttons.Count(); ++i)
        if (m_buttons.Items(i).GetRect().contains(point))
            return i;
    return -1;
}

QRect TCustomButtonPanel::GetButtonRect(int index) const
{
    // An invalid index gives an empty rectangle at (-1, -1).
    if (!validIndex(index))
        return QRect(-1, -1, 0, 0);
    return m_buttons.Items(index).GetRect();
}

void TCustomButtonPanel::GetButtonArea(QRect &rect) const
{
    // The key area is the client rectangle less OffSetX at both sides and OffSetY at top and
    // bottom.
    rect = this->rect().adjusted(OffSetX, OffSetY, -OffSetX, -OffSetY);
}

void TCustomButtonPanel::ClearButtons() { m_buttons.Clear(); }

void TCustomButtonPanel::ResetButtons()
{
    // The collection is emptied first because BuildButtons fills only an empty one.
    ClearButtons();
    BuildButtons();
}

void TCustomButtonPanel::BuildButtons()
{
    // Keys are built only into an empty collection of the calculator type, so keys already there
    // are kept and just laid out again.
    if (m_buttons.Count() == 0 && m_buttonPanelType == plCalculator) {
        for (const TCalculatorKey &key : calculatorKeys()) {
            TButtonItem &item = m_buttons.Add();
            item.setCaption(QString::fromUtf16(key.caption));
            item.setName(QString::fromUtf16(key.name));
            item.setTag(key.tag);
            item.setSpecial(key.special);
            if (key.special)
                item.setCaptionColor(SpecialCaptionColor);
        }
    }
    ArrangeButtons();
}

void TCustomButtonPanel::ArrangeButtons()
{
    if (m_buttonPanelType != plCalculator || m_buttons.Count() == 0)
        return;
    QRect area;
    GetButtonArea(area);
    // The rectangles follow the order of calculatorKeys(), so a key's entry there gives its
    // rectangle.
    const auto rects = arrangeCalculatorKeys(area);
    const auto &keys = calculatorKeys();
    // A key finds its place by its name, so that a reordered or shortened
    // collection still lays out as a calculator.
    for (int i = 0; i < m_buttons.Count(); ++i) {
        TButtonItem &item = m_buttons.Items(i);
        const auto key = std::find_if(keys.begin(), keys.end(),
                                      [&item](const TCalculatorKey &k) { return item.Name() == QStringView(k.name); });
        // A key whose name matches no calculator key keeps its current bounds.
        if (key == keys.end())
            continue;
        const QRect &r = rects[std::size_t(key - keys.begin())];
        item.setBounds(r.left(), r.top(), r.width(), r.height());
    }
}

void TCustomButtonPanel::InvalidateButton(int index)
{
    // The rectangle is grown by 8 pixels on every side, so the area around the key is repainted
    // along with it.
    if (validIndex(index))
        update(m_buttons.Items(index).GetRect().adjusted(-8, -8, 8, 8));
}

void TCustomButtonPanel::ButtonClick(int index)
{
    if (OnButtonClick)
        OnButtonClick(this, index);
}

// A Qt widget paints only in its paint event: the key's rectangle is
// invalidated and drawn (DrawButton) by the next paint, rather than drawn at
// once on the panel's canvas.
void TCustomButtonPanel::SetButtonHot(int index)
{
    // The same index or a disabled key is ignored. An index out of range, such as -1, passes and
    // clears the hot key.
    if (index == m_buttonHot || (validIndex(index) && !m_buttons.Items(index).Enabled()))
        return;
    // The old key's place waits for the next paint event, while the new key is repainted at once.
    if (m_buttonHot >= 0)
        InvalidateButton(std::exchange(m_buttonHot, -1));
    m_buttonHot = index;
    drawKeyAtOnce(m_buttonHot);
}

void TCustomButtonPanel::SetButtonDown(int index)
{
    if (index == m_buttonDown || (validIndex(index) && !m_buttons.Items(index).Enabled()))
        return;
    // The old pressed key's place waits for the next paint, as for the hot key.
    if (m_buttonDown >= 0)
        InvalidateButton(std::exchange(m_buttonDown, -1));
    m_buttonDown = index;
    drawKeyAtOnce(m_buttonDown);
}

void TCustomButtonPanel::drawKeyAtOnce(int index)
{
    // A widget is drawn in its paint event only: painting the key's place
    // there at once is how the key is drawn (DrawButton) before the move or
    // the press returns.
    if (validIndex(index) && isVisible())
        repaint(m_buttons.Items(index).GetRect());
}

void TCustomButtonPanel::HandleMouseDown(QPoint point)
{
    const int index = ButtonAtPos(point);
    // A press off every key, or on a disabled one, leaves the pressed key as it was.
    if (index >= 0 && m_buttons.Items(index).Enabled())
        SetButtonDown(index);
}

void TCustomButtonPanel::HandleMouseMove(QPoint point)
{
    const int index = ButtonAtPos(point);
    // Off every key, or over a disabled one, no key is hot.
    if (index < 0 || !m_buttons.Items(index).Enabled())
        SetButtonHot(-1);
    else
        SetButtonHot(index);
}

void TCustomButtonPanel::HandleMouseUp(QPoint point)
{
    // A release with no pressed key, such as after a press off every key, does nothing.
    if (m_buttonDown < 0)
        return;
    // The click is worked out from the pressed key and the key under the pointer before the press
    // is cleared. The key is drawn up again before OnButtonClick runs, and a negative result
    // raises no click.
    const int clicked = clickedKey(m_buttonDown, ButtonAtPos(point));
    SetButtonDown(-1);
    if (clicked >= 0)
        ButtonClick(clicked);
}

void TCustomButtonPanel::HandleMouseLeave() { SetButtonHot(-1); }

void TCustomButtonPanel::HandleSize() { ArrangeButtons(); }

// Every mouse button presses and clicks a key.
void TCustomButtonPanel::mousePressEvent(QMouseEvent *event)
{
    // The position is in widget coordinates, rounded to whole pixels.
    guarded([&] { HandleMouseDown(event->position().toPoint()); });
}

void TCustomButtonPanel::mouseMoveEvent(QMouseEvent *event)
{
    guarded([&] { HandleMouseMove(event->position().toPoint()); });
}

void TCustomButtonPanel::mouseReleaseEvent(QMouseEvent *event)
{
    guarded([&] { HandleMouseUp(event->position().toPoint()); });
}

void TCustomButtonPanel::leaveEvent(QEvent *)
{
    guarded([&] { HandleMouseLeave(); });
}

void TCustomButtonPanel::resizeEvent(QResizeEvent *)
{
    // On every resize the calculator keys are fitted to the new area.
    guarded([&] { HandleSize(); });
}

QImage TCustomButtonPanel::pictureOf(const TButtonItem &item) const
{
    // A key's own image takes precedence over the image list.
    if (!item.Image().isNull())
        return item.Image();
    if (m_images && item.ImageIndex() >= 0 && item.ImageIndex() < m_images->Count()) {
        // The list's picture is drawn into a transparent image of the list's size, in the key's
        // enabled or disabled look.
        QImage picture(m_images->Width(), m_images->Height(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        TCanvas canvas(&picture);
        m_images->Draw(canvas, 0, 0, item.ImageIndex(), item.Enabled());
        return picture;
    }
    return {};
}

QSize TCustomButtonPanel::pictureSize(const TButtonItem &item) const
{
    if (!item.Image().isNull())
        return item.Image().size();
    // Any non-negative index with a list reserves the list's size; it is not checked against the
    // list's count.
    if (m_images && item.ImageIndex() >= 0)
        return QSize(m_images->Width(), m_images->Height());
    return {};
}

void TCustomButtonPanel::GetButtonExtent(QSize &size)
{
    // A one-pixel scratch image gives a canvas to measure captions in the keys' font.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&scratch);
    canvas.Font().Assign(m_appearance.Font());
    int pictureWidth = 0;
    int pictureHeight = 0;
    int captionWidth = 0;
    int captionHeight = 0;
    for (int i = 0; i < m_buttons.Count(); ++i) {
        const TButtonItem &item = m_buttons.Items(i);
        const QSize picture = pictureSize(item);
        pictureWidth = std::max(pictureWidth, picture.width());
        pictureHeight = std::max(pictureHeight, picture.height());
        if (!item.Caption().isEmpty()) {
            const TSize extent = canvas.TextExtent(item.Caption());
            captionWidth = std::max(captionWidth, extent.cx);
            captionHeight = std::max(captionHeight, extent.cy);
        }
    }
    // The largest picture and the largest caption are combined, with the gap only when some key
    // has each. For example, pictures 16 wide, captions 30 wide and a gap of 4 give a side-by-side
    // width of 50 plus twice ButtonOffSetX.
    const bool both = pictureWidth > 0 && captionWidth > 0;
    const int gap = both ? m_captionGap : 0;
    if (m_buttonLayout == ilCaptionLeft || m_buttonLayout == ilCaptionRight)
        size = QSize(2 * ButtonOffSetX + pictureWidth + gap + captionWidth,
                     std::max(pictureHeight, captionHeight) + 2 * ButtonOffSetY);
    else
        size = QSize(std::max(pictureWidth, captionWidth) + 2 * ButtonOffSetX,
                     2 * ButtonOffSetY + pictureHeight + gap + captionHeight);
}

void TCustomButtonPanel::DrawButtonFace(int index, TCanvas &canvas)
{
    const TRect r = toRect(m_buttons.Items(index).GetRect());
    canvas.FillRect(r);
    // The panel's own enabled state, not the key's, picks disabled; pressed wins over hot.
    const int state = !isEnabled()            ? stDisabled
                      : index == m_buttonDown ? stPressed
                      : index == m_buttonHot  ? stHot
                                              : stNormal;
    // When the theme does not draw the background, the classic push-button frame is drawn, with
    // pushed and inactive flags to match the state.
    if (!TOpenTheme(ATXPVS(), this, QStringLiteral("button")).DrawBackground(canvas, BP_PUSHBUTTON, state, r))
        DrawFrameControl(canvas, r, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (state == stPressed ? DFCS_PUSHED : 0)
                             | (state == stDisabled ? DFCS_INACTIVE : 0));
}

void TCustomButtonPanel::DrawButton(int index, TCanvas &canvas)
{
    if (!validIndex(index))
        return;
    const TButtonItem &item = m_buttons.Items(index);
    // A key whose right edge lies left of the panel is not drawn.
    if (item.Left() < 0 && item.Left() + item.Width() < 0)
        return;
    DrawButtonFace(index, canvas);

    const QImage picture = pictureOf(item);
    // Without a picture the size is zero, so the centring below puts nothing off-centre.
    const QSize pic = picture.isNull() ? QSize() : pictureSize(item);
    const QRect inner = item.GetRect().adjusted(ButtonOffSetX, ButtonOffSetY, -ButtonOffSetX, -ButtonOffSetY);
    canvas.Font().Assign(m_appearance.Font());
    // The key's face is the palette's button (themed or classic), its
    // caption's colour fixed: on a dark face a black caption turns light.
    canvas.Font().setColor(
        legibleOn(clBtnFace, item.Special() ? m_appearance.SpecialTextColor() : m_appearance.TextColor()));
    // A clear brush keeps the caption from painting over the face behind it.
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    const QString &caption = item.Caption();
    const bool hasCaption = !caption.isEmpty();
    const TSize extent = hasCaption ? canvas.TextExtent(caption) : TSize{};
    const auto text = [&](TRect r, unsigned align) { canvas.DrawText(caption, r, align | DT_VCENTER | DT_SINGLELINE); };
    const auto draw = [&](int x, int y) {
        if (!picture.isNull())
            canvas.DrawImage(x, y, picture);
    };
    // This centres the picture in the inner area. For example, a top of 4, a height of 30 and a
    // picture 16 high give y = 4 + 7 = 11.
    const int middleY = inner.top() + (inner.height() - pic.height()) / 2;
    const int middleX = inner.left() + (inner.width() - pic.width()) / 2;

    switch (m_buttonLayout) {
    case ilCaptionRight:
        // The picture is at the left edge and the caption starts after it plus the gap; a caption
        // alone is centred.
        draw(inner.left(), middleY);
        if (hasCaption) {
            if (picture.isNull())
                text(toRect(inner), DT_CENTER);
            else
                text(toRect(inner.adjusted(pic.width() + m_captionGap, 0, 0, 0)), DT_LEFT);
        }
        break;
    case ilCaptionLeft:
        if (hasCaption)
            text(toRect(inner.adjusted(0, 0, -pic.width(), 0)), picture.isNull() ? DT_CENTER : DT_LEFT);
        // The picture is placed after the caption's measured width plus the gap, and the caption's
        // room is cut by the picture's width.
        draw(inner.left() + (hasCaption ? extent.cx + m_captionGap : 0), middleY);
        break;
    case ilCaptionTop:
        if (hasCaption)
            text(toRect(inner.adjusted(0, 0, 0, -pic.height())), DT_CENTER);
        // The caption is centred in the area above the picture's height, and the picture goes
        // below the caption's height plus the gap.
        draw(middleX, hasCaption ? inner.top() + extent.cy + m_captionGap : middleY);
        break;
    case ilCaptionBottom:
        // With a caption, the picture sits at the top and the caption starts below it plus the
        // gap.
        draw(middleX, hasCaption ? inner.top() : middleY);
        if (hasCaption)
            text(toRect(inner.adjusted(0, picture.isNull() ? 0 : pic.height() + m_captionGap, 0, 0)), DT_CENTER);
        break;
    }
}

void TCustomButtonPanel::DrawButtons(TCanvas &canvas, bool hotOnly)
{
    // The hot key last, over its neighbours' shared border.
    if (!hotOnly)
        for (int i = 0; i < m_buttons.Count(); ++i)
            if (i != m_buttonHot)
                DrawButton(i, canvas);
    // The hot key is drawn alone when hotOnly is set.
    if (m_buttonHot >= 0)
        DrawButton(m_buttonHot, canvas);
}

void TCustomButtonPanel::paintEvent(QPaintEvent *)
{
    guarded([&] {
        platform::TWidgetCanvas canvas(*this);
        // The panel colour covers the whole widget; outside a drop-down a black outline is drawn
        // over it.
        canvas.FillColor(Rect(0, 0, width(), height()), m_color);
        if (!m_exDropDown) {
            canvas.Brush().setStyle(TBrushStyle::bsClear);
            canvas.Pen().setStyle(TPenStyle::psSolid);
            canvas.Pen().setColor(clBlack);
            canvas.Rectangle(Rect(0, 0, width(), height()));
        }
        // This brush is what DrawButtonFace's FillRect uses, so each key's rectangle is cleared in
        // the panel colour before its face is drawn.
        canvas.Brush().setStyle(TBrushStyle::bsSolid);
        canvas.Brush().setColor(m_color);
        DrawButtons(canvas, false);
    });
}

} // namespace controls
