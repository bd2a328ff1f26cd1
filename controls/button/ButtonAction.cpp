// The button's link to a Qt action: the action's caption, enabled state,
// hint and visibility follow it onto the button, a click triggers it, and
// its picture stands in for a glyph the button does not have.
#include "controls/button/LbButton.h"

#include "platform/HandlerGuard.h"

#include <QAction>
#include <QIcon>
#include <QPainter>

namespace controls {

namespace {

// The glyph's transparent colour: the face painter keys on the bottom-left
// pixel, which the fill leaves showing wherever the picture is clear.
constexpr QRgb Fuchsia = 0xFFFF00FF;

// The size a picture list would hand out: the picture's own, or the usual
// small image for one drawn at any size.
QSize pictureSize(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QSize(16, 16) : sizes.front();
}

} // namespace

QAction *TLbButton::Action() const { return m_action; }

void TLbButton::setAction(QAction *action)
{
    if (action == m_action)
        return;
    if (m_action)
        m_action->disconnect(this);
    m_action = action;
    if (!action)
        return;
    connect(action, &QAction::changed, this, [this] { platform::guarded([this] { HandleActionChange(); }); });
    HandleActionChange();
}

void TLbButton::HandleActionChange()
{
    QAction *action = m_action;
    if (!action)
        return;
    setCaption(action->text());
    setEnabled(action->isEnabled());
    setHint(action->toolTip());
    // A button on a form shows and hides with the action; one without a
    // parent is a window of its own, which the action does not open.
    if (!isWindow() && action->isVisible() == isHidden())
        setVisible(action->isVisible());
    const QIcon icon = action->icon();
    if ((m_glyph.isNull() || m_glyph.height() == 0) && !icon.isNull())
        CopyImageToGlyph(icon);
}

void TLbButton::CopyImageToGlyph(const QIcon &icon)
{
    const QSize size = pictureSize(icon);
    QImage glyph(size, QImage::Format_ARGB32);
    glyph.fill(Fuchsia);
    {
        QPainter painter(&glyph);
        painter.drawPixmap(0, 0, icon.pixmap(size, QIcon::Normal));
    }
    m_glyph = std::move(glyph);
    m_numGlyphs = 1;
    updateGeometry();
    repaintNow();
}

void TLbButton::triggerAction()
{
    if (m_action)
        platform::guarded([this] { m_action->trigger(); });
}

} // namespace controls
