/*
 * Copies a record whole, then restores the KeepScrollOnSort this record held before.
 */
#include "controls/base/NavigationSettings.h"

namespace controls {

void TNavigation::Assign(const TNavigation &source)
{
    const bool keepScrollOnSort = KeepScrollOnSort;
    *this = source;
    KeepScrollOnSort = keepScrollOnSort;
}

} // namespace controls
