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

TEST(Ipv4Address, ReadsPlainDottedDecimalOnly)
{
    const std::pair<const char *, std::optional<Ipv4Address>> cases[] = {
        {"127.0.0.1", Ipv4Address(127, 0, 0, 1)},
        {"0.0.0.0", Ipv4Address(0u)},
        {"255.255.255.255", Ipv4Address(0xFFFFFFFFu)},
        {"010.001.000.009", Ipv4Address(10, 1, 0, 9)},
        {"256.0.0.1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.2.3.4.", std::nullopt},
        {"1..3.4", std::nullopt},
        {" 1.2.3.4", std::nullopt},
        {"1.2.3.4 ", std::nullopt},
        {"+1.2.3.4", std::nullopt},
        {"1.2.3.0x4", std::nullopt},
        {"1.2.3.0004", std::nullopt},
        {"::1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, address] : cases)
        EXPECT_EQ(Ipv4Address::fromText(QString::fromLatin1(text)), address) << text;
}

} // namespace
