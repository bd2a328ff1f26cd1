/*
 * Tests rubber-band selection made with MouseProbe's presses and moves on a tree of six labelled
 * rows that allows multiple selection. BandRows records the node of every OnChange and
 * OnRemoveFromSelection call, so a test can count what a band reports as it shrinks. The second
 * test builds three columns with a right-aligned main column and checks whether a band reaches the
 * first node's text, with and without toAutoSpanColumns.
 */
#include "MouseProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace vtreetest {
namespace {

// Rows of a multi-selection tree whose selection events are written down.
struct BandRows : MouseProbe {
    using TLazyStringTreeWidget::SelectionEntryCount;

    BandRows()
    {
        for (int i = 0; i < 6; ++i)
            texts << QStringLiteral("node %1").arg(i);
        addNodes(6);
        // Collects the six top-level nodes in display order by walking from each node to its next
        // sibling.
        for (PLazyNode n = GetFirst(); n; n = GetNextSibling(n))
            rows.push_back(n);
        TLTSelectionOptions options = TreeOptions().SelectionOptions();
        options.include(TLTSelectionOption::toMultiSelect);
        TreeOptions().SetSelectionOptions(options);
        OnChange = [this](TreeSender, PLazyNode node) { changes.push_back(node); };
        OnRemoveFromSelection = [this](TreeSender, PLazyNode node) { removed.push_back(node); };
    }
    // A point at x 10, on the height of the row's label.
    QPoint beside(int row) { return {10, labelOf(rows[row]).y()}; }
    std::vector<PLazyNode> rows;
    std::vector<PLazyNode> changes;
    std::vector<PLazyNode> removed;
};

TEST(RubberBandSelectionTest, ABandThatShrinksReportsOneChangeForTheWholeSelection)
{
    BandRows tree;
    // The press lands at the far right of row 0, and the move that follows draws a band rather
    // than clicking a node.
    const QPoint start(tree.ClientWidth() - 5, tree.labelOf(tree.rows[0]).y());
    tree.press(start);
    tree.move(tree.beside(4));
    // A band from row 0 down to row 4 covers five rows.
    ASSERT_EQ(tree.SelectedCount(), 5u);
    tree.changes.clear();

    // Shrinking the band to rows 0 and 1 removes rows 2, 3 and 4: that is three removal reports,
    // but only one change report, with a null node.
    tree.move(tree.beside(1));
    EXPECT_EQ(tree.SelectedCount(), 2u);
    EXPECT_EQ(tree.removed.size(), 3u) << "each node that left the band says so";
    EXPECT_EQ(tree.changes, std::vector<PLazyNode>{nullptr}) << "the selection changed once, as a whole";
    EXPECT_EQ(tree.SelectionEntryCount(), 2u) << "no entry is left behind";
    tree.release(tree.beside(1));
}

// A right-aligned main column runs on over the empty cell after it with
// toAutoSpanColumns: the band meets the text where it is painted.
TEST(RubberBandSelectionTest, ABandMeetsATextWhereTheEmptyCellsAfterItPlaceIt)
{
    // Columns span 0 to 100, 100 to 200 and 200 to 300, and the band covers x 160 to 395. Without
    // spanning, the right-aligned "Meter" ends before x 100 and lies outside the band. With
    // spanning, column 0 runs on over the empty column 1, so the text is placed near x 200, inside
    // the band.
    for (const bool span : {false, true}) {
        MouseProbe tree;
        tree.resize(400, 200);
        TLTHeader &header = *tree.Header();
        for (int i = 0; i < 3; ++i)
            header.Columns().Add().SetWidth(100);
        header.Columns()[0].SetAlignment(TAlignment::taRightJustify);
        header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
        tree.TreeOptions().SetSelectionOptions({TLTSelectionOption::toMultiSelect});
        if (span)
            tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() + TLTAutoOption::toAutoSpanColumns);
        tree.OnGetText = [](TreeSender, PLazyNode, TColumnIndex Column, TLSTTextType, QString &Text) {
            // Column <= 0 also covers NoColumn, so a request for the node as a whole gets the main
            // text.
            Text = Column <= 0 ? QStringLiteral("Meter") : Column == 2 ? QStringLiteral("x") : QString();
        };
        tree.addNodes(2);
        const int y = tree.labelOf(tree.GetFirst()).y();
        // From the empty end of the last column leftwards over the second.
        tree.press({395, y});
        tree.move({160, y + 2});
        EXPECT_EQ(tree.Selected(tree.GetFirst()), span) << span;
        tree.release({160, y + 2});
    }
}

} // namespace
} // namespace vtreetest
