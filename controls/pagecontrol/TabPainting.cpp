/*
 * Draws a page control's tabs, tab strip and sheet border into an off-screen image. A TabPainter
 * takes the control and a device pixel ratio, records the strip's extent from the control's tab
 * rectangles, and paints on demand. When m_tabBorder3D is set, paint hands the work to
 * paintRaised, which lets the current QStyle draw the frame and tabs. Otherwise it draws by hand
 * in a fixed order, from background to hover outline. Each tab goes through paintTab, where a
 * OneTab record carries the caption's origin from fill to margins, image and caption, and each
 * step moves it. A split flag, shared by reference between tabs, decides how far classic outlines
 * reach toward the sheet.
 */
#include "controls/pagecontrol/TabPainting.h"

#include "controls/base/paint/DrawHelpers.h"
#include "controls/pagecontrol/PageControl.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/ImageList.h"
#include "platform/ui/QtColor.h"

#include <QColor>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace controls {
namespace {

using platform::TColor;

// std::nearbyint follows the current rounding mode; under the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The colour the control sits on: its parent's window colour, or clBtnFace for a control without a
// parent.
TColor parentColor(const QWidget &control)
{
    if (const QWidget *parent = control.parentWidget())
        return platform::fromQColor(parent->palette().color(QPalette::Window));
    return platform::clBtnFace;
}

void line(platform::TCanvas &canvas, int x0, int y0, int x1, int y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

// The colour a picture reads as from a distance: all its pixels averaged.
QColor averageColour(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .pixelColor(0, 0);
}

} // namespace

// Lengthens a tab picture to length pixels along the tab without stretching its ends. The work is
// done on the vertical form: a horizontal picture is turned a quarter turn first and turned back
// at the end. The top half is copied, the two middle rows are stretched over the gap, and the
// bottom half goes to the far end. With h = 20 and length 50, rows 0–9 go to 0–9, rows 9–10 are
// stretched over 10–39, and rows 10–19 go to 40–49. A null picture comes back unchanged.
QImage stretchedTabPicture(const QImage &picture, int length, bool vertical)
{
    if (picture.isNull())
        return picture;
    const QImage source = vertical ? picture : picture.transformed(QTransform().rotate(90));
    const int w = source.width();
    const int h = source.height();
    // A length of 0 or less still yields a one-pixel image.
    length = std::max(length, 1);
    QImage out(w, length, QImage::Format_ARGB32);
    {
        QPainter painter(&out);
        // Source mode copies pixels, alpha included, rather than blending them over the new
        // image's uninitialised contents.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const int firstHalf = std::min(h / 2, length);
        painter.drawImage(QRect(0, 0, w, firstHalf), source, QRect(0, 0, w, firstHalf));
        const int middle = length - h;
        if (middle > 0)
            painter.drawImage(QRect(0, firstHalf, w, middle), source,
                              QRect(0, std::max(h / 2 - 1, 0), w, std::min(2, h)));
        const int secondHalf = h - h / 2;
        // When length is shorter than the picture, the bottom piece starts after the top one and
        // only the picture's last rows fit. For length 12 and h 20, rows 0–9 are copied, then
        // source rows 18–19 go to 10–11.
        const int from = std::max(firstHalf + std::max(middle, 0), length - secondHalf);
        painter.drawImage(QRect(0, from, w, length - from), source, QRect(0, h - (length - from), w, length - from));
    }
    // The key colour is read from the untransformed picture's bottom-left pixel.
    const QColor key = picture.pixelColor(0, picture.height() - 1);
    QImage keyed = platform::keyedOut(out, platform::RGB(key.red(), key.green(), key.blue()));
    return vertical ? keyed : keyed.transformed(QTransform().rotate(-90));
}

// Bounding extents of all tabs, with right and bottom exclusive (left + width, top + height). With
// no tabs, the strip is taken as two pixels deep at every edge.
TabStrip tabStrip(const std::vector<QRect> &tabs, TTabPosition position, QSize control)
{
    TabStrip strip;
    if (tabs.empty()) {
        strip.maxBottom = 2;
        strip.minTop = control.height() - 2;
        strip.maxRight = 2;
        strip.minLeft = control.width() - 2;
        (void)position;
        return strip;
    }
    strip.minTop = tabs.front().top();
    // minLeft starts at the control's width, so any tab inside the control lowers it.
    strip.minLeft = control.width();
    for (const QRect &tab : tabs) {
        strip.minTop = std::min(strip.minTop, tab.top());
        strip.minLeft = std::min(strip.minLeft, tab.left());
        strip.maxBottom = std::max(strip.maxBottom, tab.top() + tab.height());
        strip.maxRight = std::max(strip.maxRight, tab.left() + tab.width());
    }
    return strip;
}

// Fills rect with steps bands from one colour to the other, across the width when horizontal and
// down the height otherwise. A step count of 0 or less is taken as 1.
void DrawTabGradient(platform::TCanvas &canvas, TColor from, TColor to, bool horizontal, const QRect &rect, int steps)
{
    if (steps <= 0)
        steps = 1;
    // ColorToRGB turns each colour into a plain RGB value before its channels are read.
    const TColor a = platform::ColorToRGB(from);
    const TColor b = platform::ColorToRGB(to);
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    // Each band is d long and is drawn one pixel longer than round(d), so rounding leaves no gap.
    // A width of 100 in 16 steps gives d = 6.25, with bands starting at 0, 6, 12, 19, 25 and so
    // on, each 7 pixels long.
    const double d = (horizontal ? right - left : bottom - top) / static_cast<double>(steps);
    // The rounding applies to the step alone: from + round(i * (to - from) / steps).
    const auto channel = [steps](int x, int y, int i) {
        return x + roundEven(i * (y - x) / static_cast<double>(steps));
    };
    // Band i uses from + round(i·(to − from)/steps) in each channel. Red 0 to 255 in 4 steps gives
    // 0, 64, 128, 191, so the last band stays one step short of to.
    for (int i = 0; i < steps; ++i) {
        setBrush(canvas, platform::RGB(channel(platform::GetRValue(a), platform::GetRValue(b), i),
                                       channel(platform::GetGValue(a), platform::GetGValue(b), i),
                                       channel(platform::GetBValue(a), platform::GetBValue(b), i)));
        const int start = roundEven(i * d);
        const int length = roundEven(d) + 1;
        if (horizontal)
            fillRect(canvas, left + start, top, left + start + length, bottom);
        else
            fillRect(canvas, left, top + start, right, top + start + length);
    }
}

// The strip's extents and the parent colour are both taken once, from the control as it stands
// when the painter is built.
TabPainter::TabPainter(const TExPageControl &control, qreal ratio)
    : m_control(control), m_strip(tabStrip(control.tabRects(), control.m_tabPosition, control.size())),
      m_parentColor(parentColor(control)), m_ratio(ratio)
{
}

// The canvas is at least 1×1 and is sized in device pixels for the ratio, with the ratio set on it
// so drawing stays in control coordinates. It is filled with the parent's colour, so any part left
// unpainted shows the parent.
QImage TabPainter::blankImage() const
{
    const TExPageControl &c = m_control;
    const QSize size(std::max(c.width(), 1), std::max(c.height(), 1));
    QImage image((QSizeF(size) * m_ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_ratio);
    image.fill(platform::toQColor(platform::ColorToRGB(m_parentColor)));
    return image;
}

// R keeps exclusive right and bottom edges (left + width), one past QRect::right() and
// QRect::bottom().
TabPainter::R TabPainter::toR(const QRect &rect)
{
    return R{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// The steps run back to front: erase the tabs, strip end, strip background, sheet band, frame,
// split line, tabs, then the hover outline, each drawing over the ones before it.
QImage TabPainter::paint() const
{
    const TExPageControl &c = m_control;
    if (c.m_tabBorder3D)
        return paintRaised();
    QImage image = blankImage();
    platform::TCanvas canvas(&image);
    canvas.SetBkMode(platform::TRANSPARENT);
    assignFont(canvas.Font(), c.font(), c.m_defaultTextColor);

    eraseTabs(canvas);
    paintStripEnd(canvas);
    paintStripBackground(canvas);
    const bool band = paintSheetBand(canvas);
    if (!c.m_tabSheet3D)
        paintFrame(canvas, band);
    // splitFlag is 1 once a split line lies along the strip. Classic outlines use it to reach a
    // pixel toward the sheet, and paintClassicTabEdges changes it from tab to tab.
    int splitFlag = 0;
    // The split line is drawn when m_tabSplitLine is false and there is at least one page.
    if (!c.m_tabSplitLine && c.PageCount() > 0) {
        paintSplitLine(canvas, band);
        splitFlag = 1;
    }
    // An active tab with a picture of its own is drawn over its neighbours.
    const int active = c.ActivePageIndex();
    const bool deferActive = active >= 0 && !c.m_tabBackGroundActive.isNull();
    // Tabs are drawn from the last page to the first, so where two tabs touch, the earlier page's
    // tab lies over the later one.
    for (int i = c.PageCount() - 1; i >= 0; --i)
        if (!(deferActive && i == active))
            paintTab(canvas, i, splitFlag);
    if (deferActive)
        paintTab(canvas, active, splitFlag, true);
    paintHoverOutline(canvas);
    return image;
}

// Lets the current QStyle draw the sheet's frame and every tab, using the same options a tab
// widget fills in. The frame covers the control beyond the strip, and the option carries the
// selected tab's rectangle and the whole bar's rectangle. Inactive tabs are drawn from the last
// page to the first and the active tab last, so the selected shape lies over its neighbours.
QImage TabPainter::paintRaised() const
{
    const TExPageControl &c = m_control;
    QImage image = blankImage();
    QPainter painter(&image);
    const QStyle *style = c.style();
    const TTabPosition pos = c.m_tabPosition;
    const QTabBar::Shape shape = pos == TTabPosition::tpTop      ? QTabBar::RoundedNorth
                                 : pos == TTabPosition::tpBottom ? QTabBar::RoundedSouth
                                 : pos == TTabPosition::tpLeft   ? QTabBar::RoundedWest
                                                                 : QTabBar::RoundedEast;
    const int w = c.width();
    const int h = c.height();
    const int active = c.ActivePageIndex();
    const QRect activeTab = c.GetPageTabRect(active);

    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(&c);
    frame.shape = shape;
    frame.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &c);
    frame.selectedTabRect = activeTab;
    // tabBarRect is the union of all tab rectangles.
    for (const QRect &tab : c.tabRects())
        frame.tabBarRect |= tab;
    switch (pos) {
    case TTabPosition::tpTop:
        frame.rect = QRect(QPoint(0, m_strip.maxBottom), QPoint(w - 1, h - 1));
        break;
    case TTabPosition::tpBottom:
        frame.rect = QRect(QPoint(0, 0), QPoint(w - 1, m_strip.minTop - 1));
        break;
    case TTabPosition::tpLeft:
        frame.rect = QRect(QPoint(m_strip.maxRight, 0), QPoint(w - 1, h - 1));
        break;
    case TTabPosition::tpRight:
        frame.rect = QRect(QPoint(0, 0), QPoint(m_strip.minLeft - 1, h - 1));
        break;
    }
    style->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, &c);

    const int count = c.tabCount();
    const int overlap = style->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, &c);
    const auto paintOne = [&](int pageIndex) {
        const QRect rect = c.GetPageTabRect(pageIndex);
        // No tab is drawn for a null rectangle.
        if (rect.isNull())
            return;
        const TExTabSheet *page = c.Pages(pageIndex);
        const int tabIndex = page->TabIndex();
        QStyleOptionTab tab;
        tab.initFrom(&c);
        tab.shape = shape;
        tab.rect = rect;
        tab.text = c.tabText(tabIndex);
        // The tab's place in the row comes from the page's TabIndex compared with the tab count:
        // with 3 tabs, index 0 is Beginning, 1 is Middle and 2 is End.
        tab.position = count == 1              ? QStyleOptionTab::OnlyOneTab
                       : tabIndex == 0         ? QStyleOptionTab::Beginning
                       : tabIndex == count - 1 ? QStyleOptionTab::End
                                               : QStyleOptionTab::Middle;
        tab.state.setFlag(QStyle::State_Enabled, c.isEnabled() && page->isEnabled());
        tab.state.setFlag(QStyle::State_Selected, pageIndex == active);
        tab.state.setFlag(QStyle::State_HasFocus, pageIndex == active && c.hasFocus());
        // No hover look is drawn in this mode.
        tab.state.setFlag(QStyle::State_MouseOver, false);
        const int image = page->m_imageIndex;
        // An icon is set only when the image list holds that index, at the list's image size.
        if (c.m_images && image >= 0 && image < c.m_images->Count()) {
            tab.icon = QIcon(QPixmap::fromImage(c.m_images->imageAt(image)));
            tab.iconSize = QSize(c.m_images->Width(), c.m_images->Height());
        }
        // A tab reaches over the frame's edge as far as a tab bar lies over
        // its base, no further.
        QRect clip = rect;
        switch (pos) {
        case TTabPosition::tpTop:
            clip.setBottom(clip.bottom() + overlap);
            break;
        case TTabPosition::tpBottom:
            clip.setTop(clip.top() - overlap);
            break;
        case TTabPosition::tpLeft:
            clip.setRight(clip.right() + overlap);
            break;
        case TTabPosition::tpRight:
            clip.setLeft(clip.left() - overlap);
            break;
        }
        painter.setClipRect(clip);
        style->drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, &c);
        // The window system fills a highlighted tab in the highlight colour.
        if (page->m_highlighted) {
            painter.fillRect(rect.adjusted(2, 2, -2, -2), tab.palette.color(QPalette::Highlight));
            tab.palette.setColor(QPalette::WindowText, tab.palette.color(QPalette::HighlightedText));
        }
        // The tab was sized with the layout's padding round its text: the
        // style takes its own off before it centres the text.
        const int grow = std::max(0, style->pixelMetric(QStyle::PM_TabBarTabHSpace, &tab, &c) / 2 - TabTextPadding);
        tab.rect = isSideTab(pos) ? rect.adjusted(0, -grow, 0, grow) : rect.adjusted(-grow, 0, grow, 0);
        style->drawControl(QStyle::CE_TabBarTabLabel, &tab, &painter, &c);
        // Clipping is dropped before the next tab sets its own clip.
        painter.setClipping(false);
    };
    for (int i = c.PageCount() - 1; i >= 0; --i)
        if (i != active)
            paintOne(i);
    if (active >= 0)
        paintOne(active);
    return image;
}

// Every tab's rectangle, a little larger on the sides away from the sheet,
// in the parent's colour: what a tab control drew there does not show.
void TabPainter::eraseTabs(platform::TCanvas &canvas) const
{
    const TExPageControl &c = m_control;
    const TTabPosition pos = c.m_tabPosition;
    setBrush(canvas, m_parentColor);
    for (int i = c.PageCount() - 1; i >= 0; --i) {
        const QRect tab = c.GetPageTabRect(i);
        if (tab.isNull())
            continue;
        R r = toR(tab);
        // Every tab grows to the right first; for left tabs the growth is taken back below, so
        // their sheet side stays where it was.
        r.Right += EraseMargin;
        if (pos == TTabPosition::tpTop) {
            r.Left -= EraseMargin;
            r.Top -= EraseMargin;
        } else if (pos == TTabPosition::tpBottom) {
            r.Left -= EraseMargin;
            r.Bottom += EraseMargin;
        } else if (pos == TTabPosition::tpLeft) {
            r.Left -= EraseMargin;
            r.Top -= EraseMargin;
            r.Bottom += EraseMargin;
            r.Right -= EraseMargin;
        } else {
            r.Top -= EraseMargin;
            r.Bottom += EraseMargin;
        }
        fillRect(canvas, r.Left, r.Top, r.Right, r.Bottom);
    }
}

// A single row of tabs on top or at the bottom leaves room at the strip's
// right end for the scroll arrows; that end takes the control's colour and
// the strip's edge line.
void TabPainter::paintStripEnd(platform::TCanvas &canvas) const
{
    const TExPageControl &c = m_control;
    const TTabPosition pos = c.m_tabPosition;
    if (c.m_multiLine || isSideTab(pos))
        return;
    const int w = c.width();
    // The arrow area is the last ScrollArrowRoom pixels of the width.
    const int endLeft = w - ScrollArrowRoom;
    setBrush(canvas, c.m_color);
    // The edge line starts at whichever is later, the arrow area or the end of the last tab, so it
    // does not run under tabs.
    const int from = std::max(endLeft, m_strip.maxRight);
    if (pos == TTabPosition::tpTop) {
        fillRect(canvas, endLeft, 0, w, m_strip.maxBottom);
        setPen(canvas, platform::clWhite);
        line(canvas, from, m_strip.maxBottom, w, m_strip.maxBottom);
    } else {
        fillRect(canvas, endLeft, m_strip.minTop, w, c.height());
        setPen(canvas, platform::cl3DDkShadow);
        line(canvas, from, m_strip.minTop - 1, w, m_strip.minTop - 1);
    }
}

// Fills the strip's whole band in m_tabBackGroundColor; side strips are filled down to h − 1.
void TabPainter::paintStripBackground(platform::TCanvas &canvas) const
{
    const TExPageControl &c = m_control;
    const int w = c.width();
    const int h = c.height();
    setBrush(canvas, c.m_tabBackGroundColor);
    switch (c.m_tabPosition) {
    case TTabPosition::tpLeft:
        fillRect(canvas, 0, 0, m_strip.maxRight, h - 1);
        break;
    case TTabPosition::tpRight:
        fillRect(canvas, m_strip.minLeft, 0, w, h - 1);
        break;
    case TTabPosition::tpBottom:
        fillRect(canvas, 0, m_strip.minTop, w, h);
        break;
    case TTabPosition::tpTop:
        fillRect(canvas, 0, 0, w, m_strip.maxBottom);
        break;
    }
}

// Paints a four-pixel border inside the sheet, in the active page's colour or its gradient, and
// returns whether it did. Nothing is painted when there is no active page, or when the page has no
// ColorTo and its Color equals the control's.
bool TabPainter::paintSheetBand(platform::TCanvas &canvas) const
{
    const TExPageControl &c = m_control;
    const TExTabSheet *page = c.m_activePage;
    if (!page || (page->ColorTo() == platform::clNone && page->Color() == c.m_color))
        return false;
    const int w = c.width();
    const int h = c.height();
    // With a 3D sheet the band stays one pixel clear of the strip.
    const int inset = c.m_tabSheet3D ? 1 : 0;
    QRect area;
    switch (c.m_tabPosition) {
    case TTabPosition::tpLeft:
        area = QRect(QPoint(m_strip.maxRight + inset, 0), QPoint(w - 1, h - 1));
        break;
    case TTabPosition::tpRight:
        area = QRect(QPoint(0, 0), QPoint(m_strip.minLeft - 1 - inset, h - 1));
        break;
    case TTabPosition::tpTop:
        area = QRect(QPoint(0, m_strip.maxBottom + inset), QPoint(w - 1, h - 1));
        break;
    case TTabPosition::tpBottom:
        area = QRect(QPoint(0, 0), QPoint(w - 1, m_strip.minTop - 1 - inset));
        break;
    }
    // The band is the sheet area minus the same area inset by 4 on every side; the clip keeps the
    // whole-control fill below inside it.
    const QRegion band = QRegion(area) - QRegion(area.adjusted(4, 4, -4, -4));
    canvas.SelectClipRgn(band);
    if (page->ColorTo() == platform::clNone) {
        setBrush(canvas, page->Color());
        fillRect(canvas, 0, 0, w, h);
    } else {
        // The gradient runs top to bottom over the whole control, and the band's sides take their
        // colours from it. The band's top four rows are then repainted in the start colour, except
        // when the tabs are at the bottom.
        DrawTabGradient(canvas, page->Color(), page->ColorTo(), false, QRect(0, 0, w, h), TabGradientSteps);
        setBrush(canvas, page->Color());
        switch (c.m_tabPosition) {
        case TTabPosition::tpLeft:
            fillRect(canvas, m_strip.maxRight, 1, w - 1, 4);
            break;
        case TTabPosition::tpRight:
            fillRect(canvas, 1, 1, m_strip.minLeft, 4);
            break;
        case TTabPosition::tpTop:
            fillRect(canvas, 1, m_strip.maxBottom, w - 1, m_strip.maxBottom + 4);
            break;
        case TTabPosition::tpBottom:
            break;
        }
    }
    // Clipping is lifted so later steps can draw anywhere.
    canvas.SelectClipRgn(std::nullopt);
    return true;
}

// Outlines the sheet in m_tabSheetBorderColor, with its side toward the strip moved onto the
// strip's edge. It then draws the control's outer right and bottom lines in the control's colour,
// an inner line, and, with round edges, cut corners.
void TabPainter::paintFrame(platform::TCanvas &canvas, bool bandPainted) const
{
    const TExPageControl &c = m_control;
    const int w = c.width();
    const int h = c.height();
    int left = 0;
    int top = 0;
    // By default the outline's far sides lie two pixels in from the right and bottom edges.
    int right = w - 2;
    int bottom = h - 2;
    switch (c.m_tabPosition) {
    case TTabPosition::tpLeft:
        left = m_strip.maxRight;
        break;
    case TTabPosition::tpRight:
        right = m_strip.minLeft - 1;
        break;
    case TTabPosition::tpTop:
        top = m_strip.maxBottom;
        break;
    case TTabPosition::tpBottom:
        bottom = m_strip.minTop - 1;
        break;
    }
    setPen(canvas, c.m_tabSheetBorderColor);
    // The two vertical sides run two pixels past bottom.
    line(canvas, left, top, left, bottom + 2);
    line(canvas, left, bottom, right, bottom);
    line(canvas, right, bottom + 2, right, top);
    line(canvas, right, top, left, top);
    setPen(canvas, c.m_color);
    // The outer right and bottom lines are left out on the side that holds the strip.
    if (c.m_tabPosition != TTabPosition::tpBottom)
        line(canvas, left, h - 1, w - 1, h - 1);
    if (c.m_tabPosition != TTabPosition::tpRight)
        line(canvas, w - 1, h - 1, w - 1, -1);
    // The inner line is skipped when a band was painted and for tabs on the left.
    if (!bandPainted && c.m_tabPosition != TTabPosition::tpLeft) {
        // An inner line along the two sides away from the strip.
        if (c.m_tabPosition == TTabPosition::tpTop) {
            line(canvas, right - 1, top + 1, right - 1, bottom);
            line(canvas, left + 1, bottom - 1, right, bottom - 1);
        } else if (c.m_tabPosition == TTabPosition::tpBottom) {
            line(canvas, left + 1, top + 1, right, top + 1);
            line(canvas, right - 1, top + 1, right - 1, bottom);
        } else {
            line(canvas, left + 1, top + 1, left + 1, bottom);
            line(canvas, left + 1, bottom - 1, right, bottom - 1);
        }
    }
    if (c.m_roundEdges) {
        // The two corners away from the tabs lose their square tip.
        struct Corner {
            int x, y, dx, dy;
        };
        std::vector<Corner> corners;
        switch (c.m_tabPosition) {
        case TTabPosition::tpLeft:
            corners = {{right, top, -1, 1}, {right, bottom, -1, -1}};
            break;
        case TTabPosition::tpRight:
            corners = {{left, top, 1, 1}, {left, bottom, 1, -1}};
            break;
        case TTabPosition::tpTop:
            corners = {{left, bottom, 1, -1}, {right, bottom, -1, -1}};
            break;
        case TTabPosition::tpBottom:
            corners = {{left, top, 1, 1}, {right, top, -1, 1}};
            break;
        }
        // At each corner, the tip and its two neighbours take the control colour, and border
        // pixels one step further in close the cut. For the top strip's bottom-left corner, (left,
        // bottom), (left+1, bottom) and (left, bottom−1) are cleared, and (left+1, bottom−1),
        // (left+2, bottom) and (left, bottom−2) are drawn in the border colour.
        for (const Corner &k : corners) {
            canvas.SetPixel(k.x, k.y, c.m_color);
            canvas.SetPixel(k.x + k.dx, k.y, c.m_color);
            canvas.SetPixel(k.x, k.y + k.dy, c.m_color);
            canvas.SetPixel(k.x + k.dx, k.y + k.dy, c.m_tabSheetBorderColor);
            canvas.SetPixel(k.x + 2 * k.dx, k.y, c.m_tabSheetBorderColor);
            canvas.SetPixel(k.x, k.y + 2 * k.dy, c.m_tabSheetBorderColor);
        }
    }
}

// Draws the line between strip and sheet, from two pixels in to the strip's far end plus
// m_tabOverlap. Its colour is the control's, or, over a painted band, the active page's Color.
// With the strip at the bottom it is ColorTo instead, where the band's top-to-bottom gradient
// ends.
void TabPainter::paintSplitLine(platform::TCanvas &canvas, bool bandPainted) const
{
    const TExPageControl &c = m_control;
    const TExTabSheet *page = c.m_activePage;
    TColor colour = c.m_color;
    if (bandPainted && page)
        colour = c.m_tabPosition == TTabPosition::tpBottom ? page->ColorTo() : page->Color();
    setPen(canvas, colour);
    const int overlap = c.m_tabOverlap;
    switch (c.m_tabPosition) {
    case TTabPosition::tpLeft: {
        // Classic tabs drawn with a picture reach two pixels further down.
        const int further = c.m_tabStyle == TTabStyle::tsClassic && !c.m_tabBackGround.isNull() ? 2 : 0;
        line(canvas, m_strip.maxRight, 2, m_strip.maxRight, m_strip.maxBottom + overlap + further);
        break;
    }
    case TTabPosition::tpRight:
        line(canvas, m_strip.minLeft - 1, 2, m_strip.minLeft - 1, m_strip.maxBottom + overlap);
        break;
    case TTabPosition::tpTop:
        line(canvas, 2, m_strip.maxBottom, m_strip.maxRight + overlap, m_strip.maxBottom);
        break;
    case TTabPosition::tpBottom:
        line(canvas, 2, m_strip.minTop - 1, m_strip.maxRight + overlap, m_strip.minTop - 1);
        break;
    }
}

// Draws one tab in a fixed order: fill (perhaps a picture), outline, close button, image, caption
// and focus. shift moves the active tab by m_lowerActive. bounds keeps the tab's rectangle, while
// r may grow during the fill.
void TabPainter::paintTab(platform::TCanvas &canvas, int pageIndex, int &splitFlag, bool deferred) const
{
    const TExPageControl &c = m_control;
    const QRect rect = c.GetPageTabRect(pageIndex);
    if (rect.isNull())
        return;
    OneTab tab;
    tab.pageIndex = pageIndex;
    tab.page = c.Pages(pageIndex);
    tab.active = pageIndex == c.ActivePageIndex();
    tab.deferred = deferred;
    tab.shift = tab.active ? c.m_lowerActive : 0;
    tab.bounds = toR(rect);
    tab.r = tab.bounds;

    fillTab(canvas, tab);
    setBrushClear(canvas);
    setPen(canvas, c.m_tabBorderColor);
    // Tabs filled with a picture get no outline; splitFlag is read and changed only for inactive
    // classic tabs.
    if (tab.active && !tab.pictured)
        paintActiveTabEdges(canvas, tab);
    else if (!tab.pictured && c.m_tabStyle == TTabStyle::tsDotNet)
        paintDotNetTabEdges(canvas, tab);
    else if (!tab.pictured)
        paintClassicTabEdges(canvas, tab, splitFlag);
    // Margins move the caption origin. For left tabs, whose caption reads upward from the bottom,
    // the top margin moves it up.
    tab.x += c.m_tabMargin.LeftMargin();
    tab.y += c.m_tabPosition == TTabPosition::tpLeft ? -c.m_tabMargin.TopMargin() : c.m_tabMargin.TopMargin();
    // With an active picture set, every left tab's caption starts m_tabOverlap + 3 pixels lower.
    if (c.m_tabPosition == TTabPosition::tpLeft && !c.m_tabBackGroundActive.isNull())
        tab.y += c.m_tabOverlap + 3;
    if (tab.page->m_showClose && !c.m_tabBorder3D) {
        // The hot and the pressed box stand where the mouse finds the button,
        // which does not follow a lowered tab; the resting box does.
        const CloseButtonState state = closeButtonState(tab.active);
        paintCloseButton(canvas, tab.bounds, state, state == CloseButtonState::Normal ? tab.shift : 0);
    }
    // The image is drawn at the caption origin and pushes the caption past it.
    paintTabImage(canvas, tab);
    // After the close box, whose white fill would lie under the caption.
    const TColor captionColour = selectCaptionFont(canvas, tab);
    paintCaption(canvas, tab);
    // The control's font comes back for the focus outline and later tabs, keeping the caption's
    // colour.
    assignFont(canvas.Font(), c.font(), captionColour);
    paintTabFocus(canvas, tab);
}

// The active tab uses m_tabBackGroundActive when it is set; every other case uses m_tabBackGround,
// which may be null.
const QImage &TabPainter::tabPicture(const OneTab &tab) const
{
    const TExPageControl &c = m_control;
    return tab.active && !c.m_tabBackGroundActive.isNull() ? c.m_tabBackGroundActive : c.m_tabBackGround;
}

// Fill colours in order of precedence: the active colour for the active tab when it is set, then
// the hover colours for the hovered tab when either is set, otherwise the page's own colours. A to
// of clNone means a plain fill, and horizontal is read from the matching direction setting.
TabPainter::TabColours TabPainter::tabColours(const OneTab &tab) const
{
    const TExPageControl &c = m_control;
    const TExTabSheet *page = tab.page;
    if (tab.active && c.m_activeColor != platform::clNone)
        return {c.m_activeColor, c.m_activeColorTo,
                page->m_tabGradientDirection == TTabGradientDirection::gdHorizontal};
    if (tab.pageIndex == c.m_hoverTab
        && (c.m_tabHoverColor != platform::clNone || c.m_tabHoverColorTo != platform::clNone))
        return {c.m_tabHoverColor, c.m_tabHoverColorTo,
                page->m_hoverGradientDirection == TTabGradientDirection::gdHorizontal};
    return {page->m_tabColor, page->m_tabColorTo, page->m_tabGradientDirection == TTabGradientDirection::gdHorizontal};
}

// The tab's fill, plain or a gradient, and the caption's origin before the
// margins; the rectangle grows by a pixel where the tab meets the sheet.
void TabPainter::fillTab(platform::TCanvas &canvas, OneTab &tab) const
{
    const TExPageControl &c = m_control;
    const TabColours colours = tabColours(tab);
    const bool gradient = colours.to != platform::clNone;
    const QImage &picture = tabPicture(tab);
    // With a picture the fill does nothing, because the picture is drawn afterwards instead. For a
    // gradient, the area's exclusive edges are turned into a QRect's inclusive ones.
    const auto fill = [&](R area) {
        if (!picture.isNull())
            return;
        if (!gradient) {
            setBrush(canvas, colours.from);
            fillRect(canvas, area.Left, area.Top, area.Right, area.Bottom);
        } else {
            DrawTabGradient(canvas, colours.from, colours.to, colours.horizontal,
                            QRect(QPoint(area.Left, area.Top), QPoint(area.Right - 1, area.Bottom - 1)),
                            TabGradientSteps);
        }
    };
    R &r = tab.r;
    const bool closeRoom = tab.page->m_showClose;
    switch (c.m_tabPosition) {
    case TTabPosition::tpLeft: {
        // Left captions read upward, so their origin sits near the bottom, and further up when a
        // close box needs room.
        tab.y = r.Bottom - (closeRoom ? SideCaptionInsetWithClose : CaptionInset);
        tab.x = r.Left + 1 + tab.shift;
        // The rectangle widens a pixel away from the sheet before the fill. A gradient gives up a
        // pixel on the right, and another at the bottom when it runs vertically.
        r.Left -= 1;
        R area = r;
        if (gradient) {
            area.Right -= 1;
            if (!colours.horizontal)
                area.Bottom -= 1;
        }
        fill(area);
        break;
    }
    case TTabPosition::tpRight: {
        tab.y = r.Top + (closeRoom ? SideCaptionInsetWithClose : CaptionInset);
        tab.x = r.Right - 1 - tab.shift;
        R area = r;
        if (gradient && !colours.horizontal && !tab.active)
            area.Bottom -= 1;
        fill(area);
        // Right tabs grow toward the far side only after the fill, so the outline and caption see
        // the wider rectangle but the fill does not.
        r.Right += 1;
        break;
    }
    case TTabPosition::tpTop: {
        tab.x = r.Left + (closeRoom ? CaptionInsetWithClose : CaptionInset);
        tab.y = r.Top + 1 + tab.shift;
        R area = r;
        // Only the fill reaches a pixel above the tab.
        area.Top -= 1;
        if (gradient) {
            area.Bottom -= 1;
            if (colours.horizontal)
                area.Right -= 1;
        }
        fill(area);
        break;
    }
    case TTabPosition::tpBottom: {
        // Bottom tabs grow a pixel away from the sheet for both fill and outline.
        r.Bottom += 1;
        tab.x = r.Left + (closeRoom ? CaptionInsetWithClose : CaptionInset);
        // Inactive bottom captions sit 2 pixels down for classic tabs and at the top for .NET
        // ones.
        tab.y = tab.active ? r.Top + 1 + tab.shift : r.Top + (c.m_tabStyle == TTabStyle::tsDotNet ? 0 : 2);
        R area = r;
        if (gradient) {
            if (colours.horizontal)
                area.Right -= 1;
            else
                area.Bottom -= 1;
        }
        fill(area);
        break;
    }
    }
    if (!picture.isNull())
        paintTabPicture(canvas, tab, picture);
}

// The picture stretched along the tab, and the caption moved onto it.
void TabPainter::paintTabPicture(platform::TCanvas &canvas, OneTab &tab, const QImage &picture) const
{
    const TExPageControl &c = m_control;
    const R &r = tab.r;
    tab.pictured = true;
    // The active tab drawn over the others sits a pixel toward the sheet
    // when it is lowered, a pixel away from it when it is not.
    const int toSheet = !tab.deferred ? 0 : c.m_lowerActive < 1 ? -1 : 1;
    // Each picture spans the tab's length plus m_tabOverlap, plus 3 more for side tabs and 2 for
    // top and bottom ones, so it reaches past the tab's own end; the caption origin shifts onto
    // it.
    switch (c.m_tabPosition) {
    case TTabPosition::tpLeft:
        tab.x -= 2;
        tab.y -= 3;
        canvas.DrawImage(r.Left + toSheet, r.Top,
                         stretchedTabPicture(picture, r.Bottom + c.m_tabOverlap - r.Top + 3, true));
        break;
    case TTabPosition::tpRight:
        // Right captions move in by a third of the row thickness.
        tab.x -= c.tabThickness() / 3;
        tab.y -= 3;
        canvas.DrawImage(r.Left - 1 - toSheet, r.Top - 2,
                         stretchedTabPicture(picture, r.Bottom + c.m_tabOverlap - r.Top + 3, true));
        break;
    case TTabPosition::tpTop:
        tab.y += 3;
        canvas.DrawImage(r.Left - 1, r.Top - 2 + toSheet,
                         stretchedTabPicture(picture, r.Right + c.m_tabOverlap - r.Left + 2, false));
        break;
    case TTabPosition::tpBottom:
        tab.y += 3;
        canvas.DrawImage(r.Left - 2, r.Top - 1 - toSheet,
                         stretchedTabPicture(picture, r.Right + c.m_tabOverlap - r.Left + 2, false));
        break;
    }
}

// The three sides away from the sheet: the active tab opens into it.
void TabPainter::paintActiveTabEdges(platform::TCanvas &canvas, const OneTab &tab) const
{
    const R &r = tab.r;
    switch (m_control.m_tabPosition) {
    case TTabPosition::tpLeft:
        // A .NET left tab's top line starts one pixel further toward the sheet than a classic
        // one's.
        canvas.MoveTo(m_control.m_tabStyle == TTabStyle::tsDotNet ? r.Right : r.Right - 1, r.Top);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Left, r.Bottom);
        canvas.LineTo(r.Right, r.Bottom);
        break;
    case TTabPosition::tpRight:
        canvas.MoveTo(r.Left - 1, r.Top);
        canvas.LineTo(r.Right - 1, r.Top);
        canvas.LineTo(r.Right - 1, r.Bottom);
        canvas.LineTo(r.Left - 1, r.Bottom);
        break;
    case TTabPosition::tpTop:
        canvas.MoveTo(r.Left, r.Bottom);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Right, r.Top);
        canvas.LineTo(r.Right, r.Bottom);
        break;
    case TTabPosition::tpBottom:
        canvas.MoveTo(r.Left, r.Top - 1);
        canvas.LineTo(r.Left, r.Bottom);
        canvas.LineTo(r.Right, r.Bottom);
        canvas.LineTo(r.Right, r.Top - 1);
        break;
    }
}

// An inactive .NET tab: only its side toward the sheet, and a double
// separator at its far end unless the active tab follows it.
void TabPainter::paintDotNetTabEdges(platform::TCanvas &canvas, const OneTab &tab) const
{
    const TExPageControl &c = m_control;
    const TTabPosition pos = c.m_tabPosition;
    const R &r = tab.r;
    switch (pos) {
    case TTabPosition::tpLeft:
        line(canvas, r.Right, r.Top, r.Right, r.Bottom);
        break;
    case TTabPosition::tpRight:
        line(canvas, r.Left - 1, r.Top, r.Left - 1, r.Bottom);
        break;
    case TTabPosition::tpTop:
        line(canvas, r.Left, r.Bottom, r.Right, r.Bottom);
        break;
    case TTabPosition::tpBottom:
        line(canvas, r.Left, r.Top - 1, r.Right, r.Top - 1);
        break;
    }
    // The separator is skipped when the next page found is the active one, unless this tab ends
    // the strip, meaning it lies within LastTabSlack of the strip's far end.
    const TExTabSheet *next = c.FindNextPage(const_cast<TExTabSheet *>(tab.page), true, true);
    const bool side = isSideTab(pos);
    const bool last = side ? std::abs(r.Bottom - m_strip.maxBottom) <= LastTabSlack
                           : std::abs(r.Right - m_strip.maxRight) <= LastTabSlack;
    if (next == c.m_activePage && !last)
        return;
    // The separator is two lines, one pixel apart, in m_activeColor.
    setPen(canvas, c.m_activeColor);
    if (side) {
        line(canvas, r.Left + 2, r.Bottom - 2, r.Right - 2, r.Bottom - 2);
        line(canvas, r.Left + 2, r.Bottom - 3, r.Right - 2, r.Bottom - 3);
    } else {
        line(canvas, r.Right - 2, r.Top + 2, r.Right - 2, r.Bottom - 3);
        line(canvas, r.Right - 3, r.Top + 2, r.Right - 3, r.Bottom - 3);
    }
}

// An inactive classic tab: a full outline, reaching the sheet only when the
// tab lies on the sheet's edge of the strip.
void TabPainter::paintClassicTabEdges(platform::TCanvas &canvas, OneTab &tab, int &splitFlag) const
{
    const TExPageControl &c = m_control;
    const TTabPosition pos = c.m_tabPosition;
    const R &r = tab.r;
    bool onSheetEdge = true;
    switch (pos) {
    case TTabPosition::tpLeft:
        onSheetEdge = r.Right >= m_strip.maxRight;
        break;
    case TTabPosition::tpRight:
        onSheetEdge = r.Left <= m_strip.minLeft;
        break;
    case TTabPosition::tpTop:
        onSheetEdge = r.Bottom >= m_strip.maxBottom;
        break;
    case TTabPosition::tpBottom:
        onSheetEdge = r.Top <= m_strip.minTop;
        break;
    }
    // A tab away from the sheet's edge clears splitFlag, so its outline does not reach toward the
    // sheet; the flag stays cleared until it is reset below.
    if (!onSheetEdge)
        splitFlag = 0;
    R o = r;
    // A tab whose far end lies within EdgeSlack of the control's edge keeps its length; other tabs
    // grow one pixel along the strip.
    const bool nearEdge = isSideTab(pos) ? c.height() - r.Bottom <= EdgeSlack : c.width() - r.Right <= EdgeSlack;
    switch (pos) {
    case TTabPosition::tpLeft:
        // Toward the sheet the outline grows by splitFlag, which is 0 or 1.
        o.Right += splitFlag;
        if (!nearEdge)
            o.Bottom += 1;
        break;
    case TTabPosition::tpRight:
        o.Left -= splitFlag;
        if (!nearEdge)
            o.Bottom += 1;
        break;
    case TTabPosition::tpTop:
        o.Bottom += splitFlag;
        if (!nearEdge)
            o.Right += 1;
        break;
    case TTabPosition::tpBottom:
        o.Top -= splitFlag;
        if (!nearEdge)
            o.Right += 1;
        // Bottom classic captions move 2 pixels down.
        tab.y += 2;
        break;
    }
    canvas.Rectangle(o.Left, o.Top, o.Right, o.Bottom);
    // The flag goes back to 1 for the next tab when the sheet is not 3D and m_tabSplitLine is
    // false.
    if (!c.m_tabSheet3D && !c.m_tabSplitLine)
        splitFlag = 1;
}

// Side tabs keep the control's font (the active one its own); on top the
// active tab and at the bottom every tab take the active font and colour.
// A disabled tab reads grey. Answers the caption's colour, as it reads on
// the tab.
TColor TabPainter::selectCaptionFont(platform::TCanvas &canvas, const OneTab &tab) const
{
    const TExPageControl &c = m_control;
    const TTabPosition pos = c.m_tabPosition;
    QFont font = c.font();
    TColor colour = tab.page->m_textColor;
    if (isSideTab(pos)) {
        if (tab.active)
            font = c.m_activeFont.font;
    } else if (pos == TTabPosition::tpBottom || tab.active) {
        font = c.m_activeFont.font;
        // An active tab drawn over its neighbours keeps the page's own text colour.
        if (!tab.deferred)
            colour = c.m_activeFont.color;
    }
    if (!tab.page->m_tabEnable)
        colour = platform::clGray;
    // The caption's colour is fixed, the tab's face may be the palette's:
    // on a dark one a black caption turns light. A picture is the face of
    // the tab it is drawn on, whatever the palette.
    const TabColours face = tabColours(tab);
    // A pictured tab is judged against its picture's average colour, a gradient against a mix of
    // its two ends, and a plain fill against that colour. A face of clNone leaves the colour as
    // chosen.
    if (tab.pictured)
        colour = platform::legibleOn(platform::fromQColor(averageColour(tabPicture(tab))), colour);
    else if (face.from != platform::clNone)
        colour = platform::legibleOn(
            face.to == platform::clNone ? face.from : platform::MixColors(face.from, face.to, 1, 2), colour);
    assignFont(canvas.Font(), font, colour);
    canvas.SetBkMode(platform::TRANSPARENT);
    return colour;
}

// Only the active tab's button shows hot or pressed, and pressed takes precedence over hot.
CloseButtonState TabPainter::closeButtonState(bool active) const
{
    if (active && m_control.m_closePressed)
        return CloseButtonState::Pressed;
    if (active && m_control.m_hoverCloseButton)
        return CloseButtonState::Hot;
    return CloseButtonState::Normal;
}

// The page's image before the caption, which moves past it.
void TabPainter::paintTabImage(platform::TCanvas &canvas, OneTab &tab) const
{
    const TExPageControl &c = m_control;
    const int index = tab.page->m_imageIndex;
    if (!c.m_images || index < 0 || index >= c.m_images->Count())
        return;
    const TTabPosition pos = c.m_tabPosition;
    // Top and bottom images start 2 pixels left of the caption origin; left images sit
    // SideImageOffset above it and right ones SideImageOffset to its left.
    QPoint at(tab.x - 2, tab.y);
    if (pos == TTabPosition::tpLeft)
        at = QPoint(tab.x, tab.y - SideImageOffset);
    else if (pos == TTabPosition::tpRight)
        at = QPoint(tab.x - SideImageOffset, tab.y);
    c.m_images->Draw(canvas, at.x(), at.y(), index);
    // The caption then moves past the image: up for left tabs, down for right ones, and to the
    // right for the rest.
    if (pos == TTabPosition::tpLeft)
        tab.y -= c.m_images->Height();
    else if (pos == TTabPosition::tpRight)
        tab.y += c.m_images->Height();
    else
        tab.x += c.m_images->Width();
}

// Side captions are written rotated with TextOut, and the font's orientation is set back to 0
// afterwards. Top and bottom captions are drawn on one line from the origin without clipping, so a
// long caption may run past the tab.
void TabPainter::paintCaption(platform::TCanvas &canvas, const OneTab &tab) const
{
    const TTabPosition pos = m_control.m_tabPosition;
    if (isSideTab(pos)) {
        // Left: reading upward; right: reading downward.
        canvas.Font().setOrientation(pos == TTabPosition::tpLeft ? -2700 : -900);
        canvas.TextOut(tab.x, tab.y, tab.page->m_caption);
        canvas.Font().setOrientation(0);
    } else {
        platform::TRect box = platform::Rect(tab.x, tab.y, tab.r.Right, tab.r.Bottom);
        canvas.DrawText(tab.page->m_caption, box, platform::DT_NOCLIP | platform::DT_SINGLELINE);
    }
}

// Draws a dotted rectangle inside the active tab when focus display is on and the control has
// focus. It sits 5 pixels in at left and right and 3 pixels in at top and bottom.
void TabPainter::paintTabFocus(platform::TCanvas &canvas, const OneTab &tab) const
{
    const TExPageControl &c = m_control;
    if (!tab.active || !c.m_showFocus || !c.hasFocus())
        return;
    const R &r = tab.r;
    // Over its own picture the active tab's outline stops short of its far
    // end by the overlap.
    const int shorter = tab.deferred ? c.m_tabOverlap : 0;
    const bool side = isSideTab(c.m_tabPosition);
    setPen(canvas, platform::clBlack, platform::TPenStyle::psDot);
    canvas.Rectangle(r.Left + 5, r.Top + 3, r.Right - 5 - (side ? 0 : shorter), r.Bottom - 3 - (side ? shorter : 0));
    canvas.Pen().setStyle(platform::TPenStyle::psSolid);
}

// Draws a 12×11 close box near the tab's start, or the top-left 12×11 of m_closeGlyph when one is
// set. The box's corner is the tab's corner moved by the margins, and by shift for a resting
// active tab.
void TabPainter::paintCloseButton(platform::TCanvas &canvas, const R &tab, CloseButtonState state, int shift) const
{
    const TExPageControl &c = m_control;
    const int leftMargin = c.m_tabMargin.LeftMargin();
    const int topMargin = c.m_tabMargin.TopMargin();
    QRect box;
    switch (c.m_tabPosition) {
    case TTabPosition::tpLeft: {
        const int x0 = tab.Left + leftMargin + shift;
        // The active tab's picture reaches over the sheet by the overlap.
        const int b = tab.Bottom - topMargin + (c.m_tabBackGroundActive.isNull() ? 0 : c.m_tabOverlap);
        box = QRect(QPoint(x0 + 2, b - 13), QPoint(x0 + 13, b - 3));
        break;
    }
    case TTabPosition::tpRight: {
        const int x0 = tab.Left + leftMargin + 2 - shift;
        const int y0 = tab.Top + topMargin;
        box = QRect(QPoint(x0 + 2, y0 + 2), QPoint(x0 + 13, y0 + 12));
        break;
    }
    case TTabPosition::tpTop:
    case TTabPosition::tpBottom: {
        const int x0 = tab.Left + leftMargin;
        const int y0 = tab.Top + topMargin + shift;
        box = QRect(QPoint(x0 + 2, y0 + 2), QPoint(x0 + 13, y0 + 12));
        break;
    }
    }
    if (!c.m_closeGlyph.isNull()) {
        const QImage &glyph = c.m_closeGlyph;
        canvas.DrawImage(
            box.left(), box.top(),
            transparentPart(glyph, QRect(0, 0, std::min(12, glyph.width()), std::min(11, glyph.height()))));
        return;
    }
    TColor fillColour = platform::clWhite;
    TColor border = platform::clGray;
    TColor mark = platform::clBlack;
    // Hot means a black border and grey cross; pressed means a silver fill with a black border;
    // normal means a white fill, grey border and black cross.
    if (state == CloseButtonState::Hot) {
        border = platform::clBlack;
        mark = platform::clGray;
    } else if (state == CloseButtonState::Pressed) {
        fillColour = platform::clSilver;
        border = platform::clBlack;
    }
    setPen(canvas, border);
    setBrush(canvas, fillColour);
    canvas.Rectangle(platform::fromQRect(box));
    // The cross: two strokes two pixels thick.
    setPen(canvas, mark);
    // Each stroke is drawn twice, one pixel apart: one from (3, 3) to (9, 9) and one from (8, 3)
    // to (2, 9), relative to the box.
    for (int t = 0; t < 2; ++t) {
        line(canvas, box.left() + 3 + t, box.top() + 3, box.left() + 9 + t, box.top() + 9);
        line(canvas, box.left() + 8 + t, box.top() + 3, box.left() + 2 + t, box.top() + 9);
    }
    // The caption after it is written on the tab, not on the button's white.
    setBrushClear(canvas);
}

// Outlines the three sides of the hovered tab that face away from the sheet, in m_tabHoverBorder.
// Nothing is drawn when there is no hovered tab, when it is the active tab, when the border colour
// is clNone, or when its rectangle is null.
void TabPainter::paintHoverOutline(platform::TCanvas &canvas) const
{
    const TExPageControl &c = m_control;
    if (c.m_hoverTab < 0 || c.m_hoverTab == c.ActivePageIndex() || c.m_tabHoverBorder == platform::clNone)
        return;
    const QRect rect = c.GetPageTabRect(c.m_hoverTab);
    if (rect.isNull())
        return;
    R r = toR(rect);
    const int w = c.width();
    const int h = c.height();
    // Within 5 pixels of the control's right or bottom edge the outline pulls in a pixel, so a
    // width of 300 with Right at 297 gives 296.
    if (w - r.Right <= 5)
        r.Right -= 1;
    if (h - r.Bottom <= 5)
        r.Bottom -= 1;
    setPen(canvas, c.m_tabHoverBorder);
    switch (c.m_tabPosition) {
    case TTabPosition::tpLeft:
        canvas.MoveTo(r.Right - 1, r.Top);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Right, r.Bottom - 1);
        break;
    case TTabPosition::tpRight:
        canvas.MoveTo(r.Left, r.Top);
        canvas.LineTo(r.Right - 1, r.Top);
        canvas.LineTo(r.Right - 1, r.Bottom - 1);
        canvas.LineTo(r.Left - 1, r.Bottom - 1);
        break;
    case TTabPosition::tpTop:
        canvas.MoveTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Right - 1, r.Top);
        canvas.LineTo(r.Right - 1, r.Bottom);
        break;
    case TTabPosition::tpBottom:
        canvas.MoveTo(r.Left, r.Top);
        canvas.LineTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Right - 1, r.Bottom - 1);
        canvas.LineTo(r.Right - 1, r.Top - 1);
        break;
    }
}

} // namespace controls
