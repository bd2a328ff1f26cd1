// The print and preview operations: the ranges they print, the job around
// the printer (count, OnPrintStart, print, end), previews of one page on
// any canvas, and the column widths and font sizes of the last layout.
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/view/print/PrintEngine.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace controls {

using namespace platform;

namespace {

// The part of a range that lies in the grid.
TGridRect clampedRange(const TExStringGrid &grid, const TGridRect &range)
{
    // Each side is clamped separately. Example: on a 10-column grid, columns 5 to 20 become 5 to
    // 9.
    TGridRect r = range;
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, grid.ColCount() - 1);
    r.Bottom = std::min(r.Bottom, grid.RowCount() - 1);
    return r;
}

// The first 512 columns may be asked for whatever the grid holds (those it
// lacks print 0 wide at 0), and every column of a wider grid.
bool printColumnInRange(const TExStringGrid &grid, int ACol)
{
    // Example: on a 3-column grid any column from 0 to 511 passes; on a 600-column grid, columns 0
    // to 599 pass.
    return ACol >= 0 && ACol < std::max(512, grid.ColCount());
}

// A grid with no columns or rows gives −1 for Right or Bottom.
TGridRect wholeGrid(const TExStringGrid &grid) { return {0, 0, grid.ColCount() - 1, grid.RowCount() - 1}; }

} // namespace

// The deleter is defined here, where TGridPrinting is a complete type, so delete runs its
// destructor.
void TExStringGrid::TPartDeleter::operator()(TGridPrinting *part) const { delete part; }

TExStringGrid::TPart<TGridPrinting> TExStringGrid::newPrinting(TExStringGrid &grid)
{
    return TPart<TGridPrinting>(new TGridPrinting(grid));
}

TPagePrinter *TGridPrinting::Printer() const { return m_printer.data(); }

void TGridPrinting::setPrinter(TPagePrinter *Value) { m_printer = Value; }

// Every print entry point goes through printJob; only the range and the SelectedOnly flag differ
// between them.
void TGridPrinting::Print() { printJob(wholeGrid(m_grid), false); }
void TGridPrinting::PrintSelection() { printJob(m_grid.Selection(), false); }
void TGridPrinting::PrintRect(const TGridRect &Gridrect) { printJob(Gridrect, false); }
void TGridPrinting::PrintSelectedRows() { printJob(wholeGrid(m_grid), true); }
void TGridPrinting::PrintSelectedCols() { printJob(wholeGrid(m_grid), true); }

void TGridPrinting::PrintPreview(TCanvas &Canvas, TRect Displayrect)
{
    previewJob(Canvas, Displayrect, false, wholeGrid(m_grid));
}

void TGridPrinting::PrintPreviewRect(TCanvas &Canvas, TRect Displayrect, const TGridRect &Gridrect)
{
    previewJob(Canvas, Displayrect, false, Gridrect);
}

void TGridPrinting::PrintPreviewSelection(TCanvas &Canvas, TRect Displayrect)
{
    previewJob(Canvas, Displayrect, false, m_grid.Selection());
}

void TGridPrinting::PrintPreviewSelectedRows(TCanvas &Canvas, TRect Displayrect)
{
    previewJob(Canvas, Displayrect, true, wholeGrid(m_grid));
}

void TGridPrinting::PrintPreviewSelectedCols(TCanvas &Canvas, TRect Displayrect)
{
    previewJob(Canvas, Displayrect, true, wholeGrid(m_grid));
}

void TGridPrinting::PrintDraw(TCanvas &Canvas, TRect DrawRect) { PrintDrawRect(Canvas, DrawRect, wholeGrid(m_grid)); }

int TGridPrinting::GetPrintColWidth(int ACol) const
{
    // Columns in range that the last layout did not record, including every column before any
    // print, return 0.
    if (!printColumnInRange(m_grid, ACol))
        throw ZOraZaziRarar(QStringLiteral("Columns is not in valid range"));
    const std::vector<int> &widths = m_state.MaxWidths;
    return std::size_t(ACol) < widths.size() ? widths[std::size_t(ACol)] : 0;
}

int TGridPrinting::GetPrintColOffset(int ACol) const
{
    if (!printColumnInRange(m_grid, ACol))
        throw ZOraZaziRarar(QStringLiteral("Columns is not in valid range"));
    const std::vector<int> &indents = m_state.Indents;
    return std::size_t(ACol) < indents.size() ? indents[std::size_t(ACol)] : 0;
}

int TGridPrinting::MapFontHeight(int PointSize) const
{
    // Example: 10 points at FontScale 1 gives 10 × 254 / 72 = 35.27, truncated and returned as
    // −35; at FontScale 0.5 it gives −17.
    return -int(std::trunc(PointSize * 254.0 / 72.0 * m_state.FontScale));
}

// This ignores FontScale and keeps the sign of Height. Truncation makes a round trip lose a step:
// 10 points maps to −35, and a height of 35 maps back to 9.
int TGridPrinting::MapFontSize(int Height) const { return int(std::trunc(Height * 72.0 / 254.0)); }

void TExStringGrid::DoGetCellPrintBorder(int ACol, int ARow, TPen &APen, TCellBorders &Borders)
{
    if (Printing().OnGetCellPrintBorder)
        Printing().OnGetCellPrintBorder(this, ACol, ARow, APen, Borders);
}

void TExStringGrid::DoPrintGetPageNum(int PageNum, int PageColNum, QString &PageNumString)
{
    if (Printing().OnPrintGetPageNum)
        Printing().OnPrintGetPageNum(this, PageNum, PageColNum, PageNumString);
}

// The job runs in this order: a counting pass (skipped under FastPrint), then OnPrintStart, which
// may narrow the page range, then the printing pass, which reuses the count's measurements.
void TGridPrinting::printJob(const TGridRect &Range, bool SelectedOnly)
{
    // The job's printer: a handler may delete it, and its canvas with it, at
    // any event; the print then stops where it is, as a cancel stops it.
    const QPointer<TPagePrinter> job = Printer();
    // With no printer, the function returns before esExportStart is sent.
    if (job == nullptr)
        return;
    TGridPrintState &st = m_state;
    m_grid.ExportNotification(TExStringGrid::esExportStart, -1);
    st.PrintRect = clampedRange(m_grid, Range);
    // Orientation is set before PageSize is read, so the page rectangle reflects it.
    if (!m_grid.PrintSettings().UseDefaultOrientation)
        job->SetOrientation(m_grid.PrintSettings().Orientation == poLandscape ? TPrinterOrientation::poLandscape
                                                                              : TPrinterOrientation::poPortrait);
    const QSize page = job->PageSize();
    // The page's pixels are converted to tenths of a millimetre using 254 / dpi. Example: 4960
    // pixels at 600 dpi gives 2100. The max(1, …) keeps a zero dpi from dividing by zero.
    st.PrevRect = {0, 0, int(std::lround(254.0 / std::max(1, job->LogPixelsX()) * page.width())),
                   int(std::lround(254.0 / std::max(1, job->LogPixelsY()) * page.height()))};
    job->SetTitle(m_grid.PrintSettings().JobName);
    job->BeginDoc();
    bool open = true;
    const Finally end([&] {
        if (open && job)
            job->EndDoc();
    });
    // The canvas's mapping is put back while its printer lives.
    const auto mapModeKept = [&job](TCanvas &canvas) {
        return Finally([&job, &canvas, mode = canvas.GetMapMode()] {
            if (job)
                canvas.SetMapMode(mode);
        });
    };
    // Under FastPrint no count runs, so OnPrintStart and the print engine get INT_MAX as the page
    // total.
    int total = INT_MAX;
    std::unique_ptr<TGridPrintEngine> count;
    if (!FastPrint()) {
        TCanvas &canvas = job->Canvas();
        const auto restore = mapModeKept(canvas);
        canvas.SetMapMode(MM_LOMETRIC);
        count = std::make_unique<TGridPrintEngine>(m_grid, canvas, TPrintMode::CountPrint, SelectedOnly, -1);
        count->drawOn(*job);
        total = count->RenderPrintPages();
        // A handler may have deleted the printer during the count.
        if (!job)
            return;
    }
    st.PageFrom = 1;
    st.PageTo = total;
    st.PageNum = total;
    if (OnPrintStart) {
        // The document begun for counting is aborted, and open is cleared so that the guard does
        // not call EndDoc on it. A zero or inverted range from the handler ends here without
        // printing.
        job->Abort();
        open = false;
        int from = 1, to = total;
        OnPrintStart(&m_grid, total, from, to);
        if (from == 0 || to == 0 || to < from || !job)
            return;
        st.PageFrom = from;
        st.PageTo = to;
        job->BeginDoc();
        open = true;
    }
    {
        TCanvas &canvas = job->Canvas();
        const auto restore = mapModeKept(canvas);
        TGridPrintEngine print(m_grid, canvas, TPrintMode::Print, SelectedOnly, total);
        print.drawOn(*job);
        if (count) {
            // The same canvas and page: what the count measured holds.
            print.rowHeights = std::move(count->rowHeights);
            print.measuredWidths = std::move(count->measuredWidths);
        }
        print.RenderPrintPages();
    }
    // Clearing open first keeps the guard from ending the document a second time.
    open = false;
    if (job)
        job->EndDoc();
    m_grid.ExportNotification(TExStringGrid::esExportDone, -1);
}

void TGridPrinting::previewJob(TCanvas &Canvas, TRect Displayrect, bool SelectedOnly, const TGridRect &Range)
{
    TGridPrintState &st = m_state;
    m_grid.ExportNotification(TExStringGrid::esExportStart, -1);
    // Unlike printJob, every exit from the preview, including an early return or a throw, clears
    // IsPreview and sends esExportDone.
    const Finally done([&] {
        st.IsPreview = false;
        m_grid.ExportNotification(TExStringGrid::esExportDone, -1);
    });
    st.PrintRect = clampedRange(m_grid, Range);
    // The page's top left at the display rectangle's, nothing drawn beyond it.
    Canvas.SaveDC();
    const Finally restore([&] { Canvas.RestoreDC(-1); });
    Canvas.IntersectClipRect(Displayrect);
    Canvas.SetWindowOrg({});
    Canvas.SetMapMode(MM_LOMETRIC);
    // The device corner is mapped to logical coordinates, then the origin is moved by its
    // negation. Example: if the corner maps to (254, −127), the origin becomes (−254, 127), which
    // places logical (0, 0) at the corner.
    const TPoint corner = Canvas.DPtoLP(Displayrect.TopLeft());
    Canvas.SetWindowOrg({-corner.X, -corner.Y});
    st.PrevRect = Displayrect;
    // Under FastPrint the total stays 1 and PageNum keeps its earlier value.
    int total = 1;
    if (!FastPrint()) {
        total = TGridPrintEngine(m_grid, Canvas, TPrintMode::CountPreview, SelectedOnly, -1).RenderPrintPages();
        st.PageNum = total;
    }
    st.IsPreview = true;
    int from = 1, to = total;
    if (OnPrintStart)
        OnPrintStart(&m_grid, total, from, to);
    // The handler's from and to are only checked here; the page actually drawn is always
    // PreviewPage.
    if (from <= 0 || to <= 0 || to < from)
        return;
    st.PageFrom = st.PreviewPage;
    st.PageTo = st.PreviewPage;
    st.PrevRect = Displayrect;
    TGridPrintEngine(m_grid, Canvas, TPrintMode::Preview, SelectedOnly, total).RenderPrintPages();
}

// Always draws one page. It calls no OnPrintStart, sends no export notifications and ignores the
// selection, but uses the same origin mapping as previewJob.
void TGridPrinting::PrintDrawRect(TCanvas &Canvas, TRect DrawRect, const TGridRect &Gridrect)
{
    TGridPrintState &st = m_state;
    st.PrintRect = clampedRange(m_grid, Gridrect);
    st.PrevRect = DrawRect;
    st.PageFrom = st.PageTo = st.PageNum = 1;
    // One page within DrawRect (device pixels), its top left at DrawRect's.
    Canvas.SaveDC();
    const Finally restore([&] { Canvas.RestoreDC(-1); });
    Canvas.IntersectClipRect(DrawRect);
    Canvas.SetWindowOrg({});
    Canvas.SetMapMode(MM_LOMETRIC);
    const TPoint corner = Canvas.DPtoLP(DrawRect.TopLeft());
    Canvas.SetWindowOrg({-corner.X, -corner.Y});
    TGridPrintEngine(m_grid, Canvas, TPrintMode::Print, false, 1).RenderPrintPages();
}

} // namespace controls
