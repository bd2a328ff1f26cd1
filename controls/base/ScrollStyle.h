#pragma once
// Which scroll bars a control shows: the grids' and the memo drop-down's
// one enumeration, so that both can be used in one file.
#include <cstdint>

namespace controls {

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

} // namespace controls
