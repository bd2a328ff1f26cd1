/*
 * Builds the two-bank pair. bank2.bin holds the network tables and a 31-byte trailer, and
 * bank1.bin holds the serialized general block followed by the wireless meter table.
 * Compile_Two_Banks must compile bank2 first: Compile_Bank2 reads the network and, through
 * runParGenPass, fills the general block fields. Only then is the block serialized into bank1 and
 * the meter table appended. The GeneralBlock and CompiledNetwork are shared by reference between
 * the two steps. When ParGen.xml is missing, the block keeps its defaults apart from the wireless
 * count.
 */
#include "compiler/TwoBanks.h"

#include "app/ConverterType.h"
#include "compiler/BankBuffer.h"
#include "compiler/CountField.h"
#include "compiler/GeneralBlock.h"
#include "compiler/GeneralValues.h"
#include "compiler/NetworkReader.h"
#include "compiler/TableLayout.h"
#include "compiler/TrailerSettings.h"

namespace compiler {
namespace {

const QString SecondBankFile = QStringLiteral("bank2.bin");

// Whether meters are wired to the converter's own M-Bus line as well.
bool wiredMBusPresent(CompileContext &context)
{
    // Types whose traits mark wiredAlways skip ParGen.xml. Otherwise Sel_Dev_MBus_Present must be
    // exactly 1, and a missing ParGen.xml means no wired line.
    if (app::isValidConverterType(context.Compile_Converter_Type)
        && app::traitsOf(context.Compile_Converter_Type).wiredAlways)
        return true;
    const auto root = context.documents.parGen();
    return root && ParGenReader(*root).integer(QStringLiteral("Sel_Dev_MBus_Present")) == 1;
}

bool hasModbusSlaveLine(int converterType) { return converterType == 2 || converterType == 3 || converterType == 6; }

std::uint32_t modbusBaudRate(std::int32_t listIndex)
{
    static constexpr std::uint32_t rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    // Indices 0 to 7 select a rate, so 3 gives 9600. Any other index gives 115200, the same as 7.
    return listIndex >= 0 && listIndex < 8 ? rates[listIndex] : 115200;
}

std::uint8_t wirelessModeCode(std::optional<std::int32_t> listIndex)
{
    static constexpr std::uint8_t codes[] = {1, 5, 15, 17, 11}; // S, T, N1, N2, C
    // A missing or out-of-range index gives 1, the same as index 0.
    return listIndex && *listIndex >= 0 && *listIndex < 5 ? codes[*listIndex] : 1;
}

// Requires the element to exist; a text that is not an integer takes the fallback.
std::int32_t presentOr(const ParGenReader &parGen, const QString &name, std::int32_t fallback)
{
    if (!parGen.has(name))
        parGen.required(name); // reports the missing element
    return parGen.integerOr(name, fallback);
}

// The trailer, and the general block fields that come from the same elements.
void runParGenPass(BankBuffer &bank, GeneralBlock &block, const ParGenReader &parGen, const CompiledNetwork &network,
                   int type)
{
    // Only types 1, 2 and 3 read Meter_Req_Type. The others keep request type 0.
    const bool pollsOnRequest = type == 1 || type == 2 || type == 3;
    const TrailerSettings s = readTrailerSettings(parGen, usesTcpSettings(type), pollsOnRequest);
    const std::uint32_t meters = std::uint32_t(network.wireless.size()); // at most 32

    // After the 24-byte head come the meter count at 24, the wireless variable count as 16 bits at
    // 25, and the request delay again, as 32 bits, at 27.
    FieldWriter t = bank.appendBlock(31);
    writeTrailerHead(
        t, s, parGen, network.wired,
        {QStringLiteral("compiled wired nodes"), QStringLiteral("variables of wired nodes"), SecondBankFile});
    t.u8(24, meters);
    t.u16(25, countField(variableCount(network.wireless), 0xFFFF, QStringLiteral("variables of wireless meters"),
                         SecondBankFile));
    t.u32(27, std::uint32_t(s.requestDelay));

    FieldWriter g = block.fields();
    g.quad(GeneralBlock::IpAddress, s.ip);
    g.quad(GeneralBlock::SubnetMask, s.mask);
    g.quad(GeneralBlock::Gateway, s.gatewayEnabled == 0 ? Quad{255, 255, 255, 255} : s.gateway);
    g.u16(GeneralBlock::TcpPort, s.tcpPort);
    // The port is written twice: at TcpPort and two bytes after it.
    g.u16(GeneralBlock::TcpPort + 2, s.tcpPort);
    // Types without TCP settings get 120000.
    g.u32(GeneralBlock::TcpTimeout, usesTcpSettings(type) ? tcpTimeoutMs(parGen) : 120000);
    g.u32(GeneralBlock::MeterBaud, meterBaudRate(s.meterBaud));
    g.u8(GeneralBlock::MeterParity, parityCode(s.meterParity));
    g.u8(GeneralBlock::ReplyException, replyExceptionUntilFirstRead(type, s.requestType, parGen) ? 1 : 0);
    g.u32(GeneralBlock::FixedCField, fixedCFieldOption(parGen));
    // This sets the count again, from network.wireless, after Compile_Bank2 has set it from the
    // meter table.
    g.u8(GeneralBlock::WirelessCount, meters);

    if (hasModbusSlaveLine(type)) {
        g.u32(GeneralBlock::ModbusBaud, modbusBaudRate(presentOr(parGen, QStringLiteral("Mod_Baud"), 7)));
        g.u8(GeneralBlock::ModbusParity, parityCode(presentOr(parGen, QStringLiteral("Mod_Par"), 0)));
        // Mod_Id is cut to its low byte before being stored as 32 bits, so 257 is stored as 1.
        g.u32(GeneralBlock::ModbusId, std::uint8_t(presentOr(parGen, QStringLiteral("Mod_Id"), 1)));
        const auto stopBit = parGen.integer(QStringLiteral("Mod_StopBit"));
        // The stored value is Mod_StopBit plus 1, and 1 when the element is absent: 0 gives 1 and
        // 1 gives 2. Results above 2 become 1.
        const std::int64_t stopBits = stopBit ? std::int64_t(*stopBit) + 1 : 1;
        g.u8(GeneralBlock::ModbusStopBits, stopBits > 2 ? 1 : stopBits);
        // Code 4 applies to types 2, 3 and 6, and code 2 to types 1, 7 and 1007. The two sets do
        // not overlap, so neither overwrites the other.
        g.u8(GeneralBlock::InterfaceCode, 4);
    }
    g.u8(GeneralBlock::WirelessMode, wirelessModeCode(parGen.integer(QStringLiteral("wMBus_Mode"))));
    g.u8(GeneralBlock::RadioChannel, parGen.integerOr(QStringLiteral("wMBus_Radio_Channel"), 0));
    g.u8(GeneralBlock::FloatWordOrder, parGen.integerOr(QStringLiteral("MBus_Convert_Float_Option_Words_Order"), 0));
    if (type == 1 || type == 7 || type == 1007)
        g.u8(GeneralBlock::InterfaceCode, 2);
    // The slave line and radio settings are fixed, whatever ParGen.xml holds.
    g.u32(GeneralBlock::SlaveLineBaud, 19200);
    g.u8(GeneralBlock::SlaveLineParity, 0);
    g.u8(GeneralBlock::SlaveLineStopBits, 1);
    g.u8(GeneralBlock::SlaveLineDataBits, 8);
    g.u8(GeneralBlock::RadioSettings, 3);
    g.u8(GeneralBlock::RadioSettings + 1, 5);
    g.u8(GeneralBlock::RadioSettings + 2, 5);
}

QByteArray Compile_Bank2(CompileContext &context, GeneralBlock &block, CompiledNetwork &network)
{
    BankBuffer bank(SecondBankFile);
    // Header: byte 0 holds 64, followed by five 32-bit offsets at 1, 5, 9, 13 and 17. The one at 1
    // is 21, where the tables begin.
    bank.appendU8(64);
    bank.appendBlock(20);
    bank.setU32(1, 21);

    // The network is assigned to the caller's object, so that Compile_Two_Banks can append its
    // meter table to bank1 afterwards.
    network = readNetwork(context.documents.mBus(), NetworkFamily::TwoBanks, wiredMBusPresent(context));
    block.fields().u8(GeneralBlock::WirelessCount, std::uint32_t(network.meterTable.size()));

    const TableBounds bounds = writeNetworkTables(bank, TableVariant::TwoBanks, network);
    bank.setU32(13, bounds.wirelessNodes);
    bank.setU32(5, bounds.registerTable);
    bank.setU32(17, bounds.wirelessRegisters);
    bank.setU32(9, bounds.end);

    // Without ParGen.xml, bank2 ends at bounds.end and the general block is not filled from it.
    if (const auto root = context.documents.parGen())
        runParGenPass(bank, block, ParGenReader(*root), network, context.Compile_Converter_Type);
    return bank.bytes();
}

} // namespace

TwoBankFiles Compile_Two_Banks(CompileContext &context)
{
    GeneralBlock block; // starts from its defaults, the meter table empty
    CompiledNetwork network;
    TwoBankFiles files;
    // bank2 has to come first, because compiling it fills the block and the network that bank1 is
    // made from.
    files.bank2 = Compile_Bank2(context, block, network);
    files.bank1 = block.Write_General_Block();
    GeneralBlock::Write_Wireless_Table(files.bank1, network.meterTable);
    return files;
}

} // namespace compiler
