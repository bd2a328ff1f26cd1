// The serial port component on pseudo-terminals: the test holds the master
// side and plays the device.
#include "scan/Comm.h"
#include "platform/FailureLog.h"
#include "scan/ScanTransport.h"
#include "support/EventLoop.h"
#include "support/FailureLogRecorder.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <span>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace scan;
using namespace std::chrono_literals;
using testsupport::processEventsUntil;

namespace {

// Bounds the waits for what the watcher thread delivers.
constexpr auto Limit = 10s;

// Handlers record this to prove the watcher's events are delivered on the application's thread and
// not on the watcher thread.
bool onMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// A thread of the test that closes the port, and whether it is asleep in
// there (waiting for something) or done.
class Closer {
public:
    // The thread starts at once and first stores its kernel thread id, so asleep() can find it
    // under /proc. The optional callback runs after Close returns, so it sees the state Close left
    // behind. m_done is set last.
    explicit Closer(TCustomComm &comm, std::function<void()> then = {})
        : m_thread([this, &comm, then = std::move(then)] {
              m_tid = pid_t(::syscall(SYS_gettid));
              comm.Close();
              if (then)
                  then();
              m_done = true;
          })
    {
    }
    // Joining here means that resetting a unique_ptr to a Closer waits until its Close, and the
    // callback, have returned.
    ~Closer() { m_thread.join(); }

    // Without an event loop: the handler that calls this blocks the main thread.
    bool waitUntilAsleepOrDone()
    {
        // The loop yields until the closer sleeps, finishes or the limit passes. It returns true
        // only if Close has not returned, which is what a test that expects Close to be waiting
        // checks.
        const auto deadline = std::chrono::steady_clock::now() + Limit;
        while (!m_done && !asleep() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return !m_done;
    }
    bool done() const { return m_done; }

private:
    bool asleep() const
    {
        // A tid of zero means the thread has not recorded its id yet, so it cannot count as
        // asleep.
        const pid_t tid = m_tid;
        if (tid == 0)
            return false;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        // In a stat line such as "1234 (name) S ...", the state is the second character after the
        // last ')'. The last one is used because the name itself may contain ')'. 'S' is an
        // interruptible sleep, that is, waiting.
        return end > 0 && line.size() > end + 2 && line[end + 2] == 'S';
    }

    // m_tid and m_done are declared before m_thread, so both are initialized before the thread
    // that writes them starts.
    std::atomic<pid_t> m_tid{0};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// A handler that writes more than the terminal takes while nobody reads
// waits for the device, until Close gives the port up.
void waitUntilClosing(TCustomComm &comm)
{
    // The write timeout is the limit in milliseconds (10000). A megabyte the pty cannot buffer
    // then keeps Write blocked until Close ends it with -1.
    comm.setWriteTimeout(qint32(std::chrono::milliseconds(Limit).count()));
    const QByteArray lots(1 << 20, 'x');
    EXPECT_EQ(comm.Write(lots.constData(), qint32(lots.size())), -1);
}

class CommOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // openpty writes the slave's path into name. The slave descriptor is closed at once
        // because the component opens the device by that path.
        char name[128] = {};
        int slave = -1;
        ASSERT_EQ(::openpty(&m_master, &slave, name, nullptr, nullptr), 0);
        ::close(slave);
        m_path = QString::fromLocal8Bit(name);
        comm.setDeviceName(m_path);
    }

    void TearDown() override
    {
        // The port is closed before the master. The master is closed only if closeMaster has not
        // already closed it.
        comm.Close();
        if (m_master >= 0)
            ::close(m_master);
    }

    void writeMaster(const QByteArray &bytes)
    {
        // A short write would leave the device side of a test incomplete, so all bytes must be
        // taken.
        ASSERT_EQ(::write(m_master, bytes.constData(), std::size_t(bytes.size())), bytes.size());
    }

    // What the component wrote, once `count` bytes have come (or the limit).
    QByteArray readMaster(qsizetype count)
    {
        QByteArray got;
        const auto deadline = std::chrono::steady_clock::now() + Limit;
        // Polls in 100 ms steps so the deadline is rechecked. Bytes gather until count is reached,
        // and fewer are returned if the limit passes first.
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd wait{m_master, POLLIN, 0};
            if (::poll(&wait, 1, 100) == 1) {
                char buffer[256];
                const ssize_t n = ::read(m_master, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, qsizetype(n));
            }
        }
        return got;
    }

    // Drops what the component wrote so far.
    void discardMaster()
    {
        char buffer[4096];
        // A zero-timeout poll drains whatever is pending and stops as soon as nothing is readable
        // or a read fails.
        for (pollfd wait{m_master, POLLIN, 0}; ::poll(&wait, 1, 0) == 1 && ::read(m_master, buffer, sizeof buffer) > 0;)
            wait.revents = 0;
    }

    termios deviceSettings()
    {
        termios t{};
        // Reads the settings the open device actually holds, through the component's own
        // descriptor.
        EXPECT_EQ(::tcgetattr(comm.Handle(), &t), 0);
        return t;
    }

    void closeMaster()
    {
        ::close(m_master);
        // Marks the master as closed so TearDown does not close it a second time.
        m_master = -1;
    }

    TComm comm;
    QString m_path;

private:
    int m_master = -1;
};

// The action must throw ECommError with exactly this text and code. Returning normally is a
// failure, and other exceptions pass through to the test.
template <class Action>
void expectCommError(Action action, const char *message, qint32 code)
{
    try {
        action();
        ADD_FAILURE() << "no ECommError, expected " << message;
    } catch (const ECommError &e) {
        EXPECT_EQ(e.message(), QString::fromLatin1(message));
        EXPECT_EQ(e.ErrorCode, code);
    }
}

TEST_F(CommOnPty, OpensAndClosesTheDevice)
{
    EXPECT_FALSE(comm.Enabled());
    // While closed, both queue counts report -1 rather than zero.
    EXPECT_EQ(comm.InQueCount(), -1);
    EXPECT_EQ(comm.OutQueCount(), -1);
    // Two rounds show a closed port opens again on the same device.
    for (int round = 0; round < 2; ++round) {
        comm.Open();
        EXPECT_TRUE(comm.Enabled());
        EXPECT_GE(comm.Handle(), 0);
        EXPECT_EQ(comm.InQueCount(), 0);
        comm.Close();
        EXPECT_FALSE(comm.Enabled());
        EXPECT_EQ(comm.Handle(), -1);
        EXPECT_EQ(comm.InQueCount(), -1);
    }
    // A pty has no modem lines, so CTS, DSR, RING and RLSD all read false.
    for (bool (TCustomComm::*line)() : {&TCustomComm::CTS, &TCustomComm::DSR, &TCustomComm::RING, &TCustomComm::RLSD})
        EXPECT_FALSE((comm.*line)());
}

TEST_F(CommOnPty, ReadWithNothingQueuedReturnsZeroAtOnce)
{
    comm.Open();
    char buffer[16];
    // The raw terminal has VMIN and VTIME at zero, so a read with nothing queued returns zero
    // instead of blocking.
    EXPECT_EQ(comm.Read(buffer, sizeof buffer), 0);
}

TEST_F(CommOnPty, WritesReachTheDeviceAndItsBytesRaiseOnRxChar)
{
    QByteArray got;
    // The handler reads exactly the count it is given and collects the bytes, so got ends up
    // holding each arrival in order.
    comm.setOnRxChar([&](TCustomComm &sender, qint32 count) {
        EXPECT_EQ(&sender, &comm);
        std::vector<char> buffer(static_cast<std::size_t>(count));
        const qint32 n = sender.Read(buffer.data(), count);
        got.append(buffer.data(), n);
    });
    bool drained = false;
    comm.setOnTxEmpty([&](TCustomComm &) { drained = true; });
    comm.Open();

    EXPECT_EQ(comm.Write("\x10\x5B\xFE\x59\x16", 5), 5);
    EXPECT_EQ(readMaster(5), QByteArray("\x10\x5B\xFE\x59\x16", 5));
    // OnTxEmpty is awaited after the device has read the five bytes, so the output queue has
    // drained.
    EXPECT_TRUE(processEventsUntil([&] { return drained; }, Limit));

    writeMaster(QByteArray::fromHex("E568030368"));
    ASSERT_TRUE(processEventsUntil([&] { return got.size() >= 5; }, Limit));
    EXPECT_EQ(got, QByteArray::fromHex("E568030368"));
}

// One arrival holding the event character raises OnRxChar, then OnRxFlag,
// both on the main thread; so do the other handlers.
TEST_F(CommOnPty, HandlersRunOnTheMainThreadInTheirOrder)
{
    std::vector<std::pair<const char *, bool>> calls; // handler, on the main thread
    comm.setOnRxChar([&](TCustomComm &, qint32) { calls.emplace_back("OnRxChar", onMainThread()); });
    comm.setOnRxFlag([&](TCustomComm &) { calls.emplace_back("OnRxFlag", onMainThread()); });
    comm.setOnTxEmpty([&](TCustomComm &) { calls.emplace_back("OnTxEmpty", onMainThread()); });
    comm.setOnError([&](TCustomComm &, quint32) { calls.emplace_back("OnError", onMainThread()); });
    // 0x16 as event character makes the arrival "ab\x16" raise OnRxFlag after OnRxChar. Each later
    // step is awaited by count, so the four handlers fire in a fixed order.
    comm.EventChars().setEvtChar(0x16);
    comm.Open();
    writeMaster("ab\x16");
    ASSERT_TRUE(processEventsUntil([&] { return calls.size() >= 2; }, Limit));
    ASSERT_EQ(comm.Write("ok", 2), 2);
    ASSERT_TRUE(processEventsUntil([&] { return calls.size() >= 3; }, Limit));
    // Hanging up the device is what raises OnError.
    closeMaster();
    ASSERT_TRUE(processEventsUntil([&] { return calls.size() >= 4; }, Limit));
    comm.Close();
    const std::vector<std::pair<const char *, bool>> expected = {
        {"OnRxChar", true}, {"OnRxFlag", true}, {"OnTxEmpty", true}, {"OnError", true}};
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_STREQ(calls[i].first, expected[i].first) << i;
        EXPECT_EQ(calls[i].second, expected[i].second) << calls[i].first;
    }
}

TEST_F(CommOnPty, EachArrivalIsReportedOnceAndWaitsForRead)
{
    std::vector<qint32> counts;
    // The handler reads nothing, so unread bytes stay queued and are counted again with the next
    // arrival.
    comm.setOnRxChar([&](TCustomComm &, qint32 count) { counts.push_back(count); }); // reads nothing
    bool flagged = false;
    comm.setOnRxFlag([&](TCustomComm &) { flagged = true; });
    comm.EventChars().setEvtChar(0x16);
    comm.Open();
    writeMaster("ab");
    ASSERT_TRUE(processEventsUntil([&] { return counts.size() >= 1; }, Limit));
    EXPECT_EQ(counts[0], 2);
    writeMaster("c\x16");
    ASSERT_TRUE(processEventsUntil([&] { return counts.size() >= 2; }, Limit));
    // The two unread bytes plus the two new ones make 4.
    EXPECT_EQ(counts[1], 4) << "the bytes left unread are still there, reported with the new ones";
    EXPECT_TRUE(processEventsUntil([&] { return flagged; }, Limit));
    char buffer[8] = {};
    // A single Read takes all four queued bytes, the event character included.
    EXPECT_EQ(comm.Read(buffer, sizeof buffer), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("abc\x16"));
}

TEST_F(CommOnPty, AWriteTheDeviceCannotTakeInTimeReturnsMinusOne)
{
    // With a write timeout of zero, a megabyte the pty cannot take makes Write give up with -1.
    comm.setWriteTimeout(0);
    comm.Open();
    const QByteArray lots(1 << 20, 'x'); // more than the terminal buffers while nobody reads
    EXPECT_EQ(comm.Write(lots.constData(), qint32(lots.size())), -1);
}

// A setting under test: its name, how to set it on a port, and how to recognize it in the device's
// termios.
struct Setting {
    const char *name;
    std::function<void(TComm &)> set;
    std::function<bool(const termios &)> holds;
};

// A terminal keeps eight data bits and no parity whatever it is told, so
// those are checked on the translation alone (CommDcbTest).
const Setting Applicable[] = {
    {"19200 baud", [](TComm &c) { c.setBaudRate(TBaudrate::br19200); },
     [](const termios &t) { return cfgetospeed(&t) == B19200 && cfgetispeed(&t) == B19200; }},
    {"110 baud", [](TComm &c) { c.setBaudRate(TBaudrate::br110); },
     [](const termios &t) { return cfgetospeed(&t) == B110; }},
    {"3000000 baud", [](TComm &c) { c.setBaudRate(TBaudrate::br3000000); },
     [](const termios &t) { return cfgetospeed(&t) == B3000000; }},
    {"14400 baud", [](TComm &c) { c.setBaudRate(TBaudrate::br14400); },
     [](const termios &t) { return t.c_ospeed == 14400 && t.c_ispeed == 14400; }},
    {"56000 baud", [](TComm &c) { c.setBaudRate(TBaudrate::br56000); },
     [](const termios &t) { return t.c_ospeed == 56000; }},
    {"128000 baud", [](TComm &c) { c.setBaudRate(TBaudrate::br128000); },
     [](const termios &t) { return t.c_ospeed == 128000; }},
    {"256000 baud", [](TComm &c) { c.setBaudRate(TBaudrate::br256000); },
     [](const termios &t) { return t.c_ospeed == 256000; }},
    {"two stop bits", [](TComm &c) { c.setStopbits(TStopbits::sb20); },
     [](const termios &t) { return bool(t.c_cflag & CSTOPB); }},
    {"CTS handshake", [](TComm &c) { c.setFlowControl(TFlowControl::fcCTS); },
     [](const termios &t) { return bool(t.c_cflag & CRTSCTS); }},
    {"XON/XOFF", [](TComm &c) { c.setFlowControl(TFlowControl::fcSoftware); },
     [](const termios &t) { return (t.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF); }},
    {"parity check", [](TComm &c) { c.setOptions({TCommOption::coParityCheck}); },
     [](const termios &t) { return bool(t.c_iflag & INPCK); }},
    {"XON character", [](TComm &c) { c.EventChars().setXonChar(0x21); },
     [](const termios &t) { return t.c_cc[VSTART] == 0x21; }},
    {"XOFF character", [](TComm &c) { c.EventChars().setXoffChar(0x23); },
     [](const termios &t) { return t.c_cc[VSTOP] == 0x23; }},
};

TEST_F(CommOnPty, OpenMakesARawTerminalWhoseReadsReturnAtOnce)
{
    comm.Open();
    const termios raw = deviceSettings();
    // Open leaves a raw terminal with VMIN and VTIME at zero, no canonical input, echo, signals or
    // output processing, 9600 baud and one stop bit.
    EXPECT_EQ(raw.c_cc[VMIN], 0);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(raw.c_oflag & OPOST);
    EXPECT_EQ(cfgetospeed(&raw), B9600);
    EXPECT_FALSE(raw.c_cflag & CSTOPB);
}

TEST_F(CommOnPty, SettingsAreAppliedAtOnceOrByOpen)
{
    // Each setting is tried on an open port, where it must apply at once, and on a closed port,
    // where it is stored and applied by Open.
    for (const bool whileOpen : {true, false}) {
        for (const Setting &s : Applicable) {
            // A fresh port per setting, so each check starts from the defaults and sees only its
            // own change.
            TComm port;
            port.setDeviceName(m_path);
            if (whileOpen)
                port.Open();
            s.set(port);
            if (!whileOpen)
                port.Open();
            termios t{};
            ASSERT_TRUE(readTerminal(port.Handle(), t));
            EXPECT_TRUE(s.holds(t)) << s.name << (whileOpen ? " while open" : " at open");
        }
    }
}

TEST_F(CommOnPty, NoFlowControlWithParityCheckLeavesBinaryAndParityOnly)
{
    comm.setFlowControl(TFlowControl::fcNone);
    comm.setOptions({TCommOption::coParityCheck});
    comm.Open();
    // With no flow control and only the parity check, the block holds fBinary|fParity, without the
    // fTXContinueOnXoff that software flow brings.
    EXPECT_EQ(comm.DCB().Flags, TDCB::fBinary | TDCB::fParity);
    // Clearing the options while open drops fParity from the block at once.
    comm.setOptions({});
    EXPECT_EQ(comm.DCB().Flags, TDCB::fBinary);
}

TEST_F(CommOnPty, SettingsLinuxCannotApplyAreRefused)
{
    // Each of these settings has no terminal form. Setting one must fail with EINVAL (22) and the
    // text below.
    const std::pair<const char *, std::function<void(TComm &)>> refused[] = {
        {"4 data bits", [](TComm &c) { c.setDatabits(TDatabits::da4); }},
        {"1.5 stop bits", [](TComm &c) { c.setStopbits(TStopbits::sb15); }},
        {"DTR handshake", [](TComm &c) { c.setFlowControl(TFlowControl::fcDTR); }},
        {"DSR sensitivity", [](TComm &c) { c.setOptions({TCommOption::coDsrSensitivity}); }},
        {"error character", [](TComm &c) { c.setOptions({TCommOption::coErrorChar}); }},
        {"null stripping", [](TComm &c) { c.setOptions({TCommOption::coNullStrip}); }},
    };
    comm.Open();
    for (const auto &[name, set] : refused) {
        SCOPED_TRACE(name);
        // The device's termios, rate and options are taken before the setter so the refusal can be
        // shown to change none of them.
        const termios before = deviceSettings();
        const TBaudrate rate = comm.BaudRate();
        const TCommOptions options = comm.Options();
        expectCommError([&, &set = set] { set(comm); }, "Error updating DataControlBlock (Error: 22) ", EINVAL);
        const termios after = deviceSettings();
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the device is as it was";
        EXPECT_EQ(comm.BaudRate(), rate);
        EXPECT_TRUE(comm.Options() == options);
        EXPECT_TRUE(comm.Enabled());

        // A closed port accepts the same setting and stores it. Open then fails with the same
        // error and leaves the port closed.
        TComm closed;
        closed.setDeviceName(m_path);
        set(closed); // stored while closed
        expectCommError([&] { closed.Open(); }, "Error updating DataControlBlock (Error: 22) ", EINVAL);
        EXPECT_FALSE(closed.Enabled()) << "not left open behind the error";
    }
}

TEST_F(CommOnPty, FailuresCarryTheirTextsAndCodes)
{
    constexpr const char *AlreadyOpen = "Port already assigned (open) (Error: -1) ";
    constexpr const char *NotOpen = "Port not open, unable to complete operation (Error: -1) ";
    // The line-state escapes need an open port and fail with code -1 before Open.
    for (auto escape :
         {&TCustomComm::SetDTRState, &TCustomComm::SetRTSState, &TCustomComm::SetBREAKState, &TCustomComm::SetXONState})
        expectCommError([&] { (comm.*escape)(true); }, NotOpen, -1);

    comm.Open();
    // While open, opening again or changing the device, buffer sizes or monitored events is
    // refused with AlreadyOpen and code -1.
    expectCommError([&] { comm.Open(); }, AlreadyOpen, -1);
    expectCommError([&] { comm.setDeviceName(QStringLiteral("COM3")); }, AlreadyOpen, -1);
    expectCommError([&] { comm.setReadBufSize(8192); }, AlreadyOpen, -1);
    expectCommError([&] { comm.setWriteBufSize(8192); }, AlreadyOpen, -1);
    expectCommError([&] { comm.setMonitorEvents({TCommEventType::evRxChar}); }, AlreadyOpen, -1);
    // Setting the name or buffer size a port already has is no change, and is not refused.
    comm.setDeviceName(m_path); // the same name changes nothing
    comm.setReadBufSize(comm.ReadBufSize());
    comm.Close();

    // A file is no device; a character device that is no port opens, and
    // its settings fail.
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain"));
    testsupport::writeFile(file, "x");
    // A missing path fails with ENOENT (2) and a plain file as an invalid handle (-1). /dev/null
    // opens but fails setting the timeouts with ENOTTY (25). Each case leaves the port closed.
    const std::tuple<QString, const char *, qint32> devices[] = {
        {QStringLiteral("/nonexistent/ttyS0"), "Error accessing specified device (Error: 2) ", ENOENT},
        {file, "Invalid device handle, access denied (Error: -1) ", -1},
        {QStringLiteral("/dev/null"), "Error updating CommTimeouts (Error: 25) ", ENOTTY},
    };
    for (const auto &[device, message, code] : devices) {
        TComm other;
        other.setDeviceName(device);
        expectCommError([&] { other.Open(); }, message, code);
        EXPECT_FALSE(other.Enabled());
    }
}

// A Close on another thread while a handler runs on the main thread waits
// for the handler before it closes the device.
TEST_F(CommOnPty, CloseWaitsForTheHandlerThatRuns)
{
    // The closer is created inside the handler and joined on the main thread once the handler has
    // returned.
    std::unique_ptr<Closer> closer;
    std::atomic<bool> handlerDone{false};
    bool doneWhenClosed = false;
    int calls = 0;
    // Only the first arrival acts, since a later arrival would start another Closer.
    comm.setOnRxChar([&](TCustomComm &sender, qint32) {
        if (calls++ > 0)
            return;
        // The callback records whether the handler had finished when Close returned. It must have.
        closer = std::make_unique<Closer>(sender, [&] { doneWhenClosed = handlerDone; });
        // Blocks in Write until the other thread's Close gives the port up.
        waitUntilClosing(sender);
        // After Write has returned, the closer must still be inside Close, waiting for this
        // handler.
        EXPECT_TRUE(closer->waitUntilAsleepOrDone()) << "Close returned while the handler ran";
        handlerDone = true;
    });
    comm.Open();
    writeMaster("x");
    ASSERT_TRUE(processEventsUntil([&] { return closer != nullptr; }, Limit));
    // Resetting the pointer joins the closer thread.
    closer.reset(); // joins it
    EXPECT_TRUE(doneWhenClosed);
    EXPECT_FALSE(comm.Enabled());
    EXPECT_EQ(calls, 1);
}

TEST_F(CommOnPty, AHandlerMayCloseThePortAndItOpensAgain)
{
    std::optional<bool> closed;
    int calls = 0;
    comm.setOnRxChar([&](TCustomComm &sender, qint32) {
        if (calls++ > 0)
            return;
        // Closing from within a handler must not wait for the handler itself. A repeated Close is
        // a no-op.
        sender.Close();
        sender.Close(); // a second close changes nothing
        closed = !sender.Enabled();
    });
    comm.Open();
    writeMaster("x");
    ASSERT_TRUE(processEventsUntil([&] { return closed.has_value(); }, Limit));
    EXPECT_TRUE(*closed);
    EXPECT_FALSE(comm.Enabled());
    EXPECT_EQ(comm.InQueCount(), -1);
    // The port opens and writes again after a handler closed it.
    comm.Open();
    EXPECT_TRUE(comm.Enabled());
    EXPECT_EQ(comm.Write("ok", 2), 2);
    EXPECT_EQ(readMaster(2), "ok");
}

// A handler's Close gives the device up at once, as any Close does: another
// descriptor finds it shared, and a port opened again in the handler keeps
// what arrived before the handler returned.
TEST_F(CommOnPty, AHandlersCloseGivesTheDeviceUpAtOnce)
{
    int exclusive = -1;
    int before = -1; // the descriptor the handler's Close gave up
    int calls = 0;
    comm.setOnRxChar([&](TCustomComm &sender, qint32) {
        if (calls++ > 0)
            return;
        before = sender.Handle();
        sender.Close();
        // A second descriptor opened on the same device right after the handler's Close. TIOCGEXCL
        // reports whether exclusive mode is still set, and 0 means the device was given up.
        const int other = ::open(m_path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
        ::close(other);
        // A one-byte read buffer keeps the second byte in the device, so the reopened port must
        // still find both bytes there.
        sender.setReadBufSize(1); // the second byte stays in the device
        sender.Open();
        writeMaster("ab");
        const auto deadline = std::chrono::steady_clock::now() + Limit;
        // The wait happens inside the handler, so both bytes arrive before the handler returns.
        while (sender.InQueCount() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    });
    comm.Open();
    writeMaster("x");
    ASSERT_TRUE(processEventsUntil([&] { return calls > 0; }, Limit));
    EXPECT_EQ(exclusive, 0);
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    // Waits until the old descriptor is invalid, so the Read below is not racing the ended
    // watcher's teardown.
    while (::fcntl(before, F_GETFD) != -1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield(); // until the ended watcher has let its descriptor go
    char buffer[4] = {};
    // The bytes that arrived while the handler was still running are read after it returns.
    EXPECT_EQ(comm.Read(buffer, sizeof buffer), 2);
    EXPECT_EQ(QByteArray(buffer, 2), "ab");
}

// A handler closing the port while another thread closes it: the handler's
// Close cannot wait for the other (which waits for the handler) and returns;
// the other closes the device, and the port opens again.
TEST_F(CommOnPty, AHandlerAndAnotherThreadMayCloseThePortAtOnce)
{
    std::unique_ptr<Closer> closer;
    int calls = 0;
    comm.setOnRxChar([&](TCustomComm &sender, qint32) {
        if (calls++ > 0)
            return;
        // The closer starts first and waits for this handler. The handler's own Close, called
        // after Write has given up, must return without waiting for it.
        closer = std::make_unique<Closer>(sender);
        waitUntilClosing(sender);
        sender.Close();
    });
    comm.Open();
    writeMaster("x");
    ASSERT_TRUE(processEventsUntil([&] { return closer != nullptr; }, Limit));
    closer.reset();
    EXPECT_FALSE(comm.Enabled());
    // Drops whatever part of the megabyte reached the device, so the read below sees "ok" first.
    discardMaster();
    comm.Open();
    EXPECT_TRUE(comm.Enabled());
    EXPECT_EQ(comm.Write("ok", 2), 2);
    EXPECT_EQ(readMaster(2), "ok");
}

// Two threads closing the port while a handler runs: each Close returns
// only once the port is closed, whichever of them closes the device.
TEST_F(CommOnPty, TwoClosesAtOnceEachReturnWithThePortClosed)
{
    std::unique_ptr<Closer> first;
    std::unique_ptr<Closer> second;
    std::atomic<bool> handlerDone{false};
    std::vector<std::pair<bool, bool>> seen(2); // (handler done, port closed) when each returned
    int calls = 0;
    comm.setOnRxChar([&](TCustomComm &sender, qint32) {
        if (calls++ > 0)
            return;
        // The first closer starts before Write blocks and the second one after it. Each records
        // (handler done, port closed) when its Close returns.
        first = std::make_unique<Closer>(sender, [&] { seen[0] = {handlerDone, !sender.Enabled()}; });
        waitUntilClosing(sender);
        second = std::make_unique<Closer>(sender, [&] { seen[1] = {handlerDone, !sender.Enabled()}; });
        // The second Close must still be waiting while the handler runs, like the first.
        EXPECT_TRUE(second->waitUntilAsleepOrDone()) << "the second Close returned while the handler ran";
        handlerDone = true;
    });
    comm.Open();
    writeMaster("x");
    ASSERT_TRUE(processEventsUntil([&] { return second != nullptr; }, Limit));
    first.reset();
    second.reset();
    // Both Close calls returned only after the handler finished and the port was closed.
    EXPECT_EQ(seen[0], std::make_pair(true, true));
    EXPECT_EQ(seen[1], std::make_pair(true, true));
}

// A descendant that sees each event the watcher hands over.
class WatchedComm final : public TComm {
public:
    // Closing here, before TComm's destructor runs, stops the watcher while this override is still
    // the one called.
    ~WatchedComm() override { Close(); }
    std::atomic<int> seen{0};

protected:
    // Counts every event the watcher hands to the main thread, whether or not a handler ever runs
    // for it.
    void SignalSeen(quint32) override { ++seen; }
};

// Bytes the watcher saw while the main thread was busy: the hand-over is
// dropped by Close or by the destructor, and no handler runs afterwards.
TEST_F(CommOnPty, AHandOverPendingWhenThePortClosesRunsNothing)
{
    // Each round drops the pending hand-over a different way, once by Close and once by destroying
    // the port.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        auto port = std::make_unique<WatchedComm>();
        port->setDeviceName(m_path);
        int calls = 0;
        port->setOnRxChar([&](TCustomComm &, qint32) { ++calls; });
        port->Open();
        writeMaster("x");
        const auto deadline = std::chrono::steady_clock::now() + Limit;
        // Yields without processing events, so the hand-over stays queued and undelivered on the
        // main thread.
        while (port->seen == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield(); // the main thread turns no events meanwhile
        ASSERT_GT(port->seen, 0);
        if (destroy)
            port.reset();
        else
            port->Close();
        // Delivers whatever was posted. Nothing may reach OnRxChar after the close or destruction.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 0);
    }
}

// An earlier handler of the same event that removes or sets a later one
// decides whether the later one is called.
TEST_F(CommOnPty, EachHandlerIsLookedUpWhenItsTurnComes)
{
    for (const bool set : {false, true}) {
        SCOPED_TRACE(set ? "set by OnRxChar" : "removed by OnRxChar");
        TComm port;
        port.setDeviceName(m_path);
        // A single '#' arrival raises OnRxChar and then OnRxFlag. OnRxChar replaces OnRxFlag
        // before that handler's turn comes.
        port.EventChars().setEvtChar('#');
        int flags = 0;
        const TCustomComm::TNotifyEvent onRxFlag = [&](TCustomComm &) { ++flags; };
        bool rxChar = false;
        port.setOnRxChar([&](TCustomComm &sender, qint32) {
            rxChar = true;
            sender.setOnRxFlag(set ? onRxFlag : nullptr);
        });
        if (!set)
            port.setOnRxFlag(onRxFlag);
        port.Open();
        writeMaster("#");
        ASSERT_TRUE(processEventsUntil([&] { return rxChar; }, Limit));
        port.Close();
        // One flag call when OnRxChar set the handler, none when it removed it.
        EXPECT_EQ(flags, set ? 1 : 0);
    }
}

TEST_F(CommOnPty, ADeviceThatGoesAwayIsReportedOnce)
{
    int errors = 0;
    comm.setOnError([&](TCustomComm &, quint32) { ++errors; });
    comm.Open();
    closeMaster();
    ASSERT_TRUE(processEventsUntil([&] { return errors > 0; }, Limit));
    // The Close and the later event processing show no second report follows the first.
    comm.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, 1);
}

TEST_F(CommOnPty, AHandlersFailureIsLoggedAndTheWatchGoesOn)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("failures.log"));
    const testsupport::FailureLogRecorder log;
    platform::logFailuresToFile(logPath);
    struct StopFile {
        // Turns file logging off at scope end, even when an assertion returns early.
        ~StopFile() { platform::logFailuresToFile(QString()); }
    } stopFile;

    int calls = 0;
    comm.setOnRxChar([&](TCustomComm &sender, qint32 count) {
        // The handler reads its bytes before throwing, so the next arrival reports only "b".
        std::vector<char> buffer(static_cast<std::size_t>(count));
        sender.Read(buffer.data(), count);
        if (calls++ == 0)
            throw std::runtime_error("the handler gave up");
    });
    comm.Open();
    writeMaster("a");
    ASSERT_TRUE(processEventsUntil([&] { return !log.lines().isEmpty(); }, Limit));
    writeMaster("b");
    ASSERT_TRUE(processEventsUntil([&] { return calls == 2; }, Limit)) << "the watcher lives on";
    comm.Close();

    const QString line = QStringLiteral("a handler of the serial port's events failed: the handler gave up");
    // Only the first call threw, so exactly one failure line is logged.
    EXPECT_EQ(log.lines(), QStringList{line});
    const QString written = QString::fromUtf8(testsupport::readFile(logPath));
    // The file line must end with a space, the message and a newline, and hold exactly one line.
    EXPECT_TRUE(written.endsWith(u' ' + line + u'\n')) << written.toStdString();
    EXPECT_EQ(written.count(u'\n'), 1) << written.toStdString();
}

TEST_F(CommOnPty, AFrameTheSerialTransportCannotWriteIsLoggedAndNotSent)
{
    const std::unique_ptr<ScanTransport> transport = makeSerialTransport();
    TransportTarget target;
    target.address = m_path;
    // The transport opens the pty by path, and the callback ignores received bytes.
    ASSERT_TRUE(transport->open(target, [](std::span<const std::uint8_t>) {}).started());
    const testsupport::FailureLogRecorder log;
    closeMaster(); // the device hangs up: a write meets EIO
    const std::uint8_t frame[] = {0x10, 0x5B, 0xFE, 0x59, 0x16};
    EXPECT_FALSE(transport->send(frame));
    transport->close();
    const QStringList lines = log.lines();
    const QString expected = QStringLiteral("a frame could not be written to the serial port: Write error");
    // The log line must start with the message, whatever detail follows it.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(expected); }))
        << lines.join(u'\n').toStdString();
}

TEST(CommDevicePath, NamesComPortsThroughThePortTable)
{
    // Port names are matched case-insensitively through the table: COM1 is /dev/ttyS0, com33 is
    // /dev/ttyUSB0 and COM96 is /dev/ttyACM31. COM97 and a path are returned unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"COM1", "/dev/ttyS0"},     {"Com2", "/dev/ttyS1"}, {"com33", "/dev/ttyUSB0"},
        {"COM96", "/dev/ttyACM31"}, {"COM97", "COM97"},     {"/dev/pts/7", "/dev/pts/7"},
    };
    for (const auto &[name, device] : cases)
        EXPECT_EQ(commDevicePath(QString::fromLatin1(name)), QString::fromLatin1(device));
    // A new port starts with the device name Com2.
    EXPECT_EQ(TComm().DeviceName(), QStringLiteral("Com2"));
}

} // namespace
