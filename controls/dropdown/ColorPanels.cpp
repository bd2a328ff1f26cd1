/*
 * Three colour pickers share one base that fills the ground in its own colour. The palette lays
 * out a list of colour boxes through arrangeColorBoxes and keeps a hot box that follows the mouse
 * and a selected box whose colour it reports. The cube draws the cells from cubeCells(), numbered
 * from 1, with a hot and a selected cell. The spectrum shows a picture in a child label and
 * watches the label's mouse events, reading the pixel under the pointer into a hot swatch and, on
 * a press, into a selected one. A press reports OnSelect or OnItemSelect; in the cube and the
 * spectrum, a release reports OnShouldHide.
 */
#include "controls/dropdown/ColorPanels.h"

#include "controls/base/paint/DrawHelpers.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Resources.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QToolTip>

namespace controls {

using namespace platform;

namespace {

// Passes left + width and top + height as the far edges, one past QRect's right() and bottom():
// QRect(10, 20, 5, 5) gives 10, 20, 15, 25.
TRect boxTRect(const QRect &r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

} // namespace

TExCustomColorSelectorPanel::TExCustomColorSelectorPanel(QWidget *parent) : QWidget(parent)
{
    // Qt does not erase before painting, so every paintEvent must fill the area it is given
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TExCustomColorSelectorPanel::setColor(TColor color)
{
    m_color = color;
    update();
}

void TExCustomColorSelectorPanel::fillBackground(TCanvas &canvas, const QRect &r) const
{
    canvas.FillColor(fromQRect(r), m_color);
}

// ---- the palette ----

TCustomColorSelector::TCustomColorSelector(QWidget *parent) : TExCustomColorSelectorPanel(parent)
{
    // Move events arrive without a button held, so the hot box follows the bare pointer.
    setMouseTracking(true);
    ArrangeItems();
}

void TCustomColorSelector::setItems(TColorBoxItems items)
{
    // A new list drops the selected index but keeps m_selectedColor; ArrangeItems then resets the
    // hot box.
    m_items = std::move(items);
    m_itemIndex = -1;
    ArrangeItems();
}

void TCustomColorSelector::AddDefaultColorBoxes()
{
    TColorBoxItems items;
    for (const TColorBoxSpec &spec : defaultColorBoxes())
        items.push_back({spec.Color, true, spec.Pos});
    setItems(std::move(items));
}

void TCustomColorSelector::setItemIndex(int index)
{
    // An index past the end, or a disabled box, is refused and the old selection stays; any
    // negative index clears the selection, e.g. -5 becomes -1.
    if (index >= int(m_items.size()) || (index >= 0 && !m_items[std::size_t(index)].Enabled))
        return;
    if (m_itemIndex >= 0) {
        const int old = m_itemIndex;
        m_itemIndex = -1;
        InvalidateItem(old);
    }
    m_itemIndex = std::max(-1, index);
    if (m_itemIndex < 0)
        return;
    // The colour follows the chosen box, and OnItemSelect fires for every index of zero or more,
    // the same index again included, but never on clearing.
    m_selectedColor = m_items[std::size_t(m_itemIndex)].Color;
    InvalidateItem(m_itemIndex);
    if (OnItemSelect)
        OnItemSelect(this);
}

void TCustomColorSelector::SetHotItem(int index)
{
    // An unchanged hot index returns before any repaint; InvalidateItem ignores -1, so going to or
    // from no hot box repaints one box only.
    if (index == m_itemHot || index >= int(m_items.size()) || (index >= 0 && !m_items[std::size_t(index)].Enabled))
        return;
    const int old = m_itemHot;
    m_itemHot = std::max(-1, index);
    InvalidateItem(old);
    InvalidateItem(m_itemHot);
}

void TCustomColorSelector::setSelectedColor(TColor color)
{
    if (color == m_selectedColor)
        return;
    m_selectedColor = color;
    // Clearing does not stop the search below, so a box whose colour is clNone is still chosen.
    if (color == clNone)
        setItemIndex(-1);
    // The first box with the colour wins; with none, the colour is kept but no box is marked.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].Color == color) {
            setItemIndex(int(i));
            return;
        }
    }
    setItemIndex(-1);
}

void TCustomColorSelector::setColumns(int columns)
{
    if (columns == m_columns)
        return;
    // Below one, every box takes a row of its own.
    m_columns = columns;
    ArrangeItems();
}

void TCustomColorSelector::setColumnGap(int gap)
{
    if (gap == m_columnGap)
        return;
    m_columnGap = gap;
    ArrangeItems();
}

void TCustomColorSelector::setColorBoxSize(QSize size)
{
    if (size == m_boxSize)
        return;
    m_boxSize = size;
    ArrangeItems();
}

void TCustomColorSelector::setItemColorStyle(TSelectionColorStyle style)
{
    if (style == m_itemColorStyle)
        return;
    m_itemColorStyle = style;
    // Any style other than scCustom puts the boxes' look back to its defaults.
    if (style != scCustom)
        m_look = TColorBoxAppearance();
    update();
}

QRect TCustomColorSelector::ItemRect(int index) const
{
    if (index < 0 || index >= int(m_rects.size()))
        return {};
    return m_rects[std::size_t(index)];
}

int TCustomColorSelector::ItemAtPos(QPoint at) const
{
    for (std::size_t i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].contains(at))
            return int(i);
    return -1;
}

void TCustomColorSelector::ArrangeItems()
{
    std::vector<TItemPos> positions;
    positions.reserve(m_items.size());
    for (const TColorBoxItem &item : m_items)
        positions.push_back(item.ColorBoxPos);
    // The boxes move, so a hot index would point at the wrong place.
    if (!m_items.empty())
        m_itemHot = -1;
    // The result holds one rectangle per position and the panel size those need; the panel is
    // resized to that. ContentRect's corner is always (4, 4), whatever the current size.
    TColorBoxArrangement arranged =
        arrangeColorBoxes(positions, m_columns, m_columnGap, MeasureItem(), ContentRect().topLeft());
    m_rects = std::move(arranged.boxes);
    resize(arranged.panel);
    update();
}

void TCustomColorSelector::SelectFirst()
{
    if (!m_items.empty())
        setItemIndex(0);
}

void TCustomColorSelector::SelectLast()
{
    if (!m_items.empty())
        setItemIndex(int(m_items.size()) - 1);
}

void TCustomColorSelector::SelectNext()
{
    // From no selection the step goes to the first box; a disabled next box stops the step instead
    // of being skipped.
    const int next = m_itemIndex < 0 ? 0 : m_itemIndex + 1;
    if (next < int(m_items.size()))
        setItemIndex(next);
}

void TCustomColorSelector::SelectPrevious()
{
    // From no selection or from the first box nothing happens.
    if (m_itemIndex - 1 >= 0)
        setItemIndex(m_itemIndex - 1);
}

void TCustomColorSelector::HotNext()
{
    const int next = m_itemHot < 0 ? 0 : m_itemHot + 1;
    if (next < int(m_items.size()))
        SetHotItem(next);
}

void TCustomColorSelector::HotPrevious()
{
    if (m_itemHot - 1 >= 0)
        SetHotItem(m_itemHot - 1);
}

void TCustomColorSelector::HandleSelectorKey(int key, bool editorEnabled, bool droppedDown)
{
    if (!isEnabled())
        return;
    // A negative target means the key moves no box.
    const int target = colorBoxKeyTarget(key, m_itemIndex, int(m_items.size()), m_columns, editorEnabled, droppedDown);
    if (target >= 0)
        setItemIndex(target);
}

QRect TCustomColorSelector::ContentRect() const { return rect().adjusted(4, 4, -4, -4); }

QSize TCustomColorSelector::MeasureItem() const { return m_boxSize; }

void TCustomColorSelector::PaintItem(int index, TCanvas &canvas)
{
    if (index < 0 || index >= int(m_rects.size()) || index >= int(m_items.size()))
        return;
    const TColorBoxItem &item = m_items[std::size_t(index)];
    PaintColorBox(canvas, boxTRect(m_rects[std::size_t(index)]), item.Color, item.ColorBoxPos, index == m_itemHot,
                  index == m_itemIndex, m_look);
}

void TCustomColorSelector::InvalidateItem(int index)
{
    // The region is one pixel wider on the left and top and two on the right and bottom, to cover
    // the marks drawn around the box: a 16 by 16 box at (10, 10) repaints 19 by 19 from (9, 9).
    if (index >= 0 && index < int(m_rects.size()))
        update(m_rects[std::size_t(index)].adjusted(-1, -1, 2, 2));
}

void TCustomColorSelector::paintEvent(QPaintEvent *event)
{
    guarded([&] {
        platform::TWidgetCanvas canvas(*this);
        // Only the exposed rectangle is filled, then every box is painted over it.
        fillBackground(canvas, event->rect());
        for (int i = 0; i < int(m_rects.size()); ++i)
            PaintItem(i, canvas);
    });
}

void TCustomColorSelector::mousePressEvent(QMouseEvent *event)
{
    guarded([&] {
        const int index = ItemAtPos(event->position().toPoint());
        if (index >= 0 && m_items[std::size_t(index)].Enabled)
            setItemIndex(index);
    });
}

void TCustomColorSelector::mouseMoveEvent(QMouseEvent *event)
{
    guarded([&] {
        const int index = ItemAtPos(event->position().toPoint());
        // A disabled box or empty ground clears the hot box.
        SetHotItem(index >= 0 && m_items[std::size_t(index)].Enabled ? index : -1);
    });
}

void TCustomColorSelector::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    guarded([&] { SetHotItem(-1); });
}

// ---- the cube ----

TExColorCubePanel::TExColorCubePanel(QWidget *parent) : TExCustomColorSelectorPanel(parent)
{
    setMouseTracking(true);
    // Also gives the panel its fixed CubePanelSize.
    ResetHot();
}

void TExColorCubePanel::setSelectedColor(TColor color)
{
    m_selectedColor = color;
    // Nothing is repainted here; the new mark shows at the next paint.
    m_selectedIndex = cubeCellOfColor(color);
}

void TExColorCubePanel::setShowRGBHint(bool show)
{
    m_showRGBHint = show;
    if (!show)
        setToolTip(QString());
}

void TExColorCubePanel::ResetHot()
{
    m_hotIndex = -1;
    resize(CubePanelSize);
}

void TExColorCubePanel::invalidateCell(int index)
{
    // Cells are numbered from 1, so 0 and -1 repaint nothing.
    if (index < 1 || index > CubeCellCount)
        return;
    const TCubeCell &cell = cubeCells()[std::size_t(index)];
    // A 15 by 15 square centred on the cell: X = 50 covers 43 to 57.
    update(QRect(cell.X - 7, cell.Y - 7, 15, 15));
}

void TExColorCubePanel::paintEvent(QPaintEvent *event)
{
    guarded([&] {
        platform::TWidgetCanvas canvas(*this);
        fillBackground(canvas, event->rect());
        for (int i = 1; i <= CubeCellCount; ++i)
            PaintCubeCell(canvas, cubeCells()[std::size_t(i)], i == m_hotIndex, i == m_selectedIndex);
    });
}

void TExColorCubePanel::mousePressEvent(QMouseEvent *event)
{
    guarded([&] {
        const int index = CellAtPos(event->position().toPoint());
        if (index < 0)
            return;
        // The old cell repaints without its mark; a press on the selected cell only repaints it.
        if (m_selectedIndex >= 0 && m_selectedIndex != index) {
            const int old = m_selectedIndex;
            m_selectedIndex = -1;
            invalidateCell(old);
        }
        m_selectedColor = cubeCells()[std::size_t(index)].Color;
        m_selectedIndex = index;
        invalidateCell(index);
        // Fires on every press on a cell, the same cell again included.
        if (OnSelect)
            OnSelect(this);
    });
}

void TExColorCubePanel::mouseMoveEvent(QMouseEvent *event)
{
    guarded([&] {
        const int index = CellAtPos(event->position().toPoint());
        // Off the cells the tip is cleared, but the last hot cell keeps its mark.
        if (index < 0) {
            if (m_showRGBHint)
                setToolTip(QString());
            return;
        }
        if (index == m_hotIndex)
            return;
        const int old = m_hotIndex;
        m_hotIndex = index;
        invalidateCell(old);
        invalidateCell(index);
        if (m_showRGBHint) {
            // hideText takes down a tip still showing from the previous cell.
            setToolTip(rgbHint(cubeCells()[std::size_t(index)].Color));
            QToolTip::hideText();
        }
    });
}

void TExColorCubePanel::mouseReleaseEvent(QMouseEvent *)
{
    guarded([&] {
        // Any release over the panel asks to hide, wherever the press was.
        if (OnShouldHide)
            OnShouldHide(this);
    });
}

// ---- the spectrum ----

TExColorSpectrumPanel::TExColorSpectrumPanel(QWidget *parent) : TExCustomColorSelectorPanel(parent)
{
    // RGB32 has no alpha, so colorAt reads each pixel as a plain colour.
    m_spectrum = loadResourceImage(QStringLiteral("FENLO_SPECTRUM")).convertToFormat(QImage::Format_RGB32);
    m_picture = new QLabel(this);
    m_picture->setPixmap(QPixmap::fromImage(m_spectrum));
    m_picture->resize(128, 128);
    // Tracking and the filter hand the label's mouse moves to this panel's eventFilter.
    m_picture->setMouseTracking(true);
    m_picture->installEventFilter(this);
    // The pointer shows over the picture only.
    m_picture->setCursor(loadResourceCursor(QStringLiteral("FENLO_POINTER")));
    ArrangeSpectrum();
}

void TExColorSpectrumPanel::setSelectedColor(TColor color) { m_selectedColor = color; }

void TExColorSpectrumPanel::ArrangeSpectrum()
{
    // The picture sits at ((150 - 128) / 2, 10) = (11, 10), its bottom at 138.
    resize(150, 174);
    m_picture->move((150 - 128) / 2, 10);
    const int left = m_picture->x();
    const int bottom = m_picture->y() + m_picture->height();
    // The selected swatch runs from (10, 146) to (72, 165), 63 by 20; the hot swatch starts 4
    // pixels past it at 77 and ends at 139, also 63 wide.
    m_selectedRect = QRect(QPoint(left - 1, bottom + 8), QPoint(left + 64 - 2 - 1, bottom + 28 - 1));
    const int selectedRight = m_selectedRect.left() + m_selectedRect.width();
    m_hotRect = QRect(QPoint(selectedRight + 4, bottom + 8), QPoint(left + 128 + 1 - 1, bottom + 28 - 1));
    m_hotColor = clNone;
    update();
}

TColor TExColorSpectrumPanel::colorAt(QPoint at) const
{
    // A point outside the image gives clNone, which the swatch then shows.
    if (!m_spectrum.valid(at))
        return clNone;
    return fromQColor(m_spectrum.pixelColor(at));
}

void TExColorSpectrumPanel::paintEvent(QPaintEvent *event)
{
    guarded([&] {
        platform::TWidgetCanvas canvas(*this);
        fillBackground(canvas, event->rect());
        const QRect picture = m_picture->geometry();
        setBrushClear(canvas);
        setPen(canvas, clWhite);
        // A white frame one pixel outside the picture, a grey one two pixels outside.
        canvas.Rectangle(boxTRect(picture.adjusted(-1, -1, 1, 1)));
        setPen(canvas, 0x808080);
        canvas.Rectangle(boxTRect(picture.adjusted(-2, -2, 2, 2)));
        PaintSwatch(canvas, boxTRect(m_selectedRect), m_selectedColor);
        PaintSwatch(canvas, boxTRect(m_hotRect), m_hotColor);
    });
}

bool TExColorSpectrumPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the label's events are handled here; any other goes to the base.
    if (watched != m_picture)
        return TExCustomColorSelectorPanel::eventFilter(watched, event);
    guarded([&] {
        switch (event->type()) {
        case QEvent::MouseMove:
            m_hotColor = colorAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            update(m_hotRect.adjusted(-1, -1, 1, 1));
            break;
        case QEvent::MouseButtonPress:
            m_hotColor = colorAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // A press makes the colour under the pointer both hot and selected before OnSelect.
            m_selectedColor = m_hotColor;
            update(m_selectedRect.adjusted(-1, -1, 1, 1));
            if (OnSelect)
                OnSelect(this);
            break;
        case QEvent::MouseButtonRelease:
            if (OnShouldHide)
                OnShouldHide(this);
            break;
        default:
            break;
        }
    });
    // The label still gets every event, since none is ever consumed here.
    return false;
}

} // namespace controls
