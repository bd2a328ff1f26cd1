#pragma once
// Editing on the demo tree (--edit): F2, a double click or a second click
// on the focused row edits the cell in place; the demo keeps what was
// typed. The first record of the first meter is a multiline node, whose
// text is edited on several lines (Enter starts a line, Ctrl+Enter ends).
namespace vtree {
class TLazyStringTreeWidget;
}

void showEditing(vtree::TLazyStringTreeWidget &Tree);
