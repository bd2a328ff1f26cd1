#include "platform/print/PagedDevicePrinter.h"
#include "platform/Error.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include <exception>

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

pdf_printer::TPdfTarget::TPdfTarget() = default;

TPdfPrinter::TPdfPrinter(QString FileName) : TPagedDevicePrinter(writer), m_fileName(std::move(FileName)) {}

void TPdfPrinter::SetTitle(const QString &title)
{
    TPagePrinter::SetTitle(title);
    writer.setTitle(title);
}

void TPdfPrinter::BeginDoc()
{
    QString error;
    m_file.emplace();
    if (!m_file->open(m_fileName, &error)) {
        m_file.reset();
        throw Error(QStringLiteral("Cannot create %1: %2").arg(m_fileName, error));
    }
    // A document begun again (after an abort) starts from no bytes.
    buffer.close();
    bytes.clear();
    buffer.open(QIODevice::WriteOnly);
    TPagedDevicePrinter::BeginDoc();
}

void TPdfPrinter::EndDoc()
{
    TPagedDevicePrinter::EndDoc();
    if (!m_file)
        return;
    if (std::uncaught_exceptions() > 0) {
        // Ended on the way out of a print that failed: what was painted is
        // no document, and the error on its way is the one told.
        m_file.reset();
        return;
    }
    QString error;
    const bool written = m_file->commit(bytes, &error);
    m_file.reset();
    if (!written)
        throw Error(QStringLiteral("Cannot write %1: %2").arg(m_fileName, error));
}

void TPdfPrinter::Abort()
{
    TPagedDevicePrinter::EndDoc();
    // What was painted so far is no document the user asked for: the file
    // stays as it was, and the temporary goes.
    m_file.reset();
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
