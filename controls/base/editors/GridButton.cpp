/*
 * Draws and drives a small owner-drawn button widget: layout and glyph helpers feed one paint
 * routine, and mouse, enter/leave and change events update the state it draws. The mouse handlers
 * move m_state between up, down and exclusive, and set m_dragging from press to release. setDown
 * and notifyGroup keep grouped siblings under one parent exclusive, and ButtonPressed copies the
 * sender's AllowAllUp to each of them. paint settles the effective state and draws a flat gradient
 * face, a themed push button or a frame control; paintContent then places the glyph and caption
 * through layoutButtonContent. An attached QAction feeds its caption and checked state back
 * through followAction.
 */
#include "controls/base/editors/GridButton.h"

#include "controls/base/OfficeTheme.h"
#include "controls/base/ThemeBinding.h"
#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/EditorKeys.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/Edges.h"
#include "platform/draw/Gradient.h"
#include "platform/ui/WidgetColors.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <array>

namespace controls {

using namespace platform;

namespace {

// Width in pixels of the drop-down strip at the right edge. Presses there open the menu, the
// separator line is drawn there, and it is cut from the content rectangle.
constexpr int kDropDownPart = 12;
// Number of colour bands in a vertical gradient fill.
constexpr int kGradientBands = 16;

// One look's colour set. The field order matches the initialisers in Looks, and setLook copies
// each field into the matching m_ member.
struct LookColors {
    TColor color, colorTo, hot, hotTo, down, downTo, checked, checkedTo, borderDown, borderHot;
};

// Indexed by look number 0 to 6. clNone in a "to" slot means a solid fill, and clNone in a border
// slot means no border.
constexpr std::array<LookColors, 7> Looks{{
    {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE},
    {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31},
    {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone},
    {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080},
}};

// The look the visual style's colour scheme asks for: Luna's blue, olive
// and silver schemes their looks, any other scheme or none look 1.
int themeLook() { return IsWinXPOrLater() ? CurrentXPThemeStyle() + 1 : 1; }

// The button's gradient (DrawButtonGradient): the rectangle filled top to
// bottom in bands from one colour to the other (one colour when to is not
// set), then outlined.
void fillGradient(TCanvas &canvas, const TRect &r, TColor from, TColor to, TColor outline)
{
    if (isColorSet(to))
        DrawBandGradient(canvas, r, from, to, kGradientBands, TGradientAxis::Vertical);
    else
        canvas.FillColor(r, from);
    frameRect(canvas, r, outline);
}

// The brush is cleared so only the outline is stroked and the face filled before stays visible.
// The 8, 8 arguments give the corner rounding.
void roundedOutline(TCanvas &canvas, const TRect &r, TColor color)
{
    canvas.Pen().setColor(color);
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, 8, 8);
}

// The colour halfway down a face filled from one colour to the other (the
// one colour when the other is not set).
TColor faceUnderCaption(TColor from, TColor to) { return isColorSet(to) ? MixColors(from, to, 1, 2) : from; }

// Down and exclusive both count as pressed for the glyph choice, the 1-pixel content offset and
// the theme state.
bool isPressed(TButtonState s) { return s == TButtonState::bsDown || s == TButtonState::bsExclusive; }

// Rounds odd remainders up: extent 23 and size 16 give (23 - 16 + 1) / 2 = 4.
int centred(int extent, int size) { return (extent - size + 1) / 2; }

} // namespace

TButtonContentLayout layoutButtonContent(const QRect &client, QPoint offset, QSize glyph, QSize text,
                                         TButtonLayout layout, int margin, int spacing, bool rightToLeft)
{
    // Right-to-left mirrors only the horizontal layouts; top and bottom layouts keep their order.
    if (rightToLeft && layout == TButtonLayout::blGlyphLeft)
        layout = TButtonLayout::blGlyphRight;
    else if (rightToLeft && layout == TButtonLayout::blGlyphRight)
        layout = TButtonLayout::blGlyphLeft;
    const bool horizontal = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;

    // Along is the axis of the layout, across the other one.
    const int extent = horizontal ? client.width() : client.height();
    const int glyphAlong = horizontal ? glyph.width() : glyph.height();
    const int textAlong = horizontal ? text.width() : text.height();
    const int glyphAcross =
        centred(horizontal ? client.height() : client.width(), horizontal ? glyph.height() : glyph.width());
    const int textAcross =
        centred(horizontal ? client.height() : client.width(), horizontal ? text.height() : text.width());

    // With no caption or no glyph there is nothing to space, so the spacing is dropped before the
    // -1 cases are resolved. The test uses widths even for vertical layouts.
    if (text.width() == 0 || glyph.width() == 0)
        spacing = 0;
    // Both -1 splits the free length into three equal gaps. For example, extent 60, glyph 16 and
    // text 20 give margin = spacing = 24 / 3 = 8, so the glyph is at 8 and the text at 8 + 16 + 8
    // = 32.
    if (margin == -1 && spacing == -1) {
        margin = (extent - glyphAlong - textAlong) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // Only the margin free: the pair is centred. A 22-wide client with a 16-wide glyph and no
        // text gives spacing 0 and margin (22 - 16 + 1) / 2 = 3.
        margin = (extent - glyphAlong - spacing - textAlong + 1) / 2;
    } else if (spacing == -1) {
        spacing = (extent - margin - glyphAlong - textAlong) / 2;
    }

    int glyphAt = 0;
    int textAt = 0;
    if (layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphTop) {
        glyphAt = margin;
        textAt = glyphAt + glyphAlong + spacing;
    } else {
        // Right and bottom layouts measure the margin from the far end and put the text before the
        // glyph, so the text position can go negative when the content is wider than the client.
        glyphAt = extent - margin - glyphAlong;
        textAt = glyphAt - spacing - textAlong;
    }
    const QPoint origin = client.topLeft() + offset;
    TButtonContentLayout result;
    result.glyph = origin + (horizontal ? QPoint(glyphAt, glyphAcross) : QPoint(glyphAcross, glyphAt));
    result.text = QRect(origin + (horizontal ? QPoint(textAt, textAcross) : QPoint(textAcross, textAt)), text);
    return result;
}

TBitmap greyedGlyph(const TBitmap &glyph)
{
    // Converted to ARGB32 so each scan line can be read as QRgb values and the alpha kept per
    // pixel.
    QImage image = glyph.image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int average = (qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) / 3;
            // Compresses the range into 96 to 223. For example, pixel (200, 100, 30) averages 110
            // and becomes grey 55 + 96 = 151.
            const int grey = average / 2 + 96;
            row[x] = qRgba(grey, grey, grey, qAlpha(row[x]));
        }
    }
    TBitmap result(image);
    result.setTransparent(glyph.Transparent());
    return result;
}

TBitmap shadowGlyph(const TBitmap &glyph)
{
    if (glyph.Empty())
        return {};
    // Pixels equal to the source's transparent colour stay that colour and are marked transparent
    // below; every other pixel becomes 0x808080.
    const TColor key = glyph.TransparentColor();
    TBitmap shadow(glyph.Width(), glyph.Height());
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x)
            shadow.Canvas().SetPixel(x, y, glyph.Canvas().Pixel(x, y) == key ? key : TColor(0x808080));
    shadow.setTransparent(true);
    return shadow;
}

TExGridButton::TExGridButton(QWidget *parent) : QWidget(parent)
{
    // Same size as sizeHint. Mouse tracking delivers moves without a pressed button, which the
    // hot-tracking path in mouseMoveEvent needs.
    resize(22, 23);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

TExGridButton::~TExGridButton() = default;

void TExGridButton::setCaption(const QString &caption)
{
    m_caption = caption;
    updateAccelerator();
    update();
}

// The returned id is the one event() compares incoming shortcut events against.
void TExGridButton::updateAccelerator() { m_accelerator = grabAccelerator(*this, m_accelerator, m_caption); }

void TExGridButton::setGlyph(const TBitmap &glyph)
{
    m_glyph = glyph;
    m_glyph.setTransparent(true);
    // The greyed form is generated only while no disabled glyph exists. Once one has been made or
    // set, later glyph changes leave it as it is.
    if (m_glyphDisabled.Empty() && !glyph.Empty())
        m_glyphDisabled = greyedGlyph(m_glyph);
    // The shadow stays the one made when Shaded was last written true.
    update();
}

// Unlike setGlyph, the hot, down and disabled setters schedule no repaint; the new bitmap shows at
// the next paint.
void TExGridButton::setGlyphHot(const TBitmap &glyph)
{
    m_glyphHot = glyph;
    m_glyphHot.setTransparent(true);
}

void TExGridButton::setGlyphDown(const TBitmap &glyph)
{
    m_glyphDown = glyph;
    m_glyphDown.setTransparent(true);
}

void TExGridButton::setGlyphDisabled(const TBitmap &glyph)
{
    m_glyphDisabled = glyph;
    m_glyphDisabled.setTransparent(true);
}

void TExGridButton::setShaded(bool shaded)
{
    m_shaded = shaded;
    // The shadow is taken from the current glyph. Turning shading off keeps the old shadow, which
    // is only drawn while m_shaded is true.
    if (shaded)
        m_glyphShade = shadowGlyph(m_glyph);
}

void TExGridButton::setGroupIndex(int index)
{
    if (index == m_groupIndex)
        return;
    // Re-announcing to the new group lets a button that is already down release the down member of
    // the group it joins, and hands its AllowAllUp to every member.
    m_groupIndex = index;
    notifyGroup();
}

void TExGridButton::setAllowAllUp(bool allow)
{
    if (allow == m_allowAllUp)
        return;
    m_allowAllUp = allow;
    notifyGroup();
}

void TExGridButton::setDown(bool down)
{
    // Only check-style buttons and grouped buttons can stay down; an ungrouped plain button is
    // always forced up.
    if (m_groupIndex == 0 && m_style != TExGridButtonStyle::tasCheck)
        down = false;
    // A check-style button toggles freely: no group notice, no AllowAllUp rule and no m_state
    // change.
    if (m_style == TExGridButtonStyle::tasCheck) {
        m_down = down;
        repaint();
        return;
    }
    // A down button in a group that forbids all-up refuses release, so one member always stays
    // down.
    if (down == m_down || (m_down && !m_allowAllUp))
        return;
    m_down = down;
    if (down) {
        if (m_state == TButtonState::bsUp)
            update();
        // Exclusive marks down-by-group as distinct from down-under-the-mouse, and notifyGroup
        // then releases the sibling that was down.
        m_state = TButtonState::bsExclusive;
        notifyGroup();
    } else {
        m_state = TButtonState::bsUp;
        repaint();
    }
}

void TExGridButton::notifyGroup()
{
    if (m_groupIndex == 0 || !parentWidget())
        return;
    // Self is in the list too. ButtonPressed skips releasing the sender, so the only effect on the
    // sender is copying its own AllowAllUp.
    for (TExGridButton *other : parentWidget()->findChildren<TExGridButton *>(Qt::FindDirectChildrenOnly))
        other->ButtonPressed(m_groupIndex, this);
}

void TExGridButton::ButtonPressed(int groupIndex, TExGridButton *sender)
{
    if (groupIndex != m_groupIndex)
        return;
    // Only a down sender releases others, so a sender that went up leaves the group as it is. A
    // checkable action is unchecked along with the button.
    if (sender != this && sender->Down() && m_down) {
        m_down = false;
        m_state = TButtonState::bsUp;
        if (m_action && m_action->isCheckable())
            m_action->setChecked(false);
        update();
    }
    // The last sender's AllowAllUp overwrites each member's own value, keeping the whole group on
    // one rule.
    m_allowAllUp = sender->AllowAllUp();
}

void TExGridButton::setStyle(TExGridButtonStyle style)
{
    m_style = style;
    update();
}

void TExGridButton::setLayout(TButtonLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

void TExGridButton::setSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    update();
}

void TExGridButton::setMargin(int margin)
{
    // Values below -1 are ignored rather than clamped.
    if (margin == m_margin || margin < -1)
        return;
    m_margin = margin;
    update();
}

void TExGridButton::setShowCaption(bool show)
{
    if (show == m_showCaption)
        return;
    m_showCaption = show;
    update();
}

void TExGridButton::setFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    update();
}

void TExGridButton::setRounded(bool rounded)
{
    m_rounded = rounded;
    update();
}

void TExGridButton::setDropDownButton(bool dropDown)
{
    m_dropDownButton = dropDown;
    update();
}

void TExGridButton::setColor(TColor color)
{
    m_color = color;
    update();
}

void TExGridButton::setColorTo(TColor color)
{
    m_colorTo = color;
    update();
}

void TExGridButton::setColorChecked(TColor color)
{
    m_colorChecked = color;
    update();
}

void TExGridButton::setColorCheckedTo(TColor color)
{
    m_colorCheckedTo = color;
    update();
}

void TExGridButton::setBorderColor(TColor color)
{
    m_borderColor = color;
    update();
}

void TExGridButton::setLook(int look)
{
    // Out-of-range looks return before any field changes.
    if (look < 0 || look >= int(Looks.size()))
        return;
    const LookColors &c = Looks[std::size_t(look)];
    m_look = look;
    m_color = c.color;
    m_colorTo = c.colorTo;
    m_colorHot = c.hot;
    m_colorHotTo = c.hotTo;
    m_colorDown = c.down;
    m_colorDownTo = c.downTo;
    m_colorChecked = c.checked;
    m_colorCheckedTo = c.checkedTo;
    m_borderDownColor = c.borderDown;
    m_borderHotColor = c.borderHot;
    // A look also resets the normal border, makes the button flat and rounds only look 0,
    // overriding earlier setBorderColor, setFlat and setRounded calls.
    m_borderColor = clNone;
    m_flat = true;
    m_rounded = look == 0;
    update();
}

void TExGridButton::setAutoThemeAdapt(bool adapt)
{
    m_autoThemeAdapt = adapt;
    // Turning adaptation on applies the scheme's look at once; changeEvent applies it again on
    // each style or palette change. Turning it off keeps the current colours.
    if (adapt)
        setLook(themeLook());
}

void TExGridButton::setAutoXPStyle(bool xp)
{
    if (xp == m_autoXPStyle)
        return;
    m_autoXPStyle = xp;
    update();
}

void TExGridButton::setAction(QAction *action)
{
    // Drops every connection from the old action to this button so its changes stop arriving.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (!action)
        return;
    // Remembers the action's text so followAction can tell whether the caption was replaced by
    // hand since.
    m_actionCaption = action->text();
    setCaption(action->text());
    // The checked state is only copied into grouped all-up buttons, where setDown can both press
    // and release.
    if (m_groupIndex != 0 && m_allowAllUp)
        setDown(action->isChecked());
    connect(action, &QAction::changed, this, &TExGridButton::followAction);
}

void TExGridButton::followAction()
{
    if (!m_action)
        return;
    // The caption follows while it still shows the action's; the down state
    // while it still shows the action's checked state (it just changed).
    if (m_caption == m_actionCaption && m_action->text() != m_caption)
        setCaption(m_action->text());
    // For example, caption "Save" from the action, then setCaption("Store"), then the action
    // renames itself: the caption no longer equals the remembered text, so "Store" stays.
    m_actionCaption = m_action->text();
    if (m_groupIndex != 0 && m_allowAllUp && m_down != m_action->isChecked())
        setDown(m_action->isChecked());
}

void TExGridButton::Click()
{
    // OnClick takes priority: the action is triggered only when no OnClick handler is set.
    platform::guarded([this] {
        if (OnClick)
            OnClick(this);
        else if (m_action)
            m_action->trigger();
    });
}

bool TExGridButton::insideForPress(QPoint pos) const
{
    return pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() <= height();
}

void TExGridButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A press on the drop-down strip opens the menu under the button's lower-left corner instead
    // of starting a press, so no click follows on release.
    if (m_dropDownButton && event->position().x() >= width() - kDropDownPart) {
        m_state = TButtonState::bsUp;
        platform::guarded([this] {
            if (OnDropDown)
                OnDropDown(this);
        });
        if (m_dropDownMenu)
            m_dropDownMenu->popup(mapToGlobal(QPoint(0, height())));
        return;
    }
    // A down button keeps its exclusive state while pressed. Check-style buttons always show down
    // and repaint at once.
    if (!m_down) {
        m_state = TButtonState::bsDown;
        update();
    }
    if (m_style == TExGridButtonStyle::tasCheck) {
        m_state = TButtonState::bsDown;
        repaint();
    }
    // Marks the start of a press, tracked by move and release. MouseLeave also keeps the hot state
    // while it is set.
    m_dragging = true;
}

void TExGridButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragging) {
        // While dragging, leaving the button shows its resting state, up or exclusive, and
        // re-entering shows it pressed again. A down check button stays drawn down either way.
        TButtonState next = m_down ? TButtonState::bsExclusive : TButtonState::bsUp;
        if (insideForPress(pos))
            next = m_down ? TButtonState::bsExclusive : TButtonState::bsDown;
        if (m_style == TExGridButtonStyle::tasCheck && m_down)
            next = TButtonState::bsDown;
        if (next != m_state) {
            m_state = next;
            update();
        }
    } else if (!m_mouseInControl) {
        retestHot(pos);
    }
}

void TExGridButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const QPoint pos = event->position().toPoint();
    const bool inside = insideForPress(pos);
    // Ungrouped buttons spring back up, and a check-style one toggles whether or not the release
    // is inside.
    if (m_groupIndex == 0) {
        m_state = TButtonState::bsUp;
        if (m_style == TExGridButtonStyle::tasCheck)
            m_down = !m_down;
        if (inside)
            update();
    } else if (inside) {
        // Grouped: a release inside toggles through setDown, which may refuse the release. A
        // release outside restores the exclusive look of a down button.
        setDown(!m_down);
        if (m_down)
            repaint();
    } else {
        if (m_down)
            m_state = TButtonState::bsExclusive;
        repaint();
    }
    // The click fires only for a release inside, after the new down state is set, so OnClick sees
    // it.
    if (inside)
        Click();
    retestHot(pos);
}

void TExGridButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click presses the button like the first.
    mousePressEvent(event);
    // m_down is unchanged by the press, so OnDblClick fires only when a grouped or check button is
    // already down.
    if (m_down && OnDblClick)
        platform::guarded([this] { OnDblClick(this); });
}

void TExGridButton::retestHot(QPoint pos)
{
    if (!m_flat || !isEnabled())
        return;
    const bool over = rect().contains(pos);
    m_mouseInControl = !over;
    if (over)
        MouseEnter();
    else
        MouseLeave();
}

void TExGridButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    MouseEnter();
}

void TExGridButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

void TExGridButton::MouseEnter()
{
    // Ignored while another widget holds the mouse grab, so buttons do not light up during a drag
    // started elsewhere.
    if (m_mouseInControl || !isEnabled() || QWidget::mouseGrabber() != nullptr)
        return;
    m_mouseInControl = true;
    // Repaints at once rather than scheduling an update, so the hot face appears before
    // OnMouseEnter runs.
    repaint();
    platform::guarded([this] {
        if (OnMouseEnter)
            OnMouseEnter(this);
    });
}

void TExGridButton::MouseLeave()
{
    // Leaving during a press keeps the hot state until the release, whose retestHot decides again.
    if (!m_mouseInControl || !isEnabled() || m_dragging)
        return;
    m_mouseInControl = false;
    update();
    platform::guarded([this] {
        if (OnMouseLeave)
            OnMouseLeave(this);
    });
}

void TExGridButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Disabling ends any press in progress, so a later release is ignored.
        if (!isEnabled())
            m_dragging = false;
        retestHot(mapFromGlobal(QCursor::pos()));
        repaint();
    } else if (event->type() == QEvent::FontChange) {
        update();
    } else if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        // The style is the visual style here: its change is the theme's.
        if (m_autoThemeAdapt)
            setLook(themeLook());
        update();
    }
}

bool TExGridButton::event(QEvent *event)
{
    // The matching shortcut is consumed even when the button is hidden or disabled; Click fires
    // only when the button and its parent are visible and it is enabled.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(event)->shortcutId() == m_accelerator) {
        if (isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible())
            Click();
        return true;
    }
    return QWidget::event(event);
}

const TBitmap &TExGridButton::chosenGlyph(TButtonState state) const
{
    // The fallback order is disabled, hot (only while up), down (for either pressed state), then
    // the normal glyph. Each falls back to the normal glyph when empty.
    if (state == TButtonState::bsDisabled)
        return m_glyphDisabled.Empty() ? m_glyph : m_glyphDisabled;
    if (m_mouseInControl && state == TButtonState::bsUp)
        return m_glyphHot.Empty() ? m_glyph : m_glyphHot;
    if (isPressed(state) && !m_glyphDown.Empty())
        return m_glyphDown;
    return m_glyph;
}

TColor TExGridButton::paintFlatFace(TCanvas &canvas, TRect &r, TButtonState state) const
{
    const bool checkedDown = m_style == TExGridButtonStyle::tasCheck && m_down;
    // The first inset leaves room for the rounded outline, or for the face when there is no down
    // border to draw on the edge.
    if (!isColorSet(m_borderDownColor) || m_rounded)
        r = InflateRect(r, -1, -1);
    TColor face = clNone;
    // A cold or disabled flat button shows the checked colours when it is a down check button,
    // otherwise the normal ones; the down border outlines it only while it is down.
    if (!m_mouseInControl || state == TButtonState::bsDisabled) {
        if (checkedDown) {
            fillGradient(canvas, r, m_colorChecked, m_colorCheckedTo, m_borderDownColor);
            face = faceUnderCaption(m_colorChecked, m_colorCheckedTo);
        } else {
            const TColor outline = m_rounded ? clNone : (m_down ? m_borderDownColor : m_borderColor);
            fillGradient(canvas, r, m_color, m_colorTo, outline);
            face = faceUnderCaption(m_color, m_colorTo);
        }
        if (isColorSet(m_borderColor)) {
            if (m_rounded)
                roundedOutline(canvas, InflateRect(r, 1, 1), m_borderColor);
            else
                frameRect(canvas, r, m_borderColor);
        }
    } else {
        // Hot colours by default, and down colours while pressed under the mouse.
        TColor from = m_colorHot, to = m_colorHotTo, border = m_borderHotColor;
        if (state == TButtonState::bsDown) {
            from = m_colorDown;
            to = m_colorDownTo;
            border = m_borderDownColor;
        }
        if (checkedDown && state != TButtonState::bsDown) {
            from = m_colorChecked;
            to = m_colorCheckedTo;
            border = m_borderDownColor;
        }
        // With no border colour set, the outline takes the face's first colour and blends in.
        const TColor outline = isColorSet(border) ? border : from;
        fillGradient(canvas, r, from, to, m_rounded ? clNone : outline);
        face = faceUnderCaption(from, to);
        if (m_rounded)
            roundedOutline(canvas, InflateRect(r, 1, 1), outline);
        if (m_dropDownButton)
            canvas.FillColor(Rect(r.Right - kDropDownPart, r.Top, r.Right - kDropDownPart + 1, r.Bottom), outline);
    }
    // A further 1-pixel inset so the content stays clear of the outline.
    r = InflateRect(r, -1, -1);
    return face;
}

void TExGridButton::paint(TCanvas &canvas) const
{
    TButtonState state = m_state;
    // A bsDisabled left in m_state from before enabling is mapped back to the resting state the
    // down flag implies.
    if (!isEnabled())
        state = TButtonState::bsDisabled;
    else if (state == TButtonState::bsDisabled)
        state = m_down && m_groupIndex != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
    if (m_style == TExGridButtonStyle::tasCheck && m_down)
        state = TButtonState::bsDown;

    setCanvasFont(canvas.Font(), font(), clBtnText);
    TRect r = Rect(0, 0, width(), height());
    // Evaluated only for raised buttons. A false result (theming off or drawing failed) falls back
    // to the classic frame control.
    const auto themed = [&] {
        return m_autoXPStyle && IsThemedComCtl6()
               && TOpenTheme(ExXPVS(), this, QStringLiteral("button"))
                      .DrawBackground(canvas, BP_PUSHBUTTON,
                                      isPressed(state)   ? stPressed
                                      : m_mouseInControl ? stHot
                                                         : stNormal,
                                      r);
    };
    TColor face = clBtnFace;
    if (m_flat) {
        // The looks' faces are fixed colours, light ones mostly: a caption
        // in a dark palette's light text would vanish on them.
        if (const TColor flatFace = paintFlatFace(canvas, r, state); isColorSet(flatFace)) {
            face = flatFace;
            canvas.Font().setColor(readableOn(face, canvas.Font().Color()));
        }
    } else if (!themed()) {
        DrawFrameControl(canvas, r, DFC_BUTTON, DFCS_BUTTONPUSH | (isPressed(state) ? DFCS_PUSHED : 0));
        r = InflateRect(r, -2, -2);
    }

    QPoint offset(0, 0);
    // Raised buttons shift pressed content 1 pixel down-right. Flat hot shaded buttons lift it 1
    // pixel the other way, where the glyph shadow shows.
    if (!m_flat && isPressed(state))
        offset = {1, 1};
    // Down-by-group is shown by filling with the checked colours over the inset, except on a flat
    // button under the mouse, which keeps its hot face.
    if (state == TButtonState::bsExclusive && (!m_flat || !m_mouseInControl)) {
        fillGradient(canvas, InflateRect(r, 1, 1), m_colorChecked, m_colorCheckedTo, clNone);
        face = faceUnderCaption(m_colorChecked, m_colorCheckedTo);
        canvas.Font().setColor(readableOn(face, clBtnText));
    } else if (m_flat && m_mouseInControl && m_shaded && state != TButtonState::bsDisabled && !isPressed(state))
        offset = {-1, -1};

    if (m_dropDownButton) {
        // The arrow is centred vertically 4 to 8 pixels from the right edge in the current text
        // colour. The strip is then cut from the content rectangle.
        const int m = (r.Top + r.Bottom) / 2;
        fillPolygon(canvas, {{r.Right - 8, m - 1}, {r.Right - 4, m - 1}, {r.Right - 6, m + 1}}, canvas.Font().Color());
        r.Right -= kDropDownPart;
    }
    // A grouped button that is down shows its content pressed: no shadow
    // under a hot glyph.
    paintContent(canvas, r, offset, m_down && m_groupIndex != 0 ? TButtonState::bsDown : state, face);
}

void TExGridButton::paintContent(TCanvas &canvas, const TRect &r, QPoint offset, TButtonState state, TColor face) const
{
    const TBitmap &glyph = chosenGlyph(state);
    QSize textSize;
    if (!m_caption.isEmpty()) {
        // Measures at the content width, so a caption wrapped by DT_CALCRECT reports its wrapped
        // height.
        TRect measure = Rect(0, 0, r.Width(), 0);
        canvas.DrawText(m_caption, measure, DT_CALCRECT);
        textSize = QSize(measure.Width(), measure.Height());
    }
    const TButtonContentLayout at =
        layoutButtonContent(toQRect(r), offset, QSize(glyph.Width(), glyph.Height()), textSize, m_layout, m_margin,
                            m_spacing, layoutDirection() == Qt::RightToLeft);
    const QPoint glyphAt = m_caption.isEmpty() ? QPoint(0, 0) : at.glyph;
    if (!glyph.Empty()) {
        const TRect whole = Rect(0, 0, glyph.Width(), glyph.Height());
        // The shadow sits 2 pixels down-right of the glyph and is drawn first so the glyph covers
        // it. It shows only for a hot, shaded, enabled button that is not drawn down.
        if (m_mouseInControl && m_shaded && state != TButtonState::bsDisabled && state != TButtonState::bsDown
            && !m_glyphShade.Empty())
            DrawTransparentPart(canvas, glyphAt.x() + 2, glyphAt.y() + 2, m_glyphShade, whole,
                                m_glyphShade.TransparentColor());
        DrawTransparentPart(canvas, glyphAt.x(), glyphAt.y(), glyph, whole, glyph.TransparentColor());
    }
    if (!m_showCaption || m_caption.isEmpty())
        return;
    QRect text = at.text;
    // Matches the -1, -1 lift of the offset, so the caption moves opposite to the glyph by one
    // pixel while hot and shaded.
    if (m_flat && m_mouseInControl && m_shaded && state != TButtonState::bsDisabled && !isPressed(state))
        text.translate(1, 1);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    const unsigned flags = DT_CENTER | DT_VCENTER | (layoutDirection() == Qt::RightToLeft ? DT_RTLREADING : 0);
    if (state == TButtonState::bsDisabled) {
        // Disabled captions are drawn twice: a highlight copy 1 pixel down-right, then the text
        // itself over it.
        TRect shifted = fromQRect(text.translated(1, 1));
        canvas.Font().setColor(clBtnHighlight);
        canvas.DrawText(m_caption, shifted, flags);
        // The shadow is made for a light face. Where it does not read (a dark
        // palette's face) the caption takes the window text of the disabled
        // button's colours, the palette's own grey for a disabled text.
        canvas.Font().setColor(outlineOn(face, clBtnShadow) == clBtnShadow ? clBtnShadow : clWindowText);
    }
    TRect bounds = fromQRect(text);
    canvas.DrawText(m_caption, bounds, flags);
}

QImage TExGridButton::paintFace() const
{
    const platform::TWidgetColors colors(*this);
    // Sized at least 1 by 1 so a zero-sized widget still yields a usable image, filled transparent
    // so unpainted corners stay clear.
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    TCanvas canvas(&image);
    paint(canvas);
    return image;
}

void TExGridButton::paintEvent(QPaintEvent *)
{
    // Screen painting and paintFace both go through paint, so the image matches what is shown.
    platform::TWidgetCanvas canvas(*this);
    paint(canvas);
}

} // namespace controls
