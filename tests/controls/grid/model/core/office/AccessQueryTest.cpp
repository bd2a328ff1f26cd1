// Access databases through mdbtools: no Access file can be made on this
// system, so what shows is that a missing or damaged file is refused with
// the reason instead of read.
#include "OfficeFiles.h"

#include "controls/grid/model/core/office/RecordSource.h"

#include <QTemporaryDir>

using namespace controls;

TEST(AccessQuery, MissingAndDamagedDatabasesAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.mdb");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    QString error;
    EXPECT_FALSE(openAccessQuery(dir.filePath("missing.mdb"), "SELECT * FROM t", error));
    EXPECT_TRUE(error.contains("no such file")) << error.toStdString();
    EXPECT_FALSE(openAccessQuery(damaged, "SELECT * FROM t", error));
    EXPECT_TRUE(error.contains("Access database")) << error.toStdString();
}
