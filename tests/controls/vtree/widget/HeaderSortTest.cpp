// Automatic sorts follow the header: a click on a column header with
// toAutoSort and hoHeaderClickAutoSort sorts the tree, and nodes expanded,
// added, inserted or made in an update bracket afterwards come in the order
// of the header's sort column and direction.
#include "HeaderColumns.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <vector>

namespace vtreetest {
namespace {

// Each node keeps the row of the table it shows: a name and a value whose
// orders differ.
struct SortRow {
    const char *name;
    int value;
};
constexpr SortRow sortRows[] = {{"delta", 30}, {"alpha", 50}, {"echo", 10}, {"charlie", 40}, {"bravo", 20}};
constexpr int sortRowCount = int(std::size(sortRows));

class HeaderSortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.resize(300, 200);
        tree.SetNodeDataSize(int(sizeof(int)));
        showHeaderColumns(tree, {120, 80}, {QStringLiteral("Name"), QStringLiteral("Value")});
        // Each new node takes the next row of the table.
        tree.OnInitNode = [this](TreeSender, PLazyNode Parent, PLazyNode Node, TLazyNodeInitStates &States) {
            *tree.GetNodeData<int>(Node) = nextRow++ % sortRowCount;
            if (!Parent)
                States.include(TLazyNodeInitState::ivsHasChildren);
        };
        tree.OnInitChildren = [](TreeSender, PLazyNode, std::uint32_t &Count) { Count = sortRowCount; };
        tree.OnGetText = [this](TreeSender, PLazyNode Node, TColumnIndex Column, TLSTTextType Type, QString &Text) {
            if (Type != TLSTTextType::ttNormal)
                return;
            const SortRow &row = sortRows[*tree.GetNodeData<int>(Node)];
            Text = Column == 1 ? QString::number(row.value) : QString::fromLatin1(row.name);
        };
        // Compares the texts, which initialises nodes that are not yet.
        tree.OnCompareNodes = [this](TreeSender, PLazyNode A, PLazyNode B, TColumnIndex Column, int &Result) {
            const QString a = tree.GetText(A, Column);
            const QString b = tree.GetText(B, Column);
            Result = Column == 1 ? a.toInt() - b.toInt() : QString::compare(a, b);
        };
        TLTAutoOptions autoOptions = tree.TreeOptions().AutoOptions();
        autoOptions.include(TLTAutoOption::toAutoSort);
        tree.TreeOptions().SetAutoOptions(autoOptions);
        header().SetOptions(header().Options() + TLTHeaderOption::hoHeaderClickAutoSort);
    }

    TLTHeader &header() { return *tree.Header(); }

    void clickHeader(QPoint at)
    {
        QWidget *strip = headerStripOf(tree);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), QPointF(strip->mapToGlobal(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(strip, &event);
        }
    }
    // The texts of a node's children in the column, in sibling order.
    QStringList childTexts(PLazyNode Parent, TColumnIndex Column)
    {
        QStringList texts;
        for (PLazyNode child = tree.GetFirstChild(Parent); child; child = tree.GetNextSibling(child))
            texts << tree.GetText(child, Column);
        return texts;
    }
    // The order Sort itself gives the node's children, from a scrambled start.
    QStringList sortedBy(PLazyNode Parent, TColumnIndex Column, TSortDirection Direction)
    {
        tree.Sort(Parent, Column == 0 ? 1 : 0, TSortDirection::sdAscending);
        tree.Sort(Parent, Column, Direction);
        return childTexts(Parent, Column);
    }

    TreeWidgetProbe tree;
    int nextRow = 0;
};

TEST_F(HeaderSortTest, TheTreeAnswersTheHeadersSortColumnAndDirection)
{
    EXPECT_EQ(tree.SortColumn(), NoColumn);
    header().SetSortColumn(1);
    header().SetSortDirection(TSortDirection::sdDescending);
    EXPECT_EQ(tree.SortColumn(), 1);
    EXPECT_EQ(tree.SortDirection(), TSortDirection::sdDescending);
}

TEST_F(HeaderSortTest, ANodeExpandedAfterAHeaderClickSortsItsChildrenByThatColumn)
{
    const struct {
        TSortDirection defaultDirection;
        int clicks;
        TSortDirection direction;
    } cases[] = {
        {TSortDirection::sdAscending, 1, TSortDirection::sdAscending},
        {TSortDirection::sdDescending, 1, TSortDirection::sdDescending},
        {TSortDirection::sdAscending, 2, TSortDirection::sdDescending},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clicks);
        tree.Clear();
        header().SetSortColumn(NoColumn);
        header().SetSortDirection(TSortDirection::sdAscending);
        header().Columns()[1].SetDefaultSortDirection(c.defaultDirection);
        tree.addNodes(2);
        for (int i = 0; i < c.clicks; ++i)
            clickHeader({160, 9}); // "Value"
        ASSERT_EQ(header().SortColumn(), 1);
        ASSERT_EQ(header().SortDirection(), c.direction);

        PLazyNode node = tree.GetFirst();
        tree.SetExpanded(node, true);
        const QStringList expanded = childTexts(node, 1);
        const QStringList ascending{"10", "20", "30", "40", "50"};
        QStringList reversed = ascending;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(expanded, c.direction == TSortDirection::sdAscending ? ascending : reversed);
        EXPECT_EQ(expanded, sortedBy(node, 1, c.direction));
    }
}

// After a column move, or with a column hidden before it, a header click
// sorts by the clicked column's index, and the compare handler is asked
// with that index.
TEST_F(HeaderSortTest, AClickAfterAColumnMoveSortsByTheClickedColumnsIndex)
{
    const struct {
        const char *situation;
        std::function<void(TLazyTreeColumns &)> arrange;
        QPoint click;
    } cases[] = {
        // Value (120 wide before) moved to the front: 0-80.
        {"Value moved before Name", [](TLazyTreeColumns &c) { c[1].SetPosition(0); }, {40, 9}},
        // Name hidden: Value alone at 0-80.
        {"Name hidden before Value",
         [](TLazyTreeColumns &c) { c[0].SetOptions(c[0].Options() - TLTColumnOption::coVisible); },
         {40, 9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        tree.Clear();
        header().SetSortColumn(NoColumn);
        header().SetSortDirection(TSortDirection::sdAscending);
        TLazyTreeColumns &columns = header().Columns();
        for (TColumnIndex column = 0; column < columns.Count(); ++column) {
            columns[column].SetOptions(DefaultColumnOptions);
            columns[column].SetPosition(TColumnPosition(column));
        }
        c.arrange(columns);
        tree.RecalcHeaderRect();
        tree.addNodes(1);
        std::vector<TColumnIndex> asked;
        const auto compare = tree.OnCompareNodes;
        tree.OnCompareNodes = [&](TreeSender sender, PLazyNode A, PLazyNode B, TColumnIndex Column, int &Result) {
            asked.push_back(Column);
            compare(sender, A, B, Column, Result);
        };
        clickHeader(c.click);
        EXPECT_EQ(header().SortColumn(), 1);
        PLazyNode node = tree.GetFirst();
        tree.SetExpanded(node, true);
        EXPECT_EQ(childTexts(node, 1), (QStringList{"10", "20", "30", "40", "50"}));
        EXPECT_FALSE(asked.empty());
        EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](TColumnIndex k) { return k == 1; }));
        // SortTree takes a column index too, whatever its position.
        asked.clear();
        tree.SortTree(0, TSortDirection::sdAscending);
        EXPECT_EQ(childTexts(node, 0), (QStringList{"alpha", "bravo", "charlie", "delta", "echo"}));
        EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](TColumnIndex k) { return k == 0; }));
        tree.OnCompareNodes = compare;
    }
}

TEST_F(HeaderSortTest, NewInsertedAndBracketedNodesSortByTheHeadersColumnAndDirection)
{
    header().SetSortColumn(1);
    header().SetSortDirection(TSortDirection::sdDescending);
    tree.addNodes(1);
    PLazyNode parent = tree.GetFirst();
    tree.SetExpanded(parent, true);
    const QStringList descending{"50", "40", "30", "20", "10"};
    ASSERT_EQ(childTexts(parent, 1), descending);

    // Each way of making a node under the expanded parent.
    const struct {
        const char *way;
        std::function<void()> make;
    } ways[] = {
        {"added", [&] { tree.AddChild(parent); }},
        {"inserted as first child", [&] { tree.InsertNode(parent, TLTNodeAttachMode::amAddChildFirst); }},
        {"inserted before the first",
         [&] { tree.InsertNode(tree.GetFirstChild(parent), TLTNodeAttachMode::amInsertBefore); }},
        {"added in an update",
         [&] {
             tree.BeginUpdate();
             tree.AddChild(parent);
             tree.AddChild(parent);
             tree.EndUpdate();
         }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        w.make();
        const QStringList after = childTexts(parent, 1);
        QStringList expected = after;
        std::sort(expected.begin(), expected.end(),
                  [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
        EXPECT_EQ(after, expected);
        EXPECT_EQ(after, sortedBy(parent, 1, TSortDirection::sdDescending));
    }
}

} // namespace
} // namespace vtreetest
