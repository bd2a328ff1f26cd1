#pragma once
// Enter and Escape that reach a form, because the focused control did not
// want them, go to the form's owner-drawn buttons: a default button takes
// Enter, a cancel button Escape, and a button whose caption marks a
// character as its accelerator that character. Escape that no button takes
// leaves the form open.
class QWidget;

namespace controls {

void routeDialogKeys(QWidget &form);

} // namespace controls
