/*
 * Translates the serial component's device-control block to and from Linux termios, and reads and
 * writes a device's settings so that a rate without a termios code survives the round trip. Both
 * translations pair rates with speed codes through the Speeds table; any other rate goes through
 * OtherSpeed with the number itself in c_ispeed and c_ospeed, which readTerminal and writeTerminal
 * carry through the kernel's termios2 ioctls, because tcgetattr and tcsetattr alone do not.
 */
#include "scan/CommDcb.h"

#include <algorithm>
#include <sys/ioctl.h>
#include <termios.h>

namespace scan {

namespace {

struct Speed {
    quint32 baud;
    speed_t code;
};

// Rates with a speed code of their own; a rate not listed here, such as 14400, is set through
// OtherSpeed instead.
constexpr Speed Speeds[] = {
    {110, B110},       {300, B300},       {600, B600},         {1200, B1200},
    {2400, B2400},     {4800, B4800},     {9600, B9600},       {19200, B19200},
    {38400, B38400},   {57600, B57600},   {115200, B115200},   {230400, B230400},
    {460800, B460800}, {921600, B921600}, {1500000, B1500000}, {3000000, B3000000},
};

// Indexed by ByteSize minus 5, so 5 to 8 data bits give CS5 to CS8; applyDcbToTermios checks that
// range before indexing.
constexpr tcflag_t CharacterSizes[] = {CS5, CS6, CS7, CS8};

// Flags no termios setting stands for.
constexpr quint32 Unsupported =
    TDCB::fOutxDsrFlow | TDCB::DtrHandshake | TDCB::fDsrSensitivity | TDCB::fErrorChar | TDCB::fNull;

} // namespace

TDCB dcbFromTermios(const termios &settings)
{
    TDCB dcb;
    // The output speed stands for both directions; a code that is neither in the table nor
    // OtherSpeed leaves the block's default rate of 9600.
    const speed_t speed = cfgetospeed(&settings);
    for (const Speed &s : Speeds)
        if (s.code == speed)
            dcb.BaudRate = s.baud;
    if (speed == OtherSpeed)
        dcb.BaudRate = settings.c_ospeed;
    switch (settings.c_cflag & CSIZE) {
    case CS5:
        dcb.ByteSize = 5;
        break;
    case CS6:
        dcb.ByteSize = 6;
        break;
    case CS7:
        dcb.ByteSize = 7;
        break;
    default:
        dcb.ByteSize = 8;
        break;
    }
    // CMSPAR turns odd into mark and even into space parity, the same pairing that
    // applyDcbToTermios writes.
    if (settings.c_cflag & PARENB) {
        const bool odd = settings.c_cflag & PARODD;
        if (settings.c_cflag & CMSPAR)
            dcb.Parity = odd ? TDCB::MarkParity : TDCB::SpaceParity;
        else
            dcb.Parity = odd ? TDCB::OddParity : TDCB::EvenParity;
    }
    dcb.StopBits = settings.c_cflag & CSTOPB ? TDCB::TwoStopBits : TDCB::OneStopBit;
    // Linux goes on sending after it has asked the peer to pause, whatever
    // fTXContinueOnXoff says: the flag has no setting there.
    dcb.Flags = TDCB::fBinary | TDCB::fTXContinueOnXoff;
    if (settings.c_iflag & INPCK)
        dcb.Flags |= TDCB::fParity;
    if (settings.c_cflag & CRTSCTS)
        dcb.Flags |= TDCB::fOutxCtsFlow | TDCB::RtsHandshake;
    if (settings.c_iflag & IXON)
        dcb.Flags |= TDCB::fOutX;
    if (settings.c_iflag & IXOFF)
        dcb.Flags |= TDCB::fInX;
    dcb.XonChar = static_cast<char>(settings.c_cc[VSTART]);
    dcb.XoffChar = static_cast<char>(settings.c_cc[VSTOP]);
    dcb.EofChar = static_cast<char>(settings.c_cc[VEOF]);
    return dcb;
}

bool applyDcbToTermios(const TDCB &dcb, termios &settings)
{
    const Speed *speed = nullptr;
    for (const Speed &s : Speeds)
        if (s.baud == dcb.BaudRate)
            speed = &s;
    // Every refusal comes before anything is written, so on false the caller's settings stay as
    // they were.
    if (dcb.BaudRate == 0 || dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > TDCB::SpaceParity
        || dcb.StopBits == TDCB::One5StopBits || dcb.StopBits > TDCB::TwoStopBits)
        return false;
    if (dcb.Flags & Unsupported)
        return false;

    termios t = settings;
    // Raw mode first, so no echo, line editing or character translation stays on the port; the
    // fields the block governs are then set over it.
    cfmakeraw(&t);
    if (speed) {
        cfsetispeed(&t, speed->code);
        cfsetospeed(&t, speed->code);
    } else {
        // A rate outside the table, e.g. 14400: the speed bits become OtherSpeed and 14400 goes
        // into both c_ispeed and c_ospeed, which only writeTerminal's termios2 path passes to the
        // device.
        t.c_cflag = (t.c_cflag & ~tcflag_t(CBAUD)) | OtherSpeed;
        t.c_ispeed = t.c_ospeed = dcb.BaudRate;
    }
    t.c_cflag |= CREAD | CLOCAL;
    // Clears every bit that the steps below may set, so an earlier setting such as two stop bits
    // does not linger.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CharacterSizes[dcb.ByteSize - 5];
    switch (dcb.Parity) {
    case TDCB::OddParity:
        t.c_cflag |= PARENB | PARODD;
        break;
    case TDCB::EvenParity:
        t.c_cflag |= PARENB;
        break;
    case TDCB::MarkParity:
        t.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case TDCB::SpaceParity:
        t.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    if (dcb.StopBits == TDCB::TwoStopBits)
        t.c_cflag |= CSTOPB;
    // Either the CTS output flag or the RTS handshake mode turns on CRTSCTS, which covers both
    // directions in one bit.
    if (dcb.Flags & (TDCB::fOutxCtsFlow | TDCB::RtsHandshake))
        t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    if (dcb.Flags & TDCB::fParity)
        t.c_iflag |= INPCK;
    if (dcb.Flags & TDCB::fOutX)
        t.c_iflag |= IXON;
    if (dcb.Flags & TDCB::fInX)
        t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    t.c_cc[VEOF] = static_cast<cc_t>(dcb.EofChar);
    // The read time-outs are not the block's.
    t.c_cc[VMIN] = settings.c_cc[VMIN];
    t.c_cc[VTIME] = settings.c_cc[VTIME];
    settings = t;
    return true;
}

namespace {

// The kernel's struct termios2, which carries a rate of OtherSpeed; its
// header cannot be included beside <termios.h>.
struct KernelTermios2 {
    tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed, c_ospeed;
};
// The ioctl codes below encode the struct's size, so its layout must match the kernel's.
static_assert(sizeof(KernelTermios2) == 44);
constexpr unsigned long GetTermios2 = _IOR('T', 0x2A, KernelTermios2);
constexpr unsigned long SetTermios2 = _IOW('T', 0x2B, KernelTermios2);

} // namespace

bool readTerminal(int fd, termios &settings)
{
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    // A rate with its own code is complete after tcgetattr; only OtherSpeed needs the kernel's
    // numbers.
    if (cfgetospeed(&settings) != OtherSpeed)
        return true;
    KernelTermios2 k{};
    if (::ioctl(fd, GetTermios2, &k) != 0)
        return false;
    settings.c_ispeed = k.c_ispeed;
    settings.c_ospeed = k.c_ospeed;
    return true;
}

bool writeTerminal(int fd, const termios &settings)
{
    // TCSANOW applies the settings at once, without waiting for queued output to drain.
    if (cfgetospeed(&settings) != OtherSpeed)
        return ::tcsetattr(fd, TCSANOW, &settings) == 0;
    KernelTermios2 k{};
    k.c_iflag = settings.c_iflag;
    k.c_oflag = settings.c_oflag;
    k.c_cflag = settings.c_cflag;
    k.c_lflag = settings.c_lflag;
    k.c_line = settings.c_line;
    // Only as many control characters as the kernel struct holds are copied.
    std::copy_n(settings.c_cc, std::size(k.c_cc), k.c_cc);
    k.c_ispeed = settings.c_ispeed;
    k.c_ospeed = settings.c_ospeed;
    return ::ioctl(fd, SetTermios2, &k) == 0;
}

} // namespace scan
