// The window's part of the event layer: the steps a descendant overrides
// run on the tree's own paths, every change of the tree's states is
// reported, and a scroll reports the move as it shows.
#include "MouseProbe.h"
#include "controls/vtree/TreeHeader.h"
#include "support/ManualNumberedTimers.h"
#include "support/ThemedLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>

#include <functional>
#include <memory>

namespace vtreetest {
namespace {

using enum TLazyTreeState;

// A descendant whose overrides count their calls and then do what the tree
// does.
class OverridingTree : public MouseProbe {
public:
    bool ApplyOffsetXY(QPoint Value, TScrollUpdateOptions Options, const QRect &ClipRect) override
    {
        ++offsets;
        return MouseProbe::ApplyOffsetXY(Value, Options, ClipRect);
    }
    THintAnimationType EffectiveHintAnimation() const override
    {
        ++hintAnimations;
        return THintAnimationType::hatNone;
    }
    // Hints need the focus, which a window without a screen never gets.
    bool Focused() const override { return true; }
    int offsets = 0;
    int autoScrolls = 0;
    mutable int hintAnimations = 0;
    TLazyTreeStates entered;

protected:
    void UpdateAutoScroll(QPoint P) override
    {
        ++autoScrolls;
        MouseProbe::UpdateAutoScroll(P);
    }
    void ChangeTreeStates(TLazyTreeStates Enter, TLazyTreeStates Leave) override
    {
        entered += Enter;
        MouseProbe::ChangeTreeStates(Enter, Leave);
    }

public:
    void CreateTreeWindow() override
    {
        ++windowsMade;
        MouseProbe::CreateTreeWindow();
    }
    int windowsMade = 0;
};

TEST(TreeEventLayerTest, ADescendantsStepsRunOnTheTreesOwnPaths)
{
    OverridingTree tree;
    tree.addNodes(40);
    int offsets = tree.offsets;
    tree.SetOffsetY(-40);
    EXPECT_GT(tree.offsets, offsets) << "the offset's setter";
    offsets = tree.offsets;
    tree.wheel(-120);
    EXPECT_GT(tree.offsets, offsets) << "the wheel";

    // A rubber band near the bottom edge asks whether to scroll by itself.
    tree.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions() + TLTSelectionOption::toMultiSelect);
    tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() + TLTAutoOption::toAutoScroll);
    tree.press({tree.ClientWidth() - 5, 5});
    tree.move({10, tree.ClientHeight() - 4});
    tree.move({10, tree.ClientHeight() - 3});
    EXPECT_GT(tree.autoScrolls, 0);
    EXPECT_TRUE(tree.entered.contains(tsDrawSelecting));
    tree.release({10, tree.ClientHeight() - 3});

    // A hint that shows asks which animation to run.
    OverridingTree hinted;
    hinted.texts = {QStringLiteral("a text far too long for a window two hundred pixels wide")};
    hinted.addNodes(1);
    hinted.SetHintMode(TLTHintMode::hmTooltip);
    // Animating needs a window on the screen.
    hinted.setAttribute(Qt::WA_DontShowOnScreen, false);
    hinted.show();
    const platform::TRect label = hinted.GetDisplayRect(hinted.GetFirst(), NoColumn, true, true);
    ASSERT_TRUE(hinted.ShowHintAt({label.Left + 2, label.Top + 2}));
    EXPECT_GT(hinted.hintAnimations, 0);
    hinted.CancelTreeHint();

    // The window is made again, with the descendant's steps, in a new style
    // or theme.
    const std::function<void(OverridingTree &)> remakes[] = {
        [](OverridingTree &t) {
            QEvent styleChange(QEvent::StyleChange);
            QApplication::sendEvent(&t, &styleChange);
        },
        [](OverridingTree &t) {
            // A new theme: the window is made again once the change has
            // settled, half a second later (the style's own change, which
            // Qt sends with it, makes it at once).
            auto manual = std::make_unique<testsupport::ManualNumberedTimers>();
            testsupport::ManualNumberedTimers &timers = *manual;
            t.SetTreeTimers(std::move(manual));
            QEvent themeChange(QEvent::ThemeChange);
            QApplication::sendEvent(&t, &themeChange);
            const int atOnce = t.windowsMade;
            timers.advance(std::chrono::milliseconds(499));
            EXPECT_EQ(t.windowsMade, atOnce);
            timers.advance(std::chrono::milliseconds(1));
            EXPECT_EQ(t.windowsMade, atOnce + 1);
            EXPECT_FALSE(timers.isTimerSet(ThemeChangeTimer)) << "it fires once";
        },
        [](OverridingTree &t) {
            t.TreeOptions().SetPaintOptions(t.TreeOptions().PaintOptions() - TLTPaintOption::toThemeAware);
        },
    };
    for (const auto &remake : remakes) {
        SCOPED_TRACE(&remake - remakes);
        OverridingTree remade;
        remade.entered = {};
        remake(remade);
        EXPECT_GE(remade.windowsMade, 1);
        EXPECT_TRUE(remade.entered.contains(tsWindowCreating));
        EXPECT_FALSE(remade.TreeStates().contains(tsWindowCreating));
    }
}

// A descendant made and then shown has its window made with its own steps,
// once, inside the window-making state.
TEST(TreeEventLayerTest, TheFirstWindowShownIsMadeWithTheDescendantsSteps)
{
    struct MadeTree : TLazyStringTreeWidget {
        int windowsMade = 0;
        bool creating = false;
        void CreateTreeWindow() override
        {
            ++windowsMade;
            TLazyStringTreeWidget::CreateTreeWindow();
        }
        void ChangeTreeStates(TLazyTreeStates Enter, TLazyTreeStates Leave) override
        {
            creating = creating || Enter.contains(tsWindowCreating);
            TLazyStringTreeWidget::ChangeTreeStates(Enter, Leave);
        }
    } tree;
    tree.setAttribute(Qt::WA_DontShowOnScreen);
    EXPECT_EQ(tree.windowsMade, 0);
    tree.show();
    EXPECT_EQ(tree.windowsMade, 1);
    EXPECT_TRUE(tree.creating);
    EXPECT_FALSE(tree.TreeStates().contains(tsWindowCreating));
    tree.hide();
    tree.show();
    EXPECT_EQ(tree.windowsMade, 1);
}

// A theme change turns the theme states at once and makes the window again
// half a second after the last change, once for a burst of changes.
TEST(TreeEventLayerTest, AThemeChangeMakesTheWindowAgainOnceItHasSettled)
{
    OverridingTree tree;
    auto manual = std::make_unique<testsupport::ManualNumberedTimers>();
    testsupport::ManualNumberedTimers &timers = *manual;
    tree.SetTreeTimers(std::move(manual));
    tree.windowsMade = 0;
    // Themes switched on reach every window as a theme change.
    struct ThemesOn {
        ThemesOn() { platform::setThemesEnabled(true); }
        ~ThemesOn() { platform::setThemesEnabled(false); }
    } themesOn;
    EXPECT_TRUE(tree.TreeStates().contains(tsUseThemes));
    timers.advance(std::chrono::milliseconds(300));
    QEvent themeChange(QEvent::ThemeChange);
    QApplication::sendEvent(&tree, &themeChange);
    timers.advance(std::chrono::milliseconds(499));
    EXPECT_EQ(tree.windowsMade, 0);
    timers.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(tree.windowsMade, 1);
    timers.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(tree.windowsMade, 1);
}

TEST(TreeEventLayerTest, TheWindowsOwnStateChangesAreReported)
{
    TreeWidgetProbe tree;
    tree.addNodes(40);
    std::vector<std::pair<TLazyTreeStates, TLazyTreeStates>> seen;
    tree.OnStateChange = [&](TreeSender, TLazyTreeStates Enter, TLazyTreeStates Leave) {
        seen.emplace_back(Enter, Leave);
    };
    const auto reported = [&](TLazyTreeState state, bool entering) {
        return std::any_of(seen.begin(), seen.end(), [&](const auto &change) {
            return (entering ? change.first : change.second).contains(state);
        });
    };

    tree.resize(180, 90);
    EXPECT_TRUE(reported(tsSizing, true) && reported(tsSizing, false)) << "sizing";

    seen.clear();
    tree.HandleScroll(Qt::Vertical, TLazyStringTreeWidget::SB_THUMBTRACK, 20);
    EXPECT_TRUE(reported(tsThumbTracking, true));
    tree.HandleScroll(Qt::Vertical, TLazyStringTreeWidget::SB_ENDSCROLL, 0);
    EXPECT_TRUE(reported(tsThumbTracking, false)) << "dragging a thumb";

    seen.clear();
    {
        const testsupport::ThemedLook themed;
        tree.TreeOptions().SetPaintOptions(tree.TreeOptions().PaintOptions() + TLTPaintOption::toUseExplorerTheme);
        EXPECT_TRUE(reported(tsUseThemes, true) && reported(tsUseExplorerTheme, true)) << "themes on";
        seen.clear();
        tree.TreeOptions().SetPaintOptions(tree.TreeOptions().PaintOptions() - TLTPaintOption::toThemeAware);
        EXPECT_TRUE(reported(tsUseThemes, false) && reported(tsUseExplorerTheme, false)) << "themes off";
    }
}

TEST(TreeEventLayerTest, RightToLeftAScrollReportsTheMoveAsItShows)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        TreeWidgetProbe tree;
        tree.addNodes(3);
        TLTHeader &header = *tree.Header();
        header.Columns().Add().SetWidth(600);
        header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
        if (rightToLeft)
            tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
        std::vector<std::pair<int, int>> deltas;
        tree.OnScroll = [&](TreeSender, int DeltaX, int DeltaY) { deltas.emplace_back(DeltaX, DeltaY); };
        tree.SetOffsetX(-100);
        EXPECT_EQ(deltas, (std::vector<std::pair<int, int>>{{rightToLeft ? 100 : -100, 0}}));
    }
}

// A rubber band held at the far edge scrolls the view towards that edge by
// whole sideways increments, wider than the window too, until the end: to
// the right when reading left to right, to the left when reading right to
// left.
TEST(TreeEventLayerTest, AutomaticScrollingRunsSidewaysTowardsTheEdgeInEitherReadingDirection)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        MouseProbe tree;
        tree.addNodes(3);
        TLTHeader &header = *tree.Header();
        for (int i = 0; i < 5; ++i)
            header.Columns().Add().SetWidth(150);
        header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
        tree.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions()
                                               + TLTSelectionOption::toMultiSelect);
        tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() + TLTAutoOption::toAutoScroll);
        tree.ScrollBarOptions().SetHorizontalIncrement(300);
        tree.SetAutoScrollDelay(0);
        if (rightToLeft)
            tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
        const int end = tree.RangeX() - tree.ClientWidth();
        ASSERT_GT(end, 300);
        ASSERT_GT(300, tree.ClientWidth());
        // From the left end, or from the right end when reading right to left.
        const int start = rightToLeft ? end : 0;
        ASSERT_EQ(tree.EffectiveOffsetX(), start);
        const int y = tree.ClientHeight() - 5;
        tree.press({tree.ClientWidth() / 2, y});
        const QPoint edge(rightToLeft ? 2 : tree.ClientWidth() - 2, y);
        tree.move(edge + QPoint(rightToLeft ? 1 : -1, 0));
        tree.move(edge);
        ASSERT_TRUE(tree.has(TLazyTreeState::tsDrawSelecting));
        ASSERT_TRUE(tree.has(TLazyTreeState::tsScrollPending));
        tree.AutoScrollTimerFired();
        EXPECT_EQ(tree.EffectiveOffsetX(), rightToLeft ? start - 300 : start + 300);
        tree.AutoScrollTimerFired();
        EXPECT_EQ(tree.EffectiveOffsetX(), rightToLeft ? 0 : end);
        tree.AutoScrollTimerFired();
        EXPECT_FALSE(tree.has(TLazyTreeState::tsScrolling)) << "at the end the scroll stops";
        tree.release(edge);
    }
}

} // namespace
} // namespace vtreetest
