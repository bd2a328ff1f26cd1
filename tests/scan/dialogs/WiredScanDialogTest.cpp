// A wired scan run from the window against the simulated converter: the
// progress list, the tree of slaves and records, the end state, and a scan
// ended by closing the window.
#include "ScanDialogFixture.h"

#include "platform/ui/Label.h"
#include "scan/AnalyzerProtocol.h"
#include "scan/dialogs/ScanNodeTexts.h"
#include "scan/dialogs/ScanProgressList.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QTest>

using namespace scan;
using namespace scandialogtest;
using testsupport::realFrame;

namespace {

// Fixture for wired scans. Slaves are added to the simulated converter's bus before makeDialog,
// and each test reads the engine's shared slave list through slaves.lock().
class WiredScanDialog : public ScanDialogTest {
protected:
    // Two slaves that answer real telegrams.
    void twoSlaves()
    {
        // Each slave gets a primary address, a secondary number and one recorded frame to reply
        // with. Address 5 is the found line checked below; address 4 has no slave and so shows as
        // not found.
        converter.bus().addSlave(5, 0x12345678, {realFrame("frame2")});
        converter.bus().addSlave(9, 0x00000042, {realFrame("abb_delta")});
    }
};

TEST_F(WiredScanDialog, AScanShowsItsProgressThenTheTreeOfSlavesRecordsAndDetails)
{
    twoSlaves();
    makeDialog();
    // Starting moves the form to WiredRunning. Stop and Abort replace Start, and the scan timer
    // runs until the scan ends.
    click("Btn_StartScan");
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::WiredRunning);
    EXPECT_TRUE(button("Btn_StopScan")->isVisible());
    EXPECT_TRUE(button("Btn_AbortScan")->isVisible());
    // geometry().right() is Stop's last pixel column, so +1 is the first column after it, and
    // Abort sits 8 pixels past that. For example, Stop at x 100 with width 75 has right() 174,
    // which puts Abort at 183.
    EXPECT_EQ(button("Btn_AbortScan")->x(), button("Btn_StopScan")->geometry().right() + 1 + 8);
    EXPECT_FALSE(button("Btn_StartScan")->isVisible());
    EXPECT_EQ(child<platform::TLabel>("L_ScanProgress")->text(), app::text(app::TextId::ScanRunning));
    EXPECT_TRUE(dialog->scanTimerActive());
    // The progress list lies under the tree and comes before it in the Tab
    // order.
    auto *progressList = child<QWidget>("LB_AvailableDevice");
    auto *slaveTree = child<QWidget>("LST");
    EXPECT_TRUE(progressList->isVisible());
    // The focus chain is followed past widgets that take no focus. The first focusable widget
    // after the list must be the tree. The loop also stops if the chain wraps back to the list
    // itself.
    QWidget *next = progressList->nextInFocusChain();
    while (next != progressList && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, slaveTree);
    // Among siblings, a lower index in children() is stacked lower. A smaller index for the list
    // means it lies under the tree.
    const QObjectList siblings = progressList->parentWidget()->children();
    EXPECT_LT(siblings.indexOf(progressList), siblings.indexOf(slaveTree));

    // finishScan runs the scan to its end. Only then do the timer stop and the form switch to
    // WiredDone with the slave count.
    finishScan();
    EXPECT_FALSE(dialog->scanTimerActive());
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::WiredDone);
    EXPECT_EQ(child<platform::TLabel>("L_ScanProgress")->text(), app::text(app::TextId::ScanSlaveCount));
    EXPECT_EQ(child<platform::TLabel>("L_Num_Slave")->text(), QStringLiteral("2"));
    for (const char *shown : {"Btn_NewScan", "Btn_SaveConf", "Btn_SaveConfManual"})
        EXPECT_TRUE(button(shown)->isVisible()) << shown;
    // New Scan takes Start Scan's exact place.
    EXPECT_EQ(button("Btn_NewScan")->pos(), button("Btn_StartScan")->pos());
    EXPECT_FALSE(child<QWidget>("LB_AvailableDevice")->isVisible());

    // One line per address: found in blue, not found in red.
    auto *progress = child<TScanProgressList>("LB_AvailableDevice");
    // Item 4 reads "ID = 4" and item 5 reads "ID = 5", so a line's index is its address. The 251
    // lines cover addresses 0 to 250.
    ASSERT_EQ(progress->count(), 251);
    // A found line is the address followed by a tab and no verdict. progressLineLook splits a line
    // at the tab into left and right parts and flags the not-found ones.
    EXPECT_EQ(progress->item(5)->text(), QStringLiteral("ID = 5\t"));
    EXPECT_FALSE(progressLineLook(progress->item(5)->text()).notFound);
    const ProgressLineLook red = progressLineLook(progress->item(4)->text());
    EXPECT_TRUE(red.notFound);
    EXPECT_EQ(red.left, QStringLiteral("ID = 4"));
    EXPECT_EQ(red.right, QStringLiteral("[NOT FOUND]"));

    vtree::TLazyStringTreeWidget *lst = tree("LST");
    ASSERT_TRUE(lst->isVisible());
    int records = 0;
    {
        // The record count is taken under the lock, in its own block, so the guard ends before the
        // tree walk below.
        auto list = slaves.lock();
        ASSERT_EQ(list.count(), 2);
        for (const auto &slave : list)
            records += int(slave->List_Var.size());
    }
    ASSERT_GT(records, 0);
    // perLevel counts nodes at depth 0 (slaves), 1 (records) and 2 (detail lines). at() throws for
    // a deeper node, so such a node fails the test instead of writing past the array.
    std::array<int, 3> perLevel{};
    for (vtree::TLazyNode *node = lst->GetFirst(); node; node = lst->GetNext(node)) {
        const unsigned level = lst->GetNodeLevel(node);
        ++perLevel.at(level);
        // Only slave and record nodes carry check boxes, and they start checked so that everything
        // found is in the save. Detail lines have no box.
        EXPECT_EQ(node->CheckType == vtree::TCheckType::ctCheckBox, level < 2) << level;
        if (level < 2) {
            EXPECT_EQ(node->CheckState, vtree::TCheckState::csCheckedNormal);
        }
    }
    // Every record has 12 detail lines. For example, two slaves holding 10 records in all give {2,
    // 10, 120}.
    EXPECT_EQ(perLevel, (std::array<int, 3>{2, records, 12 * records}));

    auto list = slaves.lock();
    vtree::TLazyNode *first = lst->GetFirst();
    // Each slave and each record keeps a pointer to its own tree node. The first node in the tree
    // belongs to the first slave in the list.
    EXPECT_EQ(list.at(0).Node, first);
    EXPECT_EQ(lst->GetText(first, vtree::NoColumn), slaveNodeText(list.at(0)));
    vtree::TLazyNode *record = lst->GetFirstChild(first);
    EXPECT_EQ(list.at(0).List_Var.front()->Node, record);
    EXPECT_EQ(lst->GetText(record, vtree::NoColumn), recordNodeText(*list.at(0).List_Var.front()));
    // A record's first detail line is its storage number.
    EXPECT_EQ(lst->GetText(lst->GetFirstChild(record), vtree::NoColumn),
              QStringLiteral("Storage Number = %1").arg(list.at(0).List_Var.front()->storage_number));
}

TEST_F(WiredScanDialog, BothTreesAreMadeWithTheWindowsOptions)
{
    using namespace vtree;
    makeDialog();
    // Each option set is compared whole, so an extra flag fails the test just as a missing one
    // does.
    for (const char *name : {"LST", "LST_Wireless"}) {
        SCOPED_TRACE(name);
        const TCustomLazyTreeOptions &options = tree(name)->TreeOptions();
        EXPECT_EQ(options.AnimationOptions(), TLTAnimationOptions{TLTAnimationOption::toAnimatedToggle});
        EXPECT_EQ(options.AutoOptions(),
                  (TLTAutoOptions{TLTAutoOption::toAutoDropExpand, TLTAutoOption::toAutoTristateTracking}));
        EXPECT_EQ(options.MiscOptions(),
                  (TLTMiscOptions{TLTMiscOption::toCheckSupport, TLTMiscOption::toFullRepaintOnResize,
                                  TLTMiscOption::toInitOnSave, TLTMiscOption::toToggleOnDblClick,
                                  TLTMiscOption::toWheelPanning}));
        EXPECT_EQ(
            options.PaintOptions(),
            (TLTPaintOptions{TLTPaintOption::toShowButtons, TLTPaintOption::toShowRoot, TLTPaintOption::toShowTreeLines,
                             TLTPaintOption::toThemeAware, TLTPaintOption::toUseBlendedImages}));
        EXPECT_EQ(options.SelectionOptions(),
                  (TLTSelectionOptions{TLTSelectionOption::toMultiSelect, TLTSelectionOption::toCenterScrollIntoView}));
    }
}

TEST_F(WiredScanDialog, CtrlAndShiftClicksSelectSeveralSlaves)
{
    twoSlaves();
    // A third slave at address 12 gives three top-level nodes to click on.
    converter.bus().addSlave(12, 0x00000012, {realFrame("frame2")});
    makeDialog();
    click("Btn_StartScan");
    finishScan();
    vtree::TLazyStringTreeWidget *lst = tree("LST");
    std::vector<vtree::TLazyNode *> slaveNodes;
    // GetFirstChild(nullptr) gives the first top-level node. Walking siblings from it visits only
    // slaves, never their records.
    for (vtree::TLazyNode *node = lst->GetFirstChild(nullptr); node; node = lst->GetNextSibling(node))
        slaveNodes.push_back(node);
    ASSERT_EQ(slaveNodes.size(), 3u);
    const auto clickOn = [&](vtree::TLazyNode *node, Qt::KeyboardModifiers modifiers) {
        const platform::TRect r = lst->GetDisplayRect(node, vtree::NoColumn, true);
        // The click lands 10 pixels in from the node's left edge at mid-height, on the node's text
        // rather than its check box.
        QTest::mouseClick(lst->viewport(), Qt::LeftButton, modifiers, QPoint(r.Left + 10, (r.Top + r.Bottom) / 2));
    };
    clickOn(slaveNodes[0], {});
    // Ctrl+click adds the third slave to the selection and makes it the anchor for the next
    // Shift+click.
    clickOn(slaveNodes[2], Qt::ControlModifier);
    EXPECT_EQ(lst->GetSortedSelection(false), (vtree::TNodeArray{slaveNodes[0], slaveNodes[2]}));
    // Shift+click replaces the selection with the range from the anchor to the clicked node. The
    // first slave drops out, leaving the second and third.
    clickOn(slaveNodes[1], Qt::ShiftModifier);
    EXPECT_EQ(lst->GetSortedSelection(false), (vtree::TNodeArray{slaveNodes[1], slaveNodes[2]}))
        << "from the anchor the Ctrl+click set";
}

TEST_F(WiredScanDialog, FreedNodesAreUnlinkedFromTheirSlavesAndRecords)
{
    twoSlaves();
    makeDialog();
    click("Btn_StartScan");
    finishScan();
    // Clear frees every node. The free step must reset each slave's and each record's Node, so the
    // list keeps no pointer to a freed node.
    tree("LST")->Clear();
    auto list = slaves.lock();
    for (const auto &slave : list) {
        EXPECT_EQ(slave->Node, nullptr);
        for (const auto &record : slave->List_Var)
            EXPECT_EQ(record->Node, nullptr);
    }
}

TEST(ScanProgressList, FoundLinesAreBlueAndAddressesNobodyAnsweredRed)
{
    TScanProgressList list;
    // The width is large enough for both the address and the right-hand verdict to be painted.
    list.resize(300, 120);
    list.addLine(QStringLiteral("ID = 4\t[NOT FOUND]"));
    list.addLine(QStringLiteral("ID = 5\t"));
    // The list is shown so that grab() paints it as it appears on screen.
    list.show();
    const QImage image = list.grab().toImage();
    // Text is smoothed at its edges: a pixel counts by its strongest channel.
    const auto hasColour = [&](QRect rows, QRgb wanted) {
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            for (int x = rows.left(); x <= std::min(rows.right(), image.width() - 1); ++x) {
                const QRgb p = image.pixel(x, y);
                // A pixel counts as a colour when that channel is above 150 and the other two are
                // below 100. For example, a smoothed red edge of (200, 60, 60) counts as red, but
                // (120, 40, 40) does not.
                const bool red = qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100;
                const bool blue = qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100;
                if ((wanted == qRgb(255, 0, 0) && red) || (wanted == qRgb(0, 0, 255) && blue))
                    return true;
            }
        return false;
    };
    // visualItemRect is in viewport coordinates. Shifting it by the viewport's position maps it
    // into the grab of the whole list, frame included.
    const QRect first = list.visualItemRect(list.item(0)).translated(list.viewport()->pos());
    const QRect second = list.visualItemRect(list.item(1)).translated(list.viewport()->pos());
    EXPECT_TRUE(hasColour(first, qRgb(255, 0, 0)));
    EXPECT_FALSE(hasColour(first, qRgb(0, 0, 255)));
    EXPECT_TRUE(hasColour(second, qRgb(0, 0, 255)));
    EXPECT_FALSE(hasColour(second, qRgb(255, 0, 0)));
    // The verdict of a red line starts at pixel 70.
    EXPECT_TRUE(hasColour(first.adjusted(72, 0, 0, 0), qRgb(255, 0, 0)));
}

TEST_F(WiredScanDialog, NewScanFreesTheSlavesAndLeavesNoNodeBehind)
{
    twoSlaves();
    makeDialog();
    click("Btn_StartScan");
    finishScan();
    // New Scan returns the form to Ready, empties the shared slave list and clears the tree.
    click("Btn_NewScan");
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::Ready);
    EXPECT_TRUE(slaves.lock().isEmpty());
    EXPECT_TRUE(tree("LST")->IsEmpty());
}

TEST_F(WiredScanDialog, AStartDuringAScanIsRefused)
{
    // holdMidway stops the engine partway, so a scan is still running when the second Start
    // arrives.
    makeDialog(0, {}, holdMidway());
    click("Btn_StartScan");
    ASSERT_TRUE(hold.waitHeld());
    // Forcing the form back to Ready makes Start clickable again. The refusal must then come from
    // the engine's own state, not from the buttons.
    dialog->Form_Style(ScanFormStyle::Ready);
    click("Btn_StartScan");
    EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::ScanErrorInProgress)});
    // The scan is aborted before the hold is released, and the test waits for idle so that no scan
    // outlives the test.
    dialog->engine().Abort_Scan();
    hold.release();
    ASSERT_TRUE(dialog->engine().waitUntilIdle(60s));
}

TEST_F(WiredScanDialog, ClosingTheWindowEndsTheScanThroughItsEndSteps)
{
    twoSlaves();
    makeDialog(0, {}, holdMidway());
    click("Btn_StartScan");
    ASSERT_TRUE(hold.waitHeld());
    // Analyzer mode is on at the hold, so the close must still turn it off.
    ASSERT_TRUE(converter.inAnalyzerMode());
    // The engine is held in a pause: a close that waited for it would not
    // come back before the hold's limit.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->engine().InScan()) << "the end steps come after the window has closed";
    // Every command the converter receives after this count must be the disable command.
    const std::size_t sentBeforeClose = converter.received().size();
    hold.release();
    ASSERT_TRUE(dialog->engine().waitUntilIdle(60s));

    const auto log = converter.received();
    for (std::size_t i = sentBeforeClose; i < log.size(); ++i)
        EXPECT_EQ(log[i].bytes, QByteArray(analyzer::DisableAnalyzerMode.data())) << "only the end steps after it";
    EXPECT_FALSE(dialog->engine().InScan());
    EXPECT_FALSE(converter.inAnalyzerMode());
    EXPECT_GE(converter.commandCount(analyzer::DisableAnalyzerMode), 1);
    EXPECT_LT(converter.frames().size(), 252u) << "the scan was ended, not run to its last address";
    EXPECT_FALSE(dialog->scanTimerActive());
}

TEST_F(WiredScanDialog, AConverterThatDoesNotAnswerGivesTheAnalyzerErrorAndTheReadyState)
{
    // The converter does not reply when the scan asks it to enable its mode. The scan ends with a
    // single analyzer error and returns to Ready.
    converter.setEnableReply(testsupport::SimulatedConverter::ModeReply::Nothing);
    makeDialog();
    click("Btn_StartScan");
    finishScan();
    EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::ScanErrorAnalyzerNotFound)});
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::Ready);
    EXPECT_TRUE(button("Btn_StartScan")->isVisible());
}

TEST(ScanNodeTexts, SlaveHeaderReadsAsTheUserExpects)
{
    TSlave_MBus slave;
    slave.Primary_Addresss = 5;
    slave.Secondary_Addresss = QStringLiteral("12345678");
    slave.Manufacture = 0x2C2D;
    slave.descManufacture = QStringLiteral("KAM");
    slave.Version = 1;
    slave.Medium = 7;
    // The manufacturer code is printed as its description, then its decimal value in brackets:
    // 0x2C2D is 2·4096 + 12·256 + 2·16 + 13 = 11309.
    EXPECT_EQ(slaveNodeText(slave), QStringLiteral("Primary Address = 5 - Secondary Address = 12345678 - "
                                                   "Manufacturer = KAM(11309) - Version = 1 - Type = 7"));
}

TEST(ScanNodeTexts, RecordAndDetailLines)
{
    TVariable_MBus r;
    // The value keeps a literal %1, so the texts must come out unchanged rather than have a
    // placeholder filled a second time.
    r.ValueStr = QStringLiteral("12.5%1");
    r.Desc_Type_Data = QStringLiteral("Energy");
    r.device = 1;
    r.storage_number = 2;
    r.tarif = 3;
    r.DataFieldStr = QStringLiteral("32 Bit Integer");
    r.FunctionFieldStr = QStringLiteral("Instantaneous value");
    r.DIF = QStringLiteral("04");
    r.VIF = 0x0B;
    r.DIFE = QStringLiteral("-");
    r.VIFE = QStringLiteral("-");
    r.totdati = QStringLiteral("78563412");
    // The bracket reads U, S and T followed by device, storage number and tariff: 1, 2 and 3 give
    // U1S2T3.
    EXPECT_EQ(recordNodeText(r), QStringLiteral("Value = 12.5%1 - Type = Energy (U1S2T3)"));
    const QStringList lines{QStringLiteral("Storage Number = 2"),
                            QStringLiteral("Tariff = 3"),
                            QStringLiteral("Unit = 1"),
                            QStringLiteral("Data Field = 32 Bit Integer"),
                            QStringLiteral("Function Field = Instantaneous value"),
                            QStringLiteral("Type = Energy"),
                            QStringLiteral("Value = 12.5%1"),
                            QStringLiteral("DIF = 04"),
                            QStringLiteral("VIF = $0B"),
                            QStringLiteral("DIFE = -"),
                            QStringLiteral("VIFE = -"),
                            QStringLiteral("DATA = $78563412")};
    // VIF is printed as two upper-case hex digits after $, and the data gets a $ prefix. Asking
    // for the line at RecordDetailLines, one past the last, gives an empty text.
    for (int i = 0; i < RecordDetailLines; ++i)
        EXPECT_EQ(recordDetailText(r, i), lines[i]) << i;
    EXPECT_TRUE(recordDetailText(r, RecordDetailLines).isEmpty());
}

TEST(ScanProgress, LinesByReport)
{
    struct Case {
        qint32 kind, value, found, scan;
        std::optional<QString> line;
    };
    const Case cases[] = {
        {1, 0, 0, 1, std::nullopt},
        {1, 0, 0, 2, app::text(app::TextId::ScanStartBySecondary)},
        {2, 7, 0, 1, QStringLiteral("ID = 7\t[NOT FOUND]")},
        {2, 7, 1, 1, QStringLiteral("ID = 7\t")},
        {2, 0x1234ABCD, 1, 2, QStringLiteral("ID = 1234ABCD")},
        {3, 0, 0, 1, std::nullopt},
        {3, 0, 0, 2, app::text(app::TextId::ScanFinishBySecondary)},
    };
    // Reports of kind 1 and 3 give no line when scan is 1, and the start or finish text when it is
    // 2. Kind 2 with scan 1 gives the decimal address, a tab and [NOT FOUND] when found is 0. With
    // scan 2 it gives the value as eight hex digits with no tab, so 0x1234ABCD reads "ID =
    // 1234ABCD".
    for (const Case &c : cases)
        EXPECT_EQ(progressLine(c.kind, c.value, c.found, c.scan), c.line) << c.kind << " " << c.scan;
}

} // namespace
