/*
 * Builds the single bank.bin image in memory: a 12-byte header, the wired network's tables, then a
 * 13-byte trailer of serial line settings from ParGen.xml. Compile_Bank_Serial appends the header
 * first so that writeNetworkTables lays its tables out behind it, then fills the header's offsets
 * from the bounds it returns. The trailer is appended only when ParGen.xml exists.
 * serialLineSelection and protocolCode turn ParGen list indices into the codes the trailer stores.
 */
#include "compiler/SingleBank.h"

#include "compiler/BankBuffer.h"
#include "compiler/CountField.h"
#include "compiler/NetworkReader.h"
#include "compiler/ParGenReader.h"
#include "compiler/TableLayout.h"

namespace compiler {
namespace {

const QString SingleBankFile = QStringLiteral("bank.bin");

// Which serial line is the Modbus slave's and which the meter bus's.
std::uint8_t serialLineSelection(int converterType, const ParGenReader &parGen)
{
    // Type 4 derives one code from two ParGen choices, type 5 is fixed at 1, and every other type
    // stores Mod_Ser as read, cut to its low byte.
    switch (converterType) {
    case 4: {
        // 0 is RS485 and 1 RS232 on each side.
        const std::uint8_t modbus = std::uint8_t(parGen.required(QStringLiteral("Mod_Ser")));
        const std::uint8_t meterBus = std::uint8_t(parGen.required(QStringLiteral("MBUS_Ser")));
        // Mod_Ser 1 with MBUS_Ser 0 gives 0. Any combination not listed here, such as both set to
        // 1, also ends at 0.
        if (modbus == 1 && meterBus == 0)
            return 0;
        if (modbus == 0 && meterBus == 1)
            return 1;
        if (modbus == 0 && meterBus == 0)
            return 2;
        return 0;
    }
    case 5:
        return 1;
    default:
        return std::uint8_t(parGen.required(QStringLiteral("Mod_Ser")));
    }
}

// "Modbus ASCII" and "ASCII" are ASCII framing; the rest of the list is binary.
std::uint8_t protocolCode(std::int32_t listIndex)
{
    // Only the low byte of the index is compared, so an index of 257 counts as ASCII just like 1.
    const std::uint8_t index = std::uint8_t(listIndex);
    return index == 1 || index == 4 ? 1 : 0;
}

// Every setting is fetched through required before the trailer block is appended, in the order
// shown.
void appendTrailer(BankBuffer &bank, const ParGenReader &parGen, const CompiledNetwork &network, int converterType)
{
    const std::uint8_t serialLines = serialLineSelection(converterType, parGen);
    const std::int32_t modbusBaud = parGen.required(QStringLiteral("Mod_Baud"));
    const std::int32_t modbusParity = parGen.required(QStringLiteral("Mod_Par"));
    const std::int32_t modbusId = parGen.required(QStringLiteral("Mod_Id"));
    const std::int32_t protocol = parGen.required(QStringLiteral("Mod_Protocol"));
    const std::int32_t meterBaud = parGen.required(QStringLiteral("Meter_Baud"));
    const std::int32_t meterParity = parGen.required(QStringLiteral("Meter_Par"));
    const std::int32_t requestType = parGen.required(QStringLiteral("Meter_Req_Type"));
    const std::int32_t requestDelay = parGen.required(QStringLiteral("Meter_Req_Delay"));

    // Trailer layout: one byte each at offsets 0 to 7, the request delay as 16 bits at 8, the node
    // count at 10 and the variable count as 16 bits at 11.
    FieldWriter t = bank.appendBlock(13);
    t.u8(0, serialLines);
    t.u8(1, modbusBaud);
    t.u8(2, modbusParity);
    t.u8(3, modbusId);
    t.u8(4, protocolCode(protocol));
    t.u8(5, meterBaud);
    t.u8(6, meterParity);
    t.u8(7, requestType);
    t.u16(8, requestDelay);
    // Only network.wired is counted. countField is given 255 nodes and 65535 variables as the
    // limits, and the names it uses in the error.
    t.u8(10, countField(qsizetype(network.wired.size()), 0xFF, QStringLiteral("compiled nodes"), SingleBankFile));
    t.u16(11, countField(variableCount(network.wired), 0xFFFF, QStringLiteral("compiled variables"), SingleBankFile));
}

} // namespace

QByteArray Compile_Bank_Serial(CompileContext &context)
{
    BankBuffer bank(SingleBankFile);
    // Header fields: offset 0 holds 12, where the tables begin, offset 4 the register table and
    // offset 8 the end of the tables.
    bank.appendBlock(12);
    bank.setU32(0, 12);

    // Passing true takes the wired meter line as present, where the two-bank compile asks
    // ParGen.xml.
    CompiledNetwork network = readNetwork(context.documents.mBus(), NetworkFamily::SingleBank, true);
    const TableBounds bounds = writeNetworkTables(bank, TableVariant::SingleBank, network);
    // These offsets are set only after the tables exist, because writeNetworkTables alone computes
    // them.
    bank.setU32(4, bounds.registerTable);
    bank.setU32(8, bounds.end);

    // A missing ParGen.xml gives null, so the bank ends at bounds.end with no trailer. An
    // unreadable one throws inside parGen() instead.
    if (const auto root = context.documents.parGen())
        appendTrailer(bank, ParGenReader(*root), network, context.Compile_Converter_Type);
    return bank.bytes();
}

} // namespace compiler
