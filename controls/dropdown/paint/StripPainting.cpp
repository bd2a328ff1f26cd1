/*
 * Paints the popup's header and footer strips and their buttons: background and borders, caption
 * with image, size grip, button placement and the buttons' state faces. Strip and button colours
 * come from the appearance objects, and a face's middle colour, mixed half and half from its two
 * ends, stands for the face where a text colour must be chosen. The functions keep no state and
 * set the pen and brush they need each time.
 */
#include "controls/dropdown/paint/StripPainting.h"

#include "controls/base/paint/Fills.h"
#include "controls/dropdown/core/ColorArithmetic.h"
#include "controls/dropdown/core/StyleTables.h"
#include "controls/dropdown/paint/Gradient.h"
#include "controls/dropdown/paint/TextFitting.h"
#include "platform/draw/ColorMath.h"

#include <algorithm>

namespace controls {

using namespace platform;

namespace {

// Gradient steps for every strip background.
constexpr int StripSteps = 80;

void solidPen(TCanvas &canvas, TColor color, int width)
{
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Pen().setWidth(width);
    canvas.Pen().setColor(color);
}

// A 2 by 2 square whose bottom edge is at y.
void square(TCanvas &canvas, int x, int y) { canvas.Rectangle(x, y - 2, x + 2, y); }

// The face between two colours, either of which may be none.
TColor middleOf(TColor from, TColor to)
{
    // Example: from none gives none; to none gives from unchanged; two colours give their 50 per
    // cent mix.
    return to == clNone || from == clNone ? from : controls::MixColors(from, to, 50);
}

struct TExButtonFace {
    TColor from, to, border;
};

TExButtonFace exButtonFace(const TExButtonAppearance &a, TExButtonState state)
{
    switch (state) {
    case TExButtonState::Disabled:
        return {a.ColorDisabled(), a.ColorDisabledTo(), a.BorderColorDisabled()};
    case TExButtonState::Down:
        return {a.ColorDown(), a.ColorDown(), a.BorderColorDown()};
    case TExButtonState::Hot:
        return {a.ColorHot(), a.ColorHot(), a.BorderColorHot()};
    case TExButtonState::Up:
        break;
    }
    return {a.Color(), a.ColorTo(), a.BorderColor()};
}

} // namespace

void DrawStripBackground(TCanvas &canvas, const TRect &r, const TStripAppearance &appearance, bool footer,
                         bool ownEdges)
{
    // A none ColorTo means a solid fill, and none in both leaves the background unpainted.
    if (appearance.ColorTo == clNone) {
        if (appearance.Color != clNone)
            canvas.FillColor(r, appearance.Color);
    } else {
        DrawGradient(canvas, appearance.Color, appearance.ColorTo, StripSteps, r,
                     appearance.GradientDirection == gdHorizontal);
    }
    if (appearance.BorderColor == clNone || appearance.BorderWidth <= 0)
        return;
    solidPen(canvas, appearance.BorderColor, appearance.BorderWidth);
    // The border line runs along the side next to the popup's content: the top row for a footer,
    // the last row for a header.
    const int edge = footer ? r.Top : r.Bottom - 1;
    canvas.MoveTo(r.Left, edge);
    canvas.LineTo(r.Right, edge);
    if (ownEdges) {
        const int outer = footer ? r.Bottom : r.Top;
        canvas.MoveTo(r.Left, edge);
        canvas.LineTo(r.Left, outer);
        canvas.LineTo(r.Right, outer);
        canvas.LineTo(r.Right, edge);
    }
    // Then a one-pixel frame, the border colour mixed 20 with white, around the rest of the strip.
    // Example: a header 22 high with BorderWidth 2 gets its line at row 21 and the light frame
    // with its bottom at 20.
    solidPen(canvas, MixColors(appearance.BorderColor, clWhite, 20), 1);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    if (footer)
        canvas.Rectangle(r.Left, r.Top + appearance.BorderWidth, r.Right, r.Bottom);
    else
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom - appearance.BorderWidth);
}

void DrawStripCaption(TCanvas &canvas, const TRect &r, const TStripAppearance &appearance, const QString &caption,
                      int textRight, const TImageList *images, const QObject *window)
{
    // A negative border width counts as zero for the inset.
    const int inset = std::max(0, appearance.BorderWidth);
    TRect text = InflateRect(r, -inset, -inset);
    if (appearance.ImageIndex >= 0 && images) {
        images->Draw(canvas, text.Left + 4, text.Top + (text.Height() - images->Height()) / 2, appearance.ImageIndex);
        text.Left += images->Width() + 8;
    }
    if (caption.isEmpty())
        return;
    // textRight limits the caption, not the image.
    text.Right = std::min(text.Right, textRight);
    canvas.Font().Assign(appearance.Font());
    // A style's fixed light strip keeps a palette's light text off it.
    canvas.Font().setColor(readableOn(StripFaceColor(appearance), canvas.Font().Color()));
    // The first pass only measures; the height found centres the caption. Example: a 20-pixel box
    // and 14-pixel text move the top down by 3; taller text stays at the top.
    const QSize measured = DrawHtmlCaption(canvas, caption, text, window, false, images);
    if (measured.height() < text.Height())
        text.Top += (text.Height() - measured.height()) / 2;
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    DrawHtmlCaption(canvas, caption, text, window, true, images);
}

void DrawSizeGrip(TCanvas &canvas, const TRect &grip, TColor borderColor)
{
    const int l = grip.Left;
    const int b = grip.Bottom;
    const int dots[][2] = {{5, 2}, {9, 2}, {13, 2}, {13, 6}, {13, 10}, {9, 6}};
    // Each dot is drawn white, then in the border colour one pixel up and left, so a white edge
    // shows below and right of each.
    for (const TColor color : {TColor(clWhite), borderColor}) {
        const int shift = color == clWhite ? 0 : 1;
        canvas.Pen().setStyle(TPenStyle::psSolid);
        canvas.Pen().setWidth(1);
        canvas.Pen().setColor(color);
        canvas.Brush().setStyle(TBrushStyle::bsSolid);
        canvas.Brush().setColor(color);
        for (const auto &dot : dots)
            square(canvas, l + dot[0] - shift, b - dot[1] - shift);
    }
}

TRect StripButtonArea(const TRect &client, bool footer, bool gripShown)
{
    // The footer's right margin widens from 2 to 14 pixels when a grip is shown; the header keeps
    // 3 pixels at the bottom.
    if (footer)
        return Rect(client.Left + 2, client.Top + 2, client.Right - (gripShown ? 14 : 2), client.Bottom - 2);
    return Rect(client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 3);
}

std::vector<int> ArrangeStripButtons(const TRect &area, const std::vector<int> &widths, TButtonAlignment alignment)
{
    std::vector<int> lefts;
    lefts.reserve(widths.size());
    // Buttons are packed with no gap. Example: baRight, area.Right 100, widths {30, 20} give lefts
    // {70, 50}, so the first button is rightmost; any other alignment from Left 2 gives {2, 32}.
    int at = alignment == baRight ? area.Right : area.Left;
    for (const int width : widths) {
        if (alignment == baRight) {
            at -= width;
            lefts.push_back(at);
        } else {
            lefts.push_back(at);
            at += width;
        }
    }
    return lefts;
}

void DrawExButtonFace(TCanvas &canvas, const TRect &r, const TExButtonAppearance &a, TExButtonState state)
{
    const TExButtonFace face = exButtonFace(a, state);
    DrawFaceRect(&canvas, r, face.from, face.to, face.border, 1, a.Gradient());
}

TColor ExButtonFaceColor(const TExButtonAppearance &a, TExButtonState state)
{
    const TExButtonFace face = exButtonFace(a, state);
    return middleOf(face.from, face.to);
}

TColor StripFaceColor(const TStripAppearance &appearance) { return middleOf(appearance.Color, appearance.ColorTo); }

void DrawSelectionFace(TCanvas &canvas, const TRect &r, TSelectionColorStyle style, TColor selectionColor,
                       TColor selectionColorTo, int partKind, TColor cornerColor)
{
    const auto face = selectionFaceColors(style);
    // A style with no face colours gets a plain fill of selectionColor, without selectionColorTo
    // or cornerColor.
    if (!face) {
        canvas.FillColor(r, selectionColor);
        return;
    }
    TButtonFaceColors colors;
    colors.Color = selectionColor;
    colors.ColorTo = selectionColorTo;
    colors.MirrorColor = face->MirrorColor;
    colors.MirrorColorTo = face->MirrorColorTo;
    colors.Highlight = face->UpperInnerLine;
    colors.Shadow = face->LowerInnerLine;
    colors.Border = face->Edge;
    colors.Corner = face->InnerCorner;
    colors.Background = cornerColor;
    // partKind outside 0 to 3 is clamped: 7 paints as 3, -1 as 0.
    DrawRoundedButtonFace(canvas, r, colors, TButtonFacePart(std::clamp(partKind, 0, 3)));
}

} // namespace controls
