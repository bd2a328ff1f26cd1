/*
 * Shapes one line of text once: its width comes from the font's metrics, and for plain text it
 * stores the glyph runs of one unwrapped left-to-right line, moved so that y is measured from the
 * baseline.
 */
#include "platform/draw/ShapedText.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

namespace platform {

TShapedText::TShapedText(const QString &text, const QFont &font)
    : m_text(text), m_font(font), m_width(QFontMetrics(font).horizontalAdvance(text)), m_shaped(true)
{
    // Empty text, a decorated font, a line break or a tab leaves plain false and glyphs empty.
    m_plain = !text.isEmpty() && !font.underline() && !font.strikeOut() && !font.overline()
              && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
              && !text.contains(QLatin1Char('\t'));
    if (!m_plain)
        return;
    // Left to right, unwrapped: as the canvas's painter lays a line out.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        m_plain = false;
        return;
    }
    // Subtracting the ascent moves positions onto the baseline; e.g. with an ascent of 12, y 12
    // becomes 0.
    const qreal baseline = line.ascent();
    m_glyphs = layout.glyphRuns();
    for (QGlyphRun &run : m_glyphs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position.ry() -= baseline;
        run.setPositions(positions);
    }
}

} // namespace platform
