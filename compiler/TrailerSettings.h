#pragma once
// The converter's communication settings as a bank's trailer stores them.
// The type-one bank and the second of two banks begin their trailers with the
// same 24 bytes, read from ParGen.xml in one fixed order: the first element
// missing is the one the compile reports.
#include "compiler/CompilerRecords.h"
#include "compiler/FieldWriter.h"

#include <QString>

#include <cstdint>

namespace compiler {

class ParGenReader;

struct TrailerSettings {
    Quad ip{};
    Quad mask{};
    Quad gateway{};
    std::int32_t gatewayEnabled = 0;
    std::int32_t tcpPort = 502;
    std::int32_t meterBaud = 0;
    std::int32_t meterParity = 0;
    std::uint8_t requestType = 0;
    std::int32_t requestDelay = 0;
};

// A type without a TCP port setting keeps 502, one that does not poll on
// request keeps request type 0: neither element is asked for.
TrailerSettings readTrailerSettings(const ParGenReader &parGen, bool readsTcpPort, bool readsRequestType);

// What the two counts of the trailer are called in a compile error.
struct TrailerCountNames {
    QString nodes;
    QString variables;
    QString bankName;
};

// Bytes 0-23: addresses, port, meter line, request, the wired nodes' and
// variables' counts and the node state.
void writeTrailerHead(FieldWriter &trailer, const TrailerSettings &settings, const ParGenReader &parGen,
                      const std::vector<TNodo> &wired, const TrailerCountNames &names);

} // namespace compiler
