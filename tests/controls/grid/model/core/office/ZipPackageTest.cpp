// The zip package under the workbooks and documents: what it writes reads
// back, and what it reads stays within its caps.
#include "LibraryMapped.h"
#include "OfficeFiles.h"

#include <cstdlib>

using namespace controls;
using officetest::zipOf;

TEST(ZipPackage, PartsWrittenReadBackInTheirOrderWithTheMimetypeStored)
{
    const QByteArray bytes = zipOf({{"mimetype", "application/x-test"}, {"a/b.xml", QByteArray(5000, 'x')}});
    // A stored first part: its name and text stand in the local header.
    EXPECT_EQ(bytes.mid(30, 8), QByteArray("mimetype"));
    EXPECT_EQ(bytes.mid(38, 18), QByteArray("application/x-test"));
    QString error;
    const auto zip = TZipReader::open(bytes, error);
    ASSERT_TRUE(zip) << error.toStdString();
    EXPECT_EQ(zip->names(), QStringList({"mimetype", "a/b.xml"}));
    EXPECT_EQ(zip->part("a/b.xml", error), QByteArray(5000, 'x'));
    EXPECT_FALSE(zip->part("missing", error));
    EXPECT_TRUE(error.contains("missing"));
}

TEST(ZipPackage, DamagedAndOversizedPackagesAreRefusedWithTheReason)
{
    QString error;
    EXPECT_FALSE(TZipReader::open("PK\x03\x04 not really", error));
    EXPECT_FALSE(error.isEmpty());

    // A bomb: megabytes of zeros pack into a few kilobytes.
    const QByteArray bomb = zipOf({{"zeros", QByteArray(4 << 20, '\0')}, {"small", "ok"}});
    ASSERT_LT(bomb.size(), 64 * 1024);
    TZipLimits limits;
    limits.maxPartSize = 1 << 20;
    const auto zip = TZipReader::open(bomb, error, limits);
    ASSERT_TRUE(zip);
    EXPECT_FALSE(zip->part("zeros", error));
    EXPECT_EQ(error, QStringLiteral("The part zeros unpacks to more than 1 MiB"));
    EXPECT_EQ(zip->part("small", error), QByteArray("ok"));

    // The total over all parts is capped too.
    limits.maxPartSize = 3 << 20;
    limits.maxTotalSize = 5 << 20;
    const QByteArray two = zipOf({{"a", QByteArray(3 << 20, 'a')}, {"b", QByteArray(3 << 20, 'b')}});
    const auto both = TZipReader::open(two, error, limits);
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->part("a", error));
    EXPECT_FALSE(both->part("b", error));
    EXPECT_EQ(error, QStringLiteral("The package's parts unpack to more than 5 MiB"));

    limits.maxParts = 1;
    EXPECT_FALSE(TZipReader::open(two, error, limits));
    EXPECT_TRUE(error.contains("more parts"));
}

TEST(ZipPackage, APartNamedTwiceIsRefused)
{
    // Two entries of the same name: readers differ on which one counts.
    QByteArray twice = zipOf({{"xl/a.xml", "<first/>"}, {"xl/b.xml", "<second/>"}});
    ASSERT_EQ(twice.count("xl/b.xml"), 2); // the local and the central header
    twice.replace("xl/b.xml", "xl/a.xml");
    QString error;
    EXPECT_FALSE(TZipReader::open(twice, error));
    EXPECT_EQ(error, QStringLiteral("The package holds the part xl/a.xml twice"));
}

// Part names compare as the format means them: dot segments resolved and
// ASCII letters without case, no other letter folded.
TEST(ZipPackage, OnePartUnderTwoSpellingsIsRefusedAndOnlyThose)
{
    struct Case {
        const char *first;
        const char *second;
        bool onePart;
    };
    const Case cases[] = {
        {"xl/a.xml", "XL/A.xml", true},
        {"xl/worksheets/sheet1.xml", "xl/./worksheets/sheet1.xml", true},
        {"xl/worksheets/sheet1.xml", "xl/charts/../worksheets/sheet1.xml", true},
        {"xl/worksheets/sheet1.xml", "xl//worksheets/sheet1.xml", true},
        {"xl/worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml", true},
        {"xl/k.xml", "xl/\u212A.xml", false}, // the Kelvin sign
        {"xl/s.xml", "xl/\u017F.xml", false}, // the long s, whose upper case is S
        {"xl/stra\u00DFe.xml", "xl/STRASSE.xml", false},
        {"xl/\u00E4.xml", "xl/\u00C4.xml", false},
    };
    for (const Case &c : cases) {
        const QString first = QString::fromUtf8(c.first);
        const QString second = QString::fromUtf8(c.second);
        QString error;
        const auto zip = TZipReader::open(zipOf({{first, "<first/>"}, {second, "<second/>"}}), error);
        EXPECT_EQ(!zip, c.onePart) << c.second;
        if (c.onePart) {
            EXPECT_EQ(error, QStringLiteral("The package holds the part %1 twice, also as %2").arg(first, second));
        } else if (zip) {
            EXPECT_EQ(zip->part(second, error), QByteArray("<second/>")) << c.second;
        }
    }
}

TEST(ZipPackage, APartIsFoundByItsNameInAnyCase)
{
    QString error;
    const auto zip = TZipReader::open(zipOf({{"xl/Workbook.xml", "<book/>"}}), error);
    ASSERT_TRUE(zip) << error.toStdString();
    EXPECT_TRUE(zip->contains("XL/WORKBOOK.XML"));
    EXPECT_TRUE(zip->contains("/xl/./media/../Workbook.xml"));
    EXPECT_FALSE(zip->contains("../xl/Workbook.xml"));
    EXPECT_EQ(zip->part("xl/workbook.xml", error), QByteArray("<book/>"));
    EXPECT_EQ(zip->names(), QStringList({"xl/Workbook.xml"}));
}

// Linked, libzip and the crypto library it needs would be mapped and
// relocated at every start of the program, before its window shows; it is
// loaded with the first package instead. A process of its own, so that no
// earlier test has loaded it.
TEST(ZipPackageDeathTest, LibzipIsLoadedWithTheFirstPackage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (libraryMapped("libzip.so"))
                std::_Exit(1);
            const QByteArray bytes = zipOf({{"a.txt", "x"}});
            QString error;
            const auto zip = TZipReader::open(bytes, error);
            std::_Exit(zip && zip->names() == QStringList({"a.txt"}) && libraryMapped("libzip.so") ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}
