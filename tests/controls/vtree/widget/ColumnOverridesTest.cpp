// A descendant's columns and column collection: what they override is what
// the window paints, clicks and looks up.
#include "HeaderColumns.h"

#include "controls/vtree/widget/DragImage.h"
#include "controls/vtree/widget/HeaderPopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace vtreetest {
namespace {

// A caption of its own: the stored one with the unit after it, and a cell
// one pixel narrower on each side than its width.
class UnitColumn : public TLazyTreeColumn {
public:
    using TLazyTreeColumn::TLazyTreeColumn;
    QString Text() const override { return TLazyTreeColumn::Text() + QStringLiteral(" (kWh)"); }
    // Takes one pixel off each side: the second column of widths 80 and 100 spans 80..180
    // unscrolled, so it answers 81..179, a width of 98, which the repaint test expects.
    QRect GetRect() const override { return TLazyTreeColumn::GetRect().adjusted(1, 0, -1, 0); }
};

// A probe tree whose column factory builds every column as a UnitColumn.
class UnitTree : public TreeWidgetProbe {
public:
    TLazyTreeColumnClass TreeColumnClass() const override
    {
        // Each call makes a fresh column in a unique_ptr, built for the collection passed in.
        return [](TLazyTreeColumns &Owner) { return std::make_unique<UnitColumn>(Owner); };
    }
};

// Paints the overriding tree's header beside a plain tree whose stored captions already carry the
// unit, so equal images show that the header paints the overridden Text().
TEST(ColumnOverrides, TheCaptionAColumnAnswersIsWhatTheHeaderItsMenuAndTheExportsShow)
{
    UnitTree own;
    showHeaderColumns(own, {110, 110}, {QStringLiteral("Energy"), QStringLiteral("Power")});
    TreeWidgetProbe plain;
    showHeaderColumns(plain, {110, 110}, {QStringLiteral("Energy (kWh)"), QStringLiteral("Power (kWh)")});
    // Both trees get the same size so their header images can be compared pixel for pixel.
    for (TreeWidgetProbe *tree : {static_cast<TreeWidgetProbe *>(&own), &plain})
        tree->resize(300, 100);
    EXPECT_EQ(own.paintHeaderToImage(), plain.paintHeaderToImage());

    TLTHeaderPopupMenu menu(&own);
    menu.SetPopupComponent(&own);
    // The menu is rebuilt after its component is set, so its actions come from this tree's two
    // columns.
    menu.RebuildItems();
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Energy (kWh)"));
    // The export of all content carries the shown caption too.
    EXPECT_TRUE(own.ContentToHTML(TLSTTextSourceType::tstAll).contains(QStringLiteral("Power (kWh)")));
    EXPECT_EQ(own.Header()->Columns()[0].GetDisplayName(), QStringLiteral("Energy (kWh)"));

    // A stream keeps the caption stored, not the one shown.
    QBuffer stream;
    // ReadWrite lets the same buffer be read back after writing.
    stream.open(QIODevice::ReadWrite);
    own.Header()->SaveToStream(stream);
    // Without the seek, loading would start at the end of what was written.
    stream.seek(0);
    TreeWidgetProbe loaded;
    loaded.Header()->LoadFromStream(stream);
    // The loaded tree is a plain probe, so its Text() is the stored caption with no unit added.
    EXPECT_EQ(loaded.Header()->Columns()[0].Text(), QStringLiteral("Energy"));
}

TEST(ColumnOverrides, AColumnsRectangleIsWhatItsRepaintCovers)
{
    UnitTree tree;
    tree.resize(300, 100);
    // Widths 80 and 100 put the second column at 80..180 before UnitColumn trims it.
    showHeaderColumns(tree, {80, 100});
    // The second column's own rectangle, 81 .. 179, scrolled with the tree.
    EXPECT_EQ(tree.HeaderInvalidRect(1, false), QRect(81, 0, 98, 19));
}

// A collection that keeps the points it was asked about, the clicks and the
// paints, and answers as the test sets it.
class CollectingColumns : public TLazyTreeColumns {
public:
    using TLazyTreeColumns::ColumnFromPosition;
    using TLazyTreeColumns::TLazyTreeColumns;

    // Records each point, then passes it on unless keepClicks is set, so a test can swallow a
    // click before the base handling sorts or reports it.
    void ProcessHeaderClick(QPoint P, TMouseButton Button, bool DblClick, bool Force) override
    {
        clicks.push_back(P);
        if (!keepClicks)
            TLazyTreeColumns::ProcessHeaderClick(P, Button, DblClick, Force);
    }
    // The strip-level paint records its rectangle and horizontal offset, and paints only when
    // keepPaints is off.
    void PaintHeader(platform::TCanvas &Canvas, QRect R, int HOffset) override
    {
        strips.push_back({R, HOffset});
        if (!keepPaints)
            TLazyTreeColumns::PaintHeader(Canvas, R, HOffset);
    }
    // The range-level paint records the area and target point and always paints through.
    void PaintHeader(platform::TCanvas &Canvas, QRect R, QPoint Target, int RTLOffset) override
    {
        ranges.push_back({R, Target});
        TLazyTreeColumns::PaintHeader(Canvas, R, Target, RTLOffset);
    }
    // With lastForAll set, any valid hit is reported as the last column: x=20 lies in column 0 of
    // three but yields 2. Misses are returned as found.
    TColumnIndex ColumnFromPosition(QPoint P, bool Relative) const override
    {
        const TColumnIndex found = TLazyTreeColumns::ColumnFromPosition(P, Relative);
        return lastForAll && IsValidColumn(found) ? Count() - 1 : found;
    }
    // Refuses the splitter of fixedWidthColumn before asking the base, so that column's edge
    // cannot be dragged.
    bool QueryCanSplitterResizeColumn(QPoint P, TColumnIndex Column, bool Allowed) override
    {
        return Column != fixedWidthColumn && TLazyTreeColumns::QueryCanSplitterResizeColumn(P, Column, Allowed);
    }

    std::vector<QPoint> clicks;
    std::vector<std::pair<QRect, int>> strips;
    std::vector<std::pair<QRect, QPoint>> ranges;
    bool keepClicks = false;
    bool keepPaints = false;
    bool lastForAll = false;
    // InvalidColumn by default, so no column is refused.
    TColumnIndex fixedWidthColumn = InvalidColumn;
};

// The header builds its collection as CollectingColumns, which the fixture's static_cast in
// columns() relies on.
class CollectingHeader : public TLTHeader {
public:
    using TLTHeader::TLTHeader;
    TLazyTreeColumnsClass ColumnsClass() const override
    {
        return [](TLTHeader &Header) { return std::make_unique<CollectingColumns>(Header); };
    }
};

// A tree of 300 pixels whose header is a CollectingHeader with three columns
// of 80, 100 and 60 pixels.
class CollectionOverrides : public ::testing::Test {
protected:
    // showThreeColumns returns the header strip widget, and all mouse events are sent there.
    void SetUp() override
    {
        strip = showThreeColumns(tree);
        ASSERT_NE(strip, nullptr);
    }
    CollectingColumns &columns() { return static_cast<CollectingColumns &>(tree.Header()->Columns()); }
    void mouse(QEvent::Type Type, QPoint At)
    {
        // A press reports the left button held, and a release reports none.
        const Qt::MouseButtons held = Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(Type, QPointF(At), QPointF(strip->mapToGlobal(At)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    }
    void click(QPoint At)
    {
        mouse(QEvent::MouseButtonPress, At);
        mouse(QEvent::MouseButtonRelease, At);
    }

    // The header factory is given at construction, so the tree's header is a CollectingHeader from
    // the start.
    TreeWidgetProbe tree{[](TBaseLazyTree *Tree) { return std::make_unique<CollectingHeader>(Tree); }};
    QWidget *strip = nullptr;
};

TEST_F(CollectionOverrides, ItsClickStepSeesEveryClickAndMayKeepIt)
{
    TLTHeader &header = *tree.Header();
    // Auto sort makes a click that passes through set the sort column, a visible trace of the base
    // handling.
    header.SetOptions(header.Options() + TLTHeaderOption::hoHeaderClickAutoSort);
    std::vector<TColumnIndex> clicked;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &Hit) { clicked.push_back(Hit.Column); };
    columns().keepClicks = true;
    // x=120 lies in the second column, 80..180.
    click({120, 9});
    // Client points: the header lies above the rows.
    EXPECT_EQ(columns().clicks, std::vector<QPoint>{QPoint(120, 9 - 19)});
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(header.SortColumn(), NoColumn) << "a kept click sorts nothing";
    columns().keepClicks = false;
    // With keepClicks off, the base handling both fires OnHeaderClick and sorts column 1.
    click({120, 9});
    EXPECT_EQ(clicked, std::vector<TColumnIndex>{1});
    EXPECT_EQ(header.SortColumn(), 1);
}

TEST_F(CollectionOverrides, ItsPaintingSeesEveryPaintOfTheHeader)
{
    const QImage painted = tree.paintHeaderToImage();
    const int width = painted.width();
    // A single strip paint covers the whole header, 19 pixels high, at offset 0.
    ASSERT_EQ(columns().strips.size(), 1u);
    EXPECT_EQ(columns().strips[0], std::make_pair(QRect(0, 0, width, 19), 0));
    // No fixed column: the scrolling ones are one range, from the strip's start.
    ASSERT_EQ(columns().ranges.size(), 1u);
    EXPECT_EQ(columns().ranges[0], std::make_pair(QRect(0, 0, width, 19), QPoint(0, 0)));

    // A fixed first column is painted apart, unscrolled; the rest scrolls.
    TLazyTreeColumn &first = columns()[0];
    // With the first column fixed and the window at 150 against a range of 240, the tree can
    // scroll by 30.
    first.SetOptions(first.Options() + TLTColumnOption::coFixed);
    tree.resize(150, 100);
    tree.UpdateScrollBars(true);
    tree.SetOffsetX(-30);
    columns().ranges.clear();
    const int narrow = tree.paintHeaderToImage().width();
    ASSERT_EQ(columns().ranges.size(), 2u);
    // The scrolling range is drawn at x=80, after the fixed column; its source starts 30 further
    // on, at 110, and spans narrow - 80.
    EXPECT_EQ(columns().ranges[0], std::make_pair(QRect(80 + 30, 0, narrow - 80, 19), QPoint(80, 0)));
    // The fixed column is painted after the scrolling range, from its unscrolled place at 0.
    EXPECT_EQ(columns().ranges[1], std::make_pair(QRect(0, 0, 80, 19), QPoint(0, 0)));

    // An override that paints nothing leaves the strip as it was.
    columns().keepPaints = true;
    const QImage kept = tree.paintHeaderToImage();
    // x=40 lies in the fixed column, which stays white because nothing painted there.
    EXPECT_EQ(kept.pixel(40, 9), qRgb(255, 255, 255));
}

TEST_F(CollectionOverrides, ADraggedColumnsPictureIsPaintedThroughIt)
{
    columns().ranges.clear();
    // A press at 120 in the second column followed by a move to 160 starts dragging that column.
    mouse(QEvent::MouseButtonPress, {120, 9});
    QMouseEvent moved(QEvent::MouseMove, QPointF(160, 9), QPointF(strip->mapToGlobal(QPoint(160, 9))), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &moved);
    ASSERT_TRUE(tree.Header()->DragImage()->Visible());
    // Among the strip's own paints, which the picture's first showing brings.
    const auto picture = std::make_pair(QRect(80, 0, 100, 19), QPoint(0, 0));
    EXPECT_NE(std::find(columns().ranges.begin(), columns().ranges.end(), picture), columns().ranges.end());
    // The release ends the drag begun above.
    mouse(QEvent::MouseButtonRelease, {160, 9});
}

TEST_F(CollectionOverrides, ItsLookupIsTheOneTheMouseUses)
{
    std::vector<TColumnIndex> clicked;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &Hit) { clicked.push_back(Hit.Column); };
    columns().lastForAll = true;
    // x=20 lies in column 0, but the override answers 2, and the mouse handling below reports the
    // same.
    EXPECT_EQ(tree.HeaderColumnAt({20, 9}), 2);
    click({20, 9});
    EXPECT_EQ(clicked, std::vector<TColumnIndex>{2});
    EXPECT_EQ(columns().ColumnFromPosition(QPoint(20, 9), false), 2);
}

TEST_F(CollectionOverrides, ItDecidesWhichSplitterResizes)
{
    columns().fixedWidthColumn = 0;
    // y=-9 is above the client area, in the header; x=80 is column 0's right edge, which the
    // override refuses.
    EXPECT_FALSE(tree.Header()->FindSplitterColumn({80, -9})) << "the first column's edge";
    EXPECT_TRUE(tree.Header()->FindSplitterColumn({180, -9}));
    // The accepted splitter at 180 is column 1's, and the collection records it as the column to
    // track.
    EXPECT_EQ(columns().TrackIndex(), 1);
}

} // namespace
} // namespace vtreetest
