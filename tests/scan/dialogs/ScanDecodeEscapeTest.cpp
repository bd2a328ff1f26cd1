// The Scan & Decode window has no Cancel, so Escape leaves it open: fresh,
// with results on screen, and during a scan, which goes on to its end.
#include "ScanDialogFixture.h"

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

TEST_F(ScanDecodeEscape, AWindowWithResultsStaysOpen)
{
    converter.bus().addSlave(5, 0x12345678, {testsupport::realFrame("frame2")});
    makeDialog();
    list("CB_ScanMethod")->setFocus();
    pressEscape();
    EXPECT_TRUE(dialog->isVisible());
    click("Btn_StartScan");
    finishScan();
    ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WiredDone);
    tree("LST")->setFocus();
    pressEscape();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::WiredDone);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ScanDecodeEscape, DuringAScanTheWindowStaysAndTheScanGoesOn)
{
    converter.bus().addSlave(5, 0x12345678, {testsupport::realFrame("frame2")});
    makeDialog(0, {}, holdMidway());
    click("Btn_StartScan");
    ASSERT_TRUE(hold.waitHeld());
    pressEscape();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->engine().InScan());
    hold.release();
    finishScan();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::WiredDone);
}

} // namespace
