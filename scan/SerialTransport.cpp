// The converter over a serial port: frames are written to the port, and the
// bytes that come back are cut into answers as a datagram would hold them.
// They are taken on the port's watcher thread, not by a handler of received
// characters: handlers run on the main thread, whose event loop the engine,
// waiting for answers on its own thread, does not depend on.
#include "platform/FailureLog.h"
#include "scan/Comm.h"
#include "scan/MBusFrameAssembler.h"
#include "scan/ScanTransport.h"

#include <functional>
#include <mutex>

namespace scan {

namespace {

// The port as the engine's line: hands on every byte that arrives.
class SerialLine final : public TComm {
public:
    using Bytes = std::function<void(std::span<const std::uint8_t>)>;
    explicit SerialLine(Bytes received) : m_received(std::move(received)) {}
    // The watcher calls SignalSeen until the port is closed.
    ~SerialLine() override { Close(); }

protected:
    void SignalSeen(quint32 Status) override
    {
        if (!(Status & commevent::EV_RXCHAR))
            return;
        std::uint8_t buffer[4096];
        for (qint32 got; (got = Read(buffer, qint32(sizeof buffer))) > 0;)
            m_received(std::span<const std::uint8_t>(buffer, std::size_t(got)));
    }

private:
    const Bytes m_received;
};

class SerialTransport final : public ScanTransport {
public:
    SerialTransport()
    {
        m_comm.setBaudRate(TBaudrate::br115200);
        m_comm.setDatabits(TDatabits::da8);
        m_comm.setFlowControl(TFlowControl::fcNone);
        m_comm.setParity(TParity::paNone);
        m_comm.setStopbits(TStopbits::sb10);
        m_comm.setReadBufSize(4096);
        m_comm.setWriteBufSize(4096);
    }

    ScanStart open(const TransportTarget &target, Receiver receiver) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_receiver = std::move(receiver);
            m_assembler.reset();
        }
        try {
            m_comm.setDeviceName(target.address);
            m_comm.Open();
        } catch (const ECommError &e) {
            return {ScanRefusal::DeviceFailed, e.message(), {}};
        }
        return {};
    }

    bool send(std::span<const std::uint8_t> bytes) override
    {
        {
            // What is left of an answer to an earlier request is no part of the next one.
            std::lock_guard lock(m_mutex);
            m_assembler.reset();
        }
        try {
            return m_comm.Write(bytes.data(), static_cast<qint32>(bytes.size())) == static_cast<qint32>(bytes.size());
        } catch (const ECommError &) {
            // The scan sees only a frame nobody answers; the port's reason goes to the log.
            platform::logCaughtFailure("a frame could not be written to the serial port");
            return false;
        }
    }

    void close() override { m_comm.Close(); }

private:
    void received(std::span<const std::uint8_t> bytes)
    {
        std::lock_guard lock(m_mutex);
        m_assembler.add(bytes, m_receiver);
    }

    std::mutex m_mutex;
    Receiver m_receiver;
    MBusFrameAssembler m_assembler;
    SerialLine m_comm{[this](std::span<const std::uint8_t> bytes) { received(bytes); }};
};

} // namespace

std::unique_ptr<ScanTransport> makeSerialTransport() { return std::make_unique<SerialTransport>(); }

} // namespace scan
