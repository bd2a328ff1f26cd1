#pragma once
// One line of text shaped once in a font: its width and its glyphs. A
// control that paints the same text again and again (a header's captions)
// keeps one per text, so that a paint neither measures nor shapes it anew;
// the canvas draws it as DrawText draws the text (TCanvas::DrawText).
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

namespace platform {

class TShapedText {
public:
    TShapedText() = default;
    TShapedText(const QString &text, const QFont &font);

    const QString &text() const { return m_text; }
    const QFont &font() const { return m_font; }
    // Shaped from this text in this font.
    bool isFor(const QString &text, const QFont &font) const { return m_shaped && m_text == text && m_font == font; }
    // As the font's metrics measure the text, in its pixels.
    int width() const { return m_width; }
    // One plain line the glyphs stand for: no line break or tab, no line
    // the font draws through or under it.
    bool plain() const { return m_plain; }
    // Placed from the line's start on its baseline.
    const QList<QGlyphRun> &glyphs() const { return m_glyphs; }

private:
    QString m_text;
    QFont m_font;
    QList<QGlyphRun> m_glyphs;
    int m_width = 0;
    bool m_plain = false;
    bool m_shaped = false;
};

} // namespace platform
