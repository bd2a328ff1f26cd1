// The footer panel paints the grid's last row through the grid's own cell
// renderer, so that a footer cell looks like a fixed cell of the grid.
#include "controls/grid/view/panels/FooterPanel.h"

#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/core/FooterTemplate.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Canvas.h"
#include "platform/ui/WidgetColors.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace controls {

using namespace platform;

TFooterPanel::TFooterPanel(TExStringGrid *grid) : QWidget(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("FooterPanel"));
    // Mouse tracking lets mouseMoveEvent see moves with no button held, which hiding the hint
    // needs.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

// Walks the fixed columns and then the scrolled ones from LeftCol, adding each width plus the grid
// line width to a running right edge. With a 64-pixel fixed column and 1-pixel lines, x from 0 to
// 64 is column 0 and x 65 falls to the next column.
int TFooterPanel::ColumnAt(int x) const
{
    const TExStringGrid &g = *m_grid;
    // In right-to-left mode x is mirrored first, so the walk always runs from the side where the
    // fixed columns are.
    if (g.RightToLeft())
        x = width() - 1 - x;
    int right = 0;
    for (int c = 0; c < g.FixedCols(); ++c) {
        right += g.ColWidths(c) + g.LineWidth();
        if (x < right)
            return c;
    }
    for (int c = g.LeftCol(); c < g.ColCount(); ++c) {
        right += g.ColWidths(c) + g.LineWidth();
        if (x < right)
            return c;
    }
    return -1;
}

QImage TFooterPanel::paintToImage()
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    // Anything the footer leaves unpainted shows as white in the image.
    image.fill(Qt::white);
    paintFooter(&image);
    return image;
}

void TFooterPanel::paintEvent(QPaintEvent *)
{
    const platform::TWidgetColors colors(*this);
    guarded([&] { paintFooter(this); });
}

TCanvas &TFooterPanel::Canvas()
{
    // The idle canvas gets the grid's current font each time it is returned, so measuring between
    // paints follows font changes.
    if (m_canvas == &m_idleCanvas)
        m_idleCanvas.Font().Assign(m_grid->Font());
    return *m_canvas;
}

TCanvas &TExStringGrid::FooterCanvas() { return FooterPanel()->Canvas(); }

void TExStringGrid::PaintFooterCell(TCanvas &ACanvas, int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    // The grid keeps its footer row out of its own painting only.
    const bool hide = FHideLastRow;
    // The grid skips its last row while FHideLastRow is set. The flag is cleared just for this
    // RenderCell call and then put back to its earlier value.
    FHideLastRow = false;
    RenderCell(ACanvas, ACol, ARow, ARect, AState);
    FHideLastRow = hide;
}

namespace {

// The panel mirrors its areas itself; the cells inside read left to right,
// and a selected cell of the preview keeps readable text.
struct FooterPaintScope {
    TExStringGrid &grid;
    TGridAppearance &look;
    const bool rtl;
    const TColor selectionText;
    // The grid's direction and selection text colour are saved first, then the grid is switched to
    // left-to-right without notification. The destructor puts both values back, undoing any change
    // to the selection text colour made during the paint.
    FooterPaintScope(TExStringGrid &g, TGridAppearance &l)
        : grid(g), look(l), rtl(g.RightToLeft()), selectionText(l.SelectionTextColor)
    {
        grid.setRightToLeftQuiet(false);
    }
    ~FooterPaintScope()
    {
        grid.setRightToLeftQuiet(rtl);
        look.SelectionTextColor = selectionText;
    }
};

// The panel's drawing, mirrored as a whole for a right-to-left grid.
struct FooterSurface {
    TCanvas &canvas;
    int w;
    int h;
    bool rtl;

    // Mirrors a rectangle across the panel: with w 200, the rectangle from 10 to 50 becomes 150 to
    // 190.
    TRect area(TRect r) const { return rtl ? TRect{w - r.Right, r.Top, w - r.Left, r.Bottom} : r; }
    void line(int x1, int y1, int x2, int y2) const
    {
        // Points are mirrored as pixels, w − 1 − x, so x 0 becomes 199 in a 200-pixel panel.
        canvas.MoveTo(rtl ? w - 1 - x1 : x1, y1);
        canvas.LineTo(rtl ? w - 1 - x2 : x2, y2);
    }
    // The footer's colour over its columns, the grid's beyond them.
    void fill(int footerWidth, TColor footer, TColor grid) const
    {
        canvas.FillColor(area(TRect{0, 0, footerWidth, h}), footer);
        canvas.FillColor(area(TRect{footerWidth, 0, w, h}), grid);
    }
    void frame(int footerWidth) const
    {
        // Grey bottom and right edges with white top and left edges draw a raised frame around the
        // footer's columns.
        canvas.Pen().setColor(0x808080);
        line(0, h - 1, footerWidth - 1, h - 1);
        line(footerWidth - 1, h - 1, footerWidth - 1, 0);
        canvas.Pen().setColor(0xFFFFFF);
        line(0, h - 1, 0, 0);
        line(0, 0, footerWidth - 1, 0);
    }
};

// The columns shown, fixed ones first, at most the panel's width.
int footerWidthOf(const TExStringGrid &g, int w)
{
    const int lw = g.LineWidth();
    int footerWidth = 0;
    for (int c = 0; c < g.FixedCols(); ++c)
        footerWidth += g.ColWidths(c) + lw;
    for (int c = g.LeftCol(); c < g.ColCount(); ++c)
        footerWidth += g.ColWidths(c) + lw;
    // Sums the same columns as ColumnAt, capped at the panel width so the fills and frame stay
    // inside it.
    return std::min(footerWidth, w);
}

// The grid's last row under its columns, with their lines.
void paintLastRowFooter(TExStringGrid &g, const FooterSurface &s)
{
    TCanvas &canvas = s.canvas;
    const int w = s.w;
    const int h = s.h;
    const TGridAppearance &look = g.Appearance();
    const int lw = g.LineWidth();
    // In an empty grid this is -1, and the IsBaseCell check below then skips every cell.
    const int last = g.RowCount() - 1;
    const bool vert = g.Options().testFlag(goFixedVertLine);
    const bool horz = g.Options().testFlag(goFixedHorzLine);
    const bool softLook =
        (look.Look == glSoft || look.Look == glFenlo || look.Look == glXP || look.Look == glVista) && !look.Flat;
    int x = 0;
    const auto column = [&](int c, bool fixed) {
        const int cw = g.ColWidths(c);
        if (vert && softLook) {
            canvas.Pen().setColor(0xFFFFFF);
            s.line(x, 0, x, h);
        }
        if (horz) {
            canvas.Pen().setColor(g.GridLineColor());
            s.line(x, 0, x + cw + lw, 0);
        }
        if (vert) {
            canvas.Pen().setColor(fixed || look.Look == glVista ? g.GridLineColor() : 0x808080);
            s.line(x + cw, 0, x + cw, h);
        }
        const int rc = g.RealColIndex(c);
        // Only the base cell of a merge paints. Merged-over columns just advance x, because the
        // base cell's rectangle already covers them.
        if (last >= 0 && g.IsBaseCell(rc, last)) {
            const int top = horz ? 1 : 0;
            const int dx = horz && softLook ? 1 : 0;
            int span = cw;
            // The rectangle grows over the spanned columns, stopping at the last column. A span of
            // 2 over three 64-pixel columns with 1-pixel lines gives 64 + 65 + 65 = 194.
            for (int k = 1; k <= g.CellSpan(rc, last).X && c + k < g.ColCount(); ++k)
                span += g.ColWidths(c + k) + lw;
            const TRect r = s.area(TRect{x + dx, top, x + dx + span, h});
            if (!fixed) {
                TBrush brush;
                brush.setColor(clNone);
                TFont font = g.Font();
                // For a scrolled column, the OnGetCellColor brush fills the cell first when it
                // sets a colour. Otherwise the cell's own colour from Colors is used, if it has
                // one.
                if (g.OnGetCellColor)
                    g.OnGetCellColor(&g, last, rc, TGridDrawState(gdFixed), brush, font);
                if (isColorSet(brush.Color()))
                    canvas.FillColor(r, brush.Color());
                else if (isColorSet(g.Colors(rc, last)))
                    canvas.FillColor(r, g.Colors(rc, last));
            }
            if (!fixed && g.OnFooterPaint)
                g.OnFooterPaint(g.FooterPanel(), rc, canvas, r);
            else
                g.PaintFooterCell(canvas, c, last, r, TGridDrawState(gdFixed));
        }
        x += cw + lw;
    };
    for (int c = 0; c < g.FixedCols(); ++c)
        column(c, true);
    // Fixed columns are always all painted. Scrolled columns stop once x passes the panel's width.
    for (int c = g.LeftCol(); c < g.ColCount() && x < w; ++c)
        column(c, false);
}

} // namespace

void TFooterPanel::paintFooter(QPaintDevice *device)
{
    TExStringGrid &g = *m_grid;
    TFloatingFooter &ff = g.FloatingFooter();
    TCanvas canvas(device);
    // Canvas() returns this local canvas while the footer paints. The scope's destructor points it
    // back at the idle canvas before the local canvas is destroyed.
    m_canvas = &canvas;
    const struct CanvasScope {
        TCanvas *&current;
        TCanvas *idle;
        ~CanvasScope() { current = idle; }
    } canvasScope{m_canvas, &m_idleCanvas};
    // The preview's own text colour holds for this paint only, and repaints
    // nothing.
    const FooterPaintScope scope(g, g.writableAppearance());
    const int w = width();
    const int h = height();
    const FooterSurface surface{canvas, w, h, scope.rtl};
    const int footerWidth = footerWidthOf(g, w);
    // The top border spans the footer's columns, except with owner painting, which covers the
    // whole panel width.
    int painted = footerWidth;
    switch (ff.FooterStyle()) {
    case fsFixedLastRow:
        surface.fill(footerWidth, ff.Color(), g.Color());
        paintLastRowFooter(g, surface);
        break;
    case fsColumnPreview: {
        surface.fill(footerWidth, ff.Color(), g.Color());
        surface.frame(footerWidth);
        const TRect r = surface.area(TRect{1, 1, footerWidth - 1, h - 1});
        // The selection text is black for this paint only; FooterPaintScope restores the grid's
        // colour when the paint ends.
        scope.look.SelectionTextColor = clBlack;
        if (g.OnFooterPaint)
            g.OnFooterPaint(this, ff.Column(), canvas, r);
        else
            g.PaintFooterCell(canvas, ff.Column(), g.Row(), r, TGridDrawState());
        break;
    }
    case fsCustomPreview: {
        surface.fill(footerWidth, ff.Color(), g.Color());
        surface.frame(footerWidth);
        const int row = g.Row();
        // Each column reference in the template is replaced by that column's text in the current
        // row.
        const QString text = expandFooterTemplate(ff.CustomTemplate(), [&](int col) { return g.Cells(col, row); });
        THtmlDrawParams params;
        g.htmlDrawParams(params);
        THtmlDrawResult result;
        canvas.Font().Assign(g.Font());
        scope.look.SelectionTextColor = clBlack;
        DrawHtmlText(canvas, text, surface.area(TRect{2, 2, footerWidth - 2, h}), params, result);
        break;
    }
    case fsCustomPaint:
        painted = w;
        if (g.OnFooterPaint)
            g.OnFooterPaint(this, ff.Column(), canvas, TRect{0, 0, w, h});
        break;
    }
    if (isColorSet(ff.BorderColor())) {
        canvas.Pen().setColor(ff.BorderColor());
        surface.line(0, 0, painted, 0);
    }
}

void TFooterPanel::mouseReleaseEvent(QMouseEvent *event)
{
    guarded([&] {
        if (m_grid->OnClick)
            m_grid->OnClick(m_grid);
        if (m_grid->OnClickCell)
            m_grid->OnClickCell(m_grid, m_grid->RowCount() - 1, ColumnAt(event->position().toPoint().x()));
    });
}

void TFooterPanel::mouseMoveEvent(QMouseEvent *event)
{
    guarded([&] {
        // Once the pointer moves off the column whose hint is showing, the tooltip is hidden and
        // the record is cleared.
        if (m_showHint && FLastHintX >= 0 && ColumnAt(event->position().toPoint().x()) != FLastHintX) {
            QToolTip::hideText();
            FLastHintX = -1;
        }
    });
}

void TFooterPanel::leaveEvent(QEvent *) { FLastHintX = -1; }

bool TFooterPanel::event(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    guarded([&] {
        auto *help = static_cast<QHelpEvent *>(e);
        const int col = ColumnAt(help->pos().x());
        QString hint;
        if (col >= 0 && m_grid->OnGridHint)
            m_grid->OnGridHint(m_grid, m_grid->RowCount() - 1, col, hint);
        // The column is recorded only when hints are shown, so mouseMoveEvent does nothing while
        // hints are off.
        FLastHintX = m_showHint && col >= 0 ? col : -1;
        if (m_showHint && !hint.isEmpty())
            QToolTip::showText(help->globalPos(), hint, this);
        else
            QToolTip::hideText();
    });
    // Returning true marks every tooltip event as handled by the code above.
    return true;
}

} // namespace controls
