// Whole scans over real UDP sockets on loopback, against the simulated
// converter on a port of its own, in virtual time.
#include "EngineFixture.h"

#include "scan/RspUdDecoder.h"

using namespace enginetest;
using namespace scan;
using testsupport::realFrame;
using testsupport::SimulatedConverter;
using testsupport::UdpConverter;

namespace {

class UdpScan : public EngineTest {
protected:
    // The engine built for the previous transport goes first. Then the converter listens on its
    // own port at the given loopback address, a new engine is built over a real transport, and the
    // pause hook waits for the traffic to settle.
    void listenOn(const QString &address)
    {
        engine.reset();
        udp.emplace(converter(), address);
        ASSERT_TRUE(udp->isListening()) << udp->openError().toStdString();
        makeEngine(makeTransport);
        clock.setOnPause(udp->settleWith(*engine));
    }

    // Address and port come from the listening converter, so listenOn must have run.
    ScanOptions overUdp(TScanType type = TScanType::saPrimaryAddress)
    {
        ScanOptions o;
        o.type = type;
        o.address = udp->address();
        o.port = udp->port();
        return o;
    }

    // The engine is dropped before the pause hook, which refers to it and to the converter's
    // socket.
    void TearDown() override
    {
        engine.reset();
        clock.setOnPause({});
    }

    std::optional<UdpConverter> udp;
};

TEST_F(UdpScan, FullPrimaryScan)
{
    converter().bus().addSlave(2, 0x12345678, {realFrame("frame2")});
    converter().bus().addSlave(17, 0x00001717, {realFrame("abb_delta"), realFrame("kamstrup_382_005")});
    converter().bus().addSlave(250, 0x25025025, {realFrame("landis+gyr_ultraheat_t230")});
    listenOn(QStringLiteral("127.0.0.1"));
    ScanOptions o = overUdp();
    o.sndNke = true;
    // cutAfter 5 leaves room for both telegrams of the slave at 17.
    o.cutAfter = 5;
    scanToEnd(o);

    EXPECT_EQ(engine->Result(), 1);
    std::vector<Report> found;
    for (const Report &r : reports())
        if (r.kind != 2 || r.found)
            found.push_back(r);
    EXPECT_EQ(found, (std::vector<Report>{{1, 0, 0, 1}, {2, 2, 1, 1}, {2, 17, 1, 1}, {2, 250, 1, 1}, {3, 0, 0, 1}}));
    // One start report, one kind 2 report for each of the 251 primary addresses tried, found or
    // not, and one end report.
    EXPECT_EQ(reports().size(), 1u + 251u + 1u);
    auto list = slaves.lock();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(1).Secondary_Addresss, QStringLiteral("1717"));
    // Slave 17's records are those of both its telegrams together.
    EXPECT_EQ(qsizetype(list.at(1).List_Var.size()),
              qsizetype(decodeRspUdRecords(bytesOf(realFrame("abb_delta"))).records.size()
                        + decodeRspUdRecords(bytesOf(realFrame("kamstrup_382_005"))).records.size()));
    // Analyzer mode is entered once and left once, and the converter ends outside it.
    EXPECT_EQ(converter().commandCount(analyzer::EnableAnalyzerMode), 1);
    EXPECT_EQ(converter().commandCount(analyzer::DisableAnalyzerMode), 1);
    EXPECT_FALSE(converter().inAnalyzerMode());
}

TEST_F(UdpScan, FullSecondaryScanOnAnotherLoopbackAddress)
{
    converter().bus().addSlave(1, 0x12345678, {realFrame("frame2")});
    converter().bus().addSlave(2, 0x12345679, {realFrame("frame2")});
    converter().bus().addSlave(3, 0x87654321, {realFrame("els_falcon")});
    listenOn(QStringLiteral("127.0.0.2"));
    scanToEnd(overUdp(TScanType::saSecondaryAddress));
    EXPECT_EQ(
        reports(),
        (std::vector<Report>{
            {1, 0, 0, 2}, {2, 0x12345678, 1, 2}, {2, 0x12345679, 1, 2}, {2, qint32(0x87654321), 1, 2}, {3, 0, 0, 2}}));
    EXPECT_EQ(slaveCount(), 3);
}

TEST_F(UdpScan, StrayDatagramsDoNotEndOrMisleadTheScan)
{
    // Garbage comes every 100 ms from the converter's address and port, from
    // another port of it and from another address, also while a step waits.
    for (const TScanType type : {TScanType::saPrimaryAddress, TScanType::saSecondaryAddress}) {
        SCOPED_TRACE(type == TScanType::saPrimaryAddress ? "primary" : "secondary");
        // The engine goes before the converter it talks to; each round builds both anew.
        engine.reset();
        udp.reset();
        freshConverter();
        converter().bus().addSlave(2, 0x12345678, {realFrame("frame2")});
        converter().bus().addSlave(17, 0x00001717, {realFrame("kamstrup_382_005")});
        converter().bus().addSlave(250, 0x25025025, {realFrame("landis+gyr_ultraheat_t230")});
        listenOn(QStringLiteral("127.0.0.1"));
        testsupport::StrayDatagrams strays(*udp, QStringLiteral("127.0.0.3"));
        auto settle = udp->settleWith(*engine);
        // The engine itself, not the test's pointer to it: the next round
        // resets that pointer while this hook may still be running.
        TMBusScanDecode *const scanning = engine.get();
        // Strays are sent only while a scan runs; the usual settle then waits for the real
        // traffic.
        clock.setOnPause([this, &strays, settle, scanning](std::chrono::milliseconds duration) {
            if (scanning->InScan())
                strays.tick(clock.tickCount());
            return settle(duration);
        });
        scanToEnd(overUdp(type));
        clock.setOnPause({});

        EXPECT_EQ(engine->Result(), 1);
        // At least five rounds of strays went out during the scan, so they met its waits.
        EXPECT_GE(strays.rounds(), 5);
        std::vector<Report> found;
        for (const Report &r : reports())
            if (r.kind != 2 || r.found)
                found.push_back(r);
        // The last report field is 1 for a primary and 2 for a secondary scan.
        const qint32 scan = type == TScanType::saPrimaryAddress ? 1 : 2;
        // In the secondary scan the order is by identification number, so 0x1717 comes first.
        const std::vector<Report> expected =
            scan == 1 ? std::vector<Report>{{1, 0, 0, 1}, {2, 2, 1, 1}, {2, 17, 1, 1}, {2, 250, 1, 1}, {3, 0, 0, 1}}
                      : std::vector<Report>{
                          {1, 0, 0, 2}, {2, 0x1717, 1, 2}, {2, 0x12345678, 1, 2}, {2, 0x25025025, 1, 2}, {3, 0, 0, 2}};
        EXPECT_EQ(found, expected);
        EXPECT_EQ(slaveCount(), 3);
        EXPECT_FALSE(converter().inAnalyzerMode());
    }
}

TEST_F(UdpScan, ADatagramLongerThanTheAnswerBufferIsCut)
{
    // One byte past the answer buffer, a middle size, and 65507, the largest UDP payload over
    // IPv4.
    for (const int size : {AnswerBufferSize + 1, 8192, 65507}) {
        SCOPED_TRACE(size);
        engine.reset();
        udp.reset();
        freshConverter();
        // The reply begins with the bytes of the analyzer-mode acknowledgement and is padded with
        // 'x' up to the size.
        QByteArray reply(analyzer::AnalyzerModeEnabled.data(), qsizetype(analyzer::AnalyzerModeEnabled.size()));
        reply.append(QByteArray(size - reply.size(), 'x'));
        // Only the enable command gets the oversized reply; every other datagram is answered as
        // usual.
        converter().setOverride([reply](const QByteArray &d) -> std::optional<std::vector<QByteArray>> {
            if (d.startsWith("Tervik_Enable"))
                return std::vector<QByteArray>{reply};
            return std::nullopt;
        });
        listenOn(QStringLiteral("127.0.0.1"));
        scanToEnd(overUdp());
        // The scan ends with result 2 instead of 1, and analyzer mode is still left once.
        EXPECT_EQ(engine->Result(), 2);
        EXPECT_EQ(converter().commandCount(analyzer::DisableAnalyzerMode), 1);
    }
}

} // namespace
