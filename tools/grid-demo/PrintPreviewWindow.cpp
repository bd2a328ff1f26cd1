/*
 * Shows one page of the grid's print preview, drawn into an A4-sized image at 96 pixels per inch
 * and scaled into the window. The page number is 1-based; each render draws that page and
 * refreshes the page count, which bounds the page-turn keys. P prints every page to the PDF file
 * and reports the result on standard output.
 */
#include "PrintPreviewWindow.h"

#include "platform/Error.h"

#include "controls/grid/view/print/GridPrinting.h"
#include "platform/print/PagedDevicePrinter.h"

#include <QKeyEvent>
#include <QPdfWriter>

#include <cstdio>

namespace {

// A4 at 96 pixels per inch.
constexpr int PageWidth = 794;
constexpr int PageHeight = 1123;

} // namespace

PrintPreviewWindow::PrintPreviewWindow(controls::TExStringGrid &grid, QString pdfFile)
    : m_grid(grid), m_pdfFile(std::move(pdfFile)), m_page(PageWidth, PageHeight, QImage::Format_ARGB32_Premultiplied)
{
    setObjectName(QStringLiteral("printPreview"));
    // Half a page plus a 20-pixel margin, so the page first shows at about half size.
    resize(PageWidth / 2 + 20, PageHeight / 2 + 20);
    setFocusPolicy(Qt::StrongFocus);
    render();
}

void PrintPreviewWindow::render()
{
    m_page.fill(Qt::white);
    {
        platform::TCanvas canvas(&m_page);
        m_grid.Printing().setPreviewPage(m_pageNumber);
        m_grid.Printing().PrintPreview(canvas, {0, 0, PageWidth, PageHeight});
    }
    // Read after each preview, so the keys are bounded by the count of the latest layout.
    m_pageCount = m_grid.Printing().PrintPageCount();
    setWindowTitle(QStringLiteral("Print preview - page %1 of %2").arg(m_pageNumber).arg(m_pageCount));
    update();
}

void PrintPreviewWindow::printToPdf()
{
    platform::TPdfPrinter printer(m_pdfFile);
    printer.Writer().setResolution(300);
    // The printer is local, so the printing object's pointer to it is cleared again on both the
    // failing and the succeeding path before it goes out of scope.
    m_grid.Printing().setPrinter(&printer);
    try {
        m_grid.Printing().Print();
    } catch (const platform::Error &e) {
        // A file the disk refuses: the print is not done, and says why.
        m_grid.Printing().setPrinter(nullptr);
        std::printf("not printed to %s: %s\n", qPrintable(m_pdfFile), qPrintable(e.message()));
        std::fflush(stdout);
        return;
    }
    m_grid.Printing().setPrinter(nullptr);
    std::printf("printed %d pages to %s\n", m_grid.Printing().PrintPageCount(), qPrintable(m_pdfFile));
    std::fflush(stdout);
    render();
}

void PrintPreviewWindow::paintEvent(QPaintEvent *)
{
    platform::TCanvas canvas(this);
    canvas.FillColor({0, 0, width(), height()}, platform::clGray);
    // The page scaled to the window, its proportions kept.
    const double scale = std::min(double(width() - 20) / PageWidth, double(height() - 20) / PageHeight);
    const int w = int(PageWidth * scale);
    const int h = int(PageHeight * scale);
    const int x = (width() - w) / 2;
    const int y = (height() - h) / 2;
    // The image is scaled smoothly first, so the canvas receives it already at the target size.
    canvas.StretchImage({x, y, x + w, y + h}, m_page.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PrintPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        // Pages run from 1 to m_pageCount, so the next page is taken only below the count.
        if (m_pageNumber < m_pageCount) {
            ++m_pageNumber;
            render();
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        if (m_pageNumber > 1) {
            --m_pageNumber;
            render();
        }
        break;
    case Qt::Key_P:
        printToPdf();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
