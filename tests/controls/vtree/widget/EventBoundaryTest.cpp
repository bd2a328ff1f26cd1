// What an application's handler raises while the tree answers a key, a
// click or a paint is reported; nothing is thrown through Qt's events.
#include "MouseProbe.h"

#include "platform/HandlerGuard.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPaintEvent>

#include <functional>
#include <stdexcept>

namespace vtreetest {
namespace {

TEST(EventBoundaryTest, AHandlerRaisingInAnEventIsReportedAndTheTreeGoesOn)
{
    // Static, so the reporter lambda can reach it without a capture. Each case clears it first and
    // then expects exactly one report.
    static QStringList reports;
    // The reporter in place before the test is kept here and put back at the end, so tests that
    // run later get it again.
    const platform::EscapedErrorReporter previous =
        platform::setEscapedErrorReporter([](const QString &text) { reports << text; });
    // Each case pairs a handler that throws (arm) with the Qt event that should make the tree call
    // that handler (act).
    const struct {
        const char *name;
        std::function<void(MouseProbe &)> arm;
        std::function<void(MouseProbe &)> act;
    } cases[] = {
        {"key",
         [](MouseProbe &tree) {
             tree.OnKeyAction = [](TreeSender, std::uint16_t &, TShiftState &, bool &) {
                 throw std::runtime_error("key refused");
             };
         },
         [](MouseProbe &tree) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
             // Sent through Qt's dispatch rather than by calling the tree directly, so the throw
             // has to be stopped before it reaches Qt.
             QApplication::sendEvent(&tree, &key);
         }},
        {"click",
         [](MouseProbe &tree) {
             // Clicking the first node's label moves the focus, which raises OnFocusChanging with
             // the old and new nodes and columns.
             tree.OnFocusChanging = [](TreeSender, PLazyNode, PLazyNode, TColumnIndex, TColumnIndex, bool &) {
                 throw std::runtime_error("focus refused");
             };
         },
         [](MouseProbe &tree) { tree.click(tree.labelOf(tree.GetFirst())); }},
        {"paint",
         [](MouseProbe &tree) {
             tree.OnBeforePaint = [](TreeSender, TCanvasPtr) { throw std::runtime_error("paint refused"); };
         },
         [](MouseProbe &tree) {
             // A paint of the whole viewport, sent to the viewport itself, is what runs
             // OnBeforePaint.
             QPaintEvent paint(tree.viewport()->rect());
             QApplication::sendEvent(tree.viewport(), &paint);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // A fresh tree per case, so a handler armed by an earlier case never fires in a later one.
        MouseProbe tree;
        tree.addNodes(3);
        c.arm(tree);
        // The exception must stop at the tree: one throw gives one report, and the message's text
        // survives into it.
        EXPECT_NO_THROW(c.act(tree));
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains(QLatin1String("refused"))) << reports[0].toStdString();
        // Even when the paint handler throws, the painting state is left, so the tree can go on
        // painting.
        EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsPainting));
    }
    platform::setEscapedErrorReporter(previous);
}

} // namespace
} // namespace vtreetest
