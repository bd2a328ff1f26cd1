#include "tools/scan-demo/ScanDemoSetup.h"

#include "project/NetworkChecks.h"
#include "scan/SaveConfXML.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<scan::TSlave_wMBus> meter(qint32 address)
{
    auto m = std::make_unique<scan::TSlave_wMBus>();
    m->ALA_Manufacturer = 0x2C2D;
    m->ALA_Address = address;
    m->ALA_Version = 3;
    m->ALA_DeviceType = 7;
    return m;
}

// Two meters heard by the demo's window are saved as two wireless nodes,
// which the save's address check does not take for one node twice.
TEST(ScanDemo, TwoWirelessMetersAreTwoNodes)
{
    scan::TFScanDecode window;
    scandemo::setUpWindow(window, QStringLiteral("M_Bus.xml"));
    scan::TSlaveWMBusList meters;
    meters.lock().append(meter(0x12345678));
    meters.lock().append(meter(0x12345679));

    const scan::TSavePlan plan = scan::plannedWirelessNodes(scan::TSaveConfXML{}, window.converterType, meters);
    ASSERT_EQ(plan.nodes.size(), 2u);
    EXPECT_EQ(project::Check_Added_Node_IDs({}, plan.nodes, window.converterType), std::nullopt);
}

} // namespace
