/*
 * Builds an edit with a button embedded at its right end. TExSpeedButton paints itself and tracks
 * the pointer, and on a left release inside itself tells its holder, TEsgEditButton, which calls
 * OnClick and then moves the focus. TEsgEditBtn points that OnClick at its virtual ButtonClick,
 * which F4 also reaches, and lays out the holder and its own text margins on every resize.
 * TEsgUnitEditBtn overrides ButtonClick to pop up its list of units, and paints the chosen unit in
 * the space reserved between the text and the button.
 */
#include "controls/base/editors/EditButton.h"

#include "controls/base/ThemeBinding.h"
#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/EditorKeys.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Edges.h"
#include "platform/ui/WidgetColors.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

using namespace platform;

namespace {

// Width and height the edit gives its button when it is made; setButtonWidth later changes only
// the width.
constexpr int kEmbeddedButton = 18;
// Pixels the unit edit reserves for its unit text when it is made.
constexpr int kDefaultUnitSpace = 20;

// The frame of a bordered edit, around its client area.
constexpr int kFrame = 2;

} // namespace

// ---- the speed button ----

TExSpeedButton::TExSpeedButton(TEsgEditButton &holder) : QWidget(&holder), m_holder(holder)
{
    // Hover tracking, so the hot look follows the pointer in and out.
    setAttribute(Qt::WA_Hover);
}

void TExSpeedButton::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

void TExSpeedButton::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TExSpeedButton::setGlyph(const TBitmap &glyph)
{
    m_glyph = glyph;
    m_glyph.setTransparent(true);
    update();
}

void TExSpeedButton::setNumGlyphs(int count)
{
    // At least one glyph: a count of 0 or less becomes 1.
    m_numGlyphs = std::max(1, count);
    update();
}

void TExSpeedButton::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on an enabled button arms it.
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_pressed = true;
    update();
}

void TExSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only after this button's own left press; a release outside the button
    // clears the pressed look without a click.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint()))
        m_holder.buttonReleased();
}

void TExSpeedButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hot = true;
    update();
}

void TExSpeedButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hot = false;
    update();
}

// The theme's push button in the pressed, hot or normal state; false
// without a visual theme.
bool TExSpeedButton::paintThemed(TCanvas &canvas, const TRect &rect) const
{
    return TOpenTheme(ExXPVS(), this, QStringLiteral("button"))
        .DrawBackground(canvas, BP_PUSHBUTTON,
                        m_pressed ? PBS_PRESSED
                        : m_hot   ? PBS_HOT
                                  : PBS_NORMAL,
                        rect);
}

// The face: in the holder's colours, the theme's push button, a flat edge
// or a push-button frame.
void TExSpeedButton::paintGround(TCanvas &canvas) const
{
    TRect r = Rect(0, 0, width(), height());
    // Holder colours win over theme and edges: stateColor picks among the normal, hot and down
    // colours by the button's hot and pressed state.
    if (isColorSet(m_holder.ButtonColor)) {
        canvas.FillColor(
            r, stateColor(m_holder.ButtonColor, m_holder.ButtonColorHot, m_holder.ButtonColorDown, m_hot, m_pressed));
        return;
    }
    // The theme is tried only when IsWinXP is set, and a failed theme draw falls back to the plain
    // edges.
    if (IsWinXP && paintThemed(canvas, r))
        return;
    if (m_flat)
        DrawEdge(canvas, r, m_pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
    else
        DrawFrameControl(canvas, r, DFC_BUTTON, DFCS_BUTTONPUSH | (m_pressed ? DFCS_PUSHED : 0));
}

void TExSpeedButton::paint(TCanvas &canvas) const
{
    paintGround(canvas);
    // Glyph first, caption drawn over it; a pressed caption shifts one pixel right and down.
    drawSpeedButtonGlyph(canvas, size(), m_glyph, m_numGlyphs, isEnabled(), m_pressed);
    if (m_caption.isEmpty())
        return;
    setCanvasFont(canvas.Font(), font(), clBlack);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    TRect text = Rect(0, 0, width(), height());
    if (m_pressed)
        text = OffsetRect(text, 1, 1);
    canvas.DrawText(m_caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

QImage TExSpeedButton::paintFace() const
{
    const platform::TWidgetColors colors(*this);
    // At least 1 by 1, so a button not yet sized still yields a usable image.
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    TCanvas canvas(&image);
    paint(canvas);
    return image;
}

void TExSpeedButton::paintEvent(QPaintEvent *)
{
    // A button painted in its holder's colours keeps the flat look after.
    if (isColorSet(m_holder.ButtonColor))
        m_flat = true;
    platform::TWidgetCanvas canvas(*this);
    paint(canvas);
}

// ---- the holder ----

TEsgEditButton::TEsgEditButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_button = new TExSpeedButton(*this);
    resize(20, 25);
}

void TEsgEditButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The speed button always fills the whole holder, whatever size it is given.
    m_button->setGeometry(rect());
}

void TEsgEditButton::buttonReleased()
{
    // The handler runs guarded; the focus then goes to the focus control when it takes tab focus,
    // is enabled and lacks the focus, otherwise to the holder itself under the same three tests.
    platform::guarded([this] {
        if (OnClick)
            OnClick(this);
    });
    if (m_focusControl && (m_focusControl->focusPolicy() & Qt::TabFocus) && m_focusControl->isEnabled()
        && !m_focusControl->hasFocus())
        m_focusControl->setFocus(Qt::MouseFocusReason);
    else if ((focusPolicy() & Qt::TabFocus) && !hasFocus() && isEnabled())
        setFocus(Qt::MouseFocusReason);
}

// ---- the edit ----

TEsgEditBtn::TEsgEditBtn(QWidget *parent) : QLineEdit(parent)
{
    m_button = new TEsgEditButton(this);
    m_button->resize(kEmbeddedButton, kEmbeddedButton);
    // A click hands the focus back to this edit, and the holder's click goes through the virtual
    // ButtonClick so that a subclass's override runs.
    m_button->setFocusControl(this);
    m_button->OnClick = [this](QObject *) { ButtonClick(); };
    // Starts with the text 0; layoutEdit then sets the button and margins for the initial size.
    setText(QStringLiteral("0"));
    layoutEdit();
    // Without its editor the text takes nothing typed, pasted, dropped or composed.
    guardTextInput(*this, [this] { return editable(); });
}

void TEsgEditBtn::setButtonWidth(int width)
{
    // Only the width changes; the height stays as it is.
    m_button->resize(width, m_button->height());
    layoutEdit();
}

void TEsgEditBtn::setIsWinXP(bool xp)
{
    m_isWinXP = xp;
    // Passed on to the speed button, which reads it when painting, and repainted at once.
    m_button->Button().IsWinXP = xp;
    m_button->Button().update();
}

void TEsgEditBtn::setRightAlign(bool right)
{
    // An unchanged alignment is left alone.
    if (right == m_rightAlign)
        return;
    m_rightAlign = right;
    setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TEsgEditBtn::setBorderSingle(bool single)
{
    // The frame changes both the button's rect and the text insets, so the layout is redone.
    setFrame(single);
    layoutEdit();
}

void TEsgEditBtn::setUnitSize(int size)
{
    m_unitSize = size;
    layoutEdit();
    update();
}

int TEsgEditBtn::minimumEditHeight() const { return minimumEditTextHeight(*this); }

void TEsgEditBtn::layoutEdit()
{
    const int buttonWidth = m_button->width();
    m_button->setGeometry(embeddedButtonRect(size(), buttonWidth, hasFrame()));
    // The right margin keeps the text clear of the button and the unit: button width plus 5, plus
    // the unit space and 3 more when there is one. An 18-pixel button with 20 for the unit leaves
    // 46 pixels; without a unit, 23.
    const int inset = hasFrame() ? 1 : 3;
    setTextMargins(inset, inset, buttonWidth + 5 + m_unitSize + (m_unitSize > 0 ? 3 : 0), 0);
}

void TEsgEditBtn::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // Growing back to the minimum height raises another resize event, which does the layout, so
    // this pass stops here.
    if (height() < minimumEditHeight()) {
        resize(width(), minimumEditHeight());
        return;
    }
    layoutEdit();
}

void TEsgEditBtn::ButtonClick()
{
    platform::guarded([this] {
        if (OnClickBtn)
            OnClickBtn(this);
    });
}

void TEsgEditBtn::HandleKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The handler sees the key first and may set it to 0 to eat it before anything else acts on
    // it.
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key == 0)
        return;
    // F4 presses the button unless Ctrl or Alt is held; Shift+F4 still presses it.
    if (key == Qt::Key_F4 && !(shift & (Qt::ControlModifier | Qt::AltModifier)))
        ButtonClick();
}

void TEsgEditBtn::HandleCharMessage(QChar &key)
{
    // A null character tells keyPressEvent to skip HandleKeyPress.
    if (!m_editorEnabled)
        key = QChar();
}

void TEsgEditBtn::keyPressEvent(QKeyEvent *event)
{
    // Edit commands refused while the text cannot be edited are eaten here.
    if (refusedEditCommand(*event, editable())) {
        event->accept();
        return;
    }
    auto passed = splitKeyPress(
        *event, [this](int &key, Qt::KeyboardModifiers shift) { HandleKeyDown(key, shift); },
        [this](QChar &key) {
            HandleCharMessage(key);
            if (!key.isNull())
                HandleKeyPress(key);
        });
    // Only what the handlers leave of the key press is passed to the line edit; the event is
    // accepted either way, so it does not reach the parent.
    if (passed)
        QLineEdit::keyPressEvent(passed.get());
    event->accept();
}

void TEsgEditBtn::contextMenuEvent(QContextMenuEvent *event) { showEditMenu(*this, event->globalPos(), editable()); }

void TEsgEditBtn::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Skipped while the left button is down, so a click into the edit places the caret instead of
    // selecting all.
    if (AutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
}

// ---- the unit edit ----

TEsgUnitEditBtn::TEsgUnitEditBtn(QWidget *parent) : TEsgEditBtn(parent)
{
    // Right-aligned, so the value ends next to its unit.
    setUnitSize(kDefaultUnitSpace);
    setRightAlign(true);
}

void TEsgUnitEditBtn::setUnitID(const QString &unit)
{
    m_unitID = unit;
    update();
}

void TEsgUnitEditBtn::setUnitSpace(int space) { setUnitSize(space); }

void TEsgUnitEditBtn::setTextAndUnit(const QString &value)
{
    for (const QString &unit : m_units) {
        // A unit that does not occur at all never matches, also where it is
        // one character longer than the text; an empty unit occurs nowhere.
        const qsizetype at = unit.isEmpty() ? -1 : value.indexOf(unit);
        // The first occurrence must end the text. With units m and mm and the value 5mm: m first
        // occurs at 1, not at 2, so it fails; mm occurs at 1 = 3 - 2, so the text becomes 5 and
        // the unit mm.
        if (at >= 0 && at == value.size() - unit.size()) {
            setText(value.first(value.size() - unit.size()));
            setUnitID(unit);
            return;
        }
    }
}

void TEsgUnitEditBtn::ButtonClick()
{
    // The base raises OnClickBtn first; a menu left from an earlier click is deleted before the
    // new one is built.
    TEsgEditBtn::ButtonClick();
    delete m_menu.data();
    m_menu = new QMenu(this);
    for (int k = 1; k <= m_units.size(); ++k) {
        QAction *action = m_menu->addAction(m_units[k - 1]);
        // Each action carries its 1-based index by value.
        connect(action, &QAction::triggered, this, [this, k] { UnitCommand(k); });
    }
    const int frame = hasFrame() ? kFrame : 0;
    // The menu opens at the edit's bottom edge, 15 pixels left of its inner right edge.
    m_menu->popup(mapToGlobal(QPoint(width() - frame - 15, height() - frame)));
}

void TEsgUnitEditBtn::UnitCommand(int k)
{
    // An index outside 1 to the list's size is ignored.
    if (k < 1 || k > m_units.size())
        return;
    const QString unit = m_units[k - 1];
    // Compared before the unit is written, so OnUnitChanged fires only for a different unit,
    // though the unit is written and repainted either way.
    const bool changed = unit != m_unitID;
    setUnitID(unit);
    if (changed && OnUnitChanged)
        platform::guarded([&] { OnUnitChanged(this, unit); });
}

void TEsgUnitEditBtn::paintEvent(QPaintEvent *event)
{
    // The line edit paints first; the unit is drawn over it in a box unitSize wide that ends 3
    // pixels left of the button and runs from 2 pixels below the top frame to the bottom frame.
    TEsgEditBtn::paintEvent(event);
    const int frame = hasFrame() ? kFrame : 0;
    const int right = width() - frame - EditButton().width() - 3;
    platform::TWidgetCanvas canvas(*this);
    setCanvasFont(canvas.Font(), font(), clWindowText);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    TRect r = Rect(right - unitSize(), frame + 2, right, height() - frame);
    canvas.DrawText(m_unitID, r, DT_LEFT | DT_EDITCONTROL | DT_NOPREFIX);
}

} // namespace controls
