// Printing the string grid: units, layout, jobs on a recording printer and
// a PDF file, page numbers, the faults of long rows and wide columns, the
// print settings file and font scaling.
#include "controls/base/paint/Fills.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/view/print/GradientStrip.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "controls/grid/view/print/PrintEngine.h"
#include "platform/draw/Canvas.h"
#include "platform/print/PagedDevicePrinter.h"
#include "platform/print/RecordingPrinter.h"
#include "support/FixedLocale.h"
#include "support/PaletteLook.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

using namespace controls;
using platform::TRecordingPrinter;

namespace {

// A5-sized pages at 96 dpi: 559 x 794 pixels, 1479 x 2101 in 0.1 mm.
QSize a5At96Dpi() { return {559, 794}; }

// Fixture shared by most tests: a 3 x 2 string grid whose printing goes to a recording printer
// that keeps each page as an image and each call it receives as a string, so a test can check both
// the pixels and the order of the job's calls.
struct PrintTest : testing::Test {
    TExStringGrid grid;
    // A5 at 96 dpi, so a pixel measured on a recorded page can be compared with a size in tenths
    // of a millimetre through the factor 96 / 254.
    TRecordingPrinter printer{a5At96Dpi(), 96};
    void SetUp() override
    {
        grid.setColCount(3);
        grid.setRowCount(2);
        // The printer is a member, so it outlives the grid's pointer to it for the whole test.
        // Tests that swap in another printer set this pointer again themselves.
        grid.Printing().setPrinter(&printer);
    }
    // Resizes the grid and gives every cell a distinct text, "c<col> r<row>", so each row and
    // column has ink to find on a page and a width to measure.
    void fill(int cols, int rows)
    {
        grid.setColCount(cols);
        grid.setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid.setCells(c, r, QStringLiteral("c%1 r%2").arg(c).arg(r));
    }
    // The foot of a long grid's first page printed with the footer band
    // given: the page's dark pixels below its last row, in the left and the
    // right half, and the last row's bottom in pixels.
    struct FootInk {
        QRect left, right;
        int rowsBottom;
    };
    // The hook remembers the value from page 1 only. It is cleared again after the job, because
    // the lambda captures a local that is gone once this call returns.
    FootInk firstPageFoot(int footerSize)
    {
        int lastRowY = 0;
        // The fourth argument is taken as the bottom of the page's last row in tenths of a
        // millimetre, counted negative downward.
        grid.Printing().OnPrintPageDone = [&](TExStringGrid *, platform::TCanvas &, int, int y, int page, int, int) {
            if (page == 1)
                lastRowY = y;
        };
        grid.PrintSettings().FooterSize = footerSize;
        printer.Pages.clear();
        grid.Printing().Print();
        grid.Printing().OnPrintPageDone = nullptr;
        // Needs a second page so the first one is full of rows and its foot holds only the footer
        // band. On an empty list the function returns an empty result instead of reading a page
        // that does not exist.
        EXPECT_GT(printer.Pages.size(), 1u);
        if (printer.Pages.empty())
            return {};
        const QImage page = printer.Pages.front();
        // Turns the row bottom from tenths of a millimetre into pixels at 96 dpi, 254 tenths to
        // the inch: a value of -1270 gives 1270 * 96 / 254 = 480 pixels from the top.
        const int rowsBottom = int(std::lround(-lastRowY * 96 / 254.0));
        // Finds the bounding box of every pixel with a grey value below 128 between two x bounds,
        // from just below the rows down to the page's edge. An empty QRect means nothing dark was
        // found there.
        const auto inkIn = [&](int left, int right) {
            QRect box;
            // Starting two pixels below the last row keeps that row's own bottom border out of the
            // box.
            for (int y = rowsBottom + 2; y < page.height(); ++y)
                for (int x = left; x < right; ++x)
                    if (qGray(page.pixel(x, y)) < 128)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        // The two halves let a title at the left and a page number at the right be measured apart.
        return {inkIn(0, page.width() / 2), inkIn(page.width() / 2, page.width()), rowsBottom};
    }
    // The page numbers drawn, as the page number hook gives them.
    QStringList pageNumbers()
    {
        QStringList numbers;
        // Page numbers are drawn only when they have a position, so one is set before the hook can
        // report any text.
        grid.PrintSettings().PageNr = ppBottomRight;
        // The hook keeps every text it is handed, one per page printed, in the order the pages are
        // printed.
        grid.Printing().OnPrintGetPageNum = [&](TExStringGrid *, int, int, QString &text) { numbers.append(text); };
        grid.Printing().Print();
        return numbers;
    }
};

// Counts page objects by scanning the raw PDF text. Each of the four searches requires a separator
// after "/Type /Page", so "/Type /Pages" entries are not counted. Returns -1 if the file cannot be
// opened.
int pdfPageCount(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page/")
               + bytes.count("/Type /Page>"));
}

} // namespace

TEST_F(PrintTest, FontHeightsAreTenthsOfMillimetres)
{
    // Font heights come out in negative tenths of a millimetre: 10 pt is 10 / 72 inch = 35.3
    // tenths, which gives -35, and 8 pt gives 28.2, which gives -28.
    EXPECT_EQ(grid.Printing().MapFontHeight(10), -35);
    EXPECT_EQ(grid.Printing().MapFontHeight(8), -28);
    // The reverse mapping keeps the sign and drops the fraction: 35 * 72 / 254 = 9.9 gives -9, and
    // 254 tenths, one inch, gives 72 points.
    EXPECT_EQ(grid.Printing().MapFontSize(-35), -9);
    EXPECT_EQ(grid.Printing().MapFontSize(254), 72);
}

TEST_F(PrintTest, APdfHoldsExactlyTheCountedPages)
{
    fill(3, 200);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.pdf"));
    int total = 0;
    {
        platform::TPdfPrinter pdf(file);
        // At 300 dpi the PDF lays out differently from the 96 dpi recorder, yet the file must
        // still hold exactly the number of pages OnPrintStart announced.
        pdf.Writer().setResolution(300);
        grid.Printing().setPrinter(&pdf);
        // OnPrintStart reports the total from the layout count before any page is drawn.
        grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &, int &) { total = pages; };
        grid.Printing().Print();
        grid.Printing().setPrinter(nullptr);
    }
    EXPECT_GT(total, 2);
    EXPECT_EQ(pdfPageCount(file), total);
}

TEST_F(PrintTest, TheRecordedPagesAreTheCountedOnes)
{
    fill(3, 200);
    int total = 0;
    QList<int> started;
    grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &, int &) { total = pages; };
    grid.Printing().OnPrintPage = [&](TExStringGrid *, platform::TCanvas &, int page, int, int) {
        started.append(page);
    };
    grid.Printing().Print();
    ASSERT_GT(total, 2);
    // Three views of the same total must agree: the recorded images, the grid's own PrintPageCount
    // and the OnPrintPage calls, numbered from 1 to the total.
    EXPECT_EQ(int(printer.Pages.size()), total);
    EXPECT_EQ(grid.Printing().PrintPageCount(), total);
    EXPECT_EQ(started.size(), total);
    EXPECT_EQ(started.first(), 1);
    EXPECT_EQ(started.last(), total);
}

// The page events come for the pages printed, not for those of the layout
// before or after them.
TEST_F(PrintTest, APrintoutOfSomePagesRaisesThePageEventsForThoseOnly)
{
    fill(3, 200);
    QList<int> started, done, asked;
    // Setting from and to inside OnPrintStart limits the job to pages 2 and 3. The assertion makes
    // sure the layout has at least four pages, so both ends are really cut off.
    grid.Printing().OnPrintStart = [](TExStringGrid *, int pages, int &from, int &to) {
        ASSERT_GT(pages, 3);
        from = 2;
        to = 3;
    };
    grid.Printing().OnPrintPage = [&](TExStringGrid *, platform::TCanvas &, int page, int, int) {
        started.append(page);
    };
    grid.Printing().OnPrintPageDone = [&](TExStringGrid *, platform::TCanvas &, int, int, int page, int, int) {
        done.append(page);
    };
    // The cancel question is asked once for each printed page as well, and not for the pages
    // skipped before or after the range.
    grid.Printing().OnPrintCancel = [&](TExStringGrid *, int page, bool &) { asked.append(page); };
    grid.Printing().Print();
    EXPECT_EQ(printer.Pages.size(), 2u);
    EXPECT_EQ(started, (QList<int>{2, 3}));
    EXPECT_EQ(done, (QList<int>{2, 3}));
    EXPECT_EQ(asked, (QList<int>{2, 3}));
}

TEST_F(PrintTest, AnEmptyOrReversedRangePrintsNothing)
{
    fill(3, 200);
    // {0, 0} gives an empty range and {3, 2} a reversed one. In both cases the job opens the
    // document and then aborts it, with no page and no EndDoc.
    for (const auto &range : {std::pair{0, 0}, std::pair{3, 2}}) {
        // Only the call log is cleared, so each range is checked on its own calls.
        printer.Calls.clear();
        grid.Printing().OnPrintStart = [&](TExStringGrid *, int, int &from, int &to) {
            from = range.first;
            to = range.second;
        };
        grid.Printing().Print();
        EXPECT_EQ(printer.Calls, (QStringList{"Orientation 0", "Title ", "BeginDoc", "Abort"}));
        // After the abort the printer must no longer report that a job is running.
        EXPECT_FALSE(printer.Printing());
    }
    // A first page below 1 is no empty range: the pages up to the last print.
    grid.Printing().OnPrintStart = [](TExStringGrid *, int, int &from, int &to) {
        from = -1;
        to = 2;
    };
    // From -1 to 2 prints pages 1 and 2: only the last page limits this range.
    grid.Printing().Print();
    EXPECT_EQ(printer.Pages.size(), 2u);
}

TEST_F(PrintTest, ACancelStopsAfterItsPageAndTheDocumentStillEnds)
{
    fill(3, 200);
    // Cancelling at page 2 stops after that page has been printed, so two pages are recorded.
    grid.Printing().OnPrintCancel = [](TExStringGrid *, int page, bool &cancel) { cancel = page == 2; };
    grid.Printing().Print();
    EXPECT_EQ(printer.Pages.size(), 2u);
    // A cancelled job still ends with EndDoc, not Abort as in an empty range.
    EXPECT_EQ(printer.Calls.last(), QStringLiteral("EndDoc"));
}

// A page event's handler may delete the printer: the print stops at that
// event, and nothing more reaches the printer gone or its canvas.
TEST_F(PrintTest, APrinterDeletedByAPageEventStopsThePrintThere)
{
    fill(3, 200);
    const QStringList kinds{"page", "done", "cancel"};
    for (const QString &kind : kinds)
        for (const int page : {1, 2}) {
            SCOPED_TRACE(testing::Message() << kind.toStdString() << " " << page);
            // The printer is allocated here and freed only by the handler. The grid must forget it
            // by itself, which is checked right after the job.
            auto *doomed = new TRecordingPrinter(a5At96Dpi(), 96);
            grid.Printing().setPrinter(doomed);
            QStringList events;
            const auto heard = [&](const QString &what, int at) {
                events.append(QStringLiteral("%1 %2").arg(what).arg(at));
                if (what == kind && at == page)
                    delete doomed;
            };
            grid.Printing().OnPrintPage = [&](TExStringGrid *, platform::TCanvas &, int at, int, int) {
                heard(QStringLiteral("page"), at);
            };
            grid.Printing().OnPrintPageDone = [&](TExStringGrid *, platform::TCanvas &, int, int, int at, int, int) {
                heard(QStringLiteral("done"), at);
            };
            grid.Printing().OnPrintCancel = [&](TExStringGrid *, int at, bool &) {
                heard(QStringLiteral("cancel"), at);
            };
            grid.Printing().Print();
            EXPECT_EQ(grid.Printing().Printer(), nullptr);
            // Each page raises page, done and cancel, in that order. The deleting event is
            // therefore number 3 * (page - 1) + its index + 1: "done" on page 2 gives 3 + 1 + 1 =
            // 5, after page 1, done 1, cancel 1 and page 2.
            const int expected = 3 * (page - 1) + int(kinds.indexOf(kind)) + 1;
            // The assertion guards events.last() below. On failure it prints the whole event list.
            ASSERT_EQ(events.size(), expected) << events.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(events.last(), QStringLiteral("%1 %2").arg(kind).arg(page));
        }
}

// A cell's events may delete the printer too: the print stops at that cell.
TEST_F(PrintTest, APrinterDeletedByACellEventStopsThePrintThere)
{
    fill(3, 20);
    enum Event { Border, OwnerDrawing, CellSize };
    // Three cell-level events are tried, each one the only hook installed. The second call of that
    // event deletes the printer.
    for (const Event event : {Border, OwnerDrawing, CellSize}) {
        SCOPED_TRACE(event == Border ? "border event" : event == OwnerDrawing ? "owner drawing" : "cell size event");
        auto *doomed = new TRecordingPrinter(a5At96Dpi(), 96);
        grid.Printing().setPrinter(doomed);
        int cells = 0;
        int pagesDone = 0;
        const auto heard = [&] {
            if (++cells == 2)
                delete doomed;
        };
        // Hooks from the previous round are cleared, so only the event under test counts toward
        // the two calls.
        grid.Printing().OnGetCellPrintBorder = nullptr;
        grid.OnCustomCellDraw = nullptr;
        grid.Printing().OnCustomCellSize = nullptr;
        if (event == Border)
            grid.Printing().OnGetCellPrintBorder = [&](TExStringGrid *, int, int, platform::TPen &, TCellBorders &) {
                heard();
            };
        else if (event == CellSize)
            grid.Printing().OnCustomCellSize = [&](TExStringGrid *, platform::TCanvas &, int, int, platform::TPoint &,
                                                   bool) { heard(); };
        else
            grid.OnCustomCellDraw = [&](TExStringGrid *, platform::TCanvas &, int, int, TGridDrawState, platform::TRect,
                                        bool Printing) {
                // The owner drawing hook runs for screen painting as well, so only calls made
                // while printing are counted.
                if (Printing)
                    heard();
            };
        grid.Printing().OnPrintPageDone = [&](TExStringGrid *, platform::TCanvas &, int, int, int, int, int) {
            ++pagesDone;
        };
        grid.Printing().Print();
        EXPECT_EQ(grid.Printing().Printer(), nullptr);
        EXPECT_EQ(cells, 2);
        // The job stops within the first page, so no page is ever finished.
        EXPECT_EQ(pagesDone, 0);
    }
    // The grid outlives the loop in this fixture, so the hooks that capture locals of this test
    // are cleared before the test returns.
    grid.Printing().OnGetCellPrintBorder = nullptr;
    grid.OnCustomCellDraw = nullptr;
    grid.Printing().OnCustomCellSize = nullptr;
}

TEST_F(PrintTest, APreviewOfPageTwoDrawsOnlyPageTwo)
{
    fill(3, 200);
    QImage image(a5At96Dpi(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    int total = 0;
    QList<int> drawn;
    grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &, int &) { total = pages; };
    grid.Printing().OnPrintPage = [&](TExStringGrid *, platform::TCanvas &, int page, int, int) { drawn.append(page); };
    QList<int> done;
    QList<int> asked;
    grid.Printing().OnPrintPageDone = [&](TExStringGrid *, platform::TCanvas &, int, int, int page, int, int) {
        done.append(page);
    };
    grid.Printing().OnPrintCancel = [&](TExStringGrid *, int page, bool &) { asked.append(page); };
    // The preview page must be chosen before PrintPreview is called. The job still lays out every
    // page, as the total above 2 shows, but draws, finishes and asks about page 2 alone.
    grid.Printing().setPreviewPage(2);
    grid.Printing().PrintPreview(canvas, {0, 0, a5At96Dpi().width(), a5At96Dpi().height()});
    EXPECT_GT(total, 2);
    EXPECT_EQ(drawn, QList<int>{2});
    EXPECT_EQ(done, QList<int>{2}) << "no other page's closing drawn over it";
    EXPECT_EQ(asked, QList<int>{2});
    // The canvas comes back to the plain pixel mapping, so drawing after the preview is not
    // scaled.
    EXPECT_EQ(canvas.GetMapMode(), platform::MM_TEXT) << "the canvas's mapping comes back";
    // Painting is ended before the image is read, so every pixel drawn is in the image.
    canvas.endPainting();
    int inked = 0;
    // Every second pixel in both directions is enough to tell an inked page from a blank one.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            inked += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(inked, 100);
}

// A preview given a rectangle beside something else draws its page there,
// not from the canvas's top left corner over what lies beside it.
TEST_F(PrintTest, APreviewDrawsInsideTheRectangleItIsGiven)
{
    fill(3, 200);
    const QSize page = a5At96Dpi();
    QImage image(page.width() * 2, page.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    // The target is the right half of an image two pages wide. Dark pixels in the left half would
    // mean the page was drawn from the canvas origin.
    grid.Printing().PrintPreview(canvas, {page.width(), 0, 2 * page.width(), page.height()});
    canvas.endPainting();
    int beside = 0;
    int inside = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 128)
                ++(x < page.width() ? beside : inside);
    EXPECT_EQ(beside, 0) << "nothing drawn beside the rectangle";
    EXPECT_GT(inside, 100);
}

TEST_F(PrintTest, PrintDrawMakesOnePage)
{
    fill(3, 200);
    QImage image(a5At96Dpi(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    int pages = 0;
    grid.Printing().OnPrintPage = [&](TExStringGrid *, platform::TCanvas &, int, int, int) { ++pages; };
    // PrintDraw renders one page into the given rectangle, even though 200 rows would fill several
    // printed pages.
    grid.Printing().PrintDraw(canvas, {0, 0, a5At96Dpi().width(), a5At96Dpi().height()});
    EXPECT_EQ(pages, 1);
}

TEST_F(PrintTest, SelectedRowsPrintOverTheSelectionsColumns)
{
    fill(5, 10);
    // The selection spans columns 1 to 2 and rows 3 to 5.
    grid.setSelection({1, 3, 2, 5});
    QList<int> rows;
    grid.Printing().OnPrintSetRowHeight = [&](TExStringGrid *, int row, int &) { rows.append(row); };
    grid.Printing().PrintSelectedRows();
    // Three rows fit on one page. Only the selection's columns get a print width; columns 0 and 3,
    // outside it, are 0 wide.
    EXPECT_EQ(printer.Pages.size(), 1u);
    EXPECT_GT(grid.Printing().GetPrintColWidth(1), 0);
    EXPECT_GT(grid.Printing().GetPrintColWidth(2), 0);
    EXPECT_EQ(grid.Printing().GetPrintColWidth(0), 0);
    EXPECT_EQ(grid.Printing().GetPrintColWidth(3), 0);
    // A row's height may be asked more than once, so the list is reduced to the distinct rows
    // before it is compared.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    EXPECT_EQ(rows, (QList<int>{3, 4, 5}));
}

TEST_F(PrintTest, PersistentRowMarksPrintTheRowsTheyMark)
{
    fill(3, 10);
    grid.changeMouseActions([](TMouseActions &m) {
        m.DisjunctRowSelect = true;
        m.RowSelectPersistent = true;
    });
    // Hiding row 2 shifts every later row up by one in the grid's visible numbering.
    grid.HideRow(2);
    // The selection is set by real row number, while the printed rows are numbered after row 2 is
    // hidden.
    grid.setRowSelect(6, true); // the mark of real row 6
    QList<int> rows;
    grid.Printing().OnPrintSetRowHeight = [&](TExStringGrid *, int row, int &) { rows.append(row); };
    grid.Printing().PrintSelectedRows();
    // Only neighbouring repeats are dropped here: a height asked twice in a row counts once.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    EXPECT_EQ(rows, QList<int>{5}) << "real row 6 shows as row 5";
}

TEST_F(PrintTest, TheGapsAroundPrintedRowsFollowThePrintFont)
{
    fill(2, 3);
    // Fixing every row at 100 means a change in the final offset can come only from the gaps
    // between rows.
    grid.Printing().OnPrintSetRowHeight = [](TExStringGrid *, int, int &height) { height = 100; };
    int lastOffset = 0;
    // The second argument is kept from the last page finished and compared between jobs.
    grid.Printing().OnPrintPageDone = [&](TExStringGrid *, platform::TCanvas &, int, int offset, int, int, int) {
        lastOffset = offset;
    };
    const auto printedOffset = [&] {
        grid.Printing().Print();
        return lastOffset;
    };
    const int plain = printedOffset();
    grid.Font().setSize(40);
    // Enlarging only the screen font must leave the printed layout where it was.
    EXPECT_EQ(printedOffset(), plain) << "the screen font leaves the gaps alone";
    grid.PrintSettings().Font.setSize(40);
    // Offsets grow more negative going down the page, so a smaller value means the rows ended
    // lower, with wider gaps between them.
    EXPECT_LT(printedOffset(), plain) << "a larger print font widens them";
}

// A row fits on a page by its own printed height: the spacing below it
// does not count, the spacing of the rows above it does.
TEST_F(PrintTest, ARowFitsByItsHeightWithoutTheSpacingBelowIt)
{
    fill(2, 2);
    int second = 0;
    // Row 0 is fixed at 10 while row 1 takes whatever height the search tries.
    grid.Printing().OnPrintSetRowHeight = [&](TExStringGrid *, int row, int &height) {
        height = row == 0 ? 10 : second;
    };
    int total = 0;
    grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &, int &) { total = pages; };
    // The highest second row that still shares the first row's page.
    const auto tallestOnOnePage = [&] {
        // A binary search between a height that fits (0) and one assumed to need a second page
        // (3000). Each job moves one bound to the tried height until the two are adjacent, so fits
        // ends as the tallest height that still gives a one-page job.
        int fits = 0;
        int fails = 3000;
        while (fails - fits > 1) {
            second = (fits + fails) / 2;
            grid.Printing().Print();
            (total == 1 ? fits : fails) = second;
        }
        return fits;
    };
    const int plain = tallestOnOnePage();
    ASSERT_GT(plain, 100);
    grid.PrintSettings().RowSpacing = 50;
    // With a spacing of 50, only the spacing after row 0 comes out of the room left for row 1. Row
    // 1's own spacing would fall below it, so the limit drops by exactly 50.
    EXPECT_EQ(tallestOnOnePage(), plain - 50) << "only the first row's spacing takes room";
}

// Repeated fixed columns stand on every strip that does not hold them,
// except the first strip of a range starting among them or right beside
// them.
TEST_F(PrintTest, FixedColumnsRepeatOnStripsThatDoNotHoldThem)
{
    fill(4, 3);
    grid.setFixedCols(1);
    grid.PrintSettings().RepeatFixedCols = true;
    std::vector<int> cols;
    // Only row 1 is recorded, so the list shows which columns one printed row holds, in print
    // order.
    grid.Printing().OnGetCellPrintBorder = [&](TExStringGrid *, int col, int row, platform::TPen &, TCellBorders &) {
        if (row == 1)
            cols.push_back(col);
    };
    const struct {
        int left;
        std::vector<int> printed;
    } cases[] = {{0, {0, 1, 2}}, {1, {1, 2}}, {2, {0, 2}}};
    for (const auto &c : cases) {
        cols.clear();
        // Each range covers columns left to 2 of row 1 only.
        grid.Printing().PrintRect(TGridRect{c.left, 1, 2, 1});
        EXPECT_EQ(cols, c.printed) << "from column " << c.left;
    }
}

// Fixed columns too wide for one page are split over strips; a strip that
// starts among them holds them already and repeats none in front.
TEST_F(PrintTest, AStripStartingAmongTheFixedColumnsDoesNotRepeatThem)
{
    fill(3, 3);
    grid.setFixedCols(2);
    // 400 wide letters make fixed column 1 wider than an A5 page, so the fixed columns cannot
    // share one strip.
    grid.setCells(1, 1, QString(400, u'W'));
    grid.PrintSettings().RepeatFixedCols = true;
    std::vector<int> cols;
    grid.Printing().OnGetCellPrintBorder = [&](TExStringGrid *, int col, int row, platform::TPen &, TCellBorders &) {
        if (row == 1)
            cols.push_back(col);
    };
    grid.Printing().Print();
    // Strip one holds column 0. Strip two starts at the wide column 1, among the fixed columns, so
    // nothing is repeated. Strip three repeats columns 0 and 1 before column 2.
    EXPECT_EQ(cols, (std::vector<int>{0, 1, 0, 1, 2})) << "strips: column 0, the wide column 1, column 2";
}

// A repeated fixed column prints as wide as its texts, as it does when the
// range holds it, and the strip's columns stand right of it.
TEST_F(PrintTest, ARepeatedFixedColumnIsMeasuredLikeThePrintedOnes)
{
    fill(4, 3);
    grid.setFixedCols(1);
    grid.setCells(0, 1, QStringLiteral("Water meter, cellar"));
    grid.PrintSettings().RepeatFixedCols = true;
    // First the range holds column 0 itself, so its printed width follows its long text.
    grid.Printing().PrintRect(TGridRect{0, 1, 3, 2});
    const int held = grid.Printing().GetPrintColWidth(0);
    ASSERT_GT(held, 200);
    // Then the range starts at column 2 and column 0 appears only as a repeat. It must still be
    // measured to the same width, and column 2 must stand at least that far to its right.
    grid.Printing().PrintRect(TGridRect{2, 1, 3, 2});
    EXPECT_EQ(grid.Printing().GetPrintColWidth(0), held);
    EXPECT_GE(grid.Printing().GetPrintColOffset(2) - grid.Printing().GetPrintColOffset(0), held);
}

TEST_F(PrintTest, ARowTallerThanThePageGetsItsOwnPageAndTheJobEnds)
{
    fill(2, 6);
    // Multiline cells let the 300 CR LF lines give row 2 a height greater than one page.
    grid.setMultilinecells(true);
    QString tall;
    for (int i = 0; i < 300; ++i)
        tall += QStringLiteral("line\r\n");
    grid.setCells(1, 2, tall);
    int total = 0;
    grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &, int &) { total = pages; };
    grid.Printing().Print();
    // Rows 0 and 1 take the first page, the tall row a page of its own, and the remaining rows the
    // third, so the job does end rather than retrying the tall row.
    EXPECT_EQ(total, 3) << "rows 0-1, the tall row, rows 3-5";
    EXPECT_EQ(int(printer.Pages.size()), total);
}

TEST_F(PrintTest, AColumnWiderThanThePageGetsItsOwnStrip)
{
    fill(3, 4);
    // 400 wide letters make column 1 wider than the page.
    grid.setCells(1, 1, QString(400, u'W'));
    int total = 0;
    grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &, int &) { total = pages; };
    grid.Printing().Print();
    EXPECT_EQ(total, 3) << "column 0, the wide column, column 2";
    EXPECT_EQ(int(printer.Pages.size()), total);
}

TEST_F(PrintTest, FastPrintPrintsUpToTheLastPageAskedFor)
{
    fill(3, 400);
    // In fast print mode the total is not counted first: OnPrintStart gets INT_MAX, and the job
    // stops at the last page asked for, here 5.
    grid.Printing().setFastPrint(true);
    grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &from, int &to) {
        EXPECT_EQ(pages, 2147483647);
        from = 1;
        to = 5;
    };
    grid.Printing().Print();
    EXPECT_EQ(printer.Pages.size(), 5u);
}

TEST_F(PrintTest, ColumnsBeyond512PrintAndTheQueriesEndAt512OrTheLastColumn)
{
    // 600 columns reach beyond 512. Columns past 512 still get widths and offsets once a job has
    // printed them.
    fill(600, 2);
    grid.Printing().Print();
    EXPECT_GT(grid.Printing().GetPrintColWidth(550), 0);
    EXPECT_GT(grid.Printing().GetPrintColOffset(599), 0);
    // Column 600 is one past the last column of a 600-column grid, so the width query throws.
    EXPECT_THROW(grid.Printing().GetPrintColWidth(600), ZOraZaziRarar);
    fill(5, 2);
    grid.Printing().Print();
    // With 5 columns, any index below 512 the grid lacks gives 0 instead of an error.
    EXPECT_EQ(grid.Printing().GetPrintColWidth(5), 0) << "a column below 512 the grid lacks is 0 wide";
    EXPECT_EQ(grid.Printing().GetPrintColOffset(511), 0);
    // Index 512 throws with the message checked below. A negative index throws as well.
    try {
        grid.Printing().GetPrintColWidth(512);
        FAIL();
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Columns is not in valid range"));
    }
    EXPECT_THROW(grid.Printing().GetPrintColOffset(-1), ZOraZaziRarar);
}

TEST_F(PrintTest, PageNumbersCarryTheTotalAndTheOffsets)
{
    fill(2, 200);
    // With a separator, each page number is followed by the separator and the total.
    grid.PrintSettings().PageNumSep = QStringLiteral("/");
    const QStringList plain = pageNumbers();
    ASSERT_GT(plain.size(), 2);
    const QString total = QString::number(plain.size());
    EXPECT_EQ(plain[1], QStringLiteral("2/") + total);
    // Both offsets add 10: the first page reads 11, and the total grows by 10 as well.
    grid.PrintSettings().PageNumberOffset = 10;
    grid.PrintSettings().MaxPagesOffset = 10;
    EXPECT_EQ(pageNumbers().first(), QStringLiteral("11/%1").arg(plain.size() + 10));
    // With no separator, only the page number is printed, and the offset of 0 makes the first page
    // read "1".
    grid.PrintSettings().PageNumSep.clear();
    grid.PrintSettings().PageNumberOffset = 0;
    EXPECT_EQ(pageNumbers().first(), QStringLiteral("1"));
}

// Pages 2 and 3 of a longer printout say how many pages the printout has,
// not that the third is the last.
TEST_F(PrintTest, SomePagesOfAPrintoutCarryTheWholeTotal)
{
    fill(2, 200);
    grid.PrintSettings().PageNumSep = QStringLiteral("/");
    const int total = pageNumbers().size();
    ASSERT_GT(total, 3);
    // The job is limited to pages 2 and 3 after the full total has been counted.
    grid.Printing().OnPrintStart = [](TExStringGrid *, int, int &from, int &to) {
        from = 2;
        to = 3;
    };
    // The numbers keep their place in the whole printout, and the total is that of the whole
    // layout, not 3.
    EXPECT_EQ(pageNumbers(), (QStringList{QStringLiteral("2/%1").arg(total), QStringLiteral("3/%1").arg(total)}));
}

TEST_F(PrintTest, TwoStripsNumberTheirPagesRowPageDashStrip)
{
    fill(2, 120);
    // 150 wide letters in every row of column 1 push that column onto a second strip, so the
    // layout is two strips wide.
    for (int r = 0; r < 120; ++r)
        grid.setCells(1, r, QString(150, u'W'));
    const QStringList numbers = pageNumbers();
    ASSERT_GE(numbers.size(), 4);
    // Pages are numbered as row page, dash, strip. Page order runs down the first strip before the
    // second, so page 2 is "2-1" and "1-2" comes later.
    EXPECT_EQ(numbers[0], QStringLiteral("1-1"));
    EXPECT_EQ(numbers[1], QStringLiteral("2-1"));
    EXPECT_TRUE(numbers.contains(QStringLiteral("1-2")));
}

TEST_F(PrintTest, FittingScalesOnlyTheWayItIsAsked)
{
    fill(3, 3);
    grid.Printing().Print();
    const int natural = grid.Printing().GetPrintColWidth(1);
    // Shrink only reduces a grid wider than the page, so three short columns keep their natural
    // width.
    grid.PrintSettings().FitToPage = fpShrink;
    grid.Printing().Print();
    EXPECT_EQ(grid.Printing().GetPrintColWidth(1), natural) << "a narrow grid is not grown";
    // Always scales to the page in both directions, so the same columns grow.
    grid.PrintSettings().FitToPage = fpAlways;
    grid.Printing().Print();
    EXPECT_GT(grid.Printing().GetPrintColWidth(1), natural);
    grid.PrintSettings().FitToPage = fpCustom;
    // With the custom setting, the hook may refuse the fit. Refused, the columns print at their
    // natural width.
    grid.Printing().OnFitToPage = [](TExStringGrid *, double &, bool &allow) { allow = false; };
    grid.Printing().Print();
    EXPECT_EQ(grid.Printing().GetPrintColWidth(1), natural);
    // The font mapping after the job gives the same -35 as without any fit, so the fit's scale did
    // not outlast the job.
    EXPECT_EQ(grid.Printing().MapFontHeight(10), -35) << "the fit's font scale ends with the job";
}

// Margins that fill the page leave a fit no width to share: the columns
// print at their own widths rather than at none or less.
// The count and the printing pass each ask the owner for the column widths
// and the fit, and a row's height is asked again whenever other rows were
// asked in between: a repeated fixed row on every page of both passes.
TEST_F(PrintTest, EachPassAsksTheOwnerForTheWidthsTheFitAndTheRowHeights)
{
    fill(3, 200);
    grid.setFixedRows(1);
    grid.PrintSettings().RepeatFixedRows = true;
    grid.PrintSettings().FitToPage = fpCustom;
    int widths = 0, fits = 0, repeatedRow = 0, total = 0;
    grid.Printing().OnPrintSetColumnWidth = [&](TExStringGrid *, int, int &) { ++widths; };
    grid.Printing().OnFitToPage = [&](TExStringGrid *, double &, bool &) { ++fits; };
    grid.Printing().OnPrintSetRowHeight = [&](TExStringGrid *, int ARow, int &) { repeatedRow += ARow == 0; };
    grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &, int &) { total = pages; };
    grid.Printing().Print();
    ASSERT_GT(total, 2);
    // Three columns are asked once in each of the two passes, and the fit once in each pass.
    EXPECT_EQ(widths, 2 * 3);
    EXPECT_EQ(fits, 2);
    // The repeated fixed row 0 is asked at least once per page in each pass, since other rows are
    // asked between its repeats.
    EXPECT_GE(repeatedRow, 2 * total);
    // The recorded pages match the counted total, so the count pass and the printing pass broke
    // the rows into the same pages.
    EXPECT_EQ(int(printer.Pages.size()), total) << "both passes lay the pages out alike";
}

TEST_F(PrintTest, AFitThatLeavesTheColumnsNoRoomPrintsUnscaled)
{
    fill(3, 3);
    grid.Printing().Print();
    const int natural = grid.Printing().GetPrintColWidth(1);
    ASSERT_GT(natural, 0);
    grid.PrintSettings().FitToPage = fpAlways;
    // Margins of 1500 tenths on each side add up to 3000, more than the 1479 tenths of an A5
    // page's width, so a fit would get no width to share.
    grid.PrintSettings().LeftSize = 1500;
    grid.PrintSettings().RightSize = 1500;
    grid.Printing().Print();
    EXPECT_EQ(grid.Printing().GetPrintColWidth(1), natural);
}

TEST_F(PrintTest, PrintSettingsSaveAndLoadThroughTheirFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("print.ini"));
    // A spread of settings kinds is saved: an enumeration, a list of strings and a font's name,
    // size and style.
    grid.PrintSettings().Borders = pbAround;
    grid.PrintSettings().TitleLines = {QStringLiteral("one"), QStringLiteral("two")};
    grid.PrintSettings().HeaderFont.setName(QStringLiteral("Courier New"));
    grid.PrintSettings().HeaderFont.setSize(14);
    // The first flag of the style is bold, as the check after loading shows.
    grid.PrintSettings().HeaderFont.setStyle({true, false, false, false});
    grid.Printing().SavePrintSettings(file, QStringLiteral("Print"));
    TExStringGrid other;
    // A second grid loads under the same section name, so only what the file holds can make it
    // match.
    other.Printing().LoadPrintSettings(file, QStringLiteral("Print"));
    EXPECT_EQ(other.PrintSettings().Borders, pbAround);
    EXPECT_EQ(other.PrintSettings().TitleLines, grid.PrintSettings().TitleLines);
    EXPECT_EQ(other.PrintSettings().HeaderFont.Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(other.PrintSettings().HeaderFont.Size(), 14);
    EXPECT_TRUE(other.PrintSettings().HeaderFont.Style().bold);
    TExStringGrid empty;
    // A file that does not exist leaves the defaults, a column spacing of 20 and 10 pt Arial, and
    // is then written with them.
    empty.Printing().LoadPrintSettings(dir.filePath(QStringLiteral("missing.ini")), QStringLiteral("Print"));
    EXPECT_EQ(empty.PrintSettings().ColumnSpacing, 20);
    EXPECT_EQ(empty.PrintSettings().Font.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(empty.PrintSettings().Font.Size(), 10);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.ini")))) << "a load writes its file back";
}

TEST(GridScaleTest, ScalingReachesTheColumnFontsButNotThePrintFont)
{
    TExColumnGrid grid;
    grid.setColCount(2);
    TGridColumnItem *item = grid.Columns().Items(1);
    item->Font().setSize(10);
    item->HeaderFont().setSize(8);
    item->PrintFont.setSize(10);
    grid.ActiveCellFont().setSize(10);
    // A scale of 3 / 2 makes 10 pt into 15 and 8 pt into 12, for the column fonts and the active
    // cell font. The column's print font is left at 10.
    grid.GridChangeScale(3, 2);
    EXPECT_EQ(item->Font().Size(), 15);
    EXPECT_EQ(item->HeaderFont().Size(), 12);
    EXPECT_EQ(item->PrintFont.Size(), 10);
    EXPECT_EQ(grid.ActiveCellFont().Size(), 15);
    // A scale of 2 / 2 is a factor of 1, so the sizes stay as they were.
    grid.GridChangeScale(2, 2);
    EXPECT_EQ(item->Font().Size(), 15);
}

TEST_F(PrintTest, HorizontalBordersGiveTopAndBottomAndTheHookAddsSides)
{
    fill(3, 3);
    grid.PrintSettings().Borders = pbHorizontal;
    int asked = 0;
    // Horizontal borders reach the hook as top and bottom only. Setting the left side inside the
    // hook changes nothing the test later checks.
    grid.Printing().OnGetCellPrintBorder = [&](TExStringGrid *, int, int, platform::TPen &, TCellBorders &borders) {
        ++asked;
        EXPECT_TRUE(borders.test(cbTop) && borders.test(cbBottom));
        EXPECT_FALSE(borders.test(cbLeft) || borders.test(cbRight));
        borders.set(cbLeft);
    };
    grid.Printing().Print();
    // The hook runs once for each of the nine cells.
    EXPECT_EQ(asked, 9);
}

TEST_F(PrintTest, AMergedCellPrintsOnceOverBothColumns)
{
    fill(3, 3);
    // Columns 0 to 2 of row 1 are merged, covering column 1, the only cell that is not drawn.
    grid.MergeCells(0, 1, 2, 1);
    QList<std::pair<int, int>> printed;
    grid.Printing().OnGetCellPrintBorder = [&](TExStringGrid *, int col, int row, platform::TPen &, TCellBorders &) {
        printed.append({col, row});
    };
    QList<std::pair<int, int>> drawn;
    grid.OnCustomCellDraw = [&](TExStringGrid *, platform::TCanvas &, int col, int row, TGridDrawState,
                                const platform::TRect &, bool) {
        drawn.append({col, row});
    };
    grid.Printing().Print();
    EXPECT_TRUE(drawn.contains(std::pair{0, 1}));
    EXPECT_FALSE(drawn.contains(std::pair{1, 1}));
    EXPECT_TRUE(drawn.contains(std::pair{2, 1}));
    // The merge covers only one cell's drawing: nine cells less one gives eight.
    EXPECT_EQ(drawn.size(), 8) << "nine cells less the one the merge covers";
    EXPECT_EQ(printed.size(), 9) << "the covered cell has its borders asked too";
}

TEST_F(PrintTest, AMergedAreaBegunBeforeThePrintedRowsKeepsItsOuterLines)
{
    fill(3, 4);
    // Rows 1 to 3 of column 1 are merged, so the area begins at row 1, above the printed range.
    grid.MergeCells(1, 1, 1, 3);
    grid.PrintSettings().Borders = pbSingle;
    // Red borders make the merged area's lines the only red on the page.
    grid.PrintSettings().BorderColor = platform::clRed;
    QList<std::pair<int, int>> asked;
    grid.Printing().OnGetCellPrintBorder = [&](TExStringGrid *, int col, int row, platform::TPen &, TCellBorders &) {
        asked.append({col, row});
    };
    // Only the middle column, so that no neighbour draws the area's sides.
    grid.Printing().PrintRect(TGridRect{1, 2, 1, 3});
    EXPECT_TRUE(asked.contains(std::pair{1, 2}));
    EXPECT_TRUE(asked.contains(std::pair{1, 3}));
    ASSERT_FALSE(printer.Pages.empty());
    const QImage &page = printer.Pages.front();
    int red = 0;
    // Every pixel is checked for exact red. Borders are drawn at full colour, so no tolerance is
    // needed.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            red += QColor(page.pixel(x, y)) == QColor(Qt::red) ? 1 : 0;
    EXPECT_GT(red, 20) << "the area's sides and bottom";
}

// Printing reaches a descendant's hooks and names the grid itself as the
// sender of every event.
TEST(PrintingHooksTest, ADescendantsHooksAndTheGridAsSenderReachTheEvents)
{
    // The overrides change the data before handing it to the base hooks, so the owner's handlers
    // see the descendant's page number text and the left side it added.
    struct NumberingGrid : TExStringGrid {
        void DoPrintGetPageNum(int PageNum, int PageColNum, QString &PageNumString) override
        {
            PageNumString = QStringLiteral("sheet %1").arg(PageNum);
            TExStringGrid::DoPrintGetPageNum(PageNum, PageColNum, PageNumString);
        }
        void DoGetCellPrintBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders) override
        {
            Borders.set(cbLeft);
            TExStringGrid::DoGetCellPrintBorder(ACol, ARow, APen, Borders);
        }
    } grid;
    TRecordingPrinter printer{a5At96Dpi(), 96};
    grid.setColCount(2);
    grid.setRowCount(2);
    grid.PrintSettings().PageNr = ppBottomRight;
    grid.PrintSettings().Borders = pbHorizontal;
    grid.Printing().setPrinter(&printer);
    // Every sender is collected, so the last check can require that all of them are the grid.
    QList<const TExStringGrid *> senders;
    QStringList numbers;
    int leftBorders = 0;
    grid.Printing().OnPrintStart = [&](TExStringGrid *sender, int, int &, int &) { senders.append(sender); };
    grid.Printing().OnPrintPage = [&](TExStringGrid *sender, platform::TCanvas &, int, int, int) {
        senders.append(sender);
    };
    grid.Printing().OnPrintGetPageNum = [&](TExStringGrid *sender, int, int, QString &text) {
        senders.append(sender);
        numbers.append(text);
    };
    grid.Printing().OnGetCellPrintBorder = [&](TExStringGrid *sender, int, int, platform::TPen &,
                                               TCellBorders &borders) {
        senders.append(sender);
        leftBorders += borders.test(cbLeft) ? 1 : 0;
    };
    grid.Printing().Print();
    EXPECT_EQ(numbers, QStringList{QStringLiteral("sheet 1")});
    // A 2 x 2 grid has four cells. Each arrives with the left side that the descendant set on top
    // of the horizontal borders.
    EXPECT_EQ(leftBorders, 4);
    // One start, one page, one page number and four cell borders: seven events in all.
    EXPECT_EQ(senders.size(), 1 + 1 + 1 + 4);
    EXPECT_EQ(senders.count(&grid), senders.size());
}

// A printed gradient is one strip stretched across its cell: on pixels it
// paints what the bands FillGradient paints over the same rectangle do.
TEST(GradientStripTest, AStretchedStripPaintsTheBandsPixelForPixel)
{
    struct Case {
        platform::TColor from, to;
        int width, height;
    };
    // The cases cover a wide, a tall and a tiny cell, and a one-pixel-high cell between two
    // colours that differ by one step.
    for (const Case c : {Case{platform::clWhite, 0xF0F0F0, 261, 37}, Case{0x0000FF, 0xFF0000, 40, 300},
                         Case{0x123456, 0x654321, 7, 2}, Case{0x00FF00, 0x00FF01, 3, 1}}) {
        QImage bands(c.width, c.height, QImage::Format_RGB32);
        bands.fill(Qt::black);
        platform::TCanvas direct(&bands);
        // FillGradient draws 64 vertical bands over the rectangle. The strip from
        // VerticalGradientStrip, stretched over the same rectangle, must give identical pixels.
        FillGradient(direct, platform::Rect(0, 0, c.width, c.height), c.from, c.to, 64,
                     platform::TGradientAxis::Vertical);
        QImage stretched(c.width, c.height, QImage::Format_RGB32);
        stretched.fill(Qt::black);
        platform::TCanvas strip(&stretched);
        strip.StretchImage(platform::Rect(0, 0, c.width, c.height), VerticalGradientStrip(c.from, c.to, c.height));
        EXPECT_EQ(stretched, bands) << c.width << 'x' << c.height;
    }
}

TEST_F(PrintTest, AMiniHtmlTitleAtNoPositionIsLeftOut)
{
    fill(2, 3);
    // Prints with a one-line mini-HTML title at the given position and returns the first page, or
    // a null image when no page was recorded.
    const auto firstPage = [&](TPrintPosition at) {
        grid.PrintSettings().Title = at;
        grid.PrintSettings().TitleLines = {QStringLiteral("<b>Meters</b>")};
        printer.Pages.clear();
        grid.Printing().Print();
        return printer.Pages.empty() ? QImage() : printer.Pages.front();
    };
    // A job with no title lines gives the reference page to compare against.
    grid.PrintSettings().TitleLines.clear();
    printer.Pages.clear();
    grid.Printing().Print();
    ASSERT_FALSE(printer.Pages.empty());
    const QImage untitled = printer.Pages.front();
    // A title at no position must leave the page exactly as if there were no title.
    EXPECT_EQ(firstPage(ppNone), untitled);
    EXPECT_NE(firstPage(ppBottomCenter), untitled);
}

// A mini-HTML title at the top of the page stands above the rows, however
// many lines it has: the first row starts below its foot.
TEST_F(PrintTest, TheRowsStartBelowATallMiniHtmlTitle)
{
    fill(2, 3);
    // Without borders, the only dark pixels come from cell text, so the topmost one marks where
    // the rows start.
    grid.PrintSettings().Borders = pbNoborder;
    grid.PrintSettings().Title = ppTopLeft;
    // The whole title is drawn in red, which tells its pixels apart from the black cell text.
    QString title = QStringLiteral(R"(<FONT color="#FF0000">)");
    for (int i = 1; i <= 8; ++i)
        title += QStringLiteral("line %1<br>").arg(i);
    grid.PrintSettings().TitleLines = {title + QStringLiteral("</FONT>")};
    grid.Printing().Print();
    ASSERT_FALSE(printer.Pages.empty());
    const QImage page = printer.Pages.front();
    int titleFoot = -1;
    int rowsTop = page.height();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Strong red counts toward the title's lowest line. Near-black counts toward the rows'
            // top.
            if (c.red() > 160 && c.green() < 100 && c.blue() < 100)
                titleFoot = std::max(titleFoot, y);
            else if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                rowsTop = std::min(rowsTop, y);
        }
    // Eight lines of title must end more than 80 pixels down, or the title has not been drawn in
    // full.
    ASSERT_GT(titleFoot, 80) << "eight lines of title";
    ASSERT_LT(rowsTop, page.height());
    EXPECT_GT(rowsTop, titleFoot);
}

// A mini-HTML title at the foot of the page prints whole under the footer
// line: without a footer band it gets one as high as itself, above the
// page's edge and below the last row; a band higher than the title keeps
// its place, the title hanging from its top.
TEST_F(PrintTest, AMiniHtmlTitleAtTheFootPrintsWholeUnderTheFooterLine)
{
    fill(2, 150);
    grid.PrintSettings().Title = ppBottomLeft;
    grid.PrintSettings().TitleLines = {QStringLiteral("<b>Meters</b><br>second line")};
    grid.PrintSettings().PageNr = ppBottomRight;
    struct Ink {
        QRect title, pageNumber;
        int rowsBottom;
    };
    const auto firstPage = [&](int footerSize) {
        const FootInk foot = firstPageFoot(footerSize);
        return Ink{foot.left, foot.right, foot.rowsBottom};
    };

    const Ink tall = firstPage(400); // 40 mm: about 151 pixels
    ASSERT_FALSE(tall.title.isEmpty());
    ASSERT_FALSE(tall.pageNumber.isEmpty());
    // The title's top lies within 6 pixels of 794 - 151 = 643, the band's top on a 794-pixel page.
    EXPECT_NEAR(tall.title.top(), 794 - 151, 6) << "from the top of the band";
    EXPECT_LT(tall.pageNumber.bottom(), tall.title.top());

    const Ink none = firstPage(0);
    ASSERT_FALSE(none.title.isEmpty()) << "the title is on the page";
    // Without a band, the title has the same height as under the tall one, so no line was clipped.
    EXPECT_EQ(none.title.height(), tall.title.height()) << "whole";
    EXPECT_LT(none.title.bottom(), 794);
    EXPECT_GT(none.title.top(), none.rowsBottom);
    ASSERT_FALSE(none.pageNumber.isEmpty());
    EXPECT_LT(none.pageNumber.bottom(), none.title.top()) << "the footer line stays above the title";
    // A rows bottom further down means more rows fitted on the page above the smaller footer.
    EXPECT_GT(none.rowsBottom, tall.rowsBottom) << "rows take the room the smaller band leaves";
}

// Title lines at the foot of the page follow the first one down; where the
// footer band would leave them below the page's edge, the footer stands
// higher, in the room the lines took from the rows, and every line prints.
TEST_F(PrintTest, PlainTitleLinesAtTheFootAllPrintOnThePage)
{
    fill(2, 150);
    grid.PrintSettings().Title = ppBottomLeft;
    grid.PrintSettings().TitleLines = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};
    // A 40 mm band has room for all three lines, which sets the reference height of the ink.
    const QRect roomy = firstPageFoot(400).left;
    ASSERT_FALSE(roomy.isEmpty());
    const QRect none = firstPageFoot(0).left;
    ASSERT_FALSE(none.isEmpty());
    // Without a band, the same ink height shows that all three lines printed, and the foot lies
    // inside the page's 794 pixels.
    EXPECT_EQ(none.height(), roomy.height()) << "all three lines";
    EXPECT_LT(none.bottom(), 794);
}

// Paper is white whatever the desktop: under a dark palette the header,
// the footer and the cells print in the colours they have on a light one,
// not in light text that would not show on the page.
TEST_F(PrintTest, ADarkPalettePrintsAsALightOne)
{
    fill(2, 3);
    grid.PrintSettings().Date = ppTopLeft;
    grid.PrintSettings().PageNr = ppBottomRight;
    // A fixed clock gives the header the same date text in both jobs, so the ink can be compared.
    grid.Printing().PrintClock = [] { return QDateTime(QDate(2024, 5, 17), QTime(9, 30)); };
    const auto firstPage = [&] {
        printer.Pages.clear();
        grid.Printing().Print();
        return printer.Pages.empty() ? QImage() : printer.Pages.front();
    };
    // Counts every pixel with a grey value below 128 on a page.
    const auto ink = [](const QImage &page) {
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    const QImage light = firstPage();
    ASSERT_FALSE(light.isNull());
    const int lightInk = ink(light);
    ASSERT_GT(lightInk, 100);
    // The dark palette is installed for the rest of the test, so the second job prints under it.
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    const int darkInk = ink(firstPage());
    // The dark-palette page must carry between 90% and 110% of the light page's ink: less would
    // mean text drawn in light colours, more would mean cells filled dark.
    EXPECT_GT(darkInk, lightInk * 9 / 10) << "no text printed white";
    EXPECT_LT(darkInk, lightInk * 11 / 10) << "no cell printed dark";
}

// The header's date and time take the day and month names of the locale
// and the separators of the format settings; quoted text stays as typed.
TEST(PrintDateTimeTest, TheHeadersDateFollowsTheLocaleAndItsSeparators)
{
    const QDateTime when(QDate(2024, 5, 7), QTime(9, 5, 3));
    struct Case {
        const char *locale;
        const char *format;
        QString expected;
    };
    // In these formats, m is the month, n the minute, d5 the locale's short date and d6 its long
    // date. A slash becomes the locale's date separator, so the German pattern with slashes gives
    // dots.
    const Case cases[] = {
        {"de_DE", "dd/mm/yyyy", QStringLiteral("07.05.2024")},
        {"de_DE", "dddd d mmmm yyyy", QStringLiteral("Dienstag 7 Mai 2024")},
        {"de_DE", "ddd d/m/yy", QStringLiteral("Di. 7.5.24")},
        {"de_DE", "ddddd", QLocale(QStringLiteral("de_DE")).toString(when.date(), QLocale::ShortFormat)},
        {"de_DE", "hh:nn:ss", QStringLiteral("09:05:03")},
        {"en_US", "dd/mm/yyyy", QStringLiteral("07/05/2024")},
        {"en_US", "mmm d, yyyy 'at' h:mm", QStringLiteral("May 7, 2024 at 9:05")},
        {"en_US", "dddddd", QLocale(QStringLiteral("en_US")).toString(when.date(), QLocale::LongFormat)},
        {"C", "\"day\" d", QStringLiteral("day 7")},
    };
    for (const Case &c : cases) {
        // The locale is fixed only for the iteration's lifetime, so each case formats under its
        // own locale.
        const testsupport::FixedLocale locale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(PrintDateTimeText(when, QString::fromLatin1(c.format)), c.expected) << c.locale << " " << c.format;
    }
}
