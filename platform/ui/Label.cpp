#include "platform/ui/Label.h"

#include "platform/ui/DeferredLabelSizing.h"
#include "platform/ui/QtColor.h"

namespace platform {

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Shown without a caption, it would be sized to no text at once.
    deferLabelSizing(*this);
}

TLabel::TLabel(const QString &caption, QWidget *parent) : TLabel(parent) { setCaption(caption); }

void TLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    // Before its window maps, the text is shown when the scope ends, with
    // the sizing: the first text a label shows wakes the accessibility
    // bridge, whose start (a D-Bus connection) need not delay the window.
    if (deferLabelSizing(*this)) {
        m_captionPending = true;
        return;
    }
    showCaption();
    if (m_autoSize)
        adjustSize();
}

void TLabel::showCaption()
{
    m_captionPending = false;
    QString shown = m_caption;
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    setText(shown);
}

void TLabel::applyDeferred()
{
    if (m_captionPending)
        showCaption();
    if (m_autoSize)
        adjustSize();
}

void TLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize && !deferLabelSizing(*this))
        adjustSize();
}

void TLabel::setFontColor(TColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(color));
    setPalette(p);
}

} // namespace platform
