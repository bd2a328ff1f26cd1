/*
 * Tests the grid's own text format: a "cols,rows" header, one "cw col,width" line per column, then
 * one "col,row,text" line per filled cell in row order, each ended by CRLF. The format is written
 * as single bytes, or as UTF-16LE after an FF FE mark when SaveToFile gets true. The tests cover
 * masked line breaks, and that sparse saves write what asking every cell writes. They also cover
 * refused headers, progress reports, a grid freed during a load, and which error type each failure
 * raises. Each test starts from a three-by-three grid with no fixed rows or columns and 64-pixel
 * columns.
 */
#include "GridFixture.h"

#include "controls/grid/model/core/GridError.h"
#include "platform/FileRead.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using namespace controls;

namespace {

class NativeFile : public stringgridtest::GridFileTest {
protected:
    void SetUp() override
    {
        // With no fixed rows or columns, row 0 and column 0 are ordinary cells.
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        grid.setColCount(3);
        grid.setRowCount(3);
        for (int c = 0; c < 3; ++c)
            grid.setColWidths(c, 64);
    }
};

TEST_F(NativeFile, AThreeByThreeGridWritesFiveLines)
{
    grid.setCells(1, 1, QStringLiteral("x"));
    grid.SaveToFile(path("a.txt"));
    // Five lines: the header, three width lines and the one filled cell.
    const QByteArray ansi("3,3\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\n1,1,x\r\n");
    EXPECT_EQ(bytesOf(path("a.txt")), ansi);
    grid.SaveToFile(path("w.txt"), true);
    const QString text = QString::fromLatin1(ansi);
    // The wide form is FF FE and then each character followed by a zero byte.
    QByteArray wide("\xff\xfe");
    for (const QChar ch : text)
        wide += QByteArray(1, char(ch.unicode())) + '\0';
    EXPECT_EQ(bytesOf(path("w.txt")), wide);

    // Both encodings load back to the same size, widths and cell text.
    for (const char *file : {"a.txt", "w.txt"}) {
        TExStringGrid copy;
        copy.setFixedRows(0);
        copy.setFixedCols(0);
        copy.LoadFromFile(path(file));
        EXPECT_EQ(copy.ColCount(), 3);
        EXPECT_EQ(copy.RowCount(), 3);
        EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("x"));
        EXPECT_EQ(copy.ColWidths(2), 64);
    }
}

// Line breaks are stored masked so that each cell stays on one line: CR becomes a tab (9) and LF a
// backspace (8).
TEST_F(NativeFile, LineBreaksAndTabs)
{
    struct Case {
        QString text;
        QByteArray stored;
        QString multiLine;  // as read back with Multilinecells
        QString singleLine; // and without
    } cases[] = {
        {QStringLiteral("a\r\nb"), QByteArray("a\t\bb"), QStringLiteral("a\r\nb"), QStringLiteral("a")},
        {QStringLiteral("a\tb"), QByteArray("a\tb"), QStringLiteral("a\tb"), QStringLiteral("a\tb")},
        // A lone CR is masked to a 9 and, without an 8, reads back as a tab.
        {QStringLiteral("a\rb"), QByteArray("a\tb"), QStringLiteral("a\tb"), QStringLiteral("a\tb")},
        // A bare LF is masked too: the reader ends a line at it.
        {QStringLiteral("a\nb"), QByteArray("a\bb"), QStringLiteral("a\nb"), QStringLiteral("a\nb")},
    };
    for (const Case &c : cases) {
        grid.setCells(0, 0, c.text);
        grid.SaveToFile(path("b.txt"));
        // The masked text appears on the cell's own "0,0," line.
        EXPECT_TRUE(bytesOf(path("b.txt")).contains("0,0," + c.stored + "\r\n"));
        for (const bool multi : {true, false}) {
            TExStringGrid copy;
            copy.setMultilinecells(multi);
            copy.setFixedRows(0);
            copy.setFixedCols(0);
            copy.LoadFromFile(path("b.txt"));
            EXPECT_EQ(copy.Cells(0, 0), multi ? c.multiLine : c.singleLine);
        }
    }
}

// A cell text holding a line break followed by something shaped like a cell line stays one masked
// line. Loading leaves (0,0) empty and restores (1,1) whole.
TEST_F(NativeFile, ACellTextCannotWriteAnotherCell)
{
    grid.setCells(1, 1, QStringLiteral("a\n0,0,HACKED"));
    grid.SaveToFile(path("x.txt"));
    TExStringGrid copy;
    copy.setMultilinecells(true);
    copy.setFixedRows(0);
    copy.setFixedCols(0);
    copy.LoadFromFile(path("x.txt"));
    EXPECT_EQ(copy.Cells(0, 0), QString());
    EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("a\n0,0,HACKED"));
}

// A 2000 by 30000 grid with two filled cells writes only those two, ordered by row: (3,7) before
// (1999,29999).
TEST_F(NativeFile, ASparseGridSavesItsFilledCells)
{
    grid.setColCount(2000);
    grid.setRowCount(30000);
    grid.setCells(1999, 29999, QStringLiteral("last"));
    grid.setCells(3, 7, QStringLiteral("x"));
    grid.SaveToFile(path("s.txt"));
    const QByteArray bytes = bytesOf(path("s.txt"));
    EXPECT_TRUE(bytes.startsWith("2000,30000\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n3,7,x\r\n1999,29999,last\r\n"));
    TExStringGrid copy;
    copy.setFixedRows(0);
    copy.setFixedCols(0);
    copy.LoadFromFile(path("s.txt"));
    EXPECT_EQ(copy.Cells(1999, 29999), QStringLiteral("last"));
    EXPECT_EQ(copy.Cells(3, 7), QStringLiteral("x"));
}

// A grid that hears each row a save announces, and passes it on.
class AnnouncedRows : public TExStringGrid {
public:
    std::vector<int> rows;
    void ExportNotification(TGridExportState AState, int ARow) override
    {
        if (AState == esExportNextRow)
            rows.push_back(ARow);
        TExStringGrid::ExportNotification(AState, ARow);
    }
};

// A descendant that hears nothing.
class QuietGrid : public TExStringGrid {};

// A save with no hook that can give an empty cell a text asks only the
// cells the grid holds, and visits only the rows that hold them unless a
// descendant hears every row announced; a handler of OnSaveCell that
// changes nothing makes it ask every cell. All must write the same bytes,
// whatever moved the cells to where they are.
TEST_F(NativeFile, ASparseSaveWritesWhatAskingEveryCellWrites)
{
    // Each shape is applied in the same way to a plain grid, a recording grid and a quiet grid.
    // Their saves are then compared.
    struct Shape {
        const char *name;
        std::function<void(TExStringGrid &)> make;
    };
    const Shape shapes[] = {
        {"scattered texts, one written over with nothing",
         [](TExStringGrid &g) {
             g.setCells(39, 150, QStringLiteral("far"));
             g.setCells(5, 64, QStringLiteral("x"));
             g.setCells(7, 65, QStringLiteral("gone"));
             // The text is cleared again, so the cell holds nothing and no line may be written for
             // it.
             g.setCells(7, 65, QString());
         }},
        {"a check box alone in its row, and a merge",
         [](TExStringGrid &g) {
             g.AddCheckBox(3, 70, true, false);
             g.setCells(2, 100, QStringLiteral("base"));
             // The merge covers the cell given a text, next to the row holding only a check box.
             g.MergeCells(2, 100, 3, 2);
         }},
        {"hidden columns, left out of the file",
         [](TExStringGrid &g) {
             g.setCells(12, 80, QStringLiteral("after"));
             g.setCells(4, 80, QStringLiteral("hidden"));
             // Column 4 lies in the hidden range, so its text is left out of the file.
             g.HideColumns(3, 6);
         }},
        {"hidden columns, saved",
         [](TExStringGrid &g) {
             g.setCells(12, 80, QStringLiteral("after"));
             g.setCells(4, 81, QStringLiteral("hidden"));
             g.HideColumns(3, 6);
             // The same hidden columns, but the hidden column's text is saved.
             g.setSaveHiddenCells(true);
         }},
        {"rows inserted, removed, moved, hidden and sorted",
         [](TExStringGrid &g) {
             for (int r = 10; r < 200; r += 37)
                 g.setCells(1, r, QString::number(1000 - r));
             g.InsertRows(20, 70);
             g.RemoveRows(5, 3);
             g.MoveRow(200, 2);
             g.HideRows(60, 63);
             // The values from 1000 - r go into descending order, so the sort moves every filled
             // row.
             g.SortByColumn(1);
         }},
        {"fixed cells left out of the bounds",
         [](TExStringGrid &g) {
             // Fixed rows and columns are set after the loop's zeros. The corner cell falls
             // outside the save bounds, and "first" lies at the first unfixed cell.
             g.setFixedCols(2);
             g.setFixedRows(3);
             g.setCells(0, 0, QStringLiteral("corner"));
             g.setCells(2, 3, QStringLiteral("first"));
             g.setCells(39, 219, QStringLiteral("last"));
         }},
    };
    for (const Shape &shape : shapes) {
        TExStringGrid g;
        AnnouncedRows heard;
        QuietGrid quiet;
        for (TExStringGrid *each : {&g, static_cast<TExStringGrid *>(&heard), static_cast<TExStringGrid *>(&quiet)}) {
            each->setFixedCols(0);
            each->setFixedRows(0);
            each->setColCount(40);
            each->setRowCount(220);
            shape.make(*each);
        }
        // The file and a stream written without any handler serve as the reference output.
        g.SaveToFile(path("sparse.txt"));
        QBuffer sparseStream;
        sparseStream.open(QIODevice::WriteOnly);
        g.SaveToStream(sparseStream);

        heard.SaveToFile(path("heard.txt"));
        std::vector<int> everyRow;
        for (int r = heard.SaveStartRow(); r <= heard.SaveEndRow(); ++r)
            everyRow.push_back(r);
        // The recording grid hears every row from SaveStartRow to SaveEndRow, and its bytes still
        // match the reference.
        EXPECT_EQ(heard.rows, everyRow) << shape.name << ": every row announced";
        EXPECT_EQ(bytesOf(path("heard.txt")), bytesOf(path("sparse.txt"))) << shape.name;
        quiet.SaveToFile(path("quiet.txt"));
        EXPECT_EQ(bytesOf(path("quiet.txt")), bytesOf(path("sparse.txt"))) << shape.name;

        int asked = 0;
        // A handler that changes nothing makes the save ask every cell in the save bounds.
        g.OnSaveCell = [&](TExStringGrid *, int, int, QString &) { ++asked; };
        g.SaveToFile(path("every.txt"));
        // Asked cells are the saved columns, plus the hidden ones when they are saved, times the
        // saved rows.
        EXPECT_EQ(asked, (g.SaveEndCol() - g.SaveStartCol() + 1 + (g.SaveHiddenCells() ? g.NumHiddenColumns() : 0))
                             * (g.SaveEndRow() - g.SaveStartRow() + 1))
            << shape.name;
        QBuffer everyStream;
        everyStream.open(QIODevice::WriteOnly);
        g.SaveToStream(everyStream);

        // Asking every cell must write exactly what the sparse save wrote, to a file and to a
        // stream.
        EXPECT_EQ(bytesOf(path("sparse.txt")), bytesOf(path("every.txt"))) << shape.name;
        EXPECT_EQ(sparseStream.data(), everyStream.data()) << shape.name;
        const QList<QByteArray> lines = bytesOf(path("sparse.txt")).split('\n');
        // Only cell lines after the header have two commas, since "cw" lines have one. This guards
        // against comparing two saves that hold no cells.
        EXPECT_TRUE(std::any_of(lines.begin() + 1, lines.end(), [](const QByteArray &l) { return l.count(',') >= 2; }))
            << shape.name << ": no cell saved";
    }
}

// A descendant whose own display step gives an empty cell a text.
class OwnDisplay : public TExStringGrid {
public:
    bool formatted = false; // the formatted text's step, else the display text's
    // Mutable because it is counted from const overrides.
    mutable int asked = 0;
    QString GetFormattedCell(int ACol, int ARow) const override
    {
        const QString text = TExStringGrid::GetFormattedCell(ACol, ARow);
        // Takes the base text first, then replaces it only in the formatted step.
        return formatted ? own(ACol, ARow, text) : text;
    }
    void DoGetDisplText(int ACol, int ARow, QString &Value) const override
    {
        TExStringGrid::DoGetDisplText(ACol, ARow, Value);
        // In the display-text step, the base fills Value first and the replacement follows.
        if (!formatted)
            Value = own(ACol, ARow, Value);
    }

private:
    QString own(int ACol, int ARow, const QString &text) const
    {
        // Every other cell passes through unchanged.
        if (ACol != 2 || ARow != 1)
            return text;
        ++asked;
        return QStringLiteral("own");
    }
};

// Saving asks the empty cell the descendant's step fills, with or without
// a display handler, and writes its text.
TEST_F(NativeFile, AnEmptyCellIsAskedOfTheOverriddenDisplayStep)
{
    // Each step is tried with no display handler and with an empty one. Either way the save must
    // ask the empty cell and write "2,1,own".
    for (const bool formatted : {true, false}) {
        for (const bool handler : {false, true}) {
            OwnDisplay g;
            g.formatted = formatted;
            // The stored text keeps the grid from being empty.
            g.setCells(0, 0, QStringLiteral("x"));
            if (handler)
                g.OnGetDisplText = [](TBaseGrid *, int, int, QString &) {};
            g.SaveToFile(path("own.txt"));
            EXPECT_GE(g.asked, 1) << formatted << handler;
            EXPECT_TRUE(bytesOf(path("own.txt")).contains("\r\n2,1,own\r\n")) << formatted << handler;
        }
    }
}

// A header refused for any reason raises the grid's error with the file name, and the grid keeps
// its rows and cells.
TEST_F(NativeFile, HeadersThatHoldNothingOrTooMuchAreRefused)
{
    // Counts each within bounds may still ask for billions of cells.
    const char *headers[] = {"0,0", "-3,2", "2,-3", "2,999999999", "a,b", "16384,2097151", "2000,1000000"};
    for (const char *header : headers) {
        write(path("h.txt"), QByteArray(header) + "\r\n0,0,zz\r\n");
        grid.setCells(0, 0, QStringLiteral("kept"));
        try {
            grid.LoadFromFile(path("h.txt"));
            ADD_FAILURE() << header;
        } catch (const ZOraZaziRarar &e) {
            EXPECT_EQ(e.message(), QStringLiteral("File contains no data or corrupt file ") + path("h.txt"));
        }
        // The file's cell line is not applied either: (0,0) still reads "kept".
        EXPECT_EQ(grid.RowCount(), 3) << header;
        EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("kept")) << header;
    }
}

TEST_F(NativeFile, ProgressFiresOnlyWhenItChanges)
{
    // Every row filled, and one in fifty (the save passes over the others
    // but still reports every percent once, in order).
    for (const int every : {1, 50}) {
        TExStringGrid g;
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setColCount(3);
        g.setRowCount(300);
        for (int r = 0; r < 300; r += every)
            g.setCells(0, r, QString::number(r));
        std::vector<int> saved, loaded;
        // The handler is swapped between the save and the load so each list gets only its own
        // reports.
        g.OnFileProgress = [&](TExStringGrid *, int p) { saved.push_back(p); };
        g.SaveToFile(path("p.txt"));
        g.OnFileProgress = [&](TExStringGrid *, int p) { loaded.push_back(p); };
        g.LoadFromFile(path("p.txt"));
        std::vector<int> percents(101);
        std::iota(percents.begin(), percents.end(), 0);
        EXPECT_EQ(saved, percents) << every;
        if (every == 1) {
            EXPECT_EQ(loaded, percents);
        }
    }
}

// Deleting the grid from posted work while LoadFromFile runs must end the load so that the call
// returns.
TEST_F(NativeFile, AGridFreedDuringTheLoadEndsIt)
{
    // One column and 3000 rows make the load long enough for posted work to run during it.
    QByteArray bytes("1,3000\r\n");
    for (int r = 0; r < 3000; ++r)
        bytes += "0," + QByteArray::number(r) + ",v\r\n";
    write(path("long.txt"), bytes);
    auto *doomed = new TExStringGrid;
    QPointer<TExStringGrid> watch(doomed);
    // Posted work runs while the file loads; this piece frees the grid.
    QTimer::singleShot(0, [doomed] { delete doomed; });
    doomed->LoadFromFile(path("long.txt"));
    // The QPointer is null once the grid has been deleted.
    EXPECT_TRUE(watch.isNull());
}

// A cell file that is not there, or not a file, raises the file error,
// not the grid's own.
TEST_F(NativeFile, MissingFilesRaiseTheFileError)
{
    // A folder gives an existing path that cannot be opened as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct {
        const char *name;
        // Each case picks the text or the binary loader through a member pointer.
        void (TExStringGrid::*load)(const QString &);
        const char *file;
    } cases[] = {{"native text, missing", &TExStringGrid::LoadFromFile, "none.txt"},
                 {"native text, a folder", &TExStringGrid::LoadFromFile, "folder"},
                 {"binary, missing", &TExStringGrid::LoadFromBinFile, "none.bin"},
                 {"binary, a folder", &TExStringGrid::LoadFromBinFile, "folder"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (grid.*c.load)(path(c.file));
            ADD_FAILURE() << "no error";
        } catch (const ZOraZaziRarar &) {
            ADD_FAILURE() << "the grid's error in place of the file error";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cannot open file ") + path(c.file));
        }
    }
    // Saving into a missing folder raises the grid's error instead.
    EXPECT_THROW(grid.SaveToFile(path("no/such/folder.txt")), ZOraZaziRarar);
}

} // namespace
