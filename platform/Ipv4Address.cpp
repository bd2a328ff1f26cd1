#include "platform/Ipv4Address.h"

namespace platform {

std::optional<Ipv4Address> Ipv4Address::fromText(QStringView text)
{
    std::uint32_t value = 0;
    int octets = 0;
    qsizetype i = 0;
    while (octets < 4) {
        if (octets > 0) {
            if (i >= text.size() || text[i] != u'.')
                return std::nullopt;
            ++i;
        }
        int octet = 0;
        int digits = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits < 3; ++i, ++digits)
            octet = octet * 10 + (text[i].unicode() - u'0');
        if (digits == 0 || octet > 255)
            return std::nullopt;
        value = (value << 8) | std::uint32_t(octet);
        ++octets;
    }
    if (i != text.size())
        return std::nullopt;
    return Ipv4Address(value);
}

QString Ipv4Address::toString() const
{
    if (m_null)
        return {};
    const auto o = octets();
    return QStringLiteral("%1.%2.%3.%4").arg(o[0]).arg(o[1]).arg(o[2]).arg(o[3]);
}

} // namespace platform
