#pragma once
// A character typed into a masked line edit, where the mask places it
// itself rather than the line edit (a blank in a digit place, a literal
// that closes a field under "!"). Every masked editor calls it first.
#include "controls/base/EditMask.h"

class QLineEdit;

namespace controls {

// True when the mask took the character: the edit shows the new text and
// caret; the caller reports the change as its own typing.
bool typeIntoMask(QLineEdit &edit, const TEditMask &mask, QChar typed);

} // namespace controls
