// Every file the grid writes against a disk that refuses it (a file that
// cannot grow, a folder that cannot be written): the save raises, and the
// file it would have replaced (or added to) is whole. A stream the grid
// writes to a file that refuses its bytes at the flush raises as well.
#include "controls/base/IntList.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSortSettings.h"
#include "platform/Registry.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace controls;

namespace {

// A grid of some kilobytes of text, more than one write's worth.
void fillRefusedGrid(TExStringGrid &g)
{
    g.setColCount(4);
    g.setRowCount(60);
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            g.setCells(c, r, QStringLiteral("cell %1 of row %2, long enough to fill the file").arg(c).arg(r));
}

QString target(const QString &folder, const char *name) { return folder + u'/' + QLatin1String(name); }

// Writes `name` with old bytes.
std::function<void(const QString &)> keeps(const char *name)
{
    return [name](const QString &f) { testsupport::writeFile(target(f, name), "old bytes of the file\r\n"); };
}

// Writes `name` as the grid itself writes it, for the saves that add to a
// file of their own kind.
std::function<void(const QString &)> keepsWritten(const char *name,
                                                  std::function<void(TExStringGrid &, const QString &)> write)
{
    return [name, write](const QString &f) {
        TExStringGrid g;
        g.setColCount(2);
        g.setRowCount(2);
        g.setCells(1, 1, QStringLiteral("old"));
        write(g, target(f, name));
    };
}

// The save run on a filled grid; what it raised.
std::function<QString(const QString &)> saving(const char *name,
                                               std::function<void(TExStringGrid &, const QString &)> save)
{
    return [name, save](const QString &f) {
        TExStringGrid g;
        fillRefusedGrid(g);
        return testsupport::raised([&] { save(g, target(f, name)); });
    };
}

// The column layout under a key: in an INI file, or in the settings store
// that stands for the registry.
QString savedLayout(const QString &folder, TColumnSizeLocation location, bool positions)
{
    platform::TSettingsStore store(folder);
    platform::installSettingsStore(&store);
    TExStringGrid g;
    fillRefusedGrid(g);
    g.changeColumnSize([&](TColumnSize &size) {
        size.Location = location;
        size.Key = location == clIniFile ? target(folder, "layout.ini") : QStringLiteral("Software\\Maker\\Grid");
        size.Section = QStringLiteral("Columns");
    });
    // A grid whose columns were never moved has no order to save.
    g.MoveColumn(0, 2);
    const QString reported = testsupport::raised([&] { positions ? g.SaveColPositions() : g.SaveColSizes(); });
    platform::installSettingsStore(nullptr);
    return reported;
}

void keptRegistry(const QString &f)
{
    testsupport::writeFile(target(f, "HKEY_CURRENT_USER.ini"), "[Software\\Maker\\Grid\\Columns]\nCol0=1\n");
}

TEST(GridSaveRefusals, EverySaveRaisesAndKeepsTheOldFile)
{
    const testsupport::RefusedSave saves[] = {
        {"SaveToCSV", keeps("g.csv"), saving("g.csv", [](TExStringGrid &g, const QString &p) { g.SaveToCSV(p); })},
        {"SaveToCSV Unicode", keeps("g.csv"),
         saving("g.csv", [](TExStringGrid &g, const QString &p) { g.SaveToCSV(p, true); })},
        {"AppendToCSV", keeps("g.csv"),
         saving("g.csv", [](TExStringGrid &g, const QString &p) { g.AppendToCSV(p); })},
        {"SaveToFixed", keeps("g.txt"),
         saving("g.txt",
                [](TExStringGrid &g, const QString &p) {
                    TIntList widths;
                    g.SaveToFixed(p, widths);
                })},
        {"SaveToASCII", keeps("g.txt"),
         saving("g.txt", [](TExStringGrid &g, const QString &p) { g.SaveToASCII(p); })},
        {"AppendToASCII", keeps("g.txt"),
         saving("g.txt", [](TExStringGrid &g, const QString &p) { g.AppendToASCII(p); })},
        {"SaveToHTML", keeps("g.html"),
         saving("g.html", [](TExStringGrid &g, const QString &p) { g.SaveToHTML(p); })},
        {"AppendToHTML", keeps("g.html"),
         saving("g.html", [](TExStringGrid &g, const QString &p) { g.AppendToHTML(p); })},
        {"SaveToFile", keeps("g.cel"),
         saving("g.cel", [](TExStringGrid &g, const QString &p) { g.SaveToFile(p); })},
        {"SaveToFile Unicode", keeps("g.cel"),
         saving("g.cel", [](TExStringGrid &g, const QString &p) { g.SaveToFile(p, true); })},
        {"SaveToBinFile", keeps("g.bin"),
         saving("g.bin", [](TExStringGrid &g, const QString &p) { g.SaveToBinFile(p); })},
        {"SaveToXML", keeps("g.xml"),
         saving("g.xml",
                [](TExStringGrid &g, const QString &p) {
                    g.SaveToXML(p, QStringLiteral("list"), QStringLiteral("rec"), nullptr, true);
                })},
        {"SaveToXLS", keeps("g.xlsx"),
         saving("g.xlsx", [](TExStringGrid &g, const QString &p) { g.SaveToXLS(p, true); })},
        {"SaveToXLSSheet",
         keepsWritten("book.xlsx", [](TExStringGrid &g, const QString &p) { g.SaveToXLS(p, true); }),
         saving("book.xlsx",
                [](TExStringGrid &g, const QString &p) { g.SaveToXLSSheet(p, QStringLiteral("Added")); })},
        {"SaveToDOC", keeps("g.odt"),
         saving("g.odt", [](TExStringGrid &g, const QString &p) { g.SaveToDOC(p, true); })},
        {"AppendToDoc",
         keepsWritten("doc.odt", [](TExStringGrid &g, const QString &p) { g.SaveToDOC(p, true); }),
         saving("doc.odt", [](TExStringGrid &g, const QString &p) { g.AppendToDoc(p, QString()); })},
        {"SaveVisualProps", keeps("g.ini"),
         saving("g.ini", [](TExStringGrid &g, const QString &p) { g.SaveVisualProps(p); })},
        {"SaveColSizes to an INI file", keeps("layout.ini"),
         [](const QString &f) { return savedLayout(f, clIniFile, false); }},
        {"SaveColPositions to an INI file", keeps("layout.ini"),
         [](const QString &f) { return savedLayout(f, clIniFile, true); }},
        {"SaveColSizes to the registry", keptRegistry,
         [](const QString &f) { return savedLayout(f, clRegistry, false); }},
        {"SaveColPositions to the registry", keptRegistry,
         [](const QString &f) { return savedLayout(f, clRegistry, true); }},
        {"SaveColumnPositions", keeps("columns.ini"),
         [](const QString &f) {
             TExColumnGrid g;
             g.SetOrganization();
             return testsupport::raised(
                 [&] { g.SaveColumnPositions(target(f, "columns.ini"), QStringLiteral("cols")); });
         }},
    };
    for (const testsupport::RefusedSave &save : saves)
        testsupport::checkRefusedSave(save);
}

// A file device buffers what it is given and writes it out at its flush:
// the save flushes, so that a disk that refuses the bytes fails the save
// rather than the caller's close, which tells nobody.
TEST(GridSaveRefusals, AStreamToAFileThatRefusesItsBytesRaises)
{
    if (testsupport::inRefusedChild())
        return;
    // A few bytes, which the device's buffer holds until the flush.
    TExStringGrid g;
    g.setCells(1, 1, QStringLiteral("kept"));
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    EXPECT_FALSE(testsupport::raised([&] { g.SaveToStream(full); }).isEmpty());
}

} // namespace
