/*
 * Takes in wireless M-Bus datagrams and keeps a locked list of meters keyed by their
 * application-layer identity: manufacturer, address, version and device type. takeWirelessTelegram
 * reads the header, and under the lock learns whether the meter is known and which key it has. It
 * then drops the lock while the payload is read, and locks again to find the meter, appending a
 * new one when it is absent. reportedMeter takes a caller from a returned report back to its
 * meter.
 */
#include "scan/WirelessIntake.h"

#include "scan/MBusNames.h"

namespace scan {
namespace {

std::unique_ptr<TSlave_wMBus> newMeter(const WirelessHeader &header)
{
    auto meter = std::make_unique<TSlave_wMBus>();
    meter->Message_Type = header.cField;
    meter->ALA_Manufacturer = header.application.manufacturer;
    meter->ALA_Manu_str = Trova_Man(header.application.manufacturer);
    meter->ALA_Address = header.application.address;
    meter->ALA_Version = header.application.version;
    meter->ALA_DeviceType = header.application.deviceType;
    meter->LLA_Manufacturer = header.link.manufacturer;
    meter->LLA_Manu_str = Trova_Man(header.link.manufacturer);
    meter->LLA_Address = header.link.address;
    meter->LLA_Version = header.link.version;
    meter->LLA_DeviceType = header.link.deviceType;
    meter->RSSI = header.rssi;
    meter->RadioCrafts_Ind_Tab_Decript = -1;
    return meter;
}

qint32 findMeter(const TSlaveWMBusList::Access &meters, const WirelessIdentity &id)
{
    return Find_Wireless_Slave(meters, id.manufacturer, id.address, id.version, id.deviceType);
}

} // namespace

WirelessIdentity applicationIdentity(const TSlave_wMBus &meter)
{
    return {meter.ALA_Manufacturer, meter.ALA_Address, meter.ALA_Version, meter.ALA_DeviceType};
}

// A linear search on the application identity alone, so the link-layer fields never decide a
// match; the first hit wins and -1 means none.
qint32 Find_Wireless_Slave(const TSlaveWMBusList::Access &meters, quint16 manufacturer, qint32 identification,
                           quint8 version, quint8 deviceType)
{
    const WirelessIdentity wanted{manufacturer, identification, version, deviceType};
    for (qint32 i = 0; i < meters.count(); ++i)
        if (applicationIdentity(meters.at(i)) == wanted)
            return i;
    return -1;
}

// The list can change between lock holds, so the index in a report may go stale; the identity
// check gives nullptr rather than another meter.
TSlave_wMBus *reportedMeter(const TSlaveWMBusList::Access &meters, const WirelessReport &report)
{
    TSlave_wMBus *meter = meters.tryAt(report.index);
    return meter && applicationIdentity(*meter) == report.identity ? meter : nullptr;
}

std::optional<WirelessReport> takeWirelessTelegram(TSlaveWMBusList &list, std::span<const std::uint8_t> datagram,
                                                   TRadioModule module, const QDateTime &receivedAt)
{
    const std::optional<WirelessHeader> header = readWirelessHeader(datagram, module);
    if (!header)
        return std::nullopt;

    bool known = false;
    std::optional<AesKey> key;
    {
        auto meters = list.lock();
        if (const TSlave_wMBus *meter = meters.tryAt(findMeter(meters, header->application))) {
            known = true;
            // The key is copied only for a known meter with Enable_Key set; otherwise the payload
            // is read with no key.
            if (meter->Enable_Key)
                key = meter->Key;
        }
    }

    // Decrypting and decoding happen outside the lock; the meter is looked
    // up again when the result goes in.
    WirelessPayload payload = readWirelessPayload(datagram, module, known ? key : std::nullopt, receivedAt);

    auto meters = list.lock();
    // Searched again because the list may have changed while it was unlocked.
    WirelessReport report{findMeter(meters, header->application), header->application};
    if (report.index < 0)
        report.index = meters.append(newMeter(*header));
    else if (known && !payload.taken)
        return report;
    TSlave_wMBus &meter = meters.at(report.index);
    meter.Cancel_Var();
    meter.DateTime = receivedAt;
    meter.RSSI = header->rssi;
    meter.Cripted = payload.cripted;
    meter.List_Var = std::move(payload.records);
    return report;
}

} // namespace scan
