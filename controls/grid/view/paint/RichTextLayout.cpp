/*
 * Builds a Qt text document from a cell's rich text so the grid can measure it and paint it. The
 * constructor ties the document's layout to a 1×1 image whose resolution is 3780 dots per metre,
 * so point sizes become pixels as they would at 96 dpi. It then sets a zero margin, the cell font
 * as the default and the wrap mode before the runs are written and the width is set. size() reads
 * the laid-out extent, rounded up. draw() can first recolour every run, then paints the layout
 * shifted to the cell's device rectangle and clipped to it.
 */
#include "controls/grid/view/paint/RichTextLayout.h"

#include "controls/grid/view/editors/RichEditor.h"
#include "platform/ui/QtColor.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace controls {

using namespace platform;

namespace {

// 96 dots per inch divided by 0.0254 metres per inch is about 3779.5, which rounds to 3780.
constexpr int kDotsPerMeterAt96Dpi = 3780;

} // namespace

TRichTextLayout::TRichTextLayout(const TRichText &rich, const TFont &cellFont, int width, bool wrap)
    : m_device(1, 1, QImage::Format_ARGB32)
{
    m_device.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    m_device.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    // The layout takes its resolution from this device, so a 9 pt font gives the same pixel size
    // here as in the grid's other fonts, whatever screen is in use.
    m_document.documentLayout()->setPaintDevice(&m_device);
    m_document.setDocumentMargin(0);
    m_document.setDefaultFont(cellFont.qfont());
    QTextOption option = m_document.defaultTextOption();
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_document.setDefaultTextOption(option);
    writeRichDocument(m_document, rich);
    // A width of -1 removes the width limit, so the unwrapped text keeps each line whole. When
    // wrapping, the width is at least 1: a width of 0 or -5 still lays out and breaks between as
    // many characters as it must.
    m_document.setTextWidth(wrap ? std::max(1, width) : -1);
}

TSize TRichTextLayout::size() const
{
    // Both extents are rounded up so the text is never clipped: an ideal width of 52.3 gives 53
    // pixels.
    return {int(std::ceil(m_document.idealWidth())), int(std::ceil(m_document.size().height()))};
}

void TRichTextLayout::draw(TCanvas &canvas, const TRect &rect, TColor textColor, TColor only)
{
    QPainter *painter = canvas.painter();
    const QRect device = canvas.toDevice(rect);
    if (painter == nullptr || device.isEmpty())
        return;
    // The merge changes the document itself, so the `only` colour stays on every run for later
    // draws of this layout as well.
    if (isColorSet(only)) {
        QTextCursor all(&m_document);
        all.select(QTextCursor::Document);
        QTextCharFormat colour;
        colour.setForeground(toQColor(only));
        all.mergeCharFormat(colour);
    }
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, toQColor(textColor));
    // The clip is in document coordinates, starting at 0,0, because the painter is moved to the
    // rectangle's top left before the layout draws.
    context.clip = QRectF(0, 0, device.width(), device.height());
    painter->save();
    // Intersecting with an existing clip keeps the text inside any region the caller has already
    // clipped to. Save and restore undo the clip and the translation afterwards.
    painter->setClipRect(device, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter->translate(device.topLeft());
    m_document.documentLayout()->draw(painter, context);
    painter->restore();
}

} // namespace controls
