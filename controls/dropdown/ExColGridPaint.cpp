// How the popup list paints a cell: from the drop-down's items and the
// list's copy of its columns, through the drop-down's selection face and
// header gradient.
#include "controls/dropdown/ExColGrid.h"

#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/dropdown/core/ColumnLayout.h"
#include "controls/dropdown/paint/ColumnCellPainting.h"

namespace controls::multicol {

using namespace platform;

// Paints every cell of the list, header included, from the drop-down's handlers, the list's column
// copy and the grid's looks. State is ignored, because the selected look is worked out from the
// current row.
void TExColGrid::DrawCell(int col, int row, const TRect &rect, TGridDrawState state)
{
    Q_UNUSED(state);
    TCanvas &canvas = Canvas();
    TExMultiColumnDropDown *dropDown = m_dropDown;
    // A drawing handler takes over the whole cell: nothing below runs, so it paints the header and
    // lines too.
    if (dropDown && dropDown->OnDropDownDrawItem) {
        dropDown->OnDropDownDrawItem(dropDown, col, row, canvas, rect);
        return;
    }
    TColumnCellLook look;
    look.header = row == 0;
    // Row selection: the current row is the selected one.
    look.selected = !look.header && row == Row() && row >= FixedRows();
    look.partKind = selectionPartKind(col, ColCount());
    const int item = rowToItem(row);
    // ColCount is at least 1 even with no columns, so such a cell gets the grid's colour, the
    // header font and no item text.
    const bool described = col < m_columns.Count();
    if (described) {
        const TDropDownColumn &column = m_columns[col];
        look.background = column.Color();
        look.alignment = column.Alignment();
        look.wordwrap = column.Wordwrap();
        look.ellipsis = column.Ellipsis();
        look.font = &column.Font();
        // Rows past the last item keep empty text.
        if (!look.header && dropDown && item >= 0 && item < dropDown->Items().Count()) {
            const TDropDownItem &entry = dropDown->Items()[item];
            // Only an image column takes the item's image index.
            if (column.ColumnType() == ctImage)
                look.imageIndex = entry.ImageIndex();
            look.text = entry.columnText(col);
        }
    } else {
        look.background = Color();
        look.font = &m_headerFont;
    }
    // The handler may rewrite the text of any cell, but a header's text is replaced again just
    // below.
    if (dropDown && dropDown->OnDropDownGetItemText)
        dropDown->OnDropDownGetItemText(dropDown, col, row, look.text);
    if (look.header) {
        look.text = described ? m_columns[col].Header() : QString();
        look.imageIndex = -1;
        look.font = &m_headerFont;
    }
    look.images = m_images;
    // Without a drop-down the selection text colour falls back to TColor(0).
    look.selectionTextColor = dropDown ? dropDown->SelectionTextColor() : TColor(0);
    look.headerColor = m_headerColor;
    look.headerColorTo = m_headerColorTo;
    look.lineColor = m_lineColor;
    look.gridLineWidth = m_gridLineWidth;
    look.fixedLineColor = m_fixedLineColor;
    // Header cells follow the fixed-line options, other cells the plain ones.
    look.horzLine = Options().testFlag(look.header ? goFixedHorzLine : goHorzLine);
    look.vertLine = Options().testFlag(look.header ? goFixedVertLine : goVertLine);
    look.rightToLeft = RightToLeft();

    TColumnCellPainters painters;
    // Without a drop-down, no selection or gradient painter is set.
    if (dropDown) {
        painters.selection = [dropDown](TCanvas &c, const TRect &r, int partKind, TColor corner) {
            dropDown->DrawSelection(c, r, partKind, corner);
        };
        painters.headerGradient = [dropDown](TCanvas &c, TColor from, TColor to, int steps, const TRect &r) {
            dropDown->DrawGradientFill(c, from, to, steps, r, gdVertical);
        };
    }
    paintColumnCell(canvas, rect, look, painters);
}

} // namespace controls::multicol
