// How the popup grid sizes its columns and rows to the items.
#include "GridDropDownFixture.h"

#include "platform/draw/ImageList.h"

#include <QFontMetrics>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace griddroptest;
using namespace controls::griddd;

namespace {

// Returns one image list of 16 by 16 pixels with a single red picture at index 0, so an item's
// image index 0 is valid. The static list outlives each test and window. The Count check adds the
// picture on the first call only, so later calls do not add a second one.
platform::TImageList &sixteenPixelImages()
{
    static platform::TImageList images(16, 16);
    if (images.Count() == 0) {
        QPixmap red(16, 16);
        red.fill(Qt::red);
        images.Add(red);
    }
    return images;
}

} // namespace

TEST(GridDropDown, AnAutoSizedImageColumnIsAsWideAsItsWidestImageAndTextSideBySide)
{
    // The third row has no text but does get an image, so only the image's 16 pixels count for it.
    GridDropDownWindow w({{"Alpha", "3"}, {"Be", "1"}, {"", "2"}});
    w.dropDown->setImages(&sixteenPixelImages());
    auto &column = w.dropDown->Columns()[0];
    column.setColumnType(controls::multicol::ctImage);
    column.setAutoSize(true);
    w.dropDown->Items()[0].setImageIndex(0);
    w.dropDown->Items()[2].setImageIndex(0);
    w.dropDown->setColumnSizeWithDropDown(false);
    w.openPopup();
    const QFontMetrics metrics(column.Font().qfont());
    // Alpha with its image: 16 + 4 and its text + 6; Be has no image, the
    // third row an image alone.
    const int alpha = 16 + 4 + metrics.horizontalAdvance(QStringLiteral("Alpha")) + 6;
    // Both the popup grid's column width and the drop-down column's own Width must take the
    // measured value.
    EXPECT_EQ(w.grid().ColWidths(0), alpha);
    EXPECT_EQ(w.grid().Columns()[0].Width(), alpha);
}

TEST(GridDropDown, AWordWrappedColumnSizesTheRowsOfTheItemsAlsoOverTheGridsOwnCells)
{
    GridDropDownWindow w({{"Alpha"}, {"A long name that wraps over several lines"}});
    // The items are not shown as the grid's content here, yet their wrapped text still decides the
    // row heights.
    w.dropDown->setUseItems(false);
    w.dropDown->setAutoSizeColumns(false);
    w.dropDown->setColumnSizeWithDropDown(false);
    auto &column = w.dropDown->Columns()[0];
    column.setWordwrap(true);
    column.setWidth(60);
    TExColGrid &grid = w.grid();
    // One header row plus two rows for the items; the grid's own short cells in rows 1 and 2 must
    // not size those rows down.
    grid.setRowCount(3);
    grid.setCells(0, 1, QStringLiteral("One"));
    grid.setCells(0, 2, QStringLiteral("Two"));
    w.openPopup();
    // Every item's row is at least 24 pixels high, the wrapped text's more.
    EXPECT_EQ(grid.RowHeights(1), 24);
    EXPECT_GT(grid.RowHeights(2), 24);
}

TEST(GridDropDown, ColumnsAreMeasuredOverTheItemsOnBeforeDropDownGives)
{
    // The drop-down starts with no items at all, so any measuring before the handler runs would
    // find nothing.
    GridDropDownWindow w(QList<QStringList>{});
    auto &column = w.dropDown->Columns()[0];
    column.setAutoSize(true);
    w.dropDown->setColumnSizeWithDropDown(false);
    const QString name = QStringLiteral("Alphabetically first");
    w.dropDown->OnBeforeDropDown = [&](QObject *) {
        // The item is added only while the list is empty, so a second call of the handler cannot
        // add a duplicate row.
        if (w.dropDown->Items().Count() == 0)
            w.setRows({{name, "1"}});
    };
    w.openPopup();
    // Two rows: the header row and the one item added by the handler.
    ASSERT_EQ(w.grid().RowCount(), 2);
    EXPECT_EQ(w.grid().Cells(0, 1), name);
    // Text advance plus 6 pixels, as in the image case without the image part, measured over the
    // item the handler supplied.
    EXPECT_EQ(w.grid().ColWidths(0), QFontMetrics(column.Font().qfont()).horizontalAdvance(name) + 6);
}
