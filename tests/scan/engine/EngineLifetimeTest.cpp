// What keeps the engine alive and in order: its end at shutdown, an abort
// that runs the end steps before the next start, and failures inside a step.
#include "EngineFixture.h"
#include "support/FailureLogRecorder.h"
#include "support/TestSupport.h"

#include <future>

using namespace enginetest;
using namespace scan;
using testsupport::InProcessTransport;
using testsupport::SimulatedConverter;

namespace {

class EngineLifetime : public EngineTest {};

TEST_F(EngineLifetime, ShutdownInTheMiddleOfAScanLeavesTheModeAndJoins)
{
    // Silent addresses keep the engine in long answer waits in real time, so the shutdown lands in
    // the middle of the scan.
    converter().setSilentWhenNoSlave(true);
    std::promise<void> scanning;
    // Signals once when the broadcast that opens the scan proper goes out. The done flag keeps
    // set_value from being called twice, which would throw. Returning nullopt leaves the answer to
    // the simulated converter.
    converter().setOverride(
        [&scanning, done = false](const QByteArray &d) mutable -> std::optional<std::vector<QByteArray>> {
            if (!done && d == Build_SND_NKE(255)) {
                done = true;
                scanning.set_value();
            }
            return std::nullopt;
        });
    scan::ScanEngineSetup setup; // real time: the engine sits in real pauses and waits
    setup.transports = testsupport::inProcess(converter());
    setup.slaves = testsupport::lent(slaves);
    auto realTime = std::make_unique<TMBusScanDecode>(std::move(setup));
    realTime->Event_Run.SetEvent();
    ASSERT_TRUE(realTime
                    ->Start_Scan(TScanType::saPrimaryAddress, TSelectHard::shEthernet, QStringLiteral("127.0.0.1"),
                                 2400, 1, false, false, 1, false, 0, false, {})
                    .started());
    scanning.get_future().wait();
    // Destroying the engine while the scan runs must still send the disable command once and close
    // the connection.
    realTime.reset();
    EXPECT_EQ(converter().commandCount(analyzer::DisableAnalyzerMode), 1);
    EXPECT_EQ(converter().openConnections(), 0);
}

TEST_F(EngineLifetime, AnAbortedScanRunsItsEndStepsBeforeANewStart)
{
    std::promise<void> leaving;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;
    makeEngine();
    // Runs on the engine's thread, so the abort comes right after the report for address 3.
    onReport = [this](const Report &r) {
        if (r.kind == 2 && r.value == 3)
            engine->Abort_Scan();
    };
    // Holds the engine inside its first disable command, so the test can try a start while the
    // aborted scan is still in its end steps.
    converter().setOverride([&](const QByteArray &d) -> std::optional<std::vector<QByteArray>> {
        if (first && d == QByteArray(analyzer::DisableAnalyzerMode.data())) {
            first = false;
            leaving.set_value();
            released.wait(); // the engine stays in its end steps meanwhile
        }
        return std::nullopt;
    });
    ASSERT_TRUE(start().started());
    leaving.get_future().wait();
    // The end steps still count as the scan in progress, so the start is refused and InScan stays
    // true.
    EXPECT_EQ(start().refusal, ScanRefusal::ScanInProgress);
    EXPECT_TRUE(engine->InScan());
    release.set_value();
    ASSERT_TRUE(engine->waitUntilIdle(60s));
    EXPECT_FALSE(converter().inAnalyzerMode());

    onReport = nullptr;
    // The second scan's frames are counted from here on.
    const auto framesBefore = converter().frames().size();
    scanToEnd();
    const auto frames = converter().frames();
    EXPECT_EQ(frames[framesBefore], Build_SND_NKE(255)) << "the new scan begins at its start";
    // The broadcast plus addresses 0 to 250: the new scan starts over and does not resume at the
    // address where the aborted one stopped.
    EXPECT_EQ(frames.size() - framesBefore, 1u + 251u);
    EXPECT_EQ(engine->Result(), 1);
}

// A transport whose sends throw or fail, or whose sends fail and whose
// closing throws.
class BrokenTransport final : public ScanTransport {
public:
    // Throws makes send throw; Fails makes send return false; CloseThrows makes send return false
    // and close throw.
    enum class Fault { Throws, Fails, CloseThrows };
    explicit BrokenTransport(Fault fault) : m_fault(fault) {}
    ScanStart open(const TransportTarget &, Receiver) override { return {}; }
    bool send(std::span<const std::uint8_t>) override
    {
        if (m_fault == Fault::Throws)
            throw std::runtime_error("send");
        return false;
    }
    void close() override
    {
        if (m_fault == Fault::CloseThrows)
            throw std::runtime_error("close");
    }

private:
    Fault m_fault;
};

TEST_F(EngineLifetime, AFailureInsideAStepEndsTheScanNotTheEngine)
{
    for (const auto fault : {BrokenTransport::Fault::Throws, BrokenTransport::Fault::Fails}) {
        freshConverter();
        int made = 0;
        // Only the first transport made is broken. Later ones, such as the one for the second scan
        // of each case, reach the converter.
        makeEngine([&](TSelectHard) -> std::unique_ptr<ScanTransport> {
            if (made++ == 0)
                return std::make_unique<BrokenTransport>(fault);
            return std::make_unique<InProcessTransport>(converter());
        });
        const testsupport::FailureLogRecorder log;
        scanToEnd();
        EXPECT_EQ(engine->Result(), 2);
        // Nothing got through to the converter, so not even the begin report was made.
        EXPECT_TRUE(reports().empty());
        if (fault == BrokenTransport::Fault::Throws) {
            // The scan's step and the end step's send each throw once.
            EXPECT_EQ(log.lines(), QStringList(2, "a step of the scan failed: send"));
        } else
            EXPECT_TRUE(log.lines().isEmpty()) << "a send that fails is no exception";
        // The same engine runs a second, normal scan, which shows the failure left it usable.
        scanToEnd();
        EXPECT_EQ(engine->Result(), 1) << "the engine goes on";
        EXPECT_EQ(reports().back(), (Report{3, 0, 0, 1}));
    }
}

TEST_F(EngineLifetime, AnEndStepThatThrowsReleasesTheStepLock)
{
    // The closing in the end steps throws, and again when the failure
    // handling ends the scan: the scan still ends, and the next start, which
    // takes the step lock, is not kept waiting.
    int made = 0;
    makeEngine([&](TSelectHard) -> std::unique_ptr<ScanTransport> {
        if (made++ == 0)
            return std::make_unique<BrokenTransport>(BrokenTransport::Fault::CloseThrows);
        return std::make_unique<InProcessTransport>(converter());
    });
    const testsupport::FailureLogRecorder log;
    scanToEnd();
    EXPECT_EQ(engine->Result(), 2);
    // The first line comes from the closing in the end steps, the second from the failure handling
    // that ends the scan and closes again.
    EXPECT_EQ(log.lines(), (QStringList{"a step of the scan failed: close", "the end of the scan failed: close"}));
    // If the throwing end step had kept the step lock, this start would block and the 60 s wait in
    // scanToEnd would fail.
    scanToEnd();
    EXPECT_EQ(engine->Result(), 1) << "the engine goes on";
}

TEST_F(EngineLifetime, AReportProcedureThatThrowsIsLogged)
{
    makeEngine();
    const testsupport::FailureLogRecorder log;
    ASSERT_TRUE(engine
                    ->Start_Scan(TScanType::saPrimaryAddress, TSelectHard::shEthernet, QStringLiteral("127.0.0.1"),
                                 2400, 1, false, false, 1, false, 0, false,
                                 [](qint32, qint32, qint32, qint32) { throw std::runtime_error("report"); })
                    .started());
    ASSERT_TRUE(engine->waitUntilIdle(60s));
    const QStringList lines = log.lines();
    // One log line per report: the begin report, one for each of addresses 0 to 250, and the end
    // report.
    EXPECT_EQ(lines.size(), 1 + 251 + 1);
    EXPECT_EQ(lines.value(0), "the receiver of the scan's reports failed: report");
}

TEST_F(EngineLifetime, AReportProcedureThatThrowsDoesNotStopTheScan)
{
    makeEngine();
    int calls = 0;
    ASSERT_TRUE(engine
                    ->Start_Scan(TScanType::saPrimaryAddress, TSelectHard::shEthernet, QStringLiteral("127.0.0.1"),
                                 2400, 1, false, false, 1, false, 0, false,
                                 [&calls](qint32, qint32, qint32, qint32) {
                                     ++calls;
                                     throw std::runtime_error("report");
                                 })
                    .started());
    ASSERT_TRUE(engine->waitUntilIdle(60s));
    // Every report is still attempted, 253 in all, and the scan ends with Result 1 although each
    // call threw.
    EXPECT_EQ(calls, 1 + 251 + 1);
    EXPECT_EQ(engine->Result(), 1);
}

} // namespace
