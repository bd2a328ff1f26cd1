// The result lists the Scan & Decode window is handed are shared with it:
// a creator that lets them go first leaves the window, its engine, its trees
// and its own deletion working on lists that are still there, and the lists
// go with the last of them.
#include "ScanDialogFixture.h"

using namespace scan;
using namespace scandialogtest;
using testsupport::realFrame;

namespace {

class ScanHandedIn : public ScanDialogTest {};

TEST_F(ScanHandedIn, ResultListsLetGoFirstStayWithTheWindow)
{
    converter.bus().addSlave(5, 0x12345678, {realFrame("frame2")});
    converter.bus().addSlave(9, 0x00000042, {realFrame("abb_delta")});
    auto slaves = std::make_shared<TSlaveMBusList>();
    auto meters = std::make_shared<TSlaveWMBusList>();
    const std::weak_ptr<TSlaveMBusList> slavesHeld = slaves;
    const std::weak_ptr<TSlaveWMBusList> metersHeld = meters;

    converter.setClock(&clock);
    ScanEngineSetup setup;
    setup.clock = &clock;
    setup.transports = testsupport::inProcess(converter);
    setup.slaves = slaves;
    setup.meters = meters;
    dialog = std::make_unique<TFScanDecode>(nullptr, std::move(setup));
    dialog->show();
    setAddress(QStringLiteral("127.0.0.1"));
    click("Btn_StartScan");
    finishScan();
    ASSERT_EQ(tree("LST")->RootNodeCount(), 2u);

    slaves.reset();
    meters.reset();
    EXPECT_FALSE(slavesHeld.expired()) << "the window holds the slaves its tree shows";
    EXPECT_FALSE(metersHeld.expired());
    tree("LST")->FullExpand(tree("LST")->GetFirst());
    tree("LST")->grab();
    click("Btn_NewScan"); // empties the list the creator let go
    EXPECT_EQ(tree("LST")->RootNodeCount(), 0u);
    EXPECT_EQ(slavesHeld.lock()->lock().count(), 0);

    click("Btn_StartScan");
    finishScan();
    EXPECT_EQ(tree("LST")->RootNodeCount(), 2u);
    dialog.reset();
    EXPECT_TRUE(slavesHeld.expired()) << "the lists go with the window";
    EXPECT_TRUE(metersHeld.expired());
}

} // namespace
