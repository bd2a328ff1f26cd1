#include "platform/Ipv4Address.h"

#include <gtest/gtest.h>

namespace {

using platform::Ipv4Address;

TEST(Ipv4Address, OctetsValueAndTextAgree)
{
    const Ipv4Address device(192, 168, 2, 205);
    EXPECT_EQ(device.toUInt32(), 0xC0A802CDu);
    EXPECT_EQ(device.octets(), (std::array<std::uint8_t, 4>{192, 168, 2, 205}));
    EXPECT_EQ(device.toString(), "192.168.2.205");
    EXPECT_EQ(Ipv4Address(0xC0A802CDu), device);
    EXPECT_EQ(Ipv4Address::loopback(), Ipv4Address(127, 0, 0, 1));
    EXPECT_FALSE(device.isNull());
    // 0.0.0.0 is an address; the default is none at all.
    EXPECT_FALSE(Ipv4Address(0u).isNull());
    EXPECT_TRUE(Ipv4Address().isNull());
    EXPECT_NE(Ipv4Address(), Ipv4Address(0u));
    EXPECT_EQ(Ipv4Address().toString(), "");
}

} // namespace
