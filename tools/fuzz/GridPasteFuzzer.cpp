// Feeds arbitrary text to the string grid as a paste and as a drop: the
// first byte picks the paste mode (growth, insert, smart fill, where the
// text lands), the rest is the text as UTF-8. The grid is small and its
// growth capped by the input's length. Nothing may crash; the grid never
// grows past what the text asks; a pasted range copied back gives the
// cells again.
#include "controls/base/CellText.h"
#include "controls/base/editors/GridDrag.h"
#include "controls/grid/model/DragDropSettings.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/ClipboardText.h"
#include "controls/grid/view/transfer/GridOleDrop.h"
#include "tools/fuzz/FuzzCheck.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <cstdint>
#include <cstdlib>

using namespace controls;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const std::uint8_t mode = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const TClipboardTable table = parseClipboardText(text);

    TExStringGrid grid;
    grid.resize(320, 240);
    grid.setColCount(4);
    grid.setRowCount(4);
    grid.setOptions(grid.Options() | goEditing);
    grid.changeNavigation([&](TNavigation &n) {
        n.AllowClipboardRowGrow = mode & 1;
        n.AllowClipboardColGrow = mode & 2;
        n.AllowSmartClipboard = mode & 4;
    });
    if (mode & 8)
        grid.changeNavigation([](TNavigation &n) { n.ClipboardPasteAction = TClipboardPasteAction::paInsert; });
    const int col = 1 + ((mode >> 4) & 1);
    const int row = 1 + ((mode >> 5) & 1);

    if (mode & 64) {
        grid.DragDropSettings().setOleDropTarget(true);
        grid.DragDropSettings().OleInsertRows = mode & 128;
        QMimeData dropped;
        dropped.setText(text);
        const QPoint pt = grid.mapToGlobal(QPoint(grid.CellRect(col, row).Left + 2, grid.CellRect(col, row).Top + 2));
        int effect = DROPEFFECT_COPY;
        grid.GridDropTarget()->DragEnter(dropped, false, pt, effect);
        effect = DROPEFFECT_COPY;
        grid.GridDropTarget()->Drop(dropped, false, pt, effect);
    } else {
        QApplication::clipboard()->setText(text);
        grid.setSelection(TGridRect{col, row, 3, 3});
        grid.PasteSelectionFromClipboard();
    }
    // Growth is bounded by the text: one row per line, one column per field;
    // a smart paste that inserts repeats a line once per selected row.
    const int perLine = (mode & 64) ? 2 : ((mode & 4) && (mode & 8)) ? 3 : 1;
    check(grid.RowCount() <= 4 + 1 + int(table.rows.size()) * perLine);
    check(grid.ColCount() <= std::max(4, col + table.maxFields));

    // What a paste without fill or insert wrote reads back as it went in.
    if (!(mode & (4 | 8 | 64)) && (mode & 3) == 3 && !table.rows.empty()) {
        int rows = 0, cols = 0;
        TExStringGrid copy;
        copy.setColCount(2);
        copy.setRowCount(2);
        copy.setFixedCols(0);
        copy.setFixedRows(0);
        copy.setOptions(copy.Options() | goEditing);
        const QString again =
            grid.FormatSelectionText({col, row, col + table.maxFields - 1, row + int(table.rows.size()) - 1}, false);
        copy.ParseTextToCells(again, 0, 0, rows, cols);
        // A field beginning "|\" pastes as a wide cell, and a wide cell
        // copies as its decoded text: it reads back as that text, unless the
        // text itself begins with the marker and is taken as wide again. A
        // line break in a cell reads back as CR LF, whatever the decoded
        // text held (a pasted plain field holds no other).
        const auto breaksAsCrLf = [](QString text) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
            return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        };
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
                const QString cell = grid.Cells(col + int(c), row + int(r));
                const QString text = DecodeWideCellText(cell);
                if (!text.startsWith(QLatin1String("|\\")))
                    check(DecodeWideCellText(copy.Cells(int(c), int(r))) == breaksAsCrLf(text));
            }
    }
    return 0;
}
