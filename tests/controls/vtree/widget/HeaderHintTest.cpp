// Hints over the header: with hoShowHint the mouse resting on a column's
// header shows that column's hint, under the header.
#include "HeaderColumns.h"

#include "controls/vtree/widget/HintWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>

namespace vtreetest {
namespace {

// Columns lie at 0 to 80, 80 to 180 and 180 to 240 of the strip. Only column 1 has a hint.
class HeaderHintTree : public TreeWidgetProbe {
public:
    HeaderHintTree()
    {
        resize(300, 100);
        showHeaderColumns(*this, {80, 100, 60});
        Header()->Columns()[1].SetHint(QStringLiteral("Value read from the meter"));
        addNodes(2);
        SetShowHint(true);
        // No animation, so the hint window is up as soon as the request returns.
        SetHintAnimation(THintAnimationType::hatNone);
        // Cleared so the tree is shown as an ordinary window, and the hint window's visibility can
        // be checked.
        setAttribute(Qt::WA_DontShowOnScreen, false);
        show();
    }
    // The tree always answers that it is focused.
    bool Focused() const override { return true; }

    void moveOver(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        QWidget *strip = headerStripOf(*this);
        QMouseEvent event(type, QPointF(at), QPointF(strip->mapToGlobal(at)), button,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    }

    // The platform's hint request over the header strip; whether a hint is up.
    bool restOn(QPoint at)
    {
        QWidget *strip = headerStripOf(*this);
        // A ToolTip help event at the point, which is how the platform asks for a hint.
        QHelpEvent event(QEvent::ToolTip, at, strip->mapToGlobal(at));
        QApplication::sendEvent(strip, &event);
        // HintWindow() is checked for null first, since a window of another class leaves it null,
        // as the second test shows.
        return HintWindow() && HintWindow()->isVisible();
    }
};

TEST(HeaderHintTest, AColumnsHintShowsOverItsHeaderWithHoShowHint)
{
    HeaderHintTree tree;
    TLTHeader &header = *tree.Header();
    const struct {
        const char *what;
        bool showHint;
        QPoint at;
        bool shown;
    } cases[] = {
        {"without hoShowHint", false, {120, 9}, false},
        {"over the column with a hint", true, {120, 9}, true},
        {"over a column without one", true, {40, 9}, false},
        {"right of the columns", true, {280, 9}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A hint left from the previous case is taken down, so each case starts with none.
        tree.CancelTreeHint();
        header.SetOptions(c.showHint ? header.Options() + TLTHeaderOption::hoShowHint
                                     : header.Options() - TLTHeaderOption::hoShowHint);
        EXPECT_EQ(tree.restOn(c.at), c.shown);
        if (!c.shown)
            continue;
        const TLTHintData &data = tree.HintWindow()->HintData();
        EXPECT_EQ(data.DefaultHint, QStringLiteral("Value read from the meter"));
        // A header hint belongs to no node.
        EXPECT_EQ(data.Node, nullptr);
        // Shown below the header, and kept up while the mouse stays over the column.
        EXPECT_GE(tree.HintWindow()->geometry().top(), tree.viewport()->mapToGlobal(QPoint(0, 0)).y() - 1);
        // The rectangle kept for the hint is column 1's span, 80 to 180. Moves inside it, such as
        // 150, keep the hint; 40, in column 0, ends it.
        EXPECT_EQ(tree.LastHintRect().Left, 80);
        EXPECT_EQ(tree.LastHintRect().Right, 180);
        tree.moveOver({150, 9});
        EXPECT_TRUE(tree.HintWindow()->isVisible());
        tree.moveOver({40, 9});
        EXPECT_FALSE(tree.HintWindow()->isVisible()) << "the hint goes when the mouse leaves its column";
    }
}

// A tree whose hint window is of another class than its own hands that
// window the column's hint as a text.
TEST(HeaderHintTest, AHintWindowOfAnotherClassShowsTheColumnsHintAsItsText)
{
    struct TextHints : HeaderHintTree {
        // A factory for a plain THintWindow, so the window made is not of the tree's own hint
        // class.
        THintWindowClass HintWindowClass() const override
        {
            return [](QWidget *Parent) { return new THintWindow(Parent); };
        }
    } tree;
    tree.Header()->SetOptions(tree.Header()->Options() + TLTHeaderOption::hoShowHint);
    tree.restOn({120, 9});
    const THintWindow *window = tree.HintWindowInstance();
    ASSERT_NE(window, nullptr);
    // HintWindow() yields only a window of the tree's own class; HintWindowInstance() yields
    // whatever window was made.
    EXPECT_EQ(tree.HintWindow(), nullptr) << "not of the tree's own class";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Caption(), QStringLiteral("Value read from the meter"));
    // Wider than 20 pixels, so the window was sized for the caption rather than left empty.
    EXPECT_GT(window->width(), 20);
}

TEST(HeaderHintTest, AColumnsHintGoesAtAButtonTheWheelLeavingOrTheWindowGoingInactive)
{
    const struct {
        const char *what;
        std::function<void(HeaderHintTree &)> act;
        bool stays;
    } cases[] = {
        {"a move within the column",
         [](HeaderHintTree &t) {
             t.moveOver({170, 5});
         },
         true},
        {"a left press",
         [](HeaderHintTree &t) {
             t.mouse(QEvent::MouseButtonPress, {120, 9}, Qt::LeftButton);
         },
         false},
        {"a right release",
         [](HeaderHintTree &t) {
             t.mouse(QEvent::MouseButtonRelease, {120, 9}, Qt::RightButton);
         },
         false},
        {"the wheel",
         [](HeaderHintTree &t) {
             // The offset is read before the wheel turns, so it can be checked that the rows
             // really scrolled.
             const int offset = t.OffsetY();
             const QPointF at(120, 9);
             QWheelEvent wheel(at, headerStripOf(t)->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(headerStripOf(t), &wheel);
             EXPECT_NE(t.OffsetY(), offset) << "the rows scroll";
         },
         false},
        {"leaving the header",
         [](HeaderHintTree &t) {
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(headerStripOf(t), &leave);
         },
         false},
        {"the window going inactive",
         [](HeaderHintTree &t) {
             QEvent deactivated(QEvent::WindowDeactivate);
             // Deactivation is sent to the viewport, not the header strip, and still ends the
             // header's hint.
             QApplication::sendEvent(t.viewport(), &deactivated);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HeaderHintTree tree;
        tree.Header()->SetOptions(tree.Header()->Options() + TLTHeaderOption::hoShowHint);
        // Forty rows give the wheel case room to scroll.
        tree.addNodes(40);
        // Asserted, so each act starts with the hint up.
        ASSERT_TRUE(tree.restOn({120, 9}));
        c.act(tree);
        EXPECT_EQ(tree.HintWindow()->isVisible(), c.stays);
        // The tsHint state must follow the window: set while it is shown, cleared when it goes.
        EXPECT_EQ(tree.TreeStates().contains(TLazyTreeState::tsHint), c.stays);
        tree.CancelTreeHint();
    }
}

} // namespace
} // namespace vtreetest
