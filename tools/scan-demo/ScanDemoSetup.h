#pragma once
// How the demo sets up its Scan & Decode window: that of a wireless
// converter, saving into the given file. Its type decides which saved nodes
// are wireless meters, told apart by their meter address rather than their
// node ID (every wireless meter is saved with node ID 1).
#include "app/ConverterType.h"
#include "scan/dialogs/ScanDecodeDialog.h"

namespace scandemo {

inline constexpr int WirelessConverterType = 7;

inline void setUpWindow(scan::TFScanDecode &window, const QString &networkFile)
{
    window.converterType = WirelessConverterType;
    window.XML_Code_Dev = app::Get_XML_Code_Dev(WirelessConverterType);
    window.Form_Type = 1;
    window.FileName_MBus = networkFile;
}

} // namespace scandemo
