/*
 * A borderless popup that shows a header's caption while the header is dragged, without taking
 * focus or activation from the grid. setCaption stores the text and asks for a repaint. paintEvent
 * works only when the parent is a TExStringGrid. It then paints header cell (0, 0) as a fixed cell
 * across the whole popup and draws the caption over it. Otherwise it just fills the popup with the
 * button face colour. The border is drawn outside the guarded block, so it appears even if the
 * grid painting fails.
 */
#include "controls/grid/view/transfer/HeaderDragButton.h"

#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/model/ExGrid.h"
#include "platform/Color.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Canvas.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QPainter>

namespace controls {

using namespace platform;

THeaderDragButton::THeaderDragButton(QWidget *grid) : QWidget(grid)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(grid->font());
}

void THeaderDragButton::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void THeaderDragButton::paintEvent(QPaintEvent *)
{
    const TWidgetColors colors(*this);
    platform::guarded([&] {
        auto *grid = qobject_cast<TExStringGrid *>(parentWidget());
        TCanvas canvas(this);
        const TRect client{0, 0, width(), height()};
        if (!grid) {
            canvas.FillColor(client, clBtnFace);
            return;
        }
        // The header cell (0, 0) gives the fixed cells' look.
        grid->PaintCellExt(canvas, 0, 0, client, TGridDrawState(gdFixed));
        canvas.Font().Assign(grid->Font());
        canvas.SetBkMode(TRANSPARENT);
        // Without a closing tag the caption counts as plain text: one line, centred both ways, cut
        // with an ellipsis, with '&' drawn as it stands.
        if (!m_caption.contains(QStringLiteral("</"))) {
            TRect r = client;
            canvas.DrawText(m_caption, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            return;
        }
        THtmlDrawParams params;
        grid->htmlDrawParams(params);
        THtmlDrawResult result;
        DrawHtmlText(canvas, m_caption, client, params, result);
    });
    // The thin border of the popup.
    QPainter p(this);
    p.setPen(toQColor(clBtnShadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace controls
