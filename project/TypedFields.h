#pragma once

#include "platform/IntText.h"

#include <QString>

#include <cstdint>

namespace project {

// Edits and cells as the network's dialogs read them: a text that is not a
// number is -1, which every range refuses.
inline std::int32_t typedNumber(const QString &text) { return platform::parseInt32Or(text, -1); }
inline std::int64_t typedNumber64(const QString &text) { return platform::parseInt64Or(text, -1); }

inline bool inRange(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

} // namespace project
