// Starting a scan, entering and leaving the converter's analyzer mode, and
// the refusals of a start.
#include "EngineFixture.h"

#include <cerrno>

using namespace enginetest;
using namespace scan;
using testsupport::SimulatedConverter;

namespace {

// Collects the tick of every logged datagram whose bytes equal the command exactly, in order of
// arrival; a datagram with a byte more or less is not counted.
std::vector<quint32> ticksOf(const std::vector<SimulatedConverter::Datagram> &log, std::string_view command)
{
    std::vector<quint32> ticks;
    for (const auto &d : log)
        if (d.bytes == QByteArray(command.data(), qsizetype(command.size())))
            ticks.push_back(d.tick);
    return ticks;
}

class AnalyzerMode : public EngineTest {};

TEST_F(AnalyzerMode, ExactReplyBeginsTheScanAndTheEndLeavesTheModeOnce)
{
    scanToEnd();
    EXPECT_EQ(engine->Result(), 1);
    EXPECT_EQ(converter().commandCount(analyzer::EnableAnalyzerMode), 1);
    EXPECT_EQ(converter().commandCount(analyzer::DisableAnalyzerMode), 1);
    EXPECT_FALSE(converter().inAnalyzerMode());
    EXPECT_EQ(converter().openConnections(), 0) << "the transport is closed at the end";
    EXPECT_FALSE(engine->InScan());
    // Kind 3 is the end report, so the scan ran to its end after leaving the mode; {3,0,0,1} comes
    // after the reports for every address.
    EXPECT_EQ(reports().back(), (Report{3, 0, 0, 1}));
}

TEST_F(AnalyzerMode, AnythingButTheExactReplyEndsTheScanWithResult2)
{
    struct Case {
        const char *name;
        SimulatedConverter::ModeReply enable;
        SimulatedConverter::ModeReply disable;
        int disableCommands;
        quint32 firstDisableAfter; // ms after the enable command, at least
    };
    // A wrong enable reply ends the scan at once with one disable. The same wrong reply with no
    // disable reply gives three disables, each resent after its own 1000 ms wait. With no enable
    // reply at all, the first disable comes only after the 1000 ms enable wait.
    const Case cases[] = {
        {"extra byte", SimulatedConverter::ModeReply::ExtraByte, SimulatedConverter::ModeReply::Exact, 1, 0},
        {"extra byte, no disable reply", SimulatedConverter::ModeReply::ExtraByte,
         SimulatedConverter::ModeReply::Nothing, 3, 0},
        {"no reply", SimulatedConverter::ModeReply::Nothing, SimulatedConverter::ModeReply::Exact, 1, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own converter, because the replies are set on the converter, and the
        // engine is made again at the next start.
        freshConverter();
        converter().setEnableReply(c.enable);
        converter().setDisableReply(c.disable);
        scanToEnd();
        EXPECT_EQ(engine->Result(), 2);
        const auto scanLog = converter().received();
        const auto enables = ticksOf(scanLog, analyzer::EnableAnalyzerMode);
        const auto disables = ticksOf(scanLog, analyzer::DisableAnalyzerMode);
        ASSERT_EQ(enables.size(), 1u);
        ASSERT_EQ(disables.size(), std::size_t(c.disableCommands));
        // The ticks are quint32, so the differences stay right even if the count wraps between two
        // commands.
        EXPECT_GT(disables[0] - enables[0], c.firstDisableAfter);
        for (std::size_t i = 1; i < disables.size(); ++i)
            EXPECT_GT(disables[i] - disables[i - 1], 1000u) << "each after its time-out";
        // The log holds only the one enable and the disables, so the engine never sent a frame to
        // the bus after a mode reply that was not exact.
        EXPECT_EQ(scanLog.size(), 1 + disables.size()) << "no frame reaches the bus";
        const auto r = reports();
        // No end report: a scan that never entered the mode ends with Result 2 and no kind 3
        // report.
        EXPECT_TRUE(std::none_of(r.begin(), r.end(), [](const Report &x) { return x.kind == 3; }));
        EXPECT_FALSE(engine->InScan());
    }
}

// The converter's transport, with a hand on the engine's receiver so that a
// reply can come at a chosen moment.
class LateReplyTransport final : public ScanTransport {
public:
    explicit LateReplyTransport(SimulatedConverter &converter) : m_inner(converter) {}

    ScanStart open(const TransportTarget &target, Receiver receiver) override
    {
        // The receiver is kept before it is moved into the inner transport, so that deliver can
        // call it later from the pause hook.
        m_receiver = receiver;
        return m_inner.open(target, std::move(receiver));
    }
    bool send(std::span<const std::uint8_t> bytes) override { return m_inner.send(bytes); }
    void close() override { m_inner.close(); }

    void deliver(std::string_view reply)
    {
        // Hands the reply to the engine as if the converter had sent it, at whatever moment the
        // test chooses.
        m_receiver({reinterpret_cast<const std::uint8_t *>(reply.data()), reply.size()});
    }

private:
    testsupport::InProcessTransport m_inner;
    Receiver m_receiver;
};

TEST_F(AnalyzerMode, TheExactReplySeenWithThePassedTimeOutBeginsTheScan)
{
    // The reply comes at the last moment of its wait; the engine's next step
    // finds it and the time-out passed together.
    converter().setEnableReply(SimulatedConverter::ModeReply::Nothing);
    LateReplyTransport *transport = nullptr;
    // The factory ignores the hardware and hands out the late-reply transport. The engine owns it;
    // the raw pointer lets the pause hook reach deliver.
    makeEngine([&](TSelectHard) {
        auto made = std::make_unique<LateReplyTransport>(converter());
        transport = made.get();
        return made;
    });
    std::optional<quint32> sentAt;
    bool delivered = false;
    // Runs at each pause of the engine. The first logged datagram is the enable command, and its
    // tick starts the 1000 ms wait. The reply goes in during the one pause that carries the clock
    // from at most 1000 ms past that tick to beyond it. For example, with the enable at 5000, a 40
    // ms pause from 5980 ends at 6020, so the engine sees the reply and the expired time-out at
    // the same step.
    clock.setOnPause([&](std::chrono::milliseconds duration) {
        const auto log = converter().received();
        if (!sentAt && !log.empty())
            sentAt = log.front().tick;
        const quint32 now = clock.tickCount();
        if (sentAt && !delivered && now - *sentAt <= 1000 && now + quint32(duration.count()) - *sentAt > 1000) {
            transport->deliver(analyzer::AnalyzerModeEnabled);
            delivered = true;
        }
        return true;
    });
    ScanOptions o;
    // One telegram per slave is enough here; only the begin report and the result are checked.
    o.cutAfter = 1;
    scanToEnd(o);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(engine->Result(), 1);
    const auto r = reports();
    ASSERT_FALSE(r.empty());
    // {1,0,0,1} is made only once the mode was entered, so the late but exact reply counted.
    EXPECT_EQ(r.front(), (Report{1, 0, 0, 1})) << "the scan proper began";
}

TEST_F(AnalyzerMode, RemoteScanWaitsTenSecondsLonger)
{
    converter().setEnableReply(SimulatedConverter::ModeReply::Nothing);
    ScanOptions remote;
    remote.remote = true;
    scanToEnd(remote);
    const auto log = converter().received();
    // The wait for the enable reply is the 1000 ms text-command time-out plus 10000 ms for a
    // remote scan, with under 200 ms of steps on top.
    const auto gap = ticksOf(log, analyzer::DisableAnalyzerMode)[0] - ticksOf(log, analyzer::EnableAnalyzerMode)[0];
    EXPECT_GT(gap, 11000u);
    EXPECT_LT(gap, 11000u + 200u);
}

TEST_F(AnalyzerMode, AWaitAcrossTheTickWrapLastsItsTimeOut)
{
    // Starts 300 ms before the 32-bit tick count wraps, so the 1000 ms enable wait spans the wrap.
    clock.setNow(0xFFFFFFFFu - 300);
    converter().setEnableReply(SimulatedConverter::ModeReply::Nothing);
    scanToEnd();
    const auto log = converter().received();
    // The unsigned difference bridges the wrap. An enable at 0xFFFFFFFF - 300 and a disable at
    // tick 700 give 700 + 301 = 1001.
    const quint32 gap = ticksOf(log, analyzer::DisableAnalyzerMode)[0] - ticksOf(log, analyzer::EnableAnalyzerMode)[0];
    EXPECT_GT(gap, 1000u);
    EXPECT_LT(gap, 1200u);
}

TEST_F(AnalyzerMode, ASecondStartIsRefusedWhileTheFirstRuns)
{
    makeEngine();
    engine->Event_Run.ResetEvent(); // the scan waits at the gate
    // The start is accepted while the scan thread is held at the gate, so the second start finds
    // the first still running.
    ASSERT_TRUE(start().started());
    EXPECT_EQ(start().refusal, ScanRefusal::ScanInProgress);
    EXPECT_TRUE(engine->InScan());
    engine->Event_Run.SetEvent();
    ASSERT_TRUE(engine->waitUntilIdle(60s));
    // The refused start sent nothing: one enable command in all.
    EXPECT_EQ(converter().commandCount(analyzer::EnableAnalyzerMode), 1);
    EXPECT_TRUE(start().started()) << "idle again";
    ASSERT_TRUE(engine->waitUntilIdle(60s));
}

TEST_F(AnalyzerMode, BadAddressesPortsAndDevicesAreRefusedAtTheStart)
{
    // The real transports parse the address and open the device, so the refusals come from them
    // and not from the simulation.
    makeEngine(makeTransport); // the real transports
    struct Case {
        const char *address;
        TSelectHard hardware;
        quint16 port;
        ScanRefusal refusal;
    };
    // Addresses with too few or too many dotted parts, a part above 255 or below 0, a space, a
    // name or nothing at all are refused as InvalidAddress. Port 0 is refused as InvalidPort, and
    // a serial device that cannot be opened is refused as DeviceFailed.
    const Case cases[] = {
        {"", TSelectHard::shEthernet, 10000, ScanRefusal::InvalidAddress},
        {"converter", TSelectHard::shEthernet, 10000, ScanRefusal::InvalidAddress},
        {"127.0.0", TSelectHard::shEthernet, 10000, ScanRefusal::InvalidAddress},
        {"127.0.0.1.1", TSelectHard::shEthernet, 10000, ScanRefusal::InvalidAddress},
        {"127.0.0.256", TSelectHard::shEthernet, 10000, ScanRefusal::InvalidAddress},
        {"127.0.0.-1", TSelectHard::shEthernet, 10000, ScanRefusal::InvalidAddress},
        {"127. 0.0.1", TSelectHard::shEthernet, 10000, ScanRefusal::InvalidAddress},
        {"127.0.0.1", TSelectHard::shEthernet, 0, ScanRefusal::InvalidPort},
        {"/nonexistent/ttyS99", TSelectHard::shSerial, 10000, ScanRefusal::DeviceFailed},
    };
    for (const Case &c : cases) {
        ScanOptions o;
        o.address = QString::fromLatin1(c.address);
        o.hardware = c.hardware;
        o.port = c.port;
        const ScanStart started = start(o);
        EXPECT_EQ(started.refusal, c.refusal) << c.address;
        // A refused start leaves the engine idle, ready for the next case.
        EXPECT_FALSE(engine->InScan()) << c.address;
    }
    ScanOptions serial;
    serial.hardware = TSelectHard::shSerial;
    serial.address = QStringLiteral("/nonexistent/ttyS99");
    // The detail ends with the system's error number in brackets and a trailing space, which the
    // comparison includes.
    EXPECT_EQ(start(serial).detail, QStringLiteral("Error accessing specified device (Error: 2) "));
    serial.address = QStringLiteral("/dev/null"); // a character device, not a terminal
    EXPECT_EQ(start(serial).detail, QStringLiteral("Error updating CommTimeouts (Error: 25) "));
}

TEST(BindRefusal, TheSystemsErrorNamesTheCause)
{
    // Permission errors give PortDenied and an address in use gives PortInUse. Any other code, 0
    // included, gives TransportFailed.
    const std::pair<int, ScanRefusal> cases[] = {
        {EACCES, ScanRefusal::PortDenied},       {EPERM, ScanRefusal::PortDenied},
        {EADDRINUSE, ScanRefusal::PortInUse},    {EADDRNOTAVAIL, ScanRefusal::TransportFailed},
        {ENOBUFS, ScanRefusal::TransportFailed}, {0, ScanRefusal::TransportFailed},
    };
    for (const auto &[error, refusal] : cases)
        EXPECT_EQ(bindRefusal(error), refusal) << error;
}

} // namespace
