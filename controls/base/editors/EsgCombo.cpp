#include "controls/base/editors/EsgCombo.h"

#include "controls/base/OfficeTheme.h"
#include "controls/base/editors/EditorDrawing.h"
#include "platform/HandlerGuard.h"
#include "platform/ThemeService.h"
#include "platform/ui/ApplicationStyle.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>

namespace controls {

using namespace platform;

namespace {

constexpr int kLeastButtonWidth = 14;
constexpr int kMostButtonWidth = 32;

} // namespace

TEsgCustomCombo::TEsgCustomCombo(QWidget *parent) : QComboBox(parent), TLabelProperties(static_cast<QWidget &>(*this))
{
    // Qt's combo box answers a new style by building its popup list; the
    // list is built with the style in force when it is first needed.
    const auto takeEditorStyle = [this] {
        const QScopedValueRollback setting(m_settingStyle, true);
        QComboBox::setStyle(&editorStyle());
    };
    takeEditorStyle();
    platform::followApplicationStyle(*this, takeEditorStyle);
    setMouseTracking(true);
    setMaxVisibleItems(8);
    attachedLabel().setUseControlFont(true);
    attachedLabel().setMeasureWithoutPrefix(true);
    // The face colour goes on the palette when the combo is first polished
    // (before it shows or paints), unless a colour given before then puts
    // it there: a grid editor is made and given its colour every time a
    // cell is edited, and each palette set resolves and sends the palette
    // to the combo again.
    m_facePending = true;
}

bool TEsgCustomCombo::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && m_facePending)
        applyColor(m_color);
    // The edit text comes with the editable style, however that is set; it
    // is polished before it is shown and can take the pointer.
    if (event->type() == QEvent::ChildPolished && lineEdit() != nullptr
        && static_cast<QChildEvent *>(event)->child() == lineEdit())
        lineEdit()->installEventFilter(this);
    return QComboBox::event(event);
}

void TEsgCustomCombo::setStyle(TComboStyle style)
{
    setEditable(style != TComboStyle::csDropDownList);
    dropUnwantedCompleter();
}

void TEsgCustomCombo::setAutoComplete(bool autoComplete)
{
    if (m_autoComplete == autoComplete)
        return;
    m_autoComplete = autoComplete;
    dropUnwantedCompleter();
    QLineEdit *edit = lineEdit();
    if (!autoComplete || edit == nullptr || edit->completer() != nullptr)
        return;
    // The completion the platform gives an editable combo of its own.
    auto *completer = new QCompleter(model(), edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCompletionColumn(modelColumn());
    setCompleter(completer);
}

// An edit made after the setting (a change of style) comes with the
// platform's completer.
void TEsgCustomCombo::dropUnwantedCompleter()
{
    if (!m_autoComplete && lineEdit() != nullptr && lineEdit()->completer() != nullptr)
        setCompleter(nullptr);
}

void TEsgCustomCombo::applyColor(TColor color)
{
    m_facePending = false;
    m_faceIsParents = false;
    m_color = color;
    platform::setRoleColor(*this, {QPalette::Base, QPalette::Button}, color);
    update();
}

void TEsgCustomCombo::setColor(TColor color)
{
    if (m_loading)
        m_loadedColor = color;
    applyColor(color);
}

void TEsgCustomCombo::Loaded()
{
    m_loading = false;
    if (m_dropWidth > 0)
        setDroppedWidth(m_dropWidth);
    m_oldColor = m_loadedColor;
    m_oldIsParents = false;
    if (!m_flatParentColor || m_flat)
        applyColor(m_loadedColor);
    attachedLabel().followEnabled();
    attachedLabel().place();
    Init();
}

// The parent's colour is asked again whenever the palette changes: its
// value, not the colour it had when taken.
void TEsgCustomCombo::applyParentColor()
{
    applyColor(parentColor());
    m_faceIsParents = true;
}

void TEsgCustomCombo::restoreColor(TColor color, bool parents)
{
    if (parents)
        applyParentColor();
    else
        applyColor(color);
}

TColor TEsgCustomCombo::parentColor() const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return clBtnFace;
    return fromQColor(parent->palette().color(parent->backgroundRole()));
}

void TEsgCustomCombo::Init()
{
    m_normalColor = m_color;
    m_normalIsParents = m_faceIsParents;
}

void TEsgCustomCombo::SelectItem(const QString &AString)
{
    const int index = findText(AString, Qt::MatchExactly);
    if (index >= 0)
        setCurrentIndex(index);
}

void TEsgCustomCombo::setButtonWidth(int width)
{
    if (width < kLeastButtonWidth || width > kMostButtonWidth)
        return;
    m_setButtonWidth = width;
    if (QLineEdit *edit = lineEdit())
        edit->setGeometry(editFieldRect());
    update();
}

void TEsgCustomCombo::setFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    // A flat combo's frame is its own drawing (the borders below); Qt has
    // no sunken 3-D border of the platform's to switch off with it.
    if (flat && m_flatParentColor && parentWidget())
        applyParentColor();
    else
        applyColor(m_loadedColor);
}

void TEsgCustomCombo::setEtched(bool etched)
{
    if (etched == m_etched)
        return;
    m_etched = etched;
    update();
}

void TEsgCustomCombo::setFlatLineColor(TColor color)
{
    m_flatLineColor = color;
    update();
}

void TEsgCustomCombo::setFlatParentColor(bool parentColor)
{
    m_flatParentColor = parentColor;
    update();
}

void TEsgCustomCombo::setBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TEsgCustomCombo::setDropWidth(int width)
{
    m_dropWidth = width;
    if (width > 0)
        setDroppedWidth(width);
}

void TEsgCustomCombo::setDroppedWidth(int width) { view()->setMinimumWidth(width); }

void TEsgCustomCombo::setDroppedDown(bool dropped)
{
    if (dropped)
        showPopup();
    else
        hidePopup();
}

void TEsgCustomCombo::showPopup()
{
    QComboBox::showPopup();
    m_droppedDown = true;
    update(buttonArea());
}

void TEsgCustomCombo::hidePopup()
{
    QComboBox::hidePopup();
    const bool wasDropped = m_droppedDown;
    m_droppedDown = false;
    update(buttonArea());
    if (wasDropped && OnDropUp)
        platform::guarded([this] { OnDropUp(this); });
}

// The client area's right ButtonWidth pixels, repainted whole when the list
// opens or closes.
QRect TEsgCustomCombo::buttonArea() const { return QRect(width() - ButtonWidth(), 0, ButtonWidth(), height()); }

QRect TEsgCustomCombo::dropButtonRect() const
{
    return QRect(QPoint(width() - ButtonWidth() + 2, 0), QPoint(width() - 1, height() - 1)).adjusted(1, 1, -1, -1);
}

QRect TEsgCustomCombo::editFieldRect() const
{
    return QRect(3, 3, std::max(0, width() - ButtonWidth() - 6), std::max(0, height() - 6));
}

void TEsgCustomCombo::HandleSetFocus()
{
    if (isColorSet(FocusBorderColor))
        update();
    if (isColorSet(FocusColor))
        applyColor(FocusColor);
    attachedLabel().setControlFocused(true);
}

void TEsgCustomCombo::focusInEvent(QFocusEvent *event)
{
    dropUnwantedCompleter();
    QComboBox::focusInEvent(event);
    m_hasFocus = true;
    HandleSetFocus();
    update();
}

void TEsgCustomCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    m_hasFocus = false;
    if (isColorSet(FocusColor) && isColorSet(m_normalColor))
        restoreColor(m_normalColor, m_normalIsParents);
    attachedLabel().setControlFocused(false);
    update();
}

void TEsgCustomCombo::enterEvent(QEnterEvent *event)
{
    QComboBox::enterEvent(event);
    if (m_mouseInControl || !isEnabled())
        return;
    m_mouseInControl = true;
    if (AutoFocus && (window() == this || window()->isActiveWindow()))
        setFocus(Qt::MouseFocusReason);
    update();
}

void TEsgCustomCombo::leaveEvent(QEvent *event)
{
    QComboBox::leaveEvent(event);
    if (m_mouseInControl && isEnabled())
        m_mouseInControl = false;
    m_buttonHover = false;
    update();
}

void TEsgCustomCombo::followPointer(int x) { followDropButtonHover(*this, m_buttonHover, x, ButtonWidth()); }

void TEsgCustomCombo::mouseMoveEvent(QMouseEvent *event)
{
    QComboBox::mouseMoveEvent(event);
    followPointer(event->position().toPoint().x());
}

bool TEsgCustomCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (const auto x = pointerEnteringField(*this, watched, lineEdit(), event))
        followPointer(*x);
    return QComboBox::eventFilter(watched, event);
}

void TEsgCustomCombo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange && m_settingStyle) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && m_flat && !m_loading) {
        if (isEnabled()) {
            m_flatParentColor = m_oldParentColor;
            restoreColor(m_oldColor, m_oldIsParents);
        } else {
            m_oldParentColor = m_flatParentColor;
            m_oldColor = m_color;
            m_oldIsParents = m_faceIsParents;
            applyParentColor();
        }
    } else if (event->type() == QEvent::FontChange) {
        attachedLabel().place();
    } else if (event->type() == QEvent::PaletteChange && m_faceIsParents) {
        // Open or closed, a face in the parent's colour takes its new value
        // (the same value again changes nothing).
        applyParentColor();
    } else if (event->type() == QEvent::PaletteChange && isSystemColor(m_color)) {
        // The system colours are the palette's: the face takes the new value
        // of its colour (the same value again changes nothing).
        applyColor(m_color);
    }
}

bool TEsgCustomCombo::mouseButtonDown() const
{
    return QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton);
}

int TEsgCustomCombo::ButtonWidth() const
{
    return m_setButtonWidth.value_or(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2);
}

bool TEsgCustomCombo::themesActive() const { return IsThemedComCtl6(); }

bool TEsgCustomCombo::customPainting() const
{
    if (IsVista && !isColorSet(ButtonColor))
        return false;
    return m_flat || isColorSet(ButtonColor) || isColorSet(m_borderColor)
           || (isColorSet(FocusBorderColor) && m_hasFocus) || (!isEnabled() && themesActive() && !DisabledBorder);
}

bool TEsgCustomCombo::bordersAsked() const
{
    return m_flat || isColorSet(m_borderColor) || (isColorSet(FocusBorderColor) && m_hasFocus)
           || (!isEnabled() && themesActive() && !DisabledBorder);
}

bool TEsgCustomCombo::bordersWanted() const
{
    if (isEnabled() && !m_flat && !isColorSet(m_borderColor) && !isColorSet(FocusBorderColor))
        return false;
    return !(IsVista && !isColorSet(m_borderColor));
}

void TEsgCustomCombo::paintButton(TCanvas &canvas) const
{
    TRect r = fromQRect(dropButtonRect());
    if (isColorSet(ButtonColor)) {
        const bool down = m_buttonHover && mouseButtonDown();
        r = Rect(r.Left - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        paintColoredDropButton(canvas, r, stateColor(ButtonColor, ButtonColorHot, ButtonColorDown, m_buttonHover, down),
                               ButtonBorderColor, mouseButtonDown() ? ButtonTextColorDown : ButtonTextColor, 4);
    } else if (!themesActive()
               || !paintThemedDropButton(
                   canvas, this, r,
                   themedDropButtonState(isEnabled(), mouseButtonDown(), m_buttonHover, m_droppedDown))) {
        r.Left -= 4;
        r.Top += 1;
        r.Bottom -= 1;
        paintClassicDropButton(canvas, r, isEnabled());
    }
}

// The face left of the button and the ground beside it: the field and its
// text never cover the button.
TRect TEsgCustomCombo::faceBesideButton() const { return Rect(0, 0, width() - ButtonWidth() - 4, height()); }

void TEsgCustomCombo::paintBorders(TCanvas &canvas) const
{
    if (!bordersWanted())
        return;
    TEditorBorder border;
    border.borderColor = m_borderColor;
    border.focusBorderColor = FocusBorderColor;
    border.parentColor = parentColor();
    border.controlColor = m_color;
    border.flatLineColor = m_flat ? m_flatLineColor : clNone;
    border.enabled = isEnabled();
    border.focused = m_hasFocus;
    border.themedLibrary = IsComCtl6OrLater();
    border.disabledBorder = DisabledBorder;
    border.focusFrame = FocusBorder && (m_mouseInControl || m_hasFocus);
    border.buttonWidth = ButtonWidth();
    const TRect window = Rect(0, 0, width(), height());
    paintEditorBorder(canvas, window, border);

    if (!m_mouseInControl && !m_hasFocus && !(IsWinXP && themesActive())) {
        // The ground around the button, which the platform's frame would
        // otherwise show.
        TRect area = InflateRect(Rect(width() - ButtonWidth() - 2, 0, width(), height()), -2, -2);
        area = Rect(area.Left, area.Top + 1, area.Right - 1, area.Bottom - 1);
        fillRectAround(canvas, area, fromQRect(dropButtonRect()), clBtnFace);
    }
}

void TEsgCustomCombo::paintEvent(QPaintEvent *event)
{
    if (!customPainting()) {
        QComboBox::paintEvent(event);
        // The platform's frame stays, a disabled one included, unless a
        // look of the combo's own asks for its borders.
        if (bordersAsked()) {
            platform::TWidgetCanvas canvas(*this);
            paintBorders(canvas);
        }
        return;
    }
    platform::TWidgetCanvas canvas(*this);
    canvas.FillColor(Rect(0, 0, width(), height()), m_color);
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    if (leftToRight)
        paintButton(canvas);
    if (!isEditable()) {
        // Left to right, the field's highlight and text stay within the
        // face beside the button; the field lies there whole, so the text
        // needs no clip of the canvas's own beyond its rectangle.
        const TRect face = faceBesideButton();
        setCanvasFont(canvas.Font(), font(), isEnabled() ? clWindowText : clGrayText);
        TRect field = fromQRect(editFieldRect());
        if (m_hasFocus && !m_droppedDown) {
            canvas.FillColor(leftToRight ? IntersectRect(field, face) : field, clHighlight);
            canvas.Font().setColor(clHighlightText);
        }
        canvas.Brush().setStyle(TBrushStyle::bsClear);
        TRect text = InflateRect(field, -1, 0);
        const QString shown = currentText();
        constexpr unsigned format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (!leftToRight || (!IsRectEmpty(text) && IntersectRect(text, face) == text)) {
            canvas.DrawText(shown, text, format);
        } else if (!IsRectEmpty(text)) {
            canvas.SaveDC();
            canvas.IntersectClipRect(face);
            canvas.DrawText(shown, text, format);
            canvas.RestoreDC(-1);
        }
    }
    if (leftToRight)
        paintBorders(canvas);
}

} // namespace controls
