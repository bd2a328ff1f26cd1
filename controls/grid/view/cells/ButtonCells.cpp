// Push buttons, bitmap buttons and expand buttons in cells. Painting keeps
// where each button went (its offset in the cell) for the mouse to hit.
#include "controls/base/paint/CellButtons.h"
#include "controls/grid/view/paint/CellPaint.h"

#include <QImage>

namespace controls {

using namespace platform;

namespace {

// The bitmap with the colour of its bottom-left pixel clear.
QImage cornerTransparent(const QImage &bitmap)
{
    // Converting to ARGB32 gives every pixel an alpha channel, so writing 0 makes it fully
    // transparent; a bitmap that converts to nothing comes back as it is.
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // The key is the bottom-left pixel; only pixels equal to it, alpha included, are cleared. The
    // other pixels keep their colour.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        // In ARGB32 each scan line is a run of QRgb values, so the row is edited in place.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return image;
}

// The chevron fits the 13-pixel expand face. Turned up, y(dy) is top + 13 - dy, so the points
// become (right-10, top+8), (right-7, top+5) and (right-3, top+9).
void chevron(TCanvas &canvas, const TRect &box, bool up)
{
    // Down: from (right-10, top+5) over (right-7, top+8) to (right-3, top+4);
    // up is the same turned over.
    const auto y = [&](int dy) { return up ? box.Top + 13 - dy : box.Top + dy; };
    canvas.MoveTo(box.Right - 10, y(5));
    canvas.LineTo(box.Right - 7, y(8));
    canvas.LineTo(box.Right - 3, y(4));
}

} // namespace

// The face is the given x, y, w and h. An expand button instead always takes the 13 by 13 square
// at the top-right corner of r.
void TExStringGrid::renderButton(TCellPaint &cell, TRect r, int x, int y, int w, int h)
{
    TCellGraphic *g = cell.graphic;
    TCanvas &canvas = cell.canvas;
    const TGridAppearance &look = Appearance();
    const TGridControlLook &control = ControlLook();
    const bool expand = g->FCellType == ctExpand;
    TRect face = Rect(x, y, x + w, y + h);
    if (expand)
        face = Rect(r.Right - 13, r.Top, r.Right, r.Top + 13);

    // The mouse hits the button where it was drawn, relative to its cell.
    const TRect whole = CellRect(cell.col.v, cell.row);
    // Each offset keeps its low 16 bits: dy goes in the high half of FCellValue and dx in the low
    // half. Example: a face at (105, 42) in a cell at (100, 40) gives 2 << 16 | 5 = 131077.
    const int dx = (face.Left - whole.Left) & 0xFFFF;
    const int dy = (face.Top - whole.Top) & 0xFFFF;
    g->FCellValue = double((std::int64_t{dy} << 16) | dx);

    // CheckCellEditable may turn enabled off. NoDisabledButtonLook turns it back on, so the button
    // then never draws disabled.
    bool enabled = true;
    CheckCellEditable(cell.realCol.v, cell.row, enabled);
    enabled = enabled || control.NoDisabledButtonLook;
    // A flat appearance with a set tones background overrides the flat, themed or classic look
    // chosen first.
    TButtonLook buttonLook = control.FlatButton ? TButtonLook::Flat
                             : IsWinXP()        ? TButtonLook::Themed
                                                : TButtonLook::Classic;
    if (look.Flat && isColorSet(look.Tones.Background.BrushColor))
        buttonLook = TButtonLook::Tones;
    // A pushed button (FCellBoolean) draws down before hot, and hot before disabled. An expand
    // button never takes the disabled state.
    TCellButtonState state = TCellButtonState::Normal;
    if (g->FCellBoolean)
        state = TCellButtonState::Down;
    else if (HoverButton().X == cell.col.v && HoverButton().Y == cell.row)
        state = TCellButtonState::Hot;
    else if (!enabled && !expand)
        state = TCellButtonState::Disabled;

    // The brush and font colours are kept and put back at the end, because the face and caption
    // drawing change them for the rest of the cell's paint.
    const TColor brush = canvas.Brush().Color();
    const TColor fontColor = canvas.Font().Color();
    canvas.Brush().setColor(clBtnFace);
    DrawPushButton(canvas, this, face, buttonLook, state, look.Tones);
    TRect content = face;
    // A down button moves its glyph and caption one pixel right and down.
    if (state == TCellButtonState::Down)
        content = OffsetRect(content, 1, 1);

    if (expand) {
        canvas.Pen().setColor(clBtnText);
        // The cell's variant, read as a bool, turns the chevron up.
        chevron(canvas, content, g->FCellVar.toBool());
    } else {
        if (g->FCellType == ctBitButton) {
            // The glyph is centred vertically when it is shorter than the content, else it sits 3
            // pixels from the top. It is centred horizontally only when it is narrower and there
            // is no caption, else it sits 3 pixels from the left. Example: content 20 high and a
            // 16-high glyph give gy = top + 2.
            if (const auto *glyph = static_cast<const QImage *>(g->CellBitmap()); glyph && !glyph->isNull()) {
                const bool fitsH = glyph->height() < content.Bottom - content.Top;
                const int gy =
                    fitsH ? content.Top + (content.Bottom - content.Top - glyph->height()) / 2 : content.Top + 3;
                const bool centred = glyph->width() < content.Right - content.Left && g->FCellText.isEmpty();
                const int gx =
                    centred ? content.Left + (content.Right - content.Left - glyph->width()) / 2 : content.Left + 3;
                canvas.DrawImage(gx, gy, cornerTransparent(*glyph));
                // The caption starts 3 pixels past the glyph's right edge.
                content.Left = gx + glyph->width() + 4 - 1;
            }
        }
        if (!g->FCellText.isEmpty()) {
            // A transparent background lets the drawn face show behind the caption.
            canvas.SetBkMode(TRANSPARENT);
            TColor textColor = state == TCellButtonState::Disabled ? clGrayText : clBtnText;
            if (buttonLook == TButtonLook::Tones)
                textColor = toneOf(look.Tones, state).TextColor;
            canvas.Font().setColor(textColor);
            TRect caption = content;
            caption.Left += 1;
            unsigned flags = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
            // A carriage return in the text lets the caption run over several lines; otherwise it
            // is one line.
            if (!g->FCellText.contains(u'\r'))
                flags |= DT_SINGLELINE;
            canvas.DrawText(g->FCellText, caption, flags);
        }
    }
    canvas.Brush().setColor(brush);
    canvas.Font().setColor(fontColor);
}

// Nothing is drawn while CommentColor is unset. A cell's own marker colour, in FCellIndex, wins
// when it is a set colour.
void TExStringGrid::renderComment(TCellPaint &cell, TRect r)
{
    const TGridControlLook &control = ControlLook();
    if (!isColorSet(control.CommentColor))
        return;
    const TColor marker =
        isColorSet(TColor(cell.graphic->FCellIndex)) ? TColor(cell.graphic->FCellIndex) : control.CommentColor;
    TCanvas &canvas = cell.canvas;
    const TColor pen = canvas.Pen().Color();
    canvas.Pen().setColor(marker);
    canvas.Brush().setColor(marker);
    // The marker is a triangle 5 pixels wide and 5 high, 2 pixels in from the cell's right edge at
    // its top.
    const TPoint corner[] = {{r.Right - 7, r.Top}, {r.Right - 2, r.Top}, {r.Right - 2, r.Top + 5}};
    canvas.Polygon(corner);
    canvas.Pen().setColor(pen);
    // The brush goes back to the grid's colour, not to the colour it had before the marker.
    canvas.Brush().setColor(Color());
}

} // namespace controls
