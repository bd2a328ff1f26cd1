/*
 * Checks layoutParGenDialog, which turns a converter type and ParGenLayoutChoices into the groups
 * of the dialog, the rows within them, and the rectangles of the groups, buttons and client area.
 * The choices are the board variant, whether wired M-Bus is present, and which groups are
 * expanded. The type and these choices decide which groups and rows appear, and in what order. The
 * geometry follows fixed rules: groups stack from y 70, 8 from the left, 296 wide and 6 apart. A
 * collapsed group is 26 high with no rows. Rows start at 24, and an expanded group ends 15 below
 * its last row's bottom, except the device-selection groups, which stay 58 high.
 */
#include "project/ParGenLayout.h"
#include "app/ConverterType.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using project::ParGenGroup;
using project::ParGenLayoutChoices;
using project::ParGenRow;
using G = ParGenGroup;
using R = ParGenRow;

// Every group, including ones the type does not show, gets the same expanded state. Callers can
// then collapse one group afterwards.
ParGenLayoutChoices choices(int board, bool present, bool expanded = true)
{
    ParGenLayoutChoices c;
    c.boardVariant = board;
    c.wiredMBusPresent = present;
    for (const G group : project::AllParGenGroups)
        c.setExpanded(group, expanded);
    return c;
}

// Keeps only which rows appear and in what order, without their positions, for comparing against
// the case lists.
std::vector<ParGenRow> rowsOf(const project::PlacedGroup &group)
{
    std::vector<ParGenRow> rows;
    for (const auto &placed : group.rows)
        rows.push_back(placed.row);
    return rows;
}

// The six address rows shared by every type that has an address group.
const std::vector<R> addressRows = {R::IpLabel,     R::IpEdits,      R::SubnetLabel,
                                    R::SubnetEdits, R::GatewayCheck, R::GatewayEdits};
// a is taken by value, so the left operand is copied and never changed. This lets the case lists
// below be built by concatenation.
std::vector<R> operator+(std::vector<R> a, const std::vector<R> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// With every group collapsed, the groups sit at 70, 102 and 134, each 26 high. The last ends
// before y 160, so the buttons start at 160 + 13 = 173 and the client height is 160 + 54 = 214.
TEST(ParGenLayout, FirstTypeWithEveryGroupCollapsed)
{
    const auto layout = project::layoutParGenDialog(1, choices(1, false, false));
    ASSERT_EQ(layout.groups.size(), 3u);
    EXPECT_EQ(layout.groups[0].group, G::SelectDevice);
    EXPECT_EQ(layout.groups[1].group, G::ModbusTcpSlave);
    EXPECT_EQ(layout.groups[2].group, G::MBus);
    EXPECT_EQ(layout.groups[0].rect, QRect(8, 70, 296, 26));
    EXPECT_EQ(layout.groups[1].rect, QRect(8, 102, 296, 26));
    EXPECT_EQ(layout.groups[2].rect, QRect(8, 134, 296, 26));
    for (const auto &group : layout.groups) {
        EXPECT_FALSE(group.expanded);
        EXPECT_TRUE(group.rows.empty());
    }
    EXPECT_EQ(layout.okButton, QRect(71, 173, 112, 28));
    EXPECT_EQ(layout.cancelButton, QRect(192, 173, 112, 28));
    EXPECT_EQ(layout.client, QSize(312, 214));
}

TEST(ParGenLayout, FirstTypeExpandedRowPositions)
{
    const auto layout = project::layoutParGenDialog(1, choices(1, false));
    const auto *mbus = layout.find(G::MBus);
    ASSERT_NE(mbus, nullptr);
    // Rows 34 apart from 24; the two-line node-state label pushes the next
    // row 19 further; the float option's list hangs 18 below its label.
    const std::vector<project::PlacedRow> expected = {
        {R::MBusBaud, 24},
        {R::MBusParity, 58},
        {R::MBusPolls, 92},
        {R::MBusDelay, 126},
        {R::NodeState, 160},
        {R::FixCField, 213},
        {R::ExceptionUntilFirstRead, 247},
        {R::FloatOption, 281},
    };
    EXPECT_EQ(mbus->rows, expected);
    // 15 below the float option's list (281 + 18 + 21).
    EXPECT_EQ(mbus->rect.height(), 335);

    const auto *address = layout.find(G::ModbusTcpSlave);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->rows.back(), (project::PlacedRow{R::ConnectionTimeOut, 262}));
    // The ConnectionTimeOut row at 262 reaches 262 - 3 + 21 = 280, and 15 more gives a height of
    // 295.
    EXPECT_EQ(address->rect.height(), 262 - 3 + 21 + 15);
    EXPECT_EQ(layout.find(G::SelectDevice)->rect.height(), 58);
    EXPECT_EQ(address->rect.top(), 70 + 58 + 6);
    // QRect::bottom() is the last pixel row, top + height - 1, so the next group starts at bottom
    // + 1 + 6. Here that is 134 + 295 - 1 + 7 = 435.
    EXPECT_EQ(mbus->rect.top(), address->rect.bottom() + 1 + 6);
}

// Board 1 adds ConnectionTimeOut for types 1 and 1001. For types 2 and 3 it adds node-state rows
// and an address group at the end, with FixCField only for type 2. Type 5 has no SlaveSerial row
// and type 6 no SlaveProtocol. For types 6, 7 and 1007, the polling rows appear only while wired
// M-Bus is present.
TEST(ParGenLayout, GroupsAndRowsByTypeAndChoice)
{
    const std::vector<R> polling = {R::MBusBaud, R::MBusParity, R::MBusPolls, R::MBusDelay};
    const std::vector<R> slave = {R::SlaveSerial,   R::SlaveBaud, R::SlaveParity,
                                  R::SlaveStopBits, R::SlaveId,   R::SlaveProtocol};
    struct Case {
        std::vector<int> types;
        int board;
        bool present;
        std::vector<std::pair<G, std::vector<R>>> groups;
    };
    const std::vector<Case> cases = {
        {{1, 1001},
         0,
         false,
         {{G::SelectDevice, {R::BoardVariant}},
          {G::ModbusTcpSlave, addressRows + std::vector<R>{R::Port}},
          {G::MBus, polling + std::vector<R>{R::NodeState, R::FixCField, R::ExceptionUntilFirstRead, R::FloatOption}}}},
        {{1, 1001},
         1,
         false,
         {{G::SelectDevice, {R::BoardVariant}},
          {G::ModbusTcpSlave, addressRows + std::vector<R>{R::Port, R::ConnectionTimeOut}},
          {G::MBus, polling + std::vector<R>{R::NodeState, R::FixCField, R::ExceptionUntilFirstRead, R::FloatOption}}}},
        {{2, 3}, 0, false, {{G::SelectDevice, {R::BoardVariant}}, {G::ModbusSlave, slave}, {G::MBus, polling}}},
        {{2},
         1,
         false,
         {{G::SelectDevice, {R::BoardVariant}},
          {G::ModbusSlave, slave},
          {G::MBus, polling + std::vector<R>{R::NodeState, R::FixCField, R::FloatOption}},
          {G::ModbusTcpSlave, addressRows}}},
        {{3},
         1,
         false,
         {{G::SelectDevice, {R::BoardVariant}},
          {G::ModbusSlave, slave},
          {G::MBus, polling + std::vector<R>{R::NodeState, R::FloatOption}},
          {G::ModbusTcpSlave, addressRows}}},
        {{4}, 0, false, {{G::ModbusSlave, slave}, {G::MBus, std::vector<R>{R::MBusSerial} + polling}}},
        {{5},
         0,
         false,
         {{G::ModbusSlave, {R::SlaveBaud, R::SlaveParity, R::SlaveStopBits, R::SlaveId, R::SlaveProtocol}},
          {G::MBus, polling}}},
        {{6},
         0,
         false,
         {{G::SelDevWirePresent, {R::WiredMBusPresent}},
          {G::ModbusSlave, {R::SlaveSerial, R::SlaveBaud, R::SlaveParity, R::SlaveStopBits, R::SlaveId}},
          {G::WMBus, {R::WMBusMode, R::WMBusChannel}},
          {G::MBus, {R::NodeState, R::FloatOption}},
          {G::ModbusTcpSlave, addressRows}}},
        {{6},
         0,
         true,
         {{G::SelDevWirePresent, {R::WiredMBusPresent}},
          {G::ModbusSlave, {R::SlaveSerial, R::SlaveBaud, R::SlaveParity, R::SlaveStopBits, R::SlaveId}},
          {G::WMBus, {R::WMBusMode, R::WMBusChannel}},
          {G::MBus, polling + std::vector<R>{R::NodeState, R::FloatOption}},
          {G::ModbusTcpSlave, addressRows}}},
        {{7, 1007},
         0,
         false,
         {{G::SelDevWirePresent, {R::WiredMBusPresent}},
          {G::ModbusTcpSlave, addressRows + std::vector<R>{R::Port, R::ConnectionTimeOut}},
          {G::WMBus, {R::WMBusMode, R::WMBusChannel}},
          {G::MBus, {R::NodeState, R::FloatOption}}}},
        {{7, 1007},
         0,
         true,
         {{G::SelDevWirePresent, {R::WiredMBusPresent}},
          {G::ModbusTcpSlave, addressRows + std::vector<R>{R::Port, R::ConnectionTimeOut}},
          {G::WMBus, {R::WMBusMode, R::WMBusChannel}},
          {G::MBus, polling + std::vector<R>{R::NodeState, R::FloatOption}}}},
    };
    for (const Case &c : cases) {
        for (const int type : c.types) {
            const auto layout = project::layoutParGenDialog(type, choices(c.board, c.present));
            ASSERT_EQ(layout.groups.size(), c.groups.size()) << "type " << type << " board " << c.board;
            for (std::size_t i = 0; i < c.groups.size(); ++i) {
                EXPECT_EQ(layout.groups[i].group, c.groups[i].first) << "type " << type << " group " << i;
                EXPECT_EQ(rowsOf(layout.groups[i]), c.groups[i].second) << "type " << type << " group " << i;
            }
        }
    }
}

// Checks the stacking rules for every type, for board variants 0, 1 and the unlisted -1, with and
// without wired M-Bus, and with no group or exactly one group collapsed.
TEST(ParGenLayout, StackingHoldsForEveryTypeChoiceAndCollapsedGroup)
{
    for (const int type : app::AllConverterTypes) {
        for (const int board : {0, 1, -1}) {
            for (const bool present : {false, true}) {
                // collapsed = -1 leaves every group expanded, and each other value collapses the
                // group at that position in AllParGenGroups.
                for (int collapsed = -1; collapsed < project::ParGenGroupCount; ++collapsed) {
                    auto c = choices(board, present);
                    if (collapsed >= 0)
                        c.setExpanded(project::AllParGenGroups[std::size_t(collapsed)], false);
                    const auto layout = project::layoutParGenDialog(type, c);
                    SCOPED_TRACE(testing::Message() << "type " << type << " board " << board << " present " << present
                                                    << " collapsed " << collapsed);
                    ASSERT_FALSE(layout.groups.empty());
                    int top = 70;
                    for (const auto &group : layout.groups) {
                        EXPECT_EQ(group.rect.left(), 8);
                        EXPECT_EQ(group.rect.width(), 296);
                        EXPECT_EQ(group.rect.top(), top);
                        top = group.rect.top() + group.rect.height() + 6;
                        if (!group.expanded) {
                            EXPECT_EQ(group.rect.height(), 26);
                            EXPECT_TRUE(group.rows.empty());
                            continue;
                        }
                        ASSERT_FALSE(group.rows.empty());
                        EXPECT_EQ(group.rows.front().top, 24);
                        for (const auto &row : group.rows)
                            EXPECT_EQ(project::groupOfRow(row.row), group.group);
                        const auto &last = group.rows.back();
                        if (group.group == G::SelectDevice || group.group == G::SelDevWirePresent)
                            EXPECT_EQ(group.rect.height(), 58);
                        else
                            EXPECT_EQ(group.rect.height(), project::rowBottom(last.row, last.top) + 15);
                    }
                    // top already has the 6-pixel gap added after the last group, so bottom is one
                    // past that group's last pixel. In the all-collapsed layout of type 1 this is
                    // 160.
                    const int bottom = top - 6;
                    EXPECT_EQ(layout.okButton, QRect(71, bottom + 13, 112, 28));
                    EXPECT_EQ(layout.cancelButton, QRect(192, bottom + 13, 112, 28));
                    EXPECT_EQ(layout.client, QSize(312, bottom + 54));
                }
            }
        }
    }
}

// titles.at throws for a type missing from the map, so every converter type needs an entry here.
// Only types 6, 7 and 1007 have their polling mode fixed to cyclic.
TEST(ParGenLayout, AddressGroupTitleAndFixedPollingByType)
{
    constexpr app::TextId TcpSlave = app::TextId::ParGenModbusTcpSlaveGroup;
    constexpr app::TextId EthernetBoard = app::TextId::ParGenEthernetBoardGroup;
    const std::map<int, app::TextId> titles = {{1, TcpSlave},
                                               {1001, TcpSlave},
                                               {2, EthernetBoard},
                                               {3, EthernetBoard},
                                               {4, TcpSlave},
                                               {5, TcpSlave},
                                               {6, app::TextId::ParGenEthernetGroup},
                                               {7, TcpSlave},
                                               {1007, TcpSlave}};
    for (const int type : app::AllConverterTypes) {
        EXPECT_EQ(project::addressGroupTitleText(type), titles.at(type)) << type;
        EXPECT_EQ(project::pollsFixedCyclic(type), type == 6 || type == 7 || type == 1007) << type;
    }
}
