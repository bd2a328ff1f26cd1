/*
 * Tests makeFolder, which returns nothing on success and otherwise a failure with the errno code
 * and the system's text for it. nameRefused() is true when the name itself is the problem, because
 * it exists or is too long, and false when the place it should go is.
 */
#include "platform/MakeFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

TEST(MakeFolder, ANameRefusedIsToldFromAPlaceThatTakesNoFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    testsupport::writeFile(dir.filePath(QStringLiteral("file")), "x");
    const struct {
        const char *what;
        QString path;
        int code;
        bool nameRefused;
    } cases[] = {
        {"a folder of that name", dir.filePath(QStringLiteral("taken")), EEXIST, true},
        {"a file of that name", dir.filePath(QStringLiteral("file")), EEXIST, true},
        {"a name too long", dir.filePath(QString(300, u'n')), ENAMETOOLONG, true},
        {"inside a file", dir.filePath(QStringLiteral("file/inner")), ENOTDIR, false},
        {"inside a missing folder", dir.filePath(QStringLiteral("missing/inner")), ENOENT, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto failed = platform::makeFolder(c.path);
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->code, c.code);
        EXPECT_EQ(failed->nameRefused(), c.nameRefused);
        EXPECT_FALSE(failed->reason.isEmpty());
    }
    EXPECT_FALSE(platform::makeFolder(dir.filePath(QStringLiteral("new"))).has_value());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("new"))).isDir());
}

TEST(MakeFolder, AReadOnlyFolderGivesTheSystemsReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any mode";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const auto failed = platform::makeFolder(dir.filePath(QStringLiteral("Plant")));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->code, EACCES);
    EXPECT_FALSE(failed->nameRefused());
    // The expected reason is the C library's English message for EACCES.
    EXPECT_EQ(failed->reason, QStringLiteral("Permission denied"));
}
