// Every file and stream the grid writes or reads, made to fail: a target
// under a regular file (no folder can be made there), a folder given as the
// file, a save hook that raises half-way, a stream that takes no bytes. The
// error reaches the caller, no export reports itself started or done when
// its file could not be made, and a file already there is left whole.
#include "GridFixture.h"
#include "controls/base/IntList.h"
#include "platform/Error.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace controls;

namespace {

class StateNotedGrid : public TExStringGrid {
public:
    std::vector<TGridExportState> notes;
    void ExportNotification(TGridExportState AState, int) override { notes.push_back(AState); }
};

struct SaveCase {
    const char *name;
    const char *file;
    // The file is made before the first row (fixed-width text, XML); the
    // other formats build their text first and write it whole at the end.
    bool madeFirst;
    std::function<void(StateNotedGrid &, const QString &)> save;
};

const std::vector<SaveCase> &saveCases()
{
    static const std::vector<SaveCase> cases = {
        {"SaveToCSV", "g.csv", false, [](StateNotedGrid &g, const QString &f) { g.SaveToCSV(f); }},
        {"SaveToCSV Unicode", "g.csv", false, [](StateNotedGrid &g, const QString &f) { g.SaveToCSV(f, true); }},
        {"AppendToCSV", "g.csv", false, [](StateNotedGrid &g, const QString &f) { g.AppendToCSV(f); }},
        {"SaveToFixed", "g.txt", true,
         [](StateNotedGrid &g, const QString &f) {
             TIntList widths;
             g.SaveToFixed(f, widths);
         }},
        {"SaveToASCII", "g.txt", false, [](StateNotedGrid &g, const QString &f) { g.SaveToASCII(f); }},
        {"AppendToASCII", "g.txt", false, [](StateNotedGrid &g, const QString &f) { g.AppendToASCII(f); }},
        {"SaveToHTML", "g.html", false, [](StateNotedGrid &g, const QString &f) { g.SaveToHTML(f); }},
        {"AppendToHTML", "g.html", false, [](StateNotedGrid &g, const QString &f) { g.AppendToHTML(f); }},
        {"SaveToFile", "g.cel", false, [](StateNotedGrid &g, const QString &f) { g.SaveToFile(f); }},
        {"SaveToBinFile", "g.bin", false, [](StateNotedGrid &g, const QString &f) { g.SaveToBinFile(f); }},
        {"SaveToXML", "g.xml", true,
         [](StateNotedGrid &g, const QString &f) {
             g.SaveToXML(f, QStringLiteral("list"), QStringLiteral("rec"), nullptr, true);
         }},
        {"SaveToXLS", "g.xlsx", false, [](StateNotedGrid &g, const QString &f) { g.SaveToXLS(f, true); }},
        {"SaveToDOC", "g.odt", false, [](StateNotedGrid &g, const QString &f) { g.SaveToDOC(f, true); }},
        {"SaveVisualProps", "g.ini", false, [](StateNotedGrid &g, const QString &f) { g.SaveVisualProps(f); }},
    };
    return cases;
}

class FailurePaths : public stringgridtest::GridFileTest {
protected:
    static void fill(TExStringGrid &g)
    {
        g.setColCount(3);
        g.setRowCount(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                g.setCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    }
    // A regular file: nothing can be made under it.
    QString underAFile(const char *name)
    {
        write(path("blocker"), "x");
        return path("blocker") + QLatin1Char('/') + QLatin1String(name);
    }
    QString aFolder()
    {
        EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        return path("folder");
    }
};

// A save whose file cannot be made raises; one that makes its file first
// reports neither its start nor its end.
TEST_F(FailurePaths, ASaveWhoseFileCannotBeMadeRaisesBeforeItStarts)
{
    for (const SaveCase &c : saveCases()) {
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (folder ? " over a folder" : " under a file"));
            StateNotedGrid grid;
            fill(grid);
            const QString target = folder ? aFolder() : underAFile(c.file);
            EXPECT_THROW(c.save(grid, target), std::exception);
            if (c.madeFirst) {
                EXPECT_EQ(grid.notes, std::vector<TExStringGrid::TGridExportState>{});
            }
            if (folder) {
                EXPECT_TRUE(QFileInfo(target).isDir());
            }
            EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1.1"));
        }
    }
}

// A save hook that raises half-way ends the save with its error; the file
// the save would have replaced keeps its bytes, and no temporary file stays.
TEST_F(FailurePaths, ASaveHookRaisingHalfWayLeavesTheOldFileWhole)
{
    for (const SaveCase &c : saveCases()) {
        SCOPED_TRACE(c.name);
        const QString target = path(c.file);
        write(target, "the old file");
        StateNotedGrid grid;
        fill(grid);
        grid.OnSaveCell = [](TExStringGrid *, int, int ARow, QString &) {
            if (ARow == 2)
                throw std::runtime_error("hook failed");
        };
        try {
            c.save(grid, target);
            // A format that does not ask the hook has nothing to fail on.
        } catch (const std::runtime_error &) {
            EXPECT_EQ(bytesOf(target), QByteArray("the old file"));
            EXPECT_EQ(std::count(grid.notes.begin(), grid.notes.end(), TExStringGrid::esExportDone), 0);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(c.file)});
        QFile::remove(target);
    }
}

// Every reader of a file raises on a folder and on a path under a file,
// and the grid keeps its cells.
TEST_F(FailurePaths, ALoadOfAFileThatCannotBeReadRaisesAndKeepsTheCells)
{
    const std::vector<std::pair<const char *, std::function<void(TExStringGrid &, const QString &)>>> loads = {
        {"LoadFromCSV", [](TExStringGrid &g, const QString &f) { g.LoadFromCSV(f); }},
        {"InsertFromCSV", [](TExStringGrid &g, const QString &f) { g.InsertFromCSV(f); }},
        {"LoadFromFixed",
         [](TExStringGrid &g, const QString &f) {
             TIntList positions;
             positions.Add(1);
             positions.Add(4);
             g.LoadFromFixed(f, positions);
         }},
        {"LoadFromFile", [](TExStringGrid &g, const QString &f) { g.LoadFromFile(f); }},
        {"LoadFromBinFile", [](TExStringGrid &g, const QString &f) { g.LoadFromBinFile(f); }},
        {"LoadFromXML", [](TExStringGrid &g, const QString &f) { g.LoadFromXML(f, false, false); }},
        {"LoadFromXLS", [](TExStringGrid &g, const QString &f) { g.LoadFromXLS(f); }},
        {"LoadVisualProps", [](TExStringGrid &g, const QString &f) { g.LoadVisualProps(f); }},
    };
    for (const auto &[name, load] : loads) {
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(std::string(name) + (folder ? " of a folder" : " under a file"));
            TExStringGrid grid;
            fill(grid);
            const QString source = folder ? aFolder() : underAFile("g.dat");
            EXPECT_THROW(load(grid, source), std::exception);
            EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1.1"));
            EXPECT_EQ(grid.RowCount(), 4);
        }
    }
}

// The grid text stream into a device that takes no bytes: the stream's
// write error, and no end reported.
TEST_F(FailurePaths, AStreamThatTakesNoBytesRaisesTheWriteError)
{
    StateNotedGrid grid;
    fill(grid);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    try {
        grid.SaveToStream(readOnly);
        FAIL() << "no error";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Stream write error"));
    }
    EXPECT_EQ(std::count(grid.notes.begin(), grid.notes.end(), TExStringGrid::esExportDone), 0);
}

} // namespace
