/*
 * Paints the parts the editors share onto a platform canvas: fonts taken from Qt fonts, one-pixel
 * frames built from filled strips, the flat editor border, and drop-down buttons drawn in their
 * own colours, in the classic look or through the theme. The routines keep no state between calls,
 * except that fillPolygon leaves the canvas pen and brush set to its colour. A caller picks the
 * themed button's state with themedDropButtonState, passes it to paintThemedDropButton, and draws
 * its own button when that returns false. The last two helpers follow the pointer over a control's
 * drop-down button so that the hover flag and the repaint stay in step.
 */
#include "controls/base/editors/EditorDrawing.h"

#include "controls/base/ThemeBinding.h"
#include "platform/draw/Edges.h"
#include "platform/draw/Fonts.h"

#include <QEnterEvent>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace controls {

using namespace platform;

void setCanvasFont(TFont &target, const QFont &font, TColor color)
{
    target.setName(font.family());
    // Qt gives pixelSize() as -1 for a font sized in points, so such a font's point size is
    // converted to pixels instead.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : pointsToPixels(font.pointSize());
    target.setHeight(-pixels);
    target.setStyle(
        {.bold = font.bold(), .italic = font.italic(), .underline = font.underline(), .strikeOut = font.strikeOut()});
    target.setColor(color);
}

void frameRect(TCanvas &canvas, const TRect &rect, TColor color)
{
    // With no colour set or an empty rectangle, nothing is drawn. For (0,0,10,5) the strips are
    // rows 0..1 and 4..5 and columns 0..1 and 9..10, and they overlap at the corners.
    if (!isColorSet(color) || IsRectEmpty(rect))
        return;
    canvas.FillColor(Rect(rect.Left, rect.Top, rect.Right, rect.Top + 1), color);
    canvas.FillColor(Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom), color);
    canvas.FillColor(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom), color);
    canvas.FillColor(Rect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom), color);
}

int minimumEditTextHeight(const QWidget &widget)
{
    const int height = widget.fontMetrics().height();
    const int system = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    // With a font 16 pixels high and a system font 13 high this gives 16 + 13/4 = 19.
    return height + std::min(height, system) / 4;
}

void fillRect(TCanvas &canvas, const TRect &rect, TColor color) { canvas.FillColor(rect, color); }

void fillRectAround(TCanvas &canvas, const TRect &area, const TRect &hole, TColor color)
{
    // Only the part of hole inside area counts. With no overlap the whole area is filled.
    const TRect cut = IntersectRect(area, hole);
    if (IsRectEmpty(cut)) {
        canvas.FillColor(area, color);
        return;
    }
    // The top band runs full width, then come the pieces left and right of the cut, then the
    // bottom band, with no overlap. For area (0,0,10,10) and hole (3,3,6,6) that is rows 0..3,
    // (0..3,3..6), (6..10,3..6) and rows 6..10.
    canvas.FillColor(Rect(area.Left, area.Top, area.Right, cut.Top), color);
    canvas.FillColor(Rect(area.Left, cut.Top, cut.Left, cut.Bottom), color);
    canvas.FillColor(Rect(cut.Right, cut.Top, area.Right, cut.Bottom), color);
    canvas.FillColor(Rect(area.Left, cut.Bottom, area.Right, area.Bottom), color);
}

void fillPolygon(TCanvas &canvas, std::initializer_list<TPoint> points, TColor color)
{
    // Pen and brush take the same colour so the outline matches the fill, and both stay set on the
    // canvas afterwards.
    canvas.Pen().setColor(color);
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Brush().setColor(color);
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    const std::vector<TPoint> corners(points);
    canvas.Polygon(corners);
}

void paintEditorBorder(TCanvas &canvas, const TRect &window, const TEditorBorder &b)
{
    // The order of the checks is the priority: themed disabled frame, then the focus colour while
    // focused, then the border colour. Each of these draws one ring and stops.
    if (!b.enabled && b.themedLibrary && !b.disabledBorder) {
        frameRect(canvas, window, DisabledThemedBorder);
        return;
    }
    if (b.focused && isColorSet(b.focusBorderColor)) {
        frameRect(canvas, window, b.focusBorderColor);
        return;
    }
    if (isColorSet(b.borderColor)) {
        frameRect(canvas, window, b.borderColor);
        return;
    }
    // An unfocused three-ring editor with only a focus colour set draws nothing here. A two-ring
    // editor goes on to draw its rings.
    if (isColorSet(b.focusBorderColor) && b.rings == TBorderRings::Three)
        return;

    const TColor outer = b.focusFrame ? clBtnFace : b.parentColor;
    TRect r = window;
    if (b.rings == TBorderRings::Two) {
        frameRect(canvas, r, outer);
        frameRect(canvas, InflateRect(r, -1, -1), b.controlColor);
        return;
    }
    if (b.focusFrame) {
        // BF_ADJUST narrows r past the sunken edge, so the two rings after it lie inside that
        // edge.
        DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        frameRect(canvas, r, outer);
        frameRect(canvas, InflateRect(r, -1, -1), b.controlColor);
        return;
    }
    frameRect(canvas, r, outer);
    TRect middle = InflateRect(r, -1, -1);
    // Only the middle ring stops at the button's left edge; the outer and inner rings run round
    // the button.
    middle.Right -= b.buttonWidth;
    frameRect(canvas, middle, outer);
    const TRect inner = InflateRect(r, -2, -2);
    frameRect(canvas, inner, b.controlColor);
    // The line covers the bottom row from the window's left edge (inner.Left - 2) to where the
    // button starts, over the rings already there.
    if (isColorSet(b.flatLineColor))
        canvas.FillColor(Rect(inner.Left - 2, window.Bottom - 1, window.Right - b.buttonWidth, window.Bottom),
                         b.flatLineColor);
}

void paintColoredDropButton(TCanvas &canvas, const TRect &rect, TColor face, TColor borderLine, TColor arrow,
                            int arrowLeft, int faceInset)
{
    // A nonzero faceInset leaves the pixels between the border line and the face unpainted.
    canvas.FillColor(Rect(rect.Left + faceInset, rect.Top, rect.Right, rect.Bottom), face);
    canvas.FillColor(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom), borderLine);
    const int x = rect.Left + arrowLeft;
    const int y = rect.Top + 7;
    // A downward arrow: top edge x..x+6, tip at x+3, three rows below.
    fillPolygon(canvas, {{x, y}, {x + 6, y}, {x + 3, y + 3}}, arrow);
}

void paintFlatOutline(TCanvas &canvas, QSize size, TColor outer, TColor inner, bool innerAllSides)
{
    const int w = size.width();
    const int h = size.height();
    frameRect(canvas, Rect(0, 0, w, h), outer);
    if (innerAllSides) {
        frameRect(canvas, Rect(1, 1, w - 1, h - 1), inner);
        return;
    }
    canvas.FillColor(Rect(1, 1, 2, h - 1), inner);
    canvas.FillColor(Rect(1, 1, w - 1, 2), inner);
}

void paintClassicDropButton(TCanvas &canvas, const TRect &rect, bool enabled)
{
    DrawFrameControl(canvas, rect, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (enabled ? DFCS_FLAT : DFCS_INACTIVE));
}

int themedDropButtonState(bool enabled, bool mouseDown, bool hover, bool droppedDown)
{
    if (!enabled)
        return TBS_DISABLED;
    if (mouseDown && droppedDown)
        return TBS_PRESSED;
    // Enabled, no button down, pointer on it, list closed: TBS_HOT. The same with the list open:
    // TBS_NORMAL.
    return mouseDown || !hover || droppedDown ? TBS_NORMAL : TBS_HOT;
}

bool paintThemedDropButton(TCanvas &canvas, const QWidget *window, const TRect &rect, int state)
{
    const TOpenTheme theme(ExXPVS(), window, QStringLiteral("combobox"));
    return theme.DrawBackground(canvas, CP_DROPDOWNBUTTON, state, rect);
}

void drawSpeedButtonGlyph(TCanvas &canvas, QSize area, const TBitmap &glyph, int numGlyphs, bool enabled, bool pressed)
{
    if (glyph.Empty())
        return;
    // A count below 1 becomes 1, so the division below never divides by zero.
    numGlyphs = std::max(1, numGlyphs);
    const int frameWidth = glyph.Width() / numGlyphs;
    int frame = 0;
    // Frame 1 is the disabled image and frame 2 the pressed one, each used only if the strip has
    // it. Disabled wins over pressed.
    if (!enabled && numGlyphs > 1)
        frame = 1;
    else if (pressed && numGlyphs > 2)
        frame = 2;
    const int shift = pressed ? 1 : 0;
    // Area 23 wide and a 64-pixel strip of 4 frames: frameWidth 16, x = (23-16)/2 = 3, or 4 while
    // pressed.
    const int x = std::max(0, (area.width() - frameWidth) / 2) + shift;
    const int y = std::max(0, (area.height() - glyph.Height()) / 2) + shift;
    DrawTransparentPart(canvas, x, y, glyph, Bounds(frame * frameWidth, 0, frameWidth, glyph.Height()),
                        glyph.TransparentColor());
}

QRect embeddedButtonRect(QSize edit, int buttonWidth, bool border)
{
    // Edit 100x21, button 17, bordered: x 80, y 2, 17 wide, 16 high.
    if (border)
        return {edit.width() - buttonWidth - 3, 2, buttonWidth, edit.height() - 5};
    return {edit.width() - buttonWidth - 1, 0, buttonWidth, edit.height() - 1};
}

TColor stateColor(TColor normal, TColor hot, TColor down, bool isHot, bool isDown)
{
    return isDown ? down : isHot ? hot : normal;
}

void followDropButtonHover(QWidget &control, bool &hover, int x, int buttonWidth)
{
    // Both ends are strict, so x equal to width - buttonWidth or to width counts as off the
    // button. A repaint happens only on a change.
    const bool on = control.width() - buttonWidth < x && x < control.width();
    if (on != hover) {
        hover = on;
        control.update();
    }
}

std::optional<int> pointerEnteringField(const QWidget &control, const QObject *watched, const QWidget *field,
                                        QEvent *event)
{
    if (field == nullptr || watched != field || event->type() != QEvent::Enter)
        return std::nullopt;
    // The enter position is in the field's pixels. Mapping it to the control gives the x that
    // followDropButtonHover takes.
    return field->mapTo(&control, static_cast<QEnterEvent *>(event)->position().toPoint()).x();
}

} // namespace controls
