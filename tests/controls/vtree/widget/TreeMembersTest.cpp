// Members of the tree window and its columns: the scroll bars' event, a
// row drawn at once, the caption as painted, and columns that read as the
// tree reads.
#include "HeaderColumns.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>

#include <algorithm>

namespace vtreetest {
namespace {

TEST(TreeMembersTest, ShowingOrHidingAScrollBarRaisesOnShowScrollBar)
{
    TreeWidgetProbe tree;
    std::vector<std::pair<int, bool>> calls;
    // The handler logs each bar and show flag and returns true; each check looks for one matching
    // call among everything recorded.
    tree.OnShowScrollBar = [&](TreeSender, int Bar, bool Show) {
        calls.emplace_back(Bar, Show);
        return true;
    };
    tree.addNodes(1);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), std::pair{TLazyStringTreeWidget::SB_VERT, false}) != calls.end());
    calls.clear();
    // Forty nodes overflow the view, so showing the vertical bar must be reported. isVisibleTo
    // judges the bar relative to the tree, whether or not the tree is on screen.
    tree.addNodes(40);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), std::pair{TLazyStringTreeWidget::SB_VERT, true}) != calls.end());
    EXPECT_TRUE(tree.verticalScrollBar()->isVisibleTo(&tree));
    calls.clear();
    // Clearing the nodes and forcing UpdateScrollBars must report the bar hidden again.
    tree.Clear();
    tree.UpdateScrollBars(true);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), std::pair{TLazyStringTreeWidget::SB_VERT, false}) != calls.end());
    EXPECT_FALSE(tree.verticalScrollBar()->isVisibleTo(&tree));
}

TEST(TreeMembersTest, RepaintNodeDrawsTheRowBeforeItReturns)
{
    TreeWidgetProbe tree;
    // The tree is shown for real and pending events are flushed, so the first paints are over
    // before painted starts counting.
    tree.setAttribute(Qt::WA_DontShowOnScreen, false);
    tree.show();
    tree.texts = {QStringLiteral("first"), QStringLiteral("second")};
    tree.addNodes(2);
    QCoreApplication::processEvents();
    std::vector<QRect> painted;
    // Each OnBeforePaint call adds one entry; only the count is checked.
    tree.OnBeforePaint = [&](TreeSender, TCanvasPtr) { painted.emplace_back(); };
    tree.RepaintNode(tree.GetLast());
    EXPECT_EQ(painted.size(), 1u);
    // Neither nullptr nor the root node is a visible row, so neither call may paint.
    tree.RepaintNode(nullptr);
    tree.RepaintNode(tree.RootNode());
    EXPECT_EQ(painted.size(), 1u) << "nothing for nil or the root";
}

TEST(TreeMembersTest, TheCaptionTextIsTheCaptionAsLastPainted)
{
    TreeWidgetProbe tree;
    showHeaderColumns(tree, {60, 60}, {QStringLiteral("Energy total"), QStringLiteral("Unit")});
    TLazyTreeColumn &wrapped = tree.Header()->Columns()[0];
    wrapped.SetOptions(wrapped.Options() + TLTColumnOption::coWrapCaption);
    EXPECT_TRUE(wrapped.CaptionText().isEmpty()) << "not painted yet";
    // CaptionText holds what the header last painted. The 60 pixel wrapping column gets a line
    // break, the plain column keeps its text as it is, and a new text clears the value until the
    // next paint.
    tree.paintHeaderToImage();
    EXPECT_EQ(tree.Header()->Columns()[1].CaptionText(), QStringLiteral("Unit"));
    EXPECT_TRUE(wrapped.CaptionText().contains(QLatin1Char('\n'))) << wrapped.CaptionText().toStdString();
    wrapped.SetText(QStringLiteral("Energy"));
    EXPECT_TRUE(wrapped.CaptionText().isEmpty()) << "a new caption is prepared anew";
}

TEST(TreeMembersTest, ColumnsWithCoParentBidiModeReadAsTheTreeReads)
{
    TreeWidgetProbe tree;
    showHeaderColumns(tree, {60, 60, 60});
    TLazyTreeColumns &columns = tree.Header()->Columns();
    columns[1].SetBiDiMode(TBiDiMode::bdRightToLeftNoAlign); // its own from now on
    EXPECT_FALSE(columns[1].Options().contains(TLTColumnOption::coParentBidiMode));
    // Columns 0 and 2 follow the tree, column 1 keeps its own mode, and a column added now starts
    // with the tree's mode.
    tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(columns[0].BiDiMode(), TBiDiMode::bdRightToLeft);
    EXPECT_EQ(columns[1].BiDiMode(), TBiDiMode::bdRightToLeftNoAlign);
    EXPECT_EQ(columns[2].BiDiMode(), TBiDiMode::bdRightToLeft);
    EXPECT_EQ(columns.Add().BiDiMode(), TBiDiMode::bdRightToLeft) << "a new column takes the tree's";
    // Putting coParentBidiMode back makes column 1 take the tree's mode at once.
    columns[1].SetOptions(columns[1].Options() + TLTColumnOption::coParentBidiMode);
    EXPECT_EQ(columns[1].BiDiMode(), TBiDiMode::bdRightToLeft);
    tree.SetBiDiMode(TBiDiMode::bdLeftToRight);
    for (TColumnIndex i = 0; i < columns.Count(); ++i)
        EXPECT_EQ(columns[i].BiDiMode(), TBiDiMode::bdLeftToRight) << i;
    // The colour follows the same way.
    tree.SetColor(0x00DDEEFF);
    // Column 0, whose options were never changed, takes the colour set on the tree.
    EXPECT_EQ(columns[0].Color(), 0x00DDEEFF);
}

} // namespace
} // namespace vtreetest
