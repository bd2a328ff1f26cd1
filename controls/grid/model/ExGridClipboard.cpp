// Copying, cutting and pasting cells: the range as tab and line text (and
// as rich text and our own cell stream when allowed), the whole grid as
// HTML, and pastes of any of them. Fields travel quoted where they would
// not read back (core/ClipboardText.h), so a paste gives back every cell.
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridExchangeState.h"

#include "controls/base/CellText.h"
#include "controls/base/HtmlClipboard.h"
#include "controls/base/LineBreaks.h"
#include "controls/base/widget/ExGridUndoRedo.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/PastedTextGate.h"
#include "controls/grid/model/SelectionFlagRow.h"
#include "controls/grid/model/core/ClipboardText.h"
#include "controls/grid/model/core/ComponentStream.h"
#include "controls/grid/model/core/GridCellsPayload.h"
#include "controls/grid/model/core/RichText.h"
#include "platform/ScopeGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace controls {

namespace {

QClipboard &clipboard() { return *QApplication::clipboard(); }

// Every cell a cut or a paste changes undoes as one step.
auto undoSequence(TExGridUndoRedo *undo)
{
    if (undo)
        undo->StartSequence();
    return platform::Finally([undo] {
        if (undo)
            undo->StopSequence();
    });
}

// The size and origin the header of a cell stream gives.
struct TStreamHeader {
    int cols = 0;
    int rows = 0;
    int id = 0;
};

TStreamHeader readStreamHeader(QByteArrayView stream)
{
    TStreamHeader h;
    TComponentReader reader(stream);
    TPropertyList properties;
    reader.readRecord(properties);
    for (const TStreamProperty &p : properties) {
        const int v = int(std::clamp<std::int64_t>(p.value.integer, 0, 1 << 24));
        if (p.name == "ColCount")
            h.cols = v;
        else if (p.name == "RowCount")
            h.rows = v;
        else if (p.name == "ID")
            h.id = v;
    }
    return h;
}

} // namespace

void TExStringGrid::TPartDeleter::operator()(TGridExchange *part) const { delete part; }

TExStringGrid::TPart<TGridExchange> TExStringGrid::newExchange(TExStringGrid &)
{
    return TPart<TGridExchange>(new TGridExchange);
}

QPoint TExStringGrid::ClipTopLeft() const { return exchange().clipTopLeft; }
TExStringGrid::TClipOperation TExStringGrid::ClipLastOp() const { return exchange().clipLastOp; }

// --- copying -----------------------------------------------------------------------------------------

QString TExStringGrid::FormatSelectionText(const platform::TRect &R, bool Disjunct)
{
    TGridExchange &x = exchange();
    x.clipTopLeft = QPoint(R.Left, R.Top);
    const bool skipRows = Disjunct && m_mouseActions.DisjunctRowSelect && !m_mouseActions.DisjunctColSelect;
    const bool skipCols = Disjunct && m_mouseActions.DisjunctColSelect;
    std::vector<int> cols; // real columns, looked up once
    for (int c = R.Left; c <= R.Right; ++c)
        if (!skipCols || TGridSelection::flag(m_selection->colSelect, c))
            cols.push_back(RealColIndex(c));
    std::vector<int> rows;
    for (int r = R.Top; r <= R.Bottom; ++r)
        if (!skipRows || TGridSelection::flag(m_selection->rowSelect, selectionFlagRow(*this, r)))
            rows.push_back(r);
    ExportNotification(esExportStart, -1);
    // The text's size is measured first, a walk a descendant sees too: a
    // range of every normal row is told as the rows the copy writes.
    const bool everyNormalRow = R.Top <= FixedRows() && R.Bottom >= RowCount() - FixedFooters() - 1;
    for (const int r : rows)
        ExportNotification(everyNormalRow ? esExportNewRow : esExportSelRow, r);
    TClipboardTextWriter writer(qsizetype(rows.size()) * qsizetype(cols.size()) * 8);
    for (const int r : rows) {
        ExportNotification(esExportNewRow, r);
        bool first = true;
        for (const int real : cols) {
            // The save hook reads the cell itself, as every export does.
            QString t;
            DoSaveCell(real, r, t);
            if (t.startsWith(QLatin1String("|\\")))
                t = DecodeWideCellText(t);
            bool replaced = true;
            if (!m_navigation.CopyHTMLTagsToClipboard && t.contains(u'<') && t.contains(QLatin1String("</")))
                t = GetStrippedCell(real, r);
            else if (isRichText(t))
                t = richCellPlainText(t);
            else
                replaced = false;
            // The plain text of a tagged or rich cell, of several lines: the
            // quoted one-line form a spreadsheet reads as one cell.
            if (ExcelClipboardFormat() && replaced && Multilinecells() && t.contains(u'\r')) {
                t.replace(QStringLiteral("\r\n"), QString(QChar(11)));
                writer.addWrittenField(QLatin1Char('"') + t + QLatin1Char('"'), first);
            } else {
                writer.addField(t, first);
            }
            first = false;
        }
        writer.endRow();
    }
    ExportNotification(esExportDone, -1);
    if (cols.empty())
        return {};
    // A range of one row goes out without a line break.
    return writer.take(rows.size() <= 1);
}

void TExStringGrid::copyRangeToClipboard(const platform::TRect &R, bool Disjunct)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(FormatSelectionText(R, Disjunct));
    if (m_navigation.AllowRTFClipboard) {
        const QString topLeft = Cells(RealColIndex(R.Left), R.Top);
        if (topLeft.contains(QStringLiteral("{\\")))
            data->setData(mime::RichText, topLeft.toLatin1());
    }
    if (AllowFmtClipboard()) {
        const platform::TRect real{RealColIndex(R.Left), R.Top, RealColIndex(R.Right), R.Bottom};
        data->setData(GridCellsClipboardFormat(), gridCellsPayload(SaveRectToBinStream(real)));
    }
    clipboard().setMimeData(data.release());
}

void TExStringGrid::widenSelectionOverMerges()
{
    const TGridRect sel = normalisedGridRect(Selection());
    TGridRect wide = sel;
    // The corners' merges are those of the real columns shown there; the
    // selection widens to the shown columns the areas cover.
    const TGridRect first = FullCell(RealColIndex(sel.Left), sel.Top);
    const TGridRect last = FullCell(RealColIndex(sel.Right), sel.Bottom);
    // The first shown column at or after the area's first; the last shown
    // one at or before its last.
    const int firstShown = DisplColIndex(first.Left);
    const int lastShown = DisplColIndex(last.Right + 1) - 1;
    wide.Left = std::min(wide.Left, firstShown);
    wide.Top = std::min(wide.Top, first.Top);
    wide.Right = std::max(wide.Right, lastShown);
    wide.Bottom = std::max(wide.Bottom, last.Bottom);
    if (wide.Left != sel.Left || wide.Top != sel.Top || wide.Right != sel.Right || wide.Bottom != sel.Bottom)
        setSelection(wide);
}

platform::TRect TExStringGrid::selectionCopyRange(bool &Disjunct)
{
    const TGridRect sel = normalisedGridRect(Selection());
    // With the grid's own format the copy is the selection rectangle.
    Disjunct = (m_mouseActions.DisjunctRowSelect || m_mouseActions.DisjunctColSelect) && !AllowFmtClipboard();
    if (Disjunct && m_mouseActions.DisjunctRowSelect)
        return {FixedCols(), SaveStartRow(), ColCount() - FixedRightCols() - 1, SaveEndRow()};
    if (Disjunct)
        return {SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()};
    return {sel.Left, sel.Top, sel.Right, sel.Bottom};
}

void TExStringGrid::CopySelectionToClipboard()
{
    widenSelectionOverMerges();
    bool disjunct = false;
    const platform::TRect R = selectionCopyRange(disjunct);
    copyRangeToClipboard(R, disjunct);
    exchange().clipLastOp = coCopy;
}

void TExStringGrid::CopyToClipBoard()
{
    copyRangeToClipboard({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, false);
    exchange().clipLastOp = coCopy;
}

void TExStringGrid::CopyToClipBoardAsHTML()
{
    // The clipboard's HTML framing around the grid's document, which the
    // platform's HTML type holds without the header of offsets; the text
    // twin is the same markup.
    const QByteArray framed = BuildHtmlClipboardText(SaveToHTMLString(QString()));
    const QString html = QString::fromUtf8(htmlClipboardDocument(framed).value_or(QByteArray()));
    auto data = std::make_unique<QMimeData>();
    data->setHtml(html);
    data->setText(html);
    clipboard().setMimeData(data.release());
}

QString TExStringGrid::GetSelectionAsText()
{
    const TGridRect sel = normalisedGridRect(Selection());
    return FormatSelectionText({sel.Left, sel.Top, sel.Right, sel.Bottom}, false);
}

// --- cutting -----------------------------------------------------------------------------------------

bool TExStringGrid::pasteAllowed(TRealCol RealCol, int ARow)
{
    return m_navigation.AllowClipboardAlways || IsEditable(RealCol.v, ARow);
}

void TExStringGrid::clearCutRange(const platform::TRect &R, bool freeProperties, bool recordUndo)
{
    TExGridUndoRedo *undo = recordUndo ? UndoRedo() : nullptr;
    const auto sequence = undoSequence(undo);
    const bool mark = Appearance().ShowModified.Enabled;
    for (int r = R.Top; r <= R.Bottom; ++r) {
        for (int c = R.Left; c <= R.Right; ++c) {
            const TRealCol real = realOf(TDisplCol(c));
            if (!pasteAllowed(real, r))
                continue;
            if (undo)
                undo->RegisterChange(real.v, r, Cells(real.v, r), QString());
            setCells(real.v, r, QString());
            if (freeProperties)
                FreeCellProperties(real.v, r);
        }
        if (mark)
            setRowModified(r, true);
    }
}

void TExStringGrid::CutToClipboard()
{
    const platform::TRect R{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()};
    copyRangeToClipboard(R, false);
    clearCutRange(R, false, false);
    exchange().clipLastOp = coCut;
}

void TExStringGrid::clearPickedCells(const platform::TRect &R)
{
    // The cells the copy of picked rows or columns took (FormatSelectionText), and
    // no others: not the fixed or hidden cells of a picked row, nor the
    // fixed rows of a picked column.
    const bool skipRows = m_mouseActions.DisjunctRowSelect && !m_mouseActions.DisjunctColSelect;
    const bool mark = skipRows && Appearance().ShowModified.Enabled;
    // ClearRect maps its columns to real ones itself only with SaveHiddenCells.
    const auto store = [this](int c) { return SaveHiddenCells() ? c : RealColIndex(c); };
    if (m_mouseActions.DisjunctColSelect) {
        for (int c = R.Left; c <= R.Right; ++c)
            if (TGridSelection::flag(m_selection->colSelect, c))
                ClearRect(store(c), R.Top, store(c), R.Bottom);
        return;
    }
    for (int r = R.Top; r <= R.Bottom; ++r) {
        if (skipRows && !TGridSelection::flag(m_selection->rowSelect, selectionFlagRow(*this, r)))
            continue;
        if (SaveHiddenCells() || NumHiddenColumns() == 0)
            ClearRect(R.Left, r, R.Right, r);
        else
            for (int c = R.Left; c <= R.Right; ++c)
                ClearRect(store(c), r, store(c), r);
        if (mark)
            setRowModified(r, true);
    }
}

void TExStringGrid::CutSelectionToClipboard()
{
    const TGridRect sel = normalisedGridRect(Selection());
    CopySelectionToClipboard();
    // The copy widened the selection over merged cells: what it copied
    // goes.
    bool disjunct = false;
    const platform::TRect copied = selectionCopyRange(disjunct);
    if (disjunct)
        clearPickedCells(copied);
    else
        clearCutRange(copied, AllowFmtClipboard(), true);
    exchange().clipLastOp = coCut;
    DoCellsChanged({sel.Left, sel.Top, sel.Right, sel.Bottom});
    if (NumHiddenColumns() > 0)
        InvalidateGrid();
}

// --- pasting -----------------------------------------------------------------------------------------

void TExStringGrid::PasteCellText(int ACol, int ARow, const QString &Value)
{
    const int c = RealColIndex(ACol);
    if (TExGridUndoRedo *undo = UndoRedo())
        undo->RegisterChange(c, ARow, Cells(c, ARow), Value);
    if (HasCheckBox(c, ARow))
        SetCheckBoxStateNotify(c, ARow, Value == CheckTrue());
    else
        setCells(c, ARow, Value);
    if (c != ACol)
        RepaintCell(ACol, ARow);
}

void TExStringGrid::MarkRowsModified(QPoint Source, const platform::TRect &Target, TClipOperation LastOp)
{
    if (!Appearance().ShowModified.Enabled)
        return;
    for (int r = std::max(0, Target.Top); r <= Target.Bottom && r < RowCount(); ++r)
        setRowModified(r, true);
}

int TExStringGrid::ParseTextToCells(const QString &Text, int ACol, int ARow, int &Rows, int &Cols)
{
    Rows = Cols = 0;
    TGridExchange &x = exchange();
    x.pasteLeftOut = 0;
    if (ACol < 0 || ARow < 0)
        return 0;
    // FEditDisable: the selection resizer's fill.
    if (!TakesPastedText(*this, FEditDisable))
        return 0;
    const TClipboardTable table = parseClipboardText(Text);
    TExGridUndoRedo *undo = UndoRedo();
    const auto sequence = undoSequence(undo);
    const bool insert = m_navigation.ClipboardPasteAction == TClipboardPasteAction::paInsert;
    int count = 0;
    int widest = 0;
    int row = ARow;
    for (auto line_it = table.rows.begin(); line_it != table.rows.end(); ++line_it) {
        const std::vector<QString> &line = *line_it;
        const int dataEnd = RowCount() - (FloatingFooter().ShowsLastRow() ? 1 : 0);
        if (insert && !(line.size() == 1 && line.front().isEmpty()))
            InsertRows(std::min(row, RowCount()), 1);
        else if (row >= dataEnd) {
            if (!m_navigation.AllowClipboardRowGrow) {
                for (; line_it != table.rows.end(); ++line_it)
                    x.pasteLeftOut += int(
                        std::count_if(line_it->begin(), line_it->end(), [](const QString &f) { return !f.isEmpty(); }));
                break;
            }
            setRowCount(RowCount() + (row - dataEnd) + 1);
        }
        ++Rows;
        ImportNotification(x.pasteAll ? isImportNewRow : isImportSelRow, row);
        for (std::size_t i = 0; i < line.size(); ++i) {
            ++count;
            const int col = ACol + int(i);
            // The grid grows field by field, as the text reaches past it.
            if (col >= ColCount() && m_navigation.AllowClipboardColGrow)
                setColCount(col + 1);
            if (col >= ColCount() || !pasteAllowed(realOf(TDisplCol(col)), row)) {
                x.pasteLeftOut += line[i].isEmpty() ? 0 : 1;
                continue;
            }
            QString value = line[i];
            bool allow = true;
            const bool wide = value.startsWith(QStringLiteral("|\\"));
            if (wide) {
                QString plain = DecodeWideCellText(value);
                if (OnClipboardBeforePasteWideCell)
                    OnClipboardBeforePasteWideCell(this, col, row, plain, allow);
                value = EncodeWideCellText(plain);
            } else if (OnClipboardBeforePasteCell) {
                OnClipboardBeforePasteCell(this, col, row, value, allow);
            }
            if (!allow) {
                x.pasteLeftOut += line[i].isEmpty() ? 0 : 1;
                continue;
            }
            PasteCellText(col, row, value);
            if (wide && OnClipboardAfterPasteWideCell)
                OnClipboardAfterPasteWideCell(this, col, row, DecodeWideCellText(value));
            else if (!wide && OnClipboardAfterPasteCell)
                OnClipboardAfterPasteCell(this, col, row, value);
        }
        widest = std::max(widest, int(line.size()));
        Cols = widest; // the text's real width, not its last line's
        ++row;
    }
    // A final line break leaves an empty field after it, which counts.
    x.pastedFinalBreak = Text.endsWith(u'\r') || Text.endsWith(u'\n');
    if (x.pastedFinalBreak)
        ++count;
    if (Rows == 0)
        return count;
    const platform::TRect pasted{ACol, ARow, ACol + std::max(1, widest) - 1, ARow + Rows - 1};
    MarkRowsModified(x.clipTopLeft, pasted, x.clipLastOp);
    DoCellsChanged(
        {RealColIndex(pasted.Left), pasted.Top, RealColIndex(std::min(pasted.Right, ColCount() - 1)), pasted.Bottom});
    return count;
}

int TExStringGrid::readClipboardCells(int ACol, int ARow, int &Rows, int &Cols)
{
    Rows = Cols = 0;
    exchange().pastedFinalBreak = false;
    const QMimeData *data = clipboard().mimeData();
    if (!data)
        return 0;
    const TEnumFormats formats(*data);
    if (AllowFmtClipboard() && formats.HasGridCells()) {
        // The one bounded reader of our cells: a block that lies about its
        // length or holds no cell stream falls through to the text.
        const auto stream = cellStreamOf(formats);
        // Each cell takes a record of many bytes: a header that counts more
        // cells than the block has bytes would grow the grid on its word.
        const TStreamHeader h = stream ? readStreamHeader(*stream) : TStreamHeader{};
        if (stream && std::int64_t(h.cols) * h.rows <= stream->size()) {
            BeforePaste();
            const bool insert = m_navigation.ClipboardPasteAction == TClipboardPasteAction::paInsert;
            const int cols0 = ColCount();
            const int rows0 = RowCount();
            const bool grows = insert || m_navigation.AllowClipboardColGrow || m_navigation.AllowClipboardRowGrow;
            if (ACol + h.cols > ColCount() && m_navigation.AllowClipboardColGrow)
                setColCount(ACol + h.cols);
            if (ARow + h.rows > RowCount() && m_navigation.AllowClipboardRowGrow)
                setRowCount(ARow + h.rows);
            if (insert)
                InsertRows(std::min(ARow, RowCount()), h.rows);
            try {
                LoadAtPointFromBinStream(QPoint(ACol, ARow), *stream);
            } catch (...) {
                // A stream that does not read leaves the grid as it was,
                // without the room made for it.
                if (insert)
                    RemoveRows(std::min(ARow, RowCount() - 1), h.rows);
                setRowCount(rows0);
                setColCount(cols0);
                throw;
            }
            const TGridExchange &x = exchange();
            const QPoint source = h.id == GridID() ? x.clipTopLeft : QPoint(-1, -1);
            MarkRowsModified(source, {ACol, ARow, ACol + h.cols - 1, ARow + h.rows - 1}, x.clipLastOp);
            // A paste that may grow the grid reports the grid's size.
            Rows = grows ? RowCount() : h.rows;
            Cols = grows ? ColCount() : h.cols;
            AfterPaste();
            return h.cols * h.rows;
        }
    }
    if (m_navigation.AllowRTFClipboard && formats.HasRTF()) {
        if (pasteAllowed(realOf(TDisplCol(ACol)), ARow))
            PasteCellText(ACol, ARow, formats.RTF());
        Rows = Cols = 1;
        return 0;
    }
    if (formats.HasText())
        return ParseTextToCells(formats.Text(), ACol, ARow, Rows, Cols);
    return 0;
}

void TExStringGrid::PasteFromClipboard()
{
    ImportNotification(isImportStart, -1);
    exchange().pasteAll = true;
    int rows = 0, cols = 0;
    readClipboardCells(SaveStartCol(), SaveStartRow(), rows, cols);
    ImportNotification(isImportDone, -1);
    exchange().pasteAll = false;
    RecalcFooter();
}

void TExStringGrid::SetSelectionAsText(const QString &Value)
{
    const TGridRect sel = normalisedGridRect(Selection());
    const TClipboardTable table = parseClipboardText(Value);
    int row = sel.Top;
    int widest = 0;
    for (const std::vector<QString> &line : table.rows) {
        // A floating footer's row stays the last: the grid grows under it.
        const int dataEnd = RowCount() - (FloatingFooter().ShowsLastRow() ? 1 : 0);
        if (row >= dataEnd && row > sel.Top)
            setRowCount(RowCount() + row - dataEnd + 1);
        else if (row >= RowCount())
            setRowCount(row + 1);
        if (sel.Left + int(line.size()) > ColCount())
            setColCount(sel.Left + int(line.size()));
        for (std::size_t i = 0; i < line.size(); ++i)
            SetGridCell(RealColIndex(sel.Left + int(i)), row, line[i]);
        widest = std::max(widest, int(line.size()));
        ++row;
    }
    if (row > sel.Top && widest > 0)
        DoCellsChanged({RealColIndex(sel.Left), sel.Top, RealColIndex(sel.Left + widest - 1), row - 1});
}

bool TExStringGrid::clipboardShortCut(std::uint16_t Key, platform::TShiftState Shift)
{
    if (!m_navigation.AllowClipboardShortCuts)
        return false;
    const bool ctrl = Shift.testFlag(platform::ssCtrl);
    const bool shift = Shift.testFlag(platform::ssShift);
    enum { none, cut, paste, copy } op = none;
    if (ctrl && Key == 'X')
        op = cut;
    else if (ctrl && Key == 'V')
        op = paste;
    else if (ctrl && (Key == platform::VK_INSERT || Key == 'C'))
        op = copy;
    else if (shift && Key == platform::VK_INSERT)
        op = paste;
    else if (shift && Key == platform::VK_DELETE)
        op = cut;
    if (op == none)
        return false;
    bool allow = true;
    const auto &event = op == cut ? OnClipboardCut : op == paste ? OnClipboardPaste : OnClipboardCopy;
    if (event)
        event(this, allow);
    if (!allow)
        return true;
    if (op == cut)
        CutSelectionToClipboard();
    else if (op == paste)
        PasteSelectionFromClipboard();
    else
        CopySelectionToClipboard();
    return true;
}

} // namespace controls
