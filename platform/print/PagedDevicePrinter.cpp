#include "platform/print/PagedDevicePrinter.h"
#include "platform/Error.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

namespace platform {

void TPagedDevicePrinter::SetOrientation(TPrinterOrientation orientation)
{
    TPagePrinter::SetOrientation(orientation);
    m_device.setPageOrientation(orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
}

TCanvas &TPagedDevicePrinter::Canvas()
{
    if (!m_canvas)
        m_canvas = std::make_unique<TCanvas>(&m_device);
    return *m_canvas;
}

void TPagedDevicePrinter::BeginDoc()
{
    // A device that cannot be painted on (a PDF file that cannot be made, a
    // printer that is gone) prints nothing: said here, so that no print
    // goes on and reports itself done.
    if (!Canvas().painter())
        throw Error(QStringLiteral("Printing cannot begin on this printer"));
}

void TPagedDevicePrinter::NewPage()
{
    TCanvas &canvas = Canvas();
    canvas.painter();
    m_device.newPage();
    canvas.SetMapMode(MM_TEXT);
}

TPdfPrinter::TPdfPrinter(QPdfWriter &Writer, QString FileName)
    : TPagedDevicePrinter(Writer), m_writer(Writer), m_fileName(std::move(FileName))
{
}

void TPdfPrinter::SetTitle(const QString &title)
{
    TPagePrinter::SetTitle(title);
    m_writer.setTitle(title);
}

void TPdfPrinter::Abort()
{
    EndDoc();
    // What was written so far is no document the user asked for.
    QFile::remove(m_fileName);
}

TSystemPrinter::TSystemPrinter(QPrinter &Printer) : TPagedDevicePrinter(Printer), m_printer(Printer) {}

void TSystemPrinter::SetTitle(const QString &title)
{
    TPagePrinter::SetTitle(title);
    m_printer.setDocName(title);
}

void TSystemPrinter::Abort()
{
    m_printer.abort();
    EndDoc();
}

} // namespace platform
