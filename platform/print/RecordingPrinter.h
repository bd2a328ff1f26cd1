#pragma once
// A printer that keeps its pages as images and writes down what it was
// asked, for tests.
#include "platform/print/PagePrinter.h"

#include <QImage>
#include <QStringList>

#include <vector>

namespace platform {

class TRecordingPrinter : public TPagePrinter {
public:
    // A portrait page of Size pixels at Dpi pixels per inch.
    TRecordingPrinter(QSize Size, int Dpi);
    QSize PageSize() const override;
    int LogPixelsX() const override { return m_dpi; }
    int LogPixelsY() const override { return m_dpi; }
    TCanvas &Canvas() override { return m_canvas; }
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    void SetTitle(const QString &title) override;
    void SetOrientation(TPrinterOrientation orientation) override;

    // The pages of the last document ended, and the calls in order
    // ("BeginDoc", "NewPage", "Abort", "EndDoc", "Title <text>",
    // "Orientation <0|1>").
    std::vector<QImage> Pages;
    QStringList Calls;
    bool Printing() const { return m_printing; }

private:
    void openPage();
    void closePage();

    QSize m_size;
    int m_dpi;
    bool m_printing = false;
    std::vector<QImage> m_document;
    QImage m_page;
    TCanvas m_canvas;
};

} // namespace platform
