// The header in the tree's top margin: a strip as wide as the viewport that
// paints the visible columns in display order, scrolled with the tree, on
// the header's background, and hands its mouse input to the tree.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/HeaderFontStyle.h"
#include "controls/vtree/widget/HeaderInteraction.h"
#include "controls/vtree/widget/HeaderPainting.h"

#include "platform/ui/WidgetColors.h"
#include "platform/ui/WidgetPainting.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>
#include <vector>

namespace vtree {

using platform::TRect;

namespace {

// Maps the four client mouse types that event() passes here to their non-client counterparts;
// every other type, MouseMove included, becomes NonClientAreaMouseMove.
QEvent::Type nonClientType(QEvent::Type Type)
{
    switch (Type) {
    case QEvent::MouseButtonPress:
        return QEvent::NonClientAreaMouseButtonPress;
    case QEvent::MouseButtonRelease:
        return QEvent::NonClientAreaMouseButtonRelease;
    case QEvent::MouseButtonDblClick:
        return QEvent::NonClientAreaMouseButtonDblClick;
    default:
        return QEvent::NonClientAreaMouseMove;
    }
}

} // namespace

// Qt's stand-in for the non-client header: a child placed over the top
// viewport margin. While a header state is set it also watches the tree for
// Escape and the loss of focus.
class THeaderStrip : public QWidget {
public:
    // As a child of the tree the strip moves, shows and dies with it; the filter on the tree lets
    // eventFilter see the tree's own key presses and focus losses.
    explicit THeaderStrip(TBaseLazyTreeWidget &Tree) : QWidget(&Tree), FTree(Tree)
    {
        // Tests find the strip by its name, as they find a dialog's controls.
        setObjectName(QStringLiteral("HeaderStrip"));
        // The header paint fills every pixel of the strip, its background included, so Qt need not
        // erase the strip before painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Mouse moves arrive without a button held, so the header sees hovering as well as
        // dragging.
        setMouseTracking(true);
        Tree.installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The whole strip, rect() with its top at 0, is handed to the tree's PaintHeader, so strip
        // coordinates are header coordinates.
        platform::paintRetained(*this, *event, m_retained,
                                [this](platform::TCanvas &canvas) { FTree.PaintHeader(canvas, rect()); });
    }
    // Returning true consumes the event when the header handled it; otherwise QWidget's default
    // handling runs.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // The strip is the window's non-client area: its mouse reaches
            // the header as such, at header-relative points.
            const auto &mouse = static_cast<const QMouseEvent &>(*event);
            // The strip's local position is already header-relative, since the strip's top-left is
            // the header's origin; only the event type changes.
            QMouseEvent nonClient(nonClientType(event->type()), mouse.position(), mouse.globalPosition(),
                                  mouse.button(), mouse.buttons(), mouse.modifiers());
            if (FTree.Header()->HandleHeaderMessage(&nonClient))
                return true;
            break;
        }
        case QEvent::Leave:
        case QEvent::KeyPress:
        case QEvent::ToolTip:
        case QEvent::Wheel:
            if (FTree.Header()->HandleHeaderMessage(event))
                return true;
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }
    // The header's verdict is returned, so a key or focus loss the header consumes never reaches
    // the tree; all other objects and events pass through untouched.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &FTree && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut))
            return FTree.Header()->HandleHeaderMessage(event);
        return false;
    }

private:
    // A reference is enough: the strip is the tree's child, so Qt deletes it before the tree it
    // points to goes.
    TBaseLazyTreeWidget &FTree;
    platform::TRetainedImage m_retained;
};

// Zero for a hidden header, which collapses the top margin and hides the strip in
// RecalcHeaderRect.
int TBaseLazyTreeWidget::HeaderHeight() const
{
    return FHeader.Options().contains(TLTHeaderOption::hoVisible) ? FHeader.Height() : 0;
}

// The order matters: the viewport margins are set first, so that viewport()->geometry() read below
// already leaves the header's band free.
void TBaseLazyTreeWidget::RecalcHeaderRect()
{
    const int height = HeaderHeight();
    // The border ring surrounds the header and the rows.
    const QMargins ring = BorderMargins();
    setViewportMargins(ring.left(), ring.top() + height, ring.right(), ring.bottom());
    // The header lies above the rows alone, so the vertical bar starts where
    // the rows start; Qt lays its bar over the whole height otherwise.
    if (m_barSpacer || height > 0) {
        if (!m_barSpacer) {
            m_barSpacer = new QWidget;
            addScrollBarWidget(m_barSpacer, Qt::AlignTop);
        }
        // The spacer covers the border's top and the header, e.g. a 2 px ring and a 20 px header
        // make it 22 px, so the scroll bar begins beside the first row.
        m_barSpacer->setFixedHeight(ring.top() + height);
        m_barSpacer->setVisible(height > 0);
    }
    placeBorderRing();
    // A hidden header only hides the strip; it is kept for the next time the header shows.
    if (height == 0) {
        if (m_headerStrip)
            m_headerStrip->hide();
        return;
    }
    if (!m_headerStrip)
        m_headerStrip = new THeaderStrip(*this);
    const QRect client = viewport()->geometry();
    // The strip is as wide as the viewport and lies right above it, in the band the extra top
    // margin reserves.
    m_headerStrip->setGeometry(client.left(), client.top() - height, client.width(), height);
    m_headerStrip->show();
    m_headerStrip->update();
}

// Clips to R's columns and the header's height (QRect's right edge is inclusive, hence the +1) and
// paints the columns scrolled by EffectiveOffsetX; RestoreDC(-1) drops the clip again.
void TBaseLazyTreeWidget::PaintHeader(platform::TCanvas &Canvas, const QRect &R)
{
    Canvas.SaveDC();
    Canvas.IntersectClipRect({R.left(), 0, R.right() + 1, FHeader.Height()});
    FHeader.Columns().PaintHeader(Canvas, QRect(R.left(), 0, R.width(), FHeader.Height()), EffectiveOffsetX());
    Canvas.RestoreDC(-1);
}

// The fixed columns stand unscrolled at the strip's start (after the free
// space of a right-to-left header narrower than the window), the scrolling
// ones beside them, each part clipped to its own side.
void TBaseLazyTreeWidget::paintHeaderStrip(platform::TCanvas &Canvas, QRect R, int HOffset)
{
    if (R.isEmpty())
        return;
    TLazyTreeColumns &columns = FHeader.Columns();
    const int shift = rightToLeftColumnShift();
    // fixedEnd is the exclusive x where the fixed columns end, capped at R's end: shift 0, 50 px
    // fixed, R 0..199 gives fixedEnd 50, the scrolled part 50..199 read from 50 + HOffset, the
    // fixed part 0..49 unscrolled.
    const int fixedEnd = std::min(shift + columns.GetVisibleFixedWidth(), R.right() + 1);
    const int scrolledLeft = std::max(R.left(), fixedEnd);
    // The scrolling part is painted first and the fixed part after it, each into its own target
    // rectangle.
    if (scrolledLeft <= R.right())
        columns.PaintHeader(Canvas, QRect(scrolledLeft + HOffset, 0, R.right() + 1 - scrolledLeft, R.height()),
                            QPoint(scrolledLeft, R.top()), shift);
    if (R.left() < fixedEnd)
        columns.PaintHeader(Canvas, QRect(R.left(), 0, fixedEnd - R.left(), R.height()), QPoint(R.left(), R.top()),
                            shift);
}

void TBaseLazyTreeWidget::paintHeaderColumns(platform::TCanvas &Canvas, QRect R, QPoint Target, int RTLOffset)
{
    if (R.isEmpty())
        return;
    const int height = FHeader.Height();
    // span is where on the canvas the columns go: at Target, R's width wide and one header tall; R
    // itself is read in unscrolled column coordinates.
    const TRect span{Target.x(), Target.y(), Target.x() + R.width(), Target.y() + height};
    const bool ownerDraw = FHeader.Options().contains(TLTHeaderOption::hoOwnerDraw);
    // The advanced owner draw needs both handlers; without either, the plain owner draw may still
    // apply per cell.
    const bool advanced = ownerDraw && OnAdvancedHeaderDraw && OnHeaderDrawQueryElements;
    applyHeaderFont(Canvas.Font(), FHeader.Font());
    // The background, unless the application paints it.
    THeaderPaintElements elements;
    THeaderPaintInfo whole;
    whole.TargetCanvas = &Canvas;
    whole.PaintRectangle = platform::toQRect(span);
    if (advanced)
        QueryHeaderPaintElements(whole, elements);
    const std::unique_ptr<platform::TWindowTheme> theme = openHeaderTheme();
    // The background comes from the application's advanced draw, else the theme's normal header
    // item, else a fill in the header's background colour.
    if (elements.contains(THeaderPaintElement::hpeBackground))
        RaiseAdvancedHeaderDraw(whole, {THeaderPaintElement::hpeBackground});
    else if (!theme || !theme->DrawBackground(Canvas, platform::HP_HEADERITEM, platform::HIS_NORMAL, span))
        Canvas.FillColor(span, FHeader.Background());
    // The columns from the one at R's left edge on, each clipped to its own
    // cell within the span.
    TLazyTreeColumns &columns = FHeader.Columns();
    int firstLeft = 0;
    int firstRight = 0;
    // A negative start lies in a right-to-left header's free space before any column, so painting
    // begins with the first visible column.
    const int from = std::max(R.left(), 0) - RTLOffset;
    TColumnIndex column =
        from < 0 ? columns.GetFirstVisibleColumn() : columns.VisibleColumnEndingAfter(from, firstLeft, firstRight);
    // shiftX turns a column's unscrolled left into a canvas x: Target.x 50, RTLOffset 0 and R.left
    // 80 give -30, so a column starting at 100 paints at 70.
    const int shiftX = Target.x() + RTLOffset - R.left();
    for (; columns.IsValidColumn(column); column = columns.GetNextVisibleColumn(column)) {
        TLazyTreeColumn &painted = columns[column];
        const int left = painted.UnscrolledLeft() + shiftX;
        // The loop relies on each next visible column starting further right, so the first one at
        // or past the span's right ends it.
        if (left >= span.Right)
            break;
        const TRect cell{left, span.Top, left + painted.Width(), span.Bottom};
        Canvas.SaveDC();
        // Each cell is clipped to its part of the span, so a caption never spills into its
        // neighbour or past the span.
        Canvas.IntersectClipRect(platform::IntersectRect(cell, span));
        // The plain owner draw applies only when the advanced one does not.
        paintHeaderCell(Canvas, painted, cell, ownerDraw && OnHeaderDraw && !advanced, advanced, theme.get());
        Canvas.RestoreDC(-1);
    }
}

void TBaseLazyTreeWidget::paintHeaderCell(platform::TCanvas &Canvas, TLazyTreeColumn &Column, const TRect &Cell,
                                          bool OwnerDraw, bool AdvancedOwnerDraw, const platform::TWindowTheme *Theme)
{
    const TLazyTreeColumns &columns = FHeader.Columns();
    const TLTColumnOptions options = Column.Options();
    const TLTHeaderOptions headerOptions = FHeader.Options();
    const TColumnIndex index = Column.Index();
    THeaderColumnLook look;
    look.Rect = Cell;
    look.Text = Column.Text();
    auto &captions = m_headerInteraction->Captions;
    // Captions is grown to the column count so any column index is valid; Kept holds a per-column
    // caption state across paints.
    if (captions.size() < std::size_t(columns.Count()))
        captions.resize(std::size_t(columns.Count()));
    look.Kept = &captions[std::size_t(index)];
    look.CaptionAlignment = Column.CaptionAlignment();
    look.Layout = Column.Layout();
    look.Margin = Column.Margin();
    look.Spacing = Column.Spacing();
    look.Style = FHeader.Style();
    // Hot needs the hovered column, hot tracking in the header and an enabled column.
    look.Hot = index == columns.FHoverIndex && headerOptions.contains(TLTHeaderOption::hoHotTrack)
               && options.contains(TLTColumnOption::coEnabled);
    // A press that landed on the column's check box does not show the column pressed.
    look.Pressed = index == columns.FDownIndex && !columns.FCheckBoxHit;
    look.Enabled = options.contains(TLTColumnOption::coEnabled) && IsTreeEnabled();
    look.AllowClick = options.contains(TLTColumnOption::coAllowClick);
    // Flat buttons that the auto-size column stretches to a bevelled edge
    // leave that edge to the bevel.
    look.ShowRightBorder = FHeader.Style() == TLTHeaderStyle::hsThickButtons
                           || !headerOptions.contains(TLTHeaderOption::hoAutoResize)
                           || BevelKind() == TBevelKind::bkNone;
    // LastByIndex goes by column index, while ThemePart below goes by display position among the
    // visible columns.
    look.LastByIndex = index == columns.Count() - 1;
    look.IsMainColumn = index == MainColumn();
    look.RightToLeft = readsRightToLeft(index);
    look.WrapCaption = options.contains(TLTColumnOption::coWrapCaption);
    if (headerOptions.contains(TLTHeaderOption::hoShowImages)) {
        if (Column.CheckBox()) {
            look.CheckBox = true;
            look.CheckImages = CheckImages();
            look.CheckIndex = CheckImageIndex(nullptr, Column.CheckType(), Column.CheckState(), look.Enabled);
        } else if (HeaderImages() && Column.ImageIndex() >= 0) {
            look.Images = HeaderImages();
            look.ImageIndex = Column.ImageIndex();
        }
    }
    look.ShowSortGlyph = index == FHeader.SortColumn() && headerOptions.contains(TLTHeaderOption::hoShowSortGlyphs);
    look.SortDirection = FHeader.SortDirection();
    look.Theme = Theme;
    look.ExplorerTheme = UsesExplorerTheme();
    look.ThemePart = index == columns.GetLastVisibleColumn()    ? platform::HP_HEADERITEMRIGHT
                     : index == columns.GetFirstVisibleColumn() ? platform::HP_HEADERITEMLEFT
                                                                : platform::HP_HEADERITEM;
    // The drop mark shows only on a target that is not the dragged column itself, on the side
    // DropBefore picks.
    if (options.contains(TLTColumnOption::coShowDropMark) && index == m_headerInteraction->DropTarget
        && index != m_headerInteraction->DragIndex)
        look.DropMark = m_headerInteraction->DropBefore ? TLTDropMarkMode::dmmLeft : TLTDropMarkMode::dmmRight;

    // A plain owner-drawn column is left entirely to the application, the default painting below
    // is skipped.
    if (OwnerDraw && Column.Style() == TLazyTreeColumnStyle::vsOwnerDraw) {
        RaiseHeaderDraw(&Canvas, &Column, platform::toQRect(Cell), look.Hot, look.Pressed, look.DropMark);
        return;
    }
    THeaderPaintInfo info;
    info.TargetCanvas = &Canvas;
    info.Column = &Column;
    info.PaintRectangle = platform::toQRect(Cell);
    info.IsHoverIndex = look.Hot;
    info.IsDownIndex = look.Pressed;
    info.IsEnabled = look.Enabled;
    info.ShowHeaderGlyph = look.CheckBox || look.Images;
    info.ShowSortGlyph = look.ShowSortGlyph;
    info.ShowRightBorder = look.ShowRightBorder;
    info.DropMark = look.DropMark;
    THeaderPaintElements elements;
    // Only an advanced owner draw asks which elements the application paints itself; otherwise
    // elements stays empty and the default painting does everything.
    if (AdvancedOwnerDraw)
        QueryHeaderPaintElements(info, elements);
    look.OwnerElements = elements;
    if (elements.contains(THeaderPaintElement::hpeBackground))
        RaiseAdvancedHeaderDraw(info, {THeaderPaintElement::hpeBackground});

    const THeaderColors colors{FHeader.Font().Color, Colors().GetColor(TLTColors::HeaderHotColor)};
    // PaintHeaderColumn paints the defaults and returns where it placed the caption, glyph and
    // sort glyph, which feed the stored caption text, the glyph rectangles and the advanced draw
    // below.
    const THeaderContentPlace place = PaintHeaderColumn(Canvas, look, colors);
    Column.storeCaptionText(place.Caption);

    // The glyph's place in header coordinates, for clicks on a check box;
    // a glyph the application paints is its own, and no click lands on it.
    auto &glyphs = m_headerInteraction->GlyphRects;
    if (glyphs.size() < std::size_t(columns.Count()))
        glyphs.resize(std::size_t(columns.Count()));
    QRect glyph;
    if (place.ShowGlyph && !elements.contains(THeaderPaintElement::hpeHeaderGlyph))
        glyph = QRect(place.GlyphPos.X - Cell.Left + Column.UnscrolledLeft(), place.GlyphPos.Y, place.GlyphSize.cx,
                      place.GlyphSize.cy);
    // Written on every paint, an empty rectangle when no glyph is shown, so a glyph that went
    // leaves no stale click area.
    glyphs[std::size_t(index)] = glyph;

    // The elements the application claimed, other than the background it already drew, are drawn
    // after the defaults, with the positions just computed.
    const THeaderPaintElements content = elements - THeaderPaintElement::hpeBackground;
    if (!content.empty()) {
        info.GlyphPos = QPoint(place.GlyphPos.X, place.GlyphPos.Y);
        info.SortGlyphPos = QPoint(place.SortGlyphPos.X, place.SortGlyphPos.Y);
        info.TextRectangle = platform::toQRect(place.TextBounds);
        Canvas.SaveDC();
        RaiseAdvancedHeaderDraw(info, content);
        Canvas.RestoreDC(-1);
    }
}

// Does nothing until the header has been shown once and its strip made.
void TBaseLazyTreeWidget::invalidateHeader()
{
    if (m_headerStrip)
        m_headerStrip->update();
}

void TBaseLazyTreeWidget::SetHeaderImages(platform::TImageList *Value)
{
    // Setting the same image list again does nothing, not even a repaint.
    if (m_headerInteraction->Images == Value)
        return;
    linkImageList(m_headerInteraction->ImagesLink, Value, m_headerInteraction->Images);
    // While the tree loads, the header is not repainted for each change.
    if (!IsLoading())
        invalidateHeader();
}

void TBaseLazyTreeWidget::assignHeaderImagesAndMenu(const TLTHeader &Source)
{
    // When the source header's tree is not a TBaseLazyTreeWidget, both the images and the menu are
    // cleared.
    const auto *source = dynamic_cast<const TBaseLazyTreeWidget *>(Source.Treeview());
    SetHeaderImages(source ? source->HeaderImages() : nullptr);
    SetHeaderPopupMenu(source ? source->HeaderPopupMenu() : nullptr);
}

QImage TBaseLazyTreeWidget::paintHeaderToImage()
{
    const platform::TWidgetColors colors(*viewport());
    // At least 1 x 1 pixel, so an empty viewport or a zero-height header still yields a valid
    // image, filled white under the header.
    QImage image(std::max(viewport()->width(), 1), std::max(FHeader.Height(), 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The canvas lives in its own scope so it has finished with the image before the image is
        // returned.
        platform::TCanvas canvas(&image);
        PaintHeader(canvas, image.rect());
    }
    return image;
}

} // namespace vtree
