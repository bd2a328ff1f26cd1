/*
 * Shows selectable items in a uniform grid: TCustomItemSelector is the panel, placed in the
 * viewport of the TExCustomItemSelector scroll area. The panel stores no item data; it reads
 * items, columns, images and appearance from its owner and keeps only a snapshot of the count,
 * columns, item size and margins taken by ArrangeItems. Every owner setter that changes layout,
 * and every item edit, calls UpdateSelectorPanel, which measures all items into one size and
 * resizes the panel so the scroll bars follow. Painting fills the damaged area, then draws only
 * the rows that meet it. Selection and hot item live in the panel; the owner wraps the moves and
 * scrolls the result into view.
 */
#include "controls/dropdown/ItemSelector.h"

#include "controls/base/paint/DrawHelpers.h"
#include "controls/dropdown/core/TypeAhead.h"
#include "controls/dropdown/paint/SelectorPainting.h"
#include "controls/dropdown/paint/TextFitting.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace controls {

using namespace platform;

namespace {

// Right and bottom come out exclusive: QRect(10, 20, 30, 40) gives Rect(10, 20, 40, 60).
TRect itemTRect(const QRect &r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

void useItemFont(TCanvas &canvas, const TItemAppearance &appearance, TColor color)
{
    const TItemFont &font = appearance.Font;
    // Name, size and the four style flags come from the item font; the colour is the caller's.
    assignFont(
        canvas.Font(),
        makeFont(font.Name, font.Size,
                 {.bold = font.Bold, .italic = font.Italic, .underline = font.Underline, .strikeOut = font.StrikeOut}),
        color);
}

} // namespace

// ---- the grid ----

TCustomItemSelector::TCustomItemSelector(TExCustomItemSelector &owner) : QWidget(owner.viewport()), m_owner(owner)
{
    // Tracking gives moves without a press, for the hot item and the hint.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // This is the same size ArrangeItems gives an empty list.
    resize(100, 50);
}

// Only m_columns and m_count are snapshots; the rest is read live from the owner.
int TCustomItemSelector::Columns() const { return m_owner.Columns(); }
const TSelectorItems &TCustomItemSelector::Items() const { return m_owner.Items(); }
TSelectorType TCustomItemSelector::SelectorType() const { return m_owner.SelectorType(); }
TItemLayout TCustomItemSelector::ItemLayout() const { return m_owner.ItemLayout(); }
TImageList *TCustomItemSelector::Images() const { return m_owner.Images(); }
int TCustomItemSelector::ColorBoxWidth() const { return m_owner.ColorBoxWidth(); }
int TCustomItemSelector::ColorBoxHeight() const { return m_owner.ColorBoxHeight(); }
TSelectionColorStyle TCustomItemSelector::ItemColorStyle() const { return m_owner.ItemAppearance().ColorStyle(); }
TColor TCustomItemSelector::ItemColorHot() const { return m_owner.ItemAppearance().ColorHot; }
TColor TCustomItemSelector::ItemColorHotTo() const { return m_owner.ItemAppearance().ColorHotTo; }
TColor TCustomItemSelector::ItemColorSelected() const { return m_owner.ItemAppearance().ColorSelected; }
TColor TCustomItemSelector::ItemColorSelectedTo() const { return m_owner.ItemAppearance().ColorSelectedTo; }

void TCustomItemSelector::setItemIndex(int index)
{
    const TSelectorItems &items = m_owner.Items();
    // An index past the items or a disabled item leaves the selection as it is.
    if (index >= items.Count())
        return;
    if (index >= 0 && !items.at(index).Enabled)
        return;
    if (m_itemIndex >= 0) {
        const int old = m_itemIndex;
        m_itemIndex = -1;
        InvalidateItem(old);
    }
    // Anything below 0 becomes -1 and raises no OnItemSelect; any valid index raises it, even the
    // one already selected.
    m_itemIndex = std::max(-1, index);
    if (m_itemIndex < 0)
        return;
    // A widget paints only from its paint event: the item is marked for the
    // next one, which comes before any other input is handled.
    InvalidateItem(m_itemIndex);
    if (OnItemSelect)
        OnItemSelect(this);
}

void TCustomItemSelector::SetHotItem(int index)
{
    const TSelectorItems &items = m_owner.Items();
    // The same index, one past the items or a disabled item is ignored; -1 clears the hot item.
    if (index == m_itemHot || index >= items.Count() || (index >= 0 && !items.at(index).Enabled))
        return;
    if (m_itemHot >= 0) {
        const int old = m_itemHot;
        m_itemHot = -1;
        InvalidateItem(old);
    }
    m_itemHot = std::max(-1, index);
    // InvalidateItem ignores -1, so clearing repaints only the old item.
    InvalidateItem(m_itemHot);
}

void TCustomItemSelector::SelectFirst()
{
    if (m_owner.Items().Count() > 0)
        setItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
    if (m_owner.Items().Count() > 0)
        setItemIndex(m_owner.Items().Count() - 1);
}

void TCustomItemSelector::SelectNext()
{
    const int count = m_owner.Items().Count();
    const int next = nextIndex(m_itemIndex, count);
    // No selection is made when the move stays on the same index.
    if (count > 0 && next != m_itemIndex)
        setItemIndex(next);
}

void TCustomItemSelector::SelectPrevious()
{
    const int count = m_owner.Items().Count();
    const int previous = previousIndex(m_itemIndex, count);
    if (count > 0 && previous != m_itemIndex)
        setItemIndex(previous);
}

void TCustomItemSelector::HotNext()
{
    const int count = m_owner.Items().Count();
    if (count > 0)
        SetHotItem(nextIndex(m_itemHot, count));
}

void TCustomItemSelector::HotPrevious()
{
    const int count = m_owner.Items().Count();
    if (count > 0)
        SetHotItem(previousIndex(m_itemHot, count));
}

bool TCustomItemSelector::LookupItem(const QString &search)
{
    QStringList captions;
    captions.reserve(m_owner.Items().Count());
    for (const TSelectorItem &item : m_owner.Items().items())
        captions << item.Caption;
    // Captions are searched in item order, and the index found is selected.
    const int found = lookupCaption(captions, search);
    if (found < 0)
        return false;
    setItemIndex(found);
    return true;
}

// Items removed since the last ArrangeItems get no rectangle until the grid is arranged again.
int TCustomItemSelector::laidOutCount() const { return std::min(m_count, m_owner.Items().Count()); }

QRect TCustomItemSelector::ItemRect(int index) const
{
    if (index < 0 || index >= laidOutCount())
        return QRect(QPoint(-1, -1), QPoint(-1, -1));
    return selectorItemRect(index, m_columns, m_itemSize, m_margins);
}

int TCustomItemSelector::ItemAtPos(QPoint at) const
{
    // The grid is uniform: the row and column give the item at once.
    if (m_count == 0 || m_itemSize.isEmpty())
        return -1;
    const QPoint origin(m_margins.OffsetX, m_margins.OffsetY);
    if (at.x() < origin.x() || at.y() < origin.y())
        return -1;
    // With offsets 4 and 4, items 50x30 and 3 columns, the point (110, 40) gives column 2 and row
    // 1, so index 5.
    const int column = (at.x() - origin.x()) / m_itemSize.width();
    const int row = (at.y() - origin.y()) / m_itemSize.height();
    if (column >= m_columns)
        return -1;
    // The product is computed in long long, so a far point cannot overflow int.
    const long long index = static_cast<long long>(row) * m_columns + column;
    return index < laidOutCount() ? int(index) : -1;
}

QSize TCustomItemSelector::MeasureItem()
{
    // A handler fully replaces measuring; a size it leaves unset stays a default QSize.
    if (m_owner.OnItemSize) {
        QSize size;
        m_owner.OnItemSize(this, size);
        return size;
    }
    QSize content;
    // A colour selector starts from the colour box size; images may still enlarge the content.
    if (m_owner.SelectorType() == stColor)
        content = {m_owner.ColorBoxWidth(), m_owner.ColorBoxHeight()};
    QSize caption(0, 0);
    QImage scratch(1, 1, QImage::Format_ARGB32);
    TCanvas canvas(&scratch);
    useItemFont(canvas, m_owner.ItemAppearance(), clBlack);
    // The captions share words ("Meter 000001", "Meter 000002"): their
    // widths are kept while this list is measured.
    TWordWidths words;
    // Captions are measured in a fixed room of 1000 by 500.
    const TRect room = Rect(0, 0, 1000, 500);
    const TImageList *images = m_owner.Images();
    for (const TSelectorItem &item : m_owner.Items().items()) {
        // Content is the largest picture (image type only) or image-list size over all items, and
        // the caption the largest caption, so every cell fits every item.
        if (m_owner.SelectorType() == stImage && !item.Image.isNull())
            content = content.expandedTo(item.Image.size());
        else if (images && item.ImageIndex >= 0)
            content = content.expandedTo(QSize(images->Width(), images->Height()));
        caption = caption.expandedTo(MeasureHtmlCaption(canvas, item.Caption, room, images, words));
    }
    return measureSelectorItem(content, caption, m_owner.ItemLayout(), m_margins);
}

QRect TCustomItemSelector::ContentRect() const
{
    // Default margins, not m_margins, place the content.
    const TSelectorMargins margins;
    return rect().adjusted(margins.OffsetX, margins.OffsetY, -margins.OffsetX, -margins.OffsetY);
}

void TCustomItemSelector::ArrangeItems()
{
    const int count = m_owner.Items().Count();
    // An empty list goes back to the starting size and lays out nothing.
    if (count == 0) {
        m_count = 0;
        m_itemSize = {};
        resize(100, 50);
        update();
        return;
    }
    // The hot item is dropped while the selection is kept.
    m_itemHot = -1;
    m_itemSize = MeasureItem();
    // The grid's margin is where the content starts.
    const QPoint origin = ContentRect().topLeft();
    m_margins.OffsetX = origin.x();
    m_margins.OffsetY = origin.y();
    m_count = count;
    // Columns are taken here, so a change shows only after the next arrangement.
    m_columns = m_owner.Columns();
    resize(selectorPanelSize(count, m_columns, m_itemSize, m_margins));
    update();
}

void TCustomItemSelector::InvalidateItem(int index)
{
    // Uses m_count, so items beyond the last arrangement are not repainted.
    if (index >= 0 && index < m_count)
        update(ItemRect(index));
}

void TCustomItemSelector::PaintItem(TCanvas &canvas, int index)
{
    // Inside PaintAllItems the precomputed index range and clip are used; other callers rely on
    // the canvas clip.
    const bool clipKnown = &canvas == m_paintClip.canvas;
    if (clipKnown && (index < m_paintClip.first || index >= m_paintClip.last))
        return;
    if (index < 0 || index >= m_count || index >= m_owner.Items().Count())
        return;
    const QRect r = ItemRect(index);
    if ((r.left() < 0 && r.right() < 0) || !r.intersects(clipKnown ? m_paintClip.rect : toQRect(canvas.ClipRect())))
        return;
    const bool selected = index == m_itemIndex;
    const bool hot = index == m_itemHot;
    // The face is painted before OnDrawItem, so a handler draws over the hot or selected
    // background.
    PaintSelectorItemFace(canvas, itemTRect(r), m_owner.ItemAppearance(), hot, selected, m_owner.Color());
    if (m_owner.OnDrawItem) {
        m_owner.OnDrawItem(this, canvas, itemTRect(r), index);
        return;
    }
    paintContent(canvas, index, hot, selected);
}

void TCustomItemSelector::paintContent(TCanvas &canvas, int index, bool hot, bool selected)
{
    const TSelectorItem &item = m_owner.Items().at(index);
    const TItemAppearance &appearance = m_owner.ItemAppearance();
    const TImageList *images = m_owner.Images();
    const bool colorBox = m_owner.SelectorType() == stColor;
    // Content priority: colour box, then the item's picture, then the image list.
    const bool picture = !colorBox && !item.Image.isNull();
    const bool listImage = !colorBox && !picture && images && item.ImageIndex >= 0;
    QSize content(0, 0);
    if (colorBox)
        content = {m_owner.ColorBoxWidth(), m_owner.ColorBoxHeight()};
    else if (picture)
        content = item.Image.size();
    else if (listImage)
        content = {images->Width(), images->Height()};
    const int w = content.width(), h = content.height();

    const QRect r = ItemRect(index);
    TRect tr = Rect(r.left() + m_margins.ItemOffsetX, r.top() + m_margins.ItemOffsetY,
                    r.left() + r.width() - m_margins.ItemOffsetX, r.top() + r.height() - m_margins.ItemOffsetY);
    TRect cr = tr;
    // A plain item stands on the list's own colour: a system colour of the
    // font (the palette's window text) where it reads there, else black or
    // white, so that a dark desktop's light text never meets a light list.
    const TColor plain = readableOn(m_owner.Color(), appearance.Font.Color);
    useItemFont(canvas, appearance, selectorItemTextColor(appearance, hot, selected, plain));
    const bool hasCaption = !item.Caption.isEmpty();

    // Colour boxes ignore centring and draw at the given point with a black pen.
    const auto drawContent = [&](int x, int y, bool centreVertically) {
        if (colorBox) {
            setPen(canvas, clBlack);
            setBrush(canvas, item.Color);
            canvas.Rectangle(x, y, x + w, y + h);
            return;
        }
        if (centreVertically)
            y = cr.Top + (cr.Height() - h) / 2;
        if (picture)
            canvas.DrawImage(x, y, item.Image);
        else if (listImage)
            images->Draw(canvas, x, y, item.ImageIndex, item.Enabled);
    };
    // The caption is measured first without drawing, moved down to centre it in the box, then
    // drawn; it returns the text width.
    const auto drawCentredCaption = [&](TRect box) -> int {
        const QSize text = DrawHtmlCaption(canvas, item.Caption, box, this, false, images);
        if (text.height() < box.Height())
            box.Top += (box.Height() - text.height()) / 2;
        DrawHtmlCaption(canvas, item.Caption, box, this, true, images);
        return text.width();
    };

    switch (m_owner.ItemLayout()) {
    case ilCaptionLeft:
        if (hasCaption) {
            // Room for the content is kept at the right, and the content follows the text after
            // CaptionGap.
            tr.Right -= w;
            const int textWidth = drawCentredCaption(tr);
            cr.Left = tr.Left + textWidth + m_margins.CaptionGap;
        }
        drawContent(cr.Left, cr.Top, true);
        break;
    case ilCaptionRight:
        drawContent(cr.Left, cr.Top, true);
        // With content 16 wide, the caption starts 16 plus CaptionGap right of the content;
        // without content it keeps the whole width.
        if (w > 0)
            tr.Left = cr.Left + w + m_margins.CaptionGap;
        if (hasCaption)
            drawCentredCaption(tr);
        break;
    case ilCaptionTop:
        if (hasCaption) {
            tr.Bottom -= h;
            const QSize text = DrawHtmlCaption(canvas, item.Caption, tr, this, true, images);
            cr.Top = tr.Top + text.height() + m_margins.CaptionGap;
        } else {
            // Without a caption the content is centred vertically; in both cases it is centred
            // horizontally.
            cr.Top += (cr.Height() - h) / 2;
        }
        cr.Left += (cr.Width() - w) / 2;
        drawContent(cr.Left, cr.Top, false);
        break;
    case ilCaptionBottom:
        if (!hasCaption)
            cr.Top += (cr.Height() - h) / 2;
        cr.Left += (cr.Width() - w) / 2;
        drawContent(cr.Left, cr.Top, false);
        // The caption starts below the content plus CaptionGap.
        tr.Top = cr.Top + h + m_margins.CaptionGap;
        if (hasCaption)
            DrawHtmlCaption(canvas, item.Caption, tr, this, true, images);
        break;
    }
}

void TCustomItemSelector::paintEvent(QPaintEvent *event)
{
    guarded([&] {
        platform::TWidgetCanvas canvas(*this);
        const TRect dirty = fromQRect(event->rect());
        // The damaged area is filled with the owner's colour before the items are clipped to it.
        canvas.FillColor(dirty, m_owner.Color());
        canvas.IntersectClipRect(dirty);
        PaintAllItems(canvas);
    });
}

void TCustomItemSelector::PaintAllItems(TCanvas &canvas)
{
    const TPaintClip outer = m_paintClip;
    // The clip saved before is put back on every exit, so a nested call does not leave its range
    // behind.
    const auto restore = qScopeGuard([&] { m_paintClip = outer; });
    TPaintClip clip{&canvas, toQRect(canvas.ClipRect())};
    if (m_count > 0 && !m_itemSize.isEmpty() && !clip.rect.isEmpty()) {
        const int top = m_margins.OffsetY;
        // With OffsetY 4, height 30 and a clip from 70 to 130, rows 2 to 4 result; with 3 columns,
        // items 6 up to 15, capped at m_count.
        const long long firstRow = std::max(0, (clip.rect.top() - top) / m_itemSize.height());
        const long long lastRow = std::max(0, (clip.rect.bottom() - top) / m_itemSize.height());
        clip.first = int(std::min<long long>(firstRow * m_columns, m_count));
        clip.last = int(std::min<long long>((lastRow + 1) * m_columns, m_count));
    }
    m_paintClip = clip;
    for (int i = 0; i < m_count; ++i)
        PaintItem(canvas, i);
}

void TCustomItemSelector::mousePressEvent(QMouseEvent *event)
{
    guarded([&] {
        const int index = ItemAtPos(event->position().toPoint());
        // A press on a disabled item or between items changes nothing.
        if (index >= 0 && m_owner.Items().at(index).Enabled)
            setItemIndex(index);
    });
}

void TCustomItemSelector::mouseMoveEvent(QMouseEvent *event)
{
    guarded([&] {
        const int index = ItemAtPos(event->position().toPoint());
        if (index < 0) {
            SetHotItem(-1);
            return;
        }
        if (index == m_itemHot)
            return;
        const TSelectorItem &item = m_owner.Items().at(index);
        // A disabled item under the pointer clears the hot item and still sets its own hint.
        SetHotItem(item.Enabled ? index : -1);
        setToolTip(m_owner.ShowHint() ? item.Hint : QString());
        // The shown hint is hidden, so the next item's text replaces it.
        QToolTip::hideText();
    });
}

void TCustomItemSelector::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Leaving the panel clears the hot item.
    guarded([&] { SetHotItem(-1); });
}

// ---- the scrolling control ----

TExCustomItemSelector::TExCustomItemSelector(QWidget *parent) : QScrollArea(parent)
{
    m_items.OnChange = [this] { UpdateSelectorPanel(); };
    m_appearance.ApplyColorStyle(scOffice2007);
    setFrameShape(QFrame::NoFrame);
    // The panel keeps the size ArrangeItems gives it, and the scroll bars appear when it is larger
    // than the viewport.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Once the image list is freed, the grid is measured again without it.
    m_imagesLink.OnFree = [this] {
        m_images = nullptr;
        UpdateSelectorPanel();
    };
    m_panel = new TCustomItemSelector(*this);
    setWidget(m_panel);
    // The panel's selection is reported with the scroll area as the sender.
    m_panel->OnItemSelect = [this](QObject *) {
        if (OnItemSelect)
            OnItemSelect(this);
    };
    setColor(clWhite);
    UpdateSelectorPanel();
}

TExCustomItemSelector::~TExCustomItemSelector()
{
    m_items.OnChange = nullptr;
    m_panel->OnItemSelect = nullptr;
}

void TExCustomItemSelector::setSelectorType(TSelectorType type)
{
    if (type == m_selectorType)
        return;
    m_selectorType = type;
    UpdateSelectorPanel();
}

void TExCustomItemSelector::setColumns(int columns)
{
    // Values below 1 are ignored.
    if (columns < 1 || columns == m_columns)
        return;
    m_columns = columns;
    UpdateSelectorPanel();
}

void TExCustomItemSelector::setColorBoxWidth(int width)
{
    if (width == m_colorBoxWidth)
        return;
    m_colorBoxWidth = width;
    UpdateSelectorPanel();
}

void TExCustomItemSelector::setShowHint(bool show)
{
    if (show == m_showHint)
        return;
    // The hint takes no new layout.
    m_showHint = show;
    // The hint of the item under the pointer goes with it.
    if (!show)
        m_panel->setToolTip(QString());
}

void TExCustomItemSelector::setColorBoxHeight(int height)
{
    if (height == m_colorBoxHeight)
        return;
    m_colorBoxHeight = height;
    UpdateSelectorPanel();
}

void TExCustomItemSelector::setImages(TImageList *images)
{
    if (images == m_images)
        return;
    m_imagesLink.Follow(images);
    m_images = images;
    UpdateSelectorPanel();
}

void TExCustomItemSelector::setColor(TColor color)
{
    // Each opening of a drop-down sets its colour again: a palette set
    // anew costs a resolve and a repaint of the list.
    const QColor shown = toQColor(color);
    // Nothing is done when the colour and the viewport's fill already match.
    if (color == m_color && viewport()->autoFillBackground() && viewport()->palette().color(QPalette::Window) == shown)
        return;
    m_color = color;
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, shown);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    m_panel->update();
}

void TExCustomItemSelector::setItemIndex(int index)
{
    m_panel->setItemIndex(index);
    // The scroll uses the index actually selected, which stays the old one when the panel refuses
    // the new one.
    ScrollItemInView(m_panel->ItemIndex());
}

void TExCustomItemSelector::UpdateSelectorPanel()
{
    if (m_panel)
        m_panel->ArrangeItems();
}

void TExCustomItemSelector::SelectFirst()
{
    m_panel->SelectFirst();
    ScrollItemInView(m_panel->ItemIndex());
}

void TExCustomItemSelector::SelectLast()
{
    m_panel->SelectLast();
    ScrollItemInView(m_panel->ItemIndex());
}

void TExCustomItemSelector::SelectNext()
{
    m_panel->SelectNext();
    ScrollItemInView(m_panel->ItemIndex());
}

void TExCustomItemSelector::SelectPrevious()
{
    m_panel->SelectPrevious();
    ScrollItemInView(m_panel->ItemIndex());
}

void TExCustomItemSelector::HotNext()
{
    m_panel->HotNext();
    ScrollItemInView(m_panel->ItemHot());
}

void TExCustomItemSelector::HotPrevious()
{
    m_panel->HotPrevious();
    ScrollItemInView(m_panel->ItemHot());
}

void TExCustomItemSelector::ScrollItemInView(int index)
{
    // Without a visible vertical bar nothing scrolls.
    if (index < 0 || index >= m_items.Count() || !verticalScrollBar()->isVisible())
        return;
    // Qt's vertical scroll bar stands in for VertScrollBar; it keeps no
    // margin around the item it scrolls to: the item's own rectangle is
    // brought into view, as with a margin of 0.
    const QRect r = m_panel->ItemRect(index);
    QScrollBar *bar = verticalScrollBar();
    const int delta = scrollDeltaForItem(r.top(), r.top() + r.height(), bar->value(), viewport()->height());
    if (delta != 0)
        bar->setValue(bar->value() + delta);
}

int TExCustomItemSelector::GetVisibleItemCount() const
{
    if (m_items.Count() == 0)
        return 0;
    // A page is counted against a fixed allowance for the scroll bar across,
    // whatever the style makes its height.
    constexpr int BarAcross = 20;
    // With height 200 and a visible horizontal bar, 180 is counted.
    const int height = this->height() - (horizontalScrollBar()->isVisible() ? BarAcross : 0);
    return visibleItemCount(height, m_panel->ItemRect(0).height(), m_columns, m_items.Count());
}

void TExCustomItemSelector::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    guarded([&] {
        if (OnResize)
            OnResize(this);
    });
}

void TExCustomItemSelector::wheelEvent(QWheelEvent *event)
{
    // Without a handler the scroll area scrolls as usual; with one, the handler replaces
    // scrolling.
    if (!OnWheel) {
        QScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    const int step = event->angleDelta().y();
    // Only the vertical delta is passed, and an event with none is skipped.
    if (step != 0)
        guarded([&] { OnWheel(step); });
}

} // namespace controls
