// The column menu of the header: its items, their checks and states, and
// what choosing them does.
#include "HeaderColumns.h"

#include "controls/vtree/widget/HeaderPopupMenu.h"

#include "platform/HandlerGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vtreetest {
namespace {

// Three 80 pixel columns captioned Meter, Value and Unit, all visible. The menu works on this tree
// through SetPopupComponent.
class HeaderMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.resize(300, 100);
        showHeaderColumns(tree, {80, 80, 80}, {"Meter", "Value", "Unit"});
        menu.SetPopupComponent(&tree);
    }
    // Closes the menu so a popup opened by a test does not outlive it.
    void TearDown() override { menu.close(); }

    TLazyTreeColumn &column(TColumnIndex index) { return tree.Header()->Columns()[index]; }
    void hide(TColumnIndex index) { column(index).SetOptions(column(index).Options() - TLTColumnOption::coVisible); }
    // Captions of the items, "-" for a separator, "(x)" checked, "[..]" disabled.
    QStringList items() const
    {
        // The "(x)" mark is added before the brackets, so a checked disabled item reads
        // "[Value(x)]".
        QStringList out;
        for (const QAction *action : menu.actions()) {
            QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (action->isChecked())
                text += QStringLiteral("(x)");
            if (!action->isEnabled())
                text = QLatin1Char('[') + text + QLatin1Char(']');
            out << text;
        }
        return out;
    }
    QAction *item(const QString &caption) const
    {
        // Returns the first item with that exact caption, or nullptr; the tests call trigger on
        // the result directly.
        for (QAction *action : menu.actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

    TreeWidgetProbe tree;
    TLTHeaderPopupMenu menu;
};

TEST_F(HeaderMenuTest, TheMenuListsTheColumnsWithTheirVisibilityAndAnOptionalFitItem)
{
    menu.RebuildItems();
    EXPECT_EQ(items(), (QStringList{"Meter(x)", "Value(x)", "Unit(x)"}));
    menu.SetOptions({TLTHeaderPopupOption::poResizeToFitItem});
    hide(1);
    // Popup rebuilds the items and shows the menu. With the fit item, the items start with it and
    // a separator, so the column items begin at index 2.
    menu.Popup(0, 0);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(items(), (QStringList{"&Resize All Columns To Fit", "-", "Meter(x)", "Value", "Unit(x)"}));
    EXPECT_EQ(menu.actions()[0]->objectName(), QStringLiteral("LT_ResizeToFitMenuItem"));
    // Item 3 is the hidden column Value, and its data holds the column index 1.
    EXPECT_EQ(menu.actions()[3]->data().toInt(), 1);
    // Display order, or the columns' own order when asked.
    column(2).SetPosition(0);
    menu.RebuildItems();
    EXPECT_EQ(items().mid(2), (QStringList{"Unit(x)", "Meter(x)", "Value"}));
    // SetOptions replaces the whole set, so the fit item and separator are gone here, and the
    // items follow the columns' index order again.
    menu.SetOptions({TLTHeaderPopupOption::poOriginalOrder});
    menu.RebuildItems();
    EXPECT_EQ(items(), (QStringList{"Meter(x)", "Value", "Unit(x)"}));
}

TEST_F(HeaderMenuTest, TheLastVisibleColumnCannotBeHiddenUnlessAllowed)
{
    hide(0);
    hide(2);
    menu.RebuildItems();
    // Value is the only visible column, so its item is greyed and cannot hide it.
    EXPECT_EQ(items(), (QStringList{"Meter", "[Value(x)]", "Unit"}));
    menu.SetOptions({TLTHeaderPopupOption::poAllowHideAll});
    menu.RebuildItems();
    EXPECT_EQ(items(), (QStringList{"Meter", "Value(x)", "Unit"}));
}

TEST_F(HeaderMenuTest, TheApplicationMayLeaveAColumnOutOrGreyIt)
{
    // Column 0 is left out of the menu and column 2 greyed; column 1 keeps its normal item.
    menu.OnAddHeaderPopupItem = [](TBaseLazyTreeWidget *, TColumnIndex index, TAddPopupItemType &cmd) {
        if (index == 0)
            cmd = TAddPopupItemType::apHidden;
        else if (index == 2)
            cmd = TAddPopupItemType::apDisabled;
    };
    menu.RebuildItems();
    EXPECT_EQ(items(), (QStringList{"Value(x)", "[Unit(x)]"}));
}

TEST_F(HeaderMenuTest, ChoosingAnItemShowsOrHidesItsColumnAndTellsTheApplication)
{
    hide(1);
    std::vector<std::pair<TColumnIndex, bool>> changes;
    menu.OnColumnChange = [&](TBaseLazyTreeWidget *sender, TColumnIndex index, bool visible) {
        EXPECT_EQ(sender, &tree);
        changes.emplace_back(index, visible);
    };
    menu.RebuildItems();
    // Value was hidden, so choosing it shows the column. The menu is rebuilt before the next
    // choice so the items match the new visibility.
    item(QStringLiteral("Value"))->trigger();
    EXPECT_TRUE(column(1).Options().contains(TLTColumnOption::coVisible));
    menu.RebuildItems();
    item(QStringLiteral("Meter"))->trigger();
    EXPECT_FALSE(column(0).Options().contains(TLTColumnOption::coVisible));
    EXPECT_EQ(changes, (std::vector<std::pair<TColumnIndex, bool>>{{1, true}, {0, false}}));
}

TEST_F(HeaderMenuTest, TheFitItemFitsEveryColumnToItsContent)
{
    // One node with a long text makes column 0's content wider than its 80 pixels; otherwise the
    // width check would pass without any fitting.
    tree.texts = {QStringLiteral("a node with a rather long text")};
    tree.addNodes(1);
    const int widest = tree.GetMaxColumnWidth(0);
    ASSERT_NE(widest, 80);
    menu.SetOptions({TLTHeaderPopupOption::poResizeToFitItem});
    menu.RebuildItems();
    // Item 0 is the fit item because the options put it first.
    menu.actions()[0]->trigger();
    for (TColumnIndex i = 0; i < 3; ++i)
        EXPECT_EQ(column(i).Width(), tree.GetMaxColumnWidth(i)) << i;
    EXPECT_EQ(column(0).Width(), widest);
}

TEST_F(HeaderMenuTest, WithoutATreeTheMenuDoesNothing)
{
    TLTHeaderPopupMenu lone;
    // With no tree, Popup adds no items and does not show the menu.
    lone.Popup(0, 0);
    EXPECT_TRUE(lone.actions().isEmpty());
    EXPECT_FALSE(lone.isVisible());
}

// A menu placed beside a tree may outlive it: it forgets the tree and its
// items then do nothing.
TEST(HeaderMenuOfADeletedTree, ForgetsTheTree)
{
    TLTHeaderPopupMenu menu;
    auto tree = std::make_unique<TreeWidgetProbe>();
    showHeaderColumns(*tree, {80, 80}, {"Meter", "Value"});
    menu.SetPopupComponent(tree.get());
    menu.RebuildItems();
    ASSERT_EQ(menu.actions().size(), 2);
    // Deleting the tree must clear the menu's link to it. The item triggered next must then do
    // nothing, and a rebuild keeps the old items.
    tree.reset();
    EXPECT_EQ(menu.PopupComponent(), nullptr);
    menu.actions()[0]->trigger();
    menu.RebuildItems();
    EXPECT_EQ(menu.actions().size(), 2) << "the items stay as they were";
}

std::vector<QString> &escapedErrors()
{
    // A function-local static, so the reporter lambda, which captures nothing, can still reach the
    // list.
    static std::vector<QString> texts;
    return texts;
}

// The application's handler runs from the menu's click: what it throws goes
// to the error reporter, and the column keeps the visibility chosen.
TEST_F(HeaderMenuTest, AFailingColumnChangeHandlerIsReportedNotThrownThroughTheMenu)
{
    const auto previous =
        platform::setEscapedErrorReporter([](const QString &text) { escapedErrors().push_back(text); });
    escapedErrors().clear();
    menu.OnColumnChange = [](TBaseLazyTreeWidget *, TColumnIndex, bool) {
        throw std::runtime_error("column store unavailable");
    };
    menu.RebuildItems();
    item(QStringLiteral("Unit"))->trigger();
    // The previous reporter is restored before any ASSERT can end the test early, so it never
    // stays replaced.
    platform::setEscapedErrorReporter(previous);
    // Column 2 is hidden even though the handler threw, and the error text reaches the reporter
    // exactly once.
    EXPECT_FALSE(column(2).Options().contains(TLTColumnOption::coVisible));
    ASSERT_EQ(escapedErrors().size(), 1U);
    EXPECT_TRUE(escapedErrors()[0].contains(QStringLiteral("column store unavailable")));
}

} // namespace
} // namespace vtreetest
