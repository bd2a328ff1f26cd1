#pragma once
// The header's behaviours on the demo tree (--header): sorting by a click on
// a column, spring columns and a fixed area that follow the window's width,
// column hints, a content margin, animated fitting (double click on a
// splitter), Ctrl+L locking the selection and Ctrl+R turning the reading
// direction, which the columns follow.
namespace vtree {
class TLazyStringTreeWidget;
}

void showHeaderBehaviour(vtree::TLazyStringTreeWidget &Tree);
