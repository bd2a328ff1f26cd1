/*
 * Simulates the wired bus that SimulatedConverter's analyzer mode forwards frames to. answer()
 * sorts a frame into a short or long frame, then dispatches to the REQ_UD2 and SND_NKE handling,
 * the application reset or the secondary selection. Each path picks its slaves through addressed()
 * or select() and merges their answers via fromAll, where two or more answering slaves yield the
 * collision bytes. Per-slave state (next telegram, last frame count bit, selected flag) persists
 * across calls until SND_NKE resets it.
 */
#include "support/SimulatedMBus.h"

#include "scan/AnalyzerProtocol.h"
#include "support/MeterFrames.h"

#include <QFile>

#include <stdexcept>

namespace testsupport {

namespace {

using namespace scan::mbus;
using scan::analyzer::Acknowledgement;
constexpr std::uint8_t Broadcast = BroadcastAddress;
constexpr std::uint8_t Selected = SelectedSlaveAddress;

std::uint8_t byteAt(const QByteArray &bytes, qsizetype i) { return static_cast<std::uint8_t>(bytes.at(i)); }

void fixChecksum(QByteArray &frame)
{
    std::uint8_t sum = 0;
    // Sums from the C field after the 68 L L 68 header up to, but not including, the checksum and
    // stop bytes, modulo 256: 0x80 plus 0x90 gives 0x10.
    for (qsizetype i = 4; i < frame.size() - 2; ++i)
        sum = static_cast<std::uint8_t>(sum + byteAt(frame, i));
    frame[frame.size() - 2] = static_cast<char>(sum);
}

// Whether the selection's identification (BCD, F nibbles wild) names `id`.
bool matches(std::uint32_t selection, std::uint32_t id)
{
    // Each nibble is compared on its own; selection 0x1234FFFF names 0x12345678, but 0x1235FFFF
    // fails at shift 16.
    for (int shift = 0; shift < 32; shift += 4) {
        const std::uint32_t wanted = selection >> shift & 0xF;
        if (wanted != 0xF && wanted != (id >> shift & 0xF))
            return false;
    }
    return true;
}

} // namespace

QByteArray withAddresses(QByteArray frame, std::uint8_t primaryAddress, std::uint32_t identification)
{
    // Frames too short to hold the identification field are returned untouched.
    if (frame.size() < 13)
        return frame;
    frame[5] = static_cast<char>(primaryAddress);
    // Written low byte first: 0x12345678 becomes 78 56 34 12 at offsets 7 to 10.
    for (int i = 0; i < 4; ++i)
        frame[7 + i] = static_cast<char>(identification >> (8 * i));
    fixChecksum(frame);
    return frame;
}

QByteArray realFrame(const char *name)
{
    QFile file(meterFramesDir() + QStringLiteral("/good/") + QLatin1String(name) + QStringLiteral(".hex"));
    // A missing or unreadable file gives an empty frame, which the size check below turns into the
    // exception.
    const QByteArray frame = file.open(QIODevice::ReadOnly) ? QByteArray::fromHex(file.readAll()) : QByteArray();
    // The shortest answer with a frame of its own: a short frame.
    if (frame.size() < qsizetype(ShortFrameSize))
        throw std::runtime_error("the meter frame " + file.fileName().toStdString() + " does not read");
    return frame;
}

void SimulatedMBus::addSlave(SimulatedSlave slave)
{
    Slave added;
    added.data = std::move(slave);
    m_slaves.push_back(std::move(added));
}

void SimulatedMBus::addSlave(std::uint8_t primaryAddress, std::uint32_t identification,
                             const std::vector<QByteArray> &frames)
{
    SimulatedSlave slave;
    slave.primaryAddress = primaryAddress;
    slave.identification = identification;
    for (const QByteArray &frame : frames)
        slave.telegrams.emplace_back(withAddresses(frame, primaryAddress, identification));
    addSlave(std::move(slave));
}

std::optional<QByteArray> SimulatedMBus::answer(const QByteArray &frame)
{
    // Frames are recognised by their start and stop bytes and length alone; anything else gets no
    // answer.
    if (frame.size() == ShortFrameSize && byteAt(frame, 0) == ShortFrameStart && byteAt(frame, 4) == FrameStop)
        return answerShortFrame(byteAt(frame, 1), byteAt(frame, 2));
    if (frame.size() >= 9 && byteAt(frame, 0) == LongFrameStart && byteAt(frame, 3) == LongFrameStart)
        return answerLongFrame(frame);
    return std::nullopt;
}

std::vector<SimulatedMBus::Slave *> SimulatedMBus::addressed(std::uint8_t address)
{
    std::vector<Slave *> slaves;
    for (Slave &slave : m_slaves)
        if (address == Selected ? slave.selected : slave.data.primaryAddress == address)
            slaves.push_back(&slave);
    return slaves;
}

std::optional<QByteArray> SimulatedMBus::fromAll(const std::vector<Slave *> &slaves, const QByteArray &each)
{
    if (slaves.empty())
        return std::nullopt;
    // One slave answers with `each`; two or more leave the collision bytes.
    return slaves.size() == 1 ? each : m_collision;
}

std::optional<QByteArray> SimulatedMBus::telegram(Slave &slave, bool fcb)
{
    auto &telegrams = slave.data.telegrams;
    if (telegrams.empty())
        return std::nullopt;
    // A toggled bit asks for the next telegram, the same bit for the last one again.
    if (slave.lastFcb && *slave.lastFcb != fcb)
        slave.next = (slave.next + 1) % telegrams.size();
    slave.lastFcb = fcb;
    return telegrams[slave.next];
}

std::optional<QByteArray> SimulatedMBus::answerShortFrame(std::uint8_t control, std::uint8_t address)
{
    if (address == Broadcast) {
        // A broadcast SND_NKE resets every slave; no broadcast is ever answered.
        if (control == SndNke)
            for (Slave &slave : m_slaves)
                slave.reset();
        return std::nullopt;
    }
    std::vector<Slave *> slaves = addressed(address);
    if (control == SndNke) {
        // Slaves that do not acknowledge are dropped before the reset, so they also keep their
        // telegram position and selection.
        std::erase_if(slaves, [](const Slave *s) { return !s->data.acknowledges; });
        for (Slave *slave : slaves)
            slave->reset();
        return fromAll(slaves, QByteArray(1, char(Acknowledgement)));
    }
    // Either state of the frame count bit is a REQ_UD2; other control codes get no answer.
    if ((control & ~FrameCountBit) != ReqUd2FcbClear)
        return std::nullopt;
    std::vector<std::optional<QByteArray>> answers;
    // A slave whose telegram is nullopt stays silent yet still advances, and only the slaves that
    // answer can collide.
    for (Slave *slave : slaves)
        if (auto answer = telegram(*slave, control & FrameCountBit))
            answers.push_back(std::move(answer));
    if (answers.empty())
        return std::nullopt;
    return answers.size() == 1 ? answers.front() : m_collision;
}

std::optional<QByteArray> SimulatedMBus::answerLongFrame(const QByteArray &frame)
{
    const std::uint8_t address = byteAt(frame, 5);
    const std::uint8_t ci = byteAt(frame, 6);
    // The application reset below may also go to the selected-slave address, reaching the selected
    // slaves.
    if (ci == CiSelection && address == Selected)
        return select(frame);
    if (ci != CiApplicationReset || address == Broadcast)
        return std::nullopt;
    std::vector<Slave *> slaves = addressed(address);
    std::erase_if(slaves, [](const Slave *s) { return !s->data.acknowledges; });
    return fromAll(slaves, QByteArray(1, char(Acknowledgement)));
}

std::optional<QByteArray> SimulatedMBus::select(const QByteArray &frame)
{
    if (frame.size() < 17)
        return std::nullopt;
    std::uint32_t selection = 0;
    for (int i = 0; i < 4; ++i)
        selection |= std::uint32_t(byteAt(frame, 7 + i)) << (8 * i);
    std::vector<Slave *> chosen;
    for (Slave &slave : m_slaves) {
        // Every slave's flag is overwritten, so a new selection clears the slaves that an earlier
        // one chose.
        slave.selected = matches(selection, slave.data.identification);
        if (slave.selected)
            chosen.push_back(&slave);
    }
    return fromAll(chosen, QByteArray(1, char(Acknowledgement)));
}

} // namespace testsupport
