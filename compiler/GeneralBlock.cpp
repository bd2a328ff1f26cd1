/*
 * Builds the start of bank1.bin. Init_General_Block resets the 2044-byte record to the converter's
 * defaults, and the compile then overwrites fields through fields(). Write_General_Block returns
 * the record followed by its 32-bit byte sum, 2048 bytes. Write_Wireless_Table then appends the
 * fixed 32-entry meter table to those bytes.
 */
#include "compiler/GeneralBlock.h"

namespace compiler {

void GeneralBlock::Init_General_Block()
{
    // Zeroing first leaves every offset not set below at 0. A second call also discards whatever
    // the compile had written through fields().
    m_record.fill(0);
    FieldWriter f = fields();
    f.u32(0, 250000);
    f.u32(4, 250000);
    f.u32(8, 9600);
    f.quad(IpAddress, {192, 168, 0, 5});
    f.quad(SubnetMask, {255, 255, 255, 0});
    f.quad(Gateway, {255, 255, 255, 255});
    f.u16(52, 10000);
    f.u8(InterfaceCode, 1);
    f.u32(60, 9600);
    f.quad(72, {192, 168, 0, 10});
    f.u8(ModbusStopBits, 1);
    f.u8(529, 1);
    f.u8(532, 8);
    f.u8(535, 8);
    f.u8(570, 191);
    f.u8(590, 1);
    f.u32(596, 0x68800);
    f.u32(TcpTimeout, 120000);
}

QByteArray GeneralBlock::Write_General_Block() const
{
    // Four extra bytes hold the sum. The array is value-initialised, and the copy below fills only
    // the first 2044 bytes.
    std::array<std::uint8_t, RecordSize + 4> block{};
    std::copy(m_record.begin(), m_record.end(), block.begin());
    // The sum is taken over the 2044 record bytes only, never over its own four bytes.
    FieldWriter(block.data(), qsizetype(block.size())).u32(RecordSize, byteSum(m_record.data(), RecordSize));
    return QByteArray(reinterpret_cast<const char *>(block.data()), qsizetype(block.size()));
}

void GeneralBlock::Write_Wireless_Table(QByteArray &bank1, const std::vector<WirelessMeterEntry> &meterTable)
{
    Q_ASSERT(meterTable.size() <= WirelessTableSize);
    // There are always 32 slots of 32 bytes (1024 bytes), whatever the meter count. Slots past the
    // last meter stay zero.
    std::array<std::uint8_t, WirelessTableSize * EntrySize> table{};
    FieldWriter out(table.data(), qsizetype(table.size()));
    int at = 0;
    for (const WirelessMeterEntry &meter : meterTable) {
        out.u16(at, meter.manufacturer);
        out.u32(at + 2, meter.address);
        out.u8(at + 6, meter.version);
        out.u8(at + 7, meter.deviceType);
        // The 16 key bytes fill offsets 8 to 23 of the entry. The flag goes at 24, and bytes 25 to
        // 31 stay zero.
        std::copy(meter.key.begin(), meter.key.end(), table.begin() + at + 8);
        out.u8(at + 24, meter.keyFlag);
        at += EntrySize;
    }
    bank1.append(reinterpret_cast<const char *>(table.data()), qsizetype(table.size()));
}

} // namespace compiler
