// The page printers: the recording one the tests print on, and PDF files.
#include "platform/Error.h"
#include "platform/print/PagedDevicePrinter.h"
#include "platform/print/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Pages of a PDF file: its page objects.
int pdfPageCount(const QString &file)
{
    // Returns -1 when the file cannot be opened, so a missing PDF never matches the page count a
    // test expects.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    // Each pattern is "/Type /Page" followed by a newline, a space, a slash or '>', so the "/Type
    // /Pages" node, whose next byte is 's', is not counted as a page.
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page/")
               + bytes.count("/Type /Page>"));
}

} // namespace

TEST(RecordingPrinter, KeepsTheEndedDocumentsPagesAndTheCalls)
{
    // The page is 100 by 140 pixels at 300 dots per inch; landscape swaps the sides, so PageSize
    // gives 140 by 100.
    TRecordingPrinter printer({100, 140}, 300);
    printer.SetTitle(QStringLiteral("Job"));
    printer.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_EQ(printer.PageSize(), QSize(140, 100));
    EXPECT_EQ(printer.LogPixelsY(), 300);
    printer.BeginDoc();
    EXPECT_EQ(printer.Canvas().LogPixelsX(), 300) << "the canvas sees the page's resolution";
    // In this mapping a unit is a tenth of a millimetre and y grows upwards. At 300 dpi, 10 units
    // are about 11.8 pixels, so the rectangle from (0,0) to (10,-10) covers pixel (5,5) of the
    // first page.
    printer.Canvas().SetMapMode(MM_LOMETRIC);
    printer.Canvas().FillColor({0, 0, 10, -10}, clBlack);
    printer.NewPage();
    EXPECT_EQ(printer.Canvas().GetMapMode(), MM_TEXT) << "a new page resets the mapping";
    printer.EndDoc();
    ASSERT_EQ(printer.Pages.size(), 2u);
    EXPECT_EQ(printer.Pages[0].pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(printer.Pages[1].pixel(5, 5), qRgb(255, 255, 255));
    // The call log records landscape as "Orientation 1". Canvas drawing adds nothing to the log;
    // only the printer's own calls do.
    EXPECT_EQ(printer.Calls, (QStringList{"Title Job", "Orientation 1", "BeginDoc", "NewPage", "EndDoc"}));
}

TEST(RecordingPrinter, AnAbortedDocumentLeavesNoPages)
{
    TRecordingPrinter printer({50, 50}, 96);
    printer.BeginDoc();
    printer.NewPage();
    // Abort after a page break throws away every page, the ended and the open one alike.
    printer.Abort();
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(printer.Pages.empty());
}

TEST(PdfPrinter, WritesOnePagePerPageBreakPlusOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    {
        // The inner scope destroys the printer before the file is counted, so the count sees the
        // file the printer leaves behind.
        TPdfPrinter printer(file);
        // The resolution is set on the writer before the document begins, and LogPixelsX reports
        // it.
        printer.Writer().setResolution(300);
        printer.SetTitle(QStringLiteral("Three"));
        printer.BeginDoc();
        EXPECT_EQ(printer.LogPixelsX(), 300);
        const QSize portrait = printer.PageSize();
        EXPECT_GT(portrait.height(), portrait.width());
        printer.Canvas().TextOut(10, 10, QStringLiteral("one"));
        // The first page plus two breaks makes three pages.
        printer.NewPage();
        printer.NewPage();
        printer.EndDoc();
    }
    EXPECT_EQ(pdfPageCount(file), 3);
}

// An aborted document is no document the user asked for: the file stays
// as it was, and no temporary file is left beside it.
TEST(PdfPrinter, AnEmptyDocumentHasItsPageAndAnAbortedOneLeavesTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("empty.pdf"));
    {
        TPdfPrinter printer(file);
        // Orientation set before BeginDoc already swaps the page size that PageSize reports.
        printer.SetOrientation(TPrinterOrientation::poLandscape);
        EXPECT_GT(printer.PageSize().width(), printer.PageSize().height());
        printer.BeginDoc();
        printer.EndDoc();
    }
    EXPECT_EQ(pdfPageCount(file), 1);
    {
        TPdfPrinter printer(file);
        printer.BeginDoc();
        printer.NewPage();
        printer.Abort();
    }
    EXPECT_EQ(pdfPageCount(file), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("empty.pdf")});
}

TEST(PdfPrinter, ABegunAgainDocumentReplacesTheAbortedOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("again.pdf"));
    {
        TPdfPrinter printer(file);
        printer.BeginDoc();
        printer.NewPage();
        // Beginning again on the same printer after an abort starts a fresh document: one page
        // plus two breaks gives three.
        printer.Abort();
        printer.BeginDoc();
        printer.NewPage();
        printer.NewPage();
        printer.EndDoc();
    }
    EXPECT_EQ(pdfPageCount(file), 3);
}

TEST(PrinterLandscapeAngle, IsNinety) { EXPECT_EQ(PrinterLandscapeAngle(), 90); }

// A PDF file that cannot be made (its folder is a regular file): the
// document cannot begin, and says so, so that no print reports itself done.
TEST(PdfPrinter, AFileThatCannotBeMadeFailsTheBeginning)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is a regular file, so the PDF cannot be created in it.
    const QString file = blocker.fileName() + QStringLiteral("/out.pdf");
    TPdfPrinter printer(file);
    EXPECT_THROW(printer.BeginDoc(), platform::Error);
}
