// The device-control block to termios and back, and what Linux cannot take.
#include "scan/CommDcb.h"
#include "scan/Comm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <termios.h>
#include <tuple>

using namespace scan;

namespace {

// Every translation starts from the same raw terminal with VMIN and VTIME at zero, so an assertion
// sees only what applyDcbToTermios changed or kept.
termios startingPoint()
{
    termios t{};
    cfmakeraw(&t);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return t;
}

// Builds a block from just the fields these tests vary. The flags default to fBinary alone, the
// plainest block the translation accepts.
TDCB dcb(quint32 baud, quint8 bits, quint8 parity, quint8 stop, quint32 flags = TDCB::fBinary)
{
    TDCB d;
    d.BaudRate = baud;
    d.ByteSize = bits;
    d.Parity = parity;
    d.StopBits = stop;
    d.Flags = flags;
    return d;
}

TEST(CommDcb, EverySettingLinuxHasTranslatesAndReadsBack)
{
    // Both flag sets carry fTXContinueOnXoff because the read-back always adds it. With it already
    // present, the comparison below holds for these cases unchanged.
    constexpr quint32 Soft = TDCB::fBinary | TDCB::fOutX | TDCB::fInX | TDCB::fTXContinueOnXoff;
    constexpr quint32 Cts = TDCB::fBinary | TDCB::fOutxCtsFlow | TDCB::RtsHandshake | TDCB::fTXContinueOnXoff;
    // Each case holds the expected control and input flags and the speed constant. The comments
    // list the bits each field is checked against.
    struct Case {
        TDCB in;
        tcflag_t cflag; // of CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS
        tcflag_t iflag; // of INPCK | IXON | IXOFF
        speed_t speed;
    };
    // Mark parity is PARENB|PARODD|CMSPAR and space parity is PARENB|CMSPAR. fParity alone becomes
    // INPCK. The rates 14400 and 256000 have no B constant, so they expect OtherSpeed.
    const Case cases[] = {
        {dcb(2400, 8, TDCB::EvenParity, TDCB::OneStopBit), CS8 | PARENB, 0, B2400},
        {dcb(9600, 7, TDCB::OddParity, TDCB::TwoStopBits), CS7 | PARENB | PARODD | CSTOPB, 0, B9600},
        {dcb(110, 5, TDCB::MarkParity, TDCB::OneStopBit), CS5 | PARENB | PARODD | CMSPAR, 0, B110},
        {dcb(300, 6, TDCB::SpaceParity, TDCB::OneStopBit), CS6 | PARENB | CMSPAR, 0, B300},
        {dcb(115200, 8, TDCB::NoParity, TDCB::OneStopBit, TDCB::fBinary | TDCB::fParity), CS8, INPCK, B115200},
        {dcb(3000000, 8, TDCB::NoParity, TDCB::OneStopBit, Soft), CS8, IXON | IXOFF, B3000000},
        {dcb(57600, 8, TDCB::NoParity, TDCB::OneStopBit, Cts), CS8 | CRTSCTS, 0, B57600},
        {dcb(14400, 8, TDCB::NoParity, TDCB::OneStopBit), CS8, 0, OtherSpeed},
        {dcb(256000, 8, TDCB::EvenParity, TDCB::OneStopBit), CS8 | PARENB, 0, OtherSpeed},
    };
    for (const Case &c : cases) {
        termios t = startingPoint();
        ASSERT_TRUE(applyDcbToTermios(c.in, t)) << c.in.BaudRate;
        // The mask leaves out bits such as CREAD and CLOCAL that the translation also sets, so
        // only the bits under test are compared.
        EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS), c.cflag) << c.in.BaudRate;
        EXPECT_EQ(t.c_iflag & (INPCK | IXON | IXOFF), c.iflag) << c.in.BaudRate;
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        // For a rate with no B constant, the number itself must sit in c_ospeed and c_ispeed. For
        // example, 14400 is stored as 14400.
        if (c.speed == OtherSpeed) {
            EXPECT_EQ(t.c_ospeed, c.in.BaudRate);
            EXPECT_EQ(t.c_ispeed, c.in.BaudRate);
        }

        // Reading the terminal back must restore rate, size, parity and stop bits as they went in.
        const TDCB back = dcbFromTermios(t);
        EXPECT_EQ(back.BaudRate, c.in.BaudRate);
        EXPECT_EQ(back.ByteSize, c.in.ByteSize);
        EXPECT_EQ(back.Parity, c.in.Parity);
        EXPECT_EQ(back.StopBits, c.in.StopBits);
        // The read-back always reports fTXContinueOnXoff. A block that went in as fBinary
        // therefore comes back as fBinary|fTXContinueOnXoff.
        EXPECT_EQ(back.Flags, c.in.Flags | TDCB::fTXContinueOnXoff) << c.in.BaudRate;
    }
}

// Every value of the port's settings: its code in the block, and what the
// terminal makes of it (nothing when Linux has no such setting).
TEST(CommDcb, EverySettingsValueHasItsCodeAndTerminalFlags)
{
    // Each settings value, its number in the block, and the speed the terminal shows for it.
    // OtherSpeed marks the four rates Linux has no constant for.
    const std::tuple<TBaudrate, quint32, speed_t> rates[] = {
        {TBaudrate::br110, 110, B110},
        {TBaudrate::br300, 300, B300},
        {TBaudrate::br600, 600, B600},
        {TBaudrate::br1200, 1200, B1200},
        {TBaudrate::br2400, 2400, B2400},
        {TBaudrate::br4800, 4800, B4800},
        {TBaudrate::br9600, 9600, B9600},
        {TBaudrate::br14400, 14400, OtherSpeed},
        {TBaudrate::br19200, 19200, B19200},
        {TBaudrate::br38400, 38400, B38400},
        {TBaudrate::br56000, 56000, OtherSpeed},
        {TBaudrate::br57600, 57600, B57600},
        {TBaudrate::br115200, 115200, B115200},
        {TBaudrate::br128000, 128000, OtherSpeed},
        {TBaudrate::br256000, 256000, OtherSpeed},
        {TBaudrate::br1500000, 1500000, B1500000},
        {TBaudrate::br3000000, 3000000, B3000000},
    };
    for (const auto &[rate, value, speed] : rates) {
        EXPECT_EQ(baudRateValue(rate), value);
        termios t = startingPoint();
        // Each rate is applied as eight data bits, no parity and one stop bit. Its number must
        // survive the round trip even where the speed is OtherSpeed.
        ASSERT_TRUE(applyDcbToTermios(dcb(baudRateValue(rate), 8, TDCB::NoParity, TDCB::OneStopBit), t)) << value;
        EXPECT_EQ(cfgetospeed(&t), speed) << value;
        EXPECT_EQ(dcbFromTermios(t).BaudRate, value);
    }

    constexpr tcflag_t NoFlags = 0;
    constexpr tcflag_t ParityFlags = PARENB | PARODD | CMSPAR;
    // Each parity value with its block code and the parity bits it leaves in c_cflag. None leaves
    // them all clear.
    const std::tuple<TParity, quint8, tcflag_t> parities[] = {
        {TParity::paNone, TDCB::NoParity, NoFlags},
        {TParity::paOdd, TDCB::OddParity, PARENB | PARODD},
        {TParity::paEven, TDCB::EvenParity, PARENB},
        {TParity::paMark, TDCB::MarkParity, PARENB | PARODD | CMSPAR},
        {TParity::paSpace, TDCB::SpaceParity, PARENB | CMSPAR},
    };
    for (const auto &[parity, code, flags] : parities) {
        EXPECT_EQ(parityCode(parity), code);
        termios t = startingPoint();
        ASSERT_TRUE(applyDcbToTermios(dcb(9600, 8, parityCode(parity), TDCB::OneStopBit), t)) << int(code);
        EXPECT_EQ(t.c_cflag & ParityFlags, flags) << int(code);
    }

    // One and a half stop bits has a block code but no terminal form. Its apply must fail, and its
    // flags are not checked.
    const std::tuple<TStopbits, quint8, bool, tcflag_t> stopBits[] = {
        {TStopbits::sb10, TDCB::OneStopBit, true, NoFlags},
        {TStopbits::sb15, TDCB::One5StopBits, false, NoFlags},
        {TStopbits::sb20, TDCB::TwoStopBits, true, CSTOPB},
    };
    for (const auto &[stop, code, taken, flags] : stopBits) {
        EXPECT_EQ(stopBitsCode(stop), code);
        termios t = startingPoint();
        EXPECT_EQ(applyDcbToTermios(dcb(9600, 8, TDCB::NoParity, stopBitsCode(stop)), t), taken) << int(code);
        if (taken) {
            EXPECT_EQ(t.c_cflag & CSTOPB, flags) << int(code);
        }
    }

    // Four data bits is refused. Five to eight map to CS5 to CS8 under the CSIZE mask.
    const std::tuple<TDatabits, quint8, bool, tcflag_t> dataBits[] = {
        {TDatabits::da4, 4, false, NoFlags}, {TDatabits::da5, 5, true, CS5}, {TDatabits::da6, 6, true, CS6},
        {TDatabits::da7, 7, true, CS7},      {TDatabits::da8, 8, true, CS8},
    };
    for (const auto &[bits, size, taken, flags] : dataBits) {
        EXPECT_EQ(byteSize(bits), size);
        termios t = startingPoint();
        EXPECT_EQ(applyDcbToTermios(dcb(9600, byteSize(bits), TDCB::NoParity, TDCB::OneStopBit), t), taken)
            << int(size);
        if (taken) {
            EXPECT_EQ(t.c_cflag & CSIZE, flags) << int(size);
        }
    }
}

TEST(CommDcb, SpecialCharactersAndTheReadTimeOutsStay)
{
    TDCB d = dcb(9600, 8, TDCB::NoParity, TDCB::OneStopBit);
    // XonChar, XoffChar and EofChar are copied into VSTART, VSTOP and VEOF.
    d.XonChar = 0x21;
    d.XoffChar = 0x23;
    d.EofChar = 0x1A;
    termios t = startingPoint();
    // Nonzero VMIN and VTIME show the translation leaves the read timing alone, so the values set
    // by Open survive a later settings change.
    t.c_cc[VMIN] = 3;
    t.c_cc[VTIME] = 4;
    ASSERT_TRUE(applyDcbToTermios(d, t));
    EXPECT_EQ(t.c_cc[VSTART], 0x21);
    EXPECT_EQ(t.c_cc[VSTOP], 0x23);
    EXPECT_EQ(t.c_cc[VEOF], 0x1A);
    EXPECT_EQ(t.c_cc[VMIN], 3);
    EXPECT_EQ(t.c_cc[VTIME], 4);
    // The receiver and local-line bits are checked together, and canonical input and echo must be
    // off.
    EXPECT_TRUE(t.c_cflag & (CREAD | CLOCAL));
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));
}

TEST(CommDcb, WhatLinuxCannotDoIsRefusedAndTouchesNothing)
{
    const TDCB plain = dcb(9600, 8, TDCB::NoParity, TDCB::OneStopBit);
    // Copies the plain block and applies one change, so each refused entry differs from an
    // accepted block in a single field.
    const auto with = [&](auto change) {
        TDCB d = plain;
        change(d);
        return d;
    };
    // The refused cases: rate zero, sizes 4 and 9, parity code 5 (past the five known codes), stop
    // codes for 1.5 and 3, DSR output flow, DTR handshake, DSR sensitivity, the error character
    // and null stripping.
    const TDCB refused[] = {
        with([](TDCB &d) { d.BaudRate = 0; }),
        with([](TDCB &d) { d.ByteSize = 4; }),
        with([](TDCB &d) { d.ByteSize = 9; }),
        with([](TDCB &d) { d.Parity = 5; }),
        with([](TDCB &d) { d.StopBits = TDCB::One5StopBits; }),
        with([](TDCB &d) { d.StopBits = 3; }),
        with([](TDCB &d) { d.Flags |= TDCB::fOutxDsrFlow; }),
        with([](TDCB &d) { d.Flags |= TDCB::DtrHandshake; }),
        with([](TDCB &d) { d.Flags |= TDCB::fDsrSensitivity; }),
        with([](TDCB &d) { d.Flags |= TDCB::fErrorChar; }),
        with([](TDCB &d) { d.Flags |= TDCB::fNull; }),
    };
    for (const TDCB &d : refused) {
        termios t = startingPoint();
        const termios before = t;
        EXPECT_FALSE(applyDcbToTermios(d, t)) << d.BaudRate << " " << int(d.ByteSize) << " " << d.Flags;
        // The whole struct is compared byte for byte. A refusal must be decided before any field
        // is written, not halfway through.
        EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
    }
}

} // namespace
