#pragma once
// The string grid's printing and print preview, reached through the grid's
// Printing(): the printer, the print and preview operations over ranges of
// the grid, the column widths and font sizes of the last layout, the print
// settings file and the print events. Only the print sources, the print
// tests and the programs that print include it, so that a change to it
// rebuilds those alone; the grid names it by forward declaration.
#include "controls/base/GridTypes.h"
#include "controls/grid/view/print/GridPrintState.h"
#include "platform/draw/Geometry.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>

namespace platform {
class TCanvas;
class TPen;
class TPagePrinter;
} // namespace platform

namespace controls {

class TExStringGrid;

using TDoFitToPageEvent = std::function<void(TExStringGrid *Sender, double &ScaleFactor, bool &Allow)>;
using TCustomCellSizeEvent = std::function<void(TExStringGrid *Sender, platform::TCanvas &Canvas, int ACol, int ARow,
                                                platform::TPoint &ASize, bool Printing)>;

class TGridPrinting {
public:
    explicit TGridPrinting(TExStringGrid &grid) : m_grid(grid) {}
    TGridPrinting(const TGridPrinting &) = delete;
    TGridPrinting &operator=(const TGridPrinting &) = delete;

    // Where Print and its kin print (a system printer, a PDF file, a test's
    // recording printer); without one they print nothing.
    // The grid does not own it: a printer deleted first leaves none, and one
    // a handler deletes while the grid prints stops the print at that event,
    // as a cancel does.
    platform::TPagePrinter *Printer() const;
    void setPrinter(platform::TPagePrinter *Value);
    // Skips the page count: the total is then unknown and printing stops
    // after the last page asked for.
    bool FastPrint() const { return m_fastPrint; }
    void setFastPrint(bool Value) { m_fastPrint = Value; }
    void Print();
    void PrintSelection();
    void PrintRect(const TGridRect &Gridrect);
    // All rows and columns, leaving out those not selected.
    void PrintSelectedRows();
    void PrintSelectedCols();
    // The pages drawn on a canvas within Displayrect (device pixels).
    void PrintPreview(platform::TCanvas &Canvas, platform::TRect Displayrect);
    void PrintPreviewRect(platform::TCanvas &Canvas, platform::TRect Displayrect, const TGridRect &Gridrect);
    void PrintPreviewSelection(platform::TCanvas &Canvas, platform::TRect Displayrect);
    void PrintPreviewSelectedRows(platform::TCanvas &Canvas, platform::TRect Displayrect);
    void PrintPreviewSelectedCols(platform::TCanvas &Canvas, platform::TRect Displayrect);
    // The grid as one page on a canvas within DrawRect (0.1 mm).
    void PrintDraw(platform::TCanvas &Canvas, platform::TRect DrawRect);
    void PrintDrawRect(platform::TCanvas &Canvas, platform::TRect DrawRect, const TGridRect &Gridrect);
    // The one page a preview draws.
    void setPreviewPage(int Page) { m_state.PreviewPage = Page; }
    // The pages of the last print or preview (its count).
    int PrintPageCount() const { return m_state.PageNum; }
    // Width and left edge of a column in the last print or preview; raises
    // "Columns is not in valid range" below column 0 and from column 512 on,
    // or past the last column of a grid wider than that.
    int GetPrintColWidth(int ACol) const;
    int GetPrintColOffset(int ACol) const;
    // A character height in 0.1 mm for a size in points (negative, as font
    // heights are given), scaled by the fit to the page; and back.
    int MapFontHeight(int PointSize) const;
    int MapFontSize(int Height) const;
    void SavePrintSettings(const QString &Key, const QString &Section);
    // Reads the section, then writes the INI file back (creating it).
    void LoadPrintSettings(const QString &Key, const QString &Section);

    // The clock the headers' date and time read; the system's when unset.
    std::function<QDateTime()> PrintClock;
    std::function<void(TExStringGrid *Sender, int NrOfPages, int &FromPage, int &ToPage)> OnPrintStart;
    std::function<void(TExStringGrid *Sender, platform::TCanvas &Canvas, int PageNr, int PageXSize, int PageYSize)>
        OnPrintPage;
    std::function<void(TExStringGrid *Sender, platform::TCanvas &Canvas, int LastRow, int LastRowOffset, int LastPage,
                       int PageXSize, int PageYSize)>
        OnPrintPageDone;
    std::function<void(TExStringGrid *Sender, int PageNr, bool &Cancel)> OnPrintCancel;
    std::function<void(TExStringGrid *Sender, int ARow, bool &NewPage)> OnPrintNewPage;
    std::function<void(TExStringGrid *Sender, int ACol, int &Width)> OnPrintSetColumnWidth;
    std::function<void(TExStringGrid *Sender, int ARow, int &Height)> OnPrintSetRowHeight;
    TDoFitToPageEvent OnFitToPage;
    std::function<void(TExStringGrid *Sender, int PageNum, int PageColNum, QString &PageNumString)> OnPrintGetPageNum;
    std::function<void(TExStringGrid *Sender, int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders)>
        OnGetCellPrintBorder;
    // Fired with Printing true: the owner may change a printed cell's measured size.
    TCustomCellSizeEvent OnCustomCellSize;

private:
    friend struct TGridPrintEngine;
    void printJob(const TGridRect &Range, bool SelectedOnly);
    void previewJob(platform::TCanvas &Canvas, platform::TRect Displayrect, bool SelectedOnly, const TGridRect &Range);

    TExStringGrid &m_grid;
    QPointer<platform::TPagePrinter> m_printer;
    bool m_fastPrint = false;
    TGridPrintState m_state;
};

} // namespace controls
