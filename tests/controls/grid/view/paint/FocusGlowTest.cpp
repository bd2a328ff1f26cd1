// The glow around the edited cell: its size and hole, that it follows the
// form, that there is one in the program, and that it goes with the edit.
#include "../KeyFixture.h"

#include "controls/base/paint/FocusWindow.h"
#include "platform/ui/Compositing.h"
#include "support/PaletteLook.h"

#include <QRegion>

using namespace controls;
using viewtest::KeyGrid;

namespace {

// Each test starts from a grid where editing is on, column 1 is 64 pixels wide and row 1 is 20
// high, so a glow around that cell has a known size.
struct FocusGlow : KeyGrid {
    void SetUp() override
    {
        KeyGrid::SetUp();
        // goEditing is added to the options so that F2 can open the editor in the tests that press
        // it.
        grid->setOptions(grid->Options() | goEditing);
        grid->setColWidths(1, 64);
        grid->setRowHeights(1, 20);
        // The glow shows only while the helper is enabled; NoGlowWithoutTheHelper clears it again
        // to check the other case.
        grid->FocusHelper().Enabled = true;
        at(1, 1);
    }
    void settle()
    {
        // The predicate is never true, so this pumps events for the full 50 ms and lets queued
        // move, resize and palette events reach the glow before anything is checked.
        testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(50));
    }
};

TEST_F(FocusGlow, ASixtyFourByTwentyCellGivesASeventyThreeByTwentyNineGlowWithAHole)
{
    grid->ShowFocusWindow(platform::Rect(10, 10, 74, 30));
    TGridFocusWindow *glow = grid->FocusWindow();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isVisible());
    // 73 = 4 + 64 + 5 and 29 = 4 + 20 + 5: the glow reaches four pixels left of and above the
    // rectangle, and five right of and below it.
    EXPECT_EQ(glow->size(), QSize(73, 29));
    EXPECT_EQ(glow->pos(), grid->mapToGlobal(QPoint(10, 10)) - QPoint(4, 4));
    const QRegion mask = glow->mask();
    // (4, 4) and (67, 23) are the first and last pixels of the hole; (3, 3) and (68, 24) are the
    // glow pixels just outside it on each diagonal.
    EXPECT_FALSE(mask.contains(QPoint(4, 4)));
    EXPECT_FALSE(mask.contains(QPoint(67, 23)));
    EXPECT_TRUE(mask.contains(QPoint(3, 3)));
    EXPECT_TRUE(mask.contains(QPoint(68, 24)));
    // The whole window less its mask must be exactly the 64 x 20 hole at (4, 4), so the mask
    // covers the full ring and none of the cell.
    EXPECT_EQ(QRegion(QRect(0, 0, 73, 29)).subtracted(mask), QRegion(QRect(4, 4, 64, 20)));
    EXPECT_EQ(glow->layeredOpacity(), 230);
    // Showing the glow also makes this grid the program-wide owner that FocusWindowGrid reports.
    EXPECT_EQ(TExStringGrid::FocusWindowGrid(), grid);
}

TEST_F(FocusGlow, IsTranslucentWithACompositorAndDrawnOverWhatLiesBelowWithout)
{
    // The guard's destructor runs however the test ends, including a failed ASSERT that returns
    // early, so a forced compositing assumption never reaches later tests.
    struct Assumed {
        ~Assumed() { platform::assumeWindowSystemComposites(std::nullopt); }
    } restore;
    for (const bool composites : {true, false}) {
        platform::assumeWindowSystemComposites(composites);
        grid->ShowFocusWindow(grid->CellRect(1, 1));
        TGridFocusWindow *glow = grid->FocusWindow();
        ASSERT_NE(glow, nullptr);
        const QImage glowImage = glow->layeredImage();
        const QImage below = window.grab(QRect(window.mapFromGlobal(glow->pos()), glow->size()))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        QImage shown(glow->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        glow->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        int fading = 0;
        for (const QRect &part : glow->mask()) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    const QRgb source = glowImage.pixel(x, y);
                    const QRgb seen = shown.pixel(x, y);
                    // Premultiplied, as the glow's picture is.
                    constexpr double kOpacity = 230 / 255.0;
                    // a is the fraction of the glow seen at this pixel; for example a source alpha
                    // of 128 gives 128 / 255 × 230 / 255 ≈ 0.45.
                    const double a = qAlpha(source) / 255.0 * kOpacity;
                    fading += qAlpha(source) < 255 && qAlpha(source) > 0;
                    if (composites) {
                        EXPECT_NEAR(qAlpha(seen), 255 * a, 2) << x << "," << y;
                        continue;
                    }
                    // Opaque, the glow's colour at its opacity over the cells.
                    ASSERT_EQ(qAlpha(seen), 255) << x << "," << y;
                    const QRgb under = below.pixel(x, y);
                    // For a fully opaque source pixel with red 100, a is 230 / 255 ≈ 0.90, so the
                    // seen red is about 90 plus a tenth of the red under it.
                    EXPECT_NEAR(qRed(seen), qRed(source) * kOpacity + qRed(under) * (1 - a), 3) << x << "," << y;
                    EXPECT_NEAR(qGreen(seen), qGreen(source) * kOpacity + qGreen(under) * (1 - a), 3) << x << "," << y;
                    EXPECT_NEAR(qBlue(seen), qBlue(source) * kOpacity + qBlue(under) * (1 - a), 3) << x << "," << y;
                }
            }
        }
        EXPECT_GT(fading, 20) << "the glow fades out around the cell";
        // A copy of what lies below is kept only when there is no compositor to blend the glow.
        EXPECT_EQ(glow->underlay().isNull(), composites);
        grid->HideFocusWindow();
    }
}

// Without a compositor the glow shows over a copy of what lies below it: a
// new palette while it shows is read into the copy, as a move is. The glow
// stands over plain cells, which take the palette's colours.
TEST_F(FocusGlow, DrawnOverWhatLiesBelowItFollowsANewPalette)
{
    struct Assumed {
        ~Assumed() { platform::assumeWindowSystemComposites(std::nullopt); }
    } restore;
    platform::assumeWindowSystemComposites(false);
    grid->ShowFocusWindow(grid->CellRect(3, 3));
    TGridFocusWindow *glow = grid->FocusWindow();
    ASSERT_NE(glow, nullptr);
    const auto below = [&] {
        return window.grab(QRect(window.mapFromGlobal(glow->pos()), glow->size())).toImage().pixelColor(1, 1);
    };
    // The copy held by the glow must match the form under it before the palette changes.
    ASSERT_EQ(glow->underlay().pixelColor(1, 1), below());
    const QColor light = below();
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    settle();
    // If the form did not change at this pixel, the next check would pass without proving the copy
    // was read again.
    ASSERT_NE(below(), light) << "the form draws itself in the new palette";
    EXPECT_EQ(glow->underlay().pixelColor(1, 1), below());
}

TEST_F(FocusGlow, OpensWithTheEditorAndGoesWithIt)
{
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    ASSERT_NE(grid->FocusWindow(), nullptr);
    EXPECT_TRUE(grid->FocusWindow()->isVisible());
    key(Qt::Key_Return);
    // Return closes the editor; the glow hides and no grid owns it any more.
    EXPECT_FALSE(grid->FocusWindow()->isVisible());
    EXPECT_EQ(TExStringGrid::FocusWindowGrid(), nullptr);
}

TEST_F(FocusGlow, EscapeTakesTheGlowAway)
{
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->FocusWindow()->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid->FocusWindow()->isVisible());
}

TEST_F(FocusGlow, NoGlowWithoutTheHelper)
{
    grid->FocusHelper().Enabled = false;
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    // With the helper off, the glow is either never made or stays hidden.
    EXPECT_TRUE(grid->FocusWindow() == nullptr || !grid->FocusWindow()->isVisible());
}

TEST_F(FocusGlow, FollowsTheFormWhenItMovesOrGrows)
{
    key(Qt::Key_F2);
    TGridFocusWindow *glow = grid->FocusWindow();
    ASSERT_TRUE(glow->isVisible());
    // The glow's offset from the grid's global origin must survive the moves and the resize below.
    const QPoint offset = glow->pos() - grid->mapToGlobal(QPoint(0, 0));
    window.move(window.pos() + QPoint(37, 23));
    settle();
    EXPECT_EQ(glow->pos() - grid->mapToGlobal(QPoint(0, 0)), offset);
    const QImage before = glow->layeredImage();
    window.resize(window.width() + 20, window.height() + 10);
    settle();
    EXPECT_EQ(glow->pos() - grid->mapToGlobal(QPoint(0, 0)), offset);
    // The same cache key shows that the glow's picture was kept rather than drawn again.
    EXPECT_EQ(glow->layeredImage().cacheKey(), before.cacheKey()) << "a move never builds the glow again";
}

TEST_F(FocusGlow, FollowsTheGridWhenItMovesInsideItsForm)
{
    key(Qt::Key_F2);
    TGridFocusWindow *glow = grid->FocusWindow();
    ASSERT_TRUE(glow->isVisible());
    const QPoint offset = glow->pos() - grid->mapToGlobal(QPoint(0, 0));
    // Only the grid moves inside its form; the glow must still keep its offset from the grid.
    grid->move(grid->pos() + QPoint(29, 17));
    settle();
    EXPECT_EQ(glow->pos() - grid->mapToGlobal(QPoint(0, 0)), offset);
}

TEST_F(FocusGlow, OneGlowInTheProgram)
{
    auto *other = new TExStringGrid(&window);
    other->setGeometry(0, 0, 100, 100);
    other->FocusHelper().Enabled = true;
    grid->ShowFocusWindow(grid->CellRect(1, 1));
    other->ShowFocusWindow(other->CellRect(1, 1));
    // Showing the second grid's glow hides the first, so at most one glow shows at a time.
    EXPECT_FALSE(grid->FocusWindow()->isVisible());
    EXPECT_TRUE(other->FocusWindow()->isVisible());
    EXPECT_EQ(TExStringGrid::FocusWindowGrid(), other);
    delete other;
    EXPECT_EQ(TExStringGrid::FocusWindowGrid(), nullptr) << "a freed grid takes its glow along";
    // The move and settle run the form's move handling after the grid that held the glow is gone;
    // the test only needs them to finish.
    window.move(window.pos() + QPoint(5, 5));
    settle();
}

TEST_F(FocusGlow, TheDesignStateShowsNoGlow)
{
    grid->setDesigning(true);
    grid->ShowFocusWindow(grid->CellRect(1, 1));
    // In the design state the glow is either never made or stays hidden.
    EXPECT_TRUE(grid->FocusWindow() == nullptr || !grid->FocusWindow()->isVisible());
}

} // namespace
