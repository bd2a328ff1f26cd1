// Fixed-width text files: each column padded or cut to a width, no header.
#include "controls/base/PercentSteps.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/CsvCodec.h"
#include "controls/grid/model/core/GridError.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// A line break inside a cell would start a new record: it is a blank here.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

void TExStringGrid::SaveToFixed(const QString &FileName, TIntList &positions)
{
    // The file is made first: one that cannot be made fails the save before
    // any row is reported; the old file is replaced only by a whole new one.
    platform::AtomicFileWriter file;
    if (!file.open(FileName))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName);
    const int hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    const int startCol = SaveStartCol();
    const int endCol = SaveEndCol() + hidden;
    const auto realCol = [&](int c) { return hidden > 0 ? c : RealColIndex(c); };
    for (int c = startCol + positions.Count(); c <= endCol; ++c)
        positions.Add(MaxColumnTextLength(realCol(c)) + 1);
    QStringList lines;
    ExportNotification(esExportStart, SaveStartRow());
    int last = -1;
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        QString line;
        for (int c = startCol; c <= endCol; ++c) {
            QString text;
            DoSaveCell(realCol(c), r, text);
            const int width = std::max(0, positions.Items(c - startCol));
            line += oneLine(text).left(width).leftJustified(width, u' ');
        }
        lines << line;
        fireFileProgress(percentOfSteps(r, RowCount() - 1), last);
    }
    ExportNotification(esExportDone, -1);
    if (!file.commit(encodeCsvText(lines, false)))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName);
}

void TExStringGrid::LoadFromFixed(const QString &FileName, TIntList &positions, bool DoTrim, int MaxRows)
{
    const platform::FileRead read = platform::readWholeFile(FileName);
    if (!read.ok())
        throw ZOraZaziRarar(QStringLiteral("File ") + FileName + QStringLiteral(" not found"));
    std::vector<int> starts;
    for (int i = 0; i < positions.Count(); ++i)
        starts.push_back(positions.Items(i));
    std::sort(starts.begin(), starts.end());
    for (int i = 0; i < int(starts.size()); ++i)
        positions.SetInteger(i, starts[i]);
    // Each pair of neighbouring positions marks a column; no position at
    // all still leaves the fixed columns standing.
    setColCount(FixedCols() + std::max(int(starts.size()) - 1, 0));
    const QStringList lines = csvPhysicalLines(decodeCsvText(read.bytes));
    int row = SaveStartRow();
    const int limit = MaxRows == -1 ? int(lines.size()) : std::max(1, MaxRows);
    const int count = std::min(limit, int(lines.size()));
    // The grid grows once to the lines read, as growing row by row would
    // leave it.
    if (count > 0 && row + count > RowCount())
        setRowCount(row + count);
    for (int i = 0; i < count; ++i) {
        const QString &line = lines[i];
        for (size_t k = 0; k + 1 < starts.size(); ++k) {
            const int from = std::max(1, starts[k]);
            const int length = std::max(0, starts[k + 1] - from);
            QString field = line.mid(from - 1, length);
            if (DoTrim)
                field = field.trimmed();
            DoLoadCell(SaveStartCol() + int(k), row, field);
        }
        ++row;
    }
    DoCellsChanged(platform::Rect(0, 0, ColCount(), RowCount()));
    RecalcFooter();
}

} // namespace controls
