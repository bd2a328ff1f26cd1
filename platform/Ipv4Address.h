#pragma once
// An IPv4 address as a value: what pinging a device and the update wizard's
// address edits need, without a network library behind it. A default address
// is null (no address at all), which nothing can be sent to.
#include <QString>
#include <array>
#include <compare>
#include <cstdint>

namespace platform {

class Ipv4Address {
public:
    constexpr Ipv4Address() = default;
    // The address in host byte order: 0x7F000001 is 127.0.0.1.
    constexpr explicit Ipv4Address(std::uint32_t value) : m_value(value), m_null(false) {}
    constexpr Ipv4Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
        : Ipv4Address((std::uint32_t(a) << 24) | (std::uint32_t(b) << 16) | (std::uint32_t(c) << 8) | std::uint32_t(d))
    {
    }

    static constexpr Ipv4Address loopback() { return Ipv4Address(127, 0, 0, 1); }

    constexpr bool isNull() const { return m_null; }
    constexpr std::uint32_t toUInt32() const { return m_value; }
    constexpr std::array<std::uint8_t, 4> octets() const
    {
        return {std::uint8_t(m_value >> 24), std::uint8_t(m_value >> 16), std::uint8_t(m_value >> 8),
                std::uint8_t(m_value)};
    }
    // "192.168.2.205"; empty for the null address.
    QString toString() const;

    friend constexpr bool operator==(const Ipv4Address &, const Ipv4Address &) = default;

private:
    std::uint32_t m_value = 0;
    bool m_null = true;
};

} // namespace platform
