/*
 * Each list is created once, on its first request, and shared by every holder; the reference
 * accessors return those same objects.
 */
#include "scan/ScanLists.h"

namespace scan {

std::shared_ptr<TSlaveMBusList> sharedSlaveList()
{
    static const auto list = std::make_shared<TSlaveMBusList>();
    return list;
}

std::shared_ptr<TSlaveWMBusList> sharedMeterList()
{
    static const auto list = std::make_shared<TSlaveWMBusList>();
    return list;
}

TSlaveMBusList &List_Slave_MBus() { return *sharedSlaveList(); }

TSlaveWMBusList &List_Wireless_Key() { return *sharedMeterList(); }

} // namespace scan
