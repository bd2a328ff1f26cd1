#pragma once
// A printer or PDF writer as a page printer: its page in device pixels, one
// canvas on it for the whole document, its page break.
#include "platform/AtomicFile.h"
#include "platform/print/PagePrinter.h"

#include <QBuffer>
#include <QByteArray>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include <memory>
#include <optional>

class QPrinter;

namespace platform {

class TPagedDevicePrinter : public TPagePrinter {
public:
    explicit TPagedDevicePrinter(QPagedPaintDevice &Device) : m_device(Device) {}
    QSize PageSize() const override { return {m_device.width(), m_device.height()}; }
    int LogPixelsX() const override { return m_device.logicalDpiX(); }
    int LogPixelsY() const override { return m_device.logicalDpiY(); }
    void SetOrientation(TPrinterOrientation orientation) override;
    TCanvas &Canvas() override;
    // Begins painting, so that a document without drawing still has its page;
    // raises platform::Error when the device cannot be painted on.
    void BeginDoc() override;
    // A new page starts in MM_TEXT, as a new page resets a device's mapping.
    void NewPage() override;
    // Ends the painting, which finishes the document.
    void EndDoc() override { m_canvas.reset(); }

private:
    QPagedPaintDevice &m_device;
    std::unique_ptr<TCanvas> m_canvas;
};

namespace pdf_printer {
// The document's bytes and the writer that makes them, made before the
// page printer that paints on the writer.
struct TPdfTarget {
    TPdfTarget();
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QPdfWriter writer{&buffer};
};
} // namespace pdf_printer

// A PDF file: the document is made in memory and replaces FileName whole
// when it ends, or not at all (platform/AtomicFile.h). BeginDoc makes the
// file's temporary beside it first, so that a file that cannot be made
// fails before any page is counted; a document the disk refuses raises at
// EndDoc; an aborted one leaves the file as it was. The title goes into
// the document; the resolution and the page size are the writer's.
class TPdfPrinter : private pdf_printer::TPdfTarget, public TPagedDevicePrinter {
public:
    explicit TPdfPrinter(QString FileName);
    QPdfWriter &Writer() { return writer; }
    void SetTitle(const QString &title) override;
    void BeginDoc() override;
    void EndDoc() override;
    void Abort() override;

private:
    QString m_fileName;
    std::optional<AtomicFileWriter> m_file; // from BeginDoc to the end or the abort
};

// One of the system's printers (through its print service): the title
// names the job; an aborted job is taken back from the spooler.
class TSystemPrinter : public TPagedDevicePrinter {
public:
    explicit TSystemPrinter(QPrinter &Printer);
    void SetTitle(const QString &title) override;
    void Abort() override;

private:
    QPrinter &m_printer;
};

} // namespace platform
