/*
 * Joins the texts of the given cells into one text: rows in the order of rows, separated by
 * "\r\n", and cells in the order of cols, separated by tabs; nothing trails the last row or cell.
 */
#include "controls/grid/model/core/SelectedText.h"

#include "controls/base/LineBreaks.h"

namespace controls {

QString selectedText(const ICellSource &cells, std::span<const int> cols, std::span<const int> rows,
                     bool quoteMultiLine)
{
    QString text;
    bool firstRow = true;
    for (const int row : rows) {
        if (!firstRow)
            text += QStringLiteral("\r\n");
        firstRow = false;
        bool firstCol = true;
        for (const int col : cols) {
            if (!firstCol)
                text += u'\t';
            firstCol = false;
            QString cell = cells.cellText(col, row);
            // Single-line cells are never quoted.
            if (quoteMultiLine && CountTextLines(cell, true) > 1)
                QuoteMultiLineText(cell);
            text += cell;
        }
    }
    return text;
}

} // namespace controls
