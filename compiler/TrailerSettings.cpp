/*
 * Reads the communication settings shared by two trailers from ParGen.xml and writes the first 24
 * bytes of a trailer. readTrailerSettings fetches the elements in a fixed order and skips the TCP
 * port and the request type when the flags say so, leaving those at their defaults.
 * writeTrailerHead then stores the settings at fixed offsets, together with the wired counts and
 * the node state. The caller appends the trailer block, passes its writer and fills any bytes past
 * 23.
 */
#include "compiler/TrailerSettings.h"

#include "compiler/CountField.h"
#include "compiler/ParGenReader.h"

namespace compiler {

TrailerSettings readTrailerSettings(const ParGenReader &parGen, bool readsTcpPort, bool readsRequestType)
{
    TrailerSettings s;
    s.ip = parGen.requiredQuad(QStringLiteral("IP_"));
    s.mask = parGen.requiredQuad(QStringLiteral("SM_"));
    s.gateway = parGen.requiredQuad(QStringLiteral("GA_"));
    // Stored as read. Only its low byte reaches offset 12.
    s.gatewayEnabled = parGen.required(QStringLiteral("Gat_Enable"));
    if (readsTcpPort)
        s.tcpPort = parGen.required(QStringLiteral("TCP_Port"));
    s.meterBaud = parGen.required(QStringLiteral("Meter_Baud"));
    s.meterParity = parGen.required(QStringLiteral("Meter_Par"));
    if (readsRequestType)
        s.requestType = std::uint8_t(parGen.required(QStringLiteral("Meter_Req_Type")));
    s.requestDelay = parGen.required(QStringLiteral("Meter_Req_Delay"));
    return s;
}

void writeTrailerHead(FieldWriter &trailer, const TrailerSettings &settings, const ParGenReader &parGen,
                      const std::vector<TNodo> &wired, const TrailerCountNames &names)
{
    trailer.quad(0, settings.ip);
    trailer.quad(4, settings.mask);
    trailer.quad(8, settings.gateway); // as typed, even while the gateway is off
    trailer.u8(12, settings.gatewayEnabled);
    // Writes 502 when the port was not read.
    trailer.u16(13, settings.tcpPort);
    trailer.u8(15, settings.meterBaud);
    trailer.u8(16, settings.meterParity);
    trailer.u8(17, settings.requestType);
    trailer.u16(18, settings.requestDelay);
    // Only wired nodes are counted here. Wireless counts are left to the caller.
    trailer.u8(20, countField(qsizetype(wired.size()), 0xFF, names.nodes, names.bankName));
    trailer.u16(21, countField(variableCount(wired), 0xFFFF, names.variables, names.bankName));
    // Node_State is optional and falls back to 255.
    trailer.u8(23, parGen.integerOr(QStringLiteral("Node_State"), 255));
}

} // namespace compiler
