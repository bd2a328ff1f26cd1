/*
 * Turns system colours into palette RGB; every other value passes through unchanged.
 */
#include "platform/Color.h"

namespace platform {

TColor ColorToRGB(TColor color)
{
    if (isSystemColor(color))
        return sysColor(static_cast<int>(colorBits(color) & 0xFFu));
    return color;
}

} // namespace platform
