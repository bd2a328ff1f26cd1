/*
 * Writes the address as dotted decimal, most significant octet first, or empty text when null.
 */
#include "platform/Ipv4Address.h"

namespace platform {

QString Ipv4Address::toString() const
{
    if (m_null)
        return {};
    const auto o = octets();
    return QStringLiteral("%1.%2.%3.%4").arg(o[0]).arg(o[1]).arg(o[2]).arg(o[3]);
}

} // namespace platform
