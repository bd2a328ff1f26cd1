#pragma once
// A value scaled by a ratio as the platform scales it: the product divided,
// rounded half away from zero; -1 for a zero divisor.
#include <cmath>

namespace vtree {

inline int MulDiv(int Number, int Numerator, int Denominator)
{
    return Denominator == 0 ? -1 : int(std::lround(double(Number) * Numerator / Denominator));
}

} // namespace vtree
