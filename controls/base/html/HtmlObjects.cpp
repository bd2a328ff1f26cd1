// The elements of a mini-HTML line that place objects instead of text:
// pictures, form fields and the body's background.
#include "controls/base/HtmlColors.h"
#include "controls/base/NumberText.h"
#include "controls/base/OfficeTheme.h"
#include "controls/base/ThemeBinding.h"
#include "controls/base/html/CanvasResolution.h"
#include "controls/base/html/HtmlMarkup.h"
#include "controls/base/html/HtmlRenderer.h"
#include "controls/base/html/SystemIcons.h"

#include "platform/draw/Edges.h"

#include <QPainter>

#include <cmath>

namespace controls::html {

using namespace platform;

namespace {

// Sizes read from attributes are held to what a line can take.
constexpr int kMaxItem = 32767;

// Rounds the scaled size and holds it to 0..kMaxItem; a NaN or infinite product gives 0. Example:
// 16 at scale 1.5 gives 24.
int scaled(int size, double scale)
{
    const double value = std::round(size * scale);
    return std::isfinite(value) ? int(std::clamp(value, 0.0, double(kMaxItem))) : 0;
}

// What an IMG source names, and the room it takes.
struct ImageSource {
    // None means the source names nothing drawable, and the IMG is skipped. index is the
    // image-list or system-icon index, large picks the system list, and picture is set only for
    // Picture.
    enum class Kind { None, ListImage, SystemIcon, Picture } kind = Kind::None;
    int index = -1;
    bool large = false;
    THTMLPicture *picture = nullptr;
    bool stretched = false; // WIDTH or HEIGHT given
    // The room the item takes in the line, in canvas pixels after scaling from 96 dpi.
    int width = 0;
    int height = 0;
};

} // namespace

// A source with "://" goes through the picture cache. A picture not yet cached is added and loaded
// synchronously, then looked up again, so the result is whatever the cache holds under that source
// after loading. Other sources containing ':' are not looked up; the rest are found by name in the
// picture container.
THTMLPicture *Renderer::findPicture(const QString &source)
{
    if (source.contains(u"://")) {
        THTMLPictureCache *cache = m_params.PictureCache;
        if (!cache)
            return nullptr;
        if (THTMLPicture *cached = cache->FindPicture(source))
            return cached;
        THTMLPicture *added = cache->AddPicture();
        added->setAsynch(false);
        added->LoadFromURL(source);
        return cache->FindPicture(source);
    }
    if (source.contains(u':') || !m_params.PictureContainer)
        return nullptr;
    return m_params.PictureContainer->FindPicture(source);
}

// An item fits on replay, at the line's start, or when it does not overrun the line; an item at
// least as wide as the whole line is always accepted. Example: with line width 200 and x 150,
// width 80 does not fit but width 250 does.
bool Renderer::fitsItem(const Cursor &c, int width) const
{
    return c.replay() || c.atStart() || !(saturatedAdd(c.x, width) > m_lineWidth && width < m_lineWidth);
}

// Moves both the layout and drawing positions past the item with saturating adds, raises the line
// height to the item's, and clears trailing space so the item counts as the last visible thing.
void Renderer::advanceItem(Cursor &c, int width, int height)
{
    c.x = saturatedAdd(c.x, width);
    c.drawX = saturatedAdd(c.drawX, width);
    m_line.height = std::max(m_line.height, height);
    c.trailingSpace = 0;
    c.last = LastVisible::Other;
}

// Every IMG tag takes the next number, even one that names nothing or does not fit, so the
// numbering follows tag order.
void Renderer::image(Cursor &c, QStringView tag)
{
    PassState &s = *c.state;
    const int number = ++s.imageCounter;
    // An IMG's values are read upper-cased, as every value but an anchor's,
    // a control's and a few others. The point over this image inside an
    // anchor shows the ALT source in its place.
    const QString upper = tag.toString().toUpper();
    const THtmlAttribute alt = htmlAttribute(upper, u"ALT");
    const QString source = alt.present && number == m_hoveredImage ? alt.value : htmlAttribute(upper, u"SRC").value;
    // A missing or non-numeric WIDTH or HEIGHT reads 0, meaning not given.
    const int width = std::min(kMaxItem, leadingNumber(htmlAttribute(upper, u"WIDTH").value));
    const int height = std::min(kMaxItem, leadingNumber(htmlAttribute(upper, u"HEIGHT").value));
    const TLogPixels dpi = canvasLogPixels(m_canvas);
    // Sizes are in 96-dpi units: for example, 16 at 144 dpi takes 24 pixels of room.
    const auto roomX = [&](int size) { return mulDiv(size, dpi.x, 96); };
    const auto roomY = [&](int size) { return mulDiv(size, dpi.y, 96); };

    using Kind = ImageSource::Kind;
    ImageSource item;
    if (source.startsWith(u"IDX:", Qt::CaseInsensitive)) {
        // IDX: needs a whole number within the image list's count; anything else leaves the item
        // None.
        const std::optional<int> index = parseWholeInt(QStringView(source).sliced(4));
        const TImageList *images = m_params.Images;
        if (images && index && *index >= 0 && *index < images->Count())
            item = {Kind::ListImage, *index, false, nullptr, false, roomX(images->Width()), roomY(images->Height())};
    } else if (source.startsWith(u"SSYS:", Qt::CaseInsensitive) || source.startsWith(u"LSYS:", Qt::CaseInsensitive)) {
        // The first letter picks the large list for LSYS: and the small one for SSYS:; the name
        // after the prefix is looked up in that list.
        const bool large = source[0].toUpper() == u'L';
        const int index = systemIconIndex(source.mid(5), large);
        const TImageList &icons = systemImageList(large);
        if (index >= 0)
            item = {Kind::SystemIcon, index, large, nullptr, false, roomX(icons.Width()), roomY(icons.Height())};
    } else if (THTMLPicture *picture = findPicture(source); picture && !picture->Empty()) {
        item.kind = Kind::Picture;
        item.picture = picture;
        item.stretched = width > 0 || height > 0;
        int w = picture->MaxWidth();
        int h = picture->MaxHeight();
        // With both sizes given, the picture is stretched to them. With one, the other follows the
        // picture's aspect: a 40x20 picture with WIDTH=100 becomes 100x50, and max(1, ...) guards
        // a zero dimension. With neither, the picture takes its logical-screen size, which for an
        // animated GIF covers every frame.
        if (width > 0 && height > 0) {
            w = width;
            h = height;
        } else if (width > 0) {
            h = mulDiv(picture->Height(), width, std::max(1, picture->Width()));
            w = width;
        } else if (height > 0) {
            w = mulDiv(picture->Width(), height, std::max(1, picture->Height()));
            h = height;
        }
        item.width = std::min(kMaxItem, roomX(w));
        item.height = std::min(kMaxItem, roomY(h));
    }
    if (item.kind == Kind::None)
        return;
    // An item that does not fit sets c.stayed and adds neither room nor events.
    if (!fitsItem(c, item.width)) {
        c.stayed = true;
        return;
    }
    // Hit events are recorded only in the layout pass; they carry the image's number, which is
    // what m_hoveredImage is compared against.
    if (c.kind == PassKind::Layout) {
        m_events.push_back({.kind = HitEvent::Kind::Image,
                            .x = c.x,
                            .width = item.width,
                            .height = item.height,
                            .anchor = s.anchorCounter,
                            .inAnchor = s.inAnchor,
                            .ref = s.anchorRef,
                            .title = s.anchorTitle,
                            .image = number});
    }

    if (c.drawing) {
        const int top = c.R.Top;
        switch (item.kind) {
        case Kind::ListImage:
        case Kind::SystemIcon: {
            const TImageList &images = item.kind == Kind::ListImage ? *m_params.Images : systemImageList(item.large);
            // Without ScaleImages the list image is drawn at its natural size; with it, the image
            // is stretched to its size times ImageScale.
            if (!m_params.ScaleImages)
                images.Draw(m_canvas, c.drawX, top, item.index);
            else
                m_canvas.StretchImage(Bounds(c.drawX, top, scaled(images.Width(), m_params.ImageScale),
                                             scaled(images.Height(), m_params.ImageScale)),
                                      images.imageAt(item.index));
            break;
        }
        case Kind::Picture: {
            const THTMLPicture *shown = item.picture;
            // A stretched picture fills its whole room. Otherwise an animated one first has its
            // logical screen filled with the entry brush, which covers what an earlier frame left,
            // and the frame is then drawn at its own offsets within that screen.
            if (item.stretched) {
                m_canvas.StretchImage(Bounds(c.drawX, top, item.width, item.height), shown->image());
                break;
            }
            if (shown->FrameCount() > 1)
                m_canvas.FillColor(
                    Bounds(c.drawX, top, mulDiv(shown->MaxWidth(), dpi.x, 96), mulDiv(shown->MaxHeight(), dpi.y, 96)),
                    m_entryBrush);
            shown->Draw(m_canvas, Bounds(c.drawX + mulDiv(shown->FrameXPos(), dpi.x, 96),
                                         top + mulDiv(shown->FrameYPos(), dpi.y, 96), mulDiv(shown->Width(), dpi.x, 96),
                                         mulDiv(shown->Height(), dpi.y, 96)));
            break;
        }
        case Kind::None:
            break;
        }
    }
    advanceItem(c, item.width, item.height);

    // The alignment is looked for in the original tag as a quoted value beginning TOP or MIDDLE;
    // it is set for the whole line, and alignLine runs after every image placed.
    if (tag.contains(u"\"TOP", Qt::CaseInsensitive))
        m_line.align = LineAlign::Top;
    else if (tag.contains(u"\"MIDDLE", Qt::CaseInsensitive))
        m_line.align = LineAlign::Middle;
    alignLine();
}

void Renderer::control(Cursor &c, QStringView tag)
{
    const THtmlControlTag field = ParseHtmlControlTag(tag.mid(8).toString());
    // A field without a numeric WIDTH takes no room and is not drawn.
    const std::optional<int> width = parseWholeInt(field.Width);
    if (!width)
        return;
    // Negative widths are held at 0 and huge ones at kMaxItem; HEIGHT defaults to 25 when it is
    // absent or not numeric.
    const int w = std::clamp(*width, 0, kMaxItem);
    const int controlHeight = std::clamp(parseWholeInt(field.Height).value_or(25), 0, kMaxItem);
    const bool box = field.Type == u"CHECK" || field.Type == u"RADIO";
    // Check and radio boxes take 16 by 16 whatever WIDTH says; buttons and combos are 25 high, and
    // other fields take the height of "gh" plus 10.
    int itemWidth = box ? 16 : w;
    int itemHeight = box ? 16
                     : field.Type == u"BUTTON" || field.Type == u"COMBO"
                         ? 25
                         : m_canvas.TextHeight(QStringLiteral("gh")) + 10;
    if (!fitsItem(c, itemWidth)) {
        c.stayed = true;
        return;
    }
    // The control sets the line's height whatever the line held before it;
    // what follows on the line may raise it again.
    m_line.height = box ? 16 : 23;
    if (controlHeight > 25)
        m_line.height = controlHeight - 2;
    if (c.kind == PassKind::Layout) {
        m_events.push_back(
            {.kind = HitEvent::Kind::Control, .x = c.x, .width = itemWidth, .height = itemHeight, .control = field});
    }
    // drawControl gets the clamped WIDTH, while a box's room in the line is 16.
    if (c.drawing)
        drawControl(c, field, w, controlHeight);
    advanceItem(c, itemWidth, itemHeight);
}

// Returns false when themes are off or the theme does not draw, so each caller falls back to
// DrawFrameControl.
bool Renderer::drawThemed(const QString &themeClass, int partId, int stateId, const TRect &rect)
{
    if (!m_themesActive)
        return false;
    const TOpenTheme theme(ExXPVS(), m_params.ThemeWindow, themeClass);
    return theme.DrawBackground(m_canvas, partId, stateId, rect);
}

namespace {

// A palette colour is converted to RGB first, so colours held in other specs still give their red,
// green and blue.
TColor paletteColor(const QPalette *palette, QPalette::ColorRole role, TColor fallback)
{
    if (!palette)
        return fallback;
    const QColor c = palette->color(role).toRgb();
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

// The pen and brush are saved and restored, so framing leaves the canvas as it found it; the face
// is filled with the palette's Base colour, or white without a palette.
void Renderer::frameBox(const TRect &box)
{
    const TColor pen = m_canvas.Pen().Color();
    const TColor brush = m_canvas.Brush().Color();
    // The theme's frame colour, grey without themes.
    m_canvas.Pen().setColor(m_themesActive ? TColor(0xB99D7F) : clGray);
    m_canvas.Brush().setColor(paletteColor(m_params.Palette, QPalette::Base, clWhite));
    m_canvas.Rectangle(box);
    m_canvas.Pen().setColor(pen);
    m_canvas.Brush().setColor(brush);
}

void Renderer::drawFieldText(const QString &text, TRect &rect, unsigned flags)
{
    // The ink belongs to the face frameBox filled, not to the text around.
    const TColor ink = m_canvas.Font().Color();
    m_canvas.Font().setColor(paletteColor(m_params.Palette, QPalette::Text, clBlack));
    m_canvas.DrawText(text, rect, flags);
    m_canvas.Font().setColor(ink);
}

// Every field is bottom-aligned to the cursor's rectangle, and boxTop lies 4 below the line's top
// as the line height stands while drawing. pointInside tests whether the hit point lies within the
// field's width and the given height above the bottom, shifted by 2 pixels.
void Renderer::drawControl(const Cursor &c, const THtmlControlTag &field, int width, int controlHeight)
{
    const int left = c.drawX;
    const int bottom = c.R.Bottom;
    const int boxTop = bottom - m_line.height + 4;
    const QString &type = field.Type;
    const unsigned textFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const auto pointInside = [&](int itemHeight) {
        return left - 2 < m_params.HitX && m_params.HitX < left - 2 + width && bottom - itemHeight - 2 < m_params.HitY
               && m_params.HitY < bottom - 2;
    };
    if (type == u"EDIT" || type == u"PASSWORD" || type == u"MASK") {
        frameBox(Rect(left, boxTop, left + width, bottom + 2));
        TRect text = Rect(left + 2, boxTop, left + width, bottom);
        // A password shows one '*' for each character of its value.
        drawFieldText(type == u"PASSWORD" ? QString(field.Value.size(), u'*') : field.Value, text, textFlags);
    } else if (type == u"COMBO") {
        frameBox(Rect(left, boxTop, left + width, bottom + 2));
        TRect text = Rect(left + 4, boxTop, left + width - 18, bottom);
        drawFieldText(field.Value, text, textFlags);
        // The drop button takes the right 18 pixels, ending one pixel inside the frame's right
        // edge.
        const TRect button = Rect(left + width - 18, bottom - m_line.height + 5, left + width - 1, bottom + 1);
        // Hot over the height an edit field takes; the combo's room in the
        // line (25) is settled only after it is drawn.
        const bool hot = pointInside(m_canvas.TextHeight(QStringLiteral("gh")) + 10);
        if (!drawThemed(QStringLiteral("combobox"), CP_DROPDOWNBUTTON, hot ? TBS_HOT : TBS_NORMAL, button))
            DrawFrameControl(m_canvas, button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    } else if (type == u"CHECK" || type == u"RADIO") {
        const bool radio = type == u"RADIO";
        // Only the value TRUE, in any case, checks the box.
        const bool on = field.Value.toUpper() == u"TRUE";
        const TRect box =
            radio ? Rect(left + 2, bottom - 14, left + 14, bottom) : Rect(left + 2, bottom - 15, left + 15, bottom);
        // The themed box is never hot.
        const int state = on ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
        if (!drawThemed(QStringLiteral("button"), radio ? BP_RADIOBUTTON : BP_CHECKBOX, state, box))
            DrawFrameControl(m_canvas, box, DFC_BUTTON,
                             (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | DFCS_FLAT | (on ? DFCS_CHECKED : 0));
    } else if (type == u"BUTTON") {
        const TRect face = Rect(left + 2, bottom - controlHeight, left + width - 2, bottom);
        const bool hot = pointInside(24);
        // The themed face goes by the mouse alone; the classic one presses
        // the button under the point.
        const int state = m_params.MouseDown ? PBS_PRESSED : hot ? PBS_HOT : PBS_NORMAL;
        if (!drawThemed(QStringLiteral("button"), BP_PUSHBUTTON, state, face))
            DrawFrameControl(m_canvas, face, DFC_BUTTON,
                             DFCS_BUTTONPUSH | (hot && m_params.MouseDown ? DFCS_PUSHED : 0));
        // The caption is centred 2 pixels inside the face, in the canvas's current font colour
        // rather than the palette's text colour.
        TRect text = InflateRect(face, -2, -2);
        m_canvas.DrawText(field.Value, text, textFlags | DT_CENTER);
    }
}

// The background picture is painted first, and then BGCOLOR over the whole rectangle when given,
// so a colour covers a tiled picture.
void Renderer::body(QStringView tag)
{
    const QString background = htmlAttribute(tag, u"BACKGROUND").value.toUpper();
    if (!background.isEmpty()) {
        const THTMLPicture *picture = findPicture(background);
        QPainter *painter = m_canvas.painter();
        if (picture && !picture->Empty() && !picture->image().isNull() && painter) {
            // Tiled at the picture's own size, whatever the canvas's resolution, from the
            // rectangle's top left, and only inside it.
            const QPointF origin = painter->brushOrigin();
            painter->setBrushOrigin(m_canvas.toDevice(m_rect.Left, m_rect.Top));
            painter->fillRect(m_canvas.toDevice(m_rect), QBrush(picture->image()));
            // Restoring the brush origin leaves later brush fills aligned as they were before.
            painter->setBrushOrigin(origin);
        }
    }
    const QString color = htmlAttribute(tag, u"BGCOLOR").value.toUpper();
    // A BGCOLOR counts only when it holds "CL" (a colour name, looked up lower-cased) or '#'
    // (hex); the brush keeps the colour for what is painted after it.
    if (color.contains(u"CL") || color.contains(u'#')) {
        const TColor fill = color.contains(u"CL") ? HtmlColorByName(color.toLower()) : HtmlHexColor(color);
        m_canvas.Brush().setColor(fill);
        m_canvas.FillColor(m_rect, fill);
    }
}

} // namespace controls::html
