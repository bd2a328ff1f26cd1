// Document export without a word processor: the grid's own text and then
// its cells as a table, in a new ".odt" document or put into an existing
// one at a bookmark or at its end, written by the grid's office codecs.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/office/OdtDocument.h"
#include "platform/AtomicFile.h"
#include "platform/Automation.h"
#include "platform/ui/BusyCursor.h"

#include <QFile>

#include <functional>

namespace controls {

namespace {

// Writes the grid's cells as a table into an OpenDocument text file. Both entry points first
// reject any name not ending in ".odt", in any letter case. They then gather every cell into a
// TDocTable through the grid's save hook, and hand a builder to writeDocument, which turns a
// builder failure or a write failure into an exception. SaveToDOC builds a fresh document.
// AppendToDoc first reads the existing file and checks that it is a zip holding "content.xml",
// then rebuilds it from those bytes plus the table.
void refuseOtherDocumentKinds(const QString &Filename)
{
    if (!Filename.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive))
        throw ZOraZaziRarar(QStringLiteral("Documents are written as .odt files only: ") + Filename);
}

// Only right and centre are told apart; left justify and every other value become Left.
TDocCell::Align cellAlign(TAlignment ha)
{
    switch (ha) {
    case taRightJustify:
        return TDocCell::Right;
    case taCenter:
        return TDocCell::Center;
    default:
        return TDocCell::Left;
    }
}

// Takes every row and column, fixed ones included, with the window title as caption. The counters
// d and g run from 1 and are shifted back by one for the cell address. The export notification
// gets d, so for 3 rows the hook sees 0 at the start, then 1, 2, 3, then -1 when done.
TDocTable docTableOfCells(TExStringGrid &grid)
{
    TDocTable table;
    table.caption = grid.windowTitle();
    const int rows = grid.RowCount();
    const int cols = grid.ColCount();
    table.rows.reserve(size_t(std::max(0, rows)));
    grid.ExportNotification(TExStringGrid::esExportStart, 0);
    for (int d = 1; d <= rows; ++d) {
        grid.ExportNotification(TExStringGrid::esExportNextRow, d);
        std::vector<TDocCell> row;
        row.reserve(size_t(std::max(0, cols)));
        for (int g = 1; g <= cols; ++g) {
            const int realCol = grid.RealColIndex(g - 1);
            QString text;
            grid.DoSaveCell(realCol, d - 1, text);
            // Left stays unless ResolveCellAlignment sets something else.
            TAlignment ha = taLeftJustify;
            TVAlignment va = vtaTop;
            grid.ResolveCellAlignment(realCol, d - 1, ha, va);
            row.push_back({text, cellAlign(ha)});
        }
        table.rows.push_back(std::move(row));
    }
    grid.ExportNotification(TExStringGrid::esExportDone, -1);
    return table;
}

// The builder fills error and returns nothing on failure, so the file is left untouched.
void writeDocument(const QString &Filename, const std::function<std::optional<QByteArray>(QString &)> &build)
{
    QString error;
    const std::optional<QByteArray> bytes = build(error);
    if (!bytes)
        throw platform::EOleSysError(Filename + QStringLiteral(": ") + error);
    if (!platform::writeFileAtomically(Filename, *bytes, &error))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + Filename + QStringLiteral(": ") + error);
}

} // namespace

void TExStringGrid::SaveToDOC(const QString &Filename, bool CreateNewDocument)
{
    // Where no word processor runs no document is active: a new one is made
    // either way and saved under the name.
    Q_UNUSED(CreateNewDocument);
    const platform::BusyCursor busy;
    refuseOtherDocumentKinds(Filename);
    const TDocTable table = docTableOfCells(*this);
    writeDocument(Filename, [&](QString &error) { return buildOdtDocument(table, error); });
}

void TExStringGrid::AppendToDoc(const QString &Filename, const QString &Bookmark)
{
    const platform::BusyCursor busy;
    refuseOtherDocumentKinds(Filename);
    QFile file(Filename);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::EOleSysError(QStringLiteral("Cannot open %1: %2").arg(Filename, file.errorString()));
    // The original bytes are kept whole, because the appended document is rebuilt from them and
    // then written over the same name.
    const QByteArray document = file.readAll();
    file.close();
    QString error;
    const std::unique_ptr<TZipReader> zip = TZipReader::open(document, error);
    if (!zip || !zip->contains(QStringLiteral("content.xml")))
        throw platform::EOleSysError(Filename + QStringLiteral(": ")
                                     + (zip ? QStringLiteral("The document has no content part") : error));
    // The table is gathered only after the file has passed the checks, so a rejected file fires no
    // export notifications.
    const TDocTable table = docTableOfCells(*this);
    writeDocument(Filename, [&](QString &error) { return appendOdtTable(document, Bookmark, table, error); });
}

} // namespace controls
