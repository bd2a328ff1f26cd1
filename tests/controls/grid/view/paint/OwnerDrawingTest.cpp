// The owner's part of the painting: its drawing events around a cell's
// content, the row indicator, the edited cell's frame and the end of a
// paint.
#include "../ViewFixture.h"
#include "support/FailureLogRecorder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace controls;
using namespace viewtest;
using platform::TRect;

namespace {

TEST_F(ViewTest, NoDefaultDrawLeavesTheTextToTheOwnerButPaintsTheRest)
{
    grid.setCells(2, 2, QStringLiteral("WWW"));
    grid.setNoDefaultDraw(true);
    // 0x0000FF is red as a TColor. Only cell (2, 2) gets a bottom border.
    grid.OnGetCellBorder = [](TExStringGrid *, int ARow, int ACol, platform::TPen &APen, TCellBorders &Borders) {
        if (ACol == 2 && ARow == 2) {
            Borders.set(cbBottom);
            APen.setColor(0x0000FF);
        }
    };
    std::vector<std::pair<int, int>> drawn;
    TRect given;
    // Records every cell handed to the owner, and the rect it gets for cell (2, 2).
    grid.OnDrawCell = [&](TCellGrid *, int col, int row, const TRect &rect, TGridDrawState) {
        drawn.emplace_back(col, row);
        if (col == 2 && row == 2)
            given = rect;
    };
    const QImage image = paint();
    const TRect r = cell(2, 2);
    // The bottom 3 pixels are left out of the check because the border line lies there.
    EXPECT_TRUE(darkBox(image, platform::Rect(r.Left, r.Top, r.Right, r.Bottom - 3)).isEmpty()) << "no text";
    EXPECT_EQ(at(image, (r.Left + r.Right) / 2, r.Bottom - 2), 0x0000FF) << "the border still";
    EXPECT_EQ(given, platform::Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1))
        << "the cell less a pixel at the top left and the line at the bottom right";
    // The handler is called for fixed cells as well as scrolling ones.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::pair{0, 0}), drawn.end()) << "fixed cells too";

    grid.setNoDefaultDraw(false);
    EXPECT_FALSE(darkBox(paint(), r).isEmpty()) << "without NoDefaultDraw the grid draws the text";
}

TEST_F(ViewTest, OwnerDrawingComesBeforeAndAfterTheContentWithRealColumns)
{
    grid.setCells(2, 2, QStringLiteral("WWW"));
    grid.HideColumn(1); // display column 1 shows real column 2
    std::vector<QString> order;
    // The handlers receive the real column 2 even though it is painted in display column 1, which
    // is why the pixels are read from cell(1, 2).
    grid.OnCustomCellBkgDraw = [&](TExStringGrid *, platform::TCanvas &canvas, int ACol, int ARow, TGridDrawState,
                                   TRect ARect, bool Printing) {
        if (ACol == 2 && ARow == 2) {
            order.push_back(QStringLiteral("background"));
            EXPECT_FALSE(Printing);
            canvas.FillColor(ARect, 0x00C000);
        }
    };
    grid.OnCustomCellDraw = [&](TExStringGrid *, platform::TCanvas &canvas, int ACol, int ARow, TGridDrawState,
                                TRect ARect, bool) {
        if (ACol == 2 && ARow == 2) {
            order.push_back(QStringLiteral("after"));
            canvas.FillColor(platform::Rect(ARect.Left, ARect.Top, ARect.Left + 4, ARect.Top + 4), 0xFF0000);
        }
    };
    const QImage image = paint();
    // The background handler runs before the content is drawn, and the after handler once it is
    // done.
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("background"), QStringLiteral("after")}));
    const TRect r = cell(1, 2);
    EXPECT_EQ(at(image, r.Right - 6, r.Top + 6), 0x00C000) << "the owner's background";
    EXPECT_FALSE(darkBox(image, r).isEmpty()) << "the text over it";
    // The red square at the top left is drawn over the text and the background.
    EXPECT_EQ(at(image, r.Left + 1, r.Top + 1), 0xFF0000) << "the owner's drawing over everything";
}

TEST_F(ViewTest, AnOwnerDrawingThatThrowsIsLoggedAndTheOtherCellsStillPaint)
{
    grid.setCells(2, 2, QStringLiteral("WWW"));
    grid.setCells(3, 3, QStringLiteral("WWW"));
    grid.OnCustomCellBkgDraw = [](TExStringGrid *, platform::TCanvas &, int ACol, int ARow, TGridDrawState, TRect,
                                  bool) {
        if (ACol == 2 && ARow == 2)
            throw std::logic_error("the owner's painter is broken");
    };
    // The recorder collects the failure log while it exists, so it must be created before the
    // paint.
    const testsupport::FailureLogRecorder log;
    const QImage image = paint();
    // Exactly one failure is logged for the one throwing cell.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("the owner's painter is broken")))
        << log.lines().front().toStdString();
    EXPECT_TRUE(darkBox(image, cell(2, 2)).isEmpty()) << "the failed cell stops where it failed";
    EXPECT_FALSE(darkBox(image, cell(3, 3)).isEmpty()) << "the next cell draws its text";
}

TEST_F(ViewTest, RowIndicatorMarksTheCurrentRowAndPushesItsText)
{
    // A magenta frame around a 6 x 6 blue middle. The magenta corner colour is not drawn.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255)); // its corner colour is clear
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    grid.setRowIndicator(picture);
    grid.setRow(3);
    grid.setCells(0, 3, QStringLiteral("H"));
    grid.setCells(0, 4, QStringLiteral("H"));
    const QImage image = paint();
    const TRect current = cell(0, 3);
    const QRect blue = boxOf(image, current, [](TColor c) { return c == 0xFF0000; });
    // The blue middle sits 3 pixels in from the cell's left edge. Its height is not checked.
    EXPECT_EQ(blue, QRect(current.Left + 3, current.Top, 6, 6).translated(0, blue.top() - current.Top));
    EXPECT_TRUE(boxOf(image, current, [](TColor c) { return c == 0xFF00FF; }).isEmpty());
    EXPECT_TRUE(boxOf(image, cell(0, 4), [](TColor c) { return c == 0xFF0000; }).isEmpty()) << "only its row";
    // The current row's text moves by the picture's 8-pixel width plus 2 pixels: 8 + 2 = 10.
    const int shifted = darkBox(image, current).left() - darkBox(image, cell(0, 4)).left();
    EXPECT_EQ(shifted, 10) << "the text moves by the picture and two pixels";

    // The borders get back the picture's width but not the two pixels
    // before it: the current row's left border stands two pixels in. The
    // standard look draws no edge lines over the borders.
    grid.setLook(glStandard);
    grid.OnGetCellBorder = [](TExStringGrid *, int, int ACol, platform::TPen &APen, TCellBorders &Borders) {
        if (ACol == 0) {
            Borders.set(cbLeft);
            APen.setColor(0x00FF00);
        }
    };
    const QImage bordered = paint();
    // Finds the green left border along the middle row of a cell.
    const auto greenAt = [&](const TRect &r) {
        const int y = (r.Top + r.Bottom) / 2;
        return boxOf(bordered, platform::Rect(r.Left, y, r.Right, y + 1), [](TColor c) { return c == 0x00FF00; });
    };
    EXPECT_EQ(greenAt(current).left() - greenAt(cell(0, 4)).left(), 2);
}

TEST_F(ViewTest, TheEditedCellKeepsAFrameAndEveryPaintEnds)
{
    int painted = 0;
    // Counts each completed paint.
    grid.OnPainted = [&](TExStringGrid *) { ++painted; };
    grid.setGridLineColor(0x00C000);
    grid.setOptions(grid.Options() | goEditing);
    grid.setBorderSingle(false);
    grid.setFocus();
    grid.FocusCell(2, 2);
    // With the in-place editor shown on (2, 2), the cell's left and top edges are painted in the
    // grid line colour.
    grid.ShowInplaceEdit();
    const QImage image = paint();
    EXPECT_EQ(painted, 1);
    const TRect r = cell(2, 2);
    EXPECT_EQ(at(image, r.Left, (r.Top + r.Bottom) / 2), 0x00C000);
    EXPECT_EQ(at(image, (r.Left + r.Right) / 2, r.Top), 0x00C000);
    grid.HideInplaceEdit();
    const QImage closed = paint();
    // Every paint raises the count by one, and once the editor is hidden the frame is gone.
    EXPECT_EQ(painted, 2);
    EXPECT_NE(at(closed, r.Left, (r.Top + r.Bottom) / 2), 0x00C000);
}

} // namespace
