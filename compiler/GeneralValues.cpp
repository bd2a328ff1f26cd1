/*
 * Turns ParGen.xml values and list indexes into the numbers the general block stores: meter baud
 * rate, parity code, TCP timeout and the fixed C-field option. It also decides two yes/no settings
 * from the converter type.
 */
#include "compiler/GeneralValues.h"

#include "app/ConverterType.h"

namespace compiler {

std::uint32_t meterBaudRate(std::int32_t listIndex)
{
    static constexpr std::uint32_t rates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
    // Only the low byte of the index counts. Index 5 gives 9600, while -1 becomes 255 and, like
    // any index from 8 up, gives 2400.
    const std::uint8_t index = static_cast<std::uint8_t>(listIndex);
    return index < 8 ? rates[index] : 2400;
}

std::uint32_t parityCode(std::int32_t listIndex)
{
    const std::uint8_t index = static_cast<std::uint8_t>(listIndex);
    // Index 0 stays 0 and every other index shifts up by one, so 1 gives 2 and 2 gives 3. Code 1
    // is never produced.
    return index == 0 ? 0 : index + 1u;
}

std::uint32_t tcpTimeoutMs(const ParGenReader &parGen)
{
    const std::int64_t minutes = parGen.integerOr(QStringLiteral("TCP_Conn_TimeOut"), 2);
    // Minutes become milliseconds with 2 as the fallback: 2 gives 120000 and 5 gives 300000.
    return static_cast<std::uint32_t>(minutes * 60000);
}

std::uint32_t fixedCFieldOption(const ParGenReader &parGen)
{
    const std::uint32_t enabled =
        parGen.textIs(QStringLiteral("Enable_Use_Fix_C_Field"), QStringLiteral("1")) ? 128 : 0;
    const bool frameCountClear = !parGen.has(QStringLiteral("Use_Fix_C_Field_Value"))
                                 || parGen.textIs(QStringLiteral("Use_Fix_C_Field_Value"), QStringLiteral("0"));
    // Bit 128 follows the enable flag. 0x5B and 0x7B differ only in bit 0x20, which is set when
    // the value element exists and is not "0". Enabled with value 1 gives 128 + 0x7B = 251.
    return enabled + (frameCountClear ? 0x5B : 0x7B);
}

bool replyExceptionUntilFirstRead(int converterType, std::uint8_t meterRequestType, const ParGenReader &parGen)
{
    return converterType == 1 && meterRequestType == 0
           && parGen.textIs(QStringLiteral("Reply_Exception_Until_First_Read"), QStringLiteral("1"));
}

bool usesTcpSettings(int converterType)
{
    // The type is checked for validity first, so traitsOf is only asked about a known converter
    // type.
    return app::isValidConverterType(converterType) && app::traitsOf(converterType).modbusTcp;
}

} // namespace compiler
