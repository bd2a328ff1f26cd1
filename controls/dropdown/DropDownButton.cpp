/*
 * Builds the arrow button that sits inside a drop-down edit: a holder widget and the speed button
 * that fills it. The holder forces its own width (m_bWidth) on every resize, sizes the speed
 * button to match, and turns the button's left-button release into its OnClick. The speed button
 * follows hover and press from its mouse events. Each paint chooses a look from its style: the
 * drop-down style (custom colours from the holder, a glyph, the themed combobox button, or the
 * classic frame with a drawn arrow) or the button style (themed push button, flat, or classic).
 * The owning edit is reached through the holder's FocusControl and may be null; its border colour
 * and its enabled and read-only state shape the drop-down look.
 */
#include "controls/dropdown/DropDownButton.h"

#include "controls/base/ThemeBinding.h"
#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/paint/ImageAndText.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Edges.h"
#include "platform/ui/WidgetColors.h"

#include <QMouseEvent>
#include <QPointer>

namespace controls {

using namespace platform;

namespace {

// The triangle is fixed at (5,7), (11,7) and (8,10), six pixels wide and three tall, whatever size
// the button has.
void arrow(TCanvas &canvas, TColor color) { fillPolygon(canvas, {Point(5, 7), Point(11, 7), Point(8, 10)}, color); }

} // namespace

// ---- the speed button ----

TExDropDownSpeedButton::TExDropDownSpeedButton(TDropDownEditButton &holder) : QWidget(&holder), m_holder(holder)
{
    // Hover attribute so enter and leave events arrive and drive m_hot.
    setAttribute(Qt::WA_Hover);
    // A click on the arrow leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

TExCustomDropDown *TExDropDownSpeedButton::dropDown() const
{
    // Null when the holder has no focus control or it is not a TExCustomDropDown; every caller
    // checks for null.
    return qobject_cast<TExCustomDropDown *>(m_holder.FocusControl());
}

void TExDropDownSpeedButton::setButtonStyle(TButtonStyle style)
{
    m_buttonStyle = style;
    update();
}

void TExDropDownSpeedButton::setEtched(bool etched)
{
    // Repaints only on a real change, as setFocused does; the other setters always repaint.
    if (etched == m_etched)
        return;
    m_etched = etched;
    update();
}

void TExDropDownSpeedButton::setFocused(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    update();
}

void TExDropDownSpeedButton::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

void TExDropDownSpeedButton::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TExDropDownSpeedButton::setGlyph(const TBitmap &glyph)
{
    m_glyph = glyph;
    update();
}

void TExDropDownSpeedButton::setNumGlyphs(int count)
{
    // A count of 0 or less reads as one frame, so the painters' division of the glyph width stays
    // valid.
    m_numGlyphs = std::max(1, count);
    update();
}

void TExDropDownSpeedButton::mousePressEvent(QMouseEvent *event)
{
    // A press on a disabled button is ignored, so its release clicks nothing.
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_down = true;
    update();
}

void TExDropDownSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Clicks only after a press seen here, and without checking where the mouse was let go.
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    update();
    // The holder's click comes after the button is already drawn up again.
    m_holder.buttonReleased();
}

void TExDropDownSpeedButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hot = true;
    update();
}

void TExDropDownSpeedButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hot = false;
    update();
}

void TExDropDownSpeedButton::paintDropDown(TCanvas &canvas)
{
    const TRect client = Rect(0, 0, width(), height());
    TExCustomDropDown *edit = dropDown();
    // Custom colours come before the glyph and the theme; face and arrow each pick their normal,
    // hot or down colour.
    if (isColorSet(m_holder.ButtonColor)) {
        const TColor face =
            stateColor(m_holder.ButtonColor, m_holder.ButtonColorHot, m_holder.ButtonColorDown, m_hot, pressed());
        canvas.FillColor(client, face);
        // A line down the left edge in the edit's border colour parts the button from the text.
        if (edit && edit->BorderColor() != clNone) {
            canvas.Pen().setColor(edit->BorderColor());
            canvas.MoveTo(0, 0);
            canvas.LineTo(0, height());
        }
        arrow(canvas, stateColor(m_holder.ButtonTextColor, m_holder.ButtonTextColorHot, m_holder.ButtonTextColorDown,
                                 m_hot, pressed()));
        return;
    }
    // With a glyph, a grey-framed face and the glyph's first state, never drawn pressed.
    if (!m_glyph.Empty()) {
        canvas.Brush().setStyle(TBrushStyle::bsSolid);
        canvas.Brush().setColor(clBtnFace);
        canvas.Pen().setStyle(TPenStyle::psSolid);
        canvas.Pen().setColor(clGray);
        canvas.Rectangle(client);
        // Frame size is the glyph's width divided by NumGlyphs: a 64-wide glyph with 4 frames
        // gives 16.
        drawSpeedButtonGlyph(canvas, QSize(m_glyph.Width() / m_numGlyphs, m_glyph.Height()), m_glyph, m_numGlyphs,
                             isEnabled(), false);
        return;
    }
    // Follows the edit: a read-only edit draws its arrow disabled even while the button itself is
    // enabled.
    const bool enabled = edit ? edit->isEnabled() && !edit->isReadOnly() : isEnabled();
    if (TOpenTheme theme(ATXPVS(), this, QStringLiteral("combobox")); platform::IsThemeActive()) {
        // Grown by one on every side, then the left edge moved back: a 16x21 client gives
        // (0,-1,17,22).
        TRect r = InflateRect(client, 1, 1);
        r.Left += 1;
        // Disabled wins over pressed, and pressed over hot.
        const int state = !enabled ? stDisabled : pressed() ? stPressed : m_hot ? stHot : stNormal;
        // If the theme fails to draw, the classic look follows.
        if (theme.DrawBackground(canvas, CP_DROPDOWNBUTTON, state, r))
            return;
    }
    // Classic look: the push frame, then a face-coloured line over the outer top and left edges
    // and a white line one pixel inside them.
    DrawFrameControl(canvas, client, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed() ? DFCS_PUSHED : 0));
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Pen().setWidth(1);
    canvas.Pen().setColor(clBtnFace);
    canvas.MoveTo(width() - 2, 0);
    canvas.LineTo(0, 0);
    canvas.LineTo(0, height() - 1);
    canvas.Pen().setColor(clWhite);
    canvas.MoveTo(width() - 3, 1);
    canvas.LineTo(1, 1);
    canvas.LineTo(1, height() - 2);
    arrow(canvas, clBlack);
}

void TExDropDownSpeedButton::paintButton(TCanvas &canvas)
{
    const TRect client = Rect(0, 0, width(), height());
    TExCustomDropDown *edit = dropDown();
    // The caption uses the edit's font when there is an edit.
    setCanvasFont(canvas.Font(), edit ? edit->font() : font(), clBtnText);
    // Flat and classic looks are painted only when no theme draws the push button.
    if (paintThemedButton(canvas))
        return;
    if (m_flat) {
        canvas.FillColor(client, clBtnFace);
        TRect edge = Rect(0, 0, width() + 1, height() + 1);
        // A pressed flat button gets a flat edge instead of the etched or raised one.
        DrawEdge(canvas, edge, m_etched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (pressed() ? BF_FLAT : 0));
        const TRect inside = InflateRect(client, -3, -3);
        DrawGlyphTransparent(canvas, m_glyph, clBtnFace, inside);
        canvas.Brush().setStyle(TBrushStyle::bsClear);
        TRect text = inside;
        canvas.DrawText(m_caption, text, DT_CENTER);
        return;
    }
    // The speed button's own look.
    DrawFrameControl(canvas, client, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed() ? DFCS_PUSHED : 0));
    // The classic glyph state follows enabled and pressed, over the whole widget.
    drawSpeedButtonGlyph(canvas, size(), m_glyph, m_numGlyphs, isEnabled(), pressed());
    if (m_caption.isEmpty())
        return;
    canvas.Font().setColor(isEnabled() ? clBtnText : clGrayText);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    TRect text = InflateRect(client, -3, -1);
    // A pressed caption moves one pixel right and down with the face.
    if (pressed())
        text = OffsetRect(text, 1, 1);
    canvas.DrawText(m_caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The theme's push button; the glyph two pixels in from the left of the
// face's inside when there is a caption beside it, else in its middle; the
// caption on its own centred, beside a glyph after it.
bool TExDropDownSpeedButton::paintThemedButton(TCanvas &canvas)
{
    const TRect client = Rect(0, 0, width(), height());
    TOpenTheme theme(ATXPVS(), this, QStringLiteral("button"));
    // No theme: the caller paints the flat or classic look instead.
    if (!theme)
        return false;
    canvas.FillColor(client, clBtnFace);
    const int state = !isEnabled() ? stDisabled : pressed() ? stPressed : m_hot ? stHot : stNormal;
    // On failure the face fill stays, and the caller paints over it.
    if (!theme.DrawBackground(canvas, BP_PUSHBUTTON, state, Rect(0, 0, width() + 1, height() + 1)))
        return false;
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    if (m_glyph.Empty()) {
        TRect text = InflateRect(client, -3, -1);
        canvas.DrawText(m_caption, text, DT_CENTER);
        return true;
    }
    const TRect inside = InflateRect(client, -2, -2);
    const int frameWidth = m_glyph.Width() / std::max(1, m_numGlyphs);
    const int shift = pressed() ? 1 : 0;
    // Client 40x22 gives inside (2,2,38,20), 36 wide; with a 16-wide frame and no caption glyphX =
    // 2 + (36-16)/2 = 12, with a caption 4, and the caption then starts at 4+16+2 = 22.
    const int glyphX = m_caption.isEmpty() ? inside.Left + (inside.Width() - frameWidth) / 2 : inside.Left + 2;
    const int glyphY = inside.Top + (inside.Height() - m_glyph.Height()) / 2;
    DrawTransparentPart(canvas, glyphX + shift, glyphY + shift, m_glyph, Bounds(0, 0, frameWidth, m_glyph.Height()),
                        m_glyph.TransparentColor());
    TRect text = InflateRect(client, -3, -1);
    text.Left = glyphX + frameWidth + 2;
    text.Top -= 1;
    canvas.DrawText(m_caption, text, 0);
    return true;
}

void TExDropDownSpeedButton::paint(TCanvas &canvas)
{
    // The holder sets bsDropDown when it makes the button.
    if (m_buttonStyle == TButtonStyle::bsDropDown)
        paintDropDown(canvas);
    else
        paintButton(canvas);
}

QImage TExDropDownSpeedButton::paintFace()
{
    const platform::TWidgetColors colors(*this);
    // At least 1x1, so a zero-sized button still yields an image.
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32);
    // Pixels the paint leaves untouched stay magenta.
    image.fill(Qt::magenta);
    TCanvas canvas(&image);
    paint(canvas);
    return image;
}

void TExDropDownSpeedButton::paintEvent(QPaintEvent *)
{
    platform::TWidgetCanvas canvas(*this);
    paint(canvas);
}

// ---- the holder ----

TDropDownEditButton::TDropDownEditButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The speed button covers the holder, so Qt does not clear the holder's background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Child of the holder, so it goes with it.
    m_button = new TExDropDownSpeedButton(*this);
    m_button->setButtonStyle(TButtonStyle::bsDropDown);
    // The width argument is ignored; 25 is only the starting height.
    SetBounds(0, 0, m_bWidth, 25);
}

void TDropDownEditButton::SetBounds(int left, int top, int, int height)
{
    // The width argument is ignored: the holder always takes m_bWidth.
    setGeometry(left, top, m_bWidth, height);
    // A hidden holder hears of its size only when it shows: the speed
    // button takes it now.
    m_button->setGeometry(0, 0, m_bWidth, height);
}

void TDropDownEditButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ConstrainButtonSize();
}

void TDropDownEditButton::ConstrainButtonSize()
{
    // A wrong width is corrected by a resize, whose own resize event then reaches the branch below
    // and places the button.
    if (width() != m_bWidth) {
        resize(m_bWidth, height());
        return;
    }
    m_button->setGeometry(0, 0, m_bWidth, height());
}

void TDropDownEditButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The speed button paints from its enabled state, which follows the holder's, so it repaints.
    if (event->type() == QEvent::EnabledChange)
        m_button->update();
}

void TDropDownEditButton::buttonReleased()
{
    // Nothing happens without a handler; the handler runs through platform::guarded.
    if (OnClick)
        platform::guarded([this] { OnClick(this); });
}

} // namespace controls
