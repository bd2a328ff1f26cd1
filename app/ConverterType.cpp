/*
 * Holds the per-model rows (texts, versions, traits and board names) for the nine converter types
 * in one static array and answers every per-type query by a linear search of it. An unknown type
 * falls back to the first row, type 1, so converterInfo and traitsOf always return a row. The two
 * query helpers that must not report type 1's values for such a type check isValidConverterType
 * first. The table is built on first use, so no call order is needed.
 */
#include "app/ConverterType.h"

#include <algorithm>

namespace app {
namespace {

// Rows follow AllConverterTypes' order, and each type appears once. A partner row keeps its base
// model in traits.baseType (1 for 1001, 7 for 1007), which differs from its own type, so
// partnerEdition() is true only for those two rows. The static is built once, on the first call.
const std::array<ConverterInfo, 9> &table()
{
    // Texts are exact, trailing and doubled blanks included.
    static const std::array<ConverterInfo, 9> rows = {{
        {1,
         "PX42Lyxa",
         "M-Bus / Modbus TCP - Converter",
         "Tervikon - Configurator PX42Lyxa - M-Bus / Modbus TCP ",
         "PX42Lyxa",
         "2.306",
         "2.306",
         "DX42Lyxa",
         "GX42Lyxa",
         {1, true, false, true, true, true, BankSet::ThreeBanks, UpdateRoute::ByBoardVariant, 1, false,
          PostOperation::OnEthernetBoard},
         {"GX42LyxaM", "GX42Lyxa-B2"}},
        {2,
         "PX42Kvoz",
         "M-Bus / Modbus - Converter",
         "Tervikon - Configurator PX42Kvoz - M-Bus / Modbus ",
         "PX42Kvoz",
         "3.212",
         "3.212",
         "DX42Kvoz",
         "GX42Kvoz",
         {2, true, false, true, false, true, BankSet::ByBoardVariant, UpdateRoute::ByBoardVariant, 0, true,
          PostOperation::Always},
         {"GX42KvozM", "GX42Kvoz-B2"}},
        {3,
         "PX42Nqib",
         "M-Bus Multi-Master / Modbus - Converter",
         "Tervikon - Configurator PX42Nqib - M-Bus Multi-Master / Modbus ",
         "PX42Nqib",
         "2.012",
         "2.012",
         "DX42Nqib",
         "GX42Nqib",
         {3, true, false, true, false, true, BankSet::ByBoardVariant, UpdateRoute::ByBoardVariant, 9, true,
          PostOperation::Always},
         {"GX42Nqib-B2 Without Ethernet Port", "GX42Nqib-B2 With Ethernet Port"}},
        {4,
         "PX42Mzul",
         "Modbus  Slave /  M-Bus Master - Converter",
         "Tervikon - Configurator PX42Mzul - Modbus  Slave /  M-Bus Master ",
         "PX42Mzul",
         "3.000",
         "3.000",
         "DX42Mzul",
         "GX42Mzul",
         {4, false, false, false, false, false, BankSet::SingleBank, UpdateRoute::Serial, 5, false,
          PostOperation::Never},
         {}},
        {5,
         "PX42Pwoj",
         "M-Bus / Modbus - Converter",
         "Tervikon - Configurator PX42Pwoj - M-Bus / Modbus ",
         "PX42Pwoj",
         "3.000",
         "3.000",
         "DX42Pwoj",
         "GX42Pwoj",
         {5, false, false, false, false, false, BankSet::SingleBank, UpdateRoute::Serial, 0, false,
          PostOperation::Never},
         {}},
        {6,
         "PX42Qyre",
         "wM-Bus / M-Bus / Modbus Slave - Converter",
         "Tervikon - Configurator PX42Qyre - wM-Bus / M-Bus / Modbus Slave ",
         "PX42Qyre",
         "1.518",
         "1.518",
         "DX42Qyre",
         "GX42Qyre",
         {6, false, true, true, false, false, BankSet::TwoBanks, UpdateRoute::Ethernet, 13, true,
          PostOperation::Always},
         {}},
        {7,
         "PX42Rhuv",
         "wM-Bus / M-Bus / Modbus TCP Slave - Converter",
         "Tervikon - Configurator PX42Rhuv - wM-Bus / M-Bus / Modbus TCP Slave ",
         "PX42Rhuv",
         "1.518",
         "1.518",
         "DX42Rhuv",
         "GX42Rhuv",
         {7, false, true, true, true, false, BankSet::TwoBanks, UpdateRoute::Ethernet, 14, true, PostOperation::Always},
         {}},
        // The partner editions take type 1's version-check entry and download anchor.
        {1001,
         "PX42Lyxa",
         "M-Bus / Modbus TCP - Converter",
         "Vellquist - Configurator PX42Lyxa - M-Bus / Modbus TCP ",
         "PX42Lyxa",
         "2.306",
         "2.306",
         "DX42Lyxa",
         "GX42Lyxa",
         {1, true, false, false, true, false, BankSet::ThreeBanks, UpdateRoute::ByBoardVariant, 0, false,
          PostOperation::OnEthernetBoard},
         {"GX42LyxaM", "GX42Lyxa-B2"}},
        {1007,
         "PX42Rhuv",
         "wM-Bus / M-Bus / Modbus TCP Slave - Converter",
         "Vellquist - Configurator PX42Rhuv - wM-Bus / M-Bus / Modbus TCP Slave ",
         "PX42Lyxa",
         "2.306",
         "1.518",
         "DX42Rhuv",
         "GX42Lyxa",
         {7, false, true, true, true, false, BankSet::TwoBanks, UpdateRoute::Ethernet, 0, true,
          PostOperation::UnlessByPosition},
         {}},
    }};
    // The array is a function-local static, so the references that converterInfo and traitsOf hand
    // out stay valid for the whole run.
    return rows;
}

} // namespace

bool isValidConverterType(int type)
{
    // Linear search of the nine listed types: for example 8 or 1002 gives false.
    return std::find(AllConverterTypes.begin(), AllConverterTypes.end(), type) != AllConverterTypes.end();
}

const ConverterInfo &converterInfo(int type)
{
    // Types in the table are unique, so the first match is the only one.
    for (const ConverterInfo &row : table())
        if (row.type == type)
            return row;
    // An unknown type, such as 0, gets the row of type 1.
    return table().front();
}

// Inherits converterInfo's fallback: an invalid type yields type 1's traits.
const ConverterTraits &traitsOf(int type) { return converterInfo(type).traits; }

// The validity check makes an invalid type false without consulting the fallback row. Traits make
// 6, 7 and 1007 true.
bool Is_Wireless_Type(int type) { return isValidConverterType(type) && traitsOf(type).wireless; }

// An invalid type gives 0 rather than type 1's code of 1. For example, 3 gives 9, and 1001 gives 0
// from its own row.
int Get_XML_Code_Dev(int type) { return isValidConverterType(type) ? traitsOf(type).xmlCodeDev : 0; }

// Uses programVersion, not versionCompared: type 1007 gives "SW_VERSION = 1.518" although its
// version check compares 2.306. An invalid type takes type 1's version, giving "SW_VERSION =
// 2.306".
QString swVersionComment(int type) { return QStringLiteral("SW_VERSION = ") + converterInfo(type).programVersion; }

} // namespace app
