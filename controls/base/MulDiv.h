#pragma once
// A value scaled by a ratio as the platform scales it: the product divided,
// rounded half away from zero; -1 for a zero divisor.
#include <cstdint>

namespace controls {

inline int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t(number) * numerator;
    const std::int64_t half = (denominator < 0 ? -std::int64_t(denominator) : denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (product < 0 ? -product : product) + half;
    const std::int64_t quotient = magnitude / (denominator < 0 ? -std::int64_t(denominator) : denominator);
    return int(negative ? -quotient : quotient);
}

} // namespace controls
