#pragma once
// The string grid's page engine: one run lays the cells of a range out on
// pages in 0.1 mm (y upwards), counting them or drawing them on a canvas.
// Columns are measured and fitted to the page width, spread over strips of
// pages left to right; rows over the pages of each strip.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "platform/print/PagePrinter.h"

#include <QImage>
#include <QPointer>

#include <map>
#include <tuple>
#include <vector>

namespace controls {

// Screen pixels to 0.1 mm: the layer lays windows out at 96 pixels per inch.
constexpr double kPrintUnitsPerPixel = 254.0 / 96.0;

enum class TPrintMode { Preview = 0, Print = 1, CountPrint = 2, CountPreview = 3 };

// A + " " + B; one of them alone when the other is empty.
QString JoinWithSpace(const QString &A, const QString &B);
// A date and time written in a header's format, with the current format
// settings' separators and the locale's day and month names.
QString PrintDateTimeText(const QDateTime &When, const QString &Format);

struct TGridPrintEngine {
    TGridPrintEngine(TExStringGrid &grid, platform::TCanvas &canvas, TPrintMode mode, bool selectedOnly, int pageTotal);
    // Lays out (and draws) every page; gives the number of pages.
    int RenderPrintPages();

    // --- layout (PrintLayout.cpp) ---
    bool drawing() const { return mode == TPrintMode::Preview || mode == TPrintMode::Print; }
    bool pageInRange() const;
    bool PrintRowIncluded(int ARow) const;
    bool PrintColIncluded(int ACol) const;
    // The fixed columns left of the range that strips may repeat (0..n-1).
    int repeatedFixedCols() const;
    void MeasurePrintColumns();
    void fitToPage();
    int printRowHeight(int ARow);
    // A row's height on the page: its measured height and the gaps.
    int rowHeightOnPage(int ARow) { return printRowHeight(ARow) + 2 * S8 + settings.RowSpacing; }
    void layoutStrip(int first);
    void computeHeaderFooterHeights(bool withHtmlTitle);
    void rowPages();
    // Draws the fixed columns (when the strip repeats them) and the strip's.
    int printWholeRow(int ARow, int Y);
    void endPage(int lastRow, int Y, bool morePages);

    // --- cells (PrintedCells.cpp) ---
    QString cellText(int ACol, int ARow);
    void cellFont(int ACol, int ARow, platform::TFont &font, platform::TBrush &brush, platform::TColor &colorTo,
                  TAlignment &ha, TVAlignment &va, bool &ww);
    // Without widthWanted only the height is sure to be right.
    platform::TSize MeasurePrintCell(int ACol, int ARow, bool widthWanted = true);
    // How far the text of a row inside a node moves right, in print units.
    int nodeRowIndent(TRealCol RealCol, int ARow) const;
    int RenderPrintRow(int Y, int C1, int C2, int ARow);
    void renderCell(int ACol, int ARow, const platform::TRect &area, int rowHeight);
    void fillCellBackground(const platform::TRect &area, const platform::TBrush &brush, platform::TColor colorTo);
    // One line turned by angle degrees, its box placed by the alignments.
    void renderRotatedText(const QString &line, const platform::TRect &textArea, const platform::TFont &font, int angle,
                           TAlignment ha, TVAlignment va);
    // Lines one under the other, each aligned on its own.
    void renderTextLines(const QStringList &lines, const platform::TRect &textArea, TAlignment ha, TVAlignment va);
    void renderCellGraphic(int ACol, int ARow, TCellGraphic &g, platform::TRect &area, platform::TRect &textArea,
                           const platform::TBrush &brush);
    // Where the graphic of the given size goes in area; textArea gives up
    // the graphic's side.
    platform::TRect placeGraphic(int ACol, int ARow, const TCellGraphic &g, platform::TSize size,
                                 const platform::TRect &area, platform::TRect &textArea);
    // A picture kind of graphic (bitmaps, icons, images, files) stretched
    // into place; false for the other kinds. The images and a data image's
    // number are the store cell's.
    bool printPicture(TRealCol ACol, int ARow, const TCellGraphic &g, const platform::TRect &place,
                      platform::TSize screen, const QColor &paper);
    // The graphic of the cell printed in a display column drawn by its kind
    // into place, from its screen size.
    void printGraphic(TDisplCol ACol, int ARow, TCellGraphic &g, const platform::TRect &place, platform::TSize screen,
                      const platform::TBrush &brush);
    void printProgressPie(const TCellGraphic &g, const platform::TRect &place, const QColor &paper);
    void printNodeGlyph(int ARow, const TCellGraphic &g, const platform::TRect &place);
    void renderCellBorders(int ACol, int ARow, platform::TRect area, int stripLastCol, bool covered = false);
    // The borders of a row's cells go out together once its cells are
    // drawn: a printer's page gets one figure per row and pen, not one per cell.
    void drawRowBorders();
    // A cell's vertical gradient, in device pixels.
    void fillGradient(const QRect &device, platform::TColor from, platform::TColor to);
    void renderHtml(const QString &text, const platform::TRect &area, const platform::TFont &font);
    platform::TSize measureHtml(const QString &text, int ACol, const platform::TFont &font);
    platform::TFont htmlFont(const platform::TFont &font) const;
    struct THtmlDrawParams htmlParams() const;
    void renderRichText(const QString &text, const platform::TRect &area, const platform::TFont &font);
    // The font a cell's graphic writes in, at its size in points (the
    // graphic is drawn at screen size and stretched onto the page).
    platform::TFont graphicFont(const platform::TFont &font) const;
    // Points of the last cell font resolved, before it was mapped to 0.1 mm.
    int cellPoints = 0;
    // The ends of the row's border segments not drawn yet, and their pen.
    std::vector<platform::TPoint> rowBorders;
    platform::TPen rowBorderPen;
    // Gradients painted once as strips a pixel wide, by colours and height.
    std::map<std::tuple<platform::TColor, platform::TColor, int>, QImage> gradientStrips;

    // The printer whose canvas a print or its count draws on; none for a
    // preview or a drawing on a canvas of the caller's. A handler may delete
    // it, and the canvas with it, at any event: the run then stops, drawing
    // nothing more (true when it has).
    void drawOn(platform::TPagePrinter &target)
    {
        printer = &target;
        onPrinter = true;
    }
    bool stopIfPrinterGone();
    QPointer<platform::TPagePrinter> printer;
    bool onPrinter = false;

    // --- headers and footers (PrintHeaders.cpp) ---
    int RenderPrintHeaderFooter();
    QString PrintPageNumberText();
    void DrawPrintBlockBorders(int C1, int C2, int Yb);
    void StartNextPrintPage();
    void setPrintFont(const platform::TFont &font);
    // The title's lines joined when they are mini-HTML and no TitleText
    // stands in for them; empty otherwise.
    QString htmlTitleText() const;
    // The mini-HTML title is laid out in screen pixels at the header font's
    // size, across the page from LeftSize, and put on the page as a picture.
    int htmlTitlePixelWidth() const;
    int htmlTitlePixelHeight(const QString &html) const;

    TExStringGrid &grid;
    TGridPrinting &printing;
    TGridPrintState &st;
    const TPrintSettings &settings;
    platform::TCanvas &canvas;
    TPrintMode mode;
    bool selectedOnly;
    int pageTotal;
    double L = kPrintUnitsPerPixel;

    int W = 0; // page width
    int H = 0; // page height, negative
    int S8 = 0;
    int headerLineHeight = 0;
    int footerLineHeight = 0;
    int textInset = 0;
    int Sp = 0;
    int P = 0; // the current page, from 0
    int E = 0; // header height
    int G = 0; // footer height
    // The room under the footer line: FooterSize, or the height of a
    // mini-HTML title at the bottom when that is more, so that it fits on
    // the page.
    int footerBand = 0;
    bool cancelled = false;
    bool done = false; // the last page asked for is out

    // The current strip.
    int stripFirst = 0;
    int stripLast = 0;
    int stripNumber = 0; // from 0
    int stripWidth = 0;
    bool repeatFixedCols = false;
    bool stripsSplit = false;
    int rowPageInStrip = 0; // from 0

    // What a count of the same job measured, handed to the job's printing
    // pass so that no cell is measured twice: every row's height (-1 where
    // unknown) and the column widths, before the fit and the owner's events.
    std::vector<int> rowHeights;
    std::vector<int> measuredWidths;
    int cachedRow = -1;
    int cachedHeight = 0;
    int lastMeasuredHeight = 0;
};

} // namespace controls
