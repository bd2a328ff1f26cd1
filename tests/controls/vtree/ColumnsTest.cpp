// Columns and header as data: limits, display order, removal bookkeeping,
// the distribution of width changes and the header stream.
#include "TreeFixture.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeHeader.h"
#include "platform/Color.h"

#include <QtEndian>
#include <functional>
#include <limits>

namespace vtreetest {
namespace {

using enum TLTColumnOption;

void addColumns(TLTHeader &header, int count, int width = 50)
{
    for (int i = 0; i < count; ++i) {
        TLazyTreeColumn &column = header.Columns().Add();
        column.SetText(QStringLiteral("C%1").arg(i));
        column.SetWidth(width);
    }
}

std::vector<int> widths(const TLTHeader &header)
{
    std::vector<int> result;
    for (int i = 0; i < header.Columns().Count(); ++i)
        result.push_back(header.Columns()[i].Width());
    return result;
}

QByteArray saved(const TLTHeader &header) { return streamedBytes(header); }
void load(TLTHeader &header, const QByteArray &bytes) { loadBytes(header, bytes); }

TEST(Columns, LimitsMarginAndDisplayName)
{
    TLTHeader header;
    addColumns(header, 3);
    TLazyTreeColumn &column = header.Columns()[0];
    EXPECT_EQ(column.Width(), 50);
    column.SetMinWidth(-5);
    EXPECT_EQ(column.MinWidth(), 0);
    column.SetMinWidth(60);
    EXPECT_EQ(column.Width(), 60);
    column.SetMaxWidth(20);
    EXPECT_EQ(column.MaxWidth(), 60);
    column.SetMargin(-1);
    EXPECT_EQ(column.Margin(), 4);
    header.Columns()[2].SetText(QStringLiteral("\u0416"));
    EXPECT_EQ(header.Columns()[2].GetDisplayName(), QStringLiteral("Column 2"));
    EXPECT_EQ(header.Columns()[1].GetDisplayName(), QStringLiteral("C1"));
    EXPECT_EQ(header.Columns()[1].Left(), 60);
    EXPECT_EQ(header.Columns().TotalWidth(), 160);
}

TEST(Columns, PositionsAndIndexesFollowARemoval)
{
    // The mouse keeps the hover index; a collection of its own sets it here.
    struct HoverColumns : TLazyTreeColumns {
        using TLazyTreeColumns::FHoverIndex;
        using TLazyTreeColumns::TLazyTreeColumns;
    };
    struct HoverHeader : TLTHeader {
        TLazyTreeColumnsClass ColumnsClass() const override
        {
            return [](TLTHeader &Header) { return std::make_unique<HoverColumns>(Header); };
        }
    } header;
    addColumns(header, 3);
    header.Columns()[2].SetPosition(0);
    EXPECT_EQ(header.Columns().PositionToIndex(), (std::vector<TColumnIndex>{2, 0, 1}));
    EXPECT_EQ(header.Columns()[2].Left(), 0);
    EXPECT_EQ(header.Columns()[0].Left(), 50);
    header.SetSortColumn(2);
    header.SetAutoSizeIndex(1);
    static_cast<HoverColumns &>(header.Columns()).FHoverIndex = 2;
    header.SetMainColumn(0);

    header.Columns().Delete(0);
    EXPECT_EQ(header.Columns().PositionToIndex(), (std::vector<TColumnIndex>{1, 0}));
    EXPECT_EQ(header.SortColumn(), 1);
    EXPECT_EQ(header.AutoSizeIndex(), 0);
    EXPECT_EQ(header.Columns().HoverIndex(), 1);
    // The new main column is the lowest column left.
    EXPECT_EQ(header.MainColumn(), 0);

    header.Columns().Delete(1);
    header.Columns().Delete(0);
    EXPECT_EQ(header.MainColumn(), NoColumn);
    EXPECT_TRUE(header.Columns().PositionToIndex().empty());
}

// The main column stays on its column when another goes; when it goes
// itself, the lowest column left takes its place.
TEST(Columns, TheMainColumnStaysOnItsColumnThroughARemoval)
{
    const struct {
        int count;
        TColumnIndex main;
        TColumnIndex removed;
        TColumnIndex expected;
    } cases[] = {{3, 2, 0, 1}, {3, 1, 0, 0}, {3, 0, 2, 0}, {3, 1, 1, 0},
                 {3, 0, 0, 0}, {2, 0, 0, 0}, {2, 1, 0, 0}, {1, 0, 0, NoColumn}};
    for (const auto &c : cases) {
        TLTHeader header;
        addColumns(header, c.count);
        header.SetMainColumn(c.main);
        header.Columns().Delete(c.removed);
        EXPECT_EQ(header.MainColumn(), c.expected)
            << c.count << " columns, main " << c.main << ", " << c.removed << " removed";
    }
}

// A column's text reads right to left in every reading direction but left
// to right.
TEST(Columns, EveryDirectionButLeftToRightReadsRightToLeft)
{
    const struct {
        TBiDiMode mode;
        bool rightToLeft;
    } cases[] = {{TBiDiMode::bdLeftToRight, false},
                 {TBiDiMode::bdRightToLeft, true},
                 {TBiDiMode::bdRightToLeftNoAlign, true},
                 {TBiDiMode::bdRightToLeftReadingOnly, true}};
    TLTHeader header;
    TLazyTreeColumn &column = header.Columns().Add();
    for (const auto &c : cases) {
        column.SetBiDiMode(c.mode);
        EXPECT_EQ(column.UseRightToLeftReading(), c.rightToLeft) << int(c.mode);
    }
}

// The tree's focused column names no column once that column goes, by
// removal or by emptying the columns, and stays on its column when one
// before it goes.
TEST(Columns, TheFocusedColumnGoesWithItsColumn)
{
    struct HeaderedTree : TestTree {
        TLTHeader ownHeader{this};
        HeaderedTree() { setHeader(&ownHeader); }
        bool ColumnsUsed() const override { return ownHeader.UseColumns(); }
        bool IsValidColumn(TColumnIndex Column) const override { return ownHeader.Columns().IsValidColumn(Column); }
        TColumnIndex MainColumn() const override { return ownHeader.MainColumn(); }
        bool ColumnAllowsFocus(TColumnIndex Column) const override { return ownHeader.AllowFocus(Column); }
    };
    const struct {
        const char *change;
        std::function<void(TLazyTreeColumns &)> apply;
        TColumnIndex expected;
    } cases[] = {{"the focused column deleted", [](TLazyTreeColumns &C) { C.Delete(2); }, NoColumn},
                 {"the columns emptied", [](TLazyTreeColumns &C) { C.Clear(); }, NoColumn},
                 {"a column before it deleted", [](TLazyTreeColumns &C) { C.Delete(1); }, 1},
                 {"a column after it deleted", [](TLazyTreeColumns &C) { C.Delete(3); }, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        HeaderedTree tree;
        addColumns(tree.ownHeader, 4);
        tree.SetFocusedColumn(2);
        ASSERT_EQ(tree.FocusedColumn(), 2);
        c.apply(tree.ownHeader.Columns());
        EXPECT_EQ(tree.FocusedColumn(), c.expected);
    }
}

// The horizontal scroll step: the visible scrolling columns' average width,
// halves to the even neighbour; the indent when no such column shows.
TEST(Columns, TheScrollStepIsTheRoundedAverageOfTheScrollingColumns)
{
    const struct {
        std::vector<int> widths;
        std::vector<bool> fixed;
        int expected;
    } cases[] = {
        {{50, 51}, {false, false}, 50}, // 50.5: down to the even 50
        {{51, 52}, {false, false}, 52}, // 51.5: up to the even 52
        {{50, 52, 51}, {false, false, false}, 51},
        {{40, 60, 61}, {true, false, false}, 60}, // 60.5 without the fixed column
        {{40}, {true}, 18},
        {{}, {}, 18},
    };
    for (const auto &c : cases) {
        TLTHeader header;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            TLazyTreeColumn &column = header.Columns().Add();
            column.SetWidth(c.widths[i]);
            if (c.fixed[i])
                column.SetOptions(column.Options() + coFixed);
        }
        EXPECT_EQ(header.Columns().GetScrollWidth(18), c.expected) << c.widths.size() << " columns";
    }
}

// Inside an update a column moved twice ends where it was asked to go last:
// its position follows each move at once.
TEST(Columns, AColumnMovedTwiceInAnUpdateEndsAtTheLastPosition)
{
    TLTHeader header;
    addColumns(header, 3);
    TLazyTreeColumns &columns = header.Columns();
    columns.BeginUpdate();
    columns[0].SetPosition(2);
    EXPECT_EQ(columns[0].Position(), 2u);
    columns[0].SetPosition(0);
    columns.EndUpdate();
    EXPECT_EQ(columns.PositionToIndex(), (std::vector<TColumnIndex>{0, 1, 2}));
    EXPECT_EQ(columns[0].Position(), 0u);
}

// The column a hit test finds, walked the plain way: the first visible one
// in position order whose right edge lies beyond x.
TColumnIndex walkedColumnAt(const TLazyTreeColumns &columns, int x, int &left, int &right)
{
    for (const TColumnIndex index : columns.PositionToIndex()) {
        const TLazyTreeColumn &column = columns[index];
        if (column.Options().contains(coVisible) && column.Left() + column.Width() > x) {
            left = column.Left();
            right = left + column.Width();
            return index;
        }
    }
    return InvalidColumn;
}

// The hit test keeps its edges between changes: after each kind of change it
// finds what a walk over the columns finds, at every x and its edges.
TEST(Columns, ColumnAtAPointFollowsEveryChange)
{
    TLTHeader header;
    addColumns(header, 6, 40);
    TLazyTreeColumns &columns = header.Columns();
    const std::function<void()> changes[] = {
        [] {},
        [&] { columns[1].SetWidth(75); },
        [&] { columns[2].SetOptions(columns[2].Options() - coVisible); },
        [&] { columns[4].SetPosition(0); },
        [&] { columns[0].SetOptions(columns[0].Options() + coFixed); },
        [&] { columns.Add().SetWidth(10); },
        [&] { columns.Delete(3); },
        [&] { columns[2].SetOptions(columns[2].Options() + coVisible); },
        [&] {
            columns.BeginUpdate();
            columns[0].SetWidth(5);
            columns[1].SetPosition(3);
        },
        [&] { columns.EndUpdate(); },
        [&] {
            for (int i = 0; i < columns.Count(); ++i)
                columns[i].SetOptions(columns[i].Options() - coVisible);
        },
        [&] { columns.Clear(); },
    };
    int step = 0;
    for (const auto &change : changes) {
        change();
        const int total = columns.TotalWidth();
        EXPECT_EQ(columns.GetVisibleFixedWidth(),
                  [&] {
                      int fixed = 0;
                      for (int i = 0; i < columns.Count(); ++i)
                          if (columns[i].Options().containsAll({coVisible, coFixed}))
                              fixed += columns[i].Width();
                      return fixed;
                  }())
            << "after change " << step;
        for (int x = -1; x <= total + 2; ++x) {
            int left = -7, right = -7, walkedLeft = -7, walkedRight = -7;
            const TColumnIndex found = columns.VisibleColumnEndingAfter(x, left, right);
            const TColumnIndex walked = walkedColumnAt(columns, x, walkedLeft, walkedRight);
            ASSERT_EQ(found, walked) << "after change " << step << " at " << x;
            if (walked != InvalidColumn) {
                ASSERT_EQ(left, walkedLeft) << "after change " << step << " at " << x;
                ASSERT_EQ(right, walkedRight) << "after change " << step << " at " << x;
            }
        }
        ++step;
    }
}

// A descendant's column class is the class of every new column of its tree,
// whoever adds it (the application or a loading stream), and a descendant
// header's collection class holds them.
TEST(Columns, ADescendantsClassesMakeTheColumnsAndTheirCollection)
{
    struct OwnColumn : TLazyTreeColumn {
        using TLazyTreeColumn::TLazyTreeColumn;
        int Unit = 7;
    };
    struct OwnColumns : TLazyTreeColumns {
        using TLazyTreeColumns::TLazyTreeColumns;
    };
    struct OwnHeader : TLTHeader {
        using TLTHeader::TLTHeader;
        TLazyTreeColumnsClass ColumnsClass() const override
        {
            return [](TLTHeader &Header) { return std::make_unique<OwnColumns>(Header); };
        }
    };
    struct OwnTree : TestTree {
        TLazyTreeColumnClass TreeColumnClass() const override
        {
            return [](TLazyTreeColumns &Owner) { return std::make_unique<OwnColumn>(Owner); };
        }
    } tree;
    OwnHeader header(&tree);
    EXPECT_NE(dynamic_cast<OwnColumns *>(&header.Columns()), nullptr);
    addColumns(header, 2);
    OwnHeader loaded(&tree);
    load(loaded, saved(header));
    ASSERT_EQ(loaded.Columns().Count(), 2);
    for (const TLTHeader *h : {static_cast<const TLTHeader *>(&header), static_cast<const TLTHeader *>(&loaded)})
        for (int i = 0; i < 2; ++i) {
            const auto *column = dynamic_cast<const OwnColumn *>(&h->Columns()[i]);
            ASSERT_NE(column, nullptr) << i;
            EXPECT_EQ(column->Unit, 7);
        }
    // Without a tree, or with the base classes, the columns are the base's.
    TLTHeader plain;
    addColumns(plain, 1);
    EXPECT_EQ(dynamic_cast<OwnColumn *>(&plain.Columns()[0]), nullptr);
    EXPECT_EQ(dynamic_cast<OwnColumns *>(&plain.Columns()), nullptr);
}

// A descendant's collection hears of every column that joins or leaves and
// of every change, and it is its Add and Clear that loading and copying use.
TEST(Columns, ADescendantsCollectionIsToldOfEveryColumnAndChange)
{
    struct ToldColumns : TLazyTreeColumns {
        using TLazyTreeColumns::TLazyTreeColumns;
        TLazyTreeColumn &Add() override
        {
            calls.push_back(QStringLiteral("add"));
            return TLazyTreeColumns::Add();
        }
        void Clear() override
        {
            calls.push_back(QStringLiteral("clear"));
            TLazyTreeColumns::Clear();
        }
        void Notify(TLazyTreeColumn &Item, TCollectionNotification Action) override
        {
            static const char *const names[] = {"added", "extracting", "deleting"};
            calls.push_back(QLatin1String(names[int(Action)]) + QString::number(Item.Index()));
            TLazyTreeColumns::Notify(Item, Action);
        }
        void Update(TLazyTreeColumn *Item) override
        {
            calls.push_back(QStringLiteral("update") + (Item ? QString::number(Item->Index()) : QStringLiteral("All")));
            TLazyTreeColumns::Update(Item);
        }
        QStringList calls;
    };
    struct ToldHeader : TLTHeader {
        TLazyTreeColumnsClass ColumnsClass() const override
        {
            return [](TLTHeader &Header) { return std::make_unique<ToldColumns>(Header); };
        }
    };
    ToldHeader header;
    auto &told = static_cast<ToldColumns &>(header.Columns());
    header.Columns().Add();
    header.Columns().Add();
    EXPECT_EQ(told.calls, (QStringList{"add", "added0", "updateAll", "add", "added1", "updateAll"}));
    told.calls.clear();
    header.Columns()[1].SetText(QStringLiteral("Volume"));
    header.Columns().Delete(0);
    EXPECT_EQ(told.calls, (QStringList{"update1", "deleting0", "updateAll"}));

    told.calls.clear();
    ToldHeader copy;
    load(copy, saved(header));
    EXPECT_EQ(static_cast<ToldColumns &>(copy.Columns()).calls.mid(0, 2), (QStringList{"clear", "add"}));
    told.calls.clear();
    header.Columns().Assign(copy.Columns());
    EXPECT_EQ(told.calls.mid(0, 3), (QStringList{"clear", "extracting0", "add"}));
    EXPECT_TRUE(header.Columns().Equals(copy.Columns()));
}

// A new column takes the tree's colour and reading direction as it is
// made, so that a descendant's column may set its own in its constructor.
TEST(Columns, ADescendantsColumnKeepsTheColourItsConstructorSets)
{
    struct RedColumn : TLazyTreeColumn {
        explicit RedColumn(TLazyTreeColumns &Owner) : TLazyTreeColumn(Owner)
        {
            SetColor(platform::clRed);
            SetBiDiMode(TBiDiMode::bdLeftToRight);
        }
    };
    struct AquaTree : TestTree {
        bool red = false;
        TColor Color() const override { return platform::clAqua; }
        TBiDiMode BiDiMode() const override { return TBiDiMode::bdRightToLeft; }
        TLazyTreeColumnClass TreeColumnClass() const override
        {
            if (!red)
                return TestTree::TreeColumnClass();
            return [](TLazyTreeColumns &Owner) { return std::make_unique<RedColumn>(Owner); };
        }
    };
    const struct {
        bool red;
        TColor color;
        TBiDiMode bidiMode;
        bool parentColor;
    } cases[] = {{false, platform::clAqua, TBiDiMode::bdRightToLeft, true},
                 {true, platform::clRed, TBiDiMode::bdLeftToRight, false}};
    for (const auto &c : cases) {
        AquaTree tree;
        tree.red = c.red;
        TLTHeader header(&tree);
        const TLazyTreeColumn &column = header.Columns().Add();
        EXPECT_EQ(column.Color(), c.color) << c.red;
        EXPECT_EQ(column.BiDiMode(), c.bidiMode) << c.red;
        EXPECT_EQ(column.Options().contains(coParentColor), c.parentColor) << c.red;
    }
}

// A column reads and writes its caption through its accessors, so that a
// descendant's are the ones copying, comparing and listing use.
TEST(Columns, CopiesAndComparisonsGoThroughTheCaptionsAccessors)
{
    struct UpperColumn : TLazyTreeColumn {
        using TLazyTreeColumn::TLazyTreeColumn;
        QString Text() const override { return TLazyTreeColumn::Text().toUpper(); }
        void SetText(const QString &Value) override { TLazyTreeColumn::SetText(Value + QStringLiteral("!")); }
    };
    struct UpperTree : TestTree {
        TLazyTreeColumnClass TreeColumnClass() const override
        {
            return [](TLazyTreeColumns &Owner) { return std::make_unique<UpperColumn>(Owner); };
        }
    } tree;
    TLTHeader plain;
    TLazyTreeColumn &source = plain.Columns().Add();
    source.SetText(QStringLiteral("Flow"));
    TLTHeader upper(&tree);
    TLazyTreeColumn &copied = upper.Columns().Add();
    copied.Assign(source);
    EXPECT_EQ(copied.Text(), QStringLiteral("FLOW!"));
    EXPECT_EQ(copied.GetDisplayName(), QStringLiteral("FLOW!"));
    EXPECT_FALSE(copied.Equals(source));
    source.SetText(QStringLiteral("FLOW!"));
    EXPECT_TRUE(copied.Equals(source));
}

// A column taking over another's settings also takes its place in the
// display order, and then equals it.
TEST(Columns, ACopiedColumnMovesToTheSourcesPosition)
{
    TLTHeader source;
    addColumns(source, 3);
    source.Columns()[2].SetPosition(0);
    ASSERT_EQ(source.Columns()[1].Position(), 2u);
    TLTHeader header;
    addColumns(header, 3);
    header.Columns().SetItem(0, source.Columns()[1]);
    EXPECT_EQ(header.Columns().PositionToIndex(), (std::vector<TColumnIndex>{1, 2, 0}));
    EXPECT_TRUE(header.Columns()[0].Equals(source.Columns()[1]));
    EXPECT_EQ(header.Columns()[0].Left(), 100);
}

// A change of the whole collection reaches the window once: one range
// update and one repaint, whether it comes alone or at the end of an update.
TEST(Columns, AChangeReachesTheWindowOnce)
{
    struct CountingTree : TestTree {
        TLTHeader ownHeader{this};
        int rangeUpdates = 0;
        int repaints = 0;
        CountingTree() { setHeader(&ownHeader); }
        void UpdateScrollBars(bool) override { ++rangeUpdates; }
        void Invalidate() override { ++repaints; }
    };
    using Change = void (*)(TLazyTreeColumns &);
    const struct {
        const char *change;
        Change apply;
    } cases[] = {
        {"a column added", [](TLazyTreeColumns &C) { C.Add(); }},
        {"a column deleted", [](TLazyTreeColumns &C) { C.Delete(0); }},
        {"a width in an update",
         [](TLazyTreeColumns &C) {
             C.BeginUpdate();
             C[0].SetWidth(70);
             C.EndUpdate();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        CountingTree tree;
        addColumns(tree.ownHeader, 3);
        tree.rangeUpdates = tree.repaints = 0;
        c.apply(tree.ownHeader.Columns());
        EXPECT_EQ(tree.rangeUpdates, 1);
        EXPECT_EQ(tree.repaints, 1);
    }
}

TEST(Header, MainAndSortColumnStayInRange)
{
    // The tree asks its header through its hooks, as the widget will.
    struct HeaderedTree : TestTree {
        TLTHeader ownHeader{this};
        HeaderedTree() { setHeader(&ownHeader); }
        bool ColumnsUsed() const override { return ownHeader.UseColumns(); }
        bool IsValidColumn(TColumnIndex Column) const override { return ownHeader.Columns().IsValidColumn(Column); }
        TColumnIndex MainColumn() const override { return ownHeader.MainColumn(); }
        bool ColumnAllowsFocus(TColumnIndex Column) const override { return ownHeader.AllowFocus(Column); }
    } tree;
    TLTHeader &header = tree.ownHeader;
    header.SetMainColumn(7);
    EXPECT_EQ(header.MainColumn(), NoColumn);
    addColumns(header, 3);
    header.SetMainColumn(7);
    EXPECT_EQ(header.MainColumn(), 2);
    EXPECT_EQ(tree.FocusedColumn(), 2);
    header.SetSortColumn(-5);
    EXPECT_EQ(header.SortColumn(), NoColumn);
    header.SetSortColumn(9);
    EXPECT_EQ(header.SortColumn(), 2);
}

TEST(Header, EachPercentageMovesItsPartnerOnlyPastItAndACopyTakesAllFour)
{
    using Limits = TLTFixedAreaConstraints;
    auto values = [](const Limits &l) {
        return std::vector<int>{l.MaxHeightPercent, l.MaxWidthPercent, l.MinHeightPercent, l.MinWidthPercent};
    };
    struct Case {
        const char *what;
        Limits before;
        void (TLTHeader::*setter)(TLTConstraintPercent);
        int value;
        std::vector<int> after; // max height, max width, min height, min width
    };
    const Case cases[] = {
        {"a maximum below its minimum lowers it",
         {50, 40, 10, 20},
         &TLTHeader::SetMaxWidthPercent,
         15,
         {50, 15, 10, 15}},
        {"a minimum above its maximum raises it",
         {50, 40, 10, 20},
         &TLTHeader::SetMinWidthPercent,
         60,
         {50, 60, 10, 60}},
        {"a maximum above its minimum moves nothing",
         {50, 40, 10, 20},
         &TLTHeader::SetMaxHeightPercent,
         30,
         {30, 40, 10, 20}},
        {"no maximum leaves the minimum", {50, 40, 10, 20}, &TLTHeader::SetMaxHeightPercent, 0, {0, 40, 10, 20}},
        {"a minimum without a maximum sets none", {0, 0, 0, 0}, &TLTHeader::SetMinHeightPercent, 30, {0, 0, 30, 0}},
        {"past 100 is 100", {50, 40, 10, 20}, &TLTHeader::SetMinHeightPercent, 250, {100, 40, 100, 20}},
        {"below 0 is no limit", {50, 40, 10, 20}, &TLTHeader::SetMaxWidthPercent, -3, {50, 0, 10, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLTHeader header;
        header.SetFixedAreaConstraints(c.before);
        (header.*c.setter)(c.value);
        EXPECT_EQ(values(header.FixedAreaConstraints()), c.after);
    }
    // The whole set, and a copy of a header, keep a minimum above its maximum.
    TLTHeader source;
    source.SetFixedAreaConstraints({10, 20, 40, 60});
    EXPECT_EQ(values(source.FixedAreaConstraints()), (std::vector<int>{10, 20, 40, 60}));
    TLTHeader copy;
    copy.Assign(source);
    EXPECT_EQ(values(copy.FixedAreaConstraints()), (std::vector<int>{10, 20, 40, 60}));
}

TEST(Header, AutoResizeGivesTheRestToItsColumn)
{
    TLTHeader header;
    addColumns(header, 3);
    header.SetClientWidth(400);
    header.SetAutoSizeIndex(7);
    header.SetOptions(header.Options() + TLTHeaderOption::hoAutoResize);
    EXPECT_EQ(widths(header), (std::vector<int>{50, 50, 300}));
    header.SetAutoSizeIndex(0);
    EXPECT_EQ(widths(header), (std::vector<int>{50, 50, 300}));
    // Only the fitting sets the auto-size column's width.
    header.Columns()[0].SetWidth(10);
    EXPECT_EQ(header.Columns()[0].Width(), 50);
    header.SetClientWidth(500);
    header.Columns()[1].SetWidth(60);
    EXPECT_EQ(widths(header), (std::vector<int>{140, 60, 300}));
}

TEST(Header, ResizeColumnsRotatesTheOddPixels)
{
    TLTHeader header;
    addColumns(header, 3);
    EXPECT_EQ(header.ResizeColumns(4, 0, 2, {}), 4);
    EXPECT_EQ(widths(header), (std::vector<int>{52, 51, 51}));
    EXPECT_EQ(header.ResizeColumns(4, 0, 2, {}), 4);
    EXPECT_EQ(widths(header), (std::vector<int>{53, 53, 52}));
    EXPECT_EQ(header.ResizeColumns(0, 0, 2, {}), 0);
}

TEST(Header, ResizeColumnsEndsWhateverTheLimits)
{
    struct Case {
        int changeBy;
        TColumnIndex from, to;
        TLTColumnOptions options;
        std::vector<int> after;
    };
    // Column 1 cannot shrink below 50, column 2 cannot grow beyond 50.
    const Case cases[] = {
        {1000000, 0, 2, {}, {10000, 10000, 50}},
        {-1000000, 0, 2, {}, {10, 50, 10}},
        {-3, 1, 1, {}, {50, 50, 50}},
        {5, 0, 2, TLTColumnOptions{coFixed}, {50, 50, 50}},
        {7, 5, 9, {}, {50, 50, 50}},
        {-7, 2, 0, {}, {50, 50, 50}},
    };
    for (const Case &c : cases) {
        TLTHeader header;
        addColumns(header, 3);
        header.Columns()[2].SetMaxWidth(50);
        header.Columns()[1].SetMinWidth(50);
        const int applied = header.ResizeColumns(c.changeBy, c.from, c.to, c.options);
        EXPECT_EQ(widths(header), c.after) << c.changeBy;
        int total = 0;
        for (int width : c.after)
            total += width - 50;
        EXPECT_EQ(applied, total);
    }
}

// Widths and limits can be anything a stream holds: sums never overflow.
TEST(Header, HugeWidthsAreSummedWithoutOverflow)
{
    constexpr int most = std::numeric_limits<int>::max();
    TLTHeader header;
    addColumns(header, 3);
    for (int i = 0; i < 3; ++i)
        header.Columns()[i].SetMaxWidth(most);
    EXPECT_EQ(header.ResizeColumns(most, 0, 2, {}), most);
    EXPECT_EQ(header.Columns().TotalWidth(), most);
    EXPECT_EQ(header.Columns()[2].Left(), header.Columns()[0].Width() + header.Columns()[1].Width());
    // The auto-size column (0) is what the client width leaves, at least its minimum.
    header.SetClientWidth(100);
    header.SetOptions(header.Options() + TLTHeaderOption::hoAutoResize);
    EXPECT_EQ(header.Columns()[0].Width(), 10);
    EXPECT_LT(header.ResizeColumns(std::numeric_limits<int>::min(), 0, 2, {}), 0);
    EXPECT_EQ(widths(header), (std::vector<int>{80, 10, 10}));
}

// The header asks its tree to resize and repaint: a descendant tree sees
// every restored width and every repainted cell.
TEST(Header, RestoredWidthsAndCaptionAlignmentsGoThroughTheTree)
{
    struct RecordingTree : TestTree {
        TLTHeader ownHeader{this};
        std::vector<std::pair<TColumnIndex, int>> resizes;
        std::vector<TColumnIndex> repainted;
        RecordingTree() { setHeader(&ownHeader); }
        void AnimatedResize(TColumnIndex Column, int NewWidth) override
        {
            resizes.emplace_back(Column, NewWidth);
            TestTree::AnimatedResize(Column, NewWidth);
        }
        void InvalidateHeader(TColumnIndex Column, bool) override { repainted.push_back(Column); }
        bool IsValidColumn(TColumnIndex Column) const override { return ownHeader.Columns().IsValidColumn(Column); }
    } tree;
    TLTHeader &header = tree.ownHeader;
    addColumns(header, 3);
    for (TColumnIndex i = 0; i < 3; ++i)
        header.Columns()[i].SetWidth(70 + i);
    header.Columns()[1].SetOptions(header.Columns()[1].Options() - coResizable);
    header.RestoreColumns();
    // From the last display position to the first, resizable columns only.
    EXPECT_EQ(tree.resizes, (std::vector<std::pair<TColumnIndex, int>>{{2, 50}, {0, 50}}));
    EXPECT_EQ(widths(header), (std::vector<int>{50, 71, 50}));

    tree.repainted.clear();
    header.Columns()[2].SetCaptionAlignment(TAlignment::taCenter);
    EXPECT_EQ(tree.repainted, std::vector<TColumnIndex>{2});
    header.Columns()[2].SetCaptionAlignment(TAlignment::taCenter);
    EXPECT_EQ(tree.repainted, std::vector<TColumnIndex>{2}) << "an equal alignment repaints nothing";
}

// Records the column-resize operation, which a tree without a window ends
// before OnColumnResize.
class ResizeRecordingTree : public TestTree {
public:
    std::vector<TColumnIndex> resized;

protected:
    void NotifyColumnResize(TColumnIndex Column) override
    {
        resized.push_back(Column);
        TestTree::NotifyColumnResize(Column);
    }
};

// A column that takes over another's width is resized, and the tree told
// so; it takes the other's limits together, so that it equals its source
// even where the source's maximum lies below its own minimum.
TEST(Columns, ACopiedWidthIsAResize)
{
    const struct {
        int width, minWidth, maxWidth;
        std::vector<TColumnIndex> resized;
    } cases[] = {{90, 10, 10000, {1}}, {50, 10, 10000, {}}, {30, 20, 40, {1}}};
    for (const auto &c : cases) {
        ResizeRecordingTree tree;
        TLTHeader header(&tree);
        addColumns(header, 2);
        header.Columns()[1].SetMinWidth(45);
        TLTHeader plain;
        TLazyTreeColumn &source = plain.Columns().Add();
        source.SetMaxWidth(c.maxWidth);
        source.SetMinWidth(c.minWidth);
        source.SetWidth(c.width);
        tree.resized.clear();
        header.Columns().SetItem(1, source);
        EXPECT_EQ(tree.resized, c.resized) << c.width;
        EXPECT_EQ(header.Columns()[1].Width(), c.width);
        EXPECT_TRUE(header.Columns()[1].Equals(source)) << c.width;
    }
}

TEST(HeaderStream, ColumnsAndSettingsComeBack)
{
    ResizeRecordingTree tree;
    TLTHeader header(&tree);
    addColumns(header, 3);
    header.Columns()[1].SetText(QStringLiteral("Wert \u00e9\u4e2d"));
    header.Columns()[1].SetHint(QStringLiteral("hint"));
    header.Columns()[1].SetCaptionAlignment(TAlignment::taCenter);
    header.Columns()[2].SetPosition(0);
    header.Columns()[0].SetColor(0x123456);
    // Widths the columns' own limits allow, beyond those of a new column.
    header.Columns()[0].SetMinWidth(0);
    header.Columns()[0].SetWidth(5);
    header.Columns()[2].SetMaxWidth(20000);
    header.Columns()[2].SetWidth(15000);
    header.SetMainColumn(1);
    header.SetSortColumn(2);
    header.SetSortDirection(TSortDirection::sdDescending);
    header.SetFont({0x0000FF, -13, QStringLiteral("Sans \u00fc"), 1, 3});
    header.SetFixedAreaConstraints({50, 40, 10, 20});
    const QByteArray bytes = saved(header);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData()), -1);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 4), 6);

    std::vector<TColumnIndex> reported;
    tree.OnColumnResize = [&](TLTHeader *, TColumnIndex column) { reported.push_back(column); };
    tree.resized.clear();
    TLTHeader copy(&tree);
    load(copy, bytes);
    EXPECT_TRUE(copy.Columns().Equals(header.Columns()));
    EXPECT_EQ(widths(copy), (std::vector<int>{5, 50, 15000}));
    EXPECT_EQ(copy.Columns()[1].CaptionAlignment(), TAlignment::taCenter);
    EXPECT_EQ(copy.MainColumn(), 1);
    EXPECT_EQ(copy.SortColumn(), 2);
    EXPECT_EQ(copy.SortDirection(), TSortDirection::sdDescending);
    EXPECT_EQ(copy.Font().Name, QStringLiteral("Sans \u00fc"));
    EXPECT_EQ(copy.FixedAreaConstraints().MinWidthPercent, 20);
    EXPECT_EQ(saved(copy), bytes);
    ASSERT_FALSE(tree.resized.empty());
    EXPECT_EQ(tree.resized.back(), NoColumn);
    EXPECT_TRUE(reported.empty()) << "without a window no resize is reported";
    EXPECT_FALSE(copy.States().contains(THeaderState::hsLoading));
}

// A header of an older version (-1: without marker) with one column and the fields that version has.
QByteArray oldStream(std::int32_t version, std::uint32_t options)
{
    QByteArray out;
    auto put = [&out](std::int32_t value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    };
    if (version >= 0) {
        put(-1);
        put(version);
    }
    put(1);
    put(0);
    put(0);
    for (std::int32_t value : {80, 10, 10000, 0, -1, 0, 4, 3, 0})
        put(value);
    put(static_cast<std::int32_t>(options));
    if (version > 0) {
        put(7);
        put(0);
    }
    if (version > 1)
        put(platform::clWindow); // the default colour keeps coParentColor
    if (version > 5 && (options & 0x4000))
        put(2);
    put(0); // positions
    if (version > 4)
        put(50);
    for (std::int32_t value : {0, 0, 30, 0, 0, 0, -11})
        put(value);
    put(0); // font name
    put(0);
    put(0);
    if (version > 0)
        for (std::int32_t value : {0, -1, 0})
            put(value);
    if (version > 4)
        for (std::int32_t value : {0, 10000, 10, 19, 0, 0, 0, 0})
            put(value);
    return out;
}

TEST(HeaderStream, OlderVersionsConvertTheirOptions)
{
    struct Case {
        std::int32_t version;
        std::uint32_t stored;
        std::uint16_t read;
    };
    const Case cases[] = {
        {6, 0xFFFFFFFF, 0xFFFF},
        {2, 0xFFFF, 0x00FF},
        {1, 0x7F, 0x00EF},
        {-1, 0x10, 0x20},
    };
    for (const Case &c : cases) {
        TLTHeader header;
        load(header, oldStream(c.version, c.stored));
        ASSERT_EQ(header.Columns().Count(), 1) << c.version;
        EXPECT_EQ(header.Columns()[0].Options().bits(), c.read) << c.version;
        EXPECT_EQ(header.Columns()[0].Width(), 80);
        EXPECT_EQ(header.Height(), 30);
        EXPECT_EQ(header.Columns()[0].Tag(), c.version > 0 ? 7 : 0);
    }
}

// A stream without marker carries no main or sort column: those kept from
// before still have to name columns of the header as loaded.
TEST(HeaderStream, KeptMainAndSortColumnsFollowTheLoadedColumns)
{
    TLTHeader header;
    addColumns(header, 3);
    header.SetMainColumn(2);
    header.SetSortColumn(2);
    QByteArray noColumns(44, '\0');
    noColumns[43] = '\x8f';
    load(header, noColumns);
    const QByteArray once = saved(header);
    TLTHeader again;
    load(again, once);
    EXPECT_EQ(saved(again), once);
    EXPECT_EQ(header.SortColumn(), NoColumn);

    TLTHeader fewer;
    addColumns(fewer, 3);
    fewer.SetMainColumn(2);
    load(fewer, oldStream(-1, 0));
    EXPECT_EQ(fewer.MainColumn(), 0);
}

// A stream's main and sort column name columns of the stream: numbers
// beyond them come back in range.
TEST(HeaderStream, ReadMainAndSortColumnsAreBroughtIntoRange)
{
    const struct {
        std::int32_t stored;
        TColumnIndex read;
    } cases[] = {{1, 1}, {7, 2}, {-1, NoColumn}, {-5, NoColumn}};
    TLTHeader source;
    addColumns(source, 3);
    const QByteArray good = saved(source);
    // The main and the sort column stand eleven and ten integers from the end.
    const qsizetype main = good.size() - 44;
    for (const auto &c : cases) {
        QByteArray bytes = good;
        qToLittleEndian(c.stored, bytes.data() + main);
        qToLittleEndian(c.stored, bytes.data() + main + 4);
        TLTHeader header;
        load(header, bytes);
        EXPECT_EQ(header.MainColumn(), c.read) << c.stored;
        EXPECT_EQ(header.SortColumn(), c.read) << c.stored;
    }
}

TEST(HeaderStream, DamagedStreamsFailAndLeaveTheHeader)
{
    TLTHeader header;
    addColumns(header, 3);
    const QByteArray good = saved(header);
    auto at = [](QByteArray bytes, qsizetype offset, std::int32_t value) {
        qToLittleEndian(value, bytes.data() + offset);
        return bytes;
    };
    // Offsets: marker 0, version 4, count 8, first caption length 12.
    // The positions stand before the default width and the header's 94 bytes of settings.
    const qsizetype positions = good.size() - 94 - 12;
    struct Case {
        QByteArray bytes;
        int code;
    };
    const Case cases[] = {
        {good.left(good.size() - 1), errStreamTooShort}, {at(good, 4, 7), errStreamVersion},
        {at(good, 8, 1 << 28), errStreamFormat},         {at(good, 8, -3), errStreamFormat},
        {at(good, 12, 1 << 30), errStreamFormat},        {at(good, 12, -1), errStreamFormat},
        {at(good, positions, 1), errStreamFormat},       {at(good, positions, 3), errStreamFormat},
    };
    TLTHeader target;
    addColumns(target, 2, 70);
    const QByteArray before = saved(target);
    for (const Case &c : cases) {
        try {
            load(target, c.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const ELazyTreeError &error) {
            EXPECT_EQ(error.HelpContext(), c.code);
        }
        EXPECT_EQ(saved(target), before);
    }
    load(target, good);
    EXPECT_EQ(saved(target), good);
}

// Column indexes name a column for good; positions are where it stands now.
// Every index-taking walk, after a move and with a hidden column, answers
// by index in position order, hidden columns keeping their positions.
TEST(Columns, IndexesAndPositionsAfterAMoveAndWithAHiddenColumn)
{
    struct Case {
        const char *operation;
        std::function<int(const TLazyTreeColumns &)> ask;
        int expected;
    };
    // Five columns 40 wide; column 0 moved to position 2, column 1 hidden:
    // position order 1 2 0 3 4, visible 2 0 3 4.
    const Case cases[] = {
        {"Position of a moved index", [](const auto &c) { return int(c[0].Position()); }, 2},
        {"ColumnFromPosition(position) of a moved column",
         [](const auto &c) { return int(c.ColumnFromPosition(TColumnPosition(2))); }, 0},
        {"ColumnFromPosition(position) of a hidden column",
         [](const auto &c) { return int(c.ColumnFromPosition(TColumnPosition(0))); }, 1},
        {"ColumnFromPosition(position) beyond the last",
         [](const auto &c) { return int(c.ColumnFromPosition(TColumnPosition(5))); }, NoColumn},
        {"GetFirstColumn", [](const auto &c) { return int(c.GetFirstColumn()); }, 1},
        {"GetNextColumn", [](const auto &c) { return int(c.GetNextColumn(0)); }, 3},
        {"GetFirstVisibleColumn", [](const auto &c) { return int(c.GetFirstVisibleColumn()); }, 2},
        {"GetNextVisibleColumn", [](const auto &c) { return int(c.GetNextVisibleColumn(2)); }, 0},
        {"GetPreviousVisibleColumn", [](const auto &c) { return int(c.GetPreviousVisibleColumn(0)); }, 2},
        {"GetLastVisibleColumn", [](const auto &c) { return int(c.GetLastVisibleColumn()); }, 4},
        {"Left of the moved column", [](const auto &c) { return c[0].Left(); }, 40},
        {"Left of the column after it", [](const auto &c) { return c[3].Left(); }, 80},
        {"VisibleColumnEndingAfter inside the moved column",
         [](const auto &c) {
             int left = 0, right = 0;
             return int(c.VisibleColumnEndingAfter(50, left, right));
         },
         0},
    };
    TLTHeader header;
    addColumns(header, 5, 40);
    TLazyTreeColumns &columns = header.Columns();
    columns[0].SetPosition(2);
    columns[1].SetOptions(columns[1].Options() - coVisible);
    for (const Case &c : cases)
        EXPECT_EQ(c.ask(columns), c.expected) << c.operation;
}

} // namespace
} // namespace vtreetest
