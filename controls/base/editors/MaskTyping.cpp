/*
 * Hands a character typed into a masked line edit to the mask, which works on the shown text and
 * the selection, or the caret when nothing is selected; the mask's text and caret then replace the
 * edit's.
 */
#include "controls/base/editors/MaskTyping.h"

#include <QLineEdit>

namespace controls {

bool typeIntoMask(QLineEdit &edit, const TEditMask &mask, QChar typed)
{
    if (mask.isEmpty() || edit.inputMask().isEmpty() || edit.isReadOnly())
        return false;
    const bool selecting = edit.hasSelectedText();
    const int selStart = selecting ? edit.selectionStart() : edit.cursorPosition();
    // With no selection the caret stands as an empty selection of length zero.
    const int selLength = selecting ? int(edit.selectedText().size()) : 0;
    const std::optional<TEditMask::TTyped> done = mask.type(edit.displayText(), selStart, selLength, typed);
    if (!done)
        return false;
    edit.setText(done->shown);
    edit.setCursorPosition(done->caret);
    return true;
}

} // namespace controls
