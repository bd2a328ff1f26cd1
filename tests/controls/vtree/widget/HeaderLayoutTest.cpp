// The header's layout as the tree's window changes size: spring columns,
// the fixed area's and the height's percentages, the auto-size column, the
// sliding resize and what of the header repaints.
#include "HeaderColumns.h"

#include "platform/Color.h"
#include "support/PaintCounter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResizeEvent>

namespace vtreetest {
namespace {

class HeaderLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.resize(300, 200);
        showHeaderColumns(tree, {80, 100, 60});
    }
    TLTHeader &header() { return *tree.Header(); }
    TLazyTreeColumns &columns() { return header().Columns(); }
    void addOptions(TColumnIndex column, TLTColumnOptions options)
    {
        columns()[column].SetOptions(columns()[column].Options() + options);
    }
    std::vector<int> widths()
    {
        std::vector<int> result;
        for (TColumnIndex i = 0; i < columns().Count(); ++i)
            result.push_back(columns()[i].Width());
        return result;
    }

    TreeWidgetProbe tree;
};

TEST_F(HeaderLayoutTest, SpringColumnsShareTheChangeOfTheTreesWidth)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoAutoSpring);
    addOptions(0, {TLTColumnOption::coAutoSpring});
    addOptions(2, {TLTColumnOption::coAutoSpring});
    const struct {
        int width;
        std::vector<int> expected;
    } steps[] = {
        {400, {130, 100, 110}}, // 100 more: 50 each
        {401, {130, 100, 110}}, // half a pixel each, kept
        {402, {131, 100, 110}}, // the halves make a pixel each, but one pixel is all there is
        {302, {81, 100, 61}},   // the pixel owed comes with the next change
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.width);
        tree.resize(s.width, 200);
        EXPECT_EQ(widths(), s.expected);
    }
    // Without hoAutoSpring the widths stay.
    header().SetOptions(header().Options() - TLTHeaderOption::hoAutoSpring);
    tree.resize(500, 200);
    EXPECT_EQ(widths(), (std::vector<int>{81, 100, 61}));
}

TEST_F(HeaderLayoutTest, EveryResizeAppliesTheFixedAreasPercentagesAgain)
{
    addOptions(0, {TLTColumnOption::coFixed});
    TLTFixedAreaConstraints limits;
    limits.MaxWidthPercent = 20;
    header().SetFixedAreaConstraints(limits);
    // Narrower windows narrow the fixed column; a wider one keeps it.
    int fixed = 0;
    for (int width : {250, 200, 500}) {
        SCOPED_TRACE(width);
        tree.resize(width, 200);
        if (width < 500)
            fixed = tree.ClientWidth() * 20 / 100;
        EXPECT_EQ(columns()[0].Width(), fixed);
    }
    limits.MaxWidthPercent = 0;
    limits.MinWidthPercent = 30;
    header().SetFixedAreaConstraints(limits);
    // New limits apply at once; a minimum only ever widens.
    const int widened = tree.ClientWidth() * 30 / 100;
    EXPECT_EQ(columns()[0].Width(), widened);
    tree.resize(400, 200);
    EXPECT_EQ(columns()[0].Width(), widened);
    EXPECT_FALSE(header().States().contains(THeaderState::hsScaling));
    EXPECT_FALSE(header().States().contains(THeaderState::hsNeedScaling));
}

TEST_F(HeaderLayoutTest, AColumnJoiningTheFixedAreaMeetsItsPercentages)
{
    TLTFixedAreaConstraints limits;
    limits.MaxWidthPercent = 20;
    header().SetFixedAreaConstraints(limits);
    EXPECT_EQ(columns()[0].Width(), 80) << "no fixed column yet";
    addOptions(0, {TLTColumnOption::coFixed});
    EXPECT_EQ(columns()[0].Width(), tree.ClientWidth() * 20 / 100);
    // A hidden column joins without a layout.
    columns()[1].SetOptions(columns()[1].Options() - TLTColumnOption::coVisible);
    addOptions(1, {TLTColumnOption::coFixed});
    EXPECT_EQ(columns()[1].Width(), 100);
}

// The fixed area's maximum is a limit of the window: it narrows a fixed column
// below its own minimum, the widest first, also one standing at its minimum.
TEST_F(HeaderLayoutTest, TheFixedAreasMaximumNarrowsAColumnBelowItsMinimum)
{
    for (int minimum : {80, 70}) {
        SCOPED_TRACE(minimum);
        columns()[0].SetMinWidth(minimum);
        columns()[0].SetWidth(80);
        addOptions(0, {TLTColumnOption::coFixed});
        TLTFixedAreaConstraints limits;
        limits.MaxWidthPercent = 20;
        header().SetFixedAreaConstraints(limits);
        EXPECT_EQ(columns()[0].Width(), tree.ClientWidth() * 20 / 100);
        header().SetFixedAreaConstraints({});
        columns()[0].SetOptions(columns()[0].Options() - TLTColumnOption::coFixed);
    }
}

TEST_F(HeaderLayoutTest, TheHeightKeepsItsPercentagesOfTheWholeTree)
{
    TLTFixedAreaConstraints limits;
    limits.MaxHeightPercent = 10;
    header().SetFixedAreaConstraints(limits);
    tree.resize(300, 151);
    // 10 % of the client and the header together.
    EXPECT_EQ(header().Height(), (tree.ClientHeight() + header().Height()) / 10);
    EXPECT_EQ(headerStripOf(tree)->height(), header().Height());
    header().SetHeight(40);
    EXPECT_EQ(header().Height(), 15);
}

TEST_F(HeaderLayoutTest, TheAutoSizeColumnFillsTheWindowAfterEveryResizeOnce)
{
    header().SetAutoSizeIndex(1);
    header().SetOptions(header().Options() + TLTHeaderOption::hoAutoResize);
    std::vector<bool> autoSizing;
    tree.OnColumnResize = [&](HeaderSender Header, TColumnIndex) {
        autoSizing.push_back(Header->States().contains(THeaderState::hsAutoSizing));
    };
    tree.resize(400, 200);
    EXPECT_EQ(columns()[1].Width(), tree.ClientWidth() - 80 - 60);
    ASSERT_FALSE(autoSizing.empty());
    EXPECT_TRUE(autoSizing.front()) << "the fitting's resize is reported while it fits";
    EXPECT_FALSE(header().States().contains(THeaderState::hsAutoSizing));
}

TEST_F(HeaderLayoutTest, AnAnimatedResizeEndsAtTheLimitedWidth)
{
    const struct {
        const char *what;
        bool headerOff, columnOff;
        int asked, expected;
    } cases[] = {
        {"animated, not on screen", false, false, 200, 200},
        {"header option", true, false, 150, 150},
        {"column option", false, true, 5, 10},
        {"above the maximum", false, false, 20000, 10000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TLTHeaderOptions options = header().Options() - TLTHeaderOption::hoDisableAnimatedResize;
        if (c.headerOff)
            options += TLTHeaderOption::hoDisableAnimatedResize;
        header().SetOptions(options);
        TLTColumnOptions column = columns()[1].Options() - TLTColumnOption::coDisableAnimatedResize;
        if (c.columnOff)
            column += TLTColumnOption::coDisableAnimatedResize;
        columns()[1].SetOptions(column);
        tree.AnimatedResize(1, c.asked);
        EXPECT_EQ(columns()[1].Width(), c.expected);
    }
    tree.AnimatedResize(7, 50); // no such column: nothing
}

// While the tree loads, positions and the main column are only kept; when
// it has loaded they take effect: a position given twice or out of range
// goes to the first free place, the main column comes into range.
TEST(HeaderLoading, PositionsAndTheMainColumnTakeEffectWhenTheTreeHasLoaded)
{
    TreeWidgetProbe tree;
    TLTHeader &header = *tree.Header();
    tree.BeginLoading();
    for (int width : {80, 100, 60, 40})
        header.Columns().Add().SetWidth(width);
    header.Columns()[2].SetPosition(0);
    header.Columns()[0].SetPosition(1);
    header.Columns()[1].SetPosition(1);
    header.Columns()[3].SetPosition(9);
    header.SetMainColumn(7);
    tree.Loaded();
    EXPECT_EQ(header.Columns().PositionToIndex(), (std::vector<TColumnIndex>{2, 0, 1, 3}));
    EXPECT_EQ(header.Columns()[2].Left(), 0);
    EXPECT_EQ(header.Columns()[0].Left(), 60);
    EXPECT_EQ(header.Columns()[1].Position(), 2u);
    EXPECT_EQ(header.MainColumn(), 3);
}

// A tree on the (offscreen) screen animates; its clock is the test's.
// A tree on screen, which slides its columns when it resizes them.
class HeaderAnimatedTree : public TLazyStringTreeWidget {
public:
    HeaderAnimatedTree()
    {
        resize(300, 100);
        show();
        for (int width : {80, 100, 60})
            FHeader.Columns().Add().SetWidth(width);
        FHeader.SetOptions(FHeader.Options() + TLTHeaderOption::hoVisible);
        RecalcHeaderRect();
    }
};

// The slide is shown step by step while the resize runs; the caller, and
// what fits several columns in turn, reads the new width once it returns.
TEST(HeaderLayoutAnimation, TheWidthIsAssignedWhenTheSlideReturns)
{
    const struct {
        const char *what;
        bool disabled;
        int asked, expected;
        bool slides;
    } cases[] = {
        {"growing", false, 144, 144, true},
        {"shrinking", false, 20, 20, true},
        {"by less than a pixel a step", false, 90, 90, false},
        {"disabled by the column", true, 200, 200, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HeaderAnimatedTree tree;
        TLazyTreeColumn &column = tree.Header()->Columns()[0];
        column.SetMinWidth(0);
        if (c.disabled)
            column.SetOptions(column.Options() + TLTColumnOption::coDisableAnimatedResize);
        QCoreApplication::processEvents();
        std::vector<TColumnIndex> resized;
        tree.OnColumnResize = [&](HeaderSender, TColumnIndex Column) { resized.push_back(Column); };
        testsupport::PaintCounter counter;
        tree.viewport()->installEventFilter(&counter);
        tree.AnimatedResize(0, c.asked);
        EXPECT_EQ(column.Width(), c.expected);
        EXPECT_EQ(resized, std::vector<TColumnIndex>{0});
        EXPECT_EQ(counter.paints > 0, c.slides) << "each step is shown before the resize returns";
    }
}

// A growing column's slide opens a gap at its old edge that shows the
// tree's colour, not the next column as it was, until the width is assigned.
TEST(HeaderLayoutAnimation, AGrowingColumnsGapShowsTheTreesColour)
{
    HeaderAnimatedTree tree;
    tree.AddChild(nullptr);
    tree.SetColor(platform::clAqua);
    tree.Header()->Columns()[1].SetColor(platform::clYellow);
    QCoreApplication::processEvents();
    // Each step paints the header strip first; from the second step on, the
    // rows show the gap the steps before opened, drawn afresh here.
    struct GapWatch : QObject {
        QWidget *viewport = nullptr;
        int paints = 0;
        std::vector<QRgb> seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && ++paints > 1) {
                QImage shown(1, 1, QImage::Format_RGB32);
                viewport->render(&shown, QPoint(), QRegion(80, 2, 1, 1));
                seen.push_back(shown.pixel(0, 0) & 0xFFFFFF);
            }
            return false;
        }
    } watch;
    watch.viewport = tree.viewport();
    QWidget *strip = tree.findChild<QWidget *>(QStringLiteral("HeaderStrip"));
    ASSERT_NE(strip, nullptr);
    strip->installEventFilter(&watch);
    tree.AnimatedResize(0, 144);
    strip->removeEventFilter(&watch);
    ASSERT_FALSE(watch.seen.empty());
    for (QRgb pixel : watch.seen)
        EXPECT_EQ(pixel, 0x00FFFFu) << std::hex << pixel;
    EXPECT_EQ(tree.Header()->Columns()[0].Width(), 144);
}

// Fitting in turn: each column's fit is seen at its new width.
TEST(HeaderLayoutAnimation, AnAnimatedFitReportsEachColumnAtItsNewWidth)
{
    HeaderAnimatedTree tree;
    tree.AddChild(nullptr);
    tree.OnGetText = [](TreeSender, PLazyNode, TColumnIndex, TLSTTextType, QString &Text) {
        Text = QStringLiteral("a text wider than any of the columns");
    };
    std::vector<int> seen;
    tree.OnAfterAutoFitColumn = [&](HeaderSender, TColumnIndex Column) {
        seen.push_back(tree.Header()->Columns()[Column].Width());
    };
    tree.Header()->AutoFitColumns(true, TSmartAutoFitType::smaNoColumn);
    const TLazyTreeColumns &columns = tree.Header()->Columns();
    EXPECT_EQ(seen, (std::vector<int>{columns[0].Width(), columns[1].Width(), columns[2].Width()}));
    EXPECT_GT(columns[0].Width(), 80);
}

TEST_F(HeaderLayoutTest, AColumnsRepaintReachesTheBorderOrTheWholeHeader)
{
    const int height = header().Height();
    const int width = tree.viewport()->width();
    EXPECT_EQ(tree.HeaderInvalidRect(1, false), QRect(80, 0, 100, height));
    EXPECT_EQ(tree.HeaderInvalidRect(1, true), QRect(80, 0, width - 80, height));
    EXPECT_EQ(tree.HeaderInvalidRect(NoColumn, false), QRect(0, 0, width, height));
    header().SetOptions(header().Options() + TLTHeaderOption::hoFullRepaintOnResize);
    EXPECT_EQ(tree.HeaderInvalidRect(1, true), QRect(0, 0, width, height));
    EXPECT_EQ(tree.HeaderInvalidRect(1, false), QRect(80, 0, 100, height));
}

} // namespace
} // namespace vtreetest
