#pragma once
// The header's behaviours on the demo tree (--header): sorting by a click on
// a column, spring columns and a fixed area that follow the window's width,
// column hints, clipped cell texts shown whole as tooltips, a content
// margin, animated fitting (double click on a splitter, also on the fixed
// column's edge in the rows), Ctrl+L locking the selection and Ctrl+R
// turning the reading direction, which the columns follow.
namespace vtree {
class TLazyStringTreeWidget;
}

void showHeaderBehaviour(vtree::TLazyStringTreeWidget &Tree);
