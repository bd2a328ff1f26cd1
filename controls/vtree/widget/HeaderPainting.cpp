/*
 * Lays out and paints one header column. PaintHeaderColumn draws the face, either as a themed item
 * or as DrawEdge edges taken from HeaderEdgesOf. It then has PlaceHeaderContent measure the image,
 * sort glyph and caption, place them by alignment and layout, and clamp them inside the margins.
 * The caption, image, sort glyph and drop mark are drawn last. Positions are worked out relative
 * to the client's top-left and moved into client coordinates only at the end, so every step
 * between works in 0..w and 0..h. A THeaderCaption kept on the column lets DrawHeaderCaption reuse
 * shaped and ellipsized text between paints.
 */
#include "controls/vtree/widget/HeaderPainting.h"

#include "controls/vtree/widget/DrawingUtils.h"
#include "controls/vtree/widget/SharedImages.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/DrawFlags.h"
#include "platform/draw/Edges.h"

#include <algorithm>

namespace vtree {

using platform::TRect;

// Each style gives a raised, a pressed and a hot-plate edge, and only plates have a hot-plate one.
// The raised flags leave out BF_RIGHT so the caller can add it per column. A style outside the
// switch gives all zeros.
THeaderEdges HeaderEdgesOf(TLTHeaderStyle Style)
{
    using namespace platform;
    switch (Style) {
    case TLTHeaderStyle::hsThickButtons:
        return {{EDGE_RAISED, BF_LEFT | BF_TOP | BF_BOTTOM | BF_MIDDLE | BF_SOFT | BF_ADJUST},
                {EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT | BF_ADJUST | BF_FLAT},
                {}};
    case TLTHeaderStyle::hsFlatButtons:
        return {{BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_BOTTOM | BF_MIDDLE | BF_ADJUST},
                {BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_ADJUST},
                {}};
    case TLTHeaderStyle::hsPlates:
        return {{BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_SOFT | BF_ADJUST},
                {BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_ADJUST},
                {BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_BOTTOM | BF_MIDDLE | BF_ADJUST}};
    }
    return {};
}

namespace {

// Stacked means the image sits above or below the caption. Without an image, even a top or bottom
// layout is placed side by side.
bool isStacked(const THeaderColumnLook &Column, bool UseGlyph)
{
    return UseGlyph
           && (Column.Layout == TLTHeaderColumnLayout::blGlyphTop
               || Column.Layout == TLTHeaderColumnLayout::blGlyphBottom);
}

// The caption broken into lines of Width, and the height those lines take.
QString wrapCaption(platform::TCanvas &Canvas, const QString &Text, int Width, bool RightToLeft, unsigned Format,
                    int &Height)
{
    // The width is held to at least 1, so an empty or negative client still has a width to wrap
    // at. The height comes from CalcTextRect on the wrapped lines, using the same format the
    // caption is drawn with.
    const QString lines = WrapTextLines(canvasExtent(Canvas), Text, std::max(Width, 1), RightToLeft);
    TRect measured{0, 0, std::max(Width, 1), 0};
    CalcTextRect(Canvas, lines, measured, Format);
    Height = measured.Height();
    return lines;
}

// The whole caption shaped in the canvas's font, kept for the next paint.
const platform::TShapedText &keptCaption(platform::TCanvas &Canvas, THeaderCaption &Kept, const QString &Text)
{
    // The caption is shaped again only when the kept shape is not this text in the canvas's
    // current state. Resetting ShortenedTo to -1 drops the ellipsized shape, which was cut from
    // the old text.
    if (!Canvas.IsShaped(Kept.Whole, Text)) {
        Kept.Whole = Canvas.ShapeText(Text);
        Kept.ShortenedTo = -1;
    }
    return Kept.Whole;
}

} // namespace

unsigned HeaderCaptionFormat(const THeaderColumnLook &Column)
{
    // DT_NOPREFIX keeps an ampersand in the caption literal. Left justification adds no flag,
    // since it is DrawText's default.
    unsigned format = platform::DT_NOPREFIX;
    if (Column.CaptionAlignment == TAlignment::taRightJustify)
        format |= platform::DT_RIGHT;
    else if (Column.CaptionAlignment == TAlignment::taCenter)
        format |= platform::DT_CENTER;
    if (Column.RightToLeft)
        format |= platform::DT_RTLREADING;
    return format;
}

namespace {

// What one placement works with: the client's size, the column's reading
// direction and layout, and the measured image, sort glyph and caption.
struct ContentLayout {
    const THeaderColumnLook &Column;
    int w = 0;
    int h = 0;
    bool rtl = false;
    bool UseGlyph = false;
    bool UseSortGlyph = false;
    // Stays false while measuring; PlaceHeaderContent sets this and the two side flags only after
    // the caption is measured.
    bool stacked = false;
    // True only with an image and the matching side layout, so both side flags are false for
    // stacked layouts.
    bool glyphLeft = false;
    bool glyphRight = false;
    TAlignment alignment = TAlignment::taLeftJustify;
    platform::TSize glyph{0, 0};
    platform::TSize sort{0, 0};
    platform::TSize text{0, 0};
    int spacing = 0; // between caption and image; 0 without a caption
};

// Right to left, left and right alignment trade places.
TAlignment readingAlignment(const THeaderColumnLook &Column)
{
    const TAlignment alignment = Column.CaptionAlignment;
    if (!Column.RightToLeft)
        return alignment;
    // For example, a right-to-left column set to taLeftJustify is placed as taRightJustify, while
    // taCenter stays as it is.
    return alignment == TAlignment::taLeftJustify    ? TAlignment::taRightJustify
           : alignment == TAlignment::taRightJustify ? TAlignment::taLeftJustify
                                                     : alignment;
}

void measureGlyphs(ContentLayout &L, THeaderContentPlace &place)
{
    const THeaderColumnLook &column = L.Column;
    // With a check box, the check list's image size stands in for the image's.
    const platform::TImageList *glyphList = column.CheckBox ? column.CheckImages : column.Images;
    if (L.UseGlyph && glyphList)
        L.glyph = {glyphList->Width(), glyphList->Height()};
    place.GlyphSize = L.glyph;
    if (L.UseSortGlyph)
        L.sort = SortGlyphSize(column);
    place.SortGlyphSize = L.sort;
    // The sort glyph is centred vertically: with h 20 and a sort glyph 8 high, Y is 6.
    place.SortGlyphPos.Y = (L.h - L.sort.cy) / 2;
}

void measureCaption(platform::TCanvas &Canvas, ContentLayout &L, unsigned format, THeaderContentPlace &place)
{
    const THeaderColumnLook &column = L.Column;
    // Without a caption, text size and spacing stay 0, so placement closes up around the image.
    if (column.Text.isEmpty())
        return;
    L.spacing = column.Spacing;
    if (column.WrapCaption) {
        int height = 0;
        // A wrapped caption first takes the whole client width. fitCaption wraps it again once the
        // real bounds are known.
        place.Caption = wrapCaption(Canvas, column.Text, L.w, L.rtl, format, height);
        L.text = {L.w, height};
    } else {
        place.Caption = column.Text;
        // With a kept caption, the width comes from the cached shape, which also fills the cache
        // that drawing reuses.
        L.text = column.Kept ? platform::TSize{Canvas.TextWidth(keptCaption(Canvas, *column.Kept, column.Text)),
                                               Canvas.TextHeight(column.Text)}
                             : Canvas.TextExtent(column.Text);
        // The measured width gains 2 pixels, which carry on into TextBounds.Right.
        L.text.cx += 2;
    }
}

// Side by side each is centred; stacked they are centred as one block.
void placeVertically(const ContentLayout &L, THeaderContentPlace &place)
{
    place.GlyphPos.Y = (L.h - L.glyph.cy) / 2;
    // The caption is centred but held no more than 5 pixels above the top: with h 16 and a caption
    // 30 high, (16-30)/2 is -7, which is held at -5.
    place.TextBounds.Top = std::max((L.h - L.text.cy) / 2, -5);
    if (!L.stacked)
        return;
    // Image, spacing and caption are centred as one block. For example, h 40, glyph 16, text 13
    // and spacing 3 give top 4; with the glyph on top, the glyph is at 4 and the text at 23.
    const int top = (L.h - L.glyph.cy - L.text.cy - L.spacing) / 2;
    if (L.Column.Layout == TLTHeaderColumnLayout::blGlyphTop) {
        place.GlyphPos.Y = top;
        place.TextBounds.Top = top + L.glyph.cy + L.spacing;
    } else {
        place.TextBounds.Top = top;
        place.GlyphPos.Y = top + L.text.cy + L.spacing;
    }
}

// Each alignment gives the caption's left edge.
int placeLeftJustified(const ContentLayout &L, THeaderContentPlace &place)
{
    const THeaderColumnLook &column = L.Column;
    int textLeft = 0;
    // The run moves rightward from the margin, placing items in reading order. Right to left, the
    // sort glyph comes first at the margin; otherwise it ends the run. For example, margin 4,
    // Spacing 3, glyph 16, text 50 and glyphLeft give glyph 4, text 23 and sort glyph 76.
    int run = column.Margin;
    if (L.rtl && L.UseSortGlyph) {
        place.SortGlyphPos.X = run;
        run += L.sort.cx + column.Spacing;
    }
    if (L.stacked) {
        textLeft = run;
        // The stacked image is centred in the client but never starts left of the caption. The run
        // then advances by the wider of the image and the caption.
        place.GlyphPos.X = std::max((L.w - L.glyph.cx) / 2, textLeft);
        run += std::max(L.glyph.cx + column.Spacing, L.text.cx + L.spacing);
    } else {
        if (L.glyphLeft) {
            place.GlyphPos.X = run;
            run += L.glyph.cx + column.Spacing;
        }
        textLeft = run;
        run += L.text.cx + L.spacing;
        if (L.glyphRight) {
            place.GlyphPos.X = run;
            run += L.glyph.cx + column.Spacing;
        }
    }
    if (!L.rtl)
        place.SortGlyphPos.X = run;
    return textLeft;
}

int placeRightJustified(const ContentLayout &L, THeaderContentPlace &place)
{
    const THeaderColumnLook &column = L.Column;
    int textLeft = 0;
    // This mirrors the left-justified case, running leftward from w minus the margin. With w 100,
    // margin 4 and an 8-wide sort glyph left to right, the sort glyph goes to 88 and the run goes
    // on from 85.
    int run = L.w - column.Margin;
    if (!L.rtl && L.UseSortGlyph) {
        run -= L.sort.cx;
        place.SortGlyphPos.X = run;
        run -= column.Spacing;
    }
    if (L.stacked) {
        textLeft = run - L.text.cx;
        place.GlyphPos.X = std::min((L.w - L.glyph.cx) / 2, run - column.Spacing - L.glyph.cx);
        run -= std::max(L.glyph.cx + column.Spacing, L.text.cx + L.spacing);
    } else {
        if (L.glyphRight) {
            run -= L.glyph.cx;
            place.GlyphPos.X = run;
            run -= column.Spacing;
        }
        run -= L.text.cx;
        textLeft = run;
        run -= L.spacing;
        if (L.glyphLeft) {
            run -= L.glyph.cx;
            place.GlyphPos.X = run;
            run -= column.Spacing;
        }
    }
    // The run already stands one spacing left of the last caption or image, so the right-to-left
    // sort glyph ends there.
    if (L.rtl && L.UseSortGlyph)
        place.SortGlyphPos.X = run - L.sort.cx;
    return textLeft;
}

int placeCentred(const ContentLayout &L, THeaderContentPlace &place)
{
    const THeaderColumnLook &column = L.Column;
    int textLeft = 0;
    int blockLeft = 0;
    int blockRight = 0;
    // Centring goes by the layout alone: a caption without an image keeps
    // the image's place empty and the spacing beside it.
    const TLTHeaderColumnLayout layout = column.Layout;
    if (layout == TLTHeaderColumnLayout::blGlyphTop || layout == TLTHeaderColumnLayout::blGlyphBottom) {
        place.GlyphPos.X = (L.w - L.glyph.cx) / 2;
        // The stacked caption moves left by half the sort glyph, so the caption and its sort glyph
        // sit together near the middle.
        textLeft = (L.w - L.text.cx) / 2 - (L.UseSortGlyph ? L.sort.cx / 2 : 0);
        blockLeft = std::min(place.GlyphPos.X, textLeft);
        blockRight = std::max(place.GlyphPos.X + L.glyph.cx, textLeft + L.text.cx);
    } else {
        // For example, w 100, glyph 16, spacing 3 and text 50 give a block of 69 from 15 to 84.
        // With glyphLeft, the image is at 15 and the caption at 34.
        const int block = L.glyph.cx + L.spacing + L.text.cx;
        blockLeft = (L.w - block) / 2;
        blockRight = blockLeft + block;
        if (layout == TLTHeaderColumnLayout::blGlyphLeft) {
            place.GlyphPos.X = blockLeft;
            textLeft = blockLeft + L.glyph.cx + L.spacing;
        } else {
            textLeft = blockLeft;
            place.GlyphPos.X = blockLeft + L.text.cx + L.spacing;
        }
    }
    // The sort glyph sits one Spacing outside the block, on the trailing side of the reading
    // direction: 87 in the example above, left to right.
    place.SortGlyphPos.X = L.rtl ? blockLeft - column.Spacing - L.sort.cx : blockRight + column.Spacing;
    return textLeft;
}

int placeHorizontally(const ContentLayout &L, THeaderContentPlace &place)
{
    switch (L.alignment) {
    case TAlignment::taLeftJustify:
        return placeLeftJustified(L, place);
    case TAlignment::taRightJustify:
        return placeRightJustified(L, place);
    case TAlignment::taCenter:
        return placeCentred(L, place);
    }
    // An alignment outside the switch puts the caption at 0 and leaves the horizontal positions at
    // their defaults.
    return 0;
}

// The room left for the caption, between the margins and what stands beside
// it.
struct CaptionLimits {
    int Left = 0;
    int Right = 0;
};

// A sort glyph ends by the margin and the rest keeps its distance from it.
CaptionLimits keepSortGlyphInside(const ContentLayout &L, THeaderContentPlace &place)
{
    const THeaderColumnLook &column = L.Column;
    // The limits start at the margins, and each clamp after this narrows them for what stands
    // beside the caption.
    CaptionLimits limits{column.Margin, L.w - column.Margin};
    if (!L.UseSortGlyph)
        return limits;
    if (!L.rtl) {
        // Left to right, the sort glyph may not cross the right margin. The caption's right limit
        // then stops one Spacing before the sort glyph, measured from no further left than the
        // margin.
        place.SortGlyphPos.X = std::min(place.SortGlyphPos.X, L.w - column.Margin - L.sort.cx);
        limits.Right = std::max(place.SortGlyphPos.X, column.Margin) - column.Spacing;
    }
    // In either direction the sort glyph stays at or right of the left margin. Right to left, the
    // caption starts one Spacing after it.
    place.SortGlyphPos.X = std::max(place.SortGlyphPos.X, column.Margin);
    if (L.rtl)
        limits.Left = place.SortGlyphPos.X + L.sort.cx + column.Spacing;
    return limits;
}

void keepGlyphInside(const ContentLayout &L, CaptionLimits &limits, THeaderContentPlace &place)
{
    const THeaderColumnLook &column = L.Column;
    place.ShowGlyph = L.UseGlyph;
    if (!L.UseGlyph)
        return;
    // The image is clamped to the right limit first and then to the left, so where the room is too
    // narrow the left limit wins. The limits then close in on the image's side.
    place.GlyphPos.X = std::min(place.GlyphPos.X, limits.Right - L.glyph.cx);
    place.GlyphPos.X = std::max(place.GlyphPos.X, limits.Left);
    if (L.glyphLeft)
        limits.Left = place.GlyphPos.X + L.glyph.cx + column.Spacing;
    else if (L.glyphRight)
        limits.Right = place.GlyphPos.X - column.Spacing;
    // Check boxes and non-main columns shift the image 2 pixels left after the limits have been
    // taken from it.
    if (column.CheckBox || !column.IsMainColumn)
        place.GlyphPos.X -= 2;
    // Without room beside the sort glyph the image is left out.
    if (!L.rtl && L.UseSortGlyph && place.SortGlyphPos.X < place.GlyphPos.X + L.glyph.cx)
        place.ShowGlyph = false;
}

void fitCaption(platform::TCanvas &Canvas, const ContentLayout &L, unsigned format, int textLeft,
                const CaptionLimits &limits, THeaderContentPlace &place)
{
    const THeaderColumnLook &column = L.Column;
    // The caption never starts left of its limit and is cut at the right limit. A caption wider
    // than that is shortened when it is drawn.
    textLeft = std::max(textLeft, limits.Left);
    place.TextBounds.Left = textLeft;
    place.TextBounds.Right = std::min(textLeft + L.text.cx, limits.Right);
    place.TextBounds.Bottom = place.TextBounds.Top + L.text.cy;
    if (column.WrapCaption && !column.Text.isEmpty()) {
        int height = 0;
        // The caption is wrapped again at the clamped width, so its line breaks and height match
        // the bounds it is drawn in.
        place.Caption = wrapCaption(Canvas, column.Text, place.TextBounds.Width(), L.rtl, format, height);
        place.TextBounds.Bottom = place.TextBounds.Top + height;
    }
}

void moveIntoClient(const TRect &Client, THeaderContentPlace &place)
{
    place.GlyphPos = {place.GlyphPos.X + Client.Left, place.GlyphPos.Y + Client.Top};
    place.SortGlyphPos = {place.SortGlyphPos.X + Client.Left, place.SortGlyphPos.Y + Client.Top};
    place.TextBounds = OffsetRect(place.TextBounds, Client.Left, Client.Top);
}

} // namespace

THeaderContentPlace PlaceHeaderContent(platform::TCanvas &Canvas, const THeaderColumnLook &Column, const TRect &Client,
                                       bool UseGlyph, bool UseSortGlyph)
{
    THeaderContentPlace place;
    // With nothing to place, every position stays at its default and ShowGlyph stays false.
    if (Column.Text.isEmpty() && !UseGlyph && !UseSortGlyph)
        return place;
    // The aggregate fills the fields in declaration order; the flags after UseSortGlyph, and the
    // sizes, keep their defaults until they are set below.
    ContentLayout layout{Column, Client.Width(), Client.Height(), Column.RightToLeft, UseGlyph, UseSortGlyph};
    layout.alignment = readingAlignment(Column);
    measureGlyphs(layout, place);
    const unsigned format = HeaderCaptionFormat(Column);
    measureCaption(Canvas, layout, format, place);
    // With only a sort glyph, it is centred across the width and is not clamped to the margins.
    if (Column.Text.isEmpty() && !UseGlyph) {
        place.SortGlyphPos.X = (layout.w - layout.sort.cx) / 2;
    } else {
        layout.stacked = isStacked(Column, UseGlyph);
        layout.glyphLeft = UseGlyph && Column.Layout == TLTHeaderColumnLayout::blGlyphLeft;
        layout.glyphRight = UseGlyph && Column.Layout == TLTHeaderColumnLayout::blGlyphRight;
        // The order matters. Placement gives raw positions; the sort glyph is clamped first
        // because its position sets the limits the image is clamped to; the caption then takes the
        // room the two leave.
        placeVertically(layout, place);
        const int textLeft = placeHorizontally(layout, place);
        CaptionLimits limits = keepSortGlyphInside(layout, place);
        keepGlyphInside(layout, limits, place);
        fitCaption(Canvas, layout, format, textLeft, limits, place);
    }
    moveIntoClient(Client, place);
    return place;
}

namespace {

// The caption as it fits Bounds: itself, or shortened with an ellipsis.
const platform::TShapedText &fittedCaption(platform::TCanvas &Canvas, THeaderCaption &Kept, const QString &Caption,
                                           const TRect &Bounds)
{
    const platform::TShapedText &whole = keptCaption(Canvas, Kept, Caption);
    if (Canvas.TextWidth(whole) <= Bounds.Width())
        return whole;
    // The shortened shape is reused while the bounds keep the width it was cut for; keptCaption
    // resets ShortenedTo whenever the whole caption is shaped again.
    if (Kept.ShortenedTo != Bounds.Width()) {
        Kept.Shortened = Canvas.ShapeText(EllipsizeText(canvasExtent(Canvas), Caption, Bounds.Width(), 0));
        Kept.ShortenedTo = Bounds.Width();
    }
    return Kept.Shortened;
}

// One draw of the caption, from its kept shape where there is one.
void drawCaptionOnce(platform::TCanvas &Canvas, const QString &Shown, const platform::TShapedText *Shaped, TRect Bounds,
                     unsigned DrawFormat)
{
    if (Shaped)
        Canvas.DrawText(*Shaped, Bounds, DrawFormat);
    else
        Canvas.DrawText(Shown, Bounds, DrawFormat);
}

} // namespace

void DrawHeaderCaption(platform::TCanvas &Canvas, const QString &Caption, unsigned DrawFormat, bool Hot, bool Enabled,
                       const TRect &Bounds, const THeaderColors &Colors, bool Wrapped, THeaderCaption *Kept)
{
    // The background is transparent so the face painted earlier shows through.
    Canvas.SetBkMode(platform::TRANSPARENT);
    QString shown = Caption;
    const platform::TShapedText *shaped = nullptr;
    // Wrapped captions are drawn as given and never shortened. Otherwise the kept cache supplies
    // the fitted shape, and without a cache the string is ellipsized on every paint.
    if (Kept && !Wrapped)
        shaped = &fittedCaption(Canvas, *Kept, Caption, Bounds);
    else if (!Wrapped && Canvas.TextWidth(shown) > Bounds.Width())
        shown = EllipsizeText(canvasExtent(Canvas), shown, Bounds.Width(), 0);
    // The hot colour and the engraving's shadow are shadows of a light
    // face: on a dark palette's face they would not read, and take the grey
    // halfway to the window text instead.
    if (Enabled) {
        Canvas.Font().setColor(Hot ? platform::outlineOn(platform::clBtnFace, Colors.HotFont) : Colors.Font);
        drawCaptionOnce(Canvas, shown, shaped, Bounds, DrawFormat);
        return;
    }
    Canvas.Font().setColor(platform::clBtnHighlight);
    drawCaptionOnce(Canvas, shown, shaped, OffsetRect(Bounds, 1, 1), DrawFormat);
    // The shadow is drawn second so it lies on top of the highlight.
    Canvas.Font().setColor(platform::outlineOn(platform::clBtnFace, platform::clBtnShadow));
    drawCaptionOnce(Canvas, shown, shaped, Bounds, DrawFormat);
}

namespace {

const platform::TWindowTheme *openTheme(const THeaderColumnLook &Column)
{
    // A theme counts only when the pointer is set and the theme object itself tests true;
    // otherwise the classic look is used.
    return Column.Theme && *Column.Theme ? Column.Theme : nullptr;
}

int headerItemState(const THeaderColumnLook &Column)
{
    // Pressed takes precedence over hot.
    return Column.Pressed ? platform::HIS_PRESSED : Column.Hot ? platform::HIS_HOT : platform::HIS_NORMAL;
}

void drawSortGlyph(platform::TCanvas &Canvas, const THeaderColumnLook &Column, const THeaderContentPlace &place)
{
    const bool ascending = Column.SortDirection == TSortDirection::sdAscending;
    const platform::TWindowTheme *theme = openTheme(Column);
    // The explorer arrow fills the sort glyph's placed rectangle, in the theme's up or down state.
    if (theme && Column.ExplorerTheme) {
        const platform::TPoint at = place.SortGlyphPos;
        const platform::TSize size = place.SortGlyphSize;
        theme->DrawBackground(Canvas, platform::HP_HEADERSORTARROW,
                              ascending ? platform::HSAS_SORTEDUP : platform::HSAS_SORTEDDOWN,
                              {at.X, at.Y, at.X + size.cx, at.Y + size.cy});
        return;
    }
    // The themed and classic looks use different utility images for each direction.
    const int image = theme ? (ascending ? 5 : 4) : (ascending ? 3 : 2);
    UtilityImages().Draw(Canvas, place.SortGlyphPos.X, place.SortGlyphPos.Y, image);
}

} // namespace

platform::TSize SortGlyphSize(const THeaderColumnLook &Column)
{
    const platform::TWindowTheme *theme = openTheme(Column);
    // The explorer arrow's size is used when the theme reports one; otherwise the utility images'
    // size is used, as for the other looks.
    if (theme && Column.ExplorerTheme)
        if (const std::optional<QSize> arrow = theme->PartSize(platform::HP_HEADERSORTARROW, platform::HSAS_SORTEDUP))
            return {arrow->width(), arrow->height()};
    const platform::TImageList &utility = UtilityImages();
    return {utility.Width(), utility.Height()};
}

THeaderContentPlace PaintHeaderColumn(platform::TCanvas &Canvas, const THeaderColumnLook &Column,
                                      const THeaderColors &Colors)
{
    const THeaderPaintElements own = Column.OwnerElements;
    const platform::TWindowTheme *theme = openTheme(Column);
    // The face is painted unless the application owns the background. A theme draws its item part
    // in the column's pressed, hot or normal state.
    if (!own.contains(THeaderPaintElement::hpeBackground) && theme) {
        theme->DrawBackground(Canvas, Column.ThemePart, headerItemState(Column), Column.Rect);
    } else if (!own.contains(THeaderPaintElement::hpeBackground)) {
        const THeaderEdges edges = HeaderEdgesOf(Column.Style);
        TRect face = Column.Rect;
        THeaderEdge edge = edges.Raised;
        // The right border is drawn except on the last column by index when ShowRightBorder is
        // off.
        bool rightBorder = Column.ShowRightBorder || !Column.LastByIndex;
        if (Column.Pressed) {
            edge = edges.Pressed;
            rightBorder = false; // the pressed flags hold all four sides
        } else if (Column.Style == TLTHeaderStyle::hsPlates && Column.Hot && Column.AllowClick && Column.Enabled)
            edge = edges.Plain;
        // BF_RIGHT is added only when the right border shows; the pressed edge's own flags already
        // cover all four sides.
        platform::DrawEdge(Canvas, face, edge.Edge, edge.Flags | (rightBorder ? platform::BF_RIGHT : 0u));
    }

    // The content lies 2 pixels inside the face on each side.
    const TRect client = platform::InflateRect(Column.Rect, -2, -2);
    const unsigned format = HeaderCaptionFormat(Column);
    // An image counts only with a list and a non-negative index, taken from the check list when
    // the column shows a check box.
    const bool useGlyph =
        Column.CheckBox ? Column.CheckImages && Column.CheckIndex >= 0 : Column.Images && Column.ImageIndex >= 0;
    THeaderContentPlace place = PlaceHeaderContent(Canvas, Column, client, useGlyph, Column.ShowSortGlyph);
    if (Column.Pressed) {
        // A pressed button's content sinks by one pixel.
        place.GlyphPos = {place.GlyphPos.X + 1, place.GlyphPos.Y + 1};
        place.SortGlyphPos = {place.SortGlyphPos.X + 1, place.SortGlyphPos.Y + 1};
        place.TextBounds = OffsetRect(place.TextBounds, 1, 1);
    }
    if (place.ShowGlyph && !own.contains(THeaderPaintElement::hpeHeaderGlyph)) {
        if (Column.CheckBox)
            Column.CheckImages->Draw(Canvas, place.GlyphPos.X, place.GlyphPos.Y, Column.CheckIndex);
        else
            Column.Images->Draw(Canvas, place.GlyphPos.X, place.GlyphPos.Y, Column.ImageIndex, Column.Enabled);
    }
    if (!Column.Text.isEmpty() && !own.contains(THeaderPaintElement::hpeText))
        DrawHeaderCaption(Canvas, place.Caption, format, Column.Hot && !theme, Column.Enabled, place.TextBounds, Colors,
                          Column.WrapCaption, Column.Kept);
    if (Column.ShowSortGlyph && !own.contains(THeaderPaintElement::hpeSortGlyph))
        drawSortGlyph(Canvas, Column, place);
    if (Column.DropMark != TLTDropMarkMode::dmmNone && !own.contains(THeaderPaintElement::hpeDropMark)) {
        const platform::TImageList &utility = UtilityImages();
        // The drop mark is centred vertically in the column. A left mark goes at the column's left
        // edge, a right mark near its right edge.
        const int y = Column.Rect.Top + (Column.Rect.Height() - utility.Height()) / 2;
        if (Column.DropMark == TLTDropMarkMode::dmmLeft)
            utility.Draw(Canvas, Column.Rect.Left, y, 0);
        else
            utility.Draw(Canvas, Column.Rect.Right - 16, y, 1);
    }
    return place;
}

} // namespace vtree
