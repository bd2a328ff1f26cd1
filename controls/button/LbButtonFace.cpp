/*
 * Paints a button face into a canvas, and measures it, from one LbButtonFace record; nothing here
 * keeps state between calls except the cached arrow picture. PaintLbButtonBack fills the
 * background for the style and draws its frame, using the face colour after the hot-track blend
 * and the pressed colour are applied. PaintLbButtonContent then draws on top of that: it fits the
 * caption to the free width, chooses a glyph frame for the state, and places caption and glyph by
 * layout and alignment. When there is a popup menu, it also draws the drop-down arrow.
 * sameLbButtonContent compares exactly the fields the content pass reads, so a content layer drawn
 * once can be reused for any face where it returns true.
 */
#include "controls/button/LbButtonFace.h"

#include "controls/base/paint/DrawHelpers.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/Resources.h"

#include <algorithm>

namespace controls {
namespace {

using platform::TColor;

// Integer division truncates toward zero, so a negative room centres as well: half(-5) is -2,
// which places an oversized glyph or caption partly off the face on both sides.
int half(int value) { return value / 2; }

// The face keeps this far from its edges, and between glyph and caption.
constexpr int FaceInset = 4;
constexpr int GlyphGap = 4;
// The focus rectangle lies FaceInset inside: the caption one pixel more.
constexpr int VerticalMargin = FaceInset + 1;
// The drop-down arrow sits this far from the right edge.
constexpr int ArrowRoom = 11;

// Copies frame number `frame` out of a horizontal strip. A frame that lies beyond the strip falls
// back to frame 0: with a one-frame 16 px glyph, disabled frame 1 gives sourceX 16, and 16 + 16 >
// 16 resets it to 0. The source rectangle is clamped to the image size.
void drawGlyphFrame(platform::TCanvas &canvas, const QImage &glyph, int x, int y, int frame, int frameWidth,
                    int frameHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0)
        return;
    int sourceX = frame * frameWidth;
    if (sourceX + frameWidth > glyph.width())
        sourceX = 0;
    canvas.DrawImage(x, y,
                     transparentPart(glyph, QRect(sourceX, 0, std::min(frameWidth, glyph.width()),
                                                  std::min(frameHeight, glyph.height()))));
}

// The background pass; shift is 1 while pressed for every style but Encarta, and here it only
// moves the Modern gradient split.
void paintBackground(platform::TCanvas &canvas, const LbButtonFace &f, TColor face, int shift)
{
    switch (f.style) {
    // The shape style fills the whole face with clFuchsia, not with the face colour.
    case TLbButtonStyle::bsShape:
        setBrush(canvas, platform::clFuchsia);
        setPen(canvas, platform::clFuchsia, platform::TPenStyle::psClear);
        fillRect(canvas, 0, 0, f.width, f.height);
        break;
    case TLbButtonStyle::bsNormal:
    case TLbButtonStyle::bsEncarta:
    case TLbButtonStyle::bsOld:
        // A rectangle one pixel beyond every side: the pen falls outside.
        setBrush(canvas, face);
        fillRect(canvas, 0, 0, f.width, f.height);
        break;
    // Two gradients meet at a quarter of the height (plus shift): light to face above, face to
    // light below. For example, h = 24 splits at row 6, or row 7 when pressed.
    case TLbButtonStyle::bsModern:
        DrawLbGradient(canvas, f.lightColor, face, 2, 2, f.width - 2, f.height / 4 + shift);
        DrawLbGradient(canvas, face, f.lightColor, 2, f.height / 4 + shift, f.width - 2, f.height - 1);
        break;
    // Quicken paints no background here; paintFrame fills its rounded face.
    case TLbButtonStyle::bsQuicken:
        break;
    }
}

// Normal and Encarta draw light top-left and shadow bottom-right lines, swapped while down so the
// face looks sunken. A flat face shows no frame until it is enabled and either hot or down.
void paintFrame(platform::TCanvas &canvas, const LbButtonFace &f, TColor face, bool down)
{
    const int w = f.width;
    const int h = f.height;
    setBrushClear(canvas);
    switch (f.style) {
    case TLbButtonStyle::bsNormal:
    case TLbButtonStyle::bsEncarta:
        if (f.flat && !(f.enabled && (f.hot || down)))
            return;
        setPen(canvas, down ? f.shadowColor : f.lightColor);
        canvas.MoveTo(0, h - 1);
        canvas.LineTo(0, 0);
        canvas.LineTo(w - 1, 0);
        setPen(canvas, down ? f.lightColor : f.shadowColor);
        canvas.LineTo(w - 1, h - 1);
        canvas.LineTo(0, h - 1);
        return;
    // Old adds an inner shadow line, right and bottom while up and left and top while down, inside
    // an outer line pair that uses cl3DDkShadow.
    case TLbButtonStyle::bsOld:
        if (f.flat && !(f.enabled && (f.hot || down)))
            return;
        setPen(canvas, f.shadowColor);
        if (!down) {
            canvas.MoveTo(w - 2, 0);
            canvas.LineTo(w - 2, h - 2);
            canvas.LineTo(0, h - 2);
        } else {
            canvas.MoveTo(1, h - 3);
            canvas.LineTo(1, 1);
            canvas.LineTo(w - 2, 1);
        }
        setPen(canvas, down ? platform::cl3DDkShadow : f.lightColor);
        canvas.MoveTo(0, h - 1);
        canvas.LineTo(0, 0);
        canvas.LineTo(w - 1, 0);
        setPen(canvas, down ? f.lightColor : platform::cl3DDkShadow);
        canvas.LineTo(w - 1, h - 1);
        canvas.LineTo(-1, h - 1);
        return;
    // The inner rectangle takes the face colour while up, so it shows only when pressed; the outer
    // shadow outline has corners of 6.
    case TLbButtonStyle::bsModern:
        setPen(canvas, down ? f.shadowColor : face);
        canvas.Rectangle(1, 1, w - 1, h - 1);
        setPen(canvas, f.shadowColor);
        canvas.RoundRect(0, 0, w, h, 6, 6);
        return;
    // Quicken fills a rounded face starting at row 1 and adds shadow lines at the top and bottom,
    // kept 4 px in from each end so the rounded corners stay open.
    case TLbButtonStyle::bsQuicken:
        setPen(canvas, face, platform::TPenStyle::psClear);
        setBrush(canvas, face);
        canvas.RoundRect(0, 1, w, h, 4, 4);
        setBrushClear(canvas);
        setPen(canvas, f.shadowColor);
        canvas.MoveTo(4, 0);
        canvas.LineTo(w - 5, 0);
        canvas.MoveTo(4, h - 1);
        canvas.LineTo(w - 5, h - 1);
        return;
    case TLbButtonStyle::bsShape:
        return;
    }
}

// Every alignment breaks words; only the horizontal placement flag differs, and centre is the
// fallback.
unsigned alignmentFlags(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taLeftJustify:
        return platform::DT_WORDBREAK;
    case TAlignment::taRightJustify:
        return platform::DT_WORDBREAK | platform::DT_RIGHT;
    case TAlignment::taCenter:
        break;
    }
    return platform::DT_WORDBREAK | platform::DT_CENTER;
}

// The top-left corners of the caption box and of the glyph, in face pixels.
struct Placement {
    int textX = 0;
    int textY = 0;
    int glyphX = 0;
    int glyphY = 0;
};

// Places caption and glyph for the layout; shift moves both one pixel right and down while
// pressed. tw already includes the 4 px added by the caller. For example, glyph left, centred, w =
// 100, gw = 16, tw = 40 gives glyphX = 42 - 20 = 22, while the text box starts at 24 and its flags
// centre the caption inside it.
Placement place(const LbButtonFace &f, int shift, int gw, int gh, int tw, int th)
{
    Placement p;
    const int w = f.width;
    const int h = f.height;
    switch (f.layout) {
    case TLbButtonLayout::blGlyphLeft:
        p.textX = shift + 4 + (gw > 0 ? gw + 4 : 0);
        p.textY = half(h - th) + shift;
        p.glyphY = half(h - gh) + shift;
        p.glyphX = shift + 4;
        // With word wrap the caption can span the whole room, so the glyph stays at the left
        // inset.
        if (!f.wordWrap) {
            if (f.alignment == TAlignment::taRightJustify)
                p.glyphX = w - 4 - gw - tw + shift;
            else if (f.alignment == TAlignment::taCenter)
                p.glyphX = half(w - gw) + shift - half(tw);
        }
        break;
    case TLbButtonLayout::blGlyphRight:
        p.textX = shift + 4;
        p.textY = half(h - th) + shift;
        p.glyphY = half(h - gh) + shift;
        p.glyphX = p.textX + tw;
        if (!f.wordWrap) {
            if (f.alignment == TAlignment::taRightJustify)
                p.glyphX = w - 4 + shift - gw;
            else if (f.alignment == TAlignment::taCenter)
                p.glyphX = half(w - gw) + shift + half(tw);
        }
        break;
    case TLbButtonLayout::blGlyphTop:
    // Caption and glyph are centred as one block, glyph plus 4 plus caption height. For example, h
    // = 40, th = 14, gh = 16 gives block 34 and a start of 3, so glyph top puts the glyph at 3 and
    // the caption at 19.
    case TLbButtonLayout::blGlyphBottom: {
        const int block = th + (gh > 0 ? gh + 4 : 0);
        p.textX = shift + 4;
        if (f.layout == TLbButtonLayout::blGlyphTop) {
            p.textY = half(h - block) + gh + shift;
            p.glyphY = half(h - block) + shift;
        } else {
            p.textY = half(h - block) + shift;
            p.glyphY = half(h - block) + th + shift;
        }
        if (f.alignment == TAlignment::taLeftJustify)
            p.glyphX = shift + 4;
        else if (f.alignment == TAlignment::taRightJustify)
            p.glyphX = w - gw - 4 + shift;
        else
            p.glyphX = half(w - gw) + shift;
        break;
    }
    }
    return p;
}

} // namespace

// Linear mix by step / 8, truncated per channel: step 0 gives color, step 8 gives hotTrackColor,
// and step 4 between (0,0,0) and (200,100,50) gives (100,50,25). Both colours are resolved to RGB
// first, so system colours blend too.
TColor BlendHotTrackColor(TColor color, TColor hotTrackColor, int hotTrackStep)
{
    const TColor from = platform::ColorToRGB(color);
    const TColor to = platform::ColorToRGB(hotTrackColor);
    const double t = hotTrackStep / 8.0;
    const auto mix = [t](int a, int b) { return static_cast<int>(a * (1.0 - t) + b * t); };
    return platform::RGB(mix(platform::GetRValue(from), platform::GetRValue(to)),
                         mix(platform::GetGValue(from), platform::GetGValue(to)),
                         mix(platform::GetBValue(from), platform::GetBValue(to)));
}

// Fills 32 horizontal bands. The colour starts at `from` and moves (to - from) / 31 per band, so
// the 32nd band is computed at `to`. Band i starts at top + i * span / 31 and is one pixel taller
// than span / 31, clipped at bottom, so neighbouring bands may overlap and a later band paints
// over an earlier one.
void DrawLbGradient(platform::TCanvas &canvas, TColor from, TColor to, int left, int top, int right, int bottom)
{
    const TColor a = platform::ColorToRGB(from);
    const TColor b = platform::ColorToRGB(to);
    const int span = bottom - top;
    double r = platform::GetRValue(a);
    double g = platform::GetGValue(a);
    double bl = platform::GetBValue(a);
    const double dr = (platform::GetRValue(b) - r) / 31.0;
    const double dg = (platform::GetGValue(b) - g) / 31.0;
    const double db = (platform::GetBValue(b) - bl) / 31.0;
    for (int i = 0; i < 32; ++i) {
        const int bandTop = top + i * span / 31;
        const int bandBottom = std::min(bandTop + span / 31 + 1, bottom);
        setBrush(canvas, platform::RGB(static_cast<int>(r), static_cast<int>(g), static_cast<int>(bl)));
        fillRect(canvas, left, bandTop, right, bandBottom);
        r += dr;
        g += dg;
        bl += db;
    }
}

// The text is measured on a 1×1 scratch image, so nothing is drawn anywhere. For example, caption
// 50 px and a 16 px glyph beside it give 50 + 16 + 4 + 8 = 78 wide, and 89 with a popup arrow.
QSize LbButtonFaceExtent(const LbButtonFace &f)
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&scratch);
    QFont font = f.font.font;
    // Pressed, an Encarta face turns its caption bold: it must fit then too.
    if (f.style == TLbButtonStyle::bsEncarta)
        font.setBold(true);
    assignFont(canvas.Font(), font, f.font.color);
    int textWidth = 0;
    int textHeight = 0;
    if (!f.caption.isEmpty()) {
        // The face cuts the caption by this width, so it is the one to give.
        textWidth = canvas.TextWidth(f.caption);
        platform::TRect measured = platform::Rect(0, 0, textWidth, 0);
        canvas.DrawText(f.caption, measured, platform::DT_CALCRECT | platform::DT_WORDBREAK);
        textWidth = std::max(textWidth, measured.Width());
        textHeight = measured.Height();
    }
    const QImage empty;
    const QImage &glyph = f.glyph ? *f.glyph : empty;
    // The glyph's height counts only when a frame width exists, meaning numGlyphs > 0 and a wide
    // enough strip.
    const int gw = f.numGlyphs > 0 ? glyph.width() / f.numGlyphs : 0;
    const int gh = glyph.height();

    int width = 0;
    int height = 0;
    if (f.style == TLbButtonStyle::bsShape) {
        width = std::max(textWidth, gw) + 2 * FaceInset;
        height = std::max(textHeight, gw > 0 ? gh : 0) + 2 * VerticalMargin;
    } else if (f.layout == TLbButtonLayout::blGlyphLeft || f.layout == TLbButtonLayout::blGlyphRight) {
        width = textWidth + (gw > 0 ? gw + GlyphGap : 0) + 2 * FaceInset;
        height = std::max(textHeight, gw > 0 ? gh : 0) + 2 * VerticalMargin;
    } else {
        width = std::max(textWidth, gw) + 2 * FaceInset;
        height = textHeight + (gh > 0 ? gh + GlyphGap : 0) + 2 * VerticalMargin;
    }
    if (f.hasPopupMenu)
        width += ArrowRoom;
    return {width, height};
}

// Removes one character at a time from the end until the caption fits or is empty; no ellipsis is
// added, and each removal costs one text measure.
QString fitLbCaption(platform::TCanvas &canvas, QString caption, int room)
{
    while (!caption.isEmpty() && canvas.TextWidth(caption) > room)
        caption.chop(1);
    return caption;
}

// Disabled always asks for frame 1, and drawGlyphFrame falls back to 0 when the strip lacks it.
// Down overrides hot: with four frames, a hot pressed button gets 2. With three frames, hot alone
// stays at 0.
int lbGlyphFrame(int numGlyphs, bool enabled, bool hot, bool down)
{
    if (!enabled)
        return 1;
    int frame = 0;
    if (hot && numGlyphs > 3)
        frame = 3;
    if (down && numGlyphs > 2)
        frame = 2;
    return frame;
}

// The background goes first so the content pass can paint over it.
void PaintLbButtonFace(platform::TCanvas &canvas, const LbButtonFace &f)
{
    PaintLbButtonBack(canvas, f);
    PaintLbButtonContent(canvas, f);
}

// The face colour is settled in order: the base colour, then the hot-track blend when enabled and
// a hot colour is set, then ColorWhenDown while pressed, which overrides both.
void PaintLbButtonBack(platform::TCanvas &canvas, const LbButtonFace &f)
{
    const bool down = f.enabled && f.down;
    const int shift = down && f.style != TLbButtonStyle::bsEncarta ? 1 : 0;

    TColor face = platform::ColorToRGB(f.color);
    if (f.enabled && f.hotTrackColor != platform::clNone)
        face = BlendHotTrackColor(f.color, f.hotTrackColor, f.hotTrackStep);
    if (down && f.colorWhenDown != platform::clNone)
        face = f.colorWhenDown;

    paintBackground(canvas, f, face, shift);
    paintFrame(canvas, f, face, down);
}

// Background-only fields (face, light, shadow and hot colours, flat, hot step) are left out, so
// faces that differ only in those compare equal. hot counts only through the glyph frame it
// selects. Glyphs are compared by QImage::cacheKey, and font colours after resolving to RGB.
bool sameLbButtonContent(const LbButtonFace &a, const LbButtonFace &b)
{
    const auto glyphKey = [](const LbButtonFace &f) { return f.glyph ? f.glyph->cacheKey() : 0; };
    // Hot shows only through a glyph frame of its own; down moves the content
    // or turns it bold, and may pick a frame.
    const auto down = [](const LbButtonFace &f) { return f.enabled && f.down; };
    const auto frame = [&](const LbButtonFace &f) { return lbGlyphFrame(f.numGlyphs, f.enabled, f.hot, down(f)); };
    return a.width == b.width && a.height == b.height && a.numGlyphs == b.numGlyphs && glyphKey(a) == glyphKey(b)
           && down(a) == down(b) && frame(a) == frame(b) && a.enabled == b.enabled && a.wordWrap == b.wordWrap
           && a.hasPopupMenu == b.hasPopupMenu && a.style == b.style && a.font.font == b.font.font
           && platform::ColorToRGB(a.font.color) == platform::ColorToRGB(b.font.color) && a.layout == b.layout
           && a.caption == b.caption && a.alignment == b.alignment;
}

// Draws caption, glyph and arrow only; the brush is cleared so text leaves the background below
// visible.
void PaintLbButtonContent(platform::TCanvas &canvas, const LbButtonFace &f)
{
    const bool down = f.enabled && f.down;
    const int shift = down && f.style != TLbButtonStyle::bsEncarta ? 1 : 0;
    setBrushClear(canvas);

    QFont font = f.font.font;
    if (f.style == TLbButtonStyle::bsEncarta && down)
        font.setBold(true);
    assignFont(canvas.Font(), font, f.font.color);

    const QImage empty;
    const QImage &glyph = f.glyph ? *f.glyph : empty;
    const int gh = glyph.height();
    const int gw = f.numGlyphs > 0 ? glyph.width() / f.numGlyphs : 0;
    const int frame = lbGlyphFrame(f.numGlyphs, f.enabled, f.hot, down);
    const unsigned flags = alignmentFlags(f.alignment);

    // Caption room is the width less the 4 px insets, and less glyph plus gap for side layouts,
    // never below 0. Without word wrap the caption is cut to that room first; its height then
    // comes from a word-break measure at that width.
    int room = f.width - 8;
    if (f.style != TLbButtonStyle::bsShape && gw > 0
        && (f.layout == TLbButtonLayout::blGlyphLeft || f.layout == TLbButtonLayout::blGlyphRight))
        room -= gw + 4;
    room = std::max(room, 0);
    const QString caption = f.wordWrap ? f.caption : fitLbCaption(canvas, f.caption, room);
    platform::TRect measured = platform::Rect(0, 0, room, 0);
    if (!caption.isEmpty())
        canvas.DrawText(caption, measured, platform::DT_CALCRECT | platform::DT_WORDBREAK);
    const int th = caption.isEmpty() ? 0 : measured.Height();
    const int tw = caption.isEmpty() ? 0 : measured.Width() + 4;

    // The shape style centres the glyph on the face and centres the caption over it across the
    // whole width, so the two overlap.
    if (f.style == TLbButtonStyle::bsShape) {
        drawGlyphFrame(canvas, glyph, half(f.width - gw), half(f.height - gh), frame, gw, gh);
        platform::TRect box = platform::Rect(shift, half(f.height - th) + shift, f.width, f.height);
        canvas.DrawText(caption, box, platform::DT_WORDBREAK | platform::DT_CENTER);
    } else {
        const Placement p = place(f, shift, gw, gh, tw, th);
        // Disabled text is gray whatever the font colour; the caption is drawn before the glyph,
        // so the glyph covers any overlap.
        if (!f.enabled)
            canvas.Font().setColor(platform::clGray);
        platform::TRect box = platform::Rect(p.textX, p.textY, p.textX + room, p.textY + th);
        canvas.DrawText(caption, box, flags);
        drawGlyphFrame(canvas, glyph, p.glyphX, p.glyphY, frame, gw, gh);
    }

    if (f.hasPopupMenu) {
        // Loaded once for all buttons, then drawn 11 px from the right edge, which matches the
        // ArrowRoom that the extent adds.
        static const QImage arrow = platform::loadResourceImage(QStringLiteral("LBARROW"));
        canvas.DrawImage(f.width - 11, half(f.height) - 1, transparentPart(arrow, arrow.rect()));
    }
}

} // namespace controls
