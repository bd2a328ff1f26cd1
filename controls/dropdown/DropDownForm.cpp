/*
 * Implements the frameless popup window shown by a TExCustomDropDown. It fits an optional header,
 * footer and the drop-down's control inside a border, paints the background, and passes key,
 * wheel, resize, close and hide events back to the owning drop-down. The owner pointer is the
 * shared link: release() clears it, and every method checks it, so a released popup paints nothing
 * and drops input. Calls into the owner's handlers are wrapped in platform::guarded. A replaceable
 * tick clock records when the popup was deactivated.
 */
#include "controls/dropdown/DropDownForm.h"

#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/ExPopupStrip.h"
#include "controls/dropdown/core/PopupRules.h"
#include "controls/dropdown/paint/Gradient.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Canvas.h"
#include "platform/ui/DropShadow.h"
#include "platform/ui/WidgetColors.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>

namespace controls {

using namespace platform;

TExHeader *TDropDownForm::Header() const { return m_header; }
TExFooter *TDropDownForm::Footer() const { return m_footer; }

namespace {

// Function-local static, so a clock installed by setDropDownTickClock applies to every later
// dropDownTickCount call.
TTickClock &tickClock()
{
    static TTickClock clock;
    return clock;
}

std::uint32_t systemTicks()
{
    // Started on first use, so ticks are milliseconds since then, truncated to 32 bits and
    // wrapping after about 49.7 days.
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<std::uint32_t>(started.elapsed());
}

} // namespace

// An empty clock falls back to system ticks.
std::uint32_t dropDownTickCount() { return tickClock() ? tickClock()() : systemTicks(); }

void setDropDownTickClock(TTickClock clock) { tickClock() = std::move(clock); }

TDropDownForm::TDropDownForm(TExCustomDropDown &dropDown)
    : QWidget(&dropDown, Qt::Popup | Qt::FramelessWindowHint), m_dropDown(&dropDown),
      m_dropShadow(new platform::TDropShadow(*this))
{
    setMinimumSize(MinDropDownSize);
    setFocusPolicy(Qt::StrongFocus);
}

TDropDownForm::~TDropDownForm()
{
    // A released popup no longer tells its owner that it is being destroyed.
    if (m_dropDown)
        platform::guarded([this] { m_dropDown->DropDownFormDestroyed(); });
}

void TDropDownForm::setShadow(bool shadow)
{
    m_shadow = shadow;
    m_dropShadow->setEnabled(shadow);
}

void TDropDownForm::setVisible(bool visible)
{
    // The shadow is cast only on the hidden-to-visible transition, before the window appears.
    if (visible && !isVisible())
        m_dropShadow->castBeforeShow();
    QWidget::setVisible(visible);
}

void TDropDownForm::release() { m_dropDown = nullptr; }

// A negative owner width is clamped to 0, and a released popup has no border.
int TDropDownForm::borderWidth() const { return m_dropDown ? std::max(0, m_dropDown->DropDownBorderWidth()) : 0; }

void TDropDownForm::layoutControl()
{
    if (!m_dropDown)
        return;
    const int border = borderWidth();
    // Example: a 200x100 popup with border 2 gives inner (2,2) 196x96. A 20-pixel header moves the
    // top to 22. A 20-pixel footer is placed at y = 97+1-20 = 78, and the inner bottom becomes 77.
    QRect inner = rect().adjusted(border, border, -border, -border);
    if (m_header && !m_header->isHidden()) {
        m_header->setGeometry(inner.left(), inner.top(), inner.width(), m_header->height());
        inner.setTop(inner.top() + m_header->height());
    }
    if (m_footer && !m_footer->isHidden()) {
        m_footer->setGeometry(inner.left(), inner.bottom() + 1 - m_footer->height(), inner.width(), m_footer->height());
        inner.setBottom(inner.bottom() - m_footer->height());
    }
    QWidget *control = m_dropDown->DropDownControl();
    // The control is positioned only while it is parented to this popup.
    if (!control || control->parentWidget() != this)
        return;
    control->setGeometry(inner);
}

void TDropDownForm::InitializeAndUpdate()
{
    if (!m_dropDown)
        return;
    // The header is created once, and only while it is visible. A header that is hidden later is
    // kept and re-bound.
    if (!m_header && m_dropDown->DropDownHeader().Visible()) {
        m_header = new TExHeader(this);
        m_header->setFixedHeight(m_dropDown->DropDownHeader().Height);
    }
    if (m_header) {
        m_header->SetExDropDown(m_dropDown);
        m_header->RecreateButtons();
        m_header->OnDrawBackGround = m_dropDown->OnDrawHeader;
        m_header->OnGetText = m_dropDown->OnGetHeaderText;
    }
    if (!m_footer && m_dropDown->DropDownFooter().Visible()) {
        m_footer = new TExFooter(this);
        m_footer->setFixedHeight(m_dropDown->DropDownFooter().Height);
    }
    if (m_footer) {
        m_footer->SetExDropDown(m_dropDown);
        m_footer->RecreateButtons();
        m_footer->OnDrawBackGround = m_dropDown->OnDrawFooter;
        m_footer->OnGetText = m_dropDown->OnGetFooterText;
    }
    // Closed, the control keeps its size until the popup is sized from it.
    if (isVisible())
        layoutControl();
}

bool TDropDownForm::isTab(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool TDropDownForm::event(QEvent *event)
{
    // The drop-down may be freed by a handler these events reach; it then
    // leaves this popup to be deleted once the handler has returned.
    QPointer<TDropDownForm> alive(this);
    // m_busy counts nested event handling. When a handler deletes the popup, alive becomes null
    // and the decrement is skipped, so no member of a freed object is touched.
    ++m_busy;
    bool result = true;
    // The popup takes every key, Tab too, before Qt's focus chain: its key
    // steps forward it to the drop-down.
    if (isTab(event))
        keyPressEvent(static_cast<QKeyEvent *>(event));
    else
        result = QWidget::event(event);
    if (alive)
        --m_busy;
    return result;
}

void TDropDownForm::paintEvent(QPaintEvent *)
{
    if (!m_dropDown)
        return;
    platform::TWidgetCanvas canvas(*this);
    const int border = borderWidth();
    const TRect client = Rect(0, 0, width(), height());
    const TRect inner = InflateRect(client, -border, -border);
    const TColor color = m_dropDown->DropDownColor();
    const TColor colorTo = m_dropDown->DropDownColorTo();
    // Both colours give a gradient, and one colour gives a flat fill. When the first colour is
    // clNone, the inner area is not painted.
    if (color != clNone && colorTo != clNone)
        DrawGradient(canvas, color, colorTo, 80, inner, m_dropDown->DropDownGradient() == gdHorizontal);
    else if (color != clNone)
        canvas.FillColor(inner, color);
    if (border > 0) {
        canvas.Pen().setStyle(TPenStyle::psSolid);
        canvas.Pen().setWidth(border);
        canvas.Pen().setColor(m_dropDown->DropDownBorderColor());
        canvas.Brush().setStyle(TBrushStyle::bsClear);
        // The stroke is centred on its outline, so starting at border/2 keeps a wide pen inside
        // the widget.
        canvas.Rectangle(border / 2, border / 2, client.Right, client.Bottom);
    }
}

void TDropDownForm::placeAt(const QRect &bounds)
{
    // Records a programmatic size so that the resize event it causes is not reported as user
    // sizing. An unchanged size produces no resize event, so nothing is recorded.
    if (bounds.size() != size())
        m_placedSize = bounds.size();
    setGeometry(bounds);
}

void TDropDownForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControl();
    update();
    // The resize that matches the placed size clears the marker and skips the sizing handlers.
    if (m_placedSize && *m_placedSize == event->size()) {
        m_placedSize.reset();
        return;
    }
    // The drop-down fits its control to the new size first.
    if (m_dropDown && isVisible())
        platform::guarded([this] { m_dropDown->DropDownFormSizing(); });
    if (OnSizing && isVisible())
        platform::guarded([this] { OnSizing(this); });
}

void TDropDownForm::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    // When takeKeyFromControl returns true, the key stays with the control and the form handler is
    // not called.
    if (m_dropDown && !m_dropDown->takeKeyFromControl(*event))
        platform::guarded([&] { m_dropDown->DropDownFormKeyDown(*event); });
}

void TDropDownForm::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    if (m_dropDown && !m_dropDown->takeKeyFromControl(*event))
        platform::guarded([&] { m_dropDown->DropDownFormKeyUp(*event); });
}

void TDropDownForm::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (!m_dropDown)
        return;
    bool handled = false;
    const QPoint at = event->position().toPoint();
    platform::guarded([&] {
        // A zero vertical delta, such as a purely horizontal scroll, reaches neither handler.
        if (event->angleDelta().y() < 0)
            m_dropDown->DropDownFormWheelDown(event->modifiers(), at, handled);
        else if (event->angleDelta().y() > 0)
            m_dropDown->DropDownFormWheelUp(event->modifiers(), at, handled);
    });
}

// Qt closes a popup when the user clicks outside it or another window
// becomes active: that is the popup's deactivation.
void TDropDownForm::closeEvent(QCloseEvent *event)
{
    // While m_blockActivate is set, the close is vetoed and the popup stays open.
    if (m_blockActivate) {
        event->ignore();
        return;
    }
    event->accept();
    // An already hidden popup sends no deactivation notice and keeps its earlier deactivation
    // time.
    if (!isVisible())
        return;
    // The deactivation time is stored before the owner's handler runs, so the handler can read it.
    m_deActivate = dropDownTickCount();
    if (m_dropDown)
        platform::guarded([this] { m_dropDown->DropDownFormDeactivated(m_cancelOnDeActivate); });
}

void TDropDownForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Runs on every hide, whether the popup was closed or hidden directly.
    if (m_dropDown)
        platform::guarded([this] { m_dropDown->AfterCloseDropDown(); });
}

} // namespace controls
