// A converter on a loopback address for the Scan & Decode window: three
// wired slaves behind the analyzer port 10000, and a Telit radio module on
// the wireless port that, once set up, relays a plain meter's and an
// encrypted meter's telegrams every second. With --strays it also sends
// garbage every 100 ms from its own address and port, from another port and
// from another address. `sim_converter --help` tells how to run it.
//
// The meters answer with real frames: those of the checkout's tests/data,
// the folder the build recorded beside this program (sim_converter.data), or
// those of the data folder SHARED_DATA_DIR names; without them it does not
// start.
#include "support/SimulatedConverter.h"
#include "support/WirelessTelegrams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>

using namespace testsupport;

namespace {

// Written only by the SIGTERM and SIGINT handlers set in main and read by the relay loop, which
// ends once it is nonzero.
volatile std::sig_atomic_t stopped = 0;

// The wired side listens on this port of ADDRESS, so main refuses a wireless port equal to it,
// since both sockets share the one address.
constexpr quint16 AnalyzerPort = 10000;

// frame is the base name of a .hex file under mbus-frames/good in the data folder, and meter is
// the label the help prints beside the addresses.
struct WiredMeter {
    std::uint8_t primary;
    std::uint32_t secondary; // BCD, as the scan shows it
    const char *frame;
    const char *meter;
};

// main adds each of these as a slave, and findDataFolder checks that each one's frame file exists
// before anything starts.
constexpr std::array<WiredMeter, 3> WiredMeters{{
    {2, 0x12345678, "frame2", "PAD water meter"},
    {17, 0x00001717, "kamstrup_382_005", "KAM electricity meter"},
    {250, 0x25025025, "landis+gyr_ultraheat_t230", "LUG heat meter"},
}};

// The encrypted meter's key, 00 01 02 ... 0F.
TestKey wirelessKey()
{
    TestKey key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = std::uint8_t(i);
    return key;
}

// The caller passes a fresh access number for each telegram. The plain telegram keeps the spec's
// default layout and carries no key, while the encrypted one sets its own layout, link fields and
// key over frame2's records.
QByteArray meterTelegram(bool encrypted, std::uint8_t accessNumber)
{
    WirelessTelegramSpec spec;
    spec.accessNumber = accessNumber;
    if (!encrypted) {
        spec.records = realRecords("kamstrup_382_005");
        return wirelessTelegram(spec);
    }
    spec.layout = TransportLayout::ShortLinkShort;
    spec.link = {0x1596, 0x00405060, 0x21, 0x16};
    spec.records = realRecords("frame2");
    spec.key = wirelessKey();
    return wirelessTelegram(spec);
}

void printUsage(std::FILE *to)
{
    std::fprintf(to, "usage: sim_converter ADDRESS WIRELESS_PORT [--strays OTHER_ADDRESS] [--seconds N]\n");
}

// 127.x.y.z written as four numbers: the simulator speaks to this computer only.
bool isLoopbackAddress(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        if (!ok || value > 255 || (i == 0 && value != 127))
            return false;
    }
    return true;
}

// The data folder of the frames, and why it is not usable when it is not.
struct DataFolder {
    QString path;
    QString missing; // what is wrong with it; empty when the frames are there
};

// SHARED_DATA_DIR, when set, wins over the recorded file. from names the source of the path, so
// that a missing frame's message says where the folder came from.
DataFolder findDataFolder(const QString &programDir)
{
    DataFolder folder;
    QString from;
    if (qEnvironmentVariableIsSet("SHARED_DATA_DIR")) {
        folder.path = qEnvironmentVariable("SHARED_DATA_DIR");
        from = QStringLiteral("SHARED_DATA_DIR");
    } else {
        QFile recorded(programDir + QStringLiteral("/sim_converter.data"));
        if (!recorded.open(QIODevice::ReadOnly)) {
            folder.missing = QStringLiteral("SHARED_DATA_DIR is not set and %1 cannot be read: set SHARED_DATA_DIR "
                                            "to the folder that holds mbus-frames/good")
                                 .arg(QDir::toNativeSeparators(recorded.fileName()));
            return folder;
        }
        // trimmed() drops the newline the recorded file may end with, which would otherwise end up
        // in every frame's path.
        folder.path = QString::fromUtf8(recorded.readAll()).trimmed();
        from = QDir::toNativeSeparators(recorded.fileName());
    }
    // Only the first missing frame is reported. The wireless telegrams reuse the records of frame2
    // and kamstrup_382_005, so this check covers them too.
    for (const WiredMeter &m : WiredMeters) {
        const QString frame =
            folder.path + QStringLiteral("/mbus-frames/good/") + QLatin1String(m.frame) + QStringLiteral(".hex");
        if (!QFileInfo(frame).isFile()) {
            folder.missing = QStringLiteral("the meters' frame %1 (data folder from %2) does not exist: set "
                                            "SHARED_DATA_DIR to the folder that holds mbus-frames/good")
                                 .arg(QDir::toNativeSeparators(frame), from);
            return folder;
        }
    }
    return folder;
}

// Runs before any argument is checked, so --help also reports whether the frames can be found.
void printHelp(const DataFolder &data)
{
    printUsage(stdout);
    std::printf("\n"
                "A simulated converter for the Scan & Decode window, on a loopback address.\n"
                "\n"
                "  ADDRESS        its address, 127.x.y.z (127.0.0.2 leaves 127.0.0.1 to the program)\n"
                "  WIRELESS_PORT  the UDP port of its radio module, 1 to 65535, not %u\n"
                "  --strays OTHER_ADDRESS\n"
                "                 also sends garbage every 100 ms from ADDRESS and from OTHER_ADDRESS\n"
                "  --seconds N    stops after N seconds (else it runs until Ctrl+C)\n"
                "  --help         this text\n"
                "\n"
                "Wired scan: IP address ADDRESS (the analyzer port is %u). The slaves:\n",
                unsigned(AnalyzerPort), unsigned(AnalyzerPort));
    for (const WiredMeter &m : WiredMeters)
        std::printf("  primary address %3u, secondary %08X  %s\n", unsigned(m.primary), unsigned(m.secondary), m.meter);
    std::printf("\n"
                "Wireless scan (a type 6, 7 or 1007 build, Scan Method \"M-Bus Wireless\"): IP address ADDRESS, Port\n"
                "WIRELESS_PORT. Every second the radio module relays:\n"
                "  KAM 12345678, version 3, water        plain\n"
                "  ELV 00405060, version 21, cold water  encrypted: double-click its row during the scan\n"
                "                                        and enter the key 000102030405060708090A0B0C0D0E0F\n"
                "\n"
                "The meters' frames come from the folder the build recorded in sim_converter.data beside\n"
                "this program (the checkout's tests/data), or from SHARED_DATA_DIR when that is set; each\n"
                "holds them in mbus-frames/good.\n");
    if (data.missing.isEmpty())
        std::printf("Frames found in %s/mbus-frames/good\n", qPrintable(QDir::toNativeSeparators(data.path)));
    else
        std::printf("Frames not found: %s\n", qPrintable(data.missing));
}

// The count is cut to 32 bits and wraps. Callers only compare differences taken as quint32, which
// stay correct across the wrap.
quint32 nowMs()
{
    return quint32(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Returns the exit status 1, so that main can write return refuse(...).
int refuse(const QString &why)
{
    std::fprintf(stderr, "sim_converter: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // --help or -h anywhere on the command line wins over every other argument and exits with 0.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        printHelp(findDataFolder(QCoreApplication::applicationDirPath()));
        return 0;
    }
    if (args.size() < 3) {
        printUsage(stderr);
        std::fprintf(stderr, "sim_converter --help tells more\n");
        return 2;
    }
    const QString address = args[1];
    if (!isLoopbackAddress(address))
        return refuse(
            QStringLiteral("%1 is not a loopback address: give one from 127.0.0.1 to 127.255.255.254").arg(address));
    bool portRead = false;
    const uint port = args[2].toUInt(&portRead);
    // toUInt fails on text such as "abc", which leaves portRead false. 0, 65536 and 10000 are
    // refused by the range and the equality checks.
    if (!portRead || port < 1 || port > 65535 || port == AnalyzerPort)
        return refuse(QStringLiteral("%1 is not a wireless port: give one from 1 to 65535 other than %2")
                          .arg(args[2])
                          .arg(AnalyzerPort));
    const qsizetype straysAt = args.indexOf(QStringLiteral("--strays"));
    // When --strays is the last argument, args.value gives an empty string, which
    // isLoopbackAddress rejects because it splits into a single part.
    if (straysAt > 0 && !isLoopbackAddress(args.value(straysAt + 1)))
        return refuse(QStringLiteral("--strays needs another loopback address, such as 127.0.0.3"));
    const qsizetype secondsAt = args.indexOf(QStringLiteral("--seconds"));
    // A missing, non-numeric, zero or negative --seconds gives seconds <= 0, and the loop then
    // runs until a signal.
    const int seconds = secondsAt > 0 ? args.value(secondsAt + 1).toInt() : 0;

    const DataFolder data = findDataFolder(QCoreApplication::applicationDirPath());
    if (!data.missing.isEmpty())
        return refuse(QStringLiteral("cannot start: ") + data.missing);
    // The frames are read through the tests' own reader, which looks there.
    qputenv("SHARED_DATA_DIR", data.path.toUtf8());

    SimulatedConverter converter;
    // realFrame throws std::runtime_error when a frame cannot be read, and that turns into a
    // refusal instead of an abort.
    try {
        for (const WiredMeter &m : WiredMeters)
            converter.bus().addSlave(m.primary, m.secondary, {realFrame(m.frame)});
    } catch (const std::runtime_error &e) {
        return refuse(QStringLiteral("cannot start: ") + QString::fromStdString(e.what()));
    }
    converter.setRadio(SimulatedRadio::Kind::Telit);
    // Both sockets serve the one converter. The wired one takes the analyzer port, and the
    // wireless one takes the port given on the command line.
    UdpConverter wired(converter, address, AnalyzerPort);
    UdpConverter wireless(converter, address, quint16(port));
    for (const UdpConverter *udp : {&wired, &wireless}) {
        if (!udp->isListening())
            return refuse(QStringLiteral("cannot listen: ") + udp->openError());
    }
    // These are built only with --strays, and always as a pair, so the loop tests wiredStrays
    // alone before ticking both.
    std::optional<StrayDatagrams> wiredStrays;
    std::optional<StrayDatagrams> wirelessStrays;
    if (straysAt > 0) {
        wiredStrays.emplace(wired, args.value(straysAt + 1));
        wirelessStrays.emplace(wireless, args.value(straysAt + 1));
    }
    // The lambdas capture nothing, so they convert to plain handler functions. They only set the
    // flag, and the loop sees it within one 20 ms sleep.
    std::signal(SIGTERM, [](int) { stopped = 1; });
    std::signal(SIGINT, [](int) { stopped = 1; });
    std::printf("converter on %s, analyzer port %u, wireless port %u (Ctrl+C ends it)\n", qPrintable(address),
                unsigned(AnalyzerPort), port);
    // Flushed so that a script reading stdout through a pipe sees the ready line at once.
    std::fflush(stdout);

    std::uint8_t access = 0;
    quint32 lastRelay = nowMs();
    const quint32 end = nowMs() + quint32(seconds) * 1000;
    // The loop continues while end - now, read as quint32, is below 2^31. For example, with end
    // 5000 and now 4980 the difference is 20 and the loop goes on; at now 5010 it becomes
    // 0xFFFFFFF6 and the loop ends, and this still holds when the clock wraps.
    while (!stopped && (seconds <= 0 || quint32(end - nowMs()) < 0x80000000u)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (wiredStrays) {
            wiredStrays->tick(nowMs());
            wirelessStrays->tick(nowMs());
        }
        // lastRelay is reset to the current time instead of advanced by 1000, so each relay may
        // come up to one sleep late.
        if (quint32(nowMs() - lastRelay) >= 1000) {
            lastRelay = nowMs();
            // Both telegrams take their own access number: the plain one an odd number and the
            // encrypted one an even number, starting from 1 and 2. After 255 the std::uint8_t
            // counter wraps to 0.
            wireless.relay(meterTelegram(false, ++access), 0x50);
            wireless.relay(meterTelegram(true, ++access), 0x48);
        }
    }
    return 0;
}
