// Check boxes and radio buttons in the control style the look selects:
// frame controls (classic, flat), the theme's parts (the theme style; the
// classic glyph wherever the theme draws none, themes off included), our
// own bitmaps, the Borland drawing, or the user's glyphs.
#include "controls/base/OfficeTheme.h"
#include "controls/base/ThemeBinding.h"
#include "controls/grid/view/paint/CellPaint.h"
#include "platform/draw/Edges.h"
#include "platform/draw/Resources.h"

#include <QPainter>
#include <QTransform>

#include <optional>

namespace controls {

using namespace platform;

namespace {

// The bitmap resources by style and state: checked/on first, disabled second.
QString glyphName(bool radio, TControlStyle style, bool on, bool enabled)
{
    // The resource index is base + 0/1 for on/off + 0/2 for enabled/disabled, and csWinXP starts
    // at 5 while every other style starts at 1. For example, a disabled unchecked csWinXP check
    // box gives 5 + 1 + 2 = 8, which is "ESGCHK08", and an enabled checked csFenlo radio gives 1,
    // which is "ESGRAD01".
    const int base = style == csWinXP ? 5 : 1;
    const int index = base + (on ? 0 : 1) + (enabled ? 0 : 2);
    // The index is zero-padded to two decimal digits, so the set runs from 01 to 08.
    return QStringLiteral("%1%2")
        .arg(radio ? QStringLiteral("ESGRAD") : QStringLiteral("ESGCHK"))
        .arg(index, 2, 10, QChar(u'0'));
}

// Transparent where the bottom-left pixel's colour is.
void drawTransparent(TCanvas &canvas, int x, int y, const QImage &picture)
{
    if (picture.isNull())
        return;
    // ARGB32 is needed so that writing 0 to a pixel makes it fully transparent. Every pixel whose
    // whole ARGB value, alpha included, equals the key is cleared.
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    // The picture is known to be non-null here, so height() - 1 is at least row 0: the key is the
    // bottom-left pixel.
    const QRgb key = masked.pixel(0, masked.height() - 1);
    for (int j = 0; j < masked.height(); ++j) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(j));
        for (int i = 0; i < masked.width(); ++i)
            if (line[i] == key)
                line[i] = 0;
    }
    canvas.DrawImage(x, y, masked);
}

// Draws a system frame-control radio button as a size-by-size square whose top-left corner is at
// x, y, with its checked, inactive and flat flags taken from the three booleans.
void classicRadio(TCanvas &canvas, int x, int y, int size, bool on, bool disabled, bool flat)
{
    unsigned state = DFCS_BUTTONRADIO;
    if (on)
        state |= DFCS_CHECKED;
    if (disabled)
        state |= DFCS_INACTIVE;
    if (flat)
        state |= DFCS_FLAT;
    DrawFrameControl(canvas, Rect(x, y, x + size, y + size), DFC_BUTTON, state);
}

// While it lives, a right-to-left grid's glyph is drawn left to right: on a
// painter that mirrors the grid, at the mirrored place without the mirror
// (a check mark never points the other way); on one that does not, in the
// rectangle widened by the text offset on both sides.
class LeftToRightGlyph {
public:
    // Only a pure horizontal mirror (m11 == -1, no shear) counts as mirroring. A null painter maps
    // through the identity (m11 == 1), so it takes the widening branch and is never dereferenced
    // below.
    LeftToRightGlyph(TCanvas &canvas, TRect &rect, int offsetX)
    {
        QPainter *painter = canvas.painter();
        const QTransform mirror = painter != nullptr ? painter->transform() : QTransform();
        if (mirror.m11() != -1 || mirror.m12() != 0 || mirror.m21() != 0) {
            rect.Left -= offsetX;
            rect.Right += offsetX;
            return;
        }
        // Storing the painter marks that its state was saved, so the destructor restores the
        // mirrored transform only in this case.
        m_painter = painter;
        painter->save();
        // The rectangle's edges are mapped to device x, swapped. For example, under x' = -x + 200,
        // a rectangle from 10 to 26 becomes 174 to 190.
        const int left = qRound(mirror.map(QPointF(rect.Right, 0)).x());
        const int right = qRound(mirror.map(QPointF(rect.Left, 0)).x());
        // The horizontal mirror and its x offset are dropped, and the vertical scale and offset
        // are kept, so drawing at the mapped x lands where the mirror would have put the glyph.
        painter->setTransform(QTransform(1, 0, 0, mirror.m22(), 0, mirror.dy()));
        rect.Left = left;
        rect.Right = right;
    }
    ~LeftToRightGlyph()
    {
        if (m_painter != nullptr)
            m_painter->restore();
    }
    LeftToRightGlyph(const LeftToRightGlyph &) = delete;
    LeftToRightGlyph &operator=(const LeftToRightGlyph &) = delete;

private:
    QPainter *m_painter = nullptr;
};

} // namespace

void TExStringGrid::RenderCheckGlyph(TCanvas &ACanvas, TRect ARect, bool Checked, int State, bool TriState,
                                     TControlStyle Style, bool Grayed, bool Enabled)
{
    const TControlLook &cl = ControlLook();
    if (cl.NoDisabledCheckRadioLook || cl.CheckAlwaysActive)
        Enabled = true;
    // A tri-state box is decided by State alone: 1 is checked, 2 is grayed, and any other value is
    // neither.
    if (TriState) {
        Checked = State == 1;
        Grayed = State == 2;
    }
    // The disabled theme part is taken as three past the normal one. The function returns only if
    // the theme actually drew the part.
    if (Style == csTheme) {
        const int base = Grayed    ? platform::CBS_MIXEDNORMAL
                         : Checked ? platform::CBS_CHECKEDNORMAL
                                   : platform::CBS_UNCHECKEDNORMAL;
        if (IsWinXP() && IsComCtl6OrLater()) {
            const TOpenTheme theme(ExXPVS(), this, QStringLiteral("button"));
            if (theme.DrawBackground(ACanvas, platform::BP_CHECKBOX, Enabled ? base : base + 3,
                                     Rect(ARect.Left, ARect.Top, ARect.Left + cl.CheckSize, ARect.Top + cl.CheckSize)))
                return;
        }
        // Reached without XP and common controls 6, or when DrawBackground fails; the glyph is
        // then drawn as a classic frame control.
        Style = csClassic;
    }
    // The Borland box is drawn in the grid's orientation, its mark and every
    // other style's glyph left to right.
    if (Style == csBorland) {
        // A raised bevel: highlight along the left and top edges, shadow along the right and
        // bottom edges.
        ACanvas.Brush().setColor(Enabled ? clBtnFace : clBtnShadow);
        ACanvas.Pen().setColor(clBtnFace);
        ACanvas.Rectangle(ARect);
        const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
        ACanvas.Pen().setColor(clBtnHighlight);
        ACanvas.MoveTo(L, B - 1);
        ACanvas.LineTo(L, T);
        ACanvas.LineTo(R - 1, T);
        ACanvas.Pen().setColor(clBtnShadow);
        ACanvas.LineTo(R - 1, B - 1);
        ACanvas.LineTo(L, B - 1);
    }
    // Being optional, the guard exists only for a right-to-left grid, and it undoes its transform
    // when the function returns, after the glyph is drawn.
    std::optional<LeftToRightGlyph> leftToRight;
    if (RightToLeft())
        leftToRight.emplace(ACanvas, ARect, XYOffset().X);
    switch (Style) {
    case csWinXP:
    case csFenlo:
        drawTransparent(ACanvas, ARect.Left, ARect.Top, loadResourceImage(glyphName(false, Style, Checked, Enabled)));
        break;
    case csGlyph:
        drawTransparent(ACanvas, ARect.Left, ARect.Top, Checked ? cl.CheckedGlyph : cl.UnCheckedGlyph);
        break;
    case csBorland: {
        const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
        if (Checked) {
            // The mark is two lines, each two pixels wide. It runs from half the check size down
            // to the bottom-left, then up to the top-right.
            const int hh = cl.CheckSize / 2;
            ACanvas.Pen().setColor(Enabled ? cl.Color : TColor(0x808080));
            ACanvas.MoveTo(L + 2, T + hh);
            ACanvas.LineTo(L + 2, B - 2);
            ACanvas.MoveTo(L + 3, T - 1 + hh);
            ACanvas.LineTo(L + 3, B - 3);
            ACanvas.MoveTo(L + 2, B - 2);
            ACanvas.LineTo(R - 2, T + 2);
            ACanvas.MoveTo(L + 3, B - 2);
            ACanvas.LineTo(R - 1, T + 2);
        }
        break;
    }
    // Classic and flat glyphs are centred in the rectangle. For example, width 20 with CheckSize
    // 13 gives x = Left + 3.
    default: {
        const int s = cl.CheckSize;
        const int x = ARect.Left + (ARect.Right - ARect.Left - s) / 2;
        const int y = ARect.Top + (ARect.Bottom - ARect.Top - s) / 2;
        unsigned state = DFCS_BUTTONCHECK;
        if (Checked)
            state |= DFCS_CHECKED;
        // Grayed adds the three-state and checked flags, which shows the mixed look even when
        // Checked is false.
        if (Grayed)
            state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (Style == csFlat)
            state |= DFCS_FLAT;
        if (!Enabled)
            state |= DFCS_INACTIVE;
        DrawFrameControl(ACanvas, Rect(x, y, x + s, y + s), DFC_BUTTON, state);
        break;
    }
    }
}

void TExStringGrid::RenderRadioGlyph(TCanvas &ACanvas, TRect ARect, bool Reverse, double Zoom, TControlStyle Style,
                                     int ARow, int ACol, bool Selected, const QStringList *Items, bool Disabled,
                                     bool Horizontal, int Index, int Count)
{
    const TControlLook &cl = ControlLook();
    if (cl.NoDisabledCheckRadioLook || cl.RadioAlwaysActive)
        Disabled = false;
    // A zero or negative Count draws nothing. It returns after the enable override but before any
    // theme is opened.
    if (Count <= 0)
        return;
    // Opened once for the group; a theme that does not open leaves the
    // classic glyphs, laid out as classic ones.
    std::optional<TOpenTheme> theme;
    if (Style == csTheme && IsWinXP())
        theme.emplace(ExXPVS(), this, QStringLiteral("button"));
    // Because of this fallback, the theme is known to be open whenever the csTheme case below
    // dereferences it.
    if (Style == csTheme && !(theme && *theme))
        Style = csClassic;
    ACanvas.SetBkMode(TRANSPARENT);
    // Frame styles step and size by RadioSize; bitmap, theme and Borland glyphs use a fixed 16
    // pixels.
    const bool frame = Style == csClassic || Style == csFlat;
    const int step = frame ? cl.RadioSize : 16;
    const int glyph = frame ? cl.RadioSize : 16;
    // With Reverse set, vertical items stack upward from the rectangle's top instead of downward.
    const int d = Reverse ? -1 : 1;
    const int gh = ACanvas.TextHeight(QStringLiteral("gh"));
    const int rowHeight = frame ? gh : std::max(16, gh);
    const QString cellText = Cells(ACol, ARow);
    int textSum = 0;
    for (int i = 1; i <= Count; ++i) {
        QString text;
        const bool hasText = Items && Items->size() >= i;
        // While a selected cell has items, every caption takes the selection text colour.
        if (Items && Selected && Appearance().ShowSelection)
            ACanvas.Font().setColor(Appearance().SelectionTextColor);
        if (hasText)
            text = Items->at(i - 1);
        // Index is zero-based. An Index of -1 turns on each item whose caption equals the cell's
        // text, so duplicate captions can all show as on.
        const bool on = i == Index + 1 || (Index == -1 && hasText && text == cellText);
        int gx, gy, tx, ty;
        if (Horizontal) {
            // Horizontally, each glyph follows the earlier glyph steps and caption widths. For
            // example, with step 16 and a first caption 40 wide, the second glyph sits at Left + 2
            // + 16 + 40.
            gx = ARect.Left + 2 + (i - 1) * step + textSum;
            gy = ARect.Top + (ARect.Bottom - ARect.Top - glyph) / 2;
            tx = gx + (frame ? int(std::lround(Zoom * cl.RadioSize)) : 16);
            textSum += ACanvas.TextWidth(text);
        } else {
            // Vertically, items are rowHeight apart, with the caption right of the glyph at an
            // offset that depends on the style.
            gy = ARect.Top + 2 + rowHeight * (i - 1) * d;
            gx = ARect.Left + 2;
            tx = ARect.Left + 2
                 + (frame                                    ? int(std::lround(Zoom * (cl.RadioSize + 4)))
                    : Style == csBorland || Style == csTheme ? 20
                                                             : 18);
            // An item without a caption is centred horizontally in the cell.
            if (!hasText)
                gx = ARect.Left + (ARect.Right - ARect.Left - glyph) / 2;
        }
        // Bitmap captions sit one pixel below the glyph's top; every other style's captions sit
        // two pixels above it.
        ty = (Style == csWinXP || Style == csFenlo || Style == csGlyph) ? gy + 1 : gy - 2;
        switch (Style) {
        case csWinXP:
        case csFenlo:
            drawTransparent(ACanvas, gx, gy, loadResourceImage(glyphName(true, Style, on, !Disabled)));
            break;
        case csGlyph:
            drawTransparent(ACanvas, gx, gy, on ? cl.RadioOnGlyph : cl.RadioOffGlyph);
            break;
        case csTheme: {
            const int state = on ? (Disabled ? platform::RBS_CHECKEDDISABLED : platform::RBS_CHECKEDNORMAL)
                                 : (Disabled ? platform::RBS_UNCHECKEDDISABLED : platform::RBS_UNCHECKEDNORMAL);
            // A themed part that fails to draw falls back to a classic radio at the zoomed size.
            if (!theme->DrawBackground(ACanvas, platform::BP_RADIOBUTTON, state, Rect(gx, gy, gx + 16, gy + 16)))
                classicRadio(ACanvas, gx, gy, int(std::lround(Zoom * cl.RadioSize)), on, Disabled, false);
            break;
        }
        case csBorland: {
            const TColor brush = ACanvas.Brush().Color();
            // The Borland radio is a diamond, bevelled the other way round when on, with a smaller
            // diamond in the look's colour inside it.
            const TPoint outer[] = {{gx + 2, gy + 8}, {gx + 8, gy + 2}, {gx + 14, gy + 8}, {gx + 8, gy + 14}};
            ACanvas.Brush().setColor(clBtnFace);
            ACanvas.Pen().setColor(clBtnFace);
            ACanvas.Polygon(outer);
            ACanvas.Pen().setColor(on ? TColor(0x808080) : clWhite);
            ACanvas.MoveTo(gx + 8, gy + 14);
            ACanvas.LineTo(gx + 2, gy + 8);
            ACanvas.LineTo(gx + 8, gy + 2);
            ACanvas.Pen().setColor(on ? clWhite : TColor(0x808080));
            ACanvas.LineTo(gx + 14, gy + 8);
            ACanvas.LineTo(gx + 8, gy + 14);
            if (on) {
                const TPoint inner[] = {{gx + 6, gy + 8}, {gx + 8, gy + 6}, {gx + 10, gy + 8}, {gx + 8, gy + 10}};
                ACanvas.Brush().setColor(cl.Color);
                ACanvas.Pen().setColor(cl.Color);
                ACanvas.Polygon(inner);
            }
            // The caller's brush colour is restored because TextOut below and later cells draw
            // with it.
            ACanvas.Brush().setColor(brush);
            break;
        }
        default: {
            // A flat control look draws its radio two pixels larger than RadioSize before zooming.
            const bool flat = cl.ControlStyle == csFlat;
            classicRadio(ACanvas, gx, gy, int(std::lround(Zoom * (flat ? cl.RadioSize + 2 : cl.RadioSize))), on,
                         Disabled, flat);
            break;
        }
        }
        // Items without a caption draw only their glyph.
        if (!text.isEmpty())
            ACanvas.TextOut(tx, ty, text);
    }
}

} // namespace controls
