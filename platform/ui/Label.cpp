#include "platform/ui/Label.h"

#include "platform/ui/QtColor.h"

namespace platform {

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

TLabel::TLabel(const QString &caption, QWidget *parent) : TLabel(parent) { setCaption(caption); }

void TLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    showCaption();
    if (m_autoSize)
        sizeToCaption();
}

TCaptionText readAccelMarks(const QString &caption)
{
    TCaptionText read;
    read.shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != u'&' && read.accel < 0)
                read.accel = read.shown.size();
        }
        read.shown += caption[i];
    }
    return read;
}

void TLabel::setShowAccelChar(bool show)
{
    m_showAccelChar = show;
    showCaption();
    if (m_autoSize)
        sizeToCaption();
}

void TLabel::showCaption()
{
    setTextFormat(Qt::PlainText);
    // With a buddy QLabel reads the prefixes itself, "&&" included.
    if (buddy()) {
        setText(m_showAccelChar ? m_caption : QString(m_caption).replace(u'&', QStringLiteral("&&")));
        return;
    }
    if (!m_showAccelChar) {
        setText(m_caption);
        return;
    }
    // The accelerator is drawn underlined.
    const TCaptionText read = readAccelMarks(m_caption);
    if (read.accel < 0) {
        setText(read.shown);
        return;
    }
    // Rich text only for the underline: every character else escaped, and
    // spaces and line breaks kept as they are in plain text.
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<span style=\"white-space:pre-wrap\">") + read.shown.left(read.accel).toHtmlEscaped()
            + QStringLiteral("<u>") + read.shown.mid(read.accel, 1).toHtmlEscaped() + QStringLiteral("</u>")
            + read.shown.mid(read.accel + 1).toHtmlEscaped() + QStringLiteral("</span>"));
}

void TLabel::sizeToCaption()
{
    ensurePolished();
    // QLabel's size hint lays its text out three times (the size, then the
    // height and the width of the minimum size); a label in a window, its
    // text unwrapped, without a frame, margins, an indent, a mnemonic or
    // selectable text, measures the same in all three: the one text's
    // extent, laid out once here. Any other label is sized by QLabel.
    const bool plainLine = !isWindow() && textFormat() == Qt::PlainText && !text().isEmpty() && !wordWrap()
                           && frameWidth() == 0 && margin() == 0 && indent() <= 0 && contentsMargins().isNull()
                           && buddy() == nullptr
                           && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    if (!plainLine) {
        adjustSize();
        return;
    }
    // QLabel expands tabs in every text it measures and draws.
    const int flags = (int(alignment()) & ~int(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    resize(fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text()).size().expandedTo(minimumSize()));
}

void TLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize)
        sizeToCaption();
}

void TLabel::setFontColor(TColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(color));
    setPalette(p);
}

} // namespace platform
