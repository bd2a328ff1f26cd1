// Access databases through mdbtools: no Access file can be made on this
// system, so what shows is that a missing or damaged file is refused with
// the reason instead of read, and that mdbtools is loaded only then.
#include "LibraryMapped.h"
#include "OfficeFiles.h"

#include "controls/grid/model/core/office/RecordSource.h"

#include <QTemporaryDir>

#include <cstdlib>

using namespace controls;

namespace {

QString damagedDatabase(const QTemporaryDir &dir)
{
    const QString damaged = dir.filePath("damaged.mdb");
    QFile file(damaged);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(4096, 'x'));
    return damaged;
}

} // namespace

TEST(AccessQuery, MissingAndDamagedDatabasesAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QString damaged = damagedDatabase(dir);
    QString error;
    EXPECT_FALSE(openAccessQuery(dir.filePath("missing.mdb"), "SELECT * FROM t", error));
    EXPECT_TRUE(error.contains("no such file")) << error.toStdString();
    EXPECT_FALSE(openAccessQuery(damaged, "SELECT * FROM t", error));
    EXPECT_TRUE(error.contains("Access database")) << error.toStdString();
}

// Linked, mdbtools' two libraries would be mapped and relocated at every
// start of the program, before its window shows; they are loaded with the
// first query instead. A process of its own, so that no earlier test has
// loaded them.
TEST(AccessQueryDeathTest, MdbtoolsIsLoadedWithTheFirstQuery)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (libraryMapped("libmdb"))
                std::_Exit(1);
            QTemporaryDir dir;
            QString error;
            const bool refused = !openAccessQuery(damagedDatabase(dir), "SELECT * FROM t", error);
            std::_Exit(refused && error.contains("Access database") && libraryMapped("libmdb") ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}
