#pragma once
// Enter and Escape that reach a form, because the focused control did not
// want them, go to the form's owner-drawn buttons: a default button takes
// Enter, a cancel button Escape. Escape that no button takes leaves the form
// open, unless the form closes on Escape: a window whose only way out is its
// close box closes as that box closes it.
class QWidget;

namespace controls {

void routeDialogKeys(QWidget &form);

// Escape that no button takes closes the form (through close(), as the
// title bar's close box does). Routes the form's keys too.
void closeOnEscape(QWidget &form);

} // namespace controls
