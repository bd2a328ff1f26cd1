/*
 * Tests the tree widget's hints: where a hint window is placed and kept on the desktop, when a
 * hint shows, what closes it, how it is drawn and how its animation is chosen and stopped. Most
 * tests build a HintProbe, a shown tree that counts as focused, with a short first node and a long
 * last node. They call ShowHintAt at a point over a node's text and then inspect HintWindow, the
 * tsHint tree state and the window's Frame or DrawBuffer images. Tests that change
 * application-wide settings, such as the tooltip font or the UI effects, put them back before they
 * end.
 */
#include "TreeWidgetProbe.h"

#include "controls/vtree/widget/HintWindow.h"
#include "support/ThemedLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <vector>

namespace vtreetest {
namespace {

using enum TLTHintMode;

TEST(HintTest, AHintWindowIsKeptOnTheDesktop)
{
    // An 800 by 600 desktop at the origin, so every clamp below can be worked out by hand.
    const QRect desktop(0, 0, 800, 600);
    struct Case {
        QRect window, expected;
    };
    // Worked cases: a window at x 780 and 50 wide would end at 830, so it moves left to 750. One
    // at y 590 and 20 high would end at 610, so it moves up to 580. A negative corner moves to
    // 0,0. A window larger than the desktop keeps its size and is put at the desktop's top left
    // corner.
    for (const Case &c : {Case{{100, 100, 50, 20}, {100, 100, 50, 20}}, Case{{780, 100, 50, 20}, {750, 100, 50, 20}},
                          Case{{100, 590, 50, 20}, {100, 580, 50, 20}}, Case{{-10, -5, 50, 20}, {0, 0, 50, 20}},
                          Case{{700, 500, 900, 700}, {0, 0, 900, 700}}})
        EXPECT_EQ(keepHintOnDesktop(c.window, desktop), c.expected) << c.window.x() << "," << c.window.y();
    // The desktop here starts at x 800, like a second screen, and the window already lies inside
    // it, so it is left where it is: the clamp works from the desktop's own origin, not from 0.
    EXPECT_EQ(keepHintOnDesktop({900, 100, 50, 20}, {800, 0, 800, 600}), QRect(900, 100, 50, 20));
}

// A focused tree that hints.
class HintProbe : public TreeWidgetProbe {
public:
    // The last text is long enough to run past the client area, which the tooltip test asserts,
    // while the first one fits.
    HintProbe()
    {
        texts = {QStringLiteral("short"), QStringLiteral("a text far too long for a window two hundred pixels wide")};
        addNodes(2);
        // hmTooltip gives a hint only where text is clipped, and hatNone shows the hint at once,
        // without an animation driven by a clock.
        SetHintMode(hmTooltip);
        SetHintAnimation(THintAnimationType::hatNone);
        // Animating needs a window on the screen.
        setAttribute(Qt::WA_DontShowOnScreen, false);
        // The attribute has to be changed before show() so that the window really goes onto the
        // screen.
        show();
    }
    // Hints need the focus, which a window without a screen never gets.
    bool Focused() const override { return true; }
    // Clears whatever hint handler a test assigned before the base class is torn down.
    ~HintProbe() override { OnGetHint = {}; }
    // The screen under a hint shows this colour.
    THintWindowClass HintWindowClass() const override
    {
        // Each hint window made for this tree grabs a plain image of the requested screen size,
        // filled with screenColour. This makes the background that a fade starts from known to the
        // tests.
        return [this](QWidget *Parent) {
            auto *window = new TLazyTreeHintWindow(Parent);
            window->SetScreenGrab([this](const QRect &Screen) {
                QImage image(Screen.size(), QImage::Format_RGB32);
                image.fill(screenColour);
                return image;
            });
            return window;
        };
    }
    void setState(TLazyTreeState State, bool On)
    {
        // ChangeTreeStates takes the states to enter and then the states to leave: switching on
        // enters State and leaves nothing, and switching off does the reverse.
        ChangeTreeStates(On ? TLazyTreeStates{State} : TLazyTreeStates{}, On ? TLazyTreeStates{} : State);
    }
    // Read only when a hint window grabs the screen, so a test has to set it before ShowHintAt.
    QColor screenColour = Qt::green;
    using TLazyStringTreeWidget::setTreeHint;
    using TreeWidgetProbe::Animation;
    // Index 0 means the first node and any other index the last one. The point lies 2 pixels
    // inside the top left corner of that node's text rectangle, so it is over the text and not on
    // its border.
    QPoint textPoint(int index)
    {
        PLazyNode node = index == 0 ? GetFirst() : GetLast();
        const platform::TRect r = GetDisplayRect(node, NoColumn, true, true);
        return {r.Left + 2, r.Top + 2};
    }
};

// The short first node fits and gets no hint; the clipped last node gets one.
TEST(HintTest, ATooltipShowsOnlyForClippedTextExactlyOverIt)
{
    HintProbe tree;
    EXPECT_FALSE(tree.ShowHintAt(tree.textPoint(0)));
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsHint));

    ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
    const platform::TRect text = tree.GetDisplayRect(tree.GetLast(), NoColumn, true, true);
    ASSERT_GT(text.Right, tree.ClientWidth());
    const TLazyTreeHintWindow *window = tree.HintWindow();
    ASSERT_NE(window, nullptr);
    // The window sits one pixel up and to the left of the text's global corner and is the text
    // plus 2 pixels in each direction. For example, text 300 by 16 at viewport 20,18 gives a 302
    // by 18 window at global(20,18) minus 1,1, then kept on the screen.
    const QPoint corner = tree.viewport()->mapToGlobal(QPoint(text.Left, text.Top)) - QPoint(1, 1);
    const QRect desktop = tree.screen()->geometry();
    EXPECT_EQ(window->geometry(),
              keepHintOnDesktop(QRect(corner, QSize(text.Width() + 2, text.Height() + 2)), desktop));
    EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsHint));
    // The text is drawn in the hint colours, starting three pixels in.
    EXPECT_EQ(window->Frame().pixelColor(0, 0), QColor(Qt::black));

    // Cancelling both hides the window and clears tsHint.
    tree.CancelTreeHint();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsHint));
}

// Without columns a hint reads in the tree's own direction.
TEST(HintTest, AHintWithoutColumnsTakesTheTreesReadingDirection)
{
    // A fresh tree for each direction, so the hint from the first pass cannot carry over.
    for (const TBiDiMode mode : {TBiDiMode::bdLeftToRight, TBiDiMode::bdRightToLeft}) {
        HintProbe tree;
        tree.SetBiDiMode(mode);
        const platform::TRect text = tree.GetDisplayRect(tree.GetLast(), NoColumn, true, true);
        // Right to left the text is cut off on the left: its right end shows.
        const int x = mode == TBiDiMode::bdRightToLeft ? text.Right - 2 : text.Left + 2;
        ASSERT_TRUE(tree.ShowHintAt({x, text.Top + 2})) << int(mode);
        EXPECT_EQ(tree.HintWindow()->HintData().BidiMode, mode);
    }
}

// A descendant's hint window class shows the tree's hints; one that does
// not derive from the tree's own window gets each hint as a text: the
// node's hint, or its text for a tooltip.
TEST(HintTest, AHintWindowOfAnotherClassGetsTheHintAsAText)
{
    // Returns a plain THintWindow, so HintWindow(), which gives the tree's own window type, stays
    // null while HintWindowInstance() is set.
    struct TextHints : HintProbe {
        THintWindowClass HintWindowClass() const override
        {
            return [](QWidget *Parent) { return new THintWindow(Parent); };
        }
    };
    struct Case {
        TLTHintMode mode;
        int node;
        bool handler;
        QString expected;
    };
    // In the tooltip case the caption is the clipped node's own text, with no handler set. In the
    // hmHint case the handler's text is used even though node 0's text fits.
    const Case cases[] = {
        {hmTooltip, 1, false, QStringLiteral("a text far too long for a window two hundred pixels wide")},
        {hmHint, 0, true, QStringLiteral("the meter's own hint")},
    };
    for (const Case &c : cases) {
        TextHints tree;
        tree.SetHintMode(c.mode);
        if (c.handler)
            tree.OnGetHint = [](TreeSender, PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle &, QString &Text) {
                Text = QStringLiteral("the meter's own hint");
            };
        ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(c.node))) << c.expected.toStdString();
        ASSERT_NE(tree.HintWindowInstance(), nullptr);
        EXPECT_EQ(tree.HintWindow(), nullptr);
        EXPECT_EQ(tree.HintWindowInstance()->Caption(), c.expected);
    }
}

// A hint window that goes marks hints as closing until the next one is made
// or hidden, so that an animation still running for it stops.
TEST(HintTest, AHintWindowThatGoesMarksHintsClosingUntilTheNextIsMadeOrHidden)
{
    // HintWindowClosing is one flag shared by all hint windows: destroying a window sets it, and
    // constructing one or hiding one clears it.
    auto first = std::make_unique<THintWindow>(nullptr);
    EXPECT_FALSE(HintWindowClosing());
    first.reset();
    EXPECT_TRUE(HintWindowClosing());
    THintWindow second(nullptr);
    EXPECT_FALSE(HintWindowClosing());
    {
        // Destroying this window sets the flag again, so the show and hide below are what clear
        // it.
        THintWindow third(nullptr);
    }
    second.show();
    second.hide();
    EXPECT_FALSE(HintWindowClosing());
}

// With hmTooltip the tooltip shows as soon as the mouse rests on the clipped
// text; other hints wait for the platform's pause.
TEST(HintTest, ATooltipShowsWhenTheMouseRestsWithoutThePlatformsPause)
{
    // Only hmTooltip has a zero pause, so a single move followed by processEvents shows a hint
    // only in that mode; hmHint is still waiting for its pause.
    for (const TLTHintMode mode : {hmTooltip, hmHint}) {
        HintProbe tree;
        tree.SetHintMode(mode);
        tree.OnGetHint = [](TreeSender, PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle &, QString &Text) {
            Text = QStringLiteral("a hint");
        };
        EXPECT_EQ(tree.HintPause(tree.textPoint(1)) == 0, mode == hmTooltip);
        const QPoint at = tree.textPoint(1);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(tree.viewport()->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &move);
        QCoreApplication::processEvents();
        const bool shown = tree.HintWindowInstance() && tree.HintWindowInstance()->isVisible();
        EXPECT_EQ(shown, mode == hmTooltip) << int(mode);
    }
}

TEST(HintTest, ThePlatformsHintRequestOverTheRowsShowsTheHint)
{
    HintProbe tree;
    // The platform's ToolTip help event, sent to the viewport over the clipped text, is enough to
    // put the tree into tsHint.
    const QPoint over = tree.textPoint(1);
    QHelpEvent request(QEvent::ToolTip, over, tree.viewport()->mapToGlobal(over));
    QApplication::sendEvent(tree.viewport(), &request);
    EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsHint));
    tree.CancelTreeHint();
}

// While the tree takes ShowHint from its parent, a parent holding it off
// keeps every hint away: the platform's request and the resting mouse.
TEST(HintTest, AParentsShowHintOffKeepsTheHintsAway)
{
    // The ShowHint flag is a dynamic property on the parent, and the tree reads it while it takes
    // ShowHint from its parent.
    QWidget form;
    form.setProperty("ShowHint", false);
    HintProbe tree;
    tree.setParent(&form);
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
    // A window going inactive closes hints, as the close test shows, so the form is made active
    // first; a missing hint then comes from ShowHint alone.
    ASSERT_TRUE(form.isActiveWindow());
    tree.OnGetHint = [](TreeSender, PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle &, QString &Text) {
        Text = QStringLiteral("a hint");
    };
    const QPoint over = tree.textPoint(1);
    // The first pass relies on the parent's false flag. The second calls SetShowHint(true) on the
    // tree itself, after which the help event and the resting mouse both show hints.
    for (const bool own : {false, true}) {
        if (own)
            tree.SetShowHint(true);
        QHelpEvent request(QEvent::ToolTip, over, tree.viewport()->mapToGlobal(over));
        QApplication::sendEvent(tree.viewport(), &request);
        EXPECT_EQ(tree.TreeStates().contains(TLazyTreeState::tsHint), own);
        tree.CancelTreeHint();
        QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(tree.viewport()->mapToGlobal(over)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &move);
        QCoreApplication::processEvents();
        EXPECT_EQ(tree.HintWindowInstance() && tree.HintWindowInstance()->isVisible(), own) << own;
        tree.CancelTreeHint();
    }
}

TEST(HintTest, AHintGoesWithTheMouseAndStaysForKeys)
{
    // Moves carry no buttons, presses carry the left button as both the button and the held
    // buttons, and any other type gets the left button with no held buttons.
    const auto mouse = [](HintProbe &tree, QEvent::Type type, QPoint at) {
        QMouseEvent event(type, QPointF(at), QPointF(tree.viewport()->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &event);
    };
    const struct {
        const char *what;
        std::function<void(HintProbe &)> act;
        bool stays;
    } cases[] = {
        {"a move over the text", [&](HintProbe &t) { mouse(t, QEvent::MouseMove, t.textPoint(1) + QPoint(20, 1)); },
         true},
        {"a key",
         [](HintProbe &t) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
             QApplication::sendEvent(&t, &key);
         },
         true},
        {"a move to another node", [&](HintProbe &t) { mouse(t, QEvent::MouseMove, t.textPoint(0)); }, false},
        {"leaving the tree",
         [](HintProbe &t) {
             QCursor::setPos(t.mapToGlobal(QPoint(-50, -50)));
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(&t, &leave);
         },
         false},
        // Where the window system gives the hint window the mouse.
        {"the hint window showing under the mouse",
         [](HintProbe &t) {
             QCursor::setPos(t.HintWindow()->geometry().center());
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(&t, &leave);
         },
         true},
        {"leaving the hint window outside the tree",
         [](HintProbe &t) {
             QCursor::setPos(t.mapToGlobal(QPoint(-50, -50)));
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(hintWindowOf(t), &leave);
         },
         false},
        {"the wheel over the hint window",
         [](HintProbe &t) {
             // Shift with the wheel over the hint window is passed on to the tree and scrolls it
             // sideways, which the OffsetX check confirms, and the hint goes.
             const QPointF at = t.HintWindow()->rect().center();
             const int offset = t.OffsetX();
             QWheelEvent wheel(at, t.HintWindow()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::ShiftModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(hintWindowOf(t), &wheel);
             EXPECT_NE(t.OffsetX(), offset) << "the tree underneath scrolls";
         },
         false},
        {"a press on the hint window",
         [](HintProbe &t) {
             const QPoint at = t.HintWindow()->rect().center();
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(t.HintWindow()->mapToGlobal(at)),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(hintWindowOf(t), &press);
             // The press closes the hint, but the tree does not record a left button going down.
             EXPECT_FALSE(t.TreeStates().contains(TLazyTreeState::tsLeftButtonDown)) << "the click goes no further";
         },
         false},
        {"a press", [&](HintProbe &t) { mouse(t, QEvent::MouseButtonPress, t.textPoint(1)); }, false},
        {"a press on another window",
         [](HintProbe &) {
             QWidget other;
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
             QApplication::sendEvent(&other, &press);
         },
         false},
        {"a key on another window",
         [](HintProbe &) {
             QWidget other;
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             QApplication::sendEvent(&other, &key);
         },
         true},
        {"the wheel",
         [](HintProbe &t) {
             const QPointF at(t.textPoint(1));
             QWheelEvent wheel(at, t.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(t.viewport(), &wheel);
         },
         false},
        {"scrolling", [](HintProbe &t) { t.SetOffsetX(t.OffsetX() - 10); }, false},
        {"the window going inactive",
         [](HintProbe &t) {
             QEvent deactivated(QEvent::WindowDeactivate);
             QApplication::sendEvent(t.viewport(), &deactivated);
         },
         false},
    };
    // Each case gets a fresh tree with the long node's hint showing before its action runs.
    // Whether the hint stays is then checked three ways: the window is visible, tsHint is set, and
    // LastHintRect is not empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HintProbe tree;
        ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
        c.act(tree);
        ASSERT_NE(tree.HintWindow(), nullptr);
        EXPECT_EQ(tree.HintWindow()->isVisible(), c.stays);
        EXPECT_EQ(tree.TreeStates().contains(TLazyTreeState::tsHint), c.stays);
        EXPECT_EQ(IsRectEmpty(tree.LastHintRect()), !c.stays);
        // Cleanup only. The checks above have already been made.
        tree.CancelTreeHint();
    }
}

// A hint window of a descendant class decides which messages close it.
TEST(HintTest, AHintWindowsOwnClassDecidesWhichMessagesCloseIt)
{
    // Counts how often the tree asks it and adds key presses to the base class's closing messages.
    // In the close test above the same Shift key leaves a hint window of the tree's own class
    // open.
    struct KeysClose : TLazyTreeHintWindow {
        using TLazyTreeHintWindow::TLazyTreeHintWindow;
        bool IsHintMsg(const QEvent &Msg) const override
        {
            ++asked;
            return Msg.type() == QEvent::KeyPress || TLazyTreeHintWindow::IsHintMsg(Msg);
        }
        mutable int asked = 0;
    };
    struct KeyHints : HintProbe {
        THintWindowClass HintWindowClass() const override
        {
            return [](QWidget *Parent) { return new KeysClose(Parent); };
        }
    };
    KeyHints tree;
    ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
    auto *window = dynamic_cast<const KeysClose *>(tree.HintWindow());
    ASSERT_NE(window, nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(&tree, &key);
    // The tree consulted the window's IsHintMsg, and its answer is what closed the hint.
    EXPECT_GT(window->asked, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsHint));
}

TEST(HintTest, AColumnNarrowerThanItsTextShowsTheTooltip)
{
    HintProbe tree;
    tree.resize(300, 100);
    TLazyTreeColumns &columns = tree.Header()->Columns();
    // 100 plus 150 pixels fit in the 300 wide tree, and "second column" fits in 150, so no hint
    // shows at first. At 30 pixels the text is clipped.
    columns.Add().SetWidth(100);
    columns.Add().SetWidth(150);
    tree.OnGetText = [](TreeSender, PLazyNode, TColumnIndex Column, TLSTTextType, QString &Text) {
        Text = Column == 1 ? QStringLiteral("second column") : QStringLiteral("m");
    };
    const platform::TRect text = tree.GetDisplayRect(tree.GetFirst(), 1, true, true);
    const QPoint over(text.Left + 2, text.Top + 2);
    EXPECT_FALSE(tree.ShowHintAt(over));
    columns[1].SetWidth(30);
    const platform::TRect narrowed = tree.GetDisplayRect(tree.GetFirst(), 1, true, true);
    ASSERT_TRUE(tree.ShowHintAt(QPoint(narrowed.Left + 2, narrowed.Top + 2)));
    EXPECT_EQ(tree.HintWindow()->HintData().Column, 1);
    EXPECT_EQ(tree.HintWindow()->HintData().HintText, QStringLiteral("second column"));
    // As without columns, the window is the clipped text rectangle plus 2 pixels in each
    // direction.
    EXPECT_EQ(tree.HintWindow()->size(), QSize(narrowed.Width() + 2, narrowed.Height() + 2));
}

// Explorer trees fill the hint with the style's tooltip panel; other themed
// trees draw it larger, clipped, and framed by a raised edge; with themes
// off the frame is black.
TEST(HintTest, AThemedTreesHintIsTheStylesTooltipPanel)
{
    // Shows a hint with the extra paint options and returns three pixels of its buffer: the
    // corner, the one at 1,1 and the one diagonally inside the bottom right corner. If styled is
    // given, the style's tooltip panel is also painted at the same size for comparison.
    const auto hintCorners = [](TLTPaintOptions add, QImage *styled) {
        HintProbe tree;
        tree.TreeOptions().SetPaintOptions(tree.TreeOptions().PaintOptions() + add);
        EXPECT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
        const TLazyTreeHintWindow &window = *tree.HintWindow();
        const QImage &drawn = window.DrawBuffer();
        if (styled) {
            *styled = QImage(drawn.size(), QImage::Format_RGB32);
            QPainter painter(styled);
            QStyleOptionFrame option;
            option.initFrom(&window);
            option.rect = styled->rect();
            option.state = QStyle::State_Enabled;
            QApplication::style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, &window);
        }
        const QPoint last(drawn.width() - 1, drawn.height() - 1);
        return std::vector<QRgb>{drawn.pixel(0, 0), drawn.pixel(1, 1), drawn.pixel(last - QPoint(1, 1))};
    };
    // No theme and no extra options: the corner pixel is the black frame.
    const std::vector<QRgb> classic = hintCorners({}, nullptr);
    EXPECT_EQ(classic[0], qRgb(0, 0, 0));
    const testsupport::ThemedLook themed;
    QImage panel;
    const std::vector<QRgb> explorer = hintCorners(TLTPaintOption::toUseExplorerTheme, &panel);
    // width minus 2 and height minus 2 is the same pixel as the last point minus 1,1 inside
    // hintCorners.
    const QPoint last(panel.width() - 2, panel.height() - 2);
    EXPECT_EQ(explorer, (std::vector<QRgb>{panel.pixel(0, 0), panel.pixel(1, 1), panel.pixel(last)}));
    // Themed but without the explorer option. Its pixel at 1,1 matches the panel's pixel at 5,5,
    // because the panel is drawn larger and clipped so that its inside shows just within the
    // raised edge.
    const std::vector<QRgb> edged = hintCorners({}, nullptr);
    EXPECT_EQ(edged[1], panel.pixel(QPoint(5, 5))) << "the panel's inside shows within the edge";
    EXPECT_NE(edged[0], classic[0]) << "a raised edge, not the black frame";
}

TEST(HintTest, AHintThatGoesAwayStopsItsAnimation)
{
    // Both ways of ending the hint, cancelling through the tree and hiding the window directly,
    // have to stop the animation on the next tick.
    for (const bool cancel : {true, false}) {
        HintProbe tree;
        unsigned now = 0;
        // A hand-driven clock: time moves only when the test adds to now.
        tree.Animation().setClock([&now] { return now; });
        tree.SetHintAnimation(THintAnimationType::hatSlide);
        ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
        ASSERT_TRUE(tree.Animation().isRunning());
        if (cancel)
            tree.CancelTreeHint();
        else
            hintWindowOf(tree)->hide();
        now += 10;
        tree.Animation().tick();
        EXPECT_FALSE(tree.Animation().isRunning()) << cancel;
        EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsInAnimation)) << cancel;
    }
}

TEST(HintTest, AnAnimationAskedForIsTheOneThatRuns)
{
    TreeWidgetProbe tree;
    // An explicit kind comes back unchanged.
    for (auto kind : {THintAnimationType::hatNone, THintAnimationType::hatFade, THintAnimationType::hatSlide}) {
        tree.SetHintAnimation(kind);
        EXPECT_EQ(tree.EffectiveHintAnimation(), kind);
    }
    // The test platform animates no tooltips.
    tree.SetHintAnimation(THintAnimationType::hatSystemDefault);
    ASSERT_FALSE(QApplication::isEffectEnabled(Qt::UI_FadeTooltip)
                 || QApplication::isEffectEnabled(Qt::UI_AnimateTooltip));
    EXPECT_EQ(tree.EffectiveHintAnimation(), THintAnimationType::hatNone);
}

// The system's choice: no animation while tooltips are not animated, else
// a fade or a slide as the fade setting says.
TEST(HintTest, TheSystemsAnimationIsNoneWhileTooltipsAreNotAnimated)
{
    // UI_General is saved so it can be restored after the loop has switched it on.
    const bool general = QApplication::isEffectEnabled(Qt::UI_General);
    const struct {
        bool animate;
        bool fade;
        THintAnimationType expected;
    } cases[] = {{false, false, THintAnimationType::hatNone},
                 {false, true, THintAnimationType::hatNone},
                 {true, false, THintAnimationType::hatSlide},
                 {true, true, THintAnimationType::hatFade}};
    TreeWidgetProbe tree;
    for (const auto &c : cases) {
        // Qt switches the animation on with the fade: the fade first.
        QApplication::setEffectEnabled(Qt::UI_General, true);
        QApplication::setEffectEnabled(Qt::UI_FadeTooltip, c.fade);
        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, c.animate);
        EXPECT_EQ(tree.EffectiveHintAnimation(), c.expected) << c.animate << c.fade;
    }
    // Both tooltip effects are switched off and the saved UI_General is put back, so later tests
    // see no tooltip animation.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_General, general);
}

// The tree's own hint is its tool tip, set as any window's: its short part
// shows where the mode gives the tree's hint, and the whole text never.
TEST(HintTest, TheTreesOwnHintIsItsToolTip)
{
    HintProbe tree;
    // The part before the bar is the short hint, and only that part is ever shown.
    tree.setToolTip(QStringLiteral("Meters|long part"));
    tree.SetHintMode(hmHintAndDefault);
    // A point below the two nodes, over empty space.
    ASSERT_TRUE(tree.ShowHintAt({20, 80}));
    EXPECT_EQ(tree.HintWindow()->HintData().HintText, QStringLiteral("Meters"));
    tree.CancelTreeHint();
    // Sends the platform's help request and returns the text of whatever tooltip is visible, or an
    // empty string.
    const auto ask = [&tree](QPoint at) {
        QHelpEvent request(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &request);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    tree.SetHintMode(hmHint);
    // With hmHint, empty space gives no tree hint.
    EXPECT_NE(ask({20, 80}), tree.toolTip()) << "no hint over empty space";
    tree.SetHintMode(hmDefault);
    // With hmDefault the tree's short hint shows over a node's text too.
    EXPECT_EQ(ask(tree.textPoint(0)), QStringLiteral("Meters"));
    QToolTip::hideText();
}

// While a drag or a rubber band has the mouse, pending or running, no hint
// shows.
TEST(HintTest, HintsWaitWhileTheMouseDragsOrSelects)
{
    // Each of the five states alone blocks the hint; once it is left, the same point shows a hint
    // again.
    for (const TLazyTreeState state :
         {TLazyTreeState::tsOLEDragPending, TLazyTreeState::tsOLEDragging, TLazyTreeState::tsVCLDragging,
          TLazyTreeState::tsDrawSelPending, TLazyTreeState::tsDrawSelecting}) {
        HintProbe tree;
        tree.setState(state, true);
        EXPECT_FALSE(tree.ShowHintAt(tree.textPoint(1))) << int(state);
        tree.setState(state, false);
        EXPECT_TRUE(tree.ShowHintAt(tree.textPoint(1))) << int(state);
        tree.CancelTreeHint();
    }
}

// A hint outside a tooltip is written in the screen's hint font; a
// tooltip is measured in the font its text is drawn in, the one the
// application's OnPaintText gives.
TEST(HintTest, HintsAreMeasuredInTheFontTheyAreDrawnIn)
{
    // The application's tooltip font is saved so that the 25 pixel font can be undone after the
    // scoped block.
    const QFont screenHints = QToolTip::font();
    QFont large = screenHints;
    large.setPixelSize(25);
    QToolTip::setFont(large);
    {
        HintProbe tree;
        tree.setTreeHint(QStringLiteral("Meters"));
        tree.SetHintMode(hmHintAndDefault);
        ASSERT_TRUE(tree.ShowHintAt({20, 80}));
        // A hint that is not a tooltip is measured in the application's tooltip font.
        EXPECT_EQ(tree.HintWindow()->TextHeight(), QFontMetrics(large).height());
    }
    QToolTip::setFont(screenHints);

    HintProbe tree;
    // The multiline node wraps, so the window has to grow to at least two lines in the painted
    // font.
    tree.SetMultiline(tree.GetLast(), true);
    platform::TFont painted;
    // The font the application sets while painting is recorded so the test can measure the hint
    // against it.
    tree.OnPaintText = [&](TreeSender, TCanvasPtr Canvas, PLazyNode, TColumnIndex, TLSTTextType) {
        Canvas->Font().setHeight(-30);
        painted.Assign(Canvas->Font());
    };
    const platform::TRect text = tree.GetDisplayRect(tree.GetLast(), NoColumn, true);
    ASSERT_TRUE(tree.ShowHintAt({text.Left + 2, text.Top + 2}));
    const QFontMetrics metrics(painted.qfont());
    EXPECT_EQ(tree.HintWindow()->TextHeight(), metrics.height());
    EXPECT_GE(tree.HintWindow()->height(), 2 * metrics.height()) << "the long text wraps";
}

TEST(HintTest, WhileEditingTheEditedNodeGetsNoTooltip)
{
    HintProbe tree;
    // toEditable has to be added, or EditNode would not start an edit.
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toEditable);
    ASSERT_TRUE(tree.EditNode(tree.GetLast(), NoColumn));
    EXPECT_FALSE(tree.ShowHintAt(tree.textPoint(1)));
    tree.CancelEditNode();
    EXPECT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
}

TEST(HintTest, AnEmptyNodeHintShowsNoWindow)
{
    HintProbe tree;
    tree.SetHintMode(hmHint);
    // The handler returns empty text, so the hint is refused and no window is shown.
    tree.OnGetHint = [](TreeSender, PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle &, QString &Text) {
        Text.clear();
    };
    EXPECT_FALSE(tree.ShowHintAt(tree.textPoint(0)));
    EXPECT_TRUE(tree.HintWindow() == nullptr || !tree.HintWindow()->isVisible());
}

TEST(HintTest, BelowTheNodesTheTreesOwnHintShowsWithHintAndDefault)
{
    HintProbe tree;
    tree.SetHintMode(hmHintAndDefault);
    tree.setTreeHint(QStringLiteral("Meters|long part"));
    ASSERT_TRUE(tree.ShowHintAt({20, 80}));
    EXPECT_EQ(tree.HintWindow()->HintData().HintText, QStringLiteral("Meters"));
    const int textHeight = tree.HintWindow()->TextHeight();
    // The window height is the text height plus 6 pixels: a 16 pixel text gives a 22 pixel window.
    EXPECT_EQ(tree.HintWindow()->height(), textHeight + 6);
}

// A fade steps from what lies under the hint towards the hint; its last
// step drawn is what the window keeps showing, also when the time ran out
// before the hint was opaque.
TEST(HintTest, AFadeEndsOnItsLastStep)
{
    HintProbe tree;
    unsigned now = 0;
    tree.Animation().setClock([&now] { return now; });
    tree.SetHintAnimation(THintAnimationType::hatFade);
    ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
    ASSERT_TRUE(tree.Animation().isRunning());
    const TLazyTreeHintWindow *window = tree.HintWindow();
    // The first frame is all background: what the screen shows under it.
    EXPECT_EQ(window->Frame().pixelColor(0, 0), tree.screenColour);
    // The fade's first frame is the background, while the finished hint in DrawBuffer differs from
    // it.
    EXPECT_NE(window->DrawBuffer().pixelColor(0, 0), tree.screenColour);
    const QImage first = window->Frame();
    // The time runs out after the first step.
    now += 2 * tree.AnimationDuration() + 1;
    tree.Animation().tick();
    EXPECT_FALSE(tree.Animation().isRunning());
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsInAnimation));
    EXPECT_EQ(window->Frame(), first);
    // Without a fade the hint is drawn whole.
    tree.CancelTreeHint();
    tree.SetHintAnimation(THintAnimationType::hatNone);
    ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
    // Without a fade the frame on show is the whole drawn hint.
    EXPECT_EQ(tree.HintWindow()->Frame(), tree.HintWindow()->DrawBuffer());
}

// A fade's step weighs the hint by the step scaled from 255 to 256,
// rounded: (D * 256 + A * (S - D)) >> 8 per byte.
TEST(HintTest, AFadeStepWeighsTheHintByTheRoundedScaledStep)
{
    HintProbe tree;
    // A black background makes D zero, so the step gives (A times S) shifted right by 8. For
    // example, with a hint red of 200 and step 128, alpha 129 gives 25800 shifted right by 8,
    // which is 100.
    tree.screenColour = Qt::black;
    tree.SetHintAnimation(THintAnimationType::hatFade);
    tree.SetAnimationDuration(0);
    ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
    // RenderHint is called on the const pointer that HintWindow() returns, hence the cast.
    auto *window = const_cast<TLazyTreeHintWindow *>(tree.HintWindow());
    const QPoint inside(window->width() / 2, 1);
    const int hint = qRed(window->DrawBuffer().pixel(inside));
    ASSERT_GT(hint, 0);
    struct Case {
        int step, alpha;
    } const cases[] = {{1, 1}, {128, 129}, {191, 192}, {254, 255}, {255, 256}};
    for (const Case &c : cases) {
        window->RenderHint(c.step, 1);
        EXPECT_EQ(qRed(window->Frame().pixel(inside)), (c.alpha * hint) >> 8) << c.step;
    }
}

// A fade given no time runs no steps: the hint is drawn whole at once
// rather than left showing what lies under it.
TEST(HintTest, AFadeOfNoDurationShowsTheHintWhole)
{
    HintProbe tree;
    tree.SetHintAnimation(THintAnimationType::hatFade);
    tree.SetAnimationDuration(0);
    ASSERT_TRUE(tree.ShowHintAt(tree.textPoint(1)));
    EXPECT_FALSE(tree.Animation().isRunning());
    const TLazyTreeHintWindow *window = tree.HintWindow();
    // The drawn hint is not white at its corner, so the equality below checks real hint content.
    EXPECT_NE(window->DrawBuffer().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(window->Frame(), window->DrawBuffer());
}

TEST(HintTest, AHintHandlerThatDestroysTheTreeDuringAStepEndsTheAnimation)
{
    auto tree = std::make_unique<HintProbe>();
    tree->SetHintAnimation(THintAnimationType::hatSlide);
    tree->SetHintMode(hmHint);
    // A QPointer to the tree's animation, so the test can see it go when the tree is destroyed.
    QPointer<TTimedAnimation> driver(&tree->Animation());
    // An owner-drawn hint with a fixed size, so showing it calls OnDrawHint, which destroys the
    // tree on its first draw.
    tree->OnGetHintKind = [](TreeSender, PLazyNode, TColumnIndex, TLTHintKind &Kind) {
        Kind = TLTHintKind::vhkOwnerDraw;
    };
    tree->OnGetHintSize = [](TreeSender, PLazyNode, TColumnIndex, QRect &R) { R = QRect(0, 0, 60, 20); };
    int draws = 0;
    tree->OnDrawHint = [&](TreeSender, TCanvasPtr, PLazyNode, QRect, TColumnIndex) {
        ++draws;
        tree.reset();
    };
    // The return value is not checked; the test checks the draw count, the reset pointer and the
    // animation.
    tree->ShowHintAt(tree->textPoint(0));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(tree, nullptr);
    EXPECT_TRUE(driver.isNull());
}

} // namespace
} // namespace vtreetest
