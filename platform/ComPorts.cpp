/*
 * Turns COM numbers into Linux terminal device paths through the family table, then checks which
 * of them exist. listComPorts chains the steps: listedComPorts picks candidates from the kernel's
 * tty listing, presentComPorts opens each one briefly through a resolver (comPortDevicePath unless
 * a test supplies its own), and the numbers that remain become decimal texts. Nothing is kept
 * between calls, so every call reads the listing and the devices afresh.
 */
#include "platform/ComPorts.h"

#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// One family of devices: the COM number of its device 0, and the path prefix that device indexes
// are appended to.
struct DeviceRange {
    int firstNumber;
    const char *prefix;
};

// 32 ports per family, numbered on from the previous one.
constexpr DeviceRange DeviceRanges[] = {{1, "/dev/ttyS"}, {33, "/dev/ttyUSB"}, {65, "/dev/ttyACM"}};
constexpr int PortsPerRange = 32;

bool isCharacterDevice(const struct stat &info) { return S_ISCHR(info.st_mode); }

} // namespace

QString comPortDevicePath(int number)
{
    // Each family is tried in turn, and a number falls in at most one. COM40 gives index 39 for
    // ttyS, which is out of range, then 40 - 33 = 7 for ttyUSB, so the result is /dev/ttyUSB7.
    for (const DeviceRange &range : DeviceRanges) {
        const int index = number - range.firstNumber;
        if (index >= 0 && index < PortsPerRange)
            return QString::fromLatin1(range.prefix) + QString::number(index);
    }
    return QString();
}

int comPortNumber(const QString &name)
{
    if (!name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return 0;
    const QStringView digits = QStringView(name).mid(3);
    // Rejects "COM" alone, three or more digits and a leading zero, so "COM07" gives 0 while
    // "COM7" gives 7.
    if (digits.isEmpty() || digits.size() > 2 || digits.front() == u'0')
        return 0;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return 0;
    const int number = digits.toInt();
    // Two digits can still pass the table's end: "COM97" reads 97 and gives 0.
    return number >= 1 && number <= HighestComPort ? number : 0;
}

SerialDeviceState serialDeviceStateForOpenError(int error)
{
    switch (error) {
    case EBUSY:  // held exclusively (TIOCEXCL) or locked by a driver
    case EACCES: // exists, but another user's or group's
    case EPERM:
        return SerialDeviceState::Held;
    default:
        // ENOENT, and EIO/ENXIO/ENODEV for a device node without hardware:
        // /dev/ttyS0-31 usually exist whether or not a UART is fitted.
        return SerialDeviceState::Absent;
    }
}

SerialDeviceState probeSerialDevice(const QString &devicePath)
{
    if (devicePath.isEmpty())
        return SerialDeviceState::Absent;
    const QByteArray path = devicePath.toLocal8Bit();
    int fd;
    // The open is retried when a signal interrupts it; any other failure leaves errno for the
    // switch below.
    do {
        fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);

    struct stat info {};
    if (fd < 0) {
        const int error = errno;
        const SerialDeviceState state = serialDeviceStateForOpenError(error);
        // A refusal only proves a port when the path really is a device.
        if (state == SerialDeviceState::Held && (::stat(path.constData(), &info) != 0 || !isCharacterDevice(info)))
            return SerialDeviceState::Absent;
        return state;
    }
    // A path that opens but is not a character device, such as a regular file, counts as absent.
    const bool device = ::fstat(fd, &info) == 0 && isCharacterDevice(info);
    ::close(fd);
    return device ? SerialDeviceState::Free : SerialDeviceState::Absent;
}

QList<int> listedComPorts(const QString &ttyClassDir)
{
    QList<int> numbers;
    for (int n = 1; n <= HighestComPort; ++n) {
        // The listing entry is named after the device file, so COM33 looks in <dir>/ttyUSB0.
        const QString entry = joinPath(ttyClassDir, QFileInfo(comPortDevicePath(n)).fileName());
        if (!QFileInfo::exists(joinPath(entry, QStringLiteral("device"))))
            continue;
        QFile type(joinPath(entry, QStringLiteral("type")));
        // Only a type file that reads exactly 0 drops the port; a missing or unreadable type file
        // leaves it listed.
        if (type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0")
            continue;
        numbers.append(n);
    }
    return numbers;
}

QList<int> presentComPorts(const QList<int> &numbers, const ComDeviceResolver &resolver)
{
    QList<int> present;
    // Held ports are kept along with free ones; only Absent drops a number.
    for (const int n : numbers)
        if (probeSerialDevice(resolver(n)) != SerialDeviceState::Absent)
            present.append(n);
    return present;
}

QStringList listComPorts()
{
    QStringList texts;
    for (const int n : presentComPorts(listedComPorts()))
        texts.append(QString::number(n));
    return texts;
}

} // namespace platform
