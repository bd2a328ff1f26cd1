/*
 * Assign takes every setting from source but keeps this object's EditOnDblClickOnly,
 * HotmailRowSelect, SizeFixedRow and FixedComboValues.
 */
#include "controls/base/MouseActions.h"

namespace controls {

void TMouseActions::Assign(const TMouseActions &source)
{
    TMouseActions copy = source;
    copy.EditOnDblClickOnly = EditOnDblClickOnly;
    copy.HotmailRowSelect = HotmailRowSelect;
    copy.SizeFixedRow = SizeFixedRow;
    copy.FixedComboValues = std::move(FixedComboValues);
    *this = std::move(copy);
}

} // namespace controls
