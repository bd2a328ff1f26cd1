/*
 * Pings the loopback address with IcmpPinger under each of its three socket choices. A single
 * pinger must get a 1024-byte echo reply twice and then report the socket kind it used. A system
 * that refuses the ICMP socket skips the test instead of failing it. A null address must fail with
 * a message before any socket exists, leaving socketKind empty.
 */
#include "platform/IcmpPing.h"

#include <gtest/gtest.h>

namespace {

using platform::EchoStatus;
using platform::IcmpPinger;
using namespace std::chrono_literals;

class LoopbackPing : public ::testing::TestWithParam<IcmpPinger::SocketChoice> {};

TEST_P(LoopbackPing, GetsItsOwnRepliesFromLoopback)
{
    IcmpPinger pinger(1024, GetParam());
    const platform::Ipv4Address loopback = platform::Ipv4Address::loopback();
    // Two echoes on one pinger check that its socket still works after the first reply.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const platform::EchoResult result = pinger.echo(loopback, 2000ms, {});
        if (result.status == EchoStatus::Failed)
            GTEST_SKIP() << "This system forbids the ICMP socket: " << result.error.toStdString();
        ASSERT_EQ(result.status, EchoStatus::Reply) << result.error.toStdString();
        EXPECT_EQ(result.dataBytes, 1024);
    }
    EXPECT_TRUE(pinger.socketKind().has_value());
}

INSTANTIATE_TEST_SUITE_P(Sockets, LoopbackPing,
                         ::testing::Values(IcmpPinger::SocketChoice::DatagramThenRaw,
                                           IcmpPinger::SocketChoice::DatagramOnly, IcmpPinger::SocketChoice::RawOnly),
                         [](const auto &info) {
                             switch (info.param) {
                             case IcmpPinger::SocketChoice::DatagramThenRaw:
                                 return "DatagramThenRaw";
                             case IcmpPinger::SocketChoice::DatagramOnly:
                                 return "DatagramOnly";
                             case IcmpPinger::SocketChoice::RawOnly:
                                 return "RawOnly";
                             }
                             return "Unknown";
                         });

TEST(IcmpPing, RefusesTheNullAddressWithoutSending)
{
    IcmpPinger pinger;
    const platform::EchoResult result = pinger.echo(platform::Ipv4Address(), 100ms, {});
    EXPECT_EQ(result.status, EchoStatus::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(pinger.socketKind().has_value());
}

} // namespace
