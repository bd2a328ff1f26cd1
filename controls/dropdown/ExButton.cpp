#include "controls/dropdown/ExButton.h"

#include "controls/base/editors/EditorKeys.h"
#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/ExPopupStrip.h"
#include "controls/dropdown/paint/ImageAndText.h"
#include "controls/dropdown/paint/TextFitting.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/ColorMath.h"
#include "platform/ui/WidgetColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

#include <utility>

namespace controls {

using namespace platform;

std::optional<bool> closeByModalResult(int modalResult)
{
    switch (modalResult) {
    case 1:  // OK
    case 6:  // Yes
    case 12: // All
    case 14: // YesToAll
        return false;
    case 2:  // Cancel
    case 3:  // Abort
    case 5:  // Ignore
    case 7:  // No
    case 13: // NoToAll
        return true;
    default:
        return std::nullopt;
    }
}

TExButton::TExButton(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    // No tab stop, and a click leaves the focus on the popup's control;
    // focused by the program, Enter and Space click it.
    setFocusPolicy(Qt::NoFocus);
    resize(23, 22);
    m_imagesLink.OnFree = [this] {
        m_images = nullptr;
        update();
    };
}

void TExButton::setAppearance(TExButtonAppearance *appearance)
{
    m_appearance = appearance;
    update();
}

void TExButton::setCaption(const QString &caption)
{
    m_caption = caption;
    m_accelerator = grabAccelerator(*this, m_accelerator, m_caption);
    update();
}

void TExButton::setImages(const TImageList *images)
{
    m_imagesLink.Follow(const_cast<TImageList *>(images));
    m_images = images;
    update();
}

void TExButton::setImageIndex(int index)
{
    m_imageIndex = index;
    update();
}

void TExButton::AutoSizeToContent()
{
    if (!m_appearance)
        return;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&scratch);
    canvas.Font().Assign(m_appearance->Font());
    QSize content = MeasureTextSize(canvas, m_caption);
    if (m_images && m_imageIndex >= 0)
        content = content.expandedTo(QSize(m_images->Width(), m_images->Height()));
    resize(content.width() + 8, content.height() + 4);
}

TExButtonState TExButton::State() const
{
    if (!isEnabled())
        return TExButtonState::Disabled;
    if (m_down && m_mouseInControl)
        return TExButtonState::Down;
    if (m_mouseInControl || hasFocus())
        return TExButtonState::Hot;
    return TExButtonState::Up;
}

template <class Step>
void TExButton::guardedStep(Step &&step)
{
    // The popup holding this button outlives the step even when a handler
    // frees the drop-down; the button then goes with it afterwards.
    QPointer<TDropDownForm> form = qobject_cast<TDropDownForm *>(window());
    if (form)
        form->enterHandler();
    platform::guarded(std::forward<Step>(step));
    if (form)
        form->leaveHandler();
}

void TExButton::Click()
{
    QPointer<TExButton> alive(this);
    if (auto *form = qobject_cast<TDropDownForm *>(window()))
        form->setModalResult(m_modalResult);
    if (m_dropDown) {
        if (const auto cancel = closeByModalResult(m_modalResult))
            m_dropDown->HideDropDown(*cancel);
    }
    if (alive && !m_internalClick && OnClick)
        OnClick(this);
}

void TExButton::DrawButton(TCanvas &canvas)
{
    if (!m_appearance)
        return;
    const TRect r = Rect(0, 0, width(), height());
    DrawExButtonFace(canvas, r, *m_appearance, State());
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    canvas.Font().Assign(m_appearance->Font());
    // A face of the style's own, or the strip showing through: a palette's
    // light text gives way to one that reads on it.
    TColor face = ExButtonFaceColor(*m_appearance, State());
    if (!isColorSet(face))
        if (const auto *strip = qobject_cast<const TExPopupStrip *>(parentWidget()))
            face = StripFaceColor(strip->Appearance());
    canvas.Font().setColor(readableOn(face, canvas.Font().Color()));
    DrawImageAndText(&canvas, r, m_caption, m_imageIndex, m_images);
}

void TExButton::paintEvent(QPaintEvent *)
{
    // The strip shows through: Qt paints the parent first.
    platform::TWidgetCanvas canvas(*this);
    platform::guarded([&] { DrawButton(canvas); });
}

// Qt tells every exit, a fast one too: its leave event stands in for the
// Windows button's one-millisecond un-hover timer, which polled the cursor
// to catch an exit that sent no leave message.
void TExButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_leaveTold = false;
    mouseEntered();
}

void TExButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // X sends its leave only once a button held on the control is let go,
    // after the release has told it.
    if (std::exchange(m_leaveTold, false))
        return;
    mouseLeft();
}

void TExButton::mouseEntered()
{
    m_mouseInControl = true;
    update();
    if (OnMouseEnter)
        guardedStep([this] { OnMouseEnter(this); });
}

void TExButton::mouseLeft()
{
    m_mouseInControl = false;
    update();
    if (OnMouseLeave)
        guardedStep([this] { OnMouseLeave(this); });
}

void TExButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_down = true;
    m_dragging = true;
    m_mouseInControl = true;
    update();
}

void TExButton::mouseMoveEvent(QMouseEvent *event)
{
    // Without a button held Qt sends no moves (no mouse tracking here): its
    // enter event stands in for testing the position again on a move.
    if (!m_dragging)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_mouseInControl) {
        m_mouseInControl = inside;
        update();
    }
}

void TExButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    m_down = false;
    update();
    const bool clicked = event->button() == Qt::LeftButton && m_dragging && inside;
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        m_mouseInControl = false;
    }
    // Where the mouse rests now decides the look and tells the handlers:
    // a button released on is entered again, one released off is left.
    QPointer<TExButton> alive(this);
    if (isEnabled()) {
        m_leaveTold = !inside;
        if (inside)
            mouseEntered();
        else
            mouseLeft();
    }
    if (clicked && alive)
        guardedStep([this] { Click(); });
}

void TExButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        // The key ends here: Qt hands a key the widget passes on to its
        // parent, the popup, which would confirm or close a second time.
        // The pressed look needs the mouse held on the button, so the key
        // shows none.
        QPointer<TExButton> alive(this);
        m_internalClick = true;
        guardedStep([this] { Click(); });
        if (alive)
            m_internalClick = false;
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TExButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(event)->shortcutId() == m_accelerator
        && m_accelerator != 0) {
        // The caption's accelerator clicks an enabled button, as a mouse
        // click does.
        if (isEnabled())
            guardedStep([this] { Click(); });
        return true;
    }
    return QWidget::event(event);
}

void TExButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        m_down = m_dragging = false;
        update();
    }
}

} // namespace controls
