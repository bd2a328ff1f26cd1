// The popup list's rows, sizes and pixels: the header, the items in their
// rows, images, auto-sized columns, wrapped rows, the selection face and
// the lines.
#include "MultiColumnFixture.h"

#include "platform/draw/Bitmap.h"
#include "platform/draw/ImageList.h"
#include "support/GridEvents.h"
#include "support/PaletteLook.h"

#include <gtest/gtest.h>

#include <functional>

using namespace multicoltest;
using editortest::pixel;
using platform::TColor;

namespace {

// Logs the part kinds the selected row is painted with.
class TSelectionProbe : public TExMultiColumnDropDown {
public:
    // The construct key is passed straight through to the base constructor.
    TSelectionProbe(TConstructKey key, QWidget *parent) : TExMultiColumnDropDown(key, parent) {}
    QList<int> parts;
    QList<int> gradientSteps;
    void DrawGradientFill(platform::TCanvas &canvas, TColor from, TColor to, int steps, const platform::TRect &r,
                          controls::TGradientDirection direction) override
    {
        // The step count and direction are logged, and the base class still paints, so the output
        // pixels stay unchanged.
        gradientSteps << steps;
        EXPECT_EQ(direction, controls::gdVertical);
        TExMultiColumnDropDown::DrawGradientFill(canvas, from, to, steps, r, direction);
    }
    void DrawSelection(platform::TCanvas &canvas, const platform::TRect &r, int partKind, TColor cornerColor) override
    {
        // The part kind of each selected cell is logged before the normal selection face is drawn.
        parts << partKind;
        TExMultiColumnDropDown::DrawSelection(canvas, r, partKind, cornerColor);
    }
};

platform::TImageList *redImages(QObject &owner)
{
    // The list is a function-local static, so it outlives every test window that points at it. It
    // is filled only on the first call, leaving one red image at index 0.
    static platform::TImageList images(16, 16);
    if (images.Count() == 0) {
        QPixmap red(16, 16);
        red.fill(Qt::red);
        images.Add(red);
    }
    Q_UNUSED(owner);
    return &images;
}

int countColour(const QImage &image, const platform::TRect &r, TColor colour)
{
    int n = 0;
    // The loops cover the half-open rectangle from Top to Bottom and Left to Right, excluding the
    // edges. Each matching pixel adds the value 1 from the bool.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += pixel(image, x, y) == colour;
    return n;
}

// A list of a class of its own: the grid paints each cell through its
// DrawCell and asks its SelectCell before each move of the current cell.
class TCountingColGrid : public TExColGrid {
public:
    using TExColGrid::TExColGrid;
    int drawn = 0;
    QList<QPoint> asked;

protected:
    // The counter counts every call before the base class paints the cell as usual.
    void DrawCell(int col, int row, const platform::TRect &rect, controls::TGridDrawState state) override
    {
        ++drawn;
        TExColGrid::DrawCell(col, row, rect, state);
    }
    bool SelectCell(int col, int row) override
    {
        // Each asked cell is logged, and the base class's answer is returned unchanged.
        asked << QPoint(col, row);
        return TExColGrid::SelectCell(col, row);
    }
};

TEST(ColGrid, ADescendantPaintsEachCellAndAnswersEachMove)
{
    const auto press = [](QWidget &g, QPoint p) {
        gridtest::press(g, p);
        gridtest::release(g, p);
    };
    const auto wheel = [](QWidget &g, QPoint p) { gridtest::wheel(g, p, -120); };
    struct Case {
        const char *name;
        std::function<void(TCountingColGrid &)> drive;
        int drawn;
        QList<QPoint> asked;
    };
    // Painting a 2 by 4 grid draws all 8 cells and asks about no move. A Down key, starting from
    // row 1, and one wheel notch down both ask about cell (0, 2). A click asks about the cell it
    // hits. The input cases paint nothing, because nothing here renders the grid.
    const Case cases[] = {
        {"painting", [](TCountingColGrid &g) { g.paintToImage(); }, 8, {}},
        {"a key", [](TCountingColGrid &g) { g.KeyDown(platform::VK_DOWN, {}); }, 0, {QPoint(0, 2)}},
        {"a click",
         [&](TCountingColGrid &g) {
             const platform::TRect r = g.CellRect(1, 3);
             press(g, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
         },
         0,
         {QPoint(1, 3)}},
        {"the wheel", [&](TCountingColGrid &g) { wheel(g, QPoint(10, 30)); }, 0, {QPoint(0, 2)}},
    };
    for (const Case &c : cases) {
        TCountingColGrid grid;
        grid.setColCount(2);
        grid.setRowCount(4);
        grid.resize(200, 150);
        // The start cell is set before the counters are cleared, so the setup itself is not
        // counted.
        grid.MoveColRow(0, 1, true, false);
        grid.drawn = 0;
        grid.asked.clear();
        c.drive(grid);
        EXPECT_EQ(grid.drawn, c.drawn) << c.name;
        EXPECT_EQ(grid.asked, c.asked) << c.name;
    }
}

TEST(ColGrid, ThreeItemsGiveFourRowsItemTwoInRowThree)
{
    MultiColumnWindow w;
    QStringList painted;
    w.dropDown->OnDropDownGetItemText = [&](QObject *, int col, int row, QString &text) {
        painted << QStringLiteral("%1,%2:%3").arg(col).arg(row).arg(text);
    };
    w.openPopup();
    // There is one header row and one row per item, so item 2 (Bravo) sits in row 3.
    EXPECT_EQ(w.grid().RowCount(), 4);
    EXPECT_EQ(w.grid().FixedRows(), 1);
    w.grid().paintToImage();
    EXPECT_TRUE(painted.contains("0,3:Bravo"));
    EXPECT_TRUE(painted.contains("1,3:third"));
    // Header cells get their texts from the columns after the event.
    EXPECT_TRUE(painted.contains("0,0:"));
}

TEST(ColGrid, AnImageColumnWithIndexMinusOnePaintsOnlyText)
{
    MultiColumnWindow w;
    w.dropDown->setImages(redImages(w.window));
    w.dropDown->Columns()[0].setColumnType(controls::multicol::ctImage);
    w.dropDown->Items()[0].setImageIndex(-1);
    w.dropDown->Items()[1].setImageIndex(0);
    // Item 2 lies in row 3, so neither row checked below carries the selection face.
    w.dropDown->setItemIndex(2);
    w.openPopup();
    const QImage image = w.grid().paintToImage();
    const TColor red = platform::RGB(255, 0, 0);
    // Image index -1 paints no red in row 1. Index 0 paints the whole 16 by 16 image, which is 256
    // red pixels, in row 2.
    EXPECT_EQ(countColour(image, w.grid().CellRect(0, 1), red), 0);
    EXPECT_EQ(countColour(image, w.grid().CellRect(0, 2), red), 16 * 16);
}

TEST(ColGrid, AutoSizedColumns)
{
    MultiColumnWindow w({{"Alpha", ""}, {"A much longer name", ""}, {"Beta"}});
    w.dropDown->Columns()[0].setAutoSize(true);
    w.dropDown->Columns()[1].setAutoSize(true);
    w.dropDown->setColumnSizeWithDropDown(false);
    w.openPopup();
    // Every row's second text is empty or missing, so the auto-sized column shrinks to 0.
    EXPECT_EQ(w.grid().ColWidths(1), 0);
    platform::TCanvas &canvas = w.grid().Canvas();
    canvas.Font().Assign(w.dropDown->Columns()[0].Font());
    // The expected width is the longest text measured in the column's own font, plus 6 pixels.
    EXPECT_EQ(w.grid().ColWidths(0), canvas.TextWidth("A much longer name") + 6);
    EXPECT_EQ(w.grid().Columns()[0].Width(), w.grid().ColWidths(0));
    // The drop-down's own columns keep their settings.
    EXPECT_EQ(w.dropDown->Columns()[0].Width(), 80);
}

TEST(ColGrid, WrappedRowsAreAtLeast24High)
{
    MultiColumnWindow w({{"short"}, {"a text long enough to need several lines in a narrow column"}});
    w.dropDown->Columns()[0].setWordwrap(true);
    w.dropDown->Columns()[0].setWidth(60);
    w.openPopup();
    // The short row keeps the 24-pixel minimum, while the wrapped row grows taller. The header row
    // is 25 high.
    EXPECT_EQ(w.grid().RowHeights(1), 24);
    EXPECT_GT(w.grid().RowHeights(2), 24);
    EXPECT_EQ(w.grid().RowHeights(0), 25);
}

TEST(ColGrid, HeaderSolidWhenItsSecondColourIsNoneElseAGradient)
{
    MultiColumnWindow w;
    w.dropDown->setHeaderColor(platform::RGB(200, 0, 0));
    w.dropDown->setHeaderColorTo(platform::clNone);
    w.openPopup();
    QImage image = w.grid().paintToImage();
    // With the second colour set to none, the top and lower rows of the header are the same red.
    EXPECT_EQ(pixel(image, 10, 2), platform::RGB(200, 0, 0));
    EXPECT_EQ(pixel(image, 10, 20), platform::RGB(200, 0, 0));
    // Escape closes the popup so the next openPopup builds the list with the new colours.
    w.type(Qt::Key_Escape, "\x1b");

    w.dropDown->setHeaderColorTo(platform::RGB(0, 0, 200));
    w.openPopup();
    image = w.grid().paintToImage();
    // 80 bands over 24 pixels: the first rows are the first bands.
    EXPECT_TRUE(editortest::near(pixel(image, 10, 0), platform::RGB(200, 0, 0), 6));
    // Near the bottom the gradient is almost pure blue, with little red left in it.
    const TColor low = pixel(image, 10, 22);
    EXPECT_LT(platform::GetRValue(low), 40);
    EXPECT_GT(platform::GetBValue(low), 160);
    w.type(Qt::Key_Escape, "\x1b");

    // A first colour of none is the colour the solid header takes: nothing
    // is filled, the column's own colour included.
    w.dropDown->Columns()[0].setColor(platform::RGB(0, 200, 0));
    w.dropDown->setHeaderColor(platform::clNone);
    w.openPopup();
    image = w.grid().paintToImage();
    // The header shows neither the fill colour nor the column's green.
    EXPECT_NE(pixel(image, 10, 2), platform::RGB(0, 200, 0));
}

// Under a dark palette its light text would vanish on the list's white
// columns and light header: there the text is dark.
TEST(ColGrid, ADarkPalettesTextStaysReadableOnTheLightColumnsAndHeader)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    MultiColumnWindow w;
    w.openPopup();
    const QImage image = w.grid().paintToImage();
    // Row 1 is the current one; row 2 a plain one.
    for (const int row : {0, 2}) {
        const platform::TRect cell = w.grid().CellRect(0, row);
        int ink = 0;
        // Each loop stops one short of Bottom and Right, which leaves out the grid lines that the
        // lines test finds at those edges. A pixel darker than gray 90 counts as ink.
        for (int y = cell.Top; y < cell.Bottom - 1; ++y)
            for (int x = cell.Left; x < cell.Right - 1; ++x)
                ink += qGray(image.pixel(x, y)) < 90;
        EXPECT_GT(ink, 10) << row;
    }
}

TEST(ColGrid, SelectedRowThroughDrawSelectionWithItsParts)
{
    QWidget window;
    auto *probe = controls::TExCustomDropDown::create<TSelectionProbe>(&window);
    probe->DropDownHeader().setVisible(false);
    probe->DropDownFooter().setVisible(false);
    for (const char *header : {"a", "b", "c"})
        probe->Columns().Add()->setHeader(header);
    probe->Items().Add()->setText({"1", "2", "3"});
    probe->Items().Add()->setText({"4", "5", "6"});
    probe->EndUpdate();
    // Item 1 is row 2 under the header, so the selected row has three cells.
    probe->setItemIndex(1);
    window.show();
    probe->ShowDropDown();
    settle();
    // The logs are cleared after opening, so only the explicit paint below is recorded.
    probe->parts.clear();
    probe->gradientSteps.clear();
    probe->ColGrid()->paintToImage();
    // Across three columns the selected row's cells come in the part kinds 1, 3 and 2. A single
    // column gives the single kind 0.
    EXPECT_EQ(probe->parts, QList<int>({1, 3, 2}));
    // One 80-band gradient per header cell, through the drop-down.
    EXPECT_EQ(probe->gradientSteps, QList<int>({80, 80, 80}));
    probe->HideDropDown(true);

    // The columns are deleted from the highest index down, so index 1 still names the second
    // column.
    probe->Columns().Delete(2);
    probe->Columns().Delete(1);
    probe->ShowDropDown();
    settle();
    probe->parts.clear();
    probe->ColGrid()->paintToImage();
    EXPECT_EQ(probe->parts, QList<int>({0}));
    probe->HideDropDown(true);
}

TEST(ColGrid, LinesOfDataAndHeaderCells)
{
    MultiColumnWindow w;
    w.dropDown->setLineColor(platform::RGB(0, 128, 0));
    w.dropDown->setFixedLineColor(platform::RGB(0, 0, 128));
    w.openPopup();
    const QImage image = w.grid().paintToImage();
    // Row 2 is not selected (row 1 is current).
    const platform::TRect cell = w.grid().CellRect(0, 2);
    // The data line colour runs along the cell's bottom and right edges, and the pixel just above
    // the bottom line is the white cell face.
    EXPECT_EQ(pixel(image, cell.Left + 10, cell.Bottom - 1), platform::RGB(0, 128, 0));
    EXPECT_EQ(pixel(image, cell.Right - 1, cell.Top + 5), platform::RGB(0, 128, 0));
    EXPECT_EQ(pixel(image, cell.Left + 10, cell.Bottom - 2), platform::clWhite);
    const platform::TRect header = w.grid().CellRect(0, 0);
    // The header cell uses the fixed line colour on the same two edges.
    EXPECT_EQ(pixel(image, header.Left + 10, header.Bottom - 1), platform::RGB(0, 0, 128));
    EXPECT_EQ(pixel(image, header.Right - 1, header.Top + 5), platform::RGB(0, 0, 128));
}

TEST(ColGrid, RowsThatAreNotSelectedReadOnTheirColumnsWhateverThePalette)
{
    // Columns are white unless the caller gives them a colour; a dark
    // desktop's window text is white.
    struct Case {
        const char *what;
        QPalette palette;
        TColor columnColor;
    };
    const Case cases[] = {
        {"dark desktop, white columns", testsupport::darkPalette(), platform::clWhite},
        {"dark desktop, dark columns", testsupport::darkPalette(), platform::RGB(0x20, 0x30, 0x50)},
        {"light desktop, white columns", QApplication::palette(), platform::clWhite},
    };
    for (const Case &c : cases) {
        const testsupport::PaletteLook look(c.palette);
        MultiColumnWindow w;
        for (int col = 0; col < w.dropDown->Columns().Count(); ++col)
            w.dropDown->Columns()[col].setColor(c.columnColor);
        w.openPopup();
        const QImage image = editortest::shot(w.grid());
        // Row 1 is the current one.
        for (int row = 2; row < w.grid().RowCount(); ++row)
            for (int col = 0; col < w.grid().ColCount(); ++col) {
                // Inside the grid lines, which stand out on their own.
                const platform::TRect r = w.grid().CellRect(col, row);
                // A 2-pixel inset keeps the grid lines out of the measured area, and the required
                // contrast is at least 3.
                EXPECT_GE(testsupport::inkContrast(image, QRect(r.Left + 2, r.Top + 2, r.Width() - 4, r.Height() - 4)),
                          3.0)
                    << c.what << ", cell " << col << "," << row;
            }
    }
}

TEST(ColGrid, DrawItemEventReplacesThePainting)
{
    MultiColumnWindow w;
    int calls = 0;
    w.dropDown->OnDropDownDrawItem = [&](QObject *, int, int, platform::TCanvas &canvas, const platform::TRect &r) {
        ++calls;
        canvas.FillColor(r, platform::RGB(1, 2, 3));
    };
    w.openPopup();
    // Opening the popup already painted, so the counter is reset before the measured paint.
    calls = 0;
    const QImage image = w.grid().paintToImage();
    // The handler is called for all 8 cells, header cells included. At (5, 5) inside the header
    // its fill replaces the normal painting.
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(pixel(image, 5, 5), platform::RGB(1, 2, 3));
}

} // namespace
