// Hints over the header: with hoShowHint the mouse resting on a column's
// header shows that column's hint, under the header.
#include "HeaderColumns.h"

#include "controls/vtree/widget/HintWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>

namespace vtreetest {
namespace {

class HeaderHintTree : public TreeWidgetProbe {
public:
    HeaderHintTree()
    {
        resize(300, 100);
        showHeaderColumns(*this, {80, 100, 60});
        Header()->Columns()[1].SetHint(QStringLiteral("Value read from the meter"));
        addNodes(2);
        SetShowHint(true);
        SetHintAnimation(THintAnimationType::hatNone);
        setAttribute(Qt::WA_DontShowOnScreen, false);
        show();
    }
    bool Focused() const override { return true; }

    void moveOver(QPoint at)
    {
        QWidget *strip = HeaderStrip();
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(strip->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    }

    // The platform's hint request over the header strip; whether a hint is up.
    bool restOn(QPoint at)
    {
        QWidget *strip = HeaderStrip();
        QHelpEvent event(QEvent::ToolTip, at, strip->mapToGlobal(at));
        QApplication::sendEvent(strip, &event);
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
        tree.CancelTreeHint();
        header.SetOptions(c.showHint ? header.Options() + TLTHeaderOption::hoShowHint
                                     : header.Options() - TLTHeaderOption::hoShowHint);
        EXPECT_EQ(tree.restOn(c.at), c.shown);
        if (!c.shown)
            continue;
        const TLTHintData &data = tree.HintWindow()->HintData();
        EXPECT_EQ(data.DefaultHint, QStringLiteral("Value read from the meter"));
        EXPECT_EQ(data.Node, nullptr);
        // Shown below the header, and kept up while the mouse stays over the column.
        EXPECT_GE(tree.HintWindow()->geometry().top(), tree.viewport()->mapToGlobal(QPoint(0, 0)).y() - 1);
        EXPECT_EQ(tree.LastHintRect().Left, 80);
        EXPECT_EQ(tree.LastHintRect().Right, 180);
        tree.moveOver({150, 9});
        EXPECT_TRUE(tree.HintWindow()->isVisible());
        tree.moveOver({40, 9});
        EXPECT_FALSE(tree.HintWindow()->isVisible()) << "the hint goes when the mouse leaves its column";
    }
}

} // namespace
} // namespace vtreetest
