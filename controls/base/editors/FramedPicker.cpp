/*
 * Supplies the frame, drop-down button and hover and focus state shared by the grid's date
 * pickers, and TEsgDateTimePicker's painting on top of them. TFramedDateTimePicker keeps the
 * border colour, the metro flag and the pointer and focus flags. Enter, leave, move and focus
 * events and the line edit's event filter update those flags, and the flags drive how the button,
 * the flat outline and the TEditorBorder are painted. TEsgDateTimePicker paints the platform
 * picker first, then the outline and borders; in the metro look it clears the platform button's
 * strip, draws its own button and clips that out before the borders are drawn.
 */
#include "controls/base/editors/FramedPicker.h"

#include "controls/base/ThemeBinding.h"
#include "platform/draw/Edges.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace controls {

using namespace platform;

QString versionText(std::uint32_t number)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(number >> 24)
        .arg((number >> 16) & 0xFF)
        .arg((number >> 8) & 0xFF)
        .arg(number & 0xFF);
}

TFramedDateTimePicker::TFramedDateTimePicker(QWidget *parent, TDateTimeKind kind) : TDateTimePickerBase(parent, kind) {}

void TFramedDateTimePicker::setBorderColor(TColor color)
{
    // Repaints only on a real change.
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TFramedDateTimePicker::setMetroStyle(bool metro)
{
    if (metro == m_metroStyle)
        return;
    m_metroStyle = metro;
    update();
}

bool TFramedDateTimePicker::mouseButtonDown() const
{
    // True while the left or right button is held anywhere in the application, not only over this
    // picker.
    return QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton);
}

void TFramedDateTimePicker::paintButton(TCanvas &canvas, const TRect &r, int faceInset, int arrowLeft) const
{
    // A set ButtonColor wins, with the hot or down colour chosen from hover and mouse state.
    // Otherwise the themed button is tried, and the classic one is drawn when themes are off or
    // the themed paint reports failure.
    if (isColorSet(ButtonColor)) {
        // The pressed look needs both a held button and the pointer over the button.
        const bool down = mouseButtonDown() && m_buttonHover;
        paintColoredDropButton(canvas, r, stateColor(ButtonColor, ButtonColorHot, ButtonColorDown, m_buttonHover, down),
                               ButtonBorderColor, mouseButtonDown() ? ButtonTextColorDown : ButtonTextColor, arrowLeft,
                               faceInset);
    } else if (!themedActive()
               || !paintThemedDropButton(
                   canvas, this, r,
                   themedDropButtonState(isEnabled(), mouseButtonDown(), m_buttonHover, DroppedDown()))) {
        paintClassicDropButton(canvas, r, isEnabled());
    }
}

bool TFramedDateTimePicker::themedActive() const { return m_isThemed && ExXPVS().IsThemeActive(); }

TEditorBorder TFramedDateTimePicker::border(TBorderRings rings) const
{
    // Gathers into one value everything the shared border painter reads; the focus frame needs
    // FocusBorder and either the pointer over the picker or focus.
    TEditorBorder b;
    b.rings = rings;
    b.borderColor = m_borderColor;
    b.focusBorderColor = FocusBorderColor;
    b.parentColor = parentColor();
    b.controlColor = Color();
    b.enabled = isEnabled();
    b.focused = hasPickerFocus();
    b.themedLibrary = themedLibrary();
    b.disabledBorder = DisabledBorder;
    b.focusFrame = focusBorderActive();
    b.buttonWidth = ButtonWidth();
    return b;
}

void TFramedDateTimePicker::paintOutline(TCanvas &canvas, bool innerAllSides) const
{
    const TColor parent = parentColor();
    // No border takes the parent's colour and so hides the outline; a themed library uses its
    // disabled border colour; otherwise the set border colour is used. The inner ring takes the
    // parent's colour only with a single border.
    const TColor outer = BorderStyle() == TBorderStyle::bsNone ? parent
                         : themedLibrary()                     ? DisabledThemedBorder
                                                               : m_borderColor;
    paintFlatOutline(canvas, size(), outer, BorderStyle() == TBorderStyle::bsSingle ? parent : outer, innerAllSides);
}

void TFramedDateTimePicker::enterEvent(QEnterEvent *event)
{
    TDateTimePickerBase::enterEvent(event);
    // Marks the pointer as in only once, and only while enabled.
    if (m_mouseInControl || !isEnabled())
        return;
    m_mouseInControl = true;
    update();
}

void TFramedDateTimePicker::leaveEvent(QEvent *event)
{
    TDateTimePickerBase::leaveEvent(event);
    // A disabled picker keeps its m_mouseInControl value.
    if (m_mouseInControl && isEnabled())
        m_mouseInControl = false;
    // The pointer is off the button, whether or not the picker takes note
    // of leaving.
    m_buttonHover = false;
    update();
}

void TFramedDateTimePicker::followPointer(int x) { followDropButtonHover(*this, m_buttonHover, x, ButtonWidth()); }

void TFramedDateTimePicker::mouseMoveEvent(QMouseEvent *event)
{
    TDateTimePickerBase::mouseMoveEvent(event);
    followPointer(event->position().toPoint().x());
}

bool TFramedDateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    // When the pointer enters the embedded field, the button's hover is updated from the reported
    // x.
    if (const auto x = pointerEnteringField(*this, watched, lineEdit(), event))
        followPointer(*x);
    return TDateTimePickerBase::eventFilter(watched, event);
}

void TFramedDateTimePicker::focusInEvent(QFocusEvent *event)
{
    // Set before the base call, so HasFocus() is already true while the base handles the event.
    m_hasFocus = true;
    TDateTimePickerBase::focusInEvent(event);
}

void TFramedDateTimePicker::focusOutEvent(QFocusEvent *event)
{
    m_hasFocus = false;
    TDateTimePickerBase::focusOutEvent(event);
}

TEsgDateTimePicker::TEsgDateTimePicker(QWidget *parent) : TFramedDateTimePicker(parent)
{
    setCtl3D(true);
    setBorderStyle(TBorderStyle::bsNone);
}

void TEsgDateTimePicker::setBorderStyle(TBorderStyle style)
{
    if (style != BorderStyle())
        TFramedDateTimePicker::setBorderStyle(style);
}

QString TEsgDateTimePicker::Version() const { return versionText(0x01000000); }

void TEsgDateTimePicker::paintBorders(TCanvas &canvas)
{
    // Returns unless the metro look is on and the picker is disabled or has a border or
    // focus-border colour.
    if (!metroActive() || !(!isEnabled() || isColorSet(BorderColor()) || isColorSet(FocusBorderColor)))
        return;
    paintEditorBorder(canvas, Rect(0, 0, width(), height()), border(TBorderRings::Three));

    // The frame round the button, which the theme's button draws itself.
    if (IsWinXPOrLater() && themedActive())
        return;
    const int clientWidth = clientRect().width();
    canvas.SaveDC();
    // The button face is clipped out, so only the frame around it gets drawn.
    canvas.ExcludeClipRect(Rect(clientWidth - ButtonWidth() + 4, 4, clientWidth - 4, clientRect().height() - 4));
    TRect button = InflateRect(Rect(clientWidth - ButtonWidth() - 2, 0, width(), height()), -2, -2);
    // Hot or focused gives a raised edge, flat while dropped down; otherwise the frame is filled
    // with the button-face colour.
    if (hotOrFocused())
        DrawEdge(canvas, button, EDGE_RAISED, BF_RECT | (DroppedDown() ? BF_FLAT : 0));
    else
        canvas.FillColor(Rect(button.Left, button.Top + 1, button.Right - 1, button.Bottom - 1), clBtnFace);
    canvas.RestoreDC(-1);
    // After the restore, the whole button is clipped out of the drawing that follows.
    canvas.ExcludeClipRect(button);
}

void TEsgDateTimePicker::eraseButtonStrip(TCanvas &canvas)
{
    // Cleared only on Vista or later with common controls 6 or later.
    if (!IsWindowsVistaOrLater() || !IsComCtl6OrLater())
        return;
    const QRect client = clientRect();
    const int left = client.width() - ButtonWidth();
    // The themed strip starts 15 pixels left of the button and runs the full height; the classic
    // one is inset 4 pixels from top and bottom.
    const TRect strip = themedActive() ? Rect(left - 15, 1, client.width(), height())
                                       : Rect(left - 2, 4, client.width() - 2, height() - 4);
    canvas.FillColor(strip, Color());
}

void TEsgDateTimePicker::PaintPicker(TCanvas &canvas)
{
    PaintPlatform(canvas);
    // What the frame around the client gets.
    if (!Ctl3D() && isColorSet(BorderColor()))
        paintOutline(canvas, false);
    if ((isColorSet(FocusBorderColor) && hasPickerFocus()) || isColorSet(BorderColor())) {
        canvas.SaveDC();
        paintBorders(canvas);
        canvas.RestoreDC(-1);
    }
    // What the client gets.
    if (Ctl3D() && !metroActive())
        return;
    // Only a picker that drops a calendar down gets the flat button: over a
    // date set with arrows it would hide them and drop nothing down.
    if (metroActive() && !dropButtonRect().isEmpty()) {
        eraseButtonStrip(canvas);
        const int clientWidth = clientRect().width();
        const TRect r = InflateRect(Rect(clientWidth - ButtonWidth() + 2, 0, width(), height()), -1, -1);
        paintButton(canvas, r, 2, 5);
        // Clipping out the button keeps paintBorders from drawing over it.
        canvas.ExcludeClipRect(Rect(clientWidth - ButtonWidth() - 4, 0, clientWidth + 2, clientRect().height()));
    }
    paintBorders(canvas);
}

} // namespace controls
