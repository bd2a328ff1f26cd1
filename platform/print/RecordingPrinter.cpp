/*
 * Records a printed document as images: each page is a white image of the page size and
 * resolution, painted through one canvas, and the pages move to Pages only when EndDoc closes the
 * document. BeginDoc opens the first page. NewPage and EndDoc close the current page into the
 * document being built, but only inside a document. Abort drops the pages it holds. Each call is
 * first written to Calls, even when it then does nothing.
 */
#include "platform/print/RecordingPrinter.h"

#include <cmath>

namespace platform {

TRecordingPrinter::TRecordingPrinter(QSize Size, int Dpi) : m_size(Size), m_dpi(Dpi), m_canvas(&m_page) {}

QSize TRecordingPrinter::PageSize() const
{
    // Landscape swaps the sides: a 800×1100 portrait size gives 1100×800.
    return Orientation() == TPrinterOrientation::poLandscape ? m_size.transposed() : m_size;
}

void TRecordingPrinter::openPage()
{
    // Ends any painting still open on the image before the image is replaced.
    m_canvas.endPainting();
    m_page = QImage(PageSize(), QImage::Format_ARGB32_Premultiplied);
    // Pixels per inch to pixels per metre, rounded: 96 / 0.0254 ≈ 3779.5, stored as 3780.
    const int dotsPerMeter = int(std::lround(m_dpi / 0.0254));
    m_page.setDotsPerMeterX(dotsPerMeter);
    m_page.setDotsPerMeterY(dotsPerMeter);
    m_page.fill(Qt::white);
    // A new page resets the device's mapping.
    m_canvas.SetMapMode(MM_TEXT);
}

void TRecordingPrinter::closePage()
{
    m_canvas.endPainting();
    // A copy of the page goes into the document, apart from m_page, which the next page replaces.
    m_document.push_back(m_page.copy());
}

void TRecordingPrinter::BeginDoc()
{
    Calls.append(QStringLiteral("BeginDoc"));
    m_document.clear();
    m_printing = true;
    openPage();
}

void TRecordingPrinter::NewPage()
{
    Calls.append(QStringLiteral("NewPage"));
    // Outside a document a page break is only logged.
    if (!m_printing)
        return;
    closePage();
    openPage();
}

void TRecordingPrinter::EndDoc()
{
    Calls.append(QStringLiteral("EndDoc"));
    if (!m_printing)
        return;
    closePage();
    m_printing = false;
    Pages = std::move(m_document);
    // The moved-from list is cleared, so the next document starts empty.
    m_document.clear();
}

void TRecordingPrinter::Abort()
{
    Calls.append(QStringLiteral("Abort"));
    // Pages keeps the last ended document; only the one in progress goes.
    m_canvas.endPainting();
    m_document.clear();
    m_printing = false;
}

void TRecordingPrinter::SetTitle(const QString &title)
{
    TPagePrinter::SetTitle(title);
    Calls.append(QStringLiteral("Title ") + title);
}

void TRecordingPrinter::SetOrientation(TPrinterOrientation orientation)
{
    TPagePrinter::SetOrientation(orientation);
    Calls.append(QStringLiteral("Orientation %1").arg(orientation == TPrinterOrientation::poLandscape ? 1 : 0));
}

} // namespace platform
