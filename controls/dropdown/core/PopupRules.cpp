/*
 * Works out the popup's size before it opens and blocks a reopen by the click that just closed it.
 */
#include "controls/dropdown/core/PopupRules.h"

namespace controls {

QSize computeDropDownSize(const TDropDownSizeInput &input)
{
    int width = input.editWidth;
    if (input.dropDownWidth > 0)
        width = input.dropDownWidth;
    else if (input.control)
        width = input.control->width();
    int height = input.dropDownHeight;
    // Only a setting of 0 or less is computed, and a missing header, footer or control adds
    // nothing.
    if (height <= 0) {
        height = 2 * input.borderWidth + input.header.value_or(0) + input.footer.value_or(0);
        if (input.control)
            height += input.control->height();
    }
    return {width, height};
}

// Deactivated at 4294967040 with now at 100 gives an unsigned difference of 356, over 250, so the
// click is not blocked.
bool reopenBlocked(std::uint32_t now, std::optional<std::uint32_t> deactivated)
{
    // Unsigned difference: a tick count that wrapped still measures right.
    return deactivated && std::uint32_t(now - *deactivated) <= ReopenGuardMs;
}

} // namespace controls
