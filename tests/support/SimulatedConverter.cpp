/*
 * Implements the simulated converter and the two ways an engine reaches it.
 * SimulatedConverter::handle logs each datagram under one mutex and lets an override answer first.
 * Otherwise answer() handles the mode commands, then the radio module in configuration mode, then
 * the simulated bus in analyzer mode. UdpConverter passes datagrams from its socket into handle,
 * sends the replies back and counts them, so settleWith can wait for both sides. StrayDatagrams
 * pushes noise through it and through two other sockets, while InProcessTransport calls handle
 * directly on the sender's thread.
 */
#include "support/SimulatedConverter.h"

#include "scan/AnalyzerProtocol.h"
#include "scan/MBusScanDecode.h"

namespace testsupport {

namespace {

// Copies exactly the view's bytes, with no terminator, so comparisons against protocol constants
// match only the bare text.
QByteArray bytesOf(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

// ExtraByte appends a zero byte to the expected text; Nothing yields an empty vector, so no
// datagram goes back at all.
std::vector<QByteArray> modeReply(SimulatedConverter::ModeReply reply, std::string_view text)
{
    switch (reply) {
    case SimulatedConverter::ModeReply::Exact:
        return {bytesOf(text)};
    case SimulatedConverter::ModeReply::ExtraByte:
        return {bytesOf(text) + '\0'};
    case SimulatedConverter::ModeReply::Nothing:
        break;
    }
    return {};
}

// Text commands share this prefix; anything else counts as an M-Bus frame or a radio datagram.
bool isCommand(const QByteArray &datagram) { return datagram.startsWith("Tervik_"); }

// Wraps a real transport and changes only the local address it binds to; send and close pass
// straight through.
class LocallyBound final : public scan::ScanTransport {
public:
    LocallyBound(std::unique_ptr<scan::ScanTransport> transport, QString localAddress)
        : m_transport(std::move(transport)), m_localAddress(std::move(localAddress))
    {
    }

    scan::ScanStart open(const scan::TransportTarget &target, Receiver receiver) override
    {
        // The caller's target is copied, so only the wrapped transport sees the rewritten local
        // address.
        scan::TransportTarget bound = target;
        bound.localAddress = m_localAddress;
        return m_transport->open(bound, std::move(receiver));
    }
    bool send(std::span<const std::uint8_t> bytes) override { return m_transport->send(bytes); }
    void close() override { m_transport->close(); }

private:
    std::unique_ptr<scan::ScanTransport> m_transport;
    QString m_localAddress;
};

} // namespace

void SimulatedConverter::setEnableReply(ModeReply reply)
{
    std::lock_guard lock(m_mutex);
    m_enableReply = reply;
}

void SimulatedConverter::setDisableReply(ModeReply reply)
{
    std::lock_guard lock(m_mutex);
    m_disableReply = reply;
}

void SimulatedConverter::setRadio(std::optional<SimulatedRadio::Kind> kind)
{
    std::lock_guard lock(m_mutex);
    // Reset before emplace, so even the same kind starts again from a fresh module state.
    m_radio.reset();
    if (kind)
        m_radio.emplace(*kind);
}

void SimulatedConverter::setOverride(Override override)
{
    std::lock_guard lock(m_mutex);
    m_override = std::move(override);
}

void SimulatedConverter::setSilentWhenNoSlave(bool silent)
{
    std::lock_guard lock(m_mutex);
    m_silentWhenNoSlave = silent;
}

void SimulatedConverter::setClock(scan::ScanClock *clock)
{
    std::lock_guard lock(m_mutex);
    m_clock = clock;
}

std::vector<QByteArray> SimulatedConverter::handle(const QByteArray &datagram)
{
    std::lock_guard lock(m_mutex);
    // Every datagram is logged before the override runs, with tick 0 when no clock is set. The
    // mutex stays held through the override and answer(), so an override must not call the
    // converter's other locking methods.
    m_received.push_back({datagram, m_clock ? m_clock->tickCount() : 0});
    if (m_override)
        if (auto replies = m_override(datagram))
            return *replies;
    return answer(datagram);
}

// Runs with m_mutex held by handle. The mode commands are matched first, in any mode.
// Configuration mode then takes precedence over analyzer mode, and the enable and disable reply
// settings apply to both modes alike.
std::vector<QByteArray> SimulatedConverter::answer(const QByteArray &datagram)
{
    namespace analyzer = scan::analyzer;
    if (datagram == bytesOf(analyzer::EnableAnalyzerMode)) {
        m_analyzerMode = true;
        return modeReply(m_enableReply, analyzer::AnalyzerModeEnabled);
    }
    if (datagram == bytesOf(analyzer::DisableAnalyzerMode)) {
        m_analyzerMode = false;
        return modeReply(m_disableReply, analyzer::AnalyzerModeDisabled);
    }
    if (datagram == bytesOf(analyzer::EnableConfigurationMode)) {
        m_configurationMode = true;
        return modeReply(m_enableReply, analyzer::ConfigurationModeEnabled);
    }
    if (datagram == bytesOf(analyzer::DisableConfigurationMode)) {
        m_configurationMode = false;
        return modeReply(m_disableReply, analyzer::ConfigurationModeDisabled);
    }
    if (m_configurationMode) {
        if (!m_radio)
            return {};
        if (datagram == bytesOf(analyzer::TypeRadioModule))
            return {m_radio->name()};
        // Other text commands go unanswered here; everything else, frames included, goes to the
        // radio module.
        return isCommand(datagram) ? std::vector<QByteArray>{} : m_radio->answer(datagram);
    }
    if (!m_analyzerMode || isCommand(datagram))
        return {};
    // Text commands are ignored in analyzer mode too, and outside both modes nothing is answered.
    if (auto answer = m_bus.answer(datagram))
        return {*answer};
    if (m_silentWhenNoSlave)
        return {};
    return {bytesOf(analyzer::NoSlave)};
}

std::vector<SimulatedConverter::Datagram> SimulatedConverter::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

// received() copies the log under the lock, so the filtering runs unlocked on the copy.
std::vector<QByteArray> SimulatedConverter::frames() const
{
    std::vector<QByteArray> frames;
    for (const Datagram &d : received())
        if (!isCommand(d.bytes))
            frames.push_back(d.bytes);
    return frames;
}

int SimulatedConverter::commandCount(std::string_view command) const
{
    int count = 0;
    // Counts exact matches only: a command with one byte more does not count.
    for (const Datagram &d : received())
        count += d.bytes == bytesOf(command);
    return count;
}

bool SimulatedConverter::inAnalyzerMode() const
{
    std::lock_guard lock(m_mutex);
    return m_analyzerMode;
}

bool SimulatedConverter::inConfigurationMode() const
{
    std::lock_guard lock(m_mutex);
    return m_configurationMode;
}

std::optional<SimulatedRadio> SimulatedConverter::radio() const
{
    std::lock_guard lock(m_mutex);
    return m_radio;
}

std::optional<QByteArray> SimulatedConverter::relayedTelegram(const QByteArray &telegram, std::uint8_t signal) const
{
    std::lock_guard lock(m_mutex);
    // nullopt both without a module and while the module is not relaying.
    if (!m_radio || !m_radio->relaying())
        return std::nullopt;
    return m_radio->relay(telegram, signal);
}

int SimulatedConverter::openConnections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

void SimulatedConverter::connectionOpened()
{
    std::lock_guard lock(m_mutex);
    ++m_connections;
}

void SimulatedConverter::connectionClosed()
{
    std::lock_guard lock(m_mutex);
    --m_connections;
}

UdpConverter::UdpConverter(SimulatedConverter &converter, const QString &address, quint16 port)
    : m_converter(converter), m_address(address)
{
    platform::UdpSocket::Options options;
    // A text that does not parse as IPv4 falls back to a fixed address; port 0 lets the system
    // choose.
    options.local = {platform::parseIpv4(address).value_or(0x7F000001), port};
    const platform::SocketResult opened =
        m_socket.open(options, [this](std::span<const std::uint8_t> datagram, const platform::Ipv4Endpoint &from) {
            onDatagram(datagram, from);
        });
    // The error is kept rather than thrown; tests check isListening() and openError().
    m_openError = opened.error;
}

// Closes the socket before any member goes away, so its receive callback stops while the counters
// and mutex still exist.
UdpConverter::~UdpConverter() { m_socket.close(); }

void UdpConverter::onDatagram(std::span<const std::uint8_t> datagram, const platform::Ipv4Endpoint &from)
{
    const QByteArray bytes(reinterpret_cast<const char *>(datagram.data()), qsizetype(datagram.size()));
    // Replies are sent before the counters move, so a waiter that sees m_handled grow knows those
    // replies are already on the wire.
    const std::vector<QByteArray> replies = m_converter.handle(bytes);
    for (const QByteArray &reply : replies)
        m_socket.sendTo({reinterpret_cast<const std::uint8_t *>(reply.constData()), std::size_t(reply.size())}, from);
    {
        std::lock_guard lock(m_mutex);
        // The latest sender becomes the peer that push() and StrayDatagrams aim at.
        m_peer = from;
        m_replies += replies.size();
        ++m_handled;
    }
    m_changed.notify_all();
}

bool UdpConverter::push(const QByteArray &bytes)
{
    std::optional<platform::Ipv4Endpoint> peer;
    {
        std::lock_guard lock(m_mutex);
        // The peer is copied under the lock and sent to outside it. A pushed datagram counts as a
        // reply, so settleWith also waits for the engine to take it in.
        peer = m_peer;
        if (peer)
            ++m_replies;
    }
    return peer
           && m_socket.sendTo({reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())},
                              *peer);
}

bool UdpConverter::relay(const QByteArray &telegram, std::uint8_t signal)
{
    const std::optional<QByteArray> datagram = m_converter.relayedTelegram(telegram, signal);
    return datagram && push(*datagram);
}

quint64 UdpConverter::handled() const
{
    std::lock_guard lock(m_mutex);
    return m_handled;
}

std::optional<platform::Ipv4Endpoint> UdpConverter::peer() const
{
    std::lock_guard lock(m_mutex);
    return m_peer;
}

quint64 UdpConverter::repliesSent() const
{
    std::lock_guard lock(m_mutex);
    return m_replies;
}

std::function<bool(std::chrono::milliseconds)> UdpConverter::settleWith(scan::TMBusScanDecode &engine,
                                                                        std::chrono::milliseconds limit)
{
    return [this, &engine, limit](std::chrono::milliseconds) {
        // Two stages: first every datagram the engine sent must be handled, then the engine must
        // have received every reply counted. For example, 5 sent and 4 replies makes it wait for
        // m_handled >= 5, then for waitForDatagramsReceived(4, limit). Either wait timing out
        // yields false.
        const quint64 sent = engine.engineStats().datagramsSent;
        quint64 replies = 0;
        {
            std::unique_lock lock(m_mutex);
            if (!m_changed.wait_for(lock, limit, [&] { return m_handled >= sent; }))
                return false;
            replies = m_replies;
        }
        return engine.waitForDatagramsReceived(replies, limit);
    };
}

StrayDatagrams::StrayDatagrams(UdpConverter &converter, const QString &otherAddress, std::chrono::milliseconds interval)
    : m_converter(converter), m_interval(interval)
{
    const auto ignore = [](std::span<const std::uint8_t>, const platform::Ipv4Endpoint &) {};
    platform::UdpSocket::Options options;
    // Port 0 gives a second port on the converter's own address; the second socket binds to the
    // other address. Both ignore whatever they receive.
    options.local = {platform::parseIpv4(converter.address()).value_or(0x7F000001), 0};
    m_otherPort.open(options, ignore);
    options.local = {platform::parseIpv4(otherAddress).value_or(0x7F000001), 0};
    m_otherAddress.open(options, ignore);
}

void StrayDatagrams::tick(quint32 now)
{
    // Unsigned subtraction survives clock wrap: last 0xFFFFFFF0 and now 5 give 21, which is under
    // an interval of 100, so nothing is sent.
    if (m_last && quint32(now - *m_last) < quint32(m_interval.count()))
        return;
    const std::optional<platform::Ipv4Endpoint> engine = m_converter.peer();
    if (!engine)
        return; // nobody to disturb yet
    // m_last is set only once a peer exists, so the first round goes out at the first tick after
    // the engine has spoken.
    m_last = now;
    // Nothing the engine waits for: no reply text, no acknowledgement, no
    // frame, no telegram of either module's framing.
    static const QByteArray garbage[] = {QByteArray::fromHex("DEADBEEF"), QByteArrayLiteral("\n\rNOISE\n\r"),
                                         QByteArray::fromHex("680505680000")};
    // The rounds cycle through the three payloads; each round sends one payload from all three
    // sockets.
    const QByteArray &bytes = garbage[m_rounds % std::size(garbage)];
    const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                             std::size_t(bytes.size()));
    // Sent through the converter so it counts as a reply, which keeps settleWith waiting until the
    // engine has taken it in.
    m_converter.push(bytes);
    m_otherPort.sendTo(span, *engine);
    m_otherAddress.sendTo(span, *engine);
    ++m_rounds;
}

scan::ScanStart InProcessTransport::open(const scan::TransportTarget &, Receiver receiver)
{
    // The returned default ScanStart is all the open result carries here.
    m_receiver = std::move(receiver);
    m_converter.connectionOpened();
    return {};
}

bool InProcessTransport::send(std::span<const std::uint8_t> bytes)
{
    if (!m_receiver)
        return false;
    const QByteArray datagram(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    // Replies reach the receiver synchronously, on the sender's thread, before send returns; send
    // returns false before open or after close.
    for (const QByteArray &reply : m_converter.handle(datagram))
        m_receiver({reinterpret_cast<const std::uint8_t *>(reply.constData()), std::size_t(reply.size())});
    return true;
}

void InProcessTransport::close()
{
    // Only an open transport is counted down, so closing twice or closing unopened leaves the
    // count right.
    if (m_receiver)
        m_converter.connectionClosed();
    m_receiver = nullptr;
}

scan::TransportFactory inProcess(SimulatedConverter &converter)
{
    // The hardware choice is ignored, and the converter is captured by reference, so it must
    // outlive every transport made.
    return [&converter](scan::TSelectHard) { return std::make_unique<InProcessTransport>(converter); };
}

scan::TransportFactory boundTo(const QString &localAddress)
{
    // The address is captured by value; each call makes a new real transport for the hardware
    // asked for.
    return [localAddress](scan::TSelectHard hardware) {
        return std::make_unique<LocallyBound>(scan::makeTransport(hardware), localAddress);
    };
}

} // namespace testsupport
