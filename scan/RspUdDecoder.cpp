/*
 * Checks a wired RSP_UD long frame, reads its fixed header and decodes its data records.
 * decodeRspUdRecords checks and decodes without touching any list. Add_Slave_From_RSP_UD calls it
 * first, then locks the list and either makes a slave from the header or adds the records to the
 * slave at the given position.
 */
#include "scan/RspUdDecoder.h"

#include "scan/MBusNames.h"

#include <algorithm>

namespace scan {
namespace {

// Bytes 0 to 6 are start, L, L, start, C, A and CI, and 7 to 18 are the fixed data header.
constexpr std::size_t kFirstRecordByte = 19;
constexpr std::size_t kMinimumFrameSize = 22; // header, one data byte, checksum, stop

} // namespace

QString checkRspUdFrame(std::span<const std::uint8_t> frame)
{
    const std::size_t size = frame.size();
    if (size < kMinimumFrameSize)
        return QStringLiteral("frame of %1 bytes is too short for an RSP_UD answer").arg(size);
    if (frame[0] != 0x68 || frame[3] != 0x68)
        return QStringLiteral("no long frame start bytes");
    if (frame[1] != frame[2])
        return QStringLiteral("the two length fields differ");
    if (frame[size - 1] != 0x16)
        return QStringLiteral("no stop byte");
    std::uint8_t sum = 0;
    // The checksum is the byte sum modulo 256 from the C field up to the byte before it.
    for (std::size_t i = 4; i < size - 2; ++i)
        sum = static_cast<std::uint8_t>(sum + frame[i]);
    if (sum != frame[size - 2])
        return QStringLiteral("checksum error");
    return {};
}

void fillSlaveHeader(std::span<const std::uint8_t> frame, TSlave_MBus &slave)
{
    slave.Primary_Addresss = frame[5];
    // Little-endian: bytes 78 56 34 12 give 0x12345678, whose hexadecimal text is 12345678.
    const quint32 identification =
        quint32(frame[7]) | quint32(frame[8]) << 8 | quint32(frame[9]) << 16 | quint32(frame[10]) << 24;
    // BCD digits written in hexadecimal read as the decimal number.
    slave.Secondary_Addresss = QString::number(identification, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    // Low byte first.
    slave.Manufacture = frame[11] + 256 * frame[12];
    slave.Version = frame[13];
    slave.Medium = frame[14];
    slave.Status = frame[16];
    slave.descmedium = Medium_To_Text(static_cast<quint32>(slave.Medium));
    slave.descManufacture = Trova_Man(slave.Manufacture);
}

RspUdRecords decodeRspUdRecords(std::span<const std::uint8_t> frame, const QDateTime &decodedAt)
{
    RspUdRecords decoded;
    decoded.error = checkRspUdFrame(frame);
    if (!decoded.ok())
        return decoded;
    // The records run up to the byte before the checksum: the datagram's
    // length, not the L field, which meters do not always fill in right.
    const auto block = frame.subspan(kFirstRecordByte, frame.size() - kFirstRecordByte - 2);
    // last is the block's final index, so a record may begin at any byte; a 25-byte frame gives a
    // 4-byte block and last 3.
    const ParseResult parsed = Parse_Data_Records(decoded.records, static_cast<qint32>(block.size()) - 1, block,
                                                  TMBusType::mtWired, decodedAt);
    decoded.droppedRecord = parsed.droppedRecord;
    decoded.recordsEnded = parsed.result;
    return decoded;
}

RspUdResult Add_Slave_From_RSP_UD(TSlaveMBusList &list, qint32 index, std::span<const std::uint8_t> frame)
{
    RspUdRecords decoded = decodeRspUdRecords(frame);
    RspUdResult result;
    result.index = index;
    if (!decoded.ok()) {
        result.error = decoded.error;
        return result;
    }

    // The lock is held to the end of the function.
    auto slaves = list.lock();
    TSlave_MBus *slave = nullptr;
    if (index < 0) {
        auto created = std::make_unique<TSlave_MBus>();
        fillSlaveHeader(frame, *created);
        slave = created.get();
        result.index = slaves.append(std::move(created));
    } else {
        // The engine passes only positions this function returned.
        slave = &slaves.at(index);
    }
    // An empty list takes the decoded vector whole.
    if (slave->List_Var.empty()) {
        slave->List_Var = std::move(decoded.records);
    } else {
        const std::size_t needed = slave->List_Var.size() + decoded.records.size();
        // Growing to at least twice the capacity keeps appending telegram after telegram from
        // reallocating each time.
        if (needed > slave->List_Var.capacity())
            slave->List_Var.reserve(std::max(needed, 2 * slave->List_Var.capacity()));
        for (auto &record : decoded.records)
            slave->List_Var.push_back(std::move(record));
    }
    result.accepted = true;
    result.recordsEnded = decoded.recordsEnded;
    return result;
}

} // namespace scan
