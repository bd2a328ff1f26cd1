#include "HeaderColumns.h"

#include "controls/vtree/widget/LazyDrawTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>

#include <memory>
#include <string>

namespace vtreetest {
namespace {

using platform::ColorToRGB;
using platform::TColor;

// A tree of 300 pixels with a visible header over three columns of 80, 100
// and 60 pixels, captioned "A", "B" and "C".
class HeaderStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.resize(300, 100);
        showHeaderColumns(tree, {80, 100, 60});
        tree.addNodes(3);
    }

    static TColor at(const QImage &image, int x, int y)
    {
        const QRgb rgb = image.pixel(x, y);
        return TColor(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
    }

    TreeWidgetProbe tree;
    const TColor face = ColorToRGB(platform::clBtnFace);
};

TEST_F(HeaderStripTest, AVisibleHeaderTakesTheTopMarginOfItsHeight)
{
    const QRect contents = tree.contentsRect();
    EXPECT_EQ(tree.HeaderHeight(), 19);
    EXPECT_EQ(tree.viewport()->geometry().top(), contents.top() + 19);
    EXPECT_EQ(tree.ClientHeight(), contents.height() - 19);
    TLTHeader &header = *tree.Header();
    header.SetHeight(25);
    tree.RecalcHeaderRect();
    EXPECT_EQ(tree.viewport()->geometry().top(), contents.top() + 25);
    header.SetOptions(header.Options() - TLTHeaderOption::hoVisible);
    tree.RecalcHeaderRect();
    EXPECT_EQ(tree.HeaderHeight(), 0);
    EXPECT_EQ(tree.viewport()->geometry().top(), contents.top());
}

TEST_F(HeaderStripTest, ColumnsArePaintedAsButtonsInTheirOrderOnTheBackground)
{
    const QImage image = tree.paintHeaderToImage();
    ASSERT_EQ(image.height(), 19);
    // Right of the last column only the background shows.
    EXPECT_EQ(at(image, 270, 9), face);
    EXPECT_EQ(at(image, 60, 9), face) << "inside the first button";
    // Each button's light left edge beside the previous one's dark right edge.
    for (int edge : {80, 180}) {
        EXPECT_NE(at(image, edge, 9), face) << edge;
        EXPECT_NE(at(image, edge - 1, 9), face) << edge;
        EXPECT_LT(qGray(image.pixel(edge - 1, 9)), qGray(image.pixel(edge, 9))) << edge;
    }
    // Moved to the front, the last column's edge is at its own width.
    tree.Header()->Columns()[2].SetPosition(0);
    const QImage moved = tree.paintHeaderToImage();
    EXPECT_NE(at(moved, 60, 9), face);
    EXPECT_NE(at(moved, 59, 9), face);
}

TEST_F(HeaderStripTest, CaptionsSitInTheirColumns)
{
    const QImage image = tree.paintHeaderToImage();
    auto ink = [&image](int from, int to) {
        int count = 0;
        for (int y = 2; y < 17; ++y)
            for (int x = from; x < to; ++x)
                count += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
        return count;
    };
    EXPECT_GT(ink(2, 30), 0);
    EXPECT_GT(ink(82, 110), 0);
    EXPECT_GT(ink(182, 210), 0);
    EXPECT_EQ(ink(110, 170), 0);
}

TEST_F(HeaderStripTest, TheHeaderScrollsWithTheTree)
{
    tree.resize(200, 100);
    tree.UpdateScrollBars(true);
    tree.SetOffsetX(-20);
    ASSERT_EQ(tree.OffsetX(), -20);
    const QImage image = tree.paintHeaderToImage();
    EXPECT_NE(at(image, 60, 9), face);
    EXPECT_LT(qGray(image.pixel(59, 9)), qGray(image.pixel(60, 9)));
    EXPECT_EQ(at(image, 75, 9), face) << "the first button's inside, no longer an edge";
}

TEST_F(HeaderStripTest, TheWindowShowsTheHeaderAboveTheRows)
{
    const QImage shot = tree.grab().toImage();
    const QRect contents = tree.contentsRect();
    EXPECT_EQ(at(shot, contents.left() + 270, contents.top() + 9), face);
    EXPECT_NE(at(shot, contents.left() + 80, contents.top() + 9), face);
    EXPECT_EQ(at(shot, contents.left() + 270, contents.top() + 19 + 40), ColorToRGB(platform::clWindow));
}

// The header keeps its captions shaped from paint to paint: a new caption,
// font or width paints what a header made that way paints.
TEST_F(HeaderStripTest, TheHeaderPaintsWhatItsColumnsHoldAfterEveryChange)
{
    TLTHeader &header = *tree.Header();
    using Change = void (*)(TLTHeader &);
    const Change changes[] = {
        [](TLTHeader &Header) { Header.Columns()[1].SetText(QStringLiteral("Energy (kWh)")); },
        [](TLTHeader &Header) {
            THeaderFont font = Header.Font();
            font.Height = -13;
            Header.SetFont(font);
        },
        [](TLTHeader &Header) { Header.Columns()[1].SetWidth(40); },
        [](TLTHeader &Header) { Header.Columns()[1].SetWidth(100); },
    };
    tree.paintHeaderToImage();
    int step = 0;
    for (const Change change : changes) {
        change(header);
        // A header made in the new state keeps nothing from before.
        TreeWidgetProbe made;
        made.resize(300, 100);
        showHeaderColumns(made, {80, 100, 60});
        for (int i = 0; i <= step; ++i)
            changes[i](*made.Header());
        EXPECT_EQ(tree.paintHeaderToImage(), made.paintHeaderToImage()) << "after change " << step;
        ++step;
    }
}

// Qt takes the focus away while it tears the window down, after the tree's
// own parts are gone: nothing that answers that may read them (the
// sanitizers see any read of freed memory). String and draw tree, alone and
// as a child of an open window that goes with it.
TEST(HeaderStripLifetime, AFocusedTreeWithAVisibleHeaderIsDeletedCleanly)
{
    for (const bool drawTree : {false, true})
        for (const bool inWindow : {false, true}) {
            SCOPED_TRACE(std::string(drawTree ? "draw tree" : "string tree") + (inWindow ? ", in a window" : ""));
            auto window = std::make_unique<QWidget>();
            window->setAttribute(Qt::WA_DontShowOnScreen);
            TBaseLazyTreeWidget *tree = nullptr;
            if (drawTree)
                tree = new TLazyDrawTree;
            else
                tree = new TreeWidgetProbe;
            tree->setAttribute(Qt::WA_DontShowOnScreen);
            if (inWindow)
                tree->setParent(window.get());
            TLTHeader &header = *tree->Header();
            header.Columns().Add().SetText(QStringLiteral("A"));
            header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
            tree->RecalcHeaderRect();
            QWidget &shown = inWindow ? *window : static_cast<QWidget &>(*tree);
            shown.show();
            tree->show();
            QApplication::setActiveWindow(&shown);
            tree->setFocus();
            ASSERT_TRUE(tree->hasFocus());
            if (inWindow)
                window.reset();
            else
                delete tree;
            EXPECT_EQ(QApplication::focusWidget(), nullptr);
        }
}

// The header lies above the rows only: the vertical bar runs beside the rows,
// from the header's bottom edge down, and with the header hidden from the top.
TEST_F(HeaderStripTest, TheVerticalBarRunsBesideTheRowsOnly)
{
    tree.addNodes(100);
    tree.show();
    for (bool headerShown : {true, false}) {
        TLTHeaderOptions options = tree.Header()->Options();
        if (headerShown)
            options += TLTHeaderOption::hoVisible;
        else
            options -= TLTHeaderOption::hoVisible;
        tree.Header()->SetOptions(options);
        QApplication::processEvents();
        const QScrollBar *bar = tree.verticalScrollBar();
        ASSERT_TRUE(bar->isVisible()) << headerShown;
        const QRect rows = tree.viewport()->geometry();
        const QRect barRect(bar->mapTo(&tree, QPoint(0, 0)), bar->size());
        EXPECT_EQ(barRect.top(), rows.top()) << headerShown;
        EXPECT_EQ(barRect.bottom(), rows.bottom()) << headerShown;
    }
}

} // namespace
} // namespace vtreetest
