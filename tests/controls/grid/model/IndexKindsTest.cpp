// Every grid operation that takes or gives a column or row index, run with
// a hidden column before, at and after the index, with hidden rows, and
// after a column move: each must address the kind of index it is documented
// to take (store/real column, display column, display row, real row).
#include "GridFixture.h"

#include "controls/grid/model/ExCGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <string>

using namespace controls;
using stringgridtest::label;

namespace {

// Five columns, six rows (one fixed); cell (c, r) holds "c:r".
struct IndexGrid {
    // Sets the column and row counts before fillLabels runs, so each of the 5 x 6 cells gets its
    // "c:r" label, with c the real column and r the real row.
    IndexGrid()
    {
        grid.setColCount(5);
        grid.setRowCount(6);
        // Row 0 is the fixed header row and holds "c:0", which is why ColumnByHeader finds "3:0"
        // and why the helpers start reading at row 1.
        grid.setFixedRows(1);
        // With no fixed columns, display column 0 is an ordinary column that can be hidden, moved
        // and selected like the rest.
        grid.setFixedCols(0);
        stringgridtest::fillLabels(grid);
    }
    TExStringGrid grid;
};

// One table row. prepare puts the grid into the situation, run performs the operation and returns
// a string, and that string is compared with expected. operation, kind and situation serve only to
// label a failure.
struct Case {
    const char *operation;
    const char *kind;
    const char *situation;
    std::function<void(TExStringGrid &)> prepare;
    std::function<QString(TExStringGrid &)> run;
    // The exact text run must return, including doubled spaces where a cell reads empty and tabs
    // between copied cells.
    const char *expected;
};

// Reads column c from row 1 to the last row RowCount reports, skipping fixed row 0, and joins the
// cells with single spaces. trimmed drops only the outer spaces, so an empty cell inside leaves a
// double space ("0:2  0:3 0:4 0:5") and an emptied column gives "". The hidden-row cases expect
// RowCount to count only shown rows: after HideRow(1) and RemoveRows(1, 1), it reads display rows
// 1 to 3.
QString col(TExStringGrid &g, int c)
{
    QString out;
    for (int r = 1; r < g.RowCount(); ++r)
        out += g.Cells(c, r) + QLatin1Char(' ');
    return out.trimmed();
}

// Reads row r in display order. Each display column d below ColCount is mapped to its real column
// with RealColIndex, because Cells takes a real column. With real 1 and 3 hidden, ColCount is 3,
// and d = 0, 1, 2 read real 0, 2 and 4, giving "0:1 2:1 4:1".
QString displayRow(TExStringGrid &g, int r)
{
    QString out;
    for (int d = 0; d < g.ColCount(); ++d)
        out += g.Cells(g.RealColIndex(d), r) + QLatin1Char(' ');
    return out.trimmed();
}

// Shorthand used by the prepare steps; its index is a real column.
void hide(TExStringGrid &g, int c) { g.HideColumn(c); }

// The cells of one row of an HTML save, each with its COLSPAN when it has
// one and "R" when its class aligns it right.
QString htmlRow(TExStringGrid &g, int row)
{
    // The temporary directory is removed when dir leaves scope at the return.
    QTemporaryDir dir;
    const QString html = g.SaveToHTMLString(dir.path());
    // Piece 0 of the split on "<TR>" is the text before the first row, so table row r is piece r +
    // 1, cut at its "</TR>". For row 2, this is the text between the third "<TR>" and the next
    // "</TR>".
    const QString tr = html.section(QStringLiteral("<TR>"), row + 1, row + 1).section(QStringLiteral("</TR>"), 0, 0);
    QStringList cells;
    // Splitting on "<TD" leaves one piece per cell, each starting with its attributes. "</TD>"
    // does not contain "<TD", so closing tags stay inside their piece. Pieces without '>' hold no
    // tag and are dropped.
    for (const QString &td : tr.split(QStringLiteral("<TD"), Qt::SkipEmptyParts)) {
        if (!td.contains(u'>'))
            continue;
        // open is the attribute text up to the first '>'; the cell text runs from there to the
        // next '<'.
        const QString open = td.section(u'>', 0, 0);
        QString cell = td.section(u'>', 1, 1).section(u'<', 0, 0);
        // A spanning cell gets "+" and its COLSPAN value appended, so a cell over two shown
        // columns reads like "2:2+2".
        if (open.contains(QStringLiteral("COLSPAN")))
            cell += QLatin1Char('+') + open.section(QStringLiteral("COLSPAN=\""), 1, 1).section(u'"', 0, 0);
        // The class name is looked up in the page's own style rules, from ".name {" to the closing
        // brace. Only a non-empty class whose rule sets right alignment appends "R", as in "3:2R".
        const QString cls = open.section(QStringLiteral("class=\""), 1, 1).section(u'"', 0, 0);
        const QString style = html.section(QLatin1Char('.') + cls + QStringLiteral(" {"), 1, 1).section(u'}', 0, 0);
        if (!cls.isEmpty() && style.contains(QStringLiteral("text-align: right")))
            cell += QStringLiteral("R");
        cells << cell;
    }
    return cells.join(u' ');
}

// The cell texts of the first record an XML save writes.
QString xmlFirstRecord(TExStringGrid &g)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.xml"));
    // Fixed cells are left out, so the first record holds grid row 1 rather than header row 0.
    g.setSaveFixedCells(false);
    g.SaveToXML(file, QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
    QFile f(file);
    // A failed open returns a text no case expects, so the comparison fails with a readable value.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    const QString xml = QString::fromLatin1(f.readAll());
    // Keeps only the text between the first "<R>" record tag, the tag passed to SaveToXML above,
    // and its "</R>".
    const QString record = xml.section(QStringLiteral("<R>"), 1, 1).section(QStringLiteral("</R>"), 0, 0);
    QStringList texts;
    // Each CRLF-separated line of the record holds one element. Its text is what lies between the
    // first '>' and the next '<'. SkipEmptyParts drops the blank line that follows "<R>".
    for (const QString &line : record.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        texts << line.section(u'>', 1, 1).section(u'<', 0, 0);
    return texts.join(u' ');
}

// The fixed-width save's line of the first saved row, and the number of
// widths it used.
QString fixedFirstLine(TExStringGrid &g)
{
    // SaveToFixed gets an empty list; how many widths it holds afterwards is appended after '|'.
    TIntList widths;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.txt"));
    // The header row is not saved, so the first line is grid row 1.
    g.setSaveFixedCells(false);
    g.SaveToFixed(file, widths);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    // value(0) gives the first line, or an empty string if there is none. The expectations show
    // that line padded, as in "0:1 2:1 3:1 4:1 " with its trailing space, followed by "|4".
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")).value(0) + QLatin1Char('|')
           + QString::number(widths.Count());
}

// The grid saved as a workbook without its fixed cells and read back:
// the count of columns (or rows) read, then the first row as read.
QString workbookReadBack(TExStringGrid &g, bool countRows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.xlsx"));
    // The header row is not written, so the first row read back is grid row 1.
    g.setSaveFixedCells(false);
    g.SaveToXLS(file, true);
    TExStringGrid back;
    // The reading grid has no fixed rows or columns, so every read cell lands in an ordinary cell
    // and row 0 is the first saved row.
    back.setFixedCols(0);
    back.setFixedRows(0);
    back.LoadFromXLS(file);
    // With one of five columns hidden, the expected count is 4. With one of five body rows hidden,
    // RowCount is expected to be 4.
    return QString::number(countRows ? back.RowCount() : back.ColCount()) + QLatin1Char('|') + displayRow(back, 0);
}

// Builds the table once. The static vector is initialized on the first call and returned by
// reference afterwards. The generic lambdas take auto & and bind to TExStringGrid & through
// std::function.
const std::vector<Case> &cases()
{
    // Cases are grouped by operation, and the comment above each group names the index kind it
    // takes. Cells takes a real column and a display row, while AllCells takes a real column and a
    // real row. With row 1 hidden, display row 1 is real row 2, so Cells(2, 1) reads "2:2".
    static const std::vector<Case> list = {
        // Cells: real column, display row.
        {"Cells", "real column", "hidden at", [](auto &g) { hide(g, 2); }, [](auto &g) { return g.Cells(2, 1); },
         "2:1"},
        {"Cells", "real column", "hidden before", [](auto &g) { hide(g, 1); }, [](auto &g) { return g.Cells(2, 1); },
         "2:1"},
        {"Cells", "display row", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) { return g.Cells(2, 1); }, "2:2"},
        // AllCells: real column, real row.
        {"AllCells", "real column, real row", "hidden row at", [](auto &g) { g.HideRow(2); },
         [](auto &g) { return g.AllCells(3, 2); }, "3:2"},
        {"AllCells", "real column, real row", "hidden row before, column hidden before",
         [](auto &g) {
             // Neither hidden index shifts AllCells: real column 3, real row 3 still reads "3:3".
             g.HideRow(1);
             hide(g, 0);
         },
         [](auto &g) { return g.AllCells(3, 3); }, "3:3"},
        {"setAllCells", "real column, real row", "hidden column before, hidden row before",
         [](auto &g) {
             hide(g, 1);
             g.HideRow(1);
         },
         [](auto &g) {
             // Writes real column 2, real row 3, with a column and a row before it hidden.
             g.setAllCells(2, 3, QStringLiteral("x"));
             // Hidden row 1 shifts display rows by one, so the value written at real row 3 is read
             // back at display row 2.
             return g.Cells(2, 2);
         },
         "x"},
        // The conversions.
        {"RealColIndex", "display to real", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) { return QString::number(g.RealColIndex(1)); }, "2"},
        {"RealColIndex", "display to real", "hidden after", [](auto &g) { hide(g, 3); },
         [](auto &g) { return QString::number(g.RealColIndex(1)); }, "1"},
        {"RealColIndex", "display to real", "past the last", [](auto &g) { hide(g, 1); },
         [](auto &g) { return QString::number(g.RealColIndex(g.ColCount())); }, "5"},
        {"DisplColIndex", "real to display", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) { return QString::number(g.DisplColIndex(3)); }, "2"},
        {"RealRowIndex", "display to real", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) { return QString::number(g.RealRowIndex(1)); }, "2"},
        {"DisplRowIndex", "real to display", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) { return QString::number(g.DisplRowIndex(3)); }, "2"},
        {"RealCol", "current display column to real", "hidden before",
         [](auto &g) {
             // With real 0 hidden, display column 1 is real column 2, so RealCol gives 2. The
             // RealColIndex cases above follow the same mapping. Hiding real 1 makes display 1
             // real 2, and hiding real 3 leaves display 1 at real 1. Display 4, one past the last
             // of four shown columns, maps to 5, one past the last real column.
             hide(g, 0);
             g.setCol(1);
         },
         [](auto &g) { return QString::number(g.RealCol()); }, "2"},
        // Hiding and showing: real columns.
        {"HideColumn", "real column", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // Real 1 is already hidden, so this hides real 3, not display 3 (which is real 4).
             // The shown row is real 0, 2 and 4.
             g.HideColumn(3);
             return displayRow(g, 1);
         },
         "0:1 2:1 4:1"},
        {"UnHideColumn", "real column", "two hidden", [](auto &g) { g.HideColumns(1, 3); },
         [](auto &g) {
             // The expectation shows that HideColumns(1, 3) hid real 1 to 3. Unhiding real 2
             // leaves 1 and 3 hidden.
             g.UnHideColumn(2);
             return displayRow(g, 1);
         },
         "0:1 2:1 4:1"},
        {"IsHiddenColumn", "real column", "hidden at", [](auto &g) { hide(g, 2); },
         [](auto &g) { return QString::number(g.IsHiddenColumn(2)) + QString::number(g.IsHiddenColumn(3)); }, "10"},
        // Widths: AllColWidths real, ColWidths display.
        {"AllColWidths", "real column", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // While real 1 is hidden, real column 3 is display column 2, so a width set through
             // AllColWidths reads back at ColWidths(2).
             g.setAllColWidths(3, 77);
             return QString::number(g.ColWidths(2));
         },
         "77"},
        {"AllColWidths", "real column", "hidden at",
         [](auto &g) {
             // Nothing is hidden yet, so display 2 is real 2. Its width of 55 must survive the
             // hiding, and in the next case also the unhiding.
             g.setColWidths(2, 55);
             hide(g, 2);
         },
         [](auto &g) { return QString::number(g.AllColWidths(2)); }, "55"},
        {"UnHideColumn", "width kept", "hidden at",
         [](auto &g) {
             g.setColWidths(2, 55);
             hide(g, 2);
         },
         [](auto &g) {
             // Once unhidden, display 2 is real 2 again, and the 55 set before hiding is expected
             // back.
             g.UnHideColumn(2);
             return QString::number(g.ColWidths(2));
         },
         "55"},
        // Structure.
        {"SwapColumns", "store columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // SwapColumns takes store columns: real 2 and 3 trade labels, while hidden real 1
             // keeps "1:1".
             g.SwapColumns(2, 3);
             return g.Cells(1, 1) + QLatin1Char('|') + col(g, 2) + QLatin1Char('|') + col(g, 3);
         },
         "1:1|3:1 3:2 3:3 3:4 3:5|2:1 2:2 2:3 2:4 2:5"},
        {"SwapColumns", "store columns", "hidden at", [](auto &g) { hide(g, 2); },
         [](auto &g) {
             // Hidden column 2 is itself swapped with 3, and column 4 keeps its labels.
             g.SwapColumns(2, 3);
             return col(g, 2) + QLatin1Char('|') + col(g, 3) + QLatin1Char('|') + col(g, 4);
         },
         "3:1 3:2 3:3 3:4 3:5|2:1 2:2 2:3 2:4 2:5|4:1 4:2 4:3 4:4 4:5"},
        {"SwapColumns", "store columns", "hidden after", [](auto &g) { hide(g, 4); },
         [](auto &g) {
             // Columns 0 and 1 trade labels, and hidden column 4 keeps "4:1".
             g.SwapColumns(0, 1);
             return g.Cells(0, 1) + QLatin1Char(' ') + g.Cells(1, 1) + QLatin1Char(' ') + g.Cells(4, 1);
         },
         "1:1 0:1 4:1"},
        {"SwapRows", "display rows", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) {
             // With real row 1 hidden, display rows 1 and 2 are real rows 2 and 3. After the swap,
             // Cells reads "0:3" then "0:2", and AllCells shows that hidden real row 1 still holds
             // "0:1".
             g.SwapRows(1, 2);
             return g.Cells(0, 1) + QLatin1Char(' ') + g.Cells(0, 2) + QLatin1Char(' ') + g.AllCells(0, 1);
         },
         "0:3 0:2 0:1"},
        {"MoveRow", "display rows", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) {
             // Display rows 1 to 4 are real rows 2 to 5. Moving display row 1 to position 3 gives
             // the order 3, 4, 2, 5, and the hidden row keeps "0:1".
             g.MoveRow(1, 3);
             return col(g, 0) + QLatin1Char('|') + g.AllCells(0, 1);
         },
         "0:3 0:4 0:2 0:5|0:1"},
        {"RemoveRows", "display rows", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) {
             // Display row 1 is real row 2, so its labels go, and the display rows then read real
             // rows 3, 4 and 5.
             g.RemoveRows(1, 1);
             return col(g, 0);
         },
         "0:3 0:4 0:5"},
        {"InsertRows", "display rows", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) {
             // The new empty row lands at display row 2, after "0:2", which is why the expectation
             // has a doubled space.
             g.InsertRows(2, 1);
             return col(g, 0);
         },
         "0:2  0:3 0:4 0:5"},
        {"MoveColumn", "display columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // Display columns 0 to 3 are real 0, 2, 3 and 4. Moving display 1 to position 3 gives
             // 0, 3, 4, 2.
             g.MoveColumn(1, 3);
             return displayRow(g, 1);
         },
         "0:1 3:1 4:1 2:1"},
        {"MoveColumn", "display columns", "hidden after", [](auto &g) { hide(g, 4); },
         [](auto &g) {
             // With real 4 hidden, display columns 0 to 3 are real 0 to 3. Moving display 0 to
             // position 2 gives 1, 2, 0, 3.
             g.MoveColumn(0, 2);
             return displayRow(g, 1);
         },
         "1:1 2:1 0:1 3:1"},
        {"MoveColumn then HideColumn", "real column", "after a column move", [](auto &g) { g.MoveColumn(0, 2); },
         [](auto &g) {
             // The expectation drops "0:1", not "2:1". After the move, the labels of column 0 sit
             // in real column 2, so HideColumn(2) hides the column holding them.
             g.HideColumn(2);
             return displayRow(g, 1);
         },
         "1:1 2:1 3:1 4:1"},
        {"InsertCols", "store columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // An empty store column is inserted at 2, pushing "2:1" to column 3, while hidden
             // column 1 stays in place.
             g.InsertCols(2, 1);
             return g.Cells(1, 1) + QLatin1Char('|') + g.Cells(2, 1) + QLatin1Char('|') + g.Cells(3, 1);
         },
         "1:1||2:1"},
        {"RemoveCols", "store columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // Removing store column 2 brings "3:1" into column 2.
             g.RemoveCols(2, 1);
             return g.Cells(1, 1) + QLatin1Char('|') + g.Cells(2, 1);
         },
         "1:1|3:1"},
        {"ClearCols", "store columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // Only store column 2 is emptied; columns 1 and 3 keep their text.
             g.ClearCols(2, 1);
             return g.Cells(1, 1) + QLatin1Char('|') + g.Cells(2, 1) + QLatin1Char('|') + g.Cells(3, 1);
         },
         "1:1||3:1"},
        {"ClearRect", "store columns (no SaveHiddenCells)", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // Without SaveHiddenCells, ClearRect takes store columns, so real column 2 is cleared
             // and real 3 keeps "3:1".
             g.ClearRect(2, 1, 2, 1);
             return g.Cells(2, 1) + QLatin1Char('|') + g.Cells(3, 1);
         },
         "|3:1"},
        {"ClearRect", "display columns (SaveHiddenCells)", "hidden before",
         [](auto &g) {
             hide(g, 1);
             // Turning on SaveHiddenCells is the only change from the previous case. With it, the
             // cleared cell moves to display column 2, which is real 3.
             g.setSaveHiddenCells(true);
         },
         [](auto &g) {
             g.ClearRect(2, 1, 2, 1);
             return g.Cells(2, 1) + QLatin1Char('|') + g.Cells(3, 1);
         },
         "2:1|"},
        {"RemoveDuplicates", "display column", "hidden before",
         [](auto &g) {
             hide(g, 1);
             // Gives real column 2 the text "2:1" in rows 1 and 2, a duplicate pair. While real 1
             // is hidden, real 2 is display column 1.
             g.setCells(2, 2, QStringLiteral("2:1"));
         },
         [](auto &g) {
             // Row 2 is the one removed, so column 0 keeps "0:1" and loses "0:2".
             g.RemoveDuplicates(1, false);
             return col(g, 0);
         },
         "0:1 0:3 0:4 0:5"},
        // Sorting: the sort column is a real column.
        {"SortByColumn", "real column", "hidden before",
         [](auto &g) {
             // Rows 1 to 5 of column 2 get 'y', 'x', 'w', 'v', 'u', in descending order. The sort
             // therefore reverses the rows, and column 0 reads "0:5 0:4 0:3 0:2 0:1".
             for (int r = 1; r < 6; ++r)
                 g.setCells(2, r, QString(QChar(u'z' - r)));
             hide(g, 1);
         },
         [](auto &g) {
             g.SortByColumn(2);
             return col(g, 0);
         },
         "0:5 0:4 0:3 0:2 0:1"},
        {"SortByColumn", "real column", "hidden at",
         [](auto &g) {
             // The same values, but here the sort column is itself hidden and is still the one
             // sorted on.
             for (int r = 1; r < 6; ++r)
                 g.setCells(2, r, QString(QChar(u'z' - r)));
             hide(g, 2);
         },
         [](auto &g) {
             g.SortByColumn(2);
             return col(g, 0);
         },
         "0:5 0:4 0:3 0:2 0:1"},
        {"SortByColumn", "real column", "hidden row",
         [](auto &g) {
             for (int r = 1; r < 6; ++r)
                 g.setCells(2, r, QString(QChar(u'z' - r)));
             // Real row 3 is hidden. The expectation lists only the four shown rows in reverse
             // order and expects row 3 to still be hidden after the sort.
             g.HideRow(3);
         },
         [](auto &g) {
             g.SortByColumn(2);
             return col(g, 0) + QLatin1Char('|') + QString::number(g.IsHiddenRow(3));
         },
         "0:5 0:4 0:2 0:1|1"},
        // Sums: real column.
        {"ColumnSum", "real column", "hidden before",
         [](auto &g) {
             // Real column 2 holds 1 to 5, so the sum is 1 + 2 + 3 + 4 + 5 = 15.
             for (int r = 1; r < 6; ++r)
                 g.setCells(2, r, QString::number(r));
             hide(g, 1);
         },
         [](auto &g) { return QString::number(g.ColumnSum(2, -1, -1)); }, "15"},
        // Find: the hit is a display column read at its real column.
        {"FindFirst", "display column (gives)", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // "3:2" is in real column 3, which is display column 2 while real 1 is hidden, so the
             // hit is x = 2, y = 2.
             const QPoint p = g.FindFirst(QStringLiteral("3:2"), TFindParams(fnMatchFull));
             return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
         },
         "2,2"},
        {"FindFirst", "hidden column skipped", "hidden at", [](auto &g) { hide(g, 2); },
         [](auto &g) {
             // The only "2:2" is in hidden column 2, so no hit is expected and the point is (-1,
             // -1).
             const QPoint p = g.FindFirst(QStringLiteral("2:2"), TFindParams(fnMatchFull));
             return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
         },
         "-1,-1"},
        {"FindFirst", "real column with hidden columns included", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // With fnIncludeHiddenColumns, the same search reports real column 3.
             const QPoint p = g.FindFirst(QStringLiteral("3:2"), TFindParams(fnMatchFull) | fnIncludeHiddenColumns);
             return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
         },
         "3,2"},
        // Selection: display columns read at their real column.
        {"SelectedText", "display columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // The expectations read the rect as Left, Top, Right, Bottom. Here it covers display
             // columns 1 and 2 of row 1, which are real 2 and 3, and the cells are joined by a
             // tab.
             g.setSelection(TGridRect{1, 1, 2, 1});
             return g.SelectedText();
         },
         "2:1\t3:1"},
        {"SelectedText", "display columns", "after a column move", [](auto &g) { g.MoveColumn(0, 2); },
         [](auto &g) {
             // After MoveColumn(0, 2), the display order is 1, 2, 0, 3, 4, so display columns 1
             // and 2 read "2:1" and "0:1".
             g.setSelection(TGridRect{1, 1, 2, 1});
             return g.SelectedText();
         },
         "2:1\t0:1"},
        {"SetSelectionAsText", "display columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             g.setSelection(TGridRect{1, 1, 1, 1});
             // The two tab-separated values fill display columns 1 and 2, which are real 2 and 3;
             // hidden real 1 is not written.
             g.SetSelectionAsText(QStringLiteral("a\tb"));
             return displayRow(g, 1);
         },
         "0:1 a b 4:1"},
        // Check boxes: real column.
        {"CheckAll", "real column", "hidden before",
         [](auto &g) {
             // Check boxes go into real column 3, rows 1 to 5, before real 1 is hidden.
             for (int r = 1; r < 6; ++r)
                 g.AddCheckBox(3, r, false, false);
             hide(g, 1);
         },
         [](auto &g) {
             g.CheckAll(3);
             bool state = false;
             // Reads the state at row 4 of real column 3. "1" means CheckAll reached the real
             // column.
             g.GetCheckBoxState(3, 4, state);
             return QString::number(state);
         },
         "1"},
        // Filtered rows: the filter column is a real column; filtered rows
        // leave the display rows, as hidden rows do.
        {"NarrowDown", "real column", "hidden before",
         [](auto &g) {
             // Real column 3 holds "q" in rows 2 and 4, and hiding real 1 must not shift the
             // filter column.
             g.setCells(3, 2, QStringLiteral("q"));
             g.setCells(3, 4, QStringLiteral("q"));
             hide(g, 1);
         },
         [](auto &g) {
             g.NarrowDown(QStringLiteral("q"), 3);
             return col(g, 0);
         },
         "0:2 0:4"},
        {"Cells / AllCells", "display row / real row", "filtered rows",
         [](auto &g) {
             g.setCells(3, 2, QStringLiteral("q"));
             g.setCells(3, 4, QStringLiteral("q"));
             // After filtering, display row 2 is real row 4, so Cells(0, 2) reads "0:4" while
             // AllCells(0, 2) reads real row 2, "0:2".
             g.NarrowDown(QStringLiteral("q"), 3);
         },
         [](auto &g) { return g.Cells(0, 2) + QLatin1Char('|') + g.AllCells(0, 2); }, "0:4|0:2"},
        {"SortByColumn", "real column", "filtered rows",
         [](auto &g) {
             for (int r = 1; r < 6; ++r)
                 g.setCells(2, r, QString(QChar(u'z' - r)) + (r % 2 ? QStringLiteral("q") : QString()));
             g.NarrowDown(QStringLiteral("q"), 2);
         },
         [](auto &g) {
             // Sorting the three shown rows reverses them to 5, 3, 1.
             g.SortByColumn(2);
             return col(g, 0);
         },
         "0:5 0:3 0:1"},
        // Cell colours: real column.
        {"Colors", "real column", "hidden before, then shown",
         [](auto &g) {
             hide(g, 1);
             // The colour is set on real column 2 while real 1 is hidden. After unhiding, column 2
             // has it and column 1 does not, giving "10".
             g.setColors(2, 1, platform::TColor(0x0000FF));
         },
         [](auto &g) {
             g.UnHideColumn(1);
             return QString::number(g.Colors(2, 1) == platform::TColor(0x0000FF))
                    + QString::number(g.Colors(1, 1) == platform::TColor(0x0000FF));
         },
         "10"},
        // Export: display columns read at their real column.
        {"SaveToCSV", "display columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             QTemporaryDir dir;
             const QString file = dir.filePath(QStringLiteral("x.csv"));
             g.SaveToCSV(file);
             QFile f(file);
             if (!f.open(QIODevice::ReadOnly))
                 return QStringLiteral("unreadable");
             return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")).value(1);
         },
         "0:1,2:1,3:1,4:1"},
        // Column order: column numbers are the columns' first positions.
        {"ColumnByHeader", "real column (gives)", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) { return QString::number(g.ColumnByHeader(QStringLiteral("3:0"))); }, "3"},
        {"ColumnPosition / ColumnAtPosition", "column number / position", "after a column move",
         [](auto &g) { g.MoveColumn(0, 2); },
         [](auto &g) { return QStringLiteral("%1 %2").arg(g.ColumnPosition(0)).arg(g.ColumnAtPosition(2)); }, "2 0"},
        {"ResetColumnOrder", "all columns", "hidden column after a column move",
         [](auto &g) {
             // A column is moved and another one hidden. The expected row lists all five labels in
             // their starting order, so the reset is expected to show the hidden column again too.
             g.MoveColumn(0, 3);
             hide(g, 1);
         },
         [](auto &g) {
             g.ResetColumnOrder();
             return displayRow(g, 1);
         },
         "0:1 1:1 2:1 3:1 4:1"},
        // Clipboard: the selection's display columns, read and written at
        // their real columns.
        {"CopySelectionToClipboard", "display columns", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             // Display columns 1 and 2 of row 2 are real 2 and 3.
             g.setSelection(TGridRect{1, 2, 2, 2});
             g.CopySelectionToClipboard();
             return QApplication::clipboard()->text();
         },
         "2:2\t3:2"},
        {"PasteSelectionFromClipboard", "display columns", "hidden before",
         [](auto &g) {
             hide(g, 1);
             g.setOptions(g.Options() | goEditing);
         },
         [](auto &g) {
             // The clipboard belongs to the application and is shared by every case, so this case
             // writes it just before pasting.
             QApplication::clipboard()->setText(QStringLiteral("a\tb"));
             g.setSelection(TGridRect{1, 2, 1, 2});
             g.PasteSelectionFromClipboard();
             // The pasted values fill display columns 1 and 2 (real 2 and 3), while hidden real
             // column 1 keeps "1:2".
             return displayRow(g, 2) + QLatin1Char('|') + g.Cells(1, 2);
         },
         "0:2 a b 4:2|1:2"},
        // Sizing: display columns measured at their real column.
        {"AutoSizeCol", "display column", "hidden before",
         [](auto &g) {
             hide(g, 1);
             // Sixty 'W's in row 3 of real column 2 make that column's content wide.
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             // Width of display column 2 (real 3) before sizing, used to check that sizing leaves
             // it alone.
             const int other = g.ColWidths(2);
             // Display column 1 is real column 2, the column holding the long text.
             g.AutoSizeCol(1);
             return QString::number(g.ColWidths(1) > 200) + QString::number(g.ColWidths(2) == other);
         },
         "11"},
        {"SizeColumnToContent", "display column", "hidden before",
         [](auto &g) {
             hide(g, 1);
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             // As above, display column 1 is real column 2, so this sizes the column with the long
             // text.
             g.SizeColumnToContent(1, false);
             return QString::number(g.ColWidths(1) > 200);
         },
         "1"},
        {"SaveToCSV", "display rows", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) {
             QTemporaryDir dir;
             const QString file = dir.filePath(QStringLiteral("x.csv"));
             g.SaveToCSV(file);
             QFile f(file);
             if (!f.open(QIODevice::ReadOnly))
                 return QStringLiteral("unreadable");
             return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")).value(1);
         },
         "0:2,1:2,2:2,3:2,4:2"},
        {"SaveToHTMLString", "display columns read at their real column", "hidden before", [](auto &g) { hide(g, 1); },
         [](auto &g) {
             QTemporaryDir dir;
             const QString html = g.SaveToHTMLString(dir.path());
             // From real row 3, "2:3" in a shown column is expected in the page, while "1:3" in
             // hidden column 1 is not.
             return QString::number(html.contains(QStringLiteral("2:3")))
                    + QString::number(html.contains(QStringLiteral("1:3")));
         },
         "10"},
        {"SaveToHTMLString, a cell's look", "the look of the real column shown", "hidden before",
         [](auto &g) {
             for (int r = 1; r < g.RowCount(); ++r)
                 g.setAlignments(3, r, taRightJustify);
             hide(g, 1);
         },
         [](auto &g) { return htmlRow(g, 2); }, "0:2 2:2 3:2R 4:2"},
        {"SaveToHTMLString, merged cells", "the merge of the real column shown", "hidden before the merge",
         [](auto &g) {
             // The merge covers real columns 2 and 3 of row 2, two columns by one row. With real 0
             // hidden, the page row is "1:2 2:2+2 4:2".
             g.MergeCells(2, 2, 2, 1);
             hide(g, 0);
         },
         [](auto &g) { return htmlRow(g, 2); }, "1:2 2:2+2 4:2"},
        {"SaveToHTMLString, merged cells", "the shown columns the area covers", "hidden inside the merge",
         [](auto &g) {
             // Real columns 1 to 3 are merged and the middle one is hidden, so the cell spans the
             // two shown columns, giving "1:2+2".
             g.MergeCells(1, 2, 3, 1);
             hide(g, 2);
         },
         [](auto &g) { return htmlRow(g, 2); }, "0:2 1:2+2 4:2"},
        {"SaveToHTMLString, merged cells", "the area at its first shown column", "hidden at the merge's base",
         [](auto &g) {
             g.MergeCells(1, 2, 3, 1);
             // Hiding the merge's base column 1 still writes the area with the base text, spanning
             // shown columns 2 and 3.
             hide(g, 1);
         },
         [](auto &g) { return htmlRow(g, 2); }, "0:2 1:2+2 4:2"},
        {"SelectedColCount", "the merge of the real column shown", "hidden before the merge",
         [](auto &g) {
             g.MergeCells(2, 2, 2, 1);
             hide(g, 0);
             // Display column 1 is real 2, the base of the two-column merge, so 2 columns are
             // counted.
             g.setSelection(TGridRect{1, 2, 1, 2});
         },
         [](auto &g) { return QString::number(g.SelectedColCount()); }, "2"},
        {"SelectedColCount", "the shown columns the area covers", "hidden inside the merge",
         [](auto &g) {
             g.MergeCells(1, 2, 3, 1);
             hide(g, 2);
             // Display 1 is the base, real column 1. One of the three merged columns is hidden,
             // leaving 2.
             g.setSelection(TGridRect{1, 2, 1, 2});
         },
         [](auto &g) { return QString::number(g.SelectedColCount()); }, "2"},
        {"SelectedRowCount", "the merge of the real column shown", "hidden before the merge",
         [](auto &g) {
             g.MergeCells(3, 2, 1, 2);
             hide(g, 1);
             // The merge covers rows 2 and 3 of real column 3. While real 1 is hidden, display
             // column 2 is real 3, so 2 rows are counted.
             g.setSelection(TGridRect{2, 2, 2, 2});
         },
         [](auto &g) { return QString::number(g.SelectedRowCount()); }, "2"},
        {"CopySelectionToClipboard, merged cells", "the merge of the real column shown; shown columns widened",
         "hidden before the merge",
         [](auto &g) {
             g.MergeCells(2, 2, 2, 1);
             hide(g, 0);
             // Display columns 0 and 1 are real 1 and 2, and real 2 starts a merge that reaches
             // real 3 at display 2.
             g.setSelection(TGridRect{0, 2, 1, 2});
         },
         [](auto &g) {
             g.CopySelectionToClipboard();
             const TGridRect s = g.Selection();
             // After the copy, the selection is expected to reach display column 2, so it takes in
             // the whole merge.
             return QStringLiteral("%1,%2-%3,%4").arg(s.Left).arg(s.Top).arg(s.Right).arg(s.Bottom);
         },
         "0,2-2,2"},
        // Sizing every column: display columns measured at their real
        // column, the hidden ones left as they were.
        {"AutoSizeColumns", "display columns", "hidden before",
         [](auto &g) {
             hide(g, 1);
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             // Expects display 1 (real 2) to be wide, display 2 (real 3) to be narrow, and hidden
             // real 1 to keep width 64. The results are concatenated as "1", "1" and "64", giving
             // "1164".
             g.AutoSizeColumns(false, 0);
             return QString::number(g.ColWidths(1) > 200) + QString::number(g.ColWidths(2) < 100)
                    + QString::number(g.AllColWidths(1));
         },
         "1164"},
        {"AutoSizeColumns", "display columns", "hidden at",
         [](auto &g) {
             hide(g, 2);
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             g.AutoSizeColumns(false, 0);
             int widest = 0;
             // Checks every shown column: none may grow for text in the hidden column. The hidden
             // column's own width stays 64, giving "164".
             for (int c = 0; c < g.ColCount(); ++c)
                 widest = std::max(widest, g.ColWidths(c));
             return QString::number(widest < 100) + QString::number(g.AllColWidths(2));
         },
         "164"},
        {"AutoSizeColumns", "display columns", "hidden after",
         [](auto &g) {
             hide(g, 3);
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             // With real 3 hidden, display 2 is still real 2 and display 3 is real 4.
             g.AutoSizeColumns(false, 0);
             return QString::number(g.ColWidths(2) > 200) + QString::number(g.ColWidths(3) < 100);
         },
         "11"},
        {"AutoSizeCol", "display column", "after a column move",
         [](auto &g) {
             // The long text goes into column 0 before the move, and the move carries it to
             // display column 2.
             g.setCells(0, 3, QString(60, QLatin1Char('W')));
             g.MoveColumn(0, 2);
         },
         [](auto &g) {
             g.AutoSizeCol(2, 0);
             return QString::number(g.ColWidths(2) > 200) + QString::number(g.ColWidths(0) < 100);
         },
         "11"},
        {"AutoSizeCol", "display row range", "hidden row holding the widest text",
         [](auto &g) {
             // The long text sits in a row that is then hidden, and sizing is expected not to
             // count it.
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
             g.HideRow(3);
         },
         [](auto &g) {
             g.AutoSizeCol(2, 0);
             return QString::number(g.ColWidths(2) < 100);
         },
         "1"},
        {"AutoSizeCells", "display columns measured at their real column", "hidden before",
         [](auto &g) {
             hide(g, 1);
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             // The same expectations as for AutoSizeColumns, "1164".
             g.AutoSizeCells(false, 0, 0);
             return QString::number(g.ColWidths(1) > 200) + QString::number(g.ColWidths(2) < 100)
                    + QString::number(g.AllColWidths(1));
         },
         "1164"},
        {"AutoSizeCells", "display columns measured at their real column", "hidden after",
         [](auto &g) {
             hide(g, 3);
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             g.AutoSizeCells(false, 0, 0);
             // Real 3 is hidden, so display 2 is real 2, which holds the long text, and display 3
             // is real 4.
             return QString::number(g.ColWidths(2) > 200) + QString::number(g.ColWidths(3) < 100);
         },
         "11"},
        {"AutoSizeCells", "a cell's graphic at its real column", "hidden before, its cells with check boxes",
         [](auto &g) {
             g.setSizeGrowOnly(false);
             hide(g, 1);
         },
         [](auto &g) {
             // The same grid without the hidden column's check boxes sizes
             // its shown columns alike.
             TExStringGrid plain;
             // plain is set up like IndexGrid and hides the same column, but has no check boxes;
             // its widths are the reference.
             plain.setColCount(5);
             plain.setRowCount(6);
             plain.setFixedRows(1);
             plain.setFixedCols(0);
             stringgridtest::fillLabels(plain);
             plain.setSizeGrowOnly(false);
             plain.HideColumn(1);
             // Column 1 is shown while its check boxes and a 40-'W' text go in, then hidden again,
             // so only the sizing runs with it hidden.
             g.UnHideColumn(1);
             for (int r = 1; r < 6; ++r)
                 g.AddCheckBox(1, r, false, false);
             g.setCells(1, 3, QString(40, QLatin1Char('W')));
             hide(g, 1);
             g.AutoSizeCells(false, 0, 0);
             plain.AutoSizeCells(false, 0, 0);
             // Display 1 (real 2) is expected to size exactly as in plain and stay below 100,
             // giving "1 1".
             return QStringLiteral("%1 %2").arg(g.ColWidths(1) == plain.ColWidths(1)).arg(g.ColWidths(1) < 100);
         },
         "1 1"},
        {"GetCellGraphicSize", "real column, its text read there", "hidden before",
         [](auto &g) {
             hide(g, 1);
             g.setCells(2, 3, QString());
             // Real column 2's text in row 3 is cleared and a button 56 wide is added there. The
             // graphic width read through the real column is expected to be that 56.
             g.AddButton(2, 3, 56, 18, QStringLiteral("Scan"), haCenter, vaCenter);
         },
         [](auto &g) { return QString::number(g.GetCellGraphicSize(2, 3).cx); }, "56"},
        {"GetCellGraphicSize", "real column, its text read there", "hidden after",
         [](auto &g) {
             hide(g, 3);
             g.setCells(2, 3, QString());
             // The same with the hidden column after the button's column instead of before it.
             g.AddButton(2, 3, 56, 18, QStringLiteral("Scan"), haCenter, vaCenter);
         },
         [](auto &g) { return QString::number(g.GetCellGraphicSize(2, 3).cx); }, "56"},
        {"AutoSizeCells", "a merged cell at its real column", "hidden before the merge",
         [](auto &g) {
             hide(g, 0);
             // The merge and its long text are in real columns 2 and 3 of row 3, shown at display
             // columns 1 and 2. Neither column is expected to grow past 100.
             g.MergeCells(2, 3, 2, 1);
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             g.AutoSizeCells(false, 0, 0);
             return QString::number(g.ColWidths(1) < 100) + QString::number(g.ColWidths(2) < 100);
         },
         "11"},
        {"AutoSizeCol", "a merged cell at its real column", "hidden before the merge",
         [](auto &g) {
             hide(g, 0);
             g.MergeCells(2, 3, 2, 1);
             g.setCells(2, 3, QString(60, QLatin1Char('W')));
         },
         [](auto &g) {
             // Display column 1 is real 2, the merge's base, and is expected to stay below 100.
             g.AutoSizeCol(1, 0);
             return QString::number(g.ColWidths(1) < 100);
         },
         "1"},
        {"AutoFitColumns", "display columns", "hidden before",
         [](auto &g) {
             // Gives the grid a size to fit into, and gives real column 2 a starting width of 30.
             g.resize(400, 200);
             g.setColWidths(2, 30);
             hide(g, 1);
         },
         [](auto &g) {
             // Fitting runs while real 1 is hidden. After unhiding, real 1 still has width 64 and
             // real 2 stays below 64.
             g.AutoFitColumns(true);
             g.UnHideColumn(1);
             return QString::number(g.ColWidths(1)) + QLatin1Char(' ') + QString::number(g.ColWidths(2) < 64);
         },
         "64 1"},
        // Merged cells: the store's coordinates (real column, display row).
        {"MergeCells", "real columns", "hidden inside the merge",
         [](auto &g) {
             g.MergeCells(1, 2, 3, 1);
             hide(g, 2);
         },
         [](auto &g) {
             // Real column 3 of the merge reads the base text "1:2". CellSpan's X is expected to
             // be 2 for this three-column merge, and only real column 1 is a base cell, giving
             // "210".
             return g.Cells(3, 2) + QLatin1Char(' ') + QString::number(g.CellSpan(3, 2).X)
                    + QString::number(g.IsBaseCell(1, 2)) + QString::number(g.IsBaseCell(3, 2));
         },
         "1:2 210"},
        {"MergeCells", "real columns", "hidden before the merge",
         [](auto &g) {
             hide(g, 0);
             // MergeCells takes real column 2 even with real 0 hidden. Column 3 reads the base
             // text "2:2", its base X is 2, and column 1 is not merged.
             g.MergeCells(2, 2, 2, 1);
         },
         [](auto &g) {
             return g.Cells(3, 2) + QLatin1Char(' ') + g.Cells(1, 2) + QLatin1Char(' ')
                    + QString::number(g.BaseCell(3, 2).X) + QString::number(g.IsMergedCell(1, 2));
         },
         "2:2 1:2 20"},
        {"MergeCells", "real columns", "the merge's last column hidden, then shown",
         [](auto &g) {
             g.MergeCells(1, 2, 2, 1);
             hide(g, 2);
         },
         [](auto &g) {
             g.UnHideColumn(2);
             // Once column 2 is shown again, the two-column merge is expected whole: column 2
             // reads the base text and CellSpan's X is 1.
             return g.Cells(2, 2) + QLatin1Char(' ') + QString::number(g.CellSpan(1, 2).X);
         },
         "1:2 1"},
        // Exports: the saved range's display columns read at their real
        // column; with SaveHiddenCells every real column.
        {"SaveToXML", "display columns read at their real column", "hidden inside the range",
         [](auto &g) { hide(g, 1); }, [](auto &g) { return xmlFirstRecord(g); }, "0:1 2:1 3:1 4:1"},
        {"SaveToXML", "real columns (SaveHiddenCells)", "hidden inside the range",
         [](auto &g) {
             hide(g, 1);
             // With SaveHiddenCells on, the hidden column's "1:1" is written too.
             g.setSaveHiddenCells(true);
         },
         [](auto &g) { return xmlFirstRecord(g); }, "0:1 1:1 2:1 3:1 4:1"},
        {"SaveToXML", "display rows", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) { return xmlFirstRecord(g); }, "0:2 1:2 2:2 3:2 4:2"},
        {"SaveToXML", "display columns, merged cells at their real column", "hidden before a merge",
         [](auto &g) {
             hide(g, 0);
             // Real columns 2 and 3 of row 1 are merged and real 0 is hidden, so the record lists
             // "1:1", the merged "2:1", then "4:1".
             g.MergeCells(2, 1, 2, 1);
         },
         [](auto &g) { return xmlFirstRecord(g); }, "1:1 2:1 4:1"},
        {"SaveToXLS", "display columns read at their real column", "hidden inside the range",
         [](auto &g) { hide(g, 1); }, [](auto &g) { return workbookReadBack(g, false); }, "4|0:1 2:1 3:1 4:1"},
        {"SaveToXLS", "display rows", "hidden row before", [](auto &g) { g.HideRow(1); },
         [](auto &g) { return workbookReadBack(g, true); }, "4|0:2 1:2 2:2 3:2 4:2"},
        {"SaveToFixed", "display columns read at their real column", "hidden inside the range",
         [](auto &g) { hide(g, 1); }, [](auto &g) { return fixedFirstLine(g); }, "0:1 2:1 3:1 4:1 |4"},
        {"SaveToFixed", "real columns (SaveHiddenCells)", "hidden inside the range",
         [](auto &g) {
             hide(g, 1);
             // With SaveHiddenCells on, all five columns are written and five widths are used.
             g.setSaveHiddenCells(true);
         },
         [](auto &g) { return fixedFirstLine(g); }, "0:1 1:1 2:1 3:1 4:1 |5"},
        {"SaveToFixed", "widths by real column", "hidden before, a long text after it",
         [](auto &g) {
             hide(g, 1);
             // Nine characters go into real column 2, which is display column 1.
             g.setCells(2, 4, QStringLiteral("long text"));
         },
         [](auto &g) {
             TIntList widths;
             QTemporaryDir dir;
             g.SaveToFixed(dir.filePath(QStringLiteral("x.txt")), widths);
             // The widths follow display columns: 4 for the three-character labels and 10 at
             // display 1 for the nine-character text.
             return QStringLiteral("%1 %2 %3").arg(widths.Items(0)).arg(widths.Items(1)).arg(widths.Items(2));
         },
         "4 10 4"},
        // Cut: the selection's display columns emptied at their real column.
        {"CutSelectionToClipboard", "display columns", "hidden before",
         [](auto &g) {
             hide(g, 1);
             g.setOptions(g.Options() | goEditing);
         },
         [](auto &g) {
             g.setSelection(TGridRect{1, 2, 2, 2});
             // Cut empties display columns 1 and 2 (real 2 and 3) of row 2, leaving three spaces
             // between "0:2" and "4:2". Hidden real 1 keeps "1:2".
             g.CutSelectionToClipboard();
             return QApplication::clipboard()->text() + QLatin1Char('|') + displayRow(g, 2) + QLatin1Char('|')
                    + g.Cells(1, 2);
         },
         "2:2\t3:2|0:2   4:2|1:2"},
        {"CutSelectionToClipboard", "display rows", "hidden row before",
         [](auto &g) {
             g.HideRow(1);
             g.setOptions(g.Options() | goEditing);
         },
         [](auto &g) {
             // Display row 1 is real row 2, so its text is cut while real row 1 keeps "0:1".
             g.setSelection(TGridRect{0, 1, 0, 1});
             g.CutSelectionToClipboard();
             return QApplication::clipboard()->text() + QLatin1Char('|') + g.AllCells(0, 1) + QLatin1Char('|')
                    + g.AllCells(0, 2);
         },
         "0:2|0:1|"},
        {"CutSelectionToClipboard", "display columns", "after a column move",
         [](auto &g) {
             g.MoveColumn(0, 2);
             g.setOptions(g.Options() | goEditing);
         },
         [](auto &g) {
             g.setSelection(TGridRect{2, 2, 2, 2});
             // After MoveColumn(0, 2), display column 2 holds "0:2", and cutting it leaves an
             // empty cell there, hence the double space.
             g.CutSelectionToClipboard();
             return QApplication::clipboard()->text() + QLatin1Char('|') + displayRow(g, 2);
         },
         "0:2|1:2 2:2  3:2 4:2"},
    };
    return list;
}

} // namespace

TEST(IndexKindsTest, EveryOperationTakesTheIndexKindItNames)
{
    // Stops the test before the loop if cases() holds fewer than 50 entries.
    ASSERT_GE(cases().size(), 50U);
    for (const Case &c : cases()) {
        // Each case gets a new grid, so no case sees another's changes; only the application
        // clipboard is shared.
        IndexGrid f;
        c.prepare(f.grid);
        // Both sides are compared as std::string, and a failure message names the case by
        // operation, kind and situation.
        EXPECT_EQ(c.run(f.grid).toStdString(), std::string(c.expected))
            << c.operation << " (" << c.kind << "), " << c.situation;
    }
}

namespace {

// Column items are real columns: item i describes real column i.
struct ColumnCase {
    const char *operation;
    const char *situation;
    // act changes the grid, and seen reads back the string compared with expected.
    std::function<void(TExColumnGrid &)> act;
    std::function<QString(TExColumnGrid &)> seen;
    const char *expected;
};

// Concatenates the item names in item order.
QString itemLetters(const TExColumnGrid &g)
{
    QString out;
    for (int i = 0; i < g.Columns().Count(); ++i)
        out += g.Columns()[i]->Name;
    return out;
}

// Reads row 1 of every column. The five-letter expectations show that TotalColCount and AllCells
// include hidden column 1.
QString dataLetters(TExColumnGrid &g)
{
    QString out;
    for (int c = 0; c < g.TotalColCount(); ++c)
        out += g.AllCells(c, 1);
    return out;
}

} // namespace

TEST(IndexKindsTest, ColumnItemsFollowTheirRealColumns)
{
    // ColWidths(1) is display column 1, which is real 2, so item 2 gets width 90. Item 3's width
    // shows at display column 2.
    const ColumnCase cases[] = {
        {"ColWidths (display) to the item", "hidden before", [](auto &g) { g.setColWidths(1, 90); },
         [](auto &g) { return QString::number(g.Columns()[2]->Width()); }, "90"},
        {"item Width to ColWidths (display)", "hidden before", [](auto &g) { g.Columns()[3]->setWidth(70); },
         [](auto &g) { return QString::number(g.ColWidths(2)); }, "70"},
        {"SwapColumns", "hidden before", [](auto &g) { g.SwapColumns(2, 3); },
         [](auto &g) { return itemLetters(g) + QLatin1Char('|') + dataLetters(g); }, "ABDCE|ABDCE"},
        {"MoveColumn", "hidden before", [](auto &g) { g.MoveColumn(1, 3); },
         [](auto &g) { return QString::number(itemLetters(g) == dataLetters(g)); }, "1"},
        {"UnHideColumn", "hidden before", [](auto &g) { g.UnHideColumn(1); },
         [](auto &g) { return itemLetters(g) + QLatin1Char('|') + dataLetters(g); }, "ABCDE|ABCDE"},
    };
    for (const ColumnCase &c : cases) {
        TExColumnGrid g;
        // With two rows, row 1 holds the letters. The expectations assume five column items, A to
        // E.
        g.setRowCount(2);
        for (int i = 0; i < g.Columns().Count(); ++i) {
            const QString letter(QChar(u'A' + i));
            g.Columns()[i]->Name = letter;
            // Item i and real column i get the same letter, so an operation that keeps items with
            // their columns leaves itemLetters equal to dataLetters.
            g.setCells(i, 1, letter);
        }
        // Every case starts with real column 1 hidden, before act runs.
        g.HideColumn(1);
        c.act(g);
        EXPECT_EQ(c.seen(g).toStdString(), std::string(c.expected)) << c.operation << ", " << c.situation;
    }
}

// A cut or a clearing of whole selected columns: the selection flags are
// display columns, the columns emptied must be the real ones shown there,
// never a hidden one, whether ClearRect maps its columns (SaveHiddenCells)
// or not.
TEST(IndexKindsTest, CutOfSelectedColumnsEmptiesTheColumnsShownThere)
{
    // Both operations run on the same setup.
    const std::pair<const char *, std::function<void(TExStringGrid &)>> operations[] = {
        {"CutSelectionToClipboard", [](TExStringGrid &g) { g.CutSelectionToClipboard(); }},
        {"ClearSelection", [](TExStringGrid &g) { g.ClearSelection(); }},
    };
    for (const auto &[name, act] : operations)
        for (const bool saveHidden : {false, true}) {
            // Each combination of operation and flag starts from a new grid.
            IndexGrid f;
            TExStringGrid &g = f.grid;
            g.setOptions(g.Options() | goEditing);
            g.setSaveHiddenCells(saveHidden);
            // DisjunctColSelect is switched on before setColSelect marks a whole column.
            g.changeMouseActions([](TMouseActions &m) { m.DisjunctColSelect = true; });
            hide(g, 1);
            g.setColSelect(2, true); // shows real column 3
            act(g);
            // col reads by real column, so column 3 must read empty, while columns 1, 2 and 4,
            // including hidden column 1, keep all five labels.
            EXPECT_EQ(col(g, 3).toStdString(), "") << name << ", " << saveHidden << ": the selected column is emptied";
            EXPECT_EQ(col(g, 1).toStdString(), "1:1 1:2 1:3 1:4 1:5") << name << ", " << saveHidden;
            EXPECT_EQ(col(g, 2).toStdString(), "2:1 2:2 2:3 2:4 2:5") << name << ", " << saveHidden;
            EXPECT_EQ(col(g, 4).toStdString(), "4:1 4:2 4:3 4:4 4:5") << name << ", " << saveHidden;
        }
}
