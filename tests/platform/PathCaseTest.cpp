// Paths matched against the names on disk ignoring letter case.
#include "platform/PathCase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates an empty file at path, or truncates one already there, and reports whether it opened for
// writing; the test only needs the name to exist on disk.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

TEST(PathCase, NamesAreFoundWhateverTheirCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Pictures/Leaves")));
    ASSERT_TRUE(touch(root + QStringLiteral("/Pictures/Leaves/Green Leaf.png")));
    // Twin.png and TWIN.png are two files only on a file system that tells case apart, which the
    // twin case below depends on.
    ASSERT_TRUE(touch(root + QStringLiteral("/Twin.png")));
    ASSERT_TRUE(touch(root + QStringLiteral("/TWIN.png")));
    // Each case pairs the path asked for with the one expected; no match, an ambiguous name or an
    // empty path comes back as asked, and "." components stay while their neighbours take the
    // disk's case.
    const struct {
        QString asked;
        QString found;
    } cases[] = {
        {root + QStringLiteral("/PICTURES/LEAVES/GREEN LEAF.PNG"),
         root + QStringLiteral("/Pictures/Leaves/Green Leaf.png")},
        {root + QStringLiteral("/Pictures/Leaves/Green Leaf.png"),
         root + QStringLiteral("/Pictures/Leaves/Green Leaf.png")},
        {root + QStringLiteral("/pictures/./leaves"), root + QStringLiteral("/Pictures/./Leaves")},
        // Two names that differ only in case: neither is chosen.
        {root + QStringLiteral("/twin.PNG"), root + QStringLiteral("/twin.PNG")},
        {root + QStringLiteral("/PICTURES/NONE.PNG"), root + QStringLiteral("/PICTURES/NONE.PNG")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::pathIgnoringCase(c.asked), c.found) << c.asked.toStdString();
}

} // namespace
