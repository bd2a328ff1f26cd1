// Escape closes the Scan & Decode window as its close box does: fresh, with
// results on screen, and during a scan, which it ends through the scan's
// end steps.
#include "ScanDialogFixture.h"

#include "scan/AnalyzerProtocol.h"
#include "support/KeyStrokes.h"
#include "support/TestSupport.h"

using namespace scan;
using namespace scandialogtest;

namespace {

class ScanDecodeEscape : public ScanDialogTest {
protected:
    // Escape pressed and released where the user's keys go: the focused control.
    void pressEscape()
    {
        QWidget *focused = dialog->focusWidget() ? dialog->focusWidget() : dialog.get();
        testsupport::keyStroke(*focused, Qt::Key_Escape);
    }
};

TEST_F(ScanDecodeEscape, AFreshWindowCloses)
{
    makeDialog();
    list("CB_ScanMethod")->setFocus();
    pressEscape();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ScanDecodeEscape, AWindowWithResultsCloses)
{
    converter.bus().addSlave(5, 0x12345678, {testsupport::realFrame("frame2")});
    makeDialog();
    click("Btn_StartScan");
    finishScan();
    ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WiredDone);
    tree("LST")->setFocus();
    pressEscape();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ScanDecodeEscape, DuringAScanItClosesAndEndsTheScan)
{
    converter.bus().addSlave(5, 0x12345678, {testsupport::realFrame("frame2")});
    makeDialog(0, {}, holdMidway());
    click("Btn_StartScan");
    ASSERT_TRUE(hold.waitHeld());
    ASSERT_TRUE(converter.inAnalyzerMode());
    pressEscape();
    EXPECT_FALSE(dialog->isVisible());
    hold.release();
    ASSERT_TRUE(dialog->engine().waitUntilIdle(60s));
    EXPECT_FALSE(dialog->engine().InScan());
    EXPECT_FALSE(converter.inAnalyzerMode());
    EXPECT_GE(converter.commandCount(analyzer::DisableAnalyzerMode), 1);
    EXPECT_LT(converter.frames().size(), 252u) << "the scan was ended, not run to its last address";
}

// Escape with a modifier is another key: the window stays.
TEST_F(ScanDecodeEscape, EscapeWithAModifierDoesNothing)
{
    makeDialog();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    QCoreApplication::sendEvent(dialog.get(), &press);
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
